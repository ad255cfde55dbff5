#include <gtest/gtest.h>

#include <limits>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Dialogkarte.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/ResourceDictionary.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui::test {
namespace {

// A card whose template is one box of the given wish.
std::shared_ptr<Dialogkarte> Karte(double breite, double hoehe) {
    auto karte = std::make_shared<Dialogkarte>();
    karte->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
    karte->SetValue(Control::TemplateProperty(),
                    ControlTemplate::Fuer<Dialogkarte>([breite, hoehe](Dialogkarte&, VorlagenKontext&) {
                        return std::static_pointer_cast<FrameworkElement>(std::make_shared<Kasten>(breite, hoehe));
                    }));
    return karte;
}

TEST(DialogkarteTest, BreiteBleibtZwischenMinimumUndMaximum) {
    constexpr double frei = std::numeric_limits<double>::infinity();
    struct Fall {
        double Inhalt, Angebot, Breite;
    } faelle[] = {
        {100, frei, 320},  // narrow content is widened to the minimum
        {400, frei, 400},
        {1000, frei, 548},  // wide content stops at the maximum
        {1000, 200, 200},   // less room than the minimum: the room wins
        {1000, -5, 0},
    };
    for (const auto& f : faelle) {
        auto karte = Karte(f.Inhalt, 40);
        karte->Measure(f.Angebot, 300);
        EXPECT_EQ(karte->DesiredSize().Width, f.Breite) << f.Inhalt << " in " << f.Angebot;
    }
}

TEST(DialogkarteTest, UnbrauchbareThemewerteNehmenDieFestenGrenzen) {
    auto karte = Karte(1000, 40);
    auto woerter = std::make_shared<ResourceDictionary>();
    woerter->Setze(ThemeMasse::DialogBreiteMax(), 0.0);
    woerter->Setze(ThemeMasse::DialogBreiteMin(), std::numeric_limits<double>::quiet_NaN());
    karte->SetzeResources(woerter);
    karte->Measure(std::numeric_limits<double>::infinity(), 300);
    EXPECT_EQ(karte->DesiredSize().Width, 548);

    // A maximum below the minimum is raised to it.
    woerter->Setze(ThemeMasse::DialogBreiteMin(), 600.0);
    woerter->Setze(ThemeMasse::DialogBreiteMax(), 400.0);
    auto zweite = Karte(1000, 40);
    zweite->SetzeResources(woerter);
    zweite->Measure(std::numeric_limits<double>::infinity(), 300);
    EXPECT_EQ(zweite->DesiredSize().Width, 600);
}

}  // namespace
}  // namespace orvane::ui::test
