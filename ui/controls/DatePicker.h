#pragma once

// The templated date field: a text box for typing a date, a placeholder over it while it is
// empty and unfocused, and a button that opens a calendar below the field.
//
// Typed text is read as the short date of the format in force (`Kalenderformat`, else
// `Kalenderformat::Aktuell`): three groups of digits in the order of day, month and year of that
// pattern, a year of one or two digits taken through the two-digit-year rule. It is read when
// Enter is pressed in the text part, when the text part loses the focus and when `Text` is set
// from outside; text that names no selectable day puts the text of the current date back. The
// date is written after `SelectedDateFormat`. A day picked in the drop-down becomes
// `SelectedDate` and closes the drop-down.

#include <memory>
#include <optional>
#include <string>

#include "ui/controls/Calendar.h"
#include "ui/controls/Control.h"
#include "ui/controls/DatePickerFormat.h"
#include "ui/controls/Datum.h"
#include "ui/controls/Datumsklappe.h"
#include "ui/controls/SelectionChangedEventArgs.h"

namespace orvane::ui {

class Button;
class Kalenderformat;
class KeyEventArgs;
class Popup;
class TextBox;

class DatePicker : public Control {
    ORVANE_UI_TYP(DatePicker, Control)

public:
    DatePicker();
    ~DatePicker() override;

    static const OrvanePropertyVon<std::optional<Datum>>* SelectedDateProperty();
    static const OrvanePropertyVon<Datum>* DisplayDateProperty();
    static const OrvanePropertyVon<std::optional<Datum>>* DisplayDateStartProperty();
    static const OrvanePropertyVon<std::optional<Datum>>* DisplayDateEndProperty();
    static const OrvanePropertyVon<bool>* IsDropDownOpenProperty();
    static const OrvanePropertyVon<bool>* IsTodayHighlightedProperty();
    static const OrvanePropertyVon<std::optional<int>>* FirstDayOfWeekProperty();
    static const OrvanePropertyVon<DatePickerFormat>* SelectedDateFormatProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* CustomDateFormatProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* PlaceholderTextProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* TextProperty();
    static const OrvanePropertyVon<std::shared_ptr<const ui::Kalenderformat>>* KalenderformatProperty();
    static const OrvanePropertyVon<Calendar::Tagespruefung>* IstGesperrtProperty();
    static const OrvanePropertyVon<bool>* TextfeldFokusProperty() { return textfeldFokusKey().Property; }
    static const OrvanePropertyVon<std::string>* PlatzhalterAnzeigeProperty() { return platzhalterKey().Property; }

    static const RoutedEvent* SelectedDateChangedEvent();

    std::optional<Datum> SelectedDate() const { return GetValue(SelectedDateProperty()); }
    std::string Text() const { return GetValue(TextProperty()).value_or(std::string()); }
    bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty()); }
    bool TextfeldFokus() const { return GetValue(TextfeldFokusProperty()); }
    // The format in force: the property's, else `Kalenderformat::Aktuell`.
    std::shared_ptr<const ui::Kalenderformat> Format() const;

    // The day a text names under the short date of `format`, or nothing; `bezug` places
    // two-digit years.
    static std::optional<Datum> Lies(std::string_view text, const ui::Kalenderformat& format, const Datum& bezug);
    // The text `SelectedDate` is written as ("" without a date).
    std::string Datumstext() const;
    // Whether the placeholder shows: the text is empty and the text part unfocused.
    static bool PlatzhalterSichtbar(const DatePicker& p) { return p.Text().empty() && !p.TextfeldFokus(); }

    // The drop-down around `inhalt` (a surface, or none for a plain border) with the calendar
    // "PART_Kalender" inside; only in a template of a `DatePicker`.
    static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> inhalt);

    TextBox* Textfeld() const { return textfeld_.get(); }
    Calendar* Kalender() const { return kalender_.get(); }
    Popup* Klappteil() const { return klappe_.Teil(); }

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

protected:
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override;

private:
    struct Handler;
    static const OrvanePropertyKey<bool>& textfeldFokusKey();
    static const OrvanePropertyKey<std::string>& platzhalterKey();

    std::optional<Datum> begrenzeAuswahl(const std::optional<Datum>& neu) const;
    void auswahlGeaendert(const std::optional<Datum>& alt, const std::optional<Datum>& neu);
    void textGesetzt();
    void feldGeaendert();
    void uebernimm();
    void schreibe(const std::string& text);
    void zeigePlatzhalter();
    void offenGeaendert(bool offen);
    void tagGewaehlt(const Datum& tag);
    void taste(KeyEventArgs& e);
    void fokus(UIElement* quelle, bool erhalten);

    std::shared_ptr<TextBox> textfeld_;
    std::shared_ptr<Button> knopf_;
    std::shared_ptr<Calendar> kalender_;
    Datumsklappe klappe_;
    ::orvane::ui::Handler klickHandler_;
    SelectionChangedEventArgs auswahlArgs_;
    bool schreibt_ = false;
    bool meldet_ = false;
};

}  // namespace orvane::ui
