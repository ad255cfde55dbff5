/*
 * Builds HEVC NAL units in memory from a few settings, for tests that need exact control over the
 * syntax. The SPS, PPS and slice functions send their syntax elements in bitstream order through
 * one bit writer, close with the trailing bits and prefix the NAL header. Slice data can come from
 * the arithmetic encoder, whose bytes are complete once a terminating 1 is coded; it is appended
 * byte-aligned behind the slice header. The units must agree, because flags in the SPS and PPS
 * decide which fields a slice header holds.
 */
#pragma once

// Writes small HEVC parameter sets, slice headers and CABAC bins for the decoder tests: a bit
// writer with Exp-Golomb codes and the arithmetic encoder that mirrors H.265 9.3.4.3.

#include <cstdint>
#include <vector>

#include "bilder/hevc/HevcCabacContext.h"
#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::test {

class HevcBitWriter {
public:
    // n must lie in 0 to 32, since i becomes the shift count of a 32-bit value; 0 writes nothing.
    void U(int n, std::uint32_t v) {
        for (int i = n - 1; i >= 0; --i) Bit((v >> i) & 1u);
    }
    void Ue(std::uint32_t v) {
        // The sum is 64 bits wide so that v = 0xFFFFFFFF does not wrap to 0. For v = 4, w is 5 and
        // n becomes 2: two zeros, then 101.
        const std::uint64_t w = std::uint64_t{v} + 1;
        int n = 0;
        while ((w >> (n + 1)) != 0) ++n;
        U(n, 0);
        for (int i = n; i >= 0; --i) Bit(static_cast<std::uint32_t>((w >> i) & 1u));
    }
    // Positive values take the odd code numbers, the others the even ones: 3 becomes 5, -2 becomes
    // 4.
    void Se(std::int32_t v) { Ue(v > 0 ? static_cast<std::uint32_t>(2 * v - 1) : static_cast<std::uint32_t>(-2 * v)); }
    void Bit(std::uint32_t b) {
        if (bits_ % 8 == 0) bytes_.push_back(0);
        if (b) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (bits_ % 8));
        ++bits_;
    }
    // rbsp_trailing_bits / byte_alignment: a 1, then zeros to the byte boundary.
    void Ende() {
        // The 1 is written even at a byte boundary, which then adds a whole byte 0x80.
        Bit(1);
        while (bits_ % 8 != 0) Bit(0);
    }
    // The NAL unit with its 2-byte header (no emulation prevention needed for the tests' values).
    plattform::Bytes Nal(int typ) const {
        // The type sits above the lowest bit, so 33 gives 0x42; the second byte 1 means layer 0
        // and temporal id 0.
        plattform::Bytes aus{static_cast<std::uint8_t>(typ << 1), 1};
        aus.insert(aus.end(), bytes_.begin(), bytes_.end());
        return aus;
    }

private:
    plattform::Bytes bytes_;
    std::size_t bits_ = 0;
};

struct HevcSpsWerte {
    std::uint32_t Breite = 64, Hoehe = 64;
    std::uint32_t ChromaFormat = 1;
    std::uint32_t BitDepthMinus8 = 0;
    // The defaults give 8x8 minimum coding blocks and 16x16 CTBs (log2 3 + 1). CTBs must not get
    // smaller, as the SPS fixes the largest transform at 16x16.
    std::uint32_t Log2MinCbMinus3 = 0, Log2DiffCtb = 1;
    bool Pcm = false;
    bool ScalingList = false;
    bool Sao = false;
};

inline plattform::Bytes HevcSps(const HevcSpsWerte& w) {
    HevcBitWriter b;
    b.U(4, 0);
    b.U(3, 0);
    b.U(1, 1);
    for (int i = 0; i < 3; ++i) b.U(32, 0);  // profile_tier_level
    b.Ue(0);
    b.Ue(w.ChromaFormat);
    if (w.ChromaFormat == 3) b.U(1, 0);
    b.Ue(w.Breite);
    b.Ue(w.Hoehe);
    b.U(1, 0);
    b.Ue(w.BitDepthMinus8);
    b.Ue(w.BitDepthMinus8);
    b.Ue(4);
    b.U(1, 1);
    b.Ue(0), b.Ue(0), b.Ue(0);
    b.Ue(w.Log2MinCbMinus3);
    b.Ue(w.Log2DiffCtb);
    b.Ue(0);  // 4x4 transform blocks
    b.Ue(2);  // up to 16x16
    b.Ue(0), b.Ue(1);
    b.U(1, w.ScalingList ? 1 : 0);
    if (w.ScalingList) b.U(1, 0);  // the default lists
    b.U(1, 0), b.U(1, w.Sao ? 1 : 0);
    b.U(1, w.Pcm ? 1 : 0);
    if (w.Pcm) {
        b.U(4, 7), b.U(4, 7), b.Ue(0), b.Ue(0), b.U(1, 0);
    }
    b.Ue(0);
    b.U(1, 0);
    b.U(1, 0), b.U(1, 1);
    b.U(1, 0);  // no VUI
    b.U(1, 0);
    b.Ende();
    return b.Nal(33);
}

struct HevcPpsWerte {
    bool Wellen = false;
    bool Kacheln = false;
    bool Deblocking = false;  // deblocking left on
    bool SliceChromaOffsets = false;
    bool TransquantBypass = false;
    std::uint32_t CuQpDeltaDepth = 0;  // above 0: cu_qp_delta on with smaller groups
};

inline plattform::Bytes HevcPps(const HevcPpsWerte& w) {
    HevcBitWriter b;
    b.Ue(0), b.Ue(0);
    b.U(1, 0), b.U(1, 0), b.U(3, 0), b.U(1, 0), b.U(1, 0);
    b.Ue(0), b.Ue(0);
    b.Se(0);
    b.U(1, 0), b.U(1, 0);
    // The depth doubles as the switch, so delta QP with depth 0 cannot be requested.
    b.U(1, w.CuQpDeltaDepth > 0 ? 1 : 0);
    if (w.CuQpDeltaDepth > 0) b.Ue(w.CuQpDeltaDepth);
    b.Se(0), b.Se(0);
    b.U(1, w.SliceChromaOffsets ? 1 : 0);
    b.U(1, 0), b.U(1, 0);
    b.U(1, w.TransquantBypass ? 1 : 0);
    b.U(1, w.Kacheln ? 1 : 0);
    b.U(1, w.Wellen ? 1 : 0);
    if (w.Kacheln) {
        // Two tile columns (1 + 1) and one row, evenly spaced, without loop filtering across tile
        // borders.
        b.Ue(1), b.Ue(0), b.U(1, 1), b.U(1, 0);
    }
    b.U(1, 0);
    b.U(1, 1);  // deblocking control
    b.U(1, 0);
    b.U(1, w.Deblocking ? 0 : 1);
    if (w.Deblocking) b.Se(0), b.Se(0);
    b.U(1, 0), b.U(1, 0);
    b.Ue(0);
    b.U(1, 0);
    b.U(1, 0);
    b.Ende();
    return b.Nal(34);
}

// An IDR slice header; `daten` follows as slice data.
// With `sao` the SPS enables SAO and the slice turns it on for luma and chroma.
inline plattform::Bytes HevcSlice(int sliceType, const std::vector<std::uint32_t>& einstiege, const plattform::Bytes& daten,
                                  bool wellen = false, int bits = 9, bool sao = false) {
    // `wellen` must be true when the PPS enables wavefronts or tiles: the entry point count is
    // then part of the header, even if it is 0.
    HevcBitWriter b;
    b.U(1, 1);
    b.U(1, 0);
    b.Ue(0);
    b.Ue(static_cast<std::uint32_t>(sliceType));
    if (sao) b.U(1, 1), b.U(1, 1);
    b.Se(0);
    if (wellen) {
        b.Ue(static_cast<std::uint32_t>(einstiege.size()));
        if (!einstiege.empty()) {
            b.Ue(static_cast<std::uint32_t>(bits - 1));
            // The syntax stores each offset minus 1 and the values go out unchanged, so callers
            // pass the reduced number. It must fit in `bits` bits, or U drops the upper ones.
            for (auto e : einstiege) b.U(bits, e);
        }
    }
    b.Ende();
    auto nal = b.Nal(19);
    nal.insert(nal.end(), daten.begin(), daten.end());
    return nal;
}

// The CABAC arithmetic encoder (the counterpart of H.265 9.3.4.3, as in 9.3.5 of the standard's
// informative encoder description).
class HevcCabacEncoder {
public:
    void Decision(hevc::HevcCabacContext& ctx, int bin) {
        // Bits 6 and 7 of the range pick one of four columns: 510 gives 3, 256 gives 0.
        const std::uint32_t lps = hevc::tabellen::RangeTabLps[static_cast<std::size_t>(ctx.State) * 4 + ((range_ >> 6) & 3)];
        range_ -= lps;
        if (bin != ctx.Mps) {
            low_ += range_;
            range_ = lps;
            // Tested before the transition, because state 1 also moves to 0 and must keep its Mps.
            if (ctx.State == 0) ctx.Mps = 1 - ctx.Mps;
            ctx.State = hevc::tabellen::TransIdxLps[static_cast<std::size_t>(ctx.State)];
        } else if (ctx.State < 62) {
            ++ctx.State;
        }
        Renorm();
    }
    void Bypass(int bin) {
        // Doubling low_ replaces halving the range, so the thresholds here are twice those in
        // Renorm.
        low_ <<= 1;
        if (bin) low_ += range_;
        if (low_ >= 1024) {
            Put(1);
            low_ -= 1024;
        } else if (low_ < 512) {
            Put(0);
        } else {
            low_ -= 512;
            ++offen_;
        }
    }
    void Terminate(int bin) {
        range_ -= 2;
        if (bin) {
            low_ += range_;
            // A range of 2 forces seven doublings, which push out all but the last bits of low_.
            // The 1 written at the end is also the stop bit of the slice data, so no bin may
            // follow.
            range_ = 2;
            Renorm();
            Put((low_ >> 9) & 1);
            Schreibe(((low_ >> 8) & 1));
            Schreibe(1);
            while (bits_ % 8 != 0) Schreibe(0);
        } else {
            Renorm();
        }
    }
    const plattform::Bytes& Bytes() const { return bytes_; }

private:
    void Renorm() {
        // With low_ 600 and range_ 200, a 1 goes out, low_ becomes (600 - 512) * 2 = 176 and
        // range_ 400.
        while (range_ < 256) {
            if (low_ < 256) {
                Put(0);
            } else if (low_ >= 512) {
                low_ -= 512;
                Put(1);
            } else {
                low_ -= 256;
                // The interval straddles 512, so this bit is not known yet; Put writes it later as
                // the inverse of the next settled bit.
                ++offen_;
            }
            range_ <<= 1;
            low_ <<= 1;
        }
    }
    void Put(std::uint32_t b) {
        // low_ starts at 0 with range 510, so the very first bit is a 0 without information and is
        // dropped.
        if (erstes_) erstes_ = false;
        else Schreibe(b);
        for (; offen_ > 0; --offen_) Schreibe(1 - b);
    }
    void Schreibe(std::uint32_t b) {
        if (bits_ % 8 == 0) bytes_.push_back(0);
        if (b) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (bits_ % 8));
        ++bits_;
    }

    std::uint32_t low_ = 0, range_ = 510;
    int offen_ = 0;
    bool erstes_ = true;
    plattform::Bytes bytes_;
    std::size_t bits_ = 0;
};

}  // namespace orvane::bilder::test
