#pragma once

// A handler list that any thread may add to or remove from without a lock: the list is replaced
// as a whole with compare-and-swap, and a raise walks the list it read.

#include <atomic>
#include <memory>
#include <vector>

#include "ui/kern/Rueckruf.h"

namespace orvane::ui {

template <class Signatur>
class Ereignisliste {
public:
    using Handler = Rueckruf<Signatur>;
    using Liste = std::shared_ptr<const std::vector<Handler>>;

    void Hinzu(const Handler& h) {
        if (!h) return;
        aendere([&](std::vector<Handler>& v) { v.push_back(h); return true; });
    }
    void Entferne(const Handler& h) {
        aendere([&](std::vector<Handler>& v) {
            for (auto it = v.rbegin(); it != v.rend(); ++it)
                if (*it == h) {
                    v.erase(std::next(it).base());
                    return true;
                }
            return false;
        });
    }
    Liste Stand() const { return liste_.load(std::memory_order_acquire); }
    // Calls every handler of the list as it stands now, in order; a handler's failure ends the
    // raise.
    template <class... A>
    void Rufe(A&&... argumente) const {
        const auto l = Stand();
        if (!l) return;
        for (const auto& h : *l) (*h)(argumente...);
    }
    bool Leer() const {
        const auto l = Stand();
        return !l || l->empty();
    }

private:
    template <class F>
    void aendere(F f) {
        Liste alt = liste_.load(std::memory_order_acquire);
        for (;;) {
            auto neu = std::make_shared<std::vector<Handler>>(alt ? *alt : std::vector<Handler>{});
            if (!f(*neu)) return;
            Liste fest = std::move(neu);
            if (liste_.compare_exchange_weak(alt, fest, std::memory_order_acq_rel)) return;
        }
    }
    std::atomic<Liste> liste_;
};

}  // namespace orvane::ui
