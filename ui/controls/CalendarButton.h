#pragma once

// A month cell (year view) or year cell (decade view) of a calendar. The calendar creates the
// 12 of them once per template and sets their state with `Setze`; a cell without a date is
// hidden but keeps its space.

#include <cstdint>

#include "ui/controls/Button.h"
#include "ui/controls/Datum.h"

namespace orvane::ui {

class Calendar;
class Zelltext;

class CalendarButton : public Button {
    ORVANE_UI_TYP(CalendarButton, Button)

public:
    CalendarButton();

    static const OrvanePropertyVon<bool>* IsInactiveProperty() { return isInactiveKey().Property; }
    static const OrvanePropertyVon<bool>* HasSelectedDaysProperty() { return hasSelectedDaysKey().Property; }
    bool IsInactive() const { return GetValue(IsInactiveProperty()); }
    bool HasSelectedDays() const { return GetValue(HasSelectedDaysProperty()); }

    // Enabled when it shows a date and `aktiv` is true; the text is kept when `text` is null.
    void Setze(bool hatDatum, const Datum& datum, const char16_t* text, std::int32_t laenge, bool inaktiv,
               bool mitAuswahl, bool aktiv);

    void Binde(Calendar* kalender, int index) {
        kalender_ = kalender;
        index_ = index;
    }
    Calendar* Kalender() const { return kalender_; }
    int Index() const { return index_; }
    bool HatDatum() const { return hatDatum_; }
    const Datum& Tag() const { return datum_; }
    Zelltext& Text() const { return *text_; }

    void OnClick() override;
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    static const OrvanePropertyKey<bool>& isInactiveKey();
    static const OrvanePropertyKey<bool>& hasSelectedDaysKey();

    Calendar* kalender_ = nullptr;
    int index_ = 0;
    bool hatDatum_ = false;
    Datum datum_;
    Zelltext* text_ = nullptr;
};

}  // namespace orvane::ui
