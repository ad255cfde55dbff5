// The post-filters over the reconstructed frame: deblocking, CDEF and loop restoration.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bilder/av1/Av1Cdef.h"
#include "bilder/av1/Av1Deblocking.h"
#include "bilder/av1/Av1FrameReconstructor.h"
#include "bilder/av1/Av1LoopRestoration.h"
#include "bilder/av1/Av1TransformSizeInfo.h"

namespace orvane::bilder::av1 {

struct Av1FrameReconstructor::CdefStaerken {
    int YPri = 0, YSec = 0, UvPri = 0, UvSec = 0, YDamping = 0, UvDamping = 0;
    std::array<int, 8> UvRichtung{};
    // The block row's first interleaved chroma row in the window where the kernel can serve its
    // blocks as far as rows go (null otherwise), the chroma planes' rows it writes, and the
    // region's end in chroma columns.
    const std::int16_t* UvFenster = nullptr;
    std::array<Av1Probe*, 2> UvZiel{};
    int UvSpaltenEnde = 0;
};

namespace {

// The block's first sample in the plane's CDEF window where all its taps lie inside the region
// and the window, so that the inner-block kernel serves it; null otherwise.
const std::int16_t* CdefInnen(const Av1FramePlane& plane, const std::vector<std::int16_t>& q16, int start, int x0, int y0,
                              int w, int h, int colEnd, int rowEnd, int priStr, int secStr, int bitDepth) {
    if (x0 >= 2 && y0 >= 2 && x0 + w + 2 <= colEnd && y0 + h + 2 <= rowEnd && bitDepth <= 12 && priStr < 256 &&
        secStr < 256 && y0 - 2 >= start &&
        q16.size() >= static_cast<std::size_t>(y0 + h + 2 - start) * static_cast<std::size_t>(plane.Width) + 16)
        return q16.data() + static_cast<std::ptrdiff_t>(y0 - start) * plane.Width + x0;
    return nullptr;
}

// Interleaves n samples of a and b into ziel: a[0], b[0], a[1], b[1], ...
void Verschraenke(const std::int16_t* a, const std::int16_t* b, std::int16_t* ziel, std::size_t n) {
    std::size_t k = 0;
#if defined(__SSE2__)
    for (; k + 8 <= n; k += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + k));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + 2 * k), _mm_unpacklo_epi16(x, y));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(ziel + 2 * k + 8), _mm_unpackhi_epi16(x, y));
    }
#endif
    for (; k < n; ++k) {
        ziel[2 * k] = a[k];
        ziel[2 * k + 1] = b[k];
    }
}

}  // namespace

bool Av1FrameReconstructor::CdefVerschraenkt() const {
    return NumPlanes == 3 && SubX(1) == 1 && Planes[1].Width == Planes[2].Width && Planes[1].Height == Planes[2].Height;
}

void Av1FrameReconstructor::ApplyPostFilters() {
    if (Header.CodedLossless || Header.AllowIntrabc) return;
    // A plane whose units all switch the filter off needs nothing kept and nothing done.
    std::array<bool, 3> filtert{};
    for (int p = 0; p < NumPlanes; ++p) {
        const auto i = static_cast<std::size_t>(p);
        filtert[i] = i < Header.FrameRestorationType.size() && Header.FrameRestorationType[i] != 0 &&
                     std::any_of(LrType[i].begin(), LrType[i].end(), [](std::uint8_t t) { return t != 0; });
    }
    const bool restauriert = filtert[0] || filtert[1] || filtert[2];
    if (!restauriert) {
        ApplyDeblockingAndCdef();
        return;
    }
    ApplyDeblocking();
    // Restoration reads deblocked samples only in the two rows on each side of a stripe seam:
    // those rows are kept aside before CDEF overwrites them.
    std::array<std::vector<Av1Probe>, 3> deblockt;
    std::array<std::span<const Av1Probe>, 3> deblocktSicht;
    for (int p = 0; p < NumPlanes; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (!filtert[i]) continue;
        const Av1FramePlane& plane = Planes[i];
        deblockt[i] = Av1LoopRestoration::Nahtzeilen(plane.Samples.data(), plane.Width, plane.Height, SubY(p));
        deblocktSicht[i] = deblockt[i];
    }
    ApplyCdef();
    for (int p = 0; p < NumPlanes; ++p)
        if (!filtert[static_cast<std::size_t>(p)]) deblocktSicht[static_cast<std::size_t>(p)] = {};
    ApplyLoopRestoration(deblocktSicht);
}

void Av1FrameReconstructor::ApplyDeblocking() {
    if (Header.LoopFilterLevel[0] == 0 && Header.LoopFilterLevel[1] == 0) return;
    for (int plane = 0; plane < NumPlanes; ++plane) {
        if (plane > 0 && Header.LoopFilterLevel[static_cast<std::size_t>(plane + 1)] == 0) continue;
        for (int pass = 0; pass < 2; ++pass) DeblockPass(plane, pass);
    }
}

int Av1FrameReconstructor::FilterLevel(int, int, int plane, int pass) const {
    int lvl = std::clamp(Header.LoopFilterLevel[static_cast<std::size_t>(plane == 0 ? pass : plane + 1)], 0, 63);
    if (Header.LoopFilterDeltaEnabled) lvl = std::clamp(lvl + (Header.LoopFilterRefDeltas[0] * (1 << (lvl >> 5))), 0, 63);
    return lvl;
}

void Av1FrameReconstructor::DeblockPass(int plane, int pass) {
    std::vector<Av1TransformSize> darueber;
    DeblockRows(plane, pass, 0, MiRows, darueber);
}

void Av1FrameReconstructor::DeblockRows(int plane, int pass, int rowFrom, int rowTo,
                                        std::vector<Av1TransformSize>& darueber) {
    // Without segments or level deltas per block, one level and strength serve the whole pass;
    // an edge whose level is 0 takes its neighbour's, which is the same.
    const int lvl = FilterLevel(0, 0, plane, pass);
    if (lvl == 0) return;
    const Av1Filterstaerke s = Av1Deblocking::Staerke(lvl, Header.LoopFilterSharpness);
    const int subX = SubX(plane), subY = SubY(plane), rowStep = 1 << subY, colStep = 1 << subX;
    Av1FramePlane& p = Planes[static_cast<std::size_t>(plane)];
    const int dx = pass == 0 ? 1 : 0, dy = pass == 1 ? 1 : 0;
    const int spalten = (std::min(MiCols * 4, (Header.FrameWidth + 3) / 4 * 4) + (4 * colStep) - 1) / (4 * colStep);
    // Each position's transform size is looked up once: across a vertical edge the neighbour is
    // the position before in the row, across a horizontal one the same column in the row above.
    // Kept by the caller from one run of rows to the next.
    if (darueber.empty()) darueber.assign(static_cast<std::size_t>(MiCols / colStep + 1), Av1TransformSize::TX_4X4);
    // The filter size of each position of a row of positions, 0 where no edge is filtered.
    auto kanten = [&](int row, std::vector<int>& groesse) {
        groesse.assign(static_cast<std::size_t>(spalten), 0);
        const int r = row | subY, yP = (row * 4) >> subY;
        // The transform sizes of the plane are kept per position of its own grid.
        const Av1TransformSize* txZeile =
            LoopfilterTxSizes[static_cast<std::size_t>(plane)].data() + Stelle(std::min(r >> subY, MiRows - 1), 0);
        Av1TransformSize links = Av1TransformSize::TX_4X4;
        for (int col = 0, k = 0; col < MiCols && col * 4 < Header.FrameWidth; col += colStep, ++k) {
            const int c = col | subX, xP = (col * 4) >> subX, kOrt = k;
            const Av1TransformSize txSz = txZeile[std::min(c >> subX, MiCols - 1)];
            Av1TransformSize& oben = darueber[static_cast<std::size_t>(col >> subX)];
            const Av1TransformSize prevTxSz = pass == 0 ? links : oben;
            links = oben = txSz;
            // The positions after this one inside its transform (transforms lie on multiples of
            // their size): no vertical edge there, and no horizontal one where this position has
            // none; they are passed over, the row above taking their transform size.
            // Widths are powers of two and xP is not negative: the end of the transform by masks
            // and shifts, which the row of positions asks for at every position.
            const int breite = Av1TransformSizeInfo::Width(txSz);
            const int weiter = (((xP & ~(breite - 1)) + breite) >> 2) - k - 1;
            auto ueberspringe = [&] {
                if (weiter <= 0) return;
                const auto von = static_cast<std::ptrdiff_t>(k + 1);
                const auto bis = std::min<std::ptrdiff_t>(von + weiter, static_cast<std::ptrdiff_t>(darueber.size()));
                if (pass == 1 && von < bis) std::fill(darueber.begin() + von, darueber.begin() + bis, txSz);
                col += weiter * colStep;
                k += weiter;
            };
            int size;
            if (pass == 0) {
                const bool kante = col != 0 && (xP & (breite - 1)) == 0;
                ueberspringe();
                if (!kante) continue;
                size = std::min(breite, Av1TransformSizeInfo::Width(prevTxSz));
            } else {
                if (row == 0 || (yP & (Av1TransformSizeInfo::Height(txSz) - 1)) != 0) {
                    ueberspringe();
                    continue;
                }
                size = std::min(Av1TransformSizeInfo::Height(txSz), Av1TransformSizeInfo::Height(prevTxSz));
            }
            groesse[static_cast<std::size_t>(kOrt)] = Av1Deblocking::Filtergroesse(size, size, plane);
        }
    };
    auto vier = [&](int k, int yP, int groesse) {
        Av1Deblocking::FiltereKanten(p.Samples, p.Width, p.Height, k * 4, yP, dx, dy, 4, groesse, plane, s, BitDepth);
    };
    // Up to four rows of positions at once; each position's filter size, row by row.
    std::array<std::vector<int>, 4> zeilen4;
    std::vector<int>& zeile = zeilen4[0];
    // Sixteen lines in one go where the vector code has 16-bit lanes for the depth.
    const bool sechzehn = BitDepth <= 10;
    const int zeilen = std::min(MiRows, (Header.FrameHeight + 3) / 4);
    for (int row = rowFrom, bis = std::min(zeilen, rowTo); row < bis; row += rowStep) {
        const int yP = (row * 4) >> subY;
        kanten(row, zeile);
        if (pass == 1) {
            // Horizontal edges: sixteen or eight columns at once where neighbouring positions agree.
            const bool hoch = yP - 7 >= 0 && yP + 6 < p.Height;
            for (int k = 0; k < spalten; ++k) {
                const int g = zeile[static_cast<std::size_t>(k)];
                if (g == 0) continue;
                auto gleich = [&](int n) {
                    if (k + n > spalten || k * 4 + 4 * n > p.Width) return false;
                    for (int j = 1; j < n; ++j)
                        if (zeile[static_cast<std::size_t>(k + j)] != g) return false;
                    return true;
                };
                if (hoch && sechzehn && gleich(4) &&
                    Av1Deblocking::FiltereSechzehn(p.Row(yP) + k * 4, p.Width, 1, g, plane, s, BitDepth)) {
                    k += 3;
                    continue;
                }
                if (hoch && gleich(2) && Av1Deblocking::FiltereAcht(p.Row(yP) + k * 4, p.Width, 1, g, plane, s, BitDepth)) {
                    ++k;
                    continue;
                }
                vier(k, yP, g);
            }
            continue;
        }
        // Vertical edges: the rows of positions below join where their edges agree, for sixteen
        // or eight lines at once.
        const int n = sechzehn && row + 3 * rowStep < bis && yP + 16 <= p.Height ? 4
                      : (row + rowStep < bis && yP + 8 <= p.Height ? 2 : 1);
        for (int j = 1; j < n; ++j) kanten(row + j * rowStep, zeilen4[static_cast<std::size_t>(j)]);
        for (int k = 0; k < spalten; ++k) {
            auto g = [&](int j) { return j < n ? zeilen4[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] : 0; };
            const bool innen = k * 4 - 8 >= 0 && k * 4 + 8 <= p.Width;
            if (n == 4 && innen && g(0) != 0 && g(0) == g(1) && g(0) == g(2) && g(0) == g(3) &&
                Av1Deblocking::FiltereSechzehn(p.Row(yP) + k * 4, 1, p.Width, g(0), plane, s, BitDepth))
                continue;
            for (int j = 0; j < n; j += 2) {
                const int gA = g(j), gB = g(j + 1), y = yP + 4 * j;
                if (gA != 0 && gA == gB && innen && Av1Deblocking::FiltereAcht(p.Row(y) + k * 4, 1, p.Width, gA, plane, s, BitDepth))
                    continue;
                if (gA != 0) vier(k, y, gA);
                if (gB != 0) vier(k, y + 4, gB);
            }
        }
        row += (n - 1) * rowStep;
    }
}

void Av1FrameReconstructor::ApplyCdef() {
    if (!Sequence.EnableCdef) return;
    for (int row = 0; row < MiRows; row += 2) CdefRow(row);
    for (auto& q16 : CdefQuelle) std::vector<std::int16_t>().swap(q16);
    std::vector<std::int16_t>().swap(CdefQuelleUv);
}

void Av1FrameReconstructor::CdefRow(int row) {
    // CDEF filters the planes in place. Each block row reads the unfiltered samples of its rows
    // and two rows on either side from a 16-bit window; the two rows above were filtered by the
    // block row before, so their unfiltered samples move over from its window.
    for (int p = 0; p < NumPlanes; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const Av1FramePlane& plane = Planes[i];
        const int y0 = (row * 4) >> SubY(p), h = 8 >> SubY(p);
        const int von = std::max(0, y0 - 2), bis = std::min(plane.Height, y0 + h + 2);
        const auto breite = static_cast<std::ptrdiff_t>(plane.Width);
        auto& q16 = CdefQuelle[i];
        const int altStart = CdefQuelleStart[i];
        const int behalten = row == 0 ? 0 : y0 - von;
        if (behalten > 0) {
            const auto alt = q16.begin() + (von - CdefQuelleStart[i]) * breite;
            std::copy(alt, alt + behalten * breite, q16.begin());
        }
        const auto n = static_cast<std::size_t>((bis - von) * breite);
        if (q16.size() < n + 16) q16.resize(n + 16);
        const Av1Probe* neu = plane.Row(von + behalten);
        // Samples of at most 12 bits keep their value in the window's signed 16 bits, bit for
        // bit: the rows go over as bytes, which is faster than converting sample by sample.
        static_assert(sizeof(Av1Probe) == sizeof(std::int16_t));
        std::memcpy(q16.data() + behalten * breite, neu,
                    static_cast<std::size_t>((bis - von - behalten) * breite) * sizeof(std::int16_t));
        std::fill_n(q16.begin() + static_cast<std::ptrdiff_t>(n), 16, std::int16_t{0});
        CdefQuelleStart[i] = von;
        if (p == 2 && CdefVerschraenkt()) {
            // The same rows of both chroma windows once more, interleaved.
            auto& uv = CdefQuelleUv;
            if (behalten > 0) {
                const auto alt = uv.begin() + (von - altStart) * 2 * breite;
                std::copy(alt, alt + behalten * 2 * breite, uv.begin());
            }
            if (uv.size() < 2 * n + 32) uv.resize(2 * n + 32);
            Verschraenke(CdefQuelle[1].data() + behalten * breite, q16.data() + behalten * breite,
                         uv.data() + 2 * behalten * breite, static_cast<std::size_t>((bis - von - behalten) * breite));
            std::fill_n(uv.begin() + static_cast<std::ptrdiff_t>(2 * n), 32, std::int16_t{0});
        }
    }
    const Av1FramePlane& luma = Planes[0];
    const int y0 = row * 4, start = CdefQuelleStart[0];
    // The search reads the block's unfiltered luma rows from the window: there for the whole row or not.
    const bool zeilenDa = y0 + 8 <= luma.Height && y0 >= start &&
                          CdefQuelle[0].size() >= static_cast<std::size_t>(y0 + 8 - start) * static_cast<std::size_t>(luma.Width);
    const std::int16_t* block = zeilenDa ? CdefQuelle[0].data() + static_cast<std::ptrdiff_t>(y0 - start) * luma.Width : nullptr;
    CdefStaerken s;
    s.YDamping = Header.CdefDamping + BitDepth - 8;
    s.UvDamping = s.YDamping - 1;
    for (int d = 0; d < 8; ++d)
        s.UvRichtung[static_cast<std::size_t>(d)] = Av1Cdef::ChromaRichtung(SubsamplingX, SubsamplingY, d);
    if (CdefVerschraenkt()) {
        Av1FramePlane& u = Planes[1];
        const int uvY = y0 >> SubY(1), uvH = 8 >> SubY(1), uvStart = CdefQuelleStart[1];
        const int rowEnd = std::min((MiRows * 4) >> SubY(1), u.Height);
        const std::size_t bis = static_cast<std::size_t>(uvY + uvH + 2 - uvStart) * 2 * static_cast<std::size_t>(u.Width) + 32;
        if (uvY >= 2 && uvY + uvH + 2 <= rowEnd && BitDepth <= 12 && uvY - 2 >= uvStart && CdefQuelleUv.size() >= bis) {
            s.UvFenster = CdefQuelleUv.data() + static_cast<std::ptrdiff_t>(uvY - uvStart) * 2 * u.Width;
            s.UvZiel = {u.Row(uvY), Planes[2].Row(uvY)};
            s.UvSpaltenEnde = std::min((MiCols * 4) >> SubX(1), u.Width);
        }
    }
    int index = -1;
    // Two neighbouring blocks (of one 64x64 area, so of one index) that both need the direction
    // search take it together.
    for (int col = 0; col < MiCols; col += 4) {
        if ((col & 15) == 0) {
            index = CdefAt(row & ~15, col);
            s.YPri = CdefStrength(Header.CdefYPriStrength, index);
            s.YSec = CdefStrength(Header.CdefYSecStrength, index);
            s.UvPri = NumPlanes > 1 ? CdefStrength(Header.CdefUvPriStrength, index) : 0;
            s.UvSec = NumPlanes > 1 ? CdefStrength(Header.CdefUvSecStrength, index) : 0;
        }
        if (index < 0) continue;
        // Direction and variance serve only primary strengths: without one in any plane no
        // block needs the search.
        const bool suche = zeilenDa && (s.YPri != 0 || s.UvPri != 0);
        std::array<bool, 2> an{}, gesucht{};
        for (std::size_t k = 0; k < 2; ++k) {
            const int c = col + 2 * static_cast<int>(k);
            an[k] = c < MiCols && !CdefSkipped(row, c);
            gesucht[k] = an[k] && suche && c * 4 + 8 <= luma.Width;
        }
        std::array<Av1CdefRichtung, 2> r{};
        if (gesucht[0] && gesucht[1]) {
            r = Av1Cdef::Richtungssuche16Paar(block + col * 4, luma.Width, BitDepth);
        } else {
            for (std::size_t k = 0; k < 2; ++k)
                if (gesucht[k]) r[k] = Av1Cdef::Richtungssuche16(block + (col + 2 * static_cast<int>(k)) * 4, luma.Width, BitDepth);
        }
        for (std::size_t k = 0; k < 2; ++k)
            if (an[k]) CdefBlock(row, col + 2 * static_cast<int>(k), s, r[k]);
    }
}

bool Av1FrameReconstructor::CdefSkipped(int row, int col) const {
    auto skip = [&](int r, int c) { return r < MiRows && c < MiCols && Skips[Stelle(r, c)]; };
    return skip(row, col) && skip(row + 1, col) && skip(row, col + 1) && skip(row + 1, col + 1);
}

int Av1FrameReconstructor::CdefStrength(const std::vector<std::int32_t>& v, int index) const {
    return (index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(index)] : 0) << (BitDepth - 8);
}

void Av1FrameReconstructor::ApplyDeblockingAndCdef() {
    const bool entblocken = Header.LoopFilterLevel[0] != 0 || Header.LoopFilterLevel[1] != 0;
    if (!entblocken || !Sequence.EnableCdef) {
        ApplyDeblocking();
        ApplyCdef();
        return;
    }
    // The same filters band by band of 16 mode-info rows while the band's samples are still in
    // the cache: vertical edges one band ahead of the horizontal ones, since a horizontal edge
    // reads up to seven rows below it; CDEF of a block row once every horizontal edge up to
    // 16 luma rows below its top is done, so that no edge left reads or writes a row CDEF
    // wrote or read (luma filters reach 7 rows, chroma filters 3 rows of their plane).
    constexpr int Band = 16;
    std::array<std::array<std::vector<Av1TransformSize>, 2>, 3> darueber;
    auto kanten = [&](int pass, int von) {
        if (von >= MiRows) return;
        for (int plane = 0; plane < NumPlanes; ++plane) {
            if (plane > 0 && Header.LoopFilterLevel[static_cast<std::size_t>(plane + 1)] == 0) continue;
            DeblockRows(plane, pass, von, von + Band, darueber[static_cast<std::size_t>(plane)][static_cast<std::size_t>(pass)]);
        }
    };
    kanten(0, 0);
    int cdefZeile = 0;
    for (int von = 0; von < MiRows; von += Band) {
        kanten(0, von + Band);
        kanten(1, von);
        const int fertig = von + Band >= MiRows ? MiRows : von + Band;
        for (; cdefZeile < MiRows && (fertig == MiRows || cdefZeile + 4 <= fertig); cdefZeile += 2) CdefRow(cdefZeile);
    }
    for (auto& q16 : CdefQuelle) std::vector<std::int16_t>().swap(q16);
    std::vector<std::int16_t>().swap(CdefQuelleUv);
}

void Av1FrameReconstructor::CdefBlock(int row, int col, const CdefStaerken& s, const Av1CdefRichtung& r) {
    if (s.YPri > 0 || s.YSec > 0)
        CdefPlane(0, row, col, Av1Cdef::PrimaerstaerkeNachVarianz(s.YPri, r.Variance), s.YSec, s.YDamping,
                  s.YPri == 0 ? 0 : r.Direction);
    const int priStr = s.UvPri, secStr = s.UvSec;
    if (priStr <= 0 && secStr <= 0) return;
    const int dir = priStr == 0 ? 0 : s.UvRichtung[static_cast<std::size_t>(r.Direction & 7)];
    const int damping = s.UvDamping;
    // Inner 4-wide blocks straight from the interleaved window.
    const int uvX = col * 2;
    if (s.UvFenster != nullptr && uvX >= 2 && uvX + 6 <= s.UvSpaltenEnde && priStr < 256 && secStr < 256) {
        Av1Cdef::FiltereInnenblockVerschraenkt(s.UvFenster + 2 * uvX, 2 * Planes[1].Width, {s.UvZiel[0] + uvX, s.UvZiel[1] + uvX},
                                               Planes[1].Width, 4, 8 >> SubY(1), priStr, secStr, damping, dir, BitDepth);
        return;
    }
    // Both chroma planes have one size and one window layout: blocks inside both go through
    // the kernel together, with one set of taps.
    const Av1FramePlane& u = Planes[1];
    const int subX = SubX(1), subY = SubY(1);
    const int x0 = (col * 4) >> subX, y0 = (row * 4) >> subY, w = 8 >> subX, h = 8 >> subY;
    const int colEnd = std::min((MiCols * 4) >> subX, u.Width), rowEnd = std::min((MiRows * 4) >> subY, u.Height);
    std::array<const std::int16_t*, 2> quellen{};
    for (std::size_t k = 0; k < 2; ++k)
        quellen[k] = CdefInnen(Planes[k + 1], CdefQuelle[k + 1], CdefQuelleStart[k + 1], x0, y0, w, h, colEnd, rowEnd,
                               priStr, secStr, BitDepth);
    if (quellen[0] != nullptr && quellen[1] != nullptr && Planes[2].Width == u.Width) {
        Av1Cdef::FiltereInnenblockPaar(quellen, u.Width, {Planes[1].Row(y0) + x0, Planes[2].Row(y0) + x0}, u.Width, w, h,
                                       priStr, secStr, damping, dir, BitDepth);
        return;
    }
    for (int plane = 1; plane <= 2; ++plane) CdefPlane(plane, row, col, priStr, secStr, damping, dir);
}

void Av1FrameReconstructor::CdefPlane(int plane, int row, int col, int priStr, int secStr, int damping, int dir) {
    if (priStr <= 0 && secStr <= 0) return;
    const int subX = SubX(plane), subY = SubY(plane);
    Av1FramePlane& ziel = Planes[static_cast<std::size_t>(plane)];
    const int x0 = (col * 4) >> subX, y0 = (row * 4) >> subY, w = 8 >> subX, h = 8 >> subY;
    // Taps reach across tile seams: the available region is the whole frame's mode-info grid.
    const int colEnd = std::min((MiCols * 4) >> subX, ziel.Width), rowEnd = std::min((MiRows * 4) >> subY, ziel.Height);
    const auto& q16 = CdefQuelle[static_cast<std::size_t>(plane)];
    const int start = CdefQuelleStart[static_cast<std::size_t>(plane)];
    if (const std::int16_t* quelle = CdefInnen(ziel, q16, start, x0, y0, w, h, colEnd, rowEnd, priStr, secStr, BitDepth)) {
        Av1Cdef::FiltereInnenblock(quelle, ziel.Width, ziel.Row(y0) + x0, ziel.Width, w, h, priStr, secStr, damping, dir,
                                   BitDepth);
        return;
    }
    const Av1CdefFenster fenster{q16, ziel.Width, start};
    Av1Cdef::FiltereImFenster(fenster, ziel.Samples, ziel.Height, x0, y0, w, h, priStr, secStr, damping, dir, BitDepth,
                              colEnd, rowEnd);
}


void Av1FrameReconstructor::ApplyLoopRestoration(const std::array<std::span<const Av1Probe>, 3>& deblocked) {
    // Restoration works stripe by stripe on the planes themselves: each unit's window of CDEF
    // output is read before the unit and its left neighbour are written.
    for (int p = 0; p < NumPlanes; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (i >= Header.FrameRestorationType.size() || Header.FrameRestorationType[i] == 0) continue;
        Av1FramePlane& plane = Planes[i];
        Av1Restaurierungsebene e;
        e.Deblocked = deblocked[i];
        e.Samples = std::span<Av1Probe>(plane.Samples.data(), plane.Samples.size());
        e.Width = plane.Width;
        e.Height = plane.Height;
        e.SubX = SubX(p);
        e.SubY = SubY(p);
        e.PlaneEndX = static_cast<int>(Round2(Header.UpscaledWidth, e.SubX)) - 1;
        e.PlaneEndY = static_cast<int>(Round2(Header.FrameHeight, e.SubY)) - 1;
        e.UnitSize = i < Header.LoopRestorationSize.size() ? Header.LoopRestorationSize[i] : 0;
        e.UnitRows = LrUnitRows[i];
        e.UnitCols = LrUnitCols[i];
        e.Types = LrType[i];
        e.Wiener = LrWiener[i];
        e.SgrSet = LrSgrSet[i];
        e.SgrXqd = LrSgrXqd[i];
        Av1LoopRestoration::RestauriereEbene(e, BitDepth);
    }
}

}  // namespace orvane::bilder::av1
