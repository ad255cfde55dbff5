/*
 * Drives a control's visual states from its properties. After a template is applied, `NachVorlage`
 * subscribes to enabled, pointer, focus, pressed and checked changes; the callbacks turn the
 * current values into state names and try them through `GoToState`. That finds the state in the
 * groups on the control's root, takes back the old state's setters, applies the new ones and
 * starts transitions and storyboards. The subscriptions sit in a table per thread until `Loese` or
 * until a sweep finds the control gone.
 */
#include "ui/controls/VisualStateManager.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

#include "ui/controls/ButtonBase.h"
#include "ui/controls/ContentControl.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/Bewegung.h"

namespace orvane::ui {

namespace {

// `Leben` does not keep the control alive; it tells whether the address used as the key still
// belongs to it.
struct Eintrag {
    std::weak_ptr<Visual> Leben;
    std::vector<Abmeldung> Abos;
};

// Keyed by address; an entry whose control ended is dropped before its address can be reused.
std::unordered_map<const Control*, Eintrag>& Tabelle() {
    thread_local std::unordered_map<const Control*, Eintrag> t;
    return t;
}

void Raeume() {
    auto& t = Tabelle();
    for (auto it = t.begin(); it != t.end();)
        it = it->second.Leben.expired() ? t.erase(it) : std::next(it);
}

// An empty name means the root itself. Template parts come first, then names below the root;
// callers skip a setter whose target is null.
UIElement* Ziel(Control& control, FrameworkElement& wurzel, const std::string& name) {
    if (name.empty()) return &wurzel;
    if (auto* k = control.Vorlagenkontext())
        if (UIElement* teil = k->FindeTeil(name)) return teil;
    return wurzel.FindName(name);
}

bool Versuche(Control& control, const std::string& name) { return VisualStateManager::GoToState(&control, name, true); }

}  // namespace

const OrvanePropertyVon<std::shared_ptr<const VisualStateGroups>>* VisualStateManager::VisualStateGroupsProperty() {
    static const auto* p =
        OrvanePropertyVon<std::shared_ptr<const ui::VisualStateGroups>>::RegisterAttached<VisualStateManager>(
            "VisualStateGroups");
    return p;
}

std::shared_ptr<const VisualStateGroups> VisualStateManager::GetVisualStateGroups(const OrvaneObject* element) {
    return element != nullptr ? element->GetValue(VisualStateGroupsProperty()) : nullptr;
}

void VisualStateManager::SetVisualStateGroups(OrvaneObject* element, std::shared_ptr<const VisualStateGroups> gruppen) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(VisualStateGroupsProperty(), std::move(gruppen));
}

// Groups on the template root win. A content control whose template root has none can take them
// from its content element.
FrameworkElement* VisualStateManager::Wurzel(Control& control) {
    if (FrameworkElement* w = control.Vorlagenwurzel(); w != nullptr && GetVisualStateGroups(w)) return w;
    if (auto* cc = dynamic_cast<ContentControl*>(&control))
        if (auto* fe = dynamic_cast<FrameworkElement*>(cc->Content().Element().get()); fe != nullptr && GetVisualStateGroups(fe))
            return fe;
    return nullptr;
}

// Returns whether the name is declared, not whether anything changed: a state that is already
// current gives true and runs nothing. With the same name in two groups, the first group wins.
bool VisualStateManager::GoToState(Control* control, const std::string& name, bool useTransitions) {
    if (control == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "control");
    if (name.empty()) return false;
    FrameworkElement* wurzel = Wurzel(*control);
    if (wurzel == nullptr) return false;
    const auto gruppen = GetVisualStateGroups(wurzel);
    if (!gruppen) return false;

    std::shared_ptr<VisualStateGroup> gruppe;
    std::shared_ptr<VisualState> zustand;
    for (const auto& g : *gruppen) {
        if (!g) continue;
        for (const auto& z : g->Zustaende)
            if (z && z->Name == name) {
                gruppe = g;
                zustand = z;
                break;
            }
        if (zustand) break;
    }
    if (!zustand) return false;
    const auto alt = gruppe->Aktuell();
    if (alt == zustand) return true;

    // Without a previous state there is no transition, so the first state of a group appears at
    // once.
    const VisualTransition* uebergang =
        useTransitions && alt ? gruppe->FindeUebergang(alt->Name, zustand->Name) : nullptr;
    std::vector<std::function<void(const VisualTransition&)>> starts;
    if (uebergang != nullptr && uebergang->Dauer.AlleTicks() > 0 && !Bewegung::GetReduziert(control)) {
        // Lists each target and property once, even if both states set it; otherwise two
        // animations would start on the same property.
        std::vector<std::pair<UIElement*, const OrvaneProperty*>> gemerkt;
        auto merke = [&](const VisualState& z) {
            for (const auto& s : z.Setters) {
                UIElement* ziel = Ziel(*control, *wurzel, s->Zielname());
                if (ziel == nullptr) continue;
                const std::pair<UIElement*, const OrvaneProperty*> paar{ziel, s->Eigenschaft()};
                if (std::find(gemerkt.begin(), gemerkt.end(), paar) != gemerkt.end()) continue;
                gemerkt.push_back(paar);
                starts.push_back(s->Merke(*ziel));
            }
        };
        // Both states are recorded before any setter changes: the old state's properties are about
        // to lose their values, the new state's to gain them.
        if (alt) merke(*alt);
        merke(*zustand);
    }
    // The old state goes first. In the reverse order, taking back a property that both states set
    // would come after the new value was put on it.
    if (alt) {
        if (alt->Storyboard) alt->Storyboard->Stoppe(*control);
        for (const auto& s : alt->Setters)
            if (UIElement* ziel = Ziel(*control, *wurzel, s->Zielname())) s->Nimm(*ziel);
    }
    for (const auto& s : zustand->Setters)
        if (UIElement* ziel = Ziel(*control, *wurzel, s->Zielname())) s->Wende(*ziel);
    // Starts after the new setters are in place, so the recorded start values and the new end
    // values both exist.
    for (const auto& start : starts) start(*uebergang);
    if (useTransitions) {
        auto fertig = [] {};
        if (uebergang != nullptr && uebergang->Storyboard) uebergang->Storyboard->Beginne(*control, fertig);
        if (zustand->Storyboard) zustand->Storyboard->Beginne(*control, fertig);
    }
    // Comes last, so a listener of the group is told when the new setters are already applied.
    gruppe->Wechsle(zustand, *control);
    return true;
}

void VisualStateManager::NachVorlage(Control& control) {
    // Drops the subscriptions of an earlier template, so that applying one again does not double
    // them.
    Loese(control);
    FrameworkElement* wurzel = Wurzel(control);
    const auto gruppen = wurzel != nullptr ? GetVisualStateGroups(wurzel) : nullptr;
    if (!gruppen || gruppen->empty()) return;
    Control* c = &control;
    auto allgemein = MacheRueckruf<void()>([c] { Allgemein(*c); });
    auto fokus = MacheRueckruf<void()>([c] { Fokus(*c); });
    Eintrag eintrag{control.weak_from_this(), {}};
    eintrag.Abos.push_back(control.Abonniere(UIElement::IsEnabledProperty(), allgemein));
    eintrag.Abos.push_back(control.Abonniere(UIElement::IsPointerOverProperty(), allgemein));
    eintrag.Abos.push_back(control.Abonniere(UIElement::IsFocusedProperty(), fokus));
    eintrag.Abos.push_back(control.Abonniere(Control::IsFocusVisibleProperty(), fokus));
    // The pressed and checked properties belong to the button types, so only those controls
    // subscribe to them.
    if (dynamic_cast<ButtonBase*>(c) != nullptr)
        eintrag.Abos.push_back(control.Abonniere(ButtonBase::IsPressedProperty(), allgemein));
    if (dynamic_cast<ToggleButton*>(c) != nullptr)
        eintrag.Abos.push_back(control.Abonniere(ToggleButton::IsCheckedProperty(), allgemein));
    Raeume();
    Tabelle()[c] = std::move(eintrag);
    // The callbacks run on changes only; these two calls set the state that fits the present
    // values.
    Allgemein(control);
    Fokus(control);
}

// Disabled outranks pressed, and pressed outranks pointer over. A checked toggle under the pointer
// tries "CheckedPointerOver", then "PointerOver", then "MouseOver", and stops at the first name
// the groups declare. An unchecked toggle has no prefix, and a checked one at rest tries plain
// "Checked".
void VisualStateManager::Allgemein(Control& control) {
    std::string basis = "Normal";
    auto* knopf = dynamic_cast<ButtonBase*>(&control);
    if (!control.IsEnabled()) basis = "Disabled";
    else if (knopf != nullptr && knopf->IsPressed()) basis = "Pressed";
    else if (control.IsPointerOver()) basis = "PointerOver";
    if (auto* t = dynamic_cast<ToggleButton*>(&control)) {
        const auto an = t->IsChecked();
        const char* vorsatz = an == true ? "Checked" : an == false ? nullptr : "Indeterminate";
        if (vorsatz != nullptr && Versuche(control, vorsatz + (basis == "Normal" ? std::string() : basis))) return;
    }
    if (Versuche(control, basis)) return;
    if (basis == "PointerOver") Versuche(control, "MouseOver");
}

// "PointerFocused" is tried when the focus is not to be shown; groups that do not declare it get
// "Focused" instead.
void VisualStateManager::Fokus(Control& control) {
    if (control.IsFocused()) {
        if (!control.GetValue(Control::IsFocusVisibleProperty()) && Versuche(control, "PointerFocused")) return;
        Versuche(control, "Focused");
    } else {
        Versuche(control, "Unfocused");
    }
}

void VisualStateManager::Loese(Control& control) {
    auto& t = Tabelle();
    auto it = t.find(&control);
    if (it == t.end()) return;
    // The entry leaves the table before its subscriptions are disposed, so the table holds no
    // half-released entry meanwhile.
    auto eintrag = std::move(it->second);
    t.erase(it);
    for (auto& a : eintrag.Abos) a.Dispose();
}

// 4 for a plain control, one more for a button and one more for a toggle; 0 without an entry or
// once the control has ended.
int VisualStateManager::Abonnements(const Control& control) {
    auto& t = Tabelle();
    auto it = t.find(&control);
    return it == t.end() || it->second.Leben.expired() ? 0 : static_cast<int>(it->second.Abos.size());
}

}  // namespace orvane::ui
