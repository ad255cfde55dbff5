/*
 * Smooths block edges in a sample plane, in place. The two plane passes visit marked edges on an
 * 8-sample grid, derive beta and tC (luma) or tC alone (chroma) from the QPs on both sides, and
 * hand the samples to per-line filters. Those filters take a pointer to q0, the first sample
 * behind the edge, and a step across it, so the same code serves both directions. H.265 filters
 * the vertical edges of the whole picture first and feeds the result to the horizontal pass, so
 * callers must keep that order.
 */
#include "bilder/hevc/HevcDeblock.h"

#include <algorithm>
#include <array>
#include <string>

#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcTabellen.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// Copies one line across an edge, p3 to p0 and then q0 to q3, so q0 sits at index 4 and the
// caller's vector stays unchanged.
std::array<std::int32_t, 8> Zeile(const std::vector<std::int32_t>* s) {
    if (s == nullptr) throw plattform::ArgumentFehler("s darf nicht null sein.", "s");
    if (s->size() != 8) throw plattform::ArgumentFehler("Deblocking erwartet 8 Abtastwerte.", "s");
    std::array<std::int32_t, 8> z{};
    std::copy(s->begin(), s->end(), z.begin());
    return z;
}

// The passes compute sample addresses from width and height alone, so the plane must be packed
// without row padding.
void PruefeEbene(std::span<const std::int32_t> plane, int width, int height) {
    if (width < 0 || height < 0 ||
        plane.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw plattform::ArgumentFehler("Abtastzahl passt nicht zu width*height.", "samples");
    }
}

}  // namespace

int HevcDeblock::Beta(int qPL, int betaOffsetDiv2, int bitDepth) {
    // The table holds 8-bit thresholds; the shift scales them, by 4 at 10 bits. bitDepth must be
    // at least 8, or the shift count would be negative.
    return tabellen::DeblockBeta[static_cast<std::size_t>(std::clamp(qPL + 2 * betaOffsetDiv2, 0, 51))] << (bitDepth - 8);
}

int HevcDeblock::Tc(int q, int tcOffsetDiv2, int bitDepth) {
    // The fixed 2 is the H.265 term 2 * (bS - 1) for boundary strength 2, the strength at intra
    // blocks. With q = 30 and an offset of 1 the index is 34.
    return tabellen::DeblockTc[static_cast<std::size_t>(std::clamp(q + 2 + 2 * tcOffsetDiv2, 0, 53))] << (bitDepth - 8);
}

bool HevcDeblock::DecideStrong(const std::vector<std::int32_t>* s, int beta, int tc) {
    const auto z = Zeile(s);
    return DecideStrongAt(z.data() + 4, 1, beta, tc);
}

std::vector<std::int32_t> HevcDeblock::FilterStrong(const std::vector<std::int32_t>* s, int tc) {
    auto z = Zeile(s);
    FilterStrongAt(z.data() + 4, 1, tc);
    return {z.begin(), z.end()};
}

std::vector<std::int32_t> HevcDeblock::FilterWeak(const std::vector<std::int32_t>* s, int tc, bool dEp, bool dEq,
                                                  int bitDepth) {
    auto z = Zeile(s);
    FilterWeakAt(z.data() + 4, 1, tc, dEp, dEq, (1 << bitDepth) - 1);
    return {z.begin(), z.end()};
}

// One segment of four lines (8.7.2.5.3): the decisions read lines 0 and 3, then every line is
// filtered strongly or weakly.
void HevcDeblock::FilterSegment(std::int32_t* q0, std::ptrdiff_t step, std::ptrdiff_t weiter, int beta, int tc,
                                int hoechst) {
    // step crosses the edge and weiter runs along it, so q3 is the q0 of the segment's last line.
    std::int32_t* const q3 = q0 + 3 * weiter;
    // Second differences measure how far each side is from a straight ramp: 10, 20, 30 gives 0,
    // while 10, 10, 30 gives 20.
    const int dp0 = Betrag(q0[-3 * step] - 2 * q0[-2 * step] + q0[-step]);
    const int dq0 = Betrag(q0[2 * step] - 2 * q0[step] + q0[0]);
    const int dp3 = Betrag(q3[-3 * step] - 2 * q3[-2 * step] + q3[-step]);
    const int dq3 = Betrag(q3[2 * step] - 2 * q3[step] + q3[0]);
    // Strong activity counts as picture detail rather than a blocking step, so the whole segment
    // stays as it is.
    if (dp0 + dq0 + dp3 + dq3 >= beta) return;
    // Both decisions are made before any line changes, and both lines must agree, since one choice
    // holds for all four.
    if (DecideStrongAt(q0, step, beta, tc) && DecideStrongAt(q3, step, beta, tc)) {
        for (int i = 0; i < 4; ++i) FilterStrongAt(q0 + i * weiter, step, tc);
        return;
    }
    // About 3/16 of beta, so a beta of 64 gives 12. Each side is compared on its own; in H.265 a
    // smooth side lets the weak filter change its second sample as well.
    const int grenze = (beta + (beta >> 1)) >> 3;
    const bool dEp = dp0 + dp3 < grenze;
    const bool dEq = dq0 + dq3 < grenze;
    for (int i = 0; i < 4; ++i) FilterWeakAt(q0 + i * weiter, step, tc, dEp, dEq, hoechst);
}

void HevcDeblock::FilterLumaEdges(std::span<std::int32_t> plane, int width, int height, const Kanten& kanten,
                                  bool vertical, int bitDepth) {
    PruefeEbene(plane, width, height);
    const std::uint8_t* marken = vertical ? kanten.Vertical : kanten.Horizontal;
    if (marken == nullptr || kanten.Qp == nullptr) throw plattform::ArgumentFehler("Kantenkarte fehlt.", "kanten");
    const int hoechst = (1 << bitDepth) - 1;
    const std::ptrdiff_t breite = width;
    // A pass over a segment at edge position e (across) and start s (along); QpP and QpQ are the
    // QPs of the coding units on both sides of the segment's first line.
    auto segment = [&](int x, int y, std::ptrdiff_t step, std::ptrdiff_t weiter, int qpP) {
        const int qpQ = kanten.Qp[static_cast<std::size_t>(y >> 2) * static_cast<std::size_t>(kanten.Breite4) +
                                  static_cast<std::size_t>(x >> 2)];
        // Mean rounded up: QPs of 30 and 33 give 32.
        const int qPL = (qpQ + qpP + 1) >> 1;
        const int beta = Beta(qPL, kanten.BetaOffsetDiv2, bitDepth);
        // The activity sum is never below 0, so a beta of 0 could not let any segment through.
        if (beta == 0) return;
        const int tc = Tc(qPL, kanten.TcOffsetDiv2, bitDepth);
        FilterSegment(plane.data() + static_cast<std::ptrdiff_t>(y) * breite + x, step, weiter, beta, tc, hoechst);
    };
    if (vertical) {
        for (int y = 0; y + 3 < height; y += 4) {
            const std::size_t zeile = static_cast<std::size_t>(y >> 2) * static_cast<std::size_t>(kanten.Breite4);
            // Starts at 8 because the picture border has no p side. The bound x + 3 keeps q3
            // inside the row, and the 8-sample spacing gives each edge its own four samples on
            // either side.
            for (int x = 8; x + 3 < width; x += 8) {
                if (marken[zeile + static_cast<std::size_t>(x >> 2)] == 0) continue;
                // The map has one entry per 4x4 block, so x = 8 takes QpP from column 1 and QpQ
                // from column 2.
                segment(x, y, 1, breite, kanten.Qp[zeile + static_cast<std::size_t>((x - 1) >> 2)]);
            }
        }
    } else {
        for (int y = 8; y + 3 < height; y += 8) {
            const std::size_t zeile = static_cast<std::size_t>(y >> 2) * static_cast<std::size_t>(kanten.Breite4);
            // Row of blocks just above the edge, which holds the p side: for y = 8 it is row 1,
            // while the mark and QpQ come from row 2.
            const std::size_t oben = static_cast<std::size_t>((y - 1) >> 2) * static_cast<std::size_t>(kanten.Breite4);
            for (int x = 0; x + 3 < width; x += 4) {
                if (marken[zeile + static_cast<std::size_t>(x >> 2)] == 0) continue;
                segment(x, y, breite, 1, kanten.Qp[oben + static_cast<std::size_t>(x >> 2)]);
            }
        }
    }
}

void HevcDeblock::FilterChromaEdges(std::span<std::int32_t> plane, int width, int height, int subWidthC,
                                    int subHeightC, const Kanten& kanten, bool vertical, int qpOffset,
                                    int chromaFormatIdc, int bitDepth) {
    PruefeEbene(plane, width, height);
    const std::uint8_t* marken = vertical ? kanten.Vertical : kanten.Horizontal;
    if (marken == nullptr || kanten.Qp == nullptr) throw plattform::ArgumentFehler("Kantenkarte fehlt.", "kanten");
    const int hoechst = (1 << bitDepth) - 1;
    // Six QP steps for each bit above 8, so 12 at 10 bits.
    const int qpBdOffset = 6 * (bitDepth - 8);
    const std::ptrdiff_t breite = width;
    // Marks and QPs are stored on the luma grid, so chroma positions are scaled to luma before the
    // lookup.
    auto block = [&](int xl, int yl) {
        return static_cast<std::size_t>(yl >> 2) * static_cast<std::size_t>(kanten.Breite4) + static_cast<std::size_t>(xl >> 2);
    };
    // tC of one line from the luma QPs at the luma positions of p0 and q0; lines of one group of
    // four share the mark, and coding units of at least 8x8 luma give them one QP pair too.
    auto tcAus = [&](std::size_t p, std::size_t q) {
        const int qpC = HevcPictureDecoder::ChromaQp((kanten.Qp[p] + kanten.Qp[q] + 1) >> 1, qpOffset, chromaFormatIdc,
                                                     qpBdOffset);
        return Tc(qpC, kanten.TcOffsetDiv2, bitDepth);
    };
    if (vertical) {
        for (int yc = 0; yc < height; yc += 4) {
            const int yl = yc * subHeightC;
            // The grid counts chroma samples: with subWidthC = 2, xc = 8 is luma column 16, so
            // edges at luma column 8 are not visited. The chroma filter needs two samples per
            // side, hence the bound xc + 1.
            for (int xc = 8; xc + 1 < width; xc += 8) {
                const int xl = xc * subWidthC;
                if (marken[block(xl, yl)] == 0) continue;
                // One chroma sample to the left is subWidthC luma samples: column 14 for an edge
                // at 16, which falls in the neighbouring block.
                const int tc = tcAus(block(xl - subWidthC, yl), block(xl, yl));
                // tC limits the change to each sample, so 0 would leave the line as it is.
                if (tc == 0) continue;
                std::int32_t* q0 = plane.data() + static_cast<std::ptrdiff_t>(yc) * breite + xc;
                // Unlike luma, a last group of fewer than four lines is still filtered: a height
                // of 6 leaves two lines at yc = 4.
                const int zeilen = std::min(4, height - yc);
                for (int i = 0; i < zeilen; ++i) FilterChromaAt(q0 + i * breite, 1, tc, hoechst);
            }
        }
    } else {
        for (int yc = 8; yc + 1 < height; yc += 8) {
            const int yl = yc * subHeightC;
            for (int xc = 0; xc < width; xc += 4) {
                const int xl = xc * subWidthC;
                if (marken[block(xl, yl)] == 0) continue;
                // Here the p side lies above, so the step back is subHeightC luma rows, and the
                // filter steps by a whole row.
                const int tc = tcAus(block(xl, yl - subHeightC), block(xl, yl));
                if (tc == 0) continue;
                std::int32_t* q0 = plane.data() + static_cast<std::ptrdiff_t>(yc) * breite + xc;
                const int spalten = std::min(4, width - xc);
                for (int i = 0; i < spalten; ++i) FilterChromaAt(q0 + i, breite, tc, hoechst);
            }
        }
    }
}

}  // namespace orvane::bilder::hevc
