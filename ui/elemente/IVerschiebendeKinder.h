#pragma once

// Content that scrolls itself (a virtualising panel): it owns the vertical offset, which its
// scroll viewer reads and writes instead of shifting the content, reports the scrollable extent,
// and says whether and where its children may be moved as a layer.

#include "ui/elemente/Groesse.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class IVerschiebendeKinder {
public:
    virtual ~IVerschiebendeKinder() = default;
    virtual double Offset() const = 0;
    virtual void SetzeOffset(double y) = 0;
    virtual Groesse Ausdehnung() const = 0;
    virtual Point KinderVersatz() const = 0;
    virtual bool EbeneMoeglich() const = 0;
    // The content paints its whole area opaque, so that its layer covers what lies behind it.
    virtual bool Deckend() const { return false; }
};

}  // namespace orvane::ui
