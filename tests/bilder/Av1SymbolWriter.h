#pragma once

// The inverse of the AV1 symbol decoder, for the tests only: it keeps the low end of the coded
// interval as a bit string of full precision (carries ripple through it) and writes that low end
// as the data, so the decoder, reading zeros after it, lands in every chosen interval.

#include <cstdint>
#include <span>
#include <vector>

#include "bilder/av1/Av1SymbolDecoder.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::test {

class Av1SymbolWriter {
public:
    Av1SymbolWriter() : low_(15, 0) {}

    void WriteSymbol(int s, std::span<std::uint16_t> cdf, bool adapt = true) {
        const int n = static_cast<int>(cdf.size()) - 1;
        auto bound = [&](int k) -> std::int64_t {
            if (k < 0) return range_;
            if (k == n - 1) return 0;
            return (((range_ >> 8) * ((32768 - static_cast<std::int64_t>(cdf[static_cast<std::size_t>(k)])) >> 6)) >> 1) +
                   4 * (n - k - 1);
        };
        const std::int64_t prev = bound(s - 1), cur = bound(s);
        Add(range_ - prev);
        range_ = prev - cur;
        const int d = 15 - av1::Av1SymbolDecoder::FloorLog2(range_);
        range_ <<= d;
        low_.insert(low_.end(), static_cast<std::size_t>(d), 0);
        if (adapt) av1::Av1SymbolDecoder::UpdateCdf(cdf.data(), n + 1, s, n);
    }
    void WriteBool(bool b) {
        std::uint16_t cdf[3] = {16384, 32768, 0};
        WriteSymbol(b ? 1 : 0, cdf, false);
    }
    void WriteLiteral(std::uint32_t v, int bits) {
        for (int i = bits - 1; i >= 0; --i) WriteBool((v >> i) & 1u);
    }
    plattform::Bytes Finish() const {
        plattform::Bytes out((low_.size() + 7) / 8, 0);
        for (std::size_t i = 0; i < low_.size(); ++i)
            if (low_[i]) out[i / 8] |= static_cast<std::uint8_t>(0x80 >> (i % 8));
        return out;
    }

private:
    void Add(std::int64_t x) {
        std::int64_t carry = x;
        for (std::size_t i = low_.size(); i-- > 0 && carry != 0;) {
            const std::int64_t s = low_[i] + (carry & 1);
            low_[i] = static_cast<std::uint8_t>(s & 1);
            carry = (carry >> 1) + (s >> 1);
        }
    }

    std::vector<std::uint8_t> low_;
    std::int64_t range_ = 32768;
};

}  // namespace orvane::bilder::test
