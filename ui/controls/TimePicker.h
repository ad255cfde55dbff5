#pragma once

// The templated time field: a time of day (`SelectedTime`, none while empty) edited in a
// segmented entry field, and a button that opens a list of times below it.
//
// The segments follow the clock: "12HourClock" writes h:mm tt, "24HourClock" HH:mm, no clock the
// format's short time; `UseSeconds` adds the seconds (the format's long time). The list holds the
// times of one day at `MinuteIncrement` steps from midnight; picking one takes it and closes the
// list. The field edits its time on the fixed day `Basisdatum`.

#include <memory>
#include <optional>
#include <string>

#include "plattform/Zeit.h"
#include "ui/controls/Control.h"
#include "ui/controls/Datum.h"
#include "ui/controls/Datumsklappe.h"

namespace orvane::ui {

class Button;
class Kalenderformat;
class KeyEventArgs;
class ListBox;
class Popup;
class Segmentfeld;

class TimePicker : public Control {
    ORVANE_UI_TYP(TimePicker, Control)

public:
    static const Datum Basisdatum;

    TimePicker();
    ~TimePicker() override;

    static const OrvanePropertyVon<std::optional<plattform::Dauer>>* SelectedTimeProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* ClockIdentifierProperty();
    static const OrvanePropertyVon<std::int32_t>* MinuteIncrementProperty();
    static const OrvanePropertyVon<bool>* UseSecondsProperty();
    static const OrvanePropertyVon<std::optional<std::string>>* PlaceholderTextProperty();
    static const OrvanePropertyVon<bool>* IsDropDownOpenProperty();
    static const OrvanePropertyVon<std::shared_ptr<const ui::Kalenderformat>>* KalenderformatProperty();
    static const OrvanePropertyVon<bool>* SegmentFokusProperty() { return segmentFokusKey().Property; }

    // From zero up to but not including one day.
    static bool Gilt(const plattform::Dauer& zeit);

    std::optional<plattform::Dauer> SelectedTime() const { return GetValue(SelectedTimeProperty()); }
    bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty()); }
    bool SegmentFokus() const { return GetValue(SegmentFokusProperty()); }
    // The segment pattern of the clock, the seconds flag and the format in force.
    std::string Muster() const;
    // The times the list offers, in order.
    int Zeitenzahl() const;
    plattform::Dauer ZeitAn(int index) const;

    // The drop-down around `inhalt` (a surface, or none for a plain border) with the time list
    // "PART_Zeiten" inside; only in a template of a `TimePicker`.
    static std::shared_ptr<Popup> Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> inhalt);

    Segmentfeld* Segmente() const { return segmente_.get(); }
    ListBox* Zeiten() const { return zeiten_.get(); }
    Popup* Klappteil() const { return klappe_.Teil(); }

    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;
    void OnApplyTemplate() override;

private:
    struct Handler;
    static const OrvanePropertyKey<bool>& segmentFokusKey();

    void zeige();
    void musterGeaendert();
    void segmentGeaendert();
    void offenGeaendert(bool offen);
    void veralte();
    void fuelle();
    void zeitGewaehlt();
    void taste(KeyEventArgs& e);
    void fokus(UIElement* quelle, bool erhalten);

    std::shared_ptr<Segmentfeld> segmente_;
    std::shared_ptr<Button> knopf_;
    std::shared_ptr<ListBox> zeiten_;
    Datumsklappe klappe_;
    ::orvane::ui::Handler klickHandler_, listenHandler_;
    bool fuellt_ = false;
    bool veraltet_ = true;
};

}  // namespace orvane::ui
