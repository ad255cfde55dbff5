// Invitation files and links come from whoever handed them out: the readers never fail, and what
// they accept has a code of 1 to 100 characters.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/austausch/EinladungDatei.h"
#include "plattform/Text.h"

using namespace orvane;

namespace {

std::optional<std::string> Pruefe(std::string_view adresse) {
    if (adresse.rfind("https://", 0) == 0) return std::string(adresse);
    return std::nullopt;
}

void Gueltig(const std::optional<modell::EinladungDatei>& e) {
    if (!e) return;
    auto laenge = plattform::Text::Laenge(e->Code);
    if (laenge < 1 || laenge > 100 || e->Dienst.rfind("https://", 0) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    Gueltig(modell::EinladungDatei::AusLink(text, Pruefe));
    Gueltig(modell::EinladungDatei::AusText(text, Pruefe));
    return 0;
}
