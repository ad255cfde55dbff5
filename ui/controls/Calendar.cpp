/*
 * Gives the calendar its properties and routed events and turns each property change into new
 * internal state, a refresh and, where one exists, an event. Property callbacks land in the
 * private change methods, which settle the focus day, limits and selection first and raise the
 * event last, so handlers see finished state. `SelectedDate` and the selection collection mirror
 * each other; `stellt_` stops one from echoing back into the other. The limits depend on the
 * selection and the display date on the limits, so `GrenzeGeaendert` coerces them again in that
 * order. Rendering also drives the check for a new day.
 */
#include "ui/controls/Calendar.h"

#include <algorithm>

#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/CalendarAutomationPeer.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalenderdienst.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Kalendergitter.h"
#include "ui/controls/Kalenderraster.h"
#include "ui/controls/Kalenderrechnung.h"
#include "ui/controls/Kalenderregeln.h"
#include "ui/controls/Tageswechsel.h"
#include "ui/eingabe/EventManager.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
// Unchecked downcast for the property callbacks; it relies on their properties being registered
// for `Calendar`, so do not use it for other objects.
Calendar& Kal(OrvaneObject& o) { return static_cast<Calendar&>(o); }

// The bound is exclusive: with 3, an enum value of 2 passes and 3 is refused. Raise the number at
// the call when the enum grows.
template <class E>
bool Unter(E wert, int grenze) {
    return static_cast<int>(wert) < grenze;
}

// The failure of a change is reported; a failure of the report itself is swallowed.
void MeldeSicher(const std::exception_ptr& fehler) {
    try {
        Anwendung::MeldeAusnahme(fehler);
    } catch (...) {
    }
}
}  // namespace

// Focus events are handled per class, so no calendar has to attach or detach anything. A source
// that is not a `UIElement` reaches `FokusWechsel` as null.
struct Calendar::Handler {
    static void Registriere() {
        auto* k = &Calendar::Klasse();
        EventManager::RegisterClassHandler(k, UIElement::GotFocusEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               static_cast<Calendar*>(s)->FokusWechsel(
                                                   dynamic_cast<UIElement*>(e.Source), true);
                                           }),
                                           true);
        EventManager::RegisterClassHandler(k, UIElement::LostFocusEvent(),
                                           MacheHandler<RoutedEventArgs>([](OrvaneObject* s, RoutedEventArgs& e) {
                                               static_cast<Calendar*>(s)->FokusWechsel(
                                                   dynamic_cast<UIElement*>(e.Source), false);
                                           }),
                                           true);
    }
};

// The selection arguments refer to the static empty list until the first real change fills them.
Calendar::Calendar()
    : anzeigeArgs_(DisplayDateChangedEvent()),
      modusArgs_(DisplayModeChangedEvent()),
      auswahlArgs_(SelectedDatesChangedEvent(), &leer(), &leer()) {
    // Runs once, for the first calendar built. Each property registers inside its accessor's local
    // static, so calling the accessors here makes them all known before any calendar is used. If
    // one throws, the static stays uninitialised and the next constructor tries again.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&Calendar::Klasse(), false);
        DisplayDateProperty();
        DisplayDateStartProperty();
        DisplayDateEndProperty();
        DisplayModeProperty();
        SelectionModeProperty();
        SelectedDateProperty();
        FirstDayOfWeekProperty();
        IsTodayHighlightedProperty();
        ShowWeekNumbersProperty();
        KalenderformatProperty();
        IstGesperrtProperty();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Kalender);
    const Datum heute = Kalenderdienst::Heute();
    SetValue(DisplayDateProperty(), heute);
    // Read back from the property, not copied from `heute`, because the stored value has passed
    // through coercion. It also replaces whatever the change callback did while `fokus_` was still
    // a default date.
    fokus_ = DisplayDate();
    // These handlers capture `this` without owning it, so none may be called after the calendar is
    // gone. The number tells `Geklickt` which button it was: 0 back, 1 forward, 2 title.
    zurueckHandler_ = MacheHandler<RoutedEventArgs>([this](OrvaneObject* s, RoutedEventArgs&) { Geklickt(s, 0); });
    vorHandler_ = MacheHandler<RoutedEventArgs>([this](OrvaneObject* s, RoutedEventArgs&) { Geklickt(s, 1); });
    titelHandler_ = MacheHandler<RoutedEventArgs>([this](OrvaneObject* s, RoutedEventArgs&) { Geklickt(s, 2); });
    // The today part is taken out of the template and never shown, so its click does nothing.
    heuteHandler_ = MacheHandler<RoutedEventArgs>([](OrvaneObject*, RoutedEventArgs&) {});
}

// The built parts are held by shared pointers and may outlive the calendar, so they are released
// here while all members still exist.
Calendar::~Calendar() { LoeseTeile(); }

const std::vector<Inhalt>& Calendar::leer() {
    static const std::vector<Inhalt> l;
    return l;
}

// ---- registered properties ----

const OrvanePropertyVon<Datum>* Calendar::DisplayDateProperty() {
    // Coercion reads the limits as they are at that moment; a later change of a limit has no
    // effect on this value until `GrenzeGeaendert` coerces it again.
    static const auto* p = OrvanePropertyVon<Datum>::Register<Calendar>(
        "DisplayDate", {.Geaendert = [](OrvaneObject& o, const Datum& alt, const Datum& neu) {
                            Kal(o).AnzeigeGeaendert(alt, neu);
                        },
                        .Begrenzung = [](OrvaneObject& o, const Datum& w) {
                            return Kalenderregeln::KoerziereAnzeige(w, Kal(o).DisplayDateStart(), Kal(o).DisplayDateEnd());
                        }});
    return p;
}

const OrvanePropertyVon<std::optional<Datum>>* Calendar::DisplayDateStartProperty() {
    // The start is coerced against the first selected day, so a change of the selection can alter
    // the effective start; `AuswahlGeaendert` therefore runs `GrenzeGeaendert`.
    static const auto* p = OrvanePropertyVon<std::optional<Datum>>::Register<Calendar>(
        "DisplayDateStart",
        {.Geaendert = [](OrvaneObject& o, const std::optional<Datum>&, const std::optional<Datum>&) {
             Kal(o).GrenzeGeaendert();
         },
         .Begrenzung = [](OrvaneObject& o, const std::optional<Datum>& w) {
             return Kalenderregeln::KoerziereStart(w, Kal(o).SelectedDates().Erstes());
         }});
    return p;
}

const OrvanePropertyVon<std::optional<Datum>>* Calendar::DisplayDateEndProperty() {
    // Depends on both the start and the last selected day, which is why the start must be coerced
    // before the end.
    static const auto* p = OrvanePropertyVon<std::optional<Datum>>::Register<Calendar>(
        "DisplayDateEnd",
        {.Geaendert = [](OrvaneObject& o, const std::optional<Datum>&, const std::optional<Datum>&) {
             Kal(o).GrenzeGeaendert();
         },
         .Begrenzung = [](OrvaneObject& o, const std::optional<Datum>& w) {
             return Kalenderregeln::KoerziereEnde(w, Kal(o).DisplayDateStart(), Kal(o).SelectedDates().Letztes());
         }});
    return p;
}

const OrvanePropertyVon<CalendarMode>* Calendar::DisplayModeProperty() {
    static const auto* p = OrvanePropertyVon<CalendarMode>::Register<Calendar>(
        "DisplayMode", {.Geaendert = [](OrvaneObject& o, const CalendarMode& alt,
                                        const CalendarMode& neu) { Kal(o).ModusGeaendert(alt, neu); },
                        .Pruefung = [](const CalendarMode& w) { return Unter(w, 3); }});
    return p;
}

const OrvanePropertyVon<CalendarSelectionMode>* Calendar::SelectionModeProperty() {
    static const auto* p = OrvanePropertyVon<CalendarSelectionMode>::Register<Calendar>(
        "SelectionMode", {.Geaendert = [](OrvaneObject& o, const CalendarSelectionMode&,
                                          const CalendarSelectionMode& neu) { Kal(o).AuswahlartGeaendert(neu); },
                          .Pruefung = [](const CalendarSelectionMode& w) { return Unter(w, 4); }});
    return p;
}

const OrvanePropertyVon<std::optional<Datum>>* Calendar::SelectedDateProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<Datum>>::Register<Calendar>(
        "SelectedDate",
        {.Geaendert = [](OrvaneObject& o, const std::optional<Datum>& alt,
                         const std::optional<Datum>& neu) { Kal(o).SelectedDateGeaendert(alt, neu); },
         .Begrenzung = [](OrvaneObject&, const std::optional<Datum>& w) -> std::optional<Datum> {
             // Null is a valid value and means that nothing is selected.
             if (!w) return std::nullopt;
             return w->DatumsTeil();
         }});
    return p;
}

namespace {
// Metadata for properties whose change needs nothing but a refresh. The old and new values are
// ignored.
template <class T>
PropertyMetadata<T> Auffrischend(T standard = T{}) {
    return {.Geaendert = [](OrvaneObject& o, const T&, const T&) { Kal(o).Aktualisiere(); }, .Standardwert = standard};
}
}  // namespace

const OrvanePropertyVon<std::optional<int>>* Calendar::FirstDayOfWeekProperty() {
    static const auto* p = [] {
        auto m = Auffrischend<std::optional<int>>();
        // Null passes and means that the format decides; otherwise only 0 to 6 are accepted, so 7
        // is refused.
        m.Pruefung = [](const std::optional<int>& w) { return !w || (*w >= 0 && *w <= 6); };
        return OrvanePropertyVon<std::optional<int>>::Register<Calendar>("FirstDayOfWeek", std::move(m));
    }();
    return p;
}

const OrvanePropertyVon<bool>* Calendar::IsTodayHighlightedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Calendar>("IsTodayHighlighted", Auffrischend(true));
    return p;
}

const OrvanePropertyVon<bool>* Calendar::ShowWeekNumbersProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<Calendar>("ShowWeekNumbers", Auffrischend(false));
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const Kalenderformat>>* Calendar::KalenderformatProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const ui::Kalenderformat>>::Register<Calendar>(
        "Kalenderformat", Auffrischend<std::shared_ptr<const ui::Kalenderformat>>());
    return p;
}

// The refresh follows a change of the property value. A predicate whose answers change while the
// same pointer stays set needs a call to `Aktualisiere`.
const OrvanePropertyVon<Calendar::Tagespruefung>* Calendar::IstGesperrtProperty() {
    static const auto* p =
        OrvanePropertyVon<Tagespruefung>::Register<Calendar>("IstGesperrt", Auffrischend<Tagespruefung>());
    return p;
}

// ---- routed events ----

const RoutedEvent* Calendar::SelectedDatesChangedEvent() {
    // The static owns the event for the rest of the program, so the raw pointer handed out stays
    // valid.
    static const auto e =
        EventManager::Register<SelectionChangedEventArgs>("SelectedDatesChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const RoutedEvent* Calendar::DisplayDateChangedEvent() {
    static const auto e =
        EventManager::Register<CalendarDateChangedEventArgs>("DisplayDateChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const RoutedEvent* Calendar::DisplayModeChangedEvent() {
    static const auto e =
        EventManager::Register<CalendarModeChangedEventArgs>("DisplayModeChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

// One reused arguments object per event kind; a fresh one only when the event is raised again
// from inside one of its own handlers.
template <class A, class F>
void Calendar::Erhebe(A& wiederverwendet, bool& laeuft, const RoutedEvent* ereignis, F&& fuelle) {
    // An outer raise is still passing the shared object to its handlers, so the inner raise works
    // on a copy; refilling the shared one would change the data under them.
    if (laeuft) {
        A frisch = wiederverwendet;
        frisch.RoutedEvent = ereignis;
        frisch.Source = nullptr;
        frisch.Handled = false;
        fuelle(frisch);
        RaiseEvent(&frisch);
        return;
    }
    // Clears what the previous raise left behind; a `Handled` still true would carry over into
    // this one. The payload is not cleared here, so `fuelle` must set every field of it.
    wiederverwendet.RoutedEvent = ereignis;
    wiederverwendet.Source = nullptr;
    wiederverwendet.Handled = false;
    fuelle(wiederverwendet);
    laeuft = true;
    try {
        RaiseEvent(&wiederverwendet);
    } catch (...) {
        // Without this reset after a throwing handler, each later raise would be taken for a
        // nested one and copy the arguments.
        laeuft = false;
        throw;
    }
    laeuft = false;
}

// ---- effective values ----

std::shared_ptr<const Kalenderformat> Calendar::Format() const {
    // The fallback is looked up on each call and not stored, so a changed `Aktuell` is picked up
    // by the next refresh.
    auto f = GetValue(KalenderformatProperty());
    return f ? f : Kalenderformat::Aktuell();
}

int Calendar::FirstDayOfWeek() const {
    if (const auto tag = GetValue(FirstDayOfWeekProperty())) return *tag;
    return Format()->ErsterWochentag();
}

// Once blocks are built, their number counts, even if the month settings have changed since.
// Before that the product is held to 1 to 12: 2 by 3 gives 6, 4 by 4 gives 12, and 0 gives 1.
int Calendar::Anzahl() const {
    if (!bloecke_.empty()) return static_cast<int>(bloecke_.size());
    return std::clamp(quer_ * hoch_, 1, 12);
}

// May be null: in month view while no block is built, otherwise while `monate_` is empty.
UIElement* Calendar::Tabelle() const {
    if (DisplayMode() == CalendarMode::Month) return bloecke_.empty() ? nullptr : bloecke_[0].Gitter.get();
    return monate_.get();
}

CalendarButton* Calendar::Monatsknopf(int index) const {
    // `at` throws `std::out_of_range` for a bad index, and for any index while no buttons are
    // built.
    return monatsknoepfe_.at(static_cast<std::size_t>(index)).get();
}

void Calendar::SetzeHervorhebung(std::optional<Datum> von, std::optional<Datum> bis) {
    hervorVon_ = von;
    hervorBis_ = bis;
    Aktualisiere();
}

// ---- property changes ----

void Calendar::AnzeigeGeaendert(const Datum& alt, const Datum& neu) {
    // The focus day stays if its month is still among the visible ones. With three months shown
    // from March, a focus day in May is kept, while one in June or February is replaced by the new
    // display date.
    const int erster = Kalenderrechnung::JahrMonat(neu), monat = Kalenderrechnung::JahrMonat(fokus_);
    if (monat < erster || monat > erster + Anzahl() - 1) fokus_ = neu;
    Aktualisiere();
    Erhebe(anzeigeArgs_, anzeigeLaeuft_, DisplayDateChangedEvent(), [&](CalendarDateChangedEventArgs& a) {
        a.RemovedDate = alt;
        a.AddedDate = neu;
    });
}

void Calendar::GrenzeGeaendert() {
    // Coercing a limit can change it and so call this method again; the guard lets the outer run
    // finish all three steps alone.
    if (grenzeLaeuft_) return;
    grenzeLaeuft_ = true;
    try {
        // The order matters: the end is coerced against the start, and the display date against
        // both.
        CoerceValue(DisplayDateStartProperty());
        CoerceValue(DisplayDateEndProperty());
        CoerceValue(DisplayDateProperty());
    } catch (...) {
        grenzeLaeuft_ = false;
        throw;
    }
    grenzeLaeuft_ = false;
    // `fokus_` is a plain member that no property system coerces, so it is brought inside the new
    // limits by hand, after they have settled.
    fokus_ = Kalenderregeln::KoerziereAnzeige(fokus_, DisplayDateStart(), DisplayDateEnd());
    Aktualisiere();
}

void Calendar::ModusGeaendert(CalendarMode alt, CalendarMode neu) {
    hervorVon_.reset();
    hervorBis_.reset();
    // Leaving the month view carries the focus day over as display date; coming back takes the
    // focus day from the display date, held to the limits. A switch between the other two modes
    // does neither. The assignment can raise `DisplayDateChanged`, which then comes before
    // `DisplayModeChanged`.
    if (alt == CalendarMode::Month && neu != CalendarMode::Month) SetValue(DisplayDateProperty(), fokus_);
    if (alt != CalendarMode::Month && neu == CalendarMode::Month)
        fokus_ = Kalenderregeln::KoerziereAnzeige(DisplayDate(), DisplayDateStart(), DisplayDateEnd());
    Aktualisiere();
    Erhebe(modusArgs_, modusLaeuft_, DisplayModeChangedEvent(), [&](CalendarModeChangedEventArgs& a) {
        a.OldMode = alt;
        a.NewMode = neu;
    });
}

// A new selection mode always starts empty, even if it could hold the old days. The range anchor
// and the highlight go too, since they belong to the dropped selection.
void Calendar::AuswahlartGeaendert(CalendarSelectionMode neu) {
    anker_.reset();
    hervorVon_.reset();
    hervorBis_.reset();
    auswahl_.SetzeModus(neu);
    auswahl_.Clear();
}

void Calendar::SelectedDateGeaendert(const std::optional<Datum>& alt, const std::optional<Datum>& neu) {
    // Set while `AuswahlGeaendert` mirrors the selection or a refused value is being put back; in
    // both cases the selection must not be touched.
    if (stellt_) return;
    try {
        if (neu) {
            // Thrown inside the `try` on purpose, so that a blocked day takes the same way back as
            // a refusal by the collection.
            if (BlackoutDates().Contains(*neu))
                throw plattform::ArgumentFehler("Der Tag ist gesperrt und kann nicht gewählt werden.", "SelectedDate");
            const auto erstes = auswahl_.Erstes();
            // A selection that already begins on this day is left whole: with the 5th to the 9th
            // selected, setting the 5th keeps all five days, while setting the 7th selects anew.
            if (!erstes || *erstes != *neu) auswahl_.WaehleBereich(*neu, *neu, true);
        } else if (auswahl_.Count() > 0) {
            auswahl_.Clear();
        }
    } catch (const plattform::UngueltigeOperation&) {
        // The property already holds the refused value here, so the old one is restored, with
        // `stellt_` set to keep that from selecting again. The failure is reported afterwards and
        // not passed to the caller; other exception types do leave this method.
        stellt_ = true;
        SetValue(SelectedDateProperty(), alt);
        stellt_ = false;
        MeldeSicher(std::current_exception());
    } catch (const plattform::ArgumentFehler&) {
        stellt_ = true;
        SetValue(SelectedDateProperty(), alt);
        stellt_ = false;
        MeldeSicher(std::current_exception());
    }
}

// First the property follows the selection's first day, then the limits are coerced against the
// new first and last day, and only then do handlers hear of it.
void Calendar::AuswahlGeaendert(const std::vector<Datum>& hinzu, const std::vector<Datum>& weg) {
    stellt_ = true;
    try {
        SetValue(SelectedDateProperty(), auswahl_.Erstes());
    } catch (...) {
        stellt_ = false;
        throw;
    }
    stellt_ = false;
    GrenzeGeaendert();
    Erhebe(auswahlArgs_, auswahlLaeuft_, SelectedDatesChangedEvent(), [&](SelectionChangedEventArgs& a) {
        // The arguments are reused, or copied from ones in use, so days of an earlier change must
        // go before the new ones are added.
        a.AddedItems.clear();
        a.RemovedItems.clear();
        for (const auto& d : hinzu) a.AddedItems.push_back(Inhalt::Von(d));
        for (const auto& d : weg) a.RemovedItems.push_back(Inhalt::Von(d));
    });
}

// ---- today and the render hooks ----

void Calendar::OnRender(DrawingContext& dc) {
    Control::OnRender(dc);
    if (!gemeldet_) {
        // Signing up waits for rendering because `weak_from_this` yields nothing during
        // construction. If no shared pointer owns the calendar yet, `gemeldet_` stays false and
        // the next render tries again.
        if (auto selbst = weak_from_this().lock()) {
            gemeldet_ = true;
            // The aliasing constructor shares ownership with `selbst` but points at the interface
            // base.
            Tageswechsel::Melde(std::shared_ptr<ITageswechselZiel>(selbst, static_cast<ITageswechselZiel*>(this)));
        }
    }
    PruefeHeute();
}

void Calendar::PruefeHeute() {
    const Datum heute = Kalenderdienst::Heute();
    // Cheap enough for every render: on an unchanged day it ends here. `heuteGesehen_` starts
    // empty, so the first call always goes through.
    if (heuteGesehen_ && *heuteGesehen_ == heute) return;
    heuteGesehen_ = heute;
    AktualisiereHeute();
    if (DisplayMode() == CalendarMode::Month) {
        const bool markiert = IsTodayHighlighted();
        // Only the marks are moved, without a full refresh. When the 14th turns into the 15th, the
        // 14th gets false and the 15th true; with highlighting off every dated cell gets false,
        // and cells without a date are skipped.
        for (auto& block : bloecke_)
            for (auto& tag : block.Tage)
                if (tag->HatDatum()) tag->SetzeHeute(markiert && tag->Tag() == heute);
    }
    AutomationBeobachtung::Geaendert(this);
}

Groesse Calendar::ArrangeOverride(double width, double height) {
    const Groesse g = Control::ArrangeOverride(width, height);
    // A requested focus move waits until the children are arranged. The flag is cleared first, so
    // an arrangement set off by the focusing does not repeat it.
    if (fokusNachAnordnung_) {
        fokusNachAnordnung_ = false;
        FokussiereAktuellen();
    }
    return g;
}

void Calendar::OnThemeChanged(const std::shared_ptr<ui::Theme>& alt, const std::shared_ptr<ui::Theme>& neu) {
    Control::OnThemeChanged(alt, neu);
    InvalidateMeasure();
    InvalidateVisual();
    if (DisplayMode() == CalendarMode::Month && !bloecke_.empty()) {
        // The local shared pointer keeps the format alive for the whole loop, and all blocks get
        // the same format and first weekday.
        const auto format = Format();
        const int erster = FirstDayOfWeek();
        for (auto& block : bloecke_) AktualisiereKopf(block, *format, erster);
    }
}

std::shared_ptr<AutomationPeer> Calendar::OnCreateAutomationPeer() { return std::make_shared<CalendarAutomationPeer>(this); }

}  // namespace orvane::ui
