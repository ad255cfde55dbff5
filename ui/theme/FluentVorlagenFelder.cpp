// The date and time field looks: the glyph buttons with calendar and clock symbol, the date field
// around its text box, and the date-time and time fields around their segments, each with the
// field surface, the Fluent edge and an accent line at the bottom while a segment has the focus.
// The fields build their drop-down content themselves; the looks hand them the theme's surface.

#include <algorithm>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Popup.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/Validation.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/FluentEingabe.h"
#include "ui/theme/FluentRand.h"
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
using Z = FluentVorlagen::Zeile;
using fluentlisten::Binde;
using fluentlisten::Rechnung;
using fluentlisten::Thema;
using Pinsel = std::shared_ptr<Brush>;

// The three button states the surface colour of KlappKnopfVorlage is calculated from. A state read
// in that calculation but left out of this list would leave the colour standing when it changes.
// The tuple is a function-local static, so it is built once on first use and the returned
// reference stays valid.
const auto& glyphknopf() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              ButtonBase::IsPressedProperty());
    return liste;
}

// The states behind the surface and the focus line of DatumZeitfeld. The focus entry belongs to
// DateTimePicker and must name the same property that segmentFokus returns for that control.
const auto& datumZeit() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              DateTimePicker::SegmentFokusProperty());
    return liste;
}

// The counterpart of datumZeit for TimePicker. The two lists differ in their last entry, which is
// why feldflaeche and fokuslinie take the list as a template parameter.
const auto& zeit() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty(), UIElement::IsPointerOverProperty(),
                                              TimePicker::SegmentFokusProperty());
    return liste;
}

// For colours that depend on nothing but the enabled state, such as those in sekundaer and the
// bottom edge in feldflaeche.
const auto& aktiv() {
    static const auto liste = std::make_tuple(UIElement::IsEnabledProperty());
    return liste;
}

// The resting surface of the glyph button: transparent, so the whole button takes pointer hits.
const Pinsel& durchsichtig() {
    // One brush for all glyph buttons; it holds no theme colour, so it can outlive a change of
    // theme.
    static const Pinsel p = Gestalt::Pinsel(0x00FFFFFF);
    return p;
}

// Lets feldflaeche and fokuslinie serve both field types. The cast yields null for anything but a
// TimePicker, and every such control is then read through the DateTimePicker property, so a third
// field type would need its own branch here.
const OrvanePropertyVon<bool>* segmentFokus(const Control& c) {
    return dynamic_cast<const TimePicker*>(&c) != nullptr ? TimePicker::SegmentFokusProperty()
                                                          : DateTimePicker::SegmentFokusProperty();
}

// The glyph button takes its width from here, and the placeholder, the error symbol and the
// segments of the time field take their right margins from here. Both sides must use this one
// function, or the text would run under the button or leave a gap.
double knopfbreite(const Control& c) { return W::Mass(c, M::DatumsfeldKnopfBreite(), 32); }
// Used for the height of the accent line and for the room ueberLinie leaves above it, so the two
// stay equal.
double linie(const Control& c) { return W::Mass(c, M::FokuslinieDicke(), 2); }
// The left part of the same distance that pads the text box in Datumsfeld, so segments and
// placeholder start where typed text would, whichever field they stand in.
double links(const Control& c) { return FluentVorlagen::DatumFeldAbstand(c).Left; }

// Secondary text while enabled, the disabled text colour otherwise.
template <class E>
void sekundaer(VorlagenKontext& k, E& ziel) {
    // Goes through TextElement::Foreground, so one helper serves the placeholder text and the
    // symbols alike. The colour is chosen from the state of the templated control c, not from that
    // of ziel.
    Binde<Pinsel>(k, &ziel, TextElement::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      return W::Farbe(c, c.IsEnabled() ? F::TextSekundaer() : F::TextAus());
                  }),
                  aktiv());
}

// A glyph button that takes no focus, in the glyph look of `zeile`, `Theme.DatumsfeldKnopfBreite` wide.
std::shared_ptr<Button> glyphe(VorlagenKontext& k, Z zeile) {
    // Each of the three field looks calls this once, so the part name occurs once per template
    // although the fields share it. The row decides whether the button carries the calendar or the
    // clock.
    auto knopf = k.Teil("PART_Knopf", std::make_shared<Button>());
    knopf->SetValue(UIElement::FocusableProperty(), false);
    knopf->SetValue(Control::TemplateProperty(), FluentVorlagen::Vorlage(zeile));
    knopf->SetValue(Control::PaddingProperty(), Thickness{});
    knopf->SetValue(Control::HorizontalContentAlignmentProperty(), HorizontalAlignment::Center);
    knopf->SetValue(Control::VerticalContentAlignmentProperty(), VerticalAlignment::Center);
    Binde<double>(k, knopf.get(), FrameworkElement::WidthProperty(), Rechnung<double>(&knopfbreite), Thema());
    return knopf;
}

// The margin that keeps a right-hand button clear of the focus line.
void ueberLinie(VorlagenKontext& k, FrameworkElement& ziel) {
    // With a line of 2 units the margin is {0, 0, 0, 2}, so the button ends where the line begins.
    // A theme with a thickness of 0 gives the button the full height.
    Binde<Thickness>(k, &ziel, FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return Thickness{0, 0, 0, linie(c)};
                     }),
                     Thema());
}

// The field surface and the Fluent edge of the date-time and time fields.
template <class Liste>
void feldflaeche(VorlagenKontext& k, Grid& wurzel, const Liste& liste) {
    // Surface and edge go into the grid before anything else. Children of one cell are drawn in
    // the order they are added, so adding them later would cover the segments.
    auto flaeche = std::make_shared<Border>();
    k.Binde(flaeche.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    // The order of the tests is the rank of the states: disabled beats focus, and focus beats the
    // pointer. A field that has the focus and the pointer over it gets EingabeAktiv, while a
    // disabled one under the pointer keeps FlaecheAus.
    Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      if (!c.IsEnabled()) return W::Farbe(c, F::FlaecheAus());
                      if (c.GetValue(segmentFokus(c))) return W::Farbe(c, F::EingabeAktiv());
                      return W::Farbe(
                          c, c.GetValue(UIElement::IsPointerOverProperty()) ? F::FlaecheUeber() : F::Flaeche());
                  }),
                  liste, W::Pinseluebergang());
    wurzel.FuegeHinzu(flaeche);

    // The edge is an element of its own above the surface because its bottom side has a separate
    // colour. Both take the control's corner radius, so their outlines coincide.
    auto rand = std::make_shared<FluentRand>();
    k.Binde(rand.get(), FluentRand::CornerRadiusProperty(), Control::CornerRadiusProperty());
    Binde<Pinsel>(k, rand.get(), FluentRand::RandProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::Rand()); }), Thema());
    // While enabled the bottom side is drawn in the stronger edge colour. A disabled field gets
    // the same colour on all sides and so looks flat.
    Binde<Pinsel>(k, rand.get(), FluentRand::UntenProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, c.IsEnabled() ? F::RandStark() : F::Rand()); }),
                  aktiv());
    wurzel.FuegeHinzu(rand);
}

// The accent line at the bottom, shown while a segment has the focus.
template <class Liste>
std::shared_ptr<Border> fokuslinie(VorlagenKontext& k, const Liste& liste) {
    auto strich = std::make_shared<Border>();
    strich->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Bottom);
    // The line lies over the lower edge of the field, so it must let clicks through to the
    // segments and buttons beneath it.
    strich->SetValue(Visual::IsHitTestVisibleProperty(), false);
    Binde<double>(k, strich.get(), FrameworkElement::HeightProperty(), Rechnung<double>(&linie), Thema());
    // The line follows the two lower corners of the field and stays square at the top. A field
    // radius of 4 on all corners becomes {0, 0, 4, 4}; without this the ends of the line would
    // stick out of the rounded field.
    Binde<ui::CornerRadius>(k, strich.get(), Border::CornerRadiusProperty(), Rechnung<ui::CornerRadius>([](Control& c) {
                                const auto r = c.GetValue(Control::CornerRadiusProperty());
                                return ui::CornerRadius{0, 0, r.BottomRight, r.BottomLeft};
                            }),
                            std::make_tuple(Control::CornerRadiusProperty()));
    Binde<Pinsel>(k, strich.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::Akzent()); }), Thema());
    // Two conditions must hold: a segment has the focus, and the theme gives the line a thickness
    // above 0. The list comes from the caller, as the focus property differs between the two field
    // types.
    Binde<Visibility>(k, strich.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return c.GetValue(segmentFokus(c)) && linie(c) > 0 ? Visibility::Visible : Visibility::Hidden;
                      }),
                      liste);
    return strich;
}

// The drop-down's distance below the field.
void abstand(VorlagenKontext& k, Popup& popup) {
    Binde<double>(k, &popup, Popup::VerticalOffsetProperty(),
                  Rechnung<double>([](Control& c) { return W::Mass(c, M::DatumsklappeAbstand(), 4); }), Thema());
}

// Returns the same pointer it seals, so a finished style can be stored in one expression. In stile
// it is called after the last Setze of each style.
std::shared_ptr<Style> versiegelt(std::shared_ptr<Style> s) {
    s->Versiegle();
    return s;
}

// One entry for each control type that TrageFeldStile registers. The pointers are filled once in
// stile and then shared.
struct Stile {
    std::shared_ptr<Style> Datum, Segmente, DatumZeit, Zeit;
};

// The lambda runs on the first call, and the static keeps its result, so every theme gets the same
// four Style objects. That works because colours and measures are given as theme keys and not as
// values of one theme. A value read from a particular theme here would stick for all later ones.
const Stile& stile() {
    static const Stile s = [] {
        Stile st;
        auto datum = std::make_shared<Style>(&DatePicker::Klasse());
        // No corner radius is set, unlike for the other two fields, since the Datumsfeld look
        // draws no surface of its own and leaves that to its text box.
        datum->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(Z::Datumsfeld))
            .Setze(Control::ForegroundProperty(), F::TextPrimaer())
            .Setze(FrameworkElement::MinHeightProperty(), M::FeldHoehe());
        st.Datum = versiegelt(datum);

        // A text colour and nothing more: surface, edge and focus line belong to the field around
        // the segments.
        auto segmente = std::make_shared<Style>(&Segmentfeld::Klasse());
        segmente->Setze(Control::ForegroundProperty(), F::TextPrimaer());
        st.Segmente = versiegelt(segmente);

        // Both fields differ only in type, look and destination. The third tuple entry points into
        // the local st, which is alive for the whole loop; the finished style is written through
        // it.
        for (auto [typ, zeile, ziel] : {std::tuple{&DateTimePicker::Klasse(), Z::DatumZeitfeld, &st.DatumZeit},
                                        std::tuple{&TimePicker::Klasse(), Z::Zeitfeld, &st.Zeit}}) {
            auto stil = std::make_shared<Style>(typ);
            stil->Setze(Control::TemplateProperty(), FluentVorlagen::Vorlage(zeile))
                .Setze(Control::ForegroundProperty(), F::TextPrimaer())
                .Setze(Control::CornerRadiusProperty(), M::FeldRadius())
                .Setze(FrameworkElement::MinHeightProperty(), M::FeldHoehe());
            *ziel = versiegelt(stil);
        }
        // Returned after all four pointers are set, so no caller sees a half-filled set.
        return st;
    }();
    return s;
}

}  // namespace

// Builds the look of a button that shows a single symbol. The symbol is a resource key that a
// theme may fill with its own path; vorgabe is drawn when it does not.
std::shared_ptr<const ControlTemplate> FluentVorlagen::KlappKnopfVorlage(const Pfadschluessel& symbol,
                                                                         std::shared_ptr<PathGeometry> vorgabe) {
    // The lambda holds copies of the key and the path. It can run long after this call has
    // returned, when the reference symbol may no longer be valid.
    return ControlTemplate::Fuer<ButtonBase>(
        [symbol, vorgabe](ButtonBase&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto wurzel = std::make_shared<Grid>();
            auto flaeche = std::make_shared<Border>();
            // The coloured surface stays 3 units inside the button: at a width of 32 it is 26
            // wide.
            flaeche->SetValue(FrameworkElement::MarginProperty(), Thickness{3, 3, 3, 3});
            flaeche->SetValue(Border::CornerRadiusProperty(), ui::CornerRadius{4, 4, 4, 4});
            // Pressed is tested before pointer-over, since a button being pressed normally has the
            // pointer over it as well and would otherwise never show the pressed colour. A
            // disabled button fails both tests and stays transparent.
            Binde<Pinsel>(k, flaeche.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                              if (c.IsEnabled() && c.GetValue(ButtonBase::IsPressedProperty()))
                                  return W::Farbe(c, F::ZeileGewaehltUeber());
                              if (c.IsEnabled() && c.GetValue(UIElement::IsPointerOverProperty()))
                                  return W::Farbe(c, F::ZeileUeber());
                              return durchsichtig();
                          }),
                          glyphknopf(), W::Pinseluebergang());
            wurzel->FuegeHinzu(flaeche);

            auto bild = std::make_shared<PathIcon>();
            bild->SetValue(FrameworkElement::WidthProperty(), 16.0);
            bild->SetValue(FrameworkElement::HeightProperty(), 16.0);
            bild->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
            bild->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            // The path is looked up from the button itself, with the theme as the trigger, so a
            // new theme can bring another symbol. The check of pfad after the lookup also covers
            // an entry that exists but holds null; both cases end in vorgabe.
            Binde<std::shared_ptr<PathGeometry>>(k, bild.get(), PathIcon::DataProperty(),
                                                 Rechnung<std::shared_ptr<PathGeometry>>([symbol, vorgabe](Control& c) {
                                                     std::shared_ptr<PathGeometry> pfad;
                                                     return c.TryFindResource(symbol, pfad) && pfad ? pfad : vorgabe;
                                                 }),
                                                 Thema());
            sekundaer(k, *bild);
            wurzel->FuegeHinzu(bild);
            return wurzel;
        });
}

// All parts share one grid cell and are layered in the order they are added: text box at the
// bottom, then placeholder, error symbol and button. Margins keep them apart, so a change to the
// width of one must be matched in the margins of the others.
std::shared_ptr<FrameworkElement> FluentVorlagen::Datumsfeld(VorlagenKontext& k) {
    auto wurzel = std::make_shared<Grid>();

    // 1. The text box brings its own field look.
    auto text = k.Teil("PART_Text", std::make_shared<TextBox>());
    // HasError is in the list so that the padding is worked out anew when the error symbol comes
    // or goes.
    Binde<Thickness>(k, text.get(), Control::PaddingProperty(),
                     Rechnung<Thickness>([](Control& c) { return DatumFeldAbstand(c); }),
                     std::make_tuple(Validation::HasErrorProperty()));
    wurzel->FuegeHinzu(text);

    // 2. The placeholder over the empty, unfocused text.
    auto platzhalter = k.Teil("PART_Platzhalter", std::make_shared<TextBlock>());
    // A click on the placeholder has to reach the text box beneath it, or the field could not be
    // entered at that spot.
    platzhalter->SetValue(Visual::IsHitTestVisibleProperty(), false);
    platzhalter->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    platzhalter->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    k.Binde(platzhalter.get(), TextBlock::TextProperty(), DatePicker::PlatzhalterAnzeigeProperty());
    // With a left distance of 10 and a button 32 wide the margin is {11, 0, 32, 0}: one unit
    // further in than the text box padding, and ending at the button.
    Binde<Thickness>(k, platzhalter.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return Thickness{links(c) + 1, 0, knopfbreite(c), 0};
                     }),
                     Thema());
    sekundaer(k, *platzhalter);
    // The cast needs a DatePicker, which holds because stile gives this look to that type. Text
    // and text box focus are listed since typing, clearing, entering and leaving each can change
    // the answer.
    Binde<Visibility>(k, platzhalter.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return DatePicker::PlatzhalterSichtbar(static_cast<DatePicker&>(c)) ? Visibility::Visible
                                                                                              : Visibility::Collapsed;
                      }),
                      std::make_tuple(DatePicker::TextProperty(), DatePicker::TextfeldFokusProperty()));
    wurzel->FuegeHinzu(platzhalter);

    // 3. The error symbol left of the button.
    auto fehler = k.Teil("PART_Fehlersymbol", std::make_shared<PathIcon>());
    fehler->SetValue(PathIcon::DataProperty(), Symbole::Fehler());
    fehler->SetValue(FrameworkElement::WidthProperty(), 14.0);
    fehler->SetValue(FrameworkElement::HeightProperty(), 14.0);
    fehler->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Right);
    fehler->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // The symbol lies over the text box, so clicks on it go through to the text.
    fehler->SetValue(Visual::IsHitTestVisibleProperty(), false);
    // With a button of 32 units the right margin is 36, so the symbol, 14 wide, covers the stretch
    // from 36 to 50 units off the right edge.
    Binde<Thickness>(k, fehler.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return Thickness{0, 0, knopfbreite(c) + 4, 0};
                     }),
                     Thema());
    Binde<Pinsel>(k, fehler.get(), TextElement::ForegroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::Kritisch()); }), Thema());
    Binde<Visibility>(k, fehler.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return c.GetValue(Validation::HasErrorProperty()) ? Visibility::Visible
                                                                            : Visibility::Collapsed;
                      }),
                      std::make_tuple(Validation::HasErrorProperty()));
    wurzel->FuegeHinzu(fehler);

    // 4. The calendar button.
    auto knopf = glyphe(k, Z::Kalendersymbolknopf);
    knopf->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Right);
    ueberLinie(k, *knopf);
    wurzel->FuegeHinzu(knopf);

    // 5. The drop-down.
    auto popup = DatePicker::Klappe(&k, DatumKlappenflaeche(k));
    abstand(k, *popup);
    wurzel->FuegeHinzu(popup);
    return wurzel;
}

// Unlike in Datumsfeld the contents stand side by side in a dock panel. Surface and edge lie below
// that row, the focus line above it.
std::shared_ptr<FrameworkElement> FluentVorlagen::DatumZeitfeld(VorlagenKontext& k) {
    auto wurzel = std::make_shared<Grid>();
    feldflaeche(k, *wurzel, datumZeit());

    // The panel gives out its edges in the order the children are added: check box at the left,
    // calendar button at the far right, then the down arrow and the up arrow to its left. The
    // segments come last and get what is left over. Reordering the calls rearranges the field.
    auto leiste = std::make_shared<DockPanel>();
    auto haken = k.Teil("PART_Haken", std::make_shared<CheckBox>());
    haken->AutomationDaten().SetzeRolle(AutomationRolle::Kontrollkaestchen);
    haken->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // Without minimum width and padding the check box takes no more room than its own box, and the
    // segments follow closely.
    haken->SetValue(FrameworkElement::MinWidthProperty(), 0.0);
    haken->SetValue(Control::PaddingProperty(), Thickness{});
    DockPanel::SetDock(haken.get(), Dock::Left);
    // Two units less than the common left distance: 10 becomes 8.
    Binde<Thickness>(k, haken.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return Thickness{links(c) - 2, 0, 0, 0};
                     }),
                     Thema());
    leiste->FuegeHinzu(haken);

    auto knopf = glyphe(k, Z::Kalendersymbolknopf);
    DockPanel::SetDock(knopf.get(), Dock::Right);
    leiste->FuegeHinzu(knopf);

    // The spin buttons' own width binding is replaced by the theme's spin width.
    for (auto [name, form, rand] : {std::tuple{"PART_Runter", GlyphenForm::PfeilUnten, Thickness{0, 2, 2, 4}},
                                    std::tuple{"PART_Hoch", GlyphenForm::PfeilOben, Thickness{0, 2, 0, 4}}}) {
        auto pfeil = k.Teil(name, FluentEingabe::Pfeilknopf(k, form));
        // The right-hand margin of 2 belongs to the down arrow alone, so the two arrows touch and
        // the gap falls between them and the calendar button.
        pfeil->SetValue(FrameworkElement::MarginProperty(), rand);
        // Has to come after Pfeilknopf has returned, as the later binding is the one that counts.
        Binde<double>(k, pfeil.get(), FrameworkElement::WidthProperty(), Rechnung<double>(&Drehknopfbreite), Thema());
        DockPanel::SetDock(pfeil.get(), Dock::Right);
        leiste->FuegeHinzu(pfeil);
    }

    auto segmente = k.Teil("PART_Segmente", std::make_shared<Segmentfeld>());
    segmente->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    segmente->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    // A right margin of 4 is enough here, because the docked buttons have already taken their own
    // space. In Zeitfeld the button lies over the same cell, so there the margin must be the whole
    // button width.
    Binde<Thickness>(k, segmente.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return Thickness{links(c), 0, 4, 0};
                     }),
                     Thema());
    leiste->FuegeHinzu(segmente);
    wurzel->FuegeHinzu(leiste);

    wurzel->FuegeHinzu(fokuslinie(k, datumZeit()));

    auto flaeche = DatumKlappenflaeche(k);
    // A minimum, so a wider content can stretch the drop-down. Zeitfeld uses the same number as a
    // fixed width.
    Binde<double>(k, flaeche.get(), FrameworkElement::MinWidthProperty(), Rechnung<double>(&Zeitklappenbreite),
                  Thema());
    auto popup = DateTimePicker::Klappe(&k, flaeche);
    abstand(k, *popup);
    wurzel->FuegeHinzu(popup);
    return wurzel;
}

// The simpler sibling of DatumZeitfeld: no check box and no arrows, so a plain grid with margins
// does instead of a dock panel.
std::shared_ptr<FrameworkElement> FluentVorlagen::Zeitfeld(VorlagenKontext& k) {
    auto wurzel = std::make_shared<Grid>();
    feldflaeche(k, *wurzel, zeit());

    auto segmente = k.Teil("PART_Segmente", std::make_shared<Segmentfeld>());
    segmente->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    segmente->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    Binde<Thickness>(k, segmente.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         return Thickness{links(c), 0, knopfbreite(c), 0};
                     }),
                     Thema());
    wurzel->FuegeHinzu(segmente);

    auto knopf = glyphe(k, Z::Uhrsymbolknopf);
    knopf->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Right);
    ueberLinie(k, *knopf);
    wurzel->FuegeHinzu(knopf);

    // Added after segments and button, so the line is drawn over both and runs along the full
    // width.
    wurzel->FuegeHinzu(fokuslinie(k, zeit()));

    auto flaeche = DatumKlappenflaeche(k);
    Binde<double>(k, flaeche.get(), FrameworkElement::WidthProperty(), Rechnung<double>(&Zeitklappenbreite), Thema());
    auto popup = TimePicker::Klappe(&k, flaeche);
    abstand(k, *popup);
    wurzel->FuegeHinzu(popup);
    return wurzel;
}

// Limits the theme's value to 12 to 64 units, so the arrows can be neither too narrow to hit nor
// crowd out the segments: 24 stays 24, 5 becomes 12 and 100 becomes 64.
double FluentVorlagen::Drehknopfbreite(const FrameworkElement& e) {
    return std::clamp(W::Mass(e, M::DatumsfeldDrehknopfBreite(), 24), 12.0, 64.0);
}

// Limited in the same way: 242 passes unchanged, 50 becomes 120 and 2000 becomes 1000.
double FluentVorlagen::Zeitklappenbreite(const FrameworkElement& e) {
    return std::clamp(W::Mass(e, M::ZeitklappeBreite(), 242), 120.0, 1000.0);
}

// The first call builds the styles through stile; later themes get the same objects, so a change
// to one would show in all of them. Each style is entered under the type it was created for.
void FluentVorlagen::TrageFeldStile(Theme& theme) {
    theme.SetzeStil(&DatePicker::Klasse(), stile().Datum);
    theme.SetzeStil(&Segmentfeld::Klasse(), stile().Segmente);
    theme.SetzeStil(&DateTimePicker::Klasse(), stile().DatumZeit);
    theme.SetzeStil(&TimePicker::Klasse(), stile().Zeit);
}

}  // namespace orvane::ui
