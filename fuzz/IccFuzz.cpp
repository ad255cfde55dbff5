// ICC profiles and the transforms their tags allow. Only UngueltigeDaten escapes parsing; creating
// a transform may also refuse an empty lookup-table curve with ArgumentFehler. No conversion may
// give NaN.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "bilder/farbe/IccBackwardTransform.h"
#include "bilder/farbe/IccColorTransform.h"
#include "bilder/farbe/IccProfile.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder::farbe;

namespace {

// Sends every profile that parses through the forward and the backward transform for four
// rendering intents. Wandle covers both directions for one intent and passes each resulting number
// to this check, which aborts on NaN.
void PruefeZahl(double v) {
    if (std::isnan(v)) std::abort();
}

void Wandle(const IccProfile& profil, IccRenderingIntent intent) {
    // An ArgumentFehler from this Create leaves Wandle at once, so the backward transform is not
    // tried for that intent.
    if (auto hin = IccColorTransform::Create(profil, intent)) {
        std::vector<double> geraet(static_cast<std::size_t>(hin->InputChannels()));
        // All channels get the same value. The list includes -3.0 and NaN, so even a NaN channel
        // has to come out as a number.
        for (double v : {0.0, 0.37, 1.0, -3.0, std::nan("")}) {
            std::fill(geraet.begin(), geraet.end(), v);
            const auto xyz = hin->ToConnectionSpace(geraet);
            PruefeZahl(xyz.X);
            PruefeZahl(xyz.Y);
            PruefeZahl(xyz.Z);
        }
    }
    // The three coordinates differ: v = 2.0 asks for (2.0, 1.4, 0.6).
    if (auto zurueck = IccBackwardTransform::Create(profil, intent))
        for (double v : {0.0, 0.5, 0.9642, 2.0})
            for (double w : zurueck->FromConnectionSpace(v, v * 0.7, v * 0.3)) PruefeZahl(w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    try {
        const auto profil = IccProfile::Parse(std::span<const std::uint8_t>(daten, groesse));
        (void)profil.ToString();
        (void)profil.TextOf("desc");
        for (int intent = 0; intent < 4; ++intent) {
            // The try sits inside the loop so that one refused intent does not keep the remaining
            // ones from running.
            try {
                Wandle(profil, static_cast<IccRenderingIntent>(intent));
            } catch (const orvane::plattform::ArgumentFehler&) {
            }
        }
    } catch (const orvane::plattform::UngueltigeDaten&) {
    }
    return 0;
}
