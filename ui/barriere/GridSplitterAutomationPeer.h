#pragma once

// The peer of a grid splitter: its position as a range value, set absolutely or moved to a point
// of the window.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class GridSplitter;

class GridSplitterAutomationPeer : public UIElementAutomationPeer, public IRangeValueProvider, public ITransformProvider {
public:
    explicit GridSplitterAutomationPeer(GridSplitter* owner);
    std::string GetName() const override;
    AutomationOrientation GetOrientation() const override;
    void* GetPattern(PatternInterface id) override;
    double Value() const override;
    double Minimum() const override;
    double Maximum() const override;
    double SmallChange() const override;
    double LargeChange() const override;
    bool IsReadOnly() const override;
    void SetValue(double wert) override;
    void Move(double x, double y) override;

private:
    struct Lage {
        bool Da = false;
        double Wert = 0, Minimum = 0, Maximum = 0;
    };
    GridSplitter& Teiler() const;
    Lage Lies() const;
};

}  // namespace orvane::ui
