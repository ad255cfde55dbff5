#pragma once

// The bit reader of the uncompressed AV1 syntax (sequence and frame headers, tile group fields):
// most significant bit first, with hard bounds: reading or skipping past the end is invalid data.

#include <cstdint>

#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1BitReader {
public:
    explicit Av1BitReader(plattform::ByteSicht daten) noexcept;

    // f(n): n bits (0..32), most significant first.
    std::uint32_t Read(int n);
    // su(n): n bits as a two's-complement value.
    std::int32_t ReadSigned(int n);
    // uvlc(); 32 leading zeros give 2^32 - 1 without reading further.
    std::uint32_t ReadUvlc();
    // ns(n).
    std::uint32_t ReadNonSymmetric(std::uint32_t n);
    void Skip(std::int64_t n);

    std::int64_t Position() const noexcept { return position_; }
    std::uint32_t Length() const noexcept { return length_; }

private:
    plattform::ByteSicht daten_;
    std::uint32_t length_;
    std::int64_t position_ = 0;
};

}  // namespace orvane::bilder::av1
