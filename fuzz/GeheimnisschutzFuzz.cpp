// Packages from the central service: opening a hostile package fails only with KryptoFehler.
#include <cstdint>
#include <cstdlib>

#include "modell/austausch/Geheimnisschutz.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"

using namespace orvane;

// Hands the input as an encrypted package to Entschluessele, together with a transfer record and
// keys kept in static locals, so the P-256 keys are generated once per process and not per input.
// Any exception but KryptoFehler leaves the function and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const auto eigener = plattform::Schluessel::ErzeugeP256();
    static const auto absender = plattform::Base64::Kodiere(plattform::Schluessel::ErzeugeP256().OeffentlichDer());
    static const modell::Geheimnis transfer{.Id = "1", .Von = "a", .An = "b", .Ziel = "eingang", .Name = "n"};
    try {
        modell::Geheimnisschutz::Entschluessele(plattform::ByteSicht(daten, groesse), transfer, eigener, absender);
    } catch (const plattform::KryptoFehler&) {
    }
    return 0;
}
