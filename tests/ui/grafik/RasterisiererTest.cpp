// Display-list replay: argument checks, groups and layers, clips, fast paths against the plain
// routines, glyphs, images, and no allocation when a list is drawn again.
#include <gtest/gtest.h>


#include <atomic>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/grafik/Abflacher.h"
#include "ui/grafik/Abtaster.h"
#include "ui/grafik/Akkumulator.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/PathGeometry.h"
#include "ui/grafik/Pen.h"
#include "ui/grafik/Rasterisierer.h"
#include "ui/grafik/Zeilenmischer.h"
#include "Einstellungsseite.h"
#include "Oberflaeche.h"
#include "Testschrift.h"

using namespace orvane::ui;
using orvane::plattform::ArgumentFehler;
using orvane::plattform::BereichsFehler;


namespace {

using Pinsel = std::shared_ptr<Brush>;

Pinsel Farbe(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::make_shared<SolidColorBrush>(Color{a, r, g, b});
}

std::shared_ptr<PixelFlaeche> Flaeche(int b, int h, std::uint32_t wert = 0) {
    auto f = std::make_shared<PixelFlaeche>(b, h);
    std::fill(f->Pixel.begin(), f->Pixel.end(), wert);
    return f;
}

std::uint32_t Px(const PixelFlaeche& f, int x, int y) { return f.Pixel[static_cast<std::size_t>(y * f.Breite() + x)]; }

template <class F>
std::shared_ptr<DrawingList> Aufnahme(F&& f) {
    DrawingContext dc;
    f(dc);
    return dc.Close();
}

// An opaque image of a red and a green ramp with a pattern in blue; `anders` may change a pixel
// (translucent or clear stripes).
template <class Anders>
std::vector<std::uint32_t> Rampenbild(int b, int h, Anders&& anders) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(b * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < b; ++x) {
            const std::uint32_t p = 0xFF000000u | static_cast<std::uint32_t>((x * 255 / b) << 16) |
                                    static_cast<std::uint32_t>((y * 255 / h) << 8) | static_cast<std::uint32_t>((x * y) % 251);
            px[static_cast<std::size_t>(y * b + x)] = anders(x, y, p);
        }
    return px;
}

std::string Meldung(const std::function<void()>& f, std::string* parameter = nullptr) {
    try {
        f();
    } catch (const ArgumentFehler& e) {
        if (parameter) *parameter = e.Parameter();
        return e.what();
    }
    return "(kein Fehler)";
}

}  // namespace

TEST(Rasterisierer, Argumente) {
    Rasterisierer r;
    auto f = Flaeche(4, 4, 0x11223344);
    auto liste = Aufnahme([](DrawingContext& dc) { dc.DrawRectangle(Farbe(255, 255, 0, 0), nullptr, 0, 0, 4, 4); });
    for (double s : {0.0, -1.0, double(NAN), double(INFINITY)}) {
        std::string p;
        EXPECT_EQ(Meldung([&] { r.Zeichne(liste, f, f->Gesamt(), s); }, &p),
                  "Die Skalierung muss endlich und grösser als 0 sein.");
        EXPECT_EQ(p, "skalierung");
        EXPECT_EQ(Px(*f, 0, 0), 0x11223344u);
    }
    std::string p;
    Meldung([&] { r.Zeichne(nullptr, f, f->Gesamt(), 1); }, &p);
    EXPECT_EQ(p, "liste");
    Meldung([&] { r.Zeichne(liste, nullptr, f->Gesamt(), 1); }, &p);
    EXPECT_EQ(p, "ziel");
    EXPECT_EQ(orvane::plattform::Gedruckt(Rasterisierer::Ziel{f, 1, 2}),
              "Ziel { Flaeche = PixelFlaeche, UrsprungX = 1, UrsprungY = 2 }");
    EXPECT_EQ(orvane::plattform::Gedruckt(Rasterisierer::Ziel{}), "Ziel { Flaeche = , UrsprungX = 0, UrsprungY = 0 }");
    // A region outside the surface draws nothing.
    r.Zeichne(liste, f, PixelRechteck{10, 10, 5, 5}, 1);
    EXPECT_EQ(Px(*f, 0, 0), 0x11223344u);
    // Only the given region is written.
    r.Zeichne(liste, f, PixelRechteck{1, 1, 2, 2}, 1);
    EXPECT_EQ(Px(*f, 0, 0), 0x11223344u);
    EXPECT_EQ(Px(*f, 1, 1), 0xFFFF0000u);
    // A Pop without an open push is a range error.
    DrawingCommand pop;
    pop.Kind = DrawingCommandKind::Pop;
    EXPECT_THROW(r.Zeichne(std::make_shared<DrawingList>(std::vector<DrawingCommand>{pop}), f, f->Gesamt(), 1),
                 BereichsFehler);
}

TEST(Rasterisierer, GruppenUndEbenen) {
    Rasterisierer r;
    auto f = Flaeche(20, 20, 0xFFFFFFFF);
    r.Zeichne(Aufnahme([](DrawingContext& dc) {
                  dc.PushOpacity(0.5);
                  dc.Pop();
              }),
              f, f->Gesamt(), 1);
    EXPECT_EQ(r.AngelegteEbenen(), 0);
    EXPECT_EQ(r.Wartende(), 0);
    r.Zeichne(Aufnahme([](DrawingContext& dc) {
                  dc.PushClip(2, 2, 10, 8);
                  dc.PushOpacity(0.5);
                  dc.DrawRectangle(Farbe(255, 255, 0, 0), nullptr, 4, 4, 4, 4);
                  dc.Pop();
                  dc.Pop();
              }),
              f, f->Gesamt(), 1);
    EXPECT_EQ(Px(*f, 5, 5), 0xFFFF8080u);
    EXPECT_EQ(Px(*f, 3, 3), 0xFFFFFFFFu);
    EXPECT_EQ(r.AngelegteEbenen(), 1);
    ASSERT_EQ(r.Ebenenvorrat().size(), 1u);
    EXPECT_EQ(r.Ebenenvorrat()[0]->Breite(), 10);
    EXPECT_EQ(r.Ebenenvorrat()[0]->Hoehe(), 8);
    // A group left open at the end is discarded; what was drawn outside it stays.
    auto g = Flaeche(8, 8);
    auto offen = Aufnahme([](DrawingContext& dc) {
        dc.DrawRectangle(Farbe(255, 0, 0, 255), nullptr, 0, 0, 2, 2);
        dc.PushOpacity(1);
        dc.DrawRectangle(Farbe(255, 0, 255, 0), nullptr, 4, 4, 2, 2);
        dc.Pop();
    });
    std::vector<DrawingCommand> befehle(offen->Commands().begin(), offen->Commands().end() - 1);
    r.Zeichne(std::make_shared<DrawingList>(befehle), g, g->Gesamt(), 1);
    EXPECT_EQ(Px(*g, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(Px(*g, 4, 4), 0u);
    // Blend-mode groups composite with their mode.
    DrawingCommand push;
    push.Kind = DrawingCommandKind::PushBlendMode;
    push.Blend = BlendMode::Difference;
    auto h = Flaeche(4, 4, 0xFF336699);
    auto inhalt = Aufnahme([](DrawingContext& dc) { dc.DrawRectangle(Farbe(255, 0x33, 0x66, 0x99), nullptr, 0, 0, 4, 4); });
    std::vector<DrawingCommand> mischung{push, inhalt->Commands()[0]};
    mischung.push_back(DrawingCommand{});
    mischung.back().Kind = DrawingCommandKind::Pop;
    r.Zeichne(std::make_shared<DrawingList>(mischung), h, h->Gesamt(), 1);
    EXPECT_EQ(Px(*h, 1, 1), 0xFF000000u);
    // A luminance mask: white over the left half lets the group through there only; the mask
    // content is drawn in device pixels under the group's matrix (scale 2 here).
    auto weiss = Aufnahme([](DrawingContext& dc) { dc.DrawRectangle(Farbe(255, 255, 255, 255), nullptr, 0, 0, 2, 4); });
    DrawingCommand maske;
    maske.Kind = DrawingCommandKind::PushOpacityMask;
    maske.Mask = std::make_shared<OpacityMask>(weiss, true);
    auto rot = Aufnahme([](DrawingContext& dc) { dc.DrawRectangle(Farbe(255, 255, 0, 0), nullptr, 0, 0, 4, 4); });
    std::vector<DrawingCommand> weich{maske, rot->Commands()[0], DrawingCommand{}};
    weich.back().Kind = DrawingCommandKind::Pop;
    auto m = Flaeche(8, 8, 0xFFFFFFFF);
    r.Zeichne(std::make_shared<DrawingList>(weich), m, m->Gesamt(), 2);
    EXPECT_EQ(Px(*m, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(Px(*m, 3, 6), 0xFFFF0000u);
    EXPECT_EQ(Px(*m, 4, 1), 0xFFFFFFFFu);
}

TEST(Rasterisierer, VerschachtelteGruppenUndWiederverwendeteEbenen) {
    // An inner group composites into the outer group's layer, whose origin is the clip's corner;
    // then the pooled layers are taken again for content elsewhere and must come back empty.
    std::uint32_t innen = 0, erwartet = 0xFFFFFFFFu;
    MischePixel(innen, 0.5f, 0, 0, 0.5f);
    float t = 0.003921569f * 0.5f;
    MischePixel(erwartet, static_cast<float>((innen >> 16) & 0xFF) * t, 0, 0, static_cast<float>(innen >> 24) * t);
    for (bool einfach : {false, true}) {
        Rasterisierer r;
        r.Referenzpfad = einfach;
        auto gruppen = [](double x) {
            return Aufnahme([x](DrawingContext& dc) {
                dc.PushClip(5, 5, 10, 10);
                dc.PushOpacity(0.5);
                dc.PushOpacity(0.5);
                dc.DrawRectangle(Farbe(255, 255, 0, 0), nullptr, x, 5, 3, 10);
                dc.Pop();
                dc.Pop();
                dc.Pop();
            });
        };
        for (double x : {5.0, 11.0}) {
            auto f = Flaeche(20, 20, 0xFFFFFFFF);
            r.Zeichne(gruppen(x), f, f->Gesamt(), 1);
            for (int y = 0; y < 20; ++y)
                for (int i = 0; i < 20; ++i) {
                    bool drin = i >= x && i < x + 3 && y >= 5 && y < 15;
                    ASSERT_EQ(Px(*f, i, y), drin ? erwartet : 0xFFFFFFFFu) << einfach << " " << x << " " << i << "," << y;
                }
        }
        EXPECT_EQ(r.AngelegteEbenen(), 2);
    }
}

TEST(Rasterisierer, DeckungUndBaender) {
    Rasterisierer r;
    // Whole-pixel rectangles are exact; half-pixel ones go through the coverage fill.
    auto f = Flaeche(40, 20);
    r.Zeichne(Aufnahme([](DrawingContext& dc) {
                  dc.DrawRectangle(Farbe(255, 255, 255, 255), nullptr, 10, 10, 20, 5);
                  dc.DrawRectangle(Farbe(255, 255, 255, 255), nullptr, 0.5, 0.5, 2, 2);
              }),
              f, f->Gesamt(), 1);
    EXPECT_EQ(Px(*f, 10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(Px(*f, 29, 14), 0xFFFFFFFFu);
    EXPECT_EQ(Px(*f, 30, 14), 0u);
    EXPECT_EQ(Px(*f, 9, 10), 0u);
    EXPECT_EQ(Px(*f, 0, 0), 0x40404040u);
    EXPECT_EQ(Px(*f, 1, 0), 0x80808080u);
    EXPECT_EQ(Px(*f, 1, 1), 0xFFFFFFFFu);
    // A slanted fill 100 rows tall equals the same fill accumulated in one grid: no band seams.
    auto schraeg = std::make_shared<PathGeometry>(
        std::make_shared<const std::vector<PathVerb>>(
            std::vector<PathVerb>{PathVerb::MoveTo, PathVerb::LineTo, PathVerb::LineTo, PathVerb::Close}),
        std::vector<Point>{{0.3, 0.2}, {17.7, 99.6}, {2.1, 99.9}}, FillRule::Nonzero);
    auto g = Flaeche(20, 100);
    DrawingCommand d;
    d.Geometry = schraeg;
    d.Brush = Farbe(255, 255, 255, 255);
    r.Zeichne(std::make_shared<DrawingList>(std::vector<DrawingCommand>{d}), g, g->Gesamt(), 1);
    Konturen k;
    ASSERT_TRUE(Abflacher::Flache(*schraeg, Matrix::Identity(), k));
    Akkumulator a;
    a.Beginne(18, 100);
    for (int i = 0; i < 3; ++i) a.Kante(k.X[i], k.Y[i], k.X[(i + 1) % 3], k.Y[(i + 1) % 3]);
    std::vector<float> zeile(18);
    int abweichend = 0;
    for (int y = 0; y < 100; ++y) {
        a.Deckung(y, 1, zeile.data(), 18);
        for (int x = 0; x < 18; ++x) {
            std::uint32_t p = 0;
            if (zeile[static_cast<std::size_t>(x)] >= 0.001953125f) {
                float c = zeile[static_cast<std::size_t>(x)];
                MischePixel(p, c, c, c, c);
            }
            // Band-relative coordinates may round the last float bit differently.
            if (std::abs(static_cast<int>(Px(*g, x, y) >> 24) - static_cast<int>(p >> 24)) > 1) ++abweichend;
        }
    }
    EXPECT_EQ(abweichend, 0);
    // Overlapping squares: nonzero covers the overlap, even-odd leaves it empty.
    for (FillRule regel : {FillRule::Nonzero, FillRule::EvenOdd}) {
        auto zwei = std::make_shared<PathGeometry>(
            std::make_shared<const std::vector<PathVerb>>(
                std::vector<PathVerb>{PathVerb::MoveTo, PathVerb::LineTo, PathVerb::LineTo, PathVerb::LineTo,
                                      PathVerb::Close, PathVerb::MoveTo, PathVerb::LineTo, PathVerb::LineTo,
                                      PathVerb::LineTo, PathVerb::Close}),
            std::vector<Point>{{0.5, 0.5}, {6.5, 0.5}, {6.5, 6.5}, {0.5, 6.5}, {3.5, 3.5}, {9.5, 3.5}, {9.5, 9.5}, {3.5, 9.5}},
            regel);
        auto h = Flaeche(10, 10);
        DrawingCommand c;
        c.Geometry = zwei;
        c.Brush = Farbe(255, 255, 255, 255);
        r.Zeichne(std::make_shared<DrawingList>(std::vector<DrawingCommand>{c}), h, h->Gesamt(), 1);
        EXPECT_EQ(Px(*h, 5, 5), regel == FillRule::Nonzero ? 0xFFFFFFFFu : 0u);
        EXPECT_EQ(Px(*h, 2, 2), 0xFFFFFFFFu);
    }
}

// Some rows of an area drawn by themselves equal those rows of the whole area drawn at once, also
// where the rows start or end inside a fill's 32-row band: a slanted fill, a stroked ellipse, a
// rounded clip (its mask) and a group under a rotation, in one area that starts at row 3.
TEST(Rasterisierer, ZeilenWieGanzGezeichnet) {
    auto liste = Aufnahme([](DrawingContext& dc) {
        dc.DrawGeometry(Farbe(255, 40, 90, 160), nullptr,
                        std::make_shared<PathGeometry>(
                            std::make_shared<const std::vector<PathVerb>>(
                                std::vector<PathVerb>{PathVerb::MoveTo, PathVerb::LineTo, PathVerb::LineTo, PathVerb::Close}),
                            std::vector<Point>{{0.3, 0.2}, {77.7, 119.6}, {2.1, 99.9}}, FillRule::Nonzero));
        dc.DrawGeometry(Farbe(160, 200, 30, 30), std::make_shared<Pen>(Farbe(255, 0, 0, 0), 2.5),
                        PathGeometry::Ellipse(50.5, 60.25, 40.3, 55.1));
        dc.PushClip(PathGeometry::RoundedRectangle(10.5, 20.25, 60, 90, 15, 15));
        dc.PushTransform(Matrix{0.96, 0.28, -0.28, 0.96, 30, -10});
        dc.PushOpacity(0.6);
        dc.DrawRoundedRectangle(Farbe(255, 20, 180, 60), nullptr, 5.3, 10.7, 50, 70, 9, 9);
        dc.Pop();
        dc.Pop();
        dc.Pop();
    });
    const PixelRechteck bereich{0, 3, 100, 117};
    Rasterisierer r;
    auto ganz = Flaeche(100, 120, 0xFF808080u);
    r.Zeichne(liste, ganz, bereich, 1);
    for (const auto& schnitte : {std::vector<int>{3, 40, 41, 77, 120}, std::vector<int>{3, 35, 67, 99, 120}, std::vector<int>{3, 4, 119, 120}}) {
        auto teile = Flaeche(100, 120, 0xFF808080u);
        for (std::size_t i = 0; i + 1 < schnitte.size(); ++i) r.Zeichne(liste, teile, bereich, 1, schnitte[i], schnitte[i + 1]);
        EXPECT_EQ(teile->Pixel, ganz->Pixel) << schnitte[1];
    }
    // Rows outside the area or none at all write nothing.
    auto leer = Flaeche(100, 120, 0xFF808080u);
    r.Zeichne(liste, leer, bereich, 1, 0, 3);
    r.Zeichne(liste, leer, bereich, 1, 50, 50);
    EXPECT_EQ(leer->Pixel, Flaeche(100, 120, 0xFF808080u)->Pixel);
}

TEST(Rasterisierer, Clips) {
    Rasterisierer r;
    auto f = Flaeche(20, 20);
    r.Zeichne(Aufnahme([](DrawingContext& dc) {
                  dc.PushClip(2, 2, 10, 10);
                  dc.DrawRectangle(Farbe(255, 255, 0, 0), nullptr, 0, 0, 20, 20);
                  dc.Pop();
              }),
              f, f->Gesamt(), 1);
    EXPECT_EQ(r.AngelegteMasken(), 0);
    EXPECT_EQ(Px(*f, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(Px(*f, 12, 12), 0u);
    // An ellipse creates a mask; a nested clip intersects with it; the mask goes back to the pool.
    auto g = Flaeche(20, 20);
    r.Zeichne(Aufnahme([](DrawingContext& dc) {
                  dc.PushClip(PathGeometry::Ellipse(10, 10, 8, 8));
                  dc.PushClip(PathGeometry::Ellipse(14, 10, 8, 8));
                  dc.DrawRectangle(Farbe(255, 255, 0, 0), nullptr, 0, 0, 20, 20);
                  dc.Pop();
                  dc.Pop();
                  dc.DrawRectangle(Farbe(255, 0, 0, 255), nullptr, 0, 0, 1, 1);
              }),
              g, g->Gesamt(), 1);
    EXPECT_EQ(r.AngelegteMasken(), 2);
    EXPECT_EQ(r.Maskenvorrat(), 2u);
    EXPECT_EQ(Px(*g, 12, 10), 0xFFFF0000u);
    EXPECT_EQ(Px(*g, 4, 10), 0u);   // inside the first, outside the second
    EXPECT_EQ(Px(*g, 10, 1), 0u);
    EXPECT_EQ(Px(*g, 0, 0), 0xFF0000FFu);
    // An empty clip hides everything until its Pop.
    auto h = Flaeche(4, 4);
    r.Zeichne(Aufnahme([](DrawingContext& dc) {
                  dc.PushClip(PathGeometry::Parse("M 1 1 Z"));
                  dc.DrawRectangle(Farbe(255, 255, 0, 0), nullptr, 0, 0, 4, 4);
                  dc.Pop();
              }),
              h, h->Gesamt(), 1);
    EXPECT_EQ(Px(*h, 1, 1), 0u);
}

// Runs `pruefe` with the processor's widest row routines and again with each narrower one.
template <typename F>
void JedeBreite(F pruefe) {
    std::int32_t breit = Zeilenmischer::Bahnen;
    for (std::int32_t b : {16, 8, 4}) {
        if (b > breit) continue;
        Zeilenmischer::Bahnen = b;
        SCOPED_TRACE(b);
        pruefe();
    }
    Zeilenmischer::Bahnen = breit;
}

TEST(Rasterisierer, ReferenzpfadGleich) {
    // The row fast paths (rectangle fill, coverage blending, pixel copy) against the plain ones:
    // the settings page, and the busy frame whose translucent tiles lie over a plain background
    // and whose strokes leave long empty runs inside their rows.
    const std::pair<std::shared_ptr<DrawingList>, double> faelle[] = {{test::Einstellungsseite::Aufnahme(), 1.0},
                                                                      {test::Einstellungsseite::Aufnahme(), 1.5},
                                                                      {test::Oberflaeche::Aufnahme(), 1.0},
                                                                      {test::Oberflaeche::Aufnahme(false, true), 1.3}};
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        for (const auto& [liste, s] : faelle) {
            auto a = Flaeche(1920, 1080, 0xFFFFFFFF), b = Flaeche(1920, 1080, 0xFFFFFFFF);
            schnell.Zeichne(liste, a, a->Gesamt(), s);
            einfach.Zeichne(liste, b, b->Gesamt(), s);
            EXPECT_EQ(a->Pixel, b->Pixel) << s;
        }
    });
}

TEST(Zeilenmischer, GleichWieEinfach) {
    // Full-coverage blending of translucent paint reuses the blend of the pixel before: rows of
    // one value, of runs that change inside and at block boundaries, and of a new value at
    // every pixel, at every length to 40 and offset to 8, against blending pixel by pixel.
    std::vector<std::uint32_t> zeile(48);
    auto muster = [&](int art) {
        for (std::size_t i = 0; i < zeile.size(); ++i)
            zeile[i] = art == 0   ? 0xFFF0F0F4u
                       : art == 1 ? (i / 5 % 2 ? 0xFF102030u : 0x80402010u)
                       : art == 2 ? (i == 11 || i == 19 ? 0u : 0xFFFFFFFFu)
                                  : static_cast<std::uint32_t>(i * 0x01030507u);
    };
    const float farben[][4] = {{0.5f, 0.25f, 0.1f, 0.6875f}, {0, 0, 0, 0}, {0.9f, 0.9f, 0.9f, 0.99f}};
    JedeBreite([&] {
        for (int art = 0; art < 4; ++art)
            for (const auto& c : farben)
                for (int von = 0; von < 8; ++von)
                    for (int n = 0; n <= 40; ++n) {
                        muster(art);
                        auto erwartet = zeile;
                        Zeilenmischer::GleichEinfach(erwartet.data() + von, c[0], c[1], c[2], c[3], n);
                        Zeilenmischer::Gleich(zeile.data() + von, c[0], c[1], c[2], c[3], n);
                        ASSERT_EQ(zeile, erwartet) << art << " " << von << " " << n;
                    }
    });
}

TEST(Zeilenmischer, VollUeberZeilenWieEinzeln) {
    // A piece of partial coverage blended into several rows at once (the edge of a shape whose
    // rows repeat) against blending each pixel by itself: pieces of every length to 10 on rows
    // of different pixels, with coverage below the threshold, full and partial, and the pixels
    // between the rows untouched.
    const float deckung[] = {0.5f, 1.0f, 0.001f, 0.25f, 0.75f, 1.0f, 0.0f, 0.3f, 0.002f, 0.9f};
    const float farben[][4] = {{0.5f, 0.25f, 0.1f, 0.6875f}, {0.2f, 0.4f, 0.6f, 1.0f}};
    constexpr std::ptrdiff_t Abstand = 13;
    std::vector<std::uint32_t> flaeche(4 * Abstand);
    JedeBreite([&] {
        for (const auto& c : farben)
            for (std::int32_t n = 0; n <= 10; ++n) {
                for (std::size_t i = 0; i < flaeche.size(); ++i) flaeche[i] = static_cast<std::uint32_t>(i * 0x03050709u) | 0x40000000u;
                auto erwartet = flaeche;
                for (std::ptrdiff_t y = 0; y < 4; ++y)
                    for (std::int32_t i = 0; i < n; ++i) {
                        float f = deckung[i];
                        if (f >= Zeilenmischer::Unmerklich)
                            MischePixel(erwartet[static_cast<std::size_t>(y * Abstand + 1 + i)], c[0] * f, c[1] * f, c[2] * f, c[3] * f);
                    }
                Zeilenmischer::Voll(flaeche.data() + 1, Abstand, 4, deckung, c[0], c[1], c[2], c[3], n);
                ASSERT_EQ(flaeche, erwartet) << n;
            }
    });
}

TEST(Zeilenmischer, BildWieEinfach) {
    // Image rows over a background: opaque, empty and translucent pixels mixed inside blocks and
    // blocks of one kind only, at every length to 40 and offset to 8, against pixel by pixel.
    std::vector<std::uint32_t> quelle(48), ziel(48);
    auto muster = [&](int art) {
        for (std::size_t i = 0; i < quelle.size(); ++i) {
            const auto u = static_cast<std::uint32_t>(i);
            quelle[i] = art == 0   ? (i % 3 == 0 ? 0xFF102030u : i % 3 == 1 ? 0u : 0x80402010u + u)
                        : art == 1 ? (i / 8 % 3 == 0 ? 0u : i / 8 % 3 == 1 ? 0xFFA0B0C0u : 0x01010101u * (u + 1))
                                   : (u * 0x05030507u) | 0x01000000u;
            ziel[i] = art == 2 ? u * 0x01030507u : 0xFFF0F0F4u;
        }
    };
    const float faktoren[] = {255.0f * 0.003921569f * 0.003921569f, 0.5f * 0.003921569f};
    JedeBreite([&] {
        for (int art = 0; art < 3; ++art)
            for (float f : faktoren)
                for (int von = 0; von < 8; ++von)
                    for (int n = 0; n <= 40; ++n) {
                        muster(art);
                        auto erwartet = ziel;
                        Zeilenmischer::BildEinfach(erwartet.data() + von, quelle.data() + von, f, n);
                        Zeilenmischer::Bild(ziel.data() + von, quelle.data() + von, f, n);
                        ASSERT_EQ(ziel, erwartet) << art << " " << von << " " << n;
                    }
    });
}

TEST(Rasterisierer, ReferenzpfadGleichImSchmutzbereich) {
    // Dirty rectangles that cut through cards, strokes, the clip and the group: the fast paths
    // skip work outside the rectangle and leave trailing coverage runs unwritten, the plain path
    // does neither; every pixel must agree, and those outside stay untouched.
    auto liste = test::Einstellungsseite::Aufnahme();
    // Also regions as narrow as a caret's, on both sides of the width where a row is filled by
    // plain stores instead of the library.
    const PixelRechteck bereiche[] = {{760, 390, 400, 300}, {373, 131, 251, 307}, {500, 640, 700, 220}, {1401, 849, 333, 41},
                                      {761, 390, 4, 30},    {373, 131, 1, 307},   {1401, 849, 16, 41},  {500, 640, 17, 9}};
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        for (double s : {1.0, 2.0})
            for (const PixelRechteck& g : bereiche) {
                auto a = Flaeche(static_cast<int>(1920 * s), static_cast<int>(1080 * s), 0xFF102030);
                auto b = Flaeche(a->Breite(), a->Hoehe(), 0xFF102030);
                schnell.Zeichne(liste, a, g, s);
                einfach.Zeichne(liste, b, g, s);
                ASSERT_EQ(a->Pixel, b->Pixel) << s << " " << g.X << "," << g.Y;
                EXPECT_EQ(Px(*a, g.X - 1, g.Y), 0xFF102030u);
                EXPECT_EQ(Px(*a, g.Rechts(), g.Unten() - 1), 0xFF102030u);
            }
    });
}

TEST(Rasterisierer, ReferenzpfadGleichBeiBildern) {
    // The row samplers of images against the per-pixel sampler, one image per surface so that
    // none hides another: down-scaled between two levels, on one level, magnified, mirrored and
    // rotated, in every scaling mode. Unrotated images take the kept column tables and level
    // rows (taps by permutation, or gathered where they lie far apart): also mirrored
    // vertically, hanging off the surface (clamped taps), and under an ellipse clip, whose rows
    // blend spans of changing width.
    auto bild = test::Einstellungsseite::Bild(300, 200);
    const Matrix lagen[] = {Matrix{}, Matrix{-1, 0, 0, 1, 190, 3}, Matrix{0.9, 0.3, -0.25, 0.8, 40, 10},
                            Matrix{1, 0, 0, -1, -20, 130}};
    const double groessen[][2] = {{300 * 0.3, 200 * 0.3}, {150, 100}, {37.5, 25}, {420, 280}, {300 * 0.07, 200 * 0.07}};
    std::vector<std::pair<std::string, std::shared_ptr<DrawingList>>> faelle;
    for (auto modus : {BitmapScalingMode::HighQuality, BitmapScalingMode::Linear, BitmapScalingMode::NearestNeighbor}) {
        std::string name = std::to_string(static_cast<int>(modus));
        for (std::size_t l = 0; l < std::size(lagen); ++l)
            for (const auto& g : groessen)
                faelle.emplace_back(name + " Lage " + std::to_string(l) + " Breite " + std::to_string(g[0]),
                                    Aufnahme([&](DrawingContext& dc) {
                                        dc.PushTransform(lagen[l]);
                                        dc.DrawImage(bild, modus, 3.3, 2.6, g[0], g[1]);
                                        dc.Pop();
                                    }));
        for (const Rect& r : {Rect{7.7, 1.2, 300 * 0.45, 200 * 0.45}, Rect{-30.4, -20.1, 300 * 0.7, 200 * 0.7}})
            faelle.emplace_back(name + " Ellipse " + std::to_string(r.X), Aufnahme([&](DrawingContext& dc) {
                                    dc.PushClip(PathGeometry::Ellipse(80, 60, 70, 45));
                                    dc.DrawImage(bild, modus, r.X, r.Y, r.Width, r.Height);
                                    dc.Pop();
                                }));
    }
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        for (const auto& [name, liste] : faelle) {
            auto a = Flaeche(200, 150, 0xFF102030), b = Flaeche(200, 150, 0xFF102030);
            schnell.Zeichne(liste, a, a->Gesamt(), 1.25);
            einfach.Zeichne(liste, b, b->Gesamt(), 1.25);
            EXPECT_EQ(a->Pixel, b->Pixel) << name;
        }
    });
}

TEST(Rasterisierer, ReferenzpfadGleichBeiBildernImSchmutzbereich) {
    // The unrotated bilinear image blends its colours straight into the row in blocks of eight
    // or sixteen and hands the rest to the row routines: dirty rectangles of every width from 1
    // to 40 at shifting offsets (each block boundary against the fill's), cut by an ellipse
    // whose coverage fades out inside blocks, over a translucent surface, at several scales.
    auto bild = test::Einstellungsseite::Bild(640, 480);
    std::vector<std::shared_ptr<DrawingList>> listen;
    for (double breite : {640 * 0.1, 640 * 0.3, 640 * 0.55, 700.0})
        listen.push_back(Aufnahme([&](DrawingContext& dc) {
            dc.PushClip(PathGeometry::Ellipse(60, 45, 58, 40));
            dc.DrawImage(bild, BitmapScalingMode::HighQuality, 1.6, 2.3, breite, breite * 0.75);
            dc.Pop();
        }));
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        for (std::size_t l = 0; l < listen.size(); ++l)
            for (std::int32_t w = 1; w <= 40; ++w) {
                PixelRechteck g{(w * 7) % 23, (w * 5) % 17, w, 60};
                auto a = Flaeche(130, 100, 0x80402010), b = Flaeche(130, 100, 0x80402010);
                schnell.Zeichne(listen[l], a, g, 1.0);
                einfach.Zeichne(listen[l], b, g, 1.0);
                ASSERT_EQ(a->Pixel, b->Pixel) << l << " " << w;
            }
    });
}

TEST(Rasterisierer, ReferenzpfadGleichBeiDeckendenBildern) {
    // Where every lane of a block has full coverage it is not scaled, and where every lane's
    // colour is exactly opaque the old pixel is not read, and level rows keep no alpha planes
    // until their first translucent tap: an opaque image with translucent and clear stripes
    // (blocks that mix both, rows that turn translucent part way), at whole and fractional
    // places, between two levels, on one level and magnified, over an opaque and a translucent
    // ground.
    const auto px = Rampenbild(400, 300, [](int x, int y, std::uint32_t p) {
        if (x >= 150 && x < 158) p = 0x80000000u | ((p >> 1) & 0x007F7F7Fu);
        if ((y >= 100 && y < 104) || (x >= 300 && x < 321)) p = 0;
        return p;
    });
    auto bild = BitmapSource::Create(400, 300, px, 96, 96);
    std::vector<std::shared_ptr<DrawingList>> listen;
    for (const Rect& r : {Rect{10, 10, 40, 30}, Rect{3.3, 2.6, 40, 30}, Rect{0, 0, 200, 150}, Rect{-7.5, 1.25, 148, 111},
                          Rect{2, 3, 600, 450}})
        listen.push_back(Aufnahme([&](DrawingContext& dc) { dc.DrawImage(bild, BitmapScalingMode::HighQuality, r.X, r.Y, r.Width, r.Height); }));
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        for (std::uint32_t grund : {0xFF102030u, 0x80402010u})
            for (std::size_t l = 0; l < listen.size(); ++l) {
                // Twice: the second draw keeps the column tables of the first.
                auto a = Flaeche(200, 150, grund), b = Flaeche(200, 150, grund);
                for (int mal = 0; mal < 2; ++mal) {
                    schnell.Zeichne(listen[l], a, a->Gesamt(), 1.0);
                    einfach.Zeichne(listen[l], b, b->Gesamt(), 1.0);
                    EXPECT_EQ(a->Pixel, b->Pixel) << std::hex << grund << std::dec << " " << l << " " << mal;
                }
            }
    });
}

TEST(Rasterisierer, ReferenzpfadGleichBeiWiederkehrendenSpalten) {
    // At scales where the level taps' weights repeat every sixteen pixels (10 %, 20 %, 25 % of
    // an image whose levels halve evenly) the weights and the alpha of opaque rows are taken
    // from a row's first block: wide rows of many blocks, at whole and half pixels, over opaque
    // and translucent rows (a translucent band of columns in the upper half, a clear band of rows), cut by an
    // ellipse, over a translucent ground; and an image whose weights do not repeat.
    const auto px = Rampenbild(640, 480, [](int x, int y, std::uint32_t p) {
        if (x >= 400 && x < 440 && y < 240) p = 0x80000000u | ((p >> 1) & 0x007F7F7Fu);
        if (y >= 300 && y < 316) p = 0;
        return p;
    });
    auto bild = BitmapSource::Create(640, 480, px, 96, 96);
    std::vector<std::shared_ptr<DrawingList>> listen;
    for (const Rect& r : {Rect{10, 10, 64, 48}, Rect{2, 1, 128, 96}, Rect{0.5, 3, 160, 120}, Rect{1, 2.5, 320, 240},
                          Rect{4, 4, 333, 250}}) {
        listen.push_back(Aufnahme([&](DrawingContext& dc) { dc.DrawImage(bild, BitmapScalingMode::HighQuality, r.X, r.Y, r.Width, r.Height); }));
        listen.push_back(Aufnahme([&](DrawingContext& dc) {
            dc.PushClip(PathGeometry::Ellipse(r.X + r.Width / 2, r.Y + r.Height / 2, r.Width / 2, r.Height / 2));
            dc.DrawImage(bild, BitmapScalingMode::HighQuality, r.X, r.Y, r.Width, r.Height);
            dc.Pop();
        }));
    }
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        for (std::uint32_t grund : {0xFF102030u, 0x80402010u})
            for (std::size_t l = 0; l < listen.size(); ++l) {
                auto a = Flaeche(340, 260, grund), b = Flaeche(340, 260, grund);
                schnell.Zeichne(listen[l], a, a->Gesamt(), 1.0);
                einfach.Zeichne(listen[l], b, b->Gesamt(), 1.0);
                EXPECT_EQ(a->Pixel, b->Pixel) << std::hex << grund << std::dec << " " << l;
            }
    });
}

TEST(Rasterisierer, ReferenzpfadGleichBeiDeckendenZeilenOhneTapebenen) {
    // Opaque level rows whose tap weights repeat are read straight from the level's pixels, each
    // tap's byte moved into its lane: random colours (every byte value in every channel), at 10,
    // 20 and 25 % between two levels and at 50 and 12.5 % on one, mirrored, at half pixels, under
    // an ellipse, in dirty rectangles whose last block is partial, over an opaque and a
    // translucent ground. A translucent and a clear pixel turn the rows around them back to the
    // tap planes, so one fill switches between both.
    std::uint32_t zufall = 12345;
    auto naechste = [&] {
        zufall = zufall * 1103515245u + 12345u;
        return zufall >> 8;
    };
    std::vector<std::uint32_t> px(800 * 600);
    for (auto& p : px) p = 0xFF000000u | (naechste() & 0xFFFFFFu);
    px[300 * 800 + 400] = 0x80402010u;
    px[451 * 800 + 123] = 0;
    auto bild = BitmapSource::Create(800, 600, px, 96, 96);
    std::vector<std::shared_ptr<DrawingList>> listen;
    for (const Rect& r : {Rect{16, 4, 80, 60}, Rect{3, 5, 160, 120}, Rect{0.5, 2, 200, 150}, Rect{1, 1, 400, 300},
                          Rect{7, 9, 100, 75}})
        listen.push_back(Aufnahme([&](DrawingContext& dc) { dc.DrawImage(bild, BitmapScalingMode::HighQuality, r.X, r.Y, r.Width, r.Height); }));
    listen.push_back(Aufnahme([&](DrawingContext& dc) {
        dc.PushTransform(Matrix{-1, 0, 0, 1, 300, 0});
        dc.DrawImage(bild, BitmapScalingMode::HighQuality, 2, 3, 80, 60);
        dc.Pop();
    }));
    listen.push_back(Aufnahme([&](DrawingContext& dc) {
        dc.PushClip(PathGeometry::Ellipse(85, 65, 80, 60));
        dc.DrawImage(bild, BitmapScalingMode::HighQuality, 3, 5, 160, 120);
        dc.Pop();
    }));
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        for (std::uint32_t grund : {0xFF102030u, 0x80402010u})
            for (std::size_t l = 0; l < listen.size(); ++l)
                for (const PixelRechteck& g : {PixelRechteck{0, 0, 420, 320}, PixelRechteck{5, 3, 37, 50}, PixelRechteck{19, 0, 200, 90}}) {
                    auto a = Flaeche(420, 320, grund), b = Flaeche(420, 320, grund);
                    schnell.Zeichne(listen[l], a, g, 1.0);
                    einfach.Zeichne(listen[l], b, g, 1.0);
                    ASSERT_EQ(a->Pixel, b->Pixel) << std::hex << grund << std::dec << " " << l << " " << g.X;
                }
    });
    // The colours alone, stored into the channel rows instead of blended, against the per-pixel
    // sampler: on two levels and on one, for whole rows and for rows ending inside a block.
    JedeBreite([&] {
        for (double s : {0.1, 0.5}) {
            Abtaster a;
            ASSERT_TRUE(Abtaster::ErzeugeBild(*bild, Matrix{s, 0, 0, s, 16, 4}, BitmapScalingMode::HighQuality, a));
            const auto breite = static_cast<std::int32_t>(800 * s);
            Bildzeilen v;
            v.Beginne(16, breite);
            std::vector<float> k(4 * static_cast<std::size_t>(breite));
            for (std::int32_t y = 4; y < 4 + 600 * s; ++y)
                for (std::int32_t n : {breite, breite - 5}) {
                    a.Farben(16, y, n, k.data(), k.data() + breite, k.data() + 2 * breite, k.data() + 3 * breite, &v);
                    for (std::int32_t i = 0; i < n; ++i) {
                        float e[4];
                        a.Farbe(16 + i + 0.5, y + 0.5, e[0], e[1], e[2], e[3]);
                        for (std::int32_t c = 0; c < 4; ++c)
                            ASSERT_EQ(k[static_cast<std::size_t>(c * breite + i)], e[c]) << s << " " << y << " " << i << " " << c;
                    }
                }
        }
    });
}

TEST(Rasterisierer, ReferenzpfadGleichBeiGlyphen) {
    // Cached glyph masks blend their short rows in one pass (full coverage then gives the stored
    // value) and the last pixels of a row as one padded block: against the per-pixel path, with
    // opaque and translucent paint, on a striped ground and under an ellipse clip.
    auto schrift = std::make_shared<test::Testschrift>();
    std::vector<std::uint32_t> glyphen(120, 1);
    std::vector<Point> lagen;
    for (int i = 0; i < 120; ++i) lagen.push_back(Point{(i % 20) * 9.25 + (i / 20) * 0.3, (i / 20) * 21.0});
    auto liste = Aufnahme([&](DrawingContext& dc) {
        for (int i = 0; i < 12; ++i) dc.DrawRectangle(Farbe(255, 40 * (i % 6), 200, 90), nullptr, i * 17.0, 0, 9, 140);
        for (double groesse : {12.0, 20.0, 31.0})
            dc.DrawGlyphRun(Farbe(255, 20, 30, 40), std::make_shared<GlyphRun>(schrift, glyphen, lagen, groesse, 2.1, 14));
        dc.DrawGlyphRun(Farbe(128, 200, 10, 60), std::make_shared<GlyphRun>(schrift, glyphen, lagen, 16, 5.6, 9.4));
        dc.PushClip(PathGeometry::Ellipse(100, 70, 80, 50));
        dc.DrawGlyphRun(Farbe(255, 250, 250, 250), std::make_shared<GlyphRun>(schrift, glyphen, lagen, 14, 0.4, 20));
        dc.Pop();
    });
    JedeBreite([&] {
        Rasterisierer schnell, einfach;
        einfach.Referenzpfad = true;
        auto a = Flaeche(200, 140, 0xFF102030), b = Flaeche(200, 140, 0xFF102030);
        schnell.Zeichne(liste, a, a->Gesamt(), 1);
        einfach.Zeichne(liste, b, b->Gesamt(), 1);
        EXPECT_GT(schnell.Glyphen()->Gerastert(), 0);
        EXPECT_EQ(a->Pixel, b->Pixel);
    });
}

TEST(Rasterisierer, Glyphen) {
    auto schrift = std::make_shared<test::Testschrift>();
    Rasterisierer r;
    auto lauf = [&](double x) {
        return std::make_shared<GlyphRun>(schrift, std::vector<std::uint32_t>{1}, std::vector<Point>{{0, 0}}, 20, x, 20);
    };
    // x 10.3 is phase 1 at pixel 10: the first column is three quarters covered.
    auto f = Flaeche(40, 40);
    r.Zeichne(Aufnahme([&](DrawingContext& dc) { dc.DrawGlyphRun(Farbe(255, 255, 255, 255), lauf(10.3)); }), f,
              f->Gesamt(), 1);
    EXPECT_EQ(r.Glyphen()->Gerastert(), 1);
    EXPECT_EQ(Px(*f, 10, 15) >> 24, 191u);
    EXPECT_EQ(Px(*f, 11, 15), 0xFFFFFFFFu);
    EXPECT_EQ(Px(*f, 11, 5), 0u);
    // Under a 90° rotation the cache is not used; the outline is filled.
    auto g = Flaeche(40, 40);
    r.Zeichne(Aufnahme([&](DrawingContext& dc) {
                  dc.PushTransform(Matrix{0, 1, -1, 0, 40, 0});
                  dc.DrawGlyphRun(Farbe(255, 255, 255, 255), lauf(10));
                  dc.Pop();
              }),
              g, g->Gesamt(), 1);
    EXPECT_EQ(r.Glyphen()->Gerastert(), 1);
    EXPECT_EQ(Px(*g, 25, 15), 0xFFFFFFFFu);
    // Colour layers and a colour bitmap.
    auto h = Flaeche(40, 40);
    auto farbig = std::make_shared<GlyphRun>(schrift, std::vector<std::uint32_t>{2, 3},
                                             std::vector<Point>{{0, 0}, {20, 0}}, 20, 0, 30);
    r.Zeichne(Aufnahme([&](DrawingContext& dc) { dc.DrawGlyphRun(Farbe(255, 255, 255, 255), farbig); }), h,
              h->Gesamt(), 1);
    EXPECT_EQ(Px(*h, 0, 28), 0xFF000000u);
    EXPECT_EQ(Px(*h, 25, 25), 0xFF0000FFu);
}

TEST(Rasterisierer, GlyphenInSchmalemClipWieGanzGezeichnet) {
    // A caret-wide clip across a line: what lands in the strip equals the whole run drawn and then
    // cut, so glyphs skipped as outside must really be. Glyph 2's second layer lies one em to the
    // right of its origin, glyph 3 is a bitmap, glyph 4 paints nothing.
    auto schrift = std::make_shared<test::Testschrift>();
    std::vector<std::uint32_t> glyphen;
    std::vector<Point> lagen;
    for (int i = 0; i < 40; ++i) {
        glyphen.push_back(static_cast<std::uint32_t>(1 + i % 4));
        lagen.push_back(Point{i * 4.85, (i % 3) * 0.4});
    }
    auto lauf = std::make_shared<GlyphRun>(schrift, glyphen, lagen, 9, 3.3, 30);
    struct Fall {
        Matrix m;
        double x, breite;
    };
    const Fall faelle[] = {
        {Matrix::Identity(), 0, 1},     {Matrix::Identity(), 57, 2}, {Matrix::Identity(), 101, 2},
        {Matrix::Identity(), 199, 1},   {Matrix{1, 0, 0, 1, 0.37, 0}, 64, 1},
        {Matrix{0.96, 0.28, -0.28, 0.96, 20, -20}, 120, 2},
    };
    Rasterisierer r;
    for (const Fall& f : faelle) {
        auto zeichne = [&](bool schmal) {
            auto ziel = Flaeche(200, 60, 0xFF203040);
            r.Zeichne(Aufnahme([&](DrawingContext& dc) {
                          if (schmal) dc.PushClip(f.x, 0, f.breite, 60);
                          dc.PushTransform(f.m);
                          dc.DrawGlyphRun(Farbe(255, 250, 240, 230), lauf);
                          dc.Pop();
                          if (schmal) dc.Pop();
                      }),
                      ziel, ziel->Gesamt(), 1);
            return ziel;
        };
        auto ganz = zeichne(false), schmal = zeichne(true);
        auto geschnitten = Flaeche(200, 60, 0xFF203040);
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x)
                if (x >= f.x && x + 1 <= f.x + f.breite)
                    geschnitten->Pixel[static_cast<std::size_t>(y * 200 + x)] = Px(*ganz, x, y);
        EXPECT_EQ(schmal->Pixel, geschnitten->Pixel) << "Streifen bei " << f.x;
        EXPECT_NE(ganz->Pixel, Flaeche(200, 60, 0xFF203040)->Pixel);
    }
}

TEST(Rasterisierer, NeuBefuellterLaufWirdAmNeuenOrtGezeichnet) {
    // A clip beside a run skips it as a whole; after a refill that moves the run into the clip,
    // it is drawn there.
    auto schrift = std::make_shared<test::Testschrift>();
    auto lauf = std::make_shared<GlyphRun>(1);
    auto liste = Aufnahme([&](DrawingContext& dc) { dc.DrawGlyphRun(Farbe(255, 255, 255, 255), lauf); });
    Rasterisierer r;
    auto f = Flaeche(40, 40);
    lauf->Setze(schrift, {1}, {{0, 0}}, 20, 2, 20);
    r.Zeichne(liste, f, PixelRechteck{30, 0, 4, 40}, 1);
    EXPECT_EQ(f->Pixel, Flaeche(40, 40)->Pixel);
    r.Zeichne(liste, f, f->Gesamt(), 1);
    EXPECT_EQ(Px(*f, 5, 15), 0xFFFFFFFFu);
    auto g = Flaeche(40, 40);
    lauf->Setze(schrift, {1}, {{0, 0}}, 20, 28, 20);
    r.Zeichne(liste, g, PixelRechteck{30, 0, 4, 40}, 1);
    EXPECT_EQ(Px(*g, 31, 15), 0xFFFFFFFFu);
    EXPECT_EQ(Px(*g, 29, 15), 0u);
}

TEST(Rasterisierer, Bilder) {
    Rasterisierer r;
    auto bild = BitmapSource::Create(2, 2, {0xFF112233u, 0u, 0x80800000u, 0xFF00FF00u}, 96, 96);
    auto f = Flaeche(6, 6, 0xFFFFFFFF);
    r.Zeichne(Aufnahme([&](DrawingContext& dc) { dc.DrawImage(bild, BitmapScalingMode::NearestNeighbor, 1, 1, 2, 2); }),
              f, f->Gesamt(), 1);
    EXPECT_EQ(Px(*f, 1, 1), 0xFF112233u);
    EXPECT_EQ(Px(*f, 2, 1), 0xFFFFFFFFu);  // transparent source leaves the destination
    EXPECT_EQ(Px(*f, 1, 2), 0xFFFF7F7Fu);
    EXPECT_EQ(Px(*f, 2, 2), 0xFF00FF00u);
    // At scale 2 it is sampled: nearest repeats each pixel 2 × 2.
    auto g = Flaeche(6, 6, 0xFFFFFFFF);
    r.Zeichne(Aufnahme([&](DrawingContext& dc) { dc.DrawImage(bild, BitmapScalingMode::NearestNeighbor, 1, 1, 4, 4); }),
              g, g->Gesamt(), 1);
    EXPECT_EQ(Px(*g, 2, 2), 0xFF112233u);
    EXPECT_EQ(Px(*g, 4, 4), 0xFF00FF00u);
}

// Whether the first drawing sets every pixel of a region by itself: where it says so, replaying
// over any old content gives the pixels of replaying over a cleared region.
TEST(Rasterisierer, RechteckeNaheGanzerPixel) {
    // Corners within 0.001 of whole pixels (also negative, and just below zero) fill exactly the
    // whole-pixel rectangle; 0.01 off is drawn with partly covered edges instead.
    struct Fall {
        double x, y, w, h;
        PixelRechteck ganz;
        bool gleich;
    };
    const Fall faelle[] = {
        {2.0004, 2.9996, 3.9992, 5.0008, {2, 3, 4, 5}, true},
        {-2.0004, -0.0004, 6.0008, 4.0004, {-2, 0, 6, 4}, true},
        {6.9995, 0.9995, 1.001, 9.001, {7, 1, 1, 9}, true},
        {2.01, 3, 4, 5, {2, 3, 4, 5}, false},
    };
    const auto farbe = Farbe(255, 200, 40, 10);
    Rasterisierer r;
    for (const Fall& f : faelle) {
        auto fast = Flaeche(12, 12, 0xFFFFFFFF), genau = Flaeche(12, 12, 0xFFFFFFFF);
        r.Zeichne(Aufnahme([&](DrawingContext& dc) { dc.DrawRectangle(farbe, nullptr, f.x, f.y, f.w, f.h); }), fast,
                  fast->Gesamt(), 1);
        r.Zeichne(Aufnahme([&](DrawingContext& dc) {
                      dc.DrawRectangle(farbe, nullptr, f.ganz.X, f.ganz.Y, f.ganz.Breite, f.ganz.Hoehe);
                  }),
                  genau, genau->Gesamt(), 1);
        EXPECT_EQ(fast->Pixel == genau->Pixel, f.gleich) << f.x << "," << f.y;
    }
}

TEST(Rasterisierer, DecktZuerst) {
    const auto deckend = Farbe(255, 10, 120, 200), halb = Farbe(128, 10, 120, 0);
    struct Fall {
        const char* name;
        std::function<void(DrawingContext&)> zeichne;
        PixelRechteck bereich;
        double s;
        bool deckt;
    };
    const std::vector<Fall> faelle{
        {"deckend, ganz", [&](DrawingContext& dc) { dc.DrawRectangle(deckend, nullptr, 0, 0, 8, 8); }, {0, 0, 8, 8}, 1, true},
        {"skaliert", [&](DrawingContext& dc) { dc.DrawRectangle(deckend, nullptr, 0, 0, 8, 8); }, {0, 0, 12, 12}, 1.5, true},
        {"Teil des Rechtecks", [&](DrawingContext& dc) { dc.DrawRectangle(deckend, nullptr, 0, 0, 8, 8); }, {2, 3, 4, 4}, 1, true},
        {"durch Verschiebung",
         [&](DrawingContext& dc) {
             dc.PushTransform(Matrix::CreateTranslation(2, 2));
             dc.DrawRectangle(deckend, nullptr, -2, -2, 10, 10);
             dc.Pop();
         },
         {0, 0, 8, 8}, 1, true},
        {"erst nichts, dann deckend",
         [&](DrawingContext& dc) {
             dc.DrawRectangle(nullptr, nullptr, 0, 0, 8, 8);
             dc.DrawRectangle(deckend, nullptr, 0, 0, 8, 8);
         },
         {0, 0, 8, 8}, 1, true},
        {"durchscheinend", [&](DrawingContext& dc) { dc.DrawRectangle(halb, nullptr, 0, 0, 8, 8); }, {0, 0, 8, 8}, 1, false},
        {"halbe Pixel", [&](DrawingContext& dc) { dc.DrawRectangle(deckend, nullptr, 0.5, 0, 8, 8); }, {0, 0, 8, 8}, 1, false},
        {"zu klein", [&](DrawingContext& dc) { dc.DrawRectangle(deckend, nullptr, 0, 0, 4, 8); }, {0, 0, 8, 8}, 1, false},
        {"gerundet", [&](DrawingContext& dc) { dc.DrawRoundedRectangle(deckend, nullptr, 0, 0, 8, 8, 2, 2); }, {1, 1, 6, 6}, 1, false},
        {"erst ein Clip",
         [&](DrawingContext& dc) {
             dc.PushClip(0, 0, 4, 4);
             dc.DrawRectangle(deckend, nullptr, 0, 0, 8, 8);
             dc.Pop();
         },
         {0, 0, 8, 8}, 1, false},
        {"erst etwas Kleines",
         [&](DrawingContext& dc) {
             dc.DrawRectangle(halb, nullptr, 1, 1, 2, 2);
             dc.DrawRectangle(deckend, nullptr, 0, 0, 8, 8);
         },
         {0, 0, 8, 8}, 1, false},
    };
    Rasterisierer r;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto liste = Aufnahme(f.zeichne);
        ASSERT_EQ(r.DecktZuerst(*liste, f.bereich, f.s), f.deckt);
        if (!f.deckt) continue;
        auto alt = Flaeche(12, 12, 0x80112233), leer = Flaeche(12, 12, 0);
        r.Zeichne(liste, alt, f.bereich, f.s);
        r.Zeichne(liste, leer, f.bereich, f.s);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                const bool innen = x >= f.bereich.X && x < f.bereich.Rechts() && y >= f.bereich.Y && y < f.bereich.Unten();
                ASSERT_EQ(Px(*alt, x, y), innen ? Px(*leer, x, y) : 0x80112233u) << x << ", " << y;
            }
    }
    EXPECT_FALSE(r.DecktZuerst(*Aufnahme([&](DrawingContext& dc) { dc.DrawRectangle(deckend, nullptr, 0, 0, 8, 8); }),
                               PixelRechteck{}, 1));
}
