/*
 * Gives text boxes, sliders, progress bars, switches and number fields their look. For each
 * control a builder assembles an element tree and binds its properties, through the
 * VorlagenKontext, to small rules that compute brushes, sizes and visibility from the control's
 * state. The templates wrap the builders, Stile puts the templates and default values into sealed
 * styles, and Trage enters those styles into a theme. The properties listed after a rule's
 * transition argument are the control state the binding is tied to, so a rule that starts reading
 * further state needs its list extended too.
 */
#include "ui/theme/FluentEingabe.h"

#include <algorithm>
#include <typeinfo>

#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ControlTemplate.h"
#include "ui/controls/NumericUpDown.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/TextBoxBase.h"
#include "ui/controls/TextElement.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/TickBar.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/controls/Track.h"
#include "ui/controls/Validation.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/Interpolationen.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/StackPanel.h"
#include "ui/elemente/Style.h"
#include "ui/elemente/Theme.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentRand.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Vorlagenwerte.h"

namespace orvane::ui {

namespace {

using Pinsel = FluentEingabe::Pinsel;
using F = ThemeFarben;
using M = ThemeMasse;
using V = Vorlagenwerte;

const OrvanePropertyVon<bool>* aktiv() { return UIElement::IsEnabledProperty(); }
const OrvanePropertyVon<bool>* ueber() { return UIElement::IsPointerOverProperty(); }

bool fehler(const Control& c) { return c.GetValue(Validation::HasErrorProperty()); }
bool fokus(const Control& c) { return c.GetValue(UIElement::IsFocusedProperty()); }
bool an(const Control& c) { return c.GetValue(aktiv()); }
bool zeiger(const Control& c) { return c.GetValue(ueber()); }

// A property of a text box; any other control is a cast error.
const TextBoxBase& textfeld(const Control& c) { return dynamic_cast<const TextBoxBase&>(c); }

CornerRadius rund(double r) { return CornerRadius{r, r, r, r}; }

// The enabled brush or the disabled one.
Pinsel jeNachAktiv(const Control& c, const Pinsel& aktivPinsel, const Pinselschluessel& aus) {
    // Callers work out the enabled brush before the call, so it is computed for disabled controls
    // as well.
    return an(c) ? aktivPinsel : V::Farbe(c, aus);
}

// The sizes of a switch: pill width and height, knob diameter.
struct Kippmasse {
    double Breite, Hoehe, Knopf;
};
// Read together because the knob's position depends on all three; the pill, the knob and KnopfRand
// share this one source.
Kippmasse kippmasse(const Control& c) {
    return {V::Mass(c, M::KippBreite(), 40), V::Mass(c, M::KippHoehe(), 20), V::Mass(c, M::KippKnopf(), 12)};
}

// Hands back the pointer it was given, so it can wrap a make_shared or a k.Teil call in one
// expression without losing the concrete type.
template <class T>
std::shared_ptr<T> mitte(std::shared_ptr<T> e) {
    e->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    return e;
}

// The default styles, sealed once and shared by every theme.
struct Stile {
    std::shared_ptr<Style> Feld, Regler, Balken, Schalter, Zahl;

    // Calling the template accessors here is independent of static initialisation order: each
    // creates its template on first call.
    Stile() {
        Feld = std::make_shared<Style>(&TextBoxBase::Klasse());
        Feld->Setze(Control::TemplateProperty(), FluentEingabe::Feldvorlage())
            .Setze(Control::BackgroundProperty(), F::Flaeche())
            .Setze(Control::ForegroundProperty(), F::TextPrimaer())
            .Setze(Control::PaddingProperty(), M::FeldAbstand())
            .Setze(Control::CornerRadiusProperty(), M::FeldRadius())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(FrameworkElement::MinHeightProperty(), M::FeldHoehe());
        Regler = std::make_shared<Style>(&Slider::Klasse());
        Regler->Setze(Control::TemplateProperty(), FluentEingabe::Reglervorlage())
            .Setze(Control::ForegroundProperty(), F::Akzent())
            .Setze(Control::BackgroundProperty(), F::RandStark());
        Balken = std::make_shared<Style>(&ProgressBar::Klasse());
        Balken->Setze(Control::TemplateProperty(), FluentEingabe::Balkenvorlage())
            .Setze(Control::ForegroundProperty(), F::Akzent())
            .Setze(Control::BackgroundProperty(), F::RandStark())
            .Setze(FrameworkElement::MinHeightProperty(), M::BalkenAnzeiger());
        Schalter = std::make_shared<Style>(&ToggleSwitch::Klasse());
        Schalter->Setze(Control::TemplateProperty(), FluentEingabe::Kippvorlage())
            .Setze(Control::ForegroundProperty(), F::TextPrimaer())
            .Setze(FrameworkElement::MinHeightProperty(), M::Schaltflaechenhoehe())
            .Setze(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Zahl = std::make_shared<Style>(&NumericUpDown::Klasse());
        Zahl->Setze(Control::TemplateProperty(), FluentEingabe::Zahlenvorlage())
            .Setze(FrameworkElement::MinHeightProperty(), M::FeldHoehe());
        // Sealing comes after the last Setze, because from here on the same style objects are
        // handed to every theme that Trage fills.
        for (auto* s : {&Feld, &Regler, &Balken, &Schalter, &Zahl}) (*s)->Versiegle();
    }
};

const Stile& stile() {
    static const Stile s;
    return s;
}

}  // namespace

// --- value rules ---------------------------------------------------------------------------

Pinsel FluentEingabe::FeldRand(const Control& c, const Pinselschluessel& sonst) {
    if (fehler(c)) return V::Farbe(c, F::Kritisch());
    if (fokus(c))
        if (auto ring = V::Farbe(c, F::FeldRandFokus())) return ring;
    return V::Farbe(c, sonst);
}

double FluentEingabe::Punkt(const Thumb& griff) {
    const double d = V::Mass(griff, M::ReglerPunkt(), 12);
    // Tested first, so that a theme which sets the dot to 0 does not see a dot of size 2 appear on
    // hover.
    if (d <= 0) return 0;
    // Dragging is tested before hovering, since the pointer is normally over the thumb during a
    // drag. A dot of 12 is 12 at rest, 14 on hover and 10 while dragged; a dot of 1 stops at 0.
    if (griff.IsDragging()) return std::max(0.0, d - 2);
    if (griff.GetValue(ueber())) return d + 2;
    return d;
}

// Lines up to 1 high keep square corners; above that the ends are round, so height 3 gives radius
// 1.5.
CornerRadius FluentEingabe::LinienRadius(double hoehe) { return rund(hoehe > 1 ? hoehe / 2 : 0); }

// The knob is left-aligned, so its left margin alone sets its position. With pill 40 by 20 and
// knob 12 the edge gap is (20 - 12) / 2 = 4: margin 4 when off and 40 - 12 - 4 = 24 when on, which
// leaves the same gap of 4 on the right. The clamps keep a knob larger than its pill from
// producing negative margins.
Thickness FluentEingabe::KnopfRand(const Control& schalter) {
    const Kippmasse m = kippmasse(schalter);
    const double rand = std::max(0.0, (m.Hoehe - m.Knopf) * 0.5);
    return Thickness{An(&schalter) ? std::max(0.0, m.Breite - m.Knopf - rand) : rand, 0, 0, 0};
}

bool FluentEingabe::An(const UIElement* element) { return ToggleSwitch::An(element); }

Inhalt FluentEingabe::Beschriftung(const ToggleSwitch& schalter) { return ToggleSwitch::Beschriftung(schalter); }

// --- builders ------------------------------------------------------------------------------

std::shared_ptr<FrameworkElement> FluentEingabe::Feld(VorlagenKontext& k) {
    const auto* hinter = Control::BackgroundProperty();
    const auto* fokussiert = UIElement::IsFocusedProperty();
    const auto* hatFehler = Validation::HasErrorProperty();
    const auto* umbruch = TextBoxBase::TextWrappingProperty();
    const auto* zeilen = TextBoxBase::AcceptsReturnProperty();
    const auto* platzhalterText = TextBoxBase::PlaceholderTextProperty();

    auto flaeche = std::make_shared<Border>();
    k.Binde(flaeche.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    // The order decides: disabled beats focus, focus beats hover, and the control's own Background
    // shows only when none of them applies. Only this fill is given a brush transition; the edge
    // and the line change at once.
    k.Binde<Pinsel>(flaeche.get(), Border::BackgroundProperty(), [](Control& c) -> Pinsel {
        if (!an(c)) return V::Farbe(c, F::FlaecheAus());
        if (fokus(c)) return V::Farbe(c, F::EingabeAktiv());
        if (zeiger(c)) return V::Farbe(c, F::FlaecheUeber());
        return c.GetValue(Control::BackgroundProperty());
    }, V::Pinseluebergang(), aktiv(), ueber(), fokussiert, hatFehler, hinter);

    auto ring = std::make_shared<FluentRand>();
    k.Binde(ring.get(), FluentRand::CornerRadiusProperty(), Control::CornerRadiusProperty());
    k.Binde<Pinsel>(ring.get(), FluentRand::RandProperty(), [](Control& c) { return FeldRand(c, F::Rand()); },
                    nullptr, aktiv(), ueber(), fokussiert, hatFehler, hinter);
    // The bottom edge has a brush of its own, stronger than the other sides while the field is
    // enabled. In error, or in focus with a focus brush present, FeldRand returns the same colour
    // for both bindings and the edge looks uniform.
    k.Binde<Pinsel>(ring.get(), FluentRand::UntenProperty(),
                    [](Control& c) { return FeldRand(c, an(c) ? F::RandStark() : F::Rand()); }, nullptr, aktiv(),
                    ueber(), fokussiert, hatFehler, hinter);

    // Shared by the placeholder and the text host. If the two decided differently, the placeholder
    // would be centred while the text starts at the top, or the other way round.
    auto mehrzeilig = [](Control& c) { return textfeld(c).IstMehrzeilig(); };

    auto platzhalter = k.Teil("PART_Platzhalter", std::make_shared<TextBlock>());
    // Lies over the field, so it must let the pointer through to the layers that handle clicks.
    platzhalter->SetValue(UIElement::IsHitTestVisibleProperty(), false);
    platzhalter->SetValue(TextBlock::TextWrappingProperty(), TextWrapping::NoWrap);
    platzhalter->SetValue(TextBlock::TextTrimmingProperty(), TextTrimming::CharacterEllipsis);
    k.Binde(platzhalter.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
    k.Binde(platzhalter.get(), TextBlock::TextAlignmentProperty(), TextBoxBase::TextAlignmentProperty());
    k.Binde<std::string>(platzhalter.get(), TextBlock::TextProperty(), [](Control& c) {
        // An unset placeholder becomes an empty string here; the visibility rule below treats the
        // two alike.
        return textfeld(c).GetValue(TextBoxBase::PlaceholderTextProperty()).value_or(std::string());
    }, nullptr, platzhalterText);
    k.Binde<VerticalAlignment>(platzhalter.get(), FrameworkElement::VerticalAlignmentProperty(), [mehrzeilig](Control& c) {
        return mehrzeilig(c) ? VerticalAlignment::Top : VerticalAlignment::Center;
    }, nullptr, zeilen, umbruch);
    k.Binde<Pinsel>(platzhalter.get(), TextBlock::ForegroundProperty(),
                    [](Control& c) { return V::Farbe(c, F::PlatzhalterText()); }, nullptr);
    // Three outcomes. A placeholder that exists but is not due is Hidden and still takes part in
    // layout, so the field does not change size when typing starts. Without placeholder text it is
    // Collapsed and takes no room.
    k.Binde<Visibility>(platzhalter.get(), Visual::VisibilityProperty(), [](Control& c) {
        const auto& feld = textfeld(c);
        if (feld.GetValue(TextBoxBase::PlatzhalterSichtbarProperty())) return Visibility::Visible;
        const bool hatText = !feld.GetValue(TextBoxBase::PlaceholderTextProperty()).value_or(std::string()).empty();
        return hatText ? Visibility::Hidden : Visibility::Collapsed;
    }, nullptr, TextBoxBase::PlatzhalterSichtbarProperty(), platzhalterText);

    auto sicht = k.Teil("PART_ContentHost", std::make_shared<ScrollViewer>());
    k.Binde(sicht.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
    k.Binde<VerticalAlignment>(sicht.get(), FrameworkElement::VerticalAlignmentProperty(), [mehrzeilig](Control& c) {
        return mehrzeilig(c) ? VerticalAlignment::Stretch : VerticalAlignment::Center;
    }, nullptr, zeilen, umbruch);

    auto linie = k.Teil("PART_Fokuslinie", std::make_shared<Border>());
    linie->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Bottom);
    k.Binde<double>(linie.get(), FrameworkElement::HeightProperty(),
                    [](Control& c) { return V::Mass(c, M::FokuslinieDicke(), 2); }, nullptr);
    // The line lies on the bottom edge, so it follows the field's lower corners only: a radius of
    // 4 all round becomes {0, 0, 4, 4}.
    k.Binde<CornerRadius>(linie.get(), Border::CornerRadiusProperty(), [](Control& c) {
        const CornerRadius r = c.GetValue(Control::CornerRadiusProperty());
        return CornerRadius{0, 0, r.BottomRight, r.BottomLeft};
    }, nullptr, Control::CornerRadiusProperty());
    // An error colours the line even without focus, matching the visibility rule below, which
    // shows it for either state.
    k.Binde<Pinsel>(linie.get(), Border::BackgroundProperty(),
                    [](Control& c) { return V::Farbe(c, fehler(c) ? F::Kritisch() : F::Akzent()); }, nullptr, hatFehler);
    k.Binde<Visibility>(linie.get(), Visual::VisibilityProperty(), [](Control& c) {
        if (!fokus(c) && !fehler(c)) return Visibility::Hidden;
        // A theme that sets the thickness to 0 (or less) asks for no line at all.
        double dicke = 0;
        // A key that is not found leaves the line visible at the height bound above. Writing the
        // test as !(dicke > 0) hides the line for NaN as well.
        if (c.TryFindResource(M::FokuslinieDicke(), dicke) && !(dicke > 0)) return Visibility::Hidden;
        return Visibility::Visible;
    }, nullptr, fokussiert, hatFehler);

    auto wurzel = std::make_shared<Grid>();
    // The element type is spelled out because the five pointers have different types and a plain
    // braced list would not deduce one. The order is the stacking order, with the fill at the
    // bottom and the focus line on top.
    for (const std::shared_ptr<UIElement>& e :
         std::initializer_list<std::shared_ptr<UIElement>>{flaeche, ring, platzhalter, sicht, linie})
        wurzel->FuegeHinzu(e);
    return wurzel;
}

// Slider::Bahn creates the track and receives two brush rules, one based on the effective
// foreground and one on the background, each with its own disabled colour. This builder adds the
// thumb's look, the tick marks on both sides and the focus frame.
std::shared_ptr<FrameworkElement> FluentEingabe::Regler(VorlagenKontext& k) {
    auto track = Slider::Bahn(&k, {[](Control& c) { return jeNachAktiv(c, TextElement::WirksamerVordergrund(&c), F::AkzentAus()); },
                                   [](Control& c) {
                                       return jeNachAktiv(c, c.GetValue(Control::BackgroundProperty()), F::RandStarkAus());
                                   }});
    // A plain pointer into the track, which keeps ownership. The lines below rely on a Thumb
    // sitting at that place.
    auto* griff = dynamic_cast<Thumb*>(track->Element(Track::Platz::Griff));
    // Set directly on the thumb, because Trage enters no style for Thumb.
    griff->SetValue(Control::TemplateProperty(), Griffvorlage());
    // One rule for both sides keeps the thumb square, which Griff needs in order to draw it as a
    // circle.
    for (const auto* seite : {FrameworkElement::WidthProperty(), FrameworkElement::HeightProperty()})
        k.Binde<double>(griff, seite, [](Control& c) { return V::Mass(c, M::GriffGroesse(), 20); }, nullptr);

    auto bahn = std::make_shared<DockPanel>();
    // Both tick bars go in before the track, which then takes the room they leave.
    for (auto seite : {TickPlacement::TopLeft, TickPlacement::BottomRight}) {
        auto striche = Slider::Teilstriche(&k, seite, [](Control& c) { return V::Farbe(c, F::TextSekundaer()); });
        striche->SetValue(TickBar::ReservedSpaceProperty(), 20.0);
        bahn->FuegeHinzu(striche);
    }
    bahn->FuegeHinzu(track);
    return FluentVorlagen::MitFokusrahmen(k, bahn);
}

// Draws the slider's thumb as two centred circles: an outer disc of fixed size and an inner dot
// that grows on hover and shrinks while dragged. Only the dot reacts, so the thumb's outer size
// stays the same during a drag.
std::shared_ptr<FrameworkElement> FluentEingabe::Griff(VorlagenKontext& k) {
    auto aussen = std::make_shared<Border>();
    aussen->SetValue(Border::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
    // Half the side length turns the square into a circle: size 20 gives radius 10.
    k.Binde<CornerRadius>(aussen.get(), Border::CornerRadiusProperty(),
                          [](Control& c) { return rund(V::Mass(c, M::GriffGroesse(), 20) / 2); }, nullptr);
    k.Binde<Pinsel>(aussen.get(), Border::BackgroundProperty(),
                    [](Control& c) { return V::Farbe(c, F::KnopfFlaeche()); }, nullptr);
    k.Binde<Pinsel>(aussen.get(), Border::BorderBrushProperty(), [](Control& c) {
        // A theme without a brush for the thumb's edge gets the general edge colour instead.
        if (auto p = V::Farbe(c, F::GriffRand())) return p;
        return V::Farbe(c, F::Rand());
    }, nullptr);

    const auto* zieht = Thumb::IsDraggingProperty();
    const auto* vorder = Control::ForegroundProperty();
    auto punkt = mitte(std::make_shared<Border>());
    punkt->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
    // The static_cast holds because Griffvorlage, the one template that uses this builder, is made
    // for Thumb.
    auto groesse = [](Control& c) { return Punkt(static_cast<const Thumb&>(c)); };
    for (const auto* seite : {FrameworkElement::WidthProperty(), FrameworkElement::HeightProperty()})
        k.Binde<double>(punkt.get(), seite, groesse, nullptr, ueber(), zieht, aktiv(), vorder);
    // Uses the same size rule and the same state list as width and height, so the dot stays round
    // at each step: 14 wide gives radius 7.
    k.Binde<CornerRadius>(punkt.get(), Border::CornerRadiusProperty(),
                          [groesse](Control& c) { return rund(groesse(c) / 2); }, nullptr, ueber(), zieht, aktiv(), vorder);
    k.Binde<Pinsel>(punkt.get(), Border::BackgroundProperty(), [](Control& c) {
        return jeNachAktiv(c, TextElement::WirksamerVordergrund(&c), F::AkzentAus());
    }, nullptr, ueber(), zieht, aktiv(), vorder);

    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(aussen);
    wurzel->FuegeHinzu(punkt);
    return wurzel;
}

// Puts a thin rail and a thicker indicator on the same centre line. Each height rule is a lambda
// used for both the height and the corner radius, so a theme that changes one size gets matching
// ends.
std::shared_ptr<FrameworkElement> FluentEingabe::Balken(VorlagenKontext& k) {
    auto linienHoehe = [](Control& c) { return V::Mass(c, M::BalkenLinie(), 1); };
    auto anzeigerHoehe = [](Control& c) { return V::Mass(c, M::BalkenAnzeiger(), 3); };

    auto schiene = mitte(std::make_shared<Border>());
    k.Binde<double>(schiene.get(), FrameworkElement::HeightProperty(), linienHoehe, nullptr);
    k.Binde<CornerRadius>(schiene.get(), Border::CornerRadiusProperty(),
                          [linienHoehe](Control& c) { return LinienRadius(linienHoehe(c)); }, nullptr);
    k.Binde(schiene.get(), Border::BackgroundProperty(), Control::BackgroundProperty());

    // No width is set in this template. Left alignment makes the bar extend from the left edge for
    // whatever width the part is given.
    auto anzeiger = mitte(k.Teil("PART_Indicator", std::make_shared<Border>()));
    anzeiger->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    k.Binde<double>(anzeiger.get(), FrameworkElement::HeightProperty(), anzeigerHoehe, nullptr);
    k.Binde<CornerRadius>(anzeiger.get(), Border::CornerRadiusProperty(),
                          [anzeigerHoehe](Control& c) { return rund(anzeigerHoehe(c) / 2); }, nullptr);
    k.Binde<Pinsel>(anzeiger.get(), Border::BackgroundProperty(), [](Control& c) {
        return jeNachAktiv(c, TextElement::WirksamerVordergrund(&c), F::AkzentAus());
    }, nullptr, aktiv(), Control::ForegroundProperty());

    auto spur = k.Teil("PART_Track", std::make_shared<Grid>());
    // Reserves the indicator's height, because the rail alone may be thinner: 1 against 3 with the
    // numbers above.
    k.Binde<double>(spur.get(), FrameworkElement::MinHeightProperty(), anzeigerHoehe, nullptr);
    spur->FuegeHinzu(schiene);
    // Added after the rail so that it covers it.
    spur->FuegeHinzu(anzeiger);
    return spur;
}

// Places a pill with a sliding knob beside a label. The checked state picks one of two colour
// sets, and within a set the enabled state is looked at before hover, so a disabled switch does
// not light up under the pointer.
std::shared_ptr<FrameworkElement> FluentEingabe::Kippschalter(VorlagenKontext& k) {
    const auto* ein = ToggleButton::IsCheckedProperty();

    auto pille = mitte(k.Teil("PART_Pille", std::make_shared<Border>()));
    pille->SetValue(Border::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
    k.Binde<double>(pille.get(), FrameworkElement::WidthProperty(), [](Control& c) { return kippmasse(c).Breite; }, nullptr);
    k.Binde<double>(pille.get(), FrameworkElement::HeightProperty(), [](Control& c) { return kippmasse(c).Hoehe; }, nullptr);
    // Half the height gives semicircular ends: a pill 20 high has radius 10.
    k.Binde<CornerRadius>(pille.get(), Border::CornerRadiusProperty(),
                          [](Control& c) { return rund(kippmasse(c).Hoehe / 2); }, nullptr);
    k.Binde<Pinsel>(pille.get(), Border::BackgroundProperty(), [](Control& c) {
        if (An(&c)) return V::Farbe(c, !an(c) ? F::AkzentAus() : zeiger(c) ? F::AkzentUeber() : F::Akzent());
        return V::Farbe(c, !an(c) ? F::FlaecheAus() : zeiger(c) ? F::AltUeber() : F::AltFlaeche());
    }, V::Pinseluebergang(), aktiv(), ueber(), ein);
    // A switched-on pill has no edge brush, but the border thickness stays 1 in both states, so
    // toggling does not alter the layout.
    k.Binde<Pinsel>(pille.get(), Border::BorderBrushProperty(), [](Control& c) -> Pinsel {
        if (An(&c)) return nullptr;
        return V::Farbe(c, an(c) ? F::RandStark() : F::RandStarkAus());
    }, nullptr, aktiv(), ueber(), ein);

    auto knopf = mitte(k.Teil("PART_Knopf", std::make_shared<Border>()));
    // KnopfRand counts its margin from the left, so a different alignment here would shift the
    // knob in both positions.
    knopf->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    for (const auto* seite : {FrameworkElement::WidthProperty(), FrameworkElement::HeightProperty()})
        k.Binde<double>(knopf.get(), seite, [](Control& c) { return kippmasse(c).Knopf; }, nullptr);
    k.Binde<CornerRadius>(knopf.get(), Border::CornerRadiusProperty(),
                          [](Control& c) { return rund(kippmasse(c).Knopf / 2); }, nullptr);
    // Each switch slides its knob with a transition of its own.
    auto gleiten = std::make_shared<const Uebergang<Thickness>>(plattform::Dauer::AusTicks(KnopfTicks),
                                                                &Interpolationen::Dicke, &Beschleunigungen::Auslaufend);
    // Tied to the checked state alone: toggling moves the left margin, for example from 4 to 24,
    // and the transition carries the knob across. The transition object is moved in because
    // nothing uses it afterwards.
    k.Binde<Thickness>(knopf.get(), FrameworkElement::MarginProperty(), [](Control& c) { return KnopfRand(c); },
                       std::move(gleiten), ein);
    // On the accent fill the knob needs the colour meant for text on accent; on the neutral fill
    // it takes the secondary text colour.
    k.Binde<Pinsel>(knopf.get(), Border::BackgroundProperty(), [](Control& c) {
        if (An(&c)) return V::Farbe(c, an(c) ? F::TextAufAkzent() : F::TextAufAkzentAus());
        return V::Farbe(c, an(c) ? F::TextSekundaer() : F::TextAus());
    }, nullptr, ein, aktiv());

    // A Grid of their own stacks the knob on the pill, in that order, and keeps the label out of
    // the area the knob's margin is measured in.
    auto raster = mitte(std::make_shared<Grid>());
    raster->FuegeHinzu(pille);
    raster->FuegeHinzu(knopf);

    auto inhalt = mitte(k.Teil("PART_Inhalt", std::make_shared<ContentPresenter>()));
    inhalt->SetValue(FrameworkElement::MarginProperty(), Thickness{12, 0, 0, 0});
    // The binding lists the on, off and general content besides the checked state, so changing any
    // of these texts refreshes the label without a toggle.
    k.Binde<Inhalt>(inhalt.get(), ContentPresenter::ContentProperty(),
                    [](Control& c) { return Beschriftung(dynamic_cast<const ToggleSwitch&>(c)); }, nullptr, ein,
                    ToggleSwitch::OnContentProperty(), ToggleSwitch::OffContentProperty(),
                    ContentControl::ContentProperty());
    k.Binde<Pinsel>(inhalt.get(), TextElement::ForegroundProperty(),
                    [](Control& c) { return V::Farbe(c, an(c) ? F::TextPrimaer() : F::TextAus()); }, nullptr, aktiv());

    auto reihe = std::make_shared<StackPanel>();
    reihe->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
    reihe->FuegeHinzu(raster);
    reihe->FuegeHinzu(inhalt);
    return FluentVorlagen::MitFokusrahmen(k, reihe);
}

// Makes one arrow button for the number field. The context passed in belongs to the number field,
// so the rules here read that control's state and not the button's.
std::shared_ptr<RepeatButton> FluentEingabe::Pfeilknopf(VorlagenKontext& k, GlyphenForm form) {
    auto knopf = std::make_shared<RepeatButton>();
    // Clicking an arrow must not pull the keyboard focus out of the text box.
    knopf->SetValue(UIElement::FocusableProperty(), false);
    knopf->SetValue(FrameworkElement::MarginProperty(), Thickness{4, 0, 0, 0});
    // Without padding the 24 wide glyph still fits when a lower field narrows the button.
    knopf->SetValue(Control::PaddingProperty(), Thickness{});
    // The button follows the field height but stops at 32: a height of 28 gives 28, a height of 40
    // gives 32.
    k.Binde<double>(knopf.get(), FrameworkElement::WidthProperty(),
                    [](Control& c) { return std::min(V::Mass(c, M::FeldHoehe(), 32), 32.0); }, nullptr);
    auto glyphe = std::make_shared<FluentGlyphe>();
    glyphe->SetValue(FrameworkElement::WidthProperty(), 24.0);
    glyphe->SetValue(FrameworkElement::HeightProperty(), 24.0);
    glyphe->SetValue(FluentGlyphe::FormProperty(), form);
    // The glyph turns grey together with the whole number field, since `c` is the templated
    // control.
    k.Binde<Pinsel>(glyphe.get(), FluentGlyphe::FuellungProperty(),
                    [](Control& c) { return V::Farbe(c, an(c) ? F::TextSekundaer() : F::TextAus()); }, nullptr, aktiv());
    knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(glyphe)));
    return knopf;
}

// Arranges the text box with both arrows to its right; the part names are what the three pieces
// can be found by.
std::shared_ptr<FrameworkElement> FluentEingabe::Zahlenfeld(VorlagenKontext& k) {
    auto wurzel = std::make_shared<DockPanel>();
    auto runter = k.Teil("PART_Runter", Pfeilknopf(k, GlyphenForm::PfeilUnten));
    auto hoch = k.Teil("PART_Hoch", Pfeilknopf(k, GlyphenForm::PfeilOben));
    // The down button is docked first and so takes the outermost right place, with the up button
    // to its left. The text box goes in last and gets the remaining width.
    for (const auto& knopf : {runter, hoch}) {
        knopf->SetValue(DockPanel::DockProperty(), Dock::Right);
        wurzel->FuegeHinzu(knopf);
    }
    auto text = k.Teil("PART_Text", std::make_shared<TextBox>());
    text->SetValue(FrameworkElement::MinWidthProperty(), 32.0);
    wurzel->FuegeHinzu(text);
    return wurzel;
}

// --- templates and styles ------------------------------------------------------------------

namespace {
// Adapts a plain builder function to a template for control class T. The typed control is ignored,
// as the builders work through the context alone. The function pointer is captured by value, and
// the builder runs when the template is applied, not when it is created.
template <class T>
std::shared_ptr<const ControlTemplate> vorlage(std::shared_ptr<FrameworkElement> (*baue)(VorlagenKontext&)) {
    return ControlTemplate::Fuer<T>([baue](T&, VorlagenKontext& k) { return baue(k); });
}
}  // namespace

// Like the accessors below, creates its template on the first call and returns the same object
// from then on; the reference stays valid because the static is not rebuilt.
const std::shared_ptr<const ControlTemplate>& FluentEingabe::Feldvorlage() {
    static const auto v = vorlage<TextBoxBase>(&Feld);
    return v;
}
const std::shared_ptr<const ControlTemplate>& FluentEingabe::Reglervorlage() {
    static const auto v = vorlage<Slider>(&Regler);
    return v;
}
// Used by Regler on the slider's thumb and not part of Stile.
const std::shared_ptr<const ControlTemplate>& FluentEingabe::Griffvorlage() {
    static const auto v = vorlage<Thumb>(&Griff);
    return v;
}
const std::shared_ptr<const ControlTemplate>& FluentEingabe::Balkenvorlage() {
    static const auto v = vorlage<ProgressBar>(&Balken);
    return v;
}
const std::shared_ptr<const ControlTemplate>& FluentEingabe::Kippvorlage() {
    static const auto v = vorlage<ToggleSwitch>(&Kippschalter);
    return v;
}
const std::shared_ptr<const ControlTemplate>& FluentEingabe::Zahlenvorlage() {
    static const auto v = vorlage<NumericUpDown>(&Zahlenfeld);
    return v;
}

// Has to run before the theme is frozen, as Fluent::Baue does. The first call in the process also
// builds the shared styles; later calls only register the same objects under their control
// classes.
void FluentEingabe::Trage(Theme& theme) {
    const Stile& s = stile();
    theme.SetzeStil(&TextBoxBase::Klasse(), s.Feld);
    theme.SetzeStil(&Slider::Klasse(), s.Regler);
    theme.SetzeStil(&ProgressBar::Klasse(), s.Balken);
    theme.SetzeStil(&ToggleSwitch::Klasse(), s.Schalter);
    theme.SetzeStil(&NumericUpDown::Klasse(), s.Zahl);
}

}  // namespace orvane::ui
