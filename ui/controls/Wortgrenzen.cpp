/*
 * Moves a caret through UTF-16 text by grapheme cluster and by word. Forward steps ask the
 * segmenter for the length of one cluster; backward steps go through Sammle, which measures
 * forwards from a safe point and lists the cluster starts before the position. The word moves
 * compare the classes of neighbouring clusters and treat line breaks as stops. Positions count
 * UTF-16 units, and no state is kept between calls.
 */
#include "ui/controls/Wortgrenzen.h"

#include <algorithm>

#include "ui/text/satz/GeneralCategoryTable.h"
#include "ui/text/satz/GraphemeSegmenter.h"

namespace orvane::ui {

namespace {

bool istUmbruch(char16_t c) { return c == u'\r' || c == u'\n'; }

// Unicode White_Space (PropList.txt); the set has not changed since Unicode 6.3.
bool istLeerraum(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

// Keeps indexing in range, as substr throws for a start past the end. The end itself remains a
// valid caret position.
std::int32_t Wortgrenzen::begrenzt(std::u16string_view text, std::int32_t i) {
    return std::clamp<std::int32_t>(i, 0, static_cast<std::int32_t>(text.size()));
}

Zeichenart Wortgrenzen::Von(char32_t c) {
    // Tested before istLeerraum, whose range 0x09 to 0x0D holds both break characters too.
    if (c == U'\r' || c == U'\n') return Zeichenart::Umbruch;
    if (istLeerraum(c)) return Zeichenart::Leerraum;
    using G = GeneralCategory;
    switch (GeneralCategoryTable::Of(static_cast<std::int32_t>(c))) {
        case G::Lu: case G::Ll: case G::Lt: case G::Lm: case G::Lo:
        case G::Mn: case G::Mc: case G::Me:
        case G::Nd: case G::Nl: case G::No:
        case G::Cf: case G::Pc:
            // The underscore (Pc) and the zero-width joiner (Cf) thus stay inside a word, while an
            // apostrophe (Po) falls to the default and splits it.
            return Zeichenart::Wortzeichen;
        default:
            return Zeichenart::Satzzeichen;
    }
}

Zeichenart Wortgrenzen::Art(std::u16string_view text, std::int32_t i) {
    i = begrenzt(text, i);
    if (static_cast<std::size_t>(i) >= text.size()) return Zeichenart::Satzzeichen;
    const char16_t a = text[static_cast<std::size_t>(i)];
    char32_t c = a;
    if (a >= 0xD800 && a <= 0xDBFF && static_cast<std::size_t>(i) + 1 < text.size() &&
        text[static_cast<std::size_t>(i) + 1] >= 0xDC00 && text[static_cast<std::size_t>(i) + 1] <= 0xDFFF) {
        // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        c = 0x10000 + ((static_cast<char32_t>(a) - 0xD800) << 10) + (text[static_cast<std::size_t>(i) + 1] - 0xDC00);
    } else if (a >= 0xD800 && a <= 0xDFFF) {
        // Half a pair is classed as U+FFFD, a symbol, hence Satzzeichen.
        c = 0xFFFD;
    }
    return Von(c);
}

std::int32_t Wortgrenzen::GraphemBreite(std::u16string_view text, std::int32_t i) {
    i = begrenzt(text, i);
    const auto n = GraphemeSegmenter::FirstClusterLength(text.substr(static_cast<std::size_t>(i)));
    // At least 1, so that loops stepping by this width move on.
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(n));
}

std::int32_t Wortgrenzen::NaechsteGrenze(std::u16string_view text, std::int32_t i) {
    const auto laenge = static_cast<std::int32_t>(text.size());
    if (i >= laenge) return laenge;
    i = begrenzt(text, i);
    return std::min(laenge, i + GraphemBreite(text, i));
}

std::int32_t Wortgrenzen::Sammle(std::u16string_view text, std::int32_t i, Anfaenge& anfaenge) {
    i = begrenzt(text, i);
    const std::int32_t von = std::max(0, i - Fenster);
    std::int32_t start = von;
    bool umbruch = false;
    for (std::int32_t k = i - 1; k >= von; --k) {
        if (istUmbruch(text[static_cast<std::size_t>(k)])) {
            start = k;
            // CR LF is one cluster, so the start moves back to the CR even if that lies one unit
            // before the window.
            if (text[static_cast<std::size_t>(k)] == u'\n' && k > 0 && text[static_cast<std::size_t>(k) - 1] == u'\r') --start;
            umbruch = true;
            break;
        }
    }
    // The window may open on the second half of a pair; measuring starts after it.
    if (!umbruch && von > 0 && text[static_cast<std::size_t>(von)] >= 0xDC00 && text[static_cast<std::size_t>(von)] <= 0xDFFF)
        ++start;
    std::int32_t n = 0;
    for (std::int32_t p = start; p < i && static_cast<std::size_t>(n) < anfaenge.size(); p = NaechsteGrenze(text, p))
        anfaenge[static_cast<std::size_t>(n++)] = p;
    return n;
}

// For "e", U+0301, "x" and i = 3 the starts are 0 and 2, so the result is 2.
std::int32_t Wortgrenzen::VorigeGrenze(std::u16string_view text, std::int32_t i) {
    i = begrenzt(text, i);
    if (i == 0) return 0;
    Anfaenge anfaenge;
    const std::int32_t n = Sammle(text, i, anfaenge);
    return n > 0 ? anfaenge[static_cast<std::size_t>(n) - 1] : i - 1;
}

std::int32_t Wortgrenzen::ZurueckSolange(std::u16string_view text, std::int32_t i, Zeichenart klasse) {
    std::int32_t pos = begrenzt(text, i);
    Anfaenge anfaenge;
    while (pos > 0) {
        const std::int32_t n = Sammle(text, pos, anfaenge);
        if (n == 0) return pos;
        for (std::int32_t k = n - 1; k >= 0; --k) {
            if (Art(text, anfaenge[static_cast<std::size_t>(k)]) != klasse)
                return k == n - 1 ? pos : anfaenge[static_cast<std::size_t>(k) + 1];
        }
        // The whole window was of this class: go on from its first start, which lies before pos,
        // so the loop ends.
        pos = anfaenge[0];
    }
    return 0;
}

// Skips the run at i and the white space after it: "foo  bar" from 0 gives 5. A break is a step of
// its own.
std::int32_t Wortgrenzen::NaechstesWort(std::u16string_view text, std::int32_t i) {
    const auto laenge = static_cast<std::int32_t>(text.size());
    i = begrenzt(text, i);
    if (i >= laenge) return laenge;
    const Zeichenart k = Art(text, i);
    if (k == Zeichenart::Umbruch) return NaechsteGrenze(text, i);
    std::int32_t p = i;
    if (k != Zeichenart::Leerraum)
        while (p < laenge && Art(text, p) == k) p = NaechsteGrenze(text, p);
    while (p < laenge && Art(text, p) == Zeichenart::Leerraum) p = NaechsteGrenze(text, p);
    return p;
}

std::int32_t Wortgrenzen::VorigesWort(std::u16string_view text, std::int32_t i) {
    i = begrenzt(text, i);
    const std::int32_t c = ZurueckSolange(text, i, Zeichenart::Leerraum);
    if (c == 0) return 0;
    const std::int32_t p = VorigeGrenze(text, c);
    const Zeichenart k = Art(text, p);
    if (k != Zeichenart::Umbruch) return ZurueckSolange(text, c, k);
    // A break halts the move at the start of the line and is stepped over only from there: in "a\n
    // b", 4 gives 2 and 2 gives 1.
    return c == i ? p : c;
}

std::pair<std::int32_t, std::int32_t> Wortgrenzen::WortBei(std::u16string_view text, std::int32_t i) {
    const auto laenge = static_cast<std::int32_t>(text.size());
    if (laenge == 0) return {0, 0};
    i = begrenzt(text, i);
    // With i + 1 as the limit, the last cluster before it is the one that holds i.
    std::int32_t p = i == laenge ? VorigeGrenze(text, laenge) : VorigeGrenze(text, i + 1);
    Zeichenart k = Art(text, p);
    // On a break the run before it is taken: "ab\ncd" at 2 gives {0, 2}. On an empty line the
    // range is empty.
    if (k == Zeichenart::Umbruch) {
        if (p == 0) return {0, 0};
        const std::int32_t vor = VorigeGrenze(text, p);
        if (Art(text, vor) == Zeichenart::Umbruch) return {p, p};
        p = vor;
        k = Art(text, p);
    }
    // Starts behind the cluster at p so that the walk back includes it.
    const std::int32_t anfang = ZurueckSolange(text, NaechsteGrenze(text, p), k);
    std::int32_t ende = p;
    while (ende < laenge && Art(text, ende) == k) ende = NaechsteGrenze(text, ende);
    return {anfang, ende};
}

}  // namespace orvane::ui
