#pragma once

// The provider interfaces of the control patterns, one per `PatternInterface` id. The host's
// accessibility tree calls their members on the UI thread; failed actions throw state, argument,
// range or unsupported errors whose message it passes on.

#include <memory>
#include <string>
#include <vector>

#include "ui/barriere/ExpandCollapseState.h"
#include "ui/barriere/ScrollAmount.h"
#include "ui/barriere/ToggleState.h"

namespace orvane::ui {

class UIElement;

class IInvokeProvider {
public:
    virtual ~IInvokeProvider() = default;
    virtual void Invoke() = 0;
};

class ISelectionProvider {
public:
    virtual ~ISelectionProvider() = default;
    virtual bool CanSelectMultiple() const = 0;
    virtual std::vector<UIElement*> GetSelection() const = 0;
};

class IValueProvider {
public:
    virtual ~IValueProvider() = default;
    virtual std::string Value() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void SetValue(const std::string& wert) = 0;
};

class IRangeValueProvider {
public:
    virtual ~IRangeValueProvider() = default;
    virtual double Value() const = 0;
    virtual double Minimum() const = 0;
    virtual double Maximum() const = 0;
    virtual double SmallChange() const = 0;
    virtual double LargeChange() const = 0;
    virtual bool IsReadOnly() const = 0;
    virtual void SetValue(double wert) = 0;
};

class IScrollProvider {
public:
    virtual ~IScrollProvider() = default;
    virtual double HorizontalScrollPercent() const = 0;
    virtual double VerticalScrollPercent() const = 0;
    virtual double HorizontalViewSize() const = 0;
    virtual double VerticalViewSize() const = 0;
    virtual bool HorizontallyScrollable() const = 0;
    virtual bool VerticallyScrollable() const = 0;
    virtual void Scroll(ScrollAmount horizontal, ScrollAmount vertikal) = 0;
    virtual void SetScrollPercent(double horizontal, double vertikal) = 0;
};

class IExpandCollapseProvider {
public:
    virtual ~IExpandCollapseProvider() = default;
    virtual ui::ExpandCollapseState ExpandCollapseState() const = 0;
    virtual void Expand() = 0;
    virtual void Collapse() = 0;
};

class IGridProvider {
public:
    virtual ~IGridProvider() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
};

class IGridItemProvider {
public:
    virtual ~IGridItemProvider() = default;
    virtual int Row() const = 0;
    virtual int Column() const = 0;
    virtual UIElement* ContainingGrid() const = 0;
};

class ISelectionItemProvider {
public:
    virtual ~ISelectionItemProvider() = default;
    virtual bool IsSelected() const = 0;
    virtual void Select() = 0;
    virtual void AddToSelection() = 0;
    virtual void RemoveFromSelection() = 0;
    virtual UIElement* SelectionContainer() const = 0;
};

class ITextProvider {
public:
    virtual ~ITextProvider() = default;
    virtual int TextLength() const = 0;
    virtual int SelectionStart() const = 0;
    virtual int SelectionLength() const = 0;
    virtual void Select(int start, int laenge) = 0;
};

class IToggleProvider {
public:
    virtual ~IToggleProvider() = default;
    virtual ui::ToggleState ToggleState() const = 0;
    virtual void Toggle() = 0;
};

class IScrollItemProvider {
public:
    virtual ~IScrollItemProvider() = default;
    virtual void ScrollIntoView() = 0;
};

// Markers: a grid (item) peer answers these ids with itself without implementing anything.
class ITableProvider {
public:
    virtual ~ITableProvider() = default;
};
class ITableItemProvider {
public:
    virtual ~ITableItemProvider() = default;
};

class ITransformProvider {
public:
    virtual ~ITransformProvider() = default;
    virtual void Move(double x, double y) = 0;
};

}  // namespace orvane::ui
