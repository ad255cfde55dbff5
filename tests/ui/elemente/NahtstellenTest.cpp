// The seams the control and theme layers fill, each shown with a small class of its own.

#include <gtest/gtest.h>

#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/ImpliziteRessourcen.h"
#include "ui/elemente/Style.h"
#include "ui/elemente/Theme.h"

namespace orvane::ui {
namespace {

using test::Knoten;

// Stands for a popup: its content is searched by FindName although it is no visual child.
class Aufklapper : public FrameworkElement {
    ORVANE_UI_TYP(Aufklapper, FrameworkElement)

public:
    std::shared_ptr<FrameworkElement> Inhalt = std::make_shared<Knoten>();
    Visual* NamensInhalt() const override { return Inhalt.get(); }
};

// Stands for a templated control.
class Steuer : public FrameworkElement {
    ORVANE_UI_TYP(Steuer, FrameworkElement)

public:
    bool IstControl() const override { return true; }
};

TEST(NahtstellenTest, FindNameSuchtImInhaltEinesAufklappers) {
    auto wurzel = std::make_shared<Knoten>();
    auto auf = std::make_shared<Aufklapper>();
    wurzel->AddVisualChild(auf);
    auf->Inhalt->SetValue(FrameworkElement::NameProperty(), std::string("drin"));
    EXPECT_EQ(wurzel->FindName("drin"), auf->Inhalt.get());
}

TEST(NahtstellenTest, NachEntfernenErfaehrtTeilbaumUndEltern) {
    auto eltern = std::make_shared<Knoten>();
    auto kind = std::make_shared<Knoten>();
    eltern->AddVisualChild(kind);
    Visual* entfernt = nullptr;
    Visual* von = nullptr;
    const auto vorher = UIElement::NachEntfernen();
    UIElement::NachEntfernen() = [&](Visual& e, Visual& p) {
        entfernt = &e;
        von = &p;
    };
    eltern->RemoveVisualChild(kind.get());
    UIElement::NachEntfernen() = vorher;  // the control layer's hook stays for later tests
    EXPECT_EQ(entfernt, kind.get());
    EXPECT_EQ(von, eltern.get());
}

TEST(NahtstellenTest, ImpliziterStilNurFuerControlsUnterVorlagenteilen) {
    auto wurzel = std::make_shared<Knoten>();
    auto woerter = std::make_shared<ResourceDictionary>();
    auto stilKnoten = std::make_shared<Style>(&Knoten::Klasse());
    stilKnoten->Setze(FrameworkElement::WidthProperty(), 11.0);
    auto stilSteuer = std::make_shared<Style>(&Steuer::Klasse());
    stilSteuer->Setze(FrameworkElement::WidthProperty(), 22.0);
    woerter->Setze(ImpliziteRessourcen::Stil(&Knoten::Klasse()), stilKnoten);
    woerter->Setze(ImpliziteRessourcen::Stil(&Steuer::Klasse()), stilSteuer);
    wurzel->SetzeResources(woerter);
    EXPECT_TRUE(ImpliziteRessourcen::StileAn());

    auto frei = std::make_shared<Knoten>();
    auto teil = std::make_shared<Knoten>();
    teil->SetzeVorlagenteil(true);
    auto steuer = std::make_shared<Steuer>();
    steuer->SetzeVorlagenteil(true);
    for (auto& e : std::vector<std::shared_ptr<FrameworkElement>>{frei, teil, steuer}) wurzel->AddVisualChild(e);
    EXPECT_EQ(frei->Width(), 11);
    EXPECT_TRUE(std::isnan(teil->Width()));  // a template part that is no control
    EXPECT_EQ(steuer->Width(), 22);
    frei->SetValue(FrameworkElement::StyleProperty(), std::shared_ptr<Style>());  // a local style wins
    EXPECT_TRUE(std::isnan(frei->Width()));
    // The element's own resources are not searched.
    EXPECT_TRUE(std::isnan(wurzel->Width()));
}

TEST(NahtstellenTest, DasHelleThemeKommtAusDemSlot) {
    auto eigen = std::make_shared<Theme>("Hell");
    auto stil = std::make_shared<Style>(&FrameworkElement::Klasse());
    stil->Setze(FrameworkElement::HeightProperty(), 5.0);
    eigen->SetzeStil(&FrameworkElement::Klasse(), stil);
    Theme::SetzeHellQuelle([eigen] { return eigen; });
    Knoten k;
    k.Measure(10, 10);  // the default style applies once the run-time type is known
    EXPECT_EQ(k.Height(), 5);
    Theme::SetzeHellQuelle(nullptr);
    EXPECT_NE(Theme::Hell(), eigen);
}

}  // namespace
}  // namespace orvane::ui
