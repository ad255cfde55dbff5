#pragma once

// The payload of a list-box drag: the dragged items in `Items` order, the source list box, and
// for each item the list that holds it in the source (only when that list is modifiable).

#include <memory>
#include <utility>
#include <vector>

#include "ui/controls/IIndexierbareListe.h"
#include "ui/controls/Inhalt.h"

namespace orvane::ui {

class ListBox;

struct ListenEintraege {
    std::vector<Inhalt> Elemente;
    std::weak_ptr<ListBox> Quelle;
    std::vector<std::pair<Inhalt, std::shared_ptr<IIndexierbareListe>>> Herkunft;
};

}  // namespace orvane::ui
