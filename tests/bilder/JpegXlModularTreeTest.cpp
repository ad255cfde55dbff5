#include "bilder/jpegxl/JpegXlModularTree.h"

#include <gtest/gtest.h>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "bilder/jpegxl/JpegXlEntropy.h"
#include "bilder/jpegxl/JpegXlModularDecoder.h"
#include "bilder/jpegxl/JpegXlPredictors.h"
#include "bilder/jpegxl/JpegXlWeightedPredictor.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

JpegXlTreeNode Blatt(std::int32_t kontext) { return JpegXlTreeNode{.LeftChild = kontext}; }
JpegXlTreeNode Teilung(std::int32_t eigenschaft, std::int32_t wert, std::int32_t links) {
    return JpegXlTreeNode{.Property = eigenschaft, .SplitValue = wert, .LeftChild = links, .RightChild = links + 1};
}

// A chain of splits on property 0 whose right child goes one level deeper each time.
std::vector<JpegXlTreeNode> Kette(int tiefe) {
    std::vector<JpegXlTreeNode> knoten;
    for (int i = 0; i < tiefe; ++i) {
        const auto hier = static_cast<std::int32_t>(knoten.size());
        knoten.push_back(Teilung(0, 1000000 - i, hier + 1));
        knoten.push_back(Blatt(i));
    }
    knoten.push_back(Blatt(tiefe));
    // The right child of split i is split i + 1, two entries on.
    for (int i = 0; i < tiefe; ++i) knoten[static_cast<std::size_t>(2 * i)].RightChild = 2 * i + 2;
    return knoten;
}

std::string Fehler(const std::vector<JpegXlTreeNode>& knoten) {
    return Meldung<UngueltigeDaten>([&] { JpegXlModularTree::Validate(knoten); });
}

}  // namespace

TEST(JpegXlModularTreeTest, EinBlattAusDemStrom) {
    // Six contexts in one cluster with a one-symbol prefix code: every token is 0, so the tree is a
    // single leaf with predictor 0, offset 0 and multiplier 1.
    Bitschreiber s;
    s.Bits(0, 1).Bits(1, 1).Bits(0, 2).Bits(1, 1).Bits(15, 4).Bits(0, 1);
    JpegXlBitReader r(s.Bytes());
    const std::vector<JpegXlTreeNode> baum = JpegXlModularTree::Decode(r, 100);
    ASSERT_EQ(baum.size(), 1u);
    EXPECT_EQ(baum[0], Blatt(0));
    EXPECT_EQ(JpegXlModularDecoder::ZahlEigenschaften(baum), 16);
}

TEST(JpegXlModularTreeTest, PruefungDerSchwellwerteUndTiefe) {
    EXPECT_EQ(Fehler({}), "(kein Fehler)");
    EXPECT_EQ(Fehler({Teilung(2, INT32_MAX, 1), Blatt(0), Blatt(1)}),
              "JPEG XL: ein Baum-Schwellwert liegt ausserhalb des Bereichs.");
    EXPECT_EQ(Fehler({Teilung(2, INT32_MIN, 1), Blatt(0), Blatt(1)}), "(kein Fehler)");
    // Left of "y > 5" the split "y > 3" can never fail; right of it, it can.
    EXPECT_EQ(Fehler({Teilung(2, 5, 1), Teilung(2, 3, 3), Blatt(2), Blatt(0), Blatt(1)}),
              "JPEG XL: ein Baum-Schwellwert liegt ausserhalb des Bereichs.");
    EXPECT_EQ(Fehler({Teilung(2, 5, 1), Blatt(0), Teilung(2, 3, 3), Blatt(1), Blatt(2)}), "(kein Fehler)");
    EXPECT_EQ(Fehler({Teilung(2, 5, 1), Blatt(0)}), "JPEG XL: der Entscheidungsbaum verweist ins Leere.");
    EXPECT_EQ(Fehler(Kette(2046)), "(kein Fehler)");
    EXPECT_EQ(Fehler(Kette(2047)), "JPEG XL: der Entscheidungsbaum ist zu tief.");
}

TEST(JpegXlModularTreeTest, DurchlaufUndEigenschaftszahl) {
    const std::vector<JpegXlTreeNode> baum = {Teilung(3, 4, 1), Blatt(0), Teilung(16, 0, 3), Blatt(1), Blatt(2)};
    std::vector<std::int32_t> eigenschaften(20, 0);
    eigenschaften[3] = 5;
    EXPECT_EQ(JpegXlModularDecoder::Traversiere(baum, eigenschaften.data()).LeftChild, 0);
    eigenschaften[3] = 4;
    eigenschaften[16] = 1;
    EXPECT_EQ(JpegXlModularDecoder::Traversiere(baum, eigenschaften.data()).LeftChild, 1);
    eigenschaften[16] = 0;
    EXPECT_EQ(JpegXlModularDecoder::Traversiere(baum, eigenschaften.data()).LeftChild, 2);
    EXPECT_EQ(JpegXlModularDecoder::ZahlEigenschaften(baum), 20);
    EXPECT_EQ(JpegXlModularDecoder::ZahlEigenschaften({Teilung(21, 0, 1), Blatt(0), Blatt(1)}), 24);
}

TEST(JpegXlModularTreeTest, VorhersagenUndNachbarn) {
    // 3 × 3 samples 1..9; at (1, 2): W 7, N 5, NW 4, NE 6, WW and NEE fall back, NN 2.
    const std::int32_t kanal[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const JpegXlPredictors::Nachbarschaft n = JpegXlPredictors::Nachbarn(kanal, 3, 1, 2);
    EXPECT_EQ(n.W, 7);
    EXPECT_EQ(n.N, 5);
    EXPECT_EQ(n.NW, 4);
    EXPECT_EQ(n.NE, 6);
    EXPECT_EQ(n.WW, 7);
    EXPECT_EQ(n.NN, 2);
    EXPECT_EQ(n.NEE, 6);
    const JpegXlPredictors::Nachbarschaft ecke = JpegXlPredictors::Nachbarn(kanal, 3, 0, 0);
    EXPECT_EQ(ecke.W + ecke.N + ecke.NW + ecke.NE + ecke.NN + ecke.WW + ecke.NEE, 0);

    struct Fall {
        JpegXlPredictor P;
        std::int64_t Erwartet;
    };
    const JpegXlPredictors::Nachbarschaft m{.W = -3, .N = 0, .NN = 10, .NW = 4, .NE = 8, .WW = 1, .NEE = 2};
    for (const Fall f : {Fall{JpegXlPredictor::AverageWestNorth, -1}, {JpegXlPredictor::Select, -3},
                         {JpegXlPredictor::Gradient, -3}, {JpegXlPredictor::Weighted, 99},
                         {JpegXlPredictor::AverageWestNorthWest, 0}, {JpegXlPredictor::AverageNorthNorthEast, 4},
                         {JpegXlPredictor::AverageAll, 0}, {static_cast<JpegXlPredictor>(14), 0}}) {
        EXPECT_EQ(JpegXlPredictors::PredictOne(f.P, m, 99), f.Erwartet) << static_cast<int>(f.P);
    }
    // (6·0 − 20 − 21 + 1 + 2 + 24 + 8) / 16 = −6 / 16 truncates to 0; with N = 16: 90 / 16 = 5.
    JpegXlPredictors::Nachbarschaft hoch = m;
    hoch.N = 16;
    EXPECT_EQ(JpegXlPredictors::PredictOne(JpegXlPredictor::AverageAll, hoch, 0), 5);
}

TEST(JpegXlModularTreeTest, GewichteteVorhersage) {
    const Bytes eins = {1};
    JpegXlBitReader r(eins);
    const JpegXlWeightedHeader h = JpegXlWeightedHeader::Read(r);
    EXPECT_EQ(h.P1, 16);
    EXPECT_EQ(h.W, (std::array<std::int32_t, 4>{13, 12, 12, 12}));
    EXPECT_EQ(JpegXlWeightedPredictor::Fehlergewicht(0, 13), 4 + 13 * (1 << 24));
    EXPECT_EQ(JpegXlWeightedPredictor::Fehlergewicht(63, 12), 4 + ((12 * ((1 << 24) / 32)) >> 1));

    // At the origin everything is 0; on a flat plane every sub-predictor hits the value exactly, so
    // the true errors (property 15) stay 0 and the prediction is the value.
    JpegXlWeightedPredictor p(h, 4);
    std::int32_t eigenschaften[16] = {};
    EXPECT_EQ(p.Predict(0, 0, 4, 0, 0, 0, 0, 0, eigenschaften, 15), 0);
    p.UpdateErrors(5, 0, 0);
    EXPECT_EQ(eigenschaften[15], 0);
    EXPECT_EQ(p.Predict(1, 0, 4, 5, 5, 5, 5, 5, eigenschaften, 15), 5);
    EXPECT_EQ(eigenschaften[15], -40);  // W's true error: the origin predicted 0 for 5
    for (std::int64_t y = 1; y < 4; ++y)
        for (std::int64_t x = 0; x < 4; ++x) {
            const std::int64_t v = p.Predict(x, y, 4, 5, 5, 5, 5, 5, eigenschaften, 15);
            EXPECT_EQ(v, 5);
            p.UpdateErrors(5, x, y);
        }
}

TEST(JpegXlModularTreeTest, BeschneidenNachKanalUndStrom) {
    // stream > 2 ? (channel > 0 ? (W > 10 ? 0 : 1) : 2) : (weighted error > 0 ? 3 : 4)
    const std::vector<JpegXlTreeNode> baum = {Teilung(1, 2, 1),  Teilung(0, 0, 3), Teilung(15, 0, 5), Teilung(7, 10, 7),
                                              Blatt(2),          Blatt(3),         Blatt(4),          Blatt(0),
                                              Blatt(1)};
    JpegXlModularTree::Validate(baum);
    struct Fall {
        std::int32_t Kanal, Strom;
        std::size_t Knoten;
    };
    for (const Fall f : {Fall{1, 3, 3}, Fall{0, 3, 1}, Fall{1, 1, 3}, Fall{0, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << "Kanal " << f.Kanal << ", Strom " << f.Strom);
        const std::vector<JpegXlTreeNode> teil = JpegXlModularTree::Beschneide(baum, f.Kanal, f.Strom);
        EXPECT_EQ(teil.size(), f.Knoten);
        for (const std::int32_t w : {5, 11})
            for (const std::int32_t fehler : {-1, 1}) {
                std::vector<std::int32_t> e(16, 0);
                e[0] = f.Kanal;
                e[1] = f.Strom;
                e[7] = w;
                e[15] = fehler;
                EXPECT_EQ(JpegXlModularDecoder::Traversiere(teil, e.data()).LeftChild,
                          JpegXlModularDecoder::Traversiere(baum, e.data()).LeftChild);
            }
    }
}

namespace {

// A channel of w × h decoded with tokens that are all 0 (one context set, a one-symbol prefix
// code), so that every sample is its leaf's prediction plus offset.
std::vector<std::int32_t> NullTokenKanal(const std::vector<JpegXlTreeNode>& baum, std::int64_t w, std::int64_t h, std::size_t kanal = 0) {
    Bitschreiber s;
    s.Bits(0, 1).Bits(1, 1).Bits(0, 2).Bits(1, 1).Bits(15, 4).Bits(0, 1);
    JpegXlBitReader r(s.Bytes());
    const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 8, false);
    JpegXlAnsReader ans(code, r, 0);
    JpegXlModularImage bild;
    for (std::size_t c = 0; c <= kanal; ++c) bild.Channels.emplace_back(w, h, 0, 0);
    JpegXlModularDecoder::DecodeChannel(r, ans, baum, JpegXlWeightedHeader{}, bild, kanal, 0);
    return bild.Channels[kanal].Data();
}

JpegXlTreeNode Versatz(std::int32_t kontext, std::int64_t versatz, JpegXlPredictor p = JpegXlPredictor::Zero) {
    return JpegXlTreeNode{.LeftChild = kontext, .Predictor = p, .Offset = versatz};
}

}  // namespace

TEST(JpegXlModularTreeTest, BaumAufEinerEigenschaftWieDerDurchlauf) {
    // x > 5 ? 30 : (x > 2 ? 20 : 10). The 24 samples of 12 × 2 take the table of x from 2 to 6,
    // values outside it clamped to its ends; the 2 × 1 channel is too small for it and walks.
    const std::vector<JpegXlTreeNode> baum = {Teilung(3, 5, 1), Versatz(0, 30), Teilung(3, 2, 3), Versatz(1, 20), Versatz(2, 10)};
    JpegXlModularTree::Validate(baum);
    const std::vector<std::int32_t> zeile = {10, 10, 10, 20, 20, 20, 30, 30, 30, 30, 30, 30};
    std::vector<std::int32_t> erwartet = zeile;
    erwartet.insert(erwartet.end(), zeile.begin(), zeile.end());
    EXPECT_EQ(NullTokenKanal(baum, 12, 2), erwartet);
    EXPECT_EQ(NullTokenKanal(baum, 2, 1), (std::vector<std::int32_t>{10, 10}));
}

TEST(JpegXlModularTreeTest, EinBlattNachDemBeschneiden) {
    // Channel 1 leaves a single leaf predicting West plus 1: 1, 2, 3 in the first row; the second
    // row starts from its North neighbour.
    const std::vector<JpegXlTreeNode> baum = {Teilung(0, 0, 1), Versatz(0, 1, JpegXlPredictor::West), Versatz(1, 7)};
    EXPECT_EQ(NullTokenKanal(baum, 3, 2, 1), (std::vector<std::int32_t>{1, 2, 3, 2, 3, 4}));
    EXPECT_EQ(NullTokenKanal(baum, 3, 1, 0), (std::vector<std::int32_t>{7, 7, 7}));
}
