#pragma once

// Progress as a filled indicator inside a track: determinate (the value's share of the track
// width) or indeterminate (an indicator of 40 % of the track slides through it every two
// seconds). The loop is a frame-tick participant that stops by itself when the bar is
// determinate again, reduced motion is asked for, the bar is hidden or it left its window; with
// reduced motion the indicator stands still at the middle of its course.

#include <cstdint>
#include <memory>
#include <optional>

#include "ui/controls/RangeBase.h"

namespace orvane::ui {

class ProgressBar_Lauf;

class ProgressBar : public RangeBase {
    ORVANE_UI_TYP(ProgressBar, RangeBase)

public:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;
    static constexpr std::int64_t Periode = 2000;
    static constexpr double Anteil = 0.4;

    ProgressBar();

    static const OrvanePropertyVon<bool>* IsIndeterminateProperty();
    bool IsIndeterminate() const { return GetValue(IsIndeterminateProperty()); }
    static const std::shared_ptr<Brush>& Spurpinsel();

    double Phase() const { return phase_; }
    bool IstSichtbar() const;
    bool Schritt(std::int64_t zeit);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;
    void SichtbarWieder() override;

protected:
    Groesse ArrangeOverride(double width, double height) override;
    void OnValueChanged(double alt, double neu) override;

private:
    void ModusGewechselt();
    void Melde();

    std::shared_ptr<ProgressBar_Lauf> lauf_;
    std::shared_ptr<FrameworkElement> track_, indikator_;
    std::int64_t start_ = -1;
    double phase_ = 0;
    std::optional<Groesse> clip_;
};

}  // namespace orvane::ui
