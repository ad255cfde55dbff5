/*
 * Builds the sample controls that the look tests draw. A set of builder functions each returns one
 * column of configured controls; the family table pairs a label with such a function, and the page
 * builder walks that table in order and puts the results into one wrapping panel. Nothing but the
 * table is kept between calls: a builder makes new controls whenever it is called, so pages and
 * repeated groups share no elements. Dates, formats, texts and widths are fixed here because the
 * pictures are compared with stored ones, so a changed value or a moved sample changes the
 * picture.
 */
#pragma once

// The full gallery: every control family as one group of samples, the groups side by side in
// wrapping lines. A family is one entry of `Galeriefamilien()`, so a new family of looks joins
// the gallery (and its pictures) with one line. The look tests draw one page; the gallery bench
// repeats the families until the page holds about a thousand controls.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/Badge.h"
#include "ui/controls/Button.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Chip.h"
#include "ui/controls/Chipreihe.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DataGridColumnHeader.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/DropDownButton.h"
#include "ui/controls/Expander.h"
#include "ui/controls/HyperlinkButton.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Karte.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Menu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/NotificationCard.h"
#include "ui/controls/PasswordBox.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RangeSlider.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/SearchBox.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/controls/Separator.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Snackbar.h"
#include "ui/controls/StatusBar.h"
#include "ui/controls/StatusBarItem.h"
#include "ui/controls/TabItem.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/ToggleSplitButton.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/controls/ToolBar.h"
#include "ui/controls/TreeView.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentVorlagen.h"

namespace orvane::ui::test {

namespace galerie {

// Sets a text as content and hands the same control back with its concrete type, so that a caller
// can go on with calls such as SetzeIsChecked or put the result straight into a list. The text
// must not be null, since a std::string is built from it.
template <class T>
std::shared_ptr<T> Mit(std::shared_ptr<T> c, const char* inhalt) {
    c->SetzeContent(std::string(inhalt));
    return c;
}

// A column of samples, each at its own width.
inline std::shared_ptr<StackPanel> Spalte(std::initializer_list<std::shared_ptr<UIElement>> teile, double breite = 200) {
    // Spacing and width belong to the column, not to the samples. A sample with a width of its own
    // should stay within `breite`, as the callers' 180 in a column of 200 does.
    auto s = std::make_shared<StackPanel>();
    s->SetValue(StackPanel::SpacingProperty(), 8.0);
    s->SetValue(FrameworkElement::WidthProperty(), breite);
    // A stretched sample would fill the column, so Stretch is replaced by Left. Another alignment
    // chosen by the caller is kept, and an element that is no FrameworkElement is added unchanged.
    for (const auto& t : teile) {
        if (auto* fe = t->AlsFrameworkElement(); fe != nullptr && fe->GetValue(FrameworkElement::HorizontalAlignmentProperty()) ==
                                                                       HorizontalAlignment::Stretch)
            fe->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        s->FuegeHinzu(t);
    }
    return s;
}

// Eight button samples: plain, accent, disabled, repeating, toggled on, drop-down, split and
// toggled on, and link. The ones that need a style or a state are prepared first; the plain ones
// are made inside the list, whose order is the order on the page.
inline std::shared_ptr<UIElement> Knoepfe() {
    auto akzent = Mit(std::make_shared<Button>(), "Speichern");
    akzent->SetValue(FrameworkElement::StyleProperty(), FluentVorlagen::Akzentstil());
    auto aus = Mit(std::make_shared<Button>(), "Gesperrt");
    aus->SetValue(UIElement::IsEnabledProperty(), false);
    auto an = Mit(std::make_shared<ToggleButton>(), "Fett");
    an->SetzeIsChecked(true);
    auto teil = Mit(std::make_shared<ToggleSplitButton>(), "Liste");
    teil->SetzeIsChecked(true);
    return Spalte({Mit(std::make_shared<Button>(), "Öffnen"), akzent, aus, Mit(std::make_shared<RepeatButton>(), "Weiter"), an,
                   Mit(std::make_shared<DropDownButton>(), "Optionen"), teil,
                   Mit(std::make_shared<HyperlinkButton>(), "Mehr erfahren")});
}

// Starts with an empty column and adds the samples as they are made, so the alignment step in
// Spalte sees none of them. The loop at the end does that work instead.
inline std::shared_ptr<UIElement> Auswahl() {
    auto spalte = Spalte({});
    // The empty optional is the third, undecided state of a check box. Three-state mode is
    // switched on for all three boxes, so that they differ only in their value.
    for (const std::optional<bool> an : {std::optional<bool>(false), std::optional<bool>(true), std::optional<bool>()}) {
        auto k = Mit(std::make_shared<CheckBox>(), "Merken");
        k->SetValue(ToggleButton::IsThreeStateProperty(), true);
        k->SetzeIsChecked(an);
        spalte->FuegeHinzu(k);
    }
    // One checked and one unchecked button; the value picks the label too, so "Täglich" is the
    // checked one.
    for (const bool an : {true, false}) {
        auto r = Mit(std::make_shared<RadioButton>(), an ? "Täglich" : "Wöchentlich");
        r->SetzeIsChecked(an);
        spalte->FuegeHinzu(r);
    }
    auto schalter = std::make_shared<ToggleSwitch>();
    schalter->SetzeIsChecked(true);
    spalte->FuegeHinzu(schalter);
    // The chip is made checkable before it is checked, so the checked look is asked of a chip that
    // can have it.
    auto chip = Mit(std::make_shared<Chip>(), "Rot");
    chip->SetValue(Chip::IsCheckableProperty(), true);
    chip->SetzeIsChecked(true);
    spalte->FuegeHinzu(chip);
    // The segments are added before index 0 is selected, so the index points at an existing entry,
    // "Tag".
    auto segmente = std::make_shared<SegmentedControl>();
    for (const char* t : {"Tag", "Woche", "Monat"}) segmente->Items().Add(t);
    segmente->SetValue(Selector::SelectedIndexProperty(), 0);
    spalte->FuegeHinzu(segmente);
    // Sets Left on all children without looking at their earlier alignment, unlike Spalte, which
    // replaces only Stretch.
    for (int i = 0; i < spalte->Children().Count(); ++i)
        spalte->Children().Item(i)->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    return spalte;
}

// The text box is filled while the password and search boxes get no text, so the group shows both
// the filled and the empty look of a field.
inline std::shared_ptr<UIElement> Eingabe() {
    auto text = std::make_shared<TextBox>();
    text->SetzeText("Steuerhof");
    auto geheim = std::make_shared<PasswordBox>();
    auto suche = std::make_shared<SearchBox>();
    // Spalte aligns these fields to the left, so they no longer take their width from the column
    // and get a fixed one. The list names the common base Control because the three pointers have
    // different types.
    for (const std::shared_ptr<Control>& c : std::initializer_list<std::shared_ptr<Control>>{text, geheim, suche})
        c->SetValue(FrameworkElement::WidthProperty(), 180.0);
    return Spalte({text, geheim, suche});
}

// Four range controls on a scale up to 100. The maximum is set before the value in each of them,
// so that 40, 60 or 30 does not exceed the maximum at the moment it is set.
inline std::shared_ptr<UIElement> Bereiche() {
    auto regler = std::make_shared<Slider>();
    regler->SetValue(RangeBase::MaximumProperty(), 100.0);
    regler->SetValue(RangeBase::ValueProperty(), 40.0);
    auto bereich = std::make_shared<RangeSlider>();
    bereich->SetValue(RangeSlider::MaximumProperty(), 100.0);
    // The upper end goes first: once it stands at 70, setting the lower end to 20 keeps the two in
    // order.
    bereich->SetzeOben(70);
    bereich->SetzeUnten(20);
    auto fortschritt = std::make_shared<ProgressBar>();
    fortschritt->SetValue(RangeBase::MaximumProperty(), 100.0);
    fortschritt->SetValue(RangeBase::ValueProperty(), 60.0);
    auto leiste = std::make_shared<ScrollBar>();
    leiste->SetValue(ScrollBar::OrientationProperty(), Orientation::Horizontal);
    leiste->SetValue(RangeBase::MaximumProperty(), 100.0);
    leiste->SetValue(ScrollBar::ViewportSizeProperty(), 50.0);
    leiste->SetValue(RangeBase::ValueProperty(), 30.0);
    for (const std::shared_ptr<Control>& c :
         std::initializer_list<std::shared_ptr<Control>>{regler, bereich, fortschritt, leiste})
        c->SetValue(FrameworkElement::WidthProperty(), 180.0);
    return Spalte({regler, bereich, fortschritt, leiste});
}

// The tool bar and the status bar. The gallery test finds both by type in the finished page and
// checks single items and pixels, so their items and widths are tied to that test.
inline std::shared_ptr<UIElement> Leisten() {
    auto werkzeug = std::make_shared<ToolBar>();
    auto fett = Mit(std::make_shared<ToggleButton>(), "Fett");
    fett->SetzeIsChecked(true);
    // The order matters to the gallery test: it takes item 0 as a button with the tool bar face
    // and item 2 as the separator, and expects the last item, "Senden", in the overflow.
    for (const std::shared_ptr<UIElement>& e : std::initializer_list<std::shared_ptr<UIElement>>{
             Mit(std::make_shared<Button>(), "Neu"), Mit(std::make_shared<Button>(), "Öffnen"), std::make_shared<Separator>(), fett,
             Mit(std::make_shared<Button>(), "Drucken"), Mit(std::make_shared<Button>(), "Senden")})
        werkzeug->Items().Add(Inhalt(e));
    // Too narrow for all: the last item moves into the overflow and the overflow button shows.
    werkzeug->SetValue(FrameworkElement::WidthProperty(), 230.0);
    auto status = std::make_shared<StatusBar>();
    for (const std::shared_ptr<UIElement>& e : std::initializer_list<std::shared_ptr<UIElement>>{
             Mit(std::make_shared<StatusBarItem>(), "Bereit"), std::make_shared<Separator>(),
             Mit(std::make_shared<StatusBarItem>(), "Zeile 12"), std::make_shared<Separator>(),
             Mit(std::make_shared<StatusBarItem>(), "UTF-8")})
        status->Items().Add(Inhalt(e));
    // The width leaves bare surface to the right of "UTF-8". The gallery test reads pixels two
    // units from the right edge there and expects the plain surface colour and the top edge.
    status->SetValue(FrameworkElement::WidthProperty(), 230.0);
    return Spalte({werkzeug, status}, 240);
}

// A success card, a snackbar with an action, and a button with a badge, in a column of 300 because
// the messages need more room than the default 200.
inline std::shared_ptr<UIElement> Karten() {
    auto karte = std::make_shared<NotificationCard>();
    karte->SetValue(NotificationCard::TitleProperty(), std::string("Gespeichert"));
    karte->SetValue(NotificationCard::MessageProperty(), std::string("Alle Änderungen sind gesichert."));
    karte->SetValue(NotificationCard::NotificationTypeProperty(), NotificationType::Success);
    auto leiste = std::make_shared<Snackbar>();
    leiste->SetValue(Snackbar::MessageProperty(), std::string("Datei gelöscht"));
    leiste->SetValue(Snackbar::ActionTextProperty(), std::string("Rückgängig"));
    auto post = Mit(std::make_shared<Button>(), "Post");
    auto zahl = std::make_shared<TextBlock>();
    zahl->SetzeText("3");
    // The badge content is attached to the button and not added to the column, so only the button
    // appears in the list below.
    Badge::SetInhalt(post.get(), zahl);
    return Spalte({karte, leiste, post}, 300);
}

// Format, month and selection are all given, so the look does not follow the machine's language or
// date. The gallery test sets its clock to 5 January 2025, which puts today in the shown month,
// apart from the selected 15th.
inline std::shared_ptr<UIElement> Kalender() {
    auto k = std::make_shared<Calendar>();
    k->SetValue(Calendar::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
    k->SetValue(Calendar::DisplayDateProperty(), Datum::Aus(2025, 1, 1));
    k->SetValue(Calendar::SelectedDateProperty(), std::optional<Datum>(Datum::Aus(2025, 1, 15)));
    return Spalte({k}, 300);
}

// Date and time fields that share one format: a filled date, an empty date, a time, and date and
// time together.
inline std::shared_ptr<UIElement> Felder() {
    const auto format = Kalenderformat::Vorlagen::Finde("de-CH");
    auto datum = std::make_shared<DatePicker>();
    datum->SetValue(DatePicker::KalenderformatProperty(), format);
    datum->SetValue(DatePicker::SelectedDateProperty(), std::optional(Datum::Aus(2025, 1, 15)));
    // Gets a format but no date, so the empty look of the field is in the picture as well.
    auto leer = std::make_shared<DatePicker>();
    leer->SetValue(DatePicker::KalenderformatProperty(), format);
    auto zeit = std::make_shared<TimePicker>();
    zeit->SetValue(TimePicker::KalenderformatProperty(), format);
    // Half past nine as a span since midnight: (9 * 60 + 30) * 60 is 34200 seconds, multiplied by
    // the ticks of a second.
    zeit->SetValue(TimePicker::SelectedTimeProperty(),
                   std::optional(plattform::Dauer::AusTicks((9 * 60 + 30) * 60 * Datum::TicksProSekunde)));
    auto beides = std::make_shared<DateTimePicker>();
    beides->SetValue(DateTimePicker::KalenderformatProperty(), format);
    // The custom pattern belongs to the Custom format, so the two are set together. The value
    // below reads 15.01.2025 09:30 in this pattern.
    beides->SetValue(DateTimePicker::FormatProperty(), DateTimePickerFormat::Custom);
    beides->SetValue(DateTimePicker::CustomFormatProperty(), std::optional<std::string>("dd.MM.yyyy HH:mm"));
    beides->SetValue(DateTimePicker::ValueProperty(), Datum::Aus(2025, 1, 15, 9, 30));
    for (const std::shared_ptr<Control>& c : std::initializer_list<std::shared_ptr<Control>>{datum, leer, zeit, beides})
        c->SetValue(FrameworkElement::WidthProperty(), 200.0);
    return Spalte({datum, leer, zeit, beides}, 210);
}

// Lists and the parts around them. Tabs and column headers stand alone in horizontal panels here,
// without a tab control or a grid, so their state is set by hand.
inline std::shared_ptr<UIElement> Listen() {
    auto liste = std::make_shared<ListBox>();
    for (const char* t : {"Entwurf", "Prüfung", "Freigabe"}) liste->Items().Add(Inhalt(std::string(t)));
    // Indexes count from zero and are set after the items are added: 1 is "Prüfung" here, and 2 is
    // "Linux" in the combo box below.
    liste->SetValue(Selector::SelectedIndexProperty(), 1);
    auto feld = std::make_shared<ComboBox>();
    for (const char* t : {"Windows", "macOS", "Linux"}) feld->Items().Add(Inhalt(std::string(t)));
    feld->SetValue(Selector::SelectedIndexProperty(), 2);
    auto baum = std::make_shared<TreeView>();
    auto daten = std::make_shared<Baumknoten>(
        Inhalt(std::string("wurzel")),
        std::vector<std::shared_ptr<Baumknoten>>{
            std::make_shared<Baumknoten>(Inhalt(std::string("Projekte")),
                                         std::vector<std::shared_ptr<Baumknoten>>{
                                             std::make_shared<Baumknoten>(Inhalt(std::string("Steuerhof")))}),
            std::make_shared<Baumknoten>(Inhalt(std::string("Archiv")))});
    // The tree is handed over before a node is opened. Kinder[0] is "Projekte", the only node
    // below the root with a child, so opening it brings "Steuerhof" into view.
    baum->SetzeBaum(daten);
    baum->SetzeOffen(daten->Kinder[0], true);
    auto reiter = std::make_shared<StackPanel>();
    reiter->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
    // Selection is an attached value of Selector, set here directly on the item since no selector
    // holds these tabs. Only "Allgemein" gets it.
    for (const bool gewaehlt : {true, false}) {
        auto t = std::make_shared<TabItem>();
        t->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::string(gewaehlt ? "Allgemein" : "Konten")));
        if (gewaehlt) Selector::SetIsSelected(t.get(), true);
        reiter->FuegeHinzu(t);
    }
    auto koepfe = std::make_shared<StackPanel>();
    koepfe->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
    // The first header is sorted upwards; the empty optional of the second means no sort
    // direction, so both looks stand side by side.
    for (const auto& [text, richtung] : {std::pair{"Name", std::optional(ListSortDirection::Ascending)},
                                         std::pair{"Ort", std::optional<ListSortDirection>()}}) {
        auto k = std::make_shared<DataGridColumnHeader>();
        k->SetzeContent(Inhalt(std::string(text)));
        k->SetValue(Control::PaddingProperty(), Thickness{12, 0, 12, 0});
        k->SetValue(FrameworkElement::WidthProperty(), 100.0);
        k->SetzeSortDirection(richtung);
        koepfe->FuegeHinzu(k);
    }
    return Spalte({liste, feld, baum, reiter, koepfe}, 210);
}

// Not a family of the pictures: an expander and a menu bar for the tests that walk every
// control that takes the focus.
inline std::shared_ptr<UIElement> KlappeUndMenue() {
    auto karte = std::make_shared<Expander>();
    karte->SetValue(HeaderedContentControl::HeaderProperty(), Inhalt(std::string("Erweitert")));
    karte->SetzeContent(std::string("Weitere Einstellungen"));
    karte->SetValue(FrameworkElement::WidthProperty(), 200.0);
    auto leiste = std::make_shared<Menu>();
    for (const char* t : {"Datei", "Bearbeiten"}) {
        auto e = std::make_shared<MenuItem>();
        e->SetValue(HeaderedItemsControl::HeaderProperty(), Inhalt(std::string(t)));
        // The item is turned into a pointer to UIElement first, the same type that the tool bar
        // and status bar items are wrapped from.
        leiste->Items().Add(Inhalt(std::shared_ptr<UIElement>(e)));
    }
    return Spalte({karte, leiste}, 210);
}

}  // namespace galerie

// One row of the family table: a label and the function that builds the group. The label is a bare
// pointer that is not owned, so it must outlive the row, as string literals do.
struct Galeriefamilie {
    const char* Name;
    // Must return a new element on every call, because a page with `mal` above 1 adds the result
    // of the same function several times.
    std::function<std::shared_ptr<UIElement>()> Baue;
};

// Every family of the gallery in page order.
inline const std::vector<Galeriefamilie>& Galeriefamilien() {
    // Built once, on the first call, and then shared by all callers as a constant. The order of
    // the rows is the order on the page, so a row put in the middle moves the groups after it.
    static const std::vector<Galeriefamilie> familien{
        {"Knöpfe", &galerie::Knoepfe},   {"Auswahl", &galerie::Auswahl}, {"Eingabe", &galerie::Eingabe},
        {"Bereiche", &galerie::Bereiche}, {"Leisten", &galerie::Leisten}, {"Karten", &galerie::Karten},
        {"Kalender", &galerie::Kalender}, {"Felder", &galerie::Felder}, {"Listen", &galerie::Listen},
    };
    return familien;
}

// A page of the families `mal` times over, in wrapping lines, in the gallery's font.
inline std::shared_ptr<Panel> Galerieseite(int mal = 1) {
    auto seite = std::make_shared<Chipreihe>();
    // A fixed font name keeps the text from depending on the default font of the machine that
    // draws the page.
    seite->SetValue(Control::FontFamilyProperty(), std::string("DejaVu Sans"));
    seite->SetValue(FrameworkElement::MarginProperty(), Thickness{12, 12, 12, 12});
    // Repeats the whole table, not single families: with nine families, 2 gives eighteen groups in
    // the order 1 to 9, 1 to 9. Zero or less gives an empty page.
    for (int i = 0; i < mal; ++i)
        for (const auto& f : Galeriefamilien()) seite->FuegeHinzu(f.Baue());
    return seite;
}

}  // namespace orvane::ui::test
