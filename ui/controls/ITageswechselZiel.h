#pragma once

namespace orvane::ui {

// What the midnight notifier calls on a registered calendar: re-read today's date and refresh
// the marks when it changed. Called on the calendar's own UI thread.
class ITageswechselZiel {
public:
    virtual ~ITageswechselZiel() = default;
    virtual void PruefeHeute() = 0;
};

}  // namespace orvane::ui
