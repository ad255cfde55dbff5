// Decomposition answers are AI output: reading never fails and keeps its bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modell/arbeit/Zerlegungen.h"
#include "plattform/Text.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    auto vorschlaege = modell::Zerlegungen::Lies(text);
    // The result must be non-null even for text that holds no proposal at all; an empty list is
    // the accepted answer then.
    if (!vorschlaege || vorschlaege->size() > modell::Zerlegungen::HoechstensVorschlaege) std::abort();
    for (const auto& v : *vorschlaege) {
        if (v.Titel.empty() || plattform::Text::IstLeer(v.Beschreibung) || !v.Dateien || !v.Braucht) std::abort();
        // An absent Fertig is fine, but a present one must hold more than blanks, so readers need
        // only test for presence.
        if (v.Fertig && plattform::Text::IstLeer(*v.Fertig)) std::abort();
    }
    return 0;
}
