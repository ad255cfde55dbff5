// Roadmap files are written by people and agents. The updaters never fail on them, count cells
// exactly as the reader does, and a rewrite touches no line but the row's own.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/arbeit/RoadmapLeser.h"
#include "modell/arbeit/Roadmapnachtrag.h"
#include "modell/arbeit/Roadmapzeilen.h"
#include "plattform/Text.h"

using namespace orvane::modell;

namespace {

std::string OhneEscape(std::string text) {
    for (std::size_t pos = 0; (pos = text.find("\\|", pos)) != std::string::npos; ++pos) text.erase(pos, 1);
    return text;
}

// Only the line of the place may differ.
void PruefeNurZeile(const Roadmapzeilen& vorher, const std::string& nachher, std::int32_t zeile) {
    auto danach = Roadmapzeilen::Teile(nachher);
    if (danach.Bom != vorher.Bom || danach.Zeilen.size() != vorher.Zeilen.size()) std::abort();
    for (std::size_t i = 0; i < vorher.Zeilen.size(); ++i) {
        if (danach.Zeilen[i].Ende != vorher.Zeilen[i].Ende) std::abort();
        if (static_cast<std::int32_t>(i) != zeile && danach.Zeilen[i].Inhalt != vorher.Zeilen[i].Inhalt) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    auto zeilen = Roadmapzeilen::Teile(text);
    for (const auto& zeile : zeilen.Zeilen) {
        // A blank line is no table row: the reader gives it one empty cell, the updaters none.
        if (orvane::plattform::Text::IstLeer(zeile.Inhalt)) {
            if (Roadmapnachtrag::Zelle(zeile.Inhalt, 0)) std::abort();
            continue;
        }
        auto zellen = RoadmapLeser::Zellen(zeile.Inhalt);
        // A lone "|" has no cell for the updaters; the reader stands one empty cell in for it.
        if (!Roadmapnachtrag::Zelle(zeile.Inhalt, 0)) {
            if (zellen != std::vector<std::string>{""}) std::abort();
            continue;
        }
        // Each lookup scans the whole line: the first and the last cells are where counting can
        // go wrong, and checking every cell of a line of thousands would make the target quadratic.
        for (std::size_t i = 0; i < zellen.size(); ++i) {
            if (i == 32 && zellen.size() > 64) i = zellen.size() - 32;
            auto zelle = Roadmapnachtrag::Zelle(zeile.Inhalt, static_cast<std::int32_t>(i));
            if (!zelle || OhneEscape(*zelle) != zellen[i]) std::abort();
        }
        if (Roadmapnachtrag::Zelle(zeile.Inhalt, static_cast<std::int32_t>(zellen.size()))) std::abort();
    }

    auto orte = RoadmapLeser::Orte(text, "b");
    if (orte.empty()) return 0;
    if (auto neu = Roadmapnachtrag::Fertig(text, "b", orte.front().Kennung)) PruefeNurZeile(zeilen, *neu, orte.front().Zeile);
    std::vector<std::string> kennungen;
    for (const auto& ort : orte) kennungen.push_back(ort.Kennung);
    auto offen = Roadmapnachtrag::Offen(text, "b");
    auto nachtrag = Roadmapnachtrag::Fassung(text, "b", "1.2", kennungen);
    if (nachtrag.Kennungen != offen) std::abort();
    if (nachtrag.Text && !Roadmapnachtrag::Offen(*nachtrag.Text, "b").empty()) std::abort();
    return 0;
}
