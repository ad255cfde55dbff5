// The Fluent looks of list, tree and combo rows, the combo field and its drop-down, tab items, the
// expander card, the group box and menu items: sizes, colours and visibility of their template
// elements in each state, read from controls in a shown window and brought into their states by
// real input where a user would.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Baumknoten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ComboBoxItem.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/Expander.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/Menu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Popup.h"
#include "ui/controls/Selector.h"
#include "ui/controls/TabItem.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TreeView.h"
#include "ui/controls/TreeViewItem.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentListen.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using test::Eingabebuehne;
using Pinsel = std::shared_ptr<Brush>;

// Both are fed into theme keys as unusable values. The tables expect the default for them, while a
// merely large finite value such as 5000 is cut to 1000, so the two kinds of bad input stay apart.
constexpr double Unendlich = std::numeric_limits<double>::infinity();
constexpr double KeineZahl = std::numeric_limits<double>::quiet_NaN();

// Expected colours are looked up in the unchanged light theme when the test runs, so a palette
// change moves the expectation with it. Tests that alter a theme still compare against this one,
// so a key they override needs a literal colour such as Gewaehlttext.
Color palette(const Pinselschluessel& k) { return test::farbe(*Fluent::Hell(), k); }
Color von(const Pinsel& p) { return test::Farbton(p); }

// The light theme with a selected-row text colour of its own; in the Fluent palette it equals
// the primary text, which would hide whether the rule chose it.
constexpr Color Gewaehlttext{255, 0x11, 0x22, 0x33};
std::shared_ptr<Theme> mitGewaehltText() {
    // Built on the first call and then shared by every stage that asks for it, so a test must not
    // change it. The packed value 0xFF112233 has to stay equal to Gewaehlttext, or the text colour
    // checks compare against the wrong colour.
    static const auto t =
        test::Mit([](ResourceDictionary& d) { d.Setze(F::ZeileGewaehltText(), Gestalt::Pinsel(0xFF112233)); });
    return t;
}

// Reaches template elements that are fetched by position. The index is the place among the visual
// children, so reordering a template breaks the callers even if the look is unchanged. The child
// must really be an E, and the failure message names the index.
template <class E>
E& kind(const Visual& v, int i) {
    auto* e = dynamic_cast<E*>(v.GetVisualChild(i));
    EXPECT_NE(e, nullptr) << "Kind " << i;
    return *e;
}

// The offset of an element's top left corner from another's, in window units.
Point versatz(const Visual& e, const Visual& von) {
    // Both origins are mapped to the root before subtracting, so whatever offset the two share,
    // such as the margin of 8 around the tab strip, cancels out. A stroke at the left edge of its
    // tab gives 0, not 8.
    const Point a = e.LokalZuWurzel().Transform(0, 0), b = von.LokalZuWurzel().Transform(0, 0);
    return Point{a.X - b.X, a.Y - b.Y};
}

// ---- list rows ---------------------------------------------------------------------------------

// Three rows, the second selected.
struct Listenbuehne {
    std::shared_ptr<ListBox> Liste = std::make_shared<ListBox>();
    // Stays empty until the constructor has finished setting up the list, which is why it is held
    // by pointer. Being declared after Liste, it is destroyed before this struct lets go of the
    // list.
    std::unique_ptr<Eingabebuehne> B;

    // Rows, theme and selection are all in place before the stage is created, and Ruhe runs last,
    // so a test may read template parts as soon as the constructor returns.
    explicit Listenbuehne(std::shared_ptr<Theme> theme = Fluent::Hell()) {
        for (const char* t : {"eins", "zwei", "drei"}) Liste->Items().Add(Inhalt(std::string(t)));
        Liste->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        Liste->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        Liste->SetValue(Selector::SelectedIndexProperty(), 1);
        B = std::make_unique<Eingabebuehne>(Liste, false, 240, 160);
        B->Ruhe();
    }
    // The index must belong to a row that has a container, here 0 to 2, because the result is
    // dereferenced at once. A container of another type throws std::bad_cast and ends the test
    // there.
    ListBoxItem& Zeile(int i) { return dynamic_cast<ListBoxItem&>(*Liste->Generator().ContainerFromIndex(i)); }
    Border& Teil(int i, const char* name) { return *Zeile(i).GetTemplateChild<Border>(name, true); }
    // The row element inside the chrome: the third child of the root grid.
    FrameworkElement& Inneres(int i) { return kind<FrameworkElement>(*Zeile(i).Vorlagenwurzel(), 2); }
};

// Checks how the marker of the selected row takes its size from the theme: a missing or unusable
// value gives the default of 3 by 16, an oversized one is limited, and a width of 0 is a valid way
// to switch the marker off.
TEST(FluentListenTest, AuswahlmarkeNachBreiteUndHoehe) {
    struct Fall {
        const char* Name;
        // A factory instead of a finished theme, so each theme is made when its own case runs.
        std::function<std::shared_ptr<Theme>()> Thema;
        double Breite, Hoehe;
        Visibility Sichtbar;
    };
    // Returns a theme factory for one marker width. The width is captured by value in both inner
    // lambdas because they run long after this call has returned.
    auto marke = [](double b) {
        return [b] { return test::Mit([b](ResourceDictionary& d) { d.Setze(M::MarkeBreite(), b); }); };
    };
    // Zero is kept and hides the marker, whereas -2, infinity and NaN fall back to 3. Infinity is
    // thus not treated as a very large number: 5000 becomes 1000, but infinity becomes 3. Width
    // and height are judged separately, so a height of 5000 leaves the width at 3.
    const Fall faelle[] = {
        {"Fluent", [] { return Fluent::Hell(); }, 3, 16, Visibility::Visible},
        {"ohne Schlüssel", [] { return test::NurStile(); }, 3, 16, Visibility::Visible},
        {"Breite 0", marke(0), 0, 16, Visibility::Hidden},
        {"negativ", marke(-2), 3, 16, Visibility::Visible},
        {"unendlich", marke(Unendlich), 3, 16, Visibility::Visible},
        {"keine Zahl", marke(KeineZahl), 3, 16, Visibility::Visible},
        {"zu gross", marke(5000), 1000, 16, Visibility::Visible},
        {"Höhe zu gross", [] { return test::Mit([](ResourceDictionary& d) { d.Setze(M::MarkeHoehe(), 5000.0); }); }, 3,
         1000, Visibility::Visible},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Listenbuehne b(f.Thema());
        Border& m = b.Teil(1, "PART_Auswahl");
        EXPECT_EQ(m.Width(), f.Breite);
        EXPECT_EQ(m.Height(), f.Hoehe);
        // The ends are fully rounded, with a radius of half the resulting width and not of the
        // theme value: 3 gives 1.5, and the key 5000 gives 500 because the width was first cut to
        // 1000.
        const double r = f.Breite / 2;
        EXPECT_EQ(m.GetValue(Border::CornerRadiusProperty()), (CornerRadius{r, r, r, r}));
        // Hidden, never collapsed: the row keeps its room and its content does not move.
        EXPECT_EQ(m.Visibility(), f.Sichtbar);
        EXPECT_EQ(b.Teil(0, "PART_Auswahl").Visibility(), Visibility::Hidden);
        // The content begins 4 from the left edge of the row in every case, so neither a marker of
        // width 0 nor one of width 1000 may push it.
        EXPECT_EQ(versatz(b.Inneres(1), b.Zeile(1)).X, 4);
        EXPECT_EQ(b.Zeile(1).Lage().Height, b.Zeile(0).Lage().Height);
    }
    Listenbuehne fluent;
    EXPECT_EQ(von(fluent.Teil(1, "PART_Auswahl").GetValue(Border::BackgroundProperty())), palette(F::ZeileMarke()));
}

// Runs on the theme with its own selected text colour, since with the plain palette a selected row
// and a resting row would show the same text colour and the last column would prove nothing.
TEST(FluentListenTest, ZeilenflaecheUndTextNachZustand) {
    struct Fall {
        const char* Name;
        int Zeile;
        bool Zeiger, Aus;
        std::optional<Color> Flaeche;  // none: no surface brush at all
        bool GewaehltText;
    };
    // Alpha 0 but still a brush. The table keeps this apart from nullopt, which demands that no
    // brush is set at all, as on disabled rows.
    const Color durchsichtig{0, 255, 255, 255};
    // Row 1 is the one the stage selects, row 0 is not selected. The fifth case is selected,
    // disabled and under the pointer at once: being disabled has to win over both others, leaving
    // no surface and the primary text colour.
    const Fall faelle[] = {
        {"in Ruhe", 0, false, false, durchsichtig, false},
        {"unter dem Zeiger", 0, true, false, palette(F::ZeileUeber()), false},
        {"gewählt", 1, false, false, palette(F::ZeileGewaehlt()), true},
        {"gewählt unter dem Zeiger", 1, true, false, palette(F::ZeileGewaehltUeber()), true},
        {"gewählt und abgeschaltet", 1, true, true, std::nullopt, false},
        {"abgeschaltet", 0, false, true, std::nullopt, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Listenbuehne b(mitGewaehltText());
        ListBoxItem& z = b.Zeile(f.Zeile);
        // Disabling comes before the pointer moves, so the row is already disabled when the
        // pointer reaches it.
        if (f.Aus) z.SetValue(UIElement::IsEnabledProperty(), false);
        if (f.Zeiger) b.B->Zeige(z);
        b.B->Ruhe();
        // The brush itself is fetched first because a null brush is a valid expectation here, and
        // its colour is read only where the case expects one.
        const Pinsel flaeche = b.Teil(f.Zeile, "PART_Flaeche").GetValue(Border::BackgroundProperty());
        if (f.Flaeche)
            EXPECT_EQ(von(flaeche), *f.Flaeche);
        else
            EXPECT_EQ(flaeche, nullptr);
        const Pinsel text = b.Inneres(f.Zeile).GetValue(Control::ForegroundProperty());
        EXPECT_EQ(von(text), f.GewaehltText ? Gewaehlttext : palette(F::TextPrimaer()));
        // The row element leaves its background to the surface.
        EXPECT_EQ(dynamic_cast<Border&>(b.Inneres(f.Zeile)).GetValue(Border::BackgroundProperty()), nullptr);
    }
}

// ---- combo box field and drop-down -------------------------------------------------------------

struct Feldbuehne {
    std::shared_ptr<ComboBox> Feld = std::make_shared<ComboBox>();
    std::unique_ptr<Eingabebuehne> B;

    // Like the list stage, the field is complete before it is shown. Nothing here opens the
    // drop-down, so a test that needs it open does that itself and lets the stage settle again.
    explicit Feldbuehne(std::shared_ptr<Theme> theme = Fluent::Hell()) {
        for (const char* t : {"Nord", "Süd"}) Feld->Items().Add(Inhalt(std::string(t)));
        Feld->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        Feld->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        Feld->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        B = std::make_unique<Eingabebuehne>(Feld, false, 240, 200);
        B->Ruhe();
    }
    Border& Flaeche() { return *Feld->GetTemplateChild<Border>("PART_Flaeche", true); }
    // Also used while the drop-down is closed: the test of corners and padding never opens it, so
    // this part has to be available from the template before the first opening.
    Border& Liste() { return *Feld->GetTemplateChild<Border>("PART_Liste", true); }
    // Follows the template by position: the third child of the root is the row with the arrow, and
    // the arrow is the first child in that row. A change to either order has to be matched here.
    FluentGlyphe& Pfeil() {
        auto& reihe = kind<DockPanel>(*Feld->Vorlagenwurzel(), 2);
        return kind<FluentGlyphe>(reihe, 0);
    }
};

TEST(FluentListenTest, KlappfeldFlaecheNachZeigerOffenUndAbgeschaltet) {
    struct Fall {
        const char* Name;
        bool Zeiger, Offen, Aus;
        Color Flaeche, Pfeil;
    };
    // Being disabled outranks both the pointer and the open state, and an open field wears the
    // pressed surface even with the pointer elsewhere. The arrow changes colour only with the
    // disabled state, so its first three values are equal.
    const Fall faelle[] = {
        {"in Ruhe", false, false, false, palette(F::Flaeche()), palette(F::TextSekundaer())},
        {"unter dem Zeiger", true, false, false, palette(F::FlaecheUeber()), palette(F::TextSekundaer())},
        {"offen ohne Zeiger", false, true, false, palette(F::FlaecheGedrueckt()), palette(F::TextSekundaer())},
        {"abgeschaltet unter dem Zeiger", true, false, true, palette(F::FlaecheAus()), palette(F::TextAus())},
        {"abgeschaltet und offen", false, true, true, palette(F::FlaecheAus()), palette(F::TextAus())},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Feldbuehne b;
        if (f.Aus) b.Feld->SetValue(UIElement::IsEnabledProperty(), false);
        // Opening goes through the control's own setter and not a click, which lets the last case
        // combine open with disabled.
        if (f.Offen) b.Feld->SetzeIsDropDownOpen(true);
        if (f.Zeiger) b.B->Zeige(b.Flaeche());
        b.B->Ruhe();
        EXPECT_EQ(von(b.Flaeche().GetValue(Border::BackgroundProperty())), f.Flaeche);
        EXPECT_EQ(von(b.Pfeil().GetValue(FluentGlyphe::FuellungProperty())), f.Pfeil);
        // The arrow points down in open cases too, unlike the expander, whose arrow turns round.
        EXPECT_EQ(b.Pfeil().GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilUnten);
    }

    // The drop-down hangs 4 below the field, and its rows take the list row look.
    Feldbuehne b;
    b.Feld->SetzeIsDropDownOpen(true);
    b.B->Ruhe();
    EXPECT_EQ(b.Feld->GetTemplateChild<Popup>("PART_Popup", true)->VerticalOffset(), 4);
    // The frame sets no minimum width of its own, in contrast to the submenu frame, which is
    // expected to be at least 120 wide.
    EXPECT_EQ(b.Liste().GetValue(FrameworkElement::MinWidthProperty()), 0);
    // Fetched after the drop-down has been opened and the stage has settled. The pointer form of
    // the cast gives null on a wrong type, so the assertion can end the test before the row is
    // used.
    auto* zeile = dynamic_cast<ComboBoxItem*>(b.Feld->Generator().ContainerFromIndex(0));
    ASSERT_NE(zeile, nullptr);
    // The marker part has the same name in the list row template, so finding it here shows that
    // the drop-down row took over that look.
    EXPECT_NE(zeile->GetTemplateChild<Border>("PART_Auswahl"), nullptr);
}

TEST(FluentListenTest, KlappflaecheEckenUndAbstand) {
    struct Fall {
        const char* Name;
        std::function<std::shared_ptr<Theme>()> Thema;
        CornerRadius Ecken;
        Thickness Abstand;
    };
    // Wraps a function that fills in theme keys into a theme factory. The function is copied into
    // the returned lambda, because the temporary passed by the table is gone by the time the
    // factory is called.
    auto mit = [](std::function<void(ResourceDictionary&)> setze) { return [setze] { return test::Mit(setze); }; };
    const CornerRadius acht{8, 8, 8, 8};
    const Thickness vorgabe{0, 2, 0, 2};
    // Limits apply per side, rejection to the whole value. The radius 5000, 5000, 2, 5000 keeps
    // its 2 and becomes 1000, 1000, 2, 1000, but a single negative or NaN corner discards all four
    // and gives 8 all round. Padding follows the same pattern: 5000 is cut to 1000, while one
    // infinite side brings back 0, 2, 0, 2.
    const Fall faelle[] = {
        {"ohne Schlüssel", [] { return test::NurStile(); }, acht, vorgabe},
        {"zu gross", mit([](ResourceDictionary& d) {
             d.Setze(M::KlappRadius(), CornerRadius{5000, 5000, 2, 5000});
         }),
         CornerRadius{1000, 1000, 2, 1000}, vorgabe},
        {"eine Ecke negativ", mit([](ResourceDictionary& d) {
             d.Setze(M::KlappRadius(), CornerRadius{4, -1, 4, 4});
         }),
         acht, vorgabe},
        {"eine Ecke keine Zahl", mit([](ResourceDictionary& d) {
             d.Setze(M::KlappRadius(), CornerRadius{4, 4, KeineZahl, 4});
         }),
         acht, vorgabe},
        {"Abstand eigen", mit([](ResourceDictionary& d) {
             d.Setze(M::KlappAbstand(), Thickness{1, 2, 3, 5000});
         }),
         acht, Thickness{1, 2, 3, 1000}},
        {"Abstand unendlich", mit([](ResourceDictionary& d) {
             d.Setze(M::KlappAbstand(), Thickness{1, Unendlich, 3, 4});
         }),
         acht, vorgabe},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Feldbuehne b(f.Thema());
        EXPECT_EQ(b.Liste().GetValue(Border::CornerRadiusProperty()), f.Ecken);
        EXPECT_EQ(b.Liste().GetValue(Border::PaddingProperty()), f.Abstand);
        EXPECT_EQ(b.Liste().GetValue(Border::BorderThicknessProperty()), (Thickness{1, 1, 1, 1}));
    }
}

// ---- tab items ---------------------------------------------------------------------------------

// Two tabs side by side or one above the other, the first selected.
struct Reiterbuehne {
    std::shared_ptr<StackPanel> Leiste = std::make_shared<StackPanel>();
    std::shared_ptr<TabItem> Erster = std::make_shared<TabItem>(), Zweiter = std::make_shared<TabItem>();
    std::unique_ptr<Eingabebuehne> B;

    // The tabs stand in a plain stack panel without a tab control, so the constructor itself
    // supplies what such a control would: the direction of the strip, the placement on each tab
    // and the selection.
    Reiterbuehne(TabStripPlacement lage, std::shared_ptr<Theme> theme = Fluent::Hell()) {
        const bool senkrecht = lage == TabStripPlacement::Left || lage == TabStripPlacement::Right;
        if (!senkrecht) Leiste->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
        Leiste->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Leiste->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        Leiste->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        // The pairs hold copies of the shared pointers, which still refer to Erster and Zweiter,
        // so the settings reach the members.
        for (auto& [reiter, text] : {std::pair{Erster, "Allgemein"}, std::pair{Zweiter, "Konten"}}) {
            reiter->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::string(text)));
            reiter->SetzeTabStripPlacement(lage);
            Leiste->FuegeHinzu(reiter);
        }
        // The panel is no selector, so the selected state is set directly on the tab. Nothing here
        // would move it to the other tab.
        Selector::SetIsSelected(Erster.get(), true);
        Leiste->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        B = std::make_unique<Eingabebuehne>(Leiste, false, 300, 160);
        B->Ruhe();
    }
    // The three accessors rely on the order of the template's root children: surface, header,
    // stroke.
    static Border& Flaeche(TabItem& t) { return kind<Border>(*t.Vorlagenwurzel(), 0); }
    static ContentPresenter& Kopf(TabItem& t) { return kind<ContentPresenter>(*t.Vorlagenwurzel(), 1); }
    static Border& Strich(TabItem& t) { return kind<Border>(*t.Vorlagenwurzel(), 2); }
};

TEST(FluentListenTest, ReiterstrichFolgtDerLageDerLeiste) {
    struct Fall {
        const char* Name;
        TabStripPlacement Lage;
        double Breite, Hoehe;
        HorizontalAlignment Waagrecht;
        VerticalAlignment Senkrecht;
        // Only one flag counts per case. LinkeKante is read for left and right strips and
        // ObereKante for top and bottom ones; the other is just false.
        bool LinkeKante, ObereKante;  // x at 0 (else at the right edge) across vertical strips, y likewise
    };
    // In horizontal strips the stroke lies on the side opposite the placement, at the bottom of a
    // tab in a top strip. In vertical strips it lies on the same side as the placement. Length and
    // thickness swap with the direction, from 16 by 3 to 3 by 16.
    const Fall faelle[] = {
        {"oben", TabStripPlacement::Top, 16, 3, HorizontalAlignment::Center, VerticalAlignment::Bottom, false, false},
        {"unten", TabStripPlacement::Bottom, 16, 3, HorizontalAlignment::Center, VerticalAlignment::Top, false, true},
        {"links", TabStripPlacement::Left, 3, 16, HorizontalAlignment::Left, VerticalAlignment::Center, true, false},
        {"rechts", TabStripPlacement::Right, 3, 16, HorizontalAlignment::Right, VerticalAlignment::Center, false,
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Reiterbuehne b(f.Lage);
        TabItem& t = *b.Erster;
        Border& s = Reiterbuehne::Strich(t);
        EXPECT_EQ(s.Width(), f.Breite);
        EXPECT_EQ(s.Height(), f.Hoehe);
        EXPECT_EQ(s.HorizontalAlignment(), f.Waagrecht);
        EXPECT_EQ(s.VerticalAlignment(), f.Senkrecht);
        // Half the thickness of 3 in both directions, so the radius follows the short side and not
        // the width.
        EXPECT_EQ(s.GetValue(Border::CornerRadiusProperty()), (CornerRadius{1.5, 1.5, 1.5, 1.5}));
        EXPECT_EQ(s.Visibility(), Visibility::Visible);
        EXPECT_EQ(Reiterbuehne::Strich(*b.Zweiter).Visibility(), Visibility::Hidden);
        // The alignment properties only state the intent; this measures where the layout really
        // put the stroke. Being 3 thick, it must start at the tab's width or height minus 3 to
        // touch the far edge.
        const Point p = versatz(s, t);
        const bool senkrecht = f.Lage == TabStripPlacement::Left || f.Lage == TabStripPlacement::Right;
        if (senkrecht)
            EXPECT_EQ(p.X, f.LinkeKante ? 0 : t.Lage().Width - 3);
        else
            EXPECT_EQ(p.Y, f.ObereKante ? 0 : t.Lage().Height - 3);
        // Drawn in the accent where the stroke lies.
        test::Nahe(test::Bei(b.B->G(), s, 1, 1), palette(F::Akzent()), f.Name);
        EXPECT_EQ(von(Reiterbuehne::Kopf(t).GetValue(Control::ForegroundProperty())), palette(F::TextPrimaer()));
        EXPECT_EQ(von(Reiterbuehne::Kopf(*b.Zweiter).GetValue(Control::ForegroundProperty())),
                  palette(F::TextSekundaer()));
    }
}

// With a stroke thickness of 0 the selection has to show in another way, so the selected tab takes
// the surface and text colour of a selected row.
TEST(FluentListenTest, ReiterOhneStrichFuelltDenGewaehlten) {
    Reiterbuehne b(TabStripPlacement::Top, test::Mit([](ResourceDictionary& d) {
                       d.Setze(M::ReiterStrich(), 0.0);
                       d.Setze(F::ZeileGewaehltText(), Gestalt::Pinsel(0xFF112233));
                   }));
    TabItem& t = *b.Erster;
    EXPECT_EQ(Reiterbuehne::Strich(t).Visibility(), Visibility::Hidden);
    EXPECT_EQ(Reiterbuehne::Strich(t).HorizontalAlignment(), HorizontalAlignment::Stretch);
    EXPECT_EQ(von(Reiterbuehne::Flaeche(t).GetValue(Border::BackgroundProperty())), palette(F::ZeileGewaehlt()));
    EXPECT_EQ(von(Reiterbuehne::Kopf(t).GetValue(Control::ForegroundProperty())), Gewaehlttext);
    // The other tab lights up under the pointer; disabled, it shows neither surface nor its text colour.
    b.B->Zeige(*b.Zweiter);
    EXPECT_EQ(von(Reiterbuehne::Flaeche(*b.Zweiter).GetValue(Border::BackgroundProperty())), palette(F::ZeileUeber()));
    // The pointer still rests on this tab from the step before, so the disabled state has to
    // override the highlight that was just seen.
    b.Zweiter->SetValue(UIElement::IsEnabledProperty(), false);
    b.B->Ruhe();
    EXPECT_EQ(von(Reiterbuehne::Flaeche(*b.Zweiter).GetValue(Border::BackgroundProperty())), (Color{0, 255, 255, 255}));
    EXPECT_EQ(von(Reiterbuehne::Kopf(*b.Zweiter).GetValue(Control::ForegroundProperty())), palette(F::TextAus()));

    // Without a row marker the stroke stretches along the whole tab, still 3 across.
    Reiterbuehne lang(TabStripPlacement::Left,
                      test::Mit([](ResourceDictionary& d) { d.Setze(M::MarkeBreite(), 0.0); }));
    // NaN in Height means that no height is set and the layout decides, and isnan is needed
    // because NaN compares unequal even to itself. The arranged height below is then a real
    // number. The marker width of 0 removes only the fixed length; the thickness has its own key.
    EXPECT_TRUE(std::isnan(Reiterbuehne::Strich(*lang.Erster).Height()));
    EXPECT_EQ(Reiterbuehne::Strich(*lang.Erster).Lage().Height, lang.Erster->Lage().Height);
    EXPECT_EQ(Reiterbuehne::Strich(*lang.Erster).Lage().Width, 3);
    EXPECT_EQ(Reiterbuehne::Strich(*lang.Erster).HorizontalAlignment(), HorizontalAlignment::Left);
}

// ---- tree rows ---------------------------------------------------------------------------------

std::shared_ptr<Baumknoten> knoten(const char* text, std::vector<std::shared_ptr<Baumknoten>> kinder = {}) {
    return std::make_shared<Baumknoten>(Inhalt(std::string(text)), std::move(kinder));
}

struct Baumbuehne {
    std::shared_ptr<TreeView> Baum = std::make_shared<TreeView>();
    // The root gets no row of its own. With everything closed, row 0 is "Projekte" and row 1 is
    // "Archiv"; "Projekte" has a child so that it can be opened.
    std::shared_ptr<Baumknoten> Daten = knoten("wurzel", {knoten("Projekte", {knoten("Steuerhof")}), knoten("Archiv")});
    std::unique_ptr<Eingabebuehne> B;

    explicit Baumbuehne(std::shared_ptr<Theme> theme = Fluent::Hell()) {
        Baum->SetzeBaum(Daten);
        Baum->SetValue(FrameworkElement::ThemeProperty(), std::move(theme));
        B = std::make_unique<Eingabebuehne>(Baum, false, 240, 160);
        B->Ruhe();
    }
    TreeViewItem& Zeile(int i) { return dynamic_cast<TreeViewItem&>(*Baum->Generator().ContainerFromIndex(i)); }
    // The arrow has no part name and is reached as the child of the named expander part.
    FluentGlyphe& Glyphe(int i) {
        auto* g =
            dynamic_cast<FluentGlyphe*>(Zeile(i).GetTemplateChild<Border>("PART_Aufklapper", true)->Child().get());
        EXPECT_NE(g, nullptr);
        return *g;
    }
};

TEST(FluentListenTest, BaumzeileZeigtAufklapperUndAuswahl) {
    Baumbuehne b;
    EXPECT_EQ(b.Glyphe(0).GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilRechts);
    EXPECT_EQ(von(b.Glyphe(0).GetValue(FluentGlyphe::FuellungProperty())), palette(F::TextSekundaer()));
    // Opening goes through the tree and its data node, not through a click on the arrow, so this
    // checks that the glyph follows the state of the node. It is closed again below before row 1
    // is used as "Archiv".
    b.Baum->SetzeOffen(b.Daten->Kinder[0], true);
    b.B->Ruhe();
    EXPECT_EQ(b.Glyphe(0).GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilUnten);
    b.Baum->SetzeOffen(b.Daten->Kinder[0], false);
    b.B->Ruhe();
    EXPECT_EQ(b.Glyphe(0).GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilRechts);

    // The tree marks its rows itself; the row chrome shows that selection.
    b.Baum->Modell().Klicke(1, ModifierKeys::None);
    b.B->Ruhe();
    Border& flaeche = *b.Zeile(1).GetTemplateChild<Border>("PART_Flaeche", true);
    EXPECT_EQ(von(flaeche.GetValue(Border::BackgroundProperty())), palette(F::ZeileGewaehlt()));
    EXPECT_EQ(b.Zeile(1).GetTemplateChild<Border>("PART_Auswahl", true)->Visibility(), Visibility::Visible);
    EXPECT_EQ(b.Zeile(0).GetTemplateChild<Border>("PART_Auswahl", true)->Visibility(), Visibility::Hidden);
}

TEST(FluentListenTest, BaumkaestchenAufDerAkzentzeile) {
    // A theme that paints selected rows in the accent rings the check box in the row text colour.
    auto akzent = test::Mit([](ResourceDictionary& d) {
        Pinsel a;
        // The accent brush is taken from the same dictionary and stored again as the selected row
        // surface, so both keys hold the same brush and the row counts as painted in the accent.
        d.TryGet(F::Akzent(), a);
        d.Setze(F::ZeileGewaehlt(), a);
    });
    struct Fall {
        const char* Name;
        std::shared_ptr<Theme> Thema;
        bool Gewaehlt, Ring;
    };
    // The ring needs both conditions. The second case has the accent theme without a selection,
    // the third a selection without the accent surface, and neither may show it.
    const Fall faelle[] = {
        {"Akzentzeile", akzent, true, true},
        {"Akzent, nicht gewählt", akzent, false, false},
        {"Fluent gewählt", Fluent::Hell(), true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        Baumbuehne b(f.Thema);
        if (f.Gewaehlt) b.Baum->Modell().Klicke(0, ModifierKeys::None);
        b.B->Ruhe();
        EXPECT_EQ(FluentListen::AufAkzent(b.Zeile(0)), f.Ring);
        Border& box = *b.Zeile(0).GetTemplateChild<Border>("PART_Kaestchen", true);
        const double d = f.Ring ? 1 : 0, r = f.Ring ? 5 : 0;
        EXPECT_EQ(box.GetValue(Border::BorderThicknessProperty()), (Thickness{d, d, d, d}));
        EXPECT_EQ(box.GetValue(Border::CornerRadiusProperty()), (CornerRadius{r, r, r, r}));
        // The negative margin makes up for the ring's thickness of 1, so the box inside does not
        // move: on the left -1 + 1 = 0, on the right 3 + 1 = 4, the same as the 0 and 4 without a
        // ring.
        EXPECT_EQ(box.GetValue(FrameworkElement::MarginProperty()),
                  f.Ring ? (Thickness{-1, -1, 3, -1}) : (Thickness{0, 0, 4, 0}));
        if (f.Ring)
            EXPECT_EQ(von(box.GetValue(Border::BorderBrushProperty())), palette(F::ZeileGewaehltText()));
        else
            EXPECT_EQ(box.GetValue(Border::BorderBrushProperty()), nullptr);
    }
}

// ---- expander card and group box ---------------------------------------------------------------

TEST(FluentListenTest, KarteNachRichtungUndZustand) {
    struct Fall {
        const char* Name;
        ExpandDirection Richtung;
        bool Offen;
        Dock Kopfseite;
        CornerRadius Kopfecken;
        GlyphenForm Zeichen;
        Visibility Inhalt;
    };
    const CornerRadius eigen{6, 6, 6, 6};  // the control's own corners show while collapsed
    // While open, the header rounds only the corners away from the content, with a radius of 4
    // that differs from the control's own 6 so the source can be told. Only Up puts the header at
    // the bottom; Right is laid out like Down. The arrow points the way the card will move next:
    // down when a downward card is closed, up when it is open.
    const Fall faelle[] = {
        {"unten offen", ExpandDirection::Down, true, Dock::Top, CornerRadius{4, 4, 0, 0}, GlyphenForm::PfeilOben,
         Visibility::Visible},
        {"unten zu", ExpandDirection::Down, false, Dock::Top, eigen, GlyphenForm::PfeilUnten, Visibility::Collapsed},
        {"oben offen", ExpandDirection::Up, true, Dock::Bottom, CornerRadius{0, 0, 4, 4}, GlyphenForm::PfeilUnten,
         Visibility::Visible},
        {"oben zu", ExpandDirection::Up, false, Dock::Bottom, eigen, GlyphenForm::PfeilOben, Visibility::Collapsed},
        {"rechts offen", ExpandDirection::Right, true, Dock::Top, CornerRadius{4, 4, 0, 0}, GlyphenForm::PfeilOben,
         Visibility::Visible},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto karte = std::make_shared<Expander>();
        karte->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::string("Erweitert")));
        karte->SetzeContent(Inhalt(std::string("Inhalt")));
        karte->SetValue(Expander::ExpandDirectionProperty(), f.Richtung);
        karte->SetValue(Control::CornerRadiusProperty(), eigen);
        karte->SetzeIsExpanded(f.Offen);
        Eingabebuehne b(karte, false, 240, 200);
        b.Ruhe();
        Border& kopf = *karte->GetTemplateChild<Border>("PART_Kopfzeile", true);
        // Header and content lie under the focus frame.
        Border& inhalt = kind<Border>(kind<DockPanel>(*karte->Vorlagenwurzel(), 0), 1);
        const bool oben = f.Richtung == ExpandDirection::Up;
        EXPECT_EQ(DockPanel::GetDock(&kopf), f.Kopfseite);
        EXPECT_EQ(kopf.GetValue(Border::CornerRadiusProperty()), f.Kopfecken);
        EXPECT_EQ(kopf.Lage().Height, 48);
        EXPECT_EQ(kind<FluentGlyphe>(kind<DockPanel>(kopf, 0), 0).GetValue(FluentGlyphe::FormProperty()), f.Zeichen);
        // The sides run left, top, right, bottom. The content drops its line where it meets the
        // header, at the bottom when opening upwards and at the top otherwise.
        EXPECT_EQ(inhalt.GetValue(Border::BorderThicknessProperty()),
                  oben ? (Thickness{1, 1, 1, 0}) : (Thickness{1, 0, 1, 1}));
        // Content rounds the corners the open header leaves square. This is expected in the
        // collapsed cases too, so these corners depend on the direction alone.
        EXPECT_EQ(inhalt.GetValue(Border::CornerRadiusProperty()),
                  oben ? (CornerRadius{4, 4, 0, 0}) : (CornerRadius{0, 0, 4, 4}));
        EXPECT_EQ(von(inhalt.GetValue(Border::BackgroundProperty())), palette(F::AltFlaeche()));
        EXPECT_EQ(inhalt.Visibility(), f.Inhalt);
        // Opening upwards, the header lies below the content.
        if (f.Offen) {
            // Compared only while open, since collapsed content takes up no room. The offset is
            // measured from content to header, so it is positive for Up and negative for Down and
            // Right.
            EXPECT_EQ(versatz(kopf, inhalt).Y > 0, oben);
        }
    }

    auto gruppe = std::make_shared<GroupBox>();
    gruppe->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::string("Konto")));
    Eingabebuehne b(gruppe, false, 240, 120);
    // The first child of the root carries the header text, and 600 is the semi-bold weight.
    EXPECT_EQ(kind<FrameworkElement>(*gruppe->Vorlagenwurzel(), 0).GetValue(TextElement::FontWeightProperty()), 600);
}

// ---- menu items --------------------------------------------------------------------------------

// A menu bar with "Datei" (Öffnen with a gesture, Schließen) and "Hilfe".
struct Menuebuehne {
    std::shared_ptr<Menu> Leiste = std::make_shared<Menu>();
    std::shared_ptr<MenuItem> Datei = eintrag("_Datei"), Hilfe = eintrag("_Hilfe"), Oeffnen = eintrag("Öffnen"),
                              Schliessen = eintrag("Schließen");
    std::unique_ptr<Eingabebuehne> B;

    static std::shared_ptr<MenuItem> eintrag(const char* kopf) {
        auto i = std::make_shared<MenuItem>();
        i->SetzeHeader(Inhalt(std::string(kopf)));
        return i;
    }
    Menuebuehne() {
        Oeffnen->SetValue(MenuItem::InputGestureTextProperty(), std::optional<std::string>("Strg+O"));
        // The entries are cast to UIElement so that they are added as elements and not as text.
        // The loop copies only the pointers, so the members remain the very entries shown in the
        // menu.
        for (const auto& i : {Oeffnen, Schliessen}) Datei->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(i)));
        for (const auto& i : {Datei, Hilfe}) Leiste->Items().Add(Inhalt(std::static_pointer_cast<UIElement>(i)));
        Leiste->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        Leiste->SetValue(FrameworkElement::ThemeProperty(), mitGewaehltText());
        B = std::make_unique<Eingabebuehne>(Leiste, false, 300, 200);
        B->Ruhe();
    }
    // The surface is the first child of the template root and Reihe is the single child inside
    // that surface. Both bar headers and submenu rows are read through this pair, so the two
    // templates must share this nesting.
    static Border& Flaeche(MenuItem& i) { return kind<Border>(*i.Vorlagenwurzel(), 0); }
    static FrameworkElement& Reihe(MenuItem& i) { return dynamic_cast<FrameworkElement&>(*Flaeche(i).Child()); }
};

// The steps build on each other: the submenu opened for "Datei" stays open, and the checks on its
// rows and frame further down rely on that.
TEST(FluentListenTest, MenueeintragNachRolleUndZustand) {
    Menuebuehne b;
    EXPECT_EQ(Menuebuehne::Flaeche(*b.Datei).Margin(), (Thickness{2, 0, 2, 0}));
    EXPECT_EQ(von(Menuebuehne::Flaeche(*b.Hilfe).GetValue(Border::BackgroundProperty())), (Color{0, 255, 255, 255}));

    // An open menu bar header keeps its selected surface with the pointer elsewhere.
    b.Datei->SetzeSubmenuOffen(true);
    // Moves the pointer off the menu so that the colour expected below can come only from the open
    // state, although it is the colour of a selected row under the pointer.
    b.B->Verlasse();
    b.B->Ruhe();
    EXPECT_EQ(von(Menuebuehne::Flaeche(*b.Datei).GetValue(Border::BackgroundProperty())),
              palette(F::ZeileGewaehltUeber()));
    EXPECT_EQ(von(Menuebuehne::Reihe(*b.Datei).GetValue(Control::ForegroundProperty())), Gewaehlttext);

    // Submenu rows: their own margin, the gesture in the secondary text colour, a 120 wide frame.
    EXPECT_EQ(Menuebuehne::Flaeche(*b.Oeffnen).Margin(), (Thickness{4, 2, 4, 2}));
    TextBlock* geste = nullptr;
    auto& reihe = dynamic_cast<Panel&>(Menuebuehne::Reihe(*b.Oeffnen));
    // Picks the gesture by type because it has no part name. The last text block among the row's
    // children wins, so another one added after it would be taken instead.
    for (int i = 0; i < reihe.Children().Count(); ++i)
        if (auto* t = dynamic_cast<TextBlock*>(reihe.Children().Item(i))) geste = t;
    ASSERT_NE(geste, nullptr);
    EXPECT_EQ(geste->Text(), "Strg+O");
    EXPECT_EQ(von(geste->GetValue(TextBlock::ForegroundProperty())), palette(F::TextSekundaer()));
    EXPECT_EQ(von(Menuebuehne::Reihe(*b.Oeffnen).GetValue(Control::ForegroundProperty())), palette(F::TextPrimaer()));
    Border& rahmen = dynamic_cast<Border&>(*b.Datei->Klappteil()->NamensInhalt());
    EXPECT_EQ(rahmen.GetValue(FrameworkElement::MinWidthProperty()), 120);
    EXPECT_EQ(von(rahmen.GetValue(Border::BackgroundProperty())), palette(F::KlappFlaeche()));

    // Under the pointer a sub item lights up; disabled it stays transparent in the disabled text colour.
    b.B->Zeige(*b.Oeffnen);
    EXPECT_EQ(von(Menuebuehne::Flaeche(*b.Oeffnen).GetValue(Border::BackgroundProperty())), palette(F::ZeileUeber()));
    b.Schliessen->SetValue(UIElement::IsEnabledProperty(), false);
    b.B->Zeige(*b.Schliessen);
    // A disabled entry keeps a brush with alpha 0, unlike a disabled list row, which has none.
    EXPECT_EQ(von(Menuebuehne::Flaeche(*b.Schliessen).GetValue(Border::BackgroundProperty())),
              (Color{0, 255, 255, 255}));
    EXPECT_EQ(von(Menuebuehne::Reihe(*b.Schliessen).GetValue(Control::ForegroundProperty())), palette(F::TextAus()));
}

}  // namespace
}  // namespace orvane::ui
