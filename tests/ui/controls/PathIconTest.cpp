// Path icons and the standard symbols: parsing, placement in the box, size, colour and mirroring.
#include <gtest/gtest.h>

#include <set>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

// Covers the icon element and the shared table of symbol geometries it draws. The first test walks
// that table; the others give a PathIcon its data, colour, size or direction through properties
// and then read back the recorded drawing commands, the desired size, the resolved brush or the
// mirroring flag. Theme and flow direction reach the icon either directly or through a parent
// node. Brushes and geometries are compared by pointer, so every brush made here is a distinct
// identity whatever its colour.
std::shared_ptr<Brush> Farbe(std::uint8_t r) { return std::make_shared<SolidColorBrush>(Color{255, r, 1, 2}); }

TEST(PathIconTest, AlleSymboleImSechzehnerKasten) {
    ASSERT_EQ(Symbole::Alle().size(), 51u);
    std::set<const PathGeometry*> verschieden;
    // Distinct pointers are counted, so one geometry sitting in two slots would leave the set
    // below 51.
    for (const auto& g : Symbole::Alle()) {
        ASSERT_NE(g, nullptr);
        verschieden.insert(g.get());
        const Rect b = g->EngeGrenzen();
        SCOPED_TRACE(verschieden.size());
        EXPECT_GE(b.X, 0);
        EXPECT_GE(b.Y, 0);
        // The small excess over 16 leaves room for rounding in the computed bounds.
        EXPECT_LE(b.X + b.Width, 16.0001);
        EXPECT_LE(b.Y + b.Height, 16.0001);
    }
    EXPECT_EQ(verschieden.size(), 51u);
    const auto& liste = Symbole::Liste();
    // Asserted, not expected, because the fixed indexes up to 25 below would otherwise read past
    // the end.
    ASSERT_EQ(liste.size(), 26u);
    EXPECT_EQ(liste[0].first, "Haken");
    EXPECT_EQ(liste[0].second, Symbole::Haken());
    EXPECT_EQ(liste[24].first, "Maximieren");
    EXPECT_EQ(liste[25].first, "Wiederherstellen");
    EXPECT_EQ(Symbole::Alle()[29], Symbole::Kalender());
    EXPECT_TRUE(Symbole::HatRichtung(Symbole::SternHalb().get()));
    EXPECT_FALSE(Symbole::HatRichtung(Symbole::Haken().get()));
    EXPECT_FALSE(Symbole::HatRichtung(nullptr));
}

TEST(PathIconTest, HakenSkaliertUndZentriert) {
    PathIcon icon;
    icon.SetValue(PathIcon::DataProperty(), Symbole::Haken());
    icon.SetValue(TextElement::ForegroundProperty(), Farbe(9));
    icon.SetzeLage(0, 0, 32, 20);
    DrawingContext dc;
    icon.OnRender(dc);
    auto liste = dc.Close();
    bool gefunden = false;
    for (const auto& c : liste->Commands()) {
        if (c.Kind == DrawingCommandKind::PushTransform) {
            // The smaller ratio wins: 32 / 16 = 2 and 20 / 16 = 1.25, so 1.25. The symbol is then
            // 20 wide, which leaves (32 − 20) / 2 = 6 on the left and nothing above.
            EXPECT_EQ(c.Transform.M11, 1.25);
            EXPECT_EQ(c.Transform.M22, 1.25);
            EXPECT_EQ(c.Transform.OffsetX, 6);
            EXPECT_EQ(c.Transform.OffsetY, 0);
            gefunden = true;
        }
    }
    // Without this flag a drawing that pushes no transform would pass the loop unchecked.
    EXPECT_TRUE(gefunden);
    EXPECT_THROW(icon.SetValue(PathIcon::EntwurfsgroesseProperty(), 0.0), plattform::ArgumentFehler);
    EXPECT_THROW(icon.SetValue(PathIcon::EntwurfsgroesseProperty(), std::nan("")), plattform::ArgumentFehler);
}

TEST(PathIconTest, GroesseAusDemThema) {
    auto theme = test::LeeresTheme();
    auto icon = std::make_shared<PathIcon>();
    icon->SetValue(FrameworkElement::ThemeProperty(), theme);
    icon->Measure(1e9, 1e9);
    EXPECT_EQ(icon->DesiredSize().Width, 16);
    // A theme size beyond the limit is cut to 1000 and not refused.
    theme->Ressourcen().Setze(ThemeMasse::IconGroesse(), 5000.0);
    icon->InvalidateMeasure();
    icon->Measure(1e9, 1e9);
    EXPECT_EQ(icon->DesiredSize().Width, 1000);
    EXPECT_EQ(icon->DesiredSize().Height, 1000);
    // The icon's own design size wins over the 5000 still in the theme. No InvalidateMeasure here:
    // setting the property has to be enough.
    icon->SetValue(PathIcon::EntwurfsgroesseProperty(), 24.0);
    icon->Measure(1e9, 1e9);
    EXPECT_EQ(icon->DesiredSize().Width, 24);
}

TEST(PathIconTest, FarbeNachZustandUndVorfahr) {
    auto theme = test::LeeresTheme();
    auto an = Farbe(1), aus = Farbe(2), oben = Farbe(3);
    theme->Ressourcen().Setze(ThemeFarben::Icon(), an);
    theme->Ressourcen().Setze(ThemeFarben::IconAus(), aus);
    auto eltern = std::make_shared<test::Knoten>();
    eltern->SetValue(FrameworkElement::ThemeProperty(), theme);
    auto icon = std::make_shared<PathIcon>();
    eltern->AddVisualChild(icon);
    EXPECT_EQ(icon->Fuellung(), an);
    icon->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_EQ(icon->Fuellung(), aus);
    // The icon is still disabled at this point, so the inherited foreground also beats the
    // disabled colour.
    eltern->SetValue(TextElement::ForegroundProperty(), oben);
    EXPECT_EQ(icon->Fuellung(), oben) << "a foreground set above wins over the theme";
}

TEST(PathIconTest, SpiegelungNurFuerRichtungssymbole) {
    auto eltern = std::make_shared<test::Knoten>();
    eltern->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    auto pfeil = std::make_shared<PathIcon>(), haken = std::make_shared<PathIcon>();
    pfeil->SetValue(PathIcon::DataProperty(), Symbole::PfeilRechts());
    haken->SetValue(PathIcon::DataProperty(), Symbole::Haken());
    eltern->AddVisualChild(pfeil);
    eltern->AddVisualChild(haken);
    EXPECT_TRUE(pfeil->AufSchirmGespiegelt());
    EXPECT_FALSE(haken->AufSchirmGespiegelt());
    // An explicit false overrides the choice made from the symbol's own direction.
    pfeil->SetValue(PathIcon::MirrorInRightToLeftProperty(), std::optional<bool>(false));
    EXPECT_FALSE(pfeil->AufSchirmGespiegelt());
}

}  // namespace
}  // namespace orvane::ui
