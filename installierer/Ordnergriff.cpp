#include "installierer/Ordnergriff.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "helfer/werkzeugwege/Ergebnisdatei.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::installierer {

namespace {

[[noreturn]] void Scheitert(const std::string& was, const std::filesystem::path& pfad, int fehler) {
    throw plattform::EinAusgabeFehler(pfad.string() + ": " + was + " (" + std::strerror(fehler) + ").");
}

std::string Name(std::string_view name) { return std::string(name); }

}  // namespace

Ordnergriff::Ordnergriff(int fd, std::filesystem::path pfad) : fd_(fd), pfad_(std::move(pfad)) {}

Ordnergriff::Ordnergriff(const std::filesystem::path& ordner) : pfad_(ordner) {
    fd_ = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) Scheitert("Ordner lässt sich nicht öffnen", ordner, errno);
}

Ordnergriff::Ordnergriff(const Ordnergriff& eltern, std::string_view name) : pfad_(eltern.pfad_ / name) {
    fd_ = ::openat(eltern.fd_, Name(name).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd_ < 0) Scheitert("Ordner lässt sich nicht öffnen", pfad_, errno);
}

Ordnergriff::~Ordnergriff() {
    if (fd_ >= 0) ::close(fd_);
}

Ordnergriff::Ordnergriff(Ordnergriff&& anderer) noexcept : fd_(anderer.fd_), pfad_(std::move(anderer.pfad_)) {
    anderer.fd_ = -1;
}

Ordnergriff::Art Ordnergriff::ArtVon(std::string_view name) const {
    struct stat st {};
    if (::fstatat(fd_, Name(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Art::Fehlt;
    if (S_ISLNK(st.st_mode)) return Art::Verweis;
    if (S_ISDIR(st.st_mode)) return Art::Ordner;
    if (S_ISREG(st.st_mode)) return Art::Datei;
    return Art::Anderes;
}

std::vector<std::string> Ordnergriff::Namen() const {
    int kopie = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (kopie < 0) Scheitert("Ordner lässt sich nicht lesen", pfad_, errno);
    DIR* dir = ::fdopendir(kopie);
    if (!dir) {
        int fehler = errno;
        ::close(kopie);
        Scheitert("Ordner lässt sich nicht lesen", pfad_, fehler);
    }
    std::vector<std::string> namen;
    while (auto* eintrag = ::readdir(dir)) {
        std::string_view name = eintrag->d_name;
        if (name != "." && name != "..") namen.emplace_back(name);
    }
    ::closedir(dir);
    return namen;
}

std::string Ordnergriff::Lies(std::string_view name, const Leseregeln& regeln) const {
    // O_NONBLOCK: a FIFO in the file's place must not hang the open.
    int fd = ::openat(fd_, Name(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        int fehler = errno;
        if (fehler == ELOOP) throw plattform::EinAusgabeFehler(regeln.Verweis);
        Scheitert("Datei lässt sich nicht lesen", pfad_ / name, fehler);
    }
    // Checked on the opened file itself, so nothing can be swapped in between.
    struct stat st {};
    struct stat ordner {};
    std::optional<std::string> abgelehnt;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        abgelehnt = (pfad_ / name).string() + " ist keine gewöhnliche Datei – nicht gelesen.";
    else if (st.st_nlink != 1)
        abgelehnt = regeln.Mehrfach;
    else if (::fstat(fd_, &ordner) != 0 || st.st_uid != ordner.st_uid)
        abgelehnt = regeln.Fremd;
    if (abgelehnt) {
        ::close(fd);
        throw plattform::EinAusgabeFehler(*abgelehnt);
    }
    std::string inhalt;
    char puffer[65536];
    for (;;) {
        auto n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int fehler = errno;
            ::close(fd);
            Scheitert("Datei lässt sich nicht lesen", pfad_ / name, fehler);
        }
        if (n == 0) break;
        if (static_cast<std::size_t>(n) > regeln.Hoechstens - inhalt.size()) {
            ::close(fd);
            throw plattform::EinAusgabeFehler((pfad_ / name).string() + " ist zu groß.");
        }
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return inhalt;
}

namespace {

// Creates `name` in `ordner` exclusively with `modus` (set on the handle, whatever the umask),
// optionally gives it to `besitzer`, and writes `inhalt` to the disk. The file is removed again
// when any step fails.
void SchreibeNeu(int ordner, const std::filesystem::path& pfad, const std::string& name, std::string_view inhalt,
                 unsigned modus, std::optional<std::pair<uid_t, gid_t>> besitzer) {
    int fd = ::openat(ordner, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) Scheitert("Datei lässt sich nicht anlegen", pfad, errno);
    const auto scheitert = [&](const char* was) {
        int fehler = errno;
        ::close(fd);
        ::unlinkat(ordner, name.c_str(), 0);
        Scheitert(was, pfad, fehler);
    };
    if (besitzer && ::fchown(fd, besitzer->first, besitzer->second) != 0)
        scheitert("Besitzer lässt sich nicht setzen");
    if (::fchmod(fd, modus) != 0) scheitert("Rechte lassen sich nicht setzen");
    if (!plattform::Datei::SchreibeAlles(fd, inhalt.data(), inhalt.size())) scheitert("Datei lässt sich nicht schreiben");
    if (::fsync(fd) != 0) scheitert("Datei lässt sich nicht schreiben");
    if (::close(fd) != 0) {
        int fehler = errno;
        ::unlinkat(ordner, name.c_str(), 0);
        Scheitert("Datei lässt sich nicht schreiben", pfad, fehler);
    }
}

}  // namespace

void Ordnergriff::Neu(std::string_view name, std::string_view inhalt) const {
    // Given to whom the helper takes a result from: the user who owns the folder, whose quota
    // then carries it.
    struct stat ordner {};
    if (::fstat(fd_, &ordner) != 0) Scheitert("Ordner lässt sich nicht lesen", pfad_, errno);
    SchreibeNeu(fd_, pfad_ / name, Name(name), inhalt, 0644, werkzeugwege::Ergebnisdatei::Besitzer(ordner));
}

std::string Ordnergriff::Entwurf(std::string_view name, std::string_view inhalt, unsigned modus) const {
    const std::string entwurf = Name(name) + "." + plattform::Datei::Zufallsteil() + ".teil";
    SchreibeNeu(fd_, pfad_ / entwurf, entwurf, inhalt, modus, std::nullopt);
    return entwurf;
}

void Ordnergriff::Setze(std::string_view entwurf, std::string_view name) const {
    try {
        Umbenenne(entwurf, name);
    } catch (...) {
        ::unlinkat(fd_, Name(entwurf).c_str(), 0);
        throw;
    }
}

void Ordnergriff::Ersetze(std::string_view name, std::string_view inhalt, unsigned modus) const {
    Setze(Entwurf(name, inhalt, modus), name);
}

bool Ordnergriff::Sperre(std::chrono::milliseconds frist) const {
    const auto ende = std::chrono::steady_clock::now() + frist;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) Scheitert("Ordner lässt sich nicht sperren", pfad_, errno);
        if (std::chrono::steady_clock::now() >= ende) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void Ordnergriff::Entferne(std::string_view name) const {
    if (::unlinkat(fd_, Name(name).c_str(), 0) != 0 && errno != ENOENT)
        Scheitert("Datei lässt sich nicht löschen", pfad_ / name, errno);
}

void Ordnergriff::Umbenenne(std::string_view alt, std::string_view neu) const {
    if (::renameat(fd_, Name(alt).c_str(), fd_, Name(neu).c_str()) != 0)
        Scheitert("Datei lässt sich nicht umbenennen", pfad_ / alt, errno);
}

void Ordnergriff::EntferneBaum(std::string_view name) const {
    if (ArtVon(name) == Art::Ordner) {
        std::optional<Ordnergriff> unter;
        try {
            unter.emplace(*this, name);
        } catch (const plattform::EinAusgabeFehler&) {
            // Swapped for something else since the look: removed below as what it now is.
        }
        if (unter)
            for (const auto& kind : unter->Namen()) unter->EntferneBaum(kind);
        if (::unlinkat(fd_, Name(name).c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return;
        if (errno != ENOTDIR) Scheitert("Ordner lässt sich nicht löschen", pfad_ / name, errno);
    }
    Entferne(name);
}

bool Ordnergriff::EntferneLeer(std::string_view name) const {
    return ::unlinkat(fd_, Name(name).c_str(), AT_REMOVEDIR) == 0;
}

void Ordnergriff::Uebergib(unsigned uid, unsigned gid, unsigned modus) const {
    if (::fchown(fd_, uid, gid) != 0) Scheitert("Besitzer lässt sich nicht setzen", pfad_, errno);
    if (::fchmod(fd_, modus) != 0) Scheitert("Rechte lassen sich nicht setzen", pfad_, errno);
}

}  // namespace orvane::installierer
