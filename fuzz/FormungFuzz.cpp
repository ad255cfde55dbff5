// A fixed mixed text (Latin with a mark, Hebrew, Arabic with a mark, Devanagari, Bengali, Thai,
// bidi controls, brackets at both levels, variation sequences and joiners) shaped over a fuzzed font: only font-data failures may escape, and every cluster
// indexes the text.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "plattform/Fehler.h"
#include "schriften/TrueTypeFont.h"
#include "ui/text/satz/MotorSpeicher.h"
#include "ui/text/satz/TextShaper.h"

using namespace orvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const std::vector<std::int32_t> text = {
        'f', 'f', 'i', ' ', 'A', 0x301, 'V', 0x5D0, 0x5D1, ' ', 0x628, 0x64E, 0x628, 0x644, 0x627, 0x200C, 0x628,
        ' ', 0x930, 0x94D, 0x915, 0x94D, 0x937, 0x93F, 0x995, 0x9CB, 0xE01, 0xE33, 0xE34, 0xE48, 0xE38, 0x202E,
        'a', 'b', 0x202C, 0x2067, 0x5D0, 0x2069, 0x1780, 0x17C1, 0x0B95, 0x0BCA, 0x0CCB, '(', 0x5D0, ')', 0x2764,
        0xFE0F, 0x31, 0xFE0F, 0x20E3, 0x1F3F3, 0xFE0F, 0x200D, 0x1F308, 0x908A, 0xE0100, 0xFE0F, 0x628, 0x200D};
    schriften::TrueTypeFont::Zeiger font;
    try {
        font = schriften::TrueTypeFont::ParseOwnedSfnt(std::vector<std::uint8_t>(daten, daten + groesse));
    } catch (const plattform::UngueltigeDaten&) {
        return 0;
    }
    for (std::int32_t level : {0, 1, -1}) {
        for (bool formen : {true, false}) {
            try {
                for (const auto& g : ui::TextShaper::ShapeVisual(text, font, level, formen))
                    if (g.Cluster < 0 || static_cast<std::size_t>(g.Cluster) >= text.size()) std::abort();
            } catch (const plattform::UngueltigeDaten&) {
            }
        }
    }
    // The font's engines go with it: memory kept past the input makes libFuzzer scan for leaks.
    font.reset();
    ui::MotorSpeicher::Fege();
    return 0;
}
