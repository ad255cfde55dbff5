/*
 * Checks how the panels size and place their children, and how the layout loop ends. The panels
 * are built without a window and filled with boxes of a fixed wish. They are then measured and
 * arranged, by hand or through LayoutManager::Aktualisiere, before a child's Lage is read. Reports
 * are counted through a Berichte object, which has to exist before the calls whose messages it
 * collects.
 */
#include "ui/elemente/Panel.h"

#include <gtest/gtest.h>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/LayoutManager.h"
#include "ui/elemente/StackPanel.h"
#include "ui/elemente/UniformGrid.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Berichte;
using test::Kasten;
using test::Knoten;

std::shared_ptr<Kasten> Neu(double w, double h) { return std::make_shared<Kasten>(w, h); }

TEST(PanelTest, StapelMitAbstand) {
    auto stapel = std::make_shared<StackPanel>();
    stapel->SetValue(StackPanel::SpacingProperty(), 5.0);
    for (double h : {10.0, 20.0, 30.0}) stapel->Children().Add(Neu(h, h));
    auto weg = Neu(100, 100);
    weg->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    stapel->Children().Add(weg);
    stapel->Measure(500, 500);
    // Three heights and two gaps: 10 + 20 + 30 + 2 × 5 = 70. The collapsed box adds no height and
    // no third gap, and its width of 100 does not count towards the 30.
    EXPECT_EQ(stapel->DesiredSize().Height, 70);
    EXPECT_EQ(stapel->DesiredSize().Width, 30);
    stapel->Arrange(0, 0, 500, 500);
    // The third box starts after two boxes and two gaps: 10 + 5 + 20 + 5 = 40.
    EXPECT_EQ(stapel->Children().Item(2)->Lage().Y, 40);
    EXPECT_EQ(Meldung<plattform::ArgumentFehler>([&] { stapel->Children().Insert(0, nullptr); }),
              "Der Wert darf nicht null sein.");
}

TEST(PanelTest, SammlungUndReineVisuals) {
    auto eins = std::make_shared<StackPanel>();
    auto zwei = std::make_shared<StackPanel>();
    auto a = Neu(1, 1);
    eins->Children().Add(a);
    zwei->Children().Add(Neu(1, 1));
    EXPECT_EQ(zwei->Children().IndexOf(a.get()), -1);  // held at index 0 of another panel
    EXPECT_EQ(eins->Children().IndexOf(a.get()), 0);
    EXPECT_FALSE(zwei->Children().Remove(a.get()));
    // One child is held, so index 1 is already one past the end.
    EXPECT_THROW(eins->Children().RemoveAt(1), plattform::BereichsFehler);
    eins->Children().Clear();
    EXPECT_EQ(eins->Children().Count(), 0);
    EXPECT_EQ(a->VisualParent(), nullptr);
}

TEST(PanelTest, DockRechtsUndGefuellterLetzter) {
    auto dock = std::make_shared<DockPanel>();
    dock->SetValue(DockPanel::LastChildFillProperty(), false);
    auto rechts = Neu(50, 10);
    DockPanel::SetDock(rechts.get(), Dock::Right);
    dock->Children().Add(rechts);
    dock->Measure(40, 40);
    dock->Arrange(0, 0, 40, 40);
    // The child wants 50 but the dock has only 40. Right alignment alone would give X = 40 - 50 =
    // -10; the position stops at 0 and the child keeps its full width.
    EXPECT_EQ(rechts->Lage().X, 0);
    EXPECT_EQ(rechts->Lage().Width, 50);

    auto fuell = std::make_shared<DockPanel>();
    auto oben = Neu(10, 10);
    DockPanel::SetDock(oben.get(), Dock::Top);
    auto rest = Neu(5, 5);
    fuell->Children().Add(oben);
    fuell->Children().Add(rest);
    fuell->Measure(100, 100);
    fuell->Arrange(0, 0, 100, 100);
    // LastChildFill is left at its default here, so the last child takes what the top one leaves:
    // 100 wide and 100 - 10 = 90 high, although it asked for 5 × 5.
    EXPECT_EQ(rest->Lage(), (Rect{0, 10, 100, 90}));
    EXPECT_THROW(DockPanel::GetDock(nullptr), plattform::ArgumentFehler);
}

TEST(PanelTest, GleichmaessigesRaster) {
    auto raster = std::make_shared<UniformGrid>();
    for (int i = 0; i < 5; ++i) raster->Children().Add(Neu(10, 10));
    auto z = raster->Berechne();
    // With neither rows nor columns set the grid is square: 2 × 2 has room for four children, so
    // five need 3 × 3.
    EXPECT_EQ(z.Zeilen, 3);
    EXPECT_EQ(z.Spalten, 3);
    raster->SetValue(UniformGrid::ColumnsProperty(), 2);
    raster->SetValue(UniformGrid::FirstColumnProperty(), 1);
    z = raster->Berechne();
    // The skipped first cell counts as used: 1 + 5 = 6 cells in 2 columns need 3 rows.
    EXPECT_EQ(z.Zeilen, 3);
    EXPECT_EQ(z.Versatz, 1);
    raster->Measure(200, 300);
    raster->Arrange(0, 0, 200, 300);
    // Cells are 200 / 2 by 300 / 3, and the offset moves the first child one cell to the right.
    EXPECT_EQ(raster->Children().Item(0)->Lage(), (Rect{100, 0, 100, 100}));
    raster->SetValue(UniformGrid::FirstColumnProperty(), 2);  // not below Columns: ignored
    EXPECT_EQ(raster->Berechne().Versatz, 0);
}

TEST(PanelTest, UebergrossesRasterWirdBegrenztUndEinmalGemeldet) {
    auto raster = std::make_shared<UniformGrid>();
    raster->Children().Add(Neu(1, 1));
    raster->SetValue(UniformGrid::RowsProperty(), 100'000);
    raster->SetValue(UniformGrid::ColumnsProperty(), 100'000);
    Berichte berichte;
    const auto z = raster->Berechne();
    // The columns keep their value and the rows give way: 1,000,000 / 100,000 = 10.
    EXPECT_EQ(z.Zeilen, 10);
    EXPECT_EQ(z.Spalten, 100'000);
    LayoutManager::Aktualisiere(raster.get(), 1000, 1000);
    raster->InvalidateArrange();
    LayoutManager::Aktualisiere(raster.get(), 1000, 1000);
    ASSERT_EQ(berichte.Texte.size(), 1u);
    EXPECT_EQ(berichte.Texte[0], "Das Raster hätte mehr als 1000000 Zellen (Rows × Columns); die Zeilen werden begrenzt.");
    raster->SetValue(UniformGrid::RowsProperty(), 99'999);  // a change allows a new report
    LayoutManager::Aktualisiere(raster.get(), 1000, 1000);
    EXPECT_EQ(berichte.Texte.size(), 2u);
}

// Invalidates the root's measure in every arrange, so layout never settles.
class Unruhig : public FrameworkElement {
    ORVANE_UI_TYP(Unruhig, FrameworkElement)

public:
    int Runden = 0;

protected:
    Groesse ArrangeOverride(double w, double h) override {
        // Counts arranges, so the test can read how many rounds the loop allowed before it gave up
        // and returned false.
        ++Runden;
        InvalidateMeasure();
        return {w, h};
    }
};

TEST(PanelTest, LayoutEndetNach16Runden) {
    auto u = std::make_shared<Unruhig>();
    EXPECT_FALSE(LayoutManager::Aktualisiere(u.get(), 10, 10));
    EXPECT_EQ(u->Runden, 16);
    auto ruhig = std::make_shared<Knoten>();
    EXPECT_TRUE(LayoutManager::Aktualisiere(ruhig.get(), 10, 10));
    EXPECT_THROW(LayoutManager::Aktualisiere(nullptr, 1, 1), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
