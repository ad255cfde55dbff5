/*
 * Blends a premultiplied source colour into a packed 32-bit pixel that carries its alpha in the
 * top byte. Mische unpacks the pixel and divides both colours by their alpha, then Mischfarbe
 * applies the mode, either channel by channel through Kanal or on the whole colour through SetSat
 * and SetLum. The result is weighted by both alphas and packed again through Byte. In the blend
 * functions cb is the backdrop and cs the source, and no state is kept between calls.
 */
#include "ui/grafik/Mischmodi.h"

#include <algorithm>
#include <cmath>

namespace orvane::ui {

namespace {
constexpr float Teil = 0.003921569f;
}

std::uint32_t Mischmodi::Byte(float x) {
    float v = x * 255.0f + 0.5f;
    // Adding a half before the cast rounds to nearest, so 0.5 gives 128. The negated comparison
    // also sends NaN to 0 before it can reach the integer cast.
    if (!(v >= 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint32_t>(v);
}

float Mischmodi::HardLight(float cb, float cs) {
    if (cs <= 0.5f) return 2.0f * cs * cb;
    float t = 2.0f * cs - 1.0f;
    return t + cb - t * cb;
}

float Mischmodi::SoftLight(float cb, float cs) {
    if (cs <= 0.5f) return cb - (1.0f - 2.0f * cs) * cb * (1.0f - cb);
    float d = cb <= 0.25f ? ((16.0f * cb - 12.0f) * cb + 4.0f) * cb : std::sqrt(cb);
    return cb + (2.0f * cs - 1.0f) * (d - cb);
}

float Mischmodi::Kanal(BlendMode modus, float cb, float cs) {
    switch (modus) {
        case BlendMode::Multiply: return cb * cs;
        case BlendMode::Screen: return cb + cs - cb * cs;
        // Overlay is hard light with the arguments swapped: here the backdrop decides between
        // multiplying and screening.
        case BlendMode::Overlay: return HardLight(cs, cb);
        case BlendMode::Darken: return std::min(cb, cs);
        case BlendMode::Lighten: return std::max(cb, cs);
        case BlendMode::ColorDodge:
            // The backdrop is tested first, so black stays black even under a full source; the
            // test of cs then keeps 1 - cs from being a zero divisor.
            if (cb <= 0.0f) return 0.0f;
            if (cs >= 1.0f || cb / (1.0f - cs) > 1.0f) return 1.0f;
            return cb / (1.0f - cs);
        case BlendMode::ColorBurn:
            if (cb >= 1.0f) return 1.0f;
            if (cs <= 0.0f) return 0.0f;
            return 1.0f - std::min(1.0f, (1.0f - cb) / cs);
        case BlendMode::HardLight: return HardLight(cb, cs);
        case BlendMode::SoftLight: return SoftLight(cb, cs);
        case BlendMode::Difference: return std::fabs(cb - cs);
        case BlendMode::Exclusion: return cb + cs - 2.0f * cb * cs;
        default: return cs;
    }
}

float Mischmodi::Lum(Farbe c) { return 0.3f * c.R + 0.59f * c.G + 0.11f * c.B; }

float Mischmodi::Sat(Farbe c) { return std::max({c.R, c.G, c.B}) - std::min({c.R, c.G, c.B}); }

Mischmodi::Farbe Mischmodi::SetSat(Farbe c, float s) {
    float mx = std::max({c.R, c.G, c.B}), mn = std::min({c.R, c.G, c.B});
    if (mx <= mn) return Farbe{};
    // The largest channel becomes s, the smallest 0, and the middle one keeps its relative place:
    // (0.2, 0.4, 0.6) with s = 0.8 gives (0, 0.4, 0.8).
    auto kanal = [&](float v) { return v == mx ? s : (v == mn ? 0.0f : (v - mn) * s / (mx - mn)); };
    return Farbe{kanal(c.R), kanal(c.G), kanal(c.B)};
}

Mischmodi::Farbe Mischmodi::SetLum(Farbe c, float l) {
    float d = l - Lum(c);
    return ClipColor(Farbe{c.R + d, c.G + d, c.B + d});
}

Mischmodi::Farbe Mischmodi::ClipColor(Farbe c) {
    float l = Lum(c);
    float n = std::min({c.R, c.G, c.B}), x = std::max({c.R, c.G, c.B});
    if (n < 0.0f && l - n > 0.0f) {
        // Shrinks the distances from l until the lowest channel reaches 0. The luminosity stays at
        // l because the weights in Lum add up to 1.
        auto f = [&](float v) { return l + (v - l) * l / (l - n); };
        c = Farbe{f(c.R), f(c.G), f(c.B)};
    }
    if (x > 1.0f && x - l > 0.0f) {
        auto f = [&](float v) { return l + (v - l) * (1.0f - l) / (x - l); };
        c = Farbe{f(c.R), f(c.G), f(c.B)};
    }
    return c;
}

Mischmodi::Farbe Mischmodi::Mischfarbe(BlendMode modus, Farbe cb, Farbe cs) {
    switch (modus) {
        case BlendMode::Hue: return SetLum(SetSat(cs, Sat(cb)), Lum(cb));
        case BlendMode::Saturation: return SetLum(SetSat(cb, Sat(cs)), Lum(cb));
        case BlendMode::Color: return SetLum(cs, Lum(cb));
        case BlendMode::Luminosity: return SetLum(cb, Lum(cs));
        default: return Farbe{Kanal(modus, cb.R, cs.R), Kanal(modus, cb.G, cs.G), Kanal(modus, cb.B, cs.B)};
    }
}

void Mischmodi::Mische(std::uint32_t& pixel, BlendMode modus, float r, float g, float b, float a) {
    // Besides skipping invisible sources and NaN, this guards the divisions by a below.
    if (!(a > 0.0f)) return;
    std::uint32_t p = pixel;
    float ab = static_cast<float>(p >> 24) * Teil;
    float br = static_cast<float>((p >> 16) & 0xFF) * Teil;
    float bg = static_cast<float>((p >> 8) & 0xFF) * Teil;
    float bb = static_cast<float>(p & 0xFF) * Teil;
    Farbe cb = ab > 0.0f ? Farbe{br / ab, bg / ab, bb / ab} : Farbe{};
    Farbe bl = Mischfarbe(modus, cb, Farbe{r / a, g / a, b / a});
    float na = a + ab - a * ab;
    // Three shares add up: the source where the backdrop is open, the backdrop the source lets
    // through, and the blended colour where both overlap. Over an empty pixel only the first
    // remains.
    float nr = r * (1.0f - ab) + br * (1.0f - a) + a * ab * bl.R;
    float ng = g * (1.0f - ab) + bg * (1.0f - a) + a * ab * bl.G;
    float nb = b * (1.0f - ab) + bb * (1.0f - a) + a * ab * bl.B;
    pixel = (Byte(na) << 24) | (Byte(nr) << 16) | (Byte(ng) << 8) | Byte(nb);
}

}  // namespace orvane::ui
