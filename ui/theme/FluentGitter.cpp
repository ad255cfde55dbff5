/*
 * Builds the shared styles for the data grid, its column headers and its rows, plus the header
 * template that the header style points to. Trage hands the styles to a theme; the first call
 * builds them, and later themes receive the same sealed objects. When a header is templated, Kopf
 * creates the element tree and binds it to that header through computed values. Surface and text
 * depend on pointer, press, enabled state and foreground, while the chevron and the room kept for
 * it depend on the sort direction. Header colours are looked up for the control at hand whenever a
 * value is computed.
 */
#include "ui/theme/FluentGitter.h"

#include <algorithm>

#include "ui/controls/Border.h"
#include "ui/controls/ButtonBase.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/DataGrid.h"
#include "ui/controls/DataGridColumnHeader.h"
#include "ui/controls/DataGridRow.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Style.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/FluentListen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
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

// What the header's surface and text follow.
const auto& kopf() {
    // Covers what Kopfflaeche and Kopftext read from the control. A property newly read there
    // belongs in this list too, or its change gives the bindings no reason to recompute.
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              ButtonBase::IsPressedProperty(), Control::ForegroundProperty());
    return liste;
}

const auto& sortierung() {
    static const auto liste = std::make_tuple(DataGridColumnHeader::SortDirectionProperty());
    return liste;
}

// An empty result means the column is unsorted; the bindings for room, glyph and visibility all
// branch on that.
std::optional<ListSortDirection> richtung(const Control& c) {
    return c.GetValue(DataGridColumnHeader::SortDirectionProperty());
}

// Sealing is the last step, so a style needs its setters and triggers complete before it comes
// here.
std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> s) {
    s->Versiegle();
    return s;
}

struct Stile {
    std::shared_ptr<Style> Gitter, Kopf, Zeile;
};

const Stile& stile() {
    // The lambda runs once, on first use. It asks for Kopfvorlage, which never calls back into
    // stile, so the two static initialisers cannot end up waiting on each other.
    static const Stile s = [] {
        Stile st;
        auto gitter = std::make_shared<Style>(&DataGrid::Klasse());
        gitter->Setze(Control::BackgroundProperty(), F::GitterFlaeche())
            .Setze(Control::BorderBrushProperty(), F::Trennlinie())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(Control::CornerRadiusProperty(), M::ZeileRadius())
            .Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.Gitter = versiegelt(gitter);

        auto kopf = std::make_shared<Style>(&DataGridColumnHeader::Klasse());
        kopf->Setze(Control::TemplateProperty(), FluentGitter::Kopfvorlage())
            .Setze(Control::ForegroundProperty(), F::GitterKopfText())
            .Setze(TextElement::FontWeightProperty(), 600)
            .Setze(FrameworkElement::MinHeightProperty(), M::GitterKopfHoehe())
            .Setze(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch)
            .Setze(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Stretch)
            .Setze(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Left)
            .Setze(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);
        st.Kopf = versiegelt(kopf);

        auto zeile = std::make_shared<Style>(&DataGridRow::Klasse());
        // The row style has no setters of its own, only this trigger, so it touches the text
        // colour just while the row is selected.
        auto gewaehlt = std::make_shared<Trigger>();
        gewaehlt->Und(DataGridRow::IsSelectedProperty(), true)
            .Setze(Control::ForegroundProperty(), F::ZeileGewaehltText());
        zeile->Triggers.Add(gewaehlt);
        st.Zeile = versiegelt(zeile);
        return st;
    }();
    return s;
}

}  // namespace

void FluentGitter::Trage(Theme& theme) {
    theme.SetzeStil(&DataGrid::Klasse(), stile().Gitter);
    theme.SetzeStil(&DataGridColumnHeader::Klasse(), stile().Kopf);
    theme.SetzeStil(&DataGridRow::Klasse(), stile().Zeile);
}

const std::shared_ptr<const ControlTemplate>& FluentGitter::Kopfvorlage() {
    static const std::shared_ptr<const ControlTemplate> v = ControlTemplate::Fuer<DataGridColumnHeader>(
        std::function<std::shared_ptr<FrameworkElement>(DataGridColumnHeader&, VorlagenKontext&)>(
            [](DataGridColumnHeader&, VorlagenKontext& k) { return Kopf(k); }));
    return v;
}

bool FluentGitter::Aktiv(const Control& c) {
    if (!c.IsEnabled()) return false;
    if (c.IsPointerOver()) return true;
    // Reached only when the pointer is elsewhere, so a button still held down after the pointer
    // has left counts as active. The type test comes first because IsPressed belongs to
    // ButtonBase; a control of another type yields false.
    return dynamic_cast<const ButtonBase*>(&c) != nullptr && c.GetValue(ButtonBase::IsPressedProperty());
}

std::shared_ptr<Brush> FluentGitter::Kopfflaeche(const Control& c) {
    // Press is tested ahead of hover because a pressed header is usually under the pointer as
    // well, and the hover brush would otherwise win. Enabled, hovered and pressed gives
    // GitterKopfGedrueckt; the same header disabled fails both tests and gets the transparent
    // brush.
    if (c.IsEnabled() && dynamic_cast<const ButtonBase*>(&c) != nullptr && c.GetValue(ButtonBase::IsPressedProperty()))
        return W::Farbe(c, F::GitterKopfGedrueckt());
    if (c.IsEnabled() && c.IsPointerOver()) return W::Farbe(c, F::GitterKopfUeber());
    return FluentListen::Durchsichtig();
}

std::shared_ptr<Brush> FluentGitter::Kopftext(const Control& c) {
    // At rest or disabled the header keeps its own Foreground, which is why kopf() lists that
    // property beside the three states.
    return Aktiv(c) ? W::Farbe(c, F::ZeileFokusText()) : c.GetValue(Control::ForegroundProperty());
}

std::shared_ptr<FrameworkElement> FluentGitter::Kopf(VorlagenKontext& k) {
    auto flaeche = k.Teil("PART_Flaeche", std::make_shared<Border>());
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>(&Kopfflaeche), kopf(),
                  W::Pinseluebergang());

    // A sorted column keeps room at the right, so the chevron never covers the text.
    auto rahmen = std::make_shared<Border>();
    // The 20 units are the chevron's width of 12 plus its largest right margin of 8.
    Binde<Thickness>(k, rahmen.get(), Border::PaddingProperty(), Rechnung<Thickness>([](Control& c) {
                         return richtung(c) ? Thickness{0, 0, 20, 0} : Thickness{};
                     }),
                     sortierung());
    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(), Rechnung<Pinsel>(&Kopftext), kopf(),
                  W::Pinseluebergang());
    rahmen->SetzeChild(inhalt);

    auto pfeil = std::make_shared<PathIcon>();
    pfeil->SetValue(FrameworkElement::WidthProperty(), 12.0);
    pfeil->SetValue(FrameworkElement::HeightProperty(), 12.0);
    pfeil->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Right);
    pfeil->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    pfeil->SetValue(Visual::IsHitTestVisibleProperty(), false);
    // The margin follows the header's right padding up to 8: a padding of 4 gives 4, one of 12
    // gives 8. Without the cap, a wide padding would push the chevron out of its reserved room and
    // over the text.
    Binde<Thickness>(k, pfeil.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return Thickness{0, 0, std::min(c.GetValue(Control::PaddingProperty()).Right, 8.0), 0};
                     }),
                     std::make_tuple(Control::PaddingProperty()));
    Binde<std::shared_ptr<PathGeometry>>(
        k, pfeil.get(), PathIcon::DataProperty(), Rechnung<std::shared_ptr<PathGeometry>>([](Control& c) {
            const auto r = richtung(c);
            // Unsorted columns get no geometry at all, and the visibility binding below collapses
            // the icon for the same state.
            if (!r) return std::shared_ptr<PathGeometry>{};
            return *r == ListSortDirection::Ascending ? Symbole::ChevronOben() : Symbole::ChevronUnten();
        }),
        sortierung());
    Binde<Visibility>(k, pfeil.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return richtung(c) ? Visibility::Visible : Visibility::Collapsed;
                      }),
                      sortierung());

    // The separator stands 6 units clear of the top and bottom edges, so a header 32 high shows a
    // line of 20. Its colour is bound to Thema() rather than kopf(), as hover and press do not
    // affect it.
    auto linie = std::make_shared<Border>();
    linie->SetValue(FrameworkElement::WidthProperty(), 1.0);
    linie->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Right);
    linie->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 6, 0, 6});
    linie->SetValue(Visual::IsHitTestVisibleProperty(), false);
    Binde<Pinsel>(k, linie.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::GitterLinie()); }), Thema());

    // No rows or columns are defined, so the four elements share one cell and overlap; the surface
    // goes in first, as the backdrop of the others.
    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(flaeche);
    wurzel->FuegeHinzu(rahmen);
    wurzel->FuegeHinzu(pfeil);
    wurzel->FuegeHinzu(linie);
    return wurzel;
}

}  // namespace orvane::ui
