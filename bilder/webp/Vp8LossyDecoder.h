#pragma once

// One VP8 key frame (RFC 6386) as carried by the `VP8 ` chunk of a lossy WebP file: boolean
// entropy decoding, the frame header, intra modes, DCT tokens, prediction, inverse transforms,
// the loop filter and a fixed-point BT.601 conversion with the nearest chroma sample.
// Truncated partitions read as zero bytes; sizes are capped at 64,000,000 pixels before any
// plane is allocated.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ORVANE_VP8_FILTER_AVX2 1
#else
#define ORVANE_VP8_FILTER_AVX2 0
#endif

namespace orvane::bilder {

class Vp8LossyDecoder {
public:
    static RgbaImage Decode(plattform::ByteSicht payload);

    // Whether the tokens are read by the build of the loop that uses the bit-manipulation
    // instructions; set from the processor at start-up, switched off to run the plain build.
    static bool Bitbefehle;

    // RFC 6386, 7.3; reads zero bytes past the end of its partition.
    class BoolDecoder {
    public:
        BoolDecoder() = default;
        BoolDecoder(plattform::ByteSicht data, std::size_t start, std::size_t length);
        int GetBit(int probability);
        // A bit of probability 128 as a sign: v or -v, without a branch on the bit.
        std::int32_t GetSign(std::int32_t v);
        std::int32_t GetValue(int bits);        // unsigned, most significant bit first, probability 128
        std::int32_t GetSignedValue(int bits);  // magnitude, then the sign bit

    private:
        // Inline, so that a decoder copied into a local stays in registers in the token loop.
        void Load();
        void LoadTail();
        plattform::ByteSicht data_;
        std::size_t position_ = 0;
        std::size_t end_ = 0;
        std::uint32_t range_ = 255;
        // The window compared with the split is value_ >> bits_; below it wait up to 55 bits that
        // were loaded in one step. A negative bits_ means the window lacks bits: load first.
        std::uint64_t value_ = 0;
        int bits_ = -8;
    };

    class Frame;
};

// Seven bytes at once, most significant first; the last few of a partition go byte by byte.
inline void Vp8LossyDecoder::BoolDecoder::Load() {
    if (position_ >= end_ || end_ - position_ < 8) return LoadTail();
    std::uint64_t wort;
    std::memcpy(&wort, data_.data() + position_, 8);
    if constexpr (std::endian::native == std::endian::little) wort = __builtin_bswap64(wort);
    position_ += 7;
    value_ = (value_ << 56) | (wort >> 8);
    bits_ += 56;
}

// Inline: it runs once per coded bit.
inline int Vp8LossyDecoder::BoolDecoder::GetBit(int probability) {
    if (bits_ < 0) Load();
    const std::uint32_t split = 1 + (((range_ - 1) * static_cast<std::uint32_t>(probability)) >> 8);
    // The window is below range_, so it fits 32 bits, and taking it does not wait for the split.
    const auto fenster = static_cast<std::uint32_t>(value_ >> bits_);
    int bit;
    if (fenster >= split) {
        range_ -= split;
        value_ -= static_cast<std::uint64_t>(split) << bits_;
        bit = 1;
    } else {
        range_ = split;
        bit = 0;
    }
    // RFC 6386's one-bit renormalisation loop at once: range_ is 1 .. 255 here.
    const int schritte = std::countl_zero(range_) - 24;
    range_ <<= schritte;
    bits_ -= schritte;
    return bit;
}

// The same step as GetBit at probability 128, the outcome chosen by a mask instead of a branch.
inline std::int32_t Vp8LossyDecoder::BoolDecoder::GetSign(std::int32_t v) {
    if (bits_ < 0) Load();
    const std::uint32_t split = 1 + ((range_ - 1) >> 1);
    const std::uint64_t grossSplit = static_cast<std::uint64_t>(split) << bits_;
    const std::uint64_t maske = std::uint64_t{0} - static_cast<std::uint64_t>(value_ >= grossSplit);
    value_ -= grossSplit & maske;
    const std::uint32_t neu = split + ((range_ - split - split) & static_cast<std::uint32_t>(maske));
    const int schritte = std::countl_zero(neu) - 24;
    range_ = neu << schritte;
    bits_ -= schritte;
    const auto m = static_cast<std::int32_t>(maske);
    return (v ^ m) - m;
}

class Vp8LossyDecoder::Frame {
public:
    // The payload is read in place: it outlives the frame, which lives inside Decode.
    explicit Frame(plattform::ByteSicht payload);
    RgbaImage Run();

private:
    struct Dequant {
        std::int32_t Y1Dc = 0, Y1Ac = 0, Y2Dc = 0, Y2Ac = 0, UvDc = 0, UvAc = 0;
    };
    struct Strength {
        std::int32_t Limit = 0, InteriorLimit = 0, HevThreshold = 0;
    };
    struct Macroblock {
        bool Is4x4 = false;
        bool Skip = false;
        bool HasCoefficients = false;
        std::int32_t Segment = 0;
        std::int32_t ChromaMode = 0;
        // A set bit marks a block that may hold AC coefficients: luma 0..15, U 16..19, V 20..23.
        std::uint32_t AcBlocks = 0;
        std::array<std::uint8_t, 16> Modes{};
        // Zero between macroblocks: reconstruction clears what the parse wrote.
        std::array<std::int16_t, 384> Coeffs{};
    };
    struct FilterInfo {
        std::uint8_t Segment = 0;
        bool Is4x4 = false;
        bool HasCoefficients = false;
    };

    void ParseHeaders();
    void ParseSegmentHeader();
    void ParseFilterHeader();
    void ParsePartitions(std::size_t start);
    void ParseQuant();
    void ParseProba();
    void AllocatePlanes();
    void ParseIntraModes();
    void ParseIntraMode(BoolDecoder& d, std::int32_t column);
    std::int32_t ParseBMode(BoolDecoder& d, std::size_t probaIndex);
    void DecodeMbs(BoolDecoder& partition);
    // The modes and tokens of one macroblock row, in two builds: plain, and with the
    // bit-manipulation instructions, whose leading-zero count and register shifts shorten the
    // chain each coded bit waits on.
    void LiesZeile(BoolDecoder& partition);
    void LiesZeilePlain(BoolDecoder& partition);
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    [[gnu::target("bmi,bmi2,lzcnt")]] void LiesZeileBmi(BoolDecoder& partition);
#endif
    void DecodeMb(std::int32_t column, BoolDecoder& tokens);
    void ParseResiduals(std::int32_t column, BoolDecoder& tokens);
    std::int32_t GetCoeffs(BoolDecoder& d, const std::uint8_t* const* bands, std::int32_t context, std::int32_t dc,
                           std::int32_t ac, std::int16_t* out, std::int32_t first);
    std::int32_t GetLargeValue(BoolDecoder& d, const std::uint8_t* p);

    // Reconstruction, loop filter and output (separate file).
    void ReconstructRow(std::int32_t row);
    std::int32_t CheckMode(std::int32_t column, std::int32_t row, std::int32_t mode) const;
    void PrecomputeFilterStrengths();
    void FilterRow(std::int32_t row);
#if ORVANE_VP8_FILTER_AVX2
    [[gnu::target("avx2")]] void FilterRowAvx2(std::int32_t row);
#endif
    void DoFilter(std::int32_t column, std::int32_t row);
    // Converts the output rows that row `row` has finished.
    void Ausgeben(std::int32_t row);

    plattform::ByteSicht data_;
    BoolDecoder first_;
    std::array<BoolDecoder, 8> partitions_{};
    std::int32_t partitionMask_ = 0;

    std::int32_t width_ = 0, height_ = 0, mbColumns_ = 0, mbRows_ = 0;
    std::int32_t lumaStride_ = 0, chromaStride_ = 0;

    bool segmentation_ = false, updateMap_ = false, absolute_ = true;
    std::array<std::int32_t, 4> segmentQuant_{}, segmentFilter_{};
    std::array<int, 3> segmentProbs_{255, 255, 255};

    bool simple_ = false, adjustments_ = false;
    std::int32_t level_ = 0, sharpness_ = 0, filterKind_ = 0;
    std::array<std::int32_t, 4> refDeltas_{}, modeDeltas_{};

    std::array<Dequant, 4> dequant_{};
    std::array<std::array<Strength, 2>, 4> strengths_{};

    std::array<std::uint8_t, 1056> proba_{};
    // Per type and coefficient position (0..16) the probabilities of its band, context 0.
    std::array<std::array<const std::uint8_t*, 17>, 4> bands_{};
    bool skipPresent_ = false;
    int skipProba_ = 0;

    // The planes hold one macroblock row below a margin: before a row is reconstructed, the last
    // lines of the row above move into the margin, where the edge filter and the pending output
    // still reach them. So the planes stay in the cache instead of spanning the picture.
    static constexpr std::int32_t RandY = 8;
    static constexpr std::int32_t RandC = 4;
    std::vector<std::uint8_t> y_, u_, v_;
    std::vector<std::uint8_t> aboveModes_;  // 4 per column
    std::array<std::uint8_t, 4> leftModes_{};
    std::vector<std::uint8_t> aboveNz_, aboveNzY2_;  // luma bits 0..3, U bits 4..5, V bits 6..7
    std::uint8_t leftNz_ = 0, leftNzY2_ = 0;
    std::vector<std::uint8_t> aboveY_, aboveU_, aboveV_;  // 16, 8, 8 per column
    std::vector<Macroblock> row_;
    std::vector<FilterInfo> info_;
    std::array<std::uint8_t, 832> work_{};
    std::shared_ptr<plattform::Bytes> rgba_;
    std::int32_t fertigeZeilen_ = 0;
};

}  // namespace orvane::bilder
