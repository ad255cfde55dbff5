#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "bilder/hevc/HevcCabacContext.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::hevc {

// The CABAC arithmetic decoder of H.265 9.3.4.3 over the bytes of slice data (or of one
// wavefront substream). Bits past the end of the data read as 0, so decoding past the end never
// fails by itself; the syntax on top bounds every loop.
class HevcCabacDecoder {
public:
    HevcCabacDecoder(std::shared_ptr<const plattform::Bytes> sliceData, std::size_t start = 0);

    int DecodeDecision(HevcCabacContext& ctx);
    int DecodeBypass();
    int DecodeTerminate();

    std::uint32_t Range() const noexcept { return range_; }
    std::uint32_t Offset() const noexcept { return offset_; }

private:
    void Renormalize();
    std::uint32_t ReadBit();

    std::shared_ptr<const plattform::Bytes> daten_;
    const std::uint8_t* bytes_ = nullptr;
    std::size_t groesse_ = 0;
    std::size_t position_ = 0;  // in bits
    std::uint32_t range_ = 510;
    std::uint32_t offset_ = 0;
};

}  // namespace orvane::bilder::hevc
