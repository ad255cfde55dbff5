#include "helfer/auftraege/Einzelsperre.h"

#include <chrono>

#include "plattform/Fehler.h"

namespace orvane::helfer {

namespace {
// How often a waiter looks at its stop token; the semaphore itself cannot wait for one.
constexpr std::chrono::milliseconds kTakt{20};
}  // namespace

bool Einzelsperre::Versuche() {
    if (!frei_.try_acquire()) return false;
    gehalten_.store(true);
    return true;
}

void Einzelsperre::Nimm(std::stop_token stop) {
    while (!frei_.try_acquire_for(kTakt))
        if (stop.stop_requested()) throw plattform::AbbruchFehler();
    gehalten_.store(true);
}

void Einzelsperre::Gib() {
    gehalten_.store(false);
    frei_.release();
}

}  // namespace orvane::helfer
