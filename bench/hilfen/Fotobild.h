#pragma once

// A photo-like RGBA picture for the decoder benchmarks: a sky that darkens towards the top, a
// textured ground, buildings with hard edges and sensor noise over everything. Deterministic, so
// every run encodes the same file.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane::bench {

inline std::vector<std::uint8_t> Fotobild(int breite, int hoehe) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe) * 4);
    std::uint32_t zufall = 20261228u;
    const auto rauschen = [&zufall] {
        // Sum of three uniform draws: roughly normal, about ±6 levels.
        int s = 0;
        for (int i = 0; i < 3; ++i) {
            zufall = zufall * 1664525u + 1013904223u;
            s += static_cast<int>(zufall >> 28);
        }
        return s - 22;
    };
    const int horizont = hoehe * 11 / 20;
    for (int y = 0; y < hoehe; ++y) {
        for (int x = 0; x < breite; ++x) {
            double r, g, b;
            const double fx = x / static_cast<double>(breite);
            // Roofline of the buildings: blocks of differing height.
            const int block = x / std::max(1, breite / 13);
            const int dach = horizont - (hoehe / 10) * (1 + static_cast<int>((block * 2654435761u) >> 29) % 4);
            const bool haus = (block % 3 != 1) && y >= dach && y < horizont;
            if (haus) {
                const bool fenster = ((x / 9) % 3 == 1) && ((y / 13) % 3 == 1);
                const double grund = 70 + 25 * (block % 4);
                r = fenster ? 210 : grund;
                g = fenster ? 190 : grund * 0.9;
                b = fenster ? 120 : grund * 0.8;
            } else if (y < horizont) {
                const double t = y / static_cast<double>(horizont);
                r = 60 + 120 * t + 10 * std::sin(fx * 6.0 + t * 3.0);
                g = 110 + 100 * t;
                b = 200 + 45 * t;
            } else {
                const double t = (y - horizont) / static_cast<double>(hoehe - horizont);
                const double muster = 18 * std::sin(x * 0.21 + 3 * std::sin(y * 0.05)) + 12 * std::sin(y * 0.37 - x * 0.03);
                r = 70 + 40 * t + muster;
                g = 105 + 30 * t + muster * 0.8;
                b = 45 + 20 * t + muster * 0.4;
            }
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x)) * 4;
            const int n = rauschen();
            p[0] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(r) + n, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(g) + n, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(b) + n, 0, 255));
            p[3] = 255;
        }
    }
    return rgba;
}

}  // namespace orvane::bench
