#pragma once

// The bit reader of Huffman-coded JPEG scans (ITU-T T.81 F.2.2.5): most significant bit first,
// stuffed FF 00 read as FF, hard stop at any marker or at the end of the data. Bytes are loaded
// ahead into a 64-bit accumulator, but never past a marker or the end, and a read that needs bits
// beyond that point fails with the error of the byte there; so a scan that wants more than the
// file holds fails instead of decoding garbage, at the same bit as a byte-by-byte reader would.
//
// The hot loops copy the reader into a local and write it back when done. Everything they call
// on it is inline or takes the state by value, so the compiler keeps the accumulator, the count
// and the position in registers instead of storing them after every symbol.

#include <cstddef>
#include <cstdint>

#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg {

class JpegBitReader {
public:
    JpegBitReader(plattform::ByteSicht daten, std::size_t position) noexcept : daten_(daten), position_(position) {}

    int ReadBit() {
        if (bits_ == 0) Nachladen(1);
        --bits_;
        return static_cast<int>((akku_ >> bits_) & 1u);
    }

    // n at most 16.
    std::uint32_t Receive(int n) {
        if (n == 0) return 0;
        if (bits_ < n) Nachladen(n);
        bits_ -= n;
        return static_cast<std::uint32_t>(akku_ >> bits_) & ((1u << n) - 1u);
    }

    // T.81 F.2.2.1 EXTEND.
    static std::int32_t Extend(std::int32_t v, int t) noexcept {
        if (t == 0) return 0;
        if (v < (std::int32_t{1} << (t - 1))) return v - (std::int32_t{1} << t) + 1;
        return v;
    }

    // Drops the bits left in the current byte, skips fill bytes and consumes one RSTm marker.
    void ExpectRestartMarker();

    // Loads ahead so that at least n (at most 57) bits are there, unless a marker or the end
    // comes first; Verfuegbar says how many there are.
    void Fuelle(int n) {
        if (bits_ < n) Lade();
    }
    int Verfuegbar() const noexcept { return static_cast<int>(bits_); }
    // The next n bits (n at most 16) without consuming them; zeros stand in past what is there.
    std::uint32_t Peek(int n) const noexcept {
        const std::uint64_t v = bits_ >= n ? akku_ >> (bits_ - n) : akku_ << (n - bits_);
        return static_cast<std::uint32_t>(v) & ((1u << n) - 1u);
    }
    // Consumes n bits that Verfuegbar has shown to be there.
    void Verbrauche(int n) noexcept { bits_ -= n; }

    // The bits of the current byte not yet handed out, and the position after that byte: the
    // state of a reader that fetches each byte only when it needs one of its bits.
    int BitsLeft() const noexcept { return static_cast<int>(bits_ % 8); }
    std::size_t Position() const noexcept;

private:
    struct Stand {
        std::uint64_t Akku;
        std::int64_t Bits;
        std::size_t Position;
    };

    // One big-endian word of eight bytes when none is FF; else byte by byte.
    void Lade() noexcept {
        const std::size_t n = daten_.size();
        if (bits_ < 56 && position_ + 8 <= n) {
            const std::uint8_t* d = daten_.data() + position_;
            const std::uint64_t wort = std::uint64_t{d[0]} << 56 | std::uint64_t{d[1]} << 48 |
                                       std::uint64_t{d[2]} << 40 | std::uint64_t{d[3]} << 32 |
                                       std::uint64_t{d[4]} << 24 | std::uint64_t{d[5]} << 16 |
                                       std::uint64_t{d[6]} << 8 | std::uint64_t{d[7]};
            const std::uint64_t nicht = ~wort;
            if (((nicht - 0x0101010101010101u) & ~nicht & 0x8080808080808080u) == 0) {
                const int k = static_cast<int>((63 - bits_) / 8);
                akku_ = (akku_ << (8 * k)) | (wort >> (64 - 8 * k));
                bits_ += 8 * k;
                position_ += static_cast<std::size_t>(k);
                return;
            }
        }
        const Stand s = LadeBytes(daten_, Stand{akku_, bits_, position_});
        akku_ = s.Akku;
        bits_ = s.Bits;
        position_ = s.Position;
    }
    static Stand LadeBytes(plattform::ByteSicht daten, Stand s) noexcept;
    // Loads, and throws the error of the byte at the stop point when fewer than n bits come.
    void Nachladen(int n) {
        Lade();
        if (bits_ < n) Fehlt(daten_, position_);
    }
    [[noreturn]] static void Fehlt(plattform::ByteSicht daten, std::size_t position);

    plattform::ByteSicht daten_;
    std::size_t position_;
    // The low bits_ bits are the ones not yet handed out, the next one highest. A 64-bit count,
    // so that stores of 32-bit coefficients cannot alias it and it stays in a register.
    std::uint64_t akku_ = 0;
    std::int64_t bits_ = 0;
};

}  // namespace orvane::bilder::jpeg
