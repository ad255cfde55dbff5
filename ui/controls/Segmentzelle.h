#pragma once

// One cell of a date and time field: a framed single-line text that shows one segment. The
// field creates its cells when its segments or its template change and detaches the old ones,
// so a cell outlives its field only as a detached element without owner.

#include <memory>

#include "ui/controls/Border.h"
#include "ui/controls/Segmentart.h"
#include "ui/controls/Zelltext.h"

namespace orvane::ui {

class Segmentfeld;

class Segmentzelle : public Border {
    ORVANE_UI_TYP(Segmentzelle, Border)

public:
    Segmentzelle(Segmentfeld* feld, int index, Segmentart art);

    // Null once the field dropped the cell.
    Segmentfeld* Feld() const { return feld_; }
    int Index() const { return index_; }
    Segmentart Art() const { return art_; }
    Zelltext& Text() const { return *text_; }

    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    friend class Segmentfeld;

    Segmentfeld* feld_;
    int index_;
    Segmentart art_;
    std::shared_ptr<Zelltext> text_;
    // The text brush the field set last; null while the cell inherits its text colour.
    std::shared_ptr<Brush> farbe_;
};

}  // namespace orvane::ui
