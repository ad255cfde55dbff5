/*
 * Turns a left press on a drop-down row into a call to Gewaehlt on the combo box that holds it,
 * through one class handler shared by every row.
 */
#include "ui/controls/ComboBoxItem.h"

#include "ui/controls/ComboBox.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"

namespace orvane::ui {

struct ComboBoxItem::Handler {
    static void Registriere() {
        EventManager::RegisterClassHandler(
            &ComboBoxItem::Klasse(), UIElement::PointerPressedEvent(),
            MacheHandler<PointerEventArgs>([](OrvaneObject* s, PointerEventArgs& e) {
                if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links) return;
                auto& zeile = *static_cast<ComboBoxItem*>(s);
                // A row held by no ComboBox fails the cast, and the press then passes on unmarked.
                if (auto* box = dynamic_cast<ComboBox*>(ItemsControl::ItemsControlFromItemContainer(&zeile)))
                    box->Gewaehlt(zeile, e);
            }));
    }
};

ComboBoxItem::ComboBoxItem() {
    // The static initializer runs once, with the first item built.
    static const bool einmal = (Handler::Registriere(), isHighlightedKey(), true);
    (void)einmal;
}

const OrvanePropertyKey<bool>& ComboBoxItem::isHighlightedKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<ComboBoxItem>("IsHighlighted");
    return k;
}

}  // namespace orvane::ui
