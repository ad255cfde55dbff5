/*
 * Runs the frame decoder behind an interface that reports bad streams as text, and turns decoded
 * planes into interleaved RGBA. The three conversions differ only in element type and maximum:
 * each sizes its output and hands it to WandleIn, which does the per-pixel arithmetic in double
 * and ends every colour channel in RundeUndBegrenze. The output must hold Width x Height x 4
 * elements before WandleIn starts, since it writes through a bare pointer.
 */
#include "bilder/av1/Av1Reconstruction.h"

#include <algorithm>
#include <cmath>

#include "bilder/av1/Av1FrameReconstructor.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::av1 {

namespace {

void PruefeFrame(const std::shared_ptr<const Av1DecodedFrame>& frame) {
    if (!frame) throw plattform::ArgumentFehler("frame", "frame");
}

}  // namespace

// Only malformed and unsupported streams become a null frame with a reason. Other exceptions, such
// as a failed allocation, pass through to the caller.
std::shared_ptr<const Av1DecodedFrame> Av1Reconstruction::Decode(plattform::ByteSicht bytes, std::string& reason) {
    reason.clear();
    try {
        Av1FrameReconstructor::RunResult r = Av1FrameReconstructor::Run(bytes);
        reason = r.Reason;
        return r.Frame;
    } catch (const plattform::UngueltigeDaten& e) {
        reason = e.what();
    } catch (const plattform::NichtUnterstuetzt& e) {
        reason = e.what();
    }
    return nullptr;
}

// The negated comparison also sends NaN to 0. Both range checks come before the cast because
// converting a double outside the int32 range is undefined. With maximum 255, 254.5 becomes 255
// and 254.4 becomes 254.
std::int32_t Av1Reconstruction::RundeUndBegrenze(double v, int maximum) {
    // Rounds half away from zero as std::round does, without the library call: the fraction
    // v - trunc(v) is exact.
    if (!(v > 0.0)) return 0;
    if (v >= static_cast<double>(maximum)) return maximum;
    auto i = static_cast<std::int32_t>(v);
    if (v - static_cast<double>(i) >= 0.5) ++i;
    return std::min(i, maximum);
}

namespace {

// The colour conversion into any output element type, written straight into the output: rows
// of the planes are read by pointer, the pixel arithmetic is the one per-pixel formula.
template <typename T>
void WandleIn(const Av1DecodedFrame& frame, int maximum, T* aus) {
    const double m = maximum;
    // Scales full-range samples to the output range: at 10 bits and maximum 255 the factor is
    // 255/1023, so sample 1023 becomes 255.
    const double s = m / static_cast<double>((1 << frame.BitDepth) - 1);
    // The chroma value that stands for no colour, 512 at 10 bits; it is subtracted before scaling.
    const double half = static_cast<double>(1 << (frame.BitDepth - 1));
    // Luma weights of red and blue. The defaults are those of BT.601; 1 selects BT.709, and 9 and
    // 10 select BT.2020.
    double kr = 0.299, kb = 0.114;
    switch (frame.MatrixCoefficients) {
        case 1: kr = 0.2126, kb = 0.0722; break;
        case 7: kr = 0.212, kb = 0.087; break;
        case 9:
        case 10: kr = 0.2627, kb = 0.0593; break;
        default: break;
    }
    const double kg = (1.0 - kr) - kb;
    // Solves Y = kr R + kg G + kb B for the three colours. With the default weights this gives cR
    // = 1.402, cB = 1.772, gR about 0.714 and gB about 0.344.
    const double cR = 2.0 * (1.0 - kr), cB = 2.0 * (1.0 - kb), gR = cR * kr / kg, gB = cB * kb / kg;
    // A frame with fewer than three planes takes the grey path, so planes 1 and 2 are never
    // indexed when they do not exist.
    const bool farbe = !frame.Monochrome && frame.Planes.size() >= 3;
    const int w = std::max(frame.Width, 0), h = std::max(frame.Height, 0);
    // Nothing is written in this case; the output keeps the contents the caller created it with.
    if (frame.Planes.empty() || w == 0 || h == 0) return;
    const Av1FramePlane& yp = frame.Planes[0];
    const bool identitaet = farbe && frame.MatrixCoefficients == 0;
    const int subX = farbe ? frame.SubsamplingX : 0, subY = farbe ? frame.SubsamplingY : 0;
    const int yBreite = std::min(w, yp.Width);
    for (int y = 0; y < h; ++y) {
        // Rows below the plane's last one repeat it.
        const Av1Probe* yz = yp.Row(std::min(y, yp.Height - 1));
        const Av1Probe* cbz = nullptr;
        const Av1Probe* crz = nullptr;
        int cBreite = 0;
        if (farbe) {
            const Av1FramePlane& cbp = frame.Planes[1];
            const Av1FramePlane& crp = frame.Planes[2];
            const int cy = identitaet ? y : y >> subY;
            cbz = cbp.Row(std::min(cy, cbp.Height - 1));
            crz = crp.Row(std::min(cy, crp.Height - 1));
            // The smaller of the two widths, so that one column index is valid in both chroma
            // rows.
            cBreite = std::min(cbp.Width, crp.Width);
        }
        T* z = aus + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            // Columns past a plane's width repeat its last one, as the plane's reads do.
            const double yv0 = yz[std::min(x, yBreite - 1)] * s;
            double r, g, b;
            // With matrix 0 the planes already carry G, B and R in that order, so they are only
            // scaled, with no chroma offset and no subsampling shift.
            if (identitaet) {
                const int cx = std::min(x, cBreite - 1);
                r = crz[cx] * s;
                g = yv0;
                b = cbz[cx] * s;
            } else {
                double yv = yv0;
                if (!farbe) {
                    r = g = b = yv;
                } else {
                    // Chroma is repeated, not interpolated: with subX = 1, columns 6 and 7 both
                    // read chroma column 3.
                    const int cx = std::min(x >> subX, cBreite - 1);
                    double cb = (cbz[cx] - half) * s;
                    double cr = (crz[cx] - half) * s;
                    if (!frame.FullRangeColor) {
                        // Stretches limited-range luma, 16 to 235 on an 8-bit scale, to the full
                        // range: with m = 255, 16 becomes 0 and 235 becomes 255. The chroma factor
                        // below is 255/224, for the 224 steps of limited-range chroma.
                        yv = ((yv - m * 16.0 / 255.0) * 255.0) / 219.0;
                        cb *= 1.1383928571428572;
                        cr *= 1.1383928571428572;
                    }
                    r = cR * cr + yv;
                    b = cB * cb + yv;
                    g = (yv - gR * cr) - gB * cb;
                }
            }
            T* k = z + static_cast<std::size_t>(x) * 4;
            k[0] = static_cast<T>(Av1Reconstruction::RundeUndBegrenze(r, maximum));
            k[1] = static_cast<T>(Av1Reconstruction::RundeUndBegrenze(g, maximum));
            k[2] = static_cast<T>(Av1Reconstruction::RundeUndBegrenze(b, maximum));
            k[3] = static_cast<T>(maximum);
        }
    }
}

}  // namespace

// Negative dimensions count as zero and give an empty vector; a frame without planes gives all
// zeros, alpha included.
std::vector<std::int32_t> Av1Reconstruction::Wandle(const Av1DecodedFrame& frame, int maximum) {
    const std::size_t w = static_cast<std::size_t>(std::max(frame.Width, 0)), h = static_cast<std::size_t>(std::max(frame.Height, 0));
    std::vector<std::int32_t> aus(w * h * 4);
    WandleIn(frame, maximum, aus.data());
    return aus;
}

RgbaImage Av1Reconstruction::ToRgba(const std::shared_ptr<const Av1DecodedFrame>& frame) {
    PruefeFrame(frame);
    const std::size_t n = static_cast<std::size_t>(std::max(frame->Width, 0)) * static_cast<std::size_t>(std::max(frame->Height, 0)) * 4;
    auto bytes = std::make_shared<plattform::Bytes>(n);
    WandleIn(*frame, 255, bytes->data());
    return RgbaImage(frame->Width, frame->Height, bytes);
}

Rgba64Image Av1Reconstruction::ToRgba64(const std::shared_ptr<const Av1DecodedFrame>& frame) {
    PruefeFrame(frame);
    // Multiplies in 64 bits and runs before the allocation, so an oversized frame is refused
    // without reserving eight bytes per pixel. 8000 x 8000 is exactly the limit and still passes.
    if (std::int64_t{frame->Width} * frame->Height > 64000000) throw Rgba64Image::ZuVieleBildpunkte(frame->Width, frame->Height);
    const std::size_t n = static_cast<std::size_t>(std::max(frame->Width, 0)) * static_cast<std::size_t>(std::max(frame->Height, 0)) * 4;
    auto werte = std::make_shared<std::vector<std::uint16_t>>(n);
    WandleIn(*frame, 65535, werte->data());
    return Rgba64Image(frame->Width, frame->Height, werte);
}

}  // namespace orvane::bilder::av1
