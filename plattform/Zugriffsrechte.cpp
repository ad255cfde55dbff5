#include "plattform/Zugriffsrechte.h"

#include "plattform/Fehler.h"
#include "plattform/Hinweiszeile.h"
#include "plattform/Kontenbuch.h"
#include "plattform/Krypto.h"

#include <cerrno>
#include <cstdio>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

std::string inAnfuehrung(const fs::path& pfad) { return "„" + pfad.string() + "“"; }

std::string systemText(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

std::string oktal(unsigned modus) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", modus & 07777);
    return text;
}

// For a command the operator copies into a shell.
std::string fuerShell(const fs::path& pfad) {
    std::string text = "'";
    for (char c : pfad.string()) {
        if (c == '\'') text += "'\\''";
        else text += c;
    }
    return text + "'";
}

bool eigenerBesitzer(uid_t besitzer) { return besitzer == ::geteuid() || besitzer == 0; }

// The account database the group rule asks, and its walk over all accounts: made once per
// process (or per database a test puts in), not once per file.
struct Buchlage {
    std::mutex Halt;
    std::shared_ptr<const IKontenbuch> Buch = std::make_shared<Kontenbuch>();
    std::optional<std::vector<IKontenbuch::Konto>> Alle;
};

Buchlage& buchlage() {
    static Buchlage lage;
    return lage;
}

// Why another account could change the entry `info` describes, or none.
std::optional<std::string> fremdAenderbar(const fs::path& pfad, const struct stat& info) {
    if (!eigenerBesitzer(info.st_uid))
        return inAnfuehrung(pfad) + " gehört dem Konto " + std::to_string(info.st_uid) + ". Abhilfe: sudo chown " +
               std::to_string(::geteuid()) + " " + fuerShell(pfad) + " && chmod go-w " + fuerShell(pfad);
    // A link's own mode means nothing; it can only be changed by whoever may write its folder.
    if (S_ISLNK(info.st_mode)) return std::nullopt;
    if (Zugriffsrechte::AndereDuerfenSchreiben(info))
        return inAnfuehrung(pfad) + " dürfen auch Gruppe oder andere ändern (Rechte " + oktal(info.st_mode) +
               "). Abhilfe: " + (info.st_uid == ::geteuid() ? "" : "sudo ") + "chmod go-w " + fuerShell(pfad);
    return std::nullopt;
}

// Opens the entry itself, never where a link leads; -1 with errno set otherwise.
int oeffneOhneVerweis(const fs::path& pfad) {
    return ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

void setze(int fd, unsigned modus, const fs::path& pfad) {
    if (::fchmod(fd, static_cast<mode_t>(modus)) != 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Rechte von " + inAnfuehrung(pfad) + " lassen sich nicht setzen: " +
                               systemText(nummer));
    }
}

}  // namespace

void Zugriffsrechte::OhneFremdesSchreibenAbJetzt() {
    const mode_t vorher = ::umask(022);
    ::umask(vorher | 022);
}

void Zugriffsrechte::LegeOrdnerAn(const fs::path& ordner, unsigned modus) {
    std::error_code fehler;
    const fs::path voll = fs::absolute(ordner, fehler).lexically_normal();
    if (fehler)
        throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(ordner) + " lässt sich nicht anlegen: " +
                               fehler.message());
    // The missing levels, deepest first; a trailing separator leaves an empty name behind.
    std::vector<fs::path> fehlend;
    for (fs::path p = voll; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (p.filename().empty()) continue;
        struct stat info {};
        if (::lstat(p.c_str(), &info) == 0) break;
        fehlend.push_back(p);
    }
    for (auto it = fehlend.rbegin(); it != fehlend.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) != 0) {
            // Made by somebody else in the meantime: theirs, its mode stays.
            if (errno == EEXIST) continue;
            const int nummer = errno;
            throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(*it) + " lässt sich nicht anlegen: " +
                                   systemText(nummer));
        }
        // Made 0700 first and widened only through the handle, so nobody else gets in between.
        Dateideskriptor fd(::open(it->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (fd.Fd() < 0) {
            const int nummer = errno;
            throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(*it) + " lässt sich nicht öffnen: " +
                                   systemText(nummer));
        }
        setze(fd.Fd(), modus, *it);
    }
    // A folder that was there may be reached through a link of the operator's (dotfiles).
    struct stat info {};
    if (::stat(voll.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw EinAusgabeFehler("Der Ordner " + inAnfuehrung(ordner) +
                               " lässt sich nicht anlegen: an seiner Stelle steht etwas anderes.");
}

Dateideskriptor Zugriffsrechte::OeffneZumSchreiben(const fs::path& datei, unsigned modus, int zusatz) {
    const int schalter = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | zusatz;
    // Created with the owner's bits alone; the wanted mode follows through the handle.
    const int fd = ::open(datei.c_str(), schalter, 0600);
    if (fd < 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " lässt sich nicht öffnen: " +
                               systemText(nummer));
    }
    try {
        setze(fd, modus, datei);
    } catch (...) {
        ::close(fd);
        throw;
    }
    return Dateideskriptor(fd);
}

void Zugriffsrechte::Setze(const fs::path& pfad, unsigned modus) {
    Dateideskriptor fd(oeffneOhneVerweis(pfad));
    if (fd.Fd() < 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Rechte von " + inAnfuehrung(pfad) + " lassen sich nicht setzen: " +
                               systemText(nummer));
    }
    setze(fd.Fd(), modus, pfad);
}

void Zugriffsrechte::OhneFremdesSchreiben(const fs::path& pfad) {
    Dateideskriptor fd(oeffneOhneVerweis(pfad));
    struct stat info {};
    if (fd.Fd() < 0 || ::fstat(fd.Fd(), &info) != 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Rechte von " + inAnfuehrung(pfad) + " lassen sich nicht setzen: " +
                               systemText(nummer));
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) setze(fd.Fd(), info.st_mode & 07755, pfad);
}

std::optional<std::string> Zugriffsrechte::FremdAenderbar(const fs::path& pfad) {
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0) return std::nullopt;
    return fremdAenderbar(pfad, info);
}

void Zugriffsrechte::NimmKontenbuch(std::shared_ptr<const IKontenbuch> buch) {
    auto& lage = buchlage();
    std::lock_guard halt(lage.Halt);
    lage.Buch = buch ? std::move(buch) : std::make_shared<Kontenbuch>();
    lage.Alle.reset();
}

bool Zugriffsrechte::AndereDuerfenSchreiben(const struct stat& info) {
    if ((info.st_mode & S_IWOTH) != 0) return true;
    return (info.st_mode & S_IWGRP) != 0 && !GruppeOhneAndere(info.st_gid);
}

bool Zugriffsrechte::GruppeOhneAndere(gid_t gruppe) {
    auto& lage = buchlage();
    std::lock_guard halt(lage.Halt);
    const IKontenbuch& buch = *lage.Buch;
    // Proven by look-ups, never by what a walk fails to find: the group is this account's
    // primary group and bears its name, as a user-private group does. A shared primary group
    // ("users"), a group named otherwise, an unknown gid or a look-up that fails are open.
    const auto ich = buch.KontoMitNummer(::geteuid());
    if (!ich || ich->Gid != gruppe) return false;
    const auto eintrag = buch.GruppeMitNummer(gruppe);
    if (!eintrag || eintrag->Name.empty() || eintrag->Name != ich->Name) return false;
    for (const auto& mitglied : eintrag->Mitglieder) {
        if (mitglied == ich->Name) continue;
        const auto konto = buch.KontoMitNamen(mitglied);
        if (!konto || !eigenerBesitzer(konto->Uid)) return false;
    }
    // What the walk lists counts against it; a directory service that does not enumerate hides
    // its accounts, which is why the name had to prove it first.
    if (!lage.Alle) lage.Alle = buch.Alle();
    for (const auto& konto : *lage.Alle)
        if (konto.Gid == gruppe && !eigenerBesitzer(konto.Uid)) return false;
    return true;
}

bool Zugriffsrechte::EngeOrdnerEin(const fs::path& ordner, unsigned modus) {
    Dateideskriptor fd(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (fd.Fd() < 0 || ::fstat(fd.Fd(), &info) != 0) return false;
    // Only the operator's own folder that no other account can change: the others stay as they
    // are and are named by the checks that meet them.
    if (info.st_uid != ::geteuid() || fremdAenderbar(ordner, info)) return false;
    // A folder others may only read was accepted as it stands and still is.
    if ((info.st_mode & S_IWGRP) == 0 || (info.st_mode & 07777 & ~static_cast<mode_t>(modus)) == 0) return false;
    setze(fd.Fd(), modus, ordner);
    Hinweiszeile::Schreibe(ordner.string() + " war für andere Konten offen (Rechte " + oktal(info.st_mode) +
                           "); jetzt gehört er nur noch diesem (" + oktal(modus) + ").");
    return true;
}

std::optional<std::string> Zugriffsrechte::FremdAenderbarWeg(const fs::path& pfad) {
    std::error_code fehler;
    const fs::path voll = fs::absolute(pfad, fehler).lexically_normal();
    if (fehler) return inAnfuehrung(pfad) + " lässt sich nicht prüfen: " + fehler.message();
    struct stat info {};
    if (::lstat("/", &info) != 0) return inAnfuehrung("/") + " lässt sich nicht prüfen: " + systemText(errno);
    if (auto befund = fremdAenderbar("/", info)) return befund;
    // The folder reached so far, every entry of it checked; the names still to go.
    fs::path ordner = "/";
    struct stat ordnerInfo = info;
    const fs::path relativ = voll.relative_path();
    std::deque<fs::path> rest(relativ.begin(), relativ.end());
    int verweise = 0;
    while (!rest.empty()) {
        const fs::path name = rest.front();
        rest.pop_front();
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            // Every folder reached is a real one, so its parent is the one above it by name.
            ordner = ordner.parent_path();
            if (::lstat(ordner.c_str(), &ordnerInfo) != 0)
                return inAnfuehrung(ordner) + " lässt sich nicht prüfen: " + systemText(errno);
            continue;
        }
        const fs::path eintrag = ordner / name;
        if (::lstat(eintrag.c_str(), &info) != 0)
            return inAnfuehrung(eintrag) + " lässt sich nicht prüfen: " + systemText(errno);
        // A folder others may write could swap the entry, unless the sticky bit keeps them from
        // renaming or removing it: then the entry must be this account's own.
        if (AndereDuerfenSchreiben(ordnerInfo)) {
            if ((ordnerInfo.st_mode & S_ISVTX) == 0) return fremdAenderbar(ordner, ordnerInfo);
            if (info.st_uid != ::geteuid())
                return inAnfuehrung(eintrag) + " liegt in " + inAnfuehrung(ordner) +
                       ", in dem jedes Konto Einträge anlegen darf, und gehört nicht diesem Konto. Abhilfe: sudo chown " +
                       std::to_string(::geteuid()) + " " + fuerShell(eintrag);
        }
        // A folder on the way is judged by what may happen to the entries in it, on the next step.
        if (S_ISDIR(info.st_mode) && !rest.empty()) {
            if (!eigenerBesitzer(info.st_uid)) return fremdAenderbar(eintrag, info);
        } else if (auto befund = fremdAenderbar(eintrag, info)) {
            return befund;
        }
        if (S_ISLNK(info.st_mode)) {
            // Where the link leads is checked the same way, from the root or from its folder.
            if (++verweise > 40) return inAnfuehrung(eintrag) + " lässt sich nicht prüfen: " + systemText(ELOOP);
            const auto ziel = fs::read_symlink(eintrag, fehler);
            if (fehler) return inAnfuehrung(eintrag) + " lässt sich nicht prüfen: " + fehler.message();
            const fs::path weiter = ziel.relative_path();
            rest.insert(rest.begin(), weiter.begin(), weiter.end());
            if (ziel.is_absolute()) {
                ordner = "/";
                if (::lstat("/", &ordnerInfo) != 0)
                    return inAnfuehrung("/") + " lässt sich nicht prüfen: " + systemText(errno);
            }
            continue;
        }
        ordner = eintrag;
        ordnerInfo = info;
    }
    return std::nullopt;
}

namespace {

// Whether the group of `info` is this account's private group.
bool gruppePrivat(const struct stat& info) { return Zugriffsrechte::GruppeOhneAndere(info.st_gid); }

// The folder that holds a secret, as the open through it goes: another account must not be able
// to remove or swap the file. This account's folder that only its private group may also write
// loses the group's write; a shared folder with the sticky bit keeps others from this account's
// entries. Returns whether the folder is such a shared one.
bool pruefeGeheimOrdner(int fd, const fs::path& ordner, const fs::path& datei) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int nummer = errno;
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " wird nicht benutzt: der Ordner " +
                               inAnfuehrung(ordner) + " lässt sich nicht prüfen: " + systemText(nummer));
    }
    const bool offen = Zugriffsrechte::AndereDuerfenSchreiben(info);
    if (offen && (info.st_mode & S_ISVTX) != 0) return true;
    if (auto befund = fremdAenderbar(ordner, info))
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " wird nicht benutzt: " + *befund);
    // Only the group's write goes: the folder may be one that others rightly read (a home).
    if (info.st_uid == ::geteuid() && (info.st_mode & S_IWGRP) != 0) {
        const unsigned enger = info.st_mode & 07777 & ~static_cast<unsigned>(S_IWGRP);
        setze(fd, enger, ordner);
        Hinweiszeile::Schreibe(ordner.string() + " war für seine Gruppe schreibbar (Rechte " + oktal(info.st_mode) +
                               "); jetzt ändert ihn nur noch dieses Konto (" + oktal(enger) + ").");
    }
    return false;
}

// Why the narrowing was needed, for the line that says so.
std::string grundDerEinengung(const fs::path& datei, const struct stat& info) {
    const bool fuerAndere = (info.st_mode & S_IROTH) != 0 || ((info.st_mode & S_IRGRP) != 0 && !gruppePrivat(info));
    const bool gruppeLiest = (info.st_mode & S_IRGRP) != 0 && !fuerAndere;
    const bool gruppeSchreibt = (info.st_mode & S_IWGRP) != 0;
    std::string grund;
    if (fuerAndere) grund = "für andere Konten lesbar";
    if (gruppeLiest || gruppeSchreibt) {
        if (!grund.empty()) grund += " und ";
        grund += std::string("für seine Gruppe ") +
                 (gruppeLiest && gruppeSchreibt ? "les- und schreibbar" : gruppeSchreibt ? "schreibbar" : "lesbar");
    }
    if (grund.empty()) grund = "weiter offen als nötig (Rechte " + oktal(info.st_mode) + ")";
    return datei.string() + " war " + grund + "; jetzt " + (gruppeSchreibt ? "liest und ändert" : "liest") +
           " es nur noch dieses (0600).";
}

// The check of a secret file, and the handle it passed (-1 when the file is missing).
Dateideskriptor oeffneGeheim(const fs::path& datei, bool& eingeengt) {
    eingeengt = false;
    const fs::path ordner = datei.has_parent_path() ? datei.parent_path() : fs::path(".");
    const fs::path name = datei.filename();
    // Through a link of the operator's, as the read goes; the file is then opened in the folder
    // that was checked, and read from the handle that was checked.
    Dateideskriptor ordnerFd(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (ordnerFd.Fd() < 0) {
        const int nummer = errno;
        if (nummer == ENOENT) return Dateideskriptor(-1);
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " wird nicht benutzt: der Ordner " +
                               inAnfuehrung(ordner) + " lässt sich nicht öffnen: " + systemText(nummer));
    }
    const bool geteilt = pruefeGeheimOrdner(ordnerFd.Fd(), ordner, datei);
    Dateideskriptor fd(::openat(ordnerFd.Fd(), name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.Fd() < 0 || ::fstat(fd.Fd(), &info) != 0) {
        const int nummer = errno;
        if (nummer == ENOENT) return Dateideskriptor(-1);
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " lässt sich nicht öffnen und wird nicht benutzt: " +
                               systemText(nummer));
    }
    if (!S_ISREG(info.st_mode))
        throw EinAusgabeFehler("An der Stelle der Datei " + inAnfuehrung(datei) +
                               " steht etwas anderes; es wird nicht benutzt.");
    const bool eigen = info.st_uid == ::geteuid();
    if (!eigenerBesitzer(info.st_uid) || (geteilt && !eigen))
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " gehört dem Konto " +
                                std::to_string(info.st_uid) +
                                ", nicht diesem, und wird nicht benutzt. Nach Prüfung ihres Inhalts: sudo chown " +
                                std::to_string(::geteuid()) + " " + fuerShell(datei) + " && chmod 600 " +
                                fuerShell(datei));
    if (Zugriffsrechte::AndereDuerfenSchreiben(info))
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) +
                                " dürfen auch andere Konten ändern (Rechte " + oktal(info.st_mode) +
                                ") und wird nicht benutzt. Nach Prüfung ihres Inhalts: " +
                                (eigen ? "chmod 600 " : "sudo chmod 644 ") + fuerShell(datei));
    // Root's file is trusted as it stands: this account could not narrow it, and root chose.
    if (eigen && (info.st_mode & 077) != 0) {
        setze(fd.Fd(), Zugriffsrechte::GeheimeDatei, datei);
        Hinweiszeile::Schreibe(grundDerEinengung(datei, info));
        eingeengt = true;
    }
    return Dateideskriptor(fd.Gib());
}

}  // namespace

bool Zugriffsrechte::PruefeGeheim(const fs::path& datei) {
    bool eingeengt = false;
    oeffneGeheim(datei, eingeengt);
    return eingeengt;
}

std::optional<std::string> Zugriffsrechte::LiesGeheim(const fs::path& datei) {
    bool eingeengt = false;
    auto fd = oeffneGeheim(datei, eingeengt);
    if (fd.Fd() < 0) return std::nullopt;
    std::string inhalt;
    char stueck[16384];
    for (;;) {
        const auto n = ::read(fd.Fd(), stueck, sizeof stueck);
        if (n > 0) {
            inhalt.append(stueck, static_cast<std::size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            const int nummer = errno;
            Tilge(inhalt);
            Tilge(std::span(reinterpret_cast<std::uint8_t*>(stueck), sizeof stueck));
            throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " lässt sich nicht lesen: " + systemText(nummer));
        }
    }
    Tilge(std::span(reinterpret_cast<std::uint8_t*>(stueck), sizeof stueck));
    return inhalt;
}

}  // namespace orvane::plattform
