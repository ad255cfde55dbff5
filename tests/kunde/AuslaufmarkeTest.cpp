#include "kunde/Auslaufmarke.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {

using plattform::DatumZeit;

TEST(Auslaufmarke, PathFromArguments) {
    using V = std::vector<std::string>;
    EXPECT_FALSE(Auslaufmarke::AusArgumenten(V{}));
    EXPECT_FALSE(Auslaufmarke::AusArgumenten(V{"--auslauf"}));
    EXPECT_EQ(Auslaufmarke::AusArgumenten(V{"--auslauf", " ", "--auslauf", "/w/auslaufen"}), "/w/auslaufen");
    EXPECT_EQ(Auslaufmarke::AusArgumenten(V{"--waechter", "7", "--auslauf", "a", "--auslauf", "b"}), "a");
    EXPECT_FALSE(Auslaufmarke::AusArgumenten(V{"--Auslauf", "a"}));
}

TEST(Auslaufmarke, ValidWithinFiveMinutesEitherWay) {
    attrappen::TempOrdner ordner;
    auto marke = ordner.Schreibe("auslaufen", "");
    auto geschrieben = std::filesystem::last_write_time(marke);
    auto jetzt = DatumZeit::AusZeitpunkt(std::chrono::file_clock::to_sys(geschrieben));
    struct Fall {
        int Sekunden;
        bool Gilt;
    };
    for (auto [sekunden, gilt] : {Fall{299, true}, Fall{300, false}, Fall{-240, true}, Fall{-300, false}})
        EXPECT_EQ(Auslaufmarke::Gilt(marke.string(), jetzt + plattform::Dauer(std::chrono::seconds(sekunden))), gilt)
            << sekunden;
    std::filesystem::remove(marke);
    EXPECT_FALSE(Auslaufmarke::Gilt(marke.string(), jetzt));
    EXPECT_FALSE(Auslaufmarke::Gilt(std::nullopt, jetzt));
}

}  // namespace orvane::kunde
