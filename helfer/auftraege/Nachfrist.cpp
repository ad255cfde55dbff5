#include "helfer/auftraege/Nachfrist.h"

#include <condition_variable>
#include <mutex>
#include <system_error>

namespace orvane::helfer {

Nachfrist::Nachfrist(std::stop_token aussen, std::chrono::milliseconds frist) {
    try {
        faden_ = std::jthread([quelle = quelle_, aussen = std::move(aussen), frist](std::stop_token eigen) mutable {
            std::mutex mutex;
            std::condition_variable_any signal;
            std::stop_callback wecker(aussen, [&] {
                std::lock_guard sperre(mutex);
                signal.notify_all();
            });
            std::unique_lock sperre(mutex);
            if (!signal.wait(sperre, eigen, [&] { return aussen.stop_requested(); })) return;
            signal.wait_for(sperre, eigen, frist, [] { return false; });
            if (!eigen.stop_requested()) quelle.request_stop();
        });
    } catch (const std::system_error&) {
        // No thread to spare (a process limit): the last reports go out without the timer,
        // bounded by the service client's own time limits, rather than not at all.
    }
}

Nachfrist::~Nachfrist() {
    if (!faden_.joinable()) return;
    faden_.request_stop();
    faden_.join();
}

}  // namespace orvane::helfer
