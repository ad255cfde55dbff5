/*
 * Enlarges a plane by 2, 4 or 8, computing a block of faktor × faktor output samples from the 5 ×
 * 5 window around each input sample. The weights come as the upper triangle of a symmetric matrix,
 * from the built-in tables or the caller, and are first unfolded to the full matrix. One quarter
 * of the kernels is stored; the other three are reached by flipping the window.
 */
#include "bilder/jpegxl/JpegXlUpsampling.h"

#include <algorithm>

#include "bilder/jpegxl/JpegXlRestoration.h"
#include "bilder/jpegxl/JpegXlTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

std::int64_t JpegXlUpsampling::Spiegel(std::int64_t i, std::int64_t n) noexcept { return JpegXlRestoration::Spiegel(i, n); }

std::vector<float> JpegXlUpsampling::Upsample(const std::vector<float>& e, std::int64_t w, std::int64_t h, std::int64_t stride,
                                              std::int32_t faktor, std::int64_t ow, std::int64_t oh, const std::vector<float>* eigene) {
    // Checked first, because the selections below treat any factor other than 2 and 4 as 8.
    if (faktor != 2 && faktor != 4 && faktor != 8) throw plattform::UngueltigeDaten("JPEG XL: ungueltige Hochrechnung.");
    const std::int64_t N = faktor / 2, groesse = 5 * N;
    // The upper triangle of a matrix of side 5N has 5N(5N + 1) / 2 entries: sides 5, 10 and 20
    // give 15, 55 and 210.
    const std::size_t anzahl = faktor == 2 ? 15 : (faktor == 4 ? 55 : 210);
    const float* liste = faktor == 2 ? jpegxl_tabellen::Hochrechnung2.data()
                                     : (faktor == 4 ? jpegxl_tabellen::Hochrechnung4.data() : jpegxl_tabellen::Hochrechnung8.data());
    if (eigene) {
        if (eigene->size() < anzahl) throw plattform::UngueltigeDaten("JPEG XL: ungueltige Hochrechnung.");
        liste = eigene->data();
    }
    // The last row needs w samples, not a full stride. The output may be smaller than w · faktor
    // by h · faktor, which crops it on the right and at the bottom, but not larger.
    if (w <= 0 || h <= 0 || stride < w || static_cast<std::int64_t>(e.size()) < stride * (h - 1) + w || ow < 0 || oh < 0 ||
        ow > w * faktor || oh > h * faktor)
        throw plattform::BereichsFehler("JPEG XL: die Ebene passt nicht zur Hochrechnung.", "plane");
    // Kernel (kx, ky) weights window sample (ix, iy) with M[5kx + ix][5ky + iy] of the symmetric matrix.
    std::vector<float> M(static_cast<std::size_t>(groesse * groesse));
    for (std::int64_t i = 0; i < groesse; ++i)
        for (std::int64_t j = 0; j < groesse; ++j) {
            const std::int64_t a = std::min(i, j), b = std::max(i, j);
            // Row a of the packed triangle starts with its diagonal entry. For side 5, row 0 fills
            // 0 to 4, so (1, 1) is entry 5, (1, 2) and (2, 1) are both entry 6, and (4, 4) is
            // entry 14.
            M[static_cast<std::size_t>(i * groesse + j)] = liste[groesse * a + b - a * (a - 1) / 2 - a];
        }
    std::vector<float> aus(static_cast<std::size_t>(ow * oh));
    float fenster[5][5];
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x) {
            float lo = e[static_cast<std::size_t>(y * stride + x)], hi = lo;
            for (std::int64_t iy = 0; iy < 5; ++iy)
                for (std::int64_t ix = 0; ix < 5; ++ix) {
                    const float v = e[static_cast<std::size_t>(Spiegel(y + iy - 2, h) * stride + Spiegel(x + ix - 2, w))];
                    fenster[iy][ix] = v;
                    lo = std::min(lo, v);
                    hi = std::max(hi, v);
                }
            for (std::int64_t r = 0; r < faktor; ++r) {
                const std::int64_t oy = faktor * y + r;
                if (oy >= oh) break;
                // Positions in the second half reuse the kernel mirrored about the centre: for
                // factor 4, r = 0, 1, 2, 3 use ky = 0, 1, 1, 0. The window is flipped on the same
                // axis below, and both must change together.
                const std::int64_t ky = r < N ? r : faktor - 1 - r;
                for (std::int64_t l = 0; l < faktor; ++l) {
                    const std::int64_t ox = faktor * x + l;
                    if (ox >= ow) break;
                    const std::int64_t kx = l < N ? l : faktor - 1 - l;
                    float s = 0;
                    for (std::int64_t iy = 0; iy < 5; ++iy)
                        for (std::int64_t ix = 0; ix < 5; ++ix) {
                            const float v = fenster[r >= N ? 4 - iy : iy][l >= N ? 4 - ix : ix];
                            s += M[static_cast<std::size_t>((5 * kx + ix) * groesse + 5 * ky + iy)] * v;
                        }
                    aus[static_cast<std::size_t>(oy * ow + ox)] = std::clamp(s, lo, hi);
                }
            }
        }
    return aus;
}

}  // namespace orvane::bilder
