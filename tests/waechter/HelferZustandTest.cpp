#include "waechter/HelferZustand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plattform/HttpDienst.h"
#include "tests/attrappen/FremderLauscher.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::waechter {

// The probe asks nothing of another account's listener, says so once, and again only after the
// helper has answered in between.
TEST(HelferZustand, AsksNothingOfAnotherAccountsListener) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    auto fremd = std::make_unique<attrappen::FremderLauscher>();
    const auto port = fremd->Port();
    ASSERT_NE(port, 0);
    std::vector<std::string> meldungen;
    HelferZustand zustand(port, [&](const std::string& text) { meldungen.push_back(text); });
    EXPECT_EQ(zustand.ZustandAsync({}), std::nullopt);
    EXPECT_EQ(zustand.ZustandAsync({}), std::nullopt);
    const auto text = "Port " + std::to_string(port) + " gehört einem anderen Konto (uid " +
                      std::to_string(attrappen::ZweitesKonto::Uid()) + ").";
    EXPECT_EQ(meldungen, std::vector<std::string>{text});
    EXPECT_EQ(fremd->Beende().Bytes, 0u);
    fremd.reset();

    // The operator's own helper on the same port is asked as before.
    plattform::HttpDienst helfer(port);
    helfer.Route("GET", "/zustand", [](const plattform::HttpDienstAnfrage&) {
        return plattform::HttpDienstAntwort::Json(R"({"dienstErreicht":true,"baut":true})");
    });
    helfer.Starte();
    const auto meldung = zustand.ZustandAsync({});
    ASSERT_TRUE(meldung);
    EXPECT_EQ(meldung->QuelleErreicht, true);
    EXPECT_TRUE(meldung->Beschaeftigt);
    EXPECT_EQ(meldungen.size(), 1u);
}

}  // namespace orvane::waechter
