// The list looks' shared pieces: the styles and their registration, the value rules, the row
// chrome of list and tree rows, the tree row itself and the drop-down surface. The field, tab,
// card, group and menu templates are in FluentListenFelder.cpp.

#include "ui/theme/FluentListen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ComboBoxItem.h"
#include "ui/controls/ContextMenu.h"
#include "ui/controls/Expander.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/Menu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Selector.h"
#include "ui/controls/Separator.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/TabItem.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/TreeView.h"
#include "ui/controls/TreeViewItem.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Vorlagenwerte.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using W = Vorlagenwerte;
using fluentlisten::Binde;
using fluentlisten::Rechnung;
using fluentlisten::Thema;
using Pinsel = std::shared_ptr<Brush>;
using Vorlagenzeiger = std::shared_ptr<const ControlTemplate>;

// What the row surface and the marker follow.
const auto& zeilen() {
    // Zeilenflaeche and the marker's visibility are computed again when one of these changes.
    // List, combo box and tree rows keep their state in different properties, so the list joins
    // them and one Eintrag serves all three. A new condition in Zeilenflaeche needs its property
    // here as well.
    static const auto liste = std::make_tuple(UIElement::IsPointerOverProperty(), UIElement::IsFocusedProperty(),
                                              UIElement::IsEnabledProperty(), Selector::IsSelectedProperty(),
                                              ComboBoxItem::IsHighlightedProperty(), TreeViewItem::IsSelectedProperty(),
                                              MenuItem::IsSubmenuOpenProperty());
    return liste;
}

// What the row text and the tree row's check box follow.
const auto& texte() {
    // Foreground is listed because Zeilentext returns it for rows that are not selected. The
    // pointer is left out: neither Zeilentext nor AufAkzent reads it.
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), Selector::IsSelectedProperty(),
                                              TreeViewItem::IsSelectedProperty(), Control::ForegroundProperty(),
                                              ComboBoxItem::IsHighlightedProperty());
    return liste;
}

// Fits a builder that needs only the context to the two-argument form of ControlTemplate::Fuer and
// drops the control. The parameter is a plain function pointer that does not depend on T, so a
// lambda without captures converts to it; one with captures would not compile.
template <class T>
Vorlagenzeiger fuer(std::shared_ptr<FrameworkElement> (*baue)(VorlagenKontext&)) {
    return ControlTemplate::Fuer<T>(std::function<std::shared_ptr<FrameworkElement>(T&, VorlagenKontext&)>(
        [baue](T&, VorlagenKontext& k) { return baue(k); }));
}

// Vorlage() indexes this array with the enum value, so the entries must stand in the order of
// Vorlagenart: Karte is 4 and finds the Expander builder. An eighth entry without a larger
// Vorlagen fails to compile, but a missing one would leave a null pointer at the end unnoticed.
const std::array<Vorlagenzeiger, FluentListen::Vorlagen>& vorlagen() {
    static const std::array<Vorlagenzeiger, FluentListen::Vorlagen> v{
        fuer<ListBoxItem>([](VorlagenKontext& k) { return FluentListen::Eintrag(k, ListBoxItem::Zeile(&k)); }),
        fuer<TreeViewItem>(&FluentListen::Baumeintrag),
        fuer<ComboBox>(&FluentListen::Klappfeld),
        fuer<TabItem>(&FluentListen::Reiter),
        fuer<Expander>(&FluentListen::Karte),
        fuer<GroupBox>(&FluentListen::Gruppe),
        fuer<MenuItem>(&FluentListen::MenueEintrag),
    };
    return v;
}

Vorlagenzeiger vorlage(FluentListen::Vorlagenart art) { return FluentListen::Vorlage(art); }

// Hands the same pointer back, so sealing and storing fit in one expression. Each style below
// makes all its Setze calls before it comes here.
std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> s) {
    s->Versiegle();
    return s;
}

Style& inhaltLinksMittig(Style& s) {
    return s.Setze(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Left)
        .Setze(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);
}

// The styles in registration order.
const std::vector<std::shared_ptr<Style>>& stile() {
    // Built by one call of the lambda on first use and kept from then on. Fetching a template from
    // in here initialises vorlagen(), which must not call stile() in turn: that would re-enter a
    // static still being initialised.
    static const auto s = [] {
        using A = FluentListen::Vorlagenart;
        // Thickness runs left, top, right, bottom: 2 above and below, nothing at the sides.
        const Thickness senkrecht2{0, 2, 0, 2};
        std::vector<std::shared_ptr<Style>> st;

        auto liste = std::make_shared<Style>(&ListBox::Klasse());
        liste->Setze(Control::ForegroundProperty(), F::TextPrimaer()).Setze(Control::PaddingProperty(), senkrecht2);
        st.push_back(versiegelt(liste));

        auto eintrag = std::make_shared<Style>(&ListBoxItem::Klasse());
        eintrag->Setze(Control::TemplateProperty(), vorlage(A::Listeneintrag))
            .Setze(Control::PaddingProperty(), M::ZeileAbstand())
            .Setze(Control::CornerRadiusProperty(), M::ZeileRadius())
            .Setze(FrameworkElement::MinHeightProperty(), M::ZeileHoehe());
        inhaltLinksMittig(*eintrag);
        st.push_back(versiegelt(eintrag));

        auto feld = std::make_shared<Style>(&ComboBox::Klasse());
        // The background set here is only the field's resting colour. Feldflaeche returns it last,
        // after the disabled, open and pointer states, which take their brushes from the theme.
        feld->Setze(Control::TemplateProperty(), vorlage(A::Klappfeld))
            .Setze(Control::BackgroundProperty(), F::Flaeche())
            .Setze(Control::ForegroundProperty(), F::TextPrimaer())
            .Setze(Control::PaddingProperty(), M::Innenabstand())
            .Setze(Control::CornerRadiusProperty(), M::Eckenradius())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(FrameworkElement::MinHeightProperty(), M::Schaltflaechenhoehe())
            .Setze(FrameworkElement::MinWidthProperty(), 64.0)
            .Setze(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left)
            .Setze(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
        inhaltLinksMittig(*feld);
        st.push_back(versiegelt(feld));

        auto baum = std::make_shared<Style>(&TreeView::Klasse());
        baum->Setze(Control::ForegroundProperty(), F::TextPrimaer())
            .Setze(TreeView::EinrueckungProperty(), M::Einrueckung())
            .Setze(Control::PaddingProperty(), senkrecht2);
        st.push_back(versiegelt(baum));

        auto knoten = std::make_shared<Style>(&TreeViewItem::Klasse());
        // Sets no foreground, like the list row style above: Zeilentext passes on whatever
        // Foreground the control has until the row is selected.
        knoten->Setze(Control::TemplateProperty(), vorlage(A::Baumeintrag))
            .Setze(Control::PaddingProperty(), M::BaumAbstand())
            .Setze(Control::CornerRadiusProperty(), M::ZeileRadius())
            .Setze(FrameworkElement::MinHeightProperty(), M::ZeileHoehe())
            .Setze(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);
        st.push_back(versiegelt(knoten));

        auto reiterleiste = std::make_shared<Style>(&TabControl::Klasse());
        reiterleiste->Setze(Control::BackgroundProperty(), F::Flaeche())
            .Setze(Control::BorderBrushProperty(), F::Trennlinie())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(Control::CornerRadiusProperty(), ui::CornerRadius{4, 4, 4, 4})
            .Setze(Control::PaddingProperty(), Thickness{12, 12, 12, 12})
            .Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.push_back(versiegelt(reiterleiste));

        auto reiter = std::make_shared<Style>(&TabItem::Klasse());
        // Reiter turns this padding into the header's margin. The 9 at the bottom leaves room
        // under the text for the selection stroke, 3 thick by default, when the strip is on top.
        reiter->Setze(Control::TemplateProperty(), vorlage(A::Reiter))
            .Setze(Control::PaddingProperty(), Thickness{12, 6, 12, 9})
            .Setze(Control::CornerRadiusProperty(), M::ZeileRadius())
            .Setze(FrameworkElement::MinHeightProperty(), M::ReiterHoehe());
        st.push_back(versiegelt(reiter));

        auto karte = std::make_shared<Style>(&Expander::Klasse());
        // The corners of 4 and the edge of 1 match the fixed numbers Karte uses for the opened
        // header and its content; change them together.
        karte->Setze(Control::TemplateProperty(), vorlage(A::Karte))
            .Setze(Control::BackgroundProperty(), F::Flaeche())
            .Setze(Control::BorderBrushProperty(), F::Rand())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(Control::CornerRadiusProperty(), ui::CornerRadius{4, 4, 4, 4})
            .Setze(Control::PaddingProperty(), Thickness{16, 16, 16, 16})
            .Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.push_back(versiegelt(karte));

        auto gruppe = std::make_shared<Style>(&GroupBox::Klasse());
        gruppe->Setze(Control::TemplateProperty(), vorlage(A::Gruppe))
            .Setze(Control::BorderBrushProperty(), F::Trennlinie())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(Control::CornerRadiusProperty(), ui::CornerRadius{4, 4, 4, 4})
            .Setze(Control::PaddingProperty(), Thickness{12, 12, 12, 12})
            .Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.push_back(versiegelt(gruppe));

        // The menu bar takes the focus itself (Tab): its bar under the theme's focus frame.
        static const auto leiste =
            ControlTemplate::Fuer<Menu>([](Menu&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
                return FluentVorlagen::MitFokusrahmen(k, Menu::Leiste(&k));
            });
        auto menue = std::make_shared<Style>(&Menu::Klasse());
        // This template lives in the local static above and has no Vorlagenart, so Vorlage() does
        // not hand it out.
        menue->Setze(Control::TemplateProperty(), leiste)
            .Setze(Control::ForegroundProperty(), F::TextPrimaer())
            .Setze(Control::PaddingProperty(), Thickness{4, 2, 4, 2});
        st.push_back(versiegelt(menue));

        auto kontext = std::make_shared<Style>(&ContextMenu::Klasse());
        // Surface, edge, corners and padding use the same keys as Flyout, and 120 is also the
        // minimum width MenueEintrag gives its submenu, so context menus and submenus look alike.
        kontext->Setze(Control::BackgroundProperty(), F::KlappFlaeche())
            .Setze(Control::BorderBrushProperty(), F::KlappRand())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(Control::CornerRadiusProperty(), M::KlappRadius())
            .Setze(Control::PaddingProperty(), M::KlappAbstand())
            .Setze(FrameworkElement::MinWidthProperty(), 120.0)
            .Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.push_back(versiegelt(kontext));

        auto punkt = std::make_shared<Style>(&MenuItem::Klasse());
        punkt->Setze(Control::TemplateProperty(), vorlage(A::Menueeintrag))
            .Setze(Control::PaddingProperty(), M::MenueAbstand())
            .Setze(Control::CornerRadiusProperty(), M::ZeileRadius())
            .Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.push_back(versiegelt(punkt));

        auto trenner = std::make_shared<Style>(&Separator::Klasse());
        trenner->Setze(Control::BackgroundProperty(), F::Trennlinie()).Setze(Control::PaddingProperty(), senkrecht2);
        st.push_back(versiegelt(trenner));
        return st;
    }();
    return s;
}

// Four values by the drop-down rule: all usable or all defaults, each capped.
std::array<double, 4> vierWerte(std::array<double, 4> wert, std::array<double, 4> vorgabe) {
    // All four are checked before any is capped, because std::min would turn infinity into the
    // limit and let it pass. With defaults of 8, {4, 4, -1, 4} gives {8, 8, 8, 8}, not a mix,
    // while {2000, 4, 4, 4} gives {1000, 4, 4, 4}. The defaults themselves are returned uncapped.
    for (double x : wert)
        if (!FluentListen::Brauchbar(x)) return vorgabe;
    for (double& x : wert) x = std::min(x, W::Obergrenze);
    return wert;
}

}  // namespace

// ---- registry ----------------------------------------------------------------------------------

void FluentListen::Trage(Theme& theme) {
    // Each theme receives the same Style objects, so a change to one of them would reach every
    // theme that was filled here.
    for (const auto& stil : stile()) theme.SetzeStil(stil->TargetType(), stil);
}

std::shared_ptr<const ControlTemplate> FluentListen::Vorlage(Vorlagenart art) {
    // An enum with a fixed int type can hold any int after a cast, so the range is checked at run
    // time: -1 and 7 both throw. The check works on the signed value, since -1 as std::size_t
    // would be a huge index.
    const int i = static_cast<int>(art);
    if (i < 0 || i >= Vorlagen)
        throw plattform::ArgumentFehler("Es gibt keine Listenvorlage " + std::to_string(i) + ".", "art");
    return vorlagen()[static_cast<std::size_t>(i)];
}

// The resting surface of rows, tabs and menu items. Callers get a reference to one static brush,
// so they all share the same object.
const std::shared_ptr<Brush>& FluentListen::Durchsichtig() {
    static const std::shared_ptr<Brush> p = Gestalt::Pinsel(0x00FFFFFF);
    return p;
}

// ---- value rules -------------------------------------------------------------------------------

bool FluentListen::Brauchbar(double x) { return std::isfinite(x) && x >= 0; }

// The defaults run clockwise from the top left: top left, top right, bottom right, bottom left.
// Reading the resource and building the result must both keep that order, or corners swap places.
CornerRadius FluentListen::Radius(const FrameworkElement& e, const Radiusschluessel& k, double a, double b, double c,
                                  double d) {
    ui::CornerRadius r;
    const std::array<double, 4> vorgabe{a, b, c, d};
    const auto w =
        e.TryFindResource(k, r) ? vierWerte({r.TopLeft, r.TopRight, r.BottomRight, r.BottomLeft}, vorgabe) : vorgabe;
    return ui::CornerRadius{w[0], w[1], w[2], w[3]};
}

// Here the order is left, top, right, bottom, unlike the corners in Radius. Flyout's defaults 0,
// 2, 0, 2 therefore mean 2 above and below. A resource of {0, 5, 0, NaN} yields those defaults in
// full; the valid 5 is dropped too.
Thickness FluentListen::Abstand(const FrameworkElement& e, const Dickeschluessel& k, double a, double b, double c,
                                double d) {
    Thickness t;
    const std::array<double, 4> vorgabe{a, b, c, d};
    const auto w = e.TryFindResource(k, t) ? vierWerte({t.Left, t.Top, t.Right, t.Bottom}, vorgabe) : vorgabe;
    return Thickness{w[0], w[1], w[2], w[3]};
}

bool FluentListen::Gewaehlt(const Control& c) {
    // Tree rows carry their selection themselves; the tree view does not mark them in a selector.
    if (dynamic_cast<const TreeViewItem*>(&c) != nullptr && c.GetValue(TreeViewItem::IsSelectedProperty())) return true;
    // Reached by tree rows as well when their own flag is off, so either property is enough to
    // count as selected.
    return c.GetValue(Selector::IsSelectedProperty());
}

bool FluentListen::Hervorgehoben(const Control& c) { return c.IsPointerOver(); }

// Compares colour values, not brush objects or keys, so two separate solid brushes of one colour
// match, and a gradient on either side gives false. The pointer plays no part: a selected row
// under the pointer is painted with ZeileGewaehltUeber, but the test still uses ZeileGewaehlt, so
// the check box ring does not come and go as the pointer moves.
bool FluentListen::AufAkzent(const Control& c) {
    if (!c.IsEnabled() || !Gewaehlt(c)) return false;
    const auto* gewaehlt = dynamic_cast<const SolidColorBrush*>(W::Farbe(c, F::ZeileGewaehlt()).get());
    const auto* akzent = dynamic_cast<const SolidColorBrush*>(W::Farbe(c, F::Akzent()).get());
    return gewaehlt != nullptr && akzent != nullptr && gewaehlt->Color == akzent->Color;
}

// Disabled is tested first, so a disabled row has no surface even when selected. Selection comes
// before the pointer because a selected row under the pointer has a brush of its own.
std::shared_ptr<Brush> FluentListen::Zeilenflaeche(const Control& c) {
    if (!c.IsEnabled()) return nullptr;
    if (Gewaehlt(c)) return W::Farbe(c, Hervorgehoben(c) ? F::ZeileGewaehltUeber() : F::ZeileGewaehlt());
    if (Hervorgehoben(c)) return W::Farbe(c, F::ZeileUeber());
    return Durchsichtig();
}

// A disabled row keeps its ordinary foreground even when selected. Zeilenflaeche paints nothing
// behind it, so the colour meant for the selected surface would stand on the bare background.
std::shared_ptr<Brush> FluentListen::Zeilentext(const Control& c) {
    if (c.IsEnabled() && Gewaehlt(c)) return W::Farbe(c, F::ZeileGewaehltText());
    return c.GetValue(Control::ForegroundProperty());
}

// A width of 0 means the theme draws no marker: Eintrag then hides it, and the tab stroke loses
// its fixed length and stretches along the whole tab.
double FluentListen::MarkeBreite(const FrameworkElement& e) { return W::Mass(e, M::MarkeBreite(), 3); }

double FluentListen::MarkeHoehe(const FrameworkElement& e) { return W::Mass(e, M::MarkeHoehe(), 16); }

// ---- row chrome and tree row -------------------------------------------------------------------

std::shared_ptr<FrameworkElement> FluentListen::Eintrag(VorlagenKontext& k, std::shared_ptr<FrameworkElement> zeile) {
    // Checked before the context is touched, so a rejected call registers no parts.
    if (!zeile) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "zeile");
    auto flaeche = k.Teil("PART_Flaeche", std::make_shared<Border>());
    flaeche->SetValue(FrameworkElement::MarginProperty(), Thickness{4, 2, 4, 2});
    k.Binde(flaeche.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    // Only the surface is given the brush transition; the row text further down changes without
    // one.
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>(&Zeilenflaeche), zeilen(),
                  W::Pinseluebergang());

    auto marke = k.Teil("PART_Auswahl", std::make_shared<Border>());
    marke->SetValue(FrameworkElement::MarginProperty(), Thickness{4, 0, 0, 0});
    marke->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    marke->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // Thema() takes the place of a property list wherever a rule reads no property of the control,
    // only theme resources or nothing at all.
    Binde<double>(k, marke.get(), FrameworkElement::WidthProperty(), Rechnung<double>(&MarkeBreite), Thema());
    Binde<double>(k, marke.get(), FrameworkElement::HeightProperty(), Rechnung<double>(&MarkeHoehe), Thema());
    Binde<ui::CornerRadius>(k, marke.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                // Half the width rounds the ends fully: 3 wide gives corners of
                                // 1.5.
                                const double r = MarkeBreite(c) / 2;
                                return ui::CornerRadius{r, r, r, r};
                            }),
                            Thema());
    Binde<Pinsel>(k, marke.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::ZeileMarke()); }), Thema());
    // Hidden, never collapsed: a row keeps its layout whether or not it shows the marker.
    Binde<Visibility>(k, marke.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          // IsEnabled is not asked, so a disabled selected row still shows its
                          // marker although it has no surface.
                          return Gewaehlt(c) && MarkeBreite(c) > 0 ? Visibility::Visible : Visibility::Hidden;
                      }),
                      zeilen());

    // The same margin as the surface, which keeps the row's content exactly on top of it.
    zeile->SetValue(FrameworkElement::MarginProperty(), Thickness{4, 2, 4, 2});
    // The row's own builder binds its background to the control's; the surface shows instead.
    if (auto* rand = dynamic_cast<Border*>(zeile.get()))
        Binde<Pinsel>(k, rand, Border::BackgroundProperty(), Rechnung<Pinsel>([](Control&) { return Pinsel{}; }),
                      Thema());
    Binde<Pinsel>(k, zeile.get(), Control::ForegroundProperty(), Rechnung<Pinsel>(&Zeilentext), texte());

    auto wurzel = std::make_shared<Grid>();
    // All four children share the one cell of the grid and are stacked in the order they are
    // added, so the surface has to come first and the focus frame last.
    wurzel->FuegeHinzu(flaeche);
    wurzel->FuegeHinzu(marke);
    wurzel->FuegeHinzu(zeile);
    // Inside the row: a list's viewport clips whatever lies outside its first and last rows.
    wurzel->FuegeHinzu(FluentVorlagen::Fokusrahmen(k, true));
    return wurzel;
}

// Only the arrow and the check box are made here. Eintrag adds surface, marker and focus frame, so
// tree rows react to selection and pointer by the same rules as list rows.
std::shared_ptr<FrameworkElement> FluentListen::Baumeintrag(VorlagenKontext& k) {
    auto glyphe = std::make_shared<FluentGlyphe>();
    glyphe->SetValue(FrameworkElement::WidthProperty(), 12.0);
    glyphe->SetValue(FrameworkElement::HeightProperty(), 12.0);
    Binde<GlyphenForm>(k, glyphe.get(), FluentGlyphe::FormProperty(), Rechnung<GlyphenForm>([](Control& c) {
                           return c.GetValue(TreeViewItem::IsExpandedProperty()) ? GlyphenForm::PfeilUnten
                                                                                 : GlyphenForm::PfeilRechts;
                       }),
                       std::make_tuple(TreeViewItem::IsExpandedProperty()));
    Binde<Pinsel>(k, glyphe.get(), FluentGlyphe::FuellungProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::TextSekundaer()); }), Thema());

    auto haken = std::make_shared<ToggleButton>();
    haken->AutomationDaten().SetzeRolle(AutomationRolle::Kontrollkaestchen);
    auto kaestchen = TreeViewItem::Kaestchen(&k, haken);
    auto* box = dynamic_cast<Border*>(kaestchen.get());
    // The bindings below set Border properties. Any other element from Kaestchen stops the build
    // here instead of leaving a null pointer to be used.
    if (box == nullptr) throw plattform::UngueltigeOperation("Das Kästchen einer Baumzeile ist kein Rand.");
    // On a row painted in the accent the box gets a ring in the row's text colour.
    Binde<Pinsel>(k, box, Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      // This brush and the thickness, corners and margin below all ask AufAkzent
                      // and follow texte(), so the ring appears and disappears as a whole.
                      return AufAkzent(c) ? W::Farbe(c, F::ZeileGewaehltText()) : nullptr;
                  }),
                  texte());
    Binde<Thickness>(k, box, Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         return AufAkzent(c) ? Thickness{1, 1, 1, 1} : Thickness{};
                     }),
                     texte());
    Binde<ui::CornerRadius>(k, box, Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                return AufAkzent(c) ? ui::CornerRadius{5, 5, 5, 5} : ui::CornerRadius{};
                            }),
                            texte());
    Binde<Thickness>(k, box, FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         // Cancels the space the ring takes, so the box does not move. With the
                         // ring, left is -1 + 1 = 0 and right is 1 + 3 = 4; without it they are 0
                         // and 4. Above and below, -1 + 1 is 0 again. A thicker ring needs other
                         // margins.
                         return AufAkzent(c) ? Thickness{-1, -1, 3, -1} : Thickness{0, 0, 4, 0};
                     }),
                     texte());
    return Eintrag(k, TreeViewItem::Zeile(&k, glyphe, {kaestchen}));
}

// Returns the frame without a child; the Klappe functions of ComboBox and MenuItem receive it to
// build their popups. Klappfeld passes 0 as the minimum width, MenueEintrag 120. Corners and
// padding are looked up on the templated control, with 8 all round and 2 above and below as the
// fallback.
std::shared_ptr<Border> FluentListen::Flyout(VorlagenKontext& k, double mindestbreite) {
    auto rahmen = std::make_shared<Border>();
    rahmen->SetValue(Border::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
    rahmen->SetValue(FrameworkElement::MinWidthProperty(), mindestbreite);
    Binde<ui::CornerRadius>(
        k, rahmen.get(), Border::CornerRadiusProperty(),
        Rechnung<ui::CornerRadius>([](Control& c) { return Radius(c, M::KlappRadius(), 8, 8, 8, 8); }), Thema());
    Binde<Thickness>(k, rahmen.get(), Border::PaddingProperty(),
                     Rechnung<Thickness>([](Control& c) { return Abstand(c, M::KlappAbstand(), 0, 2, 0, 2); }),
                     Thema());
    Binde<Pinsel>(k, rahmen.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::KlappFlaeche()); }), Thema());
    Binde<Pinsel>(k, rahmen.get(), Border::BorderBrushProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::KlappRand()); }), Thema());
    return rahmen;
}

}  // namespace orvane::ui
