/*
 * Stores each key's value as a small text file and reads it back with a bounded size. Lies runs
 * from Pfad through liesHoechstens to dekodiere, and reports file trouble as no value. Schreibe
 * checks key and value first, then writes a uniquely named neighbour, flushes it and renames it
 * over the target; its failures are thrown through fehler. No state is shared beyond the folder
 * path, so the file system alone carries values between calls.
 */
#include "ui/eingabe/DateiMerkspeicher.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Ordner.h"
#include "plattform/Text.h"
#include "ui/eingabe/Merkspeicher.h"
#include "ui/eingabe/Utf16.h"

namespace orvane::ui {

namespace {

using plattform::EinAusgabeFehler;

[[noreturn]] void fehler(const std::string& was, const std::filesystem::path& pfad, int nummer) {
    throw EinAusgabeFehler(was + " „" + pfad.string() + "“: " + std::error_code(nummer, std::generic_category()).message());
}

// At most `grenze` + 1 bytes of a regular file, or none. The open does not wait on a pipe or a
// device (O_NONBLOCK) and anything that is not a regular file is left unread.
std::optional<std::string> liesHoechstens(const std::filesystem::path& pfad, std::size_t grenze) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> inhalt;
    struct stat info {};
    // The check uses the open descriptor, not the path, so it describes the very file that is read
    // next.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // The one extra byte lets the caller tell a file of exactly `grenze` bytes from a longer
        // one without reading the rest.
        std::string puffer(grenze + 1, '\0');
        std::size_t gelesen = 0;
        bool ok = true;
        while (gelesen < puffer.size()) {
            const ssize_t n = ::read(fd, puffer.data() + gelesen, puffer.size() - gelesen);
            if (n < 0 && errno == EINTR) continue;
            // A read error discards what was gathered, so a partial value is never returned; n ==
            // 0 is the normal end of file.
            if (n < 0) ok = false;
            if (n <= 0) break;
            gelesen += static_cast<std::size_t>(n);
        }
        if (ok) {
            puffer.resize(gelesen);
            inhalt = std::move(puffer);
        }
    }
    ::close(fd);
    return inhalt;
}

std::u16string utf16(std::string_view bytes, bool gross) {
    std::u16string einheiten;
    einheiten.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Going through unsigned char keeps a byte such as 0xE4 from being sign-extended and
        // filling the high half. Little-endian 41 00 gives (0x00 << 8) | 0x41, the letter A.
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        einheiten += static_cast<char16_t>(gross ? (a << 8) | b : (b << 8) | a);
    }
    // An odd last byte cannot form a unit; it shows up as one replacement character instead of
    // vanishing.
    if (bytes.size() % 2 != 0) einheiten += static_cast<char16_t>(plattform::Text::Ersatzzeichen);
    return einheiten;
}

// The text of the file's bytes: UTF-8 unless a byte-order mark says UTF-16; the mark is dropped
// and malformed sequences become U+FFFD.
std::string dekodiere(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return plattform::Text::Bereinigt(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return utf16::NachUtf8(utf16(bytes.substr(2), false));
    if (bytes.starts_with("\xFE\xFF")) return utf16::NachUtf8(utf16(bytes.substr(2), true));
    return plattform::Text::Bereinigt(bytes);
}

// Returns 32 lowercase hex digits from 16 random bytes. Six bits are fixed, for example 0xA7 in
// byte 6 becomes 0x47, which leaves 122 random ones.
std::string guidHex() {
    auto bytes = plattform::Zufall::Ziehe(16);
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char ziffern[] = "0123456789abcdef";
    std::string hex;
    for (auto b : bytes) {
        hex += ziffern[b >> 4];
        hex += ziffern[b & 0x0F];
    }
    return hex;
}

// Loops because write may accept only part of the data. On failure it closes `fd` before throwing;
// on success the descriptor stays open and the caller must close it.
void schreibeAlles(int fd, const std::string& daten, const std::filesystem::path& pfad) {
    std::size_t geschrieben = 0;
    while (geschrieben < daten.size()) {
        const ssize_t n = ::write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            const int nummer = errno;
            ::close(fd);
            fehler("Der Wert lässt sich nicht schreiben:", pfad, nummer);
        }
        geschrieben += static_cast<std::size_t>(n);
    }
}

}  // namespace

DateiMerkspeicher::DateiMerkspeicher(std::filesystem::path ordner) : ordner_(std::move(ordner)) {
    // Tests the member, since the parameter has already been moved from.
    if (ordner_.empty()) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "ordner");
}

DateiMerkspeicher DateiMerkspeicher::FuerAnwendung(const std::optional<std::string>& anwendung) {
    // Must come before `*anwendung` is dereferenced and used as a folder name.
    Merkspeicher::PruefeSchluessel(anwendung);
    return DateiMerkspeicher(plattform::Ordner::LokaleDaten() / "Orvane" / *anwendung / "Merkspeicher");
}

std::filesystem::path DateiMerkspeicher::Pfad(const std::optional<std::string>& schluessel) const {
    Merkspeicher::PruefeSchluessel(schluessel);
    return ordner_ / (*schluessel + ".txt");
}

std::optional<std::string> DateiMerkspeicher::Lies(const std::optional<std::string>& schluessel) const {
    const auto pfad = Pfad(schluessel);
    const auto bytes = liesHoechstens(pfad, Leselimit);
    // More than Leselimit bytes means that the file was cut off while reading, so it is rejected
    // rather than decoded in part.
    if (!bytes || bytes->size() > Leselimit) return std::nullopt;
    auto text = dekodiere(*bytes);
    // The byte limit allows three bytes per unit, so 70000 ASCII bytes pass it and are refused
    // only here.
    if (plattform::Text::Laenge(text) > Merkspeicher::WertLaenge) return std::nullopt;
    return text;
}

void DateiMerkspeicher::Schreibe(const std::optional<std::string>& schluessel,
                                 const std::optional<std::string>& wert) const {
    const auto pfad = Pfad(schluessel);
    Merkspeicher::PruefeWert(wert);
    if (!wert) {
        // ENOENT is accepted: deleting a value that does not exist succeeds.
        if (::unlink(pfad.c_str()) != 0 && errno != ENOENT) fehler("Der Wert lässt sich nicht löschen:", pfad, errno);
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(ordner_, ec);
    if (ec) fehler("Der Ordner lässt sich nicht anlegen:", ordner_, ec.value());
    // The temporary file lies in the target's own folder because rename cannot cross file systems.
    const auto neu = ordner_ / (pfad.filename().string() + "." + guidHex() + ".neu");
    // O_EXCL makes the open fail if the name already exists, so no other writer's temporary file
    // is overwritten.
    const int fd = ::open(neu.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fehler("Der Wert lässt sich nicht schreiben:", neu, errno);
    schreibeAlles(fd, plattform::Text::Bereinigt(*wert), neu);
    // The data must be flushed before the rename; otherwise a crash could leave the final name on
    // an incomplete file. close runs even if fsync failed, and the first error is the one
    // reported.
    int nummer = ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && nummer == 0) nummer = errno;
    if (nummer != 0) fehler("Der Wert lässt sich nicht schreiben:", neu, nummer);
    if (::rename(neu.c_str(), pfad.c_str()) != 0) fehler("Der Wert lässt sich nicht ersetzen:", pfad, errno);
}

}  // namespace orvane::ui
