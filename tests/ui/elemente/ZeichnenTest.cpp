// The drawing walk and hit testing, checked end to end through the real rasteriser.

#include <gtest/gtest.h>

#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/LayoutManager.h"
#include "ui/elemente/StackPanel.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/Rasterisierer.h"

namespace orvane::ui {
namespace {

using test::Kasten;
using test::Knoten;

// A panel that counts its own recordings.
class Flaeche : public StackPanel {
    ORVANE_UI_TYP(Flaeche, StackPanel)

public:
    int Aufnahmen = 0;
    void OnRender(DrawingContext& dc) override {
        ++Aufnahmen;
        StackPanel::OnRender(dc);
    }
};

std::shared_ptr<Brush> Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::make_shared<SolidColorBrush>(Color{255, r, g, b});
}

std::uint32_t Pixel(const PixelFlaeche& f, int x, int y) { return f.Pixel[static_cast<std::size_t>(y * f.Breite() + x)]; }

struct Szene {
    std::shared_ptr<StackPanel> Wurzel = std::make_shared<StackPanel>();
    std::shared_ptr<Flaeche> Links = std::make_shared<Flaeche>();
    std::shared_ptr<Flaeche> Rechts = std::make_shared<Flaeche>();
    Rasterisierer Raster;

    explicit Szene(double abstand = 0) {
        Wurzel->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
        Wurzel->SetValue(StackPanel::SpacingProperty(), abstand);
        for (auto& p : {Links, Rechts}) {
            p->SetValue(FrameworkElement::WidthProperty(), 100.0);
            Wurzel->Children().Add(p);
        }
        Links->SetValue(Panel::BackgroundProperty(), Farbe(255, 0, 0));
        Rechts->SetValue(Panel::BackgroundProperty(), Farbe(0, 0, 255));
        Wurzel->SetzeSammeltSchmutzbereiche(true);
    }

    // One frame as the window binding draws it; returns the culled list.
    std::shared_ptr<DrawingList> Bild(std::shared_ptr<PixelFlaeche> ziel, bool nurSchmutz) {
        EXPECT_TRUE(LayoutManager::Aktualisiere(Wurzel.get(), 200, 100));
        std::vector<Rect> bereiche(Wurzel->SchmutzBereiche().begin(), Wurzel->SchmutzBereiche().end());
        const Rect schmutz = Wurzel->NimmSchmutzBereich();
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        if (nurSchmutz) Wurzel->Zeichne(&dc, bereiche);
        else Wurzel->Zeichne(&dc);
        auto liste = dc.Close();
        PixelRechteck bereich = ziel->Gesamt();
        if (nurSchmutz)
            bereich = PixelRechteck{static_cast<std::int32_t>(schmutz.X), static_cast<std::int32_t>(schmutz.Y),
                                    static_cast<std::int32_t>(schmutz.Width), static_cast<std::int32_t>(schmutz.Height)};
        Raster.Zeichne(liste, ziel, bereich, 1.0);
        return liste;
    }
};

TEST(ZeichnenTest, ZweiFlaechenImStapelUndNurDerSchmutzWirdNeuGezeichnet) {
    // Side by side the first panel's ink touches the dirty rectangle at its edge and is drawn
    // again; one pixel apart it is culled. Either way the frame equals a full redraw.
    for (const auto& [abstand, rechteckeImTeilbild] : std::vector<std::pair<double, int>>{{0, 2}, {1, 1}}) {
        Szene s(abstand);
        auto bild = std::make_shared<PixelFlaeche>(200, 100);
        s.Bild(bild, false);
        EXPECT_EQ(Pixel(*bild, 50, 50), PixelFlaeche::Vormultipliziert(Color{255, 255, 0, 0}));
        EXPECT_EQ(Pixel(*bild, 150, 50), PixelFlaeche::Vormultipliziert(Color{255, 0, 0, 255}));

        s.Rechts->SetValue(Panel::BackgroundProperty(), Farbe(0, 255, 0));
        const Rect erwartet{100 + abstand, 0, 100, 100};
        ASSERT_EQ(s.Wurzel->SchmutzBereiche().size(), 1u);
        EXPECT_EQ(s.Wurzel->SchmutzBereiche()[0], erwartet);
        EXPECT_EQ(s.Wurzel->Schmutzbereich(), erwartet);
        const int linksVorher = s.Links->Aufnahmen;
        auto teil = s.Bild(bild, true);
        EXPECT_EQ(s.Links->Aufnahmen, linksVorher);  // its recording is reused
        int rechtecke = 0;
        for (const auto& b : teil->Commands()) rechtecke += b.Kind == DrawingCommandKind::DrawGeometry;
        EXPECT_EQ(rechtecke, rechteckeImTeilbild) << abstand;

        auto voll = std::make_shared<PixelFlaeche>(200, 100);
        s.Wurzel->InvalidateVisual();
        s.Bild(voll, false);
        EXPECT_EQ(bild->Pixel, voll->Pixel);
        EXPECT_EQ(Pixel(*bild, 150, 50), PixelFlaeche::Vormultipliziert(Color{255, 0, 255, 0}));
    }
}

TEST(ZeichnenTest, EinNieGezeichnetesElementWirdTrotzKullingGezeichnet) {
    Szene s;
    auto bild = std::make_shared<PixelFlaeche>(200, 100);
    s.Bild(bild, false);
    auto neu = std::make_shared<Flaeche>();
    neu->SetValue(Panel::BackgroundProperty(), Farbe(9, 9, 9));
    s.Links->Children().Add(neu);
    s.Bild(bild, true);
    EXPECT_EQ(neu->Aufnahmen, 1);
}

TEST(ZeichnenTest, TrefferUndUnsichtbares) {
    auto wurzel = std::make_shared<Knoten>();
    auto unten = std::make_shared<Kasten>(50, 50);
    auto oben = std::make_shared<Kasten>(50, 50);
    for (auto& k : {unten, oben}) {
        k->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        k->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        wurzel->AddVisualChild(k);
    }
    LayoutManager::Aktualisiere(wurzel.get(), 100, 100);
    EXPECT_EQ(wurzel->HitTest(10, 10), oben.get());  // the later sibling lies on top
    oben->SetValue(Visual::OpacityProperty(), 0.0);
    EXPECT_EQ(wurzel->HitTest(10, 10), unten.get());
    EXPECT_EQ(wurzel->HitTest(80, 80), wurzel.get());
    EXPECT_EQ(wurzel->HitTest(NAN, 1), nullptr);

    DrawingContext dc;
    dc.Open(DrawingList::CreateReusable());
    wurzel->Zeichne(&dc);
    dc.Close();
    EXPECT_EQ(oben->Gezeichnet, 0);  // opacity 0: not drawn
    EXPECT_EQ(unten->Gezeichnet, 1);

    unten->SetValue(Visual::RenderTransformProperty(), Matrix::CreateScale(0, 0));
    EXPECT_EQ(wurzel->HitTest(10, 10), wurzel.get());  // a transform without inverse is never hit
    wurzel->SetValue(Visual::ClipToBoundsProperty(), true);
    EXPECT_EQ(wurzel->HitTest(150, 10), nullptr);
}

// A long column: the walk skips the rows above and below the dirty rectangle by position, yet a
// row moved there by its transform, even after the skipping was prepared, is drawn.
// Draws a bar that reaches `Oben` units above its own area.
class Ausleger : public FrameworkElement {
    ORVANE_UI_TYP(Ausleger, FrameworkElement)

public:
    double Oben = 0;
    void Setze(double oben) {
        Oben = oben;
        InvalidateVisual();
    }

protected:
    Groesse MeasureOverride(double, double) override { return Groesse{100, 10}; }
    void OnRender(DrawingContext& dc) override { dc.DrawRectangle(Farbe(9, 9, 9), nullptr, 0, -Oben, 50, 10 + Oben); }
};

// A changed child is compared with what its parents summed: the sums up the tree follow its ink
// when it grows and when it shrinks, and stay when another child's change left its ink alone.
TEST(ZeichnenTest, AusdehnungenFolgenEinemGeaendertenKind) {
    auto huelle = std::make_shared<Knoten>();
    auto spalte = std::make_shared<StackPanel>();
    std::vector<std::shared_ptr<Ausleger>> zeilen;
    for (int i = 0; i < 40; ++i) {
        zeilen.push_back(std::make_shared<Ausleger>());
        spalte->Children().Add(zeilen.back());
    }
    huelle->AddVisualChild(spalte);
    auto bild = [&] {
        EXPECT_TRUE(LayoutManager::Aktualisiere(huelle.get(), 100, 400));
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        huelle->Zeichne(&dc);
        dc.Close();
        return huelle->BerechneAusdehnungen().Tinte;
    };
    EXPECT_EQ(bild(), (Rect{0, 0, 100, 400}));
    struct Fall {
        int Zeile;
        double Oben;
        Rect Tinte;
    };
    for (const Fall& f : {Fall{30, 350, Rect{0, -50, 100, 450}}, Fall{12, 0, Rect{0, -50, 100, 450}},
                          Fall{30, 200, Rect{0, 0, 100, 400}}, Fall{0, 30, Rect{0, -30, 100, 430}},
                          Fall{30, 0, Rect{0, -30, 100, 430}}, Fall{0, 0, Rect{0, 0, 100, 400}}}) {
        zeilen[static_cast<std::size_t>(f.Zeile)]->Setze(f.Oben);
        EXPECT_EQ(bild(), f.Tinte) << f.Zeile << " " << f.Oben;
    }
}

TEST(ZeichnenTest, LangeSpalteUeberspringtFerneZeilenUndZeichntVerschobene) {
    auto spalte = std::make_shared<StackPanel>();
    std::vector<std::shared_ptr<Flaeche>> zeilen;
    for (int i = 0; i < 100; ++i) {
        auto z = std::make_shared<Flaeche>();
        z->SetValue(FrameworkElement::HeightProperty(), 10.0);
        z->SetValue(Panel::BackgroundProperty(), Farbe(0, 0, static_cast<std::uint8_t>(i)));
        spalte->Children().Add(z);
        zeilen.push_back(z);
    }
    spalte->SetzeSammeltSchmutzbereiche(true);
    Rasterisierer raster;
    auto bild = std::make_shared<PixelFlaeche>(100, 1000);
    auto frame = [&](bool teil) {
        EXPECT_TRUE(LayoutManager::Aktualisiere(spalte.get(), 100, 1000));
        std::vector<Rect> bereiche(spalte->SchmutzBereiche().begin(), spalte->SchmutzBereiche().end());
        spalte->NimmSchmutzBereich();
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        if (teil) spalte->Zeichne(&dc, bereiche);
        else spalte->Zeichne(&dc);
        auto liste = dc.Close();
        if (!teil) bereiche = {Rect{0, 0, 100, 1000}};
        // Each dirty rectangle is cleared and drawn again, as a frame does.
        for (const Rect& b : bereiche) {
            const PixelRechteck p = PixelRechteck{static_cast<std::int32_t>(b.X), static_cast<std::int32_t>(b.Y),
                                                  static_cast<std::int32_t>(b.Width), static_cast<std::int32_t>(b.Height)}
                                        .Schnitt(bild->Gesamt());
            for (std::int32_t y = p.Y; y < p.Unten(); ++y)
                std::fill_n(bild->Pixel.begin() + y * 100 + p.X, p.Breite, 0u);
            raster.Zeichne(liste, bild, p, 1.0);
        }
        int flaechen = 0;
        for (const auto& b : liste->Commands()) flaechen += b.Kind == DrawingCommandKind::DrawGeometry;
        return flaechen;
    };
    frame(false);
    zeilen[50]->SetValue(Panel::BackgroundProperty(), Farbe(1, 2, 3));
    EXPECT_LE(frame(true), 4);  // rows 49 to 51 touch the rectangle, the column's own drawing
    EXPECT_TRUE(Visual::LetzteAufnahmeLiessAus());

    zeilen[95]->SetValue(Visual::RenderTransformProperty(), Matrix::CreateTranslation(0, -450));
    zeilen[50]->SetValue(Panel::BackgroundProperty(), Farbe(4, 5, 6));
    frame(true);
    EXPECT_EQ(Pixel(*bild, 50, 505), PixelFlaeche::Vormultipliziert(Color{255, 0, 0, 95}));  // row 95 lies on top
    const auto teilbild = bild->Pixel;
    spalte->InvalidateVisual();
    bild = std::make_shared<PixelFlaeche>(100, 1000);
    frame(false);
    EXPECT_EQ(bild->Pixel, teilbild);
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

// A row that hits only inside its area and says so; it counts how often it is asked.
class Reihe : public FrameworkElement {
    ORVANE_UI_TYP(Reihe, FrameworkElement)

public:
    int Gefragt = 0;
    bool TrefferInnen() const override { return IstGenau<Reihe>(); }
    bool HitTestCore(double x, double y) override {
        ++Gefragt;
        return FrameworkElement::HitTestCore(x, y);
    }

protected:
    Groesse MeasureOverride(double, double) override { return Groesse{100, 10}; }
};

// A subclass that hits everywhere and promises nothing: it must never be skipped.
class Ueberall : public Reihe {
    ORVANE_UI_TYP(Ueberall, Reihe)

public:
    bool HitTestCore(double, double) override { return true; }
};

TEST(ZeichnenTest, EineLangeListeFragtNurDieZeilenAmPunktUndNieWerNichtsVerspricht) {
    // 100 rows of 10 units, 100 wide, in a panel 200 wide: right of the rows only a subtree that
    // hits outside its area can be hit. `weit` is the row that gets such a visual (as itself or
    // as a child added after the first hit test), or -1 for none.
    struct Fall {
        const char* Name;
        int Weit;
        bool AlsKind;
        double X, Y;
        int Erwartet;  // index of the row hit, 100 = the panel, 200 = the visual that hits everywhere
    };
    for (const Fall& f : std::vector<Fall>{{"mitten in Zeile 55", -1, false, 50, 555, 55},
                                           {"Kante zwischen 41 und 42", -1, false, 50, 420, 42},
                                           {"rechts daneben", -1, false, 150, 555, 100},
                                           {"Zeile 3 trifft überall", 3, false, 150, 555, 200},
                                           {"Kind von Zeile 3 trifft überall", 3, true, 150, 555, 200},
                                           {"Zeile 97 darüber trifft überall", 97, false, 50, 555, 200}}) {
        auto panel = std::make_shared<StackPanel>();
        std::vector<std::shared_ptr<Reihe>> reihen;
        for (int i = 0; i < 100; ++i) {
            reihen.push_back(i == f.Weit && !f.AlsKind ? std::make_shared<Ueberall>() : std::make_shared<Reihe>());
            reihen.back()->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
            panel->Children().Add(reihen.back());
        }
        LayoutManager::Aktualisiere(panel.get(), 200, 1000);
        EXPECT_NE(panel->HitTest(50, 5), nullptr) << f.Name;  // builds the index
        std::shared_ptr<Ueberall> kind;
        if (f.AlsKind) {
            kind = std::make_shared<Ueberall>();
            reihen[static_cast<std::size_t>(f.Weit)]->AddVisualChild(kind);
            LayoutManager::Aktualisiere(panel.get(), 200, 1000);
        }
        for (auto& r : reihen) r->Gefragt = 0;
        const Visual* treffer = panel->HitTest(f.X, f.Y);
        const Visual* erwartet = f.Erwartet == 100   ? panel.get()
                                 : f.Erwartet == 200 ? (kind ? static_cast<Visual*>(kind.get())
                                                             : reihen[static_cast<std::size_t>(f.Weit)].get())
                                                     : reihen[static_cast<std::size_t>(f.Erwartet)].get();
        EXPECT_EQ(treffer, erwartet) << f.Name;
        int gefragt = 0;
        for (auto& r : reihen) gefragt += r->Gefragt;
        if (f.Weit < 0) {
            EXPECT_LE(gefragt, 4) << f.Name;  // not all 100 rows
        }
    }
}

}  // namespace
}  // namespace orvane::ui
