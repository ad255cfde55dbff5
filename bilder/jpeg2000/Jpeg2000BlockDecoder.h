#pragma once

// The code-block decoder of the image decoder: the same three passes as Jpeg2000Ebcot (which stays
// the plain reference and must give identical indices), with each sample's state packed into one
// 16-bit word: its own significance, sign, refinement and "coded in this plane" bits beside the
// significance of its eight neighbours and the signs of the four direct ones, so that every
// context is one table look-up. The four words of a stripe column share one 64-bit word, so that
// each pass tests and stores a column at once. The MQ decoder's registers are locals of the pass
// loops, C reads up to four bytes ahead, and the block's data is copied with two 0xFF bytes
// behind it: they read as a marker, which feeds the 1-bits that MqDecoder gives past the end, so
// no byte read needs a bounds check. Magnitudes are
// 32-bit words while they fit (up to 31 bit-planes). The scratch space lives in the object and is
// reused from block to block; results are written straight into the caller's plane.

#include <cstdint>
#include <span>
#include <vector>

#include "bilder/jpeg2000/Jpeg2000Geometry.h"

namespace orvane::bilder::jpeg2000 {

class Jpeg2000BlockDecoder {
public:
    // Signed quantisation indices of a width × height block into out (row pitch stride), as
    // Jpeg2000Ebcot::Decode gives them.
    void Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height, std::int32_t bitPlanes,
                Jpeg2000Subband orientation, std::int32_t passes, std::int32_t* out, std::size_t stride);
    // The same indices dequantised on the way out: each one times step, as a double.
    void Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height, std::int32_t bitPlanes,
                Jpeg2000Subband orientation, std::int32_t passes, double* out, std::size_t stride, double step);

private:
    template <class Ziel>
    void Dekodiere(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height, std::int32_t bitPlanes,
                   Jpeg2000Subband orientation, std::int32_t passes, Ziel* out, std::size_t stride, double step);

    std::vector<std::uint8_t> daten_;     // the block's bytes and the two 0xFF behind them
    std::vector<std::uint64_t> flaggen_;  // per stripe column, padded by one column and one stripe
    std::vector<std::uint32_t> betrag32_;  // magnitudes, valid where the sample is significant
    std::vector<std::uint64_t> betrag64_;  // the same for blocks of more than 31 bit-planes
};

}  // namespace orvane::bilder::jpeg2000
