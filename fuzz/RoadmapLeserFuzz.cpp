// Roadmap files of a repository: the reader never fails, every place names a task of the result
// and a line of the text, and the line splitter gives the text back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/arbeit/RoadmapLeser.h"
#include "modell/arbeit/Roadmapzeilen.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    auto zeilen = modell::Roadmapzeilen::Teile(text);
    if (zeilen.Text() != text) std::abort();

    std::vector<modell::RoadmapOrt> orte;
    auto ergebnis = modell::RoadmapLeser::Lies(text, "p", "K", &orte);
    if (!ergebnis.Aufgaben || !ergebnis.Unerkannt || !ergebnis.Zusaetze) std::abort();
    if (orte.size() != ergebnis.Aufgaben->size()) std::abort();
    for (std::size_t i = 0; i < orte.size(); ++i) {
        if (orte[i].Kennung != ergebnis.Aufgaben->at(i).Kennung) std::abort();
        if (orte[i].Zeile < 0 || static_cast<std::size_t>(orte[i].Zeile) >= zeilen.Zeilen.size()) std::abort();
    }
    return 0;
}
