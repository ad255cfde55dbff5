/*
 * Decodes UTF-8 one code point at a time and builds measuring, cutting, case mapping, comparing,
 * trimming and UTF-16 output on that one decoder; number formatting, parsing and entity escaping
 * stand beside it. NaechstesZeichen reads and moves the caller's position, and HaengeAn is its
 * counterpart for writing. Malformed input raises no error: it decodes as U+FFFD with a step of
 * one byte, and that step is what tells it from a real U+FFFD. No state is kept between calls.
 * Functions that return a string_view point into the caller's text, which must outlive the result.
 */
#include "plattform/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "plattform/TextTabellen.h"

namespace orvane::plattform {

namespace {

// Needs the ranges sorted by Erster and free of overlap, because just one candidate is tested: the
// last range that starts at or before the character. A code point outside it, or between its
// steps, maps to itself. A range from 0x101 to 0x12F with Schritt 2 and Abstand -1 would turn
// 0x103 into 0x102 and leave 0x102 alone.
char32_t Abbilden(char32_t zeichen, const tabellen::Fallbereich* bereiche, std::size_t anzahl) {
    const auto* ende = bereiche + anzahl;
    const auto* it = std::upper_bound(bereiche, ende, zeichen,
        [](char32_t z, const tabellen::Fallbereich& b) { return z < b.Erster; });
    if (it == bereiche) return zeichen;
    --it;
    if (zeichen > it->Letzter) return zeichen;
    if ((zeichen - it->Erster) % static_cast<char32_t>(it->Schritt) != 0) return zeichen;
    // Abstand can be negative, so the sum is formed in a signed 64-bit type before it goes back to
    // the unsigned char32_t.
    return static_cast<char32_t>(static_cast<std::int64_t>(zeichen) + it->Abstand);
}

std::size_t Utf16Einheiten(char32_t zeichen) { return zeichen >= 0x10000 ? 2 : 1; }

// The trims stop at most text's first character without decoding it.
bool IstAsciiOhneLeerraum(char byte) {
    // Plain char may be signed; without the cast bytes from 0x80 up could be negative and the
    // range test would misjudge them.
    const auto b = static_cast<unsigned char>(byte);
    return b > 0x20 && b < 0x80;
}

// The mapping must send ASCII to ASCII, since the short path stores its result as a single byte.
// The output can differ in length from the input, so the reserve is just a first estimate: a
// malformed byte alone grows to the three bytes of U+FFFD.
template <class Abbildung>
std::string Abgebildet(std::string_view text, Abbildung abbildung) {
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        auto c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            ergebnis.push_back(static_cast<char>(abbildung(c)));
            ++pos;
            continue;
        }
        Text::HaengeAn(ergebnis, abbildung(Text::NaechstesZeichen(text, pos)));
    }
    return ergebnis;
}

}  // namespace

// The caller must pass a pos below text.size(), as the first byte is read unchecked. The position
// moves forward on each call, which is what ends the loops built on it.
char32_t Text::NaechstesZeichen(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char b0 = byte(pos);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    std::size_t laenge;
    char32_t zeichen;
    char32_t kleinstes;
    // C0 and C1 could only begin overlong forms, 80 to BF are continuation bytes, and lead bytes
    // from F5 up would exceed U+10FFFF. These fall through to the last branch.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        laenge = 2, zeichen = b0 & 0x1F, kleinstes = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        laenge = 3, zeichen = b0 & 0x0F, kleinstes = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        laenge = 4, zeichen = b0 & 0x07, kleinstes = 0x10000;
    } else {
        ++pos;
        return Ersatzzeichen;
    }
    // Comparing with the remaining length keeps the loop below from reading past the end of the
    // view.
    if (laenge > text.size() - pos) {
        ++pos;
        return Ersatzzeichen;
    }
    for (std::size_t i = 1; i < laenge; ++i) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) {
            // Skipping just the lead byte lets the byte that broke the sequence be read again as a
            // start: E2 41 gives U+FFFD and then "A".
            ++pos;
            return Ersatzzeichen;
        }
        // E2 82 AC builds up as 0x2, 0x82, 0x20AC, the euro sign.
        zeichen = (zeichen << 6) | (b & 0x3F);
    }
    // The bit patterns alone still admit overlong forms (E0 80 80 yields 0, below 0x800),
    // surrogates (ED A0 80 yields 0xD800) and values above U+10FFFF (from F4 90 on).
    if (zeichen < kleinstes || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF)) {
        ++pos;
        return Ersatzzeichen;
    }
    pos += laenge;
    return zeichen;
}

void Text::HaengeAn(std::string& ziel, char32_t z) {
    // Surrogates and values above U+10FFFF have no UTF-8 form; replacing them here keeps what is
    // appended well formed for any argument.
    if (z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF)) z = Ersatzzeichen;
    if (z < 0x80) {
        ziel.push_back(static_cast<char>(z));
    } else if (z < 0x800) {
        ziel.push_back(static_cast<char>(0xC0 | (z >> 6)));
        ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else if (z < 0x10000) {
        ziel.push_back(static_cast<char>(0xE0 | (z >> 12)));
        ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    } else {
        ziel.push_back(static_cast<char>(0xF0 | (z >> 18)));
        ziel.push_back(static_cast<char>(0x80 | ((z >> 12) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | ((z >> 6) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | (z & 0x3F)));
    }
}

bool Text::IstGueltigesUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t vorher = pos;
        // A U+FFFD really present in the text is EF BF BD and advances by three, so it counts as
        // valid; a one-byte step marks a malformed byte.
        if (NaechstesZeichen(text, pos) == Ersatzzeichen && pos - vorher == 1 &&
            static_cast<unsigned char>(text[vorher]) >= 0x80)
            return false;
    }
    return true;
}

std::string Text::Bereinigt(std::string_view text) {
    // Valid sequences come out as they went in: they are copied in runs, and only a byte that
    // decodes to nothing is replaced.
    std::string ergebnis;
    ergebnis.reserve(text.size());
    // Start of the run not yet copied. It moves only past a replaced byte, so a text without
    // malformed bytes is copied in one piece after the loop.
    std::size_t gueltigAb = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t vorher = pos;
        if (NaechstesZeichen(text, pos) != Ersatzzeichen || pos - vorher != 1) continue;
        ergebnis.append(text.substr(gueltigAb, vorher - gueltigAb));
        HaengeAn(ergebnis, Ersatzzeichen);
        gueltigAb = pos;
    }
    ergebnis.append(text.substr(gueltigAb));
    return ergebnis;
}

std::size_t Text::Laenge(std::string_view text) {
    std::size_t einheiten = 0;
    for (std::size_t pos = 0; pos < text.size();) einheiten += Utf16Einheiten(NaechstesZeichen(text, pos));
    return einheiten;
}

std::string_view Text::Anfang(std::string_view text, std::size_t einheiten) {
    std::size_t gezaehlt = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t naechste = pos;
        std::size_t n = Utf16Einheiten(NaechstesZeichen(text, naechste));
        // Stops before a character that would not fit whole: for an "a" followed by U+1F600 and a
        // limit of 2, the result is "a" with one unit, since the pair would make three.
        if (gezaehlt + n > einheiten) break;
        gezaehlt += n;
        pos = naechste;
    }
    return text.substr(0, pos);
}

std::string Text::Gekuerzt(std::string_view text, std::size_t hoechstens) {
    if (Laenge(text) <= hoechstens) return std::string(text);
    // Without this case hoechstens - 1 would wrap around to the largest size and leave the text
    // uncut. The ellipsis below counts as one unit, which keeps the result within the limit.
    if (hoechstens == 0) return {};
    return std::string(Anfang(text, hoechstens - 1)) + "…";
}

char32_t Text::Gross(char32_t zeichen) {
    // ASCII is settled without the table search, and its result stays ASCII, which Abgebildet
    // relies on.
    if (zeichen < 0x80) return (zeichen >= 'a' && zeichen <= 'z') ? zeichen - 32 : zeichen;
    return Abbilden(zeichen, tabellen::Grossbereiche, tabellen::GrossbereicheAnzahl);
}

char32_t Text::Klein(char32_t zeichen) {
    if (zeichen < 0x80) return (zeichen >= 'A' && zeichen <= 'Z') ? zeichen + 32 : zeichen;
    return Abbilden(zeichen, tabellen::Kleinbereiche, tabellen::KleinbereicheAnzahl);
}

std::string Text::Gross(std::string_view text) {
    return Abgebildet(text, [](char32_t z) { return Gross(z); });
}

std::vector<std::uint8_t> Text::Utf16Le(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    // An upper bound: one input byte gives at most one unit of two bytes, and a four-byte sequence
    // gives two units.
    bytes.reserve(text.size() * 2);
    const auto einheit = [&bytes](std::uint32_t e) {
        bytes.push_back(static_cast<std::uint8_t>(e & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(e >> 8));
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint32_t z = NaechstesZeichen(text, pos);
        if (z >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600; its upper ten bits give D83D and its lower ten DE00,
            // written as 3D D8 00 DE.
            einheit(0xD800 + ((z - 0x10000) >> 10));
            einheit(0xDC00 + ((z - 0x10000) & 0x3FF));
        } else {
            einheit(z);
        }
    }
    return bytes;
}

std::string Text::Klein(std::string_view text) {
    return Abgebildet(text, [](char32_t z) { return Klein(z); });
}

// Works without copying either text. Malformed bytes compare as U+FFFD, so two different malformed
// bytes count as equal. If one text is a prefix of the other, the shorter sorts first.
int Text::VergleicheOhneFall(std::string_view a, std::string_view b) {
    std::size_t pa = 0, pb = 0;
    while (pa < a.size() && pb < b.size()) {
        char32_t za = Gross(NaechstesZeichen(a, pa));
        char32_t zb = Gross(NaechstesZeichen(b, pb));
        if (za != zb) {
            // Ordinal order is the order of UTF-16 code units: surrogates sort below U+E000.
            auto einheit = [](char32_t z) -> std::uint32_t {
                // U+10000 starts with unit D800 and so sorts before U+E000, although its code
                // point is larger.
                return z >= 0x10000 ? 0xD800 + ((z - 0x10000) >> 10) : z;
            };
            auto ea = einheit(za), eb = einheit(zb);
            if (ea != eb) return ea < eb ? -1 : 1;
            // Equal first units mean both characters are surrogate pairs with the same high half,
            // so the low halves decide, and they follow code point order.
            return za < zb ? -1 : 1;
        }
    }
    if (pa < a.size()) return 1;
    if (pb < b.size()) return -1;
    return 0;
}

bool Text::GleichOhneFall(std::string_view a, std::string_view b) {
    // Different byte lengths do not rule out equality: a lone FF byte equals the three-byte
    // U+FFFD. The quick loop therefore handles equal lengths and hands over to the full comparison
    // at the first byte outside ASCII.
    if (a.size() == b.size()) {
        bool ascii = true;
        for (std::size_t i = 0; i < a.size(); ++i) {
            auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
            if (ca >= 0x80 || cb >= 0x80) {
                ascii = false;
                break;
            }
            if (Gross(ca) != Gross(cb)) return false;
        }
        if (ascii) return true;
    }
    return VergleicheOhneFall(a, b) == 0;
}

// Both sides advance by characters, not bytes, so their encoded lengths may differ. An empty
// anfang matches any text.
bool Text::BeginntOhneFall(std::string_view text, std::string_view anfang) {
    std::size_t pt = 0, pa = 0;
    while (pa < anfang.size()) {
        if (pt >= text.size()) return false;
        if (Gross(NaechstesZeichen(text, pt)) != Gross(NaechstesZeichen(anfang, pa))) return false;
    }
    return true;
}

bool Text::EndetOhneFall(std::string_view text, std::string_view ende) {
    auto t = Gross(text), e = Gross(ende);
    // Lengths are compared after mapping, as it can change them, and the size test keeps the
    // subtraction from wrapping. Both mapped strings are well-formed UTF-8, so a byte match cannot
    // begin inside a character.
    return t.size() >= e.size() && t.compare(t.size() - e.size(), e.size(), e) == 0;
}

bool Text::EnthaeltOhneFall(std::string_view text, std::string_view teil) {
    return Gross(text).find(Gross(teil)) != std::string::npos;
}

// U+200B and U+FEFF do not count as white space here, so the trims leave them standing.
bool Text::IstLeerraum(char32_t z) {
    return (z >= 0x09 && z <= 0x0D) || z == 0x20 || z == 0x85 || z == 0xA0 || z == 0x1680 ||
           (z >= 0x2000 && z <= 0x200A) || z == 0x2028 || z == 0x2029 || z == 0x202F ||
           z == 0x205F || z == 0x3000;
}

std::string_view Text::AnfangGetrimmt(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (IstAsciiOhneLeerraum(text[pos])) break;
        std::size_t naechste = pos;
        if (!IstLeerraum(NaechstesZeichen(text, naechste))) break;
        pos = naechste;
    }
    return text.substr(pos);
}

std::string_view Text::EndeGetrimmt(std::string_view text) {
    std::size_t ende = text.size();
    while (ende > 0) {
        if (IstAsciiOhneLeerraum(text[ende - 1])) break;
        std::size_t anfang = ende - 1;
        // Walks back over continuation bytes to a possible lead byte, at most four bytes in all,
        // the longest sequence the decoder accepts.
        while (anfang > 0 && (static_cast<unsigned char>(text[anfang]) & 0xC0) == 0x80 && ende - anfang < 4)
            --anfang;
        std::size_t pos = anfang;
        char32_t z = NaechstesZeichen(text, pos);
        // The decoded character must end exactly at ende. For a space followed by a stray 80 byte,
        // the walk reaches the space but decoding stops one byte short, so the stray byte stays.
        if (pos != ende || !IstLeerraum(z)) break;
        ende = anfang;
    }
    return text.substr(0, ende);
}

std::string_view Text::Getrimmt(std::string_view text) { return EndeGetrimmt(AnfangGetrimmt(text)); }

bool Text::IstLeer(std::string_view text) { return AnfangGetrimmt(text).empty(); }

bool Text::IstNullOderLeer(const std::optional<std::string>& text) { return !text || IstLeer(*text); }

// Gives one part more than there are separators: "a,,b" yields "a", "" and "b", and an empty text
// yields one empty part. The separator is matched as a byte, so it must be ASCII to keep
// characters whole.
std::vector<std::string_view> Text::Teile(std::string_view text, char trenner) {
    std::vector<std::string_view> teile;
    std::size_t anfang = 0;
    while (true) {
        std::size_t pos = text.find(trenner, anfang);
        if (pos == std::string_view::npos) {
            teile.push_back(text.substr(anfang));
            return teile;
        }
        teile.push_back(text.substr(anfang, pos - anfang));
        anfang = pos + 1;
    }
}

std::string Text::Zahl(double wert) {
    if (std::isnan(wert)) return "NaN";
    if (std::isinf(wert)) return wert > 0 ? "∞" : "-∞";
    if (wert == 0) return std::signbit(wert) ? "-0" : "0";
    // Shortest round-trip digits in scientific form, then laid out by the exponent.
    char puffer[64];
    // The buffer is ample: sign, 17 digits, point and a signed three-digit exponent with its "e"
    // come to 24 characters.
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::scientific);
    std::string_view wissenschaftlich(puffer, static_cast<std::size_t>(ende - puffer));
    bool negativ = wissenschaftlich.front() == '-';
    if (negativ) wissenschaftlich.remove_prefix(1);
    auto e = wissenschaftlich.find('e');
    // The digits without the point: 123.45 arrives as 1.2345e+02 and becomes "12345" with exponent
    // 2.
    std::string ziffern;
    for (char c : wissenschaftlich.substr(0, e))
        if (c != '.') ziffern.push_back(c);
    int exponent = std::atoi(std::string(wissenschaftlich.substr(e + 1)).c_str());
    std::string ergebnis = negativ ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            ergebnis += "0.";
            // 0.0015 has digits "15" and exponent -3, so two zeros follow the point.
            ergebnis.append(static_cast<std::size_t>(-exponent - 1), '0');
            ergebnis += ziffern;
        } else if (static_cast<std::size_t>(exponent) + 1 >= ziffern.size()) {
            ergebnis += ziffern;
            // 1500 has digits "15" and exponent 3, so two zeros fill the four places before the
            // point.
            ergebnis.append(static_cast<std::size_t>(exponent) + 1 - ziffern.size(), '0');
        } else {
            ergebnis += ziffern.substr(0, static_cast<std::size_t>(exponent) + 1);
            ergebnis += '.';
            ergebnis += ziffern.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return ergebnis;
    }
    ergebnis += ziffern.substr(0, 1);
    // A single digit takes no point: 1e15 prints as "1E+15", while 0.00000015 prints as "1.5E-07".
    if (ziffern.size() > 1) ergebnis += "." + ziffern.substr(1);
    ergebnis += exponent < 0 ? "E-" : "E+";
    std::string exponentText = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponentText.size() < 2) exponentText.insert(0, "0");
    return ergebnis + exponentText;
}

std::optional<std::int64_t> Text::LiesGanzzahl(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t wert = 0;
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    // The whole text must be consumed, so "12a" is rejected, as are leading white space, a plus
    // sign and values beyond 64 bits.
    if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
    return wert;
}

std::optional<double> Text::LiesKommazahl(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double wert = 0;
    // Reads a decimal point whatever the locale. It also accepts "inf" and "nan", so a caller that
    // needs a finite value has to check for one.
    auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
    if (fehler != std::errc() || ende != text.data() + text.size()) return std::nullopt;
    return wert;
}

std::string Text::Maskiert(std::string_view text, std::string_view apostroph) {
    std::string aus;
    aus.reserve(text.size());
    // Going byte by byte is enough, because the bytes of multi-byte characters are 0x80 or higher
    // and match no case. Text that is already escaped is escaped again: "&lt;" becomes "&amp;lt;".
    for (char c : text) {
        switch (c) {
            case '&': aus += "&amp;"; break;
            case '<': aus += "&lt;"; break;
            case '>': aus += "&gt;"; break;
            case '"': aus += "&quot;"; break;
            case '\'': aus += apostroph; break;
            default: aus += c;
        }
    }
    return aus;
}

}  // namespace orvane::plattform
