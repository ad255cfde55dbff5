#include "ui/kern/Kaskade.h"

namespace orvane::ui {

void Kaskade::beende() {
    // A step may note more work (or run a cascade of its own, which ends inside this loop).
    while (!danach_.empty()) {
        auto liste = std::move(danach_);
        danach_.clear();
        for (auto f : liste) f();
    }
}

}  // namespace orvane::ui
