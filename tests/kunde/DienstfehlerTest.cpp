#include "kunde/Dienstfehler.h"

#include <gtest/gtest.h>

#include "kunde/SteuerhofFehltException.h"
#include "plattform/Fehler.h"

namespace orvane::kunde {
namespace {

constexpr std::string_view Fehlt = "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).";

TEST(Dienstfehler, TextAusStatusUndInhalt) {
    struct Fall {
        int status;
        std::optional<std::string> inhalt;
        std::string text;
    };
    const Fall faelle[] = {
        {404, "",
         "404: nicht gefunden – oder kein Recht auf das Projekt, oder der Dienst ist älter und kennt diesen Weg noch "
         "nicht"},
        {409, R"({"detail":"","title":"Belegt"})", "409: Belegt"},
        {400, "{\"a\": 1,\n   \"b\": 2\n}", "400: {\"a\": 1, \"b\": 2 }"},
        {503, std::nullopt,
         "503: Dienst oder Leitknoten des Verbunds gerade nicht erreichbar – nichts ist geschehen, später erneut "
         "versuchen"},
        {500, "  ",
         "500: Fehler im Steuerhof-Dienst – mit steuerhof_wunsch melden (was du aufgerufen hast, wann); Ulbo findet "
         "die Einzelheiten im Protokoll des Dienstes"},
        {402, std::nullopt, "402: vom Steuerhof-Dienst abgelehnt"},
        {422, R"(" ")", "422: vom Steuerhof-Dienst abgelehnt"},
        {400, R"("Projekt\tfehlt")", "400: Projekt fehlt"},
        {403, "{ kaputt\r\n\tweiter", "403: { kaputt weiter"},
        {401, R"({"text":5,"fehler":"Schlüssel alt"})", "401: Schlüssel alt"},
        {429, "[1]", "429: [1]"},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(Dienstfehler::Aus(fall.status, fall.inhalt), fall.text) << fall.inhalt.value_or("(keiner)");
    }
    plattform::HttpAntwort antwort;
    antwort.Status = 409;
    antwort.Inhalt = R"({"detail":"vergeben"})";
    EXPECT_EQ(Dienstfehler::TextAsync(antwort), "409: vergeben");
}

TEST(Dienstfehler, LangeGruendeWerdenGekuerzt) {
    std::string seite = "<html>\n";
    while (seite.size() < 2000) seite += "  <p>Fehler im Dienst, Zeile um Zeile</p>\r\n";
    const auto text = Dienstfehler::Aus(500, seite);
    ASSERT_TRUE(text.starts_with("500: <html> <p>Fehler im Dienst"));
    EXPECT_TRUE(text.ends_with(" …"));
    EXPECT_EQ(text.size(), std::string("500: ").size() + 400 + std::string(" …").size());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Dienstfehler::Grund(std::string(500, 'x') + std::string(300, ' ')), std::string(400, 'x') + " …");
    EXPECT_EQ(Dienstfehler::Grund(std::string(400, 'x')), std::string(400, 'x'));
    EXPECT_EQ(Dienstfehler::Grund(std::string(R"("")")), "");
    // Counted in UTF-16 units, never cut inside a character.
    std::string ae;
    for (int i = 0; i < 401; ++i) ae += "ä";
    EXPECT_EQ(Dienstfehler::Grund(ae).value(), ae.substr(0, 800) + " …");
}

TEST(Dienstfehler, FuerAusnahme) {
    const plattform::HttpFehler abgelehnt("nein", 401);
    EXPECT_EQ(Dienstfehler::FuerAusnahme(&abgelehnt),
              "Der Steuerhof-Dienst hat abgelehnt (401: Schlüssel fehlt oder ist ungültig – Schlüssel in steuerhof.json "
              "prüfen).");
    const plattform::HttpFehler verweigert("Verbindung abgelehnt");
    const plattform::AbbruchFehler zeit("Zeit", true);
    const SteuerhofFehltException fehlt;
    EXPECT_EQ(std::string_view(fehlt.what()), Fehlt);
    for (const std::exception* f : {static_cast<const std::exception*>(&verweigert),
                                    static_cast<const std::exception*>(&zeit),
                                    static_cast<const std::exception*>(&fehlt), static_cast<const std::exception*>(nullptr)}) {
        EXPECT_EQ(Dienstfehler::FuerAusnahme(f), Fehlt);
    }
    EXPECT_EQ(Dienstfehler::FuerAusnahme(std::make_exception_ptr(plattform::HttpFehler("x", 404))),
              "Der Steuerhof-Dienst hat abgelehnt (404: nicht gefunden – oder kein Recht auf das Projekt, oder der "
              "Dienst ist älter und kennt diesen Weg noch nicht).");
    EXPECT_EQ(Dienstfehler::FuerAusnahme(std::exception_ptr()), Fehlt);
}

}  // namespace
}  // namespace orvane::kunde
