#pragma once

// Prefix codes of the entropy coder's prefix-code mode (ISO/IEC 18181-1 adopts the code
// description of RFC 7932, 3.4 and 3.5): simple codes of up to four symbols and complex codes whose
// code lengths are themselves prefix coded. Decoding uses an 8-bit root table with second-level
// tables for longer codes. All reads are lenient; callers check the position afterwards.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlHuffmanCode.h"

namespace orvane::bilder {

class JpegXlPrefixCode {
public:
    static constexpr int RootBits = 8;

    // alphabetSize <= 32768 (the histogram reader checks it).
    static JpegXlPrefixCode Read(JpegXlBitReader& reader, std::uint32_t alphabetSize);
    static std::uint32_t ReadSymbol(const JpegXlPrefixCode& code, JpegXlBitReader& reader) noexcept {
        const JpegXlHuffmanCode* tabelle = code.Tabelle.data();
        std::uint32_t index = reader.PeekBits(RootBits);
        JpegXlHuffmanCode eintrag = tabelle[index];
        if (eintrag.Bits > RootBits) {
            reader.ReadLenient(RootBits);
            index += eintrag.Value + reader.PeekBits(eintrag.Bits - RootBits);
            eintrag = tabelle[index];
        }
        reader.ReadLenient(eintrag.Bits);
        return eintrag.Value;
    }

    // Canonical table for the given code lengths (0 = unused symbol); returns the entries used.
    // The lengths must form a complete code or name a single symbol.
    static std::vector<JpegXlHuffmanCode> BaueTabelle(int rootBits, const std::vector<std::uint8_t>& laengen);

    std::vector<JpegXlHuffmanCode> Tabelle;
};

}  // namespace orvane::bilder
