#pragma once

// The deblocking filter of H.265 8.7.2 for intra pictures: every marked edge is a transform
// block edge between intra coding units, so its boundary strength is 2 and both luma and chroma
// are filtered on it.
//
// A line is the eight samples p3 p2 p1 p0 | q0 q1 q2 q3 across an edge. The plane passes walk
// the 8x8 grid (chroma: the 8x8 grid of the chroma plane) and look the edges up in the 4x4 luma
// maps the decoder filled while reconstructing. Edges of one direction are 8 samples apart and
// a filter reads 4 and writes at most 3 samples on each side, so the edges of one pass never
// see each other's results and are filtered in place in any order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace orvane::bilder::hevc {

class HevcDeblock {
public:
    // The decoder state a pass reads besides the plane: the 4x4 luma block maps and the slice's
    // deblocking offsets.
    struct Kanten {
        const std::uint8_t* Vertical = nullptr;    // an edge at the block's left side
        const std::uint8_t* Horizontal = nullptr;  // an edge at the block's top side
        const std::int8_t* Qp = nullptr;           // QpY of the coding unit holding the block
        int Breite4 = 0;                           // columns of the maps
        int BetaOffsetDiv2 = 0;
        int TcOffsetDiv2 = 0;
    };

    // beta (8.7.2.5.3) from qPL: beta'[Clip3(0, 51, qPL + 2 * betaOffsetDiv2)] scaled to the depth.
    static int Beta(int qPL, int betaOffsetDiv2, int bitDepth);
    // tC of a boundary strength 2 edge from qPL (luma) or QpC (chroma):
    // tC'[Clip3(0, 53, q + 2 + 2 * tcOffsetDiv2)] scaled to the depth.
    static int Tc(int q, int tcOffsetDiv2, int bitDepth);

    // One 8-sample line (8.7.2.5.6, 8.7.2.5.7); the filters return a filtered copy.
    static bool DecideStrong(const std::vector<std::int32_t>* s, int beta, int tc);
    static std::vector<std::int32_t> FilterStrong(const std::vector<std::int32_t>* s, int tc);
    static std::vector<std::int32_t> FilterWeak(const std::vector<std::int32_t>* s, int tc, bool dEp, bool dEq,
                                                int bitDepth);

    // All luma edges of one direction of a width x height plane.
    static void FilterLumaEdges(std::span<std::int32_t> plane, int width, int height, const Kanten& kanten,
                                bool vertical, int bitDepth);
    // All edges of one direction of one chroma plane (8.7.2.5.5). QpC comes from the luma QPs
    // on both sides and the plane's PPS offset.
    static void FilterChromaEdges(std::span<std::int32_t> plane, int width, int height, int subWidthC, int subHeightC,
                                  const Kanten& kanten, bool vertical, int qpOffset, int chromaFormatIdc, int bitDepth);

    // The line filters in place, on the line through q0 with `step` between samples (1 across
    // a vertical edge, the plane width across a horizontal one).
    static bool DecideStrongAt(const std::int32_t* q0, std::ptrdiff_t step, int beta, int tc) {
        const std::int32_t p3 = q0[-4 * step], p2 = q0[-3 * step], p1 = q0[-2 * step], p0 = q0[-step];
        const std::int32_t q1 = q0[step], q2 = q0[2 * step], q3 = q0[3 * step];
        const int dp = Betrag(p2 - 2 * p1 + p0);
        const int dq = Betrag(q2 - 2 * q1 + q0[0]);
        return 2 * (dp + dq) < (beta >> 2) && Betrag(p3 - p0) + Betrag(q0[0] - q3) < (beta >> 3) &&
               Betrag(p0 - q0[0]) < ((5 * tc + 1) >> 1);
    }

    static void FilterStrongAt(std::int32_t* q0, std::ptrdiff_t step, int tc) {
        const std::int32_t p3 = q0[-4 * step], p2 = q0[-3 * step], p1 = q0[-2 * step], p0 = q0[-step];
        const std::int32_t q = q0[0], q1 = q0[step], q2 = q0[2 * step], q3 = q0[3 * step];
        const int t = 2 * tc;
        q0[-3 * step] = Clip(p2 - t, p2 + t, (2 * p3 + 3 * p2 + p1 + p0 + q + 4) >> 3);
        q0[-2 * step] = Clip(p1 - t, p1 + t, (p2 + p1 + p0 + q + 2) >> 2);
        q0[-step] = Clip(p0 - t, p0 + t, (p2 + 2 * p1 + 2 * p0 + 2 * q + q1 + 4) >> 3);
        q0[0] = Clip(q - t, q + t, (p1 + 2 * p0 + 2 * q + 2 * q1 + q2 + 4) >> 3);
        q0[step] = Clip(q1 - t, q1 + t, (p0 + q + q1 + q2 + 2) >> 2);
        q0[2 * step] = Clip(q2 - t, q2 + t, (p0 + q + q1 + 3 * q2 + 2 * q3 + 4) >> 3);
    }

    static void FilterWeakAt(std::int32_t* q0, std::ptrdiff_t step, int tc, bool dEp, bool dEq, int hoechst) {
        const std::int32_t p2 = q0[-3 * step], p1 = q0[-2 * step], p0 = q0[-step];
        const std::int32_t q = q0[0], q1 = q0[step], q2 = q0[2 * step];
        int delta = (9 * (q - p0) - 3 * (q1 - p1) + 8) >> 4;
        if (Betrag(delta) >= 10 * tc) return;
        delta = Clip(-tc, tc, delta);
        q0[-step] = Clip(0, hoechst, p0 + delta);
        q0[0] = Clip(0, hoechst, q - delta);
        const int halb = tc >> 1;
        if (dEp) q0[-2 * step] = Clip(0, hoechst, p1 + Clip(-halb, halb, (((p2 + p0 + 1) >> 1) - p1 + delta) >> 1));
        if (dEq) q0[step] = Clip(0, hoechst, q1 + Clip(-halb, halb, (((q2 + q + 1) >> 1) - q1 - delta) >> 1));
    }

    static void FilterChromaAt(std::int32_t* q0, std::ptrdiff_t step, int tc, int hoechst) {
        const std::int32_t p1 = q0[-2 * step], p0 = q0[-step], q = q0[0], q1 = q0[step];
        const int delta = Clip(-tc, tc, ((q - p0) * 4 + p1 - q1 + 4) >> 3);
        q0[-step] = Clip(0, hoechst, p0 + delta);
        q0[0] = Clip(0, hoechst, q - delta);
    }

private:
    static int Betrag(int v) { return v < 0 ? -v : v; }
    static int Clip(int lo, int hi, int v) { return v < lo ? lo : v > hi ? hi : v; }

    static void FilterSegment(std::int32_t* q0, std::ptrdiff_t step, std::ptrdiff_t weiter, int beta, int tc,
                              int hoechst);
};

}  // namespace orvane::bilder::hevc
