#include "helfer/ki/Zeitfrist.h"

#include <condition_variable>
#include <functional>
#include <mutex>

namespace orvane::helfer {

Zeitfrist::Zeitfrist(std::stop_token aussen, std::chrono::milliseconds frist)
    : verbindung_(std::move(aussen), std::function<void()>([this] { quelle_.request_stop(); })) {
    faden_ = std::jthread([this, frist](std::stop_token eigen) {
        std::mutex mutex;
        std::condition_variable_any signal;
        std::unique_lock sperre(mutex);
        signal.wait_for(sperre, eigen, frist, [] { return false; });
        if (eigen.stop_requested()) return;
        abgelaufen_.store(true);
        quelle_.request_stop();
    });
}

Zeitfrist::~Zeitfrist() {
    faden_.request_stop();
    faden_.join();
}

}  // namespace orvane::helfer
