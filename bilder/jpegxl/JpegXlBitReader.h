#pragma once

// Bit fields of a JPEG XL codestream (ISO/IEC 18181-1, clause on the bit stream and field
// encodings): bits are taken from the least significant end of each byte first. Header fields use
// the strict reads, which fail at the end of the data; entropy-coded data uses the lenient ones,
// which see zero bits past the end and leave it to the caller to check the position afterwards.
// The reader is a view: it never copies or owns its bytes, which must outlive it.

#include <cstdint>
#include <span>

namespace orvane::bilder {

class JpegXlBitReader {
public:
    explicit JpegXlBitReader(std::span<const std::uint8_t> data) noexcept : data_(data) {}

    std::span<const std::uint8_t> Data() const noexcept { return data_; }
    std::int64_t Position() const noexcept { return position_; }
    std::int64_t SizeInBits() const noexcept { return static_cast<std::int64_t>(data_.size()) * 8; }
    // True once a lenient read went past the last bit.
    bool PastEnd() const noexcept { return position_ > SizeInBits(); }

    // Five bytes always cover 32 bits from any bit offset; bytes past the end count as zero.
    std::uint32_t PeekBits(int n) const noexcept {
        if (n <= 0 || position_ < 0) return 0;
        const std::uint64_t byte = static_cast<std::uint64_t>(position_) >> 3;
        std::uint64_t wert = 0;
        const std::size_t groesse = data_.size();
        if (byte + 5 <= groesse) {
            const std::uint8_t* b = data_.data() + byte;
            wert = std::uint64_t{b[0]} | std::uint64_t{b[1]} << 8 | std::uint64_t{b[2]} << 16 |
                   std::uint64_t{b[3]} << 24 | std::uint64_t{b[4]} << 32;
        } else {
            for (std::uint64_t i = 0; i < 5 && byte + i < groesse; ++i)
                wert |= std::uint64_t{data_[byte + i]} << (8 * i);
        }
        wert >>= (position_ & 7);
        if (n < 32) wert &= (std::uint64_t{1} << n) - 1;
        return static_cast<std::uint32_t>(wert);
    }
    std::uint32_t ReadLenient(int n) noexcept {
        const std::uint32_t wert = PeekBits(n);
        if (n > 0) position_ += n;
        return wert;
    }

    std::uint32_t Read(int n);
    std::uint32_t ReadBit() { return Read(1); }

    struct Verteilung {
        std::uint32_t Wert = 0;
        int Bits = 0;  // 0: the constant Wert
    };
    std::uint32_t ReadU32(Verteilung d0, Verteilung d1, Verteilung d2, Verteilung d3);
    std::uint64_t ReadU64();
    std::uint32_t ReadEnum();
    float ReadF16();
    bool ReadBool() { return Read(1) != 0; }

    JpegXlBitReader& Skip(std::int64_t n);
    JpegXlBitReader& AlignToByte();

    static constexpr Verteilung Val(std::uint32_t v) noexcept { return {v, 0}; }
    static constexpr Verteilung BitsOffset(int n, std::uint32_t v) noexcept { return {v, n}; }
    static constexpr Verteilung Bits(int n) noexcept { return {0, n}; }

private:
    std::span<const std::uint8_t> data_;
    std::int64_t position_ = 0;
};

}  // namespace orvane::bilder
