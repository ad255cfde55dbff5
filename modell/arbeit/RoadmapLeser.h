#pragma once

// The reader of an area's roadmap file "docs/roadmap.md": headings name milestones and stages,
// Markdown tables list the tasks with identifier, title, status and optionally a done-criterion
// and prerequisites. Pure text processing; the caller passes the whole text.
//
// Lines are split by Roadmapzeilen, so that the updaters that rewrite single cells count lines
// exactly as the reader does. Positions in lines (Trenner) are byte offsets into the UTF-8 text;
// lengths and cuts count UTF-16 code units.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/arbeit/AufgabenStand.h"
#include "modell/arbeit/RoadmapErgebnis.h"
#include "modell/arbeit/RoadmapOrt.h"

namespace orvane::modell {

class RoadmapLeser {
public:
    static constexpr std::string_view Datei = "docs/roadmap.md";

    // Reads the tasks, additions and unreadable task rows of the text. `bereich` qualifies
    // identifiers, is the first stage and number prefix, and begins every Verweis. When `orte` is
    // given, the places of the tasks of the result are appended to it in row order. Nothing in
    // the text makes the reader fail.
    static RoadmapErgebnis Lies(std::string_view markdown, const std::string& projekt, const std::string& bereich,
                                std::vector<RoadmapOrt>* orte = nullptr);
    // The places of the tasks: Lies(markdown, "", bereich, a new list).
    static std::vector<RoadmapOrt> Orte(std::string_view markdown, const std::string& bereich);

    // A status word as a state, or nothing when it is not recognised.
    static std::optional<AufgabenStand> Stand(std::string_view text);
    // A cell without links, bold and code marks, "&#124;" as "|", trimmed, trailing "…" dropped.
    static std::string Klar(std::string_view text);
    // The cell texts of a table line, "\|" unescaped, trimmed.
    static std::vector<std::string> Zellen(std::string_view zeile);
    // Byte positions of the cell separators of a line: every "|" that is neither escaped with a
    // backslash nor inside a code span.
    static std::vector<std::size_t> Trenner(std::string_view zeile);
    // The title up to " (", ":", " — " or " – ", trimmed and cut to 60.
    static std::string Kurzname(std::string_view titel);

    // Stage and number prefix of a heading's text, and the stage of a second-level heading
    // that names none otherwise.
    static std::optional<std::string> Etappe(std::string_view text);
    static std::optional<std::string> AltePraefixetappe(std::string_view text);
    static std::optional<std::string> Textetappe(std::string_view text);
    // The cell at `index`, or the empty text when the index is negative or beyond the last cell.
    static std::string Zelle(const std::vector<std::string>& zellen, std::int32_t index);

private:
    struct Lesezustand;
    static void Aufgabenzeile(Lesezustand& z, const std::vector<std::string>& zellen, const std::string& zeile,
                              std::int32_t nummer);
    static void Etappenzeile(Lesezustand& z, const std::vector<std::string>& zellen, const std::string& zeile,
                             std::int32_t nummer);
};

}  // namespace orvane::modell
