// The list looks of single controls: the combo box field, the tab item with its selection stroke,
// the expander card, the group box and the menu item with its submenu frame.

#include <cmath>
#include <limits>

#include "ui/controls/Border.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/Expander.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Popup.h"
#include "ui/controls/TabItem.h"
#include "ui/controls/TextBlock.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentListen.h"
#include "ui/theme/FluentRand.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Vorlagenwerte.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using W = Vorlagenwerte;
using L = FluentListen;
using fluentlisten::Binde;
using fluentlisten::Rechnung;
using fluentlisten::Thema;
using Pinsel = std::shared_ptr<Brush>;

// Not a number stands for "no size set", which leaves the extent to the alignment. It is unequal
// even to itself, so entlang has to test it with std::isnan.
constexpr double Frei = std::numeric_limits<double>::quiet_NaN();

// Exactly the four properties Feldflaeche reads. Background is among them because the resting
// field returns it, so a new background on the combo box shows at once.
const auto& feld() {
    static const auto liste = std::make_tuple(UIElement::IsPointerOverProperty(), UIElement::IsEnabledProperty(),
                                              ComboBox::IsDropDownOpenProperty(), Control::BackgroundProperty());
    return liste;
}

// Shared by the tab's surface and its text. Only the surface reacts to the pointer, but one list
// keeps both in step on selection and enabling.
const auto& reiter() {
    static const auto liste = std::make_tuple(UIElement::IsPointerOverProperty(), Selector::IsSelectedProperty(),
                                              UIElement::IsEnabledProperty());
    return liste;
}

// The stroke follows where the strip runs and whether the tab is selected.
const auto& strich() {
    static const auto liste = std::make_tuple(TabItem::TabStripPlacementProperty(), Selector::IsSelectedProperty());
    return liste;
}

// For the arrow and the header's corners. CornerRadius matters only while the card is closed, when
// the header takes the control's own corners.
const auto& karte() {
    static const auto liste = std::make_tuple(Expander::IsExpandedProperty(), Expander::ExpandDirectionProperty(),
                                              Control::CornerRadiusProperty());
    return liste;
}

// For the header's docking side and the content's edge and corners, which depend on the direction
// alone and not on whether the card is open.
const auto& richtung() {
    static const auto liste = std::make_tuple(Expander::ExpandDirectionProperty());
    return liste;
}

// The menu surface follows the pointer as well as the menu's own states.
const auto& menueflaeche() {
    static const auto liste =
        std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                        UIElement::IsFocusedProperty(), MenuItem::IsSubmenuOpenProperty(), MenuItem::RoleProperty());
    return liste;
}

// Has no pointer entry, unlike the surface's list: MenueTextFarbe gives the same colour with and
// without the pointer.
const auto& menuetext() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsFocusedProperty(),
                                              MenuItem::IsSubmenuOpenProperty(), MenuItem::RoleProperty());
    return liste;
}

const auto& rolle() {
    static const auto liste = std::make_tuple(MenuItem::RoleProperty());
    return liste;
}

Pinsel farbe(const Control& c, const Pinselschluessel& k) { return W::Farbe(c, k); }

// Gives back the pointer in its own type, so creating and sizing fit in one line. The horizontal
// place is left to the caller. The menu's check mark does not come through here, as it is 16 wide
// and high.
template <class E>
std::shared_ptr<E> glyphe12(std::shared_ptr<E> g) {
    g->SetValue(FrameworkElement::WidthProperty(), 12.0);
    g->SetValue(FrameworkElement::HeightProperty(), 12.0);
    g->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    return g;
}

TabStripPlacement lage(const Control& c) { return c.GetValue(TabItem::TabStripPlacementProperty()); }

// A strip on the left or right runs from top to bottom; any other placement counts as horizontal.
bool senkrecht(const Control& c) {
    const TabStripPlacement l = lage(c);
    return l == TabStripPlacement::Left || l == TabStripPlacement::Right;
}

// The stroke's length along the strip: stretched when the theme draws no row marker.
double laenge(const Control& c) { return L::MarkeBreite(c) > 0 ? L::MarkeHoehe(c) : Frei; }

// The stroke spans the whole tab along the strip when it has no length of its own (or no
// thickness); centring a stroke without a length would shrink it to nothing.
bool entlang(const Control& c) { return std::isnan(laenge(c)) || L::Strich(c) <= 0; }

// A menu bar entry with its menu open. It is painted like a selected row, while an open entry
// inside a submenu only gets the pointer colour.
bool offenerKopf(const MenuItem& m) { return m.Role() == MenuItemRole::BarHeader && m.IsSubmenuOpen(); }

// Both kinds of entry inside a submenu, with or without a further submenu of their own.
bool imUntermenue(const MenuItem& m) {
    return m.Role() == MenuItemRole::SubItem || m.Role() == MenuItemRole::SubHeader;
}

}  // namespace

// ---- value rules -------------------------------------------------------------------------------

std::shared_ptr<Brush> FluentListen::Feldflaeche(const Control& c) {
    // The first match wins: disabled, open, under the pointer, resting. While the drop-down is
    // open the field stays in its pressed colour, wherever the pointer is.
    if (!c.IsEnabled()) return farbe(c, F::FlaecheAus());
    if (c.GetValue(ComboBox::IsDropDownOpenProperty())) return farbe(c, F::FlaecheGedrueckt());
    if (Hervorgehoben(c)) return farbe(c, F::FlaecheUeber());
    return c.GetValue(Control::BackgroundProperty());
}

// A thickness of 0 is a choice of look, not just a size: the tab then shows its selection with a
// filled surface and matching text instead of a stroke.
double FluentListen::Strich(const FrameworkElement& e) { return W::Mass(e, M::ReiterStrich(), 3); }

std::shared_ptr<Brush> FluentListen::Reiterflaeche(const Control& c) {
    // The fill replaces the stroke, so it is used only when there is none. With a stroke of 3, a
    // selected tab is transparent at rest and takes the pointer colour like any other; with 0 it
    // keeps the selected fill even under the pointer.
    if (c.IsEnabled() && Gewaehlt(c) && Strich(c) <= 0) return farbe(c, F::ZeileGewaehlt());
    if (c.IsEnabled() && Hervorgehoben(c)) return farbe(c, F::ZeileUeber());
    return Durchsichtig();
}

std::shared_ptr<Brush> FluentListen::Reitertext(const Control& c) {
    if (!c.IsEnabled()) return farbe(c, F::TextAus());
    // Has to test the stroke the same way as Reiterflaeche. The selected row's text colour belongs
    // on the filled surface; a tab with a stroke has no such fill and takes the primary text
    // colour.
    if (Gewaehlt(c)) return farbe(c, Strich(c) <= 0 ? F::ZeileGewaehltText() : F::TextPrimaer());
    return farbe(c, F::TextSekundaer());
}

// Closed, the arrow points the way the content will open; open, it points back. Opening downwards
// gives down, then up; opening upwards gives up, then down. Every direction other than Up is
// treated as downwards.
GlyphenForm FluentListen::Kartenzeichen(const Expander& e) {
    const bool oben = e.ExpandDirection() == ExpandDirection::Up;
    if (e.IsExpanded()) return oben ? GlyphenForm::PfeilUnten : GlyphenForm::PfeilOben;
    return oben ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
}

// Tests disabled, open bar entry and focus in the same order as Menueflaeche, so each text colour
// meets its own surface: ZeileGewaehltText on ZeileGewaehltUeber, ZeileFokusText on ZeileFokus.
// Reordering one of the two breaks the pairs. A control that is no menu item skips the open test.
std::shared_ptr<Brush> FluentListen::MenueTextFarbe(const Control& c) {
    const auto* m = dynamic_cast<const MenuItem*>(&c);
    if (!c.IsEnabled()) return farbe(c, F::TextAus());
    if (m != nullptr && offenerKopf(*m)) return farbe(c, F::ZeileGewaehltText());
    if (c.IsFocused()) return farbe(c, F::ZeileFokusText());
    return farbe(c, F::TextPrimaer());
}

std::shared_ptr<Brush> FluentListen::Menueflaeche(const Control& c) {
    const auto* m = dynamic_cast<const MenuItem*>(&c);
    // Transparent here, where a disabled list row gets no brush at all.
    if (!c.IsEnabled()) return Durchsichtig();
    if (m != nullptr && offenerKopf(*m)) return farbe(c, F::ZeileGewaehltUeber());
    if (c.IsFocused()) return farbe(c, F::ZeileFokus());
    // The open submenu counts like the pointer, so an entry stays marked while the pointer has
    // moved on into its submenu.
    if (Hervorgehoben(c) || (m != nullptr && m->IsSubmenuOpen())) return farbe(c, F::ZeileUeber());
    return Durchsichtig();
}

// ---- combo box field ---------------------------------------------------------------------------

std::shared_ptr<FrameworkElement> FluentListen::Klappfeld(VorlagenKontext& k) {
    auto flaeche = k.Teil("PART_Flaeche", std::make_shared<Border>());
    k.Binde(flaeche.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>(&Feldflaeche), feld(),
                  W::Pinseluebergang());

    // The outline is an element of its own above the surface. Its two brushes come from the theme
    // alone, so pointer, opening and disabling change the surface and leave the outline as it is.
    auto ring = std::make_shared<FluentRand>();
    k.Binde(ring.get(), FluentRand::CornerRadiusProperty(), Control::CornerRadiusProperty());
    Binde<Pinsel>(k, ring.get(), FluentRand::RandProperty(),
                  Rechnung<Pinsel>([](Control& c) { return farbe(c, F::Rand()); }), Thema());
    Binde<Pinsel>(k, ring.get(), FluentRand::UntenProperty(),
                  Rechnung<Pinsel>([](Control& c) { return farbe(c, F::RandUnten()); }), Thema());

    auto pfeil = glyphe12(std::make_shared<FluentGlyphe>());
    pfeil->SetValue(FluentGlyphe::FormProperty(), GlyphenForm::PfeilUnten);
    pfeil->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 11, 0});
    DockPanel::SetDock(pfeil.get(), Dock::Right);
    Binde<Pinsel>(k, pfeil.get(), FluentGlyphe::FuellungProperty(), Rechnung<Pinsel>([](Control& c) {
                      return farbe(c, c.IsEnabled() ? F::TextSekundaer() : F::TextAus());
                  }),
                  std::make_tuple(UIElement::IsEnabledProperty()));
    auto box = ComboBox::Box(&k);
    // The field's surface shows through the selection box.
    Binde<Pinsel>(k, box.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control&) { return Pinsel{}; }),
                  Thema());
    auto reihe = std::make_shared<DockPanel>();
    // The arrow goes in before the box: it takes its docked place on the right, and the box, as
    // the last child, fills what is left.
    reihe->FuegeHinzu(pfeil);
    reihe->FuegeHinzu(box);

    auto klappe = ComboBox::Klappe(&k, Flyout(k, 0));
    klappe->SetValue(Popup::VerticalOffsetProperty(), 4.0);

    // Stacked from back to front, so surface and outline lie behind the arrow and the selection
    // box. The focus frame is made without the extra argument that Eintrag passes for rows inside
    // a clipping list.
    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(flaeche);
    wurzel->FuegeHinzu(ring);
    wurzel->FuegeHinzu(reihe);
    wurzel->FuegeHinzu(FluentVorlagen::Fokusrahmen(k));
    wurzel->FuegeHinzu(klappe);
    return wurzel;
}

// ---- tab item ----------------------------------------------------------------------------------

std::shared_ptr<FrameworkElement> FluentListen::Reiter(VorlagenKontext& k) {
    auto flaeche = std::make_shared<Border>();
    k.Binde(flaeche.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>(&Reiterflaeche), reiter(),
                  W::Pinseluebergang());

    auto kopf = HeaderedContentControl::Kopfdarsteller(&k);
    // The padding becomes a margin on the header because the surface is its sibling, not its
    // parent. Surface and stroke therefore reach the tab's edges and only the text is set in.
    k.Binde(kopf.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
    Binde<Pinsel>(k, kopf.get(), Control::ForegroundProperty(), Rechnung<Pinsel>(&Reitertext), reiter(),
                  W::Pinseluebergang());

    // The selection stroke: across a vertical strip it runs along the tab's left or right edge,
    // across a horizontal one along the edge that faces the content.
    auto strecke = std::make_shared<Border>();
    // Width and height swap roles with the strip's direction. With the defaults, a tab in a top
    // strip gets a stroke 16 wide and 3 high, one in a left strip 3 wide and 16 high.
    Binde<double>(k, strecke.get(), FrameworkElement::WidthProperty(),
                  Rechnung<double>([](Control& c) { return senkrecht(c) ? Strich(c) : laenge(c); }), strich());
    Binde<double>(k, strecke.get(), FrameworkElement::HeightProperty(),
                  Rechnung<double>([](Control& c) { return senkrecht(c) ? laenge(c) : Strich(c); }), strich());
    Binde<HorizontalAlignment>(k, strecke.get(), FrameworkElement::HorizontalAlignmentProperty(),
                               Rechnung<HorizontalAlignment>([](Control& c) {
                                   // A vertical strip fixes the side here, and the vertical
                                   // alignment below then places the stroke along that side. For a
                                   // horizontal strip the two exchange tasks.
                                   if (lage(c) == TabStripPlacement::Left) return HorizontalAlignment::Left;
                                   if (lage(c) == TabStripPlacement::Right) return HorizontalAlignment::Right;
                                   // A stroke 16 long is centred under the header. If the theme
                                   // has no row marker, its width is not a number and it stretches
                                   // across the tab.
                                   return entlang(c) ? HorizontalAlignment::Stretch : HorizontalAlignment::Center;
                               }),
                               strich());
    Binde<VerticalAlignment>(k, strecke.get(), FrameworkElement::VerticalAlignmentProperty(),
                             Rechnung<VerticalAlignment>([](Control& c) {
                                 // The tab's lower edge faces the content when the strip is on
                                 // top, its upper edge when the strip is at the bottom.
                                 if (lage(c) == TabStripPlacement::Top) return VerticalAlignment::Bottom;
                                 if (lage(c) == TabStripPlacement::Bottom) return VerticalAlignment::Top;
                                 return entlang(c) ? VerticalAlignment::Stretch : VerticalAlignment::Center;
                             }),
                             strich());
    Binde<ui::CornerRadius>(k, strecke.get(), Border::CornerRadiusProperty(),
                            Rechnung<ui::CornerRadius>([](Control& c) {
                                const double r = Strich(c) / 2;
                                return ui::CornerRadius{r, r, r, r};
                            }),
                            Thema());
    Binde<Pinsel>(k, strecke.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return farbe(c, F::Akzent()); }), Thema());
    Binde<Visibility>(k, strecke.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          // A disabled selected tab keeps its stroke, since only selection and
                          // thickness count. Hidden rather than collapsed, as with the row marker.
                          return Gewaehlt(c) && Strich(c) > 0 ? Visibility::Visible : Visibility::Hidden;
                      }),
                      strich());

    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(flaeche);
    wurzel->FuegeHinzu(kopf);
    wurzel->FuegeHinzu(strecke);
    wurzel->FuegeHinzu(FluentVorlagen::Fokusrahmen(k));
    return wurzel;
}

// ---- expander card and group box ---------------------------------------------------------------

std::shared_ptr<FrameworkElement> FluentListen::Karte(VorlagenKontext& k) {
    auto pfeil = glyphe12(std::make_shared<FluentGlyphe>());
    pfeil->SetValue(FrameworkElement::MarginProperty(), Thickness{16, 0, 0, 0});
    DockPanel::SetDock(pfeil.get(), Dock::Right);
    // The cast inside relies on this template being created for Expander only, by fuer<Expander>
    // in vorlagen(). The same holds for the header's corners below.
    Binde<GlyphenForm>(k, pfeil.get(), FluentGlyphe::FormProperty(),
                       Rechnung<GlyphenForm>([](Control& c) { return Kartenzeichen(static_cast<Expander&>(c)); }),
                       karte());
    Binde<Pinsel>(k, pfeil.get(), FluentGlyphe::FuellungProperty(),
                  Rechnung<Pinsel>([](Control& c) { return farbe(c, F::TextSekundaer()); }), Thema());
    auto titel = HeaderedContentControl::Kopfdarsteller(&k);
    titel->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    auto reihe = std::make_shared<DockPanel>();
    reihe->FuegeHinzu(pfeil);
    reihe->FuegeHinzu(titel);

    auto kopf = k.Teil("PART_Kopfzeile", std::make_shared<Border>());
    // With no padding above and below, 48 decides the height of a header until its content is
    // taller.
    kopf->SetValue(FrameworkElement::MinHeightProperty(), 48.0);
    kopf->SetValue(Border::PaddingProperty(), Thickness{16, 0, 16, 0});
    k.Binde(kopf.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k.Binde(kopf.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    k.Binde(kopf.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
    Binde<Dock>(k, kopf.get(), DockPanel::DockProperty(), Rechnung<Dock>([](Control& c) {
                    // The header moves to the bottom when the card opens upwards. The content is
                    // the panel's last child and fills the space above it.
                    return c.GetValue(Expander::ExpandDirectionProperty()) == ExpandDirection::Up ? Dock::Bottom
                                                                                                  : Dock::Top;
                }),
                richtung());
    Binde<ui::CornerRadius>(k, kopf.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                const auto& e = static_cast<Expander&>(c);
                                // Closed, the header is the whole card and takes the control's
                                // corners. Open, only its outer corners are rounded, in the order
                                // top left, top right, bottom right, bottom left: {4, 4, 0, 0}
                                // when the content hangs below, {0, 0, 4, 4} when it stands above.
                                if (!e.IsExpanded()) return c.GetValue(Control::CornerRadiusProperty());
                                return e.ExpandDirection() == ExpandDirection::Up ? ui::CornerRadius{0, 0, 4, 4}
                                                                                  : ui::CornerRadius{4, 4, 0, 0};
                            }),
                            karte());
    kopf->SetzeChild(reihe);

    // The content hangs from the header: it has no edge where the two meet.
    auto inhalt = std::make_shared<Border>();
    Binde<Pinsel>(k, inhalt.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return farbe(c, F::AltFlaeche()); }), Thema());
    k.Binde(inhalt.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
    Binde<Thickness>(k, inhalt.get(), Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         // Left, top, right, bottom: the side left at 0 is the one touching the
                         // header, whose own border draws the line between them.
                         return c.GetValue(Expander::ExpandDirectionProperty()) == ExpandDirection::Up
                                    ? Thickness{1, 1, 1, 0}
                                    : Thickness{1, 0, 1, 1};
                     }),
                     richtung());
    Binde<ui::CornerRadius>(k, inhalt.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                // The counterpart of the open header: content above it rounds its
                                // two upper corners, content below its two lower ones, and
                                // together they form one card.
                                return c.GetValue(Expander::ExpandDirectionProperty()) == ExpandDirection::Up
                                           ? ui::CornerRadius{4, 4, 0, 0}
                                           : ui::CornerRadius{0, 0, 4, 4};
                            }),
                            richtung());
    Binde<Visibility>(k, inhalt.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          // Collapsed, not hidden as the row marker is: a closed card must give
                          // the content's space back and shrink to its header.
                          return c.GetValue(Expander::IsExpandedProperty()) ? Visibility::Visible
                                                                            : Visibility::Collapsed;
                      }),
                      std::make_tuple(Expander::IsExpandedProperty()));
    inhalt->SetzeChild(ContentControl::Darsteller(&k));

    auto karte = std::make_shared<DockPanel>();
    karte->FuegeHinzu(kopf);
    karte->FuegeHinzu(inhalt);
    // The expander takes the focus itself: the frame goes round the whole card.
    return FluentVorlagen::MitFokusrahmen(k, karte);
}

std::shared_ptr<FrameworkElement> FluentListen::Gruppe(VorlagenKontext& k) {
    auto aufbau = GroupBox::Aufbau(&k);
    auto* panel = dynamic_cast<Panel*>(aufbau.get());
    // The weight goes to the first child, so it depends on the order in which GroupBox::Aufbau
    // adds its children. A layout that is no panel, or an empty one, is returned unchanged.
    if (panel != nullptr && panel->Children().Count() > 0)
        panel->Children().Item(0)->SetValue(TextElement::FontWeightProperty(), 600);
    return aufbau;
}

// ---- menu item ---------------------------------------------------------------------------------

std::shared_ptr<FrameworkElement> FluentListen::MenueEintrag(VorlagenKontext& k) {
    auto flaeche = std::make_shared<Border>();
    k.Binde(flaeche.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    k.Binde(flaeche.get(), Border::PaddingProperty(), Control::PaddingProperty());
    Binde<Thickness>(k, flaeche.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         // Entries in a submenu are set in on all sides, with the same numbers as
                         // the surface of a list row. Entries in the bar keep only 2 at each side.
                         return imUntermenue(static_cast<MenuItem&>(c)) ? Thickness{4, 2, 4, 2} : Thickness{2, 0, 2, 0};
                     }),
                     rolle());
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>(&Menueflaeche), menueflaeche(),
                  W::Pinseluebergang());

    auto haken = std::make_shared<FluentGlyphe>();
    haken->SetValue(FrameworkElement::WidthProperty(), 16.0);
    haken->SetValue(FrameworkElement::HeightProperty(), 16.0);
    haken->SetValue(FluentGlyphe::FormProperty(), GlyphenForm::Haken);
    // Follows the same rule and properties as the row's text, so mark and header change colour
    // together. The arrow keeps the secondary colour in every state.
    Binde<Pinsel>(k, haken.get(), FluentGlyphe::FuellungProperty(), Rechnung<Pinsel>(&MenueTextFarbe), menuetext());
    auto pfeil = glyphe12(std::make_shared<FluentGlyphe>());
    pfeil->SetValue(FluentGlyphe::FormProperty(), GlyphenForm::PfeilRechts);
    Binde<Pinsel>(k, pfeil.get(), FluentGlyphe::FuellungProperty(),
                  Rechnung<Pinsel>([](Control& c) { return farbe(c, F::TextSekundaer()); }), Thema());

    // Surface, check mark and arrow are passed as plain pointers; the local shared pointers keep
    // them alive during the call. The returned row is not added to the grid below, which receives
    // only the surface and the popup.
    auto zeile = MenuItem::Zeile(&k, flaeche.get(), haken.get(), pfeil.get());
    Binde<Pinsel>(k, zeile.get(), Control::ForegroundProperty(), Rechnung<Pinsel>(&MenueTextFarbe), menuetext());
    // The row's only text block is its gesture text, quieter than the header.
    if (auto* reihe = dynamic_cast<Panel*>(zeile.get()))
        for (int i = 0; i < reihe->Children().Count(); ++i)
            if (auto* geste = dynamic_cast<TextBlock*>(reihe->Children().Item(i)))
                Binde<Pinsel>(k, geste, TextBlock::ForegroundProperty(),
                              Rechnung<Pinsel>([](Control& c) { return farbe(c, F::TextSekundaer()); }), Thema());

    auto rahmen = Flyout(k, 120);
    auto klappe = MenuItem::Klappe(&k, rahmen.get());

    // No focus frame is added, unlike in the other templates of this group that build their own
    // grid: a focused entry is shown by the ZeileFokus surface and its text colour.
    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(flaeche);
    wurzel->FuegeHinzu(klappe);
    return wurzel;
}

}  // namespace orvane::ui
