#pragma once

// One segment: content with an optional symbol, which shows a check mark while the segment is
// selected when it has no symbol of its own.

#include "ui/controls/ContentControl.h"
#include "ui/controls/SegmentLage.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

class SegmentedControlItem : public ContentControl {
    ORVANE_UI_TYP(SegmentedControlItem, ContentControl)

public:
    SegmentedControlItem();

    static const OrvanePropertyVon<std::shared_ptr<PathGeometry>>* IconProperty();
    static const OrvanePropertyVon<SegmentLage>* LageProperty() { return lageKey().Property; }
    static const OrvanePropertyVon<bool>* IsPressedProperty() { return gedruecktKey().Property; }

    void SetzeLage(SegmentLage lage) { SetValue(lageKey(), lage); }
    void SetzeIsPressed(bool an) { SetValue(gedruecktKey(), an); }
    static std::shared_ptr<FrameworkElement> Baue(VorlagenKontext* k);
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

private:
    static const OrvanePropertyKey<SegmentLage>& lageKey();
    static const OrvanePropertyKey<bool>& gedruecktKey();
};

}  // namespace orvane::ui
