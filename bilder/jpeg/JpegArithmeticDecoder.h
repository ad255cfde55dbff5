#pragma once

// The binary arithmetic decoder of ITU-T T.81 Annex D (QM coder, decoder side), one per scan.
// Statistics bins are bytes (MPS << 7) | state. Past the end of the data or a marker it reads
// zero bytes: corrupt data decodes to wrong values, never to a read outside the buffer.

#include <cstddef>
#include <cstdint>

#include "plattform/Krypto.h"

namespace orvane::bilder::jpeg {

class JpegArithmeticDecoder {
public:
    JpegArithmeticDecoder(plattform::ByteSicht daten, std::size_t start);

    int DecodeBit(std::uint8_t* statistics, std::size_t index);
    // An even-odds decision with the fixed state 113, which never changes.
    int DecodeFixed() { return DecodeBit(&fixedBin_, 0); }
    void Restart();
    // Whether the decisions so far needed more data past the end of the file (not of a marker)
    // than complete data leave to be made up: the register reads a byte ahead of its decisions,
    // and an encoder leaves out the zero bytes its data would end with (T.81 D.1.8), a run that a
    // flat stretch at the end of a scan makes dozens of bytes long. Past `Nachlauf` made-up bytes
    // the file was cut.
    bool DatenFehlen() const noexcept { return erfunden_ > Nachlauf; }
    static constexpr std::int64_t Nachlauf = 256;

private:
    std::uint32_t HoleByte();

    std::uint8_t fixedBin_ = 113;
    plattform::ByteSicht daten_;
    std::size_t position_;
    std::int64_t markerPosition_ = -1;
    bool markerMet_ = false;
    std::int64_t erfunden_ = 0;  // zero bytes read past the end of the file
    std::uint32_t c_ = 0;
    std::uint32_t a_ = 0;
    std::int32_t ct_ = -16;
};

}  // namespace orvane::bilder::jpeg
