#include "ui/elemente/Bildfolgen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

using namespace std::chrono_literals;

std::shared_ptr<BitmapSource> Bild() { return BitmapSource::Create(1, 1, {0xFF000000u}, 96, 96); }

TEST(BildfolgenTest, RahmenZeitenSchleifenUndWecker) {
    std::thread([] {
        auto dispatcher = Dispatcher::Erzeuge();
        std::int64_t jetzt = 1000;
        auto alteUhr = Bildfolgen::Uhr();
        Bildfolgen::Uhr() = [&] { return jetzt; };
        auto a = Bild(), b = Bild();
        const std::vector<BitmapFrame> rahmen{{a, 100ms}, {b, 50ms}};
        auto zweimal = BitmapSource::CreateAnimated(&rahmen, 2);
        auto immer = BitmapSource::CreateAnimated(&rahmen, 0);
        test::Knoten v;
        auto& f = v.Bildfolgen_();
        auto zeige = [&](std::int64_t t, const std::shared_ptr<BitmapSource>& bild) {
            jetzt = 1000 + t;
            f.Beginne();
            auto gewaehlt = v.Waehle(bild);
            f.Beende();
            return gewaehlt;
        };
        EXPECT_EQ(zeige(0, zweimal), a);
        EXPECT_EQ(zeige(120, zweimal), b);
        EXPECT_EQ(f.NaechsterWechsel(), 30);
        ASSERT_TRUE(f.Zeitgeber());
        EXPECT_TRUE(f.Zeitgeber()->IsEnabled());
        EXPECT_EQ(f.Zeitgeber()->Interval(), 30 * 10'000);
        EXPECT_EQ(zeige(310, zweimal), b);  // two loops ended at 300: stays on the last frame
        EXPECT_FALSE(f.Zeitgeber()->IsEnabled());
        EXPECT_EQ(zeige(310, immer), a);  // first drawn now: starts at its first frame
        EXPECT_EQ(zeige(310 + 160, immer), a);  // 160 mod 150 = 10
        // Not drawn in a recording: forgotten, so it starts again when drawn later.
        zeige(500, zweimal);
        EXPECT_EQ(zeige(600, immer), a);
        Bildfolgen::Uhr() = alteUhr;
        dispatcher->Dispose();
    }).join();
    EXPECT_EQ(Bildfolgen::Dauer(plattform::Dauer::AusTicks(2'000)), 1);  // 0.2 ms counts as 1 ms
    EXPECT_EQ(Bildfolgen::Dauer(plattform::Dauer(std::chrono::microseconds(100'100))), 101);
}

TEST(BildfolgenTest, OhneDispatcherUnanimiert) {
    std::thread([] {
        const std::vector<BitmapFrame> rahmen{{Bild(), 100ms}, {Bild(), 50ms}};
        auto bild = BitmapSource::CreateAnimated(&rahmen, 0);
        test::Knoten v;
        EXPECT_EQ(v.Waehle(bild), bild);
    }).join();
}

}  // namespace
}  // namespace orvane::ui
