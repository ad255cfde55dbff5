// Real files of Debian's JPEG 2000 encoder: lossless files decode exactly to their source in
// every progression order, layer count, tiling, precinct and code-block size; irreversible
// files come close to the reference decoder's output.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "Bildbau.h"
#include "bilder/jpeg2000/Jpeg2000ImageDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder::jpeg2000;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

// Werte holds Breite * Hoehe * Kanaele samples row by row, so channel c of pixel i is at i *
// Kanaele + c. Maximum also decides how many bytes a sample takes in the file.
struct Pnm {
    int Breite = 0, Hoehe = 0, Kanaele = 0, Maximum = 0;
    std::vector<int> Werte;  // interleaved
};

// Binary PNM with comment lines in the header, as the reference decoder writes them.
Pnm LiesPnm(const Bytes& datei) {
    std::size_t pos = 0;
    const auto wort = [&] {
        std::string w;
        while (pos < datei.size()) {
            const char z = static_cast<char>(datei[pos]);
            // The newline stays unread, so the whitespace branch takes it next, and it ends a word
            // that stood right before the comment.
            if (z == '#') {
                while (pos < datei.size() && datei[pos] != '\n') ++pos;
            } else if (std::isspace(static_cast<unsigned char>(z))) {
                ++pos;
                // One whitespace byte ends a word and no more is skipped. The samples follow the
                // maximum after a single separator, and a first sample of 0x20 or 0x0A would
                // otherwise be taken for white space.
                if (!w.empty()) return w;
            } else {
                w += z;
                ++pos;
            }
        }
        return w;
    };
    Pnm p;
    p.Kanaele = wort() == "P6" ? 3 : 1;
    p.Breite = std::stoi(wort());
    p.Hoehe = std::stoi(wort());
    p.Maximum = std::stoi(wort());
    const bool zwei = p.Maximum > 255;
    for (int i = 0; i < p.Breite * p.Hoehe * p.Kanaele; ++i) {
        int v = datei[pos++];
        // Two-byte samples come high byte first: 0x12 0x34 becomes 0x1234.
        if (zwei) v = v << 8 | datei[pos++];
        p.Werte.push_back(v);
    }
    return p;
}

Jpeg2000Image Dekodiere(const std::string& name) { return Jpeg2000ImageDecoder::Decode(Lies(Fixtur("jpeg2000", name))); }

// When the shapes differ, the assertions leave this function before a sample is indexed.
// Mismatches are counted, so a wrong picture gives one failure with a number instead of one per
// sample.
void GleichtQuelle(const Jpeg2000Image& bild, const Pnm& q) {
    ASSERT_EQ(bild.Width, q.Breite);
    ASSERT_EQ(bild.Height, q.Hoehe);
    ASSERT_EQ(bild.Components, q.Kanaele);
    int abweichend = 0;
    // The decoder keeps one plane per component while the PNM is interleaved: with three channels,
    // sample 5 of plane 2 is compared with Werte[17].
    for (int c = 0; c < q.Kanaele; ++c)
        for (int i = 0; i < q.Breite * q.Hoehe; ++i)
            abweichend += (*bild.Samples)[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] !=
                          q.Werte[static_cast<std::size_t>(i * q.Kanaele + c)];
    EXPECT_EQ(abweichend, 0);
}

// The pair names the encoded file and the PNM it must equal; many encodings share one source
// picture.
class Verlustfrei : public ::testing::TestWithParam<std::pair<std::string, std::string>> {};

TEST_P(Verlustfrei, GleichtDerQuelle) {
    const auto& [datei, quelle] = GetParam();
    GleichtQuelle(Dekodiere(datei), LiesPnm(Lies(Fixtur("jpeg2000", quelle))));
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg2000, Verlustfrei,
    ::testing::Values(std::pair{"lrcp.j2k", "foto.quelle.ppm"}, std::pair{"rlcp.j2k", "foto.quelle.ppm"},
                      std::pair{"rpcl.j2k", "foto.quelle.ppm"}, std::pair{"pcrl.j2k", "foto.quelle.ppm"},
                      std::pair{"cprl.j2k", "foto.quelle.ppm"}, std::pair{"schichten.j2k", "foto.quelle.ppm"},
                      std::pair{"kacheln.j2k", "gross.quelle.ppm"},
                      std::pair{"kacheln-precincts.j2k", "gross.quelle.ppm"},
                      std::pair{"bloecke.j2k", "foto.quelle.ppm"}, std::pair{"grau.j2k", "grau.quelle.pgm"},
                      std::pair{"tief16.j2k", "tief16.quelle.pgm"}, std::pair{"foto.jp2", "foto.quelle.ppm"},
                      // SOP segments and EPH markers around the packets, against the reference decoder.
                      std::pair{"sop-eph-lrcp.j2k", "sop-eph-lrcp.ppm"}, std::pair{"sop-eph-rlcp.j2k", "sop-eph-rlcp.ppm"},
                      std::pair{"sop-eph-rpcl.j2k", "sop-eph-rpcl.ppm"}, std::pair{"sop-eph-pcrl.j2k", "sop-eph-pcrl.ppm"},
                      std::pair{"sop-eph-cprl.j2k", "sop-eph-cprl.ppm"}, std::pair{"eph.j2k", "eph.ppm"},
                      std::pair{"sop.j2k", "sop.ppm"}),
    [](const auto& info) {
        // GoogleTest wants letters, digits and underscores here, and names must differ within the
        // suite: kacheln-precincts.j2k becomes kacheln_precincts_j2k.
        std::string n = info.param.first;
        for (auto& z : n)
            if (!std::isalnum(static_cast<unsigned char>(z))) z = '_';
        return n;
    });

TEST(Jpeg2000Fixturen, Jp2UndRoherCodestreamGebenDasselbeBild) {
    const Bytes jp2 = Lies(Fixtur("jpeg2000", "foto.jp2"));
    const std::int64_t start = Jpeg2000Codestream::FindCodestreamBox(jp2);
    // The boxes of a JP2 file precede its codestream, so the offset is above 0. The check also
    // keeps a negative result away from the cast below.
    ASSERT_GT(start, 0);
    const Jpeg2000Image a = Jpeg2000ImageDecoder::Decode(jp2);
    const Jpeg2000Image b = Jpeg2000ImageDecoder::Decode(std::span(jp2).subspan(static_cast<std::size_t>(start)));
    EXPECT_EQ(*a.Samples, *b.Samples);
}

TEST(Jpeg2000Fixturen, FehlenderAngekuendigterEphMarkerIstEinFehler) {
    Bytes datei = Lies(Fixtur("jpeg2000", "sop-eph-rlcp.j2k"));
    const std::uint8_t marker[] = {0xFF, 0x92};
    const auto eph = std::search(datei.begin(), datei.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(eph, datei.end());
    // Overwriting instead of erasing leaves the bytes behind the marker where they were, so
    // recorded lengths still fit.
    eph[0] = eph[1] = 0;
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { Jpeg2000ImageDecoder::Decode(datei); }),
              "JPEG 2000: der COD kuendigt EPH-Marker an, aber nach einem Paketkopf fehlt einer.");
}

TEST(Jpeg2000Fixturen, SechzehnBitBehaltenDenVollenBereich) {
    const Jpeg2000Image bild = Dekodiere("tief16.j2k");
    const auto& e = (*bild.Samples)[0];
    EXPECT_EQ(*std::max_element(e.begin(), e.end()), 65535);
}

// The parameter is the stem that the .j2k file and the reference .ppm share; it is also the key
// into the checksum table.
class Irreversibel : public ::testing::TestWithParam<std::string> {};

TEST_P(Irreversibel, LiegtNaheAmReferenzdecoder) {
    const Jpeg2000Image bild = Dekodiere(GetParam() + ".j2k");
    const Pnm ref = LiesPnm(Lies(Fixtur("jpeg2000", GetParam() + ".ppm")));
    ASSERT_EQ(bild.Width, ref.Breite);
    ASSERT_EQ(bild.Height, ref.Hoehe);
    double fehler = 0;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < ref.Breite * ref.Hoehe; ++i) {
            const double d = (*bild.Samples)[static_cast<std::size_t>(c)][static_cast<std::size_t>(i)] -
                             ref.Werte[static_cast<std::size_t>(i * 3 + c)];
            fehler += d * d;
        }
    const double mse = fehler / (3.0 * ref.Breite * ref.Hoehe);
    // Equal pictures would divide by zero and get 99 instead. The limit of 45 dB allows a mean
    // squared error of about 2.06, a typical deviation near 1.4 levels of 255.
    const double psnr = mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
    EXPECT_GE(psnr, 45.0);
}

// The exact samples, as a checksum: a faster decoder must give these same numbers, not merely
// ones as close to the reference decoder.
TEST_P(Irreversibel, GibtDieselbenSamples) {
    const Jpeg2000Image bild = Dekodiere(GetParam() + ".j2k");
    // The sum depends on the order of the samples, and as the multiplier is odd no step loses
    // information: a single changed sample always changes the result. Overflow wraps, as unsigned
    // arithmetic defines.
    std::uint64_t pruefsumme = 1469598103934665603ull;
    for (const auto& ebene : *bild.Samples)
        for (const std::int32_t v : ebene) pruefsumme = (pruefsumme ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
    const std::map<std::string, std::uint64_t> soll = {
        {"irreversibel", 0xbd00c0f1d6003744ull},
        {"irreversibel-schichten", 0xd22e2c4bf02337ccull},
        {"irreversibel-kacheln", 0x1231ce5542d97115ull}};
    // A new parameter needs its own entry, since at() throws for an unknown key. The failure
    // prints the sum in hex, the form the table uses.
    EXPECT_EQ(pruefsumme, soll.at(GetParam())) << std::hex << pruefsumme;
}

INSTANTIATE_TEST_SUITE_P(Jpeg2000, Irreversibel,
                         ::testing::Values("irreversibel", "irreversibel-schichten", "irreversibel-kacheln"),
                         [](const auto& info) {
                             std::string n = info.param;
                             for (auto& z : n)
                                 if (z == '-') z = '_';
                             return n;
                         });

}  // namespace
