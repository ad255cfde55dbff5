/*
 * Tests a JPEG decoder from whole files down to its parts. Streams assembled byte by byte, with
 * tables so small that the entropy bits can be worked out by hand, go through the full decode, and
 * refusals are compared by exception type and exact message. The inverse transform, colour
 * conversion, upsampling, Huffman tables, bit reader and arithmetic decoder are then called
 * directly. Where a fast form exists beside a plain one, both get the same pseudo-random input and
 * must agree in results and, for the bit readers, in position. The generators have fixed seeds, so
 * a failure repeats on the next run.
 */
#include "bilder/jpeg/JpegDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "Bildbau.h"
#include "bilder/jpeg/JpegArithmeticDecoder.h"
#include "bilder/jpeg/JpegArithmeticDcModel.h"
#include "bilder/jpeg/JpegArithmeticLosslessModel.h"
#include "bilder/jpeg/JpegBitReader.h"
#include "bilder/jpeg/JpegHuffmanTable.h"
#include "bilder/jpeg/JpegIdct.h"
#include "bilder/jpeg/JpegUpsampler.h"
#include "bilder/jpeg/JpegVektor.h"
#include "bilder/jpeg/JpegZweiZwei.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::jpeg;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

namespace {

// The length field counts its own two bytes but not the marker: a body of 65 bytes is announced as
// 67, written 0x00 0x43. The body can therefore hold at most 65533 bytes.
void Segment(Bytes& aus, int marker, const Bytes& inhalt) {
    Haenge(aus, {0xFF, marker, int((inhalt.size() + 2) >> 8), int((inhalt.size() + 2) & 255)});
    Haenge(aus, inhalt);
}

struct Komp {
    int Id;
    // The high nibble is the horizontal and the low nibble the vertical sampling factor: 0x21
    // means 2x1.
    int HV = 0x11;
};

// A small hand-made JPEG: an 8-bit frame, one all-8 quantisation table, a DC table coding
// "0" -> category 0 and "1" -> category 4, an AC table coding "0" -> end of block; then the
// given scans (SOS body plus entropy bytes) and EOI.
Bytes Baue(int marker, int breite, int hoehe, const std::vector<Komp>& komponenten,
           const std::vector<std::pair<Bytes, Bytes>>& scans, int adobe = -1, int dcKategorie = 4,
           bool grosseQuantisierung = false, int precision = 8) {
    Bytes d{0xFF, 0xD8};
    // A negative value leaves the segment out, which the colour rules treat differently from a
    // transform of 0. The last byte is the transform.
    if (adobe >= 0) Segment(d, 0xEE, {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, static_cast<std::uint8_t>(adobe)});
    // The high nibble selects the entry size. With 0x10 the entries have 16 bits, so 128 bytes of
    // 0xFF make 64 divisors of 65535.
    Bytes dqt{grosseQuantisierung ? std::uint8_t{0x10} : std::uint8_t{0x00}};
    // The divisor 8 cancels the division by 8 of a DC-only inverse transform, so a DC difference
    // is directly a step in sample values: 15 gives 128 + 15 = 143.
    dqt.insert(dqt.end(), grosseQuantisierung ? 128 : 64, grosseQuantisierung ? 0xFF : 8);
    Segment(d, 0xDB, dqt);
    // One segment carries both tables. The DC table has two codes of length 1, which use up the
    // code space; the AC table has one code, so an AC code that begins with a 1 bit matches
    // nothing.
    Bytes dht{0x00, 2};
    dht.insert(dht.end(), 15, 0);
    Haenge(dht, {0, dcKategorie, 0x10, 1});
    dht.insert(dht.end(), 15, 0);
    dht.push_back(0x00);
    Segment(d, 0xC4, dht);
    Bytes sof;
    // The height comes before the width here, the reverse of the parameter order.
    Haenge(sof, {precision, hoehe >> 8, hoehe & 255, breite >> 8, breite & 255, int(komponenten.size())});
    for (const Komp& k : komponenten) Haenge(sof, {k.Id, k.HV, 0});
    Segment(d, marker, sof);
    // Entropy bytes follow the SOS segment raw and without a length, so the caller must already
    // have stuffed them.
    for (const auto& [kopf, daten] : scans) {
        Segment(d, 0xDA, kopf);
        Haenge(d, daten);
    }
    // EOI is always written; tests that need a file without it cut off the last two bytes.
    Haenge(d, {0xFF, 0xD9});
    return d;
}

// The table byte 0x00 gives each component DC table 0 and AC table 0, the two that Baue defines.
// The defaults cover a whole block in one pass; ahal holds Ah in the high nibble and Al in the low
// one.
Bytes Sos(const std::vector<int>& ids, int ss = 0, int se = 63, int ahal = 0) {
    Bytes s{static_cast<std::uint8_t>(ids.size())};
    for (int id : ids) Haenge(s, {id, 0x00});
    Haenge(s, {ss, se, ahal});
    return s;
}

// Tests also use this text as proof that a frame header was accepted: the decode got past it and
// failed only because no scan carries component 1.
const std::string OhneScan =
    "Die Komponente 1 wird von keinem Scan uebertragen \u2014 das Bild waere flaechig falsch eingefaerbt. Es muss "
    "unveraendert weiterverwendet werden.";

// Entropy bytes of a bit string: padded with ones, 0xFF stuffed.
Bytes Entropie(std::string bits) {
    while (bits.size() % 8 != 0) bits += '1';
    Bytes aus;
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        aus.push_back(static_cast<std::uint8_t>(std::stoi(bits.substr(i, 8), nullptr, 2)));
        // The zero keeps a data byte 0xFF from being read as the start of a marker: the bits
        // 1111111 are padded to 0xFF and written as FF 00.
        if (aus.back() == 0xFF) aus.push_back(0);
    }
    return aus;
}

// One 8x8 interleaved MCU of three components: Y and Cr with DC difference 15, Cb with 0.
const Bytes DreiBloecke{0xF8, 0xFB};

// These streams break off in the segment walk, before any entropy data is decoded.
TEST(JpegDecoder, MarkerwegUndKopfFehler) {
    struct Fall {
        Bytes Daten;
        std::string Meldung;
    };
    Bytes sof5{0xFF, 0xD8};
    Segment(sof5, 0xC5, {8, 0, 8, 0, 8, 1, 1, 0x11, 0});
    // Extra 0xFF bytes before a marker code are fill: FF FF FF D9 is still EOI, so the message
    // must name the missing scan and not a bad marker.
    Bytes fuellEoi{0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0xD9};
    // The two oversize rows give 65535 * 977 = 64027695 and 8000 * 8001 = 64008000 pixels. They
    // and the zero-height row announce a component but carry no entry for it, so the size has to
    // be checked before the component list.
    const Fall faelle[] = {
        {{}, "Kein JPEG (SOI-Marker fehlt)."},
        {{0xFF, 0xD8}, "JPEG endet vor dem Bilddaten-Scan (SOS fehlt)."},
        {fuellEoi, "JPEG endet (EOI) ohne Bilddaten-Scan."},
        {{0xFF, 0xD8, 0x12, 0x34}, "Erwartet wurde ein Markerbyte 0xFF, gefunden 0x12."},
        {{0xFF, 0xD8, 0xFF, 0xE0, 0x00}, "JPEG-Segment ist abgeschnitten."},
        {{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x09, 0}, "Ungueltige oder abgeschnittene JPEG-Segmentlaenge."},
        {{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, "Bilddaten-Scan (SOS) ohne vorangehenden Frame-Header (SOF)."},
        {{0xFF, 0xD8, 0xFF, 0xDD, 0x00, 0x03, 0}, "DRI-Segment ist zu kurz."},
        {{0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x03, 0x04}, "Ungueltiger DQT-Index 4."},
        {{0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x04, 0x00, 1}, "DQT-Segment ist ungueltig oder abgeschnitten."},
        {{0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x03, 0x24}, "Ungueltige DHT-Kennung (Klasse 2, Index 4)."},
        {{0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x04, 0x00, 1}, "DHT-Segment ist abgeschnitten."},
        {{0xFF, 0xD8, 0xFF, 0xCC, 0x00, 0x04, 0x04, 0x00}, "Ungueltiger DAC-Tabellenindex 4."},
        {{0xFF, 0xD8, 0xFF, 0xCC, 0x00, 0x04, 0x00, 0x12}, "Ungueltige DAC-Bedingungsgrenzen 0x12 (L > U)."},
        {{0xFF, 0xD8, 0xFF, 0xCC, 0x00, 0x05, 0x00, 0x21, 0x00}, "DAC-Segment ist ungueltig oder abgeschnitten."},
        {{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x07, 8, 0, 1, 0, 1}, "SOF-Segment ist zu kurz."},
        {{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x08, 8, 0, 0, 0, 1, 1}, "JPEG mit Breite oder Hoehe 0."},
        {{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x08, 8, 0x03, 0xD1, 0xFF, 0xFF, 1}, "JPEG ist zu gross: 65535x977 Pixel ueberschreitet die Grenze von 64000000 Pixeln."},
        {{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x08, 8, 0x1F, 0x41, 0x1F, 0x40, 1}, "JPEG ist zu gross: 8000x8001 Pixel ueberschreitet die Grenze von 64000000 Pixeln."},
        {{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x08, 8, 0, 1, 0, 1, 3}, "SOF-Segment ist zu kurz fuer die angekuendigten Komponenten."},
        {{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0, 1, 0, 1, 1, 1, 0x51, 0}, "Ungueltige Abtastfaktoren 5x1."},
        {{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0, 1, 0, 1, 1, 1, 0x11, 4}, "Ungueltiger Quantisierungstabellen-Index 4."},
    };
    // The helper is given the exception type as well, so broken data must raise UngueltigeDaten
    // and not the exception for unsupported files.
    for (const Fall& f : faelle) EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(f.Daten); }), f.Meldung);

    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { JpegDecoder::Decode(sof5); }),
              "JPEG-Frametyp SOF5 (verlustfrei/differentiell) wird nicht unterstuetzt.");
    // 65535 x 976 is within the cap: the header passes and the decode stops at the missing scan.
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] {
                  // 65535 * 976 = 63962160 stays below 64000000. Unlike the oversize rows, this
                  // header needs its component entry, because the decoder reads on past the size
                  // check.
                  JpegDecoder::Decode(Bytes{0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 8, 0x03, 0xD0, 0xFF, 0xFF, 1, 1, 0x11, 0});
              }),
              OhneScan);
}

// These headers are well formed but describe frames the decoder refuses, so the exception is
// NichtUnterstuetzt.
TEST(JpegDecoder, NichtUnterstuetzteRahmen) {
    struct Fall {
        Bytes Sof;
        std::string Meldung;
    };
    // In the last row the factor 2 does not divide the maximum 3, so that component cannot be
    // enlarged by a whole number.
    const Fall faelle[] = {
        {{12 + 4, 0, 8, 0, 8, 1, 1, 0x11, 0}, "Nur 8 und 12 Bit je Komponente werden unterstuetzt, nicht 16."},
        {{8, 0, 8, 0, 8, 2, 1, 0x11, 0, 2, 0x11, 0}, "JPEG mit 2 Komponenten wird nicht unterstuetzt (1, 3 oder 4 erwartet)."},
        {{8, 0, 8, 0, 8, 3, 1, 0x31, 0, 2, 0x21, 0, 3, 0x11, 0},
         "Die Abtastfaktoren 2x1 passen nicht zum Maximum 3x1 der Datei. Das Bild muss unveraendert weiterverwendet werden."},
    };
    for (const Fall& f : faelle) {
        Bytes d{0xFF, 0xD8};
        Segment(d, 0xC0, f.Sof);
        EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { JpegDecoder::Decode(d); }), f.Meldung);
    }
    Bytes sof6{0xFF, 0xD8};
    // SOF6 has its own message, different from the one for SOF5, and so stands outside the loop of
    // SOF0 headers.
    Segment(sof6, 0xC6, {8, 0, 8, 0, 8, 1, 1, 0x11, 0});
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { JpegDecoder::Decode(sof6); }),
              "Differentielle JPEGs (SOF6/SOF14) werden nicht dekodiert. Das Bild muss unveraendert weiterverwendet werden.");
    // 2x1, 1x1, 1x1 is fine: the decode goes on to the missing scan.
    Bytes d{0xFF, 0xD8};
    // The factors 2 and 1 both divide the maximum 2, the counterpart to the refused 3x1 and 2x1
    // pair.
    Segment(d, 0xC0, {8, 0, 8, 0, 8, 3, 1, 0x21, 0, 2, 0x11, 0, 3, 0x11, 0});
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { JpegDecoder::Decode(d); }), OhneScan);
}

TEST(JpegDecoder, ScanKopfUndKomponenten) {
    const std::vector<Komp> drei{{1}, {2}, {3}};
    // A spectral range of 1..5 holds AC coefficients only. Naming two components for it is refused
    // in a sequential frame here and in a progressive one below.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC0, 8, 8, drei, {{Sos({1, 2}, 1, 5), {}}})); }),
              "Ein Scan ueber die Wechselanteile darf nur eine Komponente nennen.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC2, 8, 8, drei, {{Sos({1, 2}, 1, 5), {}}})); }),
              "Ein Scan ueber die Wechselanteile darf nur eine Komponente nennen.");
    // 0xE0 splits into Ah 14 and Al 0, the two values the message repeats.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC0, 8, 8, drei, {{Sos({1}, 0, 63, 0xE0), {}}})); }),
              "SOS nennt einen ungueltigen Spektralbereich (0..63, Ah 14, Al 0).");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC0, 8, 8, drei, {{Sos({7}), {}}})); }),
              "SOS nennt die unbekannte Komponente 7.");
    // The body announces four components but ends after the first entry, so the count must be
    // checked against the segment length.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC0, 8, 8, drei, {{Bytes{4, 1, 0}, {}}})); }),
              "SOS-Segment nennt eine ungueltige Komponentenzahl.");
    // The table byte 0x11 asks for DC table 1 and AC table 1, while Baue defines only index 0.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC0, 8, 8, drei, {{Bytes{1, 1, 0x11, 0, 63, 0}, {}}})); }),
              "Die vom Scan verlangte Huffman-Tabelle fehlt (DC 1, AC 1).");
    // A sequential frame decodes whole blocks, so a DC-only header naming a missing AC table fails
    // when the block needs it instead of reading through an absent table.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC0, 8, 8, drei, {{Bytes{1, 1, 0x01, 0, 0, 0}, {0x3F}}})); }),
              "Die vom Scan verlangte Huffman-Tabelle fehlt (DC 0, AC 1).");
    // Component 3 is carried by no scan.
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] {
                  // 0x3F is 0 for category 0, 0 for end of block and six padding ones: one
                  // complete flat block for each of the first two components.
                  JpegDecoder::Decode(Baue(0xC0, 8, 8, drei, {{Sos({1}), {0x3F}}, {Sos({2}), {0x3F}}}));
              }),
              "Die Komponente 3 wird von keinem Scan uebertragen \u2014 das Bild waere flaechig falsch eingefaerbt. Es muss "
              "unveraendert weiterverwendet werden.");
}

// A sequential frame converts its rows while it decodes and keeps only a few MCU rows of samples;
// the rows come out as from the whole planes that a progressive frame with the same DC values
// and no AC keeps. Tall enough for the ring of lines to wrap several times, for each sampling.
TEST(JpegDecoder, GestreamteZeilenGleichenGanzenEbenen) {
    std::mt19937 zufall(17);
    const std::vector<std::vector<Komp>> abtastungen{
        {{1, 0x22}, {2, 0x11}, {3, 0x11}}, {{1, 0x21}, {2, 0x11}, {3, 0x11}},
        {{1, 0x12}, {2, 0x11}, {3, 0x11}}, {{1, 0x11}, {2, 0x11}, {3, 0x11}}, {{1, 0x11}}};
    for (const auto& komponenten : abtastungen)
        for (const int hoehe : {97, 128}) {
            // The largest factors set the MCU size, and bloecke counts the blocks of one MCU: 0x22
            // with two times 0x11 gives 4 + 1 + 1 = 6.
            int maxH = 1, maxV = 1, bloecke = 0;
            for (const Komp& k : komponenten) {
                maxH = std::max(maxH, k.HV >> 4);
                maxV = std::max(maxV, k.HV & 15);
                bloecke += (k.HV >> 4) * (k.HV & 15);
            }
            const int breite = 24;
            // Both divisions round up. A 24 x 97 picture with 2x2 luma has 2 * 7 = 14 MCUs and so
            // 84 blocks; a height of 97 leaves just one line in the last MCU row, while 128 fills
            // it.
            const int mcus = (breite + 8 * maxH - 1) / (8 * maxH) * ((hoehe + 8 * maxV - 1) / (8 * maxV));
            // Each block: category 0 ("0") or 4 with four bits, then end of block ("0") in the
            // sequential frame only.
            std::string sequentiell, progressiv;
            for (int b = 0; b < mcus * bloecke; ++b) {
                std::string dc = "0";
                // About two blocks in three get a difference. Four bits that start with 0 are
                // negative, so the differences run from -15 to 15 and the level wanders up and
                // down the picture.
                if (zufall() % 3 != 0) {
                    dc = "1";
                    for (int i = 0; i < 4; ++i) dc += zufall() % 2 ? '1' : '0';
                }
                // The DC scan of a progressive frame has no end-of-block code. One extra bit there
                // would shift every block behind it.
                sequentiell += dc + "0";
                progressiv += dc;
            }
            std::vector<int> ids;
            for (const Komp& k : komponenten) ids.push_back(k.Id);
            const DecodedImage gestreamt =
                JpegDecoder::Decode(Baue(0xC0, breite, hoehe, komponenten, {{Sos(ids), Entropie(sequentiell)}}));
            // With Ss, Se, Ah and Al all 0 a single DC scan delivers the full values, so no
            // refinement scan is needed.
            const DecodedImage ganz =
                JpegDecoder::Decode(Baue(0xC2, breite, hoehe, komponenten, {{Sos(ids, 0, 0, 0), Entropie(progressiv)}}));
            // An assertion ends the test at the first difference, and the message names the
            // component count, the luma factors and the height.
            ASSERT_EQ(gestreamt.Pixels(), ganz.Pixels()) << komponenten.size() << " " << komponenten[0].HV << " " << hoehe;
        }
}

TEST(JpegDecoder, EntropiedatenFehler) {
    const std::vector<Komp> eins{{1}};
    // A width of 16 needs two blocks. The first takes the bits 00; the second takes 1 and 1111,
    // then meets a 1 that begins no AC code. The search for a longer code runs past the byte and
    // into EOI.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(Baue(0xC0, 16, 8, eins, {{Sos({1}), {0x3F}}})); }),
              "Unerwarteter Marker FFD9 in den JPEG-Entropiedaten.");
    Bytes abgeschnitten = Baue(0xC0, 16, 8, eins, {{Sos({1}), {0x3F}}});
    // Without the EOI the same search meets the end of the data instead, which has a message of
    // its own.
    abgeschnitten.resize(abgeschnitten.size() - 2);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(abgeschnitten); }), "JPEG-Entropiedaten sind abgeschnitten.");
    // DC symbols above 15 are refused, also those whose code and low bits fit the fast lookup.
    for (const int symbol : {0x13, 0x10, 0x25})
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] {
                      // The low nibbles of these symbols are 3, 0 and 5, valid as bit counts, so
                      // the test for a bad category must look at the whole symbol.
                      JpegDecoder::Decode(Baue(0xC0, 8, 8, eins, {{Sos({1}), Entropie("1111111")}}, -1, symbol));
                  }),
                  "Ungueltige DC-Kategorie " + std::to_string(symbol) + ".");
    // Without EOI the frame is finished at the end of the data.
    Bytes ohneEoi = Baue(0xC0, 8, 8, eins, {{Sos({1}), {0x3F}}});
    // The single block is complete, so nothing more has to be read. Its difference of 0 leaves all
    // 64 samples at 128.
    ohneEoi.resize(ohneEoi.size() - 2);
    EXPECT_EQ(JpegDecoder::Decode(ohneEoi).Pixels(), Bytes(64, 128));
}

TEST(JpegDecoder, FarbregelnNachAdobeUndKennungen) {
    // Y and Cr are 128 + 15 = 143 and Cb stays at 128, from the bits of DreiBloecke.
    const std::uint32_t w = JpegFrame::YCbCrToRgb(143, 128, 143);
    // The packed colour holds red in the lowest byte, then green, then blue.
    const Bytes gewandelt{std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16)};
    // One pixel is enough, because blocks without AC coefficients are flat.
    auto erstes = [](const Bytes& d) {
        const DecodedImage b = JpegDecoder::Decode(d);
        return Bytes(b.Pixels().begin(), b.Pixels().begin() + b.Components());
    };
    const std::vector<Komp> rgb{{'R'}, {'G'}, {'B'}};
    const std::vector<Komp> zahlen{{1}, {2}, {3}};
    // Without an Adobe segment the identifiers R, G and B mark samples that are already RGB, so
    // they pass unchanged.
    EXPECT_EQ(erstes(Baue(0xC0, 8, 8, rgb, {{Sos({'R', 'G', 'B'}), DreiBloecke}})), (Bytes{143, 128, 143}));
    // An Adobe transform of 1 wins over the identifiers and forces the conversion.
    EXPECT_EQ(erstes(Baue(0xC0, 8, 8, rgb, {{Sos({'R', 'G', 'B'}), DreiBloecke}}, 1)), gewandelt);
    EXPECT_EQ(erstes(Baue(0xC0, 8, 8, zahlen, {{Sos({1, 2, 3}), DreiBloecke}})), gewandelt);
    // A transform of 0 wins the other way: identifiers 1, 2, 3 would be converted, but the samples
    // stay as they are.
    EXPECT_EQ(erstes(Baue(0xC0, 8, 8, zahlen, {{Sos({1, 2, 3}), DreiBloecke}}, 0)), (Bytes{143, 128, 143}));

    // Four components: Y 143, Cb 128, Cr 143, K 143 (bits 111110 00 111110 111110, padded).
    const std::vector<Komp> vier{{1}, {2}, {3}, {4}};
    const Bytes vierBloecke{0xF8, 0xFB, 0xEF};
    const auto scan = std::vector<std::pair<Bytes, Bytes>>{{Sos({1, 2, 3, 4}), vierBloecke}};
    EXPECT_EQ(erstes(Baue(0xC0, 8, 8, vier, scan)), (Bytes{143, 128, 143, 143}));
    // With an Adobe segment four-component samples come out inverted: 255 - 143 = 112 and 255 -
    // 128 = 127. Without the segment, as above, they are left alone.
    EXPECT_EQ(erstes(Baue(0xC0, 8, 8, vier, scan, 0)), (Bytes{112, 127, 112, 112}));
    // Transform 2 gives the first three channels the converted colour as it stands; only the
    // fourth is inverted.
    EXPECT_EQ(erstes(Baue(0xC0, 8, 8, vier, scan, 2)), (Bytes{gewandelt[0], gewandelt[1], gewandelt[2], 112}));
}

// Two DC differences of +32767 against a quantiser of 65535: the predictor times the table
// leaves 32 bits. The product wraps (no undefined overflow, which the sanitizer build checks) and
// the IDCT's masked table keeps the samples in range.
TEST(JpegDecoder, GrosseKoeffizientenLaufenNichtUeber) {
    // Without the stuffed zeros the bits are twice 1, fifteen ones and a 0 for end of block, then
    // padding. The first product, 32767 * 65535 = 2147385345, still fits a signed 32-bit value;
    // the second, 65534 * 65535 = 4294770690, does not.
    const Bytes daten{0xFF, 0x00, 0xFF, 0x00, 0x7F, 0xFF, 0x00, 0xBF};
    const DecodedImage bild = JpegDecoder::Decode(Baue(0xC0, 16, 8, {{1}}, {{Sos({1}), daten}}, -1, 15, true));
    // Only the size is checked, 16 * 8 samples: the wrapped product has no meaningful picture
    // value.
    EXPECT_EQ(bild.Pixels().size(), 128u);
}

// 12-bit samples are shifted down by 4 without rounding: 2048 + 2031 = 4079 gives 254, 4080 255.
TEST(JpegDecoder, ZwoelfBitGrau) {
    struct Fall {
        const char* Bits;
        std::uint8_t Erwartet;
    };
    // The eleven bits after the code are the difference. 2031 gives 4079 and 4079 >> 4 = 254,
    // where rounding would give 255; eleven zero bits mean -2047, so the sample is 1 and shifts to
    // 0.
    const Fall faelle[] = {{"1" "11111101111" "0", 254}, {"1" "11111110000" "0", 255}, {"1" "00000000000" "0", 0}};
    for (const Fall& f : faelle) {
        // The frame is SOF1 because baseline SOF0 is limited to 8 bits; category 11 is needed to
        // move the level by about 2048.
        const DecodedImage bild =
            JpegDecoder::Decode(Baue(0xC1, 8, 8, {{1}}, {{Sos({1}), Entropie(f.Bits)}}, -1, 11, false, 12));
        EXPECT_EQ(bild.Pixels(), Bytes(64, f.Erwartet)) << f.Bits;
    }
}

TEST(JpegDecoder, GeometrieEines17x9Bildes) {
    const Bytes d = Lies(Fixtur("jpeg", "basis-klein.jpg"));
    const JpegFrame f = JpegDecoder::ParseFrame(d);
    ASSERT_EQ(f.Components().size(), 3u);
    const JpegComponent& y = f.Components()[0];
    const JpegComponent& cb = f.Components()[1];
    // With 2x2 luma an MCU covers 16 x 16 pixels. 17 x 9 pixels need two of them side by side, so
    // luma is padded to 4 x 2 blocks and its stride is 4 * 8 = 32.
    EXPECT_EQ((std::vector<int>{y.Width, y.Height, y.PaddedBlocksPerLine, y.PaddedBlockRows, y.Stride}),
              (std::vector<int>{17, 9, 4, 2, 32}));
    // Chroma has half the size rounded up, 9 x 5, and is padded to 2 x 1 blocks. The buffers below
    // follow from stride times padded lines.
    EXPECT_EQ((std::vector<int>{cb.Width, cb.Height, cb.PaddedBlocksPerLine, cb.PaddedBlockRows, cb.Stride}),
              (std::vector<int>{9, 5, 2, 1, 16}));
    EXPECT_EQ(y.Samples8.size(), 32u * 16u);
    EXPECT_EQ(cb.Samples8.size(), 16u * 8u);
    // The padding does not reach the picture: 17 * 9 * 3 = 459 bytes.
    EXPECT_EQ(f.ToImage().Pixels().size(), 459u);
}

TEST(JpegDecoder, VerlustfreieRahmen) {
    Bytes sof3{0xFF, 0xD8};
    Segment(sof3, 0xEE, {'A', 'd', 'o', 'b', 'e', 0, 100, 0, 0, 0, 0, 1});
    Segment(sof3, 0xC3, {8, 0, 1, 0, 1, 3, 'R', 0x11, 0, 'G', 0x11, 0, 'B', 0x11, 0});
    // The search reads the Adobe transform and the identifiers without needing a scan; both are
    // what the conversion to a picture asks for further down.
    const JpegDecoder::Verlustfrei v = JpegDecoder::VerlustfreierRahmen(sof3);
    EXPECT_TRUE(v.Gefunden);
    EXPECT_EQ(v.AdobeTransform, 1);
    EXPECT_EQ(v.Kennungen, (std::vector<std::uint8_t>{'R', 'G', 'B'}));
    // Decode passes a lossless frame on rather than refusing its type, so the error is the missing
    // scan.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegDecoder::Decode(sof3); }), "Verlustfreies JPEG: kein Scan gefunden.");
    EXPECT_FALSE(JpegDecoder::VerlustfreierRahmen(Lies(Fixtur("jpeg", "basis.jpg"))).Gefunden);

    // One pixel with n samples, so the expected bytes below are directly the converted channels.
    auto bild = [](int n, int p, std::vector<std::uint16_t> s) {
        return LosslessJpegImage{.Width = 1, .Height = 1, .Components = n, .Precision = p,
                                 .Samples = std::make_shared<const std::vector<std::uint16_t>>(std::move(s))};
    };
    const std::vector<std::uint8_t> rgb{'R', 'G', 'B'}, zahlen{1, 2, 3};
    const std::uint32_t w = JpegFrame::YCbCrToRgb(76, 85, 255);
    // The colour rules match those of the lossy path: identifiers R, G, B mean no conversion, and
    // 1, 2, 3 mean YCbCr unless Adobe says otherwise.
    EXPECT_EQ(JpegDecoder::VerlustfreiAlsBild(bild(3, 8, {76, 85, 255}), -1, rgb).Pixels(), (Bytes{76, 85, 255}));
    EXPECT_EQ(JpegDecoder::VerlustfreiAlsBild(bild(3, 8, {76, 85, 255}), -1, zahlen).Pixels(),
              (Bytes{std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(w >> 16)}));
    // An Adobe segment again inverts four components, 255 - 10 = 245; the next case has none (-1)
    // and keeps the values.
    EXPECT_EQ(JpegDecoder::VerlustfreiAlsBild(bild(4, 8, {0, 10, 20, 30}), 1, zahlen).Pixels(), (Bytes{255, 245, 235, 225}));
    EXPECT_EQ(JpegDecoder::VerlustfreiAlsBild(bild(4, 8, {0, 10, 20, 30}), -1, zahlen).Pixels(), (Bytes{0, 10, 20, 30}));
    // Above 8 bits the low bits are dropped: 0xABCD >> 8 = 0xAB.
    EXPECT_EQ(JpegDecoder::VerlustfreiAlsBild(bild(1, 16, {0xABCD}), -1, {}).Pixels(), (Bytes{0xAB}));
    // Fewer than 8 bits are not stretched, so the 6-bit maximum stays 63.
    EXPECT_EQ(JpegDecoder::VerlustfreiAlsBild(bild(1, 6, {63}), -1, {}).Pixels(), (Bytes{63}));
    // A sample beyond its precision is clamped, not cut to its low byte, which would give 44.
    EXPECT_EQ(JpegDecoder::VerlustfreiAlsBild(bild(1, 8, {300}), -1, {}).Pixels(), (Bytes{255}));
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([&] { JpegDecoder::VerlustfreiAlsBild(bild(2, 8, {1, 2}), -1, {}); }),
              "Verlustfreies JPEG mit 2 Komponenten wird als Bild nicht unterstuetzt (1, 3 oder 4 erwartet).");
}

TEST(JpegIdct, GleichanteilUndBegrenzung) {
    struct Fall {
        std::int32_t Dc;
        int Precision;
        std::int32_t Erwartet;
    };
    // A lone DC value gives DC / 8 plus the middle of the range: 80 gives 10 + 128 = 138, and 8000
    // at 12 bits gives 1000 + 2048 = 3048. -1024 lands exactly on 0, and 4000 would be 628 and is
    // clamped.
    const Fall faelle[] = {{0, 8, 128}, {80, 8, 138}, {-1024, 8, 0}, {4000, 8, 255}, {0, 12, 2048}, {8000, 12, 3048}};
    for (const Fall& f : faelle) {
        // The output starts at -1, a value no clamped sample can have, so an entry left unwritten
        // shows up.
        std::vector<std::int32_t> koeff(64, 0), aus(64, -1);
        koeff[0] = f.Dc;
        JpegIdct::TransformRoh(koeff, aus, f.Precision);
        EXPECT_EQ(aus, std::vector<std::int32_t>(64, f.Erwartet)) << f.Dc;
    }
    // A block with AC energy takes the kernel path and stays in range.
    std::vector<std::int32_t> koeff(64, 0), aus(64);
    koeff[1] = 3000;
    koeff[9] = -3000;
    JpegIdct::TransformRoh(koeff, aus, 8);
    for (std::int32_t v : aus) EXPECT_TRUE(v >= 0 && v <= 255);
    // One coefficient short of a block must be refused before the transform reads it.
    std::vector<std::int32_t> kurz(63);
    EXPECT_THROW(JpegIdct::TransformRoh(kurz, aus, 8), orvane::plattform::BereichsFehler);
}

TEST(JpegFrame, FarbwandlungUndArithmetischerDc) {
    auto rgb = [](int y, int cb, int cr) {
        const std::uint32_t w = JpegFrame::YCbCrToRgb(y, cb, cr);
        return std::vector<int>{int(w & 255), int(w >> 8 & 255), int(w >> 16 & 255)};
    };
    EXPECT_EQ(rgb(128, 128, 128), (std::vector<int>{128, 128, 128}));
    // Red would be about 433 and is clamped; blue is 255 - 1.772 * 128, about 28.
    EXPECT_EQ(rgb(255, 0, 255), (std::vector<int>{255, 208, 28}));
    EXPECT_EQ(rgb(76, 85, 255), (std::vector<int>{254, 0, 0}));
    // The sum wraps within 16 bits in both directions instead of saturating: 32767 + 1 becomes
    // -32768.
    EXPECT_EQ(JpegFrame::ArithmetischerDc(32767, 1), -32768);
    EXPECT_EQ(JpegFrame::ArithmetischerDc(-32768, -1), 32767);
}

TEST(JpegUpsampler, Faktoren) {
    const std::vector<std::uint8_t> zeile{0, 100, 200};
    // Doubling the width weighs the nearer sample 3:1: (3 * 0 + 100) / 4 = 25 and (0 + 3 * 100) /
    // 4 = 75. The two ends have no outer neighbour and keep their values.
    EXPECT_EQ(JpegUpsampler::Upsample(zeile, 3, 3, 1, 2, 1, 6, 1), (std::vector<std::uint8_t>{0, 25, 75, 125, 175, 200}));
    // An odd output width simply leaves off the last column; the others do not change.
    EXPECT_EQ(JpegUpsampler::Upsample(zeile, 3, 3, 1, 2, 1, 5, 1), (std::vector<std::uint8_t>{0, 25, 75, 125, 175}));
    const std::vector<std::uint8_t> zwei{10, 20, 30, 40};
    // With both factors at 2 this function repeats samples and does not blend them.
    EXPECT_EQ(JpegUpsampler::Upsample(zwei, 2, 2, 2, 2, 2, 4, 4),
              (std::vector<std::uint8_t>{10, 10, 20, 20, 10, 10, 20, 20, 30, 30, 40, 40, 30, 30, 40, 40}));
    // A single line has no neighbour to blend with, so it is repeated.
    EXPECT_EQ(JpegUpsampler::Upsample(zeile, 3, 3, 1, 1, 2, 3, 2), (std::vector<std::uint8_t>{0, 100, 200, 0, 100, 200}));
    const std::vector<std::uint16_t> eins{7};
    EXPECT_EQ(JpegUpsampler::Upsample(eins, 1, 1, 1, 4, 4, 4, 4), std::vector<std::uint16_t>(16, 7));
    // 1x2 between two lines weighs the nearer line 3:1.
    const std::vector<std::uint8_t> spalte{0, 100};
    EXPECT_EQ(JpegUpsampler::Upsample(spalte, 1, 1, 2, 1, 2, 1, 4), (std::vector<std::uint8_t>{0, 25, 75, 100}));
}

TEST(JpegHuffmanTable, AufbauUndFehler) {
    // Two codes of length 1 fill the whole code space, so a third cannot be placed.
    std::array<std::uint8_t, 16> zwei{2};
    EXPECT_NO_THROW(JpegHuffmanTable(zwei, {1, 2}));
    std::array<std::uint8_t, 16> drei{3};
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegHuffmanTable(drei, {1, 2, 3}); }),
              "Huffman-Tabelle ist ueberbelegt (ungueltige Codelaengen).");
    std::array<std::uint8_t, 16> lang{};
    // The only code is sixteen zero bits, the longest length a table can hold.
    lang[15] = 1;
    const JpegHuffmanTable t16(lang, {42});
    const Bytes nullen{0x00, 0x00, 0xFF, 0x00};
    JpegBitReader r(nullen, 0);
    EXPECT_EQ(t16.Decode(r), 42);
    // The first sixteen bits are a 0 and fifteen ones. They differ from the only code, and no
    // longer code may be tried.
    const Bytes einsDaten{0x7F, 0xFF, 0x00, 0x00};
    JpegBitReader einsen(einsDaten, 0);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { t16.Decode(einsen); }), "Ungueltiger Huffman-Code (laenger als 16 Bit).");
}

// The table-driven path gives the same symbols, errors and end positions as the bit-serial one.
TEST(JpegHuffmanTable, TabelleGleichtBitweisemWeg) {
    // The lengths run from 2 to 16 with none from 10 to 15, and some prefixes stay unassigned.
    // Random bits therefore reach short codes, long codes and invalid ones.
    std::array<std::uint8_t, 16> counts{0, 2, 1, 3, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1};
    std::vector<std::uint8_t> werte;
    for (int i = 0; i < 13; ++i) werte.push_back(static_cast<std::uint8_t>(i * 7));
    const JpegHuffmanTable t(counts, werte);
    std::mt19937 zufall(5);
    for (int lauf = 0; lauf < 200; ++lauf) {
        Bytes d(12);
        for (auto& b : d) b = static_cast<std::uint8_t>(zufall());
        // Every third run gets an 0xFF planted, so stuffing, markers and the end of the data are
        // met more often.
        if (lauf % 3 == 0) d[zufall() % d.size()] = 0xFF;
        JpegBitReader a(d, 0), b(d, 0);
        for (int i = 0; i < 40; ++i) {
            std::string ea, eb;
            int sa = -1, sb = -1;
            // Errors are kept as text, so that the same failure at the same symbol counts as
            // agreement.
            try { sa = t.Decode(a); } catch (const UngueltigeDaten& e) { ea = e.what(); }
            try { sb = t.DecodeBitweise(b); } catch (const UngueltigeDaten& e) { eb = e.what(); }
            ASSERT_EQ(sa, sb);
            ASSERT_EQ(ea, eb);
            // Position and remaining bits are compared after an error too, so the fast form may
            // not consume more than the slow one.
            ASSERT_EQ(a.Position(), b.Position());
            ASSERT_EQ(a.BitsLeft(), b.BitsLeft());
            if (!ea.empty()) break;
        }
    }
}

TEST(JpegBitReader, BytesMarkerUndNeustart) {
    const Bytes rd{0xFF, 0x00, 0x80};
    JpegBitReader r(rd, 0);
    // FF 00 is delivered as the one byte 0xFF. Receive(0) must take no bit, or the next ReadBit
    // would miss the top bit of 0x80.
    EXPECT_EQ(r.Receive(8), 0xFFu);
    EXPECT_EQ(r.Receive(0), 0u);
    EXPECT_EQ(r.ReadBit(), 1);
    const Bytes md{0xFF, 0xD9};
    JpegBitReader m(md, 0);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { m.ReadBit(); }), "Unerwarteter Marker FFD9 in den JPEG-Entropiedaten.");
    const Bytes fd{0xFF, 0xFF, 0xFF, 0xD3, 0x80};
    JpegBitReader fuell(fd, 0);
    // Fill bytes before the marker are skipped. Afterwards reading starts at the first bit of the
    // byte behind it.
    fuell.ExpectRestartMarker();
    EXPECT_EQ(fuell.ReadBit(), 1);
    JpegBitReader eoi(md, 0);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { eoi.ExpectRestartMarker(); }), "Restart-Marker erwartet, aber nicht gefunden.");
    EXPECT_EQ(JpegBitReader::Extend(0, 1), -1);
    EXPECT_EQ(JpegBitReader::Extend(1, 1), 1);
    EXPECT_EQ(JpegBitReader::Extend(3, 2), 3);
    // A value whose top bit is 0 stands for a negative number: Extend(1, 2) = 1 - 3 = -2. With
    // zero bits the result is 0.
    EXPECT_EQ(JpegBitReader::Extend(1, 2), -2);
    EXPECT_EQ(JpegBitReader::Extend(0, 0), 0);
}

TEST(JpegArithmeticDecoder, NullenNachDemEndeUndNeustart) {
    // The start position equals the size, so there is not a single byte to begin with.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegArithmeticDecoder(Bytes{1}, 1); }),
              "Arithmetisch kodierte JPEG-Entropiedaten fehlen.");
    // Running past the end reads zeros; the fixed bin never changes.
    const Bytes dd{0x12};
    JpegArithmeticDecoder d(dd, 0);
    std::uint8_t fest = 113;
    for (int i = 0; i < 100; ++i) d.DecodeBit(&fest, 0);
    EXPECT_EQ(fest, 113);
    const Bytes muell{0x12, 0x00, 0x44, 0xFF, 0xD5, 0x00};
    JpegArithmeticDecoder mitMuell(muell, 0);
    // Restart skips what is left of the old interval, here 00 44, until it finds a restart marker.
    EXPECT_NO_THROW(mitMuell.Restart());
    const Bytes od{0x12, 0x00, 0xFF, 0xD9};
    JpegArithmeticDecoder ohne(od, 0);
    // FF D9 is a marker but not a restart marker, so it must not be accepted in its place.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { ohne.Restart(); }),
              "Arithmetischer JPEG-Scan: der erwartete Neustart-Marker fehlt.");
}

TEST(JpegArithmeticModels, Klassen) {
    // With the limits 0 and 1, differences of 1 fall into the small classes and differences of 3
    // into the large ones; the sign chooses between the two classes of each size.
    const JpegArithmeticLosslessModel m(0, 1);
    EXPECT_EQ(m.Classify(0), 0);
    EXPECT_EQ(m.Classify(1), 1);
    EXPECT_EQ(m.Classify(-1), 2);
    EXPECT_EQ(m.Classify(3), 3);
    EXPECT_EQ(m.Classify(-3), 4);
    EXPECT_EQ(m.MagnitudeSetStart(3), 130u);
    EXPECT_EQ(m.MagnitudeSetStart(1), 100u);
    EXPECT_EQ(JpegArithmeticLosslessModel(5, 6).Classify(0), 0);
}

}  // namespace

// The 32-bit block transform gives the 64-bit reference's samples, also where its bound sends a
// block back to the reference and where only the DC is set.
TEST(JpegIdct, SchnellerWegGleichtReferenz) {
    std::mt19937 zufall(11);
    const std::int32_t groessen[] = {0, 4, 60, 1000, 34999, 35001, 200000, 1 << 30};
    for (std::int32_t g : groessen)
        for (int lauf = 0; lauf < 300; ++lauf) {
            std::vector<std::int32_t> koeff(64, 0);
            const int belegt = 1 + static_cast<int>(zufall() % 64);
            for (int i = 0; i < belegt; ++i) {
                // The remainder has 2 * g + 1 possible values, so subtracting g spreads them from
                // -g to g.
                const auto wert = g == 0 ? 0 : static_cast<std::int32_t>(zufall() % (2u * static_cast<std::uint32_t>(g) + 1)) - g;
                koeff[zufall() % 64] = wert;
            }
            // Every fifth run clears all but the first coefficient, since random filling would
            // rarely leave a DC-only block.
            if (lauf % 5 == 0) std::fill(koeff.begin() + 1, koeff.end(), 0);
            std::vector<std::int32_t> roh(64);
            JpegIdct::TransformRoh(koeff, roh, 8);
            // The flag is derived from the coefficients themselves, because it lets the transform
            // ignore the other 63; small random blocks can be DC-only as well.
            const bool nurDc = std::all_of(koeff.begin() + 1, koeff.end(), [](std::int32_t v) { return v == 0; });
            // Written into a wider plane, as the frame does.
            std::vector<std::uint8_t> ebene(8 * 24, 0xEE);
            // The block goes into columns 8 to 15 of a plane 24 wide, so bytes 0 and 16 border on
            // it and must keep 0xEE.
            JpegIdct::Transform8(koeff.data(), ebene.data() + 8, 24, nurDc);
            for (std::size_t r = 0; r < 8; ++r)
                for (std::size_t c = 0; c < 8; ++c)
                    ASSERT_EQ(ebene[r * 24 + 8 + c], roh[r * 8 + c]) << g << " " << lauf << " " << r << "," << c;
            EXPECT_EQ(ebene[0], 0xEE);
            EXPECT_EQ(ebene[16], 0xEE);
        }
}

// The SSE2, AVX2 (one block and two) and scalar transforms all give TransformRoh's samples; each vector form takes
// every block whose values stay in its lane width and hands the others back without writing.
TEST(JpegIdct, VektorUndSkalarGleichenReferenz) {
    std::mt19937 zufall(23);
    const std::int32_t groessen[] = {2, 60, 1000, 8000, 20000, 32767, 32768, 34999, 200000};
    for (std::int32_t g : groessen)
        for (int lauf = 0; lauf < 400; ++lauf) {
            std::vector<std::int32_t> koeff(64, 0);
            const int belegt = 1 + static_cast<int>(zufall() % 64);
            for (int i = 0; i < belegt; ++i)
                koeff[zufall() % 64] = static_cast<std::int32_t>(zufall() % (2u * static_cast<std::uint32_t>(g) + 1)) - g;
            // Now and then a coefficient right at the edge of 16 bits.
            if (lauf % 7 == 0) koeff[zufall() % 64] = g >= 32768 ? -32768 : g;
            std::vector<std::int32_t> roh(64);
            JpegIdct::TransformRoh(koeff, roh, 8);
            std::vector<std::uint8_t> skalar(8 * 24, 0xEE), vektor(8 * 24, 0xEE), sechzehn(8 * 24, 0xEE);
            JpegIdct::Transform8Skalar(koeff.data(), skalar.data() + 8, 24, false);
            // The return value says whether the block was taken. Above a size of 1000 either
            // answer is allowed, but it decides what the buffer has to hold.
            const bool genommen = JpegIdct::Transform8Avx2(koeff.data(), vektor.data() + 8, 24);
            const bool genommen16 = JpegIdct::Transform8Sse2(koeff.data(), sechzehn.data() + 8, 24);
            // Without AVX2 nothing can be demanded of this form; the comparison below then expects
            // an untouched buffer.
            if (JpegVektor::Avx2 && g <= 1000) {
                ASSERT_TRUE(genommen) << g << " " << lauf;
            }
#if defined(__SSE2__)
            // SSE2 is a matter of the build and not of a runtime flag, hence the preprocessor
            // guard.
            if (g <= 1000) {
                ASSERT_TRUE(genommen16) << g << " " << lauf;
            }
#endif
            for (std::size_t r = 0; r < 8; ++r)
                for (std::size_t c = 0; c < 8; ++c) {
                    ASSERT_EQ(skalar[r * 24 + 8 + c], roh[r * 8 + c]) << g << " " << lauf << " " << r << "," << c;
                    // A refused block must leave all 64 bytes at 0xEE, as a partial write would
                    // show that the check came too late.
                    ASSERT_EQ(vektor[r * 24 + 8 + c], genommen ? roh[r * 8 + c] : 0xEE) << g << " " << lauf;
                    ASSERT_EQ(sechzehn[r * 24 + 8 + c], genommen16 ? roh[r * 8 + c] : 0xEE) << g << " " << lauf;
                }
            for (const auto* ebene : {&vektor, &sechzehn}) {
                EXPECT_EQ((*ebene)[0], 0xEE);
                EXPECT_EQ((*ebene)[16], 0xEE);
            }
            // The pair form: this block and its mirror (whose samples differ) side by side, and
            // nothing written when either is out of reach.
            std::vector<std::int32_t> zweiter(koeff.rbegin(), koeff.rend());
            // 40000 does not fit 16 bits, so in every eleventh run the second block is out of
            // reach even when the first is not.
            if (lauf % 11 == 0) zweiter[zufall() % 64] = 40000;
            std::vector<std::int32_t> roh2(64);
            JpegIdct::TransformRoh(zweiter, roh2, 8);
            // Each row holds 8 guard bytes, the two blocks in columns 8 to 23, and 8 more guard
            // bytes.
            std::vector<std::uint8_t> paar(8 * 32, 0xEE);
            const bool genommenPaar = JpegIdct::Transform8PaarAvx2(koeff.data(), zweiter.data(), paar.data() + 8, 32);
            if (JpegVektor::Avx2 && g <= 1000 && lauf % 11 != 0) {
                ASSERT_TRUE(genommenPaar) << g << " " << lauf;
            }
            for (std::size_t r = 0; r < 8; ++r) {
                ASSERT_EQ(paar[r * 32], 0xEE);
                ASSERT_EQ(paar[r * 32 + 24], 0xEE);
                for (std::size_t c = 0; c < 8; ++c) {
                    ASSERT_EQ(paar[r * 32 + 8 + c], genommenPaar ? roh[r * 8 + c] : 0xEE) << g << " " << lauf;
                    // The second block has its own reference. Swapped halves, or a result written
                    // twice, would fail here because the two blocks differ.
                    ASSERT_EQ(paar[r * 32 + 16 + c], genommenPaar ? roh2[r * 8 + c] : 0xEE) << g << " " << lauf;
                }
            }
        }
}

// The 4:2:0 row with its vector middle gives the scalar row's bytes, for widths around the
// vector step and samples at both ends of the range, where the colour terms clamp.
TEST(JpegZweiZwei, VektorGleichtSkalar) {
    std::mt19937 zufall(5);
    for (std::size_t breite : {1u, 2u, 17u, 18u, 19u, 20u, 21u, 34u, 35u, 36u, 66u, 67u, 200u, 1001u})
        for (int lauf = 0; lauf < 20; ++lauf) {
            // Chroma has half the luma width rounded up: 17 pixels need 9 samples, the last of
            // which serves only one pixel.
            const std::size_t n = (breite + 1) / 2;
            auto zeile = [&](std::size_t laenge) {
                std::vector<std::uint8_t> z(laenge);
                // Every fourth run uses only 0 and 255, the values that push the colour terms
                // furthest beyond the range.
                for (auto& v : z) v = lauf % 4 == 0 ? (zufall() % 2 ? 255 : 0) : static_cast<std::uint8_t>(zufall());
                return z;
            };
            const auto y = zeile(breite), bNah = zeile(n), bFern = zeile(n), rNah = zeile(n), rFern = zeile(n);
            const JpegZweiZwei::Zeilen z{y.data(), bNah.data(), bFern.data(), rNah.data(), rFern.data(), n, breite};
            // One byte more than the row needs serves as a guard behind the last pixel.
            std::vector<std::uint8_t> skalar(3 * breite + 1, 0xEE), vektor(3 * breite + 1, 0xEE);
            JpegZweiZwei::WandleSkalar(z, skalar.data(), 0, n);
            JpegZweiZwei::Wandle(z, vektor.data());
            ASSERT_EQ(skalar, vektor) << breite << " " << lauf;
            // Equal buffers alone would not reveal both forms overwriting the guard with the same
            // value.
            ASSERT_EQ(vektor.back(), 0xEE);
        }
    // Every pair of chroma values, on rows that hold it throughout, under luma that sweeps the
    // range.
    std::vector<std::uint8_t> luma(40), bZeile(20), rZeile(20), skalar(120), vektor(120);
    for (int b = 0; b < 256; ++b)
        for (int r = 0; r < 256; ++r) {
            // Steps of 13 over 40 pixels cover a span of 507, so the luma wraps round the byte
            // range and meets the chroma pair at low and high levels.
            for (std::size_t i = 0; i < luma.size(); ++i) luma[i] = static_cast<std::uint8_t>(b + r + 13 * i);
            std::fill(bZeile.begin(), bZeile.end(), static_cast<std::uint8_t>(b));
            std::fill(rZeile.begin(), rZeile.end(), static_cast<std::uint8_t>(r));
            // Near and far lines are the same constant row, so the filter returns the chroma value
            // itself and the comparison isolates the colour step.
            const JpegZweiZwei::Zeilen z{luma.data(), bZeile.data(), bZeile.data(), rZeile.data(), rZeile.data(), 20, 40};
            JpegZweiZwei::WandleSkalar(z, skalar.data(), 0, 20);
            JpegZweiZwei::Wandle(z, vektor.data());
            ASSERT_EQ(skalar, vektor) << b << " " << r;
        }
    // The scalar row is the frame's triangle filter and colour conversion.
    const std::vector<std::uint8_t> y{76, 76, 76}, b{85, 85}, r{255, 255};
    std::vector<std::uint8_t> rgb(9);
    // Three pixels use two chroma samples. The constant input 76, 85, 255 must give 254, 0, 0, as
    // the single-pixel conversion does.
    JpegZweiZwei::WandleSkalar({y.data(), b.data(), b.data(), r.data(), r.data(), 2, 3}, rgb.data(), 0, 2);
    EXPECT_EQ(rgb, (std::vector<std::uint8_t>{254, 0, 0, 254, 0, 0, 254, 0, 0}));
}

// The combined lookup of code and magnitude bits decodes what Decode, Receive and Extend do.
TEST(JpegHuffmanTable, WertGleichtCodeUndBits) {
    // The symbols mix zero runs and sizes, including 0x00, 0xF0 and sizes up to 10, so some values
    // fit a combined lookup and others need the separate steps.
    std::array<std::uint8_t, 16> counts{0, 2, 2, 3, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    const std::vector<std::uint8_t> werte{0x01, 0x00, 0x12, 0x03, 0xF0, 0x21, 0x05, 0x31, 0x0A, 0x42, 0xA1, 0x11};
    const JpegHuffmanTable t(counts, werte);
    std::mt19937 zufall(3);
    for (int lauf = 0; lauf < 300; ++lauf) {
        Bytes d(16);
        for (auto& b : d) b = static_cast<std::uint8_t>(zufall());
        if (lauf % 4 == 0) d[zufall() % d.size()] = 0xFF;
        JpegBitReader a(d, 0), b(d, 0);
        for (int i = 0; i < 30; ++i) {
            std::string ea, eb;
            std::int32_t va = 0, vb = 0;
            try {
                const std::int32_t e = t.DecodeWert(a);
                // 0 means that no combined value was delivered and the separate steps must run. An
                // end-of-block symbol also packs to 0, so it takes this way too; the call may then
                // have consumed nothing, or the positions below would differ.
                if (e != 0) {
                    va = e;
                } else {
                    const int rs = t.Decode(a);
                    // The value goes above bit 16 and the zero run into bits 8 to 15. Symbol 0x12
                    // with the bits 01 has run 1 and value -2, giving -2 * 65536 + 256 = -130816.
                    // Multiplying also works for negative values.
                    va = JpegBitReader::Extend(static_cast<std::int32_t>(a.Receive(rs & 15)), rs & 15) * 65536 + (rs >> 4) * 256;
                }
            } catch (const UngueltigeDaten& e) { ea = e.what(); }
            try {
                const int rs = t.DecodeBitweise(b);
                vb = JpegBitReader::Extend(static_cast<std::int32_t>(b.Receive(rs & 15)), rs & 15) * 65536 + (rs >> 4) * 256;
            } catch (const UngueltigeDaten& e) { eb = e.what(); }
            ASSERT_EQ(ea, eb);
            // After an error only the messages are compared, not the positions, and the run ends.
            if (!ea.empty()) break;
            ASSERT_EQ(va, vb);
            ASSERT_EQ(a.Position(), b.Position());
            ASSERT_EQ(a.BitsLeft(), b.BitsLeft());
        }
    }
}

// Bytes loaded ahead are given back before a restart marker is looked for.
TEST(JpegBitReader, NeustartNachVorausgeladenenBytes) {
    struct Fall {
        Bytes Daten;
        int Vorher;
        std::string Fehler;
    };
    // Vorher is the number of bits read first. In the first row seven bits of 0xAB remain and are
    // dropped; in the third, whole data bytes lie before the marker, so it must not be found by
    // skipping them.
    const Fall faelle[] = {
        {{0xAB, 0xFF, 0xD0, 0x80}, 1, ""},
        {{0xFF, 0x00, 0xFF, 0xD1, 0x80}, 8, ""},
        {{0xAB, 0xFF, 0x00, 0xCD, 0xFF, 0xD0, 0x80}, 1, "Restart-Marker erwartet, aber nicht gefunden."},
        {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0xFF, 0xD7, 0x80}, 80, ""},
    };
    for (const Fall& f : faelle) {
        JpegBitReader r(f.Daten, 0);
        r.Receive(f.Vorher > 16 ? 16 : f.Vorher);
        // The bits are taken in portions of at most 16: 80 bits are one call above and four here,
        // enough to refill the reader several times.
        for (int rest = f.Vorher - 16; rest > 0; rest -= 16) r.Receive(rest > 16 ? 16 : rest);
        if (!f.Fehler.empty()) {
            EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.ExpectRestartMarker(); }), f.Fehler);
            continue;
        }
        r.ExpectRestartMarker();
        // The top bit of 0x80 shows that reading resumes right behind the marker, with no old bits
        // left over.
        EXPECT_EQ(r.ReadBit(), 1);
    }
}
