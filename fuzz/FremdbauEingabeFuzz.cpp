// Foreign-build inputs arrive through the central service: reading never fails, an input that
// reads is one the check accepts, and it yields command lines for every kind with fixed steps.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "modell/ModellJson.h"
#include "modell/bau/Fremdbau.h"
#include "modell/bau/Fremdisolation.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    for (const auto& art : Fremdbau::Arten()) {
        auto e = Fremdbau::Lies(art, text);
        if (!e) continue;
        if (Fremdbau::Pruefe(art, *e)) std::abort();
        if (!Fremdbau::Lies(art, ModellJson::Schreibe(*e))) std::abort();
        if (art == "vorschrift") continue;
        auto schritte = Fremdisolation::Schritte(art, *e, "/w/aus", "/w/bau", "fb", false);
        if (!schritte || schritte->empty()) std::abort();
        Fremdbau::Ausgabeordner(art, *e, "/w/quelle", "/w/aus", "/w/bau");
        Fremdisolation::Passt(art, *e, "X64");
        Fremdisolation::PasstMacos(art, *e, "Arm64");
    }
    Fremdbau::OhneQuelltext(text);
    return 0;
}
