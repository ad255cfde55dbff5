// Block reconstruction of the picture decoder (H.265 8.4.4.1): reference samples from the planes,
// prediction and residual, written back and marked as reconstructed.

#include <algorithm>
#include <cstdlib>

#include "bilder/hevc/HevcIntraPrediction.h"
#include "bilder/hevc/HevcIntraReconstruction.h"
#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcReferenceSamples.h"
#include "bilder/hevc/HevcResidualCoding.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// Only 4x4 to 16x16 blocks carry levels; a coded 32x32 block is data this decoder cannot read.
void PruefeGroesse(int n) {
    if (n > 16) throw plattform::UngueltigeDaten("Keine HEVC-Transformmatrix fuer Groesse " + std::to_string(n) + " (DST=False).");
}

void Schreibe(std::vector<std::int32_t>& ebene, std::vector<std::uint8_t>& marken, int breite, int hoehe, int x0, int y0,
              int n, const std::vector<std::int32_t>& block, bool markieren) {
    const int xEnde = std::min(n, breite - x0);
    const int yEnde = std::min(n, hoehe - y0);
    for (int y = 0; y < yEnde; ++y) {
        const std::size_t zeile = static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(x0);
        std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(y * n), xEnde, ebene.begin() + static_cast<std::ptrdiff_t>(zeile));
        if (markieren) std::fill_n(marken.begin() + static_cast<std::ptrdiff_t>(zeile), xEnde, std::uint8_t{1});
    }
}

}  // namespace

int HevcPictureDecoder::ChromaQp(int lumaQp, int offset, int chromaFormatIdc, int qpBdOffset) {
    const int qPi = std::clamp(lumaQp + offset, -qpBdOffset, 57);
    if (chromaFormatIdc != 1) return std::min(qPi, 51);
    static constexpr int Tabelle[14] = {29, 30, 31, 32, 33, 33, 34, 34, 35, 35, 36, 36, 37, 37};
    if (qPi < 30) return qPi;
    if (qPi <= 43) return Tabelle[qPi - 30];
    return qPi - 6;
}

bool HevcPictureDecoder::ReferenceFilterFlag(int modus, int n) {
    if (modus == 1 || n == 4) return false;
    const int abstand = std::min(std::abs(modus - 26), std::abs(modus - 10));
    const int schwelle = n == 8 ? 7 : n == 16 ? 1 : n == 32 ? 0 : 10;
    return abstand > schwelle;
}

std::vector<std::int32_t> HevcPictureDecoder::Rekonstruiere(int modus, int n, const std::vector<std::int32_t>& top,
                                                            const std::vector<std::int32_t>& left, std::int32_t corner,
                                                            const std::vector<std::int32_t>* stufen, int qp, bool dst,
                                                            bool chroma, bool skip) const {
    if (stufen == nullptr) return HevcIntraPrediction::Predict(modus, n, &top, &left, corner, chroma, BitDepth);
    PruefeGroesse(n);
    return HevcIntraReconstruction::ReconstructIntraBlock(modus, n, top, left, corner, stufen, qp, dst, chroma, BitDepth, skip);
}

void HevcPictureDecoder::ReconstructLumaBlock(int x0, int y0, int n, int modus, const std::vector<std::int32_t>* stufen,
                                              bool skip) {
    const auto ref = HevcReferenceSamples::Build(Luma.data(), Width, Height, x0, y0, n, LumaReconstructed.data(),
                                                 ReferenceFilterFlag(modus, n), Sps.StrongIntraSmoothingEnabled, BitDepth);
    const auto block = Rekonstruiere(modus, n, ref.Top, ref.Left, ref.Corner, stufen, QpY + QpBdOffset, n == 4, false, skip);
    Schreibe(Luma, LumaReconstructed, Width, Height, x0, y0, n, block, true);
}

void HevcPictureDecoder::ReconstructChromaBlock(std::vector<std::int32_t>& ebene, int x, int y, int n, int qp,
                                                const std::vector<std::int32_t>* stufen, bool skip) {
    const bool filtern = Is444 && ReferenceFilterFlag(ChromaMode, n);
    const auto ref = HevcReferenceSamples::Build(ebene.data(), ChromaWidth, ChromaHeight, x, y, n, ChromaReconstructed.data(),
                                                 filtern, false, BitDepth);
    const auto block = Rekonstruiere(ChromaMode, n, ref.Top, ref.Left, ref.Corner, stufen, qp + QpBdOffset, false, true, skip);
    Schreibe(ebene, ChromaReconstructed, ChromaWidth, ChromaHeight, x, y, n, block, true);
}

void HevcPictureDecoder::ReconstructChromaPair(int xc, int yc, int n, int log2, int cbfCb, int cbfCr) {
    const int bloecke = Is422 ? 2 : 1;
    const int scanIdx = HevcResidualCoding::ScanIndex(log2, ChromaMode, true, Is444);
    std::vector<std::int32_t> stufen[2][2];
    bool skip[2][2] = {};
    const int flags[2] = {cbfCb, cbfCr};
    for (int c = 0; c < 2; ++c) {
        for (int b = 0; b < bloecke; ++b) {
            if ((flags[c] >> b) & 1) {
                stufen[c][b] = HevcResidualCoding::DecodeResidual(Cabac.get(), Contexts.get(), log2, c + 1, scanIdx,
                                                                  Pps.SignDataHidingEnabled, Pps.TransformSkipEnabled, skip[c][b]);
            }
        }
    }
    // The slice offsets add to the picture's for reconstruction (8.6.1).
    const int qp[2] = {ChromaQp(QpY, Pps.CbQpOffset + Slice.SliceCbQpOffset, Sps.ChromaFormatIdc, QpBdOffset),
                       ChromaQp(QpY, Pps.CrQpOffset + Slice.SliceCrQpOffset, Sps.ChromaFormatIdc, QpBdOffset)};
    for (int c = 0; c < 2; ++c) {
        auto& ebene = c == 0 ? Cb : Cr;
        for (int b = 0; b < bloecke; ++b) {
            ReconstructChromaBlock(ebene, xc, yc + b * n, n, qp[c], ((flags[c] >> b) & 1) ? &stufen[c][b] : nullptr, skip[c][b]);
        }
    }
}

}  // namespace orvane::bilder::hevc
