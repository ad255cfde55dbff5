#pragma once

// The MQ arithmetic decoder of JPEG 2000 code-blocks. Context values are state index · 2 + MPS
// and are updated in place in the caller's array. Past the end of the data, and at a marker
// inside it, the decoder keeps feeding 1-bits, so it never fails on data.

#include <cstdint>
#include <span>

namespace orvane::bilder::jpeg2000 {

class MqDecoder {
public:
    MqDecoder(std::span<const std::uint8_t> data, std::size_t offset, std::size_t length) noexcept;

    // One decision in contexts[index]; an index outside the array is a range error.
    int Decode(std::span<std::int32_t> contexts, std::size_t index);

    // Per context value: Qe, and the context values after an MPS and after an LPS.
    static std::uint16_t Qe(int context) noexcept;
    static int NachMps(int context) noexcept;
    static int NachLps(int context) noexcept;

private:
    std::uint8_t ByteAt(std::size_t position) const noexcept {
        return position < laenge_ ? daten_[position] : 0xFF;
    }
    void ByteIn() noexcept;
    void Renormd() noexcept;

    const std::uint8_t* daten_;
    std::size_t laenge_;
    std::size_t bp_ = 0;
    std::uint32_t a_ = 0x8000;
    std::uint32_t c_ = 0;
    int ct_ = 0;
    int fuellungen_ = 0;  // byte fills in a row that met a marker or the end
};

}  // namespace orvane::bilder::jpeg2000
