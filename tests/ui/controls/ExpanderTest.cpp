// The expander's toggling by pointer and key, its arrow and header side, and the group box frame.
#include <gtest/gtest.h>

#include "tests/ui/controls/Popuphilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/Expander.h"
#include "ui/controls/GroupBox.h"
#include "ui/eingabe/EventManager.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {
namespace {

// An expander at (0, 0, 200, 200) whose header is a 50 × 20 box and whose content a focusable
// 100 × 50 box, so the header row spans y 0 … 20 and the content y 20 … 70 once open.
struct Aufklappfenster : test::Popupfenster {
    // The header and content boxes are kept beside the expander so that a test can focus the
    // content directly.
    std::shared_ptr<Expander> X = std::make_shared<Expander>();
    std::shared_ptr<test::Kasten> Kopf = std::make_shared<test::Kasten>(50, 20);
    std::shared_ptr<test::Fokusfeld> Feld = std::make_shared<test::Fokusfeld>(100, 50);
    std::vector<std::string> Ereignisse;

    Aufklappfenster() {
        X->SetValue(HeaderedContentControl::HeaderProperty(), ui::Inhalt(Kopf));
        X->SetzeContent(ui::Inhalt(Feld));
        // Top alignment lets the expander keep its own height inside the 200 high slot, so the
        // header row stays at y 0 … 20 whether it is open or closed.
        X->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        X->AddHandler(Expander::ExpandedEvent(),
                      MacheHandler<RoutedEventArgs>([this](OrvaneObject*, RoutedEventArgs&) { Ereignisse.push_back("auf"); }));
        X->AddHandler(Expander::CollapsedEvent(),
                      MacheHandler<RoutedEventArgs>([this](OrvaneObject*, RoutedEventArgs&) { Ereignisse.push_back("zu"); }));
        Inhalt->Setze(X, Rect{0, 0, 200, 200});
        // The layout builds the template, so tests can fetch its named parts straight after
        // construction.
        Layout();
    }
    // Press and release go to the same point, making a full click. The first button argument is
    // what is held after the event, the second what changed: on release nothing is held, but the
    // button is still named as the changed one.
    void Druecke(double x, double y, ZeigerTasten taste = ZeigerTasten::Links) {
        Sende(test::Maus(EingabeArt::ZeigerGedrueckt, x, y, taste, taste));
        Sende(test::Maus(EingabeArt::ZeigerLosgelassen, x, y, ZeigerTasten::Keine, taste));
    }
};

TEST(ExpanderTest, NurDieKopfzeileSchaltetPerZeiger) {
    Aufklappfenster f;
    // The presenter exists while the expander is closed and is merely collapsed, so this one
    // pointer serves for the checks after opening as well.
    auto darsteller = f.X->GetTemplateChild<ContentPresenter>("PART_Inhalt", true);
    EXPECT_EQ(darsteller->Visibility(), Visibility::Collapsed);

    f.Druecke(6, 10);  // on the glyph
    EXPECT_TRUE(f.X->IsExpanded());
    EXPECT_EQ(darsteller->Visibility(), Visibility::Visible);
    EXPECT_TRUE(Hat(f.X->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt));

    // At y 40 the press lands in the content, which spans 20 … 70 now that the expander is open.
    f.Druecke(40, 40);  // on the content
    EXPECT_TRUE(f.X->IsExpanded()) << "a press on the content does not toggle";
    f.Druecke(40, 10, ZeigerTasten::Rechts);
    EXPECT_TRUE(f.X->IsExpanded()) << "only the left button";

    f.Druecke(40, 10);  // on the header content
    EXPECT_FALSE(f.X->IsExpanded());
    f.Druecke(180, 10);  // right of the header content: the transparent row background is hit
    EXPECT_TRUE(f.X->IsExpanded());
    // Three toggles leave three entries, so the press on the content and the right click raised no
    // event either.
    EXPECT_EQ(f.Ereignisse, (std::vector<std::string>{"auf", "zu", "auf"}));
}

TEST(ExpanderTest, EnterUndLeertasteNurAufDemExpanderSelbst) {
    Aufklappfenster f;
    // Keys go to the focused element; here that is the expander itself, not its content.
    ASSERT_TRUE(f.X->Focus());
    f.Taste(Key::Space);
    EXPECT_TRUE(f.X->IsExpanded());
    f.Taste(Key::Enter);
    EXPECT_FALSE(f.X->IsExpanded());
    // The expander is closed at this point, so a wrongly accepted Control+Space would show as an
    // opening.
    f.Taste(Key::Space, ModifierKeys::Control);
    EXPECT_FALSE(f.X->IsExpanded()) << "no modifiers";

    // Opening from code raises Expanded too, which is the third entry checked at the end.
    f.X->SetzeIsExpanded(true);
    // The content was collapsed until now; the layout makes it part of the visible tree before it
    // is asked to take the focus.
    f.Layout();
    ASSERT_TRUE(f.Feld->Focus());
    f.Taste(Key::Space);
    EXPECT_TRUE(f.X->IsExpanded()) << "Space on a child inside the content belongs to the child";
    EXPECT_EQ(f.Ereignisse, (std::vector<std::string>{"auf", "zu", "auf"}));
}

TEST(ExpanderTest, PfeilUndKopfseiteFolgenDerRichtung) {
    struct Fall {
        ExpandDirection Richtung;
        GlyphenForm Zu, Auf;
        Dock Seite;
    };
    // The closed arrow points the way the content will open and the open arrow points back. The
    // header docks on the side opposite to the opening: with Down it sits at the top and the
    // content unfolds below it.
    const Fall faelle[] = {
        {ExpandDirection::Down, GlyphenForm::PfeilUnten, GlyphenForm::PfeilOben, Dock::Top},
        {ExpandDirection::Up, GlyphenForm::PfeilOben, GlyphenForm::PfeilUnten, Dock::Bottom},
        {ExpandDirection::Left, GlyphenForm::PfeilLinks, GlyphenForm::PfeilRechts, Dock::Right},
        {ExpandDirection::Right, GlyphenForm::PfeilRechts, GlyphenForm::PfeilLinks, Dock::Left},
    };
    Aufklappfenster f;
    // Fetched once for all rows: a new direction docks the same header row elsewhere and does not
    // replace it.
    auto kopfzeile = f.X->GetTemplateChild<Border>("PART_Kopfzeile", true);
    for (const auto& fall : faelle) {
        f.X->SetValue(Expander::ExpandDirectionProperty(), fall.Richtung);
        // The previous row left the expander open, so from the second row on the direction changes
        // while it is open, and it is closed here before the first arrow is read.
        f.X->SetzeIsExpanded(false);
        EXPECT_EQ(Expander::Zeichen(*f.X), fall.Zu);
        f.X->SetzeIsExpanded(true);
        EXPECT_EQ(Expander::Zeichen(*f.X), fall.Auf);
        EXPECT_EQ(DockPanel::GetDock(kopfzeile.get()), fall.Seite);
    }
    // The value 4 lies past the four directions and throws. The property then still holds Right,
    // the direction of the last table row.
    EXPECT_THROW(f.X->SetValue(Expander::ExpandDirectionProperty(), static_cast<ExpandDirection>(4)),
                 plattform::ArgumentFehler);
    EXPECT_EQ(f.X->ExpandDirection(), ExpandDirection::Right);
}

TEST(ExpanderTest, AutomationKlapptAufUndZu) {
    // There is no window or template here: the automation action has to work on the expander's own
    // state.
    Expander x;
    auto& a = x.AutomationDaten();
    EXPECT_EQ(a.Rolle(), AutomationRolle::Gruppe);
    EXPECT_TRUE(Hat(a.Aktionen(), AutomationAktionen::AufZuklappen));
    // One action serves both ways, opening a closed expander and closing an open one, so running
    // it twice returns to the start.
    a.Ausfuehren(AutomationAktionen::AufZuklappen);
    EXPECT_TRUE(x.IsExpanded());
    a.Ausfuehren(AutomationAktionen::AufZuklappen);
    EXPECT_FALSE(x.IsExpanded());
    EXPECT_FALSE(Hat(a.Zustand(), AutomationZustand::Aufgeklappt));
}

TEST(GroupBoxTest, KopfUeberDemGebundenenRahmen) {
    test::Popupfenster f;
    auto g = std::make_shared<GroupBox>();
    g->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::make_shared<test::Kasten>(60, 16)));
    g->SetzeContent(Inhalt(std::make_shared<test::Kasten>(80, 40)));
    // Kept in a variable so that the frame can be compared with this very brush object, not just
    // with an equal colour.
    const auto rand = std::make_shared<SolidColorBrush>(Color{255, 10, 20, 30});
    g->SetValue(Control::BorderBrushProperty(), std::shared_ptr<Brush>(rand));
    g->SetValue(Control::BorderThicknessProperty(), Thickness{2, 2, 2, 2});
    g->SetValue(Control::CornerRadiusProperty(), CornerRadius{3, 3, 3, 3});
    f.Inhalt->Setze(g, Rect{0, 0, 200, 200});
    f.Layout();

    EXPECT_FALSE(g->Focusable());
    EXPECT_FALSE(g->IsTabStop());
    auto kopf = g->GetTemplateChild<ContentPresenter>("PART_Kopf", true);
    auto inhalt = g->GetTemplateChild<ContentPresenter>("PART_Inhalt", true);
    // The frame is reached as the parent of the content presenter. The header is outside it, so
    // the border encloses the content alone.
    auto* rahmen = dynamic_cast<Border*>(inhalt->VisualParent());
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->GetValue(Border::BorderBrushProperty()), rand);
    EXPECT_EQ(rahmen->GetValue(Border::CornerRadiusProperty()).TopLeft, 3);
    EXPECT_EQ(kopf->Lage().Height, 16);
    EXPECT_EQ(rahmen->Lage().Y, 20) << "header height plus its bottom margin of 4";
    EXPECT_EQ(inhalt->Lage().X, 2) << "inside the bound border thickness";
}

}  // namespace
}  // namespace orvane::ui
