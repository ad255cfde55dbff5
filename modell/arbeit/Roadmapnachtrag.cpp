/*
 * Rewrites single status cells in a roadmap's Markdown tables and leaves the other cells of the
 * row as they were. RoadmapLeser::Orte supplies line and column of each task, Roadmapzeilen splits
 * the same text into lines, and Bereich turns a column into a byte range that is read or replaced.
 * Fertig marks one task with NaechsteFassung, Offen lists the rows whose status reads as done in
 * the next version, and Fassung later puts a concrete version there. No state is kept between
 * calls; each one works from the text it is given.
 */
#include "modell/arbeit/Roadmapnachtrag.h"

#include <algorithm>

#include "modell/arbeit/RoadmapLeser.h"
#include "plattform/Regex.h"
#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Regex;
using plattform::Text;

namespace {

// Accepts "ä" and "ae" in any letter case with flexible blanks, but the anchors demand that the
// whole cell consists of the phrase.
const Regex& NaechsteFassungMuster() {
    static const Regex muster(R"(^fertig\s*\(\s*n(ä|ae)chste\s+fassung\s*\)$)", Regex::Optionen{.GrossKleinEgal = true});
    return muster;
}

// What may not follow an identifier at the start of a title.
const Regex& WortOderPunkt() {
    static const Regex muster(R"(\A[\w.])");
    return muster;
}

std::size_t Anfangsleerraum(std::string_view zeile) { return zeile.size() - Text::AnfangGetrimmt(zeile).size(); }

// A cell text must not end the row or the table: line ends become blanks, "|" is escaped.
std::string Zellentext(std::string_view neu) {
    // Works by character, not byte, because some line ends (0x85, 0x2028, 0x2029) take several
    // bytes in UTF-8. Other characters are copied with their original bytes.
    std::string aus;
    std::size_t pos = 0;
    while (pos < neu.size()) {
        std::size_t anfang = pos;
        char32_t zeichen = Text::NaechstesZeichen(neu, pos);
        switch (zeichen) {
            case '|': aus += "\\|"; break;
            case '\r': case '\n': case '\f': case 0x85: case 0x2028: case 0x2029: aus += ' '; break;
            default: aus.append(neu.substr(anfang, pos - anfang));
        }
    }
    return aus;
}

}  // namespace

// Byte range between the two separators around a cell, padding included. "| a | b |" has
// separators 0, 4, 8, so index 1 gives 5 to 8. "a | b" has only 2; with the virtual -1 and 5,
// index 0 gives 0 to 2 and index 1 gives 3 to 5.
std::optional<Roadmapnachtrag::Zellbereich> Roadmapnachtrag::Bereich(std::string_view zeile, std::int32_t index) {
    // A blank line is no table row; its virtual separators would cross over.
    if (Text::IstLeer(zeile)) return std::nullopt;
    auto trenner = RoadmapLeser::Trenner(zeile);
    // Virtual separators stand before the first and after the last cell where the line has none;
    // -1 is kept as a signed position.
    std::vector<std::int64_t> positionen(trenner.begin(), trenner.end());
    auto fuehrend = static_cast<std::int64_t>(Anfangsleerraum(zeile));
    if (positionen.empty() || positionen.front() != fuehrend) positionen.insert(positionen.begin(), fuehrend - 1);
    auto getrimmtesEnde = static_cast<std::int64_t>(Text::EndeGetrimmt(zeile).size());
    if (positionen.back() != getrimmtesEnde - 1) positionen.push_back(getrimmtesEnde);
    // N separators enclose N-1 cells, so the last separator starts no cell.
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= positionen.size()) return std::nullopt;
    auto anfang = positionen[static_cast<std::size_t>(index)] + 1;
    auto ende = positionen[static_cast<std::size_t>(index) + 1];
    return Zellbereich{static_cast<std::size_t>(anfang), static_cast<std::size_t>(ende)};
}

// Trimmed but otherwise raw: escapes, links and bold marks are still in the result.
std::optional<std::string> Roadmapnachtrag::Zelle(std::string_view zeile, std::int32_t index) {
    auto bereich = Bereich(zeile, index);
    if (!bereich) return std::nullopt;
    return std::string(Text::Getrimmt(zeile.substr(bereich->Anfang, bereich->Ende - bereich->Anfang)));
}

// Returns the line unchanged when the cell does not exist. Otherwise the old padding goes with the
// old text and one blank is set on each side: "| a | b |" with index 1 and "x" becomes "| a | x
// |".
std::string Roadmapnachtrag::ErsetzeZelle(std::string_view zeile, std::int32_t index, std::string_view neu) {
    auto bereich = Bereich(zeile, index);
    if (!bereich) return std::string(zeile);
    std::string aus(zeile.substr(0, bereich->Anfang));
    aus += ' ';
    aus += Zellentext(neu);
    aus += ' ';
    aus += zeile.substr(bereich->Ende);
    return aus;
}

// Changes `zeilen` in place; a line index out of range leaves the text as it was.
std::string Roadmapnachtrag::Ersetze(Roadmapzeilen& zeilen, const RoadmapOrt& ort, std::string_view neu) {
    if (ort.Zeile >= 0 && static_cast<std::size_t>(ort.Zeile) < zeilen.Zeilen.size()) {
        auto& zeile = zeilen.Zeilen[static_cast<std::size_t>(ort.Zeile)].Inhalt;
        zeile = ErsetzeZelle(zeile, ort.Standspalte, neu);
    }
    return zeilen.Text();
}

bool Roadmapnachtrag::IstNaechsteFassung(std::string_view zelle) {
    return NaechsteFassungMuster().Passt(RoadmapLeser::Klar(zelle));
}

// Tries three keys from strict to loose: the qualified Kennung, the identifier as written in the
// row, then the start of the title. The first takes the first hit; the looser two count only when
// exactly one row matches, so an ambiguous name never selects an arbitrary row.
std::optional<RoadmapOrt> Roadmapnachtrag::Finde(std::string_view markdown, const std::string& bereich,
                                                 std::string_view kennung) {
    auto orte = RoadmapLeser::Orte(markdown, bereich);
    for (const auto& ort : orte)
        if (ort.Kennung == kennung) return ort;

    auto einziger = [&](auto&& passt) -> std::optional<RoadmapOrt> {
        const RoadmapOrt* gefunden = nullptr;
        for (const auto& ort : orte) {
            if (!passt(ort)) continue;
            if (gefunden) return std::nullopt;
            gefunden = &ort;
        }
        if (!gefunden) return std::nullopt;
        return *gefunden;
    };
    if (auto ort = einziger([&](const RoadmapOrt& o) { return o.IdText == kennung; })) return ort;
    return einziger([&](const RoadmapOrt& o) {
        if (o.Titel.size() < kennung.size() || std::string_view(o.Titel).substr(0, kennung.size()) != kennung)
            return false;
        // "M1" thus finds the title "M1: Setup" or plain "M1", but not "M10" or "M1.2".
        return !WortOderPunkt().Passt(std::string_view(o.Titel).substr(kennung.size()));
    });
}

// Yields the whole new text, or nothing when the task is not found, its cell is missing or its
// status already reads as Fertig. Nothing therefore means that there is no text to write.
std::optional<std::string> Roadmapnachtrag::Fertig(std::string_view markdown, const std::string& bereich,
                                                   std::string_view kennung) {
    auto ort = Finde(markdown, bereich, kennung);
    if (!ort) return std::nullopt;
    auto zeilen = Roadmapzeilen::Teile(markdown);
    if (ort->Zeile < 0 || static_cast<std::size_t>(ort->Zeile) >= zeilen.Zeilen.size()) return std::nullopt;
    auto zelle = Zelle(zeilen.Zeilen[static_cast<std::size_t>(ort->Zeile)].Inhalt, ort->Standspalte);
    if (!zelle || RoadmapLeser::Stand(*zelle) == AufgabenStand::Fertig) return std::nullopt;
    return Ersetze(zeilen, *ort, NaechsteFassung);
}

std::vector<std::string> Roadmapnachtrag::Offen(std::string_view markdown, const std::string& bereich) {
    std::vector<std::string> kennungen;
    auto zeilen = Roadmapzeilen::Teile(markdown);
    for (const auto& ort : RoadmapLeser::Orte(markdown, bereich)) {
        if (ort.Zeile < 0 || static_cast<std::size_t>(ort.Zeile) >= zeilen.Zeilen.size()) continue;
        auto zelle = Zelle(zeilen.Zeilen[static_cast<std::size_t>(ort.Zeile)].Inhalt, ort.Standspalte);
        if (zelle && IstNaechsteFassung(*zelle)) kennungen.push_back(ort.Kennung);
    }
    return kennungen;
}

// Replaces the mark only in rows that are named in `kennungen` and still carry it, so a status
// changed in the meantime stays. With "1.4" the cell becomes "fertig (1.4)". Kennungen reports the
// rows really changed.
Roadmapnachtrag::Nachtrag Roadmapnachtrag::Fassung(std::string_view markdown, const std::string& bereich,
                                                   std::string_view fassung, const std::vector<std::string>& kennungen) {
    Nachtrag nachtrag;
    auto zeilen = Roadmapzeilen::Teile(markdown);
    const std::string neu = "fertig (" + std::string(fassung) + ")";
    for (const auto& ort : RoadmapLeser::Orte(markdown, bereich)) {
        if (std::find(kennungen.begin(), kennungen.end(), ort.Kennung) == kennungen.end()) continue;
        if (ort.Zeile < 0 || static_cast<std::size_t>(ort.Zeile) >= zeilen.Zeilen.size()) continue;
        auto& zeile = zeilen.Zeilen[static_cast<std::size_t>(ort.Zeile)].Inhalt;
        auto zelle = Zelle(zeile, ort.Standspalte);
        if (!zelle || !IstNaechsteFassung(*zelle)) continue;
        // The places were computed from the original text and stay valid through the loop, since a
        // replacement adds neither lines nor columns.
        zeile = ErsetzeZelle(zeile, ort.Standspalte, neu);
        nachtrag.Kennungen.push_back(ort.Kennung);
    }
    // Text is filled only when at least one row changed; callers must check Kennungen before using
    // it.
    if (!nachtrag.Kennungen.empty()) nachtrag.Text = zeilen.Text();
    return nachtrag;
}

}  // namespace orvane::modell
