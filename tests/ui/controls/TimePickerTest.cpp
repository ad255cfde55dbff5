/*
 * Checks the time picker and the date-time picker, from the limits of their properties to clicks
 * in the open drop-down. The limit tests use a bare control. The others put the picker in a
 * window, call Zeige before they fetch its parts, and then follow a value both ways between the
 * picker and its segments, time list or calendar. After opening a drop-down that will be clicked
 * they run Layout, so that the target has a place on screen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "plattform/Fehler.h"
#include "tests/ui/controls/Datumsfeldfenster.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/ToggleButton.h"

namespace orvane::ui {
namespace {

using plattform::Dauer;

Datum T(int jahr, int monat, int tag, int stunde = 0, int minute = 0) {
    return Datum::Aus(jahr, monat, tag, stunde, minute);
}
// The LL suffix makes the sum 64 bits wide before it is multiplied into ticks. 14:05:09 becomes
// 50400 + 300 + 9 = 50709 seconds. Nothing is checked here, so out-of-range times can be built
// too.
Dauer Uhr(int stunde, int minute, int sekunde = 0) {
    return Dauer::AusTicks((stunde * 3600LL + minute * 60 + sekunde) * Datum::TicksProSekunde);
}

TEST(TimePickerTest, GiltUndAbgewieseneWerte) {
    struct Fall {
        std::int64_t Ticks;
        bool Gilt;
    };
    // The valid range is half open: zero counts, a full day does not. The last tick before
    // midnight is the greatest valid time.
    const Fall faelle[] = {{0, true}, {Datum::TicksProTag - 1, true}, {Datum::TicksProTag, false}, {-1, false}};
    TimePicker p;
    for (const auto& f : faelle) {
        EXPECT_EQ(TimePicker::Gilt(Dauer::AusTicks(f.Ticks)), f.Gilt) << f.Ticks;
        if (!f.Gilt) {
            // The property has to refuse exactly what Gilt refuses.
            EXPECT_THROW(p.SetValue(TimePicker::SelectedTimeProperty(), std::optional(Dauer::AusTicks(f.Ticks))),
                         plattform::ArgumentFehler);
        }
    }
    for (const char* uhr : {"12HourClock", "24HourClock"})
        p.SetValue(TimePicker::ClockIdentifierProperty(), std::optional<std::string>(uhr));
    // The identifier is matched exactly: other case, a trailing space and an empty string are each
    // refused.
    for (const char* uhr : {"24hourclock", "24HourClock ", ""})
        EXPECT_THROW(p.SetValue(TimePicker::ClockIdentifierProperty(), std::optional<std::string>(uhr)),
                     plattform::ArgumentFehler)
            << uhr;
    // Steps run from 1 to 59. The 59 set below must pass, while 0, 60 and negative steps throw.
    for (const int schritt : {0, 60, -5})
        EXPECT_THROW(p.SetValue(TimePicker::MinuteIncrementProperty(), schritt), plattform::ArgumentFehler) << schritt;
    p.SetValue(TimePicker::MinuteIncrementProperty(), 59);

    p.SetValue(UIElement::IsEnabledProperty(), false);
    p.SetValue(TimePicker::IsDropDownOpenProperty(), true);
    // On a disabled picker the request to open is not an error; the property simply reads false.
    EXPECT_FALSE(p.IsDropDownOpen());
    EXPECT_EQ(TimePicker::Basisdatum, T(2000, 1, 1));
}

TEST(TimePickerTest, SegmenteFolgenDerUhr) {
    test::Datumsfeldfenster<TimePicker> f;
    f.Feld->SetValue(TimePicker::SelectedTimeProperty(), std::optional(Uhr(14, 5, 9)));
    f.Zeige();
    Segmentfeld* s = f.Feld->Segmente();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->MusterInGebrauch(), "HH:mm");
    // The segments hold a full date, so the time is laid on Basisdatum. The 9 seconds survive
    // although the pattern "HH:mm" does not show them.
    EXPECT_EQ(s->Wert(), Datum::AusTicks(TimePicker::Basisdatum.Ticks() + Uhr(14, 5, 9).AlleTicks()));
    f.Feld->SetValue(TimePicker::UseSecondsProperty(), true);
    EXPECT_EQ(s->MusterInGebrauch(), "HH:mm:ss");
    f.Feld->SetValue(TimePicker::ClockIdentifierProperty(), std::optional<std::string>("12HourClock"));
    EXPECT_EQ(s->MusterInGebrauch(), "h:mm:ss tt");
    // 14 o'clock reads as 2 on the twelve-hour clock.
    EXPECT_EQ(s->TextVon(0), "2");

    // A segment typed into becomes the picked time; an empty picker shows empty segments.
    s->SetzeSegment(0, 3);
    // The typed 3 stays in the afternoon half and becomes 15, and minutes and seconds are kept.
    EXPECT_EQ(f.Feld->SelectedTime(), std::optional(Uhr(15, 5, 9)));
    f.Feld->SetValue(TimePicker::SelectedTimeProperty(), std::optional<Dauer>());
    EXPECT_TRUE(s->Leer());

    s->Focus();
    EXPECT_TRUE(f.Feld->SegmentFokus());
    // Focus has to go to an element outside the picker; moving between its own segments would not
    // show that SegmentFokus falls back to false.
    f.Inhalt->Setze(std::make_shared<test::Fokusfeld>(10, 10), Rect{300, 300, 10, 10})->Focus();
    EXPECT_FALSE(f.Feld->SegmentFokus());
}

TEST(TimePickerTest, ZeitAusDerListeWaehlenSchliesst) {
    test::Datumsfeldfenster<TimePicker> f;
    f.Feld->SetValue(TimePicker::MinuteIncrementProperty(), 25);
    f.Feld->SetValue(TimePicker::SelectedTimeProperty(), std::optional(Uhr(1, 15)));
    f.Zeige();
    f.Feld->SetValue(TimePicker::IsDropDownOpenProperty(), true);
    f.Layout();
    ListBox* liste = f.Feld->Zeiten();
    ASSERT_NE(liste, nullptr);
    ASSERT_TRUE(f.Feld->Klappteil()->IstAngezeigt());
    // 1440 minutes in steps of 25: 00:00 to 23:45, the last step cut short by midnight.
    ASSERT_EQ(liste->Items().Count(), 58);
    // Entry i stands for i × 25 minutes: entry 3 is 75 minutes or 01:15, entry 57 is 1425 minutes
    // or 23:45. The next would be 1450, past the day's 1440.
    EXPECT_EQ(*liste->Items()[3].AlsText(), "01:15");
    EXPECT_EQ(*liste->Items()[57].AlsText(), "23:45");
    // The list opens with the current time selected, which works here because 01:15 falls on a
    // step.
    EXPECT_EQ(liste->SelectedIndex(), 3);

    // Row 4 is 100 minutes, 01:40. The row needs the Layout above before it can be clicked.
    auto* zeile = liste->Generator().ContainerFromIndex(4);
    ASSERT_NE(zeile, nullptr);
    f.KlickeAuf(*zeile);
    EXPECT_EQ(f.Feld->SelectedTime(), std::optional(Uhr(1, 40)));
    EXPECT_FALSE(f.Feld->IsDropDownOpen());
    EXPECT_FALSE(f.Feld->Klappteil()->IstAngezeigt());

    // A new step rebuilds the list at the next opening.
    f.Feld->SetValue(TimePicker::MinuteIncrementProperty(), 30);
    f.Feld->SetValue(TimePicker::IsDropDownOpenProperty(), true);
    // 1440 / 30 gives 48 entries. The picked 01:40 is not a multiple of 30 minutes, so no row is
    // selected.
    EXPECT_EQ(liste->Items().Count(), 48);
    EXPECT_EQ(liste->SelectedIndex(), -1);
}

TEST(DateTimePickerTest, StandardwerteUndBereich) {
    DateTimePicker p;
    EXPECT_EQ(p.Value(), T(1753, 1, 1));
    EXPECT_EQ(p.GetValue(DateTimePicker::MinDateProperty()), T(1753, 1, 1));
    EXPECT_EQ(p.GetValue(DateTimePicker::MaxDateProperty()), T(9998, 12, 31));
    EXPECT_TRUE(p.GetValue(DateTimePicker::CheckedProperty()));
    EXPECT_FALSE(p.GetValue(UIElement::FocusableProperty()));

    // With the day's end allowed the last day counts to its last tick, else the range ends at MaxDate.
    p.SetValue(DateTimePicker::MaxDateProperty(), T(2025, 6, 30));
    // 18:00 lies after MaxDate, which is midnight at the start of that day, and passes because the
    // day's end is still allowed.
    p.SetValue(DateTimePicker::ValueProperty(), T(2025, 6, 30, 18, 0));
    EXPECT_EQ(p.Value(), T(2025, 6, 30, 18, 0));
    p.SetValue(DateTimePicker::ErlaubeTagesendeProperty(), false);
    // Switching the rule off pulls the existing value back at once, from 18:00 to midnight.
    EXPECT_EQ(p.Value(), T(2025, 6, 30));
    p.SetValue(DateTimePicker::MinDateProperty(), T(2025, 7, 1));
    // The lower bound now lies above MaxDate, 1 July against 30 June, and the lower bound wins.
    EXPECT_EQ(p.Value(), T(2025, 7, 1));

    // One character over the limit of 128.
    EXPECT_THROW(p.SetValue(DateTimePicker::CustomFormatProperty(), std::optional(std::string(129, 'd'))),
                 plattform::ArgumentFehler);
    // The limit counts characters: 128 umlauts are 256 bytes and pass.
    std::string umlaute;
    for (int i = 0; i < 128; ++i) umlaute += "ä";
    p.SetValue(DateTimePicker::CustomFormatProperty(), std::optional(umlaute));
    EXPECT_THROW(p.SetValue(DateTimePicker::DropDownAlignProperty(), static_cast<LeftRightAlignment>(2)),
                 plattform::ArgumentFehler);
    // Unlike the alignment above, this number does not throw; the format reads back as Long.
    p.SetValue(DateTimePicker::FormatProperty(), static_cast<DateTimePickerFormat>(3));
    EXPECT_EQ(p.GetValue(DateTimePicker::FormatProperty()), DateTimePickerFormat::Long);
}

TEST(DateTimePickerTest, KlappeDrehknoepfeUndHaken) {
    test::Datumsfeldfenster<DateTimePicker> f;
    f.Feld->SetValue(DateTimePicker::FormatProperty(), DateTimePickerFormat::Custom);
    f.Feld->SetValue(DateTimePicker::CustomFormatProperty(), std::optional<std::string>("dd.MM.yyyy HH:mm"));
    f.Feld->SetValue(DateTimePicker::ValueProperty(), T(2025, 1, 5, 9, 30));
    f.Feld->SetValue(DateTimePicker::ShowCheckBoxProperty(), true);
    f.Zeige();
    Segmentfeld* s = f.Feld->Segmente();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->MusterInGebrauch(), "dd.MM.yyyy HH:mm");

    // A picked day replaces the date and keeps the time of day.
    f.Feld->SetzeIsDropDownOpen(true);
    f.Layout();
    ASSERT_TRUE(f.Feld->Klappteil()->IstAngezeigt());
    CalendarDayButton* tag = nullptr;
    // A month's block can also hold buttons without a date or with inactive days, so both are
    // ruled out before the date is compared.
    for (auto& t : f.Feld->Kalender()->Block(0).Tage)
        if (t->HatDatum() && !t->IsInactive() && t->Tag() == T(2025, 1, 20)) tag = t.get();
    ASSERT_NE(tag, nullptr);
    f.KlickeAuf(*tag);
    EXPECT_EQ(f.Feld->Value(), T(2025, 1, 20, 9, 30));
    EXPECT_EQ(s->Wert(), f.Feld->Value());
    EXPECT_FALSE(f.Feld->IsDropDownOpen());

    // Spin buttons replace the drop-down button and step the active segment.
    f.Feld->SetValue(DateTimePicker::ShowUpDownProperty(), true);
    f.Layout();
    auto hoch = f.Feld->GetTemplateChild<ButtonBase>("PART_Hoch");
    ASSERT_EQ(hoch->Visibility(), Visibility::Visible);
    EXPECT_EQ(f.Feld->GetTemplateChild<ButtonBase>("PART_Knopf")->Visibility(), Visibility::Collapsed);
    // Separators count as segments as well: "dd" is 0, the dot 1 and "MM" 2.
    s->Aktiviere(2);  // the month
    f.KlickeAuf(*hoch);
    // One step up moves January to February and leaves day and time alone.
    EXPECT_EQ(f.Feld->Value(), T(2025, 2, 20, 9, 30));
    f.Feld->SetzeIsDropDownOpen(true);
    // While the spin buttons are shown, a request to open the drop-down has no effect.
    EXPECT_FALSE(f.Feld->IsDropDownOpen());

    // The check box switches the value off: the segments then take no input. (The standard
    // template's box has no content and so no size to click.)
    auto haken = f.Feld->GetTemplateChild<ToggleButton>("PART_Haken");
    ASSERT_EQ(haken->Visibility(), Visibility::Visible);
    haken->OnClick();
    EXPECT_FALSE(f.Feld->GetValue(DateTimePicker::CheckedProperty()));
    EXPECT_TRUE(s->IstSchreibgeschuetzt());
    // The spin button is still there to be clicked, but with the check removed the value must not
    // move.
    f.KlickeAuf(*hoch);
    EXPECT_EQ(f.Feld->Value(), T(2025, 2, 20, 9, 30));
}

}  // namespace
}  // namespace orvane::ui
