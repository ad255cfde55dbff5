#pragma once

// Zip and tar archives on libarchive, gzip streams on zlib.
//
// Archives come from outside (vendor downloads, other computers), so reading never trusts them:
// ArchivLeser hands out entries one by one without writing anything, and Archiv::Entpacke is the
// guarded extraction. It refuses names that climb out of the target ("../x", "/etc/x", "C:x"),
// links whose target lies outside, entries below a link (so a link planted by one entry cannot
// redirect a later one), more entries than allowed and more unpacked bytes than allowed (counted
// as they are written, not as the archive claims). Refusals are UngueltigeDaten with a German
// message; files written before a refusal stay in place. Hard links, devices and other special
// entries are skipped.
//
// Writing never follows a symbolic link: a source file that is a link is refused, and a file
// that is written replaces a link standing in its place instead of writing through it. Archives
// that leave this computer for someone else's (Packregeln) take no name that could land outside
// the folder they are unpacked into, and give nobody but the owner the right to write.

#include "plattform/Krypto.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

enum class ArchivFormat { Zip, Tar, TarGz };

enum class EintragsArt { Datei, Ordner, Verweis, HarterVerweis, Anderes };

struct ArchivKopf {
    std::string Name;  // as stored, UTF-8
    EintragsArt Art = EintragsArt::Anderes;
    std::optional<std::uint64_t> Groesse;  // as the archive claims it; unknown in some zips
    std::string Verweisziel;               // of a link, as stored
    std::uint32_t Modus = 0;               // permission bits
};

// Reads an archive entry by entry. Zip, tar (ustar, PAX, GNU) and gzip-compressed tar are
// recognised by their content.
class ArchivLeser {
public:
    explicit ArchivLeser(const std::filesystem::path& datei);
    // The bytes must outlive the reader.
    explicit ArchivLeser(ByteSicht daten);
    // Pulls bytes from `quelle`, which fills the span it is given and returns how many it wrote
    // (0 at the end). Exceptions of `quelle` reach the caller of the reader.
    explicit ArchivLeser(std::function<std::size_t(std::span<std::uint8_t>)> quelle);
    ~ArchivLeser();
    ArchivLeser(ArchivLeser&&) noexcept;
    ArchivLeser& operator=(ArchivLeser&&) noexcept;
    ArchivLeser(const ArchivLeser&) = delete;
    ArchivLeser& operator=(const ArchivLeser&) = delete;

    // The next entry, or nothing at the end; a damaged archive raises UngueltigeDaten.
    std::optional<ArchivKopf> Naechster();
    // Reads data of the current entry; 0 at its end.
    std::size_t Lies(std::span<std::uint8_t> ziel);
    // Writes the current entry's data to the new file `datei` (permissions from the entry) and
    // returns its length. A link at `datei` is never followed. With `ueberschreiben` an existing
    // file or link there is replaced; without it an existing entry raises EinAusgabeFehler. More
    // than `hoechstens` bytes raise UngueltigeDaten and remove the partial file.
    std::uint64_t DatenNach(const std::filesystem::path& datei, bool ueberschreiben,
                            std::uint64_t hoechstens = std::numeric_limits<std::uint64_t>::max());

private:
    struct Zustand;
    std::unique_ptr<Zustand> zustand_;
};

// What an archive writer takes. Without rules it writes what it is given (tests forge hostile
// archives with it).
struct Packregeln {
    // A name with a backslash, a root ("/x", "C:x") or a ".." component raises UngueltigeDaten.
    bool SichereNamen = false;
    // Entries get Archiv::NormalerModus instead of their own permissions.
    bool NormaleModi = false;
};

// Writes an archive entry by entry. Tar is written in PAX form; names are stored as UTF-8.
class ArchivSchreiber {
public:
    // Creates or replaces `datei` (a link in its place is refused).
    ArchivSchreiber(const std::filesystem::path& datei, ArchivFormat format, Packregeln regeln = {});
    // Hands every piece of the archive to `senke`. Exceptions of `senke` reach the caller.
    ArchivSchreiber(std::function<void(ByteSicht)> senke, ArchivFormat format, Packregeln regeln = {});
    // Without Schliesse the archive is abandoned: a file the writer created is removed, and
    // nothing more reaches a sink. Nothing is raised here.
    ~ArchivSchreiber();
    ArchivSchreiber(ArchivSchreiber&&) noexcept;
    ArchivSchreiber& operator=(ArchivSchreiber&&) noexcept;
    ArchivSchreiber(const ArchivSchreiber&) = delete;
    ArchivSchreiber& operator=(const ArchivSchreiber&) = delete;

    // A regular file from disk, streamed, with its permissions and modification time. A link or
    // anything else that is not a regular file raises EinAusgabeFehler.
    void Datei(std::string_view name, const std::filesystem::path& quelle);
    // The same from a descriptor the caller opened (at its start); `quelle` names it in messages.
    void Datei(std::string_view name, int fd, const std::filesystem::path& quelle);
    void Eintrag(std::string_view name, ByteSicht inhalt, std::uint32_t modus = 0644);
    void Ordner(std::string_view name);
    // A symbolic link entry with its target as given (not checked here; readers check it).
    void Verweis(std::string_view name, std::string_view ziel);
    // Finishes the archive (end blocks, central directory, gzip trailer).
    void Schliesse();

private:
    struct Zustand;
    std::unique_ptr<Zustand> zustand_;
};

// An entry held in memory.
struct ArchivEintrag {
    std::string Name;
    Bytes Inhalt;
    bool IstOrdner = false;
    std::uint32_t Modus = 0644;
};

// Limits of an extraction; the caller sets both.
struct Entpackgrenzen {
    std::uint64_t Eintraege = 0;
    std::uint64_t Bytes = 0;
};

struct EntpackOptionen {
    bool Ueberschreiben = false;
    // Symbolic links whose target stays inside are created; without this they are skipped.
    bool Verweise = true;
};

struct EntpackErgebnis {
    std::uint64_t Dateien = 0;
    std::uint64_t Bytes = 0;
};

struct Archiv {
    // ".zip" → Zip, ".tar" → Tar, everything else (".tar.gz", ".tgz") → TarGz; case ignored.
    static ArchivFormat FormatAusName(const std::filesystem::path& datei);
    // An entry name that stays below the folder it is unpacked into on every system: not empty,
    // no backslash, not rooted ("/x", "C:x"), no ".." component.
    static bool SichererName(std::string_view name);
    // 0755 for folders and for files their owner may execute, 0644 for every other file.
    static std::uint32_t NormalerModus(std::uint32_t modus, bool ordner);

    // Packs the content of `ordner` (not the folder itself) into `ziel`: every folder as an
    // entry, every regular file, in name order; links are neither followed nor stored.
    static void PackeOrdner(const std::filesystem::path& ordner, const std::filesystem::path& ziel,
                            ArchivFormat format);
    static Bytes Packe(const std::vector<ArchivEintrag>& eintraege, ArchivFormat format);
    // Files and folders of an archive in memory, in archive order; links and other entries are
    // left out. The limits apply as in Entpacke.
    static std::vector<ArchivEintrag> Lies(ByteSicht archiv, const Entpackgrenzen& grenzen);

    // Guarded extraction into `ziel` (created when missing); see the top of this file.
    static EntpackErgebnis Entpacke(const std::filesystem::path& archiv,
                                    const std::filesystem::path& ziel, const Entpackgrenzen& grenzen,
                                    const EntpackOptionen& optionen = {});
    static EntpackErgebnis Entpacke(ArchivLeser& leser, const std::filesystem::path& ziel,
                                    const Entpackgrenzen& grenzen,
                                    const EntpackOptionen& optionen = {});
};

// Gzip streams (RFC 1952). Unpacking reads concatenated members as one stream and refuses
// anything else after the last member.
struct Gzip {
    static Bytes Packe(ByteSicht daten);
    static Bytes Entpacke(ByteSicht daten, std::uint64_t hoechstens);
    static void PackeDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel);
    // Returns the unpacked length; more than `hoechstens` bytes raise UngueltigeDaten and remove
    // the partial target.
    static std::uint64_t EntpackeDatei(const std::filesystem::path& quelle,
                                       const std::filesystem::path& ziel, std::uint64_t hoechstens);
};

// Zlib streams (RFC 1950) inflated to a length the caller knows. Fills `ziel` from the front
// and stops once it is full, without reading further; returns how many bytes came out (fewer
// when the stream ends early). A damaged stream raises UngueltigeDaten.
struct Zlib {
    static std::size_t Entpacke(ByteSicht daten, std::span<std::uint8_t> ziel);
};

}  // namespace orvane::plattform
