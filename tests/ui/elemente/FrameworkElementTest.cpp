#include "ui/elemente/FrameworkElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ui/elemente/Theme.h"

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

// Measures by a size of its theme, as text measures by the theme's font.
class Themenmass : public FrameworkElement {
    ORVANE_UI_TYP(Themenmass, FrameworkElement)

public:
    static const std::shared_ptr<const RessourcenSchluessel<double>>& Seite() {
        static const auto k = RessourcenSchluessel<double>::Neu("Seite");
        return k;
    }
    int Messungen = 0;

protected:
    Groesse MeasureOverride(double, double) override {
        ++Messungen;
        double seite = 0;
        TryFindResource(Seite(), seite);
        return {seite, seite};
    }
};

TEST(FrameworkElementTest, ThemewechselMisstNurWennSichMehrAlsFarbenAendert) {
    const auto farbe = RessourcenSchluessel<std::shared_ptr<Brush>>::Neu("Farbe");
    const auto eng = RessourcenSchluessel<bool>::Neu("Eng");
    const auto extra = RessourcenSchluessel<double>::Neu("Extra");
    // What a theme holds: no size, no colour and no extra value where the field is empty.
    struct Inhalt {
        std::optional<double> Seite = 10;
        std::optional<std::uint8_t> Farbe = 1;
        bool Eng = true;
        std::optional<double> Extra = std::nullopt;
    };
    auto baue = [&](const std::string& name, bool eingefroren, const Inhalt& i) {
        auto t = std::make_shared<Theme>(name);
        auto& d = t->Ressourcen();
        if (i.Seite) d.Setze(Themenmass::Seite(), *i.Seite);
        if (i.Farbe) d.Setze(farbe, std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, *i.Farbe, 0, 0})));
        d.Setze(eng, i.Eng);
        if (i.Extra) d.Setze(extra, *i.Extra);
        if (eingefroren) d.FriereEin();
        return t;
    };
    struct Fall {
        const char* Name;
        Inhalt Zweites;
        bool Misst;
    };
    const Fall faelle[] = {
        {"andere Farbe", {.Farbe = 2}, false},
        {"Farbe fehlt", {.Farbe = std::nullopt}, false},
        {"anderes Mass", {.Seite = 20}, true},
        {"Mass fehlt", {.Seite = std::nullopt}, true},
        {"anderes Flag", {.Eng = false}, true},
        {"Mass nur hier", {.Extra = 1}, true},
    };
    for (const bool eingefroren : {true, false})
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.Name) + (eingefroren ? ", eingefroren" : ""));
            const auto a = baue("A", eingefroren, {}), b = baue("B", eingefroren, f.Zweites);
            auto wurzel = std::make_shared<Knoten>();
            auto e = std::make_shared<Themenmass>();
            wurzel->AddVisualChild(e);
            wurzel->SetValue(FrameworkElement::ThemeProperty(), a);
            // There and back: the second switch asks the same pair the other way round.
            for (const auto& [ziel, seite] : {std::pair{b, f.Zweites.Seite.value_or(0)}, std::pair{a, 10.0}}) {
                wurzel->Measure(100, 100);
                wurzel->Arrange(0, 0, 100, 100);
                const int vorher = e->Messungen;
                wurzel->SetValue(FrameworkElement::ThemeProperty(), ziel);
                EXPECT_EQ(e->IsMeasureValid(), !f.Misst);
                EXPECT_EQ(wurzel->IsMeasureValid(), !f.Misst);
                EXPECT_EQ(e->IsArrangeValid(), !f.Misst);
                wurzel->Measure(100, 100);
                wurzel->Arrange(0, 0, 100, 100);
                EXPECT_EQ(e->Messungen, vorher + (f.Misst ? 1 : 0));
                EXPECT_EQ(e->DesiredSize().Width, seite);
            }
        }
}

}  // namespace
}  // namespace orvane::ui
