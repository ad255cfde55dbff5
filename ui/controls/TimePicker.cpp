/*
 * Lets the user pick a time of day, either by editing segments or from a drop-down list of evenly
 * spaced times. `SelectedTime` is the centre: both ways of input write it, and its change callback
 * shows it in the segments again. The parts come from the template and may be absent, so the
 * methods that push state to them check first. The list is filled lazily: changes of pattern,
 * format or increment mark it stale, and opening it rebuilds it. `fuellt_` separates selections
 * made by the code from those made by the user.
 */
#include "ui/controls/TimePicker.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/controls/SelectionChangedEventArgs.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {

namespace {
TimePicker& Tp(OrvaneObject& o) { return static_cast<TimePicker&>(o); }
constexpr std::int64_t MinutenTicks = 60 * Datum::TicksProSekunde;
}  // namespace

// Times are handed to the segment field and the formatter as moments of this one day, since both
// work with a `Datum`.
const Datum TimePicker::Basisdatum = Datum::Aus(2000, 1, 1);

struct TimePicker::Handler {
    static void Registriere() {
        Datumsklappe::RegistriereHandler(
            TimePicker::Klasse(), [](OrvaneObject& o, KeyEventArgs& e) { Tp(o).taste(e); },
            [](OrvaneObject& o, UIElement* quelle, bool erhalten) { Tp(o).fokus(quelle, erhalten); });
    }
};

// The callback given to `klappe_` closes by way of the property, so `IsDropDownOpen` and the popup
// stay in step. The static block registers properties and class handlers with the first picker.
TimePicker::TimePicker() : klappe_([this] { SetValue(IsDropDownOpenProperty(), false); }) {
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&TimePicker::Klasse(), false);
        SelectedTimeProperty();
        ClockIdentifierProperty();
        MinuteIncrementProperty();
        UseSecondsProperty();
        PlaceholderTextProperty();
        IsDropDownOpenProperty();
        KalenderformatProperty();
        segmentFokusKey();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    // Both handlers are kept as members because removing them from a part later needs the same
    // handler object.
    klickHandler_ = MacheHandler<RoutedEventArgs>(
        [this](OrvaneObject*, RoutedEventArgs&) { SetValue(IsDropDownOpenProperty(), !IsDropDownOpen()); });
    listenHandler_ =
        MacheHandler<SelectionChangedEventArgs>([this](OrvaneObject*, SelectionChangedEventArgs&) { zeitGewaehlt(); });
    AutomationDaten().SetzeRolle(AutomationRolle::Datumsfeld);
}

// The handlers and the segment callback capture `this`, while the parts are shared and may outlive
// the picker, so they are detached here.
TimePicker::~TimePicker() {
    if (knopf_) knopf_->RemoveHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (zeiten_) zeiten_->RemoveHandler(Selector::SelectionChangedEvent(), listenHandler_);
    if (segmente_) segmente_->SetzeWertGeaendert(nullptr);
}

// A time of day lies from 0 up to but not including 24 hours: 23:59:59 is valid, 24:00 is not.
bool TimePicker::Gilt(const plattform::Dauer& zeit) {
    return zeit.AlleTicks() >= 0 && zeit.AlleTicks() < Datum::TicksProTag;
}

// ---- registered properties ----

const OrvanePropertyVon<std::optional<plattform::Dauer>>* TimePicker::SelectedTimeProperty() {
    // No value is allowed and means that no time is chosen; a value must pass `Gilt`.
    static const auto* p = OrvanePropertyVon<std::optional<plattform::Dauer>>::Register<TimePicker>(
        "SelectedTime", {.Geaendert = [](OrvaneObject& o, const std::optional<plattform::Dauer>&,
                                         const std::optional<plattform::Dauer>&) { Tp(o).zeige(); },
                         .Pruefung = [](const std::optional<plattform::Dauer>& w) { return !w || Gilt(*w); }});
    return p;
}

// Without a value the calendar format decides between 12 and 24 hours; other strings than these
// two are refused.
const OrvanePropertyVon<std::optional<std::string>>* TimePicker::ClockIdentifierProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<TimePicker>(
        "ClockIdentifier",
        {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                         const std::optional<std::string>&) { Tp(o).musterGeaendert(); },
         .Pruefung =
             [](const std::optional<std::string>& w) { return !w || *w == "12HourClock" || *w == "24HourClock"; }});
    return p;
}

// The lower bound of 1 also keeps the divisions in `Zeitenzahl` and `offenGeaendert` from dividing
// by zero. The pattern does not depend on the increment, so a change only makes the list stale.
const OrvanePropertyVon<std::int32_t>* TimePicker::MinuteIncrementProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<TimePicker>(
        "MinuteIncrement",
        {.Geaendert = [](OrvaneObject& o, const std::int32_t&, const std::int32_t&) { Tp(o).veralte(); },
         .Pruefung = [](const std::int32_t& w) { return w >= 1 && w <= 59; },
         .Standardwert = 1});
    return p;
}

const OrvanePropertyVon<bool>* TimePicker::UseSecondsProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TimePicker>(
        "UseSeconds", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { Tp(o).musterGeaendert(); }});
    return p;
}

const OrvanePropertyVon<std::optional<std::string>>* TimePicker::PlaceholderTextProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<TimePicker>("PlaceholderText");
    return p;
}

// Each requested value passes through `Datumsklappe::Begrenze` first, so the property can end up
// different from what was set.
const OrvanePropertyVon<bool>* TimePicker::IsDropDownOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<TimePicker>(
        "IsDropDownOpen",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) { Tp(o).offenGeaendert(neu); },
         .Begrenzung = [](OrvaneObject& o, const bool& w) { return Datumsklappe::Begrenze(Tp(o), w); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const Kalenderformat>>* TimePicker::KalenderformatProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const Kalenderformat>>::Register<TimePicker>(
        "Kalenderformat", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const Kalenderformat>&,
                                           const std::shared_ptr<const Kalenderformat>&) { Tp(o).musterGeaendert(); }});
    return p;
}

const OrvanePropertyKey<bool>& TimePicker::segmentFokusKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<TimePicker>("SegmentFokus");
    return k;
}

// ---- values ----

std::string TimePicker::Muster() const {
    const bool sekunden = GetValue(UseSecondsProperty());
    const auto& uhr = GetValue(ClockIdentifierProperty());
    if (uhr && *uhr == "12HourClock") return sekunden ? "h:mm:ss tt" : "h:mm tt";
    if (uhr && *uhr == "24HourClock") return sekunden ? "HH:mm:ss" : "HH:mm";
    auto f = GetValue(KalenderformatProperty());
    if (!f) f = Kalenderformat::Aktuell();
    return sekunden ? f->LangeZeit() : f->KurzeZeit();
}

// Rounds up so that the started last step counts: an increment of 15 gives 96 entries, one of 7
// gives 1446 / 7 = 206, the last at 205 * 7 = 1435 minutes, 23:55.
int TimePicker::Zeitenzahl() const {
    const std::int64_t schritt = GetValue(MinuteIncrementProperty());
    return static_cast<int>((24 * 60 + schritt - 1) / schritt);
}

// Index 0 is midnight; with an increment of 15, index 3 is 00:45. For indexes below `Zeitenzahl`
// the result stays within the day and so passes `Gilt`.
plattform::Dauer TimePicker::ZeitAn(int index) const {
    return plattform::Dauer::AusTicks(std::int64_t{index} * GetValue(MinuteIncrementProperty()) * MinutenTicks);
}

// Without a chosen time the field still gets a value, midnight of the base day, and is then marked
// empty.
void TimePicker::zeige() {
    if (!segmente_) return;
    const auto zeit = SelectedTime();
    segmente_->SetzeWert(Datum::AusTicks(Basisdatum.Ticks() + (zeit ? zeit->AlleTicks() : 0)));
    segmente_->SetzeLeer(!zeit);
}

// The list's entries are formatted with the same pattern as the segments, so it goes stale along
// with them, even while no template is applied.
void TimePicker::musterGeaendert() {
    if (segmente_) segmente_->SetzeMuster(Muster());
    if (segmente_) segmente_->SetzeFormat(GetValue(KalenderformatProperty()));
    veralte();
}

// Runs from the callback that `OnApplyTemplate` puts on the segment field, so `segmente_` is set
// here. An edit to 14:30 arrives as that time on the base day and is stored as 14 hours 30
// minutes.
void TimePicker::segmentGeaendert() {
    // The field keeps to the base day, so the time of day is what is left of the ticks.
    const std::int64_t ticks = segmente_->Wert().Ticks() % Datum::TicksProTag;
    SetValue(SelectedTimeProperty(), std::optional(plattform::Dauer::AusTicks(ticks)));
}

// ---- drop-down ----

// The list is built when it is opened, and again after a change of its times.
void TimePicker::veralte() {
    // A closed list only keeps the mark and pays for the rebuild at the next opening; an open one
    // is rebuilt at once.
    veraltet_ = true;
    if (IsDropDownOpen()) fuelle();
}

void TimePicker::fuelle() {
    if (!zeiten_ || !veraltet_) return;
    veraltet_ = false;
    // Clearing and adding items can change the list's selection; the flag keeps `zeitGewaehlt`
    // from taking that for a choice and overwriting the time.
    fuellt_ = true;
    try {
        zeiten_->Items().Clear();
        auto f = GetValue(KalenderformatProperty());
        if (!f) f = Kalenderformat::Aktuell();
        // Fetched once for the whole loop, which may run up to 1440 times at an increment of 1.
        const std::string muster = Muster();
        const int n = Zeitenzahl();
        for (int i = 0; i < n; ++i)
            zeiten_->Items().Add(f->Formatiere(Datum::AusTicks(Basisdatum.Ticks() + ZeitAn(i).AlleTicks()), muster));
    } catch (...) {
        // Left set after an exception, the flag would make `zeitGewaehlt` ignore every later
        // choice.
        fuellt_ = false;
        throw;
    }
    fuellt_ = false;
}

// On opening, the list is filled before the index is set, because the index counts in the list as
// it stands for the current increment. The popup is switched last, and also when the template has
// no list.
void TimePicker::offenGeaendert(bool offen) {
    if (offen && zeiten_) {
        fuelle();
        // The current time is marked when it is one of the list's.
        int index = -1;
        if (const auto zeit = SelectedTime()) {
            const std::int64_t schritt = GetValue(MinuteIncrementProperty()) * MinutenTicks;
            // With an increment of 15, 14:30 is minute 870 and gives index 58; 14:37 leaves a
            // remainder, so the index stays -1 and nothing is marked.
            if (zeit->AlleTicks() % schritt == 0) index = static_cast<int>(zeit->AlleTicks() / schritt);
        }
        // Without the flag, marking the current time would count as a choice and close the
        // drop-down as it opens.
        fuellt_ = true;
        zeiten_->SetValue(Selector::SelectedIndexProperty(), index);
        fuellt_ = false;
    }
    klappe_.Zeige(offen);
}

// Handles a choice from the list: the index is turned back into a time by `ZeitAn`, the same rule
// `fuelle` used to write the entry. The time is stored before the drop-down closes; an index of -1
// means that nothing is selected and changes nothing.
void TimePicker::zeitGewaehlt() {
    if (fuellt_ || !zeiten_) return;
    const int index = zeiten_->SelectedIndex();
    if (index < 0) return;
    SetValue(SelectedTimeProperty(), std::optional(ZeitAn(index)));
    SetValue(IsDropDownOpenProperty(), false);
}

// The shared drop-down logic decides which keys open or close; it gets the present state and a
// setter, and the key is marked handled only if it reports having used it.
void TimePicker::taste(KeyEventArgs& e) {
    if (e.Handled) return;
    if (Datumsklappe::Taste(e, IsDropDownOpen(), [this](bool an) { SetValue(IsDropDownOpenProperty(), an); }))
        e.Handled = true;
}

// Focus moving to or from other parts, such as the list, leaves `SegmentFokus` as it is.
void TimePicker::fokus(UIElement* quelle, bool erhalten) {
    if (segmente_ && quelle == segmente_.get()) SetValue(segmentFokusKey(), erhalten);
}

// Builds the popup with the list of times for a template. The context is checked before it is
// dereferenced, and the part name must stay the one that `OnApplyTemplate` looks up.
std::shared_ptr<Popup> TimePicker::Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> inhalt) {
    Datumsklappe::Pruefe<TimePicker>(k, "TimePicker");
    auto liste = k->Teil("PART_Zeiten", std::make_shared<ListBox>());
    liste->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>{});
    liste->SetValue(Control::BorderThicknessProperty(), Thickness{0, 0, 0, 0});
    // Keeps a long list, 1440 entries at an increment of 1, from growing past this height.
    liste->SetValue(FrameworkElement::MaxHeightProperty(), 300.0);
    return Datumsklappe::Baue(*k, std::move(inhalt), liste);
}

// ---- template ----

std::shared_ptr<const ControlTemplate> TimePicker::StandardVorlage() const {
    // Built once and shared by all pickers, so the builder must not hold on to a particular one;
    // it ignores its `TimePicker` argument.
    static const auto vorlage =
        ControlTemplate::Fuer<TimePicker>([](TimePicker&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
            k.Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());

            auto knopf = k.Teil("PART_Knopf", std::make_shared<Button>());
            // A click on the button thus does not pull the keyboard focus to it.
            knopf->SetValue(UIElement::FocusableProperty(), false);
            knopf->SetValue(FrameworkElement::WidthProperty(), 28.0);
            auto symbol = std::make_shared<PathIcon>();
            symbol->SetValue(PathIcon::DataProperty(), Symbole::Uhr());
            symbol->SetValue(FrameworkElement::WidthProperty(), 16.0);
            symbol->SetValue(FrameworkElement::HeightProperty(), 16.0);
            knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(symbol)));
            DockPanel::SetDock(knopf.get(), Dock::Right);

            auto segmente = k.Teil("PART_Segmente", std::make_shared<Segmentfeld>());
            segmente->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            segmente->SetValue(FrameworkElement::MarginProperty(), Thickness{6, 0, 6, 0});

            auto leiste = std::make_shared<DockPanel>();
            // A `DockPanel` places its children in order, so the button takes its 28 units at the
            // right edge before the segments are laid out.
            leiste->FuegeHinzu(knopf);
            leiste->FuegeHinzu(segmente);
            leiste->FuegeHinzu(Klappe(&k, nullptr));
            rand->SetzeChild(leiste);
            return rand;
        });
    return vorlage;
}

// Runs again whenever a template is applied, so the old parts are released before the members are
// overwritten; after that they could no longer be reached to detach the handlers. Each part may be
// missing from a custom template and is then null.
void TimePicker::OnApplyTemplate() {
    if (knopf_) knopf_->RemoveHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (zeiten_) zeiten_->RemoveHandler(Selector::SelectionChangedEvent(), listenHandler_);
    if (segmente_) segmente_->SetzeWertGeaendert(nullptr);
    segmente_ = GetTemplateChild<Segmentfeld>("PART_Segmente");
    knopf_ = GetTemplateChild<Button>("PART_Knopf");
    zeiten_ = GetTemplateChild<ListBox>("PART_Zeiten");
    klappe_.Setze(GetTemplateChild<Popup>("PART_Klappe"));
    if (knopf_) knopf_->AddHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (zeiten_) zeiten_->AddHandler(Selector::SelectionChangedEvent(), listenHandler_);
    if (segmente_) {
        segmente_->SetzeFormat(GetValue(KalenderformatProperty()));
        segmente_->SetzeMuster(Muster());
        // Attached after format and pattern are set, so that setting those up cannot write
        // `SelectedTime`.
        segmente_->SetzeWertGeaendert([this](Segmentfeld&) { segmentGeaendert(); });
    }
    zeige();
    // The new list part starts without the picker's times, whatever the flag said about the old
    // one. If the drop-down was opened before the template came, the next call fills and shows it
    // now.
    veraltet_ = true;
    offenGeaendert(IsDropDownOpen());
}

}  // namespace orvane::ui
