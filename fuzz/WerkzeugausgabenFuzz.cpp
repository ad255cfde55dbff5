// Output of the signing and notarisation tools (security's identity list, gpg's colon listing,
// notarytool's answer and log): the readers never throw and keep only well-formed identities.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "helfer/fremdbau/Fremdpaket.h"
#include "helfer/fremdbau/Signierkoffer.h"

using namespace orvane;
using helfer::Fremdpaket;
using helfer::Signierkoffer;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string text(reinterpret_cast<const char*>(daten), groesse);
    for (const auto& i : Signierkoffer::Identitaeten(text))
        if (i.Hash.size() != 40) std::abort();
    Signierkoffer::IstVertraut(text, "ABC");
    Signierkoffer::GpgBeschreibung(text);
    Fremdpaket::NotarAntwort(&text);
    Fremdpaket::NotarFehler("Invalid", text);
    return 0;
}
