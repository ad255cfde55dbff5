// What the operator types or pastes into the setup program, and the settings file others may have
// written: an address is either accepted in a form without trailing "/", user information, query
// or fragment, or refused with one of the three messages; an invitation link gives a checked
// address or nothing; any settings text reads as an object whose written form reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "einrichtung/Einladungsdatei.h"
#include "einrichtung/Einstellungsdatei.h"
#include "einrichtung/Pruefung.h"
#include "plattform/Json.h"

using namespace orvane;
using einrichtung::Pruefung;

namespace {

void PruefeAdresse(std::string_view text) {
    std::optional<std::string> meldung;
    const auto adresse = Pruefung::Normalisiere(text, meldung);
    if (adresse.has_value() == meldung.has_value()) std::abort();
    if (!adresse) {
        if (*meldung != Pruefung::AdresseFehlt && *meldung != Pruefung::NurHttps && *meldung != Pruefung::NurLokalHttp)
            std::abort();
        return;
    }
    if (adresse->empty() || adresse->back() == '/' || adresse->find_first_of("\\?#") != std::string::npos)
        std::abort();
    if (Pruefung::Normalisiert(*adresse) != adresse) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    PruefeAdresse(text);
    if (const auto einladung = einrichtung::Einladungsdatei::AusLink(text)) {
        if (Pruefung::Normalisiert(einladung->Dienst) != einladung->Dienst) std::abort();
    }
    const auto objekt = einrichtung::Einstellungsdatei::AusText(text);
    if (!objekt.is_object()) std::abort();
    if (einrichtung::Einstellungsdatei::AusText(plattform::Json::SchreibeKonfiguration(objekt)) != objekt) std::abort();
    return 0;
}
