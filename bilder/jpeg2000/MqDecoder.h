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
    // The same without the index check, for the code-block decoder's own context array.
    int DecodeUnchecked(std::int32_t& context) noexcept {
        const auto i = static_cast<std::size_t>(context);
        const std::uint32_t q = qe_[i];
        const int mps = static_cast<int>(i & 1);
        int d;
        a_ -= q;
        if ((c_ >> 16) < q) {
            if (a_ < q) {
                d = mps;
                context = nachMps_[i];
            } else {
                d = 1 - mps;
                context = nachLps_[i];
            }
            a_ = q;
            Renormd();
        } else {
            c_ -= q << 16;
            if (a_ >= 0x8000) return mps;
            if (a_ < q) {
                d = 1 - mps;
                context = nachLps_[i];
            } else {
                d = mps;
                context = nachMps_[i];
            }
            Renormd();
        }
        return d;
    }

    // Per context value: Qe, and the context values after an MPS and after an LPS.
    static std::uint16_t Qe(int context) noexcept;
    static int NachMps(int context) noexcept;
    static int NachLps(int context) noexcept;

private:
    std::uint8_t ByteAt(std::size_t position) const noexcept {
        return position < laenge_ ? daten_[position] : 0xFF;
    }
    // C.3.4: after 0xFF a byte above 0x8F is a marker, and 1-bits are fed instead.
    void ByteIn() noexcept {
        if (ByteAt(bp_) == 0xFF) {
            if (ByteAt(bp_ + 1) > 0x8F) {
                c_ += 0xFF00;
                ct_ = 8;
                ++fuellungen_;
            } else {
                ++bp_;
                c_ += static_cast<std::uint32_t>(ByteAt(bp_)) << 9;
                ct_ = 7;
                fuellungen_ = 0;
            }
        } else {
            ++bp_;
            c_ += static_cast<std::uint32_t>(ByteAt(bp_)) << 8;
            ct_ = 8;
            fuellungen_ = 0;
        }
    }
    void Renormd() noexcept {
        do {
            if (ct_ == 0) ByteIn();
            a_ <<= 1;
            c_ <<= 1;
            --ct_;
        } while (a_ < 0x8000);
    }

    const std::uint16_t* qe_;
    const std::uint8_t* nachMps_;
    const std::uint8_t* nachLps_;
    const std::uint8_t* daten_;
    std::size_t laenge_;
    std::size_t bp_ = 0;
    std::uint32_t a_ = 0x8000;
    std::uint32_t c_ = 0;
    int ct_ = 0;
    int fuellungen_ = 0;  // byte fills in a row that met a marker or the end
};

}  // namespace orvane::bilder::jpeg2000
