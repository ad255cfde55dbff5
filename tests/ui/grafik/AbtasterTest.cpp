// Paint samplers and their per-object caches, and the glyph mask cache.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "ui/grafik/Abtaster.h"
#include "ui/grafik/Bildstufen.h"
#include "ui/grafik/Glyphencache.h"
#include "ui/grafik/Verlaufstabelle.h"
#include "Testschrift.h"

using namespace orvane::ui;

namespace {

std::vector<GradientStop> Stopps(std::initializer_list<std::pair<double, Color>> s) {
    std::vector<GradientStop> v;
    for (auto& [o, c] : s) v.push_back(GradientStop{o, c});
    return v;
}

const Color Schwarz{255, 0, 0, 0}, Weiss{255, 255, 255, 255};

// Glyph g is a rectangle of (g / 1000) × (g % 1000) pixels at 10 units per em and scale 1.
class Kastenschrift : public IGlyphTypeface {
public:
    bool TryGetGlyphOutline(std::uint32_t g, std::shared_ptr<PathGeometry>& umriss) override {
        umriss = g == 0 ? nullptr : PathGeometry::Rectangle(0, 0, g / 1000, g % 1000);
        return umriss != nullptr;
    }
    double UnitsPerEm() const override { return 10; }
};

}  // namespace

TEST(Abtaster, Verlaeufe) {
    Abtaster a;
    float r, g, b, al;
    // Start equal to end paints the last stop.
    LinearGradientBrush gleich(Stopps({{0, Schwarz}, {1, Weiss}}), {5, 5}, {5, 5});
    ASSERT_TRUE(Abtaster::Erzeuge(&gleich, Matrix::Identity(), a));
    EXPECT_EQ(a.art, Abtaster::Voll);
    EXPECT_EQ(a.farbe[0], 1.0f);
    // Projection onto start → end, under a device scale of 2.
    LinearGradientBrush linear(Stopps({{0, Schwarz}, {1, Weiss}}), {0, 0}, {10, 0});
    ASSERT_TRUE(Abtaster::Erzeuge(&linear, Matrix::CreateScale(2, 2), a));
    ASSERT_NE(a.tabelle, nullptr);
    a.Farbe(10, 3, r, g, b, al);
    EXPECT_NEAR(r, 128.0f / 255, 1e-6);
    EXPECT_EQ(al, 1.0f);
    // A hard edge fails the exactness test and is evaluated per pixel.
    LinearGradientBrush hart(Stopps({{0, Schwarz}, {0.5, Schwarz}, {0.5001, Weiss}, {1, Weiss}}), {0, 0}, {1, 0});
    EXPECT_FALSE(Verlaufstabelle::Fuer(hart).HatEintraege());
    EXPECT_EQ(&Verlaufstabelle::Fuer(hart), &Verlaufstabelle::Fuer(hart));
    // Radial: centred origin is kind 2; a moved origin kind 4; a zero radius the last colour.
    RadialGradientBrush rund(Stopps({{0, Schwarz}, {1, Weiss}}), {0, 0}, {0, 0}, 10, 10);
    ASSERT_TRUE(Abtaster::Erzeuge(&rund, Matrix::Identity(), a));
    EXPECT_EQ(a.art, Abtaster::Radial);
    a.Farbe(0, 5, r, g, b, al);
    EXPECT_NEAR(r, 128.0f / 255, 1e-6);
    RadialGradientBrush fokal(Stopps({{0, Schwarz}, {1, Weiss}}), {0, 0}, {5, 0}, 10, 10);
    ASSERT_TRUE(Abtaster::Erzeuge(&fokal, Matrix::Identity(), a));
    EXPECT_EQ(a.art, Abtaster::Fokal);
    a.Farbe(5, 0, r, g, b, al);
    EXPECT_NEAR(r, 0, 1e-6);  // at the focal point t = 0
    a.Farbe(10, 0, r, g, b, al);
    EXPECT_NEAR(r, 1, 1e-6);  // on the unit circle t = 1
    RadialGradientBrush null(Stopps({{0, Schwarz}, {1, Weiss}}), {0, 0}, {0, 0}, 0, 10);
    ASSERT_TRUE(Abtaster::Erzeuge(&null, Matrix::Identity(), a));
    EXPECT_EQ(a.art, Abtaster::Voll);
    EXPECT_FALSE(Abtaster::Erzeuge(nullptr, Matrix::Identity(), a));
}

TEST(Abtaster, NetzUndBilder) {
    MeshGradientBrush netz({MeshTriangle{{0, 0}, Schwarz, {10, 0}, Schwarz, {0, 10}, Schwarz},
                            MeshTriangle{{10, 0}, Weiss, {10, 10}, Weiss, {0, 10}, Weiss}});
    Abtaster a;
    float r, g, b, al;
    ASSERT_TRUE(Abtaster::Erzeuge(&netz, Matrix::Identity(), a));
    a.Farbe(5, 5, r, g, b, al);  // on the shared edge: the higher triangle wins
    EXPECT_EQ(r, 1.0f);
    a.Farbe(2, 2, r, g, b, al);
    EXPECT_EQ(r, 0.0f);
    EXPECT_EQ(al, 1.0f);
    a.Farbe(20, 20, r, g, b, al);
    EXPECT_EQ(al, 0.0f);

    std::vector<std::uint32_t> px(16);
    for (std::size_t i = 0; i < 16; ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 16);
    auto bild = BitmapSource::Create(4, 4, px, 96, 96);
    // Nearest at 3× repeats pixels; half size with HighQuality samples level 1 alone.
    ASSERT_TRUE(Abtaster::ErzeugeBild(*bild, Matrix::CreateScale(3, 3), BitmapScalingMode::NearestNeighbor, a));
    a.Farbe(3.5, 0.5, r, g, b, al);
    EXPECT_NEAR(b * 255, 16, 1e-3);
    a.Farbe(5.5, 2.5, r, g, b, al);
    EXPECT_NEAR(b * 255, 16, 1e-3);
    ASSERT_TRUE(Abtaster::ErzeugeBild(*bild, Matrix::CreateScale(0.5, 0.5), BitmapScalingMode::HighQuality, a));
    EXPECT_EQ(a.stufeA->Breite, 2);
    EXPECT_EQ(a.stufeB, nullptr);
    ASSERT_TRUE(Abtaster::ErzeugeBild(*bild, Matrix::CreateScale(0.7, 0.7), BitmapScalingMode::HighQuality, a));
    EXPECT_EQ(a.stufeA->Breite, 4);
    ASSERT_NE(a.stufeB, nullptr);
    EXPECT_NEAR(a.gewicht, std::log2(1 / 0.7), 1e-6);
    // Level 1 averages 2 × 2 blocks and is rebuilt after the pixels change.
    auto& stufen = Bildstufen::Fuer(*bild);
    EXPECT_EQ(stufen.Anzahl(), 3);
    EXPECT_EQ((*stufen.Hole(1).Pixel)[0] & 0xFF, (0u + 16 + 64 + 80 + 2) / 4);
    (*bild->Pixel())[0] = 0xFF0000FFu;
    bild->NeueFassung();
    EXPECT_EQ((*stufen.Hole(1).Pixel)[0] & 0xFF, (255u + 16 + 64 + 80 + 2) / 4);
    EXPECT_EQ(stufen.Hole(99).Breite, 1);
    // Concurrent first use yields one instance.
    auto zweites = BitmapSource::Create(4, 4, px, 96, 96);
    Bildstufen* gesehen[4] = {};
    std::vector<std::thread> faeden;
    for (auto& g2 : gesehen) faeden.emplace_back([&g2, &zweites] { g2 = &Bildstufen::Fuer(*zweites); });
    for (auto& f : faeden) f.join();
    for (auto* g2 : gesehen) EXPECT_EQ(g2, gesehen[0]);
}

TEST(Glyphencache, PhasenGroesseUndBudget) {
    auto schrift = std::make_shared<test::Testschrift>();
    Glyphencache cache;
    // 10.0 and 10.25 are phases 0 and 1; 11.0 reuses phase 0.
    auto a = cache.Hole(schrift, 1, 0, 0.02, -0.02);
    auto b = cache.Hole(schrift, 1, 1, 0.02, -0.02);
    auto c = cache.Hole(schrift, 1, 0, 0.02, -0.02);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c);
    EXPECT_EQ(cache.Gerastert(), 2);
    EXPECT_EQ(a->Breite, 10);
    EXPECT_EQ(a->Hoehe, 14);
    EXPECT_EQ(a->Deckungswerte[0], 255);
    EXPECT_EQ(b->Breite, 11);
    EXPECT_EQ(b->Deckungswerte[0], 191);
    // 300 pixels per em is never cached; a space is an empty cached mask.
    EXPECT_EQ(cache.Hole(schrift, 1, 0, 0.3, -0.3), nullptr);
    auto leer = cache.Hole(schrift, 7, 0, 0.02, -0.02);
    ASSERT_NE(leer, nullptr);
    EXPECT_EQ(leer->Breite, 0);
    cache.Leere();
    cache.Hole(schrift, 1, 0, 0.02, -0.02);
    EXPECT_EQ(cache.Gerastert(), 4);

    // 600 pixels high: cached as too large, never drawn from a mask.
    auto kasten = std::make_shared<Kastenschrift>();
    EXPECT_EQ(cache.Hole(kasten, 10600, 0, 1, -1), nullptr);
    EXPECT_EQ(cache.Hole(kasten, 10600, 0, 1, -1), nullptr);
    EXPECT_EQ(cache.Gerastert(), 5);

    Glyphencache klein(1000);
    klein.Hole(kasten, 2005, 0, 1, -1);
    klein.Hole(kasten, 3003, 0, 1, -1);
    EXPECT_EQ(klein.Anzahl(), 2u);
    klein.Hole(kasten, 20040, 0, 1, -1);  // 800 bytes, cost 928: evicts both
    EXPECT_EQ(klein.Anzahl(), 1u);
    EXPECT_EQ(klein.Belegt(), 928);
    auto gross = klein.Hole(kasten, 9097, 0, 1, -1);  // 873 bytes: returned, not kept
    ASSERT_NE(gross, nullptr);
    EXPECT_EQ(gross->Deckungswerte.size(), 873u);
    EXPECT_EQ(klein.Anzahl(), 1u);
    EXPECT_EQ(klein.Belegt(), 928);
    klein.Hole(kasten, 8109, 0, 1, -1);  // 872 bytes, cost exactly 1000: kept
    EXPECT_EQ(klein.Belegt(), 1000);
}

TEST(Glyphencache, GleicherPlatzAndererSchluessel) {
    // Keys that differ only in scale, in typeface or in a glyph 64 phases apart share a front
    // entry and still get their own masks; an evicted mask is built again, not found in front.
    auto schrift = std::make_shared<test::Testschrift>(), zweite = std::make_shared<test::Testschrift>();
    Glyphencache cache;
    auto a = cache.Hole(schrift, 1, 0, 0.02, -0.02);
    auto b = cache.Hole(schrift, 1, 0, 0.03, -0.03);
    auto c = cache.Hole(zweite, 1, 0, 0.02, -0.02);
    auto d = cache.Hole(schrift, 65, 0, 0.02, -0.02);
    EXPECT_EQ(cache.Gerastert(), 4);
    EXPECT_EQ(cache.Hole(schrift, 1, 0, 0.02, -0.02), a);
    EXPECT_EQ(cache.Hole(schrift, 1, 0, 0.03, -0.03), b);
    EXPECT_EQ(cache.Hole(zweite, 1, 0, 0.02, -0.02), c);
    EXPECT_EQ(cache.Hole(schrift, 65, 0, 0.02, -0.02), d);
    EXPECT_EQ(cache.Gerastert(), 4);
    EXPECT_NE(a, b);
    EXPECT_GT(b->Breite, a->Breite);

    auto kasten = std::make_shared<Kastenschrift>();
    Glyphencache klein(1000);
    auto erste = klein.Hole(kasten, 2005, 0, 1, -1);
    klein.Hole(kasten, 2005, 0, 1, -1);
    klein.Hole(kasten, 20040, 0, 1, -1);  // evicts the first
    EXPECT_EQ(klein.Gerastert(), 2);
    auto wieder = klein.Hole(kasten, 2005, 0, 1, -1);
    EXPECT_EQ(klein.Gerastert(), 3);
    EXPECT_NE(wieder, erste);
    EXPECT_EQ(wieder->Deckungswerte, erste->Deckungswerte);
}
