/*
 * Decodes DC differences and the magnitude bits that the AC and lossless models also use. Each
 * difference leaves behind the context that selects the four bins of the next one, so the caller
 * must keep one context per component.
 */
#include "bilder/jpeg/JpegArithmeticDcModel.h"

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

// With m = 4 and bits 1, 0, v is 6 and the result 7 or -7. For m of 0 or 1 no bit is read and
// `bin` is not touched.
std::int32_t JpegArithmetikBetrag(JpegArithmeticDecoder& decoder, std::uint8_t* statistics, std::size_t bin,
                                  std::int32_t m, int sign) {
    std::int32_t v = m;
    for (std::int32_t bit = m >> 1; bit != 0; bit >>= 1)
        if (decoder.DecodeBit(statistics, bin)) v |= bit;
    return sign ? -(v + 1) : v + 1;
}

std::int32_t JpegArithmeticDcModel::DecodeDiff(JpegArithmeticDecoder& decoder, std::int32_t& context) {
    std::uint8_t* s = statistics_.data();
    const auto s0 = static_cast<std::size_t>(context);
    if (decoder.DecodeBit(s, s0) == 0) {
        context = 0;
        return 0;
    }
    const int sign = decoder.DecodeBit(s, s0 + 1);
    std::size_t st = s0 + 2 + static_cast<std::size_t>(sign);
    std::int32_t m = decoder.DecodeBit(s, st);
    if (m != 0) {
        st = 20;
        while (decoder.DecodeBit(s, st)) {
            m <<= 1;
            if (m == 0x8000) throw plattform::UngueltigeDaten("Arithmetische DC-Betragskategorie ist zu gross.");
            ++st;
        }
    }
    // Only the category m counts, not the lower bits. With l = 0 and u = 1, a difference of 2 (m =
    // 1) gives context 4, and 3 (m = 2) gives 12.
    if (m < ((1 << l_) >> 1))
        context = 0;
    else if (m > ((1 << u_) >> 1))
        context = 12 + 4 * sign;
    else
        context = 4 + 4 * sign;
    return JpegArithmetikBetrag(decoder, s, st + 14, m, sign);
}

}  // namespace orvane::bilder::jpeg
