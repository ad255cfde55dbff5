/*
 * Couples a container's SelectedValue to the check state of its buttons in both directions. A
 * newly checked button reaches Angekreuzt, which writes its Value to the nearest container; a
 * write from elsewhere reaches Waehle through the property's change handler, which checks the
 * matching button. A per-thread flag, set during the first kind of write, keeps the two from
 * triggering each other. Buttons with a GroupName of their own take no part in either direction.
 */
#include "ui/controls/RadioButtonGroup.h"

#include "ui/controls/Baumlauf.h"
#include "ui/controls/RadioButton.h"

namespace orvane::ui {

namespace {
// Set while a checked button writes its Value into the container, so the write does not act back.
bool& Schreibt() {
    thread_local bool an = false;
    return an;
}
}  // namespace

const OrvanePropertyVon<std::string>* RadioButtonGroup::GroupNameProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::RegisterAttached<RadioButtonGroup>("GroupName", {.Erbt = true});
    return p;
}

const OrvanePropertyVon<Inhalt>* RadioButtonGroup::SelectedValueProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::RegisterAttached<RadioButtonGroup>(
        "SelectedValue", {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt& neu) {
            if (auto* e = dynamic_cast<UIElement*>(&o)) Waehle(*e, neu);
        }});
    return p;
}

std::string RadioButtonGroup::GetGroupName(const OrvaneObject* element) {
    return element != nullptr ? element->GetValue(GroupNameProperty()) : std::string();
}
void RadioButtonGroup::SetGroupName(OrvaneObject* element, const std::string& name) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(GroupNameProperty(), name);
}
Inhalt RadioButtonGroup::GetSelectedValue(const OrvaneObject* element) {
    return element != nullptr ? element->GetValue(SelectedValueProperty()) : Inhalt();
}
void RadioButtonGroup::SetSelectedValue(OrvaneObject* element, Inhalt wert) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(SelectedValueProperty(), std::move(wert));
}

UIElement* RadioButtonGroup::Behaelter(RadioButton& knopf) {
    int n = 0;
    // Asks for a local value because the name is inherited: a plain panel between container and
    // button reads the same name without being the container.
    for (Visual* v = knopf.VisualParent(); v != nullptr && n < Visual::Tiefengrenze; v = v->VisualParent(), ++n)
        if (auto* e = v->AlsUIElement(); e != nullptr && e->HasLocalValue(GroupNameProperty())) return e;
    return nullptr;
}

void RadioButtonGroup::Angekreuzt(RadioButton& knopf) {
    if (!knopf.GroupName().empty()) return;
    UIElement* behaelter = Behaelter(knopf);
    if (behaelter == nullptr) return;
    // The destructor clears the flag even if the write throws. Without the flag, checking the
    // second of two buttons with equal Values would make Waehle check the first one instead.
    struct Flagge {
        Flagge() { Schreibt() = true; }
        ~Flagge() { Schreibt() = false; }
    } flagge;
    behaelter->SetValue(SelectedValueProperty(), knopf.Value());
}

void RadioButtonGroup::Waehle(UIElement& behaelter, const Inhalt& wert) {
    if (Schreibt()) return;
    const std::string name = GetGroupName(&behaelter);
    if (name.empty()) return;
    std::vector<RadioButton*> knoepfe;
    // Collected first, so that the tree walk is over before the change handlers of SetzeIsChecked
    // run.
    Sammle(&behaelter, name, knoepfe);
    for (RadioButton* b : knoepfe)
        if (b->Value() == wert) {
            // The first match in walk order wins; the button's own group handling unchecks the
            // others.
            b->SetzeIsChecked(true);
            return;
        }
    // A value that no button carries leaves the whole group unchecked. Unchecking does not write
    // back, so SelectedValue keeps that value.
    for (RadioButton* b : knoepfe) b->SetzeIsChecked(false);
}

void RadioButtonGroup::Sammle(Visual* behaelter, const std::string& name, std::vector<RadioButton*>& liste) {
    Baumlauf::Tiefe(behaelter, [&](Visual& v) {
        // Comparing the inherited name leaves out buttons under a nested container with a
        // different name, while one that repeats the same name is included.
        if (auto* b = dynamic_cast<RadioButton*>(&v); b != nullptr && b->GroupName().empty() && GetGroupName(b) == name)
            liste.push_back(b);
        return true;
    });
}

}  // namespace orvane::ui
