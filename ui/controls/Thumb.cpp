/*
 * Turns pointer events into a drag with a start, running totals and one end. A press captures the
 * pointer and records its id and position; moves and the release count only for that id and are
 * measured from that position. `zieht_` is the state all steps share: each way of ending clears it
 * before anything else can run, then goes through `Ende`.
 */
#include "ui/controls/Thumb.h"

#include <cmath>

#include "ui/controls/Border.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

namespace {
// Lets a drag still finish with a usable number when the pointer position is infinite or NaN.
double endlichOderNull(double w) { return std::isfinite(w) ? w : 0; }
}  // namespace

// Registers the pointer steps once for the class, not per instance; the handler casts the sender
// back to the `Thumb` it belongs to.
struct Thumb::Handler {
    template <class A>
    static void Klasse(const RoutedEvent* ereignis, void (Thumb::*schritt)(A&)) {
        EventManager::RegisterClassHandler(&Thumb::Klasse(), ereignis, MacheHandler<A>([schritt](OrvaneObject* s, A& e) {
                                               (static_cast<Thumb*>(s)->*schritt)(e);
                                           }));
    }
    static void Registriere() {
        Klasse<PointerEventArgs>(UIElement::PointerPressedEvent(), &Thumb::Gedrueckt);
        Klasse<PointerEventArgs>(UIElement::PointerMovedEvent(), &Thumb::Bewegt);
        Klasse<PointerEventArgs>(UIElement::PointerReleasedEvent(), &Thumb::Losgelassen);
        Klasse<PointerEventArgs>(UIElement::PointerCaptureLostEvent(), &Thumb::FangVerloren);
    }
};

// The first thumb built registers the events, the key and the class handlers; the static local
// keeps later ones from repeating it.
Thumb::Thumb() {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&Thumb::Klasse(), false);
        DragStartedEvent();
        DragDeltaEvent();
        DragCompletedEvent();
        isDraggingKey();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
}

const RoutedEvent* Thumb::DragStartedEvent() {
    static const auto e = EventManager::Register<ZiehArgs>("DragStarted", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}
const RoutedEvent* Thumb::DragDeltaEvent() {
    static const auto e = EventManager::Register<ZiehArgs>("DragDelta", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}
const RoutedEvent* Thumb::DragCompletedEvent() {
    static const auto e = EventManager::Register<ZiehArgs>("DragCompleted", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const OrvanePropertyKey<bool>& Thumb::isDraggingKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<Thumb>("IsDragging");
    return k;
}

std::shared_ptr<const ControlTemplate> Thumb::StandardVorlage() const {
    static const auto vorlage =
        ControlTemplate::Fuer<Thumb>([](Thumb&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto b = std::make_shared<Border>();
            k.Binde(b.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(b.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
            return b;
        });
    return vorlage;
}

// The press is marked handled even if the capture then fails, but a drag starts only with the
// capture. `zieht_` is set before DragStarted is raised, so a handler of that event can already
// call `CancelDrag`.
void Thumb::Gedrueckt(PointerEventArgs& e) {
    if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links || zieht_) return;
    e.Handled = true;
    auto* verwaltung = EingabeVerwaltung::Von(this);
    if (verwaltung == nullptr || !verwaltung->Fange(this, e.ZeigerId)) return;
    zieht_ = true;
    zeigerId_ = e.ZeigerId;
    start_ = e.Position;
    SetValue(isDraggingKey(), true);
    ZiehArgs args(DragStartedEvent());
    RaiseEvent(&args);
}

void Thumb::Bewegt(PointerEventArgs& e) {
    if (!zieht_ || e.ZeigerId != zeigerId_) return;
    e.Handled = true;
    const double dx = e.Position.X - start_.X, dy = e.Position.Y - start_.Y;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    // One argument object serves all moves of this thumb, so its fields, `Handled` included, are
    // set afresh before each raise; a handler must not keep it.
    if (!deltaArgs_) deltaArgs_ = std::make_unique<ZiehArgs>(DragDeltaEvent());
    deltaArgs_->HorizontalChange = dx;
    deltaArgs_->VerticalChange = dy;
    deltaArgs_->Handled = false;
    deltaArgs_->Source = this;
    RaiseEvent(deltaArgs_.get());
}

void Thumb::Losgelassen(PointerEventArgs& e) {
    if (!zieht_ || e.ZeigerId != zeigerId_ || e.GeaenderteTaste != ZeigerTasten::Links) return;
    e.Handled = true;
    const double dx = endlichOderNull(e.Position.X - start_.X), dy = endlichOderNull(e.Position.Y - start_.Y);
    // Cleared before the capture is given back: a capture-lost event caused by `GibFrei` then
    // finds no drag and cannot raise a second, cancelled DragCompleted.
    zieht_ = false;
    if (auto* verwaltung = EingabeVerwaltung::Von(this)) verwaltung->GibFrei(this, zeigerId_);
    Ende(dx, dy, false);
}

void Thumb::FangVerloren(PointerEventArgs& e) {
    if (!zieht_ || e.ZeigerId != zeigerId_) return;
    zieht_ = false;
    Ende(0, 0, true);
}

// Does nothing without a drag, and reports zero changes rather than the distance covered so far.
void Thumb::CancelDrag() {
    if (!zieht_) return;
    zieht_ = false;
    if (auto* verwaltung = EingabeVerwaltung::Von(this)) verwaltung->GibFrei(this, zeigerId_);
    Ende(0, 0, true);
}

// The common end of a drag. `IsDragging` is already false when the handlers of DragCompleted run.
void Thumb::Ende(double dx, double dy, bool abgebrochen) {
    SetValue(isDraggingKey(), false);
    ZiehArgs args(DragCompletedEvent());
    args.HorizontalChange = dx;
    args.VerticalChange = dy;
    args.Canceled = abgebrochen;
    RaiseEvent(&args);
}

}  // namespace orvane::ui
