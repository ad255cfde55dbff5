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

// A reduced still-picture sequence header of 8-bit 4:2:0 with the given size.
inline plattform::Bytes Sequenzkopf(int breite, int hoehe, bool reduziert = true, int profil = 0) {
    Av1Bits b;
    b.Put(profil, 3).Put(1, 1).Put(reduziert ? 1 : 0, 1);
    if (reduziert) b.Put(8, 5);
    else b.Put(0, 1).Put(0, 1).Put(0, 5).Put(0, 12).Put(0, 5);  // no timing, one operating point
    b.Put(15, 4).Put(15, 4).Put(breite - 1, 16).Put(hoehe - 1, 16);
    if (!reduziert) b.Put(0, 1);
    b.Put(0, 1).Put(0, 1).Put(0, 1);  // 64x64, no filter intra, no edge filter
    if (!reduziert) b.Put(0, 4).Put(0, 1).Put(1, 1).Put(1, 1);
    b.Put(0, 1).Put(0, 1).Put(0, 1);   // superres, cdef, restoration
    b.Put(0, 1).Put(0, 1).Put(0, 1);   // 8 bit, colour, no description
    b.Put(0, 1).Put(0, 2).Put(0, 1);   // range, sample position, separate uv
    b.Put(0, 1);                       // film grain
    return b.Bytes();
}

inline plattform::Bytes Obu(int typ, const plattform::Bytes& nutzlast) {
    plattform::Bytes o = {static_cast<std::uint8_t>((typ << 3) | 0x02)};
    std::size_t n = nutzlast.size();
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        o.push_back(b);
    } while (n);
    o.insert(o.end(), nutzlast.begin(), nutzlast.end());
    return o;
}

}  // namespace orvane::bilder::test
