#include "bilder/hevc/HevcPictureDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bilder/hevc/HevcIntraMode.h"
#include "bilder/hevc/HevcNal.h"
#include "bilder/hevc/HevcResidualCoding.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

using plattform::UngueltigeDaten;

namespace {

using M = HevcContextModels;

// Throws when the condition holds, so callers pass the case to refuse, not the one to accept.
void Verweigere(bool bedingung, const char* text) {
    if (bedingung) throw UngueltigeDaten(text);
}

}  // namespace

std::unique_ptr<HevcPictureDecoder> HevcPictureDecoder::Build(const plattform::Bytes* spsNal, const plattform::Bytes* ppsNal,
                                                              const plattform::Bytes* sliceNal) {
    if (spsNal == nullptr) throw plattform::ArgumentFehler("spsNal darf nicht null sein.", "spsNal");
    if (ppsNal == nullptr) throw plattform::ArgumentFehler("ppsNal darf nicht null sein.", "ppsNal");
    if (sliceNal == nullptr) throw plattform::ArgumentFehler("sliceNal darf nicht null sein.", "sliceNal");
    // The slice header is read with the help of both parameter sets, so they have to be parsed
    // first.
    auto sps = HevcSequenceParameterSet::Parse(spsNal->data(), spsNal->size());
    auto pps = HevcPictureParameterSet::Parse(ppsNal->data(), ppsNal->size());
    auto slice = HevcSliceHeader::Parse(sliceNal->data(), sliceNal->size(), &sps, &pps);
    if (slice.SliceType != 2) throw UngueltigeDaten("Nur I-Slices werden unterstuetzt.");

    // Bound the planes before anything is sized from the SPS.
    const std::int64_t pixel = std::int64_t{sps.PicWidthInLumaSamples} * sps.PicHeightInLumaSamples;
    if (pixel > MaxPixels) {
        throw UngueltigeDaten("HEVC-Bild ist zu gross: " + std::to_string(sps.PicWidthInLumaSamples) + "x" +
                              std::to_string(sps.PicHeightInLumaSamples) + " Pixel ueberschreitet die Grenze von " +
                              std::to_string(MaxPixels) + " Pixeln.");
    }
    Verweigere(sps.SeparateColourPlane, "HEVC mit getrennten Farbebenen (separate_colour_plane) wird nicht unterstuetzt.");
    if ((sps.BitDepthLuma != 8 && sps.BitDepthLuma != 10) ||
        (sps.ChromaFormatIdc != 0 && sps.BitDepthChroma != sps.BitDepthLuma)) {
        throw UngueltigeDaten("HEVC mit " + std::to_string(sps.BitDepthLuma) + "/" + std::to_string(sps.BitDepthChroma) +
                              " Bit wird nicht unterstuetzt (nur 8 oder 10 Bit, Helligkeit und Farbe gleich tief).");
    }
    // Whole minimum coding units in both directions let the forced splits in CodingQuadtree end on
    // blocks inside the picture: with a minimum of 8, a width of 72 passes and 70 is refused.
    const int minCb = 1 << sps.Log2MinCbSize;
    Verweigere(pixel == 0 || sps.PicWidthInLumaSamples % minCb != 0 || sps.PicHeightInLumaSamples % minCb != 0,
               "HEVC: Bildgroesse ist kein Vielfaches der kleinsten Codiereinheit.");
    // The limit of 5 for the largest transform is what TransformUnit's array of 32 * 32 levels
    // relies on.
    Verweigere(sps.Log2CtbSize < 4 || sps.Log2CtbSize > 6 || sps.Log2MinTbSize >= sps.Log2MinCbSize ||
                   sps.Log2MaxTbSize > std::min(sps.Log2CtbSize, 5),
               "HEVC: ungueltige Block- oder Transformgroessen im SPS.");
    // More bit depth extends the QP range downwards: 8 bits allow 0 to 51, 10 bits -12 to 51.
    const int qpBdOffset = 6 * (sps.BitDepthLuma - 8);
    Verweigere(slice.SliceQpY < -qpBdOffset || slice.SliceQpY > 51, "HEVC: SliceQpY ausser Reichweite.");
    Verweigere(std::abs(pps.CbQpOffset + slice.SliceCbQpOffset) > 12 || std::abs(pps.CrQpOffset + slice.SliceCrQpOffset) > 12,
               "HEVC: Chroma-QP-Versatz ausser Reichweite.");
    Verweigere(sps.PcmEnabled, "HEVC mit PCM-Bloecken wird nicht unterstuetzt.");
    Verweigere(pps.TransquantBypassEnabled, "HEVC mit verlustfreien Bloecken (transquant_bypass) wird nicht unterstuetzt.");
    Verweigere(pps.TilesEnabled, "HEVC mit Kacheln (tiles) wird nicht unterstuetzt.");
    // DecodeCtbs resets the QP prediction and IsCuQpDeltaCoded once per CTB, which fits only
    // quantization groups of that size.
    Verweigere(pps.CuQpDeltaEnabled && pps.DiffCuQpDeltaDepth > 0,
               "HEVC mit Quantisierungsgruppen kleiner als ein CTB wird nicht unterstuetzt.");
    Verweigere(sps.ScalingListEnabled, "HEVC mit Skalierungslisten (scaling_list) wird nicht unterstuetzt.");
    Verweigere(!slice.FirstSliceSegmentInPic, "HEVC mit mehreren Slice-Segmenten wird nicht unterstuetzt.");

    // An HEVC NAL unit header takes two bytes; the stored and RBSP positions below count from the
    // byte after it.
    const std::uint8_t* nutzlast = sliceNal->data() + 2;
    const std::size_t laenge = sliceNal->size() - 2;
    plattform::Bytes rbsp = HevcNal::RemoveEmulationPrevention(nutzlast, laenge);
    const auto offset = static_cast<std::size_t>(slice.CabacDataByteOffset);
    Verweigere(offset > rbsp.size(), "HEVC: Slice-Daten beginnen hinter dem Ende der NAL-Einheit.");

    // Substream starts (wavefront rows) count stored bytes, emulation prevention included
    // (7.4.7.1); they are mapped into the RBSP here.
    std::vector<std::size_t> starts;
    if (pps.EntropyCodingSyncEnabled && !slice.EntryPointOffsets->empty()) {
        const auto positionen = HevcNal::RbspPositions(nutzlast, laenge);
        // Finds the stored position of the first slice data byte, stepping over a removed byte at
        // that place: stored bytes 0 0 3 1 map to positions 0 1 2 2 3, so offset 2 yields stored
        // position 3.
        std::size_t gespeichert = 0;
        while (gespeichert < laenge && positionen[gespeichert + 1] <= offset) ++gespeichert;
        std::int64_t start = static_cast<std::int64_t>(gespeichert);
        // The first substream is the slice data's own start, which makes the index into starts
        // equal to the CTB row.
        starts.push_back(0);
        for (std::int32_t schritt : *slice.EntryPointOffsets) {
            start += schritt;
            Verweigere(start > static_cast<std::int64_t>(laenge), "HEVC: Substream beginnt hinter dem Ende der Slice-Daten.");
            // The steps are summed in stored bytes and only the sum is mapped, then made relative
            // to daten, whose first byte lies at offset in the RBSP.
            starts.push_back(positionen[static_cast<std::size_t>(start)] - offset);
        }
    }
    // Shared ownership lets DecodeCtbs give the same bytes to a fresh Cabac decoder for every
    // wavefront row.
    auto daten = std::make_shared<const plattform::Bytes>(rbsp.begin() + static_cast<std::ptrdiff_t>(offset), rbsp.end());
    return std::unique_ptr<HevcPictureDecoder>(
        new HevcPictureDecoder(std::move(sps), std::move(pps), std::move(slice), std::move(daten), std::move(starts)));
}

HevcPictureDecoder::HevcPictureDecoder(HevcSequenceParameterSet sps, HevcPictureParameterSet pps, HevcSliceHeader slice,
                                       std::shared_ptr<const plattform::Bytes> sliceData, std::vector<std::size_t> substreams)
    : Sps(std::move(sps)), Pps(std::move(pps)), Slice(std::move(slice)), SliceData(std::move(sliceData)),
      Substreams(std::move(substreams)) {
    // Built from the members, because the constructor parameters have already been moved from.
    Cabac = std::make_unique<HevcCabacDecoder>(SliceData);
    Contexts = std::make_unique<HevcContextModels>(Slice.SliceQpY);
    Width = Sps.PicWidthInLumaSamples;
    Height = Sps.PicHeightInLumaSamples;
    Log2CtbSize = Sps.Log2CtbSize;
    CtbSize = 1 << Log2CtbSize;
    // Rounded up so that a partly covered CTB counts: width 72 with CTBs of 64 gives (72 + 63) /
    // 64 = 2.
    WidthInCtbs = (Width + CtbSize - 1) / CtbSize;
    HeightInCtbs = (Height + CtbSize - 1) / CtbSize;
    BitDepth = Sps.BitDepthLuma;
    QpBdOffset = 6 * (BitDepth - 8);
    HasChroma = Sps.ChromaFormatIdc != 0;
    Is422 = Sps.ChromaFormatIdc == 2;
    Is444 = Sps.ChromaFormatIdc == 3;
    SubWidthC = Is444 ? 1 : 2;
    SubHeightC = Sps.ChromaFormatIdc == 1 ? 2 : 1;
    // Monochrome pictures get chroma sizes of 0, and with them empty Cb and Cr planes.
    ChromaWidth = HasChroma ? Width / SubWidthC : 0;
    ChromaHeight = HasChroma ? Height / SubHeightC : 0;
    const auto flaeche = static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height);
    const auto flaecheC = static_cast<std::size_t>(ChromaWidth) * static_cast<std::size_t>(ChromaHeight);
    Luma = Samples(flaeche);
    Cb = Samples(flaecheC);
    Cr = Samples(flaecheC);
    Breite4 = (Width + 3) / 4;
    const auto bloecke = static_cast<std::size_t>(Breite4) * static_cast<std::size_t>((Height + 3) / 4);
    // Zero marks a block as not yet reconstructed; CodingUnit tests this before it uses a
    // neighbour's mode.
    LumaReconstructed.assign(bloecke, 0);
    ChromaReconstructed.assign(static_cast<std::size_t>((ChromaWidth + 3) / 4) * static_cast<std::size_t>((ChromaHeight + 3) / 4), 0);
    IntraModes.assign(bloecke, 0);
    CodingDepths.assign(bloecke, 0);
    VerticalEdges.assign(bloecke, 0);
    HorizontalEdges.assign(bloecke, 0);
    CuQp.assign(bloecke, 0);
    const auto ctbs = static_cast<std::size_t>(WidthInCtbs) * static_cast<std::size_t>(HeightInCtbs);
    CtbQp.assign(ctbs, 0);
    SaoParameters.assign(ctbs, SaoCtbParameters{});
    QpY = QpYPrev = Slice.SliceQpY;
}

HevcPictureDecoder::Picture HevcPictureDecoder::DecodePicture(const plattform::Bytes* spsNal, const plattform::Bytes* ppsNal,
                                                              const plattform::Bytes* sliceNal) {
    return Build(spsNal, ppsNal, sliceNal)->DecodeAndFilter();
}

// Meant for one call per decoder, since the planes are moved into the returned picture at the end.
HevcPictureDecoder::Picture HevcPictureDecoder::DecodeAndFilter() {
    DecodeCtbs();
    // A slice with deblocking switched off (in the PPS, or by its own override) is not deblocked.
    if (!Slice.DeblockingDisabled) {
        // Vertical edges of the whole plane come first, because the horizontal pass takes their
        // filtered samples as its input; swapping the two changes the picture.
        FilterEdges(true);
        FilterEdges(false);
        if (HasChroma) {
            FilterChromaEdges(true);
            FilterChromaEdges(false);
        }
    }
    // SAO takes deblocked samples as input, so it has to follow both edge passes.
    ApplySao();
    if (HasChroma) ApplyChromaSao();
    Picture bild;
    bild.Luma = std::make_shared<const Samples>(std::move(Luma));
    if (HasChroma) {
        bild.Cb = std::make_shared<const Samples>(std::move(Cb));
        bild.Cr = std::make_shared<const Samples>(std::move(Cr));
    }
    bild.Width = Width;
    bild.Height = Height;
    bild.ChromaWidth = ChromaWidth;
    bild.ChromaHeight = ChromaHeight;
    bild.BitDepth = BitDepth;
    return bild;
}

// Walks the CTBs in raster order. When Substreams is filled, each row after the first restarts the
// arithmetic decoder at its own start and takes over the contexts saved in the row above.
void HevcPictureDecoder::DecodeCtbs() {
    const bool wellen = !Substreams.empty();
    for (int ry = 0; ry < HeightInCtbs; ++ry) {
        if (wellen && ry > 0) {
            const std::size_t index = static_cast<std::size_t>(ry);
            // Rows beyond the listed entry points continue at the last listed start.
            const std::size_t start = Substreams[std::min(index, Substreams.size() - 1)];
            Cabac = std::make_unique<HevcCabacDecoder>(SliceData, start);
            Contexts = SavedContexts ? std::make_unique<HevcContextModels>(*SavedContexts)
                                     : std::make_unique<HevcContextModels>(Slice.SliceQpY);
            // The QP prediction also restarts from the slice QP in each wavefront row, not from
            // the end of the row above.
            QpYPrev = Slice.SliceQpY;
        }
        for (int rx = 0; rx < WidthInCtbs; ++rx) {
            if (Slice.SaoLuma || Slice.SaoChroma) ParseSao(rx, ry);
            // One QP delta at most is read per CTB; clearing the flag here lets TransformUnit read
            // the next one.
            IsCuQpDeltaCoded = false;
            QpY = QpYPred = QpYPrev;
            CtbY0 = ry << Log2CtbSize;
            CodingQuadtree(rx << Log2CtbSize, CtbY0, Log2CtbSize, 0);
            // The QP left by this CTB predicts the next one, whether or not a delta was coded in
            // it.
            QpYPrev = QpY;
            CtbQp[static_cast<std::size_t>(ry * WidthInCtbs + rx)] = QpY;
            // Saved after the second CTB of a row, or after the only one in a picture one CTB
            // wide. It has to be a copy, as Contexts goes on adapting along the row.
            if (wellen && rx == std::min(1, WidthInCtbs - 1)) SavedContexts = std::make_unique<HevcContextModels>(*Contexts);
            const bool letzter = rx == WidthInCtbs - 1 && ry == HeightInCtbs - 1;
            // The end flag must be set after the last CTB and after no other, so both an early end
            // and a continued slice are refused.
            if ((Cabac->DecodeTerminate() != 0) != letzter) {
                throw UngueltigeDaten("HEVC mit mehreren Slice-Segmenten wird nicht unterstuetzt.");
            }
        }
    }
}

// Splits a square down to its coding units, visiting the quadrants in the order top left, top
// right, bottom left, bottom right.
void HevcPictureDecoder::CodingQuadtree(int x0, int y0, int log2, int tiefe) {
    const int groesse = 1 << log2;
    bool teilen;
    if (log2 > Sps.Log2MinCbSize) {
        if (x0 + groesse <= Width && y0 + groesse <= Height) {
            int inc = 0;
            // The context index counts the left and upper neighbours that were split deeper than
            // this level, giving 0, 1 or 2.
            if (x0 > 0 && CodingDepths[Block4(x0 - 1, y0)] > tiefe) ++inc;
            if (y0 > 0 && CodingDepths[Block4(x0, y0 - 1)] > tiefe) ++inc;
            teilen = Decision(M::SplitCuFlag, inc) != 0;
        } else {
            // A block reaching over the picture edge is split without a flag in the stream: at
            // width 72 the 64-sample CTB at x = 64 is divided until blocks of 8 fit.
            teilen = true;
        }
    } else {
        teilen = false;
    }
    if (!teilen) {
        CodingUnit(x0, y0, log2, tiefe);
        return;
    }
    const int h = groesse / 2;
    for (int i = 0; i < 4; ++i) {
        const int x = x0 + (i & 1) * h;
        const int y = y0 + (i >> 1) * h;
        // Quadrants wholly outside the picture have no syntax, so descending into them would read
        // bits of the next block.
        if (x < Width && y < Height) CodingQuadtree(x, y, log2 - 1, tiefe + 1);
    }
}

// Reads one unit's prediction modes, records them for its later neighbours and hands over to
// TransformTree for residual and reconstruction.
void HevcPictureDecoder::CodingUnit(int x0, int y0, int log2, int tiefe) {
    const int groesse = 1 << log2;
    const int xEnde = std::min(x0 + groesse, Width);
    const int yEnde = std::min(y0 + groesse, Height);
    for (int y = y0; y < yEnde; y += 4)
        for (int x = x0; x < xEnde; x += 4) CodingDepths[Block4(x, y)] = static_cast<std::uint8_t>(tiefe);
    // The partition flag is present only at the minimum size, so it must not be read for larger
    // units; 0 means four partitions.
    if (log2 == Sps.Log2MinCbSize && Decision(M::PartMode, 0) == 0) {
        throw UngueltigeDaten("HEVC-Intra mit NxN-Aufteilung (part_mode) wird nicht unterstuetzt.");
    }
    const bool ausListe = Decision(M::PrevIntraLumaPredFlag, 0) != 0;
    int mpmIdx = 0;
    int rest = 0;
    // The candidate index is a truncated unary code: bits 0, 10 and 11 give 0, 1 and 2, with no
    // closing zero after the second 1.
    if (ausListe) {
        while (mpmIdx < 2 && Cabac->DecodeBypass() != 0) ++mpmIdx;
    } else {
        // Five bits cover the 32 modes that remain of 35 once the three candidates are taken out.
        rest = static_cast<int>(HevcResidualCoding::DecodeBypassBits(*Cabac, 5));
    }
    // A neighbour outside the picture, not yet reconstructed, or above the current CTB row counts
    // as DC, mode 1.
    auto kandidat = [&](int x, int y, bool oben) {
        if (x < 0 || y < 0 || (oben && y < CtbY0)) return 1;
        if (!LumaReconstructed[Block4(x, y)]) return 1;
        return static_cast<int>(IntraModes[Block4(x, y)]);
    };
    const auto liste = HevcIntraMode::BuildCandidateList(kandidat(x0 - 1, y0, false), kandidat(x0, y0 - 1, true));
    const int modus = HevcIntraMode::DeriveLuma(liste, ausListe, mpmIdx, rest);
    for (int y = y0; y < yEnde; y += 4)
        for (int x = x0; x < xEnde; x += 4) IntraModes[Block4(x, y)] = static_cast<std::uint8_t>(modus);
    if (HasChroma) {
        // A first bin of 0 keeps 4, the luma mode; otherwise two bypass bits choose one of the
        // other four entries.
        int auswahl = 4;
        if (Decision(M::IntraChromaPredMode, 0) != 0) auswahl = static_cast<int>(HevcResidualCoding::DecodeBypassBits(*Cabac, 2));
        ChromaMode = HevcIntraMode::DeriveChroma(auswahl, modus);
        // The 4:2:2 mapping comes last, so it also applies to a mode copied from luma and to the
        // substitute 34.
        if (Is422) ChromaMode = HevcIntraMode::MapChroma422(ChromaMode);
    }
    // Passing 1 for the parent chroma flags stands for a root whose own flags are still to be
    // read.
    TransformTree(x0, y0, x0, y0, log2, 0, 0, 1, 1, modus);
    // The unit's QpY is the one in force after its transform tree: the predicted QP until the
    // CTB's delta is coded, the coded one from then on.
    for (int y = y0; y < yEnde; y += 4)
        for (int x = x0; x < xEnde; x += 4) CuQp[Block4(x, y)] = static_cast<std::int8_t>(QpY);
}

void HevcPictureDecoder::TransformTree(int x0, int y0, int xBase, int yBase, int log2, int tiefe, int blkIdx, int elternCb,
                                       int elternCr, int lumaModus) {
    bool teilen;
    // The split flag is read only where both outcomes are possible; otherwise a block above the
    // largest transform size splits and the others stay whole.
    if (log2 <= Sps.Log2MaxTbSize && log2 > Sps.Log2MinTbSize && tiefe < Sps.MaxTransformHierarchyDepthIntra) {
        teilen = Decision(M::SplitTransformFlag, 5 - log2) != 0;
    } else {
        teilen = log2 > Sps.Log2MaxTbSize;
    }
    int cbfCb = 0;
    int cbfCr = 0;
    if (HasChroma && (log2 > 2 || Is444)) {
        // In 4:2:2 a chroma area is two squares, one above the other, so a second flag goes into
        // bit 1. An 8x8 luma block needs it even when split, because its chroma is not divided
        // further.
        const bool zweite = Is422 && (!teilen || log2 == 3);
        if (tiefe == 0 || elternCb != 0) {
            cbfCb = Decision(M::CbfChroma, tiefe);
            if (zweite) cbfCb |= Decision(M::CbfChroma, tiefe) << 1;
        }
        if (tiefe == 0 || elternCr != 0) {
            cbfCr = Decision(M::CbfChroma, tiefe);
            if (zweite) cbfCr |= Decision(M::CbfChroma, tiefe) << 1;
        }
    } else if (HasChroma) {
        // Luma blocks of 4x4 read no chroma flags in subsampled formats; they inherit the
        // parent's, which TransformUnit uses at the fourth block.
        cbfCb = elternCb;
        cbfCr = elternCr;
    }
    if (teilen) {
        const int h = 1 << (log2 - 1);
        for (int i = 0; i < 4; ++i) {
            TransformTree(x0 + (i & 1) * h, y0 + (i >> 1) * h, x0, y0, log2 - 1, tiefe + 1, i, cbfCb, cbfCr, lumaModus);
        }
        return;
    }
    const bool cbfLuma = Decision(M::CbfLuma, tiefe == 0 ? 1 : 0) != 0;
    TransformUnit(x0, y0, xBase, yBase, log2, blkIdx, cbfLuma, cbfCb, cbfCr, lumaModus);
}

// Wraps the sum into -qpBdOffset to 51: at 8 bits 50 + 5 gives 107 % 52 = 3, and at 10 bits -10 -
// 5 gives 61 % 64 - 12 = 49.
int HevcPictureDecoder::QpAusDelta(int qpPred, int delta, int qpBdOffset) {
    const std::int64_t wert = (static_cast<std::int64_t>(qpPred) + delta + 52 + 2 * qpBdOffset) % (52 + qpBdOffset);
    // A delta far outside its range (invalid data) must not leave the QP range either.
    return static_cast<int>((wert + (52 + qpBdOffset)) % (52 + qpBdOffset)) - qpBdOffset;
}

void HevcPictureDecoder::TransformUnit(int x0, int y0, int xBase, int yBase, int log2, int blkIdx, bool cbfLuma, int cbfCb,
                                       int cbfCr, int lumaModus) {
    // The delta precedes the first residual of the CTB. Inherited chroma flags count too, so the
    // first 4x4 luma block may read it although the chroma levels follow only with the fourth.
    if ((cbfLuma || cbfCb != 0 || cbfCr != 0) && Pps.CuQpDeltaEnabled && !IsCuQpDeltaCoded) {
        QpY = QpAusDelta(QpYPred, HevcResidualCoding::DecodeCuQpDeltaAbs(Cabac.get(), Contexts.get()), QpBdOffset);
        IsCuQpDeltaCoded = true;
    }
    const int n = 1 << log2;
    MarkTransformEdges(x0, y0, n);
    if (cbfLuma) {
        bool skip = false;
        std::int32_t stufen[32 * 32];
        // Clears just the n * n levels in use, 256 for log2 = 4, since the array itself is
        // uninitialised.
        std::fill_n(stufen, std::size_t{1} << (2 * std::clamp(log2, 2, 5)), 0);
        HevcResidualCoding::DecodeResidualInto(Cabac.get(), Contexts.get(), log2, 0,
                                               HevcResidualCoding::ScanIndex(log2, lumaModus, false, false),
                                               Pps.SignDataHidingEnabled, Pps.TransformSkipEnabled, skip, stufen);
        ReconstructLumaBlock(x0, y0, n, lumaModus, stufen, skip);
    } else {
        // A block without levels still has to be predicted, because later blocks take their
        // reference samples from it.
        ReconstructLumaBlock(x0, y0, n, lumaModus, nullptr, false);
    }
    if (!HasChroma) return;
    if (Is444) {
        ReconstructChromaPair(x0, y0, n, log2, cbfCb, cbfCr);
    } else if (log2 > 2) {
        ReconstructChromaPair(x0 / SubWidthC, y0 / SubHeightC, n / 2, log2 - 1, cbfCb, cbfCr);
    } else if (blkIdx == 3) {
        // Four 4x4 luma blocks share one chroma area, rebuilt once after the last of them and
        // placed by the parent's corner, not by this block's own.
        ReconstructChromaPair(xBase / SubWidthC, yBase / SubHeightC, 4, 2, cbfCb, cbfCr);
    }
}

}  // namespace orvane::bilder::hevc
