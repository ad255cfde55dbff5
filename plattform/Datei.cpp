#include "plattform/Datei.h"

#include "plattform/Fehler.h"
#include "plattform/Zugriffsrechte.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvane::plattform {

namespace {

std::string inAnfuehrung(const std::filesystem::path& pfad) { return "„" + pfad.string() + "“"; }

std::string systemText(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

[[noreturn]] void schreibFehler(const std::filesystem::path& ziel, int nummer) {
    throw EinAusgabeFehler("Die Datei " + inAnfuehrung(ziel) + " lässt sich nicht schreiben: " + systemText(nummer));
}

[[noreturn]] void lesFehler(const std::filesystem::path& pfad, int nummer) {
    throw EinAusgabeFehler("Die Datei " + inAnfuehrung(pfad) + " lässt sich nicht lesen: " + systemText(nummer));
}

// How a replacement treats what stands at the target.
enum class Art {
    Eigen,           // the programs' own files: no write for group and others
    Geschuetzt,      // secrets: the owner's alone
    WieVorgefunden,  // the user's files: link, mode and owner stay
};

// Writes the new content into the open neighbour: 0 or the errno of the failure.
using Fueller = std::function<int(int fd)>;

// The file a chain of links at the last component leads to, when that is a regular file or
// nothing yet; the path itself otherwise (a link to a device or a folder is not followed).
std::filesystem::path hinterVerweisen(const std::filesystem::path& pfad) {
    std::filesystem::path aktuell = pfad;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat info {};
        if (::lstat(aktuell.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) break;
        std::error_code fehler;
        auto weiter = std::filesystem::read_symlink(aktuell, fehler);
        if (fehler) break;
        // Not normalised: ".." after a folder that is itself a link is the kernel's to resolve.
        aktuell = weiter.is_absolute() ? weiter : aktuell.parent_path() / weiter;
    }
    struct stat info {};
    if (::lstat(aktuell.c_str(), &info) == 0) return S_ISREG(info.st_mode) ? aktuell : pfad;
    // Missing or out of reach (a folder on the way this account may not search): the write goes
    // there and fails there, rather than replacing the user's link with a file.
    return aktuell;
}

void ersetze(const std::filesystem::path& ziel, const Fueller& fuellen, Art art,
             std::optional<mode_t> kopiemodus = std::nullopt) {
    std::error_code fehler;
    auto pfad = std::filesystem::absolute(ziel, fehler);
    if (fehler) schreibFehler(ziel, fehler.value());
    const auto verweis = pfad;
    if (art == Art::WieVorgefunden) pfad = hinterVerweisen(pfad);
    auto ordner = pfad.parent_path();
    // A protected file's folder is made for the owner alone, so nobody else can swap the file.
    // Where a link leads no folder is made: one that is missing fails the write, as writing
    // through the link would.
    if (pfad == verweis)
        Zugriffsrechte::LegeOrdnerAn(ordner, art == Art::Geschuetzt ? Zugriffsrechte::EigenerOrdner
                                                                    : Zugriffsrechte::LesbarerOrdner);

    // The mode is given to open(), so a protected file is never readable by others, not even for
    // the moment between creating and changing it; the umask can narrow it, never widen it.
    mode_t modus = art == Art::Geschuetzt ? 0600 : art == Art::WieVorgefunden ? 0666 : 0644;
    std::optional<mode_t> setzen;
    bool besitzer = false;
    struct stat alt {};
    const bool da = ::stat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode);
    if (art == Art::Eigen && (kopiemodus || da)) setzen = (kopiemodus ? *kopiemodus : alt.st_mode) & 07755;
    if (art == Art::WieVorgefunden && da) {
        setzen = alt.st_mode & 07777;
        besitzer = alt.st_uid != ::geteuid() || alt.st_gid != ::getegid();
    }
    if (setzen) modus = 0600;

    std::filesystem::path nachbar;
    int fd = -1;
    for (int versuch = 0; fd < 0; ++versuch) {
        nachbar = ordner / (pfad.filename().string() + "." + Datei::Zufallsteil() + ".teil");
        fd = ::open(nachbar.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
        if (fd < 0 && (errno != EEXIST || versuch == 20)) schreibFehler(pfad, errno);
    }

    // The owner first: a change of owner clears set-id bits that the mode then puts back. Only
    // root may give a file away; anyone else keeps at least the group where it is theirs.
    if (besitzer && ::fchown(fd, alt.st_uid, alt.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), alt.st_gid);
    int nummer = 0;
    if (setzen && ::fchmod(fd, *setzen) != 0) nummer = errno;
    if (nummer == 0) nummer = fuellen(fd);
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    if (::close(fd) != 0 && nummer == 0) nummer = errno;
    if (nummer == 0 && ::rename(nachbar.c_str(), pfad.c_str()) != 0) nummer = errno;
    if (nummer != 0) {
        ::unlink(nachbar.c_str());
        schreibFehler(pfad, nummer);
    }

    // The rename itself becomes durable with the folder's entry.
    Datei::FlusheOrdner(ordner);
}

Fueller mit(const char* daten, std::size_t laenge) {
    return [daten, laenge](int fd) { return Datei::SchreibeAlles(fd, daten, laenge) ? 0 : errno; };
}

template <typename Puffer>
Puffer liesAlles(const std::filesystem::path& pfad) {
    int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) lesFehler(pfad, errno);
    Puffer inhalt;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        lesFehler(pfad, EISDIR);
    }
    if (info.st_size > 0) inhalt.reserve(static_cast<std::size_t>(info.st_size));
    char stueck[65536];
    for (;;) {
        ssize_t n = ::read(fd, stueck, sizeof stueck);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int nummer = errno;
            ::close(fd);
            lesFehler(pfad, nummer);
        }
        if (n == 0) break;
        inhalt.insert(inhalt.end(), stueck, stueck + n);
    }
    ::close(fd);
    return inhalt;
}

}  // namespace

void Datei::Ersetze(const std::filesystem::path& ziel, std::string_view inhalt) {
    ersetze(ziel, mit(inhalt.data(), inhalt.size()), Art::Eigen);
}

void Datei::Ersetze(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt) {
    ersetze(ziel, mit(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()), Art::Eigen);
}

void Datei::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::string_view inhalt) {
    ersetze(ziel, mit(inhalt.data(), inhalt.size()), Art::Geschuetzt);
}

void Datei::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt) {
    ersetze(ziel, mit(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()), Art::Geschuetzt);
}

void Datei::ErsetzeWieVorgefunden(const std::filesystem::path& ziel, std::string_view inhalt) {
    ersetze(ziel, mit(inhalt.data(), inhalt.size()), Art::WieVorgefunden);
}

void Datei::ErsetzeDurchKopie(const std::filesystem::path& quelle, const std::filesystem::path& ziel) {
    const int ein = ::open(quelle.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (ein < 0) lesFehler(quelle, errno);
    const bool gelesen = ::fstat(ein, &info) == 0;
    if (!gelesen || !S_ISREG(info.st_mode)) {
        const int nummer = !gelesen ? errno : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(ein);
        lesFehler(quelle, nummer);
    }
    int lesefehler = 0;
    try {
        ersetze(ziel,
                [&](int aus) {
                    char stueck[65536];
                    for (;;) {
                        const ssize_t n = ::read(ein, stueck, sizeof stueck);
                        if (n < 0 && errno == EINTR) continue;
                        if (n < 0) {
                            lesefehler = errno;
                            return lesefehler;
                        }
                        if (n == 0) return 0;
                        if (!SchreibeAlles(aus, stueck, static_cast<std::size_t>(n))) return errno;
                    }
                },
                Art::Eigen, info.st_mode);
    } catch (...) {
        ::close(ein);
        // A source that broke off is the source's fault; the message says so.
        if (lesefehler != 0) lesFehler(quelle, lesefehler);
        throw;
    }
    ::close(ein);
}

void Datei::ErsetzeDurchKopie(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                              std::string_view beiseite) {
    try {
        ErsetzeDurchKopie(quelle, ziel);
        return;
    } catch (const EinAusgabeFehler&) {
        std::error_code fehler;
        if (!std::filesystem::is_regular_file(ziel, fehler)) throw;
    }
    auto alt = ziel;
    alt += beiseite;
    std::error_code fehler;
    std::filesystem::rename(ziel, alt, fehler);
    if (fehler) schreibFehler(ziel, fehler.value());
    try {
        ErsetzeDurchKopie(quelle, ziel);
    } catch (...) {
        std::filesystem::rename(alt, ziel, fehler);
        throw;
    }
}

void Datei::FlusheBaum(const std::filesystem::path& baum) {
    const auto flushe = [](const std::filesystem::path& pfad) {
        const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        // A file its owner may not read cannot be opened for a flush; it is left to the system.
        if (fd < 0 && errno == EACCES) return;
        if (fd < 0) schreibFehler(pfad, errno);
        const int nummer = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        if (nummer != 0) schreibFehler(pfad, nummer);
    };
    std::error_code fehler;
    for (std::filesystem::recursive_directory_iterator it(baum, fehler), ende; it != ende; it.increment(fehler)) {
        if (fehler) break;
        const auto art = it->symlink_status(fehler).type();
        if (!fehler && (art == std::filesystem::file_type::regular || art == std::filesystem::file_type::directory))
            flushe(it->path());
    }
    if (fehler) schreibFehler(baum, fehler.value());
    flushe(baum);
}

void Datei::FlusheOrdner(const std::filesystem::path& ordner) {
    const int fd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void Datei::HaengeZeileAn(const std::filesystem::path& pfad, std::string_view zeile) {
    const int fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) schreibFehler(pfad, errno);
    // Appenders of one file in other processes wait for each other, so a cut-back never takes
    // another's line with it.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    int nummer = 0;
    struct stat info {};
    if (::fstat(fd, &info) != 0) nummer = errno;
    const off_t laenge = info.st_size;
    std::string text;
    if (nummer == 0 && laenge > 0) {
        char letztes = '\n';
        if (::pread(fd, &letztes, 1, laenge - 1) != 1) nummer = errno != 0 ? errno : EIO;
        if (letztes != '\n') text.push_back('\n');
    }
    text.append(zeile);
    text.push_back('\n');
    if (nummer == 0 && !SchreibeAlles(fd, text.data(), text.size())) nummer = errno;
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    if (nummer != 0) {
        // What part of the line made it is taken back: the file is as it was before.
        if (::ftruncate(fd, laenge) == 0) ::fsync(fd);
        ::close(fd);
        schreibFehler(pfad, nummer);
    }
    if (::close(fd) != 0) schreibFehler(pfad, errno);
}

std::string Datei::LiesText(const std::filesystem::path& pfad) { return liesAlles<std::string>(pfad); }

std::vector<std::uint8_t> Datei::LiesBytes(const std::filesystem::path& pfad) {
    return liesAlles<std::vector<std::uint8_t>>(pfad);
}

std::chrono::system_clock::time_point Datei::LetzteAenderung(const std::filesystem::path& pfad) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0) lesFehler(pfad, errno);
    auto seit = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(seit));
}

void Datei::SetzeLetzteAenderung(const std::filesystem::path& pfad, std::chrono::system_clock::time_point zeit) {
    auto seit = std::chrono::duration_cast<std::chrono::nanoseconds>(zeit.time_since_epoch());
    auto sekunden = std::chrono::floor<std::chrono::seconds>(seit);
    timespec zeiten[2];
    zeiten[0].tv_sec = 0;
    zeiten[0].tv_nsec = UTIME_OMIT;
    zeiten[1].tv_sec = static_cast<time_t>(sekunden.count());
    zeiten[1].tv_nsec = static_cast<long>((seit - sekunden).count());
    if (::utimensat(AT_FDCWD, pfad.c_str(), zeiten, 0) != 0) {
        throw EinAusgabeFehler("Die Änderungszeit von " + inAnfuehrung(pfad) +
                               " lässt sich nicht setzen: " + systemText(errno));
    }
}

std::string Datei::Zufallsteil() {
    thread_local std::mt19937_64 erzeuger{std::random_device{}() ^
                                          (static_cast<std::uint64_t>(::getpid()) << 32)};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(erzeuger()));
    return text;
}

bool Datei::SchreibeAlles(int fd, const char* daten, std::size_t laenge) {
    while (laenge > 0) {
        ssize_t n = ::write(fd, daten, laenge);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        daten += n;
        laenge -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace orvane::plattform
