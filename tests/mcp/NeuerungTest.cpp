/*
 * Tests a notice that a tool's answer carries once after a watched time stamp has changed. The
 * stamp comes from a callback and the time from a clock the test advances itself, so the
 * one-minute interval is crossed without sleeping. Neuerung::Mit wraps a list of tools, and each
 * call of a wrapped Lauf runs the tool and then, if one is due, the check.
 */
#include "mcp/Neuerung.h"

#include <gtest/gtest.h>

#include "tests/attrappen/TempOrdner.h"
#include "plattform/Datei.h"

namespace orvane::mcp {
namespace {

using namespace std::chrono_literals;

// A clock moved by hand.
class Handuhr : public plattform::Uhr {
public:
    plattform::DatumZeit Jetzt() const override { return plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now()); }
    std::chrono::steady_clock::time_point Monoton() const override { return jetzt; }
    // Returns at once and only advances the clock, so waiting code costs the test no real time.
    bool Warte(std::chrono::steady_clock::duration spanne, std::stop_token) override {
        jetzt += spanne;
        return true;
    }
    std::chrono::steady_clock::time_point jetzt{};
};

Werkzeug Antwort() {
    return {.Name = "lage", .Lauf = [](const plattform::JsonWert&, std::stop_token) { return std::string("Lage"); }};
}

TEST(Neuerung, GibtDenHinweisEinmalNachEinerMinuteSeitDerLetztenPruefung) {
    Handuhr uhr;
    const auto t0 = std::chrono::system_clock::time_point{} + 1000h;
    Neuerung::Stempel stempel = t0;
    auto neuerung = std::make_shared<Neuerung>([&] { return stempel; }, uhr);
    const auto werkzeuge = Neuerung::Mit(neuerung, {Antwort()});
    auto rufe = [&] { return werkzeuge[0].Lauf(plattform::JsonWert::object(), {}); };

    EXPECT_EQ(rufe(), "Lage");  // the first call checks, nothing changed
    stempel = t0 - 5s;          // an older time is a change too
    uhr.jetzt += 59s;
    EXPECT_EQ(rufe(), "Lage");  // 59 s after the last check: not looked at
    uhr.jetzt += 1s;
    // Exactly 60 s after the first call is enough. The call at 59 s did not restart the interval,
    // or this one would come too early.
    EXPECT_EQ(rufe(), "Lage" + std::string(Neuerung::HinweisText));
    uhr.jetzt += 120s;
    // The stamp still differs from the start stamp and a check is due again, but the notice was
    // already given.
    EXPECT_EQ(rufe(), "Lage");
    EXPECT_TRUE(Neuerung::HinweisText.starts_with("\n\nHinweis: Auf diesem Rechner"));
}

TEST(Neuerung, OhneStartstempelNie) {
    Handuhr uhr;
    Neuerung::Stempel stempel;
    Neuerung neuerung([&] { return stempel; }, uhr);
    stempel = std::chrono::system_clock::now();
    // Construction saw no stamp, so there is nothing to compare with, and one that appears later
    // is no change. Steps of 61 s carry every later call past the interval.
    for (int i = 0; i < 3; ++i, uhr.jetzt += 61s) EXPECT_EQ(neuerung.Hinweis(), "");
}

TEST(Neuerung, StempelEinerDatei) {
    attrappen::TempOrdner ordner;
    const auto datei = ordner.Schreibe("programm", "x");
    // Whole hours, so the comparison also holds on a file system that stores coarser times than
    // system_clock.
    const auto zeit = std::chrono::system_clock::time_point{} + 500000h;
    plattform::Datei::SetzeLetzteAenderung(datei, zeit);
    EXPECT_EQ(Neuerung::StempelVon(datei), zeit);
    EXPECT_FALSE(Neuerung::StempelVon(ordner / "fehlt"));
    // A folder has a modification time too, but gives no stamp.
    EXPECT_FALSE(Neuerung::StempelVon(ordner.Pfad()));
}

TEST(Neuerung, FehlerDesWerkzeugsGehtOhneHinweisDurch) {
    Handuhr uhr;
    int pruefungen = 0;
    auto neuerung = std::make_shared<Neuerung>(
        [&]() -> Neuerung::Stempel {
            ++pruefungen;
            return std::chrono::system_clock::now();
        },
        uhr);
    Werkzeug kaputt{.Name = "k", .ImmerGeladen = true, };
    kaputt.Lauf = [](const plattform::JsonWert&, std::stop_token) -> std::string { throw std::runtime_error("kaputt"); };
    const auto w = Neuerung::Mit(neuerung, {kaputt});
    EXPECT_TRUE(w[0].ImmerGeladen);
    EXPECT_THROW(w[0].Lauf(plattform::JsonWert::object(), {}), std::runtime_error);
    // The exception leaves the wrapped call before the stamp is looked at again.
    EXPECT_EQ(pruefungen, 1);  // only the start stamp
}

}  // namespace
}  // namespace orvane::mcp
