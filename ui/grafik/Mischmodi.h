#pragma once
// The separable and non-separable blend functions on straight colours, mixed into source-over
// compositing of premultiplied colours; used when a group with a blend mode is composited.
#include <cstdint>
#include "ui/grafik/BlendMode.h"

namespace orvane::ui {

class Mischmodi {
public:
    struct Farbe {
        float R = 0;
        float G = 0;
        float B = 0;
    };

    static void Mische(std::uint32_t& pixel, BlendMode modus, float r, float g, float b, float a);
    static Farbe Mischfarbe(BlendMode modus, Farbe cb, Farbe cs);
    static float Kanal(BlendMode modus, float cb, float cs);
    static float HardLight(float cb, float cs);
    static float SoftLight(float cb, float cs);
    static float Sat(Farbe c);
    static float Lum(Farbe c);
    static Farbe SetSat(Farbe c, float s);
    static Farbe SetLum(Farbe c, float l);
    static Farbe ClipColor(Farbe c);
    static std::uint32_t Byte(float x);
};

}  // namespace orvane::ui
