#pragma once

// Intra picture decoding of H.265 for the still images of HEIC files: one SPS, one PPS and one
// slice segment NAL unit in, sample planes out.
//
// The subset decoded: I slices, 8 or 10 bits with equal luma and chroma depth, monochrome,
// 4:2:0, 4:2:2 or 4:4:4 without separate colour planes, 2Nx2N intra coding units, transform
// blocks up to 16x16 with coded levels (larger ones only predicted), one slice segment covering
// the whole picture with one quantization group per CTB, optionally with wavefront substreams,
// which are decoded one after another. Everything outside it is refused up front with a German
// message instead of being decoded wrongly: PCM, transquant bypass, tiles, smaller quantization
// groups, scaling lists and more slice segments.
//
// The CTBs are walked in raster order (7.3.8); each transform block is reconstructed right after
// it is parsed (8.4.4, 8.6), so every prediction reads samples that are already final. Then the
// whole picture is deblocked (8.7.2) and SAO is applied per CTB (8.7.3).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "bilder/Rgba64Image.h"
#include "bilder/NullSpeicher.h"
#include "bilder/RgbaImage.h"
#include "bilder/hevc/HevcCabacDecoder.h"
#include "bilder/hevc/HevcContextModels.h"
#include "bilder/hevc/HevcDeblock.h"
#include "bilder/hevc/HevcPictureParameterSet.h"
#include "bilder/hevc/HevcSequenceParameterSet.h"
#include "bilder/hevc/HevcSliceHeader.h"
#include "bilder/hevc/SaoCtbParameters.h"
#include "plattform/Datensatz.h"
#include "plattform/Krypto.h"

namespace orvane::bilder::hevc {

class HevcPictureDecoder {
public:
    // A sample plane: its memory comes zeroed from the allocator, without a clearing pass.
    using Samples = std::vector<std::int32_t, NullSpeicher<std::int32_t>>;
    using Ebene = std::shared_ptr<const Samples>;

    // The decoded planes, row-major; Cb and Cr are null without chroma.
    struct Picture {
        Ebene Luma;
        Ebene Cb;
        Ebene Cr;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::int32_t ChromaWidth = 0;
        std::int32_t ChromaHeight = 0;
        std::int32_t BitDepth = 8;

        // Full-range BT.601 to RGBA, alpha opaque (defined in HevcPictureOutput.cpp).
        RgbaImage ToRgba() const;
        Rgba64Image ToRgba64() const;
        // One sample of this picture's depth at 8 bits.
        static int Auf8(int sample, int bitDepth);

        ORVANE_DATENSATZ(Picture, Luma, Cb, Cr, Width, Height, ChromaWidth, ChromaHeight, BitDepth)
    };

    // The largest picture decoded, in pixels; larger ones are refused before any plane exists.
    static constexpr std::int64_t MaxPixels = 64000000;

    static Picture DecodePicture(const plattform::Bytes* spsNal, const plattform::Bytes* ppsNal,
                                 const plattform::Bytes* sliceNal);

    static std::unique_ptr<HevcPictureDecoder> Build(const plattform::Bytes* spsNal, const plattform::Bytes* ppsNal,
                                                     const plattform::Bytes* sliceNal);
    Picture DecodeAndFilter();

    // Chroma QP (H.265 8.6.1, Table 8-10) from the luma QP and the summed chroma offset.
    static int ChromaQp(int lumaQp, int offset, int chromaFormatIdc, int qpBdOffset);
    static bool ReferenceFilterFlag(int modus, int n);
    // The luma QP after a coded delta (8.6.1).
    static int QpAusDelta(int qpPred, int delta, int qpBdOffset);

    // QpY of the coding unit holding the luma position (x, y), as deblocking takes it (8.7.2.5.3);
    // units before the CTB's coded delta keep the predicted QP.
    int QpAt(int x, int y) const;

private:
    HevcPictureDecoder(HevcSequenceParameterSet sps, HevcPictureParameterSet pps, HevcSliceHeader slice,
                       std::shared_ptr<const plattform::Bytes> sliceData, std::vector<std::size_t> substreams);

    void DecodeCtbs();
    void CodingQuadtree(int x0, int y0, int log2, int tiefe);
    void CodingUnit(int x0, int y0, int log2, int tiefe);
    void TransformTree(int x0, int y0, int xBase, int yBase, int log2, int tiefe, int blkIdx, int elternCb, int elternCr,
                       int lumaModus);
    void TransformUnit(int x0, int y0, int xBase, int yBase, int log2, int blkIdx, bool cbfLuma, int cbfCb, int cbfCr,
                       int lumaModus);
    void ReconstructLumaBlock(int x0, int y0, int n, int modus, const std::int32_t* stufen, bool skip);
    void ReconstructChromaPair(int xc, int yc, int n, int log2, int cbfCb, int cbfCr);
    void ReconstructChromaBlock(Samples& ebene, int x, int y, int n, int qp, const std::int32_t* stufen,
                                bool skip);
    // Prediction from the plane's reference samples, plus the residual of `stufen` (null without
    // levels), written into the plane and marked as reconstructed.
    void Rekonstruiere(Samples& ebene, std::vector<std::uint8_t>& marken, int breite, int hoehe, int x0,
                       int y0, int n, int modus, bool filtern, bool stark, const std::int32_t* stufen, int qp, bool dst,
                       bool chroma, bool skip) const;
    void ParseSao(int rx, int ry);
    void MarkTransformEdges(int x0, int y0, int n);
    void FilterEdges(bool vertical);
    HevcDeblock::Kanten DeblockKanten() const;
    void FilterChromaEdges(bool vertical);
    void ApplySao();
    void ApplyChromaSao();
    void ApplySaoComponent(int komponente);
    int Decision(HevcContextModels::Element element, int index) { return Cabac->DecodeDecision(Contexts->At(element, index)); }
    std::size_t Block4(int x, int y) const {
        return static_cast<std::size_t>(y >> 2) * static_cast<std::size_t>(Breite4) + static_cast<std::size_t>(x >> 2);
    }

    HevcSequenceParameterSet Sps;
    HevcPictureParameterSet Pps;
    HevcSliceHeader Slice;
    std::shared_ptr<const plattform::Bytes> SliceData;
    std::vector<std::size_t> Substreams;
    std::unique_ptr<HevcCabacDecoder> Cabac;
    std::unique_ptr<HevcContextModels> Contexts;
    std::unique_ptr<HevcContextModels> SavedContexts;
    int Width = 0, Height = 0, Log2CtbSize = 0, CtbSize = 0, WidthInCtbs = 0, HeightInCtbs = 0;
    int BitDepth = 8, QpBdOffset = 0;
    bool HasChroma = false, Is422 = false, Is444 = false;
    int SubWidthC = 1, SubHeightC = 1, ChromaWidth = 0, ChromaHeight = 0;
    int Breite4 = 0;
    Samples Luma, Cb, Cr;
    // Per 4x4 block of each plane: reconstructed already.
    std::vector<std::uint8_t> LumaReconstructed, ChromaReconstructed;
    std::vector<std::uint8_t> IntraModes, CodingDepths;
    std::vector<std::int32_t> CtbQp;
    // Per 4x4 luma block: transform block edges at its left and top side, and the coding unit's QpY.
    std::vector<std::uint8_t> VerticalEdges, HorizontalEdges;
    std::vector<std::int8_t> CuQp;
    std::vector<SaoCtbParameters> SaoParameters;
    int QpY = 0, QpYPred = 0, QpYPrev = 0;
    bool IsCuQpDeltaCoded = false;
    int ChromaMode = 0;
    int CtbY0 = 0;  // top luma row of the current CTB
};

}  // namespace orvane::bilder::hevc
