#pragma once

// Finds the element that should take focus in place of one that cannot: the first focusable,
// enabled element of a visual subtree in depth-first order, never inside a subtree whose root is
// not visible.

namespace orvane::ui {

class UIElement;
class Visual;

class FokusHilfe {
public:
    // The element itself comes first. Every visited element spends one unit of `budget`, shared by
    // the whole search; once it is used up the search gives none.
    static UIElement* Suche(Visual* element, int& budget);
};

}  // namespace orvane::ui
