/*
 * Keeps a further month out of keyboard focus and leaves its default template and the filling of
 * its parts to the calendar.
 */
#include "ui/controls/Kalendermonat.h"

#include "ui/controls/Calendar.h"

namespace orvane::ui {

Kalendermonat::Kalendermonat() {
    SetValue(FocusableProperty(), false);
    SetValue(IsTabStopProperty(), false);
}

std::shared_ptr<const ControlTemplate> Kalendermonat::StandardVorlage() const {
    static const auto vorlage = ControlTemplate::Fuer<Kalendermonat>(
        [](Kalendermonat&, VorlagenKontext& k) { return Calendar::BaueMonatsvorlage(k, false); });
    return vorlage;
}

void Kalendermonat::OnApplyTemplate() {
    // Without an earlier `Binde` the applied template is not reported to any calendar.
    if (kalender_ != nullptr) kalender_->MonatsvorlageAngewendet(*this);
}

}  // namespace orvane::ui
