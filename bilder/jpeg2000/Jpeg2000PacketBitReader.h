#pragma once

// The bit reader of packet headers: a stuffed 0 bit after every 0xFF byte, zeros past the end.

#include <cstdint>
#include <span>

namespace orvane::bilder::jpeg2000 {

class Jpeg2000PacketBitReader {
public:
    Jpeg2000PacketBitReader(std::span<const std::uint8_t> data, std::size_t start) noexcept
        : daten_(data), position_(start) {}

    int ReadBit() noexcept {
        if (bit_ < 0) {
            byte_ = position_ < daten_.size() ? daten_[position_++] : 0;
            bit_ = vorherFF_ ? 6 : 7;
            vorherFF_ = byte_ == 0xFF;
        }
        return (byte_ >> bit_--) & 1;
    }
    std::uint32_t ReadBits(int n) noexcept {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 1 | static_cast<std::uint32_t>(ReadBit());
        return v;
    }
    // The header's end: drop the rest of the byte; after a 0xFF the stuffing byte belongs to it.
    std::size_t EndPosition() const noexcept {
        std::size_t p = position_;
        if (vorherFF_ && p < daten_.size()) ++p;
        return p;
    }

    // Number of new coding passes (1..164).
    static std::int32_t DecodeNumPasses(Jpeg2000PacketBitReader& reader) noexcept;

private:
    std::span<const std::uint8_t> daten_;
    std::size_t position_;
    int bit_ = -1;
    std::uint8_t byte_ = 0;
    bool vorherFF_ = false;
};

}  // namespace orvane::bilder::jpeg2000
