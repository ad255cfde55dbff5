#include "ui/controls/Slider.h"

#include <cmath>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Ausrichtung.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Schiene.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/TickBar.h"
#include "ui/controls/Track.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Schreibrichtung.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {

namespace {
using Pinsel = std::shared_ptr<Brush>;
Slider& Regler(Control& c) { return static_cast<Slider&>(c); }
Pinsel Vordergrund(Control& c) { return TextElement::WirksamerVordergrund(&c); }

std::shared_ptr<const ControlTemplate> Segmentvorlage() {
    static const auto vorlage =
        ControlTemplate::Fuer<RepeatButton>([](RepeatButton&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto s = std::make_shared<Schiene>();
            k.Binde(s.get(), Schiene::FuellungProperty(), Control::BackgroundProperty());
            return s;
        });
    return vorlage;
}
}  // namespace

struct Slider::Handler {
    static void Registriere() {
        auto* k = &Slider::Klasse();
        EventManager::RegisterClassHandler(k, UIElement::KeyDownEvent(), MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                                               static_cast<Slider*>(s)->Taste(e);
                                           }));
        EventManager::RegisterClassHandler(k, ButtonBase::ClickEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               static_cast<Slider*>(s)->Geklickt(e);
                                           }));
        EventManager::RegisterClassHandler(k, Thumb::DragStartedEvent(), MacheHandler<ZiehArgs>([](OrvaneObject* s, ZiehArgs& e) {
                                               static_cast<Slider*>(s)->ZiehenBeginnt(e);
                                           }));
        EventManager::RegisterClassHandler(k, Thumb::DragDeltaEvent(), MacheHandler<ZiehArgs>([](OrvaneObject* s, ZiehArgs& e) {
                                               static_cast<Slider*>(s)->Gezogen(e);
                                           }));
    }
};

Slider::Slider() {
    static const bool einmal = [] {
        MaximumProperty()->OverrideMetadata(&Slider::Klasse(), 10.0);
        OrientationProperty();
        IsDirectionReversedProperty();
        TickFrequencyProperty();
        TickPlacementProperty();
        IsSnapToTickEnabledProperty();
        IsMoveToPointEnabledProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Schieberegler);
    Grundwerte();
}

const OrvanePropertyVon<Orientation>* Slider::OrientationProperty() {
    static const auto* p =
        OrvanePropertyVon<ui::Orientation>::Register<Slider>("Orientation", Ausrichtung(ui::Orientation::Horizontal));
    return p;
}
const OrvanePropertyVon<bool>* Slider::IsDirectionReversedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Slider>("IsDirectionReversed");
    return p;
}
const OrvanePropertyVon<double>* Slider::TickFrequencyProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<Slider>(
        "TickFrequency", {.Pruefung = [](const double& w) { return std::isfinite(w) && w >= 0; }, .Standardwert = 1});
    return p;
}
const OrvanePropertyVon<TickPlacement>* Slider::TickPlacementProperty() {
    static const auto* p = OrvanePropertyVon<ui::TickPlacement>::Register<Slider>(
        "TickPlacement", {.Pruefung = [](const ui::TickPlacement& w) { return static_cast<unsigned>(w) <= 3; }});
    return p;
}
const OrvanePropertyVon<bool>* Slider::IsSnapToTickEnabledProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Slider>("IsSnapToTickEnabled");
    return p;
}
const OrvanePropertyVon<bool>* Slider::IsMoveToPointEnabledProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Slider>("IsMoveToPointEnabled", {.Standardwert = true});
    return p;
}

bool Slider::Umgekehrt() const { return (Orientation() == ui::Orientation::Vertical) != GetValue(IsDirectionReversedProperty()); }

const std::shared_ptr<Brush>& Slider::Restpinsel() {
    static const Pinsel p = std::make_shared<SolidColorBrush>(Color{114, 128, 128, 128});
    return p;
}

void Slider::Setze(double wert) {
    const double frequenz = GetValue(TickFrequencyProperty());
    if (GetValue(IsSnapToTickEnabledProperty()) && frequenz > 0 && std::isfinite(wert))
        wert = Minimum() + std::round((wert - Minimum()) / frequenz) * frequenz;
    if (std::isfinite(wert)) SetzeValue(Begrenze(wert));
}

std::shared_ptr<RepeatButton> Slider::Schienenknopf() {
    auto b = std::make_shared<RepeatButton>();
    b->SetValue(Control::TemplateProperty(), Segmentvorlage());
    b->SetValue(UIElement::FocusableProperty(), false);
    // Paging the track is the slider's own value change: the slider's node stands for it.
    b->AutomationDaten().SetzeRolle(AutomationRolle::Keine);
    b->SetValue(FrameworkElement::MinWidthProperty(), 0.0);
    b->SetValue(FrameworkElement::MinHeightProperty(), 0.0);
    b->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
    b->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Stretch);
    return b;
}

std::shared_ptr<Track> Slider::Bahn(VorlagenKontext* k, const Bahnfuellung& fuellung) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    const auto* vorder = Control::ForegroundProperty();
    const auto* hinter = Control::BackgroundProperty();
    auto griff = std::make_shared<Thumb>();
    griff->SetValue(FrameworkElement::WidthProperty(), Griffgroesse);
    griff->SetValue(FrameworkElement::HeightProperty(), Griffgroesse);
    griff->SetValue(Control::CornerRadiusProperty(), CornerRadius{6, 6, 6, 6});
    k->Binde<Pinsel>(griff.get(), Control::BackgroundProperty(), &Vordergrund, nullptr, vorder);
    auto davor = Schienenknopf(), danach = Schienenknopf();
    if (fuellung.Davor)
        k->Binde<Pinsel>(davor.get(), hinter, fuellung.Davor, nullptr, UIElement::IsEnabledProperty(), vorder, hinter);
    else
        k->Binde<Pinsel>(davor.get(), hinter, &Vordergrund, nullptr, vorder);
    if (fuellung.Danach)
        k->Binde<Pinsel>(danach.get(), hinter, fuellung.Danach, nullptr, UIElement::IsEnabledProperty(), vorder, hinter);
    else
        k->Binde<Pinsel>(danach.get(), hinter, [](Control& c) -> Pinsel {
            Pinsel b = c.GetValue(Control::BackgroundProperty());
            return b ? b : Restpinsel();
        }, nullptr, hinter);
    auto track = k->Teil("PART_Track", std::make_shared<Track>());
    track->Tausche(Track::Platz::Griff, griff);
    track->Tausche(Track::Platz::SeiteZurueck, davor);
    track->Tausche(Track::Platz::SeiteVor, danach);
    k->Binde(track.get(), Track::OrientationProperty(), OrientationProperty());
    k->Binde(track.get(), Track::MinimumProperty(), MinimumProperty());
    k->Binde(track.get(), Track::MaximumProperty(), MaximumProperty());
    k->Binde(track.get(), Track::ValueProperty(), ValueProperty());
    k->Binde<bool>(track.get(), Track::IsDirectionReversedProperty(), [](Control& c) { return Regler(c).Umgekehrt(); },
                   nullptr, OrientationProperty(), IsDirectionReversedProperty());
    return track;
}

std::shared_ptr<TickBar> Slider::Teilstriche(VorlagenKontext* k, ui::TickPlacement seite, Fuellung fuellung) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    if (!fuellung) fuellung = &Vordergrund;
    return TickBar::Baue(*k, seite, Griffgroesse,
                         {MinimumProperty(), MaximumProperty(), TickFrequencyProperty(), OrientationProperty(),
                          IsDirectionReversedProperty(), TickPlacementProperty(),
                          [](Control& c) { return Regler(c).Umgekehrt(); }, std::move(fuellung)});
}

std::shared_ptr<const ControlTemplate> Slider::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<Slider>([](Slider&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto wurzel = std::make_shared<DockPanel>();
            wurzel->FuegeHinzu(Teilstriche(&k, ui::TickPlacement::TopLeft));
            wurzel->FuegeHinzu(Teilstriche(&k, ui::TickPlacement::BottomRight));
            wurzel->FuegeHinzu(Bahn(&k));
            return wurzel;
        });
    return vorlage;
}

void Slider::OnApplyTemplate() { track_ = GetTemplateChild<Track>("PART_Track"); }

void Slider::Taste(KeyEventArgs& e) {
    if (e.Handled || e.Modifikatoren != ModifierKeys::None) return;
    // Right and Up raise the value; a reversed slider runs the other way.
    const double richtung = GetValue(IsDirectionReversedProperty()) ? -1 : 1;
    switch (Schreibrichtung::Waagrecht(this, e.Key)) {
        case Key::Right:
        case Key::Up: Setze(Value() + richtung * SmallChange()); break;
        case Key::Left:
        case Key::Down: Setze(Value() - richtung * SmallChange()); break;
        case Key::PageUp: Setze(Value() + LargeChange()); break;
        case Key::PageDown: Setze(Value() - LargeChange()); break;
        case Key::Home: SetzeValue(Minimum()); break;
        case Key::End: SetzeValue(Maximum()); break;
        default: return;
    }
    e.Handled = true;
}

void Slider::Geklickt(RoutedEventArgs& e) {
    if (!track_ || e.Source == nullptr) return;
    if (e.Source == track_->Element(Track::Platz::SeiteZurueck)) Setze(Value() - LargeChange());
    else if (e.Source == track_->Element(Track::Platz::SeiteVor)) Setze(Value() + LargeChange());
    else return;
    e.Handled = true;
}

void Slider::ZiehenBeginnt(ZiehArgs& e) {
    if (!track_ || e.Source != track_->Element(Track::Platz::Griff)) return;
    e.Handled = true;
    ziehStart_ = Value();
}

void Slider::Gezogen(ZiehArgs& e) {
    if (!track_ || e.Source != track_->Element(Track::Platz::Griff)) return;
    e.Handled = true;
    Setze(ziehStart_ + track_->WertFuerVerschiebung(e.HorizontalChange, e.VerticalChange));
}

}  // namespace orvane::ui
