#include "modell/arbeit/Roadmapzeilen.h"

#include <gtest/gtest.h>

namespace orvane::modell {
namespace {

std::vector<std::pair<std::string, std::string>> Paare(const Roadmapzeilen& z) {
    std::vector<std::pair<std::string, std::string>> aus;
    for (const auto& zeile : z.Zeilen) aus.emplace_back(zeile.Inhalt, zeile.Ende);
    return aus;
}

using P = std::vector<std::pair<std::string, std::string>>;

TEST(RoadmapzeilenTest, TeiltAnJedemZeilenendeUndBehaeltEs) {
    struct Fall {
        std::string text;
        P zeilen;
    };
    const std::vector<Fall> faelle = {
        {"", {{"", ""}}},
        {"a", {{"a", ""}}},
        {"a\n", {{"a", "\n"}, {"", ""}}},
        {"a\r\nb\r\n", {{"a", "\r\n"}, {"b", "\r\n"}, {"", ""}}},
        {"a\rb\n\rc", {{"a", "\r"}, {"b", "\n"}, {"", "\r"}, {"c", ""}}},
        {"a\r\r\nb", {{"a", "\r"}, {"", "\r\n"}, {"b", ""}}},
        {"a\fb\xC2\x85"
         "c\xE2\x80\xA8"
         "d\xE2\x80\xA9"
         "e",
         {{"a", "\f"}, {"b", "\xC2\x85"}, {"c", "\xE2\x80\xA8"}, {"d", "\xE2\x80\xA9"}, {"e", ""}}},
        // Neighbours of the separators that are not line ends, and a cut sequence at the end.
        {"\xC2\xA0\xE2\x80\xAF\xE2\x80", {{"\xC2\xA0\xE2\x80\xAF\xE2\x80", ""}}},
        {"\v|\t", {{"\v|\t", ""}}},
    };
    for (const auto& fall : faelle) {
        auto z = Roadmapzeilen::Teile(fall.text);
        EXPECT_EQ(Paare(z), fall.zeilen) << fall.text;
        EXPECT_EQ(z.Text(), fall.text);
        EXPECT_EQ(z.Bom, "");
    }
}

TEST(RoadmapzeilenTest, BytefolgemarkeGehoertZuKeinerZeileUndBleibtErhalten) {
    const std::string text = "\xEF\xBB\xBF# M1 Start\r\n| 1 |";
    auto z = Roadmapzeilen::Teile(text);
    EXPECT_EQ(z.Bom, "\xEF\xBB\xBF");
    EXPECT_EQ(Paare(z), (P{{"# M1 Start", "\r\n"}, {"| 1 |", ""}}));
    EXPECT_EQ(z.Text(), text);

    // Only at the very start; a later one is an ordinary character of its line.
    auto spaeter = Roadmapzeilen::Teile(
        "a\n\xEF\xBB\xBF"
        "b");
    EXPECT_EQ(spaeter.Bom, "");
    EXPECT_EQ(spaeter.Zeilen.at(1).Inhalt,
              "\xEF\xBB\xBF"
              "b");
}

TEST(RoadmapzeilenTest, EineGeaenderteZeileAendertSonstNichts) {
    auto z = Roadmapzeilen::Teile("# M1\r\n| 1 | a | offen |\r\n");
    z.Zeilen.at(1).Inhalt = "| 1 | a | fertig |";
    EXPECT_EQ(z.Text(), "# M1\r\n| 1 | a | fertig |\r\n");
}

}  // namespace
}  // namespace orvane::modell
