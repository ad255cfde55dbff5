// The post-filters over the reconstructed frame: deblocking, CDEF and loop restoration.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>

#include "bilder/av1/Av1Cdef.h"
#include "bilder/av1/Av1Deblocking.h"
#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1LoopRestoration.h"
#include "bilder/av1/Av1TransformSizeInfo.h"

namespace orvane::bilder::av1 {

void Av1FrameReconstructor::ApplyPostFilters() {
    if (Header.CodedLossless || Header.AllowIntrabc) return;
    ApplyDeblocking();
    ApplyLoopRestoration(ApplyCdef());
}

void Av1FrameReconstructor::ApplyDeblocking() {
    if (Header.LoopFilterLevel[0] == 0 && Header.LoopFilterLevel[1] == 0) return;
    for (int plane = 0; plane < NumPlanes; ++plane) {
        if (plane > 0 && Header.LoopFilterLevel[static_cast<std::size_t>(plane + 1)] == 0) continue;
        const int rowStep = plane == 0 ? 1 : 1 << SubsamplingY, colStep = plane == 0 ? 1 : 1 << SubsamplingX;
        for (int pass = 0; pass < 2; ++pass)
            for (int row = 0; row < MiRows; row += rowStep)
                for (int col = 0; col < MiCols; col += colStep) FilterEdge(plane, pass, row, col);
    }
}

int Av1FrameReconstructor::FilterLevel(int, int, int plane, int pass) const {
    int lvl = std::clamp(Header.LoopFilterLevel[static_cast<std::size_t>(plane == 0 ? pass : plane + 1)], 0, 63);
    if (Header.LoopFilterDeltaEnabled) lvl = std::clamp(lvl + (Header.LoopFilterRefDeltas[0] * (1 << (lvl >> 5))), 0, 63);
    return lvl;
}

void Av1FrameReconstructor::FilterEdge(int plane, int pass, int row, int col) {
    const int subX = SubX(plane), subY = SubY(plane);
    const int x = col * 4, y = row * 4;
    if (x >= Header.FrameWidth || y >= Header.FrameHeight || (pass == 0 && x == 0) || (pass == 1 && y == 0)) return;
    const int r = row | subY, c = col | subX;
    const Av1TransformSize txSz = LoopfilterTxSizeAt(plane, r >> subY, c >> subX);
    const int xP = x >> subX, yP = y >> subY;
    // Only transform edges are filtered; most positions inside a transform end here.
    if (pass == 0 ? (xP & (Av1TransformSizeInfo::Width(txSz) - 1)) != 0 : (yP & (Av1TransformSizeInfo::Height(txSz) - 1)) != 0)
        return;
    const int prevRow = r - (pass == 1 ? 1 << subY : 0), prevCol = c - (pass == 0 ? 1 << subX : 0);
    const Av1TransformSize prevTxSz = LoopfilterTxSizeAt(plane, prevRow >> subY, prevCol >> subX);
    const int size = pass == 0 ? std::min(Av1TransformSizeInfo::Width(txSz), Av1TransformSizeInfo::Width(prevTxSz))
                               : std::min(Av1TransformSizeInfo::Height(txSz), Av1TransformSizeInfo::Height(prevTxSz));
    const int filterSize = Av1Deblocking::Filtergroesse(size, size, plane);
    int lvl = FilterLevel(r, c, plane, pass);
    if (lvl == 0) lvl = FilterLevel(prevRow, prevCol, plane, pass);
    if (lvl == 0) return;
    const Av1Filterstaerke s = Av1Deblocking::Staerke(lvl, Header.LoopFilterSharpness);
    Av1FramePlane& p = Planes[static_cast<std::size_t>(plane)];
    const int dx = pass == 0 ? 1 : 0, dy = pass == 1 ? 1 : 0;
    Av1Deblocking::FiltereKanten(p.Samples, p.Width, p.Height, xP, yP, dx, dy, 4, filterSize, plane, s, BitDepth);
}

std::vector<Av1FramePlane> Av1FrameReconstructor::ApplyCdef() {
    std::vector<Av1FramePlane> out = Planes;
    if (!Sequence.EnableCdef) return out;
    for (int row = 0; row < MiRows; row += 2) {
        // The rows one block row reads, as 16-bit samples: a small window that stays in cache.
        for (int p = 0; p < NumPlanes; ++p) {
            const Av1FramePlane& quelle = Planes[static_cast<std::size_t>(p)];
            const int y0 = (row * 4) >> SubY(p), h = 8 >> SubY(p);
            const int von = std::max(0, y0 - 2), bis = std::min(quelle.Height, y0 + h + 2);
            auto& q16 = CdefQuelle[static_cast<std::size_t>(p)];
            const auto* anfang = quelle.Samples.data() + static_cast<std::ptrdiff_t>(von) * quelle.Width;
            q16.assign(anfang, anfang + static_cast<std::ptrdiff_t>(bis - von) * quelle.Width);
            q16.resize(q16.size() + 16, 0);
            CdefQuelleStart[static_cast<std::size_t>(p)] = von;
        }
        for (int col = 0; col < MiCols; col += 2) CdefBlock(out, row, col, CdefAt(row & ~15, col & ~15));
    }
    for (auto& q16 : CdefQuelle) std::vector<std::int16_t>().swap(q16);
    return out;
}

void Av1FrameReconstructor::CdefBlock(std::vector<Av1FramePlane>& out, int row, int col, int index) {
    if (index < 0) return;
    auto skip = [&](int r, int c) { return r < MiRows && c < MiCols && Skips[Stelle(r, c)]; };
    if (skip(row, col) && skip(row + 1, col) && skip(row, col + 1) && skip(row + 1, col + 1)) return;
    const Av1FramePlane& luma = Planes[0];
    const Av1CdefRichtung r = Av1Cdef::Richtungssuche(luma.Samples, luma.Width, luma.Height, col * 4, row * 4, BitDepth);
    const int coeffShift = BitDepth - 8;
    auto staerke = [&](const std::vector<std::int32_t>& v) {
        return (index < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(index)] : 0) << coeffShift;
    };
    int priStr = staerke(Header.CdefYPriStrength), secStr = staerke(Header.CdefYSecStrength);
    CdefPlane(out, 0, row, col, Av1Cdef::PrimaerstaerkeNachVarianz(priStr, r.Variance), secStr,
              Header.CdefDamping + coeffShift, priStr == 0 ? 0 : r.Direction);
    if (NumPlanes == 1) return;
    priStr = staerke(Header.CdefUvPriStrength);
    secStr = staerke(Header.CdefUvSecStrength);
    const int dir = priStr == 0 ? 0 : Av1Cdef::ChromaRichtung(SubsamplingX, SubsamplingY, r.Direction);
    for (int plane = 1; plane <= 2; ++plane)
        CdefPlane(out, plane, row, col, priStr, secStr, Header.CdefDamping + coeffShift - 1, dir);
}

void Av1FrameReconstructor::CdefPlane(std::vector<Av1FramePlane>& out, int plane, int row, int col, int priStr, int secStr,
                                      int damping, int dir) {
    const int subX = SubX(plane), subY = SubY(plane);
    const Av1FramePlane& quelle = Planes[static_cast<std::size_t>(plane)];
    Av1FramePlane& ziel = out[static_cast<std::size_t>(plane)];
    if (priStr <= 0 && secStr <= 0) return;
    const int x0 = (col * 4) >> subX, y0 = (row * 4) >> subY, w = 8 >> subX, h = 8 >> subY;
    // Taps reach across tile seams: the available region is the whole frame's mode-info grid.
    const int colEnd = std::min((MiCols * 4) >> subX, quelle.Width), rowEnd = std::min((MiRows * 4) >> subY, quelle.Height);
    const auto& q16 = CdefQuelle[static_cast<std::size_t>(plane)];
    const int start = CdefQuelleStart[static_cast<std::size_t>(plane)];
    if (x0 >= 2 && y0 >= 2 && x0 + w + 2 <= colEnd && y0 + h + 2 <= rowEnd && BitDepth <= 12 && priStr < 256 &&
        secStr < 256 && y0 - 2 >= start &&
        q16.size() >= static_cast<std::size_t>(y0 + h + 2 - start) * static_cast<std::size_t>(quelle.Width) + 16) {
        const std::ptrdiff_t stelle = static_cast<std::ptrdiff_t>(y0) * quelle.Width + x0;
        Av1Cdef::FiltereInnenblock(q16.data() + stelle - static_cast<std::ptrdiff_t>(start) * quelle.Width, quelle.Width,
                                   ziel.Samples.data() + stelle, ziel.Width, w, h, priStr, secStr, damping, dir, BitDepth);
        return;
    }
    Av1Cdef::FiltereBlock(quelle.Samples, ziel.Samples, quelle.Width, quelle.Height, x0, y0, w, h, priStr, secStr, damping,
                          dir, BitDepth, 0, 0, (MiCols * 4) >> subX, (MiRows * 4) >> subY);
}

namespace {

// Zeroed memory from calloc: pages nobody writes are never touched, so a full-plane buffer of
// which only a few rows are filled costs only those rows.
struct FreigabeMitFree {
    void operator()(std::int32_t* p) const { std::free(p); }
};
using DuennePuffer = std::unique_ptr<std::int32_t[], FreigabeMitFree>;

DuennePuffer NullPuffer(std::size_t n) {
    auto* p = static_cast<std::int32_t*>(std::calloc(std::max<std::size_t>(n, 1), sizeof(std::int32_t)));
    if (p == nullptr) throw std::bad_alloc();
    return DuennePuffer(p);
}

}  // namespace

void Av1FrameReconstructor::ApplyLoopRestoration(std::vector<Av1FramePlane> cdef) {
    bool irgendeine = false;
    for (int p = 0; p < NumPlanes; ++p)
        irgendeine = irgendeine || (static_cast<std::size_t>(p) < Header.FrameRestorationType.size() &&
                                    Header.FrameRestorationType[static_cast<std::size_t>(p)] != 0);
    if (!irgendeine) {
        Planes = std::move(cdef);
        return;
    }
    // Restoration reads deblocked samples only in the two rows on each side of a stripe seam.
    // Those rows are kept aside, and the deblocked planes, already in memory, take the restored
    // result instead of a fresh copy of the CDEF output.
    std::array<DuennePuffer, 3> deblockt;
    std::array<std::span<const std::int32_t>, 3> deblocktSicht;
    for (int p = 0; p < NumPlanes; ++p) {
        const auto i = static_cast<std::size_t>(p);
        Av1FramePlane& plane = Planes[i];
        const auto n = plane.Samples.size();
        deblockt[i] = NullPuffer(n);
        const int subY = SubY(p), hoehe = (64 >> subY);
        for (int start = -(8 >> subY); start - 2 < plane.Height; start += hoehe)
            for (int y = std::max(start - 2, 0); y < std::min(start + 2, plane.Height); ++y)
                std::copy_n(plane.Row(y), plane.Width, deblockt[i].get() + static_cast<std::ptrdiff_t>(y) * plane.Width);
        deblocktSicht[i] = std::span<const std::int32_t>(deblockt[i].get(), n);
        std::copy(cdef[i].Samples.begin(), cdef[i].Samples.end(), plane.Samples.begin());
    }
    for (int y = 0; y < Header.FrameHeight; y += 4)
        for (int x = 0; x < Header.UpscaledWidth; x += 4)
            for (int p = 0; p < NumPlanes; ++p)
                if (static_cast<std::size_t>(p) < Header.FrameRestorationType.size() &&
                    Header.FrameRestorationType[static_cast<std::size_t>(p)] != 0)
                    RestoreBlock(deblocktSicht[static_cast<std::size_t>(p)], cdef, p, y / 4, x / 4);
}

void Av1FrameReconstructor::RestoreBlock(std::span<const std::int32_t> deblocked, const std::vector<Av1FramePlane>& cdef,
                                         int plane, int row, int col) {
    const auto p = static_cast<std::size_t>(plane);
    const int unitSize = p < Header.LoopRestorationSize.size() ? Header.LoopRestorationSize[p] : 0;
    if (unitSize <= 0) return;
    const int subX = SubX(plane), subY = SubY(plane);
    const int lumaY = row * 4;
    Av1Streifen s;
    s.Start = (((lumaY + 8) / 64) * 64 - 8) >> subY;
    s.End = s.Start + (64 >> subY) - 1;
    s.PlaneEndX = static_cast<int>(Round2(Header.UpscaledWidth, subX)) - 1;
    s.PlaneEndY = static_cast<int>(Round2(Header.FrameHeight, subY)) - 1;
    const int x = (col * 4) >> subX, y = lumaY >> subY;
    const int w = std::min(4 >> subX, s.PlaneEndX - x + 1), h = std::min(4 >> subY, s.PlaneEndY - y + 1);
    if (w < 1 || h < 1) return;
    const int unitCol = std::min(x / unitSize, LrUnitCols[p] - 1);
    const int unitRow = std::min(((lumaY + 8) >> subY) / unitSize, LrUnitRows[p] - 1);
    const auto u = static_cast<std::size_t>(unitCol + LrUnitCols[p] * unitRow);
    if (u >= LrType[p].size()) return;
    const Av1Restaurierungsquelle q{deblocked, cdef[p].Samples, Planes[p].Samples, Planes[p].Width, Planes[p].Height};
    if (LrType[p][u] == 1) {
        const auto& c = LrWiener[p][u];
        const std::array<int, 7> v = Av1LoopRestoration::WienerKoeffizienten(std::span<const std::int32_t>(c.data(), 3));
        const std::array<int, 7> hz = Av1LoopRestoration::WienerKoeffizienten(std::span<const std::int32_t>(c.data() + 3, 3));
        Av1LoopRestoration::WienerImStreifen(q, s, x, y, w, h, v, hz, BitDepth);
    } else if (LrType[p][u] == 2) {
        Av1LoopRestoration::SelbstgefuehrterFilterImStreifen(q, s, x, y, w, h, LrSgrSet[p][u], LrSgrXqd[p][u][0],
                                                             LrSgrXqd[p][u][1], BitDepth);
    }
}

}  // namespace orvane::bilder::av1
