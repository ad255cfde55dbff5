// The pieces of the JPEG 2000 decoder on built inputs: geometry, rounding, the MQ coder, packet
// headers, progression orders, codestream checks and the limits that protect the decoder.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Bildbau.h"
#include "bilder/jpeg2000/Jpeg2000Ebcot.h"
#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"
#include "bilder/jpeg2000/Jpeg2000PacketBitReader.h"
#include "bilder/jpeg2000/Jpeg2000Progression.h"
#include "bilder/jpeg2000/Jpeg2000QcdParser.h"
#include "bilder/jpeg2000/Jpeg2000Quantization.h"
#include "bilder/jpeg2000/MqDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder::jpeg2000;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

namespace {

// Writes the low 16 bits, high byte first; higher bits are dropped, so 0x12345 becomes 23 45.
void U16Be(Bytes& aus, std::uint32_t v) { Haenge(aus, {int(v >> 8 & 255), int(v & 255)}); }

// A small codestream: 8-bit components, 64 × 64 code-blocks, reversible, style-0 QCD.
struct Bauplan {
    // The sizes are right and lower edges on the reference grid, so the image width is Xsiz −
    // XOsiz. By default a single tile covers the whole 8 × 8 image.
    std::uint32_t Xsiz = 8, Ysiz = 8, XOsiz = 0, YOsiz = 0, XTsiz = 8, YTsiz = 8, XTOsiz = 0, YTOsiz = 0;
    // The subsampling applies to every component but the first, which stays at full resolution.
    int Komponenten = 1, Unterabtastung = 1;
    int Levels = 0, Layers = 1, Progression = 0, Mct = 0;
    int Scod = 0;
    // The COD length is set apart from Scod and Levels, so a test can make them contradict each
    // other. 12 is the length without precinct sizes.
    int Lcod = 12;
    // Each pair becomes a tile-part of its own. The single zero byte used by default is the header
    // of an empty packet.
    std::vector<std::pair<int, Bytes>> Kacheln{{0, Bytes{0x00}}};  // tile index, data

    // Writes the main header (SOC, SIZ, COD, QCD), then the tile-parts in list order, then EOC.
    // Nothing is checked, so contradictory fields reach the decoder as they are.
    Bytes Baue() const {
        Bytes b{0xFF, 0x4F, 0xFF, 0x51};
        // A segment length counts itself but not the marker before it: 38 fixed bytes and 3 per
        // component, so 41 for one.
        U16Be(b, 38 + 3 * static_cast<std::uint32_t>(Komponenten));
        U16Be(b, 0);
        for (std::uint32_t v : {Xsiz, Ysiz, XOsiz, YOsiz, XTsiz, YTsiz, XTOsiz, YTOsiz}) U32Be(b, v);
        U16Be(b, static_cast<std::uint32_t>(Komponenten));
        for (int c = 0; c < Komponenten; ++c) {
            const int s = c == 0 ? 1 : Unterabtastung;
            // The depth is stored less one and the sign bit is clear, so 7 means unsigned 8-bit
            // samples.
            Haenge(b, {7, s, s});
        }
        Haenge(b, {0xFF, 0x52});
        U16Be(b, static_cast<std::uint32_t>(Lcod));
        // Code-block exponents are stored less 2, so 4 gives 2^6 = 64. The final 1 selects the
        // reversible transform.
        Haenge(b, {Scod, Progression, Layers >> 8, Layers & 255, Mct, Levels, 4, 4, 0, 1});
        // Each extra byte is one precinct size, 0x55 standing for 32 × 32. One is needed per
        // resolution, that is Levels + 1 in all.
        for (int i = 12; i < Lcod; ++i) b.push_back(0x55);
        Haenge(b, {0xFF, 0x5C});
        // Two length bytes, one style byte and one byte for each of the 3 × Levels + 1 subbands: 4
        // without decomposition, 19 for five levels.
        U16Be(b, 3 + 3 * static_cast<std::uint32_t>(Levels) + 1);
        b.push_back(0x40);
        // In style 0 the exponent sits in the upper five bits, so each subband gets exponent 9.
        for (int i = 0; i < 3 * Levels + 1; ++i) b.push_back(9 << 3);
        for (const auto& [index, daten] : Kacheln) {
            Haenge(b, {0xFF, 0x90, 0, 10});
            U16Be(b, static_cast<std::uint32_t>(index));
            // The tile-part length runs from the first byte of the SOT marker: 12 bytes for that
            // segment, 2 for SOD, then the data. One data byte gives 15.
            U32Be(b, static_cast<std::uint32_t>(14 + daten.size()));
            Haenge(b, {0, 1, 0xFF, 0x93});
            Haenge(b, daten);
        }
        Haenge(b, {0xFF, 0xD9});
        return b;
    }
};

// Builds and decodes the plan and returns the error text, or a fixed phrase on success. Just the
// two expected exception types are caught; another type escapes and fails the test.
std::string Fehler(const Bauplan& p) {
    const Bytes b = p.Baue();
    try {
        Jpeg2000ImageDecoder::Decode(b);
    } catch (const UngueltigeDaten& e) {
        return e.what();
    } catch (const NichtUnterstuetzt& e) {
        return e.what();
    }
    return "(kein Fehler)";
}

TEST(Jpeg2000Geometrie, TeilbaenderEinerKachel) {
    const auto b = Jpeg2000Geometry::Subbands(5, 3, 1);
    ASSERT_EQ(b.size(), 4u);
    // Low-pass halves round up and high-pass halves round down: 5 × 3 splits into widths 3 and 2
    // and heights 2 and 1. The offsets place the bands side by side, so HL starts at column 3 and
    // LH at row 2.
    EXPECT_EQ(b[0], (Jpeg2000Band{0, Jpeg2000Subband::LL, 0, 0, 3, 2}));
    EXPECT_EQ(b[1], (Jpeg2000Band{1, Jpeg2000Subband::HL, 3, 0, 2, 2}));
    EXPECT_EQ(b[2], (Jpeg2000Band{1, Jpeg2000Subband::LH, 0, 2, 3, 1}));
    EXPECT_EQ(b[3], (Jpeg2000Band{1, Jpeg2000Subband::HH, 3, 2, 2, 1}));
    EXPECT_EQ(Jpeg2000Geometry::Subbands(5, 3, 0), (std::vector<Jpeg2000Band>{{0, Jpeg2000Subband::LL, 0, 0, 5, 3}}));
    // Resolution 1 joins the four bands again: 3 + 2 columns and 2 + 1 rows.
    EXPECT_EQ(Jpeg2000Geometry::ResolutionExtent(b, 1), (std::pair{5, 3}));
}

TEST(Jpeg2000Rekonstruktion, RundungUndWertebereich) {
    const Jpeg2000Component vorzeichen{8, true, 1, 1}, ohne{8, false, 1, 1};
    EXPECT_EQ(Jpeg2000ImageDecoder::IrreversibleSample(2.5, vorzeichen), 3);
    // Halves are rounded upwards, not away from zero, so −2.5 becomes −2.
    EXPECT_EQ(Jpeg2000ImageDecoder::IrreversibleSample(-2.5, vorzeichen), -2);
    // Signed components keep their negative range; unsigned ones are shifted and clamped.
    EXPECT_EQ(Jpeg2000ImageDecoder::IrreversibleSample(-300.0, vorzeichen), -128);
    EXPECT_EQ(Jpeg2000ImageDecoder::IrreversibleSample(300.0, vorzeichen), 127);
    EXPECT_EQ(Jpeg2000ImageDecoder::IrreversibleSample(-300.0, ohne), 0);
    // Unsigned components get the level shift of 128 before the clamp: 0.4 gives 128, and −300
    // stays below zero and becomes 0.
    EXPECT_EQ(Jpeg2000ImageDecoder::IrreversibleSample(0.4, ohne), 128);

    // The step is 2^(10 − 8) × (1 + 1024 / 2048) = 4 × 1.5 = 6.
    EXPECT_EQ(Jpeg2000Quantization::StepSize(10, 8, 1024), 6.0);
    EXPECT_EQ(Jpeg2000Quantization::Dequantize(-3, 0.5, 0.0), -1.5);
    // A zero coefficient stays zero; the reconstruction offset of 0.5 applies to nonzero values
    // alone.
    EXPECT_EQ(Jpeg2000Quantization::Dequantize(0, 0.5, 0.5), 0.0);
    EXPECT_EQ(Jpeg2000Quantization::SubbandGain(Jpeg2000Subband::HH), 2);
}

// Decodes 200 decisions while cycling through the 19 contexts. The contexts adapt as decoding goes
// on, so they are created afresh for each call; otherwise two runs could not be compared.
std::vector<int> Entscheidungen(const Bytes& daten) {
    MqDecoder mq(daten, 0, daten.size());
    std::vector<std::int32_t> kontexte = Jpeg2000Ebcot::InitialContexts();
    std::vector<int> aus;
    for (int i = 0; i < 200; ++i) aus.push_back(mq.Decode(kontexte, static_cast<std::size_t>(i % 19)));
    return aus;
}

TEST(Jpeg2000Mq, LeereDatenMarkerUndZustandswechsel) {
    // An empty block starts from 0xFF and decodes as the end of data does.
    EXPECT_EQ(Entscheidungen({}), Entscheidungen({0xFF}));
    // FF 90 is a marker: nothing after it is read. FF 8F is data.
    EXPECT_EQ(Entscheidungen({0x12, 0xFF, 0x90, 0x77, 0x31}), Entscheidungen({0x12, 0xFF}));
    // After 0xFF, a byte up to 0x8F still belongs to the data, so the following bytes must
    // influence the result.
    EXPECT_NE(Entscheidungen({0x12, 0xFF, 0x8F, 0x77, 0x31}), Entscheidungen({0x12, 0xFF}));
    // A state packs the table index and the more probable symbol as 2 × index + symbol. From index
    // 0 a less probable symbol leads to index 1 and flips the symbol: 0 becomes 3, and 1 becomes
    // 2.
    EXPECT_EQ(MqDecoder::NachLps(0), 3);
    EXPECT_EQ(MqDecoder::NachLps(1), 2);
    EXPECT_EQ(MqDecoder::Qe(0), 0x5601);
    std::vector<std::int32_t> eins{0};
    MqDecoder mq(Bytes{}, 0, 0);
    // There is a single context, so index 1 must be refused before it is used.
    EXPECT_THROW(mq.Decode(eins, 1), orvane::plattform::BereichsFehler);
}

TEST(Jpeg2000Ebcot, KontexteUndGrenzfaelle) {
    const Jpeg2000Ebcot::CodeBit null = [](int) { return 0; };
    Jpeg2000Ebcot::Block hl(3, 3, Jpeg2000Subband::HL), lh(3, 3, Jpeg2000Subband::LH);
    // The sample at column 1 of the top row becomes significant with a positive sign, which makes
    // it the upper neighbour of (1, 1). HL swaps the horizontal and vertical roles, so the same
    // neighbour yields context 5 there and 3 in LH.
    Jpeg2000Ebcot::BecomeSignificant(hl, 1, 0, 0, null);
    Jpeg2000Ebcot::BecomeSignificant(lh, 1, 0, 0, null);
    EXPECT_EQ(hl.ZeroContext(1, 1), 5);
    EXPECT_EQ(lh.ZeroContext(1, 1), 3);
    EXPECT_EQ(lh.ZeroContext(1, 0), 0);  // no upper neighbours in the first row
    EXPECT_EQ(lh.SignContext(1, 1), (std::pair{10, 0}));
    // Context 15 stands for a first refinement with a significant neighbour, here the one to the
    // right.
    EXPECT_EQ(lh.RefinementContext(0, 0), 15);

    // With zero coding passes the data is not interpreted and every coefficient stays 0.
    EXPECT_EQ(Jpeg2000Ebcot::Decode(Bytes{0x12, 0x34}, 2, 2, 5, Jpeg2000Subband::LL, 0), std::vector<std::int32_t>(4, 0));
    try {
        Jpeg2000Ebcot::Decode(Bytes{}, 0, 4, 1, Jpeg2000Subband::LL, 1);
        // Reaching this line means that the zero width was accepted.
        ADD_FAILURE();
    } catch (const orvane::plattform::BereichsFehler& e) {
        EXPECT_EQ(e.Parameter(), "w");
    }
    // A header may name 37 magnitude bit-planes: the values stay inside 32 bits.
    const Bytes rauschen{0x5A, 0xC3, 0x99, 0x10, 0x7E, 0x01, 0xEE, 0x42};
    // 37 is the most a header can express: 7 guard bits + exponent 31 − 1. The 111 passes are
    // three for each plane.
    const auto werte = Jpeg2000Ebcot::Decode(rauschen, 4, 4, 37, Jpeg2000Subband::HH, 111);
    EXPECT_NE(werte, std::vector<std::int32_t>(16, 0));
}

TEST(Jpeg2000Paket, DurchgangszahlenUndLeerePakete) {
    // Codes of the new-pass count.
    const std::pair<std::vector<int>, int> faelle[] = {
        {{0}, 1}, {{1, 0}, 2}, {{1, 1, 1, 0}, 5}, {{1, 1, 1, 1, 0, 0, 0, 0, 0}, 6}, {{1, 1, 1, 1, 1, 1, 1, 1, 0}, 36},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}, 37},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 164}};
    // After four ones a 5-bit value is added to 6; its all-ones pattern leads on to a 7-bit value
    // added to 37. That gives 6 + 30 = 36 as the last short form and 37 + 127 = 164 as the
    // maximum.
    for (const auto& [bits, passes] : faelle) {
        // Written as an encoder would: after a 0xFF byte only 7 bits go into the next one.
        Bytes d{0};
        int frei = 8;
        for (int bit : bits) {
            if (frei == 0) {
                // Sixteen ones show the stuffing: they become FF 7F 80, the second byte keeping
                // its top bit clear.
                frei = d.back() == 0xFF ? 7 : 8;
                d.push_back(0);
            }
            d.back() |= static_cast<std::uint8_t>(bit << --frei);
        }
        Jpeg2000PacketBitReader r(d, 0);
        EXPECT_EQ(Jpeg2000PacketBitReader::DecodeNumPasses(r), passes);
    }
    // Without bands a packet consists of its header alone, so the returned end position depends
    // only on the header bits and the markers.
    std::vector<Jpeg2000ImageDecoder::BandState> keine;
    EXPECT_EQ(Jpeg2000ImageDecoder::DecodePacket(Bytes{0x7F, 0xFF}, 0, 0, 0, 0, keine), 1u);
    // A header ending in 0xFF takes the byte after it too.
    EXPECT_EQ(Jpeg2000ImageDecoder::DecodePacket(Bytes{0xFF, 0x00, 0x00}, 0, 0, 0, 0, keine), 2u);
}

TEST(Jpeg2000Paket, SopUndEphUmDasPaket) {
    std::vector<Jpeg2000ImageDecoder::BandState> keine;
    // The first flag permits SOP segments, the second demands EPH markers.
    const Jpeg2000ImageDecoder::PacketMarkers beide{true, true}, nurEph{false, true}, nurSop{true, false};
    const auto ende = [&](const Bytes& d, Jpeg2000ImageDecoder::PacketMarkers m) {
        return Jpeg2000ImageDecoder::DecodePacket(d, 0, 0, 0, 0, keine, m);
    };
    // An empty packet inside its SOP segment and before its EPH marker.
    EXPECT_EQ(ende({0xFF, 0x91, 0x00, 0x04, 0x00, 0x07, 0x00, 0xFF, 0x92, 0x55}, beide), 9u);
    // SOP is allowed, not required, per packet; EPH follows the stuffing byte after a 0xFF.
    EXPECT_EQ(ende({0x00, 0xFF, 0x92}, beide), 3u);
    EXPECT_EQ(ende({0xFF, 0x00, 0xFF, 0x92}, nurEph), 4u);
    // Data that ends where a marker would be is a truncated tile, not a fault.
    EXPECT_EQ(ende({0x00}, nurEph), 1u);
    // The SOP segment is cut off in its last field, and the end of the data is returned as the end
    // position.
    EXPECT_EQ(ende({0xFF, 0x91, 0x00, 0x04, 0x00}, nurSop), 5u);
    // Three faults: other bytes where EPH belongs, a lone 0x92 after the stuffing byte, and an SOP
    // length of 5 instead of 4.
    const std::pair<Bytes, Jpeg2000ImageDecoder::PacketMarkers> kaputt[] = {
        {{0x00, 0x00, 0x00}, nurEph}, {{0xFF, 0x00, 0x92}, nurEph}, {{0xFF, 0x91, 0x00, 0x05, 0x00, 0x00, 0x00}, nurSop}};
    // The wording is left open; what counts is that an UngueltigeDaten is raised.
    for (const auto& [d, m] : kaputt)
        EXPECT_NE(Meldung<UngueltigeDaten>([&] { ende(d, m); }), "(kein Fehler)") << d.size();
    // Without the SOP bit an SOP segment is packet data: FF 91 reads as a non-empty header.
    EXPECT_NE(ende({0xFF, 0x91, 0x00, 0x04, 0x00, 0x07, 0x00}, {}), 6u);
}

TEST(Jpeg2000Progression, Reihenfolgen) {
    // One decomposition level gives two resolutions, each with a single precinct of size 2^15, so
    // the position plays no part in the order.
    const Jpeg2000PrecinctGrid g{1, {1, 1}, {1, 1}, {15, 15}, {15, 15}};
    const auto folge = [&](int p) {
        std::vector<Jpeg2000Packet> aus;
        Jpeg2000Progression::Order(p, 2, 1, g, [&](const Jpeg2000Packet& k) {
            aus.push_back(k);
            return true;
        });
        return aus;
    };
    // The first two packet fields are layer and resolution. Progression 0 varies the resolution
    // fastest, progression 1 the layer.
    EXPECT_EQ(folge(0), (std::vector<Jpeg2000Packet>{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_EQ(folge(1), (std::vector<Jpeg2000Packet>{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}}));
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { folge(5); }), "JPEG 2000: unbekannter Progressionsverlauf 5.");

    // Now there are two precincts side by side, 32 samples wide at each resolution. On the
    // reference grid those of resolution 0 are 64 wide, because it is halved once. The starts 0
    // and 64 merge with 0 and 32 into three positions.
    const Jpeg2000PrecinctGrid zwei{1, {2, 2}, {1, 1}, {5, 5}, {5, 5}};
    std::vector<std::int64_t> xs;
    for (const auto& [x, y] : Jpeg2000Progression::Stellen(zwei)) xs.push_back(x);
    EXPECT_EQ(xs, (std::vector<std::int64_t>{0, 32, 64}));
    EXPECT_EQ(Jpeg2000Progression::TryBereich(1, 32, 0, zwei), 1);
    // Position 32 is no precinct start at resolution 0, so −1 says that no packet is due there.
    EXPECT_EQ(Jpeg2000Progression::TryBereich(0, 32, 0, zwei), -1);
}

TEST(Jpeg2000Codestream, KopfsegmenteUndQuantisierung) {
    // 0x40 holds two guard bits and style 0. The exponents are the upper five bits: 0x48 gives 9,
    // and 0x51 gives 10 with its low bits ignored.
    const auto q = Jpeg2000QcdParser::Parse(Bytes{0x40, 0x48, 0x51}, 2);
    EXPECT_EQ(q.Style, 0);
    EXPECT_EQ(q.GuardBits, 2);
    EXPECT_EQ(*q.Bands, (std::vector<Jpeg2000SubbandQuant>{{9, 0}, {10, 0}}));
    // Style 2 takes two bytes per subband, so two subbands need four bytes and only two are
    // present.
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { Jpeg2000QcdParser::Parse(Bytes{0x42, 1, 2}, 2); }),
              "JPEG 2000: QCD (Stil 2) zu kurz.");

    Bauplan p;
    p.Komponenten = 0;
    EXPECT_EQ(Fehler(p), "JPEG 2000: ungueltige SIZ-Masse.");
    p.Levels = 5;
    p.Scod = 1;
    p.Komponenten = 1;
    // Five levels have six resolutions, so 12 + 6 = 18 carries every precinct size; 17 is one
    // short.
    p.Lcod = 18;
    EXPECT_EQ(Fehler(p), "(kein Fehler)");
    p.Lcod = 17;
    EXPECT_EQ(Fehler(p), "JPEG 2000: COD nennt Precincts, traegt sie aber nicht.");

    // Psot 0 takes everything up to the end, EOC included.
    Bytes b = Bauplan{}.Baue();
    const std::size_t sot = static_cast<std::size_t>(Jpeg2000ImageDecoder::IndexOf(b, 0xFF, 0x90));
    // The length field follows the marker, the segment length and the tile index, two bytes each,
    // hence offset 6.
    std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(sot + 6), 4, 0);
    const auto cs = Jpeg2000Codestream::Parse(b);
    ASSERT_EQ(cs.TileParts().size(), 1u);
    // One data byte and the two bytes of EOC.
    EXPECT_EQ(cs.TileParts()[0].DataLength, 3);
}

TEST(Jpeg2000Decoder, KachelnUndKomponenten) {
    Bauplan drei;
    drei.Xsiz = 30;
    drei.XTsiz = 10;
    // A width of 30 with tiles of 10 makes three tiles, and the middle one gets no data.
    drei.Kacheln = {{0, {0}}, {2, {0}}};
    EXPECT_EQ(Fehler(drei), "JPEG 2000: die Kachel 1 fehlt im Codestream.");

    Bauplan versetzt;
    versetzt.Xsiz = 30;
    versetzt.XOsiz = 10;
    versetzt.XTsiz = 10;
    // With the grid origin at 0, the first tile covers columns 0 to 9 and lies wholly left of the
    // image, which starts at 10. Moving the origin to 10 leaves two tiles that both touch it.
    versetzt.Kacheln = {{0, {0}}, {1, {0}}, {2, {0}}};
    EXPECT_EQ(Fehler(versetzt), "JPEG 2000: die Kachelaufteilung passt nicht zum Bild.");
    versetzt.XTOsiz = 10;
    versetzt.Kacheln = {{0, {0}}, {1, {0}}};
    EXPECT_EQ(Fehler(versetzt), "(kein Fehler)");

    // A tile origin right of the image leaves no column of tiles: refused at once, not after
    // 2^31 empty rows of a tile origin far above it.
    Bauplan ausserhalb;
    ausserhalb.XTOsiz = 0x20000;
    ausserhalb.YTOsiz = 0x80000000u;
    EXPECT_EQ(Fehler(ausserhalb), "JPEG 2000: die Kachelaufteilung passt nicht zum Bild.");

    Bauplan farbe;
    farbe.Komponenten = 3;
    farbe.Unterabtastung = 2;
    // Subsampling and the colour transform are both set here; the subsampling is reported first.
    farbe.Mct = 1;
    EXPECT_EQ(Fehler(farbe), "JPEG 2000: Komponenten-Unterabtastung noch nicht unterstuetzt.");
    farbe.Komponenten = 2;
    farbe.Unterabtastung = 1;
    EXPECT_EQ(Fehler(farbe), "JPEG 2000: die Mehrkomponenten-Transformation verlangt mindestens 3 Komponenten.");

    Bauplan fuenf;
    fuenf.Progression = 5;
    EXPECT_EQ(Fehler(fuenf), "JPEG 2000: unbekannter Progressionsverlauf 5.");
}

TEST(Jpeg2000Decoder, GrenzenVorDemAnlegen) {
    // 64,000,000 pixels pass alone, but not in 5 planes.
    Bauplan viel;
    viel.Xsiz = viel.XTsiz = 8000;
    viel.Ysiz = viel.YTsiz = 8000;
    // That makes 320,000,000 samples claimed by the header, with a single byte of tile data behind
    // them.
    viel.Komponenten = 5;
    EXPECT_EQ(Fehler(viel), "JPEG 2000: unsinnige Bildmasse.");

    // 65,535 layers over 2,000 components end with the data: the rest would be empty packets.
    Bauplan schichten;
    schichten.Xsiz = schichten.Ysiz = schichten.XTsiz = schichten.YTsiz = 1;
    schichten.Komponenten = 2000;
    schichten.Layers = 65535;
    // Each zero byte is one empty packet, so the data covers 50 of about 131 million packets.
    schichten.Kacheln = {{0, Bytes(50, 0)}};
    const Jpeg2000Image bild = Jpeg2000ImageDecoder::Decode(schichten.Baue());
    ASSERT_EQ(bild.Components, 2000);
    // Without coefficients a sample is just the level shift, 128, and that holds for the last
    // component too.
    EXPECT_EQ((*bild.Samples)[1999][0], 128);
}

TEST(Jpeg2000Decoder, Jp2MitFalschemStartImKopf) {
    const Bytes roh = Lies(Fixtur("jpeg2000", "lrcp.j2k"));
    Bytes jp2{0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    // These bytes look like the start of a codestream but sit inside an xml box. A plain search
    // for the marker would stop here, so the boxes have to be followed.
    const Bytes falsch{0xFF, 0x4F, 0xFF, 0x51, 0, 1, 2, 3};
    U32Be(jp2, 8 + static_cast<std::uint32_t>(falsch.size()));
    Haenge(jp2, {'x', 'm', 'l', ' '});
    Haenge(jp2, falsch);
    U32Be(jp2, 0);  // the codestream box runs to the end
    Haenge(jp2, {'j', 'p', '2', 'c'});
    Haenge(jp2, roh);
    EXPECT_EQ(*Jpeg2000ImageDecoder::Decode(jp2).Samples, *Jpeg2000ImageDecoder::Decode(roh).Samples);
}

TEST(Jpeg2000Decoder, KachelteileNachIhremIndex) {
    // One tile's data split into two tile-parts, stored as part 1 before part 0.
    const Bytes roh = Lies(Fixtur("jpeg2000", "lrcp.j2k"));
    const auto cs = Jpeg2000Codestream::Parse(roh);
    // The rebuilt file replaces everything from the first SOT on, which is correct only if a
    // single tile-part exists.
    ASSERT_EQ(cs.TileParts().size(), 1u);
    const auto& t = cs.TileParts()[0];
    const std::size_t sot = static_cast<std::size_t>(Jpeg2000ImageDecoder::IndexOf(roh, 0xFF, 0x90));
    const auto daten = std::span(roh).subspan(static_cast<std::size_t>(t.DataOffset), static_cast<std::size_t>(t.DataLength));
    const std::size_t mitte = daten.size() / 2;
    Bytes neu(roh.begin(), roh.begin() + static_cast<std::ptrdiff_t>(sot));
    // Writes one tile-part of tile 0 with its own index and a total count of 2. As in the plan
    // above, 14 bytes of segment and SOD count towards its length.
    const auto teil = [&](int index, std::span<const std::uint8_t> d) {
        Haenge(neu, {0xFF, 0x90, 0, 10, 0, 0});
        U32Be(neu, static_cast<std::uint32_t>(14 + d.size()));
        Haenge(neu, {index, 2, 0xFF, 0x93});
        neu.insert(neu.end(), d.begin(), d.end());
    };
    // The split falls at half the bytes, without regard to packet borders, so the halves decode
    // correctly only if they are joined by index, not by their order in the file.
    teil(1, daten.subspan(mitte));
    teil(0, daten.subspan(0, mitte));
    Haenge(neu, {0xFF, 0xD9});
    EXPECT_EQ(*Jpeg2000ImageDecoder::Decode(neu).Samples, *Jpeg2000ImageDecoder::Decode(roh).Samples);
}

}  // namespace
