#pragma once

// One Huffman decoding table of a DHT segment (ITU-T T.81 Annex C, F.2.2.3). Decode looks the
// next 11 bits up in a table when they are there without crossing a marker, and tries the longer
// lengths on 16 bits at once when those are there; everything else goes the bit-serial way of
// DecodeBitweise, so symbols, errors and the reader's end position are the same on all paths. DecodeWert does the same for a code and the coefficient bits after it.

#include <array>
#include <cstdint>
#include <vector>

#include "bilder/jpeg/JpegBitReader.h"

namespace orvane::bilder::jpeg {

class JpegHuffmanTable {
public:
    JpegHuffmanTable(const std::array<std::uint8_t, 16>& counts, std::vector<std::uint8_t> values);

    std::uint8_t Decode(JpegBitReader& reader) const {
        reader.Fuelle(16);
        const std::uint16_t eintrag = schnell_[reader.Peek(Schnellbits)];
        const int laenge = eintrag >> 8;
        if (laenge != 0 && laenge <= reader.Verfuegbar()) {
            reader.Verbrauche(laenge);
            return static_cast<std::uint8_t>(eintrag & 0xFFu);
        }
        // The rare long way works on a copy, so that a caller's reader held in registers never
        // has its address taken; the copy goes back on errors too, with the bits they consumed.
        JpegBitReader kopie = reader;
        std::uint8_t symbol;
        try {
            symbol = DecodeLang(kopie);
        } catch (...) {
            reader = kopie;
            throw;
        }
        reader = kopie;
        return symbol;
    }
    std::uint8_t DecodeBitweise(JpegBitReader& reader) const;

    // A coefficient of a sequential AC band whose code and magnitude bits fit in the lookup
    // width: consumes them and gives (value << 16) | (run << 8); 0 when the caller has to take
    // the general way (Decode, then Receive) because the bits are not there or do not fit.
    std::int32_t DecodeWert(JpegBitReader& reader) const {
        reader.Fuelle(16);
        const std::int32_t e = werte_[reader.Peek(Schnellbits)];
        const int laenge = e & 31;
        if (laenge == 0 || laenge > reader.Verfuegbar()) return 0;
        reader.Verbrauche(laenge);
        return e & ~std::int32_t{31};
    }

    // The same for a DC difference: a category and its bits in the lookup width, given as
    // difference << 16; 0, with nothing consumed, when the caller has to take the general way
    // (also for a symbol above 15, which only that way turns into its error).
    std::int32_t DecodeDifferenz(JpegBitReader& reader) const {
        reader.Fuelle(16);
        const std::int32_t e = werte_[reader.Peek(Schnellbits)];
        const int laenge = e & 31;
        if (laenge == 0 || laenge > reader.Verfuegbar() || (e & 0xF00) != 0) return 0;
        reader.Verbrauche(laenge);
        return e & ~std::int32_t{0xFFFF};
    }

    static constexpr int Schnellbits = 11;

private:
    // Decode for codes longer than the lookup or bits short of it.
    std::uint8_t DecodeLang(JpegBitReader& reader) const;

    std::array<std::int32_t, 17> minCode_{};
    std::array<std::int32_t, 17> maxCode_{};
    std::array<std::int32_t, 17> valOffset_{};
    std::vector<std::uint8_t> values_;
    // (length << 8) | symbol for every 11-bit prefix that holds a whole code; 0 otherwise.
    std::array<std::uint16_t, 1 << Schnellbits> schnell_{};
    // (extended value << 16) | (run << 8) | total length for prefixes holding a code with
    // magnitude bits (size 1..15) and those bits; 0 otherwise.
    std::array<std::int32_t, 1 << Schnellbits> werte_{};
};

}  // namespace orvane::bilder::jpeg
