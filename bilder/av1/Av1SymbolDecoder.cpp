#include "bilder/av1/Av1SymbolDecoder.h"

#include <algorithm>
#include <bit>

#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

Av1SymbolDecoder::Av1SymbolDecoder(plattform::ByteSicht data, bool disableCdfUpdate)
    : data_(data), disableCdfUpdate_(disableCdfUpdate) {
    const auto sz = static_cast<std::int64_t>(data_.size());
    const int numBits = sz >= 2 ? 15 : static_cast<int>(8 * sz);
    symbolValue_ = static_cast<std::int64_t>((ReadBits(numBits) << (15 - numBits)) ^ 32767u);
    symbolRange_ = 32768;
    symbolMaxBits_ = 8 * sz - 15;
}

void Av1SymbolDecoder::ZuKurz() {
    throw plattform::ArgumentFehler("AV1: Eine Wahrscheinlichkeitstabelle braucht mindestens zwei Symbole und den Zaehler.",
                                    "cdf");
}

std::uint32_t Av1SymbolDecoder::ReadLiteral(int bits) {
    if (bits < 0 || bits > 32)
        throw plattform::BereichsFehler("AV1: 0 bis 32 Bit sind erlaubt.", "bits");
    std::uint64_t x = 0;
    for (int i = 0; i < bits; ++i) x = 2 * x + (ReadBool() ? 1 : 0);
    return static_cast<std::uint32_t>(x);
}

}  // namespace orvane::bilder::av1
