/*
 * Checks the tools that list requests for admission and approve or reject them, against a fake
 * service. Approval validates its arguments first, then looks up the request in the list, and only
 * then posts the decision. Refusals by the service come back as readable text, whereas a malformed
 * rights argument throws.
 */
#include "mcp/werkzeuge/AufnahmeWerkzeuge.h"

#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/mcp/Werkzeugruf.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;

class Aufnahme : public ::testing::Test {
protected:
    std::string Rufe(std::string_view name, const JsonWert& argumente) { return testruf::Rufe(werkzeuge, name, argumente); }

    // Builds one request with empty lists for tools and agents. Its code follows from the id, AB-3
    // for 3, which the approval test relies on.
    static std::string Antrag(int i, int stand = 0) {
        return R"({"id":")" + std::to_string(i) + R"(","code":"AB-)" + std::to_string(i) +
               R"(","rechner":"r","system":"win","herkunft":"h","gestellt":"2026-01-02T10:00:00Z","stand":)" +
               std::to_string(stand) + R"(,"werkzeuge":[],"kis":[]})";
    }

    // Must stand before werkzeuge, whose client is built from its address.
    DienstAttrappe dienst;
    AufnahmeWerkzeuge werkzeuge{std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k")};
};

TEST_F(Aufnahme, ListeZeigtZehnMitWortDesStands) {
    std::string liste = "[";
    // The states run from 0 to 5 twice over the twelve requests.
    for (int i = 0; i < 12; ++i) liste += std::string(i ? "," : "") + Antrag(i, i % 6);
    dienst.Antworte("GET", "/api/aufnahmen", Antwort::Json(liste + "]"));
    const auto antwort = Rufe("aufnahmen", JsonWert::object());
    const auto zeilen = plattform::Text::Teile(antwort, '\n');
    ASSERT_EQ(zeilen.size(), 21u);
    for (const auto& [zeile, wort] : std::vector<std::pair<std::size_t, std::string>>{
             {1, ", wartet auf Freigabe, "}, {3, ", freigegeben, Schlüssel nicht abgeholt, "}, {5, ", aufgenommen, "},
             {7, ", abgelehnt, "}, {9, ", verfallen, "}, {11, ", verfallen, "}})
        EXPECT_NE(zeilen[zeile].find(wort), std::string::npos) << zeilen[zeile];
    EXPECT_EQ(zeilen[2], "  Werkzeuge: keine · KI: keine unterstützte gefunden");

    // A JSON null is treated like an empty list.
    dienst.Antworte("GET", "/api/aufnahmen", Antwort::Json("null"));
    EXPECT_EQ(Rufe("aufnahmen", JsonWert::object()), "Keine Aufnahmeanträge (oder kein Recht steuern).");
    dienst.Antworte("GET", "/api/aufnahmen", Antwort::Leer(403));
    EXPECT_TRUE(Rufe("aufnahmen", JsonWert::object()).starts_with("Der Steuerhof-Dienst hat abgelehnt (403: "));
    dienst.Antworte("GET", "/api/aufnahmen", Antwort::Json("[kaputt"));
    // Broken JSON must also end in some answer, not in an exception; its wording is left open.
    EXPECT_FALSE(Rufe("aufnahmen", JsonWert::object()).empty());
}

TEST_F(Aufnahme, FreigabeUndAblehnung) {
    dienst.Antworte("GET", "/api/aufnahmen", Antwort::Json("[" + Antrag(3) + "]"));
    // A misspelt right fails before the list is read.
    EXPECT_THROW(Rufe("aufnahme_freigeben", {{"id", "3"}, {"code", "AB-3"}, {"rechte", "o/r=lessen"}}),
                 plattform::FormatFehler);
    EXPECT_EQ(dienst.Anzahl(), 0u);
    // The id is repeated in the answer with its blanks, hence the double spaces.
    EXPECT_EQ(Rufe("aufnahme_freigeben", {{"id", " 9 "}, {"code", "x"}, {"rechte", "o/r=lesen"}}),
              "Antrag  9  nicht gefunden (oder kein Recht steuern).");

    // The service wraps its reason in a JSON string; the answer shows it without the quotes.
    dienst.Antworte("POST", "/api/aufnahmen/3/freigeben", Antwort::Text(R"("schon entschieden")", 400));
    // The code matches although its case differs, and a rights text of separators only means no
    // rights.
    EXPECT_EQ(Rufe("aufnahme_freigeben", {{"id", "3"}, {"code", "ab-3"}, {"rechte", " ;, "}, {"name", " Ulbo "}}),
              "Nicht freigegeben: schon entschieden");
    const auto freigabe = JsonWert::parse(dienst.Anfragen("POST", "/api/aufnahmen/3/freigeben")[0].Inhalt);
    // The body holds just the rights, as an empty object, and the trimmed name as besitzer; the
    // code is not part of it.
    EXPECT_EQ(freigabe, JsonWert({{"rechte", JsonWert::object()}, {"besitzer", "Ulbo"}}));

    dienst.Antworte("POST", "/api/aufnahmen/3/ablehnen", Antwort::Leer(200));
    // Here the id is trimmed, both in the request path and in the answer.
    EXPECT_EQ(Rufe("aufnahme_ablehnen", {{"id", " 3 "}}), "Antrag 3 abgelehnt.");
    EXPECT_EQ(dienst.Anfragen("POST", "/api/aufnahmen/3/ablehnen")[0].Abfrage, "");
    // A reason that is plain text, not JSON, is passed on unchanged.
    dienst.Antworte("POST", "/api/aufnahmen/3/ablehnen", Antwort::Text("nein", 400));
    EXPECT_EQ(Rufe("aufnahme_ablehnen", {{"id", "3"}}), "Nicht abgelehnt: nein");
    // A 400 gives the service's own reason, while a 500 falls back to the general text with the
    // status.
    dienst.Antworte("POST", "/api/aufnahmen/3/ablehnen", Antwort::Leer(500));
    EXPECT_TRUE(Rufe("aufnahme_ablehnen", {{"id", "3"}}).starts_with("Der Steuerhof-Dienst hat abgelehnt (500: "));
}

}  // namespace
}  // namespace orvane::mcp
