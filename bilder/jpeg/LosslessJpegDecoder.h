#pragma once

// The lossless process of ITU-T T.81 (Annex H): SOF3 (Huffman) and SOF11 (arithmetic) frames,
// one scan over all components, predictors 1 to 7, point transform and restart intervals. The
// JPEG decoder and the DNG reader's raw tiles use it; everything after the first scan is ignored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bilder/jpeg/LosslessJpegImage.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg {

class LosslessJpegDecoder {
public:
    static constexpr std::int64_t Groessendeckel = 64'000'000;

    struct Frame {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::int32_t Components = 0;
        std::int32_t Precision = 0;
        std::vector<std::int32_t> Ids{};
        bool operator==(const Frame&) const = default;
    };

    // Canonical codes per length 1..16: smallest, largest (-1 for none) and the first value's index.
    struct HuffmanTable {
        std::array<std::int32_t, 17> MinCode{};
        std::array<std::int32_t, 17> MaxCode{};
        std::array<std::int32_t, 17> ValPtr{};
        std::vector<std::uint8_t> Values{};
    };

    // Bits most significant first; FF 00 reads as FF. A read at a marker or past the end fails:
    // a well-formed scan never needs those bits.
    struct BitReader {
        plattform::ByteSicht Data{};
        std::size_t Position = 0;
        std::uint32_t Current = 0;
        int BitsLeft = 0;

        int ReadBit();
        std::int32_t Receive(int n);
        // Drops the bits left and continues behind the next FF D0..FF D7.
        void Restart();
    };

    // Invalid data throws `UngueltigeDaten`, unsupported coding `NichtUnterstuetzt`.
    static LosslessJpegImage Decode(plattform::ByteSicht bytes);
};

}  // namespace orvane::bilder::jpeg
