// Pixel surfaces, flattening, coverage, stroking and blend modes.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>

#include "plattform/Fehler.h"
#include "ui/grafik/Abflacher.h"
#include "ui/grafik/Akkumulator.h"
#include "ui/grafik/Mischmodi.h"
#include "ui/grafik/PathBuilder.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/Strichzieher.h"

using namespace orvane::ui;
using orvane::plattform::BereichsFehler;

namespace {

std::shared_ptr<PathGeometry> Pfad(std::vector<PathVerb> verben, std::vector<Point> punkte,
                                   FillRule regel = FillRule::Nonzero) {
    return std::make_shared<PathGeometry>(std::make_shared<const std::vector<PathVerb>>(std::move(verben)),
                                          std::move(punkte), regel);
}

// Coverage of a whole polygon list in one grid (no bands).
std::vector<float> Deckung(const Konturen& k, int w, int h, int regel) {
    Akkumulator a;
    a.Beginne(w, h);
    for (const Kontur& c : k.Konturliste)
        for (int i = 0; i < c.Anzahl; ++i) {
            auto p = static_cast<std::size_t>(c.Start + i), q = static_cast<std::size_t>(c.Start + (i + 1) % c.Anzahl);
            a.Kante(k.X[p], k.Y[p], k.X[q], k.Y[q]);
        }
    std::vector<float> werte(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) a.Deckung(y, regel, werte.data() + y * w, w);
    return werte;
}

Konturen Quadrat(std::initializer_list<std::array<float, 4>> quadrate) {
    Konturen k;
    for (const auto& q : quadrate) {
        int s = k.Anzahl;
        k.Punkt(q[0], q[1]);
        k.Punkt(q[2], q[1]);
        k.Punkt(q[2], q[3]);
        k.Punkt(q[0], q[3]);
        k.BeendeKontur(s, true);
    }
    return k;
}

}  // namespace

TEST(PixelFlaeche, GroesseUndFehler) {
    PixelFlaeche leer(0, 0);
    EXPECT_TRUE(leer.Pixel.empty());
    EXPECT_EQ(leer.Gesamt(), (PixelRechteck{0, 0, 0, 0}));
    for (auto [b, h] : {std::pair{15361, 8640}, std::pair{-1, 10}}) {
        try {
            PixelFlaeche f(b, h);
            ADD_FAILURE() << b;
        } catch (const BereichsFehler& e) {
            EXPECT_EQ(e.Parameter(), "breite");
            EXPECT_EQ(std::string(e.what()),
                      "Unzulässige Flächengrösse " + std::to_string(b) + " × " + std::to_string(h) + ".");
        }
    }
    EXPECT_EQ(PixelFlaeche::Vormultipliziert(Color{0, 255, 255, 255}), 0u);
    EXPECT_EQ(PixelFlaeche::Vormultipliziert(Color{255, 1, 2, 3}), 0xFF010203u);
    EXPECT_EQ(PixelFlaeche::Vormultipliziert(Color{128, 255, 0, 0}), 0x80800000u);
}

TEST(PixelRechteck, SchnittUndUeberlauf) {
    PixelRechteck a{0, 0, 10, 10};
    EXPECT_EQ(a.Schnitt({10, 0, 5, 5}), PixelRechteck{});
    EXPECT_EQ(a.Schnitt({2, 3, 0, 5}), PixelRechteck{});
    EXPECT_EQ(a.Schnitt({5, 5, 10, 10}), (PixelRechteck{5, 5, 5, 5}));
    EXPECT_EQ((PixelRechteck{5, 5, 10, 10}).Schnitt(a), (PixelRechteck{5, 5, 5, 5}));
    // Sums past INT32_MAX are formed in 64 bits instead of wrapping.
    PixelRechteck gross{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX};
    EXPECT_EQ(gross.Rechts(), INT_MAX);
    EXPECT_EQ(gross.Schnitt({INT_MAX - 10, INT_MAX - 10, 8, 8}), (PixelRechteck{INT_MAX - 5, INT_MAX - 5, 3, 3}));
    EXPECT_EQ(orvane::plattform::Gedruckt(PixelRechteck{1, 2, 3, 4}),
              "PixelRechteck { X = 1, Y = 2, Breite = 3, Hoehe = 4, Rechts = 4, Unten = 6, IstLeer = False }");
}

TEST(PixelFlaeche, MischePixel) {
    std::uint32_t p = 0x12345678;
    EXPECT_EQ(MischePixel(p, 1, 0.5f, 0, 1), 0xFFFF8000u);
    p = 0x12345678;
    EXPECT_EQ(MischePixel(p, 0, 0, 0, 0), 0x12345678u);
    p = 0;
    EXPECT_EQ(MischePixel(p, 1.01f, 0, 0, 1), 0xFFFF0000u);
}

TEST(Abflacher, KurvenUndFiguren) {
    Konturen k;
    // A straight quadratic is one chord; a cubic with second differences of 100 px gets 28.
    ASSERT_TRUE(Abflacher::Flache(*Pfad({PathVerb::MoveTo, PathVerb::QuadraticTo}, {{0, 0}, {5, 5}, {10, 10}}),
                                  Matrix::Identity(), k));
    EXPECT_EQ(k.Anzahl, 2);
    ASSERT_TRUE(Abflacher::Flache(*Pfad({PathVerb::MoveTo, PathVerb::CubicTo}, {{0, 0}, {0, 100}, {0, 100}, {0, 0}}),
                                  Matrix::Identity(), k));
    EXPECT_EQ(k.Anzahl, 1 + 28);
    ASSERT_TRUE(Abflacher::Flache(*Pfad({PathVerb::MoveTo, PathVerb::CubicTo}, {{0, 0}, {0, 0.1}, {0, 0.1}, {0, 0}}),
                                  Matrix::Identity(), k));
    EXPECT_EQ(k.Anzahl, 2);
    // MoveTo alone and MoveTo + Close leave nothing.
    EXPECT_FALSE(Abflacher::Flache(*Pfad({PathVerb::MoveTo}, {{1, 1}}), Matrix::Identity(), k));
    EXPECT_FALSE(Abflacher::Flache(*Pfad({PathVerb::MoveTo, PathVerb::Close}, {{1, 1}}), Matrix::Identity(), k));
    EXPECT_EQ(k.Anzahl, 0);
    // Two open figures, a clamped far point, NaN from the matrix.
    ASSERT_TRUE(Abflacher::Flache(*Pfad({PathVerb::MoveTo, PathVerb::LineTo, PathVerb::MoveTo, PathVerb::LineTo},
                                        {{0, 0}, {1e12, 1}, {2, 2}, {3, 3}}),
                                  Matrix::Identity(), k));
    ASSERT_EQ(k.Konturliste.size(), 2u);
    EXPECT_FALSE(k.Konturliste[0].Geschlossen);
    EXPECT_EQ(k.X[1], 10000000.0f);
    EXPECT_FALSE(Abflacher::Flache(*Pfad({PathVerb::MoveTo, PathVerb::LineTo}, {{0, 0}, {1, 1}}),
                                   Matrix{NAN, 0, 0, 1, 0, 0}, k));
    // Verbs that ask for more points than exist are refused before any point is read.
    EXPECT_THROW(Abflacher::Flache(*Pfad({PathVerb::MoveTo, PathVerb::CubicTo}, {{0, 0}, {1, 1}}), Matrix::Identity(), k),
                 BereichsFehler);
}

TEST(Akkumulator, ExakteFlaeche) {
    auto w = Deckung(Quadrat({{0.5f, 0.5f, 2.5f, 2.5f}}), 4, 4, 1);
    const float erwartet[] = {0.25f, 0.5f, 0.25f, 0, 0.5f, 1, 0.5f, 0, 0.25f, 0.5f, 0.25f, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(w[static_cast<std::size_t>(i)], erwartet[i], 1e-6) << i;
    auto ganz = Deckung(Quadrat({{1, 1, 3, 3}}), 4, 4, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ganz[static_cast<std::size_t>(y * 4 + x)], (x >= 1 && x < 3 && y >= 1 && y < 3) ? 1.0f : 0.0f);
    // Overlap: covered once with nonzero, empty with even-odd.
    auto k = Quadrat({{0, 0, 3, 3}, {1, 1, 4, 4}});
    EXPECT_EQ(Deckung(k, 4, 4, 1)[1 * 4 + 1], 1.0f);
    EXPECT_EQ(Deckung(k, 4, 4, 0)[1 * 4 + 1], 0.0f);
    EXPECT_EQ(Deckung(k, 4, 4, 0)[0], 1.0f);
    // Left of the grid still fills from column 0; right of it has no effect.
    auto links = Deckung(Quadrat({{-5, 0, 2, 1}}), 4, 1, 1);
    EXPECT_EQ(links[0], 1.0f);
    EXPECT_EQ(links[2], 0.0f);
    auto rechts = Deckung(Quadrat({{2, 0, 9, 1}}), 4, 1, 1);
    EXPECT_EQ(rechts[3], 1.0f);
    EXPECT_EQ(rechts[1], 0.0f);
}

TEST(Akkumulator, SenkrechteKantenWieZeilenweise) {
    // The shortcut for vertical edges against the row-by-row walk, bit for bit: fractional and
    // whole columns, −0 and the right border (grid columns), edges clamped from the left, partial
    // first and last rows, and sloped edges depositing into the same cells in between.
    const std::array<float, 4> kanten[] = {{3.3f, 0.2f, 3.3f, 7.9f},  {5.0f, 1.0f, 5.0f, 6.0f},   {-0.0f, 0.5f, 0.0f, 7.5f},
                                           {0.0f, 7.7f, -0.0f, 0.1f}, {9.0f, 0.0f, 9.0f, 8.0f},   {-4.0f, 2.25f, -4.0f, 5.75f},
                                           {1.7f, 0.3f, 6.1f, 7.2f},  {3.3f, 7.9f, 3.3f, 0.2f},   {8.6f, 3.1f, 2.2f, 3.9f},
                                           {7.25f, 6.5f, 7.25f, 0.5f}, {-3.0f, 1.0f, 2.5f, 7.0f}, {4.5f, 0.0f, 4.5f, 0.6f}};
    for (int regel : {0, 1}) {
        std::vector<float> ergebnis[2];
        for (bool einfach : {false, true}) {
            Akkumulator a;
            a.Einfach = einfach;
            a.Beginne(9, 8);
            for (const auto& k : kanten) a.Kante(k[0], k[1], k[2], k[3]);
            auto& w = ergebnis[einfach ? 1 : 0];
            w.resize(9 * 8);
            for (int y = 0; y < 8; ++y) a.Deckung(y, regel, w.data() + y * 9, 9);
        }
        for (std::size_t i = 0; i < ergebnis[0].size(); ++i)
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::fabs(ergebnis[0][i])), std::bit_cast<std::uint32_t>(std::fabs(ergebnis[1][i])))
                << regel << " " << i;
    }
}

TEST(Akkumulator, WiederholteZeilenWieGelesen) {
    // Rows whose cells repeat the row before (a tall ring, a rectangle ending inside a row, a
    // sloped edge breaking the repetition) read and cleared one after the other, with and
    // without the head-only tail, and read as groups of repeated rows, against the twin grid's
    // plain reading, bit for bit; a second band on the same grid repeats nothing of the first.
    const std::array<float, 4> kanten[] = {{1.5f, 0.0f, 1.5f, 12.0f}, {11.25f, 12.0f, 11.25f, 0.0f}, {3.0f, 2.0f, 3.0f, 7.5f},
                                           {9.0f, 7.5f, 9.0f, 2.0f},   {5.0f, 9.0f, 7.0f, 10.0f},    {7.0f, 10.0f, 5.0f, 11.0f}};
    for (int regel : {0, 1})
        for (bool nurKopf : {false, true})
            for (bool gruppen : {false, true}) {
                Akkumulator a, b;
                std::vector<float> werte(16, -1.0f), erwartet(16);
                std::int32_t gruppiert = 0;
                for (int band = 0; band < 2; ++band) {
                    a.Beginne(14, 12);
                    b.Beginne(14, 12);
                    for (const auto& k : kanten) {
                        a.Kante(k[0], k[1] + band * 0.25f, k[2], k[3]);
                        b.Kante(k[0], k[1] + band * 0.25f, k[2], k[3]);
                    }
                    for (int y = 0; y < 12; ++y) {
                        std::int32_t von = 0, bis = 0, laufA = 0, laufE = 0, gleiche = 0;
                        bool kopf = nurKopf;
                        if (gruppen)
                            a.DeckungUndLeere(y, regel, werte.data(), 16, von, bis, laufA, laufE, kopf, gleiche);
                        else
                            a.DeckungUndLeere(y, regel, werte.data(), 16, von, bis, laufA, laufE, kopf);
                        if (kopf) std::fill(werte.begin() + laufA + 1, werte.begin() + laufE, werte[static_cast<std::size_t>(laufA)]);
                        gruppiert += gleiche;
                        for (int zeile = y; zeile <= y + gleiche; ++zeile) {
                            b.Deckung(zeile, regel, erwartet.data(), 16);
                            for (std::int32_t x = von; x < bis; ++x)
                                ASSERT_EQ(std::bit_cast<std::uint32_t>(werte[static_cast<std::size_t>(x)]),
                                          std::bit_cast<std::uint32_t>(erwartet[static_cast<std::size_t>(x)]))
                                    << regel << nurKopf << gruppen << " " << band << " " << zeile << " " << x;
                            for (std::int32_t x = 0; x < 14; ++x)
                                if (x < von || x >= bis) {
                                    ASSERT_LT(erwartet[static_cast<std::size_t>(x)], 0.001953125f) << zeile << " " << x;
                                }
                        }
                        y += gleiche;
                    }
                }
                // The ring's rows above and below the inner rectangle come in groups.
                EXPECT_EQ(gruppiert > 0, gruppen);
            }
}

TEST(Strichzieher, KappenVerbindungenStriche) {
    Strichzieher s;
    Konturen linie, ziel;
    linie.Punkt(0, 0);
    linie.Punkt(10, 0);
    linie.BeendeKontur(0, false);
    auto pinsel = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
    s.Erzeuge(linie, Pen(pinsel, 1, PenLineJoin::Miter, PenLineCap::Flat), ziel, 2);
    EXPECT_EQ(ziel.Konturliste.size(), 1u);
    s.Erzeuge(linie, Pen(pinsel, 1, PenLineJoin::Miter, PenLineCap::Square), ziel, 2);
    EXPECT_EQ(ziel.Konturliste.size(), 3u);
    s.Erzeuge(linie, Pen(pinsel, 1, PenLineJoin::Miter, PenLineCap::Round), ziel, 20);
    ASSERT_EQ(ziel.Konturliste.size(), 3u);
    EXPECT_EQ(ziel.Konturliste[1].Anzahl, 23);  // h = 10
    EXPECT_EQ(Strichzieher::Kreisseiten(0.05), 8);
    // A closed square: miter polygons within the limit, bevel triangles below √2.
    Konturen quadrat = Quadrat({{0, 0, 10, 10}});
    s.Erzeuge(quadrat, Pen(pinsel, 1, PenLineJoin::Miter, PenLineCap::Flat, nullptr, 1.5), ziel, 2);
    ASSERT_EQ(ziel.Konturliste.size(), 8u);
    EXPECT_EQ(ziel.Konturliste[4].Anzahl, 4);
    s.Erzeuge(quadrat, Pen(pinsel, 1, PenLineJoin::Miter, PenLineCap::Flat, nullptr, 1), ziel, 2);
    EXPECT_EQ(ziel.Konturliste[4].Anzahl, 3);
    // Dashes [2, 1] at width 3: 6 px pieces, 3 px gaps, every polygon with non-negative area.
    std::vector<double> muster{2, 1};
    Konturen lang;
    lang.Punkt(0, 0);
    lang.Punkt(33, 0);
    lang.BeendeKontur(0, false);
    s.Erzeuge(lang, Pen(pinsel, 3, PenLineJoin::Miter, PenLineCap::Flat, &muster), ziel, 3);
    ASSERT_EQ(ziel.Konturliste.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto st = static_cast<std::size_t>(ziel.Konturliste[i].Start);
        float x0 = std::min({ziel.X[st], ziel.X[st + 1], ziel.X[st + 2]});
        float x1 = std::max({ziel.X[st], ziel.X[st + 1], ziel.X[st + 2]});
        EXPECT_NEAR(x0, 9.0 * static_cast<double>(i), 1e-5);
        EXPECT_NEAR(x1 - x0, 6, 1e-5);
        double flaeche = 0;
        for (std::size_t j = 0; j < 4; ++j)
            flaeche += double(ziel.X[st + j]) * ziel.Y[st + (j + 1) % 4] - double(ziel.X[st + (j + 1) % 4]) * ziel.Y[st + j];
        EXPECT_GE(flaeche, 0);
    }
    // A dash sum below 0.1 px strokes solid; a zero width gives nothing.
    std::vector<double> winzig{0.01, 0.01};
    s.Erzeuge(lang, Pen(pinsel, 1, PenLineJoin::Miter, PenLineCap::Flat, &winzig), ziel, 1);
    EXPECT_EQ(ziel.Konturliste.size(), 1u);
    s.Erzeuge(lang, Pen(pinsel, 1), ziel, 0);
    EXPECT_EQ(ziel.Anzahl, 0);
}

TEST(Mischmodi, Formeln) {
    std::uint32_t p = 0xFF336699;
    Mischmodi::Mische(p, BlendMode::Difference, 0.2f, 0.4f, 0.6f, 1);
    EXPECT_EQ(p, 0xFF000000u);
    for (BlendMode m : {BlendMode::Multiply, BlendMode::Screen, BlendMode::Hue, BlendMode::Luminosity}) {
        std::uint32_t q = 0xFF336699;
        Mischmodi::Mische(q, m, 0, 0, 0, 0);
        EXPECT_EQ(q, 0xFF336699u);
        std::uint32_t leer = 0;
        Mischmodi::Mische(leer, m, 0.2f, 0.4f, 0.6f, 1);
        EXPECT_EQ(leer, 0xFF336699u);
    }
    std::uint32_t q = 0xFF336699;
    Mischmodi::Mische(q, BlendMode::Multiply, 1, 1, 1, 1);
    EXPECT_EQ(q, 0xFF336699u);
    q = 0xFF336699;
    Mischmodi::Mische(q, BlendMode::Screen, 0, 0, 0, 1);
    EXPECT_EQ(q, 0xFF336699u);
    // Luminosity of grey over a saturated colour keeps its hue: red stays the largest channel.
    auto f = Mischmodi::Mischfarbe(BlendMode::Luminosity, {1, 0, 0}, {0.5f, 0.5f, 0.5f});
    EXPECT_GT(f.R, f.G);
    EXPECT_FLOAT_EQ(f.G, f.B);
    EXPECT_NEAR(Mischmodi::Lum(f), 0.5f, 1e-5);
}
