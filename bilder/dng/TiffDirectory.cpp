/*
 * Reads the TIFF and BigTIFF container on which the DNG reader builds. TryReadHeader yields byte
 * order, layout and the offset of the first directory, Read turns a directory into entries keyed
 * by tag, and ReadValues, ReadRationals or ReadBytes fetch the values of an entry. An entry holds
 * a position and not the values, so the same data must be passed again when they are read. Value
 * ranges are checked at that later point, not while the directory is parsed.
 */
#include "bilder/dng/TiffDirectory.h"

#include <cstring>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::dng {

using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

// Does no bounds check, so callers must have shown that n bytes, at most 8, lie at pos. The bytes
// 01 02 give 0x0102 big-endian and 0x0201 little-endian.
std::uint64_t Lies(ByteSicht d, std::size_t pos, int n, bool be) noexcept {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint64_t b = d[pos + static_cast<std::size_t>(i)];
        v |= be ? b << (8 * (n - 1 - i)) : b << (8 * i);
    }
    return v;
}

std::uint64_t Primitiv(ByteSicht d, std::int64_t pos, int n, bool be) {
    // The position is tested before the subtraction, which would otherwise wrap for a position
    // past the end.
    if (pos < 0 || static_cast<std::uint64_t>(pos) > d.size() || d.size() - static_cast<std::uint64_t>(pos) < static_cast<std::uint64_t>(n))
        throw UngueltigeDaten("TIFF: Lesen ueber das Dateiende hinaus.");
    return Lies(d, static_cast<std::size_t>(pos), n, be);
}

// Count values of size s from the offset lie inside the data; Count is compared against the room
// left so that Count x size never has to be formed.
void PruefeBereich(ByteSicht d, const TiffTagEntry& e) {
    // TypeSize never returns 0, so the division below is defined for unknown types as well.
    const auto s = static_cast<std::uint64_t>(TiffDirectory::TypeSize(e.Type));
    if (e.Count < 0 || e.ValueOffset < 0 || static_cast<std::uint64_t>(e.ValueOffset) > d.size() ||
        static_cast<std::uint64_t>(e.Count) > (d.size() - static_cast<std::uint64_t>(e.ValueOffset)) / s)
        throw UngueltigeDaten("TIFF-Tag verweist ausserhalb der Datei.");
}

// Being noreturn, it lets the default branch in Ganzzahl end without a return value.
[[noreturn]] void Ungeeignet() { throw UngueltigeDaten("TIFF-Tag hat einen fuer diesen Zweck ungeeigneten Typ."); }

// Value i of an integer type; the range was checked before.
std::int64_t Ganzzahl(ByteSicht d, const TiffTagEntry& e, std::int64_t i, bool be) {
    const int s = TiffDirectory::TypeSize(e.Type);
    const auto pos = static_cast<std::size_t>(e.ValueOffset + i * s);
    switch (e.Type) {
        case 1: case 2: case 6: case 7: case 3: case 8: case 4: case 9: case 16: case 17: case 18:
            return static_cast<std::int64_t>(Lies(d, pos, s, be));
        // Rationals, floating-point types and unknown codes end here.
        default: Ungeeignet();
    }
}

}  // namespace

bool TiffDirectory::TryReadHeader(ByteSicht d, bool& bigEndian, std::int64_t& firstOffset, bool& bigTiff) {
    // A classic header takes 8 bytes, so the fixed reads up to offset 7 need no further check.
    if (d.size() <= 7) return false;
    if (d[0] == 'I' && d[1] == 'I') bigEndian = false;
    else if (d[0] == 'M' && d[1] == 'M') bigEndian = true;
    else return false;
    // 42 marks classic TIFF with a 4-byte offset, 43 BigTIFF.
    const auto kennung = Lies(d, 2, 2, bigEndian);
    if (kennung == 42) {
        bigTiff = false;
        firstOffset = static_cast<std::int64_t>(Lies(d, 4, 4, bigEndian));
        return true;
    }
    // BigTIFF has a 16-byte header that must state an offset size of 8 followed by a zero word;
    // other values are refused.
    if (kennung != 43 || d.size() < 16 || Lies(d, 4, 2, bigEndian) != 8 || Lies(d, 6, 2, bigEndian) != 0) return false;
    const auto offset = static_cast<std::int64_t>(Lies(d, 8, 8, bigEndian));
    // An offset with its top bit set turns negative in the signed type. The outputs bigTiff and
    // firstOffset are written only on success, bigEndian as soon as the byte-order mark is
    // recognised.
    if (offset < 0) return false;
    bigTiff = true;
    firstOffset = offset;
    return true;
}

TiffDirectory::Verzeichnis TiffDirectory::Read(ByteSicht d, std::int64_t offset, bool be, bool bigTiff) {
    const std::uint64_t zaehlerGroesse = bigTiff ? 8 : 2;
    // An entry is tag (2), type (2), count (4 or 8) and value field (4 or 8), hence 12 or 20
    // bytes.
    const std::uint64_t eintragGroesse = bigTiff ? 20 : 12;
    const std::uint64_t feld = bigTiff ? 8 : 4;
    // Offsets below 8 would lie inside the header.
    if (offset < 8 || static_cast<std::uint64_t>(offset) > d.size() || d.size() - static_cast<std::uint64_t>(offset) < zaehlerGroesse)
        throw UngueltigeDaten("TIFF-IFD liegt ausserhalb der Datei.");
    const auto start = static_cast<std::uint64_t>(offset);
    const auto anzahl = static_cast<std::int64_t>(Lies(d, start, static_cast<int>(zaehlerGroesse), be));
    const std::uint64_t rest = d.size() - start - zaehlerGroesse;
    // Once the count is known to fit the bytes left, the unchecked reads in the loop stay inside
    // the data. A 64-bit count with its top bit set appears negative and fails here too.
    if (anzahl <= 0 || static_cast<std::uint64_t>(anzahl) > rest / eintragGroesse)
        throw UngueltigeDaten("TIFF-IFD ist abgeschnitten oder leer.");
    Verzeichnis v;
    for (std::int64_t i = 0; i < anzahl; ++i) {
        // In a classic directory at offset 8, entry 2 starts at 8 + 2 + 24 = 34.
        const std::size_t e = start + zaehlerGroesse + static_cast<std::uint64_t>(i) * eintragGroesse;
        const auto tag = static_cast<std::int32_t>(Lies(d, e, 2, be));
        TiffTagEntry t;
        t.Type = static_cast<std::int32_t>(Lies(d, e + 2, 2, be));
        t.Count = static_cast<std::int64_t>(Lies(d, e + 4, bigTiff ? 8 : 4, be));
        const std::size_t wert = e + (bigTiff ? 12 : 8);
        const auto s = static_cast<std::uint64_t>(TypeSize(t.Type));
        // Compared by division: a 64-bit count times the size may overflow.
        if (static_cast<std::uint64_t>(t.Count) > feld / s) {
            // The values do not fit the field, which then holds their offset: three 2-byte values
            // exceed the 4 / 2 = 2 that a classic field takes.
            t.ValueOffset = static_cast<std::int64_t>(Lies(d, wert, static_cast<int>(feld), be));
            t.Inline = false;
        } else {
            // For values stored in the entry, the position of the field itself is kept, so the
            // readers need not tell the two cases apart.
            t.ValueOffset = static_cast<std::int64_t>(wert);
            t.Inline = true;
        }
        v.emplace(tag, t);
    }
    return v;
}

int TiffDirectory::TypeSize(std::int32_t type) noexcept {
    switch (type) {
        case 3: case 8: return 2;
        case 4: case 9: case 11: return 4;
        case 5: case 10: case 12: case 16: case 17: case 18: return 8;
        // One-byte types and unknown codes share size 1; the result also serves as a divisor and
        // must not become 0.
        default: return 1;
    }
}

std::vector<std::int64_t> TiffDirectory::ReadValues(ByteSicht d, const TiffTagEntry& e, bool be) {
    // Must precede the reserve: it bounds Count by the file size, so a bogus count cannot ask for
    // a huge allocation.
    PruefeBereich(d, e);
    std::vector<std::int64_t> werte;
    werte.reserve(static_cast<std::size_t>(e.Count));
    for (std::int64_t i = 0; i < e.Count; ++i) werte.push_back(Ganzzahl(d, e, i, be));
    return werte;
}

// Accepts unsigned and signed fractions, 32-bit floats and the integer types. Other types, 64-bit
// floats among them, throw through Ganzzahl.
std::vector<double> TiffDirectory::ReadRationals(ByteSicht d, const TiffTagEntry& e, bool be) {
    PruefeBereich(d, e);
    std::vector<double> werte;
    werte.reserve(static_cast<std::size_t>(e.Count));
    for (std::int64_t i = 0; i < e.Count; ++i) {
        const auto pos = static_cast<std::size_t>(e.ValueOffset + i * TypeSize(e.Type));
        if (e.Type == 5) {
            werte.push_back(Ratio(static_cast<double>(Lies(d, pos, 4, be)), static_cast<double>(Lies(d, pos + 4, 4, be))));
        } else if (e.Type == 10) {
            // The cast to 32 bits restores the sign: FFFFFFFF over 2 becomes -0.5.
            werte.push_back(Ratio(static_cast<std::int32_t>(Lies(d, pos, 4, be)), static_cast<std::int32_t>(Lies(d, pos + 4, 4, be))));
        } else if (e.Type == 11) {
            const auto bits = static_cast<std::uint32_t>(Lies(d, pos, 4, be));
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            werte.push_back(f);
        } else {
            werte.push_back(static_cast<double>(Ganzzahl(d, e, i, be)));
        }
    }
    return werte;
}

// Ignores the type and takes Count as a number of bytes. An absent tag or an empty one gives an
// empty result, whereas a range outside the data throws.
plattform::Bytes TiffDirectory::ReadBytes(ByteSicht d, const Verzeichnis& v, std::int32_t tag) {
    const auto it = v.find(tag);
    if (it == v.end() || it->second.Count <= 0) return {};
    const TiffTagEntry& e = it->second;
    if (e.ValueOffset < 0 || static_cast<std::uint64_t>(e.Count) > d.size() ||
        static_cast<std::uint64_t>(e.ValueOffset) > d.size() - static_cast<std::uint64_t>(e.Count))
        throw UngueltigeDaten("Tag " + std::to_string(tag) + " liegt ausserhalb der Datei.");
    const auto anfang = d.begin() + e.ValueOffset;
    return plattform::Bytes(anfang, anfang + e.Count);
}

// Unlike Lies, this reader and its two siblings below check the position themselves and throw past
// the end.
std::uint16_t TiffDirectory::ReadUInt16(ByteSicht d, std::int64_t pos, bool be) {
    return static_cast<std::uint16_t>(Primitiv(d, pos, 2, be));
}
std::uint32_t TiffDirectory::ReadUInt32(ByteSicht d, std::int64_t pos, bool be) {
    return static_cast<std::uint32_t>(Primitiv(d, pos, 4, be));
}
std::uint64_t TiffDirectory::ReadUInt64(ByteSicht d, std::int64_t pos, bool be) { return Primitiv(d, pos, 8, be); }

// A zero denominator gives 0 rather than infinity or NaN; in a neutral, WhiteBalanceGain then
// falls back to gains of 1.
double TiffDirectory::Ratio(double n, double z) noexcept { return z == 0 ? 0.0 : n / z; }

}  // namespace orvane::bilder::dng
