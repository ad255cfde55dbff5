#include "plattform/Abschaltsignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stop_token>
#include <thread>

namespace orvane::plattform {
namespace {

using namespace std::chrono_literals;

// A stop from inside the program wakes the wait, however it lies against the wait's start; the
// wake-up is no shutdown signal.
TEST(Abschaltsignal, AStopFromInsideEndsTheWait) {
    for (auto verzug : {0ms, 1ms, 50ms}) {
        std::stop_source quelle;
        std::jthread stopper([&] {
            std::this_thread::sleep_for(verzug);
            quelle.request_stop();
        });
        EXPECT_EQ(Abschaltsignal::Warte(quelle.get_token()), 0) << verzug.count();
    }
    std::stop_source frueh;
    frueh.request_stop();
    EXPECT_EQ(Abschaltsignal::Warte(frueh.get_token()), 0);
}

}  // namespace
}  // namespace orvane::plattform
