// The release files the watchdog reads from the service and its data folder: manifests, the part
// selection, the release state and the heartbeat. None may raise; a manifest that passes writes
// a canonical form that reads back to a manifest that passes again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "modell/ressourcen/Fassungsmanifest.h"
#include "modell/ressourcen/Herzschlag.h"
#include "modell/ressourcen/Stand.h"
#include "modell/ressourcen/Teilauswahl.h"

using namespace orvane::modell;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    std::string_view text(reinterpret_cast<const char*>(daten), groesse);
    std::string fehler;
    if (auto manifest = Fassungsmanifest::Lies(text, fehler)) {
        if (!Fassungsmanifest::Lies(manifest->ZuJson(), fehler)) std::abort();
    } else if (fehler.empty()) {
        std::abort();
    }
    if (auto auswahl = Teilauswahl::Lies(text, fehler)) {
        for (const auto& eintrag : *auswahl->Ohne)
            if (!auswahl->Ausgeschlossen(eintrag) || !Fassungsmanifest::PfadSicher(eintrag)) std::abort();
    }
    auto stand = Stand::AusJson(text);
    if (!(Stand::AusJson(Stand::ZuJson(stand)).Aktiv == stand.Aktiv)) std::abort();
    (void)Herzschlag::AusJson(text);
    (void)Fassungsmanifest::PfadSicher(text);
    return 0;
}
