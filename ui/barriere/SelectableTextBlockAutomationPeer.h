#pragma once

// The peer of selectable text: its length and selection, in UTF-16 units of the shown text.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class SelectableTextBlock;

class SelectableTextBlockAutomationPeer : public UIElementAutomationPeer, public ITextProvider {
public:
    explicit SelectableTextBlockAutomationPeer(SelectableTextBlock* owner);
    void* GetPattern(PatternInterface id) override;
    int TextLength() const override;
    int SelectionStart() const override;
    int SelectionLength() const override;
    void Select(int start, int laenge) override;

private:
    SelectableTextBlock& Block() const;
};

}  // namespace orvane::ui
