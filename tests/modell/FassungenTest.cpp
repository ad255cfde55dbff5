/*
 * Checks the text and version helpers behind release reporting: number comparison, trigger words,
 * the hint that the service lags behind its machines, sleep texts and commit recognition. A fixed
 * clock and small builders assemble the state in memory, which static functions then turn into a
 * text or an empty optional. The empty optional means there is nothing to report, so missing or
 * malformed data is expected to give it rather than an error. The tests share constants but no
 * changing state, so their order does not matter.
 */
#include "modell/mcp/Fassungen.h"

#include <gtest/gtest.h>

#include <chrono>

#include "modell/arbeit/Versionsregeln.h"
#include "modell/mcp/Fassungsanstoss.h"
#include "modell/mcp/Schlaftext.h"
#include "modell/ressourcen/FassungsStand.h"

namespace orvane::modell {

using plattform::DatumZeit;

namespace {

// The clock is passed in as a value, which keeps the 15 and 16 minute cases below exact; real time
// would let them drift.
const DatumZeit Jetzt = DatumZeit::Aus(2026, 3, 1, 12, 0);

// Names the machines pc0, pc1 and so on by position. An empty optional in aktiv still produces a
// report, just one without an active version.
FassungsStand MitBerichten(std::optional<std::string> dienst, std::vector<std::optional<std::string>> aktiv) {
    std::vector<FassungsBericht> berichte;
    for (std::size_t i = 0; i < aktiv.size(); ++i)
        berichte.push_back({.Rechner = "pc" + std::to_string(i), .Aktiv = aktiv[i]});
    return FassungsStand{.Berichte = ListeVon(berichte), .Dienst = std::move(dienst)};
}

}  // namespace

TEST(Fassungen, ListenUndVergleich) {
    EXPECT_EQ(Fassungen::Melder(),
              (std::vector<std::string>{"melden-win-x64", "melden-win-arm64", "melden-osx-x64", "melden-osx-arm64",
                                        "melden-linux-x64", "melden-linux-arm64", "melden-win-x64-tgz",
                                        "melden-win-arm64-tgz"}));
    // Parts compare as numbers: 10 beats 9, although the text 2.10 would sort before 2.9.
    EXPECT_GT(Fassungen::Vergleiche("2.10.0.0", "2.9.0.0"), 0);
    EXPECT_EQ(Fassungen::Vergleiche("1.02.3.4", "1.2.3.4"), 0);
    EXPECT_LT(Fassungen::Vergleiche("1.2.3.4", "1.2.3.999999999"), 0);
    // Four parts of at most nine digits are required, so the ten digits of 1234567890 are refused
    // while 999999999 above still compares.
    for (const char* falsch : {"2.10", "1.2.3.4.5", "1.2.3.1234567890", "1.2.3.a", "1..3.4", ""})
        EXPECT_FALSE(Fassungen::Gueltig(falsch)) << falsch;
    EXPECT_FALSE(Fassungen::Gueltig(std::nullopt));
}

TEST(Fassungen, AnstossWoerter) {
    const std::pair<const char*, std::optional<Anstossart>> faelle[] = {
        {" Nur Dringend ", Anstossart::NurDringend}, {"nur-dringend", Anstossart::NurDringend},
        {"DRINGEND", Anstossart::NurDringend},       {"auto", Anstossart::Automatisch},
        {"immer", Anstossart::Automatisch},          {"AUS", Anstossart::Aus},
        {"nie", Anstossart::Aus},                    {"ja", std::nullopt},
    };
    for (const auto& [wort, art] : faelle) EXPECT_EQ(Fassungsanstoss::Art(wort), art) << wort;
    EXPECT_EQ(Fassungsanstoss::Art(std::nullopt), std::nullopt);
    EXPECT_EQ(Fassungsanstoss::Name(Anstossart::Automatisch), "automatisch");
    EXPECT_EQ(Fassungsanstoss::Name(Anstossart::Aus), "aus");
    EXPECT_EQ(Fassungsanstoss::Name(Anstossart::NurDringend), "nur dringend");
    // A value outside the enumeration gets the name of the urgent kind instead of failing.
    EXPECT_EQ(Fassungsanstoss::Name(static_cast<Anstossart>(7)), "nur dringend");
}

TEST(Fassungen, DienstHinweisNurBeiHoehererRechnerfassung) {
    // The hint names the highest valid number above the service's own. The report 2.10 has only
    // two parts and is passed over.
    EXPECT_EQ(FassungsStand::DienstHinweis(MitBerichten("2.9.0.0", {"2.9.0.0", "2.10.0.0", "2.10"})),
              "Der Dienst läuft mit 2.9.0.0, Rechner schon mit 2.10.0.0: auf dem Server das Abbild "
              "zelbor/orvane.steuerhof ziehen (docker-compose pull && docker-compose up -d).");
    EXPECT_EQ(FassungsStand::DienstHinweis(MitBerichten("2.9.0.0", {"2.9.0.0", "2.8.0.0", std::nullopt})), std::nullopt);
    EXPECT_EQ(FassungsStand::DienstHinweis(MitBerichten("2.9.0.0", {"2.10", "99"})), std::nullopt);
    // Without a valid service number there is no basis for a comparison, even when a machine
    // reports 3.0.0.0.
    EXPECT_EQ(FassungsStand::DienstHinweis(MitBerichten("2.9", {"3.0.0.0"})), std::nullopt);
    EXPECT_EQ(FassungsStand::DienstHinweis(MitBerichten(std::nullopt, {"3.0.0.0"})), std::nullopt);
    EXPECT_EQ(FassungsStand::DienstHinweis(FassungsStand{.Dienst = "1.0.0.0"}), std::nullopt);
}

TEST(Fassungen, SchlafTexte) {
    using std::chrono::minutes;
    auto zeile = [](bool schlaeft, int vorMinuten, std::optional<std::int32_t> geschlafen = std::nullopt) {
        return Schlafzeile{.Rechner = "pc1", .Schlaeft = schlaeft, .Seit = Jetzt - minutes(vorMinuten),
                           .GeschlafenSekunden = geschlafen};
    };
    EXPECT_EQ(Schlaftext::Kurz(zeile(true, 5), Jetzt), "schläft seit 5 Min.");
    // 7200 seconds read as 2 hours 0 minutes. The wake notice still appears at minute 15 and is
    // gone at 16.
    EXPECT_EQ(Schlaftext::Kurz(zeile(false, 14, 7200), Jetzt), "wieder wach seit 14 Min. (schlief 2 Std. 0 Min.)");
    EXPECT_EQ(Schlaftext::Kurz(zeile(false, 15), Jetzt), "wieder wach seit 15 Min.");
    EXPECT_EQ(Schlaftext::Kurz(zeile(false, 16, 7200), Jetzt), std::nullopt);
    EXPECT_EQ(Schlaftext::Kurz(std::nullopt, Jetzt), std::nullopt);

    FassungsStand stand{.Schlaf = ListeVon({zeile(true, 5)})};
    // The machine lookup ignores case: PC1 finds the row of pc1.
    EXPECT_EQ(FassungsStand::SchlafText(stand, "PC1", Jetzt), "schläft seit 5 Min.");
    EXPECT_EQ(FassungsStand::SchlafText(stand, "pc2", Jetzt), std::nullopt);
    EXPECT_EQ(FassungsStand::SchlafText(FassungsStand{}, "pc1", Jetzt), std::nullopt);
}

TEST(Fassungen, IstCommit) {
    // A commit is 7 to 64 hexadecimal digits in either case; the g in g1234567 already
    // disqualifies it.
    const std::pair<std::string, bool> faelle[] = {
        {"abc1234", true}, {"abc123", false}, {"ABCDEF0", true}, {"g1234567", false},
        {std::string(64, 'f'), true}, {std::string(65, 'f'), false}, {"abc 1234", false},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(Versionsregeln::IstCommit(text), erwartet) << text;
    EXPECT_FALSE(Versionsregeln::IstCommit(std::nullopt));
}

}  // namespace orvane::modell
