// The in-loop filters of the picture decoder: SAO syntax per CTB (7.3.8.3), the transform edge
// and QP maps filled during reconstruction, deblocking (8.7.2) and SAO (8.7.3) over the whole
// picture once all CTBs are reconstructed.

#include <algorithm>
#include <string>

#include "bilder/hevc/HevcDeblock.h"
#include "bilder/hevc/HevcPictureDecoder.h"
#include "bilder/hevc/HevcResidualCoding.h"
#include "bilder/hevc/HevcSao.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

// Reads the SAO parameters of a CTB, records transform block edges, and runs the deblocking and
// SAO passes over the finished planes. ParseSao fills SaoParameters, which ApplySaoComponent reads
// once the picture is complete; CTBs must be parsed in raster order because a merge copies the
// left or upper entry. MarkTransformEdges fills the edge maps, which DeblockKanten hands to both
// deblocking passes together with the QP map. SAO has to follow deblocking, since it takes a copy
// of the plane as it then stands as its source.
void HevcPictureDecoder::ParseSao(int rx, int ry) {
    const std::size_t index = static_cast<std::size_t>(ry) * static_cast<std::size_t>(WidthInCtbs) + static_cast<std::size_t>(rx);
    SaoCtbParameters& p = SaoParameters[index];
    // One slice segment without tiles: the left and upper CTBs are always in the same slice.
    if (rx > 0 && Decision(HevcContextModels::SaoMerge, 0) != 0) {
        // A merge takes over the whole entry, luma and chroma alike, and ends the CTB's SAO
        // syntax. Reading anything more here would shift every later CABAC decision.
        p = SaoParameters[index - 1];
        return;
    }
    // The upper flag is read only if the left one was absent or zero. With 5 CTBs per row, CTB (2,
    // 1) has index 7, its left neighbour 6 and its upper one 2.
    if (ry > 0 && Decision(HevcContextModels::SaoMerge, 0) != 0) {
        p = SaoParameters[index - static_cast<std::size_t>(WidthInCtbs)];
        return;
    }
    p = SaoCtbParameters{};
    // Largest offset magnitude: 7 at 8 bits, 31 at 10 bits and above.
    const int cMax = (1 << (std::min(BitDepth, 10) - 5)) - 1;
    const int komponenten = HasChroma ? 3 : 1;
    for (int c = 0; c < komponenten; ++c) {
        if (c == 0 ? !Slice.SaoLuma : !Slice.SaoChroma) continue;
        int typ = p.ChromaType;  // Cr shares the type of Cb
        if (c < 2) {
            // The first bin is context-coded, the second bypass: 0 is off, 1 then 0 is band offset
            // (1), 1 then 1 is edge offset (2). Cr reads no bins of its own here.
            typ = Decision(HevcContextModels::SaoTypeIdx, 0) == 0 ? 0 : (Cabac->DecodeBypass() != 0 ? 2 : 1);
            (c == 0 ? p.LumaType : p.ChromaType) = typ;
        }
        if (typ == 0) continue;
        std::int32_t betrag[4];
        // Truncated unary: 1110 gives 3, and at cMax 7 seven ones end the value without a closing
        // zero. All four magnitudes precede any sign, so they need a loop of their own.
        for (auto& b : betrag) {
            b = 0;
            while (b < cMax && Cabac->DecodeBypass() != 0) ++b;
        }
        if (typ == 1) {
            SaoCtbParameters::BandOffsets offsets{};
            // A sign bit follows only for a nonzero magnitude, which the short-circuit keeps in
            // step with the stream: magnitudes 3, 0, 1, 0 read two sign bits. The band position
            // comes after all signs.
            for (int i = 0; i < 4; ++i) offsets[static_cast<std::size_t>(i)] = betrag[i] != 0 && Cabac->DecodeBypass() != 0 ? -betrag[i] : betrag[i];
            const auto position = static_cast<std::int32_t>(HevcResidualCoding::DecodeBypassBits(*Cabac, 5));
            if (c == 0) {
                p.LumaBandPosition = position;
                p.LumaBandOffsets = offsets;
            } else if (c == 1) {
                p.CbBandPosition = position;
                p.CbBandOffsets = offsets;
            } else {
                p.CrBandPosition = position;
                p.CrBandOffsets = offsets;
            }
        } else {
            if (c == 0) p.LumaEoClass = static_cast<std::int32_t>(HevcResidualCoding::DecodeBypassBits(*Cabac, 2));
            // Read for Cb only; Cr later uses the same class but has its own four offsets.
            if (c == 1) p.ChromaEoClass = static_cast<std::int32_t>(HevcResidualCoding::DecodeBypassBits(*Cabac, 2));
            // Edge offsets 1 and 2 are positive, 3 and 4 negative (7.4.9.3.2).
            const SaoCtbParameters::EdgeOffsets tabelle{betrag[0], betrag[1], 0, -betrag[2], -betrag[3]};
            (c == 0 ? p.LumaEdgeOffsets : c == 1 ? p.CbEdgeOffsets : p.CrEdgeOffsets) = tabelle;
        }
    }
}

void HevcPictureDecoder::MarkTransformEdges(int x0, int y0, int n) {
    // Only the left and top sides are marked; the right and bottom ones are the left and top sides
    // of the neighbouring blocks. A block of 16 sets four entries per side, at offsets 0, 4, 8 and
    // 12.
    const int schritte = std::max(1, n / 4);
    for (int i = 0; i < schritte; ++i) {
        // A block may reach past the picture, so the running coordinate is checked. The start (x0,
        // y0) itself must lie inside.
        if (y0 + 4 * i < Height) VerticalEdges[Block4(x0, y0 + 4 * i)] = 1;
        if (x0 + 4 * i < Width) HorizontalEdges[Block4(x0 + 4 * i, y0)] = 1;
    }
}

// The range check comes first because Block4 would turn an x beyond the row into an entry of the
// next row. All positions of a 4x4 block share one value: (5, 6) and (4, 4) give the same QP.
int HevcPictureDecoder::QpAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        throw plattform::BereichsFehler("Position (" + std::to_string(x) + ", " + std::to_string(y) + ") liegt ausserhalb des Bildes.");
    }
    return CuQp[Block4(x, y)];
}

// The pointers refer to the member vectors and hold only while those are not resized, so each pass
// builds its own set.
HevcDeblock::Kanten HevcPictureDecoder::DeblockKanten() const {
    return {.Vertical = VerticalEdges.data(),
            .Horizontal = HorizontalEdges.data(),
            .Qp = CuQp.data(),
            .Breite4 = Breite4,
            .BetaOffsetDiv2 = Slice.BetaOffsetDiv2,
            .TcOffsetDiv2 = Slice.TcOffsetDiv2};
}

// Filters Luma in place, one direction per call. H.265 takes the vertical edges of the whole
// picture first, and the horizontal pass works on their result.
void HevcPictureDecoder::FilterEdges(bool vertical) {
    const HevcDeblock::Kanten kanten = DeblockKanten();
    HevcDeblock::FilterLumaEdges(Luma, Width, Height, kanten, vertical, BitDepth);
}

// The edge and QP maps are laid out on the luma 4x4 grid, so the subsampling factors go along to
// relate chroma positions to them.
void HevcPictureDecoder::FilterChromaEdges(bool vertical) {
    const HevcDeblock::Kanten kanten = DeblockKanten();
    // Deblocking takes only the PPS's chroma offsets, not the slice's (8.7.2.5.5).
    HevcDeblock::FilterChromaEdges(Cb, ChromaWidth, ChromaHeight, SubWidthC, SubHeightC, kanten, vertical, Pps.CbQpOffset,
                                   Sps.ChromaFormatIdc, BitDepth);
    HevcDeblock::FilterChromaEdges(Cr, ChromaWidth, ChromaHeight, SubWidthC, SubHeightC, kanten, vertical, Pps.CrQpOffset,
                                   Sps.ChromaFormatIdc, BitDepth);
}

void HevcPictureDecoder::ApplySao() {
    if (Slice.SaoLuma) ApplySaoComponent(0);
}

// One slice flag switches Cb and Cr together, matching the single chroma type that ParseSao reads
// for both.
void HevcPictureDecoder::ApplyChromaSao() {
    if (!Slice.SaoChroma) return;
    ApplySaoComponent(1);
    ApplySaoComponent(2);
}

void HevcPictureDecoder::ApplySaoComponent(int komponente) {
    auto& ebene = komponente == 0 ? Luma : komponente == 1 ? Cb : Cr;
    const int breite = komponente == 0 ? Width : ChromaWidth;
    const int hoehe = komponente == 0 ? Height : ChromaHeight;
    // The CTB in samples of this plane: a 64x64 CTB covers 32x32 chroma samples in 4:2:0 and 32x64
    // in 4:2:2.
    const int ctbB = komponente == 0 ? CtbSize : CtbSize / SubWidthC;
    const int ctbH = komponente == 0 ? CtbSize : CtbSize / SubHeightC;
    const bool irgendeiner = std::any_of(SaoParameters.begin(), SaoParameters.end(), [&](const SaoCtbParameters& p) {
        return (komponente == 0 ? p.LumaType : p.ChromaType) != 0;
    });
    // Without a CTB that uses SAO the plane stays as it is, and the copy of the whole plane is
    // saved.
    if (!irgendeiner) return;
    // Every CTB reads the deblocked picture, also where a neighbour CTB's SAO has already run.
    Samples quelle(ebene.size());
    std::copy(ebene.begin(), ebene.end(), quelle.begin());
    for (int ry = 0; ry < HeightInCtbs; ++ry) {
        for (int rx = 0; rx < WidthInCtbs; ++rx) {
            const auto& p = SaoParameters[static_cast<std::size_t>(ry) * static_cast<std::size_t>(WidthInCtbs) + static_cast<std::size_t>(rx)];
            const int x0 = rx * ctbB;
            const int y0 = ry * ctbH;
            if (x0 >= breite || y0 >= hoehe) continue;
            // CTBs at the right and bottom border are cut to the plane: with a width of 100 and
            // CTBs of 64, the second one starts at 64 and is 36 wide.
            const int w = std::min(ctbB, breite - x0);
            const int h = std::min(ctbH, hoehe - y0);
            const int typ = komponente == 0 ? p.LumaType : p.ChromaType;
            // CTBs of type 0 match neither branch and keep their deblocked samples, because the
            // plane itself is the target and only the source is a copy.
            if (typ == 1) {
                const auto& offsets = komponente == 0 ? p.LumaBandOffsets : komponente == 1 ? p.CbBandOffsets : p.CrBandOffsets;
                const int position = komponente == 0 ? p.LumaBandPosition : komponente == 1 ? p.CbBandPosition : p.CrBandPosition;
                if (offsets) {
                    HevcSao::BandOffsetArea(quelle.data(), ebene.data(), breite, x0, y0, w, h, position, offsets->data(), BitDepth);
                }
            } else if (typ == 2) {
                const auto& offsets = komponente == 0 ? p.LumaEdgeOffsets : komponente == 1 ? p.CbEdgeOffsets : p.CrEdgeOffsets;
                const int klasse = komponente == 0 ? p.LumaEoClass : p.ChromaEoClass;
                if (offsets) {
                    // Edge offset compares each sample with its neighbours, also across CTB
                    // borders, so it needs the plane's height besides its width; band offset
                    // depends on the sample value alone.
                    HevcSao::EdgeOffsetArea(quelle.data(), ebene.data(), breite, hoehe, x0, y0, w, h, klasse, offsets->data(),
                                            BitDepth);
                }
            }
        }
    }
}

}  // namespace orvane::bilder::hevc
