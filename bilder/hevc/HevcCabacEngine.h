#pragma once

#include <cstddef>
#include <cstdint>

#include "bilder/hevc/HevcCabacContext.h"
#include "bilder/hevc/HevcTabellen.h"

namespace orvane::bilder::hevc {

// The CABAC arithmetic decoding engine of H.265 9.3.4.3 over the bytes of slice data (or of one
// wavefront substream). Bits past the end of the data read as 0, so decoding past the end never
// fails by itself; the syntax on top bounds every loop. It is a plain value: a hot loop may take
// a local copy, which the compiler keeps in registers, and store it back when done.
//
// The next bits of the data wait in a 64-bit store with the oldest bit on top, so a
// renormalisation takes all its bits at once (as many as the range has leading zeros below 9
// bits) instead of one read per bit. The hot decoding steps are inline.
class HevcCabacEngine {
public:
    // Starts decoding at byte `start` of the `groesse` bytes at `bytes`, which the caller keeps alive.
    HevcCabacEngine(const std::uint8_t* bytes, std::size_t groesse, std::size_t start);

    int DecodeDecision(HevcCabacContext& ctx) {
        const std::uint32_t lps = tabellen::RangeTabLps[static_cast<std::size_t>(ctx.State) * 4 + ((range_ >> 6) & 3)];
        range_ -= lps;
        if (offset_ < range_) {
            const int bin = ctx.Mps;
            if (ctx.State < 62) ++ctx.State;
            if (range_ < 256) {
                // Only one bit is missing after the most probable symbol.
                range_ <<= 1;
                offset_ = (offset_ << 1) | NimmBits(1);
            }
            return bin;
        }
        const int bin = 1 - ctx.Mps;
        offset_ -= range_;
        range_ = lps;
        if (ctx.State == 0) ctx.Mps = 1 - ctx.Mps;
        ctx.State = tabellen::TransIdxLps[static_cast<std::size_t>(ctx.State)];
        Renormalize();
        return bin;
    }

    int DecodeBypass() {
        offset_ = (offset_ << 1) | NimmBits(1);
        if (offset_ >= range_) {
            offset_ -= range_;
            return 1;
        }
        return 0;
    }

    // n bypass bins (0 to 8) at once, the first in the highest bit: all their data bits join the
    // offset first, then a long division by the range gives the bins, as n single steps would.
    std::uint32_t DecodeBypassBits(int n) {
        if (n == 0) return 0;
        offset_ = (offset_ << n) | NimmBits(n);
        std::uint32_t wert = 0;
        for (int i = n - 1; i >= 0; --i) {
            const std::uint32_t teil = range_ << i;
            const std::uint32_t bin = offset_ >= teil ? 1u : 0u;
            offset_ -= teil & (0u - bin);
            wert = (wert << 1) | bin;
        }
        return wert;
    }

    int DecodeTerminate() {
        range_ -= 2;
        if (offset_ >= range_) return 1;
        Renormalize();
        return 0;
    }

    std::uint32_t Range() const noexcept { return range_; }
    std::uint32_t Offset() const noexcept { return offset_; }

private:
    // Shifts the range up to at least 256, taking one data bit per doubling.
    void Renormalize() {
        if (range_ >= 256) return;
        const int schritte = __builtin_clz(range_) - 23;
        range_ <<= schritte;
        offset_ = (offset_ << schritte) | NimmBits(schritte);
    }

    // The next n bits (1 to 8) of the data, zeros past its end.
    std::uint32_t NimmBits(int n) {
        if (vorratBits_ < n) Nachfuellen();
        const auto bits = static_cast<std::uint32_t>(vorrat_ >> (64 - n));
        vorrat_ <<= n;
        vorratBits_ -= n;
        return bits;
    }

    // Whole bytes while they fit; past the end of the data the store fills with zeros.
    void Nachfuellen() {
        while (vorratBits_ <= 56) {
            const std::uint64_t byte = naechstesByte_ < groesse_ ? bytes_[naechstesByte_] : 0u;
            ++naechstesByte_;
            vorrat_ |= byte << (56 - vorratBits_);
            vorratBits_ += 8;
        }
    }

    const std::uint8_t* bytes_ = nullptr;
    std::size_t groesse_ = 0;
    std::size_t naechstesByte_ = 0;
    std::uint64_t vorrat_ = 0;  // unread bits, the next one in bit 63
    int vorratBits_ = 0;
    std::uint32_t range_ = 510;
    std::uint32_t offset_ = 0;
};

inline HevcCabacEngine::HevcCabacEngine(const std::uint8_t* bytes, std::size_t groesse, std::size_t start)
    : bytes_(bytes), groesse_(groesse), naechstesByte_(start < groesse ? start : groesse) {
    offset_ = NimmBits(8);
    offset_ = (offset_ << 1) | NimmBits(1);
}

}  // namespace orvane::bilder::hevc
