/*
 * Derives a context's starting state from its init value and the QP, and ties the engine's raw
 * pointer to a buffer the decoder owns a share of.
 */
#include "bilder/hevc/HevcCabacDecoder.h"

#include <algorithm>

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

HevcCabacContext HevcCabacContext::Initialize(int initValue, int sliceQp) {
    const int slopeIdx = initValue >> 4;
    const int offsetIdx = initValue & 15;
    // An init value of 154 gives m = 0 and n = 64, so pre is 64 at every QP: state 0 with Mps 1.
    const int m = slopeIdx * 5 - 45;
    const int n = (offsetIdx << 3) - 16;
    const int qp = std::clamp(sliceQp, 0, 51);
    const int pre = std::clamp(((m * qp) >> 4) + n, 1, 126);
    if (pre <= 63) return HevcCabacContext{.State = 63 - pre, .Mps = 0};
    return HevcCabacContext{.State = pre - 64, .Mps = 1};
}

namespace {

const plattform::Bytes& Daten(const std::shared_ptr<const plattform::Bytes>& d) {
    if (!d) throw plattform::ArgumentFehler("sliceData darf nicht null sein.", "sliceData");
    return *d;
}

}  // namespace

// The base is built before daten_, so the pointer is taken before the move, which leaves the bytes
// where they are.
HevcCabacDecoder::HevcCabacDecoder(std::shared_ptr<const plattform::Bytes> sliceData, std::size_t start)
    : HevcCabacEngine(Daten(sliceData).data(), sliceData->size(), start), daten_(std::move(sliceData)) {}

}  // namespace orvane::bilder::hevc
