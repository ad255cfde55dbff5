// The text formatter over fuzzed text (any bytes, read as UTF-8), sections, paragraph options
// and widths, followed by every query and drawing. Only argument errors may escape, and every
// edge must be a number.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/attrappen/OpenTypeBauer.h"
#include "ui/grafik/Brush.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextZeichner.h"

using namespace orvane;

namespace {

// The font is built once, on the first call, and the same face is shared by every section of every
// input. Its nine advances cover glyph ids 0 to 8, so the ids in the cmap must stay within that
// range.
ui::Schrift::Zeiger Flaeche() {
    static const auto f = [] {
        std::map<std::int32_t, std::int32_t> cmap;
        // ASCII spreads over glyphs 1 to 5 so that neighbouring letters differ in width: 'A' is
        // 65, 65 % 5 is 0, which gives glyph 1 with advance 300.
        for (std::int32_t c = 0x20; c < 0x80; ++c) cmap[c] = 1 + c % 5;
        for (std::int32_t c = 0x5D0; c < 0x5EB; ++c) cmap[c] = 6;
        for (std::int32_t c = 0x621; c < 0x64B; ++c) cmap[c] = 7;
        // The combining acute accent maps to the one glyph whose advance is 0.
        cmap[0x301] = 8;
        return std::make_shared<ui::Schrift>(attrappen::Baue({.Cmap = cmap, .Advances = {500, 300, 400, 600, 700, 250, 550, 450, 0}}));
    }();
    return f;
}

// Half of all byte values give an awkward number (zero, negative, NaN or infinity); the rest give
// a plain size, from 4 * 0.75 = 3 up to 255 * 0.75 = 191.25.
double Wert(std::uint8_t b) {
    switch (b % 8) {
        case 0: return 0;
        case 1: return -1;
        case 2: return NAN;
        case 3: return INFINITY;
        default: return b * 0.75;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    if (groesse < 8) return 0;
    std::size_t pos = 0;
    // Past the end of the input this yields 0, so the option reads below need no length check of
    // their own.
    const auto lies = [&]() -> std::uint8_t { return pos < groesse ? daten[pos++] : 0; };
    std::vector<ui::TextAbschnitt> abschnitte(lies() % 4 + 1);
    for (auto& a : abschnitte) {
        // The remainder is computed as int, so lengths run from -2 to 21 and include invalid ones.
        a.Laenge = lies() % 24 - 2;
        a.Schrift = Flaeche();
        a.Groesse = Wert(lies());
        a.Kennung = lies() % 5 - 1;
        if (lies() % 3 == 0) a.ObjektBreite = Wert(lies()), a.ObjektHoehe = Wert(lies());
    }
    ui::AbsatzForm form;
    form.Einzug = Wert(lies());
    form.Zeilenhoehe = Wert(lies());
    form.HoeheErzwingen = lies() % 2 == 1;
    for (int i = lies() % 3; i > 0; --i) form.Aussparungen.push_back({Wert(lies()), Wert(lies()), Wert(lies()), Wert(lies())});
    const double breite = Wert(lies());
    const auto ausrichtung = static_cast<ui::TextAusrichtung>(lies() % 7);
    ui::TextFormatierer formatierer;
    formatierer.RechtsNachLinks = lies() % 2 == 1;
    // The text is whatever the options left over and may be empty; it has to be taken after the
    // last read, because pos marks its start.
    const std::string text(reinterpret_cast<const char*>(daten) + pos, groesse - pos);
    ui::TextLayout layout;
    try {
        layout = formatierer.Formatiere(text, abschnitte, ausrichtung, form, breite);
    } catch (const plattform::ArgumentFehler&) {
        return 0;
    }
    // Infinite edges pass, since the widths fed in may be infinite themselves; only NaN is
    // refused.
    for (std::size_t i = 0; i < layout.Links.size(); ++i)
        if (std::isnan(layout.Links[i]) || std::isnan(layout.Rechts[i])) std::abort();
    const auto einheiten = static_cast<std::int64_t>(layout.CodepointVon.size());
    std::vector<ui::Rect> rechtecke;
    // The stride keeps long texts to roughly 64 probes: 6400 units give steps of 100. Starting at
    // -1 also asks for a position before the text.
    const std::int64_t schritt = std::max<std::int64_t>(1, einheiten / 64);
    for (std::int64_t i = -1; i <= einheiten; i += schritt) {
        (void)layout.Caret(i);
        layout.Auswahl(i, einheiten - i, &rechtecke);
    }
    for (const auto& z : layout.Zeilen) {
        // The point lies just right of the line's end; an index equal to the unit count, after the
        // last unit, is a valid answer.
        const auto idx = layout.IndexBei(z.X + z.Breite + 1, z.Oben + 1);
        if (idx < 0 || idx > einheiten) std::abort();
    }
    ui::DrawingContext dc;
    dc.Gespiegelt = formatierer.RechtsNachLinks;
    ui::TextZeichner::DrawTextLayout(&dc, std::make_shared<ui::SolidColorBrush>(ui::Color{255, 0, 0, 0}), &layout, 3, 4);
    (void)dc.Close();
    return 0;
}
