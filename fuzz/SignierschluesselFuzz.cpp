// Key records come out of sealed files from another computer: reading fails only with
// KryptoFehler, and a key that reads has a known kind and a valid notarisation key.
#include <cstdint>
#include <cstdlib>

#include "modell/bau/Signierschluessel.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    try {
        auto schluessel = modell::Signierschluessel::Entpacken(plattform::ByteSicht(daten, groesse));
        if (schluessel.Art() != "pkcs12" && schluessel.Art() != "gpg") std::abort();
        if (schluessel.Daten().size() > groesse) std::abort();
        const auto& notar = schluessel.Notar();
        if (notar && modell::Notarschluessel::Pruefe(notar->KeyId, notar->Issuer)) std::abort();
    } catch (const plattform::KryptoFehler&) {
    }
    return 0;
}
