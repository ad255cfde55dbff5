#include "plattform/Zugriffsrechte.h"

#include "plattform/Fehler.h"
#include "plattform/Hinweiszeile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <pwd.h>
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

std::vector<char> puffer(int art) {
    const long groesse = ::sysconf(art);
    return std::vector<char>(groesse > 0 ? static_cast<std::size_t>(groesse) : 16384);
}

// Whether `name` is an account other than this one and root; a name the database does not know
// counts as another account.
bool anderesKonto(const char* name) {
    auto speicher = puffer(_SC_GETPW_R_SIZE_MAX);
    passwd eintrag{};
    passwd* gefunden = nullptr;
    while (::getpwnam_r(name, &eintrag, speicher.data(), speicher.size(), &gefunden) == ERANGE)
        speicher.resize(speicher.size() * 2);
    return gefunden == nullptr || !eigenerBesitzer(gefunden->pw_uid);
}

// Whether write for the group opens `info` to other accounts: the group holds an account other
// than this one and root, as a member or as its primary group.
bool gruppeOffen(const struct stat& info) {
    if ((info.st_mode & S_IWGRP) == 0) return false;
    return !Zugriffsrechte::GruppeOhneAndere(info.st_gid);
}

// Why another account could change the entry `info` describes, or none.
std::optional<std::string> fremdAenderbar(const fs::path& pfad, const struct stat& info) {
    if (!eigenerBesitzer(info.st_uid))
        return inAnfuehrung(pfad) + " gehört dem Konto " + std::to_string(info.st_uid) + ". Abhilfe: sudo chown " +
               std::to_string(::geteuid()) + " " + fuerShell(pfad) + " && chmod go-w " + fuerShell(pfad);
    // A link's own mode means nothing; it can only be changed by whoever may write its folder.
    if (S_ISLNK(info.st_mode)) return std::nullopt;
    if ((info.st_mode & S_IWOTH) != 0 || gruppeOffen(info))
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

bool Zugriffsrechte::GruppeOhneAndere(gid_t gruppe) {
    {
        auto speicher = puffer(_SC_GETGR_R_SIZE_MAX);
        group eintrag{};
        group* gefunden = nullptr;
        int rc;
        while ((rc = ::getgrgid_r(gruppe, &eintrag, speicher.data(), speicher.size(), &gefunden)) == ERANGE)
            speicher.resize(speicher.size() * 2);
        // A database that cannot be asked proves nothing.
        if (rc != 0) return false;
        if (gefunden != nullptr)
            for (char** mitglied = gefunden->gr_mem; mitglied && *mitglied; ++mitglied)
                if (anderesKonto(*mitglied)) return false;
    }
    // The accounts whose primary group it is: the walk over the account database is one for the
    // whole process.
    static std::mutex walk;
    std::lock_guard halt(walk);
    auto speicher = puffer(_SC_GETPW_R_SIZE_MAX);
    ::setpwent();
    bool ohne = true;
    for (;;) {
        passwd eintrag{};
        passwd* gefunden = nullptr;
        const int rc = ::getpwent_r(&eintrag, speicher.data(), speicher.size(), &gefunden);
        if (rc == ERANGE) {
            speicher.resize(speicher.size() * 2);
            continue;
        }
        if (rc != 0 || gefunden == nullptr) break;
        if (gefunden->pw_gid == gruppe && !eigenerBesitzer(gefunden->pw_uid)) {
            ohne = false;
            break;
        }
    }
    ::endpwent();
    return ohne;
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

std::optional<std::string> Zugriffsrechte::FremdAenderbarBis(const fs::path& pfad, const fs::path& bis) {
    const fs::path grenze = fs::absolute(bis).lexically_normal();
    fs::path p = fs::absolute(pfad).lexically_normal();
    for (;;) {
        if (auto befund = FremdAenderbar(p)) return befund;
        if (p == grenze || p == p.root_path() || p.empty()) return std::nullopt;
        p = p.parent_path();
    }
}

bool Zugriffsrechte::PruefeGeheim(const fs::path& datei) {
    // Through a link, as the read that follows goes: what is checked is what is read.
    Dateideskriptor fd(::open(datei.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.Fd() < 0 || ::fstat(fd.Fd(), &info) != 0) return false;
    const bool eigen = info.st_uid == ::geteuid();
    if (!eigenerBesitzer(info.st_uid))
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " gehört dem Konto " +
                                std::to_string(info.st_uid) +
                                ", nicht diesem, und wird nicht benutzt. Nach Prüfung ihres Inhalts: sudo chown " +
                                std::to_string(::geteuid()) + " " + fuerShell(datei) + " && chmod 600 " +
                                fuerShell(datei));
    if ((info.st_mode & S_IWOTH) != 0 || gruppeOffen(info))
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) +
                                " dürfen auch andere Konten ändern (Rechte " + oktal(info.st_mode) +
                                ") und wird nicht benutzt. Nach Prüfung ihres Inhalts: " +
                                (eigen ? "chmod 600 " : "sudo chmod 644 ") + fuerShell(datei));
    // Root's file is trusted as it stands: this account could not narrow it, and root chose.
    if (!eigen || (info.st_mode & 077) == 0) return false;
    setze(fd.Fd(), GeheimeDatei, datei);
    Hinweiszeile::Schreibe(datei.string() + " war für andere Konten lesbar; jetzt liest es nur noch dieses (0600).");
    return true;
}

}  // namespace orvane::plattform
