/*
 * Classifies the position after each code point by looking only at its direct neighbours. Bestimme
 * walks the text and asks Regel for every position but the last, and Regel combines the character
 * predicates in a fixed order of priority. The predicates rest on literal ranges, on two sorted
 * lists with ASCII masks in front, or on the general category table. Nothing is kept between
 * calls.
 */
#include "ui/text/Zeilenumbruch.h"

#include <algorithm>
#include <array>

#include "plattform/Fehler.h"
#include "ui/text/satz/GeneralCategoryTable.h"

namespace orvane::ui {

namespace {

// Both lists must stay in ascending order, because Enthaelt searches them by bisection.
constexpr std::array<std::int32_t, 33> Schliessend{
    0x0021, 0x0029, 0x002C, 0x002E, 0x003A, 0x003B, 0x003F, 0x005D, 0x007D, 0x2019, 0x201D,
    0x203A, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019,
    0x301B, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF63};
constexpr std::array<std::int32_t, 22> Oeffnend{
    0x0028, 0x005B, 0x007B, 0x00A1, 0x00BF, 0x2018, 0x201C, 0x201E, 0x2039, 0x3008, 0x300A,
    0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0xFF08, 0xFF3B, 0xFF5B, 0xFF62};

template <std::size_t N>
bool Enthaelt(const std::array<std::int32_t, N>& sortiert, std::int32_t c) {
    return std::binary_search(sortiert.begin(), sortiert.end(), c);
}

// The ASCII members of a list as two 64-bit masks, since running text is mostly ASCII.
template <std::size_t N>
constexpr std::array<std::uint64_t, 2> Ascii(const std::array<std::int32_t, N>& liste) {
    std::array<std::uint64_t, 2> m{};
    for (auto c : liste)
        if (c < 0x80) m[static_cast<std::size_t>(c >> 6)] |= std::uint64_t{1} << (c & 63);
    return m;
}
constexpr auto SchliessendAscii = Ascii(Schliessend);
constexpr auto OeffnendAscii = Ascii(Oeffnend);

template <std::size_t N>
bool Enthaelt(const std::array<std::int32_t, N>& sortiert, const std::array<std::uint64_t, 2>& ascii, std::int32_t c) {
    // A negative value skips the masks, where it would index out of range, and is simply not found
    // by the search.
    if (c >= 0 && c < 0x80) return (ascii[static_cast<std::size_t>(c >> 6)] >> (c & 63)) & 1;
    return Enthaelt(sortiert, c);
}

}  // namespace

bool Zeilenumbruch::IstLeerraum(std::int32_t c) {
    // The no-break spaces U+00A0, U+2007 and U+202F are left out on purpose of the ranges, so no
    // line breaks after them.
    return c == 0x0009 || c == 0x0020 || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200A) || c == 0x205F || c == 0x3000;
}

bool Zeilenumbruch::IstHarterUmbruch(std::int32_t c) {
    return c == 0x000A || c == 0x000D || c == 0x2028 || c == 0x2029;
}

bool Zeilenumbruch::IstIdeogramm(std::int32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3040 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF66 && c <= 0xFF9F) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool Zeilenumbruch::IstSchliessend(std::int32_t c) { return Enthaelt(Schliessend, SchliessendAscii, c); }
bool Zeilenumbruch::IstOeffnend(std::int32_t c) { return Enthaelt(Oeffnend, OeffnendAscii, c); }

bool Zeilenumbruch::IstKombinierend(std::int32_t c) {
    // The skin-tone modifiers have category Sk, so the test on marks below would miss them.
    if (c >= 0x1F3FB && c <= 0x1F3FF) return true;
    GeneralCategory k = GeneralCategoryTable::Of(c);
    return k == GeneralCategory::Mn || k == GeneralCategory::Mc || k == GeneralCategory::Me;
}

bool Zeilenumbruch::IstBuchstabe(std::int32_t c) {
    GeneralCategory k = GeneralCategoryTable::Of(c);
    return k == GeneralCategory::Lu || k == GeneralCategory::Ll || k == GeneralCategory::Lt ||
           k == GeneralCategory::Lm || k == GeneralCategory::Lo;
}

Umbruch Zeilenumbruch::Regel(std::int32_t vorher, std::int32_t c, std::int32_t danach) {
    // CR LF counts as one break: the CR yields Kein and the LF after it Pflicht.
    if (c == 0x000D) return danach == 0x000A ? Umbruch::Kein : Umbruch::Pflicht;
    if (c == 0x000A || c == 0x2028 || c == 0x2029) return Umbruch::Pflicht;
    // Prohibitions come before the permissions below and win over them: an ideograph followed by
    // U+3002 stays with it. Since no break is allowed before white space, a run of spaces can only
    // be broken after its last one.
    if (IstHarterUmbruch(danach) || IstKombinierend(danach) || c == 0x200D || danach == 0x200D ||
        IstSchliessend(danach) || IstLeerraum(danach) || IstOeffnend(c))
        return Umbruch::Kein;
    // A hyphen needs letters on both sides, so "a-b" may break after it but "3-4" may not.
    bool bindestrich = c == 0x002D || c == 0x2010 || c == 0x2013;
    if (IstLeerraum(c) || c == 0x200B || (bindestrich && IstBuchstabe(vorher) && IstBuchstabe(danach)) ||
        IstIdeogramm(c) || IstIdeogramm(danach))
        return Umbruch::Erlaubt;
    return Umbruch::Kein;
}

void Zeilenumbruch::Bestimme(std::span<const std::int32_t> codepoints, std::span<Umbruch> nach) {
    if (nach.size() < codepoints.size())
        throw plattform::ArgumentFehler("Der Ergebnispuffer ist kürzer als der Text.");
    std::size_t n = codepoints.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The last code point has no successor to pass to Regel and always ends a line. "a b"
        // gives Kein, Erlaubt, Pflicht; an empty text writes nothing.
        if (i + 1 == n) {
            nach[i] = Umbruch::Pflicht;
            break;
        }
        nach[i] = Regel(i == 0 ? -1 : codepoints[i - 1], codepoints[i], codepoints[i + 1]);
    }
}

}  // namespace orvane::ui
