/*
 * Gives access to a panel's children by index, by identity and as a walk, while the panel itself
 * keeps the list. Reads and changes go straight to the panel, so an index counts plain visuals
 * too, and asking for one of those throws. Clearing and walking work on a snapshot, which must be
 * given back afterwards and keeps their indices steady while the panel changes.
 */
#include "ui/elemente/UIElementCollection.h"

#include "ui/elemente/Panel.h"
#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

namespace {
// Turns a plain visual into an exception, so `RemoveAt` fails before it has changed the panel.
UIElement* Element(Visual* v) {
    auto* e = v->AlsUIElement();
    if (e == nullptr)
        throw plattform::UngueltigeOperation("Das Kind an diesem Index ist ein reines Visual und kein UIElement.");
    return e;
}
}  // namespace

int UIElementCollection::Count() const { return panel_.VisualChildrenCount(); }

UIElement* UIElementCollection::Item(int index) const { return Element(panel_.GetVisualChild(index)); }

void UIElementCollection::Add(const std::shared_ptr<UIElement>& kind) {
    if (!kind) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "kind");
    panel_.FuegeHinzu(kind);
}

void UIElementCollection::Insert(int index, const std::shared_ptr<UIElement>& kind) {
    if (!kind) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "kind");
    panel_.FuegeEin(index, kind);
}

bool UIElementCollection::Remove(UIElement* kind) {
    // The parent check answers for foreign and already removed elements without touching the
    // panel.
    if (kind == nullptr || kind->VisualParent() != &panel_) return false;
    panel_.Entferne(kind);
    return true;
}

void UIElementCollection::RemoveAt(int index) {
    if (index < 0 || index >= Count())
        throw BereichsWertFehler("Der Index liegt außerhalb der Kinder.", "index", std::to_string(index));
    panel_.Entferne(Element(panel_.GetVisualChild(index)));
}

int UIElementCollection::IndexOf(const UIElement* kind) const {
    if (kind == nullptr || kind->VisualParent() != &panel_) return -1;
    for (int i = Count() - 1; i >= 0; --i)
        if (panel_.GetVisualChild(i) == kind) return i;
    return -1;
}

void UIElementCollection::Clear() {
    auto stand = panel_.NimmKinderStand();
    // Gives the snapshot back on every way out, also when a removal throws.
    struct Zurueck {
        KinderStand& s;
        ~Zurueck() { Visual::GibKinderStand(s); }
    } zurueck{stand};
    // Elements that left the panel after the snapshot fail the parent check; plain visuals stay in
    // the panel.
    for (int i = stand.Anzahl - 1; i >= 0; --i)
        if (auto* e = Visual::KindAus(stand, i)->AlsUIElement(); e != nullptr && e->VisualParent() == &panel_)
            panel_.Entferne(e);
}

UIElementCollection::Enumerator::Enumerator(Panel& panel) {
    // A panel without children needs no snapshot; leaves are the most common panels.
    if (panel.VisualChildrenCount() > 0) stand_ = panel.NimmKinderStand();
}

UIElementCollection::Enumerator::~Enumerator() { Visual::GibKinderStand(stand_); }

bool UIElementCollection::Enumerator::MoveNext() {
    // Starts from -1, so the first call looks at index 0. After the end `Current` keeps the last
    // element.
    while (++index_ < stand_.Anzahl)
        if (auto* e = Visual::KindAus(stand_, index_)->AlsUIElement()) {
            aktuell_ = e;
            return true;
        }
    return false;
}

}  // namespace orvane::ui
