/*
 * Checks who owns a flyout, where the drop-down arrow sits and when a toggle split button reports
 * a change. Ownership is recorded on the flyout and read back through Klappteil, so the first test
 * follows it from both sides, button and flyout. The layout test first arranges the bare arrow
 * panel and then measures the same arrangement inside the default template.
 */
#include "ui/controls/DropDownButton.h"

#include <gtest/gtest.h>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Border.h"
#include "ui/controls/FlyoutBase.h"
#include "ui/controls/Klappteil.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/ToggleSplitButton.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Kasten;

TEST(DropDownButtonTest, EinFlyoutGehoertEinemKnopf) {
    auto eins = std::make_shared<DropDownButton>();
    auto zwei = std::make_shared<DropDownButton>();
    auto f = std::make_shared<FlyoutBase>();
    auto g = std::make_shared<FlyoutBase>();
    eins->SetzeFlyout(f);
    EXPECT_EQ(Klappteil::GetKlappknopfBesitzer(f.get()), eins.get());
    // The owner may set its own flyout again; this does not count as a second button.
    eins->SetzeFlyout(f);  // the same button again
    zwei->SetzeFlyout(g);
    // The refused call must change nothing: zwei keeps g and f stays with eins.
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { zwei->SetzeFlyout(f); }),
              "Das Flyout hängt schon an einem anderen Knopf; erst dort entfernen.");
    EXPECT_EQ(zwei->Flyout(), g);
    EXPECT_EQ(Klappteil::GetKlappknopfBesitzer(f.get()), eins.get());
    // Removed from one button, or that button gone, it may go to another.
    eins->SetzeFlyout(nullptr);
    EXPECT_EQ(Klappteil::GetKlappknopfBesitzer(f.get()), nullptr);
    zwei->SetzeFlyout(f);
    EXPECT_EQ(Klappteil::GetKlappknopfBesitzer(g.get()), nullptr);
    // Destroying the button has to release f. If the record stayed behind, the next line would
    // throw as the refused call did above.
    zwei.reset();
    eins->SetzeFlyout(f);
    EXPECT_EQ(Klappteil::GetKlappknopfBesitzer(f.get()), eins.get());
    EXPECT_FALSE(eins->IsFlyoutOpen());
    // A null flyout passes the ownership check and comes back as null.
    EXPECT_EQ(Klappteil::PruefeBesitz(eins.get(), nullptr), nullptr);
}

TEST(DropDownButtonTest, DerPfeilSitztRechtsUndDerInhaltFuelltDenRest) {
    EXPECT_THROW(DropDownButton::MitPfeil(nullptr), plattform::ArgumentFehler);
    auto inhalt = std::make_shared<Kasten>(30, 20);
    auto leiste = DropDownButton::MitPfeil(inhalt);
    leiste->Measure(200, 40);
    leiste->Arrange(0, 0, 200, 40);
    // The arrow is the first child, so it takes its strip before the content fills what is left.
    auto* pfeil = dynamic_cast<PathIcon*>(leiste->GetVisualChild(0));
    ASSERT_NE(pfeil, nullptr);
    EXPECT_EQ(DockPanel::GetDock(pfeil), Dock::Right);
    // The 12 wide arrow ends at the right edge: 200 - 12 = 188. The content stops at 180, which
    // leaves a gap of 8.
    EXPECT_EQ(pfeil->Lage().X, 188);
    EXPECT_EQ(pfeil->Lage().Y, 14);
    EXPECT_EQ(pfeil->Lage().Width, 12);
    EXPECT_EQ(inhalt->Lage().X, 0);
    EXPECT_EQ(inhalt->Lage().Width, 180);

    // The default template frames it with the button's values.
    auto knopf = std::make_shared<DropDownButton>();
    knopf->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    knopf->SetValue(Control::PaddingProperty(), Thickness{5, 5, 5, 5});
    knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(std::make_shared<Kasten>(30, 20))));
    knopf->Measure(200, 100);
    auto* rand = dynamic_cast<Border*>(knopf->Vorlagenwurzel());
    ASSERT_NE(rand, nullptr);
    EXPECT_EQ(rand->GetValue(Border::PaddingProperty()).Left, 5);
    EXPECT_NE(dynamic_cast<DockPanel*>(rand->Child().get()), nullptr);
    // Content 30, then arrow and gap 12 + 8 = 20, then the padding on both sides 5 + 5 = 10.
    EXPECT_EQ(knopf->DesiredSize().Width, 30 + 20 + 10);
}

TEST(DropDownButtonTest, JedeAenderungVonIsCheckedMeldetSich) {
    ToggleSplitButton k;
    int meldungen = 0;
    k.IsCheckedChanged.Hinzu(MacheRueckruf<void(ToggleSplitButton&, const EventArgs&)>(
        [&](ToggleSplitButton& s, const EventArgs&) {
            EXPECT_EQ(&s, &k);
            ++meldungen;
        }));
    k.SetzeIsChecked(true);
    k.SetzeIsChecked(true);
    k.SetzeIsChecked(false);
    // Three calls give two reports, because setting true a second time changes nothing.
    EXPECT_EQ(meldungen, 2);
    EXPECT_TRUE(SplitButton::Klasse().IstAbgeleitetVon(ContentControl::Klasse()));
}

}  // namespace
}  // namespace orvane::ui
