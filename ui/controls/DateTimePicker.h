#pragma once

// The templated date-time field: a date and time (`Value`) between `MinDate` and `MaxDate`
// edited in a segmented entry field, with an optional check box that switches the value on and
// off, and either a button that opens a calendar or up and down buttons that step the active
// segment.
//
// The segments follow `Format`: the long or short date of the format in force, its long time,
// or `CustomFormat` (the short date while that is empty). `Value` is kept inside the range; with
// `ErlaubeTagesende` the last day counts up to its last tick, otherwise the range ends at
// `MaxDate` itself. A day picked in the drop-down replaces the date and keeps the time of day;
// it closes the drop-down. While `Checked` is false the segments take no input.

#include <memory>
#include <optional>
#include <string>

#include "ui/controls/Control.h"
#include "ui/controls/DateTimePickerFormat.h"
#include "ui/controls/Datum.h"
#include "ui/controls/Datumsklappe.h"
#include "ui/controls/LeftRightAlignment.h"

namespace orvane::ui {

class Button;
class ButtonBase;
class Calendar;
class Kalenderformat;
class KeyEventArgs;
class Popup;
class Segmentfeld;
class ToggleButton;

class DateTimePicker : public Control {
    ORVANE_UI_TYP(DateTimePicker, Control)

public:
    static constexpr std::size_t HoechstensMuster = 128;

    DateTimePicker();
    ~DateTimePicker() override;

    static const OrvanePropertyVon<Datum>* ValueProperty();
    static const OrvanePropertyVon<Datum>* MinDateProperty();
    static const OrvanePropertyVon<Datum>* MaxDateProperty();
    static const OrvanePropertyVon<DateTimePickerFormat>* FormatProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* CustomFormatProperty();
    static const OrvanePropertyVon<bool>* ShowCheckBoxProperty();
    static const OrvanePropertyVon<bool>* CheckedProperty();
    static const OrvanePropertyVon<bool>* ErlaubeTagesendeProperty();
    static const OrvanePropertyVon<bool>* ShowUpDownProperty();
    static const OrvanePropertyVon<LeftRightAlignment>* DropDownAlignProperty();
    static const OrvanePropertyVon<std::shared_ptr<const ui::Kalenderformat>>* KalenderformatProperty();
    static const OrvanePropertyVon<bool>* SegmentFokusProperty() { return segmentFokusKey().Property; }

    Datum Value() const { return GetValue(ValueProperty()); }
    bool SegmentFokus() const { return GetValue(SegmentFokusProperty()); }
    // The segment pattern `Format` selects.
    std::string Muster() const;
    // The latest value the range allows.
    Datum Obergrenze() const;
    // Steps the active segment (the first editable one when none is) up or down by one.
    void Schritt(int schritt);

    // The drop-down around `inhalt` (a surface, or none for a plain border) with the calendar
    // "PART_Kalender" inside; only in a template of a `DateTimePicker`.
    static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> inhalt);

    Segmentfeld* Segmente() const { return segmente_.get(); }
    Calendar* Kalender() const { return kalender_.get(); }
    Popup* Klappteil() const { return klappe_.Teil(); }
    bool IsDropDownOpen() const { return offen_; }
    void SetzeIsDropDownOpen(bool offen);

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

private:
    struct Handler;
    static const OrvanePropertyKey<bool>& segmentFokusKey();

    void loese();
    void zeige();
    void zeigeTeile();
    void musterGeaendert();
    void segmentGeaendert();
    void tagGewaehlt(const Datum& tag);
    void taste(KeyEventArgs& e);
    void fokus(UIElement* quelle, bool erhalten);

    std::shared_ptr<Segmentfeld> segmente_;
    std::shared_ptr<ToggleButton> haken_;
    std::shared_ptr<Button> knopf_;
    std::shared_ptr<ButtonBase> hoch_, runter_;
    std::shared_ptr<Calendar> kalender_;
    Datumsklappe klappe_;
    ::orvane::ui::Handler klickHandler_, hochHandler_, runterHandler_;
    Abmeldung hakenBeobachtung_;
    bool offen_ = false;
};

}  // namespace orvane::ui
