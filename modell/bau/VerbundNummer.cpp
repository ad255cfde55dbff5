/*
 * Reads a typed order number in one pass: trims it, drops each leading '#', splits off a node code
 * at the first '-' and accepts nothing but digits after that.
 */
#include "modell/bau/Verbund.h"

#include <limits>

#include "plattform/Text.h"

namespace orvane::modell {

std::optional<Verbund::Nummer> Verbund::LiesNummer(std::optional<std::string_view> text) {
    std::string_view rest = plattform::Text::Getrimmt(text.value_or(""));
    while (rest.starts_with('#')) rest.remove_prefix(1);
    Nummer nummer;
    if (std::size_t strich = rest.find('-'); strich != std::string_view::npos) {
        std::string_view knoten = rest.substr(0, strich);
        if (knoten.size() != 2 || knoten[0] < 'a' || knoten[0] > 'z' || knoten[1] < 'a' || knoten[1] > 'z')
            return std::nullopt;
        nummer.Knoten = std::string(knoten);
        rest.remove_prefix(strich + 1);
    }
    if (rest.empty()) return std::nullopt;
    std::int64_t nr = 0;
    for (char z : rest) {
        if (z < '0' || z > '9') return std::nullopt;
        // Tests before multiplying, because signed overflow is undefined: with 922337203685477580
        // read so far, a final 7 still fits, while an 8 returns null.
        if (nr > (std::numeric_limits<std::int64_t>::max() - (z - '0')) / 10) return std::nullopt;
        nr = nr * 10 + (z - '0');
    }
    if (nr <= 0) return std::nullopt;
    nummer.Nr = nr;
    return nummer;
}

}  // namespace orvane::modell
