// The Fluent looks of the scroll bar, the splitters, the range slider and the suggestion and search
// fields: sizes, colours and visibility of their template elements in each state, read from
// controls in a shown window and brought into their states by real input.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/AutoCompleteBox.h"
#include "ui/controls/Border.h"
#include "ui/controls/BereichsGriff.h"
#include "ui/controls/GridSplitter.h"
#include "ui/controls/Popup.h"
#include "ui/controls/RangeSlider.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/SearchBox.h"
#include "ui/controls/SplitContainer.h"
#include "ui/controls/Splitter.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/Track.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/StackPanel.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/theme/FluentEingabe.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using V = FluentVorlagen;
using test::Eingabebuehne;

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing brush or
// one that is not solid records a failure and yields a default colour, so the test runs on.
Color farbe(const std::shared_ptr<Brush>& p) {
    auto* s = dynamic_cast<const SolidColorBrush*>(p.get());
    EXPECT_NE(s, nullptr);
    return s != nullptr ? s->Color : Color{};
}
// Reads from the light theme whatever theme the control has, so it gives the right expectation
// just for controls shown under Fluent::Hell().
Color palette(const Pinselschluessel& k) { return test::farbe(*Fluent::Hell(), k); }

// A scroll bar in the top left corner of a window, 120 long.
struct Leistenbuehne {
    std::shared_ptr<ScrollBar> Leiste = std::make_shared<ScrollBar>();
    std::shared_ptr<Grid> Wurzel = std::make_shared<Grid>();
    // Held by pointer because the window can be built only after the constructor has filled the
    // tree. Declared last, it is also destroyed first, while bar and root still exist.
    std::unique_ptr<Eingabebuehne> B;

    explicit Leistenbuehne(Orientation o, std::shared_ptr<Theme> theme = Fluent::Hell()) {
        Leiste->SetValue(ScrollBar::OrientationProperty(), o);
        Leiste->SetValue(RangeBase::MaximumProperty(), 100.0);
        // A viewport of 50 against a maximum of 100 leaves something to scroll, so the bar has a
        // thumb with room to move.
        Leiste->SetValue(ScrollBar::ViewportSizeProperty(), 50.0);
        const bool senkrecht = o == Orientation::Vertical;
        // Only the length is fixed. The thickness is left to the theme, as that is what the tests
        // measure.
        Leiste->SetValue(senkrecht ? FrameworkElement::HeightProperty() : FrameworkElement::WidthProperty(), 120.0);
        // Aligned to the corner, the bar is not stretched across its cell, so its measured
        // thickness stays its own.
        Leiste->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Leiste->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        Wurzel->FuegeHinzu(Leiste);
        // The theme is set on the root and reaches the bar from there. It is in place before the
        // window is created.
        Wurzel->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        B = std::make_unique<Eingabebuehne>(Wurzel, false, 200, 160);
        B->Ruhe();
    }
    // A cast to a reference throws std::bad_cast if the template's root is not a Border, so a
    // changed template shows up at once.
    Border& Rand() { return dynamic_cast<Border&>(*Leiste->Vorlagenwurzel()); }
    Track& Spur() { return *Leiste->Spur(); }
    FrameworkElement& Griff() { return dynamic_cast<FrameworkElement&>(*Spur().Element(Track::Platz::Griff)); }
    // The flag picks the arrow by direction: true is the one that moves forward, down or to the
    // right, false the one that moves back.
    RepeatButton& Pfeil(bool vor) {
        return *Leiste->GetTemplateChild<RepeatButton>(vor ? "PART_ZeileVor" : "PART_ZeileZurueck", true);
    }
    // The glyph is reached as the content element of the arrow button, not by a name of its own.
    FluentGlyphe& Glyphe(bool vor) {
        auto* g = dynamic_cast<FluentGlyphe*>(Pfeil(vor).GetValue(ContentControl::ContentProperty()).Element().get());
        EXPECT_NE(g, nullptr);
        return *g;
    }
    void ZeigeAufLeiste() { B->Zeige(*Leiste); }
};

TEST(FluentLeistenTest, BildlaufleisteInRuheUnterDemZeigerUndAbgeschaltet) {
    struct Fall {
        const char* Name;
        Orientation Lage;
        bool Ueber, Aus;
        double Rand, Griff;  // track margin across the bar, thumb thickness
        bool Aufgedeckt;     // background and arrows
    };
    // Margin and thumb always add up to the bar's thickness of 12: 3 + 6 + 3 at rest and 2 + 8 + 2
    // under the pointer. The zeros in the disabled row are not compared with anything.
    const Fall faelle[] = {
        {"senkrecht in Ruhe", Orientation::Vertical, false, false, 3, 6, false},
        {"senkrecht unter dem Zeiger", Orientation::Vertical, true, false, 2, 8, true},
        {"waagrecht in Ruhe", Orientation::Horizontal, false, false, 3, 6, false},
        {"waagrecht unter dem Zeiger", Orientation::Horizontal, true, false, 2, 8, true},
        {"abgeschaltet unter dem Zeiger", Orientation::Vertical, true, true, 0, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Leistenbuehne b(f.Lage);
        // Disabled before the pointer arrives, so the last row shows that being disabled wins over
        // hovering.
        if (f.Aus) b.Leiste->SetValue(UIElement::IsEnabledProperty(), false);
        if (f.Ueber) b.ZeigeAufLeiste();
        b.B->Ruhe();
        const bool senkrecht = f.Lage == Orientation::Vertical;
        const Size lage{b.Leiste->Lage().Width, b.Leiste->Lage().Height};
        EXPECT_EQ(senkrecht ? lage.Width : lage.Height, 12);
        EXPECT_EQ(b.Rand().GetValue(Border::CornerRadiusProperty()), (CornerRadius{6, 6, 6, 6}));
        // The track of a disabled bar is hidden, so its margin and thumb carry no expectation.
        if (!f.Aus) {
            // The margin lies across the bar: left and right for a vertical one, top and bottom
            // for a horizontal one.
            const Thickness rand = senkrecht ? Thickness{f.Rand, 0, f.Rand, 0} : Thickness{0, f.Rand, 0, f.Rand};
            EXPECT_EQ(b.Spur().GetValue(FrameworkElement::MarginProperty()), rand);
            EXPECT_EQ(senkrecht ? b.Griff().Lage().Width : b.Griff().Lage().Height, f.Griff);
        }
        // Hidden instead of collapsed, so the track still takes part in the layout.
        EXPECT_EQ(b.Spur().Visibility(), f.Aus ? Visibility::Hidden : Visibility::Visible);
        if (f.Aufgedeckt)
            EXPECT_EQ(farbe(b.Rand().GetValue(Border::BackgroundProperty())), palette(F::LeisteFlaeche()));
        else
            EXPECT_EQ(b.Rand().GetValue(Border::BackgroundProperty()), nullptr);
        for (const bool vor : {false, true}) {
            SCOPED_TRACE(vor ? "vor" : "zurueck");
            RepeatButton& pfeil = b.Pfeil(vor);
            // Hidden, never collapsed: the arrows keep their 12 along the bar.
            EXPECT_EQ(pfeil.Visibility(), f.Aufgedeckt ? Visibility::Visible : Visibility::Hidden);
            EXPECT_EQ(senkrecht ? pfeil.Lage().Height : pfeil.Lage().Width, 12);
            // The back arrow sits at the top or left and the forward arrow at the bottom or right,
            // so the side depends on both direction and orientation.
            EXPECT_EQ(DockPanel::GetDock(&pfeil), senkrecht ? (vor ? Dock::Bottom : Dock::Top) : (vor ? Dock::Right : Dock::Left));
            const GlyphenForm form = senkrecht ? (vor ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben)
                                               : (vor ? GlyphenForm::PfeilRechts : GlyphenForm::PfeilLinks);
            EXPECT_EQ(b.Glyphe(vor).GetValue(FluentGlyphe::FormProperty()), form);
            // Checked in every row, as the glyph keeps its colour even while its arrow is hidden.
            EXPECT_EQ(farbe(b.Glyphe(vor).GetValue(FluentGlyphe::FuellungProperty())), palette(F::TextSekundaer()));
        }
    }
}

TEST(FluentLeistenTest, BildlaufleisteFolgtDerLageUndDemTheme) {
    // A bar turned on the fly takes its new sizes and arrow shapes without a new tree.
    Leistenbuehne b(Orientation::Vertical);
    // The address is kept to compare it after the turn. The same root element means that the
    // template was adjusted, not built again.
    Border* wurzel = &b.Rand();
    b.Leiste->SetValue(ScrollBar::OrientationProperty(), Orientation::Horizontal);
    // The old length has to go, or the local height of 120 would stay in force and the bar could
    // not take its thickness of 12 from the theme.
    b.Leiste->ClearValue(FrameworkElement::HeightProperty(), Vorrang::Lokal);
    b.Leiste->SetValue(FrameworkElement::WidthProperty(), 120.0);
    b.B->Ruhe();
    EXPECT_EQ(&b.Rand(), wurzel);
    EXPECT_EQ(b.Leiste->Lage().Height, 12);
    EXPECT_EQ(b.Spur().GetValue(FrameworkElement::MarginProperty()), (Thickness{0, 3, 0, 3}));
    EXPECT_EQ(b.Glyphe(true).GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilRechts);
    // NaN stands for a size that is not set. After the turn the arrow must have given up its fixed
    // height and be fixed at 12 along the new axis.
    EXPECT_TRUE(std::isnan(b.Pfeil(true).Height()));
    EXPECT_EQ(b.Pfeil(true).Width(), 12);

    // A thumb wider than the bar gives no negative margin; missing keys take the defaults.
    Leistenbuehne schmal(Orientation::Vertical, test::Mit([](ResourceDictionary& d) { d.Setze(M::Leistendicke(), 6.0); }));
    schmal.ZeigeAufLeiste();
    EXPECT_EQ(schmal.Spur().GetValue(FrameworkElement::MarginProperty()), (Thickness{}));
    EXPECT_EQ(schmal.Leiste->Lage().Width, 6);
    Leistenbuehne ohne(Orientation::Vertical, test::NurStile());
    EXPECT_EQ(ohne.Leiste->Lage().Width, 12);
    // Follows from the default thickness of 12 and the resting thumb of 6: (12 - 6) / 2 = 3 on
    // each side.
    EXPECT_EQ(ohne.Spur().GetValue(FrameworkElement::MarginProperty()), (Thickness{3, 0, 3, 0}));
}

// A grid of two columns (or rows) with the splitter in the first, 6 across.
struct Rasterbuehne {
    std::shared_ptr<Grid> Raster = std::make_shared<Grid>();
    std::shared_ptr<GridSplitter> Teiler = std::make_shared<GridSplitter>();
    std::unique_ptr<Eingabebuehne> B;

    // Builds the same stage for both directions. The splitter is put in no row or column
    // explicitly, so it lands in the first.
    Rasterbuehne(bool spalten, std::shared_ptr<Theme> theme) {
        for (int i = 0; i < 2; ++i) {
            if (spalten) {
                auto d = std::make_shared<ColumnDefinition>();
                // The first column has a fixed width and the second takes the rest, here 240 - 100
                // = 140, so there is room for a drag to either side.
                d->Setze(i == 0 ? GridLength::Pixel(100) : GridLength::Star(1));
                Raster->ColumnDefinitions().Add(d);
            } else {
                auto d = std::make_shared<RowDefinition>();
                d->Setze(i == 0 ? GridLength::Pixel(60) : GridLength::Star(1));
                Raster->RowDefinitions().Add(d);
            }
        }
        // The direction is stated outright, so it does not have to be worked out from the
        // splitter's alignment or shape.
        Teiler->SetValue(GridSplitter::ResizeDirectionProperty(), spalten ? GridResizeDirection::Columns : GridResizeDirection::Rows);
        // A local size, independent of the theme's width key. The grip tests rely on this: a theme
        // width of 2 changes the grip while the splitter itself stays 6.
        Teiler->SetValue(spalten ? FrameworkElement::WidthProperty() : FrameworkElement::HeightProperty(), 6.0);
        // A row splitter has to span the whole width and lie on the lower edge of its row. For
        // columns the control's own alignment is kept.
        if (!spalten) {
            Teiler->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
            Teiler->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Bottom);
        }
        Raster->FuegeHinzu(Teiler);
        Raster->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        B = std::make_unique<Eingabebuehne>(Raster, false, 240, 160);
        B->Ruhe();
    }
    Border& Flaeche() { return *Teiler->GetTemplateChild<Border>("PART_Flaeche", true); }
    // The grip: the border after the fill.
    Border& Griff() { return dynamic_cast<Border&>(*Teiler->Vorlagenwurzel()->GetVisualChild(1)); }
};

TEST(FluentLeistenTest, TeilergriffNachBreiteUndLaenge) {
    struct Fall {
        const char* Name;
        std::optional<double> Breite, Laenge;  // none: the key is missing
        double Quer, Entlang, Radius;
        bool Sichtbar;
    };
    // The grip is as wide as the theme's bar width but at most 4, and its radius is half of that:
    // width 6 gives 4 and 2, width 2 gives 2 and 1. A length of 0, set or by default, collapses
    // it.
    const Fall faelle[] = {
        {"Breite 6, Länge 24", 6, 24, 4, 24, 2, true},
        {"Breite 2, Länge 10", 2, 10, 2, 10, 1, true},
        {"Länge 0", 6, 0, 4, 0, 2, false},
        {"beide fehlen", std::nullopt, std::nullopt, 4, 0, 2, false},
    };
    for (const Fall& f : faelle) {
        // Breite alone decides for both keys, so a row has to give both values or neither.
        // Otherwise an empty Laenge would be dereferenced.
        auto theme = f.Breite ? test::Mit([&](ResourceDictionary& d) {
            d.Setze(M::TeilerBreite(), *f.Breite);
            d.Setze(M::TeilerGriffLaenge(), *f.Laenge);
        })
                              : test::NurStile();
        // The theme is shared by both rounds, while the stage is built anew for each direction.
        for (const bool spalten : {true, false}) {
            SCOPED_TRACE(testing::Message() << f.Name << (spalten ? ", Spalten" : ", Zeilen"));
            Rasterbuehne b(spalten, theme);
            // All sizes below swap with the direction, so they mean nothing unless the splitter
            // has recognised it.
            ASSERT_EQ(b.Teiler->GetValue(GridSplitter::IstSpaltenTeilerProperty()), spalten);
            // The flag asks for the width when true and for the height when false. The computed
            // size is checked here, and the size that the element really has just below.
            EXPECT_EQ(V::Griff(*b.Teiler, true), spalten ? f.Quer : f.Entlang);
            EXPECT_EQ(V::Griff(*b.Teiler, false), spalten ? f.Entlang : f.Quer);
            Border& g = b.Griff();
            EXPECT_EQ(g.Width(), spalten ? f.Quer : f.Entlang);
            EXPECT_EQ(g.Height(), spalten ? f.Entlang : f.Quer);
            EXPECT_EQ(g.GetValue(Border::CornerRadiusProperty()), (CornerRadius{f.Radius, f.Radius, f.Radius, f.Radius}));
            EXPECT_EQ(g.Visibility(), f.Sichtbar ? Visibility::Visible : Visibility::Collapsed);
            // The grip lies on top of the fill. Were it open to hit testing, the pointer over it
            // would meet the grip instead of the splitter.
            EXPECT_FALSE(g.IsHitTestVisible());
            // A collapsed grip gets no place in the layout, so its centre is compared just when it
            // shows.
            if (f.Sichtbar) {
                const Point mitte = Eingabebuehne::Mitte(g);
                const Point teiler = Eingabebuehne::Mitte(*b.Teiler);
                EXPECT_EQ(mitte.X, teiler.X);
                EXPECT_EQ(mitte.Y, teiler.Y);
            }
        }
    }
}

// Walks one splitter through rest, hover, drag, cancelled drag and disabled, so each colour also
// has to replace the one before it.
TEST(FluentLeistenTest, RasterteilerFaerbtNachZustandUndGezogenAuchAusserhalb) {
    Rasterbuehne b(true, Fluent::Hell());
    EXPECT_EQ(farbe(b.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerFlaeche()));
    b.B->Zeige(*b.Teiler);
    EXPECT_EQ(farbe(b.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerUeber()));
    b.B->Druecke(*b.Teiler);
    b.B->Ziehe(60, 40);
    // The following checks are about a running drag, so the test stops here if none was started.
    ASSERT_TRUE(b.Teiler->Zieht());
    EXPECT_TRUE(b.Teiler->GetValue(GridSplitter::IsDraggingProperty()));
    EXPECT_EQ(farbe(b.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerGedrueckt()));
    // With the pointer outside, the pressed colour has to stay: it hangs on the drag, not on where
    // the pointer is.
    b.B->Verlasse();
    EXPECT_EQ(farbe(b.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerGedrueckt()));
    // Escape ends the drag; the pointer is gone.
    b.Teiler->Focus();
    b.B->G().Eingabe(EingabeEreignis::Taste(true, Key::Escape, ModifierKeys::None, false, 0, b.B->G().Zeit()));
    b.B->Ruhe();
    EXPECT_FALSE(b.Teiler->GetValue(GridSplitter::IsDraggingProperty()));
    // Back to the resting colour and not to the hover colour, because the pointer left before the
    // drag ended.
    EXPECT_EQ(farbe(b.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerFlaeche()));

    b.Teiler->SetValue(UIElement::IsEnabledProperty(), false);
    b.B->Zeige(*b.Teiler);
    // There is no separate disabled colour: the pointer is over the splitter, yet the resting fill
    // shows.
    EXPECT_EQ(farbe(b.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerFlaeche()));
}

// A splitter docked on one side of a dock panel, after the pane it resizes.
struct Dockbuehne {
    std::shared_ptr<DockPanel> Panel = std::make_shared<DockPanel>();
    std::shared_ptr<Border> Bereich = std::make_shared<Border>();
    std::shared_ptr<Splitter> Teiler = std::make_shared<Splitter>();
    std::unique_ptr<Eingabebuehne> B;

    Dockbuehne(Dock seite, std::shared_ptr<Theme> theme) {
        // Both sizes are fixed because the docking side decides which of them counts: the width at
        // the left or right, the height at the top or bottom.
        Bereich->SetValue(FrameworkElement::WidthProperty(), 80.0);
        Bereich->SetValue(FrameworkElement::HeightProperty(), 50.0);
        DockPanel::SetDock(Bereich.get(), seite);
        DockPanel::SetDock(Teiler.get(), seite);
        // A dock panel hands out its edges in child order, so the pane has to come before the
        // splitter to lie outside it. The empty border comes last and takes the remaining space,
        // which would otherwise go to the splitter.
        Panel->FuegeHinzu(Bereich);
        Panel->FuegeHinzu(Teiler);
        Panel->FuegeHinzu(std::make_shared<Border>());
        Panel->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        B = std::make_unique<Eingabebuehne>(Panel, false, 240, 160);
        B->Ruhe();
    }
    // By position again: the grip is the second layer, above the fill.
    Border& Griff() { return dynamic_cast<Border&>(*Teiler->Vorlagenwurzel()->GetVisualChild(1)); }
    Border& Flaeche() { return *Teiler->GetTemplateChild<Border>("PART_Flaeche", true); }
};

TEST(FluentLeistenTest, SplitterTeiltNebeneinanderNachSeineSeite) {
    auto theme = test::Mit([](ResourceDictionary& d) {
        d.Setze(M::TeilerBreite(), 6.0);
        d.Setze(M::TeilerGriffLaenge(), 24.0);
    });
    Dockbuehne b(Dock::Left, theme);
    // The theme's bar width reaches the splitter through its style.
    EXPECT_EQ(b.Teiler->GetValue(Splitter::SplitterWidthProperty()), 6);
    EXPECT_EQ(b.Teiler->Lage().Width, 6);
    // Same rule as for the grid's splitter: at most 4 across and the theme's length of 24 along
    // the bar.
    EXPECT_EQ(b.Griff().Width(), 4);
    EXPECT_EQ(b.Griff().Height(), 24);
    // Unlike the grip of the grid splitter, which is rounded by half its width, this one has
    // square corners.
    EXPECT_EQ(b.Griff().GetValue(Border::CornerRadiusProperty()), CornerRadius{});
    EXPECT_EQ(V::SplitterGriff(*b.Teiler, true), 4);

    // Docked at the top it is stacked: the grip turns without a new tree.
    Border* griff = &b.Griff();
    // Pane and splitter both move to the top, since the splitter has to stay on the same side as
    // the pane it resizes.
    DockPanel::SetDock(b.Teiler.get(), Dock::Top);
    DockPanel::SetDock(b.Bereich.get(), Dock::Top);
    b.B->Ruhe();
    // The same element as before, now 24 wide and 4 high, so the sizes follow the docking side
    // through the existing template.
    EXPECT_EQ(&b.Griff(), griff);
    EXPECT_EQ(b.Griff().Width(), 24);
    EXPECT_EQ(b.Griff().Height(), 4);
    EXPECT_EQ(b.Teiler->Lage().Height, 6);

    // No drag colour: dragged with the pointer gone it shows its normal fill.
    Dockbuehne c(Dock::Right, Fluent::Hell());
    EXPECT_EQ(farbe(c.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerFlaeche()));
    c.B->Zeige(*c.Teiler);
    EXPECT_EQ(farbe(c.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerUeber()));
    c.B->Druecke(*c.Teiler);
    // Docked at the right, the splitter is dragged to the left, into the free space of the panel.
    c.B->Ziehe(-10, 0);
    c.B->Verlasse();
    // Makes sure that the drag is still running after the pointer has left. Without it the resting
    // fill below would prove nothing.
    ASSERT_TRUE(c.Teiler->GetValue(Thumb::IsDraggingProperty()));
    EXPECT_EQ(farbe(c.Flaeche().GetValue(Border::BackgroundProperty())), palette(F::TeilerFlaeche()));
}

TEST(FluentLeistenTest, StileDerFamilien) {
    for (const bool dunkel : {false, true}) {
        // Not the cached dark theme: the theme builder's tests find its cache empty.
        auto theme = Eingabebuehne::Thema(dunkel);
        // Compares the pointers: the light and the dark theme have to hand out the very same style
        // object, so its setters cannot depend on either of them.
        EXPECT_EQ(theme->StilFuer(&ScrollBar::Klasse()), V::Leistenstil());
        EXPECT_EQ(V::Leistenstil()->TargetType(), &ScrollBar::Klasse());
        EXPECT_TRUE(V::Leistenstil()->Setzt(Control::ForegroundProperty()));
        EXPECT_TRUE(V::Leistenstil()->Setzt(Control::CornerRadiusProperty()));
        // These families bring their look through a template, so each style has to exist, aim at
        // its own class and set one.
        for (const Typ* typ : {&GridSplitter::Klasse(), &Splitter::Klasse(), &RangeSlider::Klasse(),
                               &AutoCompleteBox::Klasse(), &SearchBox::Klasse()}) {
            auto stil = theme->StilFuer(typ);
            // Stops the test before the null style would be dereferenced, and names the class that
            // lacks one.
            ASSERT_NE(stil, nullptr) << typ->KurzName;
            EXPECT_EQ(stil->TargetType(), typ) << typ->KurzName;
            EXPECT_TRUE(stil->Setzt(Control::TemplateProperty())) << typ->KurzName;
        }
        auto container = theme->StilFuer(&SplitContainer::Klasse());
        ASSERT_NE(container, nullptr);
        EXPECT_TRUE(container->Setzt(SplitContainer::SplitterWidthProperty()));
        // The container takes just its splitter width from the theme. Its style must not set a
        // template.
        EXPECT_FALSE(container->Setzt(Control::TemplateProperty()));
    }
    // Each row's template is for its own control type.
    EXPECT_EQ(V::Vorlage(V::Zeile::Bildlaufleiste)->TargetType(), &ScrollBar::Klasse());
    EXPECT_EQ(V::Vorlage(V::Zeile::Rastertrenner)->TargetType(), &GridSplitter::Klasse());
    EXPECT_EQ(V::Vorlage(V::Zeile::Trenner)->TargetType(), &Splitter::Klasse());
    EXPECT_EQ(V::Vorlage(V::Zeile::Bereichsregler)->TargetType(), &RangeSlider::Klasse());
    EXPECT_EQ(V::Vorlage(V::Zeile::Vorschlagsfeld)->TargetType(), &AutoCompleteBox::Klasse());
    EXPECT_EQ(V::Vorlage(V::Zeile::Suchfeld)->TargetType(), &SearchBox::Klasse());
    EXPECT_EQ(V::Vorlage(V::Zeile::Rahmen)->TargetType(), &ContentControl::Klasse());
}

TEST(FluentLeistenTest, BereichsreglerMitEingabegriffenUndSpur) {
    auto regler = std::make_shared<RangeSlider>();
    // The maximum is set before the two values, so that 20 and 70 already lie inside the range
    // when they are assigned.
    regler->SetValue(RangeSlider::MaximumProperty(), 100.0);
    regler->SetzeUnten(20);
    regler->SetzeOben(70);
    Eingabebuehne b(regler, false, 240, 60);
    b.Ruhe();
    // The two parts of the track take their colours from the control itself: background for the
    // whole track, foreground for the selected range.
    EXPECT_EQ(farbe(regler->GetValue(Control::BackgroundProperty())), palette(F::BereichsreglerBahn()));
    EXPECT_EQ(farbe(regler->GetValue(Control::ForegroundProperty())), palette(F::BereichsreglerSpur()));
    for (const char* teil : {"PART_LowerThumb", "PART_UpperThumb"}) {
        SCOPED_TRACE(teil);
        auto griff = regler->GetTemplateChild<BereichsGriff>(teil, true);
        // Compares the template objects, so both thumbs have to use the shared one and not a
        // lookalike.
        EXPECT_EQ(griff->GetValue(Control::TemplateProperty()), FluentEingabe::Griffvorlage());
        // The input thumb: an outer ring around a dot in the thumb's foreground, here the range colour.
        auto* wurzel = dynamic_cast<Grid*>(griff->Vorlagenwurzel());
        ASSERT_NE(wurzel, nullptr);
        // The dot is the second child of the thumb's grid. The ring is the first, so a new layer
        // between them would break this lookup.
        auto* punkt = dynamic_cast<Border*>(wurzel->GetVisualChild(1));
        ASSERT_NE(punkt, nullptr);
        EXPECT_EQ(farbe(punkt->GetValue(Border::BackgroundProperty())), palette(F::BereichsreglerSpur()));
    }
}

TEST(FluentLeistenTest, VorschlagsflaecheNachSchattenUndRadius) {
    struct Fall {
        const char* Name;
        std::shared_ptr<ui::Theme> Thema;
        Thickness Rand;
        CornerRadius Radius;
    };
    // The shadow key decides the bottom edge: 1 without a shadow, 2 with one or when the key is
    // missing. The radius is independent of it and falls back to 8.
    const Fall faelle[] = {
        {"Standard", Fluent::Hell(), {1, 1, 1, 2}, {8, 8, 8, 8}},
        {"ohne Schatten, Radius 3", test::Mit([](ResourceDictionary& d) {
             d.Setze(M::VorschlagSchatten(), false);
             d.Setze(M::VorschlagEckenRadius(), CornerRadius{3, 3, 3, 3});
         }),
         {1, 1, 1, 1}, {3, 3, 3, 3}},
        {"Schatten an", test::Mit([](ResourceDictionary& d) { d.Setze(M::VorschlagSchatten(), true); }), {1, 1, 1, 2}, {8, 8, 8, 8}},
        {"beide fehlen", test::NurStile(), {1, 1, 1, 2}, {8, 8, 8, 8}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto vorschlag = std::make_shared<AutoCompleteBox>();
        auto suche = std::make_shared<SearchBox>();
        auto stapel = std::make_shared<StackPanel>();
        stapel->FuegeHinzu(vorschlag);
        stapel->FuegeHinzu(suche);
        stapel->SetValue(FrameworkElement::ThemeProperty(), f.Thema);
        Eingabebuehne b(stapel, false, 240, 120);
        // SearchBox is an AutoCompleteBox too, so one loop can hold both fields to the same
        // suggestion surface.
        for (AutoCompleteBox* feld : {static_cast<AutoCompleteBox*>(vorschlag.get()), static_cast<AutoCompleteBox*>(suche.get())}) {
            auto popup = feld->GetTemplateChild<Popup>("PART_Popup", true);
            EXPECT_EQ(popup->VerticalOffset(), 4);
            // The surface is found as the visual parent of the list inside it, so the list has to
            // remain its direct child. The popup need not be opened for this.
            auto* flaeche = dynamic_cast<Border*>(feld->GetTemplateChild<FrameworkElement>("PART_SelectingItemsControl", true)
                                                      ->VisualParent());
            ASSERT_NE(flaeche, nullptr);
            EXPECT_EQ(flaeche->GetValue(Border::BorderThicknessProperty()), f.Rand);
            EXPECT_EQ(flaeche->GetValue(Border::CornerRadiusProperty()), f.Radius);
            // The padding is 2 above and below and 0 at the sides, so the entries reach from edge
            // to edge.
            EXPECT_EQ(flaeche->GetValue(Border::PaddingProperty()), (Thickness{0, 2, 0, 2}));
        }
        EXPECT_NE(vorschlag->GetTemplateChild<FrameworkElement>("PART_TextBox"), nullptr);
        // Neither field has a focus part of its own in its template.
        EXPECT_EQ(vorschlag->GetTemplateChild<FrameworkElement>("PART_Fokus"), nullptr);
        EXPECT_EQ(suche->GetTemplateChild<FrameworkElement>("PART_Fokus"), nullptr);
    }
}

// The search field's frame: its border is the first layer of the template's grid.
Border& suchrahmen(SearchBox& s) { return dynamic_cast<Border&>(*s.Vorlagenwurzel()->GetVisualChild(0)); }

TEST(FluentLeistenTest, SuchfeldRahmenFokusUndSymbolseite) {
    auto suche = std::make_shared<SearchBox>();
    // Without this the field could be stretched to the window's height of 60, and the 32 checked
    // below would not be its own height.
    suche->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
    Eingabebuehne b(suche, false, 240, 60);
    // Kept as a reference through the whole test, so that later reads and the address comparison
    // refer to this one frame.
    Border& rahmen = suchrahmen(*suche);
    EXPECT_EQ(suche->Lage().Height, 32);
    EXPECT_EQ(rahmen.GetValue(Border::BorderThicknessProperty()), (Thickness{1, 1, 1, 1}));
    EXPECT_EQ(rahmen.GetValue(Border::CornerRadiusProperty()), (CornerRadius{4, 4, 4, 4}));
    EXPECT_EQ(farbe(rahmen.GetValue(Border::BackgroundProperty())), palette(F::SuchfeldFlaeche()));
    EXPECT_EQ(farbe(rahmen.GetValue(Border::BorderBrushProperty())), palette(F::SuchfeldRand()));
    bool rechts = false;
    // The expected side is read from the theme instead of being written down, so the test holds if
    // the light theme changes it. The key itself has to exist.
    ASSERT_TRUE(Fluent::Hell()->Ressourcen().TryGet(M::SuchsymbolRechts(), rechts));
    EXPECT_EQ(DockPanel::GetDock(suche->GetTemplateChild<UIElement>("PART_Suchsymbol", true).get()),
              rechts ? Dock::Right : Dock::Left);
    // The search symbol and the clear button share one colour, read as the text foreground that
    // each part carries.
    for (const char* teil : {"PART_Suchsymbol", "PART_Loeschknopf"})
        EXPECT_EQ(farbe(suche->GetTemplateChild<UIElement>(teil, true)->GetValue(TextElement::ForegroundProperty())),
                  palette(F::SuchsymbolFarbe()))
            << teil;

    // Focus inside the box turns the edge to the accent on the same frame.
    ASSERT_TRUE(suche->GetTemplateChild<Control>("PART_TextBox", true)->Focus());
    b.Ruhe();
    ASSERT_TRUE(suche->GetValue(SearchBox::FeldFokussiertProperty()));
    // The focused look has to recolour the existing frame. A different address would mean that the
    // template was built again or swapped.
    EXPECT_EQ(&suchrahmen(*suche), &rahmen);
    EXPECT_EQ(farbe(rahmen.GetValue(Border::BorderBrushProperty())), palette(F::Akzent()));
    auto* verwaltung = EingabeVerwaltung::Von(suche.get());
    ASSERT_NE(verwaltung, nullptr);
    // Takes the focus away without giving it to another control, as the window holds no second
    // field.
    verwaltung->Fokussiere(nullptr);
    b.Ruhe();
    EXPECT_FALSE(suche->GetValue(SearchBox::FeldFokussiertProperty()));
    EXPECT_EQ(farbe(rahmen.GetValue(Border::BorderBrushProperty())), palette(F::SuchfeldRand()));

    // Symbol at the end and the frame radius from the theme; without the radius key 4.
    auto amEnde = test::Mit([](ResourceDictionary& d) {
        d.Setze(M::SuchsymbolRechts(), true);
        d.Setze(M::SuchfeldEckenRadius(), CornerRadius{9, 9, 9, 9});
    });
    for (const auto& [theme, seite, radius] :
         {std::tuple{amEnde, Dock::Right, 9.0}, std::tuple{test::NurStile(), Dock::Left, 4.0}}) {
        auto s = std::make_shared<SearchBox>();
        // Set on the box itself before the window is created, so the template is built under this
        // theme from the start.
        s->SetValue(FrameworkElement::ThemeProperty(), theme);
        Eingabebuehne c(s, false, 240, 60);
        EXPECT_EQ(DockPanel::GetDock(s->GetTemplateChild<UIElement>("PART_Suchsymbol", true).get()), seite);
        EXPECT_EQ(suchrahmen(*s).GetValue(Border::CornerRadiusProperty()), (CornerRadius{radius, radius, radius, radius}));
    }
}

}  // namespace
}  // namespace orvane::ui
