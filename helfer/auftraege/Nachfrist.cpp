#include "helfer/auftraege/Nachfrist.h"

#include <condition_variable>
#include <mutex>

namespace orvane::helfer {

Nachfrist::Nachfrist(std::stop_token aussen, std::chrono::milliseconds frist) {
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
}

Nachfrist::~Nachfrist() {
    faden_.request_stop();
    faden_.join();
}

}  // namespace orvane::helfer
