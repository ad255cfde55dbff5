#pragma once

// An inherited change reaches a whole subtree inside one call, and every object on the way may
// react to several properties at once (a theme switch restyles, rebinds and recolours each
// element). Work an object would otherwise repeat per property waits in a cascade: it is noted
// once and runs when the outermost inherited change on this thread has returned.

#include <vector>

namespace orvane::ui {

class Kaskade {
public:
    explicit Kaskade(bool an = true) : an_(an) {
        if (an_) ++tiefe_;
    }
    ~Kaskade() {
        if (an_ && --tiefe_ == 0 && !danach_.empty()) beende();
    }
    Kaskade(const Kaskade&) = delete;
    Kaskade& operator=(const Kaskade&) = delete;

    static bool Laeuft() { return tiefe_ > 0; }
    // Runs `f` once when the outermost cascade ends; `f` must not throw. A caller registers once
    // per cascade (it keeps its own note of having done so).
    static void Danach(void (*f)()) { danach_.push_back(f); }

private:
    static void beende();

    bool an_;
    static inline thread_local int tiefe_ = 0;
    static inline thread_local std::vector<void (*)()> danach_;
};

}  // namespace orvane::ui
