// What hosts and other applications hand the input side: paths of dropped files and folders,
// composition text with its caret, and raw event sequences driven through an input manager.
// No failure may escape.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/Pfaddatei.h"
#include "ui/eingabe/Ziehordner.h"
#include "ui/elemente/FrameworkElement.h"

namespace {

using namespace orvane::ui;

// Passes the input as one string through the path, drag-folder and composition helpers, then
// replays the same bytes as events on a root with one focusable child. A single manager takes the
// whole sequence, so an event meets whatever state the earlier ones left. Leser cuts the bytes
// into event fields; a failed check or an exception during the replay traps, which the fuzzer
// records as a crash.
class Flaeche : public FrameworkElement {
    ORVANE_UI_TYP(Flaeche, FrameworkElement)

protected:
    Groesse MeasureOverride(double, double) override { return Groesse{50, 50}; }
};

struct Leser {
    const std::uint8_t* p;
    std::size_t rest;
    // Gives 0 once the input is used up, so an event cut short still gets all its fields.
    std::uint8_t Byte() {
        if (rest == 0) return 0;
        --rest;
        return *p++;
    }
    // Even values from -256 to 254, so points fall inside and outside the 100 x 100 root; byte
    // 0xFF gives -2.
    double Zahl() { return static_cast<double>(static_cast<std::int8_t>(Byte())) * 2; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string text(reinterpret_cast<const char*>(daten), groesse);
    std::string normal;
    if (Pfaddatei::Normalisiere(text, normal) && (normal.empty() || normal.front() != '/')) __builtin_trap();
    Ziehordner::IstMarke(text);
    Ziehordner::Kennung(text);
    std::int32_t cursor = 0;
    // Any 32-bit value can arise here, negative ones too, yet the event must report a caret of at
    // least 0.
    if (groesse >= 4) std::memcpy(&cursor, daten, 4);
    const auto k = EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, text, cursor, 0);
    if (k.KompositionsCursor < 0) __builtin_trap();

    auto wurzel = std::make_shared<Flaeche>();
    auto kind = std::make_shared<Flaeche>();
    kind->SetValue(UIElement::FocusableProperty(), true);
    wurzel->AddVisualChild(kind);
    wurzel->Measure(100, 100);
    wurzel->Arrange(0, 0, 100, 100);
    // Takes a bare pointer; wurzel is declared earlier and so outlives the manager.
    EingabeVerwaltung verwaltung(wurzel.get());
    Leser l{daten, groesse};
    while (l.rest > 0) {
        const auto art = static_cast<EingabeArt>(l.Byte() % 17);
        const std::uint32_t id = l.Byte() % 20;
        const auto tasten = static_cast<ZeigerTasten>(l.Byte() & 31);
        const double x = l.Zahl(), y = l.Zahl();
        try {
            switch (art) {
                case EingabeArt::ZeigerRad:
                    verwaltung.Verarbeite(EingabeEreignis::Rad(id, ModifierKeys::None, 0, x, y, x, y));
                    break;
                case EingabeArt::TasteGedrueckt:
                case EingabeArt::TasteLosgelassen:
                    verwaltung.Verarbeite(EingabeEreignis::Taste(art == EingabeArt::TasteGedrueckt,
                                                                 static_cast<Key>(id % 119), ModifierKeys::None, false, 0, 0));
                    break;
                default:
                    // Kinds above 5 without a case of their own send nothing, but their bytes are
                    // consumed.
                    if (static_cast<int>(art) <= 5)
                        verwaltung.Verarbeite(EingabeEreignis::Zeiger(art, id, static_cast<ZeigerArt>(id % 3), tasten,
                                                                      tasten, ModifierKeys::None, 0, x, y, 1));
                    break;
            }
        } catch (...) {
            __builtin_trap();
        }
    }
    return 0;
}
