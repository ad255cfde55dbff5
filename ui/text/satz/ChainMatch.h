#pragma once

// Chaining context format 3 (GSUB type 6 and GPOS type 8 alike): backtrack, input and lookahead
// coverages. The input must lie wholly in the list; backtrack glyphs before the start and
// lookahead glyphs past the end never match.

#include <cstdint>
#include <optional>

#include "plattform/BigEndianLeser.h"

namespace orvane::ui {

class ChainMatch {
public:
    struct Treffer {
        std::int32_t Eingabe = 0;   // input glyph count
        std::int64_t Records = 0;   // absolute offset of the lookup records
        std::int32_t Anzahl = 0;    // their number
    };

    // `deckung(offset, glyph)` is the coverage index search of the engine.
    template <class Glyph, class Deckung>
    static std::optional<Treffer> Format3(const plattform::BigEndianLeser& r, std::int64_t s, std::size_t p,
                                          std::size_t laenge, Glyph&& glyph, Deckung&& deckung) {
        const std::int32_t rueck = r.U16(s + 2);
        const std::int64_t rueckAb = s + 4;
        const std::int64_t einKopf = rueckAb + 2 * rueck;
        const std::int32_t ein = r.U16(einKopf);
        const std::int64_t einAb = einKopf + 2;
        const std::int64_t vorKopf = einAb + 2 * ein;
        const std::int32_t vor = r.U16(vorKopf);
        const std::int64_t vorAb = vorKopf + 2;
        const std::int64_t recKopf = vorAb + 2 * vor;
        if (ein == 0 || p + static_cast<std::size_t>(ein) > laenge) return std::nullopt;
        for (std::int32_t k = 0; k < ein; ++k)
            if (deckung(s + r.U16(einAb + 2 * k), glyph(p + static_cast<std::size_t>(k))) < 0)
                return std::nullopt;
        for (std::int32_t k = 0; k < rueck; ++k) {
            if (p < static_cast<std::size_t>(k) + 1) return std::nullopt;
            if (deckung(s + r.U16(rueckAb + 2 * k), glyph(p - 1 - static_cast<std::size_t>(k))) < 0)
                return std::nullopt;
        }
        for (std::int32_t k = 0; k < vor; ++k) {
            const std::size_t at = p + static_cast<std::size_t>(ein + k);
            if (at >= laenge || deckung(s + r.U16(vorAb + 2 * k), glyph(at)) < 0) return std::nullopt;
        }
        return Treffer{ein, recKopf + 2, r.U16(recKopf)};
    }
};

}  // namespace orvane::ui
