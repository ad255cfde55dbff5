// The default styles of the bars, the docking buttons and the controls that only carry a style:
// which types get a style of their own, which styles are new per theme, and the resources the
// bars hand to their items.
#include <gtest/gtest.h>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Bewertung.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/ColorSlider.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DockAutoHideTab.h"
#include "ui/controls/DockSymbolKnopf.h"
#include "ui/controls/DockTabHeader.h"
#include "ui/controls/Drehknopf.h"
#include "ui/controls/Karte.h"
#include "ui/controls/ProgressRing.h"
#include "ui/controls/Separator.h"
#include "ui/controls/Spinner.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/StatusBarItem.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/ToolBar.h"
#include "ui/controls/Verweistext.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/FluentRand.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using test::Galerie;
using V = FluentVorlagen;
using Stil = std::shared_ptr<Style>;

Stil Ressource(const Theme& t, const ToolBar::Stilschluessel& k) {
    Stil s;
    t.Ressourcen().TryGet(k, s);
    return s;
}

TEST(FluentStileTest, EigeneStileUndWelcheJeThemaNeuSind) {
    auto hell = test::Eingabebuehne::Thema(false), dunkel = test::Eingabebuehne::Thema(true);
    struct Fall {
        const ui::Typ* Ziel;
        bool JeThema;
    };
    for (const Fall& f : {Fall{&Window::Klasse(), false}, Fall{&Verweistext::Klasse(), false},
                          Fall{&Spinner::Klasse(), false}, Fall{&Drehknopf::Klasse(), false},
                          Fall{&Bewertung::Klasse(), false}, Fall{&ColorSlider::Klasse(), false},
                          Fall{&TabControl::Klasse(), false}, Fall{&DataGrid::Klasse(), false},
                          Fall{&ToolBar::Klasse(), true}, Fall{&StatusBar::Klasse(), true},
                          Fall{&StatusBarItem::Klasse(), true}, Fall{&Karte::Klasse(), true},
                          Fall{&ProgressRing::Klasse(), true}, Fall{&DockTabHeader::Klasse(), true},
                          Fall{&DockAutoHideTab::Klasse(), true}, Fall{&DockSymbolKnopf::Klasse(), true}}) {
        SCOPED_TRACE(f.Ziel->KurzName);
        auto h = hell->StilFuer(f.Ziel), d = dunkel->StilFuer(f.Ziel);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->TargetType(), f.Ziel);
        EXPECT_EQ(h != d, f.JeThema);
    }
    // The docking buttons' styles are empty: no template, so no button face.
    EXPECT_TRUE(hell->StilFuer(&DockTabHeader::Klasse())->Setters.Count() == 0);

    for (const auto& t : {hell, dunkel}) {
        // Both button keys hold the one toolbar button style, which builds on the button style.
        EXPECT_EQ(Ressource(*t, ToolBar::Knopfstil()), V::LeistenknopfStil());
        EXPECT_EQ(Ressource(*t, ToolBar::Umschaltknopfstil()), V::LeistenknopfStil());
        EXPECT_EQ(V::LeistenknopfStil()->BasedOn(), V::Knopfstil());
        // Across a row a one-unit column, across a column a one-unit row; the status bar shares
        // the tool bar's.
        auto quer = Ressource(*t, ToolBar::Trennerstil()), laengs = Ressource(*t, ToolBar::SenkrechterTrennerstil());
        ASSERT_NE(quer, nullptr);
        ASSERT_NE(laengs, nullptr);
        EXPECT_TRUE(quer->Setzt(FrameworkElement::WidthProperty()));
        EXPECT_FALSE(quer->Setzt(FrameworkElement::HeightProperty()));
        EXPECT_TRUE(laengs->Setzt(FrameworkElement::HeightProperty()));
        EXPECT_FALSE(laengs->Setzt(FrameworkElement::WidthProperty()));
        EXPECT_EQ(Ressource(*t, StatusBar::Trennerstil()), quer);
    }
    EXPECT_NE(Ressource(*hell, ToolBar::Trennerstil()), Ressource(*dunkel, ToolBar::Trennerstil()));
}

TEST(FluentStileTest, AngewandteWerte) {
    auto theme = test::Eingabebuehne::Thema(false);
    auto reihe = std::make_shared<StackPanel>();
    auto werkzeug = std::make_shared<ToolBar>();
    auto status = std::make_shared<StatusBar>();
    auto eintrag = std::make_shared<StatusBarItem>();
    auto reiter = std::make_shared<DockTabHeader>();
    auto knopf = std::make_shared<Button>();
    auto tag = std::make_shared<CalendarDayButton>();
    auto ring = std::make_shared<ProgressRing>();
    reiter->SetzeContent("Reiter");
    knopf->SetzeContent("Knopf");
    status->Items().Add(Inhalt(eintrag));
    for (const std::shared_ptr<UIElement>& e : std::initializer_list<std::shared_ptr<UIElement>>{
             werkzeug, status, reiter, knopf, tag, ring})
        reihe->FuegeHinzu(e);
    Galerie g(reihe, theme, 300, 400);

    EXPECT_EQ(werkzeug->GetValue(Control::PaddingProperty()), (Thickness{2, 2, 2, 2}));
    CornerRadius leiste;
    theme->Ressourcen().TryGet(ThemeMasse::LeisteRadius(), leiste);
    EXPECT_EQ(werkzeug->GetValue(Control::CornerRadiusProperty()), leiste);
    EXPECT_EQ(status->GetValue(Control::BorderThicknessProperty()), (Thickness{0, 1, 0, 0}));
    EXPECT_EQ(status->GetValue(Control::PaddingProperty()), (Thickness{4, 2, 4, 2}));
    EXPECT_EQ(eintrag->GetValue(Control::PaddingProperty()), (Thickness{6, 2, 6, 2}));
    EXPECT_EQ(eintrag->GetValue(Control::VerticalContentAlignmentProperty()), VerticalAlignment::Center);
    EXPECT_EQ(ring->RenderSize().Width, 32);
    EXPECT_EQ(ring->RenderSize().Height, 32);

    // A docked tab header draws no button face; a plain button does.
    EXPECT_EQ(reiter->GetTemplateChild<FluentRand>("PART_Rand"), nullptr);
    EXPECT_EQ(reiter->GetTemplateChild<Border>("PART_Flaeche"), nullptr);
    EXPECT_NE(knopf->GetTemplateChild<FluentRand>("PART_Rand"), nullptr);

    // A day cell is a square of the theme's cell size without a background of its own.
    double zelle = 0;
    ASSERT_TRUE(theme->Ressourcen().TryGet(ThemeMasse::KalenderZelle(), zelle));
    EXPECT_EQ(tag->RenderSize().Width, zelle);
    EXPECT_EQ(tag->RenderSize().Height, zelle);
    EXPECT_EQ(tag->GetValue(Control::BackgroundProperty()), nullptr);
}

}  // namespace
}  // namespace orvane::ui
