/*
 * Shares ownership of the definitions and hands them out by checked index or through an enumerator
 * that compares a change counter on each step.
 */
#pragma once

// The rows or the columns of one grid, in list order.

#include <cstdint>
#include <memory>
#include <vector>

#include "plattform/Fehler.h"
#include "ui/elemente/DefinitionBase.h"

namespace orvane::ui {

template <class T>
class DefinitionCollection {
public:
    // Stores a reference, so the grid must outlive the collection.
    explicit DefinitionCollection(Grid& grid) : grid_(grid) {}

    int Count() const { return static_cast<int>(liste_.size()); }
    T& Item(int index) const {
        // Checked before the cast below, where -1 would become a huge index.
        if (index < 0 || index >= Count())
            throw plattform::BereichsFehler("Der Index liegt außerhalb des gültigen Bereichs.", "index");
        return *liste_[static_cast<std::size_t>(index)];
    }
    void Add(const std::shared_ptr<T>& definition);

    // Fails when the list changes during the walk.
    class Enumerator {
    public:
        explicit Enumerator(const DefinitionCollection& c) : c_(c), stand_(c.stand_) {}
        bool MoveNext() {
            if (stand_ != c_.stand_)
                throw plattform::UngueltigeOperation("Die Liste wurde während der Aufzählung geändert.");
            return ++index_ < c_.Count();
        }
        // Does no range check: valid only after MoveNext returned true, because index_ starts at
        // -1.
        T& Current() const { return *c_.liste_[static_cast<std::size_t>(index_)]; }

    private:
        const DefinitionCollection& c_;
        std::uint64_t stand_;
        int index_ = -1;
    };

private:
    Grid& grid_;
    std::vector<std::shared_ptr<T>> liste_;
    std::uint64_t stand_ = 0;
};

}  // namespace orvane::ui
