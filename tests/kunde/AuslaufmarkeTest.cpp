/*
 * Exercises a mark file whose path comes from the command line, whose modification time decides
 * whether it holds, and which one call both writes and removes. The tests keep their files in
 * temporary folders of their own. The present moment is passed in, so no test waits for time to go
 * by.
 */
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
    // A blank value is passed over and the search goes on to the next pair; among usable values
    // the first wins.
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
    // Both edges lie outside the window: 299 seconds hold and 300 do not, and a file 300 seconds
    // in the future fails as well.
    for (auto [sekunden, gilt] : {Fall{299, true}, Fall{300, false}, Fall{-240, true}, Fall{-300, false}})
        EXPECT_EQ(Auslaufmarke::Gilt(marke.string(), jetzt + plattform::Dauer(std::chrono::seconds(sekunden))), gilt)
            << sekunden;
    std::filesystem::remove(marke);
    EXPECT_FALSE(Auslaufmarke::Gilt(marke.string(), jetzt));
    EXPECT_FALSE(Auslaufmarke::Gilt(std::nullopt, jetzt));
}

}  // namespace orvane::kunde

namespace orvane::kunde {

TEST(Auslaufmarke, SetzeWritesTheRoundTripTimeAndRemoves) {
    attrappen::TempOrdner ordner;
    auto marke = ordner / "auslaufen";
    Auslaufmarke::Setze(marke, true, plattform::DatumZeit::Aus(2026, 12, 19, 13, 12, 58, 1234567));
    EXPECT_EQ(attrappen::TempOrdner::Lies(marke), "2026-12-19T13:12:58.1234567+00:00");
    // The date in the text plays no part: the mark holds because the file was written just now.
    EXPECT_TRUE(Auslaufmarke::Gilt(marke.string(), plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now())));
    Auslaufmarke::Setze(marke, false, {});
    EXPECT_FALSE(std::filesystem::exists(marke));
    Auslaufmarke::Setze(marke, false, {});  // missing: nothing happens
    // A folder that cannot hold the mark is no error.
    ordner.Schreibe("datei", "x");
    Auslaufmarke::Setze(ordner / "datei" / "auslaufen", true, {});
}

}  // namespace orvane::kunde
