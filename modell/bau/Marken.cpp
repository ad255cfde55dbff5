/*
 * Matches a marker at the start of a line in any letter case and hands back the trimmed remainder
 * of that line.
 */
#include "modell/bau/Marken.h"

#include "plattform/Text.h"

namespace orvane::modell {

using plattform::Text;

std::optional<std::string_view> Marken::NachAuchLeer(std::string_view zeile, std::string_view marke) {
    std::size_t inZeile = 0, inMarke = 0;
    while (inMarke < marke.size()) {
        if (inZeile >= zeile.size()) return std::nullopt;
        char32_t a = Text::NaechstesZeichen(zeile, inZeile);
        char32_t b = Text::NaechstesZeichen(marke, inMarke);
        // Each string keeps its own index, because the two case forms of a letter can differ in
        // byte length.
        if (a != b && Text::Gross(a) != Text::Gross(b)) return std::nullopt;
    }
    return Text::Getrimmt(zeile.substr(inZeile));
}

std::optional<std::string_view> Marken::Nach(std::string_view zeile, std::string_view marke) {
    auto rest = NachAuchLeer(zeile, marke);
    if (!rest || rest->empty()) return std::nullopt;
    return rest;
}

}  // namespace orvane::modell
