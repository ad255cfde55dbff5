/*
 * Holds one date-time value within a range and edits it through template parts: a segment field, a
 * check box, a calendar drop-down and a pair of step buttons. The registered properties carry the
 * state, and their change callbacks push it into whichever parts the template has. Edits come back
 * by three paths, segmentGeaendert, tagGewaehlt and Schritt, which write ValueProperty, so its
 * coercion applies the range before zeige displays the result. OnApplyTemplate connects the parts
 * and loese disconnects them, which must happen before the parts are replaced or the picker dies.
 * Whether the drop-down is open is kept in offen_, so it outlasts a change of template.
 */
#include "ui/controls/DateTimePicker.h"

#include "plattform/Text.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Segmente.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/DockPanel.h"

namespace orvane::ui {

namespace {
// The cast is unchecked: pass only objects that really are a DateTimePicker, as the callbacks
// registered for this class do.
DateTimePicker& Dp(OrvaneObject& o) { return static_cast<DateTimePicker&>(o); }

// An enum variable can hold a number that has no enumerator; such a value leaves the switch and
// gives false, and FormatProperty then falls back to Long. A new enumerator must be added here
// too, or it is coerced away.
bool bekannt(DateTimePickerFormat f) {
    switch (f) {
        case DateTimePickerFormat::Long:
        case DateTimePickerFormat::Short:
        case DateTimePickerFormat::Time:
        case DateTimePickerFormat::Custom: return true;
    }
    return false;
}

// Characters, not bytes: the pattern limit counts what the pattern shows.
std::size_t zeichen(const std::string& text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so masking them with 0xC0 gives 0x80 and
    // they are not counted. "ä" is C3 A4: C3 masks to C0 and counts, A4 masks to 80 and does not,
    // which makes one character.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

template <class K>
std::shared_ptr<Button> knopfMit(std::shared_ptr<K> inhalt) {
    auto knopf = std::make_shared<Button>();
    // The button stays out of the focus order, so the keyboard focus belongs to the segment field
    // and not to the icon beside it.
    knopf->SetValue(UIElement::FocusableProperty(), false);
    knopf->SetzeContent(Inhalt(std::shared_ptr<UIElement>(std::move(inhalt))));
    return knopf;
}
}  // namespace

// Being nested, this type may reach members of the picker that outside code may not. The handlers
// are registered for the class, not for an instance, so Registriere must run once only; the
// constructor sees to that.
struct DateTimePicker::Handler {
    static void Registriere() {
        Datumsklappe::RegistriereHandler(
            DateTimePicker::Klasse(), [](OrvaneObject& o, KeyEventArgs& e) { Dp(o).taste(e); },
            [](OrvaneObject& o, UIElement* quelle, bool erhalten) { Dp(o).fokus(quelle, erhalten); });
    }
};

// The callback goes through SetzeIsDropDownOpen instead of touching the popup, so offen_ stays in
// step when the drop-down asks to be closed.
DateTimePicker::DateTimePicker() : klappe_([this] { SetzeIsDropDownOpen(false); }) {
    // A property is registered on the first call of its accessor. Calling the accessors from a
    // static initializer registers these once, before the first picker is finished, even if nobody
    // has asked for them yet. A new property belongs in this list.
    static const bool einmal = [] {
        FocusableProperty()->OverrideMetadata(&DateTimePicker::Klasse(), false);
        ValueProperty();
        MinDateProperty();
        MaxDateProperty();
        FormatProperty();
        CustomFormatProperty();
        ShowCheckBoxProperty();
        CheckedProperty();
        ErlaubeTagesendeProperty();
        ShowUpDownProperty();
        DropDownAlignProperty();
        KalenderformatProperty();
        segmentFokusKey();
        Handler::Registriere();
        return true;
    }();
    (void)einmal;
    // The handlers are kept as members because loese has to hand the same objects to
    // RemoveHandler. The click handler reads offen_ when the click arrives, so one handler both
    // opens and closes.
    klickHandler_ =
        MacheHandler<RoutedEventArgs>([this](OrvaneObject*, RoutedEventArgs&) { SetzeIsDropDownOpen(!offen_); });
    hochHandler_ = MacheHandler<RoutedEventArgs>([this](OrvaneObject*, RoutedEventArgs&) { Schritt(1); });
    runterHandler_ = MacheHandler<RoutedEventArgs>([this](OrvaneObject*, RoutedEventArgs&) { Schritt(-1); });
    AutomationDaten().SetzeRolle(AutomationRolle::Datumsfeld);
}

// The parts are held by shared pointers and can outlive the picker, while their callbacks capture
// this; without the call they could run on a destroyed object.
DateTimePicker::~DateTimePicker() { loese(); }

// ---- registered properties ----

const OrvanePropertyVon<Datum>* DateTimePicker::ValueProperty() {
    static const auto* p = OrvanePropertyVon<Datum>::Register<DateTimePicker>(
        "Value", {.Geaendert = [](OrvaneObject& o, const Datum&, const Datum&) { Dp(o).zeige(); },
                  .Begrenzung =
                      [](OrvaneObject& o, const Datum& w) {
                          // The lower bound is tested first and wins when the range is inverted.
                          // With a minimum of 10 March and a maximum of 5 March, 1 March becomes
                          // 10 March, while 12 March stays as it is because the upper bound is
                          // then ignored.
                          const Datum unten = Dp(o).GetValue(MinDateProperty());
                          const Datum oben = Dp(o).Obergrenze();
                          if (w < unten) return unten;
                          return w > oben && oben >= unten ? oben : w;
                      },
                  .Standardwert = Datum::Aus(1753, 1, 1)});
    return p;
}

const OrvanePropertyVon<Datum>* DateTimePicker::MinDateProperty() {
    static const auto* p = OrvanePropertyVon<Datum>::Register<DateTimePicker>(
        "MinDate", {.Geaendert =
                        [](OrvaneObject& o, const Datum&, const Datum&) {
                            // The value is brought into the new range first, so zeige displays the
                            // corrected one. The explicit zeige is needed even when the value
                            // stays the same, since the segment field keeps its own copy of the
                            // limits.
                            Dp(o).CoerceValue(ValueProperty());
                            Dp(o).zeige();
                        },
                    .Standardwert = Datum::Aus(1753, 1, 1)});
    return p;
}

const OrvanePropertyVon<Datum>* DateTimePicker::MaxDateProperty() {
    static const auto* p = OrvanePropertyVon<Datum>::Register<DateTimePicker>(
        "MaxDate", {.Geaendert =
                        [](OrvaneObject& o, const Datum&, const Datum&) {
                            Dp(o).CoerceValue(ValueProperty());
                            Dp(o).zeige();
                        },
                    .Standardwert = Datum::Aus(9998, 12, 31)});
    return p;
}

const OrvanePropertyVon<DateTimePickerFormat>* DateTimePicker::FormatProperty() {
    static const auto* p = OrvanePropertyVon<DateTimePickerFormat>::Register<DateTimePicker>(
        "Format",
        {.Geaendert = [](OrvaneObject& o, const DateTimePickerFormat&,
                         const DateTimePickerFormat&) { Dp(o).musterGeaendert(); },
         // A value without a meaning shows the long date.
         .Begrenzung = [](OrvaneObject&,
                          const DateTimePickerFormat& w) { return bekannt(w) ? w : DateTimePickerFormat::Long; },
         .Standardwert = DateTimePickerFormat::Long});
    return p;
}

const OrvanePropertyVon<std::optional<std::string>>* DateTimePicker::CustomFormatProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<DateTimePicker>(
        "CustomFormat",
        {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                         const std::optional<std::string>&) { Dp(o).musterGeaendert(); },
         .Pruefung = [](const std::optional<std::string>& w) { return !w || zeichen(*w) <= HoechstensMuster; }});
    return p;
}

const OrvanePropertyVon<bool>* DateTimePicker::ShowCheckBoxProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<DateTimePicker>(
        "ShowCheckBox", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { Dp(o).zeigeTeile(); }});
    return p;
}

const OrvanePropertyVon<bool>* DateTimePicker::CheckedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<DateTimePicker>(
        "Checked",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { Dp(o).zeigeTeile(); }, .Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* DateTimePicker::ErlaubeTagesendeProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<DateTimePicker>(
        "ErlaubeTagesende",
        {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { Dp(o).CoerceValue(ValueProperty()); },
         .Standardwert = true});
    return p;
}

const OrvanePropertyVon<bool>* DateTimePicker::ShowUpDownProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<DateTimePicker>(
        "ShowUpDown", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { Dp(o).zeigeTeile(); }});
    return p;
}

const OrvanePropertyVon<LeftRightAlignment>* DateTimePicker::DropDownAlignProperty() {
    static const auto* p = OrvanePropertyVon<LeftRightAlignment>::Register<DateTimePicker>(
        "DropDownAlign", {.Pruefung = [](const LeftRightAlignment& w) { return static_cast<int>(w) < 2; }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const Kalenderformat>>* DateTimePicker::KalenderformatProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const Kalenderformat>>::Register<DateTimePicker>(
        "Kalenderformat", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<const Kalenderformat>&,
                                           const std::shared_ptr<const Kalenderformat>&) { Dp(o).musterGeaendert(); }});
    return p;
}

const OrvanePropertyKey<bool>& DateTimePicker::segmentFokusKey() {
    // Only the holder of the key can write this property; outside code can read it. The value is
    // written in fokus.
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<DateTimePicker>("SegmentFokus");
    return k;
}

// ---- values ----

std::string DateTimePicker::Muster() const {
    auto f = GetValue(KalenderformatProperty());
    // A null property means the current format. It is looked up on each call and not stored, so
    // the next call sees whatever is current then.
    if (!f) f = Kalenderformat::Aktuell();
    switch (GetValue(FormatProperty())) {
        case DateTimePickerFormat::Short: return f->KurzesDatum();
        case DateTimePickerFormat::Time: return f->LangeZeit();
        case DateTimePickerFormat::Custom:
            // A custom format without a pattern falls through to the short date, not to the long
            // date that the other fallbacks use.
            if (const auto& eigen = GetValue(CustomFormatProperty()); eigen && !eigen->empty()) return *eigen;
            return f->KurzesDatum();
        case DateTimePickerFormat::Long: break;
    }
    return f->LangesDatum();
}

Datum DateTimePicker::Obergrenze() const {
    const Datum oben = GetValue(MaxDateProperty());
    if (!GetValue(ErlaubeTagesendeProperty())) return oben;
    // The limit becomes the last tick of the maximum's day, whatever time the maximum itself
    // carries. A maximum of 5 March 14:00 allows 5 March up to one tick before midnight; with
    // ErlaubeTagesende off the limit is exactly 14:00.
    return Datum::AusTicks(oben.DatumsTeil().Ticks() + Datum::TicksProTag - 1, oben.Art());
}

void DateTimePicker::Schritt(int schritt) {
    // Stepping needs the segment field to know which part to turn, and an unchecked picker ignores
    // it just as the field is then write-protected.
    if (!segmente_ || !GetValue(CheckedProperty())) return;
    int aktiv = segmente_->Aktiv();
    // A negative index means no segment is active; the loop then takes the first editable part and
    // stops, because aktiv is no longer negative. If parts 0 and 1 are not editable and part 2 is,
    // aktiv becomes 2. A pattern with no editable part leaves it negative and the step does
    // nothing.
    for (int i = 0; aktiv < 0 && i < segmente_->Teilzahl(); ++i)
        if (Segmente::IstBearbeitbar(segmente_->Teile()[static_cast<std::size_t>(i)].Art)) aktiv = i;
    if (aktiv < 0) return;
    SetValue(ValueProperty(),
             Segmente::Dreh(segmente_->Teile()[static_cast<std::size_t>(aktiv)].Art, Value(), schritt));
}

void DateTimePicker::zeige() {
    if (!segmente_) return;
    // The limits go in before the value, so the field already has the new range when the value
    // arrives. Before a template is applied there is nothing to fill; OnApplyTemplate calls this
    // again.
    segmente_->SetzeMinimum(GetValue(MinDateProperty()));
    segmente_->SetzeMaximum(Obergrenze());
    segmente_->SetzeWert(Value());
}

void DateTimePicker::zeigeTeile() {
    const bool an = GetValue(CheckedProperty());
    const bool drehen = GetValue(ShowUpDownProperty());
    if (haken_) {
        haken_->SetValue(Visual::VisibilityProperty(),
                         GetValue(ShowCheckBoxProperty()) ? Visibility::Visible : Visibility::Collapsed);
        haken_->SetValue(ToggleButton::IsCheckedProperty(), std::optional<bool>(an));
    }
    // This follows Checked alone, not ShowCheckBox: hiding the box of an unchecked picker does not
    // make the field editable.
    if (segmente_) segmente_->SetzeSchreibgeschuetzt(!an);
    // The calendar button and the step buttons exclude each other, so one of the two ways of
    // changing the value is offered at a time.
    if (knopf_) knopf_->SetValue(Visual::VisibilityProperty(), drehen ? Visibility::Collapsed : Visibility::Visible);
    for (const auto& k : {hoch_, runter_})
        if (k) k->SetValue(Visual::VisibilityProperty(), drehen ? Visibility::Visible : Visibility::Collapsed);
    // Switching to step buttons hides the button that could close an open drop-down, so it is
    // closed here.
    if (drehen) SetzeIsDropDownOpen(false);
}

void DateTimePicker::musterGeaendert() {
    if (!segmente_) return;
    // The format is set before the pattern, so the pattern is never paired with the previous
    // format. The field receives the property as it stands, possibly null, whereas Muster has
    // already replaced null by the current format.
    segmente_->SetzeFormat(GetValue(KalenderformatProperty()));
    segmente_->SetzeMuster(Muster());
}

void DateTimePicker::segmentGeaendert() {
    // The field is written back below because a refused edit may leave Value unchanged, and then
    // no change callback refreshes the display. With Value and minimum both at 10 March, typing
    // day 5 is coerced back to 10 March: Value is the same as before, but the field still shows
    // the 5th. No null test is needed, since only the field's own callback leads here.
    SetValue(ValueProperty(), segmente_->Wert());
    // A value the range refused is shown as the range left it.
    if (segmente_->Wert() != Value()) segmente_->SetzeWert(Value());
}

// ---- drop-down ----

void DateTimePicker::SetzeIsDropDownOpen(bool offen) {
    PruefeZugriff();
    // A request to open is turned into "closed" while the picker is disabled or uses step buttons;
    // a request to close always gets through.
    offen = offen && IsEnabled() && !GetValue(ShowUpDownProperty());
    if (offen == offen_) return;
    // The state is stored before the popup is told, so a callback coming back from klappe_ with
    // the same state ends at the comparison above instead of looping.
    offen_ = offen;
    if (offen && kalender_) {
        // The calendar is not kept in step while closed; it gets the day on opening. DisplayDate
        // is set along with the selection so that the month shown is the one of the value.
        const Datum tag = Value().DatumsTeil();
        kalender_->SetValue(Calendar::SelectedDateProperty(), std::optional(tag));
        kalender_->SetValue(Calendar::DisplayDateProperty(), tag);
    }
    klappe_.Zeige(offen);
}

void DateTimePicker::tagGewaehlt(const Datum& tag) {
    const Datum wert = Value();
    // Only year, month and day come from the calendar; the present value is passed along as the
    // source for the rest. The result still goes through the range coercion.
    SetValue(ValueProperty(), Segmente::Datum(tag.Jahr(), tag.Monat(), tag.Tag(), wert));
    // The drop-down can be opened while the picker is unchecked, so picking a day also checks it;
    // otherwise the new value would sit in a write-protected field.
    SetValue(CheckedProperty(), true);
    SetzeIsDropDownOpen(false);
    if (segmente_) segmente_->Focus();
}

void DateTimePicker::taste(KeyEventArgs& e) {
    // With step buttons there is no drop-down to control, so the keys are left for others.
    // Otherwise a key is marked handled only when Datumsklappe reports that it used it.
    if (e.Handled || GetValue(ShowUpDownProperty())) return;
    if (Datumsklappe::Taste(e, offen_, [this](bool an) { SetzeIsDropDownOpen(an); })) e.Handled = true;
}

void DateTimePicker::fokus(UIElement* quelle, bool erhalten) {
    // Focus changes of other elements arrive here as well; those from anything but the segment
    // field must not alter SegmentFokus.
    if (segmente_ && quelle == segmente_.get()) SetValue(segmentFokusKey(), erhalten);
}

std::shared_ptr<Popup> DateTimePicker::Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> inhalt) {
    // This check has to come first, as the lines after it use k without testing it.
    Datumsklappe::Pruefe<DateTimePicker>(k, "DateTimePicker");
    auto kalender = k->Teil("PART_Kalender", std::make_shared<Calendar>());
    k->Binde<std::optional<Datum>>(
        kalender.get(), Calendar::DisplayDateStartProperty(),
        [](Control& c) { return std::optional(c.GetValue(MinDateProperty()).DatumsTeil()); }, nullptr,
        MinDateProperty());
    k->Binde<std::optional<Datum>>(
        kalender.get(), Calendar::DisplayDateEndProperty(),
        [](Control& c) { return std::optional(c.GetValue(MaxDateProperty()).DatumsTeil()); }, nullptr,
        MaxDateProperty());
    k->Binde(kalender.get(), Calendar::KalenderformatProperty(), KalenderformatProperty());
    return Datumsklappe::Baue(*k, std::move(inhalt), kalender);
}

// ---- template ----

std::shared_ptr<const ControlTemplate> DateTimePicker::StandardVorlage() const {
    // One template object is shared by the pickers that use it, so the lambda must not capture a
    // particular picker; it runs to build the parts and reaches the control through its arguments.
    // The part names have to match those in OnApplyTemplate, since a part that is not found there
    // is simply left unconnected.
    static const auto vorlage = ControlTemplate::Fuer<DateTimePicker>(
        [](DateTimePicker&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto rand = std::make_shared<Border>();
            k.Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
            k.Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
            k.Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());

            auto haken = k.Teil("PART_Haken", std::make_shared<ToggleButton>());
            haken->AutomationDaten().SetzeRolle(AutomationRolle::Kontrollkaestchen);
            haken->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            haken->SetValue(FrameworkElement::MarginProperty(), Thickness{4, 0, 0, 0});
            DockPanel::SetDock(haken.get(), Dock::Left);

            auto symbol = std::make_shared<PathIcon>();
            symbol->SetValue(PathIcon::DataProperty(), Symbole::Kalender());
            symbol->SetValue(FrameworkElement::WidthProperty(), 16.0);
            symbol->SetValue(FrameworkElement::HeightProperty(), 16.0);
            auto knopf = k.Teil("PART_Knopf", knopfMit(symbol));
            knopf->SetValue(FrameworkElement::WidthProperty(), 28.0);
            DockPanel::SetDock(knopf.get(), Dock::Right);

            auto pfeil = [&k](const char* name, const char* text) {
                // A repeat button goes on clicking while it is held down, so holding an arrow
                // keeps turning the segment.
                auto b = k.Teil(name, std::make_shared<RepeatButton>());
                b->SetValue(UIElement::FocusableProperty(), false);
                b->SetValue(FrameworkElement::WidthProperty(), 22.0);
                b->SetzeContent(Inhalt(text));
                DockPanel::SetDock(b.get(), Dock::Right);
                return b;
            };
            auto hoch = pfeil("PART_Hoch", "▲");
            auto runter = pfeil("PART_Runter", "▼");

            auto segmente = k.Teil("PART_Segmente", std::make_shared<Segmentfeld>());
            segmente->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
            segmente->SetValue(FrameworkElement::MarginProperty(), Thickness{6, 0, 6, 0});

            auto leiste = std::make_shared<DockPanel>();
            leiste->FuegeHinzu(haken);
            // Children docked to the same side are laid out in the order they are added, the first
            // outermost. The calendar button therefore sits at the far right, then ▼, and ▲ to its
            // left.
            leiste->FuegeHinzu(knopf);
            leiste->FuegeHinzu(runter);
            leiste->FuegeHinzu(hoch);
            leiste->FuegeHinzu(segmente);
            leiste->FuegeHinzu(Klappe(&k, nullptr));
            rand->SetzeChild(leiste);
            return rand;
        });
    return vorlage;
}

void DateTimePicker::loese() {
    // Parts are tested one by one, so this also works before the first template and can be called
    // repeatedly.
    if (knopf_) knopf_->RemoveHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (hoch_) hoch_->RemoveHandler(ButtonBase::ClickEvent(), hochHandler_);
    if (runter_) runter_->RemoveHandler(ButtonBase::ClickEvent(), runterHandler_);
    if (segmente_) segmente_->SetzeWertGeaendert(nullptr);
    if (kalender_) kalender_->SetzeTagBestaetigt(nullptr);
    hakenBeobachtung_ = Abmeldung();
}

void DateTimePicker::OnApplyTemplate() {
    // This must run while the members still point to the old parts; after the lookups below, the
    // old parts could no longer be reached and would keep calling into this picker.
    loese();
    segmente_ = GetTemplateChild<Segmentfeld>("PART_Segmente");
    haken_ = GetTemplateChild<ToggleButton>("PART_Haken");
    knopf_ = GetTemplateChild<Button>("PART_Knopf");
    // The step buttons are looked up by their base class, so a template may use other kinds of
    // button than the repeat buttons of the standard one.
    hoch_ = GetTemplateChild<ButtonBase>("PART_Hoch");
    runter_ = GetTemplateChild<ButtonBase>("PART_Runter");
    kalender_ = GetTemplateChild<Calendar>("PART_Kalender");
    klappe_.Setze(GetTemplateChild<Popup>("PART_Klappe"));
    if (knopf_) knopf_->AddHandler(ButtonBase::ClickEvent(), klickHandler_);
    if (hoch_) hoch_->AddHandler(ButtonBase::ClickEvent(), hochHandler_);
    if (runter_) runter_->AddHandler(ButtonBase::ClickEvent(), runterHandler_);
    if (kalender_) kalender_->SetzeTagBestaetigt([this](const Datum& tag) { tagGewaehlt(tag); });
    if (haken_)
        hakenBeobachtung_ = haken_->Abonniere(ToggleButton::IsCheckedProperty(), MacheRueckruf<void()>([this] {
                                                  // IsChecked is optional; comparing with true makes
                                                  // the undetermined state count as unchecked.
                                                  SetValue(CheckedProperty(), haken_->IsChecked() == true);
                                              }));
    if (segmente_) segmente_->SetzeWertGeaendert([this](Segmentfeld&) { segmentGeaendert(); });
    // New parts know nothing of the state so far: the pattern goes in first, then limits and
    // value, then visibility and write protection.
    musterGeaendert();
    zeige();
    zeigeTeile();
    // The popup is told directly, because SetzeIsDropDownOpen would return early with offen_
    // unchanged and a new popup would not learn that the drop-down is open.
    klappe_.Zeige(offen_);
}

}  // namespace orvane::ui
