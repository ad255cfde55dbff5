#include "kunde/DienstKunde.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

StapelAus Stapel() {
    return StapelAus{.Rechner = "pc1",
                     .Projekt = "ulbo/steuerhof",
                     .Ordner = "/home/u/steuerhof",
                     .Art = "claude",
                     .Zeichen = modell::ListeVon<ZeichenAus>(
                         {ZeichenAus{.Sitzung = "s1", .Folge = 638000000000000001, .Art = "zug_ende"},
                          ZeichenAus{.Sitzung = "s1",
                                     .Folge = 638000000000000002,
                                     .Art = "frage",
                                     .Daten = std::make_shared<const plattform::JsonWert>(
                                         plattform::JsonWert{{"text", "Wohin?"}})}})};
}

TEST(DienstKundeZeichen, PostsTheBatchWithNullsKept) {
    DienstAttrappe dienst;
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    DienstKunde kunde(dienst.Adresse(), "k");

    EXPECT_EQ(kunde.SendeAsync(Stapel()), DienstKunde::SendeAngenommen);
    const auto anfragen = dienst.Anfragen("POST", "/api/zeichen");
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
    EXPECT_EQ(anfragen[0].Inhalt,
              R"({"rechner":"pc1","projekt":"ulbo/steuerhof","ordner":"/home/u/steuerhof","zweig":null,"art":"claude",)"
              R"("zeichen":[{"sitzung":"s1","folge":638000000000000001,"art":"zug_ende","daten":null},)"
              R"({"sitzung":"s1","folge":638000000000000002,"art":"frage","daten":{"text":"Wohin?"}}]})");
}

TEST(DienstKundeZeichen, StatusCodes) {
    struct Fall {
        Antwort Dienst;
        int Erwartet;
    };
    const Fall faelle[] = {
        {Antwort::Leer(204), 0},
        {Antwort::Json("{}", 200), 0},
        {Antwort::Leer(400), 1},
        {Antwort::Leer(404), 1},
        {Antwort::Leer(401), 2},
        {Antwort::Leer(500), 2},
        {Antwort::Leer(503), 2},
        {Antwort::Verbindungsabbruch(), 2},
        {Antwort::Leer(204).MitVerzoegerung(2s), 2},  // the call client's time-out
    };
    DienstAttrappe dienst;
    DienstKunde kunde(dienst.Adresse(), "k", 300ms);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Erwartet);
        dienst.Antworte("POST", "/api/zeichen", fall.Dienst);
        EXPECT_EQ(kunde.SendeAsync(Stapel()), fall.Erwartet);
    }

    std::stop_source halt;
    halt.request_stop();
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    EXPECT_EQ(kunde.SendeAsync(Stapel(), halt.get_token()), 2);

    dienst.Stoppe();
    EXPECT_EQ(kunde.SendeAsync(Stapel()), 2);
}

TEST(DienstKundeZeichen, PrintedFormAndEqualityByInstance) {
    const auto a = Stapel();
    auto b = a;
    EXPECT_EQ(a, b);
    b.Zeichen = modell::ListeVon<ZeichenAus>(std::vector<ZeichenAus>(*a.Zeichen));
    EXPECT_NE(a, b);
    EXPECT_EQ(modell::Gedruckt(ZeichenAus{.Sitzung = "s", .Folge = 3, .Art = "start"}),
              "ZeichenAus { Sitzung = s, Folge = 3, Art = start, Daten =  }");
}

}  // namespace
}  // namespace orvane::kunde
