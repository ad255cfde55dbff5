#include "ui/elemente/FrameworkElement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/elemente/Elementhilfen.h"

namespace orvane::ui {
namespace {

using test::Kasten;
using test::Knoten;

// A nested control that bounds name search.
class Eingebettet : public FrameworkElement {
    ORVANE_UI_TYP(Eingebettet, FrameworkElement)

public:
    bool BegrenztNamen() const override { return true; }
};

TEST(FrameworkElementTest, MinimumGewinntUeberMaximumUndBreite) {
    Kasten k(10, 10);
    k.SetValue(FrameworkElement::WidthProperty(), 100.0);
    k.SetValue(FrameworkElement::MaxWidthProperty(), 50.0);
    k.SetValue(FrameworkElement::MinWidthProperty(), 80.0);
    k.Measure(500, 500);
    EXPECT_EQ(k.DesiredSize().Width, 80);
}

// A type of its own, so that overriding its defaults touches no other test.
class Gepolstert : public test::Kasten {
    ORVANE_UI_TYP(Gepolstert, test::Kasten)

public:
    Gepolstert() : Kasten(40, 10) {}
};

TEST(FrameworkElementTest, LayoutFolgtWertenUndStandardsNachDerErstenMessung) {
    Gepolstert k;
    k.Measure(500, 500);
    EXPECT_EQ(k.DesiredSize().Width, 40);
    // A default overridden after the element was measured counts at the next measure.
    FrameworkElement::MarginProperty()->OverrideMetadata(&Gepolstert::Klasse(), Thickness{5, 0, 5, 0});
    k.InvalidateMeasure();
    k.Measure(500, 500);
    EXPECT_EQ(k.DesiredSize().Width, 50);
    k.SetValue(FrameworkElement::WidthProperty(), 60.0);
    k.Measure(500, 500);
    EXPECT_EQ(k.DesiredSize().Width, 70);
    k.SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    k.Measure(500, 500);
    EXPECT_EQ(k.DesiredSize().Width, 0);
}

struct Anordnung {
    HorizontalAlignment Ausrichtung;
    double Wunsch;
    double X, Breite;
};

TEST(FrameworkElementTest, AusrichtungImPlatzMitRaendern) {
    // Slot at x = 7, 300 wide, margins 10 and 20.
    for (const auto& f : std::vector<Anordnung>{{HorizontalAlignment::Center, 100, 7 + 95, 100},
                                                 {HorizontalAlignment::Stretch, 100, 7 + 10, 270},
                                                 {HorizontalAlignment::Right, 100, 7 + 180, 100},
                                                 {HorizontalAlignment::Left, 100, 7 + 10, 100},
                                                 {HorizontalAlignment::Center, 400, 7 + 10 - 65, 400},
                                                 {HorizontalAlignment::Stretch, 400, 7 + 10, 400}}) {
        Kasten k(f.Wunsch, 10);
        k.SetValue(FrameworkElement::MarginProperty(), Thickness{10, 0, 20, 0});
        k.SetValue(FrameworkElement::HorizontalAlignmentProperty(), f.Ausrichtung);
        k.Measure(std::numeric_limits<double>::infinity(), 10);
        k.Arrange(7, 0, 300, 10);
        EXPECT_EQ(k.Lage().X, f.X) << static_cast<int>(f.Ausrichtung) << " " << f.Wunsch;
        EXPECT_EQ(k.Lage().Width, f.Breite);
        EXPECT_LE(k.DesiredSize().Width, std::numeric_limits<double>::infinity());
    }
    Kasten k(400, 10);
    k.Measure(300, 10);
    EXPECT_EQ(k.DesiredSize().Width, 300);  // never above the available size
}

TEST(FrameworkElementTest, NamenUndFindName) {
    Knoten k;
    for (const char* gut : {"_a1", "Ärger", "x9_", ""}) EXPECT_NO_THROW(k.SetValue(FrameworkElement::NameProperty(), std::string(gut))) << gut;
    for (const char* schlecht : {"1a", "a-b", "a b"})
        EXPECT_THROW(k.SetValue(FrameworkElement::NameProperty(), std::string(schlecht)), plattform::ArgumentFehler) << schlecht;

    auto wurzel = std::make_shared<Knoten>();
    auto eingebettet = std::make_shared<Eingebettet>();
    auto innen = std::make_shared<Knoten>();
    auto aussen = std::make_shared<Knoten>();
    innen->SetValue(FrameworkElement::NameProperty(), std::string("innen"));
    aussen->SetValue(FrameworkElement::NameProperty(), std::string("aussen"));
    wurzel->AddVisualChild(eingebettet);
    eingebettet->AddVisualChild(innen);
    wurzel->AddVisualChild(aussen);
    EXPECT_EQ(wurzel->FindName("aussen"), aussen.get());
    EXPECT_EQ(wurzel->FindName("innen"), nullptr);
    EXPECT_EQ(eingebettet->FindName("innen"), innen.get());
    EXPECT_EQ(wurzel->FindName(""), nullptr);
}

TEST(FrameworkElementTest, RessourcenVonVorfahrenDannTheme) {
    auto schluessel = RessourcenSchluessel<double>::Neu("Abstand");
    auto wurzel = std::make_shared<Knoten>();
    auto kind = std::make_shared<Knoten>();
    wurzel->AddVisualChild(kind);
    double wert = -1;
    EXPECT_FALSE(kind->TryFindResource(schluessel, wert));
    auto woerter = std::make_shared<ResourceDictionary>();
    woerter->Setze(schluessel, 12.0);
    wurzel->SetzeResources(woerter);
    EXPECT_TRUE(kind->TryFindResource(schluessel, wert));
    EXPECT_EQ(wert, 12);
}

}  // namespace
}  // namespace orvane::ui
