#include "helfer/Schlafwaechter.h"

#include <gtest/gtest.h>

#include "helfer/LogindRuhesperre.h"
#include "helfer/Wachhalter.h"
#include "plattform/Fehler.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {

namespace {
using namespace std::chrono_literals;
using plattform::Dauer;

class MeldungenAttrappe final : public kunde::IDienst {
public:
    std::vector<modell::Schlafmeldung> Meldungen;
    bool Werfen = false;
    bool SchlafAsync(const modell::Schlafmeldung& meldung, std::stop_token) override {
        Meldungen.push_back(meldung);
        if (Werfen) throw plattform::HttpFehler("Dienst weg");
        return true;
    }
};

struct SchlafFixtur : ::testing::Test {
    TestUhr uhr;
    std::shared_ptr<MeldungenAttrappe> dienst = std::make_shared<MeldungenAttrappe>();
    std::vector<std::string> fehler;
    Schlafwaechter waechter{dienst, "pc1", &uhr, [this](std::string_view z) { fehler.emplace_back(z); }};

    // Time passes while the computer is awake; the wall clock stays where the test set it.
    void Vor(std::chrono::steady_clock::duration d) { uhr.Vergehe(d); }
};

}  // namespace

TEST_F(SchlafFixtur, GapOfMoreThanAMinuteIsAWake) {
    waechter.Tick();
    for (int i = 0; i < 5; ++i) {
        Vor(2s);
        waechter.Tick();
    }
    EXPECT_TRUE(dienst->Meldungen.empty());
    EXPECT_TRUE(waechter.NimmtAuftraege());

    // Exactly 60 s is no gap.
    uhr.Schlafe(60s);
    waechter.Tick();
    EXPECT_TRUE(dienst->Meldungen.empty());

    uhr.Schlafe(61s);
    waechter.Tick();
    ASSERT_EQ(dienst->Meldungen.size(), 1u);
    EXPECT_EQ(dienst->Meldungen[0], (modell::Schlafmeldung{.Rechner = "pc1", .Schlaeft = false, .GeschlafenSekunden = 61}));
    EXPECT_FALSE(waechter.Schlaeft());
    // No orders for 90 seconds.
    Vor(89s);
    EXPECT_FALSE(waechter.NimmtAuftraege());
    Vor(1s);
    EXPECT_TRUE(waechter.NimmtAuftraege());
}

// A tick gap always starts at the last wake at the earliest, so a second wake 30 s after one comes
// only through the wake handling itself.
TEST_F(SchlafFixtur, SecondWakeWithinAMinuteIsNotReportedNorRenewed) {
    waechter.Tick();
    uhr.Schlafe(61s);
    waechter.Tick();
    Vor(30s);
    waechter.AufwachenAsync(true, 70s);
    EXPECT_EQ(dienst->Meldungen.size(), 1u);
    // The hold still ends 90 s after the first wake.
    Vor(60s);
    EXPECT_TRUE(waechter.NimmtAuftraege());
}

TEST_F(SchlafFixtur, SleptTimeIsClampedAndFailuresAreOnlyWritten) {
    dienst->Werfen = true;
    waechter.Tick();
    uhr.Schlafe(std::chrono::hours(24 * 730));
    waechter.Tick();
    ASSERT_EQ(dienst->Meldungen.size(), 1u);
    EXPECT_EQ(dienst->Meldungen[0].GeschlafenSekunden, 31'536'000);
    EXPECT_EQ(fehler, std::vector<std::string>{"Schlaf melden: Dienst weg"});
    EXPECT_FALSE(waechter.NimmtAuftraege());
    EXPECT_THROW(Schlafmelder::Starten(nullptr), plattform::ArgumentFehler);
    EXPECT_NO_THROW(Schlafmelder::Starten(&waechter));
}

// The wall clock is set by hand, by a time service, or jumps by an hour when a dual-boot
// computer's hardware clock runs in local time: neither direction is a sleep, and neither holds
// orders or the next wake report back.
TEST_F(SchlafFixtur, WallClockStepsNeitherWakeNorHold) {
    struct Fall {
        const char* name;
        std::vector<Dauer> schritte;
    };
    const std::vector<Fall> faelle{
        {"vor", {Dauer(2min)}},
        {"zurück", {-Dauer(1h)}},
        {"vor und zurück", {Dauer(2min), -Dauer(1h)}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        TestUhr uhr;
        auto dienst = std::make_shared<MeldungenAttrappe>();
        Schlafwaechter waechter{dienst, "pc1", &uhr, [](std::string_view) {}};
        waechter.Tick();
        for (auto schritt : fall.schritte) {
            uhr.Vergehe(2s);
            uhr.Setze(uhr.Jetzt() + schritt);
            waechter.Tick();
            EXPECT_TRUE(waechter.NimmtAuftraege());
        }
        EXPECT_TRUE(dienst->Meldungen.empty());
    }

    // A step back right after a wake: the hold still ends 90 s after the wake, and a sleep a
    // minute later is reported.
    waechter.Tick();
    uhr.Schlafe(61s);
    waechter.Tick();
    uhr.Setze(uhr.Jetzt() - Dauer(1h));
    for (int i = 0; i < 44; ++i) {
        Vor(2s);
        waechter.Tick();
    }
    EXPECT_FALSE(waechter.NimmtAuftraege());
    Vor(2s);
    waechter.Tick();
    EXPECT_TRUE(waechter.NimmtAuftraege());
    uhr.Schlafe(120s);
    waechter.Tick();
    ASSERT_EQ(dienst->Meldungen.size(), 2u);
    EXPECT_EQ(dienst->Meldungen[1].GeschlafenSekunden, 120);
    EXPECT_TRUE(fehler.empty());
}

namespace {

// Records what the keep-awake logic asks of logind.
struct LogindProtokoll {
    bool Da = true;
    int Genommen = 0;
    int Freigegeben = 0;
    std::vector<std::string> Aufrufe;
};

class LogindAttrappe final : public Logind {
public:
    explicit LogindAttrappe(std::shared_ptr<LogindProtokoll> p) : p_(std::move(p)) {}
    bool Verfuegbar() override { return p_->Da; }
    std::unique_ptr<Sperre> Sperren(const std::string& was, const std::string& wer, const std::string&,
                                    const std::string& modus) override {
        p_->Aufrufe.push_back(was + "|" + modus + "|" + wer);
        ++p_->Genommen;
        struct S final : Sperre {
            std::shared_ptr<LogindProtokoll> P;
            ~S() override { ++P->Freigegeben; }
        };
        auto s = std::make_unique<S>();
        s->P = p_;
        return s;
    }

private:
    std::shared_ptr<LogindProtokoll> p_;
};

}  // namespace

TEST(Wachhalter, HoldsUntilTheDeadlineOfTheLastAnswer) {
    auto protokoll = std::make_shared<LogindProtokoll>();
    std::int64_t ms = 5'000'000;
    std::vector<std::optional<std::int32_t>> antworten{600};
    std::size_t gefragt = 0;
    Wachhalter halter(
        [&](std::stop_token) -> std::optional<std::int32_t> {
            auto a = antworten[std::min(gefragt, antworten.size() - 1)];
            ++gefragt;
            if (!a) throw plattform::HttpFehler("weg");
            return a;
        },
        std::make_unique<LogindRuhesperre>(std::make_unique<LogindAttrappe>(protokoll)), [&] { return ms; });

    halter.Tick();
    EXPECT_EQ(protokoll->Genommen, 0);
    halter.AbfragenAsync({});
    // Held on every tick for 10 minutes; logind's lock is taken once.
    for (int i = 0; i < 299; ++i) {
        halter.Tick();
        ms += 2000;
    }
    EXPECT_EQ(protokoll->Genommen, 1);
    EXPECT_EQ(protokoll->Freigegeben, 0);
    EXPECT_EQ(protokoll->Aufrufe, std::vector<std::string>{"sleep:idle|block|Steuerhof-Helfer"});
    // The service is unreachable now: the deadline still runs out on time.
    antworten = {std::nullopt};
    halter.AbfragenAsync({});
    ms += 2000;  // 600 s after the answer
    halter.Tick();
    EXPECT_EQ(protokoll->Freigegeben, 1);

    // A new 600, then 0: released at the next tick.
    antworten = {600};
    halter.AbfragenAsync({});
    halter.Tick();
    EXPECT_EQ(protokoll->Genommen, 2);
    antworten = {0};
    halter.AbfragenAsync({});
    halter.Tick();
    EXPECT_EQ(protokoll->Freigegeben, 2);

    // Dispose ends a hold.
    antworten = {60};
    halter.AbfragenAsync({});
    halter.Tick();
    halter.Dispose();
    EXPECT_EQ(protokoll->Freigegeben, 3);
    halter.Tick();
    EXPECT_EQ(protokoll->Genommen, 3);
}

TEST(Wachhalter, CancellationIsPassedOnAndNoLogindMeansNothing) {
    auto protokoll = std::make_shared<LogindProtokoll>();
    protokoll->Da = false;
    Wachhalter halter([](std::stop_token) -> std::optional<std::int32_t> { throw plattform::AbbruchFehler(); },
                      std::make_unique<LogindRuhesperre>(std::make_unique<LogindAttrappe>(protokoll)), [] { return 0; });
    EXPECT_THROW(halter.AbfragenAsync({}), plattform::AbbruchFehler);

    LogindRuhesperre ohne(std::make_unique<LogindAttrappe>(protokoll));
    ohne.Halte();
    ohne.Gib();
    EXPECT_EQ(protokoll->Genommen, 0);
}

TEST(Wachhalter, MillisecondClockCountsFromTheSystemStart) {
    auto a = Wachhalter::SeitStart();
    EXPECT_GT(a, 0);
    EXPECT_GE(Wachhalter::SeitStart(), a);
    // The clock that counts through a suspend is never behind the one that stops.
    const auto monoton = plattform::Uhr::System().Monoton();
    EXPECT_GE(plattform::Uhr::System().Durchgehend(), monoton);
}

}  // namespace orvane::helfer
