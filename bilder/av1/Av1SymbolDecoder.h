#pragma once

// The adaptive arithmetic decoder of AV1 tiles (init_symbol, read_symbol, read_bool,
// read_literal). Bits beyond the data read as 0; the caller judges from SymbolMaxBits whether a
// tile ran out of data.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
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

    // The standard's state, worked out from the window: the bits it would have read so far, and
    // the data bits left beyond them.
    std::int64_t BitPosition() const noexcept {
        return startBits_ + std::min<std::int64_t>(geschoben_, std::max<std::int64_t>(0, 8 * Length() - 15));
    }
    std::int64_t SymbolValue() const noexcept { return static_cast<std::int64_t>(fenster_ >> 48); }
    std::int64_t SymbolRange() const noexcept { return static_cast<std::int64_t>(range_); }
    std::int64_t SymbolMaxBits() const noexcept { return 8 * Length() - 15 - geschoben_; }
    bool DisableCdfUpdate() const noexcept { return disableCdfUpdate_; }
    std::int64_t Length() const noexcept { return static_cast<std::int64_t>(data_.size()); }

private:
    // The one body of Decode, forced inline so a constant size specialises it.
    [[gnu::always_inline]] inline int DecodeInline(std::uint16_t* cdf, int entries, bool adapt);
    // The renormalisation after a symbol: cur off the value, the new range scaled up to 15 bits
    // and the window shifted along with it.
    [[gnu::always_inline]] inline void Schiebe(std::uint32_t range, std::uint32_t cur);
    // Tops the window up to 41 or more valid bits; past the data the stream reads as zeros.
    void Auffuellen();
    [[noreturn]] static void ZuKurz();

    plattform::ByteSicht data_;
    // SymbolValue sits in the top 16 bits of the window; below it come the following stream
    // bits, inverted (the standard XORs every bit it shifts in with 1), gueltig_ of them valid.
    // Comparing the whole window with cur << 48 is comparing SymbolValue with cur, because the
    // bits below never reach bit 48; so a symbol costs no bit reads until the window runs low.
    // All of the state is 64-bit, so the 32-bit level and 16-bit table stores of the syntax
    // readers cannot alias it and it stays in registers across them.
    std::uint64_t fenster_ = 0;
    std::int64_t gueltig_ = 0;
    std::uint64_t range_ = 32768;
    // Bytes moved into the window, and bits shifted through it (the standard's renormalisation
    // bits, whether data or padding).
    std::size_t naechstes_ = 0;
    std::int64_t geschoben_ = 0;
    std::int64_t startBits_ = 0;
    bool disableCdfUpdate_;
};

// The per-symbol steps stay in the header so the syntax readers can inline them.
inline int Av1SymbolDecoder::FloorLog2(std::int64_t n) {
    if (n <= 0) return -1;
    return 63 - std::countl_zero(static_cast<std::uint64_t>(n));
}

inline void Av1SymbolDecoder::Auffuellen() {
    const std::size_t n = data_.size();
    if (naechstes_ + 8 <= n) {
        const std::uint8_t* b = data_.data() + naechstes_;
        std::uint64_t wort = 0;
        for (int k = 0; k < 8; ++k) wort = (wort << 8) | b[k];
        // Whole bytes count; the bits of a partial byte below them are the right ones already
        // and the next fill ORs the same bits again.
        fenster_ |= ~wort >> (16 + gueltig_);
        const std::int64_t bytes = (48 - gueltig_) >> 3;
        naechstes_ += static_cast<std::size_t>(bytes);
        gueltig_ += 8 * bytes;
        return;
    }
    while (gueltig_ <= 40) {
        const unsigned byte = naechstes_ < n ? data_[naechstes_] : 0u;
        fenster_ |= static_cast<std::uint64_t>(~byte & 0xFFu) << (40 - gueltig_);
        ++naechstes_;
        gueltig_ += 8;
    }
}

[[gnu::always_inline]] inline void Av1SymbolDecoder::Schiebe(std::uint32_t range, std::uint32_t cur) {
    // 0 < range < 65536 and the value below it, so nothing leaves the window's top.
    fenster_ -= static_cast<std::uint64_t>(cur) << 48;
    const int bits = std::countl_zero(range) - 16;
    range_ = range << bits;
    fenster_ <<= bits;
    gueltig_ -= bits;
    geschoben_ += bits;
    if (gueltig_ < 15) Auffuellen();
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
    const auto wert = static_cast<std::uint32_t>(fenster_ >> 48);
    const auto oben = static_cast<std::uint32_t>(range_ >> 8);
    auto prev = static_cast<std::uint32_t>(range_), cur = prev;
    int s = 0;
    for (;; ++s) {
        prev = cur;
        if (s == n - 1) {
            cur = 0;
            break;
        }
        // Table entries lie in [0, 32768], so every term is unsigned.
        cur = ((oben * ((32768u - cdf[s]) >> 6)) >> 1) + 4u * static_cast<std::uint32_t>(n - s - 1);
        if (wert >= cur) break;
    }
    Schiebe(prev - cur, cur);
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
    const auto cur = static_cast<std::uint32_t>(((range_ >> 8) << 7) + 4);
    if (static_cast<std::uint32_t>(fenster_ >> 48) >= cur) {
        Schiebe(static_cast<std::uint32_t>(range_) - cur, cur);
        return false;
    }
    Schiebe(cur, 0);
    return true;
}

}  // namespace orvane::bilder::av1
