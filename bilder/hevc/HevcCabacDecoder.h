#pragma once

#include <cstddef>
#include <memory>

#include "bilder/hevc/HevcCabacEngine.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::hevc {

// The CABAC decoder over slice data it keeps alive; the decoding steps are the engine's.
class HevcCabacDecoder : public HevcCabacEngine {
public:
    HevcCabacDecoder(std::shared_ptr<const plattform::Bytes> sliceData, std::size_t start = 0);

    // The engine state, for a local copy in a hot loop and its return.
    HevcCabacEngine& Engine() noexcept { return *this; }

private:
    std::shared_ptr<const plattform::Bytes> daten_;
};

}  // namespace orvane::bilder::hevc
