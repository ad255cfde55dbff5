#pragma once

// Writes bit fields most significant bit first, for hand-made AV1 headers in the tests.

#include <cstdint>

#include "plattform/Krypto.h"

namespace orvane::bilder::test {

class Av1Bits {
public:
    Av1Bits& Put(std::uint64_t value, int n) {
        for (int i = n - 1; i >= 0; --i) {
            if (bits_ % 8 == 0) bytes_.push_back(0);
            if ((value >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> (bits_ % 8));
            ++bits_;
        }
        return *this;
    }
    const plattform::Bytes& Bytes() const { return bytes_; }
    std::int64_t Bits() const { return bits_; }

private:
    plattform::Bytes bytes_;
    std::int64_t bits_ = 0;
};

}  // namespace orvane::bilder::test
