/*
 * Keeps shared items in order and checks the seal before each change to the list. Reading still
 * works after sealing, and nothing here lifts the seal again.
 */
#pragma once

// A list of a style or trigger that is editable until the style is first sealed.

#include <memory>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

template <class T>
class VersiegelbareListe {
public:
    void Add(std::shared_ptr<T> item) { Insert(static_cast<int>(items_.size()), std::move(item)); }
    void Insert(int index, std::shared_ptr<T> item) {
        pruefe();
        // Null is refused on the way in, so readers may dereference the items without a check.
        if (!item) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "item");
        // The end is a valid position: with three items, 0 to 3 is accepted and 3 appends, while
        // RemoveAt stops at 2.
        if (index < 0 || index > static_cast<int>(items_.size()))
            throw BereichsWertFehler("Der Index liegt außerhalb der Liste.", "index", std::to_string(index));
        items_.insert(items_.begin() + index, std::move(item));
    }
    void RemoveAt(int index) {
        pruefe();
        if (index < 0 || index >= static_cast<int>(items_.size()))
            throw BereichsWertFehler("Der Index liegt außerhalb der Liste.", "index", std::to_string(index));
        items_.erase(items_.begin() + index);
    }
    void Clear() {
        pruefe();
        items_.clear();
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // Not range-checked: the caller keeps i within 0 to Count() - 1, and the reference does not
    // outlive a change to the list.
    const std::shared_ptr<T>& operator[](int i) const { return items_[static_cast<std::size_t>(i)]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    // Seals the list alone; the items stay changeable through their pointers.
    void Versiegle() { versiegelt_ = true; }
    bool Versiegelt() const { return versiegelt_; }

private:
    void pruefe() const {
        if (versiegelt_)
            throw plattform::UngueltigeOperation(
                "Ein angewendeter Style ist versiegelt und kann nicht mehr geändert werden.");
    }
    std::vector<std::shared_ptr<T>> items_;
    bool versiegelt_ = false;
};

}  // namespace orvane::ui
