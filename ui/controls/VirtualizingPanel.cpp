/*
 * Hands out containers for single rows and takes them back. `Realisiere` prefers an item that is
 * itself a container, then a pooled container, then a new one, and has the owner bind it to the
 * item; `Gib` has it cleared and collapses it into the pool.
 */
#include "ui/controls/VirtualizingPanel.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "ui/controls/ItemsControl.h"

namespace orvane::ui {

ItemsControl* VirtualizingPanel::Besitzer() const { return ItemsControl::GetItemsOwner(this); }

UIElement* VirtualizingPanel::Realisiere(int index) {
    ItemsControl* besitzer = Besitzer();
    if (besitzer == nullptr) throw plattform::UngueltigeOperation("Das Panel gehört zu keinem ItemsControl.");
    const Inhalt element = besitzer->LiesElement(index);
    const auto& eigen = element.Element();
    // An own container that sits under another parent is left there; the row gets an ordinary
    // container instead.
    if (besitzer->IsItemItsOwnContainerOverride(element) && eigen &&
        (eigen->VisualParent() == nullptr || eigen->VisualParent() == this)) {
        if (eigen->VisualParent() == nullptr) FuegeHinzu(eigen);
        eigen->SetValue(VisibilityProperty(), ui::Visibility::Visible);
        besitzer->bereite(*eigen, element, index);
        return eigen.get();
    }
    std::shared_ptr<UIElement> c;
    if (!vorrat_.empty()) {
        c = vorrat_.back();
        c->SetValue(VisibilityProperty(), ui::Visibility::Visible);
        vorrat_.pop_back();
    } else {
        c = besitzer->neuerContainer();
        ++erzeugt_;
        FuegeHinzu(c);
    }
    besitzer->bereite(*c, element, index);
    return c.get();
}

void VirtualizingPanel::Gib(UIElement* container) {
    if (container == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "container");
    // Read before the owner clears the container, because the choice below depends on it.
    const Inhalt element = container->GetValue(ItemsControl::ElementDesContainersProperty());
    if (ItemsControl* besitzer = Besitzer()) besitzer->raeume(*container);
    // An item's own container leaves the children and is not pooled, since the pool serves other
    // items too.
    if (element.Element().get() == container) {
        Entferne(container);
        return;
    }
    container->SetValue(VisibilityProperty(), ui::Visibility::Collapsed);
    vorrat_.push_back(std::static_pointer_cast<UIElement>(container->shared_from_this()));
}

void VirtualizingPanel::BeschneideVorrat(int hoechstens) {
    // A negative limit counts as 0 and empties the pool.
    const auto grenze = static_cast<std::size_t>(std::max(0, hoechstens));
    while (vorrat_.size() > grenze) {
        auto c = std::move(vorrat_.back());
        vorrat_.pop_back();
        if (c->VisualParent() == this) Entferne(c.get());
        InvalidateMeasure();
    }
}

}  // namespace orvane::ui
