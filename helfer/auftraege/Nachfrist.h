#pragma once

// A stop token for the last reports of a run that must go out even when the helper stops: it is
// requested only a grace period after the outer token, so an order does not stay "running" at the
// service because the helper was shut down in the middle of it, and a shutdown still cannot hang
// on an upload that never ends. Where no thread can be started, the token is never requested and
// the service client's time limits bound the reports.

#include <chrono>
#include <stop_token>
#include <thread>

namespace orvane::helfer {

class Nachfrist {
public:
    Nachfrist(std::stop_token aussen, std::chrono::milliseconds frist);
    // Ends the timer; the token is not requested by it any more.
    ~Nachfrist();
    Nachfrist(const Nachfrist&) = delete;
    Nachfrist& operator=(const Nachfrist&) = delete;

    std::stop_token Token() const { return quelle_.get_token(); }

private:
    std::stop_source quelle_;
    std::jthread faden_;
};

}  // namespace orvane::helfer
