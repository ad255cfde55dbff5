// A whole window driven the way a host drives it: input through the input manager, frame ticks,
// layout, the dirty rectangle and the drawing walk, rasterised by the real rasteriser.

#include <gtest/gtest.h>

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/LayoutManager.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/StackPanel.h"
#include "ui/grafik/Brush.h"
#include "ui/grafik/Rasterisierer.h"

namespace orvane::ui {
namespace {

constexpr int Breite = 300, Hoehe = 200, Kopf = 50, Zeilenhoehe = 20, Zeilen = 2000;

std::shared_ptr<Brush> Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return std::make_shared<SolidColorBrush>(Color{255, r, g, b});
}

std::shared_ptr<UIElement> Zeile(Grid& g, int zeile, const std::shared_ptr<Brush>& farbe) {
    auto p = std::make_shared<StackPanel>();
    p->SetValue(Panel::BackgroundProperty(), farbe);
    Grid::Setze(p.get(), Grid::RowProperty(), zeile);
    g.Children().Add(p);
    return p;
}

// A header row over a viewer of a 2,000-row grid whose rows cycle through three colours.
struct Fenster {
    std::shared_ptr<Grid> Aussen = std::make_shared<Grid>();
    std::shared_ptr<ScrollViewer> Viewer = std::make_shared<ScrollViewer>();
    std::shared_ptr<Grid> Liste = std::make_shared<Grid>();
    std::shared_ptr<Fensterwurzel> Wurzel;
    std::unique_ptr<EingabeVerwaltung> Verwaltung;
    Rasterisierer Raster;
    std::shared_ptr<PixelFlaeche> Bild = std::make_shared<PixelFlaeche>(Breite, Hoehe);
    std::vector<Rect> Bereiche;

    Fenster() {
        const std::shared_ptr<Brush> farben[] = {Farbe(255, 0, 0), Farbe(0, 255, 0), Farbe(0, 0, 255)};
        for (int i = 0; i < Zeilen; ++i) {
            auto d = std::make_shared<RowDefinition>();
            d->Setze(GridLength::Pixel(Zeilenhoehe));
            Liste->RowDefinitions().Add(d);
            Zeile(*Liste, i, farben[i % 3]);
        }
        Viewer->SetContent(Liste);
        for (auto l : {GridLength::Pixel(Kopf), GridLength::Star(1)}) {
            auto d = std::make_shared<RowDefinition>();
            d->Setze(l);
            Aussen->RowDefinitions().Add(d);
        }
        Zeile(*Aussen, 0, Farbe(20, 20, 20));
        Grid::Setze(Viewer.get(), Grid::RowProperty(), 1);
        Aussen->Children().Add(Viewer);
        Wurzel = std::make_shared<Fensterwurzel>(Aussen);
        Verwaltung = std::make_unique<EingabeVerwaltung>(Wurzel.get());
        Wurzel->SetzeSammeltSchmutzbereiche(true);
    }
    ~Fenster() { Verwaltung.reset(); }

    // One host frame: tick, layout, take the dirty rectangle and redraw only that.
    Rect Frame(std::int64_t zeit) {
        Verwaltung->Takt(zeit);
        EXPECT_TRUE(LayoutManager::Aktualisiere(Wurzel.get(), Breite, Hoehe));
        Bereiche.assign(Wurzel->SchmutzBereiche().begin(), Wurzel->SchmutzBereiche().end());
        const Rect schmutz = Wurzel->NimmSchmutzBereich();
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        Wurzel->Zeichne(&dc, Bereiche);
        auto liste = dc.Close();
        const Rect r = Verschiebeebene::Schnitt(schmutz, Rect{0, 0, Breite, Hoehe});
        Raster.Zeichne(liste, Bild,
                       PixelRechteck{static_cast<std::int32_t>(r.X), static_cast<std::int32_t>(r.Y),
                                     static_cast<std::int32_t>(r.Width), static_cast<std::int32_t>(r.Height)},
                       1.0);
        return schmutz;
    }
    std::uint32_t Pixel(int x, int y) const { return Bild->Pixel[static_cast<std::size_t>(y * Breite + x)]; }
};

TEST(FensterTest, EinRadschrittVerschiebtDasBildUndNurDerViewportWirdNeuGezeichnet) {
    Fenster f;
    f.Frame(0);
    const std::vector<std::uint32_t> vorher = f.Bild->Pixel;
    EXPECT_EQ(f.Pixel(10, Kopf + 5), PixelFlaeche::Vormultipliziert(Color{255, 255, 0, 0}));

    f.Verwaltung->Verarbeite(EingabeEreignis::Rad(1, ModifierKeys::None, 16, 100, 120, 0, -1));
    const Rect schmutz = f.Frame(16);
    EXPECT_EQ(f.Viewer->Offset().Y, 48);
    ASSERT_FALSE(f.Bereiche.empty());
    for (const Rect& r : f.Bereiche) {
        EXPECT_GE(r.Y, Kopf) << r.Y;
        EXPECT_LE(r.Bottom(), Hoehe) << r.Bottom();
    }
    EXPECT_GE(schmutz.Y, Kopf);
    // The header stays, the viewport shows the rows 48 px higher.
    for (int y = 0; y < Hoehe; ++y) {
        const int quelle = y < Kopf ? y : y + 48;
        if (quelle >= Hoehe) break;
        ASSERT_EQ(f.Pixel(10, y), vorher[static_cast<std::size_t>(quelle * Breite + 10)]) << y;
    }
}

}  // namespace
}  // namespace orvane::ui
