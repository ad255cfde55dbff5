/*
 * Checks token usage figures: their sums, their JSON and printed forms, and how they compare.
 * Totals of single items are computed from the four parts and written out, but not taken from the
 * input. The figures are 64-bit integers throughout, and one fixture value exceeds what a double
 * can hold exactly.
 */
#include "tests/attrappen/Testdaten.h"
#include "modell/ressourcen/SitzungsVerbrauch.h"

#include <gtest/gtest.h>

#include <numeric>

#include "modell/ModellJson.h"
#include "modell/ressourcen/LaufVerbrauch.h"
#include "modell/ressourcen/Verbrauch.h"
#include "modell/ressourcen/Verbrauchsbild.h"

namespace orvane::modell {

using plattform::DatumZeit;

namespace {

std::string Datei(const std::string& name) { return attrappen::Testdatei("modell/" + name); }

}  // namespace

TEST(Verbrauch, ItemsSumTheirFourTokenFigures) {
    auto sitzung = ModellJson::Lies<SitzungsVerbrauch>(Datei("sitzungsverbrauch.json"));
    ASSERT_NE(sitzung.Posten, nullptr);
    const auto& posten = *sitzung.Posten;
    ASSERT_EQ(posten.size(), 3u);
    // The written "tokens" of the first item is computed, never read.
    EXPECT_EQ(posten[0].Tokens(), 206'800);
    EXPECT_EQ(posten[1].Tokens(), 3'200);
    // Beyond the 53 bits of a double: the figure stays exact.
    EXPECT_EQ(posten[2].Tokens(), 9'007'199'254'741'000);
    // The start value fixes the type of the sum. A plain 0 would make accumulate add up in int and
    // overflow. The result is 206800 + 3200 + 9007199254741000.
    auto summe = std::accumulate(posten.begin(), posten.end(), std::int64_t{0},
                                 [](std::int64_t s, const Verbrauchsposten& p) { return s + p.Tokens(); });
    EXPECT_EQ(summe, 9'007'199'254'951'000);

    auto text = ModellJson::Schreibe(posten[0]);
    // The written total is 1000 + 200000 + 5000 + 800 = 206800. The number of requests is not part
    // of it.
    EXPECT_EQ(text, R"({"aufgabe":"6s.3","modell":"opus","aufwand":"hoch","eingabe":1000,"cacheLesen":200000,)"
                    R"("cacheSchreiben":5000,"ausgabe":800,"anfragen":12,"erste":"2026-04-01T14:05:09+01:00",)"
                    R"("letzte":"2026-04-01T15:00:00+01:00","tokens":206800})");
    EXPECT_NE(Gedruckt(posten[0]).find(", Tokens = 206800 }"), std::string::npos);
}

TEST(Verbrauch, ListsCompareByInstance) {
    auto liste = ListeVon({Verbrauchsposten{.Aufgabe = "1"}});
    SitzungsVerbrauch a{.SitzungsId = "s", .Rechner = "pc1", .Ki = "codex", .Posten = liste};
    // The copy shares the list with the original, so both are equal. A new list with the same
    // content makes them unequal, because the pointers are compared and not the items.
    auto b = a;
    EXPECT_EQ(a, b);
    b.Posten = ListeVon({Verbrauchsposten{.Aufgabe = "1"}});
    EXPECT_NE(a, b);
}

TEST(Verbrauch, RunAtLimitWritesItsNulls) {
    // A run stopped at its limit has no token figures. They are written as null instead of being
    // left out or set to 0, so "unknown" stays apart from "none used".
    EXPECT_EQ(ModellJson::Schreibe(LaufVerbrauch::AnGrenze(12.5, std::nullopt)),
              R"({"tokens":null,"sekunden":12.5,"grenzeErreicht":true,"eingabe":null,"cacheLesen":null,)"
              R"("cacheSchreiben":null,"ausgabe":null,"geschaetzt":false,"freiInSekunden":null})");
    auto mitFrist = LaufVerbrauch::AnGrenze(3, 7500);
    EXPECT_EQ(ModellJson::Lies<LaufVerbrauch>(ModellJson::Schreibe(mitFrist)), mitFrist);
    // Missing values print as nothing after the equals sign, and whole seconds print without a
    // decimal point.
    EXPECT_EQ(Gedruckt(mitFrist),
              "LaufVerbrauch { Tokens = , Sekunden = 3, GrenzeErreicht = True, Eingabe = , CacheLesen = , "
              "CacheSchreiben = , Ausgabe = , Geschaetzt = False, FreiInSekunden = 7500 }");
}

TEST(Verbrauch, EntriesAndViewsTravel) {
    // The amount exceeds 32 bits. The last argument of the time is the offset in minutes, so 60
    // appears as +01:00.
    Verbrauch eintrag{.Ki = "codex", .Modell = "gpt", .Art = "ausgabe", .Menge = 5'000'000'000,
                      .Zeit = DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 0, 60), .Aufwand = "hoch"};
    EXPECT_EQ(ModellJson::Schreibe(eintrag),
              R"({"ki":"codex","modell":"gpt","art":"ausgabe","menge":5000000000,)"
              R"("zeit":"2026-04-01T14:05:09+01:00","lauf":null,"aufwand":"hoch"})");

    // The total of the whole view is read from the input, here even from a number written as text.
    // The row's total is computed instead: 1 + 2 + 3 + 4 = 10.
    auto bild = ModellJson::Lies<Verbrauchsbild>(
        R"({"projekt":"orvane","zeilen":[{"aufgabe":"6s.3","chats":["a","b"],"eingabe":1,"cacheLesen":2,)"
        R"("cacheSchreiben":3,"ausgabe":4}],"tokens":"10","anfragen":2})");
    ASSERT_EQ(bild.Zeilen->size(), 1u);
    EXPECT_EQ(bild.Zeilen->front().Tokens(), 10);
    EXPECT_EQ(bild.Zeilen->front().Chats->size(), 2u);
    EXPECT_EQ(bild.Tokens, 10);
}

}  // namespace orvane::modell
