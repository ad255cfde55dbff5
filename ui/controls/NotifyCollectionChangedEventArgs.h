#pragma once

// A change notice of an item list: what happened, the new and old items (either may be absent)
// and where (-1 when not given). Raised by `ItemCollection` and `BeobachtbareListe`.

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/controls/Inhalt.h"
#include "ui/controls/NotifyCollectionChangedAction.h"

namespace orvane::ui {

struct NotifyCollectionChangedEventArgs {
    using Liste = std::shared_ptr<const std::vector<Inhalt>>;

    NotifyCollectionChangedAction Action = NotifyCollectionChangedAction::Reset;
    Liste NewItems;
    Liste OldItems;
    std::int32_t NewStartingIndex = -1;
    std::int32_t OldStartingIndex = -1;

    static NotifyCollectionChangedEventArgs Hinzu(std::int32_t index, std::vector<Inhalt> neu);
    static NotifyCollectionChangedEventArgs Weg(std::int32_t index, std::vector<Inhalt> alt);
    static NotifyCollectionChangedEventArgs Ersetzt(std::int32_t index, std::vector<Inhalt> neu, std::vector<Inhalt> alt);
    static NotifyCollectionChangedEventArgs Verschoben(std::int32_t von, std::int32_t nach, Inhalt element);
    static NotifyCollectionChangedEventArgs Zurueck() { return {}; }

    // Whether the notice carries everything an incremental update needs; never for a Reset.
    bool Passt() const;
};

}  // namespace orvane::ui
