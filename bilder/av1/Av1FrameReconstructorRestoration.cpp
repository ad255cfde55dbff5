// The loop-restoration unit syntax: the unit grid of each plane and the units' parameters, read
// while the superblocks are decoded.

#include <algorithm>

#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1LoopRestoration.h"
#include "bilder/av1/Av1Partition.h"

namespace orvane::bilder::av1 {

namespace {

constexpr std::array<int, 3> WienerTapsMid = {3, -7, 15};
// Both bounds are inclusive, while DecodeSignedSubexpWithRef takes an exclusive upper end; the
// calls therefore pass the maximum plus one.
constexpr std::array<int, 3> WienerTapsMin = {-5, -23, -17};
constexpr std::array<int, 3> WienerTapsMax = {10, 8, 46};
// The exponent of the first group in DecodeSubexp: 1, 2 and 3 make that group 2, 4 and 8 values
// long.
constexpr std::array<int, 3> WienerTapsK = {1, 2, 3};
constexpr std::array<int, 2> SgrprojXqdMid = {-32, 31};
constexpr std::array<int, 2> SgrprojXqdMin = {-96, -32};
constexpr std::array<int, 2> SgrprojXqdMax = {31, 95};

// Undoes the folding of signed distances around r into non-negative codes, small distances first.
// For r = 3 the codes 0 to 6 give 3, 2, 4, 1, 5, 0, 6; beyond 2 * r the lower side is used up and
// the code is the value itself.
int InverseRecenter(int r, int v) {
    if (v > 2 * r) return v;
    if (v & 1) return r - ((v + 1) >> 1);
    return r + (v >> 1);
}

}  // namespace

// Position of the highest set bit: 13 gives 3. Inputs of 1 or less give 0.
int Av1FrameReconstructor::FloorLog2(int n) {
    int k = 0;
    while (n > 1) {
        n >>= 1;
        ++k;
    }
    return k;
}

void Av1FrameReconstructor::AllocateRestoration() {
    for (int p = 0; p < NumPlanes; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const int groesse = i < Header.LoopRestorationSize.size() ? Header.LoopRestorationSize[i] : 0;
        if (groesse > 0) {
            const auto hoehe = Round2(Header.FrameHeight, SubY(p)), breite = Round2(Header.UpscaledWidth, SubX(p));
            // The division rounds to nearest, so a short remainder joins the last unit instead of
            // forming its own. With units of 64, a height of 200 gives 3 and a height of 20 gives
            // 0, which is raised to 1.
            LrUnitRows[i] = static_cast<int>(std::max<std::int64_t>(1, (hoehe + groesse / 2) / groesse));
            LrUnitCols[i] = static_cast<int>(std::max<std::int64_t>(1, (breite + groesse / 2) / groesse));
        } else {
            LrUnitRows[i] = LrUnitCols[i] = 1;
        }
        const auto n = static_cast<std::size_t>(LrUnitRows[i]) * static_cast<std::size_t>(LrUnitCols[i]);
        // Type 0 means no restoration, so a unit whose parameters are never read stays unfiltered.
        LrType[i].assign(n, 0);
        LrWiener[i].assign(n, {});
        LrSgrSet[i].assign(n, 0);
        LrSgrXqd[i].assign(n, {});
    }
    ResetRestorationReferences();
}

// Sets the predictors of all three planes to the middle values. Each decoded unit then replaces
// them, so parameters are coded relative to the previous unit of the same plane that carried the
// same filter.
void Av1FrameReconstructor::ResetRestorationReferences() {
    for (int p = 0; p < 3; ++p) {
        const auto i = static_cast<std::size_t>(p);
        for (std::size_t pass = 0; pass < 2; ++pass) {
            RefSgrXqd[i][pass] = SgrprojXqdMid[pass];
            for (std::size_t j = 0; j < 3; ++j) RefLrWiener[i][pass][j] = WienerTapsMid[j];
        }
    }
}

// Reads the units whose top-left corner lies in this block, so that neighbouring blocks never read
// the same unit twice.
void Av1FrameReconstructor::ReadLoopRestoration(int r, int c, Av1BlockSize bSize) {
    if (Header.AllowIntrabc) return;
    const int bw4 = Av1Partition::Width(bSize) >> 2, bh4 = Av1Partition::Height(bSize) >> 2;
    for (int p = 0; p < NumPlanes; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (i >= Header.FrameRestorationType.size() || Header.FrameRestorationType[i] == 0) continue;
        const int groesse = i < Header.LoopRestorationSize.size() ? Header.LoopRestorationSize[i] : 0;
        if (groesse <= 0) continue;
        const int subX = SubX(p), subY = SubY(p);
        // Both ends are rounded up. For r = 16, bh4 = 16 and no subsampling, units of 64 give the
        // range 1 to 2, which is unit 1, while units of 128 give 1 to 1 and nothing is read.
        const int zeileVon = (r * (4 >> subY) + groesse - 1) / groesse;
        const int zeileBis = std::min(LrUnitRows[i], ((r + bh4) * (4 >> subY) + groesse - 1) / groesse);
        const int spalteVon = (c * (4 >> subX) + groesse - 1) / groesse;
        const int spalteBis = std::min(LrUnitCols[i], ((c + bw4) * (4 >> subX) + groesse - 1) / groesse);
        for (int zeile = zeileVon; zeile < zeileBis; ++zeile)
            for (int spalte = spalteVon; spalte < spalteBis; ++spalte) ReadLrUnit(p, zeile, spalte);
    }
}

void Av1FrameReconstructor::ReadLrUnit(int plane, int row, int col) {
    const auto p = static_cast<std::size_t>(plane);
    const auto u = static_cast<std::size_t>(row) * static_cast<std::size_t>(LrUnitCols[p]) + static_cast<std::size_t>(col);
    if (u >= LrType[p].size()) return;
    int typ = 0;
    // Frame types 1 and 2 allow a single filter and code only whether it is used; type 3 codes the
    // choice per unit. All of them end in the same values: 0 none, 1 Wiener, 2 self-guided.
    switch (Header.FrameRestorationType[p]) {
        case 1: typ = Decoder->ReadSymbol(Cdfs->UseWienerCdf) ? 1 : 0; break;
        case 2: typ = Decoder->ReadSymbol(Cdfs->UseSgrprojCdf) ? 2 : 0; break;
        case 3: typ = Decoder->ReadSymbol(Cdfs->RestorationTypeCdf); break;
        default: break;
    }
    LrType[p][u] = static_cast<std::uint8_t>(typ);
    if (typ == 1) {
        for (std::size_t pass = 0; pass < 2; ++pass) {
            std::size_t erstes = 0;
            if (plane > 0) {
                erstes = 1;
                // Chroma filters have no outermost tap: it is set to zero without reading
                // anything, and its reference stays unchanged.
                LrWiener[p][u][pass * 3] = 0;
            }
            for (std::size_t j = erstes; j < 3; ++j) {
                const int v = DecodeSignedSubexpWithRef(WienerTapsMin[j], WienerTapsMax[j] + 1, WienerTapsK[j],
                                                        RefLrWiener[p][pass][j]);
                LrWiener[p][u][pass * 3 + j] = v;
                RefLrWiener[p][pass][j] = v;
            }
        }
    } else if (typ == 2) {
        const int satz = static_cast<int>(Decoder->ReadLiteral(4));
        LrSgrSet[p][u] = satz;
        for (std::size_t i = 0; i < 2; ++i) {
            const int radius = Av1LoopRestoration::Satzparameter(satz, static_cast<int>(i)).first;
            int v;
            if (radius != 0) v = DecodeSignedSubexpWithRef(SgrprojXqdMin[i], SgrprojXqdMax[i] + 1, 4, RefSgrXqd[p][i]);
            else if (i == 0) v = 0;
            else v = std::clamp(128 - RefSgrXqd[p][0], SgrprojXqdMin[1], SgrprojXqdMax[1]);
            LrSgrXqd[p][u][i] = v;
            // The reference is updated even when the weight was derived and not read, since the
            // next unit builds on it.
            RefSgrXqd[p][i] = v;
        }
    }
}

// Returns a value from low up to, but not including, high. When ref lies in the upper half the
// range is mirrored, so short codes still mean values near ref. For low = -5, high = 11 and ref =
// 8, r is 13 and code 0 gives 8, code 1 gives 9.
int Av1FrameReconstructor::DecodeSignedSubexpWithRef(int low, int high, int k, int ref) {
    const int mx = high - low, r = ref - low;
    const int v = DecodeSubexp(mx, k);
    const int u = 2 * r <= mx ? InverseRecenter(r, v) : mx - 1 - InverseRecenter(mx - 1 - r, v);
    return low + u;
}

// Groups grow from 2^k, and a set bit moves on to the next one. For numSyms = 16 and k = 1 the
// groups are 0 to 1 and 2 to 3, and the remaining 4 to 15 are read by ReadNonSymmetric.
int Av1FrameReconstructor::DecodeSubexp(int numSyms, int k) {
    int i = 0, mk = 0;
    while (true) {
        const int b2 = i ? k + i - 1 : k;
        const int a = 1 << b2;
        if (numSyms <= mk + 3 * a) return ReadNonSymmetric(numSyms - mk) + mk;
        if (!Decoder->ReadBool()) return static_cast<int>(Decoder->ReadLiteral(b2)) + mk;
        ++i;
        mk += a;
    }
}

// Codes n values with one bit less for the first m of them. For n = 12, w is 4 and m is 4: three
// bits give 0 to 3 directly, while 4 to 7 take one more bit and cover 4 to 11. A single value
// costs no bits.
int Av1FrameReconstructor::ReadNonSymmetric(int n) {
    if (n < 2) return 0;
    const int w = FloorLog2(n) + 1;
    const int m = (1 << w) - n;
    const int v = static_cast<int>(Decoder->ReadLiteral(w - 1));
    if (v < m) return v;
    return (v << 1) - m + (Decoder->ReadBool() ? 1 : 0);
}

}  // namespace orvane::bilder::av1
