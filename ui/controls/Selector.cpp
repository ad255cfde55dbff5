#include "ui/controls/Selector.h"

#include "ui/barriere/SelectorAutomationPeer.h"
#include <unordered_set>

#include "ui/eingabe/EventManager.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

namespace {
// A selector never picks a replacement item by itself.
int KeinErsatz() { return -1; }

struct Aktualisierung {
    bool& flag;
    bool vorher;
    explicit Aktualisierung(bool& f) : flag(f), vorher(f) { flag = true; }
    ~Aktualisierung() { flag = vorher; }
};
}  // namespace

Selector::Selector()
    : modell_([this] { return Items().Count(); }, [this](int i) { return LiesElement(i); }) {
    modell_.FuegeGeaendertHinzu(
        [this](const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg) { auswahlGeaendert(hinzu, weg); });
}

const RoutedEvent* Selector::SelectionChangedEvent() {
    static const auto e =
        EventManager::Register<SelectionChangedEventArgs>("SelectionChanged", RoutingStrategy::Bubble, &Klasse());
    return e.get();
}

const OrvanePropertyVon<int>* Selector::SelectedIndexProperty() {
    static const auto* p = OrvanePropertyVon<int>::Register<Selector>(
        "SelectedIndex", {.Geaendert = [](OrvaneObject& o, const int&, const int& neu) {
                              auto& s = static_cast<Selector&>(o);
                              if (!s.aktualisiert_) s.indexGesetzt(neu);
                          },
                          .Pruefung = [](const int& i) { return i >= -1; },
                          .Standardwert = -1});
    return p;
}

const OrvanePropertyVon<Inhalt>* Selector::SelectedItemProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<Selector>(
        "SelectedItem", {.Geaendert = [](OrvaneObject& o, const Inhalt&, const Inhalt& neu) {
            auto& s = static_cast<Selector&>(o);
            if (!s.aktualisiert_) s.elementGesetzt(neu);
        }});
    return p;
}

const OrvanePropertyVon<bool>* Selector::IsSelectedProperty() {
    static const auto* p = OrvanePropertyVon<bool>::RegisterAttached<Selector>(
        "IsSelected", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            auto* e = dynamic_cast<UIElement*>(&o);
            if (e == nullptr) return;
            auto* s = dynamic_cast<Selector*>(ItemsControl::ItemsControlFromItemContainer(e));
            if (s == nullptr || s->aktualisiert_ || !e->HasLocalValue(ElementDesContainersProperty())) return;
            const Inhalt element = s->Generator().ItemFromContainer(e);
            if (neu)
                s->modell_.Fuege(element);
            else
                s->modell_.Entferne(element);
        }});
    return p;
}

bool Selector::GetIsSelected(const UIElement* container) {
    if (container == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "container");
    return container->GetValue(IsSelectedProperty());
}

void Selector::SetIsSelected(UIElement* container, bool wert) {
    if (container == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "container");
    container->SetValue(IsSelectedProperty(), wert);
}

void Selector::WaehleNur(const UIElement* container) {
    const int index = Generator().IndexFromContainer(container);
    if (index < 0) throw plattform::UngueltigeOperation("Der Container zeigt kein Element.");
    modell_.Waehle(LiesElement(index), index);
}

void Selector::PrepareContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::PrepareContainerForItemOverride(container, element);
    Aktualisierung a(aktualisiert_);
    container.SetValue(IsSelectedProperty(), modell_.IstGewaehlt(element));
}

void Selector::ClearContainerForItemOverride(UIElement& container, const Inhalt& element) {
    ItemsControl::ClearContainerForItemOverride(container, element);
    Aktualisierung a(aktualisiert_);
    container.SetValue(IsSelectedProperty(), false);
}

void Selector::auswahlGeaendert(const std::vector<Inhalt>& hinzu, const std::vector<Inhalt>& weg) {
    Uebernimm();
    SelectionChangedEventArgs args(SelectionChangedEvent(), &hinzu, &weg);
    InvalidateArrange();
    try {
        RaiseEvent(&args);
    } catch (...) {
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

void Selector::Uebernimm() {
    const auto& auswahl = modell_.Auswahl();
    const Inhalt erstes = auswahl.empty() ? Inhalt{} : auswahl.front();
    int index = -1;
    if (!auswahl.empty()) {
        const int z = modell_.ZuletztGewaehlt;
        index = z >= 0 && z < Items().Count() && LiesElement(z) == erstes ? z : Items().IndexOf(erstes);
    }
    Aktualisierung a(aktualisiert_);
    SetValue(SelectedItemProperty(), erstes);
    SetValue(SelectedIndexProperty(), index);
    if (Panel* host = Host()) {
        for (int i = 0; i < host->VisualChildrenCount(); ++i) {
            auto* kind = host->GetVisualChild(i)->AlsUIElement();
            if (kind == nullptr || !kind->HasLocalValue(ElementDesContainersProperty())) continue;
            const bool an = modell_.IstGewaehlt(kind->GetValue(ElementDesContainersProperty()));
            if (kind->GetValue(IsSelectedProperty()) != an) kind->SetValue(IsSelectedProperty(), an);
        }
    }
}

void Selector::indexGesetzt(int index) {
    if (index >= 0 && index < Items().Count()) {
        modell_.Waehle(LiesElement(index), index);
    } else if (modell_.Anzahl() > 0) {
        modell_.Leere();
    } else {
        Uebernimm();
    }
}

void Selector::elementGesetzt(const Inhalt& element) {
    const int index = element.Leer() ? -1 : Items().IndexOf(element);
    if (index >= 0)
        modell_.Waehle(element, index);
    else
        indexGesetzt(-1);
}

void Selector::OnItemsChanged(const NotifyCollectionChangedEventArgs& n) {
    const auto test = [this](const Inhalt& e) { return nochDa(e); };
    if (n.Passt()) {
        switch (n.Action) {
            case NotifyCollectionChangedAction::Add:
                modell_.Verschiebe(n.NewStartingIndex, static_cast<int>(n.NewItems->size()));
                break;
            case NotifyCollectionChangedAction::Remove:
                modell_.Verschiebe(n.OldStartingIndex, -static_cast<int>(n.OldItems->size()));
                modell_.Bereinige(*n.OldItems, test, &KeinErsatz);
                break;
            case NotifyCollectionChangedAction::Replace:
                modell_.Bereinige(*n.OldItems, test, &KeinErsatz);
                break;
            case NotifyCollectionChangedAction::Move:
                modell_.Verschiebe(n.OldStartingIndex, -1);
                modell_.Verschiebe(n.NewStartingIndex, 1);
                break;
            default:
                break;
        }
    } else {
        bereinigeAlles();
    }
    Uebernimm();
}

void Selector::bereinigeAlles() {
    if (Items().Count() == 0) {
        modell_.Bereinige([](const Inhalt&) { return false; }, &KeinErsatz);
        return;
    }
    const auto& auswahl = modell_.Auswahl();
    if (auswahl.size() <= Suchgrenze) {
        modell_.Bereinige([this](const Inhalt& e) { return nochDa(e); }, &KeinErsatz);
        return;
    }
    std::unordered_set<Inhalt, InhaltHash> alle;
    for (int i = 0, n = Items().Count(); i < n; ++i) alle.insert(LiesElement(i));
    modell_.Bereinige([&alle](const Inhalt& e) { return alle.contains(e); }, &KeinErsatz);
}

std::shared_ptr<AutomationPeer> Selector::OnCreateAutomationPeer() { return std::make_shared<SelectorAutomationPeer>(this); }

}  // namespace orvane::ui
