/*
 * Reads and writes zip, tar and gzipped tar archives through libarchive, and gzip and zlib data
 * through zlib directly. Reader and writer give libarchive a pointer to their own state; its
 * callbacks move the bytes and park an exception there until the C call has returned. Reading goes
 * header by header, with the data in between; writing goes header, data and at last Schliesse,
 * without which a target file is removed again. The functions for whole archives build on these
 * two classes and add limits on entries and bytes and the checks on names and links.
 */
#include "plattform/Archiv.h"

#include "plattform/Fehler.h"
#include "plattform/Zugriffsrechte.h"

#include "plattform/ArchivBibliothek.h"
#include <zlib.h>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace orvane::plattform {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t Puffergroesse = 64 * 1024;

// Reads errno, so it has to be called before another system call overwrites the value.
std::string Systemfehler() { return std::strerror(errno); }

const ArchivBibliothek& Lib() { return ArchivBibliothek::Geladen(); }

// libarchive converts names through the thread's locale; in the "C" locale that our programs run
// in, a non-ASCII name fails to convert (and crashes the PAX writer). Every call into libarchive
// therefore runs under a UTF-8 character type for its thread, restored afterwards.
class Utf8Zeichen {
public:
    // uselocale acts on the calling thread alone and returns the setting before it. The guard must
    // therefore end on the thread it began on. Nested guards are fine, as each puts back what it
    // found.
    Utf8Zeichen() : vorher_(uselocale(Gebietsschema())) {}
    ~Utf8Zeichen() { uselocale(vorher_); }
    Utf8Zeichen(const Utf8Zeichen&) = delete;
    Utf8Zeichen& operator=(const Utf8Zeichen&) = delete;

private:
    static locale_t Gebietsschema() {
        // Created once and kept for the life of the process. If the system has no C.UTF-8, the
        // threads fall back to the global locale instead of failing.
        static const locale_t utf8 = [] {
            locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
            return l != static_cast<locale_t>(nullptr) ? l : LC_GLOBAL_LOCALE;
        }();
        return utf8;
    }
    locale_t vorher_;
};

// Sole owner of a file descriptor. Moving leaves -1 behind, so exactly one object closes it.
class Fd {
public:
    explicit Fd(int fd = -1) noexcept : fd_(fd) {}
    ~Fd() { Schliesse(); }
    Fd(Fd&& andere) noexcept : fd_(std::exchange(andere.fd_, -1)) {}
    Fd& operator=(Fd&& andere) noexcept {
        // Without this test a self-move would close the descriptor it is meant to keep.
        if (this != &andere) {
            Schliesse();
            fd_ = std::exchange(andere.fd_, -1);
        }
        return *this;
    }
    int Wert() const noexcept { return fd_; }
    bool Offen() const noexcept { return fd_ >= 0; }
    // Closes and reports whether the close succeeded (a failed close can mean lost data).
    bool Schliesse() noexcept {
        if (fd_ < 0) return true;
        // The member is emptied before the close, so a second call does nothing, even after a
        // failed close, and cannot hit a number that the system has handed out again.
        int rc = ::close(std::exchange(fd_, -1));
        return rc == 0;
    }

private:
    int fd_;
};

// A write may take only part of the data, so the loop goes on with the rest until nothing is left.
// An interrupted call is repeated.
void SchreibeAlles(int fd, ByteSicht daten, const fs::path& datei) {
    while (!daten.empty()) {
        ssize_t n = ::write(fd, daten.data(), daten.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EinAusgabeFehler("In " + datei.string() + " lässt sich nicht schreiben: " +
                                   Systemfehler());
        }
        daten = daten.subspan(static_cast<std::size_t>(n));
    }
}

// Returns whatever one read gives, which may be less than asked for; 0 means the end of the file,
// provided the target is not empty.
std::size_t LiesEtwas(int fd, std::span<std::uint8_t> ziel, const fs::path& datei) {
    for (;;) {
        ssize_t n = ::read(fd, ziel.data(), ziel.size());
        if (n >= 0) return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw EinAusgabeFehler(datei.string() + " lässt sich nicht lesen: " + Systemfehler());
    }
}

Fd OeffneLesen(const fs::path& datei) {
    Fd fd(::open(datei.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Offen())
        throw EinAusgabeFehler(datei.string() + " lässt sich nicht öffnen: " + Systemfehler());
    return fd;
}

// Creates `datei` anew without ever writing through a link standing there. With `ersetzen`, a
// file or link in its place is removed first; otherwise an existing entry is an error.
Fd ErzeugeDatei(const fs::path& datei, bool ersetzen, mode_t modus) {
    // O_EXCL demands that the name is free, so an old entry must be removed first. Another process
    // can put a new one there between the removal and the next open, hence up to three removals;
    // the fourth failure is final.
    for (int versuch = 0;; ++versuch) {
        Fd fd(::open(datei.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modus));
        if (fd.Offen()) return fd;
        if (errno == EEXIST && ersetzen && versuch < 3) {
            struct stat st {};
            // lstat looks at a link itself, and so a link is removed and not its target. A folder
            // is left alone and leads to the error below.
            if (::lstat(datei.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) &&
                ::unlink(datei.c_str()) == 0)
                continue;
        }
        if (errno == EEXIST)
            throw EinAusgabeFehler("Die Datei " + datei.string() + " gibt es schon.");
        throw EinAusgabeFehler(datei.string() + " lässt sich nicht anlegen: " + Systemfehler());
    }
}

// Prefers the converted name and falls back to the raw bytes when the conversion gave null, so an
// entry with an odd name still has one for the checks and messages.
std::string Text(const char* utf8, const char* roh) {
    if (utf8 != nullptr) return utf8;
    if (roh != nullptr) return roh;
    return {};
}

std::string ZuGross(std::uint64_t grenze) {
    return "Das Archiv ist ausgepackt grösser als " + std::to_string(grenze) + " Bytes.";
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading

struct ArchivLeser::Zustand {
    archive* a = nullptr;
    std::function<std::size_t(std::span<std::uint8_t>)> quelle;
    // Used only when a function supplies the archive; the other two constructors leave it empty.
    std::vector<std::uint8_t> puffer;
    std::exception_ptr fehler;
    std::string name;  // of the current entry, for messages
    std::uint32_t modus = 0644;

    // Only what is registered here can be read: zip and tar, with or without gzip around them. Any
    // other format fails at opening or at the first header.
    Zustand() {
        Utf8Zeichen zeichen;
        a = Lib().archive_read_new();
        if (a == nullptr) throw std::bad_alloc();
        Lib().archive_read_support_filter_gzip(a);
        Lib().archive_read_support_format_zip(a);
        Lib().archive_read_support_format_tar(a);
    }
    ~Zustand() {
        if (a != nullptr) Lib().archive_read_free(a);
    }

    // A failure of our own callback wins over libarchive's view of it.
    [[noreturn]] void Wirf(const std::string& was) {
        // The exchange clears the parked exception, so a later failure is not reported with this
        // old one.
        if (fehler) std::rethrow_exception(std::exchange(fehler, nullptr));
        const char* grund = Lib().archive_error_string(a);
        // Trouble while reading is blamed on the data, so callers get UngueltigeDaten; the
        // writer's counterpart throws EinAusgabeFehler.
        throw UngueltigeDaten(was + ": " + (grund != nullptr ? grund : "unbekannter Fehler") + ".");
    }

    // Called from C code, through which no exception may pass. A failure is stored, -1 tells
    // libarchive to stop, and Wirf raises the stored exception afterwards.
    static la_ssize_t Lese(archive* a, void* client, const void** daten) {
        auto* z = static_cast<Zustand*>(client);
        try {
            std::size_t n = z->quelle(z->puffer);
            *daten = z->puffer.data();
            // Cut to the buffer size in case the source reports more than it was given room for. A
            // 0 tells libarchive that the archive ends.
            return static_cast<la_ssize_t>(std::min(n, z->puffer.size()));
        } catch (...) {
            z->fehler = std::current_exception();
            Lib().archive_set_error(a, EIO, "Die Quelle des Archivs ist fehlgeschlagen");
            return -1;
        }
    }
};

// If opening fails, the exception leaves the constructor, but zustand_ is already complete and
// frees the libarchive handle.
ArchivLeser::ArchivLeser(const fs::path& datei) : zustand_(std::make_unique<Zustand>()) {
    Utf8Zeichen zeichen;
    if (Lib().archive_read_open_filename(zustand_->a, datei.c_str(), Puffergroesse) != ARCHIVE_OK)
        zustand_->Wirf("Das Archiv " + datei.string() + " lässt sich nicht öffnen");
}

// libarchive reads straight from this memory and makes no copy, so the bytes must stay in place
// for as long as the reader is used.
ArchivLeser::ArchivLeser(ByteSicht daten) : zustand_(std::make_unique<Zustand>()) {
    Utf8Zeichen zeichen;
    if (Lib().archive_read_open_memory(zustand_->a, daten.data(), daten.size()) != ARCHIVE_OK)
        zustand_->Wirf("Das Archiv lässt sich nicht öffnen");
}

ArchivLeser::ArchivLeser(std::function<std::size_t(std::span<std::uint8_t>)> quelle)
    : zustand_(std::make_unique<Zustand>()) {
    Utf8Zeichen zeichen;
    // Source and buffer must be ready before the open, because libarchive already reads the first
    // block while opening to recognise the format.
    zustand_->quelle = std::move(quelle);
    zustand_->puffer.resize(Puffergroesse);
    // libarchive keeps the address of the state. It stays valid when the reader is moved, since
    // only the unique_ptr changes hands and the state stays where it is on the heap.
    if (Lib().archive_read_open(zustand_->a, zustand_.get(), nullptr, &Zustand::Lese, nullptr) != ARCHIVE_OK)
        zustand_->Wirf("Das Archiv lässt sich nicht öffnen");
}

ArchivLeser::~ArchivLeser() = default;
// A moved-from reader has no state left, which is why the methods test zustand_ before they use
// it.
ArchivLeser::ArchivLeser(ArchivLeser&&) noexcept = default;
ArchivLeser& ArchivLeser::operator=(ArchivLeser&&) noexcept = default;

// Steps to the next entry; libarchive skips what was left unread of the one before. The returned
// header is a copy and stays valid after the next step.
std::optional<ArchivKopf> ArchivLeser::Naechster() {
    Utf8Zeichen zeichen;
    if (!zustand_) throw ObjektEntsorgt("Der Archivleser ist schon freigegeben.");
    archive_entry* e = nullptr;
    int rc = Lib().archive_read_next_header(zustand_->a, &e);
    if (rc == ARCHIVE_EOF) return std::nullopt;
    // Mere warnings pass, for instance about a name that could not be converted; only codes below
    // ARCHIVE_WARN stop the reading.
    if (rc < ARCHIVE_WARN) zustand_->Wirf("Das Archiv ist beschädigt");

    ArchivKopf kopf;
    kopf.Name = Text(Lib().archive_entry_pathname_utf8(e), Lib().archive_entry_pathname(e));
    // Asked before the file type, because a hard link can report the type of an ordinary file and
    // would otherwise be taken for one with content.
    if (Lib().archive_entry_hardlink(e) != nullptr) {
        kopf.Art = EintragsArt::HarterVerweis;
        kopf.Verweisziel = Text(Lib().archive_entry_hardlink_utf8(e), Lib().archive_entry_hardlink(e));
    } else {
        switch (Lib().archive_entry_filetype(e)) {
            case AE_IFREG: kopf.Art = EintragsArt::Datei; break;
            case AE_IFDIR: kopf.Art = EintragsArt::Ordner; break;
            case AE_IFLNK:
                kopf.Art = EintragsArt::Verweis;
                kopf.Verweisziel = Text(Lib().archive_entry_symlink_utf8(e), Lib().archive_entry_symlink(e));
                break;
            default: kopf.Art = EintragsArt::Anderes; break;
        }
    }
    // Some archives, such as zips written as a stream, give the size only after the data. Groesse
    // then stays empty, so callers cannot rely on it and have to count.
    if (Lib().archive_entry_size_is_set(e) && Lib().archive_entry_size(e) >= 0)
        kopf.Groesse = static_cast<std::uint64_t>(Lib().archive_entry_size(e));
    kopf.Modus = static_cast<std::uint32_t>(Lib().archive_entry_perm(e)) & 07777;
    // Name and mode are remembered because DatenNach and the error messages need them after the
    // header has been handed out.
    zustand_->name = kopf.Name;
    zustand_->modus = kopf.Modus;
    return kopf;
}

// Reads on in the entry that Naechster returned last; 0 means that this entry is finished, not the
// archive.
std::size_t ArchivLeser::Lies(std::span<std::uint8_t> ziel) {
    Utf8Zeichen zeichen;
    if (!zustand_) throw ObjektEntsorgt("Der Archivleser ist schon freigegeben.");
    la_ssize_t n = Lib().archive_read_data(zustand_->a, ziel.data(), ziel.size());
    if (n < 0) zustand_->Wirf("Der Eintrag " + zustand_->name + " ist beschädigt");
    return static_cast<std::size_t>(n);
}

namespace {

// Copies the current entry into a new file; nothing when it grows past `hoechstens` (the file is
// removed then).
std::optional<std::uint64_t> KopiereEintrag(ArchivLeser& leser, const fs::path& datei,
                                            bool ueberschreiben, std::uint32_t modus,
                                            std::uint64_t hoechstens) {
    // The entry's own bits, less write for group and others: what an archive brings (a release's
    // programs among it) is never left for another account to change.
    mode_t rechte = (modus & 0777) != 0 ? static_cast<mode_t>(modus & 0755) : 0644;
    // With the mask above, 0775 and 04755 both arrive here as 0755, and an entry without any
    // permission bits as 0644. The umask can only take more away.
    Fd fd = ErzeugeDatei(datei, ueberschreiben, rechte);
    std::vector<std::uint8_t> puffer(Puffergroesse);
    std::uint64_t summe = 0;
    try {
        for (;;) {
            std::size_t n = leser.Lies(puffer);
            if (n == 0) break;
            summe += n;
            // Tested before the write, so the file never holds more than the limit, whatever size
            // the header claimed.
            if (summe > hoechstens) {
                fd.Schliesse();
                ::unlink(datei.c_str());
                return std::nullopt;
            }
            SchreibeAlles(fd.Wert(), ByteSicht(puffer.data(), n), datei);
        }
        // Closed here and not by the destructor, because only an explicit close can report lost
        // data.
        if (!fd.Schliesse())
            throw EinAusgabeFehler("In " + datei.string() + " lässt sich nicht schreiben: " +
                                   Systemfehler());
    } catch (...) {
        // A half-written file must not stay behind and pass for a complete one. Closing a second
        // time is harmless, as Fd then holds -1.
        fd.Schliesse();
        ::unlink(datei.c_str());
        throw;
    }
    return summe;
}

}  // namespace

std::uint64_t ArchivLeser::DatenNach(const fs::path& datei, bool ueberschreiben,
                                     std::uint64_t hoechstens) {
    // Same copying as in Entpacke, but for a single entry whose target the caller has chosen; the
    // entry's name plays no part in where the file goes.
    if (!zustand_) throw ObjektEntsorgt("Der Archivleser ist schon freigegeben.");
    std::string name = zustand_->name;
    auto n = KopiereEintrag(*this, datei, ueberschreiben, zustand_->modus, hoechstens);
    if (!n)
        throw UngueltigeDaten("Der Eintrag " + name + " ist ausgepackt grösser als " +
                              std::to_string(hoechstens) + " Bytes.");
    return *n;
}

// ---------------------------------------------------------------------------------------------
// Writing

struct ArchivSchreiber::Zustand {
    archive* a = nullptr;
    Packregeln regeln;
    // An archive goes either to this function or to fd; Schreibe takes the function whenever one
    // is set.
    std::function<void(ByteSicht)> senke;
    Fd fd;
    fs::path datei;  // when the writer owns the target file
    std::exception_ptr fehler;
    // fertig is set only by a complete Schliesse. verworfen makes Schreibe swallow the bytes,
    // either after a failure of the target or while an unfinished archive is being torn down.
    bool fertig = false;
    bool verworfen = false;

    Zustand(ArchivFormat format, Packregeln r) : regeln(r) {
        Utf8Zeichen zeichen;
        a = Lib().archive_write_new();
        if (a == nullptr) throw std::bad_alloc();
        int rc = ARCHIVE_OK;
        switch (format) {
            case ArchivFormat::Zip:
                rc = Lib().archive_write_set_format_zip(a);
                // Marks the names in the zip as UTF-8, so that other programs do not read umlauts
                // in an old code page.
                if (rc == ARCHIVE_OK) rc = Lib().archive_write_set_format_option(a, "zip", "hdrcharset", "UTF-8");
                break;
            case ArchivFormat::Tar:
                // The restricted form writes plain tar headers and adds pax records only where a
                // value needs them, such as a long name.
                rc = Lib().archive_write_set_format_pax_restricted(a);
                break;
            case ArchivFormat::TarGz:
                rc = Lib().archive_write_set_format_pax_restricted(a);
                if (rc == ARCHIVE_OK) rc = Lib().archive_write_add_filter_gzip(a);
                break;
        }
        // No padding to 10 KiB records: the output ends where the format ends.
        if (rc == ARCHIVE_OK) rc = Lib().archive_write_set_bytes_per_block(a, 0);
        if (rc != ARCHIVE_OK) Wirf("Das Archiv lässt sich nicht anlegen");
    }
    ~Zustand() {
        if (a == nullptr) return;
        // Freeing closes the archive, and only closing releases the formats' state; what the
        // close still writes of an abandoned archive goes nowhere.
        verworfen = !fertig;
        Lib().archive_write_free(a);
        // Only an archive with a path of its own is removed, and only when it was not finished.
        // This comes after the free, which may still call Schreibe.
        if (!fertig && !datei.empty()) {
            fd.Schliesse();
            ::unlink(datei.c_str());
        }
    }

    [[noreturn]] void Wirf(const std::string& was) {
        if (fehler) std::rethrow_exception(std::exchange(fehler, nullptr));
        const char* grund = Lib().archive_error_string(a);
        throw EinAusgabeFehler(was + ": " + (grund != nullptr ? grund : "unbekannter Fehler") + ".");
    }

    // Kept apart from the constructor because the callback needs its target, which is set only in
    // between.
    void Oeffne() {
        Utf8Zeichen zeichen;
        int rc = Lib().archive_write_open(a, this, nullptr, &Zustand::Schreibe, nullptr);
        Nach(rc == ARCHIVE_OK, "Das Archiv lässt sich nicht beginnen");
    }

    static la_ssize_t Schreibe(archive* a, void* client, const void* daten, std::size_t laenge) {
        auto* z = static_cast<Zustand*>(client);
        // Claims that everything was written, so libarchive can finish its work and release its
        // memory.
        if (z->verworfen) return static_cast<la_ssize_t>(laenge);
        try {
            ByteSicht stueck(static_cast<const std::uint8_t*>(daten), laenge);
            if (z->senke) z->senke(stueck);
            else SchreibeAlles(z->fd.Wert(), stueck, z->datei);
            return static_cast<la_ssize_t>(laenge);
        } catch (...) {
            // libarchive leaks part of its state on a failed write, so it is told the bytes
            // went out; the failure is raised once its call returns, and later calls refuse.
            (void)a;
            z->fehler = std::current_exception();
            z->verworfen = true;
            return static_cast<la_ssize_t>(laenge);
        }
    }

    // Before each use: an archive whose target failed takes nothing more.
    void Bereit() const {
        // Called by Kopf and Daten before they touch libarchive: after the end, or after a failed
        // target, nothing more can be added.
        if (fertig) throw UngueltigeOperation("Das Archiv ist schon abgeschlossen.");
        if (verworfen) throw UngueltigeOperation("Das Archiv ist nach einem Fehler seines Ziels verworfen.");
    }

    // After each libarchive call: the target's own failure first, then libarchive's.
    void Nach(bool ok, const std::string& was) {
        if (fehler) std::rethrow_exception(std::exchange(fehler, nullptr));
        if (!ok) Wirf(was);
    }

    // Writes the header that each entry starts with. The size is fixed here, so exactly that many
    // bytes have to follow through Daten.
    void Kopf(std::string_view name, unsigned int art, std::uint32_t modus, std::int64_t groesse,
              std::time_t sekunden, long nanos, std::string_view verweisziel = {}) {
        Utf8Zeichen zeichen;
        Bereit();
        // Checks the entry's own name only; the target of a link is written as it was given.
        if (regeln.SichereNamen && !Archiv::SichererName(name))
            throw UngueltigeDaten("Der Name " + std::string(name) +
                                  " gehört in kein Archiv: kein \\, kein Pfad ab der Wurzel, kein „..“.");
        // With normal modes the archive does not depend on the permissions or umask of the machine
        // that packs it.
        if (regeln.NormaleModi) modus = Archiv::NormalerModus(modus, art == AE_IFDIR);
        std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(Lib().archive_entry_new(),
                                                                   Lib().archive_entry_free);
        if (!e) throw std::bad_alloc();
        std::string n(name);
        Lib().archive_entry_set_pathname_utf8(e.get(), n.c_str());
        Lib().archive_entry_set_filetype(e.get(), art);
        // Keeps the nine permission bits only; setuid, setgid and the sticky bit do not get into
        // the archive.
        Lib().archive_entry_set_perm(e.get(), static_cast<mode_t>(modus & 0777));
        Lib().archive_entry_set_size(e.get(), groesse);
        Lib().archive_entry_set_mtime(e.get(), sekunden, nanos);
        std::string ziel(verweisziel);
        if (art == AE_IFLNK) Lib().archive_entry_set_symlink_utf8(e.get(), ziel.c_str());
        int rc = Lib().archive_write_header(a, e.get());
        // A warning still means that the header was written, so only worse codes are failures.
        Nach(rc >= ARCHIVE_WARN, "Der Eintrag " + n + " lässt sich nicht schreiben");
    }

    void Daten(ByteSicht daten, std::string_view name) {
        Utf8Zeichen zeichen;
        Bereit();
        while (!daten.empty()) {
            la_ssize_t n = Lib().archive_write_data(a, daten.data(), daten.size());
            // A result of 0 counts as a failure, because the loop would never end with it. A
            // failed target is noticed here too, although n looks like success then, since Nach
            // asks for the parked exception first.
            Nach(n > 0, "Der Eintrag " + std::string(name) + " lässt sich nicht schreiben");
            daten = daten.subspan(static_cast<std::size_t>(n));
        }
    }
};

ArchivSchreiber::ArchivSchreiber(const fs::path& datei, ArchivFormat format, Packregeln regeln)
    : zustand_(std::make_unique<Zustand>(format, regeln)) {
    // An existing file is emptied and rewritten, but a link in its place is refused.
    Fd fd(::open(datei.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.Offen())
        throw EinAusgabeFehler("Das Archiv " + datei.string() + " lässt sich nicht anlegen: " +
                               Systemfehler());
    zustand_->fd = std::move(fd);
    // Set only once the open has succeeded. From here on the destructor removes the file if the
    // archive stays unfinished; a failed open deletes nothing.
    zustand_->datei = datei;
    zustand_->Oeffne();
}

ArchivSchreiber::ArchivSchreiber(std::function<void(ByteSicht)> senke, ArchivFormat format, Packregeln regeln)
    : zustand_(std::make_unique<Zustand>(format, regeln)) {
    if (!senke) throw ArgumentFehler("Das Ziel des Archivs fehlt.");
    zustand_->senke = std::move(senke);
    zustand_->Oeffne();
}

// Destroying a writer without Schliesse abandons the archive; there is no silent completion.
ArchivSchreiber::~ArchivSchreiber() = default;
ArchivSchreiber::ArchivSchreiber(ArchivSchreiber&&) noexcept = default;
ArchivSchreiber& ArchivSchreiber::operator=(ArchivSchreiber&&) noexcept = default;

void ArchivSchreiber::Datei(std::string_view name, const fs::path& quelle) {
    if (!zustand_) throw ObjektEntsorgt("Der Archivschreiber ist schon freigegeben.");
    // O_NONBLOCK: a FIFO in the file's place must not hang the open; fstat refuses it then.
    Fd fd(::open(quelle.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.Offen()) {
        // O_NOFOLLOW makes the open fail with ELOOP when the last part of the path is a link,
        // which gets a message of its own.
        if (errno == ELOOP)
            throw EinAusgabeFehler(quelle.string() + " ist ein Verweis und wird nicht gepackt.");
        throw EinAusgabeFehler(quelle.string() + " lässt sich nicht öffnen: " + Systemfehler());
    }
    Datei(name, fd.Wert(), quelle);
}

// The descriptor stays the caller's and is not closed here. Reading begins at its current
// position; quelle serves for messages only.
void ArchivSchreiber::Datei(std::string_view name, int fd, const fs::path& quelle) {
    if (!zustand_) throw ObjektEntsorgt("Der Archivschreiber ist schon freigegeben.");
    struct stat st {};
    // Asks the open descriptor and not the path, so the file checked is the file that is read,
    // even if the name has been replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw EinAusgabeFehler(quelle.string() + " ist keine gewöhnliche Datei.");

    zustand_->Kopf(name, AE_IFREG, static_cast<std::uint32_t>(st.st_mode), st.st_size,
                   st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    // The header promised st_size bytes; exactly those are written.
    std::vector<std::uint8_t> puffer(Puffergroesse);
    // If the file grows while it is packed, the surplus is left out. If it shrinks, the read
    // returns 0 too early and the archive fails, because the header cannot be corrected any more.
    auto rest = static_cast<std::uint64_t>(st.st_size);
    while (rest > 0) {
        std::size_t n = LiesEtwas(fd,
                                  std::span<std::uint8_t>(puffer.data(),
                                                          static_cast<std::size_t>(std::min<std::uint64_t>(rest, puffer.size()))),
                                  quelle);
        if (n == 0) throw EinAusgabeFehler(quelle.string() + " wurde beim Packen kürzer.");
        zustand_->Daten(ByteSicht(puffer.data(), n), name);
        rest -= n;
    }
}

// Packs bytes from memory as an ordinary file, with the present time as its date; packing the same
// content twice can therefore give different archives.
void ArchivSchreiber::Eintrag(std::string_view name, ByteSicht inhalt, std::uint32_t modus) {
    if (!zustand_) throw ObjektEntsorgt("Der Archivschreiber ist schon freigegeben.");
    auto jetzt = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    zustand_->Kopf(name, AE_IFREG, modus, static_cast<std::int64_t>(inhalt.size()), jetzt, 0);
    zustand_->Daten(inhalt, name);
}

void ArchivSchreiber::Ordner(std::string_view name) {
    if (!zustand_) throw ObjektEntsorgt("Der Archivschreiber ist schon freigegeben.");
    auto jetzt = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    zustand_->Kopf(name, AE_IFDIR, 0755, 0, jetzt, 0);
}

// The target is stored as text, and whether it exists or leads out of the archive is not looked
// at. Entpacke checks it when unpacking.
void ArchivSchreiber::Verweis(std::string_view name, std::string_view ziel) {
    if (!zustand_) throw ObjektEntsorgt("Der Archivschreiber ist schon freigegeben.");
    auto jetzt = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    zustand_->Kopf(name, AE_IFLNK, 0777, 0, jetzt, 0, ziel);
}

void ArchivSchreiber::Schliesse() {
    Utf8Zeichen zeichen;
    if (!zustand_) throw ObjektEntsorgt("Der Archivschreiber ist schon freigegeben.");
    // A second call after success does nothing, whereas a call after a failed target throws in
    // Bereit.
    if (zustand_->fertig) return;
    zustand_->Bereit();
    // Writes what the format puts at its end, such as the directory of a zip. Without it the
    // archive could not be read properly.
    int rc = Lib().archive_write_close(zustand_->a);
    zustand_->Nach(rc == ARCHIVE_OK, "Das Archiv lässt sich nicht abschliessen");
    // The file is closed before fertig is set: if this fails, the archive still counts as
    // unfinished and the destructor removes it.
    if (!zustand_->datei.empty() && !zustand_->fd.Schliesse())
        throw EinAusgabeFehler("Das Archiv " + zustand_->datei.string() +
                               " lässt sich nicht abschliessen: " + Systemfehler());
    zustand_->fertig = true;
}

// ---------------------------------------------------------------------------------------------
// Whole archives

ArchivFormat Archiv::FormatAusName(const fs::path& datei) {
    // Only ASCII capitals are lowered, independent of the locale. "X.ZIP" is a zip; "x.tar.gz",
    // "x.tgz" and every unknown ending become gzipped tar.
    std::string name = datei.filename().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    auto endet = [&name](std::string_view e) {
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    if (endet(".zip")) return ArchivFormat::Zip;
    if (endet(".tar")) return ArchivFormat::Tar;
    return ArchivFormat::TarGz;
}

bool Archiv::SichererName(std::string_view name) {
    // A backslash is refused outright, because Windows reads it as a separator and would see other
    // segments than the loop below.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    // "C:x" is rooted on Windows, whatever follows the colon.
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    // Walks segment by segment. For "a/.." it cuts "a" (0 to 1) and then ".." (2 to 4) and
    // refuses. A name such as "..a" passes, since only a whole segment counts.
    for (std::size_t anfang = 0; anfang <= name.size();) {
        const auto ende = std::min(name.find('/', anfang), name.size());
        if (name.substr(anfang, ende - anfang) == "..") return false;
        anfang = ende + 1;
    }
    return true;
}

std::uint32_t Archiv::NormalerModus(std::uint32_t modus, bool ordner) {
    // Only the owner's execute bit matters: 0700 becomes 0755 and 0640 becomes 0644.
    return ordner || (modus & S_IXUSR) != 0 ? 0755 : 0644;
}

void Archiv::PackeOrdner(const fs::path& ordner, const fs::path& ziel, ArchivFormat format) {
    std::error_code fehler;
    if (!fs::is_directory(ordner, fehler))
        throw EinAusgabeFehler(ordner.string() + " gibt es nicht.");
    // Needed to recognise the archive itself when it lies inside the folder being packed; it would
    // otherwise be read while it grows.
    fs::path zielVoll = fs::absolute(ziel).lexically_normal();
    ArchivSchreiber schreiber(ziel, format);

    // Depth first in name order; a folder's entry comes before its content.
    std::vector<fs::path> stapel{fs::path()};
    while (!stapel.empty()) {
        fs::path relativ = std::move(stapel.back());
        stapel.pop_back();
        std::vector<fs::directory_entry> eintraege;
        for (fs::directory_iterator it(ordner / relativ, fehler), ende; !fehler && it != ende;
             it.increment(fehler))
            eintraege.push_back(*it);
        // The loop also ends on an error, so it must be asked for afterwards; an unreadable folder
        // would look like an empty one.
        if (fehler)
            throw EinAusgabeFehler((ordner / relativ).string() + " lässt sich nicht lesen: " +
                                   fehler.message());
        // Directory listings come in no fixed order; sorting gives the same order of entries for
        // the same folder.
        std::sort(eintraege.begin(), eintraege.end(),
                  [](const auto& x, const auto& y) { return x.path().filename() < y.path().filename(); });
        std::vector<fs::path> unterordner;
        for (const auto& eintrag : eintraege) {
            fs::path name = relativ / eintrag.path().filename();
            // Links are dropped before the next two questions, because those follow a link and
            // would pack what it points to. Pipes, sockets and devices match neither question and
            // are left out too.
            if (eintrag.is_symlink(fehler)) continue;
            if (eintrag.is_directory(fehler)) {
                schreiber.Ordner(name.generic_string() + "/");
                unterordner.push_back(name);
            } else if (eintrag.is_regular_file(fehler)) {
                if (fs::absolute(eintrag.path()).lexically_normal() == zielVoll) continue;
                schreiber.Datei(name.generic_string(), eintrag.path());
            }
        }
        // Pushed in reverse since the stack returns the last one first: of the subfolders a and b,
        // b is pushed before a, and a is read next.
        for (auto it = unterordner.rbegin(); it != unterordner.rend(); ++it) stapel.push_back(*it);
    }
    // Without this call the destructor would take the archive for abandoned and delete it.
    schreiber.Schliesse();
}

Bytes Archiv::Packe(const std::vector<ArchivEintrag>& eintraege, ArchivFormat format) {
    Bytes ergebnis;
    // The function writes into ergebnis by reference, so that variable is declared before the
    // writer and outlives it.
    ArchivSchreiber schreiber([&ergebnis](ByteSicht s) { ergebnis.insert(ergebnis.end(), s.begin(), s.end()); },
                              format);
    for (const ArchivEintrag& e : eintraege) {
        if (e.IstOrdner) schreiber.Ordner(e.Name);
        else schreiber.Eintrag(e.Name, e.Inhalt, e.Modus);
    }
    schreiber.Schliesse();
    return ergebnis;
}

// Holds all contents in memory, which makes the limits important. Links and other special entries
// are left out of the result but count towards the number of entries.
std::vector<ArchivEintrag> Archiv::Lies(ByteSicht archiv, const Entpackgrenzen& grenzen) {
    ArchivLeser leser(archiv);
    std::vector<ArchivEintrag> eintraege;
    std::uint64_t anzahl = 0;
    std::uint64_t summe = 0;
    std::vector<std::uint8_t> puffer(Puffergroesse);
    while (auto kopf = leser.Naechster()) {
        if (++anzahl > grenzen.Eintraege)
            throw UngueltigeDaten("Das Archiv hat mehr als " + std::to_string(grenzen.Eintraege) +
                                  " Einträge.");
        if (kopf->Art != EintragsArt::Datei && kopf->Art != EintragsArt::Ordner) continue;
        ArchivEintrag e{.Name = kopf->Name, .Inhalt = {}, .IstOrdner = kopf->Art == EintragsArt::Ordner,
                        .Modus = kopf->Modus};
        for (;;) {
            std::size_t n = leser.Lies(puffer);
            if (n == 0) break;
            summe += n;
            // The limit covers the sum of all entries and is tested before the bytes are appended.
            if (summe > grenzen.Bytes) throw UngueltigeDaten(ZuGross(grenzen.Bytes));
            e.Inhalt.insert(e.Inhalt.end(), puffer.begin(), puffer.begin() + static_cast<std::ptrdiff_t>(n));
        }
        eintraege.push_back(std::move(e));
    }
    return eintraege;
}

EntpackErgebnis Archiv::Entpacke(const fs::path& archiv, const fs::path& ziel,
                                 const Entpackgrenzen& grenzen, const EntpackOptionen& optionen) {
    ArchivLeser leser(archiv);
    return Entpacke(leser, ziel, grenzen, optionen);
}

namespace {

enum class Vorhanden { Nichts, Ordner, Verweis, Anderes };

// Does not follow a link, so a link to a folder is reported as a link. A path that cannot be
// examined counts as nothing; creating the entry then brings up the actual error.
Vorhanden Was(const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return Vorhanden::Nichts;
    if (S_ISLNK(st.st_mode)) return Vorhanden::Verweis;
    if (S_ISDIR(st.st_mode)) return Vorhanden::Ordner;
    return Vorhanden::Anderes;
}

// Unpacked folders may hold programs (a release, a tool): never writable by others, whatever
// the umask or the archive says.
void LegeOrdnerAn(const fs::path& ordner) {
    Zugriffsrechte::LegeOrdnerAn(ordner, Zugriffsrechte::LesbarerOrdner);
}

}  // namespace

// Works through the entries in the order of the archive and checks each one before it touches the
// disk. On an exception the entries unpacked before it stay in place; cleaning the target up is
// left to the caller.
EntpackErgebnis Archiv::Entpacke(ArchivLeser& leser, const fs::path& ziel,
                                 const Entpackgrenzen& grenzen, const EntpackOptionen& optionen) {
    const fs::path wurzel = fs::absolute(ziel).lexically_normal();
    LegeOrdnerAn(wurzel);

    EntpackErgebnis ergebnis;
    std::uint64_t anzahl = 0;
    // What this archive has put in place so far, by relative path: true for folders. An entry that
    // collides with one of them is the archive's own fault, not the target's.
    std::unordered_map<std::string, bool> geschrieben;
    while (auto kopf = leser.Naechster()) {
        if (++anzahl > grenzen.Eintraege)
            throw UngueltigeDaten("Das Archiv hat mehr als " + std::to_string(grenzen.Eintraege) +
                                  " Einträge.");
        // Hard links and special files are passed over without an error, though they have already
        // been counted.
        if (kopf->Art == EintragsArt::HarterVerweis || kopf->Art == EintragsArt::Anderes) continue;

        // Archives made on Windows may separate with backslashes.
        std::string name = kopf->Name;
        std::replace(name.begin(), name.end(), '\\', '/');
        std::vector<std::string> teile;
        // A colon is refused anywhere in the name, which covers drive letters such as "C:x". An
        // empty or rooted name fails as well.
        bool unzulaessig = name.empty() || name.front() == '/' || name.find(':') != std::string::npos;
        // Collects the real segments: "a//./b" becomes a and b. One ".." is enough to refuse the
        // name, even where it would stay inside the target.
        for (std::size_t anfang = 0; !unzulaessig && anfang <= name.size();) {
            std::size_t ende = std::min(name.find('/', anfang), name.size());
            std::string teil = name.substr(anfang, ende - anfang);
            if (teil == "..") unzulaessig = true;
            else if (!teil.empty() && teil != ".") teile.push_back(std::move(teil));
            anfang = ende + 1;
        }
        if (unzulaessig) throw UngueltigeDaten("Unzulässiger Name im Archiv: " + name);
        if (teile.empty()) continue;  // "./" names the target itself

        // No entry may land below a link: an earlier entry could have planted it to lead outside.
        fs::path eltern = wurzel;
        fs::path elternRelativ;
        // Walks the parent folders only; the last segment is handled below. Each parent is looked
        // up on disk, where a link may also stand from before this archive.
        for (std::size_t i = 0; i + 1 < teile.size(); ++i) {
            eltern /= teile[i];
            elternRelativ /= teile[i];
            if (Was(eltern) == Vorhanden::Verweis)
                throw UngueltigeDaten("Eintrag " + name + " liegt hinter einem Verweis.");
            // A parent is noted as a folder even if the archive has no entry for it. If the name
            // is already noted as a file, as with "a" followed by "a/b", the archive contradicts
            // itself.
            auto frueher = geschrieben.try_emplace(elternRelativ.generic_string(), true).first;
            if (!frueher->second)
                throw UngueltigeDaten("Eintrag " + name + " liegt unter einer Datei des Archivs.");
        }
        fs::path datei = eltern / teile.back();
        // Skipped before it is noted, so a link that is not unpacked does not block a later entry
        // of the same name.
        if (kopf->Art == EintragsArt::Verweis && !optionen.Verweise) continue;
        const bool istOrdner = kopf->Art == EintragsArt::Ordner;
        auto [frueher, neu] = geschrieben.try_emplace((elternRelativ / teile.back()).generic_string(), istOrdner);
        if (!neu) {
            // A folder may be named again, also after it was first noted as the parent of a file.
            // A repeated file or link needs Ueberschreiben, and a change between folder and file
            // is refused either way.
            const bool beideOrdner = frueher->second && istOrdner;
            const bool ersetztDatei = !frueher->second && !istOrdner && optionen.Ueberschreiben;
            if (!beideOrdner && !ersetztDatei)
                throw UngueltigeDaten("Eintrag " + name + " steht mehrfach im Archiv.");
        }

        switch (kopf->Art) {
            case EintragsArt::Ordner: {
                Vorhanden da = Was(datei);
                // A link in the folder's place would carry all later entries below it to wherever
                // it points.
                if (da == Vorhanden::Verweis)
                    throw UngueltigeDaten("Eintrag " + name + " liegt hinter einem Verweis.");
                if (da != Vorhanden::Ordner) LegeOrdnerAn(datei);
                break;
            }
            case EintragsArt::Datei: {
                // Refuses early by the declared size, before a file is created: with a limit of
                // 100 and 70 bytes unpacked, an entry of 40 exceeds the remaining 30. The min
                // keeps the unsigned subtraction from wrapping round.
                if (kopf->Groesse && *kopf->Groesse > grenzen.Bytes - std::min(ergebnis.Bytes, grenzen.Bytes))
                    throw UngueltigeDaten(ZuGross(grenzen.Bytes));
                LegeOrdnerAn(eltern);
                // The declared size may be missing or wrong, so the rest of the allowance is
                // passed on and the bytes really unpacked are counted.
                auto n = KopiereEintrag(leser, datei, optionen.Ueberschreiben, kopf->Modus,
                                        grenzen.Bytes - ergebnis.Bytes);
                if (!n) throw UngueltigeDaten(ZuGross(grenzen.Bytes));
                ergebnis.Bytes += *n;
                ++ergebnis.Dateien;
                break;
            }
            case EintragsArt::Verweis: {
                const std::string& ziel = kopf->Verweisziel;
                // Resolved from the folder of the link, as the system does. In folder a, the
                // target "../c" gives "c" and is allowed, while "../../c" gives "../c" and leads
                // out.
                fs::path aufgeloest = (elternRelativ / fs::path(ziel)).lexically_normal();
                std::string text = aufgeloest.generic_string();
                // ".." after a name climbs from wherever that name leads, which is not its lexical
                // parent when the name is a link (this archive's own, maybe made later).
                bool klettertNachName = false;
                bool nameGesehen = false;
                for (const auto& teil : fs::path(ziel)) {
                    // Going up is allowed only at the start of the target: "../x" passes, "x/../y"
                    // does not, although it would read as "y".
                    if (teil == "..") klettertNachName = klettertNachName || nameGesehen;
                    else if (!teil.empty() && teil != ".") nameGesehen = true;
                }
                if (ziel.empty() || ziel.front() == '/' || ziel.find(':') != std::string::npos ||
                    klettertNachName || text.empty() || text == "." || text == ".." ||
                    text.rfind("../", 0) == 0)
                    throw UngueltigeDaten("Verweis " + name + " zeigt aus dem Ziel hinaus.");
                LegeOrdnerAn(eltern);
                // symlink does not replace anything, so an old file or link is removed once and
                // the call repeated. A folder in its place stays and leads to the error.
                for (int versuch = 0;; ++versuch) {
                    if (::symlink(ziel.c_str(), datei.c_str()) == 0) break;
                    if (errno == EEXIST && optionen.Ueberschreiben && versuch == 0) {
                        Vorhanden da = Was(datei);
                        if (da != Vorhanden::Ordner && ::unlink(datei.c_str()) == 0) continue;
                    }
                    if (errno == EEXIST)
                        throw EinAusgabeFehler("Die Datei " + datei.string() + " gibt es schon.");
                    throw EinAusgabeFehler("Der Verweis " + datei.string() +
                                           " lässt sich nicht anlegen: " + Systemfehler());
                }
                break;
            }
            default: break;
        }
    }
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------
// Gzip

namespace {

using Quelle = std::function<std::size_t(std::span<std::uint8_t>)>;
using Senke = std::function<void(ByteSicht)>;

// Pulls input until lesen returns 0 and passes the packed bytes on in pieces of at most one
// buffer. Empty input still gives a complete gzip stream.
void Deflate(const Quelle& lesen, const Senke& schreiben) {
    z_stream s{};
    // 15 window bits plus 16: a gzip wrapper instead of zlib's own.
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    // Releases zlib's memory on every way out, including an exception from lesen or schreiben.
    struct Ende {
        z_stream& s;
        ~Ende() { deflateEnd(&s); }
    } ende{s};
    std::vector<std::uint8_t> ein(Puffergroesse);
    std::vector<std::uint8_t> aus(Puffergroesse);
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        std::size_t n = lesen(ein);
        // The end of the input is known only from a read of 0 bytes, so the finishing call comes
        // with no input of its own.
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        s.next_in = ein.data();
        s.avail_in = static_cast<uInt>(n);
        // A full output buffer may mean that zlib holds more, so the same input is continued until
        // a call leaves room.
        do {
            s.next_out = aus.data();
            s.avail_out = static_cast<uInt>(aus.size());
            int rc = deflate(&s, flush);
            // Z_BUF_ERROR is let through: it only says that there was nothing to do, as happens
            // when the call before filled the buffer exactly.
            if (rc == Z_STREAM_ERROR) throw UngueltigeOperation("gzip-Kompression ist fehlgeschlagen.");
            std::size_t erzeugt = aus.size() - s.avail_out;
            if (erzeugt > 0) schreiben(ByteSicht(aus.data(), erzeugt));
        } while (s.avail_out == 0);
    }
}

// Returns the unpacked length, or nothing when it grows past `hoechstens`.
std::optional<std::uint64_t> Inflate(const Quelle& lesen, const Senke& schreiben,
                                     std::uint64_t hoechstens) {
    z_stream s{};
    if (inflateInit2(&s, 15 + 16) != Z_OK) throw std::bad_alloc();
    struct Ende {
        z_stream& s;
        ~Ende() { inflateEnd(&s); }
    } ende{s};
    std::vector<std::uint8_t> ein(Puffergroesse);
    std::vector<std::uint8_t> aus(Puffergroesse);
    std::uint64_t summe = 0;
    // Tells a clean end from a cut one: input may run out only after a complete member. Empty
    // input is therefore reported as cut off.
    bool mitgliedZuEnde = false;
    for (;;) {
        if (s.avail_in == 0) {
            std::size_t n = lesen(ein);
            if (n == 0) {
                if (mitgliedZuEnde) return summe;
                throw UngueltigeDaten("Die gzip-Daten sind abgeschnitten.");
            }
            s.next_in = ein.data();
            s.avail_in = static_cast<uInt>(n);
        }
        if (mitgliedZuEnde) {
            // RFC 1952, 2.2: members may follow each other; anything else may not.
            if (s.next_in[0] != 0x1f)
                throw UngueltigeDaten("Hinter den gzip-Daten stehen weitere Daten.");
            // Resets the decoder but leaves next_in and avail_in alone, so the next member is read
            // from the rest of the same buffer.
            inflateReset(&s);
            mitgliedZuEnde = false;
        }
        s.next_out = aus.data();
        s.avail_out = static_cast<uInt>(aus.size());
        int rc = inflate(&s, Z_NO_FLUSH);
        // Z_BUF_ERROR means no progress without new input, which the next round fetches; truly
        // missing data is noticed there.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            throw UngueltigeDaten(std::string("Keine gültigen gzip-Daten (") +
                                  (s.msg != nullptr ? s.msg : "Fehler") + ").");
        std::size_t erzeugt = aus.size() - s.avail_out;
        summe += erzeugt;
        // Tested before the bytes are passed on, so the receiver never gets more than hoechstens,
        // even from a small input that swells enormously.
        if (summe > hoechstens) return std::nullopt;
        if (erzeugt > 0) schreiben(ByteSicht(aus.data(), erzeugt));
        if (rc == Z_STREAM_END) mitgliedZuEnde = true;
    }
}

// The returned function shortens the caller's view as it reads, so that view has to live as long
// as the function does and is empty at the end.
Quelle AusSpeicher(ByteSicht& rest) {
    return [&rest](std::span<std::uint8_t> ziel) {
        std::size_t n = std::min(ziel.size(), rest.size());
        // An empty view may have a null pointer, which memcpy must not be given even for 0 bytes.
        if (n > 0) std::memcpy(ziel.data(), rest.data(), n);
        rest = rest.subspan(n);
        return n;
    };
}

std::string GzipZuGross(std::uint64_t grenze) {
    return "Die gzip-Daten sind ausgepackt grösser als " + std::to_string(grenze) + " Bytes.";
}

}  // namespace

Bytes Gzip::Packe(ByteSicht daten) {
    Bytes ergebnis;
    Deflate(AusSpeicher(daten), [&ergebnis](ByteSicht s) { ergebnis.insert(ergebnis.end(), s.begin(), s.end()); });
    return ergebnis;
}

// Either the full content comes back or an exception; what was unpacked up to the limit is thrown
// away.
Bytes Gzip::Entpacke(ByteSicht daten, std::uint64_t hoechstens) {
    Bytes ergebnis;
    if (!Inflate(AusSpeicher(daten),
                 [&ergebnis](ByteSicht s) { ergebnis.insert(ergebnis.end(), s.begin(), s.end()); },
                 hoechstens))
        throw UngueltigeDaten(GzipZuGross(hoechstens));
    return ergebnis;
}

void Gzip::PackeDatei(const fs::path& quelle, const fs::path& ziel) {
    // The source is opened first, so a missing source leaves an existing target untouched.
    Fd ein = OeffneLesen(quelle);
    Fd aus = ErzeugeDatei(ziel, true, 0644);
    try {
        Deflate([&](std::span<std::uint8_t> p) { return LiesEtwas(ein.Wert(), p, quelle); },
                [&](ByteSicht s) { SchreibeAlles(aus.Wert(), s, ziel); });
        if (!aus.Schliesse())
            throw EinAusgabeFehler("In " + ziel.string() + " lässt sich nicht schreiben: " + Systemfehler());
    } catch (...) {
        // Removes the incomplete target. A file that stood there before is already gone by then,
        // as ErzeugeDatei replaced it.
        aus.Schliesse();
        ::unlink(ziel.c_str());
        throw;
    }
}

std::uint64_t Gzip::EntpackeDatei(const fs::path& quelle, const fs::path& ziel,
                                  std::uint64_t hoechstens) {
    Fd ein = OeffneLesen(quelle);
    Fd aus = ErzeugeDatei(ziel, true, 0644);
    try {
        auto n = Inflate([&](std::span<std::uint8_t> p) { return LiesEtwas(ein.Wert(), p, quelle); },
                         [&](ByteSicht s) { SchreibeAlles(aus.Wert(), s, ziel); }, hoechstens);
        // Thrown inside the try block on purpose, so that the target cut off at the limit is
        // removed as well.
        if (!n) throw UngueltigeDaten(GzipZuGross(hoechstens));
        if (!aus.Schliesse())
            throw EinAusgabeFehler("In " + ziel.string() + " lässt sich nicht schreiben: " + Systemfehler());
        return *n;
    } catch (...) {
        aus.Schliesse();
        ::unlink(ziel.c_str());
        throw;
    }
}

}  // namespace orvane::plattform

namespace orvane::plattform {

// Fills a target of known size and returns how many bytes were written. Input that ends early is
// no error here: the result is then smaller than the target, and the caller has to compare.
std::size_t Zlib::Entpacke(ByteSicht daten, std::span<std::uint8_t> ziel) {
    if (ziel.empty()) return 0;
    z_stream s{};
    if (inflateInit(&s) != Z_OK) throw std::bad_alloc();
    struct Ende {
        z_stream& s;
        ~Ende() { inflateEnd(&s); }
    } ende{s};
    std::size_t gelesen = 0;
    std::size_t erzeugt = 0;
    // zlib counts in 32 bits; big inputs and outputs go through in slices.
    constexpr std::size_t Scheibe = std::size_t{1} << 30;
    for (;;) {
        if (s.avail_in == 0 && gelesen < daten.size()) {
            std::size_t n = std::min(Scheibe, daten.size() - gelesen);
            // zlib's field is not const, though inflate only reads from it; the cast changes
            // nothing in the input.
            s.next_in = const_cast<Bytef*>(daten.data() + gelesen);
            s.avail_in = static_cast<uInt>(n);
            gelesen += n;
        }
        // With 3 GiB of room left, for example, this call gets 1 GiB and the following rounds get
        // the rest.
        std::size_t n = std::min(Scheibe, ziel.size() - erzeugt);
        s.next_out = ziel.data() + erzeugt;
        s.avail_out = static_cast<uInt>(n);
        int rc = inflate(&s, Z_NO_FLUSH);
        erzeugt += n - s.avail_out;
        // A full target ends the work even if the stream would go on; the remaining input is
        // neither unpacked nor checked.
        if (erzeugt == ziel.size() || rc == Z_STREAM_END) return erzeugt;
        // No progress and nothing left to feed: without this exit, cut-off data would loop
        // forever.
        if (rc == Z_BUF_ERROR && s.avail_in == 0 && gelesen == daten.size()) return erzeugt;
        if (rc != Z_OK && rc != Z_BUF_ERROR)
            throw UngueltigeDaten(std::string("Keine gültigen zlib-Daten (") +
                                  (s.msg != nullptr ? s.msg : "Fehler") + ").");
    }
}

}  // namespace orvane::plattform
