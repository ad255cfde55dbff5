// Sealed sources come from another computer: opening fails only with KryptoFehler, whatever the
// header and block fields claim, and never writes more than the stream carried.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "modell/bau/Quellsiegel.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const auto empfaenger = plattform::Schluessel::ErzeugeP256();
    static const auto absender = plattform::Base64::Kodiere(plattform::Schluessel::ErzeugeP256().OeffentlichDer());
    std::istringstream ein(std::string(reinterpret_cast<const char*>(daten), groesse));
    std::ostringstream aus;
    try {
        modell::Quellsiegel::EntschluesselnAsync(ein, aus, "k|a|b", empfaenger, absender);
        std::abort();  // nobody holds the sender's private key
    } catch (const plattform::KryptoFehler&) {
    }
    if (aus.str().size() > groesse) std::abort();
    return 0;
}
