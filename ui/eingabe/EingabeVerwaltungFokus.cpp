// Keyboard, text, composition and back events, focus changes and keyboard navigation.

#include "plattform/Text.h"
#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/FocusManager.h"
#include "ui/eingabe/KeyboardNavigation.h"
#include "ui/eingabe/ZiehVorgang.h"
#include "ui/elemente/UIElement.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

namespace {

constexpr int grenze = Visual::Tiefengrenze;

// Requires an unbroken Visible chain up to a root; a null element or a chain beyond the limit
// gives false.
bool SichtbarImBaum(const Visual* element) {
    int n = 0;
    for (const Visual* v = element; v != nullptr && n < grenze; v = v->VisualParent(), ++n) {
        if (v->GemerkteSichtbarkeit() != Visibility::Visible) return false;
        if (v->VisualParent() == nullptr) return true;
    }
    return false;
}

// A cached argument object, or a fresh one while the cached one is busy (its `Source` set).
template <class T>
T* Frei(std::unique_ptr<T>& gecacht, std::unique_ptr<T>& frisch, const RoutedEvent* ereignis) {
    if (!gecacht) gecacht = std::make_unique<T>(ereignis);
    T* a = gecacht.get();
    if (a->Source != nullptr) {
        frisch = std::make_unique<T>(ereignis);
        a = frisch.get();
    }
    // Set on every use, since a cached object still carries the event and Handled of its last one.
    a->RoutedEvent = ereignis;
    a->Source = nullptr;
    a->Handled = false;
    return a;
}

// Raises a Preview/bubbling pair with one arguments object; marks it free afterwards.
template <class T>
bool Paar(UIElement* ziel, T* a, const RoutedEvent* blase) {
    // Runs on an exception too; otherwise a failed handler would leave the cached object looking
    // busy, and each later event would allocate a new one.
    struct Frei {
        T* a;
        ~Frei() { a->Source = nullptr; }
    } frei{a};
    ziel->RaiseEvent(a);
    a->RoutedEvent = blase;
    a->Source = nullptr;
    ziel->RaiseEvent(a);
    // Handled is not reset between the two raises, so a preview handler that sets it also decides
    // this result.
    return a->Handled;
}

}  // namespace

bool EingabeVerwaltung::KannFokus(const UIElement* e) {
    return e != nullptr && e->Focusable() && e->IsEnabled() && SichtbarImBaum(e);
}

// The search includes `knoten` itself, so an element that can take focus is its own target.
UIElement* EingabeVerwaltung::FokusZiel(Visual* knoten) {
    int n = 0;
    for (Visual* v = knoten; v != nullptr && n < grenze; v = v->VisualParent(), ++n)
        if (auto* e = v->AlsUIElement(); e != nullptr && KannFokus(e)) return e;
    return nullptr;
}

// Null clears the focus. The result is true only if focus really rests on `element` at the end,
// since focus handlers may move it on.
bool EingabeVerwaltung::Fokussiere(UIElement* element) {
    wurzel_->PruefeZugriff();
    if (element != nullptr && !KannFokus(element)) return false;
    // Counted here as well as in `wechsleFokus`, which returns early when nothing changes. If a
    // LostFocus handler asks for null, `fokus_` is already null, and only this step tells the
    // outer change that it has been overtaken.
    ++fokusVersion_;
    Fehler f;
    bool ergebnis;
    {
        Signalbereich bereich;
        ergebnis = wechsleFokus(element, f);
        f.Wirf();
    }
    return ergebnis;
}

void EingabeVerwaltung::GibFokusAb(UIElement* element, Visual* naechstes) {
    // An element that does not hold the focus cannot give it away.
    if (element == nullptr || element != fokus_) return;
    Fehler f;
    {
        Signalbereich bereich;
        ++fokusVersion_;
        wechsleFokus(naechstes != nullptr ? FokusZiel(naechstes) : nullptr, f);
        if (f.Gemeldet) SignalArgs::MerkeUnbehandelt(f.Ausnahme);
    }
    if (f.Ausnahme) std::rethrow_exception(f.Ausnahme);
}

// Takes focus from the old element, then gives it to the new one, with events raised in between.
// Each change notes its version; a different number afterwards means that a handler has asked for
// another focus change, and the later request wins.
bool EingabeVerwaltung::wechsleFokus(UIElement* neu, Fehler& f) {
    if (neu == fokus_) return true;
    const std::uint32_t version = ++fokusVersion_;
    UIElement* alt = fokus_;
    // During LostFocus no element has the focus, so handlers that ask see null.
    fokus_ = nullptr;
    // The focus events reuse one arguments object each, marked free again after raising.
    auto hebe = [&f](UIElement* element, std::unique_ptr<RoutedEventArgs>& gecacht, const RoutedEvent* ereignis) {
        f.Versuche([&] {
            std::unique_ptr<RoutedEventArgs> frisch;
            RoutedEventArgs* a = Frei(gecacht, frisch, ereignis);
            struct Los {
                RoutedEventArgs* a;
                ~Los() { a->Source = nullptr; }
            } los{a};
            element->RaiseEvent(a);
        });
    };
    if (alt != nullptr) {
        // The flag changes before the property and the event, so handlers of either find it up to
        // date.
        alt->HatFokus = false;
        f.Versuche([&] { alt->SetValue(UIElement::IsFocusedPropertyKey(), false); });
        hebe(alt, lostArgs_, UIElement::LostFocusEvent());
        // The nested request has already settled the focus; going on would undo it.
        if (fokusVersion_ != version) return fokus_ == neu;
    }
    // Looked up again because the LostFocus handlers may have disabled or hidden the target. Focus
    // then goes to the nearest ancestor that can take it, and the result is false.
    UIElement* ziel = neu != nullptr ? FokusZiel(neu) : nullptr;
    fokus_ = ziel;
    AutomationBeobachtung::Geaendert(wurzel_);
    // Resets the text input of the old element before GotFocus, so that whatever a GotFocus
    // handler sets up is not wiped.
    f.Versuche([&] { SetzeTexteingabe(TexteingabeZustand{}); });
    if (ziel != nullptr) {
        ziel->HatFokus = true;
        f.Versuche([&] { ziel->SetValue(UIElement::IsFocusedPropertyKey(), true); });
        f.Versuche([&] { FocusManager::Merke(ziel); });
        hebe(ziel, gotArgs_, UIElement::GotFocusEvent());
    }
    return fokus_ == neu;
}

// ---- Tab order ------------------------------------------------------------------------------

void EingabeVerwaltung::sammleTabStopps() {
    stopps_.clear();
    stapel_.clear();
    stapel_.push_back(wurzel_);
    int besucht = 0;
    while (!stapel_.empty() && besucht < Lauflimit) {
        Visual* v = stapel_.back();
        stapel_.pop_back();
        ++besucht;
        // Skips the whole subtree, since its children are never pushed. The same goes for disabled
        // elements below.
        if (v->GemerkteSichtbarkeit() != Visibility::Visible) continue;
        if (auto* e = v->AlsUIElement()) {
            if (!e->IsEnabled()) continue;
            if (e->Focusable() && e->IsTabStop())
                stopps_.push_back(TabStopp{e, e->TabIndex(), static_cast<std::int32_t>(stopps_.size())});
        }
        // Pushed from last to first, so the first child is popped first and the walk follows tree
        // order.
        for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) stapel_.push_back(v->GetVisualChild(i));
    }
    stapel_.clear();
    // `Reihenfolge` keeps tree order among equal indexes, which `std::sort` alone does not
    // promise. Indexes 5, 1, 1 in tree order come out as the second, third and first element.
    std::sort(stopps_.begin(), stopps_.end(), [](const TabStopp& a, const TabStopp& b) {
        return a.TabIndex != b.TabIndex ? a.TabIndex < b.TabIndex : a.Reihenfolge < b.Reihenfolge;
    });
}

std::vector<EingabeVerwaltung::TabStopp> EingabeVerwaltung::TabStopps() {
    wurzel_->PruefeZugriff();
    sammleTabStopps();
    auto kopie = stopps_;
    stopps_.clear();
    return kopie;
}

// Moves to the neighbouring tab stop. Without `umlaufen` it returns false at either end and leaves
// the focus alone.
bool EingabeVerwaltung::BewegeFokus(bool rueckwaerts, bool umlaufen) {
    wurzel_->PruefeZugriff();
    // Set even when no move follows; the next pointer press clears it.
    tastaturFokus_ = true;
    sammleTabStopps();
    const auto n = static_cast<int>(stopps_.size());
    if (n == 0) return false;
    // Stays -1 when nothing is focused or the focused element is no tab stop; the move then starts
    // at the first stop, or at the last when going backwards.
    int i = -1;
    for (int k = 0; k < n; ++k)
        if (stopps_[static_cast<std::size_t>(k)].Element == fokus_) {
            i = k;
            break;
        }
    if (!umlaufen && i >= 0 && ((!rueckwaerts && i == n - 1) || (rueckwaerts && i == 0))) {
        stopps_.clear();
        return false;
    }
    int j;
    if (i < 0) j = rueckwaerts ? n - 1 : 0;
    else j = ((rueckwaerts ? i - 1 : i + 1) % n + n) % n;
    UIElement* ziel = stopps_[static_cast<std::size_t>(j)].Element;
    // Emptied before focusing, because focus handlers may start a walk that refills the same list.
    stopps_.clear();
    return Fokussiere(ziel);
}

// Collects in tree order whatever is focusable below `bereich`, without `bereich` itself. Unlike
// the Tab walk it ignores IsTabStop and TabIndex, so arrow keys also reach elements that Tab
// skips.
void EingabeVerwaltung::sammleFokussierbare(UIElement* bereich, std::vector<UIElement*>& aus) {
    stapel_.clear();
    stapel_.push_back(bereich);
    int besucht = 0;
    while (!stapel_.empty() && besucht < Lauflimit) {
        Visual* v = stapel_.back();
        stapel_.pop_back();
        ++besucht;
        if (v->GemerkteSichtbarkeit() != Visibility::Visible) continue;
        if (auto* e = v->AlsUIElement()) {
            if (!e->IsEnabled()) continue;
            if (e != bereich && e->Focusable()) aus.push_back(e);
        }
        for (int i = v->VisualChildrenCount() - 1; i >= 0; --i) stapel_.push_back(v->GetVisualChild(i));
    }
    stapel_.clear();
}

// Moves the focus among the focusable elements of the nearest ancestor with a directional mode
// other than None. Without such an ancestor nothing moves.
bool EingabeVerwaltung::BewegeFokusRichtung(bool vorwaerts) {
    wurzel_->PruefeZugriff();
    if (fokus_ == nullptr) return false;
    UIElement* bereich = nullptr;
    auto modus = KeyboardNavigationMode::None;
    int n = 0;
    // Starts at the parent, so a mode set on the focused element itself applies only to what lies
    // inside it.
    for (Visual* v = fokus_->VisualParent(); v != nullptr && n < grenze; v = v->VisualParent(), ++n)
        if (auto* e = v->AlsUIElement()) {
            modus = KeyboardNavigation::GetDirectionalNavigation(e);
            if (modus != KeyboardNavigationMode::None) {
                bereich = e;
                break;
            }
        }
    if (bereich == nullptr) return false;
    std::vector<UIElement*> liste;
    sammleFokussierbare(bereich, liste);
    const auto anzahl = static_cast<int>(liste.size());
    int i = -1;
    for (int k = 0; k < anzahl; ++k)
        if (liste[static_cast<std::size_t>(k)] == fokus_) i = k;
    if (i < 0) return false;
    int j = vorwaerts ? i + 1 : i - 1;
    if (j < 0 || j >= anzahl) {
        // With 4 elements, -1 becomes 3 and 4 becomes 0.
        if (modus == KeyboardNavigationMode::Cycle) j = (j + anzahl) % anzahl;
        else if (modus == KeyboardNavigationMode::Continue) return BewegeFokus(!vorwaerts, true);
        else return false;
    }
    UIElement* ziel = liste[static_cast<std::size_t>(j)];
    // Happens when Cycle wraps around in an area with a single element.
    if (ziel == fokus_) return false;
    const bool vorher = tastaturFokus_;
    // Set before the change so that focus handlers can already read it, and put back if the focus
    // does not arrive.
    tastaturFokus_ = true;
    if (!Fokussiere(ziel)) {
        tastaturFokus_ = vorher;
        return false;
    }
    return true;
}

// ---- keys, text, composition, back ----------------------------------------------------------

bool EingabeVerwaltung::verarbeiteTaste(const EingabeEreignis& e) {
    const bool unten = e.Art == EingabeArt::TasteGedrueckt;
    // Escape during an active drag cancels it and reaches no element as a key press.
    if (unten && e.Key == Key::Escape && ausgehend_ && ausgehend_->Aktiv()) {
        // The copy keeps the drag alive for the whole call, even if `ausgehend_` is reset
        // meanwhile.
        auto vorgang = ausgehend_;
        vorgang->Abbrechen();
        return true;
    }
    // Without focus the root gets the keys, so handlers there work before anything is focused.
    UIElement* ziel = fokus_ != nullptr ? fokus_ : wurzel_;
    std::unique_ptr<KeyEventArgs> frisch;
    KeyEventArgs* a = Frei(tastenArgs_, frisch, unten ? UIElement::PreviewKeyDownEvent() : UIElement::PreviewKeyUpEvent());
    a->Key = e.Key;
    a->Modifikatoren = e.Modifikatoren;
    a->Wiederholung = e.Wiederholung;
    a->Scancode = e.Scancode;
    a->Zeit = e.Zeit;
    bool ergebnis = Paar(ziel, a, unten ? UIElement::KeyDownEvent() : UIElement::KeyUpEvent());
    // Built-in navigation runs only for a key press that no handler has claimed.
    if (!unten || ergebnis) return ergebnis;
    const auto mod = e.Modifikatoren;
    // Shift reverses the direction. Tab with Alt or Control is left alone.
    if (e.Key == Key::Tab && !Hat(mod, ModifierKeys::Alt) && !Hat(mod, ModifierKeys::Control))
        return BewegeFokus(Hat(mod, ModifierKeys::Shift), true);
    // Arrows navigate only without modifiers. Right and Down go forward, Left and Up go back.
    if ((e.Key == Key::Left || e.Key == Key::Up || e.Key == Key::Right || e.Key == Key::Down) &&
        mod == ModifierKeys::None)
        return BewegeFokusRichtung(e.Key == Key::Right || e.Key == Key::Down);
    return ergebnis;
}

// Carries one character per event. Also called by `verarbeiteKomposition` for finished text.
bool EingabeVerwaltung::verarbeiteText(const EingabeEreignis& e) {
    UIElement* ziel = fokus_ != nullptr ? fokus_ : wurzel_;
    std::unique_ptr<TextInputEventArgs> frisch;
    TextInputEventArgs* a = Frei(textArgs_, frisch, UIElement::PreviewTextInputEvent());
    a->Zeichen = e.Zeichen;
    a->Modifikatoren = e.Modifikatoren;
    a->Zeit = e.Zeit;
    return Paar(ziel, a, UIElement::TextInputEvent());
}

bool EingabeVerwaltung::verarbeiteKomposition(const EingabeEreignis& e) {
    UIElement* ziel = fokus_ != nullptr ? fokus_ : wurzel_;
    std::unique_ptr<TextCompositionEventArgs> frisch;
    TextCompositionEventArgs* a = Frei(kompositionArgs_, frisch, UIElement::PreviewTextCompositionEvent());
    // Distance from the first composition kind, so KompositionBeginn gives 0. The composition
    // kinds must therefore stay consecutive in the enum.
    a->Phase = static_cast<std::uint8_t>(static_cast<int>(e.Art) - static_cast<int>(EingabeArt::KompositionBeginn));
    a->KompositionsText = e.KompositionsText.value_or("");
    a->KompositionsCursor = e.KompositionsCursor;
    a->Zeit = e.Zeit;
    bool ergebnis;
    try {
        ergebnis = Paar(ziel, a, UIElement::TextCompositionEvent());
    } catch (...) {
        // The object is cached, so its text is dropped on failure as well as on success.
        a->KompositionsText.clear();
        throw;
    }
    a->KompositionsText.clear();
    // If no handler took the finished composition, its text is delivered as ordinary input, one
    // character at a time: "ab" becomes two text events.
    if (e.Art != EingabeArt::KompositionEnde || ergebnis || !e.KompositionsText) return ergebnis;
    const std::string& text = *e.KompositionsText;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = plattform::Text::NaechstesZeichen(text, pos);
        // One handled character is enough for the whole composition to count as handled.
        if (verarbeiteText(EingabeEreignis::Text(c, ModifierKeys::None, e.Zeit))) ergebnis = true;
    }
    return ergebnis;
}

// Without focus the root names the target through `ZurueckZiel`. The arguments live on the stack,
// so nested back events need no busy check.
bool EingabeVerwaltung::verarbeiteZurueck(const EingabeEreignis&) {
    UIElement* ziel = fokus_ != nullptr ? fokus_ : wurzel_->ZurueckZiel();
    RoutedEventArgs a(UIElement::PreviewZurueckEvent());
    return Paar(ziel, &a, UIElement::ZurueckEvent());
}

}  // namespace orvane::ui
