#include "ui/eingabe/FocusManager.h"

#include "plattform/Fehler.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

namespace {
constexpr int grenze = Visual::Tiefengrenze;
void Nicht(const void* p, const char* name) {
    if (p == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", name);
}
}  // namespace

const OrvanePropertyVon<bool>* FocusManager::IsFocusScopeProperty() {
    static const auto* p = OrvanePropertyVon<bool>::RegisterAttached<FocusManager>("IsFocusScope");
    return p;
}

const OrvanePropertyVon<UIElement*>* FocusManager::FocusedElementProperty() {
    static const auto* p = OrvanePropertyVon<UIElement*>::RegisterAttached<FocusManager>("FocusedElement");
    return p;
}

void FocusManager::SetIsFocusScope(UIElement* element, bool wert) {
    Nicht(element, "element");
    element->SetValue(IsFocusScopeProperty(), wert);
}

bool FocusManager::GetIsFocusScope(const UIElement* element) {
    Nicht(element, "element");
    return element->GetValue(IsFocusScopeProperty());
}

UIElement* FocusManager::GetFocusedElement(const UIElement* element) {
    Nicht(element, "element");
    return element->GetValue(FocusedElementProperty());
}

UIElement* FocusManager::GetFocusScope(UIElement* element) {
    Nicht(element, "element");
    UIElement* oberstes = nullptr;
    int n = 0;
    for (Visual* v = element->RoutenEltern(); v != nullptr && n < grenze; v = v->RoutenEltern(), ++n)
        if (auto* e = v->AlsUIElement()) {
            if (e->GetValue(IsFocusScopeProperty())) return e;
            oberstes = e;
        }
    return oberstes != nullptr ? oberstes : element;
}

void FocusManager::Merke(UIElement* element) {
    Nicht(element, "element");
    if (element->GetValue(IsFocusScopeProperty())) return;
    GetFocusScope(element)->SetValue(FocusedElementProperty(), element);
}

bool FocusManager::FokusZurueck(UIElement* bereich) {
    Nicht(bereich, "bereich");
    UIElement* gemerkt = GetFocusScope(bereich)->GetValue(FocusedElementProperty());
    return gemerkt != nullptr && gemerkt != bereich && gemerkt->Focus();
}

void FocusManager::Vergiss(Visual* entfernt, Visual* elternteil) {
    if (elternteil == nullptr || entfernt == nullptr) return;
    int n = 0;
    for (Visual* v = elternteil; v != nullptr && n < grenze; v = v->RoutenEltern(), ++n) {
        auto* e = v->AlsUIElement();
        if (e == nullptr) continue;
        UIElement* gemerkt = e->GetValue(FocusedElementProperty());
        if (gemerkt == nullptr) continue;
        int m = 0;
        for (Visual* w = gemerkt; w != nullptr && m < grenze; w = w->RoutenEltern(), ++m)
            if (w == entfernt) {
                e->ClearValue(FocusedElementProperty());
                break;
            }
    }
}

}  // namespace orvane::ui
