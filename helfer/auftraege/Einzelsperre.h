#pragma once

// A lock with one holder that any thread may release (a semaphore with one permit): the executor's
// one-order lock and its repository locks. Waiting observes a stop token; a stop while waiting
// raises AbbruchFehler.

#include <atomic>
#include <semaphore>
#include <stop_token>

namespace orvane::helfer {

class Einzelsperre {
public:
    Einzelsperre() = default;
    Einzelsperre(const Einzelsperre&) = delete;
    Einzelsperre& operator=(const Einzelsperre&) = delete;

    // Takes the lock when it is free, at once; false when it is held.
    bool Versuche();
    // Waits for the lock without a time limit until `stop` is requested (then AbbruchFehler);
    // with the empty token it waits for as long as it takes.
    void Nimm(std::stop_token stop = {});
    void Gib();
    bool Gehalten() const { return gehalten_.load(); }

    // Holds the lock from construction to destruction.
    class Halter {
    public:
        explicit Halter(Einzelsperre& sperre) : sperre_(&sperre) {}
        ~Halter() {
            if (sperre_) sperre_->Gib();
        }
        Halter(const Halter&) = delete;
        Halter& operator=(const Halter&) = delete;

    private:
        Einzelsperre* sperre_;
    };

private:
    std::binary_semaphore frei_{1};
    std::atomic<bool> gehalten_{false};
};

}  // namespace orvane::helfer
