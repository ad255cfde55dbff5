/*
 * Joins two causes of cancellation in one stop source: a callback on the caller's token and a
 * watcher thread that waits out the limit.
 */
#include "helfer/werkzeugpflege/Frist.h"

namespace orvane::helfer {

Frist::Frist(std::stop_token aussen, std::chrono::steady_clock::duration dauer) {
    weiter_.emplace(aussen, std::function<void()>([this] { quelle_.request_stop(); }));
    waechter_ = std::jthread([this, dauer](std::stop_token ende) {
        std::unique_lock sperre(mutex_);
        // The predicate stays false, so a spurious wake-up does not end the wait; only the full
        // duration or the destructor's stop request does.
        if (wecker_.wait_for(sperre, ende, dauer, [] { return false; }) || ende.stop_requested()) return;
        if (quelle_.stop_requested()) return;
        // Set before the stop request, so code woken by the limit already reads Abgelaufen as
        // true.
        abgelaufen_ = true;
        quelle_.request_stop();
    });
}

Frist::Frist(std::stop_token aussen, std::chrono::steady_clock::duration dauer, plattform::Uhr& uhr) {
    weiter_.emplace(aussen, std::function<void()>([this] { quelle_.request_stop(); }));
    waechter_ = std::jthread([this, dauer, &uhr](std::stop_token ende) {
        if (!uhr.Warte(dauer, ende) || ende.stop_requested() || quelle_.stop_requested()) return;
        abgelaufen_ = true;
        quelle_.request_stop();
    });
}

Frist::~Frist() {
    waechter_.request_stop();
    if (waechter_.joinable()) waechter_.join();
    weiter_.reset();
}

}  // namespace orvane::helfer
