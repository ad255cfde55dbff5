/*
 * Scales coefficient levels back by a factor taken from the QP, then applies a rounding shift that
 * grows with block size and bit depth.
 */
#include "bilder/hevc/HevcDequant.h"

#include <algorithm>
#include <string>

#include "bilder/hevc/HevcTransform.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

std::vector<std::int32_t> HevcDequant::Dequantize(const std::vector<std::int32_t>* stufen, int n, int qp, int bitDepth) {
    if (stufen == nullptr) throw plattform::ArgumentFehler("coeffs darf nicht null sein.", "coeffs");
    if (n != 4 && n != 8 && n != 16 && n != 32) throw plattform::ArgumentFehler("Ungueltige HEVC-Blockgroesse " + std::to_string(n) + ".", "size");
    HevcTransform::CheckCount(*stufen, n);
    static constexpr int LevelScale[6] = {40, 45, 51, 57, 64, 72};
    const int q = std::max(qp, 0);
    int log2 = 0;
    while ((1 << log2) < n) ++log2;
    const int bdShift = bitDepth + log2 - 5;
    // Six QP steps double the factor. QP 27 gives 16 * 57 << 4 = 14592; with n = 8 and 8 bits the
    // shift is 6, so level 1 becomes (14592 + 32) >> 6 = 228.
    const std::int64_t faktor = static_cast<std::int64_t>(16 * LevelScale[q % 6]) << (q / 6);
    const std::int64_t rundung = std::int64_t{1} << (bdShift - 1);
    std::vector<std::int32_t> aus(stufen->size());
    for (std::size_t i = 0; i < aus.size(); ++i) aus[i] = HevcTransform::Clip16(((*stufen)[i] * faktor + rundung) >> bdShift);
    return aus;
}

}  // namespace orvane::bilder::hevc
