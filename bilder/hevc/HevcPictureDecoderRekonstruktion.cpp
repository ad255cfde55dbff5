// Block reconstruction of the picture decoder (H.265 8.4.4.1): reference samples from the planes,
// prediction and residual, written back and marked as reconstructed.

#include <algorithm>
#include <cstdlib>

#include "bilder/hevc/HevcIntraPrediction.h"
#include "bilder/hevc/HevcIntraReconstruction.h"
#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcReferenceSamples.h"
#include "bilder/hevc/HevcResidualCoding.h"
#include "bilder/hevc/HevcResidualKernel.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// Only 4x4 to 16x16 blocks carry levels; a coded 32x32 block is data this decoder cannot read.
void PruefeGroesse(int n) {
    // Reached only for blocks with levels, so a 32x32 block that is merely predicted passes. It
    // throws before anything of the block is written to the plane.
    if (n > 16) throw plattform::UngueltigeDaten("Keine HEVC-Transformmatrix fuer Groesse " + std::to_string(n) + " (DST=False).");
}

}  // namespace

int HevcPictureDecoder::ChromaQp(int lumaQp, int offset, int chromaFormatIdc, int qpBdOffset) {
    // The lower bound is negative at higher bit depths. The result still lacks QpBdOffset, which
    // ReconstructChromaBlock adds.
    const int qPi = std::clamp(lumaQp + offset, -qpBdOffset, 57);
    if (chromaFormatIdc != 1) return std::min(qPi, 51);
    // Used for 4:2:0 only, with entries for 30 to 43: 35 gives 33 and 43 gives 37. The formula
    // below carries on from there, 44 giving 38 and the maximum 57 giving 51.
    static constexpr int Tabelle[14] = {29, 30, 31, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 37};
    if (qPi < 30) return qPi;
    if (qPi <= 43) return Tabelle[qPi - 30];
    return qPi - 6;
}

bool HevcPictureDecoder::ReferenceFilterFlag(int modus, int n) {
    if (modus == 1 || n == 4) return false;
    // Distance to the nearer of the pure vertical (26) and horizontal (10) modes. At n = 8 only
    // modes 0, 2, 18 and 34 exceed 7; at n = 32 every mode except 1, 10 and 26 is filtered. For
    // other sizes the threshold 10 is never exceeded, as planar (0) has the largest distance,
    // exactly 10.
    const int abstand = std::min(std::abs(modus - 26), std::abs(modus - 10));
    const int schwelle = n == 8 ? 7 : n == 16 ? 1 : n == 32 ? 0 : 10;
    return abstand > schwelle;
}

void HevcPictureDecoder::Rekonstruiere(Samples& ebene, std::vector<std::uint8_t>& marken, int breite,
                                      int hoehe, int x0, int y0, int n, int modus, bool filtern, bool stark,
                                      const std::int32_t* stufen, int qp, bool dst, bool chroma, bool skip) const {
    // Room for 2n references per side at the largest block size, 32.
    std::int32_t top[64];
    std::int32_t left[64];
    std::int32_t corner = 0;
    HevcReferenceSamples::BuildInto(ebene.data(), breite, hoehe, x0, y0, n, marken.data(), 2, filtern, stark, BitDepth, top,
                                    left, corner);
    std::int32_t block[32 * 32];
    HevcIntraPrediction::PredictInto(block, modus, n, top, left, corner, chroma, BitDepth);
    // The part of the block inside the plane; only this part is written and marked.
    const int xEnde = std::min(n, breite - x0);
    const int yEnde = std::min(n, hoehe - y0);
    std::int32_t* ecke = ebene.data() + static_cast<std::size_t>(y0) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x0);
    if (stufen != nullptr) {
        PruefeGroesse(n);
        // Blocks lie inside the plane (coding units split at its edges); the kernel writes there.
        const bool innen = xEnde == n && yEnde == n;
        // Inside the plane the kernel writes prediction plus residual straight to its place, with
        // the plane's row length. Otherwise the result goes back into `block`, and clearing
        // `stufen` makes the clipped copy below run for it too.
        HevcResidualKernel::Reconstruct(block, stufen, n, qp, dst, BitDepth, skip, innen ? ecke : block, innen ? breite : n);
        if (!innen) stufen = nullptr;
    }
    if (stufen == nullptr) {
        for (int y = 0; y < yEnde; ++y) std::copy_n(block + y * n, xEnde, ecke + static_cast<std::ptrdiff_t>(y) * breite);
    }
    // Blocks start on the 4x4 grid and cover whole squares of it.
    const auto markenBreite = static_cast<std::size_t>((breite + 3) / 4);
    // Marks are set last, so that later blocks find these samples as references. Partial squares
    // round up: 6 samples set two marks.
    for (int y = 0; y < yEnde; y += 4) {
        std::fill_n(marken.data() + static_cast<std::size_t>((y0 + y) / 4) * markenBreite + static_cast<std::size_t>(x0 / 4),
                    (xEnde + 3) / 4, std::uint8_t{1});
    }
}

void HevcPictureDecoder::ReconstructLumaBlock(int x0, int y0, int n, int modus, const std::int32_t* stufen, bool skip) {
    // The residual is scaled with the QP raised by QpBdOffset: at 10 bits that is 12, so QpY 30
    // becomes 42. Only 4x4 luma blocks use the DST.
    Rekonstruiere(Luma, LumaReconstructed, Width, Height, x0, y0, n, modus, ReferenceFilterFlag(modus, n),
                  Sps.StrongIntraSmoothingEnabled, stufen, QpY + QpBdOffset, n == 4, false, skip);
}

void HevcPictureDecoder::ReconstructChromaBlock(Samples& ebene, int x, int y, int n, int qp,
                                                const std::int32_t* stufen, bool skip) {
    // Cb and Cr share one mark map, so Cb has already marked the area when Cr is predicted.
    // References lie left of and above a block, so the first Cr block reads none of that area.
    Rekonstruiere(ebene, ChromaReconstructed, ChromaWidth, ChromaHeight, x, y, n, ChromaMode,
                  Is444 && ReferenceFilterFlag(ChromaMode, n), false, stufen, qp + QpBdOffset, false, true, skip);
}

void HevcPictureDecoder::ReconstructChromaPair(int xc, int yc, int n, int log2, int cbfCb, int cbfCr) {
    // In 4:2:2 the chroma area is twice as high as wide and is split into two squares, one above
    // the other. Bit 0 of a flag stands for the upper, bit 1 for the lower: cbfCb = 2 codes the
    // lower one only.
    const int bloecke = Is422 ? 2 : 1;
    const int scanIdx = HevcResidualCoding::ScanIndex(log2, ChromaMode, true, Is444);
    // Levels of up to four blocks (Cb and Cr, two each in 4:2:2), each as large as a 32x32 block.
    std::int32_t stufen[2][2][32 * 32];
    bool skip[2][2] = {};
    const int flags[2] = {cbfCb, cbfCr};
    // All levels are parsed before any block is reconstructed, since the stream holds Cb's and
    // then Cr's without a gap.
    for (int c = 0; c < 2; ++c) {
        for (int b = 0; b < bloecke; ++b) {
            if ((flags[c] >> b) & 1) {
                // Only coded blocks are cleared, and only as far as needed: log2 = 3 clears 64 of
                // the 1024 entries.
                std::fill_n(stufen[c][b], std::size_t{1} << (2 * std::clamp(log2, 2, 5)), 0);
                HevcResidualCoding::DecodeResidualInto(Cabac.get(), Contexts.get(), log2, c + 1, scanIdx,
                                                       Pps.SignDataHidingEnabled, Pps.TransformSkipEnabled, skip[c][b],
                                                       stufen[c][b]);
            }
        }
    }
    // The slice offsets add to the picture's for reconstruction (8.6.1).
    const int qp[2] = {ChromaQp(QpY, Pps.CbQpOffset + Slice.SliceCbQpOffset, Sps.ChromaFormatIdc, QpBdOffset),
                       ChromaQp(QpY, Pps.CrQpOffset + Slice.SliceCrQpOffset, Sps.ChromaFormatIdc, QpBdOffset)};
    for (int c = 0; c < 2; ++c) {
        auto& ebene = c == 0 ? Cb : Cr;
        // The upper block must be finished first, because the lower one predicts from its bottom
        // row. Blocks without levels pass null, so their uncleared buffers are never read.
        for (int b = 0; b < bloecke; ++b) {
            ReconstructChromaBlock(ebene, xc, yc + b * n, n, qp[c], ((flags[c] >> b) & 1) ? stufen[c][b] : nullptr, skip[c][b]);
        }
    }
}

}  // namespace orvane::bilder::hevc
