/*
 * Builds a cell whose state is pushed in from outside: `Setze` writes the date, the text and the
 * properties in one go, and a click travels back through the bound calendar. The two flags can
 * only be written through private keys.
 */
#include "ui/controls/CalendarButton.h"

#include "ui/barriere/CalendarButtonAutomationPeer.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/Zelltext.h"

namespace orvane::ui {

CalendarButton::CalendarButton() {
    // The static makes the first construction touch both keys, which registers the properties
    // before any cell uses them.
    static const bool einmal = [] {
        isInactiveKey();
        hasSelectedDaysKey();
        return true;
    }();
    (void)einmal;
    auto text = std::make_shared<Zelltext>();
    text->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
    text->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // The content takes over ownership, so the raw pointer has to be read before the move.
    text_ = text.get();
    SetzeContent(Inhalt(std::move(text)));
    SetValue(FocusableProperty(), true);
    SetValue(IsTabStopProperty(), false);
}

const OrvanePropertyKey<bool>& CalendarButton::isInactiveKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<CalendarButton>("IsInactive");
    return k;
}

const OrvanePropertyKey<bool>& CalendarButton::hasSelectedDaysKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<CalendarButton>("HasSelectedDays");
    return k;
}

void CalendarButton::Setze(bool hatDatum, const Datum& datum, const char16_t* text, std::int32_t laenge,
                           bool inaktiv, bool mitAuswahl, bool aktiv) {
    hatDatum_ = hatDatum;
    datum_ = datum;
    if (text != nullptr) text_->SetzeText(text, laenge);
    SetValue(isInactiveKey(), inaktiv);
    SetValue(hasSelectedDaysKey(), mitAuswahl);
    // A cell with a date that is not active stays visible but disabled.
    SetValue(IsEnabledProperty(), hatDatum && aktiv);
    SetValue(VisibilityProperty(), hatDatum ? Visibility::Visible : Visibility::Hidden);
}

void CalendarButton::OnClick() {
    Button::OnClick();
    if (kalender_ != nullptr) kalender_->ButtonGeklickt(*this);
}

std::shared_ptr<AutomationPeer> CalendarButton::OnCreateAutomationPeer() { return std::make_shared<CalendarButtonAutomationPeer>(this); }

}  // namespace orvane::ui
