// The HEVC picture decoder against libde265's decode of x265 frames (see
// tests/daten/bilder/hevc/erzeuge.sh).
#include <gtest/gtest.h>

#include "Bildbau.h"
#include "HevcBits.h"
#include "HevcStrom.h"
#include "bilder/hevc/HevcBitReader.h"
#include "bilder/hevc/HevcNal.h"
#include "bilder/hevc/HevcPictureDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::bilder::hevc::HevcPictureDecoder;

namespace {

HevcPictureDecoder::Picture Dekodiere(const std::string& name) {
    const auto e = HevcBild(Lies(Fixtur("hevc", name + ".hevc")));
    return HevcPictureDecoder::DecodePicture(&e.Sps, &e.Pps, &e.Slice);
}

// Compares one plane, cropped to the reference's size, with the raw reference samples at `pos`.
void VergleicheEbene(const HevcPictureDecoder::Samples& ebene, int breite, int w, int h, const Bytes& ref, std::size_t& pos,
                     int bytes, const std::string& was) {
    int falsch = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x, pos += static_cast<std::size_t>(bytes)) {
            ASSERT_LE(pos + static_cast<std::size_t>(bytes), ref.size()) << was;
            const int soll = bytes == 1 ? ref[pos] : ref[pos] | (ref[pos + 1] << 8);
            const int ist = ebene[static_cast<std::size_t>(y * breite + x)];
            if (ist != soll && falsch++ == 0) ADD_FAILURE() << was << " bei (" << x << ", " << y << "): " << ist << " statt " << soll;
        }
    }
    EXPECT_EQ(falsch, 0) << was;
}

}  // namespace

TEST(HevcFixturenTest, JedesBildGleichtLibde265) {
    struct Fall {
        const char* name;
        int breite, hoehe, teilerX, teilerY;  // teiler 0: no chroma
    };
    const Fall faelle[] = {
        {"ctu16", 64, 48, 2, 2},     {"ctu32", 96, 64, 2, 2},    {"ctu64", 136, 72, 2, 2},
        {"ohne-wpp", 64, 64, 2, 2},  {"tskip", 48, 32, 2, 2},    {"cbqp", 64, 32, 2, 2},
        {"zehn-bit", 64, 48, 2, 2},  {"grau", 48, 40, 0, 0},     {"yuv422", 48, 32, 2, 1},
        {"yuv444", 48, 32, 1, 1},    {"ungerade", 38, 22, 2, 2}, {"ungerade-444", 37, 23, 1, 1},
        {"schmal", 16, 80, 2, 2},    {"qp-delta", 64, 64, 2, 2}, {"kante", 104, 72, 2, 2},
        {"zehn-bit-422", 48, 32, 2, 1}, {"zehn-bit-444", 48, 32, 1, 1},
    };
    // Each again with deblocking and SAO, and three with deblocking offsets.
    std::vector<std::pair<std::string, Fall>> alle;
    for (const auto& f : faelle) {
        alle.emplace_back(f.name, f);
        alle.emplace_back(std::string(f.name) + "-gefiltert", f);
    }
    for (const char* name : {"ctu32", "zehn-bit", "yuv444"}) {
        const auto* f = std::find_if(std::begin(faelle), std::end(faelle), [&](const Fall& g) { return g.name == std::string(name); });
        alle.emplace_back(std::string(name) + "-versatz", *f);
    }
    alle.emplace_back("qp-vorher", Fall{"qp-vorher", 128, 128, 2, 2});
    // Smooth pictures, whose luma edges deblocking changes.
    for (const char* name : {"glatt-gefiltert", "glatt-versatz", "glatt-zehn-bit"}) alle.emplace_back(name, Fall{name, 64, 64, 2, 2});
    for (const auto& [name, f] : alle) {
        SCOPED_TRACE(name);
        HevcPictureDecoder::Picture bild;
        try {
            bild = Dekodiere(name);
        } catch (const std::exception& fehler) {
            ADD_FAILURE() << fehler.what();
            continue;
        }
        const auto ref = Lies(Fixtur("hevc", name + ".yuv"));
        const int bytes = bild.BitDepth > 8 ? 2 : 1;
        std::size_t pos = 0;
        VergleicheEbene(*bild.Luma, bild.Width, f.breite, f.hoehe, ref, pos, bytes, "Y");
        if (f.teilerX != 0) {
            const int cw = (f.breite + f.teilerX - 1) / f.teilerX;
            const int ch = (f.hoehe + f.teilerY - 1) / f.teilerY;
            VergleicheEbene(*bild.Cb, bild.ChromaWidth, cw, ch, ref, pos, bytes, "Cb");
            VergleicheEbene(*bild.Cr, bild.ChromaWidth, cw, ch, ref, pos, bytes, "Cr");
        } else {
            EXPECT_EQ(bild.Cb, nullptr);
        }
        EXPECT_EQ(pos, ref.size());
    }
}

TEST(HevcFixturenTest, AusserhalbDerTeilmengeKlareMeldungen) {
    struct Fall {
        const char* name;
        int bild;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"p-slice", 1, "Nur I-Slices werden unterstuetzt."},
        {"zwoelf-bit", 0, "HEVC mit 12/12 Bit wird nicht unterstuetzt (nur 8 oder 10 Bit, Helligkeit und Farbe gleich tief)."},
        {"tu32", 0, "Keine HEVC-Transformmatrix fuer Groesse 32 (DST=False)."},
        {"nxn", 0, "HEVC-Intra mit NxN-Aufteilung (part_mode) wird nicht unterstuetzt."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto e = HevcBild(Lies(Fixtur("hevc", std::string(f.name) + ".hevc")), f.bild);
        ASSERT_FALSE(e.Slice.empty());
        try {
            HevcPictureDecoder::DecodePicture(&e.Sps, &e.Pps, &e.Slice);
            ADD_FAILURE() << "dekodiert";
        } catch (const orvane::plattform::UngueltigeDaten& fehler) {
            EXPECT_STREQ(fehler.what(), f.meldung);
        }
    }
}

namespace {

// Copies syntax elements from an RBSP to a writer, so a test can change single fields.
struct Kopie {
    orvane::bilder::hevc::HevcBitReader& r;
    HevcBitWriter& w;
    std::uint32_t U(int n) {
        const auto v = r.ReadBits(n);
        w.U(n, v);
        return v;
    }
    std::uint32_t Ue() {
        const auto v = r.ReadUe();
        w.Ue(v);
        return v;
    }
    std::int32_t Se() {
        const auto v = r.ReadSe();
        w.Se(v);
        return v;
    }
};

Bytes Rbsp(const Bytes& nal) { return orvane::bilder::hevc::HevcNal::RemoveEmulationPrevention(nal.data() + 2, nal.size() - 2); }

// Emulation prevention for a written NAL unit (7.4.2), header kept.
Bytes MitEmulationPrevention(const Bytes& nal) {
    Bytes aus(nal.begin(), nal.begin() + 2);
    int nullen = 0;
    for (std::size_t i = 2; i < nal.size(); ++i) {
        if (nullen >= 2 && nal[i] <= 3) {
            aus.push_back(3);
            nullen = 0;
        }
        aus.push_back(nal[i]);
        nullen = nal[i] == 0 ? nullen + 1 : 0;
    }
    return aus;
}

// Copies a slice header's entry points, then gives the written header with the original slice
// data behind it as a NAL unit of the original type.
Bytes SliceEnde(Kopie& ks, HevcBitWriter& ws, const orvane::bilder::hevc::HevcPictureParameterSet& pps,
                std::uint8_t kopfbyte, const Bytes& sliceRbsp, std::size_t datenAb) {
    if (pps.EntropyCodingSyncEnabled) {
        const auto anzahl = ks.Ue();
        if (anzahl > 0) {
            const int bits = static_cast<int>(ks.Ue()) + 1;
            for (std::uint32_t i = 0; i < anzahl; ++i) ks.U(bits);
        }
    }
    ws.Ende();
    Bytes nal = ws.Nal((kopfbyte >> 1) & 0x3F);
    nal.insert(nal.end(), sliceRbsp.begin() + static_cast<std::ptrdiff_t>(datenAb), sliceRbsp.end());
    return MitEmulationPrevention(nal);
}

}  // namespace

// The same chroma offsets once in the PPS (as x265 wrote them) and once moved into the slice
// header must decode alike: reconstruction adds the slice offsets to the PPS offsets.
TEST(HevcFixturenTest, ChromaVersatzImSliceKopfZaehlt) {
    using namespace orvane::bilder::hevc;
    const auto e = HevcBild(Lies(Fixtur("hevc", "cbqp.hevc")));
    const auto sps = HevcSequenceParameterSet::Parse(e.Sps.data(), e.Sps.size());
    const auto pps = HevcPictureParameterSet::Parse(e.Pps.data(), e.Pps.size());
    const auto kopf = HevcSliceHeader::Parse(e.Slice.data(), e.Slice.size(), &sps, &pps);
    ASSERT_EQ(pps.CbQpOffset, 3);
    ASSERT_EQ(pps.CrQpOffset, -2);
    ASSERT_FALSE(pps.SliceChromaQpOffsetsPresent || pps.TilesEnabled || sps.SampleAdaptiveOffsetEnabled ||
                 pps.DeblockingOverrideEnabled || pps.SliceSegmentHeaderExtensionPresent);

    const auto ppsRbsp = std::make_shared<const Bytes>(Rbsp(e.Pps));
    HevcBitReader r(ppsRbsp);
    HevcBitWriter w;
    Kopie k{r, w};
    k.Ue(), k.Ue(), k.U(1), k.U(1), k.U(3), k.U(1), k.U(1), k.Ue(), k.Ue(), k.Se(), k.U(1), k.U(1);
    if (k.U(1)) k.Ue();
    r.ReadSe(), r.ReadSe(), r.ReadBit();
    w.Se(0), w.Se(0), w.U(1, 1);
    // The rest up to the stop bit stays as it is.
    std::size_t stopp = ppsRbsp->size() * 8 - 1;
    while (((*ppsRbsp)[stopp / 8] >> (7 - stopp % 8) & 1) == 0) --stopp;
    while (r.Position() < stopp) k.U(1);
    w.Ende();
    const Bytes neuePps = MitEmulationPrevention(w.Nal(34));

    const auto sliceRbsp = std::make_shared<const Bytes>(Rbsp(e.Slice));
    HevcBitReader rs(sliceRbsp);
    HevcBitWriter ws;
    Kopie ks{rs, ws};
    ks.U(1), ks.U(1), ks.Ue();
    ks.U(pps.NumExtraSliceHeaderBits);
    ks.Ue();
    if (pps.OutputFlagPresent) ks.U(1);
    ks.Se();
    ws.Se(3), ws.Se(-2);
    const Bytes neuerSlice = SliceEnde(ks, ws, pps, e.Slice[0], *sliceRbsp, static_cast<std::size_t>(kopf.CabacDataByteOffset));

    const auto geaendert = HevcPictureDecoder::DecodePicture(&e.Sps, &neuePps, &neuerSlice);
    const auto original = HevcPictureDecoder::DecodePicture(&e.Sps, &e.Pps, &e.Slice);
    EXPECT_EQ(*geaendert.Luma, *original.Luma);
    EXPECT_EQ(*geaendert.Cb, *original.Cb);
    EXPECT_EQ(*geaendert.Cr, *original.Cr);
}

// The slice's own deblocking switch and offsets: with a PPS that allows the slice to override
// them, a slice that switches deblocking off decodes like a PPS that does, and a slice's own
// offsets replace the PPS's.
TEST(HevcFixturenTest, SliceSchaltetDeblockingUndSetztVersatz) {
    using namespace orvane::bilder::hevc;
    const auto e = HevcBild(Lies(Fixtur("hevc", "glatt-gefiltert.hevc")));
    const auto sps = HevcSequenceParameterSet::Parse(e.Sps.data(), e.Sps.size());
    const auto pps = HevcPictureParameterSet::Parse(e.Pps.data(), e.Pps.size());
    const auto kopf = HevcSliceHeader::Parse(e.Slice.data(), e.Slice.size(), &sps, &pps);
    ASSERT_FALSE(pps.DeblockingDisabled || pps.DeblockingOverrideEnabled);
    ASSERT_FALSE(pps.SliceChromaQpOffsetsPresent || pps.TilesEnabled || pps.OutputFlagPresent ||
                 pps.SliceSegmentHeaderExtensionPresent);
    ASSERT_TRUE(sps.SampleAdaptiveOffsetEnabled && sps.ChromaFormatIdc != 0);

    // The PPS with its deblocking control replaced.
    const auto ppsRbsp = std::make_shared<const Bytes>(Rbsp(e.Pps));
    bool ueberSlices = false;
    auto neuePps = [&](bool aendern, bool aus, int beta, int tc) {
        HevcBitReader r(ppsRbsp);
        HevcBitWriter w;
        Kopie k{r, w};
        k.Ue(), k.Ue(), k.U(1), k.U(1), k.U(3), k.U(1), k.U(1), k.Ue(), k.Ue(), k.Se(), k.U(1), k.U(1);
        if (k.U(1)) k.Ue();
        k.Se(), k.Se(), k.U(1), k.U(1), k.U(1), k.U(1), k.U(1), k.U(1);
        ueberSlices = k.U(1) != 0;
        if (r.ReadBit()) {
            r.ReadBit();
            if (!r.ReadBit()) r.ReadSe(), r.ReadSe();
        }
        w.U(1, 1), w.U(1, aendern ? 1 : 0), w.U(1, aus ? 1 : 0);
        if (!aus) w.Se(beta), w.Se(tc);
        std::size_t stopp = ppsRbsp->size() * 8 - 1;
        while (((*ppsRbsp)[stopp / 8] >> (7 - stopp % 8) & 1) == 0) --stopp;
        while (r.Position() < stopp) k.U(1);
        w.Ende();
        return MitEmulationPrevention(w.Nal(34));
    };
    const Bytes ppsAus = neuePps(false, true, 0, 0);
    const Bytes ppsAenderbar = neuePps(true, false, 3, 3);
    const auto geaendertePps = HevcPictureParameterSet::Parse(ppsAenderbar.data(), ppsAenderbar.size());
    ASSERT_TRUE(geaendertePps.DeblockingOverrideEnabled);
    EXPECT_EQ(geaendertePps.BetaOffsetDiv2, 3);
    EXPECT_EQ(geaendertePps.TcOffsetDiv2, 3);

    const auto sliceRbsp = std::make_shared<const Bytes>(Rbsp(e.Slice));
    // The slice for a PPS without (Keine) or with deblocking override, then without one, switched
    // off or with its own offsets.
    enum Art { Keine, Ohne, Aus, Eigene };
    auto slice = [&](Art art, int beta, int tc) {
        HevcBitReader rs(sliceRbsp);
        HevcBitWriter ws;
        Kopie ks{rs, ws};
        ks.U(1), ks.U(1), ks.Ue();
        ks.U(pps.NumExtraSliceHeaderBits);
        ks.Ue();
        const bool sao = (ks.U(1) | ks.U(1)) != 0;
        ks.Se();
        if (ueberSlices) rs.ReadBit();
        if (art != Keine) ws.U(1, art == Ohne ? 0 : 1);
        if (art == Aus || art == Eigene) ws.U(1, art == Aus ? 1 : 0);
        if (art == Eigene) ws.Se(beta), ws.Se(tc);
        if (ueberSlices) ws.U(1, 0);  // present: SAO is on in every slice here
        EXPECT_TRUE(sao);
        return SliceEnde(ks, ws, pps, e.Slice[0], *sliceRbsp, static_cast<std::size_t>(kopf.CabacDataByteOffset));
    };
    const auto aus = slice(Aus, 0, 0);
    EXPECT_TRUE(HevcSliceHeader::Parse(aus.data(), aus.size(), &sps, &geaendertePps).DeblockingDisabled);
    const auto eigene = slice(Eigene, -3, 2);
    const auto eigenerKopf = HevcSliceHeader::Parse(eigene.data(), eigene.size(), &sps, &geaendertePps);
    EXPECT_FALSE(eigenerKopf.DeblockingDisabled);
    EXPECT_EQ(eigenerKopf.BetaOffsetDiv2, -3);
    EXPECT_EQ(eigenerKopf.TcOffsetDiv2, 2);

    auto luma = [&](const Bytes& p, const Bytes& s) { return *HevcPictureDecoder::DecodePicture(&e.Sps, &p, &s).Luma; };
    const auto original = luma(e.Pps, e.Slice);
    const auto ohneDeblocking = luma(ppsAus, slice(Keine, 0, 0));
    EXPECT_NE(ohneDeblocking, original);
    EXPECT_EQ(luma(ppsAenderbar, aus), ohneDeblocking);
    // No override: the PPS's offsets; an override with offsets 0 gives the original back.
    const auto ppsVersatz = luma(ppsAenderbar, slice(Ohne, 0, 0));
    EXPECT_NE(ppsVersatz, original);
    EXPECT_EQ(luma(ppsAenderbar, slice(Eigene, 0, 0)), original);
    const auto sliceVersatz = luma(ppsAenderbar, eigene);
    EXPECT_NE(sliceVersatz, original);
    EXPECT_NE(sliceVersatz, ppsVersatz);
}

// Deblocking takes QpY per coding unit: the flat unit at the left of the second CTB row comes
// before the CTB's coded delta and keeps the predicted QP (that of the row's previous CTB);
// taking the CTB's QP there instead no longer matches the reference planes above.
TEST(HevcFixturenTest, QpJeCodiereinheit) {
    const auto e = HevcBild(Lies(Fixtur("hevc", "qp-vorher.hevc")));
    auto decoder = HevcPictureDecoder::Build(&e.Sps, &e.Pps, &e.Slice);
    decoder->DecodeAndFilter();
    EXPECT_EQ(decoder->QpAt(0, 64), 32);
    EXPECT_EQ(decoder->QpAt(15, 79), 32);
    EXPECT_EQ(decoder->QpAt(16, 64), 25);
    EXPECT_THROW(decoder->QpAt(128, 0), orvane::plattform::BereichsFehler);
}
