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
    position_ = std::min(start, groesse_) * 8;
    for (int i = 0; i < 9; ++i) offset_ = (offset_ << 1) | ReadBit();
}

std::uint32_t HevcCabacDecoder::ReadBit() {
    const std::size_t byte = position_ >> 3;
    const std::uint32_t bit = byte < groesse_ ? (bytes_[byte] >> (7 - (position_ & 7))) & 1u : 0u;
    ++position_;
    return bit;
}

void HevcCabacDecoder::Renormalize() {
    while (range_ < 256) {
        range_ <<= 1;
        offset_ = (offset_ << 1) | ReadBit();
    }
}

int HevcCabacDecoder::DecodeDecision(HevcCabacContext& ctx) {
    const std::uint32_t lps = tabellen::RangeTabLps[static_cast<std::size_t>(ctx.State) * 4 + ((range_ >> 6) & 3)];
    range_ -= lps;
    int bin;
    if (offset_ < range_) {
        bin = ctx.Mps;
        if (ctx.State < 62) ++ctx.State;
    } else {
        bin = 1 - ctx.Mps;
        offset_ -= range_;
        range_ = lps;
        if (ctx.State == 0) ctx.Mps = 1 - ctx.Mps;
        ctx.State = tabellen::TransIdxLps[static_cast<std::size_t>(ctx.State)];
    }
    Renormalize();
    return bin;
}

int HevcCabacDecoder::DecodeBypass() {
    offset_ = (offset_ << 1) | ReadBit();
    if (offset_ >= range_) {
        offset_ -= range_;
        return 1;
    }
    return 0;
}

int HevcCabacDecoder::DecodeTerminate() {
    range_ -= 2;
    if (offset_ >= range_) return 1;
    Renormalize();
    return 0;
}

}  // namespace orvane::bilder::hevc
