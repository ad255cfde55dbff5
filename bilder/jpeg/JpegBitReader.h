#pragma once

// The bit reader of Huffman-coded JPEG scans (ITU-T T.81 F.2.2.5): most significant bit first,
// stuffed FF 00 read as FF, hard stop at any marker or at the end of the data. It never pads with
// zero bits and reads no byte before it needs one, so a scan that wants more than the file holds
// fails instead of decoding garbage.

#include <cstddef>
#include <cstdint>

#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg {

class JpegBitReader {
public:
    JpegBitReader(plattform::ByteSicht daten, std::size_t position) noexcept : daten_(daten), position_(position) {}

    int ReadBit() {
        if (bitsLeft_ == 0) Hole();
        --bitsLeft_;
        return static_cast<int>((current_ >> bitsLeft_) & 1u);
    }

    // Takes the bits byte by byte: the same bytes are fetched at the same points as bit by bit.
    std::uint32_t Receive(int n) {
        std::uint32_t v = 0;
        while (n > 0) {
            if (bitsLeft_ == 0) Hole();
            const int k = n < bitsLeft_ ? n : bitsLeft_;
            bitsLeft_ -= k;
            v = (v << k) | ((current_ >> bitsLeft_) & ((1u << k) - 1u));
            n -= k;
        }
        return v;
    }

    // T.81 F.2.2.1 EXTEND.
    static std::int32_t Extend(std::int32_t v, int t) noexcept {
        if (t == 0) return 0;
        if (v < (std::int32_t{1} << (t - 1))) return v - (std::int32_t{1} << t) + 1;
        return v;
    }

    // Drops the bits left in the current byte, skips fill bytes and consumes one RSTm marker.
    void ExpectRestartMarker();

    // The bits of the current byte not yet handed out; a table-driven Huffman decoder peeks
    // at them without consuming.
    int BitsLeft() const noexcept { return bitsLeft_; }
    std::uint32_t CurrentByte() const noexcept { return current_; }
    // Consumes n bits (n at most the bits left plus 8) that a peek has shown to be there.
    void Verbrauche(int n) {
        if (n <= bitsLeft_) {
            bitsLeft_ -= n;
            return;
        }
        n -= bitsLeft_;
        Hole();
        bitsLeft_ -= n;
    }
    // The byte the next fetch would hand out when it is a plain data byte (not FF), else -1.
    int PeekPlainByte() const noexcept {
        if (position_ >= daten_.size()) return -1;
        const std::uint8_t b = daten_[position_];
        return b == 0xFF ? -1 : b;
    }
    std::size_t Position() const noexcept { return position_; }

private:
    void Hole();

    plattform::ByteSicht daten_;
    std::size_t position_;
    std::uint32_t current_ = 0;
    int bitsLeft_ = 0;
};

}  // namespace orvane::bilder::jpeg
