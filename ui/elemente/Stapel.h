#pragma once

// A growable array of walk frames with a height, kept per thread by each tree walk so that deep
// trees are walked without recursion. A walk records the height at its start and pops back to it
// when it ends (also by an exception, through `Stapelmarke`).

#include <cstddef>
#include <memory>
#include <vector>

namespace orvane::ui {

template <class Rahmen>
class Stapel {
public:
    explicit Stapel(std::size_t anfang = 64) : rahmen_(anfang) {}

    // The index of a new top frame, in its initial state; doubles the array when it is full.
    // Frames above the height are always in that state (made so, or reset by Pop), so a new one
    // needs no clearing.
    std::size_t Neu() {
        if (hoehe_ == rahmen_.size()) rahmen_.resize(rahmen_.empty() ? 64 : rahmen_.size() * 2);
        return hoehe_++;
    }
    Rahmen& operator[](std::size_t i) { return rahmen_[i]; }
    std::size_t Hoehe() const { return hoehe_; }
    // Takes the top frame off and puts it back in its initial state, rebuilt in place (assigning
    // a fresh frame would build and copy a temporary first). Frames are plain records of values,
    // pointers and snapshots, whose construction does not throw.
    void Pop() {
        Rahmen& r = rahmen_[--hoehe_];
        std::destroy_at(&r);
        std::construct_at(&r);
    }

private:
    std::vector<Rahmen> rahmen_;
    std::size_t hoehe_ = 0;
};

}  // namespace orvane::ui
