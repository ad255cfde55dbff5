// What the picture decoder refuses up front, on small parameter sets written by the test.
#include <gtest/gtest.h>

#include "HevcBits.h"
#include "bilder/hevc/HevcPictureDecoder.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"

using namespace orvane::bilder::hevc;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::Bytes;
using orvane::plattform::UngueltigeDaten;

namespace {

std::string Fehler(const Bytes& sps, const Bytes& pps, const Bytes& slice) {
    try {
        HevcPictureDecoder::DecodePicture(&sps, &pps, &slice);
    } catch (const orvane::plattform::Fehler& f) {
        return f.what();
    }
    return "(kein Fehler)";
}

// Slice data for a 16x16 picture with one 16x16 CTB: split_cu 0 is not read at the minimum
// size 16, part_mode 1, prev_intra_luma_pred_flag 1 with mpm_idx 0 (planar), chroma mode 0 bin,
// split_transform 0, cbf_cb 0, cbf_cr 0, cbf_luma 0, end_of_slice_segment_flag 1.
Bytes EinCtb(int endeBin = 1) {
    HevcContextModels ctx(26);
    HevcCabacEncoder e;
    e.Decision(ctx.At(HevcContextModels::PartMode, 0), 1);
    e.Decision(ctx.At(HevcContextModels::PrevIntraLumaPredFlag, 0), 1);
    e.Bypass(0);
    e.Decision(ctx.At(HevcContextModels::IntraChromaPredMode, 0), 0);
    e.Decision(ctx.At(HevcContextModels::SplitTransformFlag, 1), 0);
    e.Decision(ctx.At(HevcContextModels::CbfChroma, 0), 0);
    e.Decision(ctx.At(HevcContextModels::CbfChroma, 0), 0);
    e.Decision(ctx.At(HevcContextModels::CbfLuma, 1), 0);
    e.Terminate(endeBin);
    if (endeBin == 0) e.Terminate(1);
    return e.Bytes();
}

}  // namespace

TEST(HevcPictureDecoderTest, EinCtbOhneResiduumIstFlach) {
    const HevcSpsWerte klein{.Breite = 16, .Hoehe = 16, .Log2MinCbMinus3 = 1, .Log2DiffCtb = 0};
    const auto sps = HevcSps(klein);
    const auto pps = HevcPps({});
    const auto slice = HevcSlice(2, {}, EinCtb());
    const auto bild = HevcPictureDecoder::DecodePicture(&sps, &pps, &slice);
    EXPECT_EQ(bild.Width, 16);
    EXPECT_EQ(bild.ChromaWidth, 8);
    EXPECT_EQ(*bild.Luma, HevcPictureDecoder::Samples(256, 128));
    EXPECT_EQ(*bild.Cr, HevcPictureDecoder::Samples(64, 128));
}

TEST(HevcPictureDecoderTest, VerweigertAusserhalbDerTeilmenge) {
    const HevcSpsWerte klein{.Breite = 16, .Hoehe = 16, .Log2MinCbMinus3 = 1, .Log2DiffCtb = 0};
    const auto sps = HevcSps(klein);
    const auto pps = HevcPps({});
    const auto slice = HevcSlice(2, {}, EinCtb());
    struct Fall {
        Bytes sps, pps, slice;
        std::string meldung;
    };
    const Fall faelle[] = {
        {HevcSps({.Breite = 8001, .Hoehe = 8000}), pps, slice,
         "HEVC-Bild ist zu gross: 8001x8000 Pixel ueberschreitet die Grenze von 64000000 Pixeln."},
        {sps, pps, HevcSlice(1, {}, EinCtb()), "Nur I-Slices werden unterstuetzt."},
        {HevcSps({.Breite = 16, .Hoehe = 16, .BitDepthMinus8 = 4, .Log2MinCbMinus3 = 1, .Log2DiffCtb = 0}), pps, slice,
         "HEVC mit 12/12 Bit wird nicht unterstuetzt (nur 8 oder 10 Bit, Helligkeit und Farbe gleich tief)."},
        {HevcSps({.Breite = 16, .Hoehe = 16, .Log2MinCbMinus3 = 1, .Log2DiffCtb = 0, .Pcm = true}), pps, slice,
         "HEVC mit PCM-Bloecken wird nicht unterstuetzt."},
        {sps, HevcPps({.Kacheln = true}), HevcSlice(2, {}, EinCtb(), true), "HEVC mit Kacheln (tiles) wird nicht unterstuetzt."},
        {HevcSps({.Breite = 16, .Hoehe = 16, .Log2MinCbMinus3 = 1, .Log2DiffCtb = 0, .ScalingList = true}), pps, slice,
         "HEVC mit Skalierungslisten (scaling_list) wird nicht unterstuetzt."},
        {sps, HevcPps({.TransquantBypass = true}), slice,
         "HEVC mit verlustfreien Bloecken (transquant_bypass) wird nicht unterstuetzt."},
        {sps, HevcPps({.CuQpDeltaDepth = 1}), slice, "HEVC mit Quantisierungsgruppen kleiner als ein CTB wird nicht unterstuetzt."},
        // The slice ends before its last CTB, or runs past it.
        {HevcSps({.Breite = 32, .Hoehe = 16, .Log2MinCbMinus3 = 1, .Log2DiffCtb = 0}), pps, slice,
         "HEVC mit mehreren Slice-Segmenten wird nicht unterstuetzt."},
        {sps, pps, HevcSlice(2, {}, EinCtb(0)), "HEVC mit mehreren Slice-Segmenten wird nicht unterstuetzt."},
        // Substream starts beyond the slice data are invalid, not clamped.
        {HevcSps({.Breite = 16, .Hoehe = 32, .Log2MinCbMinus3 = 1, .Log2DiffCtb = 0}), HevcPps({.Wellen = true}),
         HevcSlice(2, {500}, EinCtb(), true), "HEVC: Substream beginnt hinter dem Ende der Slice-Daten."},
    };
    for (const auto& f : faelle) EXPECT_EQ(Fehler(f.sps, f.pps, f.slice), f.meldung);
    const auto tqb = HevcPps({.TransquantBypass = true});
    EXPECT_THROW(HevcPictureDecoder::DecodePicture(&sps, &tqb, &slice), UngueltigeDaten);
    EXPECT_EQ(Meldung<orvane::plattform::ArgumentFehler>([&] { HevcPictureDecoder::DecodePicture(&sps, &pps, nullptr); }),
              "sliceNal darf nicht null sein.");
}

namespace {

// One 16x16 CTB split into four 8x8 planar coding units without residuals. `splitInc` is the
// split_cu_flag context the decoder derives from the neighbours' depths.
void VierCus(HevcCabacEncoder& e, HevcContextModels& ctx, int splitInc) {
    e.Decision(ctx.At(HevcContextModels::SplitCuFlag, splitInc), 1);
    for (int i = 0; i < 4; ++i) {
        e.Decision(ctx.At(HevcContextModels::PartMode, 0), 1);
        e.Decision(ctx.At(HevcContextModels::PrevIntraLumaPredFlag, 0), 1);
        e.Bypass(0);
        e.Decision(ctx.At(HevcContextModels::IntraChromaPredMode, 0), 0);
        e.Decision(ctx.At(HevcContextModels::SplitTransformFlag, 2), 0);
        e.Decision(ctx.At(HevcContextModels::CbfChroma, 0), 0);
        e.Decision(ctx.At(HevcContextModels::CbfChroma, 0), 0);
        e.Decision(ctx.At(HevcContextModels::CbfLuma, 1), 0);
    }
}

// A picture one CTB wide and two rows high in two wavefront substreams; the second row starts
// from the contexts stored after the first row's only CTB, or from fresh ones.
Bytes WellenSlice(bool gespeichert) {
    HevcContextModels ctx(26);
    HevcCabacEncoder zeile0;
    VierCus(zeile0, ctx, 0);
    zeile0.Terminate(0);
    zeile0.Terminate(1);  // end_of_subset_one_bit
    HevcContextModels zweite = gespeichert ? ctx : HevcContextModels(26);
    HevcCabacEncoder zeile1;
    VierCus(zeile1, zweite, 1);
    zeile1.Terminate(1);
    Bytes daten = zeile0.Bytes();
    daten.insert(daten.end(), zeile1.Bytes().begin(), zeile1.Bytes().end());
    return HevcSlice(2, {static_cast<std::uint32_t>(zeile0.Bytes().size() - 1)}, daten, true);
}

}  // namespace

TEST(HevcPictureDecoderTest, EinCtbBreiteWellenNehmenGespeicherteKontexte) {
    const auto sps = HevcSps({.Breite = 16, .Hoehe = 32, .Log2MinCbMinus3 = 0, .Log2DiffCtb = 1});
    const auto pps = HevcPps({.Wellen = true});
    const auto slice = WellenSlice(true);
    const auto bild = HevcPictureDecoder::DecodePicture(&sps, &pps, &slice);
    EXPECT_EQ(*bild.Luma, HevcPictureDecoder::Samples(16 * 32, 128));
    // The same second row coded from fresh contexts no longer decodes as four coding units.
    const auto frisch = WellenSlice(false);
    EXPECT_NE(Fehler(sps, pps, frisch), "(kein Fehler)");
}
