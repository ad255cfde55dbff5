#pragma once

// Rewrites of single status cells of a roadmap file after a task is done and after a release.
// Every other byte of the text stays as it was: the lines are split exactly as the reader splits
// them (Roadmapzeilen), each keeps its own line end, and a byte order mark stays in front. Places
// and identifiers come from RoadmapLeser::Orte, so they are those of the reader.
//
// Positions inside a line are byte offsets into its UTF-8 text, as RoadmapLeser::Trenner gives
// them.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/arbeit/RoadmapOrt.h"
#include "modell/arbeit/Roadmapzeilen.h"

namespace orvane::modell {

class Roadmapnachtrag {
public:
    // The mark of a task that is done and part of the next release.
    static constexpr std::string_view NaechsteFassung = "fertig (nächste Fassung)";

    struct Zellbereich {
        std::size_t Anfang = 0;  // first byte of the cell, after its separator
        std::size_t Ende = 0;    // the byte after the cell: its closing separator or the trimmed end
    };

    struct Nachtrag {
        // The whole new text, or null when no row changed.
        std::optional<std::string> Text{};
        // The identifiers whose rows changed, in row order.
        std::vector<std::string> Kennungen{};
    };

    // Marks the task's row with "fertig (nächste Fassung)" and returns the whole new text; null
    // when the task is not found, its row has no status cell or already says it is done.
    static std::optional<std::string> Fertig(std::string_view markdown, const std::string& bereich,
                                             std::string_view kennung);
    // The identifiers of the rows marked for the next release, in row order.
    static std::vector<std::string> Offen(std::string_view markdown, const std::string& bereich);
    // Replaces the mark by "fertig (" + fassung + ")" in the rows of the given identifiers.
    static Nachtrag Fassung(std::string_view markdown, const std::string& bereich, std::string_view fassung,
                            const std::vector<std::string>& kennungen);
    // Whether the cleaned cell is the mark, in any letter case, with "ae" for "ä" and extra blanks.
    static bool IstNaechsteFassung(std::string_view zelle);

    // The task's place: by identifier, else by the one identifier cell that reads `kennung`,
    // else by the one title that starts with `kennung` followed by neither a word character
    // nor ".".
    static std::optional<RoadmapOrt> Finde(std::string_view markdown, const std::string& bereich,
                                           std::string_view kennung);

    // Cells of an untrimmed table line, counted exactly as RoadmapLeser::Zellen counts them.
    static std::optional<Zellbereich> Bereich(std::string_view zeile, std::int32_t index);
    // The cell's text as written ("\|" stays), trimmed.
    static std::optional<std::string> Zelle(std::string_view zeile, std::int32_t index);
    // The line with the cell replaced by a blank, `neu` with "|" escaped, and a blank; the line
    // unchanged when the cell does not exist.
    static std::string ErsetzeZelle(std::string_view zeile, std::int32_t index, std::string_view neu);
    // Replaces the status cell of the place's line and returns the whole text again.
    static std::string Ersetze(Roadmapzeilen& zeilen, const RoadmapOrt& ort, std::string_view neu);
};

}  // namespace orvane::modell
