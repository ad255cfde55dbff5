#pragma once

// The peer of a list item: selected through its list, a cell of the list's one-column grid, and
// scrolled into view by the list.

#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {

class ListBoxItem;
class Selector;

class SelectorItemAutomationPeer : public UIElementAutomationPeer,
                                   public ISelectionItemProvider,
                                   public IGridItemProvider,
                                   public IScrollItemProvider {
public:
    explicit SelectorItemAutomationPeer(ListBoxItem* owner);
    // The selector whose container the item is, or null.
    Selector* Liste() const;

    int GetPositionInSet() const override;
    int GetSizeOfSet() const override;
    void* GetPattern(PatternInterface id) override;

    int Row() const override;
    int Column() const override { return 0; }
    UIElement* ContainingGrid() const override;

    bool IsSelected() const override;
    void Select() override;
    void AddToSelection() override;
    void RemoveFromSelection() override;
    UIElement* SelectionContainer() const override;

    void ScrollIntoView() override;

private:
    Selector& PruefeListe() const;
};

}  // namespace orvane::ui
