#include "modell/mcp/Bauwarteschlange.h"

#include <gtest/gtest.h>

#include <chrono>

#include "modell/bau/Verbund.h"

namespace orvane::modell {

using namespace std::chrono;
using plattform::DatumZeit;

namespace {

const DatumZeit Jetzt = DatumZeit::Aus(2026, 5, 1, 12, 0);

Bauauftrag Auftrag(std::int64_t nr, BauZustand zustand, std::string vorschrift = "pruefen",
                   std::string an = "pc1") {
    return Bauauftrag{.Nr = nr, .AnRechner = std::move(an), .Vorschrift = std::move(vorschrift), .Zustand = zustand,
                      .Angelegt = Jetzt - hours(1)};
}

RechnerAngebot Angebot(std::string rechner, std::initializer_list<std::string> regeln) {
    return RechnerAngebot{.Rechner = std::move(rechner), .System = "linux", .Vorschriften = TexteVon(regeln)};
}

}  // namespace

TEST(Bauwarteschlange, StilleUndDauer) {
    Bauauftrag a = Auftrag(1, BauZustand::Laeuft);
    EXPECT_EQ(Bauwarteschlange::Stille(a, Jetzt), plattform::Dauer(hours(1)));
    a.ProtokollZuletzt = Jetzt + minutes(3);
    EXPECT_EQ(Bauwarteschlange::Stille(a, Jetzt), plattform::Dauer());
    const std::pair<plattform::Dauer, const char*> dauern[] = {
        {minutes(59) + seconds(59), "59 Min."}, {hours(1) + minutes(5), "1 Std. 5 Min."},
        {hours(26) + minutes(3), "26 Std. 3 Min."}, {seconds(30), "0 Min."}, {-minutes(5), "0 Min."}};
    for (const auto& [d, text] : dauern) EXPECT_EQ(Bauwarteschlange::Dauer(d), text);
}

TEST(Bauwarteschlange, HaengerErstNachFuenfzehnStillenMinuten) {
    std::vector<RechnerAngebot> angebote = {Angebot("pc1", {"pruefen-auf-windows"}),
                                            Angebot("C", {"pruefen-auf-linux", "pruefen-auf-haiku"}),
                                            Angebot("B", {"pruefen-auf-windows"})};
    Bauauftrag a = Auftrag(42, BauZustand::Laeuft, "pruefen-auf-windows");
    a.ProtokollZuletzt = Jetzt - (minutes(14) + seconds(59));
    EXPECT_TRUE(Bauwarteschlange::Haenger(a, angebote, Jetzt).empty());
    a.ProtokollZuletzt = Jetzt - minutes(15);
    EXPECT_EQ(Bauwarteschlange::Haenger(a, angebote, Jetzt),
              (std::vector<std::string>{
                  "Hängt vermutlich: seit 15 Min. keine neue Protokollzeile von pc1. Ansehen mit bau_stand 42 zeilen=20, "
                  "sonst bau_abbrechen 42 und auf einem anderen Bauplatz neu bauen.",
                  "Anderer Bauplatz: bauen_auf rechner=B vorschrift=pruefen-auf-windows · bauen_auf rechner=C "
                  "vorschrift=pruefen-auf-haiku."}));
    for (const char* frei : {"reinigen", "ki-frage"})
        EXPECT_TRUE(Bauwarteschlange::Haenger(Auftrag(1, BauZustand::Laeuft, frei), angebote, Jetzt).empty()) << frei;
    EXPECT_TRUE(Bauwarteschlange::Haenger(Auftrag(1, BauZustand::Neu), angebote, Jetzt).empty());
    EXPECT_TRUE(Bauwarteschlange::Ausweichen(Auftrag(1, BauZustand::Neu, "bauen"), angebote).empty());
}

TEST(Bauwarteschlange, GruendeFuerNeu) {
    Bauauftrag a = Auftrag(20, BauZustand::Neu);
    std::vector<Bauauftrag> alle = {a};
    for (std::int64_t nr = 11; nr <= 17; ++nr) alle.push_back(Auftrag(nr, BauZustand::Neu));
    alle.push_back(Auftrag(5, BauZustand::Laeuft, "reinigen"));
    Bauauftrag laeuft = Auftrag(9, BauZustand::Laeuft);
    laeuft.Begonnen = Jetzt - minutes(40);
    alle.push_back(laeuft);
    alle.push_back(Auftrag(3, BauZustand::Neu, "pruefen", "pc2"));
    std::vector<RechnerAngebot> angebote = {Angebot("PC1", {"bauen"})};
    EXPECT_EQ(Bauwarteschlange::Gruende(a, alle, &angebote, Jetzt),
              (std::vector<std::string>{
                  "Warum Neu: pc1 bietet pruefen nicht an (Vorschrift dort nicht freigeschaltet, nicht für linux oder "
                  "noch nicht im origin/main des Rechners). vorschriften zeigt, was er anbietet.",
                  "Warum Neu: der Bauplatz von pc1 ist belegt mit Auftrag 9 (pruefen, Laeuft, seit 40 Min.) – hängt "
                  "vermutlich: bau_stand 9 zeilen=20 ansehen, sonst bau_abbrechen 9 (oder den Auftraggeber bitten).",
                  "Warum Neu: Platz 8 in der Schlange von pc1; davor 11 (pruefen), 12 (pruefen), 13 (pruefen), "
                  "14 (pruefen), 15 (pruefen) ….",
                  "Wartet seit 1 Std. 0 Min.."}));

    std::vector<RechnerAngebot> keine;
    auto aus = Bauwarteschlange::Gruende(a, {a}, &keine, Jetzt);
    EXPECT_EQ(aus.front(), "Warum Neu: pc1 meldet kein Angebot – Helfer aus, nicht verbunden oder Bauen dort nicht "
                           "eingeschaltet.");
    EXPECT_EQ(aus.size(), 2u);
    EXPECT_TRUE(Bauwarteschlange::Gruende(a, {a}, nullptr, Jetzt).front().starts_with("Warum Neu: kein Grund sichtbar"));
    EXPECT_TRUE(Bauwarteschlange::Gruende(Auftrag(1, BauZustand::Abgeholt), alle, &angebote, Jetzt).empty());
}

TEST(Verbund, LiesNummer) {
    struct Fall {
        const char* Text;
        std::optional<std::string> Knoten;
        std::int64_t Nr;
    };
    const Fall gut[] = {{"#42", std::nullopt, 42}, {" 42 ", std::nullopt, 42}, {"ab-42", "ab", 42},
                        {"##9223372036854775807", std::nullopt, 9223372036854775807}};
    for (const Fall& f : gut) {
        auto n = Verbund::LiesNummer(f.Text);
        ASSERT_TRUE(n) << f.Text;
        EXPECT_EQ(n->Knoten, f.Knoten);
        EXPECT_EQ(n->Nr, f.Nr);
    }
    for (const char* schlecht : {"0", "-42", "AB-42", "abc-42", "ab-", "4 2", "42a", "", "9223372036854775808"})
        EXPECT_FALSE(Verbund::LiesNummer(schlecht)) << schlecht;
    EXPECT_FALSE(Verbund::LiesNummer(std::nullopt));
}

}  // namespace orvane::modell
