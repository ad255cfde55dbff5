/*
 * Turns dates into a running month number and back, so that steps across a year's end need no
 * special case, and prepares cell texts without allocating. `PlusMonate` relies on `MonatsAnfang`
 * for the range check.
 */
#include "ui/controls/Kalenderrechnung.h"

#include <algorithm>
#include <array>

#include "plattform/Text.h"

namespace orvane::ui {

std::optional<Datum> Kalenderrechnung::MonatsAnfang(std::int64_t jahrMonat, Datumsart art) {
    // The limits are January of year 1 (1 × 12 + 0 = 12) and December 9999 (119999).
    if (jahrMonat < 12 || jahrMonat > 9999 * 12 + 11) return std::nullopt;
    return Datum::Aus(static_cast<int>(jahrMonat / 12), static_cast<int>(jahrMonat % 12) + 1, 1, 0, 0, 0, art);
}

std::optional<Datum> Kalenderrechnung::PlusMonate(const Datum& tag, std::int64_t monate) {
    const auto anfang = MonatsAnfang(JahrMonat(tag) + monate, tag.Art());
    if (!anfang) return std::nullopt;
    const auto k = anfang->Kalender();
    // 31 January 2024 plus one month: the first is 1 February, min(31, 29) - 1 = 28 days are
    // added, giving 29 February.
    return anfang->PlusTage(std::min(tag.Tag(), Datum::TageImMonat(k.Jahr, k.Monat)) - 1);
}

std::u16string_view Kalenderrechnung::Zahl(int n) {
    struct Tabelle {
        std::array<std::array<char16_t, 2>, 53> Zeichen{};
        std::array<int, 53> Laenge{};
    };
    // The returned views point into this static table, so callers may keep them without copying.
    static const Tabelle tabelle = [] {
        Tabelle t;
        for (int i = 1; i <= 53; ++i) {
            auto& z = t.Zeichen[static_cast<std::size_t>(i - 1)];
            if (i < 10) {
                z[0] = static_cast<char16_t>(u'0' + i);
                t.Laenge[static_cast<std::size_t>(i - 1)] = 1;
            } else {
                z[0] = static_cast<char16_t>(u'0' + i / 10);
                z[1] = static_cast<char16_t>(u'0' + i % 10);
                t.Laenge[static_cast<std::size_t>(i - 1)] = 2;
            }
        }
        return t;
    }();
    if (n < 1 || n > 53) return {};
    const auto i = static_cast<std::size_t>(n - 1);
    return {tabelle.Zeichen[i].data(), static_cast<std::size_t>(tabelle.Laenge[i])};
}

int Kalenderrechnung::Utf16(std::string_view text, std::span<char16_t> ziel, bool gross) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t c = 0xFFFD;
        std::size_t laenge = 1;
        if (b < 0x80) c = b;
        else if ((b & 0xE0) == 0xC0) c = b & 0x1F, laenge = 2;
        else if ((b & 0xF0) == 0xE0) c = b & 0x0F, laenge = 3;
        else if ((b & 0xF8) == 0xF0) c = b & 0x07, laenge = 4;
        // A sequence cut off by the end of the text becomes U+FFFD and uses up one byte, which
        // keeps the loop below inside the text.
        if (i + laenge > text.size()) laenge = 1, c = 0xFFFD;
        for (std::size_t j = 1; j < laenge; ++j) {
            const auto f = static_cast<unsigned char>(text[i + j]);
            if ((f & 0xC0) != 0x80) {
                // Skips only the bytes before the one that does not fit, so that byte is decoded
                // afresh: C3 41 gives U+FFFD and then "A".
                laenge = j;
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (f & 0x3F);
        }
        i += laenge;
        if (gross) c = plattform::Text::Gross(c);
        // Beyond the 16-bit range a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600,
        // giving D83D and DE00. Space for both units is checked first, so no half pair is written;
        // units written earlier stay in `ziel` when -1 is returned.
        if (c >= 0x10000) {
            if (n + 2 > ziel.size()) return -1;
            c -= 0x10000;
            ziel[n++] = static_cast<char16_t>(0xD800 + (c >> 10));
            ziel[n++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            if (n + 1 > ziel.size()) return -1;
            ziel[n++] = static_cast<char16_t>(c);
        }
    }
    return static_cast<int>(n);
}

}  // namespace orvane::ui
