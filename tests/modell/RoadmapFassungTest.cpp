#include "modell/arbeit/RoadmapFassung.h"

#include <gtest/gtest.h>

namespace orvane::modell {

TEST(RoadmapFassung, ReadsOnlyValidInputs) {
    auto eingabe = RoadmapFassung::Lies(R"({"produkt":"Kasse","nummer":"2.3.1.140","commit":"kasse-v2.3.1.140"})");
    ASSERT_TRUE(eingabe);
    EXPECT_EQ(eingabe->Produkt, "Kasse");
    EXPECT_EQ(eingabe->Nummer, "2.3.1.140");
    EXPECT_EQ(eingabe->Commit, "kasse-v2.3.1.140");

    eingabe = RoadmapFassung::Lies(R"({"PRODUKT":" Kasse ","nummer":"7"})");
    ASSERT_TRUE(eingabe);
    EXPECT_EQ(eingabe->Produkt, " Kasse ");  // returned as read
    EXPECT_FALSE(eingabe->Commit);

    for (const std::optional<std::string>& text : {
             std::optional<std::string>(R"({"produkt":"Kas se","nummer":"1"})"),
             std::optional<std::string>(R"({"produkt":"Kasse","nummer":"2.x"})"),
             std::optional<std::string>(R"({"produkt":"Kasse","nummer":"1.2.3.4.5.6.7"})"),
             std::optional<std::string>(R"({"produkt":"Kasse","nummer":"1","commit":"main..dev"})"),
             std::optional<std::string>(R"({"produkt":"Kasse"})"),
             std::optional<std::string>(R"({"produkt":"Kasse","nummer":1})"),
             std::optional<std::string>(R"({"produkt":"Kasse","nummer":"1",})"),
             std::optional<std::string>("[]"),
             std::optional<std::string>("null"),
             std::optional<std::string>(" \n"),
             std::optional<std::string>(),
         })
        EXPECT_FALSE(RoadmapFassung::Lies(text)) << text.value_or("(null)");
}

TEST(RoadmapFassung, TagAndCommitMessage) {
    EXPECT_EQ(RoadmapFassung::Tag("Kasse", "2.3.1.140"), "kasse-v2.3.1.140");
    EXPECT_EQ(RoadmapFassung::Commitnachricht("Kasse", "2.3.1.140", {"M3.2", "M3.4"}),
              "Kasse: Roadmap \u2013 2 Zeilen \u201Efertig (nächste Fassung)\u201C \u2192 \u201Efertig (2.3.1.140)\u201C\n"
              "\n"
              "Vom Steuerhof nach version_erstellt Kasse 2.3.1.140 nachgetragen: M3.2, M3.4.\n");
}

}  // namespace orvane::modell
