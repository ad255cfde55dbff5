/*
 * Converts between a node and its row item: Eintrag wraps a weak pointer to the node and caches
 * it, and Von unwraps it again.
 */
#include "ui/controls/Baumknoten.h"

#include <any>

#include "plattform/Fehler.h"

namespace orvane::ui {

const Inhalt& Baumknoten::Eintrag() const {
    // Made weak because the node stores the item itself; a shared_ptr would keep the node alive
    // forever.
    if (eintrag_.Leer()) {
        std::weak_ptr<const Baumknoten> selbst = weak_from_this();
        if (selbst.expired()) throw plattform::UngueltigeOperation("Der Baumknoten gehört keinem shared_ptr.");
        eintrag_ = Inhalt::Von(std::weak_ptr<Baumknoten>(std::const_pointer_cast<Baumknoten>(selbst.lock())));
    }
    return eintrag_;
}

std::shared_ptr<Baumknoten> Baumknoten::Von(const Inhalt& eintrag) {
    const auto* schwach = std::any_cast<std::weak_ptr<Baumknoten>>(&eintrag.Wert());
    // The pointer form of any_cast gives null for another type instead of throwing.
    return schwach != nullptr ? schwach->lock() : nullptr;
}

}  // namespace orvane::ui
