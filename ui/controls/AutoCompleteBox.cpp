/*
 * Turns typed text into suggestions and taken suggestions back into text. A change in the inner
 * text field reaches `feldGeaendert`, which updates `Text` and then filters through `Fuelle`, at
 * once or later from `Takt`; a pick from the list or Enter ends in `nimm`. Two flags keep these
 * paths apart: `schreibt_` marks text the box writes itself, `navigiert_` marks list changes that
 * are no pick. The list holds the same items in the same order as `vorschlaege_`, so an index is
 * valid in both. The parts may be null until `OnApplyTemplate` has found them.
 */
#include "ui/controls/AutoCompleteBox.h"

#include <algorithm>
#include <cmath>

#include "plattform/Text.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/EingabeaktionEventArgs.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/Listenziehen.h"
#include "ui/controls/Merker.h"
#include "ui/controls/Popup.h"
#include "ui/controls/SelectionChangedEventArgs.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/elemente/Grid.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
using Zeichenfolge = std::string_view;

bool Enthaelt(Zeichenfolge text, Zeichenfolge teil) { return text.find(teil) != Zeichenfolge::npos; }
}  // namespace

// Class handlers serve every box through one registration, so they get the box as an argument and
// hold no pointer to one.
struct AutoCompleteBox::Handler {
    template <class A, class F>
    static void Klasse(const RoutedEvent* ereignis, F f, bool auchBehandelt = false) {
        // The cast to `AutoCompleteBox` holds because the registration is for that class. `f` is
        // captured by value, as the handler outlives this call.
        EventManager::RegisterClassHandler(
            &AutoCompleteBox::Klasse(), ereignis,
            MacheHandler<A>([f](OrvaneObject* s, A& e) { f(*static_cast<AutoCompleteBox*>(s), e); }), auchBehandelt);
    }
    static void Registriere() {
        Klasse<RoutedEventArgs>(TextBoxBase::TextChangedEvent(), [](AutoCompleteBox& b, RoutedEventArgs& e) {
            // The event bubbles, so a text box elsewhere inside the control could also arrive
            // here; only the template's own field counts. This test is also why `feldGeaendert`
            // may use `textfeld_` unchecked.
            if (b.textfeld_ && e.Source == b.textfeld_.get()) b.feldGeaendert();
        });
        Klasse<KeyEventArgs>(UIElement::KeyDownEvent(), [](AutoCompleteBox& b, KeyEventArgs& e) { b.tasteRunter(e); });
        // Enter in the inner box arrives as its input action; with the list open it takes the pick.
        Klasse<EingabeaktionEventArgs>(TextBoxBase::EingabeaktionAusgeloestEvent(),
                                       [](AutoCompleteBox& b, EingabeaktionEventArgs& e) {
                                           if (!e.Handled && b.eingabeaktion()) e.Handled = true;
                                       });
        // Also when handled, so that the focus state stays true to where the focus is.
        Klasse<RoutedEventArgs>(
            UIElement::GotFocusEvent(),
            [](AutoCompleteBox& b, RoutedEventArgs& e) {
                // Focus given to the box itself is passed on to the field, where typing happens.
                // The test of `Handled` guards only this step; the focus state below is told in
                // either case.
                if (!e.Handled && e.Source == &b && b.textfeld_) b.textfeld_->Focus();
                b.FokusGeaendert(true);
            },
            true);
        Klasse<RoutedEventArgs>(
            UIElement::LostFocusEvent(), [](AutoCompleteBox& b, RoutedEventArgs&) { b.fokusVerloren(); }, true);
    }
};

AutoCompleteBox::AutoCompleteBox() {
    // The static initialiser runs once per process, with the first box, so later boxes don't
    // register the class handlers again.
    static const bool einmal = (Handler::Registriere(), true);
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Kombinationsfeld);
    // Kept as a member because the same handler is needed again to detach it. It captures `this`,
    // so it must not stay on a list that outlives the box or is replaced by a new template.
    listenHandler_ =
        MacheHandler<SelectionChangedEventArgs>([this](OrvaneObject*, SelectionChangedEventArgs&) { listeGewaehlt(); });
}

AutoCompleteBox::~AutoCompleteBox() {
    if (liste_) liste_->RemoveHandler(Selector::SelectionChangedEvent(), listenHandler_);
}

const RoutedEvent* AutoCompleteBox::SelectionChangedEvent() {
    static const auto e =
        EventManager::Register<SelectionChangedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const OrvanePropertyVon<std::string>* AutoCompleteBox::TextProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<AutoCompleteBox>(
        "Text", {.Geaendert = [](OrvaneObject& o, const std::string&,
                                 const std::string& neu) { static_cast<AutoCompleteBox&>(o).textGesetzt(neu); }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<IElementQuelle>>* AutoCompleteBox::ItemsSourceProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<IElementQuelle>>::Register<AutoCompleteBox>(
        "ItemsSource", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<IElementQuelle>&,
                                        const std::shared_ptr<IElementQuelle>&) {
            // Suggestions shown from the old source are filtered again from the new one.
            auto& b = static_cast<AutoCompleteBox&>(o);
            if (b.IsDropDownOpen()) b.Fuelle();
        }});
    return p;
}

const OrvanePropertyVon<Inhalt>* AutoCompleteBox::SelectedItemProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<AutoCompleteBox>(
        "SelectedItem", {.Geaendert = [](OrvaneObject& o, const Inhalt& alt, const Inhalt& neu) {
            static_cast<AutoCompleteBox&>(o).gewaehlt(alt, neu);
        }});
    return p;
}

const OrvanePropertyVon<AutoCompleteFilterMode>* AutoCompleteBox::FilterModeProperty() {
    static const auto* p = OrvanePropertyVon<AutoCompleteFilterMode>::Register<AutoCompleteBox>(
        "FilterMode",
        {.Pruefung = [](const AutoCompleteFilterMode& m) { return static_cast<std::uint32_t>(m) < 14; },
         .Standardwert = AutoCompleteFilterMode::StartsWith});
    return p;
}

const OrvanePropertyVon<std::int32_t>* AutoCompleteBox::MinimumPrefixLengthProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<AutoCompleteBox>(
        "MinimumPrefixLength",
        {.Begrenzung = [](OrvaneObject&, const std::int32_t& n) { return std::max<std::int32_t>(n, -1); },
         .Standardwert = 1});
    return p;
}

const OrvanePropertyVon<plattform::Dauer>* AutoCompleteBox::MinimumPopulateDelayProperty() {
    static const auto* p = OrvanePropertyVon<plattform::Dauer>::Register<AutoCompleteBox>(
        "MinimumPopulateDelay", {.Begrenzung = [](OrvaneObject&, const plattform::Dauer& d) {
            // Out-of-range delays are limited, not refused: -5 ms becomes 0 and 15 s becomes 10 s.
            const plattform::Dauer hoechstens = std::chrono::milliseconds(HoechsteWartezeit);
            if (d < plattform::Dauer{}) return plattform::Dauer{};
            return d > hoechstens ? hoechstens : d;
        }});
    return p;
}

const OrvanePropertyVon<bool>* AutoCompleteBox::IsTextCompletionEnabledProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<AutoCompleteBox>("IsTextCompletionEnabled");
    return p;
}

const OrvanePropertyVon<bool>* AutoCompleteBox::IsDropDownOpenProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<AutoCompleteBox>(
        "IsDropDownOpen", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            static_cast<AutoCompleteBox&>(o).offenGeaendert(neu);
        }});
    return p;
}

const OrvanePropertyVon<double>* AutoCompleteBox::MaxDropDownHeightProperty() {
    // Zero and infinity pass; NaN and negative heights are refused.
    static const auto* p = OrvanePropertyVon<double>::Register<AutoCompleteBox>(
        "MaxDropDownHeight", {.Pruefung = [](const double& h) { return !std::isnan(h) && h >= 0; }, .Standardwert = 300});
    return p;
}

const OrvanePropertyVon<std::optional<std::string>>* AutoCompleteBox::PlaceholderTextProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::Register<AutoCompleteBox>(
        "PlaceholderText", {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                                            const std::optional<std::string>& neu) {
            auto& b = static_cast<AutoCompleteBox&>(o);
            // Passed on at once if the field exists; otherwise `OnApplyTemplate` copies the value
            // later. `MaxLength` works the same way.
            if (b.textfeld_) b.textfeld_->SetValue(TextBoxBase::PlaceholderTextProperty(), neu);
        }});
    return p;
}

const OrvanePropertyVon<std::int32_t>* AutoCompleteBox::MaxLengthProperty() {
    static const auto* p = OrvanePropertyVon<std::int32_t>::Register<AutoCompleteBox>(
        "MaxLength", {.Geaendert = [](OrvaneObject& o, const std::int32_t&, const std::int32_t& neu) {
                          auto& b = static_cast<AutoCompleteBox&>(o);
                          if (b.textfeld_) b.textfeld_->SetValue(TextBoxBase::MaxLengthProperty(), neu);
                      },
                      .Pruefung = [](const std::int32_t& n) { return n >= 0; }});
    return p;
}

const OrvanePropertyVon<std::shared_ptr<const DataTemplate>>* AutoCompleteBox::ItemTemplateProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<const DataTemplate>>::Register<AutoCompleteBox>("ItemTemplate");
    return p;
}

// ---- filtering ----

bool AutoCompleteBox::Passt(AutoCompleteFilterMode modus, std::string_view suche, std::string_view text) {
    using M = AutoCompleteFilterMode;
    // The ordinal modes share the comparison of their plain counterparts; only case sensitivity
    // makes a difference. For the search "ap", the text "Apple" passes `StartsWith` but not
    // `StartsWithCaseSensitive`.
    switch (modus) {
        case M::None:
        case M::Custom: return true;
        case M::StartsWith:
        case M::StartsWithOrdinal: return plattform::Text::BeginntOhneFall(text, suche);
        case M::StartsWithCaseSensitive:
        case M::StartsWithOrdinalCaseSensitive: return text.starts_with(suche);
        case M::Contains:
        case M::ContainsOrdinal: return plattform::Text::EnthaeltOhneFall(text, suche);
        case M::ContainsCaseSensitive:
        case M::ContainsOrdinalCaseSensitive: return Enthaelt(text, suche);
        case M::Equals:
        case M::EqualsOrdinal: return plattform::Text::GleichOhneFall(text, suche);
        case M::EqualsCaseSensitive:
        case M::EqualsOrdinalCaseSensitive: return text == suche;
    }
    // Reached only with a value outside the named modes, which then matches nothing.
    return false;
}

// Filtering, completion, taking an item and the check whether the typed text still fits it all use
// this text, so they can't disagree about an item.
std::string AutoCompleteBox::TextVon(const Inhalt& element) { return Listenziehen::Text(element); }

void AutoCompleteBox::Fuelle() {
    // Cleared first, so a direct call also settles a pending wait and the next tick doesn't filter
    // a second time.
    wartet_ = false;
    const std::string suche = Text();
    const auto modus = GetValue(FilterModeProperty());
    vorschlaege_.clear();
    if (const auto quelle = GetValue(ItemsSourceProperty())) {
        quelle->Durchlaufe([&](const Inhalt& e) {
            // An empty `ItemFilter` would throw when called, so `Custom` without one goes to
            // `Passt`, which lets every item through.
            const bool passt = modus == AutoCompleteFilterMode::Custom && ItemFilter ? ItemFilter(suche, e)
                                                                                       : Passt(modus, suche, TextVon(e));
            if (passt) vorschlaege_.push_back(e);
            return true;
        });
    }
    if (liste_) {
        // Emptying and refilling the list can change its selection; under this flag
        // `listeGewaehlt` doesn't take that for a pick.
        Merker m(navigiert_);
        liste_->Items().Clear();
        for (const auto& e : vorschlaege_) liste_->Items().Add(e);
    }
    SetValue(IsDropDownOpenProperty(), !vorschlaege_.empty());
}

std::int64_t AutoCompleteBox::Wartezeit() const {
    // Fractions of a millisecond are cut off: 0.9 ms gives 0, and `feldGeaendert` then filters at
    // once.
    return std::chrono::duration_cast<std::chrono::milliseconds>(GetValue(MinimumPopulateDelayProperty()).Spanne()).count();
}

bool AutoCompleteBox::Takt(std::int64_t zeit) {
    // Cleared before anything else, so a keystroke handled during `Fuelle` can register for ticks
    // again. It is set again only where the box asks for a further tick.
    gemeldet_ = false;
    if (!wartet_) return false;
    // The wait counts from the first tick after the keystroke, as only ticks carry the time. With
    // a delay of 300, ticks at 1000 and 1200 keep waiting (0 and 200 passed), and the one at 1300
    // filters.
    if (beginn_ < 0) beginn_ = zeit;
    if (zeit - beginn_ < Wartezeit()) {
        gemeldet_ = true;
        return true;
    }
    Fuelle();
    return false;
}

void AutoCompleteBox::halteAn() {
    // Unlike Escape, this also drops the suggestions, so a later Down filters anew and doesn't
    // reopen the old ones.
    wartet_ = false;
    vorschlaege_.clear();
    SetValue(IsDropDownOpenProperty(), false);
}

// ---- text ----

void AutoCompleteBox::textGesetzt(const std::string& neu) {
    // Only text set from outside is written to the field. When the change came from the field,
    // `schreibt_` is set and writing back would disturb the typing.
    if (textfeld_ && !schreibt_ && textfeld_->Text() != neu) {
        Merker m(schreibt_);
        textfeld_->SetzeText(neu);
    }
    OnTextGeaendert();
    // Empty text set by code ends the suggestions at once. When the user empties the field,
    // `feldGeaendert` decides by the minimum prefix length, which may be 0.
    if (neu.empty() && !schreibt_) halteAn();
}

void AutoCompleteBox::feldGeaendert() {
    if (schreibt_) return;
    const std::string neu = textfeld_->Text();
    {
        // The flag covers only this assignment, so that `textGesetzt` doesn't write back. It must
        // be down again before `SelectedItem` changes, whose handlers may set `Text` and expect
        // the field to follow.
        Merker m(schreibt_);
        SetValue(TextProperty(), neu);
    }
    const Inhalt gewaehlt = SelectedItem();
    // With "Apple" taken, deleting one letter leaves "Appl" and clears the selection. Taking an
    // item doesn't get here, since `nimm` writes under `schreibt_`.
    if (!gewaehlt.Leer() && TextVon(gewaehlt) != neu) SetValue(SelectedItemProperty(), Inhalt{});
    // Holds what was typed, without the part `ergaenze` adds; the growth test below depends on
    // that.
    const std::string vorher = std::exchange(letzterText_, neu);
    const std::int32_t praefix = GetValue(MinimumPrefixLengthProperty());
    if (praefix < 0 || plattform::Text::Laenge(neu) < static_cast<std::size_t>(praefix)) {
        halteAn();
        return;
    }
    // Completes only when text was added at the end. After "ap" was completed to "apple", typing
    // "p" over the selected part gives "app", which extends "ap" and is completed again. Deleting
    // the selected part gives "ap", no longer than before, so the completion doesn't come straight
    // back.
    if (GetValue(IsTextCompletionEnabledProperty()) && neu.size() > vorher.size() && neu.starts_with(vorher))
        ergaenze(neu);
    if (Wartezeit() <= 0) {
        Fuelle();
        return;
    }
    wartet_ = true;
    // Each keystroke restarts the wait; the next tick sets the new start.
    beginn_ = -1;
    auto* v = EingabeVerwaltung::Von(this);
    const auto selbst = std::dynamic_pointer_cast<AutoCompleteBox>(weak_from_this().lock());
    // One registration serves all keystrokes of a wait. Without an input manager, or if no
    // `shared_ptr` owns the box, nothing is registered and the wait stays pending; the next
    // keystroke tries again.
    if (!gemeldet_ && v != nullptr && selbst) {
        gemeldet_ = true;
        v->MeldeAnimation(selbst);
    }
}

// Completes the typed text with the first item that starts with it and selects the added part,
// so that the next keystroke replaces it.
void AutoCompleteBox::ergaenze(const std::string& getippt) {
    const auto quelle = GetValue(ItemsSourceProperty());
    if (!quelle || !textfeld_ || getippt.empty()) return;
    std::string treffer;
    quelle->Durchlaufe([&](const Inhalt& e) {
        std::string t = TextVon(e);
        // Items no longer than the typed text have nothing to add. Case is ignored here whatever
        // `FilterMode` says.
        if (t.size() <= getippt.size() || !plattform::Text::BeginntOhneFall(t, getippt)) return true;
        treffer = std::move(t);
        return false;
    });
    if (treffer.empty()) return;
    // The typed letters keep their case: "ap" and the item "Apple" give "apple".
    const std::string ganz = getippt + treffer.substr(getippt.size());
    {
        Merker m(schreibt_);
        textfeld_->SetzeText(ganz);
        SetValue(TextProperty(), ganz);
    }
    // Positions are counted with `Laenge`, not in bytes. For "ap" completed to "apple" the
    // selection starts at 2 and is 3 long.
    const auto anfang = static_cast<std::int32_t>(plattform::Text::Laenge(getippt));
    textfeld_->Select(anfang, static_cast<std::int32_t>(plattform::Text::Laenge(ganz)) - anfang);
}

// ---- keys, picks and focus ----

void AutoCompleteBox::tasteRunter(KeyEventArgs& e) {
    // Combinations with a modifier are left to others.
    if (e.Handled || e.Modifikatoren != ModifierKeys::None) return;
    switch (e.Key) {
        case Key::Down:
            if (!IsDropDownOpen()) {
                // After Escape the suggestions are still there and are shown again without
                // filtering. Otherwise this filters at once, regardless of minimum prefix and
                // delay; if nothing matches, the list stays closed and the key unhandled.
                if (vorschlaege_.empty()) Fuelle();
                else SetValue(IsDropDownOpenProperty(), true);
                e.Handled = IsDropDownOpen();
                return;
            }
            bewege(1);
            e.Handled = true;
            return;
        case Key::Up:
            if (!IsDropDownOpen()) return;
            bewege(-1);
            e.Handled = true;
            return;
        case Key::Escape:
            // With the list closed the key stays unhandled, so an outer element can react to it.
            if (!IsDropDownOpen()) return;
            SetValue(IsDropDownOpenProperty(), false);
            e.Handled = true;
            return;
        case Key::Enter:
            // Enter can arrive as a key and as the field's input action. Whichever comes first
            // closes the list, so the other finds it closed and does nothing.
            if (eingabeaktion()) e.Handled = true;
            return;
        default: return;
    }
}

bool AutoCompleteBox::eingabeaktion() {
    if (!IsDropDownOpen() || !liste_) return false;
    const int index = liste_->SelectedIndex();
    // Enter without a highlighted suggestion only closes the list and keeps the typed text, but
    // still counts as used.
    if (index < 0) {
        SetValue(IsDropDownOpenProperty(), false);
        return true;
    }
    nimm(index);
    return true;
}

void AutoCompleteBox::bewege(int schritt) {
    if (!liste_ || vorschlaege_.empty()) return;
    const int letzte = static_cast<int>(vorschlaege_.size()) - 1;
    const int jetzt = liste_->SelectedIndex();
    // With nothing highlighted, Down starts at the first suggestion and Up at the last. The ends
    // don't wrap: of five suggestions, Down at index 4 gives clamp(5, 0, 4) = 4.
    const int ziel = jetzt < 0 ? (schritt > 0 ? 0 : letzte) : std::clamp(jetzt + schritt, 0, letzte);
    // Moving the highlight must not take the item; that waits for Enter or a click.
    Merker m(navigiert_);
    liste_->SetValue(Selector::SelectedIndexProperty(), ziel);
    liste_->BringIndexIntoView(ziel);
}

void AutoCompleteBox::listeGewaehlt() {
    if (navigiert_ || !liste_) return;
    const int index = liste_->SelectedIndex();
    // Index -1 means the selection was cleared, which is no pick.
    if (index >= 0) nimm(index);
}

void AutoCompleteBox::nimm(int index) {
    if (index < 0 || index >= static_cast<int>(vorschlaege_.size())) return;
    // A copy, because handlers run by the assignments below may filter again and replace
    // `vorschlaege_`.
    const Inhalt element = vorschlaege_[static_cast<std::size_t>(index)];
    const std::string text = TextVon(element);
    {
        Merker m(schreibt_);
        if (textfeld_) textfeld_->SetzeText(text);
        SetValue(TextProperty(), text);
    }
    // The taken text becomes the base for the next growth test, and a pending wait is dropped so
    // that it can't reopen the list.
    letzterText_ = text;
    wartet_ = false;
    SetValue(IsDropDownOpenProperty(), false);
    // Set last of the three properties, so `SelectionChanged` handlers already see the new text
    // and a closed list.
    SetValue(SelectedItemProperty(), element);
    if (textfeld_) {
        const auto ende = static_cast<std::int32_t>(plattform::Text::Laenge(text));
        // Puts the caret behind the text and the focus back into the field, so typing can go on
        // after a click in the list.
        textfeld_->Select(ende, 0);
        textfeld_->Focus();
    }
}

void AutoCompleteBox::gewaehlt(const Inhalt& alt, const Inhalt& neu) {
    std::vector<Inhalt> hinzu, weg;
    // An empty item means "none" and is left out: the first pick reports one added item and none
    // removed. Both vectors live only as long as this call.
    if (!neu.Leer()) hinzu.push_back(neu);
    if (!alt.Leer()) weg.push_back(alt);
    SelectionChangedEventArgs args(SelectionChangedEvent(), &hinzu, &weg);
    try {
        RaiseEvent(&args);
    } catch (...) {
        // An exception from a handler goes to the application first and is thrown on only if that
        // doesn't accept it.
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

void AutoCompleteBox::offenGeaendert(bool offen) {
    if (!offen && liste_) {
        // Closing removes the highlight, so the next opening starts without one. `eingabeaktion`
        // therefore has to read the index before the list closes.
        Merker m(navigiert_);
        liste_->SetValue(Selector::SelectedIndexProperty(), -1);
    }
    if (popup_) popup_->SetzeIsOpen(offen);
}

bool AutoCompleteBox::fokusInnen() const {
    const auto* v = EingabeVerwaltung::Von(this);
    const Visual* fokus = v != nullptr ? v->Fokus() : nullptr;
    if (fokus == nullptr) return false;
    if (Popup::IstIn(fokus, this)) return true;
    // The content of the drop-down is checked through the popup's own entry as well, so focus in
    // there also counts as inside.
    return popup_ && Popup::IstIn(fokus, popup_->Eintrag().get());
}

void AutoCompleteBox::fokusVerloren() {
    // The manager has no focus while LostFocus runs; a move inside the box is told by the
    // GotFocus that follows.
    if (fokusInnen()) return;
    // A wait still running would otherwise open the list after the focus has gone.
    wartet_ = false;
    SetValue(IsDropDownOpenProperty(), false);
    FokusGeaendert(false);
}

// ---- template ----

std::shared_ptr<Popup> AutoCompleteBox::Klappe(VorlagenKontext* k, std::shared_ptr<FrameworkElement> rahmen) {
    if (k == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "k");
    // The part names here and in `StandardVorlage` are the ones `OnApplyTemplate` looks up; a
    // changed name leaves that part null.
    auto liste = k->Teil("PART_SelectingItemsControl", std::make_shared<ListBox>());
    liste->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>{});
    liste->SetValue(Control::BorderThicknessProperty(), Thickness{0, 0, 0, 0});
    // A click on a suggestion must not pull the focus out of the field, as losing it closes the
    // list.
    liste->SetValue(UIElement::FocusableProperty(), false);
    k->Binde(liste.get(), FrameworkElement::MaxHeightProperty(), MaxDropDownHeightProperty());
    k->Binde(liste.get(), ItemsControl::ItemTemplateProperty(), ItemTemplateProperty());
    // Without a frame from the caller, a border is built that follows the box's background and
    // border.
    if (!rahmen) {
        auto rand = std::make_shared<Border>();
        k->Binde(rand.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
        k->Binde(rand.get(), Border::BorderBrushProperty(), Control::BorderBrushProperty());
        k->Binde(rand.get(), Border::BorderThicknessProperty(), Control::BorderThicknessProperty());
        rahmen = rand;
    }
    // The list can only be placed in a border, as its child, or in a panel, behind the children
    // already there; other frames are refused.
    if (auto* rand = dynamic_cast<Border*>(rahmen.get())) {
        rand->SetzeChild(liste);
    } else if (auto* panel = dynamic_cast<Panel*>(rahmen.get())) {
        panel->FuegeHinzu(liste);
    } else {
        throw plattform::ArgumentFehler("Der Rahmen muss ein Border oder ein Panel sein.", "rahmen");
    }
    auto popup = std::make_shared<Popup>();
    // The box decides when to close, through `IsDropDownOpen`: on Escape, on a pick, when nothing
    // matches or when the focus leaves.
    popup->SetValue(Popup::StaysOpenProperty(), true);
    popup->Haenge(rahmen);
    popup->SetValue(Popup::PlacementProperty(), PlacementMode::Bottom);
    popup->SetValue(Popup::PlacementTargetProperty(), static_cast<UIElement*>(&k->TemplatedParent()));
    return k->Teil("PART_Popup", popup);
}

std::shared_ptr<const ControlTemplate> AutoCompleteBox::StandardVorlage() const {
    // One template is shared by all boxes; the function in it builds new elements on each call.
    static const auto vorlage = ControlTemplate::Fuer<AutoCompleteBox>(
        [](AutoCompleteBox&, VorlagenKontext& k) -> std::shared_ptr<FrameworkElement> {
            auto gitter = std::make_shared<Grid>();
            gitter->FuegeHinzu(k.Teil("PART_TextBox", std::make_shared<TextBox>()));
            gitter->FuegeHinzu(Klappe(&k, nullptr));
            return gitter;
        });
    return vorlage;
}

void AutoCompleteBox::OnApplyTemplate() {
    // Must come before `liste_` is replaced, or the old list would keep calling this box.
    if (liste_) liste_->RemoveHandler(Selector::SelectionChangedEvent(), listenHandler_);
    textfeld_ = GetTemplateChild<TextBox>("PART_TextBox");
    popup_ = GetTemplateChild<Popup>("PART_Popup");
    liste_ = GetTemplateChild<ListBox>("PART_SelectingItemsControl");
    if (textfeld_) {
        // The field takes over the current text without this counting as typing, so no filtering
        // starts.
        Merker m(schreibt_);
        textfeld_->SetzeText(Text());
        textfeld_->SetValue(TextBoxBase::MaxLengthProperty(), GetValue(MaxLengthProperty()));
        textfeld_->SetValue(TextBoxBase::PlaceholderTextProperty(), GetValue(PlaceholderTextProperty()));
    }
    letzterText_ = Text();
    if (liste_) {
        liste_->AddHandler(Selector::SelectionChangedEvent(), listenHandler_);
        // The handler is already attached while the list is filled, so the flag is needed here
        // too.
        Merker m(navigiert_);
        liste_->Items().Clear();
        for (const auto& e : vorschlaege_) liste_->Items().Add(e);
    }
    // `IsDropDownOpen` may have been set before there was a popup; the new one takes over that
    // state.
    if (popup_) popup_->SetzeIsOpen(IsDropDownOpen());
}

}  // namespace orvane::ui
