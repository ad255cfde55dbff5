/*
 * Generates a tile's packet sequence as nested loops over layer, resolution, component and
 * precinct, with the nesting picked by the progression number. The first three orders walk
 * precincts by index. The two position-driven orders take candidate positions from Stellen and ask
 * TryBereich which precinct, if there is one, starts there at each resolution. Both rely on
 * Schritt for the precinct spacing, so positions and indices agree. Nothing is kept between calls,
 * and one grid serves all components.
 */
#include "bilder/jpeg2000/Jpeg2000Progression.h"

#include <algorithm>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

// Distance between precinct starts, measured on the full-resolution grid: a precinct is 2^PP
// samples wide at resolution r, and each level below the top doubles that. With Levels 5, PPx 7
// and r 3 the step is 2^9 = 512. The clamp keeps the shift count valid for extreme exponents.
std::pair<std::int64_t, std::int64_t> Jpeg2000Progression::Schritt(std::int32_t r, const Jpeg2000PrecinctGrid& g) {
    const auto r_ = static_cast<std::size_t>(r);
    const int ex = std::clamp(g.Levels + g.PPx[r_] - r, 0, 30), ey = std::clamp(g.Levels + g.PPy[r_] - r, 0, 30);
    return {std::int64_t{1} << ex, std::int64_t{1} << ey};
}

std::vector<std::pair<std::int64_t, std::int64_t>> Jpeg2000Progression::Stellen(const Jpeg2000PrecinctGrid& g) {
    std::vector<std::int64_t> xs, ys;
    for (std::int32_t r = 0; r <= g.Levels; ++r) {
        const auto [sx, sy] = Schritt(r, g);
        for (std::int64_t j = 0; j < g.NumPrecinctsX[static_cast<std::size_t>(r)]; ++j) xs.push_back(sx * j);
        for (std::int64_t j = 0; j < g.NumPrecinctsY[static_cast<std::size_t>(r)]; ++j) ys.push_back(sy * j);
    }
    // Coarse steps are multiples of finer ones, so resolutions share many coordinates. Without
    // removing the repeats a position would be visited twice and its packets delivered twice.
    for (auto* v : {&xs, &ys}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    // The cross product, row by row, also holds points where no precinct starts; TryBereich
    // filters these out.
    std::vector<std::pair<std::int64_t, std::int64_t>> aus;
    aus.reserve(xs.size() * ys.size());
    for (const auto y : ys)
        for (const auto x : xs) aus.emplace_back(x, y);
    return aus;
}

std::int64_t Jpeg2000Progression::TryBereich(std::int32_t r, std::int64_t x, std::int64_t y,
                                             const Jpeg2000PrecinctGrid& g) {
    const auto [sx, sy] = Schritt(r, g);
    if (x % sx != 0 || y % sy != 0) return -1;
    const std::int64_t px = x / sx, py = y / sy;
    const auto r_ = static_cast<std::size_t>(r);
    // A multiple of the step can still lie past this resolution's last precinct, because the
    // position may stem from another resolution. The test also rejects every position when a
    // resolution has no precincts.
    if (px >= g.NumPrecinctsX[r_] || py >= g.NumPrecinctsY[r_]) return -1;
    // Row-major index: px 2 and py 1 in a grid 3 wide give 2 + 3 = 5.
    return px + std::int64_t{g.NumPrecinctsX[r_]} * py;
}

void Jpeg2000Progression::Order(std::int32_t progression, std::int32_t layers, std::int32_t components,
                                const Jpeg2000PrecinctGrid& g, const std::function<bool(const Jpeg2000Packet&)>& next) {
    const std::int32_t levels = g.Levels;
    const auto anzahl = [&](std::int32_t r) {
        const auto r_ = static_cast<std::size_t>(r);
        return std::int64_t{g.NumPrecinctsX[r_]} * g.NumPrecinctsY[r_];
    };
    const auto p = [](std::int32_t l, std::int32_t r, std::int32_t c, std::int64_t k) {
        return Jpeg2000Packet{l, r, c, static_cast<std::int32_t>(k)};
    };
    switch (progression) {
        case 0:
            for (std::int32_t l = 0; l < layers; ++l)
                for (std::int32_t r = 0; r <= levels; ++r)
                    for (std::int32_t c = 0; c < components; ++c)
                        for (std::int64_t k = 0; k < anzahl(r); ++k)
                            if (!next(p(l, r, c, k))) return;
            return;
        case 1:
            for (std::int32_t r = 0; r <= levels; ++r)
                for (std::int32_t l = 0; l < layers; ++l)
                    for (std::int32_t c = 0; c < components; ++c)
                        for (std::int64_t k = 0; k < anzahl(r); ++k)
                            if (!next(p(l, r, c, k))) return;
            return;
        // No positions are needed here: within one resolution, ascending k already runs through
        // the shared grid row by row.
        case 2:
            for (std::int32_t r = 0; r <= levels; ++r)
                for (std::int64_t k = 0; k < anzahl(r); ++k)
                    for (std::int32_t c = 0; c < components; ++c)
                        for (std::int32_t l = 0; l < layers; ++l)
                            if (!next(p(l, r, c, k))) return;
            return;
        case 3:
            for (const auto& [x, y] : Stellen(g))
                for (std::int32_t c = 0; c < components; ++c)
                    for (std::int32_t r = 0; r <= levels; ++r) {
                        const std::int64_t k = TryBereich(r, x, y, g);
                        if (k < 0) continue;
                        for (std::int32_t l = 0; l < layers; ++l)
                            if (!next(p(l, r, c, k))) return;
                    }
            return;
        case 4:
            for (std::int32_t c = 0; c < components; ++c)
                for (const auto& [x, y] : Stellen(g))
                    for (std::int32_t r = 0; r <= levels; ++r) {
                        const std::int64_t k = TryBereich(r, x, y, g);
                        if (k < 0) continue;
                        for (std::int32_t l = 0; l < layers; ++l)
                            if (!next(p(l, r, c, k))) return;
                    }
            return;
        default:
            throw plattform::NichtUnterstuetzt("JPEG 2000: unbekannter Progressionsverlauf " +
                                               std::to_string(progression) + ".");
    }
}

}  // namespace orvane::bilder::jpeg2000
