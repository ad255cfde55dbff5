#include "plattform/Zugriffsrechte.h"

#include "plattform/Fehler.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
    if (!eigenerBesitzer(info.st_uid))
        return inAnfuehrung(pfad) + " gehört dem Konto " + std::to_string(info.st_uid) + ".";
    // A link's own mode means nothing; it can only be changed by whoever may write its folder.
    if (!S_ISLNK(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return inAnfuehrung(pfad) + " dürfen auch Gruppe oder andere ändern (Rechte " +
               oktal(info.st_mode) + ").";
    return std::nullopt;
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
    const std::string mittel = "sudo chown " + std::to_string(::geteuid()) + " " + fuerShell(datei) +
                               " && chmod 600 " + fuerShell(datei);
    if (!eigenerBesitzer(info.st_uid))
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) + " gehört dem Konto " +
                                std::to_string(info.st_uid) +
                                ", nicht diesem, und wird nicht benutzt. Nach Prüfung ihres Inhalts: " +
                                mittel);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw EinAusgabeFehler("Die Datei " + inAnfuehrung(datei) +
                                " dürfen auch andere Konten ändern (Rechte " + oktal(info.st_mode) +
                                ") und wird nicht benutzt. Nach Prüfung ihres Inhalts: chmod 600 " +
                                fuerShell(datei));
    if ((info.st_mode & (S_IRGRP | S_IROTH | S_IXGRP | S_IXOTH)) == 0) return false;
    setze(fd.Fd(), GeheimeDatei, datei);
    return true;
}

}  // namespace orvane::plattform
