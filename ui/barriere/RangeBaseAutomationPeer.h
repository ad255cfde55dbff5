#pragma once

// The peer of a range control (scroll bar, slider and every range class without a peer of its
// own): its value within minimum and maximum.

#include <string>

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class RangeBase;

class RangeBaseAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider {
public:
    explicit RangeBaseAutomationPeer(RangeBase* owner);
    void* GetPattern(PatternInterface id) override;
    double Value() const override;
    double Minimum() const override;
    double Maximum() const override;
    double SmallChange() const override;
    double LargeChange() const override;
    bool IsReadOnly() const override;
    void SetValue(double wert) override;

    // Refuses a value that is not finite or lies outside minimum … maximum (both allowed) with a
    // range error naming "value": `vor` + minimum + `zwischen` + maximum + ".".
    static void PruefeBereich(double wert, double minimum, double maximum, const std::string& vor = "Erlaubt ist ",
                              const std::string& zwischen = " bis ");

protected:
    RangeBase& Bereich() const;
};

}  // namespace orvane::ui
