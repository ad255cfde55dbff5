// Product names, release numbers and the output of a release rule's "stand" step: the rules
// never raise, and what they accept satisfies them again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/arbeit/Fassungslauf.h"
#include "modell/arbeit/Versionsregeln.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    if (auto produkt = Versionsregeln::Produkt(text))
        if (Versionsregeln::Produkt(*produkt) != produkt) std::abort();
    if (auto teile = Versionsregeln::Teile(text)) {
        if (teile->empty() || teile->size() > Versionsregeln::HoechstensTeile) std::abort();
        for (auto teil : *teile)
            if (teil < 0 || teil > Versionsregeln::GroessterTeil) std::abort();
        Fassungslauf::Wunsch(text);
    }
    auto stand = Fassungslauf::StandAus(text);
    if (stand.Gefunden != (stand.Produkt && stand.Nummer)) std::abort();
    if (stand.Gefunden && (!Versionsregeln::Produkt(*stand.Produkt) || !Versionsregeln::Teile(*stand.Nummer)))
        std::abort();
    return 0;
}
