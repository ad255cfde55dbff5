/*
 * Checks how a status bar shares out its row when room runs out. A fixed-size item records the
 * last width offered to it, so the first two tests can read back what the panel offered in Measure
 * and where Arrange then put each item. They drive the panel directly, with Measure before
 * Arrange; the last test lays out a whole StatusBar under a window root and looks at the panel
 * that hosts its items.
 */
#include "ui/controls/StatusBar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/StatusBarPanel.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/LayoutManager.h"

namespace orvane::ui {
namespace {

// An item of fixed size that remembers the width it was last offered.
class Messkasten : public FrameworkElement {
    ORVANE_UI_TYP(Messkasten, FrameworkElement)

public:
    explicit Messkasten(double w) : Wunsch(w) {}
    double Wunsch;
    // Starts at -1, which no offered width equals, so an item that was never measured fails the
    // comparison.
    double Angeboten = -1;

protected:
    Groesse MeasureOverride(double width, double) override {
        Angeboten = width;
        // Takes no more than it is offered: 50 when offered 50, its full 100 when offered
        // infinity.
        return {std::min(Wunsch, width), 20};
    }
};

TEST(StatusBarPanelTest, ZuSchmalGebenDieLetztenNach) {
    const double inf = INFINITY;
    struct Fall {
        double Breite;
        std::vector<double> Angeboten, Links;
        double Gewuenscht;
    };
    // At 180 the first item keeps 100, the second is left with 180 - 100 = 80 and the third with
    // 0, so the third starts at the right edge, 180.
    for (const Fall& f : {Fall{400, {inf, inf, inf}, {0, 100, 200}, 300}, Fall{250, {inf, inf, 50}, {0, 100, 200}, 250},
                          Fall{180, {inf, 80, 0}, {0, 100, 180}, 180}}) {
        SCOPED_TRACE(f.Breite);
        auto p = std::make_shared<StatusBarPanel>();
        std::vector<std::shared_ptr<Messkasten>> k;
        for (int i = 0; i < 3; ++i) p->FuegeHinzu(k.emplace_back(std::make_shared<Messkasten>(100)));
        p->Measure(f.Breite, 30);
        p->Arrange(0, 0, f.Breite, 30);
        EXPECT_EQ(p->DesiredSize().Width, f.Gewuenscht);
        EXPECT_EQ(p->DesiredSize().Height, 20);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(k[i]->Angeboten, f.Angeboten[i]) << i;
            EXPECT_EQ(k[i]->Lage().X, f.Links[i]) << i;
            // The items asked for a height of 20 but are stretched to the 30 of the row.
            EXPECT_EQ(k[i]->Lage().Height, 30) << i;
        }
    }
}

TEST(StatusBarPanelTest, ZusammengeklappteNehmenKeinenPlatz) {
    auto p = std::make_shared<StatusBarPanel>();
    auto a = std::make_shared<Messkasten>(100), weg = std::make_shared<Messkasten>(100), b = std::make_shared<Messkasten>(100);
    weg->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    for (const auto& k : {a, weg, b}) p->FuegeHinzu(k);
    p->Measure(150, 30);
    p->Arrange(0, 0, 150, 30);
    EXPECT_EQ(b->Angeboten, 50);  // the collapsed item takes nothing from the rest
    EXPECT_EQ(b->Lage().X, 100);
    EXPECT_EQ(weg->Lage().Width, 0);
    // Unbounded, the row is the sum of the visible items.
    p->Measure(INFINITY, 30);
    EXPECT_EQ(p->DesiredSize().Width, 200);
}

TEST(StatusBarTest, VorlageTraegtDieZeile) {
    auto leiste = std::make_shared<StatusBar>();
    leiste->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    leiste->SetValue(Control::PaddingProperty(), Thickness{4, 2, 4, 2});
    for (double b : {100.0, 100.0}) leiste->Items().Add(Inhalt(std::make_shared<Messkasten>(b)));
    auto wurzel = std::make_shared<Fensterwurzel>(leiste);
    LayoutManager::Aktualisiere(wurzel.get(), 150, 40);
    auto* panel = dynamic_cast<StatusBarPanel*>(leiste->Host());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Lage().X, 4);
    // The padding takes 4 on each side: 150 - 8 = 142.
    EXPECT_EQ(panel->Lage().Width, 142);
    EXPECT_EQ(StatusBar::Trennerstil()->Name(), "StatusBar.Separator");
}

}  // namespace
}  // namespace orvane::ui
