#include "plattform/Schreibordner.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

constexpr int Ordnerart = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::string InAnfuehrung(const fs::path& pfad) { return "„" + pfad.string() + "“"; }

std::string Systemtext(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

[[noreturn]] void Scheitert(const fs::path& pfad, std::string_view was, int nummer) {
    throw EinAusgabeFehler(InAnfuehrung(pfad) + " " + std::string(was) + ": " + Systemtext(nummer) + ".");
}

[[noreturn]] void SchreibFehler(const fs::path& datei, int nummer) {
    throw EinAusgabeFehler("Die Datei " + InAnfuehrung(datei) + " lässt sich nicht schreiben: " + Systemtext(nummer));
}

// The components of a relative path; "." and empty ones are dropped, ".." and a root refused.
std::vector<std::string> Teile(const fs::path& relativ) {
    if (relativ.has_root_path()) throw EinAusgabeFehler("Kein relativer Pfad: " + InAnfuehrung(relativ) + ".");
    std::vector<std::string> teile;
    for (const auto& teil : relativ) {
        const auto name = teil.string();
        if (name.empty() || name == ".") continue;
        if (name == "..") throw EinAusgabeFehler("Kein Pfad nach oben: " + InAnfuehrung(relativ) + ".");
        teile.push_back(name);
    }
    return teile;
}

std::string Dateiname(const fs::path& datei) {
    const auto name = datei.filename().string();
    if (name.empty() || name == "." || name == "..")
        throw EinAusgabeFehler("Kein Dateiname: " + InAnfuehrung(datei) + ".");
    return name;
}

// The mount an entry lies on: its file system and, where the system tells it, the mount's own
// number, which also tells a folder mounted from elsewhere on the same file system apart.
struct Einhaengung {
    dev_t Geraet = 0;
    std::uint64_t Nummer = 0;
    bool operator==(const Einhaengung&) const = default;
};

std::optional<Einhaengung> EinhaengungVon(int fd, const char* name) {
    struct stat info {};
    if (::fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
    Einhaengung ort{.Geraet = info.st_dev};
#if defined(__linux__) && defined(STATX_MNT_ID)
    struct statx mehr {};
    if (::statx(fd, name, AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &mehr) == 0 && (mehr.stx_mask & STATX_MNT_ID))
        ort.Nummer = mehr.stx_mnt_id;
#endif
    return ort;
}

// The mount that a removal keeps to, and whether it left something on another one.
struct Grenze {
    Einhaengung Ort;
    bool Geblieben = false;
};

// Removes `name` in the folder `fd` with everything below it; a link goes itself, a folder is
// entered only through a handle opened without following. With `grenze`, a folder on another
// mount (a mount point) is neither entered nor removed, and the folders around it stay.
void EntferneIn(int fd, const std::string& name, const fs::path& pfad, Grenze* grenze = nullptr) {
    struct stat info {};
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) return;
        Scheitert(pfad, "lässt sich nicht ansehen", errno);
    }
    if (S_ISDIR(info.st_mode)) {
        if (grenze && EinhaengungVon(fd, name.c_str()) != grenze->Ort) {
            grenze->Geblieben = true;
            return;
        }
        const int unter = ::openat(fd, name.c_str(), Ordnerart);
        if (unter >= 0) {
            std::vector<std::string> namen;
            if (DIR* liste = ::fdopendir(unter)) {
                while (auto* eintrag = ::readdir(liste)) {
                    const std::string kind = eintrag->d_name;
                    if (kind != "." && kind != "..") namen.push_back(kind);
                }
                const int griff = ::dirfd(liste);
                for (const auto& kind : namen) EntferneIn(griff, kind, pfad / kind, grenze);
                ::closedir(liste);
            } else {
                ::close(unter);
            }
        }
        if (::unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return;
        if (grenze && grenze->Geblieben && (errno == ENOTEMPTY || errno == EEXIST)) return;
        // Swapped for something else since the look: removed below as what it is now.
        if (errno != ENOTDIR) Scheitert(pfad, "lässt sich nicht entfernen", errno);
    }
    if (::unlinkat(fd, name.c_str(), 0) == 0 || errno == ENOENT) return;
    // A file mounted over this one.
    if (grenze && errno == EBUSY) {
        grenze->Geblieben = true;
        return;
    }
    Scheitert(pfad, "lässt sich nicht entfernen", errno);
}

}  // namespace

Schreibordner::~Schreibordner() {
    if (fd_ >= 0) ::close(fd_);
}

Schreibordner::Schreibordner(Schreibordner&& anderer) noexcept : fd_(anderer.fd_), pfad_(std::move(anderer.pfad_)) {
    anderer.fd_ = -1;
}

Schreibordner& Schreibordner::operator=(Schreibordner&& anderer) noexcept {
    if (this != &anderer) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = anderer.fd_;
        pfad_ = std::move(anderer.pfad_);
        anderer.fd_ = -1;
    }
    return *this;
}

bool Schreibordner::LiegtDarin(const fs::path& relativ) {
    if (relativ.has_root_path()) return false;
    for (const auto& teil : relativ)
        if (teil == "..") return false;
    const auto name = relativ.filename();
    return !name.empty() && name != ".";
}

Schreibordner Schreibordner::Oeffne(const fs::path& basis, const fs::path& relativ) {
    const int fd = ::open(basis.empty() ? "." : basis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Scheitert(basis, "lässt sich nicht öffnen", errno);
    Schreibordner wurzel(fd, basis);
    return std::move(*wurzel.Gehe(relativ, true, false, false));
}

Schreibordner Schreibordner::Neu(const fs::path& basis, const fs::path& relativ) {
    const int fd = ::open(basis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Scheitert(basis, "lässt sich nicht öffnen", errno);
    Schreibordner wurzel(fd, basis);
    return std::move(*wurzel.Gehe(relativ, true, true, false));
}

Schreibordner Schreibordner::Unterordner(const fs::path& relativ) const {
    return std::move(*Gehe(relativ, true, false, false));
}

Schreibordner Schreibordner::NeuerUnterordner(const fs::path& relativ) const {
    return std::move(*Gehe(relativ, true, true, false));
}

std::optional<Schreibordner> Schreibordner::Gehe(const fs::path& relativ, bool anlegen, bool neu, bool nurSehen) const {
    const auto teile = Teile(relativ);
    if (neu && teile.empty()) throw EinAusgabeFehler("Der Ordner " + InAnfuehrung(pfad_) + " kann nicht neu werden.");
    int aktuell = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (aktuell < 0) Scheitert(pfad_, "lässt sich nicht öffnen", errno);
    Schreibordner ordner(aktuell, pfad_);
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const auto& name = teile[i];
        const auto pfad = ordner.pfad_ / name;
        if (neu && i + 1 == teile.size()) {
            EntferneIn(ordner.fd_, name, pfad);
            if (::mkdirat(ordner.fd_, name.c_str(), 0755) != 0)
                Scheitert(pfad, "lässt sich nicht anlegen", errno);
        } else if (anlegen && ::mkdirat(ordner.fd_, name.c_str(), 0755) != 0 && errno != EEXIST) {
            Scheitert(pfad, "lässt sich nicht anlegen", errno);
        }
        const int naechster = ::openat(ordner.fd_, name.c_str(), Ordnerart);
        if (naechster < 0) {
            const int nummer = errno;
            if (nurSehen) return std::nullopt;
            if (nummer == ELOOP || nummer == ENOTDIR)
                throw EinAusgabeFehler("Der Ordner " + InAnfuehrung(pfad) +
                                       " ist ein Verweis oder kein Ordner; dort schreibt der Helfer nicht.");
            Scheitert(pfad, "lässt sich nicht öffnen", nummer);
        }
        ordner = Schreibordner(naechster, pfad);
    }
    return ordner;
}

void Schreibordner::Ersetze(const fs::path& datei, std::string_view inhalt) const {
    Schreibe(datei, inhalt.data(), inhalt.size());
}

void Schreibordner::Ersetze(const fs::path& datei, std::span<const std::uint8_t> inhalt) const {
    Schreibe(datei, reinterpret_cast<const char*>(inhalt.data()), inhalt.size());
}

void Schreibordner::Schreibe(const fs::path& datei, const char* daten, std::size_t laenge) const {
    const auto name = Dateiname(datei);
    const auto ordner = Unterordner(datei.parent_path());
    const auto ziel = ordner.pfad_ / name;
    const auto nachbar = "." + name + "." + Datei::Zufallsteil() + ".teil";
    // A regular file that is replaced hands its permission bits on (a script stays executable);
    // the neighbour starts closed to others until it has them. Set-id bits of a file that somebody
    // else may have put there are not handed on, nor is anything taken from a link, nor write for
    // group and others.
    struct stat alt {};
    const bool ersetzt = ::fstatat(ordner.fd_, name.c_str(), &alt, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(alt.st_mode);
    const int fd = ::openat(ordner.fd_, nachbar.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            ersetzt ? 0600 : 0644);
    if (fd < 0) SchreibFehler(ziel, errno);
    int nummer = 0;
    if (ersetzt && ::fchmod(fd, alt.st_mode & 0755) != 0) nummer = errno;
    if (nummer == 0 && !Datei::SchreibeAlles(fd, daten, laenge)) nummer = errno;
    if (nummer == 0 && ::fsync(fd) != 0) nummer = errno;
    if (::close(fd) != 0 && nummer == 0) nummer = errno;
    // The rename replaces whatever stands at the name, a link included, and follows nothing.
    if (nummer == 0 && ::renameat(ordner.fd_, nachbar.c_str(), ordner.fd_, name.c_str()) != 0) nummer = errno;
    if (nummer != 0) {
        ::unlinkat(ordner.fd_, nachbar.c_str(), 0);
        SchreibFehler(ziel, nummer);
    }
}

Dateideskriptor Schreibordner::NeueDatei(const fs::path& datei) const {
    const auto name = Dateiname(datei);
    const auto ordner = Unterordner(datei.parent_path());
    const auto ziel = ordner.pfad_ / name;
    EntferneIn(ordner.fd_, name, ziel);
    const int fd = ::openat(ordner.fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) SchreibFehler(ziel, errno);
    return Dateideskriptor(fd);
}

void Schreibordner::Uebernimm(const fs::path& datei, const fs::path& quelle) const {
    Dateideskriptor ein(::open(quelle.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (ein.Fd() < 0) Scheitert(quelle, "lässt sich nicht lesen", errno);
    struct stat info {};
    if (::fstat(ein.Fd(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EinAusgabeFehler(InAnfuehrung(quelle) + " ist keine gewöhnliche Datei; nicht übernommen.");
    auto aus = NeueDatei(datei);
    const auto ziel = pfad_ / datei;
    char stueck[65536];
    for (;;) {
        const auto n = ::read(ein.Fd(), stueck, sizeof stueck);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Scheitert(quelle, "lässt sich nicht lesen", errno);
        if (n == 0) break;
        if (!Datei::SchreibeAlles(aus.Fd(), stueck, static_cast<std::size_t>(n))) SchreibFehler(ziel, errno);
    }
    if (!aus.Schliesse()) SchreibFehler(ziel, errno);
}

std::optional<std::string> Schreibordner::Lies(const fs::path& datei) const {
    const auto name = Dateiname(datei);
    auto ordner = Gehe(datei.parent_path(), false, false, true);
    if (!ordner) return std::nullopt;
    // O_NONBLOCK: a FIFO in the file's place must not hang the open.
    Dateideskriptor fd(::openat(ordner->fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Fd() < 0) {
        if (errno == ENOENT || errno == ELOOP || errno == ENOTDIR) return std::nullopt;
        Scheitert(ordner->pfad_ / name, "lässt sich nicht lesen", errno);
    }
    struct stat info {};
    if (::fstat(fd.Fd(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string inhalt;
    char stueck[65536];
    for (;;) {
        const auto n = ::read(fd.Fd(), stueck, sizeof stueck);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Scheitert(ordner->pfad_ / name, "lässt sich nicht lesen", errno);
        if (n == 0) break;
        inhalt.append(stueck, static_cast<std::size_t>(n));
    }
    return inhalt;
}

void Schreibordner::Entferne(const fs::path& name) const {
    const auto letzter = Dateiname(name);
    auto ordner = Gehe(name.parent_path(), false, false, true);
    if (ordner) EntferneIn(ordner->fd_, letzter, ordner->pfad_ / letzter);
}

std::vector<std::string> Schreibordner::Namen() const {
    const int fd = ::openat(fd_, ".", Ordnerart);
    if (fd < 0) Scheitert(pfad_, "lässt sich nicht öffnen", errno);
    DIR* liste = ::fdopendir(fd);
    if (!liste) {
        const int nummer = errno;
        ::close(fd);
        Scheitert(pfad_, "lässt sich nicht lesen", nummer);
    }
    std::vector<std::string> namen;
    while (auto* eintrag = ::readdir(liste)) {
        const std::string name = eintrag->d_name;
        if (name != "." && name != "..") namen.push_back(name);
    }
    ::closedir(liste);
    return namen;
}

bool Schreibordner::Sieh(const std::string& name, struct stat& info) const {
    return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool Schreibordner::EntferneAufDiesemDatentraeger(const std::string& name) const {
    const auto hier = EinhaengungVon(fd_, ".");
    if (!hier) Scheitert(pfad_, "lässt sich nicht ansehen", errno);
    const auto letzter = Dateiname(name);
    Grenze grenze{.Ort = *hier};
    EntferneIn(fd_, letzter, pfad_ / letzter, &grenze);
    return !grenze.Geblieben;
}

void Schreibordner::Schreibe(const Dateideskriptor& fd, std::string_view daten, const fs::path& datei) {
    if (!Datei::SchreibeAlles(fd.Fd(), daten.data(), daten.size())) SchreibFehler(datei, errno);
}

fs::path Schreibordner::Deskriptorpfad(const Dateideskriptor& fd) { return "/proc/self/fd/" + std::to_string(fd.Fd()); }

}  // namespace orvane::plattform
