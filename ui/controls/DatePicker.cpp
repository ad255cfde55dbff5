/*
 * Keeps a date, its text and a drop-down calendar in step. Typing changes `Text` alone; the text
 * is read as a date on Enter, when the text box loses focus, or when `Text` is set from outside.
 * Each accepted date goes through `SelectedDate`, whose change callback rewrites the text, updates
 * the calendar and raises the event. The flag `schreibt_` marks the picker's own writes, so that
 * text box and `Text` do not trigger each other in a circle; `meldet_` marks a running event.
 */
#include "ui/controls/DatePicker.h"

#include <array>

#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/DatePickerAutomationPeer.h"

#include "ui/controls/Button.h"
#include "ui/controls/Datumsleser.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Kalenderregeln.h"
#include "ui/controls/Merker.h"
#include "ui/controls/Musterzerleger.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/DockPanel.h"
#include "ui/elemente/Grid.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {
DatePicker& Pk(OrvaneObject& o) { return static_cast<DatePicker&>(o); }

// One list that lives to the end of the program, so its address can be passed to the event
// arguments in the constructor.
const std::vector<Inhalt>& leer() {
    static const std::vector<Inhalt> l;
    return l;
}
}  // namespace

struct DatePicker::Handler {
    static void Registriere() {
        Datumsklappe::RegistriereHandler(
            DatePicker::Klasse(), [](OrvaneObject& o, KeyEventArgs& e) { Pk(o).taste(e); },
            [](OrvaneObject& o, UIElement* quelle, bool erhalten) { Pk(o).fokus(quelle, erhalten); });
        EventManager::RegisterClassHandler(&DatePicker::Klasse(), TextBoxBase::TextChangedEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               auto& p = Pk(*s);
                                               // Other text boxes may sit inside a custom template;
                                               // only the part known as `textfeld_` feeds `Text`.
                                               // Before the first template there is none.
                                               if (p.textfeld_ && e.Source == p.textfeld_.get()) p.feldGeaendert();
                                           }),
                                           true);
    }
};

DatePicker::DatePicker()
    : klappe_([this] { SetValue(IsDropDownOpenProperty(), false); }),
      auswahlArgs_(SelectedDateChangedEvent(), &leer(), &leer()) {
    static const bool einmal = [] {
        // The picker itself takes no focus, unlike the default from `Control`; the text box inside
        // it does.
        FocusableProperty()->OverrideMetadata(&DatePicker::Klasse(), false);
        SelectedDateProperty();
        DisplayDateProperty();
        DisplayDateStartProperty();
        DisplayDateEndProperty();
        IsDropDownOpenProperty();
        IsTodayHighlightedProperty();
        FirstDayOfWeekProperty();
        SelectedDateFormatProperty();
        CustomDateFormatProperty();
        PlaceholderTextProperty();
        TextProperty();
        KalenderformatProperty();
        IstGesperrtProperty();
        textfeldFokusKey();
        platzhalterKey();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    // Kept in a member because the same handler object is needed again to remove it from the
    // button.
    klickHandler_ = MacheHandler<RoutedEventArgs>(
        [this](OrvaneObject*, RoutedEventArgs&) { SetValue(IsDropDownOpenProperty(), !IsDropDownOpen()); });
    // No change callback has run yet, so the standard placeholder has to be put in place once by
    // hand.
    zeigePlatzhalter();
    AutomationDaten().SetzeRolle(AutomationRolle::Datumsfeld);
}

std::shared_ptr<AutomationPeer> DatePicker::OnCreateAutomationPeer() {
    return std::make_shared<DatePickerAutomationPeer>(this);
}

DatePicker::~DatePicker() {
    // The click handler and the calendar's callback both hold a plain `this`. Button and calendar
    // are shared objects and may outlive the picker, so both links are cut here.
    if (knopf_) knopf_->RemoveHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (kalender_) kalender_->SetzeTagBestaetigt(nullptr);
}

// ---- registered properties ----

const OrvanePropertyVon<std::optional<Datum>>* DatePicker::SelectedDateProperty() {
    // The limiting step can refuse a day by answering with the present selection; the change
    // callback carries an accepted one to text, calendar and listeners.
    static const auto* p = OrvanePropertyVon<std::optional<Datum>>::Register<DatePicker>(
        "SelectedDate",
        {.Geaendert = [](OrvaneObject& o, const std::optional<Datum>& alt,
                         const std::optional<Datum>& neu) { Pk(o).auswahlGeaendert(alt, neu); },
         .Begrenzung = [](OrvaneObject& o, const std::optional<Datum>& w) { return Pk(o).begrenzeAuswahl(w); }});
    return p;
}

const OrvanePropertyVon<Datum>* DatePicker::DisplayDateProperty() {
    static const auto* p = OrvanePropertyVon<Datum>::Register<DatePicker>(
        "DisplayDate", {.Begrenzung = [](OrvaneObject& o, const Datum& w) {
            // Zero ticks stand for "no display date set". The value passes unclamped, because
            // `offenGeaendert` tests for it and then shows today.
            if (w.Ticks() == 0) return w;
            return Kalenderregeln::KoerziereAnzeige(w, Pk(o).GetValue(DisplayDateStartProperty()),
                                                    Pk(o).GetValue(DisplayDateEndProperty()));
        }});
    return p;
}

const OrvanePropertyVon<std::optional<Datum>>* DatePicker::DisplayDateStartProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<Datum>>::Register<DatePicker>(
        "DisplayDateStart", {.Geaendert =
                                 [](OrvaneObject& o, const std::optional<Datum>&, const std::optional<Datum>&) {
                                     // The end is adjusted first, since its own limit depends on
                                     // the start; the display date follows because it is clamped
                                     // against both.
                                     o.CoerceValue(DisplayDateEndProperty());
                                     o.CoerceValue(DisplayDateProperty());
                                 },
                             .Begrenzung =
                                 [](OrvaneObject& o, const std::optional<Datum>& w) {
                                     return Kalenderregeln::KoerziereStart(w, Pk(o).SelectedDate());
                                 }});
    return p;
}

const OrvanePropertyVon<std::optional<Datum>>* DatePicker::DisplayDateEndProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<Datum>>::Register<DatePicker>(
        "DisplayDateEnd", {.Geaendert = [](OrvaneObject& o, const std::optional<Datum>&,
                                           const std::optional<Datum>&) { o.CoerceValue(DisplayDateProperty()); },
                           .Begrenzung =
                               [](OrvaneObject& o, const std::optional<Datum>& w) {
                                   // The end is limited by the start and the selection, so it has
                                   // to be looked at again whenever the start changes.
                                   return Kalenderregeln::KoerziereEnde(w, Pk(o).GetValue(DisplayDateStartProperty()),
                                                                        Pk(o).SelectedDate());
                               }});
    return p;
}

const OrvanePropertyVon<bool>* DatePicker::IsDropDownOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<DatePicker>(
        "IsDropDownOpen",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) { Pk(o).offenGeaendert(neu); },
         .Begrenzung = [](OrvaneObject& o, const bool& w) { return Datumsklappe::Begrenze(Pk(o), w); }});
    return p;
}

const OrvanePropertyVon<bool>* DatePicker::IsTodayHighlightedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<DatePicker>("IsTodayHighlighted", {.Standardwert = true});
    return p;
}

const OrvanePropertyVon<std::optional<int>>* DatePicker::FirstDayOfWeekProperty() {
    // Either unset or 0 to 6; 7 is refused.
    static const auto* p = OrvanePropertyVon<std::optional<int>>::Register<DatePicker>(
        "FirstDayOfWeek", {.Pruefung = [](const std::optional<int>& w) { return !w || (*w >= 0 && *w <= 6); }});
    return p;
}

const OrvanePropertyVon<DatePickerFormat>* DatePicker::SelectedDateFormatProperty() {
    static const auto* p = OrvanePropertyVon<DatePickerFormat>::Register<DatePicker>(
        "SelectedDateFormat", {.Geaendert = [](OrvaneObject& o, const DatePickerFormat&,
                                               const DatePickerFormat&) { Pk(o).schreibe(Pk(o).Datumstext()); },
                               .Pruefung = [](const DatePickerFormat& w) { return static_cast<int>(w) < 3; },
                               .Standardwert = DatePickerFormat::Short});
    return p;
}

const OrvanePropertyVon<std::optional<std::string>>* DatePicker::CustomDateFormatProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<DatePicker>(
        "CustomDateFormat",
        {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&, const std::optional<std::string>&) {
            Pk(o).schreibe(Pk(o).Datumstext());
        }});
    return p;
}

const OrvanePropertyVon<std::optional<std::string>>* DatePicker::PlaceholderTextProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<DatePicker>(
        "PlaceholderText", {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                                            const std::optional<std::string>&) { Pk(o).zeigePlatzhalter(); }});
    return p;
}

const OrvanePropertyVon<std::optional<std::string>>* DatePicker::TextProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<DatePicker>(
        "Text", {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                                 const std::optional<std::string>&) { Pk(o).textGesetzt(); },
                 .Begrenzung =
                     [](OrvaneObject&, const std::optional<std::string>& w) {
                         // Null becomes the empty string, so the code that reads `Text` has one
                         // form of "no text" to deal with.
                         return std::optional<std::string>(w.value_or(std::string()));
                     },
                 .Standardwert = std::string()});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const Kalenderformat>>* DatePicker::KalenderformatProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const Kalenderformat>>::Register<DatePicker>(
        "Kalenderformat",
        {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const Kalenderformat>&,
                         const std::shared_ptr<const Kalenderformat>&) { Pk(o).schreibe(Pk(o).Datumstext()); }});
    return p;
}

const OrvanePropertyVon<Calendar::Tagespruefung>* DatePicker::IstGesperrtProperty() {
    // There is no change callback: a new check is asked when a date is next set or typed and does
    // not touch the present selection.
    static const auto* p = OrvanePropertyVon<Calendar::Tagespruefung>::Register<DatePicker>("IstGesperrt");
    return p;
}

const OrvanePropertyKey<bool>& DatePicker::textfeldFokusKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<DatePicker>("TextfeldFokus");
    return k;
}

const OrvanePropertyKey<std::string>& DatePicker::platzhalterKey() {
    static const auto k = OrvanePropertyVon<std::string>::RegisterReadOnly<DatePicker>("PlatzhalterAnzeige");
    return k;
}

const RoutedEvent* DatePicker::SelectedDateChangedEvent() {
    static const auto e =
        EventManager::Register<SelectionChangedEventArgs>("SelectedDateChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

// ---- reading and writing ----

std::shared_ptr<const Kalenderformat> DatePicker::Format() const {
    auto f = GetValue(KalenderformatProperty());
    return f ? f : Kalenderformat::Aktuell();
}

// Takes the order of the fields from the short date pattern and the numbers from the text,
// whatever separates them. With the pattern dd.MM.yyyy the order is d, M, y, so "3/4/2025" gives
// the groups 3, 4 and 2025 and the result is 3 April 2025. With M/d/yyyy the same text is 4 March.
// The result is empty unless there are exactly three groups that form a real day; it does not
// check the picker's range, which is the caller's part.
std::optional<Datum> DatePicker::Lies(std::string_view text, const Kalenderformat& format, const Datum& bezug) {
    // The order of day, month and year in the short date.
    std::array<char, 3> folge{};
    int felder = 0;
    const std::string_view muster = format.KurzesDatum();
    std::size_t pos = 0;
    while (auto teil = Musterzerleger::Naechster(muster, pos)) {
        if (!teil->IstFeld) continue;
        const char b = teil->Buchstabe;
        if (b != 'd' && b != 'M' && b != 'y') continue;
        bool schon = false;
        // A letter counts at its first place only. A pattern with a weekday as well as a day, such
        // as ddd dd.MM.yyyy, still gives the order d, M, y.
        for (int i = 0; i < felder; ++i) schon = schon || folge[static_cast<std::size_t>(i)] == b;
        if (!schon && felder < 3) folge[static_cast<std::size_t>(felder++)] = b;
    }
    // A pattern that lacks day, month or year gives no order to read by.
    if (felder != 3) return std::nullopt;

    std::array<int, 3> zahlen{};
    std::array<int, 3> stellen{};
    int gruppen = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Whatever is not a digit just ends a group, so "3. 4. 2025" and "3-4-2025" read the same.
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        // A fourth number, as in "3.4.2025 10", makes the whole text invalid.
        if (gruppen == 3) return std::nullopt;
        int wert = 0, n = 0;
        // Adding up stops after five digits, so a long run cannot overflow the number, while `n`
        // goes on counting and has the run refused below.
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++n)
            if (n < 5) wert = wert * 10 + (text[i] - '0');
        if (n > 4) return std::nullopt;
        zahlen[static_cast<std::size_t>(gruppen)] = wert;
        stellen[static_cast<std::size_t>(gruppen++)] = n;
    }
    if (gruppen != 3) return std::nullopt;

    int tag = 0, monat = 0, jahr = 0, jahrstellen = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (folge[i] == 'd') tag = zahlen[i];
        if (folge[i] == 'M') monat = zahlen[i];
        if (folge[i] == 'y') jahr = zahlen[i], jahrstellen = stellen[i];
    }
    // Day and month are checked roughly first, because the rule for short years is handed both.
    if (monat < 1 || monat > 12 || tag < 1 || tag > 31) return std::nullopt;
    // The number of digits typed decides, not the value: "25" is completed with the help of the
    // reference date, "0025" stays the year 25.
    if (jahrstellen <= 2) jahr = Datumsleser::ZweistelligesJahr(jahr, tag, monat, bezug);
    // The length of the month can be checked only now that the year is known: 29 February passes
    // for 2024 and fails for 2025.
    if (jahr < 1 || jahr > 9999 || tag > Datum::TageImMonat(jahr, monat)) return std::nullopt;
    return Datum::Aus(jahr, monat, tag);
}

std::string DatePicker::Datumstext() const {
    const auto tag = SelectedDate();
    if (!tag) return {};
    const auto f = Format();
    // The short pattern is the starting value, so it also serves a custom format for which no
    // pattern was given.
    std::string_view muster = f->KurzesDatum();
    switch (GetValue(SelectedDateFormatProperty())) {
        case DatePickerFormat::Long: muster = f->LangesDatum(); break;
        case DatePickerFormat::Custom:
            if (const auto& eigen = GetValue(CustomDateFormatProperty()); eigen && !eigen->empty()) muster = *eigen;
            break;
        case DatePickerFormat::Short: break;
    }
    return f->Formatiere(*tag, muster);
}

// Returns the day to store. Clearing is allowed in every case, and the time of day is cut off.
// Both ends of the range belong to it: from 10 to 20 May, the 10th and the 20th are taken, while
// for the 21st the present selection comes back. `uebernimm` recognises a refusal by that.
std::optional<Datum> DatePicker::begrenzeAuswahl(const std::optional<Datum>& neu) const {
    if (!neu) return neu;
    const Datum tag = neu->DatumsTeil();
    // A day outside the range or blocked is not taken: the selection stays as it was.
    const auto start = GetValue(DisplayDateStartProperty());
    const auto ende = GetValue(DisplayDateEndProperty());
    const auto pruefung = GetValue(IstGesperrtProperty());
    if ((start && tag < *start) || (ende && tag > *ende) || (pruefung && *pruefung && (*pruefung)(tag)))
        return SelectedDate();
    return tag;
}

// Text, display date and calendar are updated before the event is raised, so listeners find the
// picker already consistent.
void DatePicker::auswahlGeaendert(const std::optional<Datum>& alt, const std::optional<Datum>& neu) {
    schreibe(Datumstext());
    // After clearing, the display date stays, and the calendar keeps its place.
    if (neu) SetValue(DisplayDateProperty(), *neu);
    if (kalender_) kalender_->SetValue(Calendar::SelectedDateProperty(), neu);
    std::vector<Inhalt> hinzu, weg;
    // A change from 3 to 5 May reports the 5th as added and the 3rd as removed; clearing reports
    // only a removed day.
    if (neu) hinzu.push_back(Inhalt::Von(*neu));
    if (alt) weg.push_back(Inhalt::Von(*alt));
    // A handler that changes the date again gets its own arguments.
    if (meldet_) {
        SelectionChangedEventArgs frisch(SelectedDateChangedEvent(), &hinzu, &weg);
        RaiseEvent(&frisch);
        return;
    }
    // The argument object is reused from one change to the next, so what the last event left in
    // it, above all `Handled`, has to be reset.
    auswahlArgs_.RoutedEvent = SelectedDateChangedEvent();
    auswahlArgs_.Source = nullptr;
    auswahlArgs_.Handled = false;
    auswahlArgs_.AddedItems = std::move(hinzu);
    auswahlArgs_.RemovedItems = std::move(weg);
    // Set while listeners run. A change made by one of them then takes the branch above and does
    // not overwrite these arguments.
    Merker m(meldet_);
    RaiseEvent(&auswahlArgs_);
}

// Writes the picker's own text into `Text` and the text part without reading it again.
void DatePicker::schreibe(const std::string& text) {
    // While the flag is up, `textGesetzt` returns early and `feldGeaendert` ignores the text box.
    Merker m(schreibt_);
    SetValue(TextProperty(), std::optional<std::string>(text));
    // The box is left alone if it already shows this text.
    if (textfeld_ && textfeld_->Text() != text) textfeld_->SetzeText(text);
    zeigePlatzhalter();
}

void DatePicker::textGesetzt() {
    // The field's node reads its value from `Text`.
    AutomationBeobachtung::Geaendert(this);
    // Stands after the accessibility notice, so the picker's own writes are announced too but not
    // read as input.
    if (schreibt_) return;
    {
        // The flag covers just the copy into the box and is down again before `uebernimm`.
        // Otherwise a listener of the date event that sets `Text` would be ignored.
        Merker m(schreibt_);
        if (textfeld_ && textfeld_->Text() != Text()) textfeld_->SetzeText(Text());
    }
    uebernimm();
}

void DatePicker::feldGeaendert() {
    if (schreibt_) return;
    // With the flag up, the write to `Text` ends early in `textGesetzt`. A half-typed date is
    // therefore not judged at every keystroke.
    Merker m(schreibt_);
    SetValue(TextProperty(), std::optional<std::string>(textfeld_->Text()));
}

// Reads `Text`: empty clears the date, a selectable day becomes the date, anything else puts
// the current date's text back.
void DatePicker::uebernimm() {
    const std::string text = Text();
    // Text that already matches the date is not read. This matters for patterns `Lies` cannot read
    // back: "3 May 2025" has just two numbers and would count as invalid, although nobody changed
    // it.
    if (text == Datumstext()) return;
    std::optional<Datum> neu;
    if (!text.empty()) {
        neu = Lies(text, *Format(), Kalenderdienst::Heute());
        // A refused day comes back as the present selection and so differs from what was typed.
        // With 10 May selected and the 25th out of range, the answer is the 10th, `neu` becomes
        // empty and the old text returns.
        if (neu) neu = begrenzeAuswahl(neu) == neu ? neu : std::nullopt;
        if (!neu) {
            schreibe(Datumstext());
            return;
        }
    }
    SetValue(SelectedDateProperty(), neu);
    // The same date typed differently is written back in the picker's own form.
    schreibe(Datumstext());
}

void DatePicker::zeigePlatzhalter() {
    const auto& eigen = GetValue(PlaceholderTextProperty());
    // A placeholder that is set but empty is used as it is; the standard text appears only when
    // none is set.
    SetValue(platzhalterKey(), eigen ? *eigen : Standardtexte::Text(Standardtext::DatumWaehlen));
}

// ---- drop-down ----

void DatePicker::offenGeaendert(bool offen) {
    // The calendar is brought up to date before the popup shows. It displays the selected day, or
    // else the display date, or else today if the display date still has zero ticks.
    if (offen && kalender_) {
        const auto tag = SelectedDate();
        const Datum anzeige = GetValue(DisplayDateProperty());
        kalender_->SetValue(Calendar::SelectedDateProperty(), tag);
        kalender_->SetValue(Calendar::DisplayDateProperty(),
                            tag ? *tag : (anzeige.Ticks() != 0 ? anzeige : Kalenderdienst::Heute()));
    }
    klappe_.Zeige(offen);
    // The field's node reports the drop-down's state.
    AutomationBeobachtung::Geaendert(this);
}

// Called when a day is confirmed in the calendar. The date is set first, then the drop-down closes
// and the focus goes to the text box. The drop-down also closes when the limits refuse the day.
void DatePicker::tagGewaehlt(const Datum& tag) {
    SetValue(SelectedDateProperty(), std::optional(tag));
    SetValue(IsDropDownOpenProperty(), false);
    if (textfeld_) textfeld_->Focus();
}

void DatePicker::taste(KeyEventArgs& e) {
    if (e.Handled) return;
    // The drop-down's keys come first, so an Enter it uses does not read the text as well.
    if (Datumsklappe::Taste(e, IsDropDownOpen(), [this](bool an) { SetValue(IsDropDownOpenProperty(), an); })) {
        e.Handled = true;
        return;
    }
    // Enter is not marked as handled here, so it stays available to handlers further along the
    // route.
    if (e.Key == Key::Enter && textfeld_ && e.Source == textfeld_.get()) uebernimm();
}

void DatePicker::fokus(UIElement* quelle, bool erhalten) {
    // Focus changes of the other parts, such as the calendar, must not set the flag or cause the
    // text to be read.
    if (!textfeld_ || quelle != textfeld_.get()) return;
    SetValue(textfeldFokusKey(), erhalten);
    // Leaving the box is the moment at which typed text is judged, so invalid input does not stay
    // behind.
    if (!erhalten) uebernimm();
}

// Builds the drop-down for a template and ties the calendar's settings to the picker's. Selected
// date and display date are not bound: `offenGeaendert` and `auswahlGeaendert` copy them in, and a
// confirmed day comes back through `tagGewaehlt`.
std::shared_ptr<Popup> DatePicker::Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> inhalt) {
    Datumsklappe::Pruefe<DatePicker>(k, "DatePicker");
    auto kalender = k->Teil("PART_Kalender", std::make_shared<Calendar>());
    k->Binde(kalender.get(), Calendar::DisplayDateStartProperty(), DisplayDateStartProperty());
    k->Binde(kalender.get(), Calendar::DisplayDateEndProperty(), DisplayDateEndProperty());
    k->Binde(kalender.get(), Calendar::IsTodayHighlightedProperty(), IsTodayHighlightedProperty());
    k->Binde(kalender.get(), Calendar::FirstDayOfWeekProperty(), FirstDayOfWeekProperty());
    k->Binde(kalender.get(), Calendar::KalenderformatProperty(), KalenderformatProperty());
    k->Binde(kalender.get(), Calendar::IstGesperrtProperty(), IstGesperrtProperty());
    return Datumsklappe::Baue(*k, std::move(inhalt), kalender);
}

// ---- template ----

std::shared_ptr<const ControlTemplate> DatePicker::StandardVorlage() const {
    // Created once and shared by all pickers, so the builder must keep no state of a single
    // picker; it reaches the picker through its context.
    static const auto vorlage =
        ControlTemplate::Fuer<DatePicker>([](DatePicker&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto text = k.Teil("PART_Text", std::make_shared<TextBox>());
            k.Binde(text.get(), Control::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(text.get(), Control::BorderBrushProperty(), Control::BorderBrushProperty());
            k.Binde(text.get(), Control::BorderThicknessProperty(), Control::BorderThicknessProperty());
            k.Binde(text.get(), Control::PaddingProperty(), Control::PaddingProperty());

            auto platzhalter = k.Teil("PART_Platzhalter", std::make_shared<TextBlock>());
            // The placeholder lies in the same grid as the text box and is added after it, so it
            // must let pointer input through to the box.
            platzhalter->SetValue(Visual::IsHitTestVisibleProperty(), false);
            platzhalter->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            platzhalter->SetValue(FrameworkElement::MarginProperty(), Thickness{6, 0, 6, 0});
            k.Binde(platzhalter.get(), TextBlock::TextProperty(), PlatzhalterAnzeigeProperty());
            // The visibility is worked out again when the text changes or the box gains or loses
            // focus.
            k.Binde<ui::Visibility>(
                platzhalter.get(), Visual::VisibilityProperty(),
                [](Control& c) {
                    return PlatzhalterSichtbar(static_cast<DatePicker&>(c)) ? ui::Visibility::Visible
                                                                            : ui::Visibility::Collapsed;
                },
                nullptr, TextProperty(), TextfeldFokusProperty());

            auto knopf = k.Teil("PART_Knopf", std::make_shared<Button>());
            // A focusable button would take the focus from the text box on a click, and `fokus`
            // would then read half-typed text.
            knopf->SetValue(UIElement::FocusableProperty(), false);
            knopf->SetValue(FrameworkElement::WidthProperty(), 28.0);
            auto symbol = std::make_shared<PathIcon>();
            symbol->SetValue(PathIcon::DataProperty(), Symbole::Kalender());
            symbol->SetValue(FrameworkElement::WidthProperty(), 16.0);
            symbol->SetValue(FrameworkElement::HeightProperty(), 16.0);
            knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(symbol)));
            DockPanel::SetDock(knopf.get(), Dock::Right);

            auto gitter = std::make_shared<Grid>();
            gitter->FuegeHinzu(text);
            gitter->FuegeHinzu(platzhalter);
            gitter->FuegeHinzu(Klappe(&k, nullptr));
            auto wurzel = std::make_shared<DockPanel>();
            wurzel->FuegeHinzu(knopf);
            wurzel->FuegeHinzu(gitter);
            return wurzel;
        });
    return vorlage;
}

void DatePicker::OnApplyTemplate() {
    // Parts of the previous template may still be alive, so they are disconnected before the
    // members point to the new ones.
    if (knopf_) knopf_->RemoveHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (kalender_) kalender_->SetzeTagBestaetigt(nullptr);
    // Each part is optional. A template without one gives null here, and the other methods test
    // for that before they use it.
    textfeld_ = GetTemplateChild<TextBox>("PART_Text");
    knopf_ = GetTemplateChild<Button>("PART_Knopf");
    kalender_ = GetTemplateChild<Calendar>("PART_Kalender");
    klappe_.Setze(GetTemplateChild<Popup>("PART_Klappe"));
    if (knopf_) knopf_->AddHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (kalender_) kalender_->SetzeTagBestaetigt([this](const Datum& tag) { tagGewaehlt(tag); });
    if (textfeld_) {
        // Filling the new box must not count as typing, so the flag is up while the stored text
        // goes in.
        Merker m(schreibt_);
        textfeld_->SetzeText(Text());
    }
    // `IsDropDownOpen` may have been set before this template existed; this brings the new
    // calendar and popup to that state.
    offenGeaendert(IsDropDownOpen());
}

}  // namespace orvane::ui
