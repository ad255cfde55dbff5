#include "plattform/Datei.h"

#include "plattform/Fehler.h"
#include "plattform/Zugriffsrechte.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

void ersetze(const std::filesystem::path& ziel, const char* daten, std::size_t laenge, bool geschuetzt) {
    std::error_code fehler;
    auto pfad = std::filesystem::absolute(ziel, fehler);
    if (fehler) schreibFehler(ziel, fehler.value());
    auto ordner = pfad.parent_path();
    // A protected file's folder is made for the owner alone, so nobody else can swap the file.
    Zugriffsrechte::LegeOrdnerAn(ordner, geschuetzt ? Zugriffsrechte::EigenerOrdner : Zugriffsrechte::LesbarerOrdner);

    // The mode is given to open(), so a protected file is never readable by others, not even for
    // the moment between creating and changing it; the umask can narrow it, never widen it.
    mode_t modus = geschuetzt ? 0600 : 0644;
    bool alteRechte = false;
    struct stat alt {};
    if (!geschuetzt && ::stat(pfad.c_str(), &alt) == 0 && S_ISREG(alt.st_mode)) {
        alteRechte = true;
        modus = 0600;
    }

    std::filesystem::path nachbar;
    int fd = -1;
    for (int versuch = 0; fd < 0; ++versuch) {
        nachbar = ordner / (pfad.filename().string() + "." + Datei::Zufallsteil() + ".teil");
        fd = ::open(nachbar.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
        if (fd < 0 && (errno != EEXIST || versuch == 20)) schreibFehler(pfad, errno);
    }

    int nummer = 0;
    if (alteRechte && ::fchmod(fd, alt.st_mode & 07755) != 0) nummer = errno;
    if (nummer == 0 && !Datei::SchreibeAlles(fd, daten, laenge)) nummer = errno;
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    if (::close(fd) != 0 && nummer == 0) nummer = errno;
    if (nummer == 0 && ::rename(nachbar.c_str(), pfad.c_str()) != 0) nummer = errno;
    if (nummer != 0) {
        ::unlink(nachbar.c_str());
        schreibFehler(pfad, nummer);
    }

    // The rename itself becomes durable with the folder's entry; a failure here loses nothing
    // that a reader could see, so it is not reported.
    int ordnerFd = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
        ::fsync(ordnerFd);
        ::close(ordnerFd);
    }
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
    ersetze(ziel, inhalt.data(), inhalt.size(), false);
}

void Datei::Ersetze(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt) {
    ersetze(ziel, reinterpret_cast<const char*>(inhalt.data()), inhalt.size(), false);
}

void Datei::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::string_view inhalt) {
    ersetze(ziel, inhalt.data(), inhalt.size(), true);
}

void Datei::SchreibeGeschuetzt(const std::filesystem::path& ziel, std::span<const std::uint8_t> inhalt) {
    ersetze(ziel, reinterpret_cast<const char*>(inhalt.data()), inhalt.size(), true);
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
