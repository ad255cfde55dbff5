#pragma once

// A stand-alone bar in a dock panel that resizes the neighbour docked before it on the same side:
// dragged live (Escape or a lost capture puts the size back) or moved with the arrow keys. The
// neighbour keeps at least `MinSize`, and the space the panel has left for the rest keeps at
// least `MinExtra`. Docked left or right it divides side by side and is `SplitterWidth` wide;
// docked top or bottom it is that high.

#include <optional>

#include "ui/controls/Thumb.h"
#include "ui/elemente/Dock.h"

namespace orvane::ui {

class KeyEventArgs;

class Splitter : public Thumb {
    ORVANE_UI_TYP(Splitter, Thumb)

public:
    Splitter();

    static const OrvanePropertyVon<double>* SplitterWidthProperty();
    static const OrvanePropertyVon<double>* MinSizeProperty();
    static const OrvanePropertyVon<double>* MinExtraProperty();
    static const OrvanePropertyVon<double>* KeyboardIncrementProperty();

    // Docked left or right.
    bool Nebeneinander() const;
    // The element this splitter resizes: the nearest visible sibling before it docked on the same
    // side, in a dock panel; none otherwise.
    UIElement* Ziel() const;
    bool Zieht() const { return plan_.has_value(); }

    std::shared_ptr<ui::Cursor> StandardCursor() const override;

protected:
    Groesse MeasureOverride(double width, double height) override;

private:
    struct Handler;
    struct Plan {
        UIElement* Ziel = nullptr;
        bool Breite = true;         // the width changes, else the height
        double Vorzeichen = 1;      // growth of the target per unit along the axis
        double Start = 0, Unten = 0, Oben = 0;
        bool HatteWert = false;     // a local size to put back
        double AlterWert = 0;
    };

    std::optional<Plan> ermittle() const;
    void setze(const Plan& p, double groesse);
    void zurueck(const Plan& p);
    double entlangAchse(const Plan& p, double dx, double dy) const;

    void ziehenBeginnt();
    void gezogen(double dx, double dy);
    void ziehenEnde(bool abgebrochen);
    void taste(KeyEventArgs& e);

    std::optional<Plan> plan_;
};

}  // namespace orvane::ui
