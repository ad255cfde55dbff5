#pragma once

// A selector whose items are chips in wrapping lines (`Chipreihe`); a chip's checked state and
// its selection follow each other.

#include "ui/controls/Selector.h"

namespace orvane::ui {

class ChipGroup : public Selector {
    ORVANE_UI_TYP(ChipGroup, Selector)

public:
    ChipGroup();

    static const OrvanePropertyVon<ui::SelectionMode>* SelectionModeProperty();
    static const OrvanePropertyVon<bool>* IsSelectionRequiredProperty();
    static const OrvanePropertyVon<bool>* IsSingleLineProperty();
    static const OrvanePropertyVon<double>* ChipSpacingProperty();

    bool IsItemItsOwnContainerOverride(const Inhalt& element) override;
    std::shared_ptr<UIElement> GetContainerForItemOverride() override;
    void PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) override;
    static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
};

}  // namespace orvane::ui
