/*
 * Repeats clicks from the frame tick while the button is held. A press leads to `Beginne`, which
 * enrols the button with the input manager; `Takt` then clicks whenever `naechster_` is due and
 * returns false once it wants no more ticks.
 */
#include "ui/controls/RepeatButton.h"

#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

RepeatButton::RepeatButton() {
    static const bool einmal = [] {
        ClickModeProperty()->OverrideMetadata(&RepeatButton::Klasse(), ui::ClickMode::Press);
        DelayProperty();
        IntervalProperty();
        return true;
    }();
    (void)einmal;
}

const OrvanePropertyVon<int>* RepeatButton::DelayProperty() {
    static const auto* p = OrvanePropertyVon<int>::Register<RepeatButton>(
        "Delay", {.Pruefung = [](const int& v) { return v >= 0 && v <= 60000; }, .Standardwert = 400});
    return p;
}

const OrvanePropertyVon<int>* RepeatButton::IntervalProperty() {
    static const auto* p = OrvanePropertyVon<int>::Register<RepeatButton>(
        "Interval", {.Pruefung = [](const int& v) { return v >= 1 && v <= 60000; }, .Standardwert = 50});
    return p;
}

void RepeatButton::OnIsPressedChanged(bool gedrueckt) {
    if (gedrueckt) Beginne();
    else wiederholt_ = false;
}

// Needs the button to be owned by a `shared_ptr`, since `shared_from_this` throws otherwise.
void RepeatButton::Beginne() {
    wiederholt_ = true;
    begonnen_ = false;
    if (auto* verwaltung = EingabeVerwaltung::Von(this))
        verwaltung->MeldeAnimation(std::static_pointer_cast<RepeatButton>(shared_from_this()));
}

bool RepeatButton::Takt(std::int64_t jetzt) {
    if (!IsPressed() || !wiederholt_) {
        wiederholt_ = false;
        return false;
    }
    // The first tick only sets the clock: at 1000 with a delay of 400, the first repeat is due at
    // 1400.
    if (!begonnen_) {
        begonnen_ = true;
        naechster_ = jetzt + Delay();
        return true;
    }
    for (int n = 0; jetzt >= naechster_ && n < KlicksJeTakt; ++n) {
        // A click handler may end the press, so this is checked before each click.
        if (!IsPressed()) break;
        naechster_ += Interval();
        if (IsEnabled()) OnClick();
    }
    // Drops the backlog: due at 1400 but ticked at 1700, four clicks move the due time to 1600,
    // and it is then set to 1750.
    if (jetzt >= naechster_) naechster_ = jetzt + Interval();
    return IsPressed();
}

void RepeatButton::OnClick() {
    try {
        ButtonBase::OnClick();
    } catch (...) {
        // An exception that the application accepts doesn't stop the repeating; any other ends it
        // and travels on.
        if (!Anwendung::MeldeAusnahme(std::current_exception())) {
            wiederholt_ = false;
            throw;
        }
    }
    // Keyboard clicks arrive before the press state; start repeating once it is there.
    if (!wiederholt_ && IsPressed()) Beginne();
}

}  // namespace orvane::ui
