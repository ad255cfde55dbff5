/*
 * Keeps the checked state of a toggle button and reports its changes to accessibility and to event
 * listeners. A click picks the next state, and writing that to the property runs ZustandGeaendert,
 * which updates the accessibility flags, calls the subclass hook OnIsCheckedChanged and raises the
 * matching bubbling event, in that order. Code that sets the property directly takes the same path
 * from there on.
 */
#include "ui/controls/ToggleButton.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ToggleButtonAutomationPeer.h"
#include "ui/eingabe/EventManager.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

ToggleButton::ToggleButton() {
    // Calling each accessor here runs its registration with the first instance rather than at some
    // later first use.
    static const bool einmal = [] {
        IsCheckedProperty();
        IsThreeStateProperty();
        CheckedEvent();
        UncheckedEvent();
        IndeterminateEvent();
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Umschaltflaeche);
}

const OrvanePropertyVon<std::optional<bool>>* ToggleButton::IsCheckedProperty() {
    // An optional by itself starts out empty, which here means undetermined, so the default of
    // false is given explicitly.
    static const auto* p = OrvanePropertyVon<std::optional<bool>>::Register<ToggleButton>(
        "IsChecked", {.Geaendert = [](OrvaneObject& o, const std::optional<bool>&,
                                      const std::optional<bool>& neu) { static_cast<ToggleButton&>(o).ZustandGeaendert(neu); },
                      .Standardwert = false});
    return p;
}

const OrvanePropertyVon<bool>* ToggleButton::IsThreeStateProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<ToggleButton>("IsThreeState");
    return p;
}

const RoutedEvent* ToggleButton::CheckedEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("Checked", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}
const RoutedEvent* ToggleButton::UncheckedEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("Unchecked", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}
const RoutedEvent* ToggleButton::IndeterminateEvent() {
    static const auto e = EventManager::Register<RoutedEventArgs>("Indeterminate", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

void ToggleButton::OnToggle() {
    const auto jetzt = IsChecked();
    std::optional<bool> neu;
    // An empty optional equals neither true nor false, so undetermined reaches the last branch.
    // With three states the cycle is false, true, undetermined, false; with two it is false, true,
    // false.
    if (jetzt == true) neu = IsThreeState() ? std::nullopt : std::optional<bool>(false);
    else if (jetzt == false) neu = true;
    else neu = false;
    SetzeIsChecked(neu);
}

void ToggleButton::OnClick() {
    if (IstRadio()) SetzeIsChecked(true);
    else OnToggle();
    ButtonBase::OnClick();
}

void ToggleButton::ZustandGeaendert(std::optional<bool> neu) {
    auto& daten = AutomationDaten();
    auto zustand = static_cast<std::uint16_t>(daten.Zustand());
    // Both bits are cleared before one of them may be set, so they never stand together; the other
    // flags keep their values.
    zustand &= static_cast<std::uint16_t>(
        ~(static_cast<std::uint16_t>(AutomationZustand::Angekreuzt) | static_cast<std::uint16_t>(AutomationZustand::Unbestimmt)));
    if (neu == true) zustand |= static_cast<std::uint16_t>(AutomationZustand::Angekreuzt);
    else if (!neu) zustand |= static_cast<std::uint16_t>(AutomationZustand::Unbestimmt);
    daten.SetzeZustand(static_cast<AutomationZustand>(zustand));

    // An exception from the hook is held back until the event has gone out, so listeners still
    // hear of a state that is already set.
    std::exception_ptr fehler;
    try {
        OnIsCheckedChanged(neu);
    } catch (...) {
        fehler = std::current_exception();
    }
    const RoutedEvent* ereignis = neu == true ? CheckedEvent() : neu == false ? UncheckedEvent() : IndeterminateEvent();
    RoutedEventArgs args(ereignis);
    RaiseEvent(&args);
    if (fehler) {
        // Already on its way to the caller: enclosing signal scopes must not offer it again.
        SignalArgs::MerkeUnbehandelt(fehler);
        std::rethrow_exception(fehler);
    }
}

std::shared_ptr<AutomationPeer> ToggleButton::OnCreateAutomationPeer() { return std::make_shared<ToggleButtonAutomationPeer>(this); }

}  // namespace orvane::ui
