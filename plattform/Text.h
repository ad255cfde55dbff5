#pragma once

// Text is std::string holding UTF-8. Where the system counts characters (a cut to 100 characters,
// a length limit) it counts UTF-16 code units, as its peers do; cuts never split a code point.
// Letter case follows the invariant simple mappings of Unicode, never the locale.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

class Text {
public:
    static constexpr char32_t Ersatzzeichen = 0xFFFD;

    // Decodes the code point at `pos` and advances `pos`; malformed bytes give U+FFFD and advance
    // by one byte.
    static char32_t NaechstesZeichen(std::string_view text, std::size_t& pos);
    static void HaengeAn(std::string& ziel, char32_t zeichen);
    static bool IstGueltigesUtf8(std::string_view text);
    // UTF-16 little-endian bytes, without byte-order mark; malformed bytes become U+FFFD.
    static std::vector<std::uint8_t> Utf16Le(std::string_view text);
    // Replaces malformed sequences with U+FFFD.
    static std::string Bereinigt(std::string_view text);
    // The five characters special in XML and HTML as entity references; the apostrophe as
    // `apostroph` ("&apos;" for XML, "&#39;" for pages older readers show).
    static std::string Maskiert(std::string_view text, std::string_view apostroph = "&apos;");

    // Length in UTF-16 code units.
    static std::size_t Laenge(std::string_view text);
    // The longest prefix of at most `einheiten` UTF-16 code units that ends on a code point.
    static std::string_view Anfang(std::string_view text, std::size_t einheiten);
    // Text unchanged when it has at most `hoechstens` units, otherwise cut to `hoechstens - 1`
    // units followed by "…".
    static std::string Gekuerzt(std::string_view text, std::size_t hoechstens);

    static char32_t Gross(char32_t zeichen);
    static char32_t Klein(char32_t zeichen);
    static std::string Gross(std::string_view text);
    static std::string Klein(std::string_view text);

    // Ordinal comparison after invariant upper-casing of both sides; <0, 0, >0.
    static int VergleicheOhneFall(std::string_view a, std::string_view b);
    static bool GleichOhneFall(std::string_view a, std::string_view b);
    static bool BeginntOhneFall(std::string_view text, std::string_view anfang);
    static bool EndetOhneFall(std::string_view text, std::string_view ende);
    static bool EnthaeltOhneFall(std::string_view text, std::string_view teil);

    static bool IstLeerraum(char32_t zeichen);
    static std::string_view Getrimmt(std::string_view text);
    static std::string_view AnfangGetrimmt(std::string_view text);
    static std::string_view EndeGetrimmt(std::string_view text);
    static bool IstNullOderLeer(const std::optional<std::string>& text);  // null, empty or white space only
    static bool IstLeer(std::string_view text);

    static std::vector<std::string_view> Teile(std::string_view text, char trenner);

    // Invariant number forms. A floating-point number prints as the shortest text that reads
    // back to the same value, in fixed notation for exponents from -4 to 14 and otherwise as
    // mantissa, "E", sign and at least two exponent digits.
    static std::string Zahl(double wert);
    static std::optional<std::int64_t> LiesGanzzahl(std::string_view text);
    static std::optional<double> LiesKommazahl(std::string_view text);
};

}  // namespace orvane::plattform
