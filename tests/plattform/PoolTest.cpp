#include "plattform/Pool.h"

#include "plattform/Fehler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <set>
#include <thread>

namespace orvane::plattform {
namespace {

using namespace std::chrono_literals;

TEST(Pool, RunsTasksInParallel) {
    Pool pool(4);
    EXPECT_EQ(pool.Groesse(), 4u);
    // Each task waits until all four have started: this only completes when they run at once.
    std::latch alle(4);
    std::vector<std::future<bool>> zukuenfte;
    for (int i = 0; i < 4; ++i) {
        zukuenfte.push_back(pool.Reihe([&alle] {
            alle.count_down();
            for (auto bis = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < bis;)
                if (alle.try_wait()) return true;
            return false;
        }));
    }
    for (auto& zukunft : zukuenfte) EXPECT_TRUE(zukunft.get());
}

// Workers start only when a task finds none free: tasks given one after another share a worker
// (a second one at most, when a task comes before the first worker is back from the last).
TEST(Pool, ReusesAFreeWorkerBeforeStartingAnother) {
    Pool pool(8);
    std::set<std::thread::id> arbeiter;
    for (int i = 0; i < 20; ++i) {
        arbeiter.insert(pool.Reihe([] { return std::this_thread::get_id(); }).get());
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_LE(arbeiter.size(), 2u);
}

TEST(Pool, DeliversResultsAndExceptionsThroughTheFuture) {
    Pool pool(2);
    auto fehler = pool.Reihe([]() -> int { throw FormatFehler("Keine Zahl."); });
    try {
        fehler.get();
        ADD_FAILURE() << "no error";
    } catch (const FormatFehler& f) {
        EXPECT_STREQ(f.Meldung(), "Keine Zahl.");
    }
    // Move-only tasks and results; the pool goes on after a failed task.
    auto wert = std::make_unique<int>(41);
    auto ergebnis = pool.Reihe([w = std::move(wert)] { return std::make_unique<int>(*w + 1); });
    EXPECT_EQ(*ergebnis.get(), 42);
    std::atomic<bool> gelaufen{false};
    pool.Reihe([&] { gelaufen = true; }).get();
    EXPECT_TRUE(gelaufen);
}

TEST(Pool, ShutdownFinishesQueuedWorkThenRefusesNew) {
    Pool pool(1);
    std::atomic<int> zaehler{0};
    pool.Reihe([] { std::this_thread::sleep_for(50ms); });
    std::vector<std::future<void>> zukuenfte;
    for (int i = 0; i < 100; ++i) zukuenfte.push_back(pool.Reihe([&] { ++zaehler; }));
    pool.Beende();
    EXPECT_EQ(zaehler, 100);
    for (auto& zukunft : zukuenfte) EXPECT_EQ(zukunft.wait_for(0s), std::future_status::ready);
    EXPECT_THROW(pool.Reihe([] {}), ObjektEntsorgt);
    pool.Beende();
}

// The end of the pool stops what watches its stop, so it does not wait out a long call.
TEST(Pool, ShutdownStopsTasksThatWatchTheHalt) {
    Pool pool(2);
    EXPECT_FALSE(pool.Halt().stop_requested());
    std::latch laeuft(1);
    auto lang = pool.Reihe([&] {
        laeuft.count_down();
        const auto halt = pool.Halt();
        for (auto bis = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < bis;)
            if (halt.stop_requested()) return true;
        return false;
    });
    laeuft.wait();
    const auto vorher = std::chrono::steady_clock::now();
    pool.Beende();
    EXPECT_LT(std::chrono::steady_clock::now() - vorher, 5s);
    EXPECT_TRUE(lang.get());
    EXPECT_TRUE(pool.Halt().stop_requested());
}

TEST(Pool, SharedInstanceIsOneAndLarge) {
    EXPECT_EQ(&Pool::Geteilt(), &Pool::Geteilt());
    EXPECT_GE(Pool::Geteilt().Groesse(), 8u);
    EXPECT_EQ(Pool::Geteilt().Reihe([] { return 7; }).get(), 7);
}

}  // namespace
}  // namespace orvane::plattform
