/*
 * Checks the shortening of a machine's reported equipment: at most eight graphics adapters are
 * kept, and names are trimmed and cut to 200 UTF-16 units. Gekuerzt returns a new record and
 * leaves its input as it was. Missing values pass through as null.
 */
#include "modell/ressourcen/Ausstattungen.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"

namespace orvane::modell {

using plattform::Text;

TEST(Ausstattungen, KeepsEightAdaptersAndCutsNames) {
    std::vector<Grafikkarte> karten;
    // Ten adapters are two more than are kept, and the blanks around each name show the trimming.
    // Using the index as memory size proves later that name and size stay together.
    for (int i = 0; i < 10; ++i) karten.push_back({.Name = "  Karte " + std::to_string(i) + " ", .SpeicherBytes = i});
    karten[1].Name = std::string(250, 'g');
    Ausstattung a{.Kerne = 16, .ArbeitsspeicherBytes = 68'719'476'736, .Prozessor = " " + std::string(200, 'p') + " ",
                  .Grafik = ListeVon(karten)};
    auto k = Ausstattungen::Gekuerzt(a);
    EXPECT_EQ(k.Kerne, 16);
    EXPECT_EQ(k.ArbeitsspeicherBytes, 68'719'476'736);
    // Trimmed before the cut: 202 characters with a blank at each end stay whole.
    EXPECT_EQ(k.Prozessor, std::string(200, 'p'));
    // The first eight survive in their order, indexes 0 to 7; the last two are dropped.
    ASSERT_EQ(k.Grafik->size(), 8u);
    EXPECT_EQ((*k.Grafik)[0].Name, "Karte 0");
    EXPECT_EQ((*k.Grafik)[1].Name, std::string(200, 'g'));
    EXPECT_EQ((*k.Grafik)[7].Name, "Karte 7");
    EXPECT_EQ((*k.Grafik)[7].SpeicherBytes, 7);
    // The source is untouched.
    EXPECT_EQ(a.Grafik->size(), 10u);
}

// The limit counts UTF-16 units while the text is UTF-8, so a cut by bytes would go wrong for
// non-ASCII names.
TEST(Ausstattungen, CutsCountUtf16UnitsAndKeepCodePoints) {
    // 199 letters and one emoji of two UTF-16 units: 201 units, cut before the emoji.
    std::string name = std::string(199, 'x') + "\xF0\x9F\x98\x80";
    Ausstattung a{.Prozessor = std::string(250, 'p'), .Grafik = ListeVon({Grafikkarte{.Name = name}})};
    auto k = Ausstattungen::Gekuerzt(a);
    EXPECT_EQ(Text::Laenge(*k.Prozessor), 200u);
    EXPECT_EQ((*k.Grafik)[0].Name, std::string(199, 'x'));
    EXPECT_TRUE(Text::IstGueltigesUtf8((*k.Grafik)[0].Name));
}

TEST(Ausstattungen, ZerosNullsAndMissingListsPass) {
    auto k = Ausstattungen::Gekuerzt(Ausstattung{});
    EXPECT_EQ(k.Prozessor, std::nullopt);
    // A missing list stays null and does not turn into an empty one, which the JSON below would
    // show as [].
    EXPECT_EQ(k.Grafik, nullptr);
    EXPECT_EQ(ModellJson::Schreibe(k), R"({"kerne":0,"arbeitsspeicherBytes":0,"prozessor":null,"grafik":null})");
    EXPECT_EQ(ModellJson::Schreibe(Grafikkarte{.Name = "iGPU"}), R"({"name":"iGPU","speicherBytes":null})");
}

}  // namespace orvane::modell
