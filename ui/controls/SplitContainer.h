#pragma once

// Two content panes with a grid splitter between them. The properties and the template are
// fixed; how the panes are laid out from them is not yet decided, so every change only asks for
// a new layout.

#include "ui/controls/Control.h"
#include "ui/controls/FixedPanel.h"
#include "ui/controls/Inhalt.h"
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
};

}  // namespace orvane::ui
