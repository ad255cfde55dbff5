#pragma once

// A stop token for work with a time limit: requested when the outer token is, or once the limit
// has passed, whichever comes first. `Abgelaufen` tells the two apart afterwards.

#include <atomic>
#include <functional>
#include <chrono>
#include <stop_token>
#include <thread>

namespace orvane::helfer {

class Zeitfrist {
public:
    Zeitfrist(std::stop_token aussen, std::chrono::milliseconds frist);
    // Ends the timer.
    ~Zeitfrist();
    Zeitfrist(const Zeitfrist&) = delete;
    Zeitfrist& operator=(const Zeitfrist&) = delete;

    std::stop_source& Quelle() { return quelle_; }
    std::stop_token Token() const { return quelle_.get_token(); }
    bool Abgelaufen() const { return abgelaufen_.load(); }

private:
    std::stop_source quelle_;
    std::stop_callback<std::function<void()>> verbindung_;
    std::atomic<bool> abgelaufen_{false};
    std::jthread faden_;
};

}  // namespace orvane::helfer
