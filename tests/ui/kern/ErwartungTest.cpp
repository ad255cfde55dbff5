/*
 * Checks how an Erwartung hands a result, an error or an abort to its continuation. AufUiThread
 * gives a step its own thread and dispatcher, then keeps running queued work until the
 * continuation sets the shared flag. The steps register and trigger; the continuations run later
 * in that loop, after the step has returned. The last test does without the helper, because its
 * dispatcher has to end before the answer comes.
 */
#include "ui/kern/Erwartung.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ui/kern/Dispatcher.h"
#include "ui/kern/Faden.h"

namespace orvane::ui {
namespace {

// Runs `schritt` on a fresh UI thread with its own dispatcher, then passes until `fertig`.
template <class F>
void AufUiThread(F schritt) {
    std::thread([&] {
        auto d = Dispatcher::Erzeuge();
        std::atomic<bool> fertig{false};
        schritt(fertig);
        const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The ten second limit turns a continuation that never comes into a failed expectation
        // instead of a hang.
        while (!fertig && std::chrono::steady_clock::now() < frist) {
            if (d->Abarbeiten() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(fertig);
        d->Dispose();
    }).join();
}

TEST(ErwartungTest, FehlerImHintergrundErreichtDieFortsetzungAufDemUiThread) {
    AufUiThread([](std::atomic<bool>& fertig) {
        const int ui = Faden::Nummer();
        auto e = ImHintergrund([](std::stop_token) -> int { throw plattform::FormatFehler("Kein Format."); });
        // ui is copied because the step's locals are gone when the continuation runs.
        e.Dann([&, ui](const Erwartung<int>& r) {
            EXPECT_EQ(Faden::Nummer(), ui);
            EXPECT_THROW(r.Wert(), plattform::FormatFehler);
            EXPECT_FALSE(r.IstAbgebrochen());
            fertig = true;
        });
    });
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

TEST(ErwartungTest, AbbrechenEndetDurchDasToken) {
    AufUiThread([](std::atomic<bool>& fertig) {
        auto e = ImHintergrund([](std::stop_token halt) {
            while (!halt.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // This error type ends up as IstAbgebrochen, unlike the FormatFehler above, which
            // leaves it false.
            throw plattform::AbbruchFehler();
        });
        e.Dann([&](const Erwartung<std::monostate>& r) {
            EXPECT_TRUE(r.IstAbgebrochen());
            EXPECT_THROW(r.Wert(), plattform::AbbruchFehler);
            fertig = true;
        });
        e.Abbrechen();
    });
}

TEST(ErwartungTest, FortsetzungNieInlineUndErsteAntwortGewinnt) {
    AufUiThread([](std::atomic<bool>& fertig) {
        Zusage<int> z;
        EXPECT_TRUE(z.SetzeWert(7));
        // The first answer sticks: the later abort is refused with false and the value stays 7.
        EXPECT_FALSE(z.SetzeAbgebrochen());
        bool lief = false;
        z.GibErwartung().Dann([&](const Erwartung<int>& r) {
            EXPECT_EQ(r.Wert(), 7);
            lief = true;
            fertig = true;
        });
        EXPECT_FALSE(lief);  // already finished, still queued
    });
}

TEST(ErwartungTest, BeendeterDispatcherRuftNichtMehr) {
    Zusage<int> z;
    std::thread([&] {
        auto d = Dispatcher::Erzeuge();
        z.GibErwartung().Dann([](const Erwartung<int>&) { ADD_FAILURE() << "ran after the end"; });
        d->Dispose();
    }).join();
    // The answer is still accepted, though the dispatcher that would have run the continuation has
    // ended.
    EXPECT_TRUE(z.SetzeWert(1));
    EXPECT_THROW(Erwartung<int>().Dann([](const Erwartung<int>&) {}), plattform::UngueltigeOperation);
}

}  // namespace
}  // namespace orvane::ui
