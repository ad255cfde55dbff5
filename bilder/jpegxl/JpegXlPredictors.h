/*
 * Predicts a modular sample from samples around it. Nachbarn gathers the neighbourhood with
 * fallbacks at the edges, and PredictOne applies the chosen rule to it, calling Select or
 * ClampedGradient for the rules that weigh three neighbours. The weighted prediction is not
 * computed here but passed in by the caller. Nothing is stored between calls.
 */
#pragma once

// The modular predictors of ISO/IEC 18181-1 over a sample's neighbourhood, in 64-bit arithmetic
// with divisions truncating toward zero.

#include <cstdint>

#include "bilder/jpegxl/JpegXlPredictor.h"

namespace orvane::bilder {

class JpegXlPredictors {
public:
    struct Nachbarschaft {
        std::int64_t W = 0, N = 0, NN = 0, NW = 0, NE = 0, WW = 0, NEE = 0;
    };

    // Samples are row-major with the given width; edges repeat the nearest known neighbour.
    static Nachbarschaft Nachbarn(const std::int32_t* kanal, std::int64_t breite, std::int64_t x, std::int64_t y) noexcept {
        Nachbarschaft n;
        const std::int32_t* zeile = kanal + y * breite;
        const std::int32_t* oben = zeile - breite;
        // The order of these assignments matters, since later fields fall back on earlier ones: N,
        // NW and WW on W, NE and NN on N, NEE on NE. At x = 0, y = 0 all of them become 0.
        n.W = x > 0 ? zeile[x - 1] : (y > 0 ? oben[x] : 0);
        n.N = y > 0 ? oben[x] : n.W;
        n.NW = x > 0 && y > 0 ? oben[x - 1] : n.W;
        n.NE = x + 1 < breite && y > 0 ? oben[x + 1] : n.N;
        n.WW = x > 1 ? zeile[x - 2] : n.W;
        n.NN = y > 1 ? oben[x - breite] : n.N;
        n.NEE = x + 2 < breite && y > 0 ? oben[x + 2] : n.NE;
        return n;
    }

    // With w = 10, n = 14, nw = 8 the gradient 16 is cut to 14.
    static std::int64_t ClampedGradient(std::int64_t w, std::int64_t n, std::int64_t nw) noexcept {
        const std::int64_t lo = w < n ? w : n, hi = w < n ? n : w;
        const std::int64_t g = w + n - nw;
        return g < lo ? lo : (g > hi ? hi : g);
    }
    // Picks the neighbour closer to w + n - nw; a tie goes to n. With w = 10, n = 14, nw = 13 the
    // distances are 1 and 3, so w wins.
    static std::int64_t Select(std::int64_t w, std::int64_t n, std::int64_t nw) noexcept {
        const std::int64_t dn = n - nw < 0 ? nw - n : n - nw;
        const std::int64_t dw = w - nw < 0 ? nw - w : w - nw;
        return dn < dw ? w : n;
    }

    static std::int64_t PredictOne(JpegXlPredictor p, const Nachbarschaft& n, std::int64_t gewichtet) noexcept {
        switch (p) {
            case JpegXlPredictor::Zero: return 0;
            case JpegXlPredictor::West: return n.W;
            case JpegXlPredictor::North: return n.N;
            case JpegXlPredictor::AverageWestNorth: return (n.W + n.N) / 2;
            case JpegXlPredictor::Select: return Select(n.W, n.N, n.NW);
            case JpegXlPredictor::Gradient: return ClampedGradient(n.W, n.N, n.NW);
            case JpegXlPredictor::Weighted: return gewichtet;
            case JpegXlPredictor::NorthEast: return n.NE;
            case JpegXlPredictor::NorthWest: return n.NW;
            case JpegXlPredictor::WestWest: return n.WW;
            case JpegXlPredictor::AverageWestNorthWest: return (n.W + n.NW) / 2;
            case JpegXlPredictor::AverageNorthNorthWest: return (n.N + n.NW) / 2;
            case JpegXlPredictor::AverageNorthNorthEast: return (n.N + n.NE) / 2;
            // The weights add up to 16, and 8 is half the divisor.
            case JpegXlPredictor::AverageAll: return (6 * n.N - 2 * n.NN + 7 * n.W + n.WW + n.NEE + 3 * n.NE + 8) / 16;
        }
        return 0;
    }
};

}  // namespace orvane::bilder
