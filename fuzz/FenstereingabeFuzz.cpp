// Window messages and input-method strings as the system hands them to the Windows host: every
// 16 bytes are one message (message, wParam, lParam, extra) for the translator, the units go
// through the surrogate pairing, and the whole input as UTF-16 through the composition-text cut.
// Nothing may escape and every record must stay in its ranges.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/hosts/windows/Uebersetzer.h"
#include "ui/hosts/windows/Zeichenpuffer.h"

using namespace orvane::ui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    Zeichenpuffer puffer;
    for (std::size_t i = 0; i + 16 <= groesse; i += 16) {
        std::uint32_t teile[4];
        std::memcpy(teile, daten + i, sizeof teile);
        const auto msg = 0x100 + (teile[0] % 0x160);
        const auto w = static_cast<Uebersetzer::WPARAM>(teile[1]);
        const auto l = static_cast<Uebersetzer::LPARAM>(static_cast<std::int32_t>(teile[2]));
        const double skalierung = Uebersetzer::SkalierungAusDpi(teile[3] & 0xFFFF);
        const auto pruefe = [](const std::optional<EingabeEreignis>& e) {
            if (!e) return;
            if (!(e->Druck >= 0 && e->Druck <= 1) || !std::isfinite(e->Position.X) || std::abs(e->RadY) > 100) std::abort();
        };
        pruefe(Uebersetzer::Tastatur(msg, w, l, ModifierKeys::None, 0));
        pruefe(Uebersetzer::Maus(msg, w, l, ModifierKeys::None, 0, skalierung));
        pruefe(Uebersetzer::Rad(msg, w, ModifierKeys::None, 0, teile[2] & 0xFFFF, teile[2] >> 16, skalierung));
        pruefe(Uebersetzer::Zeiger(msg, teile[1] & 0xFFFF, teile[3] >> 16, teile[2], teile[3] & 0xF, ModifierKeys::None,
                                   0, 0, 0, skalierung, Uebersetzer::Stiftdruck(teile[1], teile[2], teile[3] & 1)));
        if (Uebersetzer::Pixel(static_cast<double>(static_cast<std::int32_t>(teile[2])) / 7) < 1) std::abort();
        puffer.Nimm(static_cast<char16_t>(teile[1]));
    }
    std::u16string einheiten(groesse / 2, u'\0');
    if (!einheiten.empty()) std::memcpy(einheiten.data(), daten, einheiten.size() * 2);
    const int n = static_cast<int>(einheiten.size());
    Uebersetzer::KompositionsText(einheiten.data(), n, n, n > 0 ? daten[0] : 0);
    return 0;
}
