#include "ui/kern/Faden.h"

#include <atomic>

namespace orvane::ui {

int Faden::Nummer() {
    static std::atomic<int> naechste{1};
    thread_local const int nummer = naechste.fetch_add(1);
    return nummer;
}

}  // namespace orvane::ui
