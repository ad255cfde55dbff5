#pragma once

// A small marker (a count, a dot) attached to any element. The marker lives in the overlay
// layer of the element's window, centred on the element's top-right corner, and is hidden while
// the element or one of its ancestors is not visible. It opens at the element's first arrange in
// a window, so an element badged before it joins one gets its marker then.

#include <memory>

#include "ui/elemente/OverlayEintrag.h"

namespace orvane::ui {

class Badge {
public:
    static const Typ& Klasse();

    static const OrvanePropertyVon<std::shared_ptr<UIElement>>* InhaltProperty();
    // The element's badge entry; kept by the badge itself.
    static const OrvanePropertyVon<std::shared_ptr<OverlayEintrag>>* BadgeEintragProperty();

    static std::shared_ptr<UIElement> GetInhalt(const UIElement* element);
    static void SetInhalt(UIElement* element, std::shared_ptr<UIElement> inhalt);

    // Replaces the element's badge entry by one for the new content (none: no badge).
    static void Gewechselt(UIElement& element, const std::shared_ptr<UIElement>& inhalt);
    // After an arrange of a badged element: opens its entry when it is not open yet.
    static void Angeordnet(UIElement& element);
};

}  // namespace orvane::ui
