// The decoded picture's conversion to the image types: 8 bits through the fixed-point BT.601
// matrix, 16 bits in double precision at the picture's own depth. Chroma is taken from the
// nearest sample to the upper left, without interpolation.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcReconstruction.h"

namespace orvane::bilder::hevc {

namespace {

using Picture = HevcPictureDecoder::Picture;

bool HatChroma(const Picture& p) { return p.Cb && p.Cr && p.ChromaWidth > 0 && p.ChromaHeight > 0; }

// Chroma column (or row) of luma column x: shared in halves when the chroma plane is smaller,
// clamped to the last one for odd luma sizes.
int ChromaIndex(int x, int chroma, int luma) { return std::min(chroma == luma ? x : x >> 1, chroma - 1); }

// Calls f(pixel index, Y, Cb, Cr) in row-major order; Cb and Cr are -1 without chroma.
template <typename F>
void JedesPixel(const Picture& p, F&& f) {
    const bool chroma = HatChroma(p);
    const auto& luma = *p.Luma;
    std::vector<int> spalte;
    if (chroma) {
        spalte.resize(static_cast<std::size_t>(p.Width));
        for (int x = 0; x < p.Width; ++x) spalte[static_cast<std::size_t>(x)] = ChromaIndex(x, p.ChromaWidth, p.Width);
    }
    std::size_t i = 0;
    for (int y = 0; y < p.Height; ++y) {
        const std::size_t zeile = static_cast<std::size_t>(y) * static_cast<std::size_t>(p.Width);
        const std::size_t czeile =
            chroma ? static_cast<std::size_t>(ChromaIndex(y, p.ChromaHeight, p.Height)) * static_cast<std::size_t>(p.ChromaWidth)
                   : 0;
        for (int x = 0; x < p.Width; ++x, ++i) {
            const int l = luma[zeile + static_cast<std::size_t>(x)];
            if (chroma) {
                const std::size_t c = czeile + static_cast<std::size_t>(spalte[static_cast<std::size_t>(x)]);
                f(i, l, (*p.Cb)[c], (*p.Cr)[c]);
            } else {
                f(i, l, -1, -1);
            }
        }
    }
}

std::size_t Pixel(const Picture& p) {
    return static_cast<std::size_t>(std::max(p.Width, 0)) * static_cast<std::size_t>(std::max(p.Height, 0));
}

}  // namespace

int Picture::Auf8(int sample, int bitDepth) {
    if (bitDepth <= 8) return sample;
    return std::min(255, (sample + (1 << (bitDepth - 9))) >> (bitDepth - 8));
}

RgbaImage Picture::ToRgba() const {
    auto rgba = std::make_shared<plattform::Bytes>(Pixel(*this) * 4);
    std::uint8_t* z = rgba->data();
    const int tiefe = BitDepth;
    JedesPixel(*this, [&](std::size_t i, int y, int cb, int cr) {
        std::uint8_t* o = z + i * 4;
        const int y8 = Auf8(y, tiefe);
        if (cb >= 0) {
            const auto rgb = HevcReconstruction::YuvToRgb(y8, Auf8(cb, tiefe), Auf8(cr, tiefe));
            o[0] = rgb[0];
            o[1] = rgb[1];
            o[2] = rgb[2];
        } else {
            o[0] = o[1] = o[2] = static_cast<std::uint8_t>(std::clamp(y8, 0, 255));
        }
        o[3] = 255;
    });
    return RgbaImage(Width, Height, std::move(rgba));
}

Rgba64Image Picture::ToRgba64() const {
    // The image refuses more than its pixel limit before the buffer is filled.
    if (static_cast<std::int64_t>(Width) * Height > 64000000) throw Rgba64Image::ZuVieleBildpunkte(Width, Height);
    auto rgba = std::make_shared<std::vector<std::uint16_t>>(Pixel(*this) * 4);
    std::uint16_t* z = rgba->data();
    const double mitte = static_cast<double>(1 << (BitDepth - 1));
    const double skala = 65535.0 / static_cast<double>((1 << BitDepth) - 1);
    const auto wert = [skala](double v) {
        return static_cast<std::uint16_t>(std::clamp(std::round(v * skala), 0.0, 65535.0));
    };
    JedesPixel(*this, [&](std::size_t i, int y, int cb, int cr) {
        std::uint16_t* o = z + i * 4;
        const double l = y;
        if (cb >= 0) {
            const double u = cb - mitte;
            const double v = cr - mitte;
            o[0] = wert(l + 1.402 * v);
            o[1] = wert(l - 0.344136 * u - 0.714136 * v);
            o[2] = wert(l + 1.772 * u);
        } else {
            o[0] = o[1] = o[2] = wert(l);
        }
        o[3] = 65535;
    });
    return Rgba64Image(Width, Height, std::move(rgba));
}

}  // namespace orvane::bilder::hevc
