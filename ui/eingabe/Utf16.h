/*
 * Converts between UTF-8 and UTF-16 by way of scalar values: Aus splits those above U+FFFF into
 * surrogate pairs, JedesZeichen joins the pairs again, and NachUtf8 appends what it delivers.
 */
#pragma once

// UTF-16 views of UTF-8 text, where input counts in UTF-16 units (composition text and cursor).

#include <string>
#include <string_view>

#include "plattform/Text.h"

namespace orvane::ui::utf16 {

inline bool IstHoch(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IstTief(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

inline std::u16string Aus(std::string_view text) {
    std::u16string aus;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = plattform::Text::NaechstesZeichen(text, pos);
        if (c >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: the upper bits give 0x3D and so 0xD83D, the lower
            // ten give 0x200 and so 0xDE00.
            aus += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            aus += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            aus += static_cast<char16_t>(c);
        }
    }
    return aus;
}

// Scalar values of the units; a lone surrogate becomes U+FFFD.
template <class F>
void JedesZeichen(const std::u16string& einheiten, F f) {
    for (std::size_t i = 0; i < einheiten.size(); ++i) {
        const char16_t c = einheiten[i];
        // The length test comes before the look at the next unit. A high surrogate without a low
        // one behind it is replaced alone, and the next unit is still read by itself.
        if (IstHoch(c) && i + 1 < einheiten.size() && IstTief(einheiten[i + 1])) {
            f(static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (einheiten[i + 1] - 0xDC00)));
            ++i;
        } else if (IstHoch(c) || IstTief(c)) {
            f(plattform::Text::Ersatzzeichen);
        } else {
            f(static_cast<char32_t>(c));
        }
    }
}

inline std::string NachUtf8(const std::u16string& einheiten) {
    std::string aus;
    JedesZeichen(einheiten, [&](char32_t c) { plattform::Text::HaengeAn(aus, c); });
    return aus;
}

}  // namespace orvane::ui::utf16
