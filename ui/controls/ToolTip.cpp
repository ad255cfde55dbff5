/*
 * A tooltip replaces a few inherited defaults for its whole class and supplies a template that
 * puts the content presenter into a frame.
 */
#include "ui/controls/ToolTip.h"

#include "ui/controls/ContentPresenter.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/controls/Vorlagenrand.h"

namespace orvane::ui {

ToolTip::ToolTip() {
    // The static makes the overrides run once, with the first tooltip constructed, and not per
    // instance.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&ToolTip::Klasse(), false);
        IsHitTestVisibleProperty()->OverrideMetadata(&ToolTip::Klasse(), false);
        PaddingProperty()->OverrideMetadata(&ToolTip::Klasse(), Thickness{8, 5, 8, 7});
        return true;
    }();
    (void)einmal;
}

std::shared_ptr<const ControlTemplate> ToolTip::StandardVorlage() const {
    // One template object serves all tooltips; its function builds a new frame per call.
    static const auto vorlage =
        ControlTemplate::Fuer<ToolTip>([](ToolTip&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = Vorlagenrand::Baue(k);
            rand->SetzeChild(Darsteller(&k));
            return rand;
        });
    return vorlage;
}

}  // namespace orvane::ui
