#pragma once

// The adaptive arithmetic decoder of AV1 tiles (init_symbol, read_symbol, read_bool,
// read_literal). Bits beyond the data read as 0; the caller judges from SymbolMaxBits whether a
// tile ran out of data.

#include <cstdint>
#include <span>

#include "plattform/Krypto.h"

namespace orvane::bilder::av1 {

class Av1SymbolDecoder {
public:
    Av1SymbolDecoder(plattform::ByteSicht data, bool disableCdfUpdate);

    // cdf holds N cumulative values and the adaptation counter (N >= 2).
    int ReadSymbol(std::span<std::uint16_t> cdf);
    bool ReadBool();
    std::uint32_t ReadLiteral(int bits);
    int Decode(std::uint16_t* cdf, int entries, bool adapt);
    static void UpdateCdf(std::uint16_t* cdf, int entries, int symbol, int n);
    static int FloorLog2(std::int64_t n);
    std::uint64_t ReadBits(int n);

    std::int64_t BitPosition() const noexcept { return bitPosition_; }
    std::int64_t SymbolValue() const noexcept { return symbolValue_; }
    std::int64_t SymbolRange() const noexcept { return symbolRange_; }
    std::int64_t SymbolMaxBits() const noexcept { return symbolMaxBits_; }
    bool DisableCdfUpdate() const noexcept { return disableCdfUpdate_; }
    std::int64_t Length() const noexcept { return static_cast<std::int64_t>(data_.size()); }

private:
    // Steps 2 and 3 of a symbol read: the new range and value, then the bits shifted in.
    void Renormalize(std::int64_t range, std::int64_t cur);

    plattform::ByteSicht data_;
    std::int64_t bitPosition_ = 0;
    std::int64_t symbolValue_ = 0;
    std::int64_t symbolRange_ = 0;
    std::int64_t symbolMaxBits_ = 0;
    bool disableCdfUpdate_;
};

}  // namespace orvane::bilder::av1
