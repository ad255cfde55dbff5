/*
 * Checks the date picker in three stages: property rules on a bare picker, the static text reader
 * on a table of inputs, and typing and clicking in a window. The window tests share Datumsfenster,
 * which logs changes of the selected date and finds the day buttons of the open calendar. Input
 * there passes through the focused element or the element under the pointer, so those tests set
 * the focus before they send keys. One further test covers the drop-down builders of all three
 * pickers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/ui/controls/Datumsfeldfenster.h"
#include "ui/controls/Button.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/ControlTemplate.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/VorlagenKontext.h"

namespace orvane::ui {
namespace {

Datum T(int jahr, int monat, int tag) { return Datum::Aus(jahr, monat, tag); }

// Adds a change log and a day lookup to the shared picker window. The base constructor leaves the
// picker unshown, so the handler is attached first and Zeige then puts the picker on the root; a
// change made while it is laid out would be logged too.
struct Datumsfenster : test::Datumsfeldfenster<DatePicker> {
    std::vector<std::string> Meldungen;

    Datumsfenster() {
        Feld->AddHandler(DatePicker::SelectedDateChangedEvent(),
                         MacheHandler<SelectionChangedEventArgs>([this](OrvaneObject*, SelectionChangedEventArgs& a) {
                             // An entry holds the counts of days added and removed: a first date
                             // gives "+1 -0", clearing it gives "+0 -1".
                             Meldungen.push_back("+" + std::to_string(a.AddedItems.size()) + " -" +
                                                 std::to_string(a.RemovedItems.size()));
                         }));
        Zeige();
    }
    // Finds the button by its date in the calendar's first block, so the day must lie in the month
    // shown there. HatDatum is asked before Tag, and inactive buttons are passed over even if
    // their date matches.
    CalendarDayButton& Tag(const Datum& d) const {
        for (auto& t : Feld->Kalender()->Block(0).Tage)
            if (t->HatDatum() && !t->IsInactive() && t->Tag() == d) return *t;
        // The result is a reference, so a missing day has to throw; there is no null to return.
        throw plattform::ArgumentFehler("Kein Knopf zeigt den Tag.", "d");
    }
};

TEST(DatePickerTest, OberflaecheUndGrenzen) {
    // Declared before the picker, the zone object is destroyed after it and covers its whole life.
    test::Zeitzone zone{"UTC"};
    DatePicker p;
    // A null text is turned into an empty one: the stored optional still holds a value, "", so
    // readers of the property need not tell the two apart.
    p.SetValue(DatePicker::TextProperty(), std::optional<std::string>());
    EXPECT_EQ(p.GetValue(DatePicker::TextProperty()), std::optional<std::string>(""));
    EXPECT_EQ(p.Text(), "");
    EXPECT_FALSE(p.GetValue(UIElement::FocusableProperty()));

    // Tick 0 is an ordinary display date and comes back unchanged; it does not stand for "no
    // date".
    p.SetValue(DatePicker::DisplayDateProperty(), Datum::AusTicks(0));
    EXPECT_EQ(p.GetValue(DatePicker::DisplayDateProperty()).Ticks(), 0);

    // An undefined enum value throws when it is set, and so does a weekday of 7, while 6 is
    // accepted as the last valid one.
    EXPECT_THROW(p.SetValue(DatePicker::SelectedDateFormatProperty(), static_cast<DatePickerFormat>(3)),
                 plattform::ArgumentFehler);
    EXPECT_THROW(p.SetValue(DatePicker::FirstDayOfWeekProperty(), std::optional<int>(7)), plattform::ArgumentFehler);
    p.SetValue(DatePicker::FirstDayOfWeekProperty(), std::optional<int>(6));

    p.SetValue(UIElement::IsEnabledProperty(), false);
    // Opening a disabled picker is not an error: the call returns normally and the property stays
    // false.
    p.SetValue(DatePicker::IsDropDownOpenProperty(), true);
    EXPECT_FALSE(p.IsDropDownOpen());

    // The placeholder is the built-in text until the application gives one.
    EXPECT_EQ(p.GetValue(DatePicker::PlatzhalterAnzeigeProperty()), "Datum wählen");
    p.SetValue(DatePicker::PlaceholderTextProperty(), std::optional<std::string>("TT.MM.JJJJ"));
    EXPECT_EQ(p.GetValue(DatePicker::PlatzhalterAnzeigeProperty()), "TT.MM.JJJJ");

    // A selected day keeps its date part; a day outside the range is not taken.
    p.SetValue(DatePicker::SelectedDateProperty(), std::optional(Datum::Aus(2025, 3, 4, 13, 30)));
    EXPECT_EQ(p.SelectedDate(), std::optional(T(2025, 3, 4)));
    // The end date leaves the selection alone, since 4 March lies before 31 March. One day past
    // the end, 1 April is dropped without an exception and the earlier day stays.
    p.SetValue(DatePicker::DisplayDateEndProperty(), std::optional(T(2025, 3, 31)));
    p.SetValue(DatePicker::SelectedDateProperty(), std::optional(T(2025, 4, 1)));
    EXPECT_EQ(p.SelectedDate(), std::optional(T(2025, 3, 4)));
}

// Each picker builds its drop-down only in a template of its own type.
TEST(DatePickerTest, KlappeNurInDerEigenenVorlage) {
    using Bau = std::function<void(VorlagenKontext*)>;
    // The name paired with a builder is also the picker name expected in its message. The second
    // argument is null throughout, so the checks on the context have to come before any use of it.
    const std::vector<std::pair<std::string, Bau>> faelle{
        {"DatePicker", [](VorlagenKontext* k) { DatePicker::Klappe(k, nullptr); }},
        {"TimePicker", [](VorlagenKontext* k) { TimePicker::Klappe(k, nullptr); }},
        {"DateTimePicker", [](VorlagenKontext* k) { DateTimePicker::Klappe(k, nullptr); }},
    };
    Button fremd;
    for (const auto& [typ, baue] : faelle) {
        SCOPED_TRACE(typ);
        // Written as try and catch because the parameter name and the message are compared, which
        // EXPECT_THROW alone would not do. ADD_FAILURE reports a builder that returns normally.
        try {
            baue(nullptr);
            ADD_FAILURE() << "kein Fehler";
        } catch (const plattform::ArgumentFehler& f) {
            EXPECT_EQ(f.Parameter(), "k");
        }
        // A button is none of the three pickers, so this context is valid but of the wrong type
        // for all of the builders.
        VorlagenKontext k(fremd);
        try {
            baue(&k);
            ADD_FAILURE() << "kein Fehler";
        } catch (const plattform::UngueltigeOperation& f) {
            EXPECT_EQ(std::string(f.Meldung()), "Die Klappe baut sich nur in der Vorlage eines " + typ + ".");
        }
    }
}

TEST(DatePickerTest, LiestDieKurzeFormDesFormats) {
    // The table below stores raw pointers to these formats, so both owners must live until the
    // loop has ended.
    const auto ch = Kalenderformat::Vorlagen::Finde("de-CH");
    const auto fr = Kalenderformat::Vorlagen::Finde("fr-FR");
    // Fixes the window for two-digit years: it runs from 5 January 1945 to 4 January 2045.
    // "4.1.45" would fall one day before the start as 1945 and so becomes 2045; "5.1.45" is the
    // first day inside.
    const Datum bezug = T(2025, 1, 5);
    struct Fall {
        const char* Text;
        const Kalenderformat* Format;
        std::optional<Datum> Tag;
    };
    // Outer spaces and missing leading zeros are accepted. A day that does not exist gives no date
    // and is not rolled over: "29.2.2025" does not become 1 March. The order of day and month and
    // the separator come from the format, and a missing part, a fourth part or a five-digit year
    // fails the whole text.
    const Fall faelle[] = {
        {"05.01.2025", ch.get(), T(2025, 1, 5)},
        {" 5.1.2025 ", ch.get(), T(2025, 1, 5)},
        {"5.1.25", ch.get(), T(2025, 1, 5)},
        // Two-digit years fall into the 100 years that start 80 years back, to the day.
        {"4.1.45", ch.get(), T(2045, 1, 4)},
        {"5.1.45", ch.get(), T(1945, 1, 5)},
        {"29.2.2024", ch.get(), T(2024, 2, 29)},
        {"29.2.2025", ch.get(), std::nullopt},
        {"13/12/2025", fr.get(), T(2025, 12, 13)},
        {"12.13.2025", ch.get(), std::nullopt},
        {"5.1", ch.get(), std::nullopt},
        {"5.1.2025.7", ch.get(), std::nullopt},
        {"5.1.20250", ch.get(), std::nullopt},
        {"0.1.2025", ch.get(), std::nullopt},
        {"heute", ch.get(), std::nullopt},
    };
    for (const auto& f : faelle) EXPECT_EQ(DatePicker::Lies(f.Text, *f.Format, bezug), f.Tag) << f.Text;
}

TEST(DatePickerTest, GetippterTextWirdZumDatum) {
    Datumsfenster f;
    TextBox* text = f.Feld->Textfeld();
    ASSERT_NE(text, nullptr);
    // Typed characters and keys go to the focused element, so without this the text below would
    // not reach the box.
    text->Focus();
    EXPECT_TRUE(f.Feld->TextfeldFokus());

    f.Tippe(U"5.1.25");
    // Typing updates Text at once, but the date waits for Enter; half-typed input therefore
    // changes no selection.
    EXPECT_EQ(f.Feld->Text(), "5.1.25");
    EXPECT_FALSE(f.Feld->SelectedDate());
    f.Taste(Key::Enter);
    EXPECT_EQ(f.Feld->SelectedDate(), std::optional(T(2025, 1, 5)));
    // Enter also rewrites the box in the format's short form, so "5.1.25" ends as "05.01.2025".
    // The whole sequence of typing and Enter logs one change.
    EXPECT_EQ(text->Text(), "05.01.2025");
    EXPECT_EQ(f.Meldungen, std::vector<std::string>{"+1 -0"});

    // Text that names no day puts the date's text back.
    text->SetzeText("32.1.2025");
    f.Taste(Key::Enter);
    EXPECT_EQ(f.Feld->SelectedDate(), std::optional(T(2025, 1, 5)));
    EXPECT_EQ(f.Feld->Text(), "05.01.2025");

    // Setting `Text` reads it at once; empty text clears the date.
    f.Feld->SetValue(DatePicker::TextProperty(), std::optional<std::string>("7.2.2025"));
    // No Enter is needed on this path, and the box shows the normalised text too.
    EXPECT_EQ(f.Feld->SelectedDate(), std::optional(T(2025, 2, 7)));
    EXPECT_EQ(text->Text(), "07.02.2025");
    text->SetzeText("");
    f.Taste(Key::Enter);
    EXPECT_FALSE(f.Feld->SelectedDate());
    // The last entry is compared because the step to 7 February has added its own entry in
    // between.
    EXPECT_EQ(f.Meldungen.back(), "+0 -1");

    // The long form writes the same date in words.
    f.Feld->SetValue(DatePicker::SelectedDateProperty(), std::optional(T(2025, 1, 6)));
    f.Feld->SetValue(DatePicker::SelectedDateFormatProperty(), DatePickerFormat::Long);
    // Changing the format rewrites the shown text at once, without a new selection.
    EXPECT_EQ(text->Text(), "Montag, 6. Januar 2025");
}

TEST(DatePickerTest, TagInDerKlappeWaehlenSchliesst) {
    Datumsfenster f;
    // This also brings the calendar to January 2025, where the day clicked below can be found.
    f.Feld->SetValue(DatePicker::SelectedDateProperty(), std::optional(T(2025, 1, 5)));
    f.Feld->Textfeld()->Focus();
    f.Taste(Key::F4);
    ASSERT_TRUE(f.Feld->IsDropDownOpen());
    // The open property and the popup actually on screen are checked apart, since one could change
    // without the other.
    ASSERT_TRUE(f.Feld->Klappteil()->IstAngezeigt());
    EXPECT_EQ(f.Feld->Kalender()->SelectedDate(), std::optional(T(2025, 1, 5)));

    // One click does three things: it selects the day, rewrites the text and closes the drop-down.
    f.KlickeAuf(f.Tag(T(2025, 1, 15)));
    EXPECT_EQ(f.Feld->SelectedDate(), std::optional(T(2025, 1, 15)));
    EXPECT_EQ(f.Feld->Text(), "15.01.2025");
    EXPECT_FALSE(f.Feld->IsDropDownOpen());
    EXPECT_FALSE(f.Feld->Klappteil()->IstAngezeigt());

    // The button opens it again, Escape closes it.
    f.KlickeAuf(*f.Feld->GetTemplateChild<Button>("PART_Knopf"));
    ASSERT_TRUE(f.Feld->Klappteil()->IstAngezeigt());
    f.Taste(Key::Escape);
    EXPECT_FALSE(f.Feld->IsDropDownOpen());
    EXPECT_FALSE(f.Feld->Klappteil()->IstAngezeigt());
}

}  // namespace
}  // namespace orvane::ui
