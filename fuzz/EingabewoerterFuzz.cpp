// What agents type besides identifiers: order numbers, trigger and urgency words, answer
// suggestions, prerequisite lists and plan headings. Nothing raises, and what is read fits its rule.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/arbeit/AufgabenZusatz.h"
#include "modell/bau/Verbund.h"
#include "modell/mcp/Auftraege.h"
#include "modell/mcp/Fassungsanstoss.h"
#include "modell/mcp/Plaene.h"
#include "plattform/Text.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    if (auto n = Verbund::LiesNummer(text)) {
        if (n->Nr <= 0 || (n->Knoten && n->Knoten->size() != 2)) std::abort();
    }
    Fassungsanstoss::Art(text);
    Dringlichkeiten::Aus(text);
    for (const auto& v : Fragen::VorschlaegeAus(text))
        if (v.empty() || v.find('|') != std::string::npos) std::abort();
    std::vector<Aufgabe> aufgaben{{.Kennung = "27.4", .Titel = "Fenster"}};
    auto [kennungen, offen] = AufgabenZusatz::KennungenAus(text, aufgaben);
    AufgabenZusatz::OhneEntfernte(kennungen, text);
    if (auto name = Plaene::NameAusUeberschrift(text, "27"))
        if (name->empty() || orvane::plattform::Text::Laenge(*name) > 60) std::abort();
    Plaene::Benenne(text.substr(0, 20), text, text, aufgaben);
    return 0;
}
