// A font face over fuzzed file bytes: loading (plain, collection member, WOFF), attributes,
// drawable tests, every glyph outline and cached shaping. Only the loading errors may escape
// from `Laden`; everything after it answers without raising.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/text/Schrift.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::vector<std::uint8_t> bytes(daten, daten + groesse);
    static const std::vector<std::int32_t> text = {'f', 'i', ' ', 'A', 0x301, 0x5D0, 0x628, 0x644, 0x627, 0x930, 0x94D, 0xE33, 0x4E2D};
    std::int32_t anzahl = 1;
    try {
        anzahl = ui::Schrift::AnzahlInSammlung(bytes);
    } catch (const plattform::UngueltigeDaten&) {
        return 0;
    }
    for (std::int32_t i = 0; i < std::min(anzahl, 3); ++i) {
        ui::Schrift::Zeiger s;
        try {
            s = ui::Schrift::Laden(bytes, i);
        } catch (const plattform::UngueltigeDaten&) {
            continue;
        } catch (const plattform::ArgumentFehler&) {
            continue;
        } catch (const std::out_of_range&) {
            continue;
        }
        for (auto c : text) (void)s->KannZeichnen(c);
        const auto n = static_cast<std::uint32_t>(std::min(s->Font->GlyphCount, 300));
        for (std::uint32_t g = 0; g <= n; ++g) {
            std::shared_ptr<ui::PathGeometry> umriss;
            if (s->TryGetGlyphOutline(g, umriss) && !umriss) std::abort();
        }
        for (std::int32_t richtung : {0, 1}) {
            const auto erst = s->Forme(text, richtung);
            if (s->Forme(text, richtung) != erst) std::abort();
        }
    }
    return 0;
}
