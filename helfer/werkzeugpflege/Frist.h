#pragma once

// A time limit linked to a caller's token: `Token` is cancelled when the caller cancels or when
// the limit runs out, and `Abgelaufen` tells the two apart, so that a run out limit becomes the
// caller's own German message while a cancelled caller passes through unchanged.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "plattform/Uhr.h"

namespace orvane::helfer {

class Frist {
public:
    Frist(std::stop_token aussen, std::chrono::steady_clock::duration dauer);
    // The limit measured by the given clock's waits (tests run it without sleeping).
    Frist(std::stop_token aussen, std::chrono::steady_clock::duration dauer, plattform::Uhr& uhr);
    ~Frist();
    Frist(const Frist&) = delete;
    Frist& operator=(const Frist&) = delete;

    std::stop_token Token() const { return quelle_.get_token(); }
    // The limit struck (and not the caller).
    bool Abgelaufen() const { return abgelaufen_.load(); }

private:
    std::stop_source quelle_;
    std::atomic<bool> abgelaufen_{false};
    std::optional<std::stop_callback<std::function<void()>>> weiter_;
    std::mutex mutex_;
    std::condition_variable_any wecker_;
    std::jthread waechter_;
};

}  // namespace orvane::helfer
