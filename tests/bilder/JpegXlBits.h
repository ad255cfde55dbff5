#pragma once

// Writes JPEG XL bit fields (least significant bit first) and small rANS streams for the entropy
// tests, so that each test spells out the stream it feeds the decoder.

#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlAliasEntry.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::test {

class Bitschreiber {
public:
    Bitschreiber& Bits(std::uint64_t wert, int n) {
        for (int i = 0; i < n; ++i) {
            if (anzahl_ % 8 == 0) bytes_.push_back(0);
            if ((wert >> i) & 1) bytes_.back() |= static_cast<std::uint8_t>(1u << (anzahl_ % 8));
            ++anzahl_;
        }
        return *this;
    }
    // VarLenUint8 of the entropy layer.
    Bitschreiber& U8(std::uint32_t v) {
        if (v == 0) return Bits(0, 1);
        Bits(1, 1);
        int n = 0;
        while ((2u << n) <= v) ++n;
        Bits(static_cast<std::uint32_t>(n), 3);
        return n == 0 ? *this : Bits(v - (1u << n), n);
    }
    Bitschreiber& Ausrichten() { return Bits(0, static_cast<int>((8 - anzahl_ % 8) % 8)); }
    const plattform::Bytes& Bytes() const { return bytes_; }

private:
    plattform::Bytes bytes_;
    std::int64_t anzahl_ = 0;
};

// rANS stream for one alias table of 2^logAlpha entries: the slot x of (symbol, offset) is found by
// decoding every x once, then the symbols are encoded backwards from the final state 0x130000.
// The result is the 32-bit initial state followed by the 16-bit refills, as the decoder reads them.
inline std::vector<std::uint16_t> AnsWoerter(const std::vector<JpegXlAliasEntry>& tabelle, int logAlpha,
                                             const std::vector<std::uint32_t>& symbole, std::uint32_t& startzustand) {
    const int shift = 12 - logAlpha;
    std::vector<std::vector<std::uint32_t>> slot(tabelle.size());
    std::vector<std::uint32_t> freq(tabelle.size(), 0);
    for (std::uint32_t x = 0; x < 4096; ++x) {
        const JpegXlAliasEntry& e = tabelle[x >> shift];
        const std::uint32_t j = x & ((1u << shift) - 1);
        std::uint32_t s = x >> shift, o = j, f = e.Freq0;
        if (j >= e.Cutoff) s = e.RightValue, o = j + e.Offsets1, f = e.Freq0 ^ e.Freq1XorFreq0;
        if (slot[s].size() <= o) slot[s].resize(o + 1);
        slot[s][o] = x;
        freq[s] = f;
    }
    std::uint32_t zustand = 0x130000;
    std::vector<std::uint16_t> woerter;
    for (auto it = symbole.rbegin(); it != symbole.rend(); ++it) {
        const std::uint32_t f = freq[*it];
        if ((zustand >> 20) >= f) {
            woerter.push_back(static_cast<std::uint16_t>(zustand));
            zustand >>= 16;
        }
        zustand = ((zustand / f) << 12) + slot[*it][zustand % f];
    }
    startzustand = zustand;
    return {woerter.rbegin(), woerter.rend()};
}

}  // namespace orvane::bilder::test
