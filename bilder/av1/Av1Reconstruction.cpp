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

std::int32_t Av1Reconstruction::RundeUndBegrenze(double v, int maximum) {
    return static_cast<std::int32_t>(std::clamp(std::round(v), 0.0, static_cast<double>(maximum)));
}

std::vector<std::int32_t> Av1Reconstruction::Wandle(const Av1DecodedFrame& frame, int maximum) {
    const double m = maximum;
    const double s = m / static_cast<double>((1 << frame.BitDepth) - 1);
    const double half = static_cast<double>(1 << (frame.BitDepth - 1));
    double kr = 0.299, kb = 0.114;
    switch (frame.MatrixCoefficients) {
        case 1: kr = 0.2126, kb = 0.0722; break;
        case 7: kr = 0.212, kb = 0.087; break;
        case 9:
        case 10: kr = 0.2627, kb = 0.0593; break;
        default: break;
    }
    const double kg = (1.0 - kr) - kb;
    const double cR = 2.0 * (1.0 - kr), cB = 2.0 * (1.0 - kb), gR = cR * kr / kg, gB = cB * kb / kg;
    const bool farbe = !frame.Monochrome && frame.Planes.size() >= 3;
    const std::size_t w = static_cast<std::size_t>(std::max(frame.Width, 0)), h = static_cast<std::size_t>(std::max(frame.Height, 0));
    std::vector<std::int32_t> aus(w * h * 4);
    if (frame.Planes.empty()) return aus;
    const Av1FramePlane& yp = frame.Planes[0];
    for (std::size_t yy = 0; yy < h; ++yy) {
        const int y = static_cast<int>(yy);
        for (std::size_t xx = 0; xx < w; ++xx) {
            const int x = static_cast<int>(xx);
            double r, g, b;
            if (farbe && frame.MatrixCoefficients == 0) {
                r = frame.Planes[2].At(x, y) * s;
                g = yp.At(x, y) * s;
                b = frame.Planes[1].At(x, y) * s;
            } else {
                double yv = yp.At(x, y) * s;
                if (!farbe) {
                    r = g = b = yv;
                } else {
                    const int cx = x >> frame.SubsamplingX, cy = y >> frame.SubsamplingY;
                    double cb = (frame.Planes[1].At(cx, cy) - half) * s;
                    double cr = (frame.Planes[2].At(cx, cy) - half) * s;
                    if (!frame.FullRangeColor) {
                        yv = ((yv - m * 16.0 / 255.0) * 255.0) / 219.0;
                        cb *= 1.1383928571428572;
                        cr *= 1.1383928571428572;
                    }
                    r = cR * cr + yv;
                    b = cB * cb + yv;
                    g = (yv - gR * cr) - gB * cb;
                }
            }
            const std::size_t k = (yy * w + xx) * 4;
            aus[k] = RundeUndBegrenze(r, maximum);
            aus[k + 1] = RundeUndBegrenze(g, maximum);
            aus[k + 2] = RundeUndBegrenze(b, maximum);
            aus[k + 3] = maximum;
        }
    }
    return aus;
}

RgbaImage Av1Reconstruction::ToRgba(const std::shared_ptr<const Av1DecodedFrame>& frame) {
    PruefeFrame(frame);
    const std::vector<std::int32_t> w = Wandle(*frame, 255);
    auto bytes = std::make_shared<plattform::Bytes>(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) (*bytes)[i] = static_cast<std::uint8_t>(w[i]);
    return RgbaImage(frame->Width, frame->Height, bytes);
}

Rgba64Image Av1Reconstruction::ToRgba64(const std::shared_ptr<const Av1DecodedFrame>& frame) {
    PruefeFrame(frame);
    if (std::int64_t{frame->Width} * frame->Height > 64000000) throw Rgba64Image::ZuVieleBildpunkte(frame->Width, frame->Height);
    const std::vector<std::int32_t> w = Wandle(*frame, 65535);
    auto werte = std::make_shared<std::vector<std::uint16_t>>(w.size());
    for (std::size_t i = 0; i < w.size(); ++i) (*werte)[i] = static_cast<std::uint16_t>(w[i]);
    return Rgba64Image(frame->Width, frame->Height, werte);
}

}  // namespace orvane::bilder::av1
