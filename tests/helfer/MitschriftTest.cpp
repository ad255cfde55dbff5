/*
 * Checks a line log of limited length that keeps the newest text. Each call of Zeile adds the text
 * and a line feed and raises the count; Text returns the tail that fits the limit, while Zeilen
 * goes on counting lines that were dropped. The limit is measured in UTF-16 units, not bytes, and
 * the cut may split a line but not a character. Several threads may write at once.
 */
#include "helfer/auftraege/Mitschrift.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "plattform/Text.h"

namespace orvane::helfer {

TEST(Mitschrift, KeepsTheNewestPartAndCountsEveryLine) {
    Mitschrift frisch(1000);
    EXPECT_EQ(frisch.Zeilen(), 0);
    EXPECT_EQ(frisch.Text(), "");

    Mitschrift mitschrift(1000);
    std::string erwartet;
    for (int i = 0; i < 3000; ++i) {
        auto zeile = std::to_string(100000000 + i);  // 9 characters, 10 with the line feed
        mitschrift.Zeile(zeile);
        if (i >= 2900) erwartet += zeile + "\n";
    }
    EXPECT_EQ(mitschrift.Zeilen(), 3000);
    EXPECT_EQ(mitschrift.Text(), erwartet);
}

TEST(Mitschrift, CutsInsideALineButNeverInsideACodePoint) {
    Mitschrift mitschrift(15);
    mitschrift.Zeile("erste Zeile");
    mitschrift.Zeile("zweite");
    // 19 units in all: the cut leaves the last 15.
    EXPECT_EQ(mitschrift.Text(), "e Zeile\nzweite\n");

    // "ä" is one unit, the emoji two: a limit that would split the emoji drops it whole.
    Mitschrift breit(4);
    // With the line feed this makes 1 + 2 + 1 + 1 = 5 units, so a limit of 4 drops only the "a".
    breit.Zeile("a\xF0\x9F\x98\x80\xC3\xA4");
    EXPECT_EQ(plattform::Text::Laenge(breit.Text()), 4u);
    EXPECT_EQ(breit.Text(), "\xF0\x9F\x98\x80\xC3\xA4\n");
    Mitschrift enger(3);
    enger.Zeile("a\xF0\x9F\x98\x80\xC3\xA4");
    EXPECT_EQ(enger.Text(), "\xC3\xA4\n");

    Mitschrift lang(10);
    // A single line longer than the limit is cut too: of 36 characters the last 10 stay, nine
    // digits and the line feed.
    lang.Zeile(std::string(25, 'x') + "0123456789");
    EXPECT_EQ(lang.Text(), "123456789\n");
}

TEST(Mitschrift, LinesFromSeveralThreadsArriveWhole) {
    Mitschrift mitschrift(100000);
    std::vector<std::thread> faeden;
    for (int f = 0; f < 4; ++f)
        faeden.emplace_back([&, f] {
            // Each thread writes one letter only, so mixed lines would show. The 2000 lines need
            // 42000 characters, well below the limit, so none is dropped.
            for (int i = 0; i < 500; ++i) mitschrift.Zeile(std::string(20, static_cast<char>('a' + f)));
        });
    for (auto& faden : faeden) faden.join();
    EXPECT_EQ(mitschrift.Zeilen(), 2000);
    auto text = mitschrift.Text();
    for (auto zeile : plattform::Text::Teile(text, '\n')) {
        // The text ends with a line feed, so splitting can leave an empty last part, on which
        // front() is not allowed.
        if (!zeile.empty()) {
            EXPECT_EQ(zeile, std::string(20, zeile.front()));
        }
    }
}

}  // namespace orvane::helfer
