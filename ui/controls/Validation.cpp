/*
 * Keeps an element's error object and its flag as two read-only attached properties, written
 * together by one setter.
 */
#include "ui/controls/Validation.h"

namespace orvane::ui {

const Typ& Validation::Klasse() {
    static const Typ typ{"Validation", "orvane::ui::Validation", nullptr};
    return typ;
}

// The function-local static registers the property on the first call and hands out the same key
// afterwards.
const OrvanePropertyKey<std::shared_ptr<void>>& Validation::fehler() {
    static const auto k = OrvanePropertyVon<std::shared_ptr<void>>::RegisterAttachedReadOnly<Validation>("Fehler");
    return k;
}

const OrvanePropertyKey<bool>& Validation::hatFehler() {
    static const auto k = OrvanePropertyVon<bool>::RegisterAttachedReadOnly<Validation>("HasError");
    return k;
}

void Validation::SetzeFehler(OrvaneObject& element, std::shared_ptr<void> fehler) {
    if (!fehler) {
        // Both values are cleared, so the flag cannot outlast the object.
        element.ClearValue(Validation::fehler());
        element.ClearValue(hatFehler());
        return;
    }
    element.SetValue(Validation::fehler(), std::move(fehler));
    element.SetValue(hatFehler(), true);
}

}  // namespace orvane::ui
