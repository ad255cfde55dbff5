/*
 * Decodes the AC coefficients of one block band, either as a first pass or as a refinement by one
 * bit. Both walk the three bins of each coefficient index (end of block, non-zero, magnitude or
 * correction) and share the adaptive statistics, so bins must be visited in exactly the coded
 * order. `first` must be at least 1, since index k starts at bin 3 * (k - 1).
 */
#include "bilder/jpeg/JpegArithmeticAcModel.h"

#include "bilder/jpeg/JpegArithmeticDcModel.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

void JpegArithmeticAcModel::DecodeBand(JpegArithmeticDecoder& decoder, std::int32_t* block, int first, int last,
                                       int al) {
    std::uint8_t* s = statistics_.data();
    for (int k = first; k <= last; ++k) {
        auto st = static_cast<std::size_t>(3 * (k - 1));
        // End of block is asked only at the start of the band and after a non-zero coefficient,
        // never inside a zero run.
        if (decoder.DecodeBit(s, st)) return;
        while (decoder.DecodeBit(s, st + 1) == 0) {
            st += 3;
            if (++k > last) throw plattform::UngueltigeDaten("Arithmetischer AC-Lauf laeuft ueber das Band hinaus.");
        }
        const int sign = decoder.DecodeFixed();
        st += 2;
        std::int32_t m = decoder.DecodeBit(s, st);
        // The same bin is deliberately read twice, for "above 1" and then "above 2".
        if (m != 0 && decoder.DecodeBit(s, st)) {
            m = 2;
            // 189 = 3 * 63 follows the coefficient bins. The limit on m keeps st within 14 bins,
            // and st + 14 picks the partner bin for the lower bits, which fills the set of 28.
            st = k <= kx_ ? 189 : 217;
            while (decoder.DecodeBit(s, st)) {
                m <<= 1;
                if (m == 0x8000) throw plattform::UngueltigeDaten("Arithmetische AC-Betragskategorie ist zu gross.");
                ++st;
            }
        }
        const std::int32_t wert = JpegArithmetikBetrag(decoder, s, st + 14, m, sign);
        // Shifted as unsigned because the value may be negative: -3 with al = 1 is stored as -6.
        block[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(wert) << al);
    }
}

void JpegArithmeticAcModel::DecodeBandRefine(JpegArithmeticDecoder& decoder, std::int32_t* block, int first,
                                             int last, int al) {
    std::uint8_t* s = statistics_.data();
    const std::int32_t p1 = std::int32_t{1} << al;
    const std::int32_t m1 = -p1;
    int kex = 0;
    for (int k = last; k >= 1; --k)
        if (block[k] != 0) {
            kex = k;
            break;
        }
    for (int k = first; k <= last; ++k) {
        auto st = static_cast<std::size_t>(3 * (k - 1));
        // Up to the last coefficient already non-zero the block cannot have ended, so no decision
        // is read there.
        if (k > kex && decoder.DecodeBit(s, st)) return;
        while (true) {
            if (block[k] != 0) {
                // Moves away from zero: with al = 1, 4 becomes 6 and -4 becomes -6.
                if (decoder.DecodeBit(s, st + 2)) block[k] += block[k] < 0 ? m1 : p1;
                break;
            }
            if (decoder.DecodeBit(s, st + 1)) {
                block[k] = decoder.DecodeFixed() ? m1 : p1;
                break;
            }
            st += 3;
            if (++k > last)
                throw plattform::UngueltigeDaten("Arithmetischer AC-Verfeinerungslauf laeuft ueber das Band hinaus.");
        }
    }
}

}  // namespace orvane::bilder::jpeg
