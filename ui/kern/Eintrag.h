#pragma once

#include <functional>
#include <memory>
#include <ostream>

#include "ui/kern/Rueckruf.h"

namespace orvane::ui {

// The callback of queued work and of posting-context deliveries: takes one object.
using Arbeit = Rueckruf<void(const std::shared_ptr<void>&)>;

// One queued piece of work; exactly one of `Arbeit` and `Rueckruf` is set.
struct Eintrag {
    ::orvane::ui::Arbeit Arbeit = nullptr;
    ::orvane::ui::Arbeit Rueckruf = nullptr;
    std::shared_ptr<void> Zustand = nullptr;

    friend bool operator==(const Eintrag&, const Eintrag&) = default;
};

inline std::ostream& operator<<(std::ostream& aus, const Eintrag& e) {
    auto zeiger = [&](const void* p) -> std::ostream& { return p ? aus << p : aus; };
    aus << "Eintrag { Arbeit = ";
    zeiger(e.Arbeit.get()) << ", Rueckruf = ";
    zeiger(e.Rueckruf.get()) << ", Zustand = ";
    zeiger(e.Zustand.get()) << " }";
    return aus;
}

}  // namespace orvane::ui
