// Lossless JPEG: dcmtk's files for every predictor and two point transforms decode to their
// sources; hand-built streams show the frame, table, restart and truncation rules.

#include "bilder/jpeg/LosslessJpegDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bildbau.h"
#include "bilder/jpeg/JpegDecoder.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"

using namespace orvane::bilder;
using namespace orvane::bilder::jpeg;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

namespace {

void Segment(Bytes& aus, int marker, const Bytes& inhalt) {
    Haenge(aus, {0xFF, marker, int((inhalt.size() + 2) >> 8), int((inhalt.size() + 2) & 255)});
    Haenge(aus, inhalt);
}
void Segment(Bytes& aus, int marker, std::initializer_list<int> inhalt) {
    Bytes b;
    Haenge(b, inhalt);
    Segment(aus, marker, b);
}

// Bits most significant first, the last byte padded with ones, FF stuffed with 00.
Bytes Bits(const std::string& bits) {
    Bytes aus;
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        int b = 0;
        for (std::size_t k = 0; k < 8; ++k) b = b << 1 | (i + k < bits.size() ? bits[i + k] - '0' : 1);
        aus.push_back(static_cast<std::uint8_t>(b));
        if (b == 0xFF) aus.push_back(0);
    }
    return aus;
}

// A Huffman file: SOF3 of w x h, one component of p bits, one table with the codes 00 -> SSSS 0,
// 01 -> 16, 10 -> 2; then the scan (predictor, Pt) and its entropy-coded pieces, separated by the
// restart markers FF D0, FF D1, ...
Bytes Datei(int w, int h, int p, int vorhersage, int pt, const std::vector<std::string>& teile, int intervall = 0,
            const Bytes& mehrTabellen = {}) {
    Bytes d{0xFF, 0xD8};
    Segment(d, 0xC3, {p, h >> 8, h & 255, w >> 8, w & 255, 1, 1, 0x11, 0});
    Bytes dht;
    Haenge(dht, {0x00, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 2});
    Haenge(dht, mehrTabellen);
    Segment(d, 0xC4, dht);
    if (intervall) Segment(d, 0xDD, {intervall >> 8, intervall & 255});
    Segment(d, 0xDA, {1, 1, 0x00, vorhersage, 0, pt});
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0) Haenge(d, {0xFF, int(0xD0 + (i - 1) % 8)});
        Haenge(d, Bits(teile[i]));
    }
    Haenge(d, {0xFF, 0xD9});
    return d;
}

std::vector<std::uint16_t> Proben(const Bytes& datei) { return *LosslessJpegDecoder::Decode(datei).Samples; }

std::string Fehler(const Bytes& datei) {
    return Meldung<orvane::plattform::Fehler>([&] { LosslessJpegDecoder::Decode(datei); });
}

std::vector<std::uint16_t> Netpbm(const Bytes& datei) {
    std::size_t p = 0;
    for (int zeilen = 0; zeilen < 3; ++p)
        if (datei[p] == '\n') ++zeilen;
    const bool breit = std::string(datei.begin(), datei.begin() + static_cast<std::ptrdiff_t>(p)).find("65535") != std::string::npos;
    std::vector<std::uint16_t> s;
    for (; p < datei.size(); p += breit ? 2 : 1) s.push_back(breit ? static_cast<std::uint16_t>(datei[p] << 8 | datei[p + 1]) : datei[p]);
    return s;
}

}  // namespace

TEST(LosslessJpegDecoder, DcmtkFilesDecodeToTheirSources) {
    for (const char* quelle : {"g8", "g16", "rgb"}) {
        const auto probe = Netpbm(Lies(Fixtur("jpeg", std::string("verlustfrei/") + quelle + (quelle[0] == 'r' ? ".ppm" : ".pgm"))));
        for (int sv = 1; sv <= 7; ++sv)
            for (int pt : {0, 2}) {
                const auto name = std::string(quelle) + "-" + std::to_string(sv) + "-" + std::to_string(pt);
                const auto bild = LosslessJpegDecoder::Decode(Lies(Fixtur("jpeg", "verlustfrei/" + name + ".jpg")));
                EXPECT_EQ(bild.Width, 13) << name;
                EXPECT_EQ(bild.Height, 7) << name;
                EXPECT_EQ(bild.Components, quelle[0] == 'r' ? 3 : 1) << name;
                auto erwartet = probe;
                for (auto& s : erwartet) s = static_cast<std::uint16_t>(s >> pt << pt);
                EXPECT_EQ(*bild.Samples, erwartet) << name;
            }
    }
    // The JPEG decoder hands such files on and shows grey as grey.
    const auto grau = JpegDecoder::Decode(Lies(Fixtur("jpeg", "verlustfrei/g8-4-0.jpg")));
    EXPECT_EQ(grau.Pixels().size(), 13u * 7u);
}

TEST(LosslessJpegDecoder, FrameLimits) {
    EXPECT_EQ(Proben(Datei(1, 1, 2, 1, 0, {"00"})), (std::vector<std::uint16_t>{2}));
    // SSSS 16 adds 32768 and reads no bits: 2^15 + 2^15 wraps to 0, then the next code follows.
    EXPECT_EQ(Proben(Datei(2, 1, 16, 1, 0, {"0101"})), (std::vector<std::uint16_t>{0, 32768}));
    for (int p : {1, 17})
        EXPECT_EQ(Fehler(Datei(9, 5, p, 1, 0, {"00"})),
                  "Verlustfreies JPEG: unbrauchbarer Rahmen (9x5, 1 Komponenten, " + std::to_string(p) + " Bit).");
    EXPECT_EQ(Fehler(Datei(8000, 8001, 8, 1, 0, {""})), "Verlustfreies JPEG: der Rahmen ueberschreitet den Groessendeckel.");
    // At the cap the frame is taken; its missing data is what fails.
    EXPECT_EQ(Fehler(Datei(8000, 8000, 8, 1, 0, {""})), "Verlustfreies JPEG: die Entropiedaten sind abgeschnitten.");
    Bytes sof0{0xFF, 0xD8};
    Segment(sof0, 0xC0, {8, 0, 1, 0, 1, 1, 1, 0x11, 0});
    EXPECT_EQ(Fehler(sof0), "JPEG-Rahmentyp SOF0: dieser Decoder liest nur die verlustfreien SOF3 und SOF11.");
    EXPECT_EQ(Fehler(Bytes{0xFF, 0xD9, 0, 0}), "Verlustfreies JPEG: die Startkennung FFD8 fehlt.");
}

TEST(LosslessJpegDecoder, RestartsPredictTheirFirstRowFromTheLeft) {
    // 4 x 2, restart every 3 pixels, every difference +2 (code 10, bits 10), predictor 1.
    const std::string zwei = "1010";
    const auto s = Proben(Datei(4, 2, 8, 1, 0, {zwei + zwei + zwei, zwei + zwei + zwei, zwei + zwei}, 3));
    EXPECT_EQ(s, (std::vector<std::uint16_t>{130, 132, 134, 130, 132, 134, 130, 132}));
}

TEST(LosslessJpegDecoder, TablesScansAndTruncation) {
    // An AC table is read over and ignored; a table in slot 4 is refused.
    EXPECT_EQ(Proben(Datei(1, 1, 8, 1, 0, {"00"}, 0, {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5})),
              (std::vector<std::uint16_t>{128}));
    EXPECT_EQ(Fehler(Datei(1, 1, 8, 1, 0, {"00"}, 0, {0x04, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5})),
              "Verlustfreies JPEG: unbrauchbare Huffman-Tabelle.");
    // Only the first scan counts.
    auto zweiScans = Datei(1, 1, 8, 1, 0, {"00"});
    zweiScans.resize(zweiScans.size() - 2);
    Segment(zweiScans, 0xDA, {1, 1, 0x00, 9, 0, 0});
    EXPECT_EQ(Proben(zweiScans), (std::vector<std::uint16_t>{128}));
    EXPECT_EQ(Fehler(Datei(1, 1, 8, 0, 0, {"00"})), "Verlustfreies JPEG: unbekannte Vorhersage 0.");
    // The point transform must stay below the precision (the default prediction needs it).
    EXPECT_EQ(Fehler(Datei(1, 1, 8, 1, 8, {"00"})), "Verlustfreies JPEG: die Punkttransformation ist zu gross.");
    EXPECT_EQ(Proben(Datei(1, 1, 8, 1, 7, {"00"})), (std::vector<std::uint16_t>{128}));
    // A scan that needs bits past its data fails; the padding of the last byte is fine.
    EXPECT_EQ(Fehler(Datei(8, 1, 8, 1, 0, {"00"})), "Verlustfreies JPEG: die Entropiedaten sind abgeschnitten.");
    EXPECT_EQ(Proben(Datei(3, 1, 8, 1, 0, {"000000"})), (std::vector<std::uint16_t>{128, 128, 128}));
}

TEST(LosslessJpegDecoder, ArithmeticScanRefusals) {
    auto arithmetisch = [](int vorhersage, int pt, int intervall, bool daten) {
        Bytes d{0xFF, 0xD8};
        Segment(d, 0xCB, {8, 0, 2, 0, 4, 1, 1, 0x11, 0});
        if (intervall) Segment(d, 0xDD, {0, intervall});
        Segment(d, 0xDA, {1, 1, 0x00, vorhersage, 0, pt});
        if (daten) Haenge(d, {0, 0, 0, 0, 0xFF, 0xD0, 0, 0, 0, 0, 0xFF, 0xD9});
        return d;
    };
    EXPECT_EQ(Fehler(arithmetisch(0, 0, 0, true)), "Verlustfreies arithmetisches JPEG: unbekannte Vorhersage 0.");
    EXPECT_EQ(Fehler(arithmetisch(1, 8, 0, true)), "Verlustfreies arithmetisches JPEG: die Punkttransformation ist zu gross.");
    EXPECT_EQ(Fehler(arithmetisch(1, 0, 0, false)), "Verlustfreies arithmetisches JPEG: die Entropiedaten fehlen.");
    EXPECT_EQ(Fehler(arithmetisch(1, 0, 2, true)),
              "Verlustfreies arithmetisches JPEG: ein Neustart-Intervall, das keine ganzen Zeilen umfasst, wird nicht gelesen.");
    EXPECT_EQ(LosslessJpegDecoder::Decode(arithmetisch(1, 0, 4, true)).Samples->size(), 8u);
    // A file that ends right after its scan decodes as it does with EOI, a row high or more; one
    // cut within a wide first row is no picture of zeros.
    auto datei = [](int breite, int hoehe, const Bytes& daten) {
        Bytes d{0xFF, 0xD8};
        Segment(d, 0xCB, {8, hoehe >> 8, hoehe & 255, breite >> 8, breite & 255, 1, 1, 0x11, 0});
        Segment(d, 0xDA, {1, 1, 0x00, 1, 0, 0});
        Haenge(d, daten);
        return d;
    };
    for (int hoehe : {1, 2}) {
        const Bytes daten = {0x12, 0x34};
        Bytes mitEoi = datei(4, hoehe, daten);
        Haenge(mitEoi, {0xFF, 0xD9});
        EXPECT_EQ(*LosslessJpegDecoder::Decode(datei(4, hoehe, daten)).Samples, *LosslessJpegDecoder::Decode(mitEoi).Samples);
    }
    EXPECT_EQ(Fehler(datei(60000, 2, Bytes(40, 0xA5))), "Verlustfreies arithmetisches JPEG: die Daten enden vor der ersten Zeile.");
    Bytes dac{0xFF, 0xD8};
    Segment(dac, 0xCC, {0, 0x12});
    EXPECT_EQ(Fehler(dac), "Verlustfreies arithmetisches JPEG: im DAC-Segment ist L groesser als U.");
}
