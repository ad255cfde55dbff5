#pragma once

// Small lookups the control peers share: the accessible name of a header or content object, and
// the scroll pattern of the viewer around a list's items panel.

#include <string>

#include "ui/controls/Inhalt.h"

namespace orvane::ui {

class IScrollProvider;
class ItemsControl;

class Listenhilfe {
public:
    // A text as itself, an element through its peer's name, anything else as empty.
    static std::string Kopfname(const Inhalt& kopf);
    // The scroll pattern of the scroll viewer that directly holds the list's items panel, or null
    // when there is no such viewer or its peer is not a scroll viewer peer.
    static IScrollProvider* Bildlauf(ItemsControl& liste);
};

}  // namespace orvane::ui
