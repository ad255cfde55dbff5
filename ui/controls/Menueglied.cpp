/*
 * Lets a native menu read the items of a menu one by one: `Von` picks what stands for an item, and
 * the wrapper it builds for non-menu items answers from the held element.
 */
#include "ui/controls/Menueglied.h"

#include "ui/controls/ItemsControl.h"
#include "ui/controls/Listenziehen.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/Separator.h"

namespace orvane::ui {

std::shared_ptr<IMenuequelle> Menueglied::Von(const ItemsControl& ic, int index) {
    if (index < 0 || index >= ic.Items().Count()) return nullptr;
    Inhalt element = ic.Items().Item(index);
    // The generator gives a raw pointer; `shared_from_this` turns it into shared ownership, so the
    // entry can keep its container alive.
    if (UIElement* container = ic.Generator().ContainerFromIndex(index))
        element = Inhalt(std::static_pointer_cast<UIElement>(container->shared_from_this()));
    if (auto eintrag = std::dynamic_pointer_cast<MenuItem>(element.Element())) return eintrag;
    return std::make_shared<Menueglied>(std::move(element));
}

Menueart Menueglied::Art() const {
    return dynamic_cast<const Separator*>(element_.Element().get()) != nullptr ? Menueart::Trenner : Menueart::Anderes;
}

bool Menueglied::IstSichtbar() const {
    const auto& e = element_.Element();
    // An item without an element, such as plain text, counts as visible.
    return !e || e->Visibility() == Visibility::Visible;
}

std::string Menueglied::Textform() const { return element_.Leer() ? std::string() : Listenziehen::Text(element_); }

}  // namespace orvane::ui
