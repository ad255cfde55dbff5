/*
 * Keeps a file's old content in a record while the file is overwritten in place, and puts it back
 * when that write was cut. The constructor makes the record, SchreibeInPlatz changes the file and
 * Verwerfe drops the record; Bereinige settles one that stayed by comparing hashes. BereinigeAlle
 * does so for the whole folder and clears neighbours noted through Vermerke. Since flock tells a
 * leftover from a running write, the order lock, record, write, flush, removal has to hold.
 */
#include "plattform/Schreibsicherung.h"

#include "plattform/Datei.h"
#include "plattform/Dateideskriptor.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Ordner.h"
#include "plattform/Zugriffsrechte.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <system_error>

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Kennung = "orvane-sicherung 1\n";
constexpr std::string_view Endung = ".sicherung";
constexpr std::string_view Vermerkendung = ".nachbar";

std::string systemText(int nummer) { return std::error_code(nummer, std::generic_category()).message(); }

// The name follows the inode, not the path, so a file renamed or opened through another hard link
// still finds its record: device 2049 and inode 4660 give "801-1234.sicherung".
fs::path datensatz(const struct stat& info) {
    char name[64];
    std::snprintf(name, sizeof name, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return Schreibsicherung::Ordner() / (std::string(name) + std::string(Endung));
}

}  // namespace

std::optional<std::string> Schreibsicherung::LiesOffen(int fd) {
    std::string text;
    char stueck[65536];
    for (off_t stelle = 0;;) {
        const ssize_t n = ::pread(fd, stueck, sizeof stueck, stelle);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return text;
        text.append(stueck, static_cast<std::size_t>(n));
        stelle += n;
    }
}

int Schreibsicherung::SchreibeInPlatz(int fd, std::string_view inhalt) {
    for (std::size_t weg = 0; weg < inhalt.size();) {
        const ssize_t n = ::pwrite(fd, inhalt.data() + weg, inhalt.size() - weg, static_cast<off_t>(weg));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        weg += static_cast<std::size_t>(n);
    }
    // Cut only after the writing: 4 new bytes over 10 old ones leave 6 of the old, which go here.
    if (::ftruncate(fd, static_cast<off_t>(inhalt.size())) != 0) return errno;
    // Bereinige removes the record as soon as 0 comes back, so the content has to be flushed by
    // then.
    if (::fsync(fd) != 0) return errno;
    return 0;
}

namespace {

struct Datensatz {
    std::string NeuHash;
    fs::path Pfad;
    std::string Alt;
};

// A record's parts; none for a text that is no whole record.
std::optional<Datensatz> deute(std::string_view text) {
    if (!text.starts_with(Kennung)) return std::nullopt;
    text.remove_prefix(Kennung.size());
    const auto zeile = [&text]() -> std::optional<std::string_view> {
        const auto ende = text.find('\n');
        if (ende == std::string_view::npos) return std::nullopt;
        const auto teil = text.substr(0, ende);
        text.remove_prefix(ende + 1);
        return teil;
    };
    // Digits alone, and 18 at most: the largest value, 10^18 - 1, cannot overflow a 64-bit size.
    const auto zahl = [](std::optional<std::string_view> t) -> std::optional<std::size_t> {
        if (!t || t->empty() || t->size() > 18) return std::nullopt;
        std::size_t wert = 0;
        for (const char c : *t) {
            if (c < '0' || c > '9') return std::nullopt;
            wert = wert * 10 + static_cast<std::size_t>(c - '0');
        }
        return wert;
    };
    // Each call takes one line off `text`, so these three must stay in the record's order; what
    // remains is the path and the old content, back to back.
    const auto hash = zeile();
    const auto altLaenge = zahl(zeile());
    const auto pfadLaenge = zahl(zeile());
    if (!hash || hash->size() != 64 || !altLaenge || !pfadLaenge) return std::nullopt;
    // The path length is checked first because the subtraction would wrap otherwise. With 13 bytes
    // left, a path of 8 and an old content of 5 pass, while 8 and 6 mark a cut record.
    if (*pfadLaenge > text.size() || *altLaenge != text.size() - *pfadLaenge) return std::nullopt;
    return Datensatz{std::string(*hash), fs::path(std::string(text.substr(0, *pfadLaenge))),
                     std::string(text.substr(*pfadLaenge))};
}

std::optional<Datensatz> liesDatensatz(const fs::path& pfad) {
    Dateideskriptor fd(::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Fd() < 0) return std::nullopt;
    const auto text = Schreibsicherung::LiesOffen(fd.Fd());
    if (!text) return std::nullopt;
    return deute(*text);
}

}  // namespace

fs::path Schreibsicherung::Ordner() {
    return plattform::Ordner::Anwendungsdaten() / "Orvane" / "Steuerhof" / "Sicherungen";
}

// Once this returns, the record stands under its final name and the caller may change the file;
// when it throws, the file has not been touched.
Schreibsicherung::Schreibsicherung(const fs::path& pfad, const struct stat& info, std::string_view alt,
                                   std::string_view neu)
    : datei_(datensatz(info)) {
    const auto fehler = [&](int nummer, const fs::path& wo) {
        throw EinAusgabeFehler("Die Datei „" + pfad.string() + "“ lässt sich nicht sicher schreiben: ihr alter Inhalt " +
                               "lässt sich in „" + wo.string() + "“ nicht aufbewahren: " + systemText(nummer));
    };
    try {
        Zugriffsrechte::LegeOrdnerAn(datei_.parent_path(), Zugriffsrechte::EigenerOrdner);
    } catch (const EinAusgabeFehler& f) {
        throw EinAusgabeFehler("Die Datei „" + pfad.string() + "“ lässt sich nicht sicher schreiben: " + f.what());
    }
    const auto text = pfad.string();
    std::string kopf(Kennung);
    kopf += Sha256Hex(neu) + "\n" + std::to_string(alt.size()) + "\n" + std::to_string(text.size()) + "\n" + text;
    auto nachbar = datei_;
    nachbar += "." + Datei::Zufallsteil() + ".teil";
    Dateideskriptor fd(::open(nachbar.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Fd() < 0) fehler(errno, datei_.parent_path());
    // Held until the rename, so a start's clean-up leaves it to this write.
    while (::flock(fd.Fd(), LOCK_EX) != 0 && errno == EINTR) {
    }
    int nummer = 0;
    if (!Datei::SchreibeAlles(fd.Fd(), kopf.data(), kopf.size()) || !Datei::SchreibeAlles(fd.Fd(), alt.data(), alt.size()))
        nummer = errno;
    // Flushed before it is renamed, or a power loss could leave the final name on a record with
    // missing content.
    if (nummer == 0 && ::fsync(fd.Fd()) != 0) nummer = errno;
    if (nummer == 0 && ::rename(nachbar.c_str(), datei_.c_str()) != 0) nummer = errno;
    if (!fd.Schliesse() && nummer == 0) nummer = errno;
    if (nummer != 0) {
        ::unlink(nachbar.c_str());
        fehler(nummer, datei_.parent_path());
    }
    // The record must outlast a power loss as long as the file may be cut.
    Datei::FlusheOrdner(datei_.parent_path());
}

// To be called after the new content is flushed. An object destroyed without this call leaves its
// record behind, which is what lets Bereinige undo a cut write.
void Schreibsicherung::Verwerfe() noexcept {
    // A record left by a lost removal finds the new content whole and goes at the next start.
    ::unlink(datei_.c_str());
}

// True means the old content was written back; false covers no record, an unusable one, a file
// already whole, and a failure. When the file cannot be read or written, the record stays for a
// later call.
bool Schreibsicherung::Bereinige(int fd, const struct stat& info) {
    const auto pfad = datensatz(info);
    struct stat da {};
    if (::lstat(pfad.c_str(), &da) != 0) return false;
    const auto satz = liesDatensatz(pfad);
    // Not a record this writer made: it is no one's backup.
    if (!satz) {
        ::unlink(pfad.c_str());
        return false;
    }
    const auto jetzt = LiesOffen(fd);
    if (!jetzt) return false;
    // The hash tells a finished write whose record merely stayed from one that was cut; putting
    // the old content back in the first case would undo a completed write.
    if (Sha256Hex(*jetzt) == satz->NeuHash) {
        ::unlink(pfad.c_str());
        return false;
    }
    if (SchreibeInPlatz(fd, satz->Alt) != 0) return false;
    ::unlink(pfad.c_str());
    return true;
}

bool Schreibsicherung::Hat(const struct stat& info) {
    struct stat da {};
    return ::lstat(datensatz(info).c_str(), &da) == 0;
}

std::vector<fs::path> Schreibsicherung::BereinigeAlle() {
    std::vector<fs::path> hergestellt;
    std::error_code fehler;
    const auto ordner = Ordner();
    std::vector<fs::path> eintraege;
    // The paths are gathered before anything is removed, so the removals below cannot disturb the
    // iteration. A missing folder sets `fehler` and gives an empty list.
    for (fs::directory_iterator it(ordner, fehler), ende; !fehler && it != ende; it.increment(fehler))
        eintraege.push_back(it->path());
    for (const auto& eintrag : eintraege) {
        const auto name = eintrag.filename().string();
        if (name.ends_with(Vermerkendung)) {
            Dateideskriptor vermerk(::open(eintrag.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            const auto nachbar = vermerk.Fd() < 0 ? std::nullopt : LiesOffen(vermerk.Fd());
            if (!nachbar) continue;
            const fs::path ort(*nachbar);
            // A note naming anything but a neighbour is no note of a writer's: it is dropped.
            const auto nachbarname = ort.filename().string();
            // The name is checked before EntferneNachbar runs, so a path that is no neighbour's is
            // neither opened nor removed. While a writer holds the neighbour, the note stays for
            // the next run.
            if (!IstNachbar(nachbarname) || EntferneNachbar(ort))
                ::unlink(eintrag.c_str());
            continue;
        }
        if (name.ends_with(".teil")) {
            // A record cut while it was written: its file was not touched yet.
            EntferneNachbar(eintrag);
            continue;
        }
        if (!name.ends_with(Endung)) continue;
        const auto satz = liesDatensatz(eintrag);
        if (!satz) {
            ::unlink(eintrag.c_str());
            continue;
        }
        Dateideskriptor fd(::open(satz->Pfad.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat info {};
        if (fd.Fd() < 0) {
            // The file is gone: there is nothing left to put back.
            if (errno == ENOENT) ::unlink(eintrag.c_str());
            continue;
        }
        // Another file at that path now, or the inode taken by another: the record is stale.
        if (::fstat(fd.Fd(), &info) != 0 || !S_ISREG(info.st_mode) || datensatz(info) != eintrag) {
            ::unlink(eintrag.c_str());
            continue;
        }
        // A lock held elsewhere means a write is running and the record is its own. Bereinige
        // reads the record again under the lock, since the writer may have finished and removed it
        // after it was read above.
        if (::flock(fd.Fd(), LOCK_EX | LOCK_NB) != 0) continue;
        if (Bereinige(fd.Fd(), info)) hergestellt.push_back(satz->Pfad);
    }
    return hergestellt;
}

fs::path Schreibsicherung::Vermerke(const fs::path& nachbar) {
    const auto ordner = Ordner();
    try {
        Zugriffsrechte::LegeOrdnerAn(ordner, Zugriffsrechte::EigenerOrdner);
    } catch (const EinAusgabeFehler&) {
        return {};
    }
    const auto vermerk = ordner / (Datei::Zufallsteil() + std::string(Vermerkendung));
    Dateideskriptor fd(::open(vermerk.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.Fd() < 0) return {};
    const auto text = nachbar.string();
    if (!Datei::SchreibeAlles(fd.Fd(), text.data(), text.size())) {
        ::unlink(vermerk.c_str());
        return {};
    }
    return vermerk;
}

void Schreibsicherung::EntferneVermerk(const fs::path& vermerk) noexcept {
    if (!vermerk.empty()) ::unlink(vermerk.c_str());
}

bool Schreibsicherung::EntferneNachbar(const fs::path& nachbar) noexcept {
    // Opened for writing because the file is emptied below; O_NONBLOCK makes a FIFO without a
    // reader fail at once instead of hanging.
    Dateideskriptor fd(::open(nachbar.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Fd() < 0) return errno == ENOENT;
    struct stat offen {}, dort {};
    if (::fstat(fd.Fd(), &offen) != 0 || !S_ISREG(offen.st_mode)) return false;
    if (::flock(fd.Fd(), LOCK_EX | LOCK_NB) != 0) return false;
    // Still the file at that name, not one that took its place meanwhile.
    if (::lstat(nachbar.c_str(), &dort) != 0 || dort.st_dev != offen.st_dev || dort.st_ino != offen.st_ino)
        return errno == ENOENT;
    (void)::ftruncate(fd.Fd(), 0);
    return ::unlink(nachbar.c_str()) == 0;
}

bool Schreibsicherung::IstNachbar(std::string_view name) {
    // This is 22, the length of ".", 16 hex digits and ".teil". Of "a.txt.0123456789abcdef.teil",
    // 27 characters, the first 5 are taken as the file's name; a name of exactly 22 would leave
    // that empty and is refused.
    constexpr std::size_t Anhang = 1 + 16 + 5;
    return name.size() > Anhang && IstNachbar(name, name.substr(0, name.size() - Anhang));
}

bool Schreibsicherung::IstNachbar(std::string_view name, std::string_view datei) {
    constexpr std::string_view Teil = ".teil";
    // The length is compared first, so the indexing further down stays within `name`. Capital hex
    // digits do not match.
    if (name.size() != datei.size() + 1 + 16 + Teil.size() || !name.starts_with(datei) || !name.ends_with(Teil))
        return false;
    if (name[datei.size()] != '.') return false;
    for (const char c : name.substr(datei.size() + 1, 16))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace orvane::plattform
