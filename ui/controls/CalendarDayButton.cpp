/*
 * Builds the day cell as a passive view: the calendar computes flags, text and date, `Setze`
 * writes them into properties, and a click is handed back to the calendar given by `Binde`.
 * Without a bound calendar a click does only what the base button does.
 */
#include "ui/controls/CalendarDayButton.h"

#include "ui/barriere/CalendarDayButtonAutomationPeer.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/Zelltext.h"

namespace orvane::ui {

namespace {
std::shared_ptr<Zelltext> Zellinhalt() {
    auto text = std::make_shared<Zelltext>();
    text->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Center);
    text->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    return text;
}
}  // namespace

CalendarDayButton::CalendarDayButton() {
    // Runs once, at the first construction, so that all six flags are registered before a cell is
    // used.
    static const bool einmal = [] {
        isTodayKey();
        isSelectedKey();
        isInactiveKey();
        isBlackedOutKey();
        isHighlightedKey();
        isBoldedKey();
        return true;
    }();
    (void)einmal;
    auto text = Zellinhalt();
    // Taken before the move, because the content owns the text element afterwards and this pointer
    // only observes it.
    text_ = text.get();
    SetzeContent(Inhalt(std::move(text)));
    SetValue(FocusableProperty(), true);
    SetValue(IsTabStopProperty(), false);
}

// Each expansion defines one key function with its own static, so a property is registered at the
// first call and the same key is returned later.
#define ORVANE_TAGFLAG(funktion, name)                                                          \
    const OrvanePropertyKey<bool>& CalendarDayButton::funktion() {                              \
        static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<CalendarDayButton>(name); \
        return k;                                                                               \
    }
ORVANE_TAGFLAG(isTodayKey, "IsToday")
ORVANE_TAGFLAG(isSelectedKey, "IsSelected")
ORVANE_TAGFLAG(isInactiveKey, "IsInactive")
ORVANE_TAGFLAG(isBlackedOutKey, "IsBlackedOut")
ORVANE_TAGFLAG(isHighlightedKey, "IsHighlighted")
ORVANE_TAGFLAG(isBoldedKey, "IsBolded")
#undef ORVANE_TAGFLAG

void CalendarDayButton::Setze(bool hatDatum, const Datum& datum, const char16_t* text, std::int32_t laenge,
                              const Merkmale& m) {
    hatDatum_ = hatDatum;
    datum_ = datum;
    if (text != nullptr) text_->SetzeText(text, laenge);
    SetValue(isTodayKey(), m.Heute);
    SetValue(isSelectedKey(), m.Gewaehlt);
    SetValue(isInactiveKey(), m.Inaktiv);
    SetValue(isBlackedOutKey(), m.Gesperrt);
    SetValue(isHighlightedKey(), m.Hervorgehoben);
    SetValue(isBoldedKey(), m.Fett);
    // Only a missing date disables the cell; a blocked day stays enabled and is marked by its flag
    // alone.
    SetValue(IsEnabledProperty(), hatDatum);
    SetValue(VisibilityProperty(), hatDatum ? Visibility::Visible : Visibility::Hidden);
}

void CalendarDayButton::OnClick() {
    Button::OnClick();
    if (kalender_ != nullptr) kalender_->TagGeklickt(*this);
}

std::shared_ptr<AutomationPeer> CalendarDayButton::OnCreateAutomationPeer() { return std::make_shared<CalendarDayButtonAutomationPeer>(this); }

}  // namespace orvane::ui
