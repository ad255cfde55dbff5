/*
 * Turns a one-sample-per-pixel sensor plane into interleaved RGB by averaging. Bilinear checks its
 * input, lists for each of the four pixel parities where the neighbours of each colour lie, then
 * walks the image. A pixel keeps its own sample for its own colour; the other two come from the
 * offset lists inside the image and from Neighbourhood on the border, where the 3x3 window is cut
 * off. Both ways add in the same order and fall back alike.
 */
#include "bilder/dng/BayerDemosaic.h"

#include <array>
#include <cstddef>

#include "plattform/Fehler.h"

namespace orvane::bilder::dng {

namespace {

// The pattern is stored row by row and repeats every two pixels, so the lowest bit of each
// coordinate selects the entry.
int Farbe(const std::vector<std::int32_t>& p, std::int32_t x, std::int32_t y) noexcept {
    return p[static_cast<std::size_t>(2 * (y & 1) + (x & 1))];
}

}  // namespace

// Averages the samples of one colour in the 3x3 window, dividing by the number really found, so
// cells outside the image do not darken the edge. With none found, the pixel's own sample is
// returned.
double BayerDemosaic::Neighbourhood(const std::vector<double>& plane, std::int32_t w, std::int32_t h,
                                    const std::vector<std::int32_t>& p, std::int32_t x, std::int32_t y, std::int32_t colour) {
    double summe = 0;
    int n = 0;
    for (std::int32_t yy = y - 1; yy <= y + 1; ++yy) {
        if (yy < 0 || yy >= h) continue;
        for (std::int32_t xx = x - 1; xx <= x + 1; ++xx) {
            if (xx < 0 || xx >= w || Farbe(p, xx, yy) != colour) continue;
            summe += plane[static_cast<std::size_t>(yy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(xx)];
            ++n;
        }
    }
    if (n == 0) return plane[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
    return summe / n;
}

std::vector<double> BayerDemosaic::Bilinear(const std::vector<double>* plane, std::int32_t w, std::int32_t h,
                                            const std::vector<std::int32_t>* pattern) {
    if (!plane) throw plattform::ArgumentFehler("Die Sensorebene fehlt.", "plane");
    if (!pattern) throw plattform::ArgumentFehler("Das Filtergitter fehlt.", "pattern");
    // Dividing instead of multiplying avoids overflow in w * h. A plane larger than needed is
    // accepted.
    if (w <= 0 || h <= 0 || static_cast<std::uint64_t>(plane->size()) / static_cast<std::uint64_t>(w) < static_cast<std::uint64_t>(h))
        throw plattform::ArgumentFehler("Die Masse passen nicht zur Sensorebene.", "plane");
    if (pattern->size() != 4) throw plattform::ArgumentFehler("Das Filtergitter muss vier Eintraege haben (2x2).", "pattern");
    const auto& e = *plane;
    const auto& p = *pattern;
    const auto breite = static_cast<std::size_t>(w);
    std::vector<double> rgb(breite * static_cast<std::size_t>(h) * 3);
    // Inside the image every window is whole, so the cells of each colour around a pixel depend
    // only on its parity: their offsets, in the window's reading order, are listed once.
    struct Nachbarn {
        // Distances in samples from the centre pixel; 9 is the whole window, so the list cannot
        // overflow.
        std::array<std::ptrdiff_t, 9> Versatz{};
        int Anzahl = 0;
    };
    // Indexed by parity, 2 * (y & 1) + (x & 1), then by colour. With the pattern 0, 1, 1, 2,
    // parity 0 gets four direct neighbours for colour 1 and four diagonal ones for colour 2.
    std::array<std::array<Nachbarn, 3>, 4> liste{};
    for (int klasse = 0; klasse < 4; ++klasse)
        for (int c = 0; c < 3; ++c)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (Farbe(p, (klasse & 1) + 2 + dx, (klasse >> 1) + 2 + dy) == c) {
                        Nachbarn& n = liste[static_cast<std::size_t>(klasse)][static_cast<std::size_t>(c)];
                        // For w = 100, the cell up and to the right has the offset -100 + 1 = -99.
                        n.Versatz[static_cast<std::size_t>(n.Anzahl++)] = dy * static_cast<std::ptrdiff_t>(w) + dx;
                    }
    for (std::int32_t y = 0; y < h; ++y) {
        const bool randzeile = y == 0 || y == h - 1;
        for (std::int32_t x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * breite + static_cast<std::size_t>(x);
            const int eigene = Farbe(p, x, y);
            const auto& klasse = liste[static_cast<std::size_t>(2 * (y & 1) + (x & 1))];
            double* aus = &rgb[i * 3];
            for (int c = 0; c < 3; ++c) {
                if (c == eigene) {
                    aus[c] = e[i];
                } else if (randzeile || x == 0 || x == w - 1) {
                    aus[c] = Neighbourhood(e, w, h, p, x, y, c);
                } else {
                    const Nachbarn& n = klasse[static_cast<std::size_t>(c)];
                    double summe = 0;
                    // The sum is formed signed, since offsets to earlier cells are negative, and
                    // is converted to an index only afterwards.
                    for (int k = 0; k < n.Anzahl; ++k) summe += e[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(i) + n.Versatz[static_cast<std::size_t>(k)])];
                    // A colour that the pattern lacks has an empty list; the pixel's own sample
                    // stands in and avoids dividing by zero.
                    aus[c] = n.Anzahl == 0 ? e[i] : summe / n.Anzahl;
                }
            }
        }
    }
    return rgb;
}

}  // namespace orvane::bilder::dng
