#pragma once

// The real clock: CLOCK_MONOTONIC milliseconds, one timerfd per dispatcher and one worker thread
// that polls them all and runs the wake-up check of the dispatcher whose timer expired.

#include <map>
#include <mutex>
#include <thread>

#include "ui/kern/Uhr.h"

namespace orvane::ui {

class Systemuhr final : public Uhr {
public:
    Systemuhr();
    ~Systemuhr() override;
    Systemuhr(const Systemuhr&) = delete;
    Systemuhr& operator=(const Systemuhr&) = delete;

    std::int64_t Jetzt() override;
    void WeckeUm(std::int64_t faellig, Dispatcher& dispatcher) override;
    void Loese(Dispatcher& dispatcher) override;

    static std::int64_t Monoton();

private:
    void arbeite(std::stop_token halt);

    int epoll_ = -1;
    int halt_ = -1;  // eventfd that ends the worker's poll
    // Held while a wake-up check runs; Loese takes it so that it waits for a running check.
    std::mutex pruefung_;
    // Guards the table; held only briefly, also under a dispatcher's lock.
    std::mutex tabelle_;
    std::map<Dispatcher*, int> zeitgeber_;
    std::jthread arbeiter_;
};

}  // namespace orvane::ui
