/*
 * Checks how a conversation reports itself and gets its unread messages, using a fake service and
 * a file that keeps the last number read for each conversation. Reporting without an id creates
 * one; passing it again continues the same conversation. The group comes from the constructor or
 * is looked up at the service.
 */
#include "mcp/werkzeuge/GespraechsWerkzeuge.h"

#include <gtest/gtest.h>

#include "plattform/Json.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;

// Both ends are included, and a start above the end gives an empty list.
std::string Nachrichten(int von, int bis) {
    std::string liste = "[";
    for (int i = von; i <= bis; ++i) {
        liste += std::string(i > von ? "," : "") + R"({"nr":)" + std::to_string(i) +
                 R"(,"von":"Ulbo","an":"x","text":"N)" + std::to_string(i) + R"(","zeit":"2026-01-01T10:00:00Z"})";
    }
    return liste + "]";
}

class Gespraeche : public ::testing::Test {
protected:
    attrappen::TempOrdner temp;
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // No group is given, so the tool has to look for it in the projects.
    GespraechsWerkzeuge werkzeuge{kunde, "pc1", temp / "gelesen.json", std::nullopt};
};

TEST_F(Gespraeche, NeueKennungGruppeEinmalGesuchtUndNurNeueNachrichten) {
    dienst.Antworte("GET", "/api/ich",
                    Antwort::Json(R"({"projekte":[{"projekt":"gespraeche/"},{"projekt":"o/r"},{"projekt":"gespraeche/g"}]})"));
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    dienst.AntworteNacheinander("GET", "/api/nachrichten",
                                {Antwort::Json(Nachrichten(1, 20)), Antwort::Json("[]")});
    const auto erste = werkzeuge.MeldenAsync("Thema", std::nullopt, {});
    ASSERT_TRUE(erste.starts_with("Kennung: ")) << erste;
    // "Kennung: " has 9 characters, and the id after it 36.
    const auto kennung = erste.substr(9, 36);
    const auto zeilen = plattform::Text::Teile(erste, '\n');
    // Two head lines, then the last 13 of the 20 messages: N8 to N20.
    ASSERT_EQ(zeilen.size(), 2u + 13u);
    EXPECT_TRUE(zeilen.back().ends_with(" Ulbo: N20"));
    EXPECT_TRUE(zeilen[2].ends_with(" Ulbo: N8"));

    const auto zweite = werkzeuge.MeldenAsync("Thema", kennung, {});
    EXPECT_EQ(zweite, "Kennung: " + kennung + " (bei jedem weiteren Zug gespraech_melden mit dieser Kennung).");
    const auto abfragen = dienst.Anfragen("GET", "/api/nachrichten");
    ASSERT_EQ(abfragen.size(), 2u);
    // The second query starts after the highest number read, and the group is not looked up again.
    EXPECT_NE(abfragen[1].Ziel.find("nach=20"), std::string::npos) << abfragen[1].Ziel;
    EXPECT_EQ(dienst.Anfragen("GET", "/api/ich").size(), 1u);
    EXPECT_EQ(plattform::Json::Lies(attrappen::TempOrdner::Lies(temp / "gelesen.json"))[kennung], 20);
}

TEST_F(Gespraeche, OhneGruppeUndAbgelehnteNachrichten) {
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"projekte":[{"projekt":"o/r"}]})"));
    // With no group to be found the sign is not sent at all.
    EXPECT_EQ(werkzeuge.ZeichenAsync("k", "ende", std::nullopt, {}), GespraechsWerkzeuge::OhneGruppe);
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/zeichen").empty());

    GespraechsWerkzeuge mitGruppe{kunde, "pc1", temp / "gelesen.json", "gespraeche/g"};
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(200));
    dienst.Antworte("GET", "/api/nachrichten", Antwort::Leer(403));
    // The refusal by the service reaches the caller as the tool's text, not as an empty list of
    // messages.
    const auto lauf = mitGruppe.Alle()[0].Lauf(plattform::JsonWert{{"titel", "T"}, {"kennung", "k"}}, {});
    EXPECT_TRUE(lauf.starts_with("Der Steuerhof-Dienst hat abgelehnt (403: ")) << lauf;
}

}  // namespace
}  // namespace orvane::mcp
