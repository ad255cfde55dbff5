#pragma once

// The result line of an agent that answers in JSON ("claude", "gemini", "agy"), read from the
// answer file in pieces. An agent may put an answer of any size into that one line; the document
// reader would hold the line, the parsed document and a copy of the answer at once. Here the
// answer member's text goes straight into a file of its own, and only the few members the result
// readers look at ("usage", "duration_seconds", "denied_actions", "status", "error") are kept,
// each as a small document.
//
// The line is judged as `Json::Lies` judges it: strict JSON (RFC 8259), at most 64 levels, well-
// formed UTF-8, \u escapes with whole surrogate pairs, numbers that fit a double; duplicate
// members count by their last value. Beyond that two bounds hold: a number of more than 64 KiB
// of digits and a kept member of more than 1 MiB make the line unreadable, like malformed JSON.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "ki/KiAusgabe.h"
#include "plattform/Json.h"

namespace orvane::ki {

struct KiErgebniszeile {
    // The kept members, and the answer member when it is there. An answer of text stands in it
    // shortened, so that the readers' checks see what they would see in the whole text: empty
    // when it is empty, one blank when it holds only blanks, else its first non-blank characters.
    plattform::JsonWert Dokument = plattform::JsonWert::object();
    // The answer member's last value was text: it is in the answer file then.
    bool AntwortIstText = false;
    // That text's length in UTF-16 units.
    std::size_t AntwortLaenge = 0;

    static constexpr std::size_t GroessterMember = std::size_t{1} << 20;
    static constexpr std::size_t GroessteZahl = std::size_t{64} << 10;

    // Reads the line at `stelle` of `datei`; `antwortname` is the answer member's name. The
    // answer's text is written to `antwortdatei` (created or emptied; left alone when the
    // answer is no text). None when the line is unreadable (above). EinAusgabeFehler when a file
    // cannot be read or written.
    static std::optional<KiErgebniszeile> Lies(const std::filesystem::path& datei, KiAusgabe::Stelle stelle,
                                               std::string_view antwortname,
                                               const std::filesystem::path& antwortdatei);
};

}  // namespace orvane::ki
