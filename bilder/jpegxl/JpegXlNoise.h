#pragma once

// Noise synthesis of ISO/IEC 18181-1 (frame noise): eight strengths read from the frame, and
// filtered pseudo-random noise from xorshift128+ generators seeded per block, added to the three
// colour planes in the frame's internal colour space.

#include <array>
#include <cstdint>
#include <vector>

#include "bilder/jpegxl/JpegXlBitReader.h"
#include "bilder/jpegxl/JpegXlReferenz.h"

namespace orvane::bilder {

class JpegXlNoise {
public:
    class Xorshift128Plus {
    public:
        Xorshift128Plus(std::uint32_t seed1, std::uint32_t seed2, std::uint32_t seed3, std::uint32_t seed4) noexcept;
        void Fill(std::array<std::uint64_t, 8>& batch) noexcept;
        static std::uint64_t SplitMix64(std::uint64_t z) noexcept;
        std::array<std::uint64_t, 8> S0{}, S1{};
    };

    static std::array<float, 8> Read(JpegXlBitReader& reader);
    static void Apply(JpegXlEbenen& planes, std::int64_t width, std::int64_t height, const std::array<float, 8>& strengths,
                      std::int64_t blockSize, std::uint32_t visibleFrames, std::uint32_t hiddenFrames, float xFromY,
                      float bFromY);
    static float Staerke(const std::array<float, 8>& strengths, float x) noexcept;
    static float BitsNachFloat(const std::array<std::uint64_t, 8>& batch, int t) noexcept;
    static std::int64_t Spiegel(std::int64_t c, std::int64_t size) noexcept;
};

}  // namespace orvane::bilder
