/*
 * Implements the strict reads of header fields on top of PeekBits and ReadLenient. Read checks the
 * remaining length before it moves, and the variable-length fields are composed of several such
 * reads. A field that fails partway puts the position back to its start, so a caller that catches
 * the exception finds the reader where it was.
 */
#include "bilder/jpegxl/JpegXlBitReader.h"

#include <bit>
#include <cstring>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

std::uint32_t JpegXlBitReader::Read(int n) {
    if (n < 0 || n > 32)
        throw UngueltigeDaten("JPEG XL: " + std::to_string(static_cast<unsigned>(n)) +
                              " Bits sind keine gueltige Leseanforderung.");
    if (position_ + n > SizeInBits()) throw UngueltigeDaten("JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
    return ReadLenient(n);
}

std::uint32_t JpegXlBitReader::ReadU32(Verteilung d0, Verteilung d1, Verteilung d2, Verteilung d3) {
    const std::int64_t start = position_;
    const Verteilung d[4] = {d0, d1, d2, d3};
    // The two-bit selector is consumed even if the chosen distribution is a constant.
    const Verteilung& v = d[Read(2)];
    if (v.Bits == 0) return v.Wert;
    try {
        return v.Wert + Read(v.Bits);
    } catch (...) {
        position_ = start;
        throw;
    }
}

std::uint64_t JpegXlBitReader::ReadU64() {
    const std::int64_t start = position_;
    try {
        switch (Read(2)) {
            case 0: return 0;
            case 1: return 1 + std::uint64_t{Read(4)};
            case 2: return 17 + std::uint64_t{Read(8)};
            default: break;
        }
        // Twelve bits come first, then groups of eight at shifts 12 to 52, each announced by a 1
        // bit.
        std::uint64_t wert = Read(12);
        int shift = 12;
        while (Read(1) == 1) {
            // Sixty bits are filled here, so the last group has room for four and no further flag
            // follows.
            if (shift == 60) {
                wert |= std::uint64_t{Read(4)} << 60;
                break;
            }
            wert |= std::uint64_t{Read(8)} << shift;
            shift += 8;
        }
        return wert;
    } catch (...) {
        position_ = start;
        throw;
    }
}

std::uint32_t JpegXlBitReader::ReadEnum() {
    // Yields 0, 1, 2 to 17 or 18 to 81.
    return ReadU32(Val(0), Val(1), BitsOffset(4, 2), BitsOffset(6, 18));
}

float JpegXlBitReader::ReadF16() {
    if (position_ + 16 > SizeInBits()) throw UngueltigeDaten("JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
    // Peeked, not read, so that a rejected exponent leaves the position unchanged.
    const std::uint32_t bits = PeekBits(16);
    const std::uint32_t vorzeichen = bits >> 15;
    const std::uint32_t exponent = (bits >> 10) & 31;
    const std::uint32_t mantisse = bits & 1023;
    if (exponent == 31) throw UngueltigeDaten("JPEG XL: F16 laesst weder unendlich noch 'keine Zahl' zu.");
    position_ += 16;
    if (exponent == 0) {
        // Subnormal: the mantissa counts steps of 2^-24.
        const float wert = static_cast<float>(mantisse) * (1.0f / 16777216.0f);
        return vorzeichen ? -wert : wert;
    }
    // 112 is the difference of the exponent biases, 127 - 15. 0x3C00 has exponent 15, which
    // becomes 127, and gives 1.0.
    return std::bit_cast<float>(vorzeichen << 31 | (exponent + 112) << 23 | mantisse << 13);
}

JpegXlBitReader& JpegXlBitReader::Skip(std::int64_t n) {
    // Comparing with the remainder avoids an overflow of position_ + n. After a lenient read past
    // the end the remainder is negative, and even Skip(0) throws.
    if (n < 0 || n > SizeInBits() - position_)
        throw UngueltigeDaten("JPEG XL: Ueberspringen ueber das Ende des Bitstroms hinaus.");
    position_ += n;
    return *this;
}

JpegXlBitReader& JpegXlBitReader::AlignToByte() {
    if (position_ % 8 != 0) Skip(8 - position_ % 8);
    return *this;
}

}  // namespace orvane::bilder
