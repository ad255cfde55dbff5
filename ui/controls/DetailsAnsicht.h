#pragma once

// The details of a task card: an expander whose header names the details and, below it, a
// selectable text that shows while the expander is open.

#include <memory>

#include "ui/elemente/StackPanel.h"

namespace orvane::ui {

class Expander;
class SelectableTextBlock;

class DetailsAnsicht : public StackPanel {
    ORVANE_UI_TYP(DetailsAnsicht, StackPanel)

public:
    DetailsAnsicht();

    const std::shared_ptr<ui::Expander>& Aufklapper() const { return aufklapper_; }
    const std::shared_ptr<SelectableTextBlock>& Text() const { return text_; }

private:
    std::shared_ptr<ui::Expander> aufklapper_;
    std::shared_ptr<SelectableTextBlock> text_;
};

}  // namespace orvane::ui
