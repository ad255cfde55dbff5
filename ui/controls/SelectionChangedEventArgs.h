#pragma once

#include <vector>

#include "plattform/Fehler.h"
#include "ui/controls/Inhalt.h"
#include "ui/eingabe/RoutedEventArgs.h"

namespace orvane::ui {

class SelectionChangedEventArgs : public RoutedEventArgs {
public:
    SelectionChangedEventArgs(const ::orvane::ui::RoutedEvent* ereignis, const std::vector<Inhalt>* addedItems,
                              const std::vector<Inhalt>* removedItems)
        : RoutedEventArgs(ereignis) {
        if (addedItems == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "addedItems");
        if (removedItems == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "removedItems");
        AddedItems = *addedItems;
        RemovedItems = *removedItems;
    }

    std::vector<Inhalt> AddedItems;
    std::vector<Inhalt> RemovedItems;
};

}  // namespace orvane::ui
