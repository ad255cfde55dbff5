#pragma once

// The adaptive arithmetic decoder of AV1 tiles (init_symbol, read_symbol, read_bool,
// read_literal). Bits beyond the data read as 0; the caller judges from SymbolMaxBits whether a
// tile ran out of data.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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
        return Symbol(z_, cdf);
    }
    bool ReadBool() { return Bool(z_); }
    std::uint32_t ReadLiteral(int bits);
    int Decode(std::uint16_t* cdf, int entries, bool adapt);
    static void UpdateCdf(std::uint16_t* cdf, int entries, int symbol, int n);
    static int FloorLog2(std::int64_t n);

    // The state of the decoder, for a syntax reader that keeps it in locals over a run of
    // symbols: Take it, decode through the static steps, Put it back before the decoder itself
    // is used again. A local the compiler can see whole stays in registers.
    struct Zustand {
        // SymbolValue sits in the top 16 bits of the window; below it come the following
        // stream bits, inverted (the standard XORs every bit it shifts in with 1), Gueltig of
        // them valid. Comparing the window with cur << 48 is comparing SymbolValue with cur,
        // as the bits below never reach bit 48; a symbol reads no bits until the window runs low.
        std::uint64_t Fenster = 0;
        std::int64_t Gueltig = 0;
        std::uint64_t Range = 32768;
        // Bytes moved into the window.
        std::size_t Naechstes = 0;
        const std::uint8_t* Daten = nullptr;
        std::size_t Laenge = 0;
        bool Anpassen = true;
        // The bits shifted through the window (the standard's renormalisation bits, whether
        // data or padding): every byte moved in brings 8 valid bits, every shift takes one,
        // and the window starts 15 bits short.
        std::int64_t Geschoben() const noexcept { return 8 * static_cast<std::int64_t>(Naechstes) - Gueltig - 15; }
    };
    Zustand Take() const noexcept { return z_; }
    void Put(const Zustand& z) noexcept { z_ = z; }
    template <std::size_t Entries>
    [[gnu::always_inline]] static int Symbol(Zustand& z, std::array<std::uint16_t, Entries>& cdf) {
        if constexpr (Entries < 3) {
            ZuKurz();
        } else {
            return DecodeInline(z, cdf.data(), static_cast<int>(Entries), z.Anpassen);
        }
    }
    // The same with the adaptation fixed at compile time, for a reader instantiated per setting.
    template <bool Anpassen, std::size_t Entries>
    [[gnu::always_inline]] static int SymbolFest(Zustand& z, std::array<std::uint16_t, Entries>& cdf) {
        static_assert(Entries >= 3);
        return DecodeInline(z, cdf.data(), static_cast<int>(Entries), Anpassen);
    }
    [[gnu::always_inline]] static bool Bool(Zustand& z);
    // The plain form of Bool with a branch on the value, kept for the test that compares the two.
    static bool BoolPlain(Zustand& z);

    // The standard's state, worked out from the window: the bits it would have read so far, and
    // the data bits left beyond them.
    std::int64_t BitPosition() const noexcept {
        return startBits_ + std::min<std::int64_t>(z_.Geschoben(), std::max<std::int64_t>(0, 8 * Length() - 15));
    }
    std::int64_t SymbolValue() const noexcept { return static_cast<std::int64_t>(z_.Fenster >> 48); }
    std::int64_t SymbolRange() const noexcept { return static_cast<std::int64_t>(z_.Range); }
    std::int64_t SymbolMaxBits() const noexcept { return 8 * Length() - 15 - z_.Geschoben(); }
    bool DisableCdfUpdate() const noexcept { return !z_.Anpassen; }
    std::int64_t Length() const noexcept { return static_cast<std::int64_t>(z_.Laenge); }

private:
    // The one body of Decode, forced inline so a constant size specialises it.
    [[gnu::always_inline]] static int DecodeInline(Zustand& z, std::uint16_t* cdf, int entries, bool adapt);
    // The renormalisation after a symbol: cur off the value, the new range scaled up to 15 bits
    // and the window shifted along with it.
    [[gnu::always_inline]] static void Schiebe(Zustand& z, std::uint32_t range, std::uint32_t cur);
    // Tops the window up to 41 or more valid bits; past the data the stream reads as zeros.
    [[gnu::always_inline]] static void Auffuellen(Zustand& z);
    // The same within 8 bytes of the data's end, out of line; by value so callers' state stays
    // in their registers.
    [[gnu::noinline]] static Zustand AuffuellenAmEnde(Zustand z);
    [[noreturn]] static void ZuKurz();

    Zustand z_;
    std::int64_t startBits_ = 0;
};

// The per-symbol steps stay in the header so the syntax readers can inline them.
inline int Av1SymbolDecoder::FloorLog2(std::int64_t n) {
    if (n <= 0) return -1;
    return 63 - std::countl_zero(static_cast<std::uint64_t>(n));
}

[[gnu::always_inline]] inline void Av1SymbolDecoder::Auffuellen(Zustand& z) {
    if (z.Naechstes + 8 <= z.Laenge) {
        // The next 8 bytes, the first in the top byte: one load.
        std::uint64_t wort;
        std::memcpy(&wort, z.Daten + z.Naechstes, sizeof wort);
        if constexpr (std::endian::native == std::endian::little) wort = __builtin_bswap64(wort);
        // Whole bytes count; the bits of a partial byte below them are the right ones already
        // and the next fill ORs the same bits again.
        z.Fenster |= ~wort >> (16 + z.Gueltig);
        const std::int64_t bytes = (48 - z.Gueltig) >> 3;
        z.Naechstes += static_cast<std::size_t>(bytes);
        z.Gueltig += 8 * bytes;
        return;
    }
    z = AuffuellenAmEnde(z);
}

[[gnu::always_inline]] inline void Av1SymbolDecoder::Schiebe(Zustand& z, std::uint32_t range, std::uint32_t cur) {
    // 0 < range < 65536 and the value below it, so nothing leaves the window's top.
    z.Fenster -= static_cast<std::uint64_t>(cur) << 48;
    const int bits = std::countl_zero(range) - 16;
    z.Range = range << bits;
    z.Fenster <<= bits;
    z.Gueltig -= bits;
    if (z.Gueltig < 15) Auffuellen(z);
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

[[gnu::always_inline]] inline int Av1SymbolDecoder::DecodeInline(Zustand& z, std::uint16_t* cdf, int entries, bool adapt) {
    const int n = entries - 1;
    const auto wert = static_cast<std::uint32_t>(z.Fenster >> 48);
    const auto oben = static_cast<std::uint32_t>(z.Range >> 8);
    auto prev = static_cast<std::uint32_t>(z.Range), cur = prev;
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
    Schiebe(z, prev - cur, cur);
    if (adapt) UpdateCdf(cdf, entries, s, n);
    return s;
}

inline int Av1SymbolDecoder::Decode(std::uint16_t* cdf, int entries, bool adapt) { return DecodeInline(z_, cdf, entries, adapt); }

inline int Av1SymbolDecoder::ReadSymbol(std::span<std::uint16_t> cdf) {
    if (cdf.size() < 3) ZuKurz();
    return Decode(cdf.data(), static_cast<int>(cdf.size()), z_.Anpassen);
}

[[gnu::always_inline]] inline bool Av1SymbolDecoder::Bool(Zustand& z) {
    // Decode with the fixed table {16384, 32768, 0}, worked out: (32768 - 16384) >> 6 = 256.
    // Without a branch on the value, as signs and remainder bits are as good as random: null
    // is all ones where the value reaches the bound (symbol 0).
    const auto cur = static_cast<std::uint32_t>(((z.Range >> 8) << 7) + 4);
    const std::uint32_t null = 0u - static_cast<std::uint32_t>(static_cast<std::uint32_t>(z.Fenster >> 48) >= cur);
    Schiebe(z, cur + ((static_cast<std::uint32_t>(z.Range) - 2 * cur) & null), cur & null);
    return null == 0;
}

inline bool Av1SymbolDecoder::BoolPlain(Zustand& z) {
    const auto cur = static_cast<std::uint32_t>(((z.Range >> 8) << 7) + 4);
    if (static_cast<std::uint32_t>(z.Fenster >> 48) >= cur) {
        Schiebe(z, static_cast<std::uint32_t>(z.Range) - cur, cur);
        return false;
    }
    Schiebe(z, cur, 0);
    return true;
}

}  // namespace orvane::bilder::av1
