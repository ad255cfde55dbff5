#pragma once

// The tokenizer of the date and time pattern language. Field letters d, M, y, H, h, m, s and t
// form runs up to their longest field (a longer run splits); an apostrophe or double quote quotes
// up to the same quote again (or the end); a backslash makes the next character literal; a
// percent sign before a field letter makes a one-letter field and vanishes otherwise; every
// other character stands for itself.
//
// The tokenizer lives in the header: formatting calls it once per token, and inlined there it
// costs a few comparisons per character.

#include <optional>
#include <string_view>

#include "ui/controls/Musterteil.h"

namespace orvane::ui {

class Musterzerleger {
public:
    // The token that starts at `pos`, advancing `pos` past it; nothing at or past the end. In
    // long-year mode a run of y has no limit.
    static std::optional<Musterteil> Naechster(std::string_view muster, std::size_t& pos, bool langeJahre = false);

    static constexpr bool IstFeld(char32_t zeichen) {
        switch (zeichen) {
            case U'd': case U'M': case U'y': case U'H': case U'h': case U'm': case U's': case U't':
                return true;
            default:
                return false;
        }
    }
    // A character that is a one-character literal by itself: no field letter, quote, backslash
    // or percent sign, and no start of a multi-byte sequence.
    static constexpr bool IstSchlicht(char zeichen) {
        return static_cast<unsigned char>(zeichen) < 0x80 && !IstFeld(static_cast<unsigned char>(zeichen)) &&
               zeichen != '\'' && zeichen != '"' && zeichen != '\\' && zeichen != '%';
    }
    // 4 for d and M, 5 for y, 2 for the other field letters.
    static constexpr int MaxLauf(char32_t zeichen) {
        if (zeichen == U'd' || zeichen == U'M') return 4;
        if (zeichen == U'y') return 5;
        return 2;
    }

private:
    // The byte length of the UTF-8 sequence at `pos`, so a literal never splits a character.
    static std::size_t zeichenLaenge(std::string_view muster, std::size_t pos) {
        return static_cast<unsigned char>(muster[pos]) < 0x80 ? 1 : mehrbyteLaenge(muster, pos);
    }
    static std::size_t mehrbyteLaenge(std::string_view muster, std::size_t pos);
};

inline std::optional<Musterteil> Musterzerleger::Naechster(std::string_view muster, std::size_t& pos,
                                                            bool langeJahre) {
    if (pos >= muster.size()) return std::nullopt;
    Musterteil teil;
    teil.Anfang = pos;
    const char c = muster[pos];
    if (IstFeld(static_cast<unsigned char>(c))) {
        const bool unbegrenzt = langeJahre && c == 'y';
        const auto grenze = static_cast<std::size_t>(MaxLauf(static_cast<unsigned char>(c)));
        std::size_t ende = pos + 1;
        while (ende < muster.size() && muster[ende] == c && (unbegrenzt || ende - pos < grenze)) ++ende;
        teil.IstFeld = true;
        teil.Buchstabe = c;
        teil.Anzahl = static_cast<int>(ende - pos);
        pos = ende;
    } else if (c == '\'' || c == '"') {
        const std::size_t schluss = muster.find(c, pos + 1);
        teil.TextAnfang = pos + 1;
        teil.TextEnde = schluss == std::string_view::npos ? muster.size() : schluss;
        pos = schluss == std::string_view::npos ? muster.size() : schluss + 1;
    } else if (c == '\\') {
        if (pos + 1 >= muster.size()) {
            teil.TextAnfang = pos;
            teil.TextEnde = pos + 1;
            pos += 1;
        } else {
            teil.TextAnfang = pos + 1;
            teil.TextEnde = pos + 1 + zeichenLaenge(muster, pos + 1);
            pos = teil.TextEnde;
        }
    } else if (c == '%') {
        if (pos + 1 < muster.size() && IstFeld(static_cast<unsigned char>(muster[pos + 1]))) {
            teil.IstFeld = true;
            teil.Buchstabe = muster[pos + 1];
            teil.Anzahl = 1;
            pos += 2;
        } else {
            teil.TextAnfang = teil.TextEnde = pos + 1;
            pos += 1;
        }
    } else {
        teil.TextAnfang = pos;
        teil.TextEnde = pos + zeichenLaenge(muster, pos);
        pos = teil.TextEnde;
    }
    teil.Ende = pos;
    return teil;
}

}  // namespace orvane::ui
