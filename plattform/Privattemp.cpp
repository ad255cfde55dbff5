#include "plattform/Privattemp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/Hinweiszeile.h"
#include "plattform/Kontenbuch.h"
#include "plattform/Ordner.h"
#include "plattform/Schreibordner.h"
#include "plattform/Zugriffsliste.h"
#include "plattform/Zugriffsrechte.h"

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

std::string Rechte(mode_t modus) {
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(modus & 07777));
    return text;
}

std::string Systemtext(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

std::string InHochkomma(const fs::path& pfad) { return "'" + pfad.string() + "'"; }

// The account's name for a mend that hands it a folder; its number where the database has none.
std::string Kontoname() {
    const auto konto = Kontenbuch().KontoMitNummer(::geteuid());
    return konto && !konto->Name.empty() ? konto->Name : std::to_string(::geteuid());
}

// What is wrong with a folder and the command that mends it (none where there is nothing to do).
struct Mangel {
    std::string Text;
    std::string Abhilfe;
};

fs::path Ueblich() { return Ordner::Temp() / ("orvane-" + std::to_string(::geteuid())); }
fs::path Ausweich() { return Ordner::Cache() / "orvane-temp"; }

bool Eigen(uid_t besitzer) { return besitzer == ::geteuid(); }

// A folder this account has just made: 0700 whatever the umask took, without the entries a default
// ACL above gave it. False (errno set) where either could not be done.
bool NurEigen(int fd) {
    const bool ohneListe = Zugriffsliste::Entferne(fd);
    const int nummer = errno;
    if (::fchmod(fd, 0700) != 0) return false;
    errno = nummer;
    return ohneListe;
}

// Why the folder at `pfad` (`info` as found) does not serve as the account's own folder.
std::optional<Mangel> MangelDesOrdners(const fs::path& pfad, const struct stat& info) {
    const auto konto = ::geteuid();
    // What another account placed there stays as it is: no command moves or removes it.
    const bool fremd = !Eigen(info.st_uid) && info.st_uid != 0;
    const std::string sudo = Eigen(info.st_uid) ? "" : "sudo ";
    if (S_ISLNK(info.st_mode)) return Mangel{"ist ein Verweis", fremd ? "" : sudo + "rm " + InHochkomma(pfad)};
    if (!S_ISDIR(info.st_mode))
        return Mangel{"ist kein Ordner",
                      fremd ? "" : sudo + "mv " + InHochkomma(pfad) + " " + InHochkomma(pfad.string() + ".alt")};
    // Root's (after a run with sudo) is handed over; what another account holds stays its own.
    if (info.st_uid != konto)
        return Mangel{"gehört dem Benutzer " + std::to_string(info.st_uid) + ", nicht diesem (" + std::to_string(konto) + ")",
                      info.st_uid == 0 ? "sudo chown -R " + Kontoname() + " " + InHochkomma(pfad) : ""};
    if ((info.st_mode & 07777) != 0700)
        return Mangel{"hat die Rechte " + Rechte(info.st_mode) + " statt 0700", "chmod 700 " + InHochkomma(pfad)};
    // With the mode at 0700 the ACL's mask hides its named entries, but the next chmod brings
    // them back: the folder is the account's alone only without entries for others, in its
    // access ACL and in the default one that what is made in it inherits. The folder is the
    // program's own, so its whole ACL goes; a setfacl -x would recalculate the mask from the
    // owning group's entry into a mode of its own.
    const auto abhilfe = "setfacl -b " + InHochkomma(pfad) + " && chmod 700 " + InHochkomma(pfad);
    const auto liste = Zugriffsliste::LiesOhneVerweis(pfad);
    const auto vorgabe = Zugriffsliste::LiesVorgabeOhneVerweis(pfad);
    for (const auto* l : {&liste, &vorgabe})
        if (l->Lage == Zugriffsliste::Stand::Unlesbar)
            return Mangel{"hat eine Zugriffsliste (ACL), die sich nicht lesen lässt (" + l->Grund + ")",
                          l->InhaltUnlesbar ? abhilfe : std::string()};
    std::string andere;
    for (const auto* l : {&liste, &vorgabe})
        for (const auto& eintrag : l->Eintraege) {
            const bool benutzer = eintrag.Typ == Zugriffsliste::Art::Benutzer;
            if (eintrag.Rechte == 0 || (!benutzer && eintrag.Typ != Zugriffsliste::Art::BenannteGruppe)) continue;
            if (benutzer && (eintrag.Id == konto || eintrag.Id == 0)) continue;
            // The account's own private group is the account's.
            if (!benutzer && Zugriffsrechte::GruppeOhneAndere(static_cast<gid_t>(eintrag.Id))) continue;
            const bool ungesehen = eintrag.Id == Zugriffsliste::Ungesehen;
            andere += (andere.empty() ? "" : ",") + std::string(l == &vorgabe ? "d:" : "") +
                      (benutzer ? "u:" : "g:") + (ungesehen ? "?" : std::to_string(eintrag.Id));
        }
    if (!andere.empty())
        return Mangel{"gibt laut seiner Zugriffsliste (ACL) auch anderen Konten Zugang (" + andere + ")", abhilfe};
    return std::nullopt;
}

// Why the shared folder does not hold the usual one safely: it must be the account's own, or
// root's with the sticky bit (in a sticky folder its owner may still move every entry away).
std::optional<Mangel> MangelDesGeteilten(const fs::path& eltern) {
    struct stat oben {};
    if (::stat(eltern.c_str(), &oben) != 0)
        return Mangel{"lässt sich nicht prüfen: " + eltern.string() + ": " + Systemtext(errno), ""};
    if (Eigen(oben.st_uid) || (oben.st_uid == 0 && (oben.st_mode & S_ISVTX))) return std::nullopt;
    if (oben.st_uid != 0)
        return Mangel{"liegt in " + eltern.string() + ", das dem Benutzer " + std::to_string(oben.st_uid) + " gehört",
                      "TMPDIR auf einen eigenen Ordner setzen"};
    // The shared folder serves every account as it is: no chmod of it is the operator's to make.
    return Mangel{"liegt in " + eltern.string() + ", das weder das Sticky-Bit hat noch diesem Konto gehört",
                  "TMPDIR auf einen eigenen Ordner setzen"};
}

// The usual folder: why it does not serve, or none when it does.
std::optional<Mangel> MangelDesUeblichen(const fs::path& ordner) {
    if (auto mangel = MangelDesGeteilten(ordner.parent_path())) return mangel;
    struct stat info {};
    if (::lstat(ordner.c_str(), &info) != 0) return Mangel{"lässt sich nicht prüfen: " + Systemtext(errno), ""};
    return MangelDesOrdners(ordner, info);
}

// Makes the usual folder 0700 when it is missing and checks it; nothing is made in a shared
// folder that does not hold it safely.
std::optional<Mangel> RichteUeblichenEin(const fs::path& ordner) {
    if (!MangelDesGeteilten(ordner.parent_path())) {
        if (::mkdir(ordner.c_str(), 0700) == 0) {
            // The umask may have taken bits the owner needs, and the shared folder's default ACL
            // gave it entries; nobody else can have the folder yet.
            Dateideskriptor neu(::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (neu.Fd() < 0 || !NurEigen(neu.Fd()))
                return Mangel{"lässt sich nicht einrichten: " + Systemtext(errno), ""};
        } else if (errno != EEXIST) {
            return Mangel{"lässt sich nicht anlegen: " + Systemtext(errno), ""};
        }
    }
    return MangelDesUeblichen(ordner);
}

// A folder reached on the way to the fallback, held open.
struct Stufe {
    std::shared_ptr<Dateideskriptor> Fd;
    fs::path Pfad;
    struct stat Info {};
};

// The way to the fallback is refused: what is wrong where, and the mend.
struct Abgelehnt {
    Mangel Grund;
};

// Why another account could change the folder `ordner` or swap its entry `eintrag` (`name`):
// it is another account's, or others (a group that holds another account, everybody, an entry of
// its ACL) may write it; in a sticky folder an entry of the account's own or root's stays where
// it is. `eintrag` none: an entry that this account is about to make. No mend hands another
// account's folder over or narrows a sticky one (/tmp): the cache is set elsewhere instead.
std::optional<Mangel> FremdAenderbar(const Stufe& ordner, const struct stat* eintrag) {
    const auto& info = ordner.Info;
    if (!Eigen(info.st_uid) && info.st_uid != 0)
        return Mangel{ordner.Pfad.string() + " gehört " +
                          (Zugriffsrechte::BesitzerUnsichtbar(info.st_uid)
                               ? "einem Konto, das in diesem Benutzernamensraum nicht zu sehen ist (Nummer " +
                                     std::to_string(info.st_uid) + ")"
                               : "dem Benutzer " + std::to_string(info.st_uid)),
                      "XDG_CACHE_HOME auf einen eigenen Ordner setzen"};
    const auto schreiber = Zugriffsrechte::AndereDuerfenSchreiben(info, ordner.Fd->Fd());
    if (!schreiber) return std::nullopt;
    const bool klebrig = (info.st_mode & S_ISVTX) != 0 && !schreiber.Acl();
    if (klebrig && (!eintrag || Eigen(eintrag->st_uid) || eintrag->st_uid == 0)) return std::nullopt;
    if (klebrig)
        return Mangel{ordner.Pfad.string() + " ist für andere Konten beschreibbar (Rechte " + Rechte(info.st_mode) + ")",
                      "XDG_CACHE_HOME auf einen eigenen Ordner setzen"};
    const std::string sudo = Eigen(info.st_uid) ? "" : "sudo ";
    std::string text, abhilfe;
    if (schreiber.Modus) {
        text = ordner.Pfad.string() + " ist für andere Konten beschreibbar (Rechte " + Rechte(info.st_mode) + ")";
        abhilfe = sudo + "chmod go-w " + InHochkomma(ordner.Pfad);
    }
    if (schreiber.Acl()) {
        text += (text.empty() ? ordner.Pfad.string() + " dürfen " : " und dürfen ") + schreiber.AclText();
        if (auto acl = schreiber.AclAbhilfe(ordner.Pfad, !sudo.empty()); !acl.empty())
            abhilfe += (abhilfe.empty() ? "" : " && ") + acl;
    }
    // Root's folder outside the home serves other accounts too: the cache goes elsewhere instead.
    if (!Eigen(info.st_uid) && !Zugriffsrechte::RootsImHeim(ordner.Pfad)) abhilfe = "XDG_CACHE_HOME auf einen eigenen Ordner setzen";
    return Mangel{text, abhilfe};
}

// Who holds `ordner`, for the text where nothing can be made in it.
std::string Besitz(const Stufe& ordner) {
    const auto& info = ordner.Info;
    return "; " + ordner.Pfad.string() +
           (info.st_uid == 0 && !Eigen(0) ? " gehört root"
            : Eigen(info.st_uid)          ? " hat die Rechte " + Rechte(info.st_mode)
                                          : " gehört dem Benutzer " + std::to_string(info.st_uid));
}

// The mend where the folder `pfad` cannot be made in `ordner`: the account's own folder opened up
// for it; root's folder inside the home (left by a run with sudo) handed back; anywhere else the
// one folder made for the account, which leaves root's or another account's folder as it is.
std::string AbhilfeZumAnlegen(const Stufe& ordner, const fs::path& pfad) {
    if (Eigen(ordner.Info.st_uid)) return "chmod u+rwx " + InHochkomma(ordner.Pfad);
    const auto imHeim = ordner.Pfad.lexically_normal().lexically_relative(Ordner::Profil().lexically_normal());
    if (ordner.Info.st_uid == 0 && !imHeim.empty() && *imHeim.begin() != ".." && imHeim != ".")
        return "sudo chown " + Kontoname() + " " + InHochkomma(ordner.Pfad);
    return "sudo install -d -m 700 -o " + Kontoname() + " " + InHochkomma(pfad);
}

Stufe Oeffne(const fs::path& pfad) {
    Stufe stufe{std::make_shared<Dateideskriptor>(Zugriffsrechte::OeffneOrdner(AT_FDCWD, pfad, 0).Gib()), pfad};
    if (stufe.Fd->Fd() < 0 || ::fstat(stufe.Fd->Fd(), &stufe.Info) != 0)
        throw Abgelehnt{{pfad.string() + " lässt sich nicht öffnen: " + Systemtext(errno), ""}};
    return stufe;
}

// Walks from `start` (opened as it stands, and checked like the rest) through `teile`, each one
// opened by handle from the one before, and answers the last folder. Every folder on the way,
// the last one included, must be one that no other account can change; a link in such a folder
// is followed, its target walked the same way from its own start (the root, or the folder that
// holds the link). Missing folders are made 0700 when `anlegen`, else the walk ends with none.
std::optional<Stufe> Gehe(const fs::path& start, const fs::path& teile, bool anlegen) {
    std::vector<Stufe> stapel{Oeffne(start)};
    std::deque<std::string> rest;
    for (const auto& teil : teile) rest.push_back(teil.string());
    // The last link followed, for the text where its target fails.
    std::optional<std::pair<fs::path, fs::path>> verweis;
    // The account's own last link of the chain: removing it is the mend; a link of root's or of
    // another account may serve others and stays.
    std::optional<fs::path> eigenerVerweis;
    const auto lehneAb = [&](Mangel grund) -> Abgelehnt {
        if (!verweis) return {std::move(grund)};
        return {{verweis->first.string() + " ist ein Verweis auf " + verweis->second.string() + ", und " + grund.Text,
                 eigenerVerweis ? "rm " + InHochkomma(*eigenerVerweis) : std::string()}};
    };
    int verweise = 0;
    while (!rest.empty()) {
        const auto name = rest.front();
        rest.pop_front();
        if (name.empty() || name == "." || name == "/") continue;
        if (name == "..") {
            if (stapel.size() > 1) {
                stapel.pop_back();
            } else if (stapel.front().Pfad != stapel.front().Pfad.root_path()) {
                // Above the start: from the root down to its parent, checked as the rest.
                const auto oben = stapel.front().Pfad.parent_path().relative_path();
                std::vector<std::string> vorne;
                for (const auto& teil : oben) vorne.push_back(teil.string());
                rest.insert(rest.begin(), vorne.begin(), vorne.end());
                stapel.assign(1, Oeffne(stapel.front().Pfad.root_path()));
            }
            continue;
        }
        const auto& ordner = stapel.back();
        const auto pfad = ordner.Pfad / name;
        struct stat eintrag {};
        if (::fstatat(ordner.Fd->Fd(), name.c_str(), &eintrag, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) throw lehneAb({pfad.string() + " lässt sich nicht prüfen: " + Systemtext(errno), ""});
            if (!anlegen) return std::nullopt;
            // Nothing is made in a folder that fails the check.
            if (auto mangel = FremdAenderbar(ordner, nullptr)) throw lehneAb(std::move(*mangel));
            if (::mkdirat(ordner.Fd->Fd(), name.c_str(), 0700) != 0 && errno != EEXIST)
                throw lehneAb({pfad.string() + " lässt sich nicht anlegen: " + Systemtext(errno) + Besitz(ordner),
                               AbhilfeZumAnlegen(ordner, pfad)});
            if (::fstatat(ordner.Fd->Fd(), name.c_str(), &eintrag, AT_SYMLINK_NOFOLLOW) != 0)
                throw lehneAb({pfad.string() + " lässt sich nicht prüfen: " + Systemtext(errno), ""});
            // New and the account's own: 0700 whatever the umask took, without what a default ACL
            // above gave it.
            if (S_ISDIR(eintrag.st_mode) && Eigen(eintrag.st_uid)) {
                Dateideskriptor neu(::openat(ordner.Fd->Fd(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
                if (neu.Fd() >= 0) NurEigen(neu.Fd());
            }
        }
        if (auto mangel = FremdAenderbar(ordner, &eintrag)) throw lehneAb(std::move(*mangel));
        if (S_ISLNK(eintrag.st_mode)) {
            if (++verweise > 40) throw lehneAb({pfad.string() + " führt über zu viele Verweise", ""});
            std::vector<char> ziel(PATH_MAX + 1);
            const auto laenge = ::readlinkat(ordner.Fd->Fd(), name.c_str(), ziel.data(), ziel.size());
            if (laenge < 0 || static_cast<std::size_t>(laenge) >= ziel.size())
                throw lehneAb({pfad.string() + " lässt sich nicht lesen: " + Systemtext(errno), ""});
            const fs::path wohin(std::string(ziel.data(), static_cast<std::size_t>(laenge)));
            verweis = {pfad, wohin};
            if (Eigen(eintrag.st_uid)) eigenerVerweis = pfad;
            // The target is walked from its own start: the root for an absolute one, else the
            // folder that holds the link.
            if (wohin.is_absolute()) stapel.assign(1, Oeffne("/"));
            auto teileDesZiels = wohin.relative_path();
            std::vector<std::string> vorne;
            for (const auto& teil : teileDesZiels) vorne.push_back(teil.string());
            rest.insert(rest.begin(), vorne.begin(), vorne.end());
            continue;
        }
        if (!S_ISDIR(eintrag.st_mode))
            throw lehneAb({pfad.string() + " ist kein Ordner",
                           Eigen(eintrag.st_uid) || (eintrag.st_uid == 0 && Zugriffsrechte::RootsImHeim(pfad))
                               ? std::string(Eigen(eintrag.st_uid) ? "" : "sudo ") + "mv " + InHochkomma(pfad) + " " +
                                     InHochkomma(pfad.string() + ".alt")
                               : std::string()});
        Stufe naechste{std::make_shared<Dateideskriptor>(
                           Zugriffsrechte::OeffneOrdner(ordner.Fd->Fd(), name, O_NOFOLLOW).Gib()),
                       pfad};
        if (naechste.Fd->Fd() < 0 || ::fstat(naechste.Fd->Fd(), &naechste.Info) != 0 ||
            naechste.Info.st_dev != eintrag.st_dev || naechste.Info.st_ino != eintrag.st_ino)
            throw lehneAb({pfad.string() + " hat sich beim Prüfen geändert", ""});
        stapel.push_back(std::move(naechste));
    }
    // The folder reached, for an entry of the account's own to be made or found in it.
    if (auto mangel = FremdAenderbar(stapel.back(), nullptr)) throw lehneAb(std::move(*mangel));
    return std::move(stapel.back());
}

// The start of the walk to the fallback's parent: the home where the cache lies below it (the
// folders above the home are the operator's set-up), else the root.
std::pair<fs::path, fs::path> WegZum(const fs::path& cache) {
    const auto ohneSchluss = [](fs::path pfad) {
        pfad = pfad.lexically_normal();
        return pfad.has_filename() || !pfad.has_relative_path() ? pfad : pfad.parent_path();
    };
    const auto heim = ohneSchluss(Ordner::Profil());
    const auto ziel = ohneSchluss(cache);
    const auto unten = ziel.lexically_relative(heim);
    if (!heim.empty() && !unten.empty() && *unten.begin() != "..") return {heim, unten};
    return {ziel.root_path(), ziel.relative_path()};
}

// The fallback below a parent reached as above: made 0700 when `anlegen` and missing, opened
// without following, and checked as the usual one. None when it is missing and not to be made.
std::optional<fs::path> Fallback(bool anlegen) {
    const auto ausweich = Ausweich();
    const auto [start, teile] = WegZum(ausweich.parent_path());
    const auto einrichten = [](const Mangel& mangel) {
        return Abgelehnt{{"lässt sich nicht einrichten: " + mangel.Text, mangel.Abhilfe}};
    };
    std::optional<Stufe> ordner;
    try {
        ordner = Gehe(start, teile, anlegen);
    } catch (const Abgelehnt& abgelehnt) {
        throw einrichten(abgelehnt.Grund);
    }
    if (!ordner) return std::nullopt;
    const auto name = ausweich.filename().string();
    const auto pfad = ordner->Pfad / name;
    const int fd = ordner->Fd->Fd();
    bool neu = false;
    if (anlegen) {
        if (::mkdirat(fd, name.c_str(), 0700) == 0) neu = true;
        else if (errno != EEXIST)
            throw Abgelehnt{{"lässt sich nicht anlegen: " + Systemtext(errno) + Besitz(*ordner), AbhilfeZumAnlegen(*ordner, pfad)}};
    }
    struct stat info {};
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT && !anlegen) return std::nullopt;
        throw Abgelehnt{{"lässt sich nicht prüfen: " + Systemtext(errno), ""}};
    }
    if (auto mangel = FremdAenderbar(*ordner, &info)) throw einrichten(*mangel);
    Dateideskriptor griff(::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat offen {};
    if (griff.Fd() >= 0 && ::fstat(griff.Fd(), &offen) == 0 && offen.st_ino == info.st_ino && offen.st_dev == info.st_dev) {
        // The umask may have taken bits the owner needs; nobody else can have the folder yet.
        if (neu && Eigen(offen.st_uid) && NurEigen(griff.Fd()))
            offen.st_mode = S_IFDIR | 0700;
        info = offen;
    }
    if (auto mangel = MangelDesOrdners(pfad, info)) throw Abgelehnt{*mangel};
    return pfad;
}

// The folder "orvane-temp" in the account's runtime folder (XDG_RUNTIME_DIR), made 0700 when
// missing: only where that folder is one of this account's alone (0700, as the session manager
// makes it), reached from the root by the same walk as the fallback. None where there is no
// such folder or it does not pass.
std::optional<fs::path> Laufzeitplatz(bool anlegen) {
    const char* wert = std::getenv("XDG_RUNTIME_DIR");
    if (wert == nullptr || *wert == '\0' || !fs::path(wert).is_absolute()) return std::nullopt;
    const fs::path ordner = fs::path(wert).lexically_normal();
    std::optional<Stufe> stufe;
    try {
        stufe = Gehe(ordner.root_path(), ordner.relative_path(), false);
    } catch (const Abgelehnt&) {
        return std::nullopt;
    }
    if (!stufe || !Eigen(stufe->Info.st_uid) || (stufe->Info.st_mode & 07777) != 0700) return std::nullopt;
    const int fd = stufe->Fd->Fd();
    const std::string name = "orvane-temp";
    bool neu = false;
    if (anlegen && ::mkdirat(fd, name.c_str(), 0700) == 0) neu = true;
    struct stat eintrag {};
    if (::fstatat(fd, name.c_str(), &eintrag, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    // 0700 whatever the umask took, without what a default ACL of the runtime folder gave it.
    if (neu && S_ISDIR(eintrag.st_mode) && Eigen(eintrag.st_uid)) {
        Dateideskriptor griff(::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (griff.Fd() >= 0 && NurEigen(griff.Fd()))
            eintrag.st_mode = S_IFDIR | 0700;
    }
    if (MangelDesOrdners(ordner / name, eintrag)) return std::nullopt;
    return ordner / name;
}

// Whether this process's user id is another one outside its user namespace; read once, the
// namespace of a process does not change under the programs.
bool FremderNamensraum() {
    static const bool fremd = [] {
        // Without the file (no /proc, another system) there is no namespace to tell.
        std::ifstream datei("/proc/self/uid_map");
        if (!datei) return false;
        std::stringstream text;
        text << datei.rdbuf();
        return Privattemp::FremdeNummer(text.str(), ::geteuid());
    }();
    return fremd;
}

// The line that says which folder serves and why: once for each change of it.
void Melde(const std::string& zeile) {
    static std::mutex sperre;
    static std::string zuletzt;
    std::lock_guard halt(sperre);
    if (zeile == zuletzt) return;
    zuletzt = zeile;
    Hinweiszeile::Schreibe(zeile);
}

}  // namespace

bool Privattemp::FremdeNummer(std::string_view uidMap, uid_t id) {
    auto zahl = [](std::string_view& rest, std::uint64_t& wert) {
        while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        const auto [ende, fehler] = std::from_chars(rest.data(), rest.data() + rest.size(), wert);
        if (fehler != std::errc()) return false;
        rest.remove_prefix(static_cast<std::size_t>(ende - rest.data()));
        return true;
    };
    while (!uidMap.empty()) {
        const auto umbruch = uidMap.find('\n');
        auto zeile = uidMap.substr(0, umbruch);
        uidMap = umbruch == std::string_view::npos ? std::string_view() : uidMap.substr(umbruch + 1);
        std::uint64_t innen = 0, aussen = 0, anzahl = 0;
        if (!zahl(zeile, innen) || !zahl(zeile, aussen) || !zahl(zeile, anzahl)) continue;
        if (id < innen || id - innen >= anzahl) continue;
        return aussen + (id - innen) != id;
    }
    // Not mapped at all: the id means nothing outside.
    return true;
}

fs::path Privattemp::Wurzel() {
    const auto ueblich = Ueblich();
    std::string grund;
    std::string abhilfe;
    // Worktrees, chat commands and tool builds run programs in their folders: a checked folder
    // on a file system mounted noexec serves only when no other one lets programs run.
    std::optional<fs::path> ohneProgramme;
    const auto sperre = [](const fs::path& ordner) -> std::optional<std::string> {
        const auto punkt = Privattemp::OhneProgramme(ordner);
        if (!punkt) return std::nullopt;
        return ordner.string() + " liegt auf " + punkt->string() +
               ", das ohne Ausführungsrecht (noexec) eingehängt ist: dort startet kein Programm";
    };
    if (FremderNamensraum()) {
        grund = "in diesem Benutzernamensraum ist die Nummer " + std::to_string(::geteuid()) +
                " nicht die echte, und " + ueblich.string() + " wäre der Ordner eines anderen Kontos";
    } else {
        std::error_code fehler;
        fs::create_directories(ueblich.parent_path(), fehler);
        const auto mangel = RichteUeblichenEin(ueblich);
        if (!mangel) {
            const auto gesperrt = sperre(ueblich);
            if (!gesperrt) return ueblich;
            ohneProgramme = ueblich;
            grund = *gesperrt;
        } else {
            grund = ueblich.string() + " " + mangel->Text;
            abhilfe = mangel->Abhilfe;
        }
    }

    const auto ausweich = Ausweich();
    fs::path pfad;
    try {
        pfad = *Fallback(true);
    } catch (const Abgelehnt& abgelehnt) {
        if (!ohneProgramme)
            throw UngueltigeOperation("Der eigene Temp-Ordner " + ausweich.string() + " " + abgelehnt.Grund.Text +
                                      " (" + grund + "); Steuerhof legt dort nichts ab. Abhilfe: " +
                                      (abgelehnt.Grund.Abhilfe.empty() ? "" : abgelehnt.Grund.Abhilfe + ", oder ") +
                                      (abhilfe.empty() ? "TMPDIR auf einen eigenen Ordner setzen" : abhilfe));
        grund += "; " + ausweich.string() + " " + abgelehnt.Grund.Text;
    }
    if (!pfad.empty()) {
        const auto gesperrt = sperre(pfad);
        if (!gesperrt) {
            Melde("Eigener Temp-Ordner: " + ausweich.string() + ", denn " + grund +
                  (abhilfe.empty() ? "" : "; Abhilfe: " + abhilfe) + ".");
            return pfad;
        }
        if (!ohneProgramme) ohneProgramme = pfad;
        grund += "; " + *gesperrt;
    }
    if (const auto laufzeit = Laufzeitplatz(true); laufzeit && !sperre(*laufzeit)) {
        Melde("Eigener Temp-Ordner: " + laufzeit->string() + ", denn " + grund + ".");
        return *laufzeit;
    }
    Melde("Eigener Temp-Ordner: " + ohneProgramme->string() + ", obwohl " + grund +
          "; kein anderer Ordner dieses Kontos lässt Programme laufen, so scheitern Bauschritte, Chatbefehle und "
          "Werkzeugbauten, die dort ein Programm starten. Abhilfe: TMPDIR auf einen eigenen Ordner setzen, in dem "
          "Programme laufen dürfen (etwa mkdir -m 700 ~/tmp und TMPDIR=$HOME/tmp in der Umgebung des Helfers).");
    return *ohneProgramme;
}

std::optional<fs::path> Privattemp::OhneProgramme(const fs::path& ordner) {
    struct statvfs platte {};
    if (::statvfs(ordner.c_str(), &platte) != 0 || (platte.f_flag & ST_NOEXEC) == 0) return std::nullopt;
    // The mount point: the longest one of this mount namespace above the folder (a bind mount
    // shares its device with the file system it shows, so the device alone does not tell).
    std::error_code fehler;
    auto echt = fs::weakly_canonical(ordner, fehler);
    if (fehler) echt = ordner.lexically_normal();
    std::optional<fs::path> punkt;
    std::ifstream tabelle("/proc/self/mountinfo");
    for (std::string zeile; std::getline(tabelle, zeile);) {
        // "id parent major:minor root mountpoint options ...": the fifth field, octal-escaped.
        std::istringstream felder(zeile);
        std::string feld;
        int gelesen = 0;
        while (gelesen < 5 && felder >> feld) ++gelesen;
        if (gelesen < 5) continue;
        std::string ort;
        for (std::size_t i = 0; i < feld.size(); ++i) {
            const auto oktal = [&](std::size_t j) { return feld[j] >= '0' && feld[j] <= '7'; };
            if (feld[i] == '\\' && i + 3 < feld.size() && oktal(i + 1) && oktal(i + 2) && oktal(i + 3)) {
                ort.push_back(static_cast<char>((feld[i + 1] - '0') * 64 + (feld[i + 2] - '0') * 8 + (feld[i + 3] - '0')));
                i += 3;
            } else {
                ort.push_back(feld[i]);
            }
        }
        const fs::path kandidat(ort);
        const auto rest = echt.lexically_relative(kandidat);
        if (rest.empty() || *rest.begin() == "..") continue;
        if (!punkt || kandidat.string().size() > punkt->string().size()) punkt = kandidat;
    }
    return punkt.value_or(echt);
}

fs::path Privattemp::Kinderordner() {
    try {
        return Wurzel();
    } catch (const Fehler&) {
        return Ordner::Profil();
    }
}

std::vector<fs::path> Privattemp::Orte() {
    std::vector<fs::path> orte;
    if (!FremderNamensraum() && !MangelDesUeblichen(Ueblich())) orte.push_back(Ueblich());
    try {
        if (auto pfad = Fallback(false)) orte.push_back(*pfad);
    } catch (const Abgelehnt&) {
    }
    if (auto laufzeit = Laufzeitplatz(false)) orte.push_back(*laufzeit);
    return orte;
}

bool Privattemp::AlteForm(std::string_view name, bool ordner) {
    // '#' stands for an order number, '%' for 8 and '*' for 32 hexadecimal digits.
    static constexpr std::string_view Ordnerformen[] = {
        "bau", "ki", "ki-frage", "ki-ergebnis", "review", "security", "pruefung", "roadmap", "zweig", "zweig-holen",
        "faehigkeit", "fremdbau", "fremdbau-schluessel", "bau-%", "bau-*", "zweig-holen-mcp-#-*"};
    static constexpr std::string_view Dateiformen[] = {"bau-#-*.bundle", "review-#-*.bundle", "*.bundle",
                                                       "ki-*.antwort",   "ki-*.txt",          "ki-*.ausgabe",
                                                       "fassung-#.txt"};
    constexpr std::string_view Vorsilbe = "steuerhof-";
    if (!name.starts_with(Vorsilbe)) return false;
    name.remove_prefix(Vorsilbe.size());
    const auto passt = [name](std::string_view form) {
        std::size_t i = 0;
        const auto hex = [&](std::size_t anzahl) {
            for (std::size_t n = 0; n < anzahl; ++n, ++i)
                if (i >= name.size() || !std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
            return true;
        };
        for (const char zeichen : form) {
            if (zeichen == '#') {
                const auto anfang = i;
                while (i < name.size() && i - anfang < 19 && name[i] >= '0' && name[i] <= '9') ++i;
                if (i == anfang) return false;
            } else if (zeichen == '%' || zeichen == '*') {
                if (!hex(zeichen == '%' ? 8 : 32)) return false;
            } else if (i >= name.size() || name[i++] != zeichen) {
                return false;
            }
        }
        return i == name.size();
    };
    if (ordner) return std::any_of(std::begin(Ordnerformen), std::end(Ordnerformen), passt);
    return std::any_of(std::begin(Dateiformen), std::end(Dateiformen), passt);
}

std::int32_t Privattemp::AlteResteWeg() {
    std::int32_t anzahl = 0;
    try {
        const auto temp = Schreibordner::Oeffne(Ordner::Temp());
        for (const auto& name : temp.Namen()) {
            struct stat info {};
            // Only what this account made, as the kind of entry the name was given to; never a link.
            if (!temp.Sieh(name, info) || info.st_uid != ::geteuid() || S_ISLNK(info.st_mode)) continue;
            if (!(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode)) || !AlteForm(name, S_ISDIR(info.st_mode))) continue;
            try {
                if (temp.EntferneAufDiesemDatentraeger(name)) ++anzahl;
            } catch (const Fehler&) {
                // What cannot go now stays for the next start.
            }
        }
    } catch (const Fehler&) {
    }
    return anzahl;
}

}  // namespace orvane::plattform
