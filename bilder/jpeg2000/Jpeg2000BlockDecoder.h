#pragma once

// The code-block decoder of the image decoder: the same three passes as Jpeg2000Ebcot (which stays
// the plain reference and must give identical indices), with each sample's state packed into one
// word: its own significance, sign, refinement and "coded in this plane" bits beside the
// significance of its eight neighbours and the signs of the four direct ones, so that every
// context is one table look-up. The scratch space lives in the object and is reused from block
// to block; results are written straight into the caller's plane.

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

private:
    std::vector<std::uint32_t> flaggen_;  // padded by one sample on every side
    std::vector<std::int64_t> betrag_;    // magnitudes, valid where the sample is significant
};

}  // namespace orvane::bilder::jpeg2000
