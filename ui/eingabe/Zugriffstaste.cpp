#include "ui/eingabe/Zugriffstaste.h"

#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/eingabe/FokusHilfe.h"
#include "ui/eingabe/KeyGesture.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

namespace {

struct Eintrag {
    std::weak_ptr<Visual> Element;
    // Identity only, for "this element" while the weak reference is alive; never dereferenced.
    const UIElement* Roh;
    KeyGesture Geste;
};

struct Register {
    std::mutex Sperre;
    std::vector<Eintrag> Eintraege;
};

Register& registerVon() {
    static Register r;
    return r;
}

}  // namespace

const OrvanePropertyVon<std::optional<std::string>>* Zugriffstaste::TasteProperty() {
    static const auto* p = OrvanePropertyVon<std::optional<std::string>>::RegisterAttached<Zugriffstaste>(
        "Taste", {.Geaendert = [](OrvaneObject& o, const std::optional<std::string>&,
                                  const std::optional<std::string>& neu) { Merke(&o, neu); }});
    return p;
}

std::optional<std::string> Zugriffstaste::GetTaste(const OrvaneObject* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    return element->GetValue(TasteProperty());
}

void Zugriffstaste::SetTaste(OrvaneObject* element, std::optional<std::string> taste) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    element->SetValue(TasteProperty(), std::move(taste));
}

void Zugriffstaste::Merke(OrvaneObject* element, const std::optional<std::string>& text) {
    auto* ui = dynamic_cast<UIElement*>(element);
    if (ui == nullptr) return;
    auto& r = registerVon();
    std::lock_guard lock(r.Sperre);
    std::erase_if(r.Eintraege, [ui](const Eintrag& e) { return e.Element.expired() || e.Roh == ui; });
    KeyGesture geste;
    if (!text || !KeyGesture::TryParse(*text, geste) || r.Eintraege.size() >= Hoechstzahl) return;
    // An element not held by a shared_ptr cannot be kept weakly; it gets no access key.
    auto schwach = ui->weak_from_this();
    if (schwach.expired()) return;
    r.Eintraege.push_back(Eintrag{std::move(schwach), ui, geste});
}

UIElement* Zugriffstaste::Suche(UIElement* wurzel, Key key, ModifierKeys modifikatoren) {
    if (wurzel == nullptr) return nullptr;
    wurzel->PruefeZugriff();
    auto& r = registerVon();
    std::lock_guard lock(r.Sperre);
    UIElement* sieger = nullptr;
    std::int64_t besteStelle = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = r.Eintraege.size(); i-- > 0;) {
        auto element = r.Eintraege[i].Element.lock();
        if (!element) {
            r.Eintraege.erase(r.Eintraege.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const auto& geste = r.Eintraege[i].Geste;
        if (geste.Key == Key::None || geste.Key != key || geste.Modifikatoren != modifikatoren) continue;
        auto* ui = element->AlsUIElement();
        std::int64_t stelle = 0;
        if (ui == nullptr || !ui->IsEnabled() || !Stelle(wurzel, ui, stelle)) continue;
        if (stelle < besteStelle) {
            besteStelle = stelle;
            sieger = ui;
        }
    }
    return sieger;
}

bool Zugriffstaste::Stelle(const Visual* wurzel, const Visual* element, std::int64_t& position) {
    position = 0;
    if (wurzel == nullptr || element == nullptr) return false;
    const Visual* v = element;
    bool erreicht = false;
    for (int schritt = 0; v != nullptr && schritt <= Tiefengrenze; ++schritt, v = v->VisualParent()) {
        if (v->Visibility() != Visibility::Visible) return false;
        if (v == wurzel) {
            erreicht = true;
            break;
        }
    }
    if (!erreicht) return false;
    std::int64_t zaehler = 0;
    std::int64_t budget = Besuchsbudget;
    if (!Zaehle(wurzel, element, zaehler, budget, 0)) return false;
    position = zaehler;
    return true;
}

bool Zugriffstaste::Zaehle(const Visual* knoten, const Visual* ziel, std::int64_t& zaehler, std::int64_t& budget,
                           int tiefe) {
    if (knoten == ziel) return true;
    ++zaehler;
    if (tiefe >= Tiefengrenze) return false;
    for (int i = 0; i < knoten->VisualChildrenCount(); ++i) {
        if (budget <= 0) return false;
        --budget;
        if (Zaehle(knoten->GetVisualChild(i), ziel, zaehler, budget, tiefe + 1)) return true;
    }
    return false;
}

void Zugriffstaste::Loese(UIElement* element) {
    if (element == nullptr) return;
    element->PruefeZugriff();
    element->OnZugriffstaste();
}

void Zugriffstaste::Fokussiere(UIElement& element) {
    if (element.Focus()) return;
    int budget = Fokusbudget;
    if (auto* ziel = FokusHilfe::Suche(&element, budget)) ziel->Focus();
}

std::size_t Zugriffstaste::Anzahl() {
    auto& r = registerVon();
    std::lock_guard lock(r.Sperre);
    return r.Eintraege.size();
}

}  // namespace orvane::ui
