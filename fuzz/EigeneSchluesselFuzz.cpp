// The key file rechnerschluessel.pem: reading may only fail with UngueltigeDaten (not two blocks)
// or KryptoFehler (a block that is no P-256 PKCS#8 key), and a pair that was read writes a file
// that reads back to the same public keys.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "kunde/EigeneSchluessel.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    const std::string_view text(reinterpret_cast<const char*>(daten), laenge);
    try {
        auto paar = kunde::EigeneSchluessel::AusText(text, "rechnerschluessel.pem");
        auto wieder = kunde::EigeneSchluessel::AusText(paar.AlsText(), "rechnerschluessel.pem");
        if (!(wieder.Oeffentlich("pc") == paar.Oeffentlich("pc"))) std::abort();
    } catch (const plattform::UngueltigeDaten&) {
    } catch (const plattform::KryptoFehler&) {
    }
    return 0;
}
