/*
 * Turns pointer, keyboard and access-key input into a pressed state, clicks and command calls.
 * Class handlers, registered once, forward routed events to member steps that track the pointer
 * and the space key separately, while IsPressed shows the joint state. Input clicks pass through
 * Klick, which checks IsEnabled, and then OnClick, which raises Click before it runs the command.
 * A watcher listens to the current command and has PruefeCommand refresh the enabled state.
 */
#include "ui/controls/ButtonBase.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ButtonBaseAutomationPeer.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

namespace {
// Unchecked cast: valid because the handlers and properties that use it are registered for
// ButtonBase.
ButtonBase& Knopf(OrvaneObject* o) { return *static_cast<ButtonBase*>(o); }
}  // namespace

struct ButtonBase::Handler {
    template <class A>
    static void Klasse(const RoutedEvent* ereignis, void (ButtonBase::*schritt)(A&)) {
        // The wrapper turns the untyped sender back into the button and calls the given member
        // step on it.
        EventManager::RegisterClassHandler(&ButtonBase::Klasse(), ereignis,
                                           MacheHandler<A>([schritt](OrvaneObject* s, A& e) { (Knopf(s).*schritt)(e); }));
    }
    static void Registriere() {
        Klasse<PointerEventArgs>(UIElement::PointerPressedEvent(), &ButtonBase::Gedrueckt);
        Klasse<PointerEventArgs>(UIElement::PointerMovedEvent(), &ButtonBase::Bewegt);
        Klasse<PointerEventArgs>(UIElement::PointerReleasedEvent(), &ButtonBase::Losgelassen);
        Klasse<PointerEventArgs>(UIElement::PointerCaptureLostEvent(), &ButtonBase::FangVerloren);
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), &ButtonBase::TasteRunter);
        Klasse<KeyEventArgs>(UIElement::KeyUpEvent(), &ButtonBase::TasteHoch);
        EventManager::RegisterClassHandler(&ButtonBase::Klasse(), UIElement::LostFocusEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               // Only the button's own loss of focus cancels a
                                               // press, not one reported by an element inside its
                                               // content.
                                               if (e.Source == s) Knopf(s).Abbrechen();
                                           }));
    }
};

ButtonBase::ButtonBase() {
    // Runs once, with the first button of any derived type. Registering per instance would add the
    // class handlers again and handle each input several times.
    static const bool einmal = [] {
        ClickEvent();
        isPressedKey();
        ClickModeProperty();
        CommandProperty();
        CommandParameterProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Schaltflaeche);
}

ButtonBase::~ButtonBase() {
    // The command may outlive the button, so the subscription is ended here.
    if (beobachter_) beobachter_->Loese();
}

const RoutedEvent* ButtonBase::ClickEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("Click", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const OrvanePropertyKey<bool>& ButtonBase::isPressedKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<ButtonBase>("IsPressed");
    return k;
}

const OrvanePropertyVon<ClickMode>* ButtonBase::ClickModeProperty() {
    static const auto* p = OrvanePropertyVon<ui::ClickMode>::Register<ButtonBase>(
        "ClickMode", {.Pruefung = [](const ui::ClickMode& m) { return static_cast<unsigned>(m) < 2; }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<IBefehl>>* ButtonBase::CommandProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<IBefehl>>::Register<ButtonBase>(
        "Command", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<IBefehl>&,
                                    const std::shared_ptr<IBefehl>& neu) { Knopf(&o).CommandGewechselt(neu); }});
    return p;
}

const OrvanePropertyVon<Inhalt>* ButtonBase::CommandParameterProperty() {
    // The command's answer may depend on the parameter, so a new one asks again.
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<ButtonBase>(
        "CommandParameter", {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt&) { Knopf(&o).PruefeCommand(); }});
    return p;
}

void ButtonBase::OnClick() {
    // A click raised from inside a Click handler must not share the outer raise's arguments.
    std::unique_ptr<RoutedEventArgs> frisch;
    RoutedEventArgs* args = nullptr;
    if (imKlick_) {
        frisch = std::make_unique<RoutedEventArgs>(ClickEvent());
        args = frisch.get();
    } else {
        // The outermost click reuses one argument object. Source and Handled must be reset, or a
        // click handled last time would start out as handled.
        if (!klickArgs_) klickArgs_ = std::make_unique<RoutedEventArgs>(ClickEvent());
        args = klickArgs_.get();
        args->Source = nullptr;
        args->Handled = false;
    }
    // The earlier value is restored rather than false: after a nested click the outer raise is
    // still running and its arguments are still in use.
    const bool vorher = imKlick_;
    imKlick_ = true;
    try {
        RaiseEvent(args);
    } catch (...) {
        imKlick_ = vorher;
        throw;
    }
    imKlick_ = vorher;
    // Read after the Click handlers, so a command they set or replaced is the one that runs. The
    // local pointer keeps it alive even if running it changes the property.
    if (auto befehl = Command(); befehl && befehl->KannAusfuehren(CommandParameter()))
        befehl->Ausfuehren(CommandParameter());
}

void ButtonBase::OnIsPressedChanged(bool) {}

bool ButtonBase::ImKlickbereich(ZeigerArt, double x, double y) const {
    const Groesse g = RenderSize();
    // Half-open bounds: on a button 80 wide, x = 0 hits and x = 80 misses.
    return x >= 0 && y >= 0 && x < g.Width && y < g.Height;
}

void ButtonBase::OnZugriffstaste() { Klick(); }

void ButtonBase::SetzeGedrueckt(bool gedrueckt) {
    if (IsPressed() == gedrueckt) return;
    SetValue(isPressedKey(), gedrueckt);
    // Setting the value can run code that flips the state again; the hook is called only if the
    // value held.
    if (IsPressed() == gedrueckt) OnIsPressedChanged(gedrueckt);
}

void ButtonBase::Klick() {
    if (IsEnabled()) OnClick();
}

void ButtonBase::Gedrueckt(PointerEventArgs& e) {
    // While one pointer holds the button, further presses are ignored.
    if (e.GeaenderteTaste != ZeigerTasten::Links || zeigerGedrueckt_) return;
    e.Handled = true;
    auto* verwaltung = EingabeVerwaltung::Von(this);
    // Without the capture the release might go elsewhere and leave the button stuck, so a failed
    // capture starts no press, although the event is already consumed.
    if (verwaltung == nullptr || !verwaltung->Fange(this, e.ZeigerId)) return;
    zeigerGedrueckt_ = true;
    zeigerId_ = e.ZeigerId;
    SetzeGedrueckt(true);
    // In Press mode the click happens here; Losgelassen clicks only in Release mode, so there is
    // no second one.
    if (ClickMode() == ClickMode::Press) Klick();
}

void ButtonBase::Bewegt(PointerEventArgs& e) {
    if (!zeigerGedrueckt_ || e.ZeigerId != zeigerId_) return;
    const Point p = e.PositionIn(this);
    // Dragging off the button lifts the pressed state and dragging back restores it; the press
    // itself goes on.
    SetzeGedrueckt(ImKlickbereich(e.ZeigerArt, p.X, p.Y));
    e.Handled = true;
}

void ButtonBase::Losgelassen(PointerEventArgs& e) {
    if (!zeigerGedrueckt_ || e.ZeigerId != zeigerId_ || e.GeaenderteTaste != ZeigerTasten::Links) return;
    e.Handled = true;
    const Point p = e.PositionIn(this);
    // Decided before the state is cleared, since SetzeGedrueckt(false) makes IsPressed false.
    const bool klick = IsPressed() && ClickMode() == ClickMode::Release && ImKlickbereich(e.ZeigerArt, p.X, p.Y);
    // Cleared before the capture is given up, so a capture-lost event caused by that finds no
    // press and returns at once. The click comes last, when handlers see a released button.
    zeigerGedrueckt_ = false;
    SetzeGedrueckt(false);
    if (auto* verwaltung = EingabeVerwaltung::Von(this)) verwaltung->GibFrei(this, zeigerId_);
    if (klick) Klick();
}

void ButtonBase::FangVerloren(PointerEventArgs& e) {
    if (!zeigerGedrueckt_ || e.ZeigerId != zeigerId_) return;
    zeigerGedrueckt_ = false;
    // A space key still held keeps the button pressed.
    if (!tasteGedrueckt_) SetzeGedrueckt(false);
}

void ButtonBase::TasteRunter(KeyEventArgs& e) {
    // Keys from an element inside the content, or with a modifier held, are not the button's.
    if (e.Handled || e.Source != this || e.Modifikatoren != ModifierKeys::None) return;
    if (e.Key == Key::Space) {
        e.Handled = true;
        // Auto-repeat is consumed without effect, so holding space gives one press.
        if (e.Wiederholung) return;
        tasteGedrueckt_ = true;
        SetzeGedrueckt(true);
        if (ClickMode() == ClickMode::Press) Klick();
    } else if (e.Key == Key::Enter) {
        e.Handled = true;
        // Enter clicks on key down, repeats included, and shows no pressed state.
        Klick();
    }
}

void ButtonBase::TasteHoch(KeyEventArgs& e) {
    if (e.Key != Key::Space || !tasteGedrueckt_) return;
    e.Handled = true;
    tasteGedrueckt_ = false;
    const bool klick = IsPressed() && ClickMode() == ClickMode::Release;
    // With the pointer still down the button stays pressed until that is released too.
    if (!zeigerGedrueckt_) SetzeGedrueckt(false);
    if (klick) Klick();
}

// Ends a press of either kind without a click.
void ButtonBase::Abbrechen() {
    tasteGedrueckt_ = false;
    if (zeigerGedrueckt_) {
        zeigerGedrueckt_ = false;
        if (auto* verwaltung = EingabeVerwaltung::Von(this)) verwaltung->GibFrei(this, zeigerId_);
    }
    SetzeGedrueckt(false);
}

void ButtonBase::CommandGewechselt(const std::shared_ptr<IBefehl>& neu) {
    // The old watcher is detached first; otherwise the previous command would go on triggering
    // checks.
    if (beobachter_) beobachter_->Loese();
    beobachter_.reset();
    if (neu) beobachter_ = std::make_shared<BefehlsBeobachter>(weak_from_this(), neu);
    PruefeCommand();
}

void ButtonBase::PruefeCommand() {
    const auto befehl = Command();
    // No command counts as allowed, so a plain button is not disabled by this.
    const bool erlaubt = befehl ? befehl->KannAusfuehren(CommandParameter()) : true;
    // Only a changed answer refreshes IsEnabled.
    if (erlaubt == befehlErlaubt_) return;
    befehlErlaubt_ = erlaubt;
    AktualisiereIsEnabled();
}

// ---- command watcher ------------------------------------------------------------------------

ButtonBase::BefehlsBeobachter::BefehlsBeobachter(std::weak_ptr<Visual> knopf, std::shared_ptr<IBefehl> befehl,
                                                 Pruefung pruefe)
    : knopf_(std::move(knopf)), pruefe_(pruefe), befehl_(std::move(befehl)) {
    // The callback holds a bare `this`, which is why the destructor must detach it.
    handler_ = MacheRueckruf<void()>([this] { Geaendert(); });
    befehl_->KannAusfuehrenGeaendert.Hinzu(handler_);
}

ButtonBase::BefehlsBeobachter::~BefehlsBeobachter() { Loese(); }

void ButtonBase::BefehlsBeobachter::Loese() {
    if (befehl_ && handler_) befehl_->KannAusfuehrenGeaendert.Entferne(handler_);
    // Dropping the handler makes a second call do nothing, so the button and the destructor may
    // both call this.
    handler_.reset();
}

void ButtonBase::BefehlsBeobachter::Geaendert() {
    // The watcher holds the button weakly; once the button is gone, the next notice ends the
    // subscription.
    if (auto knopf = knopf_.lock()) pruefe_(*knopf);
    else Loese();
}

void ButtonBase::BefehlsBeobachter::pruefeKnopf(Visual& knopf) { static_cast<ButtonBase&>(knopf).PruefeCommand(); }

std::shared_ptr<AutomationPeer> ButtonBase::OnCreateAutomationPeer() { return std::make_shared<ButtonBaseAutomationPeer>(this); }

}  // namespace orvane::ui
