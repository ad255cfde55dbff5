#pragma once

// Two content panes with a grid splitter between them, laid out as three grid columns
// (`Orientation` vertical: a vertical bar, panes side by side) or three rows (horizontal).
// `SplitterDistance` is the first pane's size; on a resize `FixedPanel` decides which pane keeps
// its size (none: both scale). The splitter moves the grid's definitions; the next measure reads
// the first pane's size back from them into `SplitterDistance`.

#include "ui/controls/Control.h"
#include "ui/controls/FixedPanel.h"
#include "ui/controls/Inhalt.h"
#include "ui/elemente/GridLength.h"
#include "ui/elemente/Orientation.h"

namespace orvane::ui {

class SplitContainer : public Control {
    ORVANE_UI_TYP(SplitContainer, Control)

public:
    SplitContainer();

    static const OrvanePropertyVon<Inhalt>* Panel1Property();
    static const OrvanePropertyVon<Inhalt>* Panel2Property();
    static const OrvanePropertyVon<ui::Orientation>* OrientationProperty();
    static const OrvanePropertyVon<double>* SplitterDistanceProperty();
    static const OrvanePropertyVon<double>* SplitterWidthProperty();
    static const OrvanePropertyVon<double>* Panel1MinSizeProperty();
    static const OrvanePropertyVon<double>* Panel2MinSizeProperty();
    static const OrvanePropertyVon<ui::FixedPanel>* FixedPanelProperty();
    static const OrvanePropertyVon<bool>* IsSplitterFixedProperty();
    static const OrvanePropertyVon<bool>* Panel1CollapsedProperty();
    static const OrvanePropertyVon<bool>* Panel2CollapsedProperty();

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

protected:
    Groesse MeasureOverride(double width, double height) override;

private:
    struct Geschrieben {
        GridLength Erste, Zweite;
        double Nutzbar = -1;  // the room of both panes when they were written
        bool Spalten = true;
    };
    void ordne(double width, double height);

    Geschrieben geschrieben_;
};

}  // namespace orvane::ui
