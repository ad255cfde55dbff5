/*
 * Supplies the shared empty child list and passes a chosen entry on to its menu item.
 */
#include "ui/eingabe/NativerMenueeintrag.h"

namespace orvane::ui {

NativerMenueeintrag::Liste NativerMenueeintrag::Leer() {
    static const Liste leer = std::make_shared<const std::vector<NativerMenueeintrag>>();
    return leer;
}

void NativerMenueeintrag::Waehle() const {
    // The item is asked again here because Aktiviert only holds the state from when the menu was
    // built.
    if (!Quelle || (Kinder && !Kinder->empty()) || Quelle->HasItems() || !Quelle->IsEnabled()) return;
    Quelle->Betaetige();
}

}  // namespace orvane::ui
