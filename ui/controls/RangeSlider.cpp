/*
 * Implements a slider with two values that limit each other through coercion. Drag, key and press
 * handlers are registered for the class and forward to the instance; each computes a wanted value
 * and passes it to `SetzeUnten` or `SetzeOben`, which snap it, limit it and store it. A changed
 * value then coerces the other one and has the track arranged again. `spur_` is null until the
 * template is applied, and `aktivUnten_` remembers which thumb the keys move.
 */
#include "ui/controls/RangeSlider.h"

#include <algorithm>
#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Ausrichtung.h"
#include "ui/controls/BereichsGriff.h"
#include "ui/controls/Border.h"
#include "ui/controls/Doppelbahn.h"
#include "ui/controls/TickBar.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Schreibrichtung.h"
#include "ui/elemente/DockPanel.h"
#include "ui/theme/Fluent.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {

namespace {
using Pinsel = std::shared_ptr<Brush>;
constexpr double StandardGriff = 12;

RangeSlider& Regler(OrvaneObject& o) { return static_cast<RangeSlider&>(o); }
bool endlich(const double& w) { return std::isfinite(w); }
bool schritt(const double& w) { return std::isfinite(w) && w >= 0; }

// Uses the theme's thumb size if it is finite and not negative, capped at 1000; otherwise the
// fallback of 12 applies.
double Griffgroesse(const FrameworkElement& e) {
    double g = StandardGriff;
    if (e.TryFindResource(ThemeMasse::BereichsreglerGriffGroesse(), g) && std::isfinite(g) && g >= 0) return std::min(g, 1000.0);
    return StandardGriff;
}

// Returns the given brush while the control is enabled and looks up the theme's disabled brush
// otherwise.
Pinsel SpurAus(Control& c, Pinsel an) {
    if (c.IsEnabled()) return an;
    Pinsel aus;
    c.TryFindResource(ThemeFarben::BereichsreglerSpurAus(), aus);
    return aus;
}

// Keeps both values inside the range, in order and apart: each one is coerced against the
// other's effective value.
void Neu(OrvaneObject& o) {
    // The lower value is coerced first and so gives way first: with 40 and 50 and a separation
    // raised to 20, it drops to 30 and the upper value stays. The upper value moves only if
    // `Minimum` stops the lower one: 5 and 10 in a range from 0 become 0 and 20.
    o.CoerceValue(RangeSlider::LowerValueProperty());
    o.CoerceValue(RangeSlider::UpperValueProperty());
}
// Limits a wanted lower value. `Minimum` is applied last and therefore wins over the separation:
// in a range of 0 to 10 with separation 20 the result is 0, not a negative number. With
// `UpperValue` 40 and separation 10, a wanted 35 becomes 30. The property has no validator, so NaN
// and infinity arrive here and are replaced by `Minimum`.
double Unten(OrvaneObject& o, const double& w) {
    auto& r = Regler(o);
    const double v = std::isfinite(w) ? w : r.Minimum();
    return std::max(r.Minimum(), std::min({v, r.Maximum(), r.UpperValue() - r.MinSeparation()}));
}
// Mirror image of `Unten`: `Maximum` is applied last and wins over the separation, and a value
// that isn't finite becomes `Maximum`.
double Oben(OrvaneObject& o, const double& w) {
    auto& r = Regler(o);
    const double v = std::isfinite(w) ? w : r.Maximum();
    return std::min(r.Maximum(), std::max({v, r.Minimum(), r.LowerValue() + r.MinSeparation()}));
}
}  // namespace

// Nested in the class so that its lambdas can reach the private handler methods. `Registriere`
// must run only once, because the handlers belong to the class and not to an instance.
struct RangeSlider::Handler {
    static void Registriere() {
        auto* k = &RangeSlider::Klasse();
        EventManager::RegisterClassHandler(k, Thumb::DragStartedEvent(), MacheHandler<ZiehArgs>([](OrvaneObject* s, ZiehArgs& e) {
                                               Regler(*s).ZiehenBeginnt(e);
                                           }));
        EventManager::RegisterClassHandler(k, Thumb::DragDeltaEvent(), MacheHandler<ZiehArgs>([](OrvaneObject* s, ZiehArgs& e) {
                                               Regler(*s).Gezogen(e);
                                           }));
        EventManager::RegisterClassHandler(k, UIElement::KeyDownEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                                               Regler(*s).Taste(e);
                                           }));
        EventManager::RegisterClassHandler(k, UIElement::PointerPressedEvent(),
                                           MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                                               Regler(*s).Gedrueckt(e);
                                           }));
    }
};

RangeSlider::RangeSlider() {
    static const bool einmal = [] {
        MinimumProperty();
        MaximumProperty();
        LowerValueProperty();
        UpperValueProperty();
        MinSeparationProperty();
        SmallChangeProperty();
        LargeChangeProperty();
        TickFrequencyProperty();
        TickPlacementProperty();
        IsSnapToTickEnabledProperty();
        OrientationProperty();
        IsDirectionReversedProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    // Base values for the coercions to work on.
    SetValue(MaximumProperty(), 100.0, Vorrang::Theme);
    SetValue(LowerValueProperty(), 0.0, Vorrang::Theme);
    SetValue(UpperValueProperty(), 100.0, Vorrang::Theme);
    AutomationDaten().SetzeRolle(AutomationRolle::Gruppe);
}

const OrvanePropertyVon<double>* RangeSlider::MinimumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeSlider>(
        "Minimum", {.Geaendert = [](OrvaneObject& o, const double&, const double&) {
                        // `Maximum` must follow the new minimum before the two values are coerced,
                        // since both are limited by it.
                        o.CoerceValue(MaximumProperty());
                        Neu(o);
                    },
                    .Pruefung = &endlich});
    return p;
}
const OrvanePropertyVon<double>* RangeSlider::MaximumProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeSlider>(
        "Maximum", {.Geaendert = [](OrvaneObject& o, const double&, const double&) { Neu(o); },
                    .Begrenzung = [](OrvaneObject& o, const double& w) { return std::max(w, Regler(o).Minimum()); },
                    .Pruefung = &endlich,
                    .Standardwert = 100});
    return p;
}
const OrvanePropertyVon<double>* RangeSlider::LowerValueProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeSlider>(
        "LowerValue", {.Geaendert = [](OrvaneObject& o, const double&, const double&) {
                           o.CoerceValue(UpperValueProperty());
                           // A new value only shifts parts along the track, so arranging is
                           // enough. The track is null before the template is applied, and values
                           // may already change then.
                           if (auto* s = Regler(o).Spur()) s->InvalidateArrange();
                       },
                       .Begrenzung = &Unten});
    return p;
}
const OrvanePropertyVon<double>* RangeSlider::UpperValueProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeSlider>(
        "UpperValue", {.Geaendert = [](OrvaneObject& o, const double&, const double&) {
                           o.CoerceValue(LowerValueProperty());
                           if (auto* s = Regler(o).Spur()) s->InvalidateArrange();
                       },
                       .Begrenzung = &Oben,
                       .Standardwert = 100});
    return p;
}
// Coerces instead of rejecting: a negative, infinite or NaN separation counts as 0. A change
// coerces both values, so they move apart at once.
const OrvanePropertyVon<double>* RangeSlider::MinSeparationProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<RangeSlider>(
        "MinSeparation", {.Geaendert = [](OrvaneObject& o, const double&, const double&) { Neu(o); },
                          .Begrenzung = [](OrvaneObject&, const double& w) { return std::isfinite(w) && w > 0 ? w : 0; }});
    return p;
}
const OrvanePropertyVon<double>* RangeSlider::SmallChangeProperty() {
    static const auto* p =
        OrvanePropertyVon<double>::Register<RangeSlider>("SmallChange", {.Pruefung = &schritt, .Standardwert = 1});
    return p;
}
const OrvanePropertyVon<double>* RangeSlider::LargeChangeProperty() {
    static const auto* p =
        OrvanePropertyVon<double>::Register<RangeSlider>("LargeChange", {.Pruefung = &schritt, .Standardwert = 10});
    return p;
}
// 0 is accepted and switches snapping off, because `Gerastet` needs a frequency above 0 to divide
// by.
const OrvanePropertyVon<double>* RangeSlider::TickFrequencyProperty() {
    static const auto* p =
        OrvanePropertyVon<double>::Register<RangeSlider>("TickFrequency", {.Pruefung = &schritt, .Standardwert = 1});
    return p;
}
// The cast to unsigned lets a single comparison reject negative numbers as well as those above 3.
const OrvanePropertyVon<TickPlacement>* RangeSlider::TickPlacementProperty() {
    static const auto* p = OrvanePropertyVon<ui::TickPlacement>::Register<RangeSlider>(
        "TickPlacement", {.Pruefung = [](const ui::TickPlacement& w) { return static_cast<unsigned>(w) <= 3; }});
    return p;
}
const OrvanePropertyVon<bool>* RangeSlider::IsSnapToTickEnabledProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<RangeSlider>("IsSnapToTickEnabled");
    return p;
}
const OrvanePropertyVon<Orientation>* RangeSlider::OrientationProperty() {
    static const auto* p = OrvanePropertyVon<ui::Orientation>::Register<RangeSlider>("Orientation", [] {
        auto m = Ausrichtung(ui::Orientation::Horizontal);
        // Turning the track changes what it needs in both dimensions, hence a new measure and not
        // just a new arrange.
        m.Geaendert = [](OrvaneObject& o, const ui::Orientation&, const ui::Orientation&) {
            if (auto* s = Regler(o).Spur()) s->InvalidateMeasure();
        };
        return m;
    }());
    return p;
}
const OrvanePropertyVon<bool>* RangeSlider::IsDirectionReversedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<RangeSlider>(
        "IsDirectionReversed", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) {
            if (auto* s = Regler(o).Spur()) s->InvalidateArrange();
        }});
    return p;
}

// True when the value falls as the pointer coordinate grows. Y grows downwards, so a vertical
// slider is already reversed on screen, and setting `IsDirectionReversed` on it cancels that out.
bool RangeSlider::Umgekehrt() const { return (Orientation() == ui::Orientation::Vertical) != GetValue(IsDirectionReversedProperty()); }

// Ticks are counted from `Minimum`, not from 0: with `Minimum` 5 and frequency 10, a value of 17
// gives 5 + round(1.2) * 10 = 15. The result can lie beyond `Maximum`, so callers limit it
// afterwards: in a range of 0 to 95, 95 rounds to 100 and is cut back to 95.
double RangeSlider::Gerastet(double wert) const {
    const double f = GetValue(TickFrequencyProperty());
    if (!GetValue(IsSnapToTickEnabledProperty()) || !(f > 0)) return wert;
    return Minimum() + std::round((wert - Minimum()) / f) * f;
}

// Limits the value before storing it, although the property would coerce it too. Otherwise the
// unlimited number would remain as the base value: with the upper thumb at 40, a lower value of 70
// would show as 40 and jump up as soon as the upper thumb moved away. Input that isn't finite is
// ignored here, not replaced.
void RangeSlider::SetzeUnten(double wert) {
    if (!std::isfinite(wert)) return;
    SetValue(LowerValueProperty(), Unten(*this, Gerastet(wert)));
}

void RangeSlider::SetzeOben(double wert) {
    if (!std::isfinite(wert)) return;
    SetValue(UpperValueProperty(), Oben(*this, Gerastet(wert)));
}

// Builds the tick bar for one side. It is given `Umgekehrt` as well as the raw properties, so its
// marks run in the same direction as the thumbs.
std::shared_ptr<TickBar> RangeSlider::Teilstriche(VorlagenKontext* k, ui::TickPlacement seite) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    return TickBar::Baue(*k, seite, Griffgroesse(k->TemplatedParent()),
                         {MinimumProperty(), MaximumProperty(), TickFrequencyProperty(), OrientationProperty(),
                          IsDirectionReversedProperty(), TickPlacementProperty(),
                          [](Control& c) { return Regler(c).Umgekehrt(); },
                          [](Control& c) {
                              Pinsel p;
                              return c.TryFindResource(Fluent::Farben::TextSekundaer(), p) ? p
                                                                                           : TextElement::WirksamerVordergrund(&c);
                          }});
}

// Builds the visual tree. The templated parent must be a `RangeSlider`; the reference cast throws
// `std::bad_cast` for any other type. `griffvorlage` is optional and replaces the template of both
// thumbs.
std::shared_ptr<FrameworkElement> RangeSlider::Baue(VorlagenKontext* k, std::shared_ptr<const ControlTemplate> griffvorlage) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    auto& regler = dynamic_cast<RangeSlider&>(k->TemplatedParent());
    std::shared_ptr<BereichsGriff> griffe[2];
    for (int i = 0; i < 2; ++i) {
        griffe[i] = k->Teil(i == 0 ? "PART_LowerThumb" : "PART_UpperThumb", std::make_shared<BereichsGriff>(&regler, i == 0));
        if (griffvorlage) griffe[i]->SetValue(Control::TemplateProperty(), griffvorlage);
        for (const auto* seite : {FrameworkElement::WidthProperty(), FrameworkElement::HeightProperty()})
            k->Binde<double>(griffe[i].get(), seite, [](Control& c) { return Griffgroesse(c); }, nullptr);
    }
    auto bahn = std::make_shared<Border>();
    // The properties listed at the end are the ones the computed brush depends on, so `IsEnabled`
    // is named along with the brush property.
    k->Binde<Pinsel>(bahn.get(), Border::BackgroundProperty(),
                     [](Control& c) { return SpurAus(c, c.GetValue(Control::BackgroundProperty())); }, nullptr,
                     UIElement::IsEnabledProperty(), Control::BackgroundProperty());
    auto auswahl = std::make_shared<Border>();
    k->Binde<Pinsel>(auswahl.get(), Border::BackgroundProperty(),
                     [](Control& c) { return SpurAus(c, TextElement::WirksamerVordergrund(&c)); }, nullptr,
                     UIElement::IsEnabledProperty(), Control::ForegroundProperty());
    auto spur = k->Teil("PART_Track", std::make_shared<Doppelbahn>(&regler, bahn, auswahl, griffe[0], griffe[1]));
    auto wurzel = std::make_shared<DockPanel>();
    wurzel->FuegeHinzu(Teilstriche(k, ui::TickPlacement::TopLeft));
    wurzel->FuegeHinzu(Teilstriche(k, ui::TickPlacement::BottomRight));
    wurzel->FuegeHinzu(spur);
    return wurzel;
}

// One template object is shared by all sliders; its function is what builds the parts for each of
// them.
std::shared_ptr<const ControlTemplate> RangeSlider::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<RangeSlider>(
        [](RangeSlider&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> { return Baue(&k); });
    return vorlage;
}

// The name must match the one `Baue` gives the track, or pointer presses and drags have no effect.
void RangeSlider::OnApplyTemplate() { spur_ = GetTemplateChild<Doppelbahn>("PART_Track"); }

// Only this slider's own thumbs count; a drag event from any other source is left unhandled. The
// value at the start is stored as the fixed base for `Gezogen`.
void RangeSlider::ZiehenBeginnt(ZiehArgs& e) {
    auto* griff = dynamic_cast<BereichsGriff*>(e.Source);
    if (griff == nullptr || griff->Regler() != this) return;
    e.Handled = true;
    aktivUnten_ = griff->Unten();
    ziehStart_ = aktivUnten_ ? LowerValue() : UpperValue();
}

void RangeSlider::Gezogen(ZiehArgs& e) {
    auto* griff = dynamic_cast<BereichsGriff*>(e.Source);
    if (griff == nullptr || griff->Regler() != this || !spur_) return;
    e.Handled = true;
    const double nutz = spur_->Nutzlaenge(), bereich = Maximum() - Minimum();
    if (!(nutz > 0) || !(bereich > 0)) return;
    const double d = Orientation() == ui::Orientation::Vertical ? e.VerticalChange : e.HorizontalChange;
    // The distance is added to the value at the drag's start, not to the current one, so snapping
    // and limits don't add up from event to event. With a range of 0 to 100, a usable length of
    // 200 and a start at 20, a move of 30 gives 35, or 5 when reversed.
    const double wert = ziehStart_ + d * bereich / nutz * (Umgekehrt() ? -1 : 1);
    if (griff->Unten()) SetzeUnten(wert);
    else SetzeOben(wert);
}

// Keys with a modifier and keys not listed stay unhandled, so others can use them. The sign comes
// from `IsDirectionReversed` and not from `Umgekehrt`, because Up already means a larger value on
// a vertical slider. It applies to the arrow keys alone.
void RangeSlider::Taste(KeyEventArgs& e) {
    if (e.Handled || e.Modifikatoren != ModifierKeys::None) return;
    const double richtung = GetValue(IsDirectionReversedProperty()) ? -1 : 1;
    const double klein = GetValue(SmallChangeProperty()), gross = GetValue(LargeChangeProperty());
    const double jetzt = aktivUnten_ ? LowerValue() : UpperValue();
    double neu = jetzt;
    switch (Schreibrichtung::Waagrecht(this, e.Key)) {
        case Key::Right:
        case Key::Up: neu = jetzt + richtung * klein; break;
        case Key::Left:
        case Key::Down: neu = jetzt - richtung * klein; break;
        case Key::PageUp: neu = jetzt + gross; break;
        case Key::PageDown: neu = jetzt - gross; break;
        case Key::Home: neu = Minimum(); break;
        case Key::End: neu = Maximum(); break;
        default: return;
    }
    e.Handled = true;
    if (aktivUnten_) SetzeUnten(neu);
    else SetzeOben(neu);
}

void RangeSlider::Gedrueckt(PointerEventArgs& e) {
    if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || !spur_) return;
    const Point p = e.PositionIn(spur_.get());
    const Groesse g = spur_->RenderSize();
    const auto m = spur_->Masse(g.Width, g.Height);
    // A thumb's centre can't reach the ends of the track, so the usable length is one thumb
    // shorter, and half a thumb is subtracted from the position below. With a track of 212, a
    // thumb of 12 and a press at 56, the fraction is 50 / 200 = 0.25, which in a range of 0 to 100
    // means 25, or 75 when reversed.
    const double nutz = std::max(m.Spur - m.Griff, 0.0), bereich = Maximum() - Minimum();
    const double entlang = Orientation() == ui::Orientation::Vertical ? p.Y : p.X;
    if (!(nutz > 0) || !(bereich > 0) || !std::isfinite(entlang)) return;
    double f = std::clamp((entlang - m.Griff / 2) / nutz, 0.0, 1.0);
    if (Umgekehrt()) f = 1 - f;
    const double ziel = Minimum() + f * bereich;
    // The nearer thumb pages towards the press, never beyond it.
    aktivUnten_ = std::abs(ziel - LowerValue()) <= std::abs(ziel - UpperValue()) && !(ziel > UpperValue());
    // At equal distance the lower thumb is taken, unless the press lies above the upper value.
    // That matters when both thumbs sit at 50: for a press at 70 the lower one would be blocked,
    // so the upper one moves.
    const double jetzt = aktivUnten_ ? LowerValue() : UpperValue();
    const double gross = GetValue(LargeChangeProperty());
    // From 20 with a `LargeChange` of 10, a target of 45 gives 30, while a target of 25 gives 25.
    const double neu = ziel > jetzt ? std::min(jetzt + gross, ziel) : std::max(jetzt - gross, ziel);
    e.Handled = true;
    Focus();
    if (aktivUnten_) SetzeUnten(neu);
    else SetzeOben(neu);
}

}  // namespace orvane::ui
