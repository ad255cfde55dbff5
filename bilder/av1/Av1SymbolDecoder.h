#pragma once

// The adaptive arithmetic decoder of AV1 tiles (init_symbol, read_symbol, read_bool,
// read_literal). Bits beyond the data read as 0; the caller judges from SymbolMaxBits whether a
// tile ran out of data.

#include <array>
#include <cstdint>
#include <bit>
#include <span>

#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1SymbolDecoder {
public:
    Av1SymbolDecoder(plattform::ByteSicht data, bool disableCdfUpdate);

    // cdf holds N cumulative values and the adaptation counter (N >= 2).
    int ReadSymbol(std::span<std::uint16_t> cdf);
    // The same for a table whose size the compiler knows: the search and the adaptation unroll.
    template <std::size_t Entries>
    int ReadSymbol(std::array<std::uint16_t, Entries>& cdf) {
        if constexpr (Entries < 3) {
            ZuKurz();
        } else {
            return DecodeInline(cdf.data(), static_cast<int>(Entries), !disableCdfUpdate_);
        }
    }
    bool ReadBool();
    std::uint32_t ReadLiteral(int bits);
    int Decode(std::uint16_t* cdf, int entries, bool adapt);
    static void UpdateCdf(std::uint16_t* cdf, int entries, int symbol, int n);
    static int FloorLog2(std::int64_t n);
    std::uint64_t ReadBits(int n);

    std::int64_t BitPosition() const noexcept { return bitPosition_; }
    std::int64_t SymbolValue() const noexcept { return symbolValue_; }
    std::int64_t SymbolRange() const noexcept { return symbolRange_; }
    std::int64_t SymbolMaxBits() const noexcept { return symbolMaxBits_; }
    bool DisableCdfUpdate() const noexcept { return disableCdfUpdate_; }
    std::int64_t Length() const noexcept { return static_cast<std::int64_t>(data_.size()); }

private:
    // The one body of Decode, forced inline so a constant size specialises it.
    [[gnu::always_inline]] inline int DecodeInline(std::uint16_t* cdf, int entries, bool adapt);
    // Steps 2 and 3 of a symbol read: the new range and value, then the bits shifted in.
    void Renormalize(std::int64_t range, std::int64_t cur);
    // Fills the window with the 57 to 64 bits from bitPosition_ on; false near the data's end.
    bool Nachladen();
    [[noreturn]] static void ZuKurz();

    plattform::ByteSicht data_;
    std::int64_t bitPosition_ = 0;
    std::int64_t symbolValue_ = 0;
    std::int64_t symbolRange_ = 0;
    std::int64_t symbolMaxBits_ = 0;
    // The renormalisation's bits come from this window: the fensterBits_ bits from bitPosition_
    // on, first bit at the top. Any other read empties it.
    std::uint64_t fenster_ = 0;
    int fensterBits_ = 0;
    bool disableCdfUpdate_;
};

// The per-symbol steps stay in the header so the syntax readers can inline them.
inline int Av1SymbolDecoder::FloorLog2(std::int64_t n) {
    if (n <= 0) return -1;
    return 63 - std::countl_zero(static_cast<std::uint64_t>(n));
}

inline bool Av1SymbolDecoder::Nachladen() {
    if (bitPosition_ < 0 || bitPosition_ + 64 > 8 * static_cast<std::int64_t>(data_.size())) return false;
    const std::uint8_t* b = data_.data() + (bitPosition_ >> 3);
    std::uint64_t wort = 0;
    for (int k = 0; k < 8; ++k) wort = (wort << 8) | b[k];
    const int rest = static_cast<int>(bitPosition_ & 7);
    fenster_ = wort << rest;
    fensterBits_ = 64 - rest;
    return true;
}

inline std::uint64_t Av1SymbolDecoder::ReadBits(int n) {
    fensterBits_ = 0;
    const std::int64_t ende = 8 * static_cast<std::int64_t>(data_.size());
    // Up to 24 bits from the four bytes at the position when all four are there.
    if (n > 0 && n <= 24 && bitPosition_ >= 0 && bitPosition_ + 32 <= ende) {
        const auto i = static_cast<std::size_t>(bitPosition_ >> 3);
        const std::uint32_t wort = (std::uint32_t{data_[i]} << 24) | (std::uint32_t{data_[i + 1]} << 16) |
                                   (std::uint32_t{data_[i + 2]} << 8) | std::uint32_t{data_[i + 3]};
        bitPosition_ += n;
        return (wort << (static_cast<int>(bitPosition_ - n) & 7)) >> (32 - n);
    }
    // Whole runs of a byte at a time; bits past the data are zeros.
    std::uint64_t v = 0;
    while (n > 0) {
        if (bitPosition_ >= ende) {
            v <<= n;
            bitPosition_ += n;
            break;
        }
        const int frei = 8 - static_cast<int>(bitPosition_ & 7);
        const int k = n < frei ? n : frei;
        const unsigned byte = data_[static_cast<std::size_t>(bitPosition_ >> 3)];
        v = (v << k) | ((byte >> (frei - k)) & ((1u << k) - 1u));
        bitPosition_ += k;
        n -= k;
    }
    return v;
}

inline void Av1SymbolDecoder::Renormalize(std::int64_t range, std::int64_t cur) {
    symbolRange_ = range <= 0 ? 1 : range;
    symbolValue_ -= cur;
    const int bits = 15 - FloorLog2(symbolRange_);
    symbolRange_ <<= bits;
    int numBits = bits;
    std::uint64_t neu;
    if (symbolMaxBits_ >= bits && (fensterBits_ >= bits || Nachladen())) {
        // bits <= 15; the double shift keeps bits == 0 defined.
        neu = (fenster_ >> 1) >> (63 - bits);
        fenster_ <<= bits;
        fensterBits_ -= bits;
        bitPosition_ += bits;
    } else {
        numBits = symbolMaxBits_ >= bits ? bits : (symbolMaxBits_ > 0 ? static_cast<int>(symbolMaxBits_) : 0);
        neu = numBits > 0 ? ReadBits(numBits) : 0;
    }
    symbolValue_ = static_cast<std::int64_t>(neu << (bits - numBits)) ^ (((symbolValue_ + 1) << bits) - 1);
    symbolMaxBits_ -= bits;
}

[[gnu::always_inline]] inline void Av1SymbolDecoder::UpdateCdf(std::uint16_t* cdf, int entries, int symbol, int n) {
    if (entries < n + 1 || n < 2) return;
    const int zaehler = cdf[n];
    const int rate = 3 + (zaehler > 15) + (zaehler >= 32) + (FloorLog2(n) < 2 ? FloorLog2(n) : 2);
    // Entries before the symbol move towards 0, the others towards 32768: two branch-free runs.
    const int vor = symbol >= 0 && symbol < n - 1 ? symbol : n - 1;
    for (int i = 0; i < vor; ++i) cdf[i] = static_cast<std::uint16_t>(cdf[i] - (cdf[i] >> rate));
    for (int i = vor; i < n - 1; ++i) {
        const int c = cdf[i];
        cdf[i] = static_cast<std::uint16_t>(c > 32768 ? c - ((c - 32768) >> rate) : c + ((32768 - c) >> rate));
    }
    if (zaehler < 32) cdf[n] = static_cast<std::uint16_t>(zaehler + 1);
}

[[gnu::always_inline]] inline int Av1SymbolDecoder::DecodeInline(std::uint16_t* cdf, int entries, bool adapt) {
    const int n = entries - 1;
    const std::int64_t oben = symbolRange_ >> 8;
    std::int64_t prev = symbolRange_, cur = symbolRange_;
    int s = 0;
    for (;; ++s) {
        prev = cur;
        if (s == n - 1) {
            cur = 0;
            break;
        }
        cur = ((oben * ((32768 - static_cast<std::int64_t>(cdf[s])) >> 6)) >> 1) + 4 * (n - s - 1);
        if (symbolValue_ >= cur) break;
    }
    Renormalize(prev - cur, cur);
    if (adapt) UpdateCdf(cdf, entries, s, n);
    return s;
}

inline int Av1SymbolDecoder::Decode(std::uint16_t* cdf, int entries, bool adapt) { return DecodeInline(cdf, entries, adapt); }

inline int Av1SymbolDecoder::ReadSymbol(std::span<std::uint16_t> cdf) {
    if (cdf.size() < 3) ZuKurz();
    return Decode(cdf.data(), static_cast<int>(cdf.size()), !disableCdfUpdate_);
}

inline bool Av1SymbolDecoder::ReadBool() {
    // Decode with the fixed table {16384, 32768, 0}, worked out: (32768 - 16384) >> 6 = 256.
    const std::int64_t cur = (((symbolRange_ >> 8) * 256) >> 1) + 4;
    if (symbolValue_ >= cur) {
        Renormalize(symbolRange_ - cur, cur);
        return false;
    }
    Renormalize(cur, 0);
    return true;
}

}  // namespace orvane::bilder::av1
