#pragma once

// A group of mutually exclusive visual states with its current state and the transitions between
// them. A template declares its groups on its root through `VisualStateManager.VisualStateGroups`.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/VisualState.h"
#include "ui/controls/VisualTransition.h"

namespace orvane::ui {

class Control;

class VisualStateGroup {
public:
    struct Uebergangseintrag {
        std::string Von;   // empty: from any state
        std::string Nach;  // empty: to any state
        VisualTransition Uebergang;
    };

    std::vector<std::shared_ptr<VisualState>> Zustaende;
    std::vector<Uebergangseintrag> Uebergaenge;
    // Told after every change of the current state (old state, new state, control).
    std::function<void(const VisualState*, const VisualState&, Control&)> Gewechselt;

    const std::shared_ptr<VisualState>& Aktuell() const { return aktuell_; }
    // The most specific transition: both names, then the target alone, then the source alone,
    // then one for any pair; none without any.
    const VisualTransition* FindeUebergang(const std::string& von, const std::string& nach) const;
    void Wechsle(std::shared_ptr<VisualState> neu, Control& control);

private:
    std::shared_ptr<VisualState> aktuell_;
};

using VisualStateGroups = std::vector<std::shared_ptr<VisualStateGroup>>;

}  // namespace orvane::ui
