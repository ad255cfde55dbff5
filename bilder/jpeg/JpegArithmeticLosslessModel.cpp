/*
 * Decodes the differences of lossless scans. The classes of two differences passed in select one
 * of 25 bin groups, and the second alone also selects the magnitude set.
 */
#include "bilder/jpeg/JpegArithmeticLosslessModel.h"

#include <cstdlib>

#include "bilder/jpeg/JpegArithmeticDcModel.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg {

int JpegArithmeticLosslessModel::Classify(std::int32_t d) const noexcept {
    // Widened first, so the most negative 32-bit value has a magnitude too.
    const std::int64_t betrag = std::llabs(std::int64_t{d});
    if (betrag <= ((std::int64_t{1} << l_) >> 1)) return 0;
    if (betrag > (std::int64_t{1} << u_)) return d > 0 ? 3 : 4;
    return d > 0 ? 1 : 2;
}

std::int32_t JpegArithmeticLosslessModel::DecodeDiff(JpegArithmeticDecoder& decoder, std::int32_t da,
                                                     std::int32_t db) {
    std::uint8_t* s = statistics_.data();
    // With l = 0 and u = 1, da = 2 is class 1 and db = -5 class 4, so the group starts at 4 * (5 +
    // 4) = 36.
    const auto s0 = static_cast<std::size_t>(4 * (5 * Classify(da) + Classify(db)));
    if (decoder.DecodeBit(s, s0) == 0) return 0;
    const int sign = decoder.DecodeBit(s, s0 + 1);
    std::size_t st = s0 + 2 + static_cast<std::size_t>(sign);
    std::int32_t m = decoder.DecodeBit(s, st);
    if (m != 0) {
        st = MagnitudeSetStart(db);
        while (decoder.DecodeBit(s, st)) {
            m <<= 1;
            // This limit keeps st at most 14 past the set's start, so st + 14 stays inside its 30
            // bins.
            if (m == 0x8000)
                throw plattform::UngueltigeDaten(
                    "Verlustfreies arithmetisches JPEG: die Betragskategorie ist zu gross.");
            ++st;
        }
    }
    return JpegArithmetikBetrag(decoder, s, st + 14, m, sign);
}

}  // namespace orvane::bilder::jpeg
