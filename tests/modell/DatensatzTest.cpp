#include "modell/Datensatz.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

#include "modell/ModellJson.h"
#include "modell/arbeit/Aufgabe.h"
#include "modell/arbeit/AufgabenUebergabe.h"
#include "modell/arbeit/AufgabenZusatz.h"

namespace orvane::modell {

using plattform::DatumZeit;
using plattform::Dauer;
using plattform::Uhrzeit;

namespace {

ORVANE_AUFZAEHLUNG(Farbe, Rot, Gruen = 4, Blau)

struct Innen {
    std::string Name{};
    ORVANE_DATENSATZ(Innen, Name)
};

// Every kind of property once, with computed, hidden and JSON-less members.
struct Alles {
    std::string Text{};
    std::optional<std::string> Notiz{};
    std::int32_t Zahl = 7;
    std::int64_t Gross = 0;
    double Anteil = 0;
    bool An = false;
    Farbe Ton{};
    std::optional<Farbe> Wahl{};
    DatumZeit Wann{};
    std::optional<DatumZeit> Bis{};
    Dauer Spanne{};
    Uhrzeit Beginn{};
    Bytes Daten{};
    Liste<std::string> Namen{};
    Tabelle<std::int32_t> Zaehler{};
    std::optional<Innen> Kind{};
    std::string Schluessel{};
    std::optional<std::string> Intern{};

    ORVANE_DATENSATZ(Alles, Text, Notiz, Zahl, Gross, Anteil, An, Ton, Wahl, Wann, Bis, Spanne, Beginn, Daten,
                     Namen, Zaehler, Kind, Schluessel, Intern)
    ORVANE_BERECHNET(IstLang())
    ORVANE_NICHT_IN_JSON(Intern)
    ORVANE_VERDECKT(Schluessel)

    bool IstLang() const { return Text.size() > 3; }
};

Aufgabe Beispiel() {
    return Aufgabe{.Projekt = "orvane", .Bereich = "helfer", .Etappe = "Etappe 6", .Kennung = "6s.3",
                   .Titel = "Takt", .Stand = AufgabenStand::InArbeit, .Reihenfolge = 3};
}

}  // namespace

TEST(Datensatz, EqualityCopiesAndHash) {
    auto a = Beispiel();
    auto kopie = a;
    EXPECT_EQ(a, kopie);
    EXPECT_EQ(std::hash<Aufgabe>{}(a), std::hash<Aufgabe>{}(kopie));

    auto anders = a;
    anders.Titel = "Anders";
    EXPECT_NE(a, anders);
    auto gleich = a;
    gleich.Titel = std::string("Takt");
    EXPECT_EQ(a, gleich);

    std::unordered_set<Aufgabe> menge{a, kopie, anders};
    EXPECT_EQ(menge.size(), 2u);
}

TEST(Datensatz, SameInstantAtOtherOffsetIsEqualButWrittenDifferently) {
    AufgabenUebergabe eins{.Projekt = "p", .Kennung = "1", .Text = "t", .Chat = "c",
                           .Zeit = DatumZeit::Aus(2026, 4, 1, 14, 0, 0, 0, 60)};
    auto zwei = eins;
    zwei.Zeit = DatumZeit::Aus(2026, 4, 1, 13, 0, 0, 0, 0);
    EXPECT_EQ(eins, zwei);
    EXPECT_EQ(HashCode(eins), HashCode(zwei));
    EXPECT_NE(Gedruckt(eins), Gedruckt(zwei));
    EXPECT_NE(ModellJson::Schreibe(eins), ModellJson::Schreibe(zwei));
    EXPECT_EQ(Gedruckt(eins),
              "AufgabenUebergabe { Projekt = p, Kennung = 1, Text = t, Chat = c, Zeit = 04/01/2026 14:00:00 +01:00 }");
}

TEST(Datensatz, ListsCompareByInstance) {
    AufgabenZusatz z{.Projekt = "p", .Kennung = "1", .Braucht = TexteVon({"6s.3"})};
    auto kopie = z;
    EXPECT_EQ(z, kopie);  // the copy shares the list

    auto json = ModellJson::Schreibe(z);
    EXPECT_NE(ModellJson::Lies<AufgabenZusatz>(json), ModellJson::Lies<AufgabenZusatz>(json));

    AufgabenZusatz ohne{.Projekt = "p", .Kennung = "1"};
    auto jsonOhne = ModellJson::Schreibe(ohne);
    EXPECT_EQ(ModellJson::Lies<AufgabenZusatz>(jsonOhne), ModellJson::Lies<AufgabenZusatz>(jsonOhne));
}

TEST(Datensatz, PrintedForm) {
    Alles r{.Text = "abcd", .Zahl = -3, .Gross = 1234567890123, .Anteil = 0.1, .An = true, .Ton = Farbe::Gruen,
            .Wann = DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 0, 60), .Spanne = Dauer(std::chrono::seconds(90061)),
            .Beginn = Uhrzeit::Aus(7, 5, 30), .Namen = TexteVon({"x"}), .Schluessel = "geheim"};
    EXPECT_EQ(Gedruckt(r),
              "Alles { Text = abcd, Notiz = , Zahl = -3, Gross = 1234567890123, Anteil = 0.1, An = True, "
              "Ton = Gruen, Wahl = , Wann = 04/01/2026 14:05:09 +01:00, Bis = , Spanne = 1.01:01:01, "
              "Beginn = 07:05, Daten = , Namen = Liste, Zaehler = , Kind = , Schluessel = ***, Intern = , "
              "IstLang = True }");
    std::ostringstream aus;
    aus << Beispiel();
    EXPECT_EQ(aus.str(),
              "Aufgabe { Projekt = orvane, Bereich = helfer, Etappe = Etappe 6, Kennung = 6s.3, Titel = Takt, "
              "Stand = InArbeit, Reihenfolge = 3, Verweis =  }");
}

TEST(Datensatz, UnknownEnumValueStaysAsNumber) {
    auto a = ModellJson::Lies<Aufgabe>(R"({"projekt":"p","stand":9})");
    EXPECT_EQ(static_cast<int>(a.Stand), 9);
    EXPECT_NE(Gedruckt(a).find("Stand = 9,"), std::string::npos);
    EXPECT_NE(ModellJson::Schreibe(a).find(R"("stand":9,)"), std::string::npos);
}

TEST(AufgabenZusatz, BrauchtAus) {
    struct Fall {
        std::optional<std::string> Text;
        std::vector<std::string> Erwartet;
    };
    const Fall faelle[] = {
        {std::nullopt, {}},
        {"", {}},
        {"   ", {}},
        {"6s.3, 6s.4;6s.5 6s.3", {"6s.3", "6s.4", "6s.5"}},
        {"-", {}},
        {"–", {}},
        {"- 6s.3", {"6s.3"}},
        {"6s.3-6s.4", {"6s.3-6s.4"}},
        {"A.1,a.1", {"A.1", "a.1"}},
        {"6s.3\t6s.4", {"6s.3\t6s.4"}},
        {"—", {"—"}},
    };
    for (const auto& fall : faelle) {
        auto liste = AufgabenZusatz::BrauchtAus(fall.Text);
        ASSERT_TRUE(liste);
        EXPECT_EQ(*liste, fall.Erwartet) << fall.Text.value_or("<null>");
    }
}

}  // namespace orvane::modell
