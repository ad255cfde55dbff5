#include "helfer/Befehlszeile.h"

#include <gtest/gtest.h>

namespace orvane::helfer {

TEST(Befehlszeile, PairsScan) {
    using V = std::vector<std::string>;
    struct Fall {
        V Argumente;
        std::optional<std::string> Einstellungen;
        std::optional<std::int32_t> Waechter;
        std::optional<std::string> Auslauf;
    };
    const Fall faelle[] = {
        {V{}, {}, {}, {}},
        {V{"--einstellungen", "a.json", "--einstellungen", "b.json"}, "b.json", {}, {}},
        {V{"--waechter", "4711", "--auslauf", "/run/auslaufen"}, {}, 4711, "/run/auslaufen"},
        {V{"--waechter"}, {}, {}, {}},
        {V{"--waechter", "abc"}, {}, {}, {}},
        // A later pair wins, also when it does not parse.
        {V{"--waechter", "12", "--waechter", "abc"}, {}, {}, {}},
        // A value that is itself an option name counts as that option too.
        {V{"--einstellungen", "--waechter", "9"}, "--waechter", 9, {}},
        {V{"--Einstellungen", "x", "frei", "--einstellungen"}, {}, {}, {}},
        {V{"--auslauf", " ", "--auslauf", "m"}, {}, {}, "m"},
    };
    for (const auto& fall : faelle) {
        auto zeile = Befehlszeile::Lies(fall.Argumente);
        std::string fuer = fall.Argumente.empty() ? "(leer)" : fall.Argumente.front();
        EXPECT_EQ(zeile.Einstellungen, fall.Einstellungen) << fuer;
        EXPECT_EQ(zeile.Waechter, fall.Waechter) << fuer;
        EXPECT_EQ(zeile.Auslauf, fall.Auslauf) << fuer;
    }
}

TEST(Befehlszeile, ProcessIdInIntegerStyle) {
    struct Fall {
        const char* Text;
        std::optional<std::int32_t> Wert;
    };
    for (auto [text, wert] : {
             Fall{"42", 42}, Fall{" \t+42\n", 42}, Fall{"-7", -7}, Fall{"2147483647", 2147483647},
             Fall{"-2147483648", -2147483647 - 1}, Fall{"2147483648", {}}, Fall{"99999999999", {}},
             Fall{"", {}}, Fall{" ", {}}, Fall{"+", {}}, Fall{"4 2", {}}, Fall{"--4", {}}, Fall{"0x10", {}},
             Fall{"1.0", {}}, Fall{"١٢", {}},
         })
        EXPECT_EQ(Befehlszeile::LiesGanzzahl(text), wert) << text;
}

}  // namespace orvane::helfer
