/*
 * Reads a result through descriptors instead of paths: the folder is opened first, the file
 * relative to it, and the status of both open descriptors decides whether the file counts. The
 * text then comes from the descriptor that was judged, so an entry renamed in between changes
 * nothing about what is read.
 */
#include "helfer/werkzeugwege/Ergebnisdatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plattform/Fehler.h"

namespace orvane::werkzeugwege {

namespace {

// Closes the descriptor on every way out.
struct Griff {
    int fd;
    ~Griff() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

std::pair<uid_t, gid_t> Ergebnisdatei::Besitzer(const struct stat& ordner) { return {ordner.st_uid, ordner.st_gid}; }

bool Ergebnisdatei::Zaehlt(const struct stat& datei, const struct stat& ordner) {
    // A link count of 1 rules out a second name for some other file. Only user ids are compared;
    // the group plays no part.
    return S_ISREG(datei.st_mode) && datei.st_nlink == 1 &&
           (datei.st_uid == 0 || datei.st_uid == Besitzer(ordner).first);
}

std::optional<std::string> Ergebnisdatei::Lies(const std::filesystem::path& ordner, std::string_view name) {
    const Griff verzeichnis{::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
    if (verzeichnis.fd < 0) return std::nullopt;
    // O_NONBLOCK: a FIFO in the result's place must not hang the open.
    const Griff datei{::openat(verzeichnis.fd, std::string(name).c_str(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (datei.fd < 0) return std::nullopt;
    struct stat was {};
    struct stat wo {};
    // A refused file looks like a missing one to the caller (nullopt); only a failing read further
    // down throws.
    if (::fstat(datei.fd, &was) != 0 || ::fstat(verzeichnis.fd, &wo) != 0 || !Zaehlt(was, wo)) return std::nullopt;
    std::string text;
    char puffer[65536];
    for (;;) {
        const auto n = ::read(datei.fd, puffer, sizeof puffer);
        // A signal may interrupt the read before any byte arrives; that is no error, so it is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw plattform::EinAusgabeFehler((ordner / name).string() + ": Datei lässt sich nicht lesen (" +
                                              std::strerror(errno) + ").");
        if (n == 0) return text;
        text.append(puffer, static_cast<std::size_t>(n));
    }
}

}  // namespace orvane::werkzeugwege
