// The full gallery: every control family on one page, light and dark, compared pixel for pixel
// with reviewed pictures. Probe pixels of the bars tie the picture to the palette, so the pictures
// do not vouch for themselves; the families' own look tests probe the rest.
#include <gtest/gtest.h>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Galerieseite.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Thumb.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Bei;
using test::Galerie;

constexpr double Breite = 1100, Hoehe = 720;

class GalerieTest : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Themen, GalerieTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Dunkel" : "Hell"; });

template <class T>
T* Finde(Visual& wurzel) {
    if (auto* t = dynamic_cast<T*>(&wurzel)) return t;
    for (int i = 0; i < wurzel.VisualChildrenCount(); ++i)
        if (T* t = Finde<T>(*wurzel.GetVisualChild(i))) return t;
    return nullptr;
}

TEST_P(GalerieTest, AlleFamilien) {
    const bool dunkel = GetParam();
    test::Zeitzone zone{"UTC"};
    test::Kalenderuhr uhr;
    uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
    auto thema = test::Eingabebuehne::Thema(dunkel);
    auto seite = test::Galerieseite();
    Galerie g(seite, thema, Breite, Hoehe);
    g.Zeichne();
    g.Zeichne();
    EXPECT_EQ(g.VergleicheMitGolden(std::string("galerie-") + (dunkel ? "dunkel" : "hell")), "");

    // The tool bar stands on its surface with its last item in the overflow; the status bar on
    // its surface under its top edge.
    auto* werkzeug = Finde<ToolBar>(*seite);
    auto* status = Finde<StatusBar>(*seite);
    ASSERT_NE(werkzeug, nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(werkzeug->HasOverflowItems());
    auto* letzter = werkzeug->Host()->Children().Item(werkzeug->Host()->Children().Count() - 1);
    EXPECT_TRUE(ToolBar::GetIsOverflowItem(letzter));
    EXPECT_EQ(werkzeug->Ueberlaufknopf()->GetValue(Visual::VisibilityProperty()), Visibility::Visible);
    const Color fenster = test::farbe(*thema, F::FensterHintergrund());
    const Color flaeche = test::Ueber(test::farbe(*thema, F::Flaeche()), fenster);
    test::Nahe(Bei(g, *werkzeug, 1, werkzeug->RenderSize().Height / 2), flaeche, "tool bar");
    test::Nahe(Bei(g, *status, status->RenderSize().Width - 2, status->RenderSize().Height - 2), flaeche, "status bar");
    test::Nahe(Bei(g, *status, status->RenderSize().Width - 2, 0), test::Ueber(test::farbe(*thema, F::Rand()), flaeche),
               "status bar edge");
    // A tool bar button takes the tool bar button face; its separator is an upright line.
    auto* knopf = dynamic_cast<Button*>(werkzeug->Host()->Children().Item(0));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->GetValue(FrameworkElement::StyleProperty()), FluentVorlagen::LeistenknopfStil());
    auto* trenner = dynamic_cast<Separator*>(werkzeug->Host()->Children().Item(2));
    ASSERT_NE(trenner, nullptr);
    EXPECT_EQ(trenner->RenderSize().Width, 1);
    EXPECT_GT(trenner->RenderSize().Height, 10);
}

}  // namespace
}  // namespace orvane::ui
