#pragma once
// A width × height array of premultiplied 0xAARRGGBB pixels, rows top to bottom with stride
// Breite. Shared by reference between the renderer and the host that presents it.
#include <cstdint>
#include <string>
#include <vector>
#include "ui/grafik/Color.h"
#include "ui/grafik/PixelRechteck.h"

namespace orvane::ui {

class PixelFlaeche {
public:
    static constexpr std::int64_t HoechstePixel = 15360LL * 8640LL;

    // All zeros; a negative size or more than HoechstePixel pixels is a range error naming "breite".
    PixelFlaeche(std::int32_t breite, std::int32_t hoehe);

    std::int32_t Breite() const { return breite_; }
    std::int32_t Hoehe() const { return hoehe_; }
    PixelRechteck Gesamt() const { return PixelRechteck{0, 0, breite_, hoehe_}; }
    std::vector<std::uint32_t> Pixel;

    // The premultiplied pixel of a straight-alpha colour, rounded to nearest with ties up.
    static std::uint32_t Vormultipliziert(Color farbe);

private:
    std::int32_t breite_;
    std::int32_t hoehe_;
};

inline std::string WertName(const PixelFlaeche&) { return "PixelFlaeche"; }

// The channel conversion of the source-over rule: x + 0.5 truncated, clamped to [0, 255].
inline std::uint32_t Kanal(float x) {
    float v = x + 0.5f;
    if (!(v >= 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint32_t>(v);
}

// Source-over of a premultiplied float colour onto one pixel, in 32-bit floats.
inline std::uint32_t MischePixel(std::uint32_t& pixel, float r, float g, float b, float a) {
    float k = 1.0f - a;
    std::uint32_t p = pixel;
    std::uint32_t na = Kanal(static_cast<float>(p >> 24) * k + a * 255.0f);
    std::uint32_t nr = Kanal(static_cast<float>((p >> 16) & 0xFF) * k + r * 255.0f);
    std::uint32_t ng = Kanal(static_cast<float>((p >> 8) & 0xFF) * k + g * 255.0f);
    std::uint32_t nb = Kanal(static_cast<float>(p & 0xFF) * k + b * 255.0f);
    pixel = (na << 24) | (nr << 16) | (ng << 8) | nb;
    return pixel;
}

}  // namespace orvane::ui
