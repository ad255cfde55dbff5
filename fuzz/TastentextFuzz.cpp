// Gesture texts and menu header texts as they come from settings, resources and other
// applications: any bytes are read as text. No failure may escape; every parsed gesture prints
// back to the same gesture, and a plain text never outgrows its limit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plattform/Text.h"
#include "ui/eingabe/KeyGesture.h"
#include "ui/eingabe/NativesMenue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t laenge) {
    using namespace orvane::ui;
    const std::string_view text(reinterpret_cast<const char*>(daten), laenge);
    KeyGesture g;
    if (KeyGesture::TryParse(text, g)) {
        KeyGesture zurueck;
        if (g.Key == Key::None || !KeyGesture::TryParse(g.ToString(), zurueck) || !(zurueck == g)) std::abort();
        (void)KeyGesture::Anzeige(g, true);
        (void)KeyGesture::Anzeige(g, false, "it");
    }
    const auto z = NativesMenue::Zerlege(text);
    if (orvane::plattform::Text::Laenge(z.Klartext) > NativesMenue::Textlaenge) std::abort();
    if (z.HatZugriffstaste != (z.Zugriffszeichen != 0)) std::abort();
    return 0;
}
