/*
 * Builds change notices for lists and checks whether one is complete enough to be applied step by
 * step. Each factory fills the items and indexes that its action needs and leaves the rest null or
 * -1; Passt later tests those same fields according to Action.
 */
#include "ui/controls/NotifyCollectionChangedEventArgs.h"

namespace orvane::ui {

namespace {
// Moves the items into a shared constant vector, so copies of a notice share one list instead of
// copying it.
NotifyCollectionChangedEventArgs::Liste Teile(std::vector<Inhalt> v) {
    return std::make_shared<const std::vector<Inhalt>>(std::move(v));
}
}  // namespace

NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Hinzu(std::int32_t index, std::vector<Inhalt> neu) {
    return {NotifyCollectionChangedAction::Add, Teile(std::move(neu)), nullptr, index, -1};
}

NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Weg(std::int32_t index, std::vector<Inhalt> alt) {
    return {NotifyCollectionChangedAction::Remove, nullptr, Teile(std::move(alt)), -1, index};
}

NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Ersetzt(std::int32_t index, std::vector<Inhalt> neu,
                                                                           std::vector<Inhalt> alt) {
    // One index serves both sides because the new items take the places of the old ones.
    return {NotifyCollectionChangedAction::Replace, Teile(std::move(neu)), Teile(std::move(alt)), index, index};
}

NotifyCollectionChangedEventArgs NotifyCollectionChangedEventArgs::Verschoben(std::int32_t von, std::int32_t nach,
                                                                              Inhalt element) {
    // The target comes before the source here, following the member order: Verschoben(2, 5, x)
    // gives NewStartingIndex 5 and OldStartingIndex 2.
    return {NotifyCollectionChangedAction::Move, Teile({element}), Teile({element}), nach, von};
}

bool NotifyCollectionChangedEventArgs::Passt() const {
    const auto voll = [](const Liste& l) { return l && !l->empty(); };
    switch (Action) {
        case NotifyCollectionChangedAction::Add:
            return NewStartingIndex >= 0 && voll(NewItems);
        case NotifyCollectionChangedAction::Remove:
            return OldStartingIndex >= 0 && voll(OldItems);
        case NotifyCollectionChangedAction::Replace:
            // Replacing is one for one, so 2 old items against 3 new ones fail.
            return NewStartingIndex >= 0 && voll(NewItems) && OldItems && OldItems->size() == NewItems->size();
        case NotifyCollectionChangedAction::Move:
            return OldStartingIndex >= 0 && NewStartingIndex >= 0 && NewItems && NewItems->size() == 1;
        default:
            return false;
    }
}

}  // namespace orvane::ui
