#pragma once

// A selector that shows its items side by side in one row (`Segmentreihe`); a press on a segment
// selects it.

#include "ui/controls/Selector.h"

namespace orvane::ui {

class SegmentedControl : public Selector {
    ORVANE_UI_TYP(SegmentedControl, Selector)

public:
    SegmentedControl();

    static const OrvanePropertyVon<ui::SelectionMode>* SelectionModeProperty();
    static const OrvanePropertyVon<bool>* IsSelectionRequiredProperty();
    static const OrvanePropertyVon<bool>* IsEqualWidthProperty();

    bool IsItemItsOwnContainerOverride(const Inhalt& element) override;
    std::shared_ptr<UIElement> GetContainerForItemOverride() override;
    static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

private:
    struct Handler;
};

}  // namespace orvane::ui
