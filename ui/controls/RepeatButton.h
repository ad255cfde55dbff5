#pragma once

// A button that clicks again and again while held: once at the press (its click mode defaults to
// press), again after `Delay`, then every `Interval`. It repeats as a frame-tick participant of
// its window's input manager, on the clock of the input events; a long frame gap yields at most
// four clicks and the rest are dropped, so a stalled window does not fire a burst.

#include <cstdint>

#include "ui/controls/ButtonBase.h"
#include "ui/eingabe/ITaktTeilnehmer.h"

namespace orvane::ui {

class RepeatButton : public ButtonBase, public ITaktTeilnehmer {
    ORVANE_UI_TYP(RepeatButton, ButtonBase)

public:
    static constexpr int KlicksJeTakt = 4;

    RepeatButton();

    static const OrvanePropertyVon<int>* DelayProperty();
    static const OrvanePropertyVon<int>* IntervalProperty();

    int Delay() const { return GetValue(DelayProperty()); }
    int Interval() const { return GetValue(IntervalProperty()); }
    bool Wiederholt() const { return wiederholt_; }

    bool Takt(std::int64_t jetzt) override;
    void OnClick() override;
    void OnIsPressedChanged(bool gedrueckt) override;

private:
    void Beginne();

    bool wiederholt_ = false;
    bool begonnen_ = false;
    std::int64_t naechster_ = 0;
};

}  // namespace orvane::ui
