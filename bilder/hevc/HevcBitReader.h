#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "plattform/Krypto.h"

namespace orvane::bilder::hevc {

// Reads an RBSP (emulation prevention already removed) most significant bit first, with the
// fixed-length and Exp-Golomb codes of H.265 clause 9.2. Reading past the end fails.
class HevcBitReader {
public:
    explicit HevcBitReader(std::shared_ptr<const plattform::Bytes> rbsp);

    std::uint32_t ReadBit();
    std::uint32_t ReadBits(int n);
    std::uint32_t ReadUe();
    std::int32_t ReadSe();
    bool ReadFlag() { return ReadBit() != 0; }
    // ue(v) that must fit the given bound; larger values are invalid data.
    std::int32_t ReadUeHoechstens(std::uint32_t grenze, const char* name);
    // se(v) whose magnitude must not exceed the bound.
    std::int32_t ReadSeHoechstens(std::int32_t grenze, const char* name);

    std::size_t Position() const noexcept { return position_; }

private:
    std::shared_ptr<const plattform::Bytes> rbsp_;
    std::size_t position_ = 0;
};

}  // namespace orvane::bilder::hevc
