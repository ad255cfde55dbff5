/*
 * Hands out consecutive numbers from one atomic counter shared by threads.
 */
#include "ui/kern/Faden.h"

#include <atomic>

namespace orvane::ui {

int Faden::Neu() {
    static std::atomic<int> naechste{1};
    return naechste.fetch_add(1);
}

}  // namespace orvane::ui
