#pragma once

// An agent's standard output, read from the file it went to in pieces of 64 KiB, so that an agent
// that prints without end costs the helper no more than a piece. On its way into the answer file
// the text is cleaned (bytes that are no UTF-8 become U+FFFD, as `Text::Bereinigt` does) and
// trimmed at both ends; in memory stay only what the readers need: the length, the first 2,000
// UTF-16 units and where the last line beginning with "{" (an agent's result object) lies.
//
// A piece is decoded only up to its last four bytes (the longest UTF-8 sequence) unless the file
// ends there, so every character is read exactly as it would be from the whole text.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace orvane::ki {

struct KiAusgabe {
    // UTF-16 units of the text in the answer file.
    std::size_t Laenge = 0;
    // Its longest beginning of at most 2,000 UTF-16 units.
    std::string Anfang{};
    // Offset and length in the answer file of the last line whose trimmed text begins with "{",
    // trimmed; none without such a line.
    struct Stelle {
        std::uintmax_t Ab = 0;
        std::uintmax_t Bytes = 0;
    };
    std::optional<Stelle> Ergebniszeile{};

    // `Roh`: the bytes are copied unchanged, nothing trimmed (a file the agent wrote itself).
    enum class Art { Bereinigt, Roh };

    static constexpr std::size_t Stueckgroesse = 64 * 1024;

    // Reads `quelle` in pieces of `stueck` bytes (at least one) and writes `ziel` (created or
    // emptied). EinAusgabeFehler when either cannot be opened, read or written.
    static KiAusgabe Uebertrage(const std::filesystem::path& quelle, const std::filesystem::path& ziel,
                                Art art = Art::Bereinigt, std::size_t stueck = Stueckgroesse);
    // The bytes of `datei` at the given place.
    static std::string Stueck(const std::filesystem::path& datei, Stelle stelle);
    // The end of a UTF-8 file of `datei`: its last `einheiten` UTF-16 units, trimmed at its end
    // already; starts on a character and may hold one unit more where a pair would be split.
    static std::string Ende(const std::filesystem::path& datei, std::size_t einheiten);
};

}  // namespace orvane::ki
