#pragma once

// A day cell of a calendar: a button showing one day number. The calendar creates 42 of them per
// visible month and sets all of their state at once with `Setze`; the theme styles them by the
// six read-only flags. A cell without a date is hidden but keeps its space and is disabled.

#include <cstdint>

#include "ui/controls/Button.h"
#include "ui/controls/Datum.h"

namespace orvane::ui {

class Calendar;
class Zelltext;

class CalendarDayButton : public Button {
    ORVANE_UI_TYP(CalendarDayButton, Button)

public:
    CalendarDayButton();

    static const OrvanePropertyVon<bool>* IsTodayProperty() { return isTodayKey().Property; }
    static const OrvanePropertyVon<bool>* IsSelectedProperty() { return isSelectedKey().Property; }
    static const OrvanePropertyVon<bool>* IsInactiveProperty() { return isInactiveKey().Property; }
    static const OrvanePropertyVon<bool>* IsBlackedOutProperty() { return isBlackedOutKey().Property; }
    static const OrvanePropertyVon<bool>* IsHighlightedProperty() { return isHighlightedKey().Property; }
    static const OrvanePropertyVon<bool>* IsBoldedProperty() { return isBoldedKey().Property; }

    bool IsToday() const { return GetValue(IsTodayProperty()); }
    bool IsSelected() const { return GetValue(IsSelectedProperty()); }
    bool IsInactive() const { return GetValue(IsInactiveProperty()); }
    bool IsBlackedOut() const { return GetValue(IsBlackedOutProperty()); }
    bool IsHighlighted() const { return GetValue(IsHighlightedProperty()); }
    bool IsBolded() const { return GetValue(IsBoldedProperty()); }

    struct Merkmale {
        bool Heute = false;
        bool Gewaehlt = false;
        bool Inaktiv = false;
        bool Gesperrt = false;
        bool Hervorgehoben = false;
        bool Fett = false;
    };
    // The text (UTF-16, `laenge` units) is kept when `text` is null.
    void Setze(bool hatDatum, const Datum& datum, const char16_t* text, std::int32_t laenge, const Merkmale& m);

    void SetzeHeute(bool heute) { SetValue(isTodayKey(), heute); }

    void Binde(Calendar* kalender, int monat, int zelle) {
        kalender_ = kalender;
        monat_ = monat;
        zelle_ = zelle;
    }
    Calendar* Kalender() const { return kalender_; }
    int Monatsindex() const { return monat_; }
    int Zelle() const { return zelle_; }
    bool HatDatum() const { return hatDatum_; }
    const Datum& Tag() const { return datum_; }
    Zelltext& Text() const { return *text_; }

    void OnClick() override;
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    static const OrvanePropertyKey<bool>& isTodayKey();
    static const OrvanePropertyKey<bool>& isSelectedKey();
    static const OrvanePropertyKey<bool>& isInactiveKey();
    static const OrvanePropertyKey<bool>& isBlackedOutKey();
    static const OrvanePropertyKey<bool>& isHighlightedKey();
    static const OrvanePropertyKey<bool>& isBoldedKey();

    Calendar* kalender_ = nullptr;
    int monat_ = 0;
    int zelle_ = 0;
    bool hatDatum_ = false;
    Datum datum_;
    Zelltext* text_ = nullptr;
};

}  // namespace orvane::ui
