#include "bilder/hevc/HevcCabacDecoder.h"

#include <algorithm>

#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

HevcCabacContext HevcCabacContext::Initialize(int initValue, int sliceQp) {
    const int slopeIdx = initValue >> 4;
    const int offsetIdx = initValue & 15;
    const int m = slopeIdx * 5 - 45;
    const int n = (offsetIdx << 3) - 16;
    const int qp = std::clamp(sliceQp, 0, 51);
    const int pre = std::clamp(((m * qp) >> 4) + n, 1, 126);
    if (pre <= 63) return HevcCabacContext{.State = 63 - pre, .Mps = 0};
    return HevcCabacContext{.State = pre - 64, .Mps = 1};
}

HevcCabacDecoder::HevcCabacDecoder(std::shared_ptr<const plattform::Bytes> sliceData, std::size_t start)
    : daten_(std::move(sliceData)) {
    if (!daten_) throw plattform::ArgumentFehler("sliceData darf nicht null sein.", "sliceData");
    groesse_ = daten_->size();
    bytes_ = daten_->data();
    naechstesByte_ = std::min(start, groesse_);
    offset_ = NimmBits(8);
    offset_ = (offset_ << 1) | NimmBits(1);
}

int HevcCabacDecoder::DecodeTerminate() {
    range_ -= 2;
    if (offset_ >= range_) return 1;
    Renormalize();
    return 0;
}

}  // namespace orvane::bilder::hevc
