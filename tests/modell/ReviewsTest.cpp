#include "modell/bau/Reviews.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/bau/ReviewErgebnis.h"

namespace orvane::modell {

TEST(Reviews, ReadsTheReviewersAnswer) {
    struct Fall {
        std::optional<std::string> antwort;
        std::string urteil, begruendung, betreff;
    };
    const std::string lang(250, 'b');
    const std::string langerTitel(300, 't');
    const Fall faelle[] = {
        {"URTEIL: Übernommen\nBegründung: sauber", "übernommen", "sauber", "Titel"},
        {"Urteil: Übernommen\r\nBegründung: sauber\r\n", "übernommen", "sauber", "Titel"},
        {"  urteil:  neu gemacht  \nBEGRÜNDUNG: alles neu\nBetreff: Takt neu", "neu gemacht", "alles neu", "Takt neu"},
        {"Urteil: gut", "nachgebessert", "ohne Begründung", "Titel"},
        {"Nichts Brauchbares", "nachgebessert", "ohne Begründung", "Titel"},
        {std::nullopt, "nachgebessert", "ohne Begründung", "Titel"},
        {"Urteil: übernommen\nUrteil: neu gemacht", "neu gemacht", "ohne Begründung", "Titel"},
        {"Urteil: neu gemacht\nUrteil:   ", "neu gemacht", "ohne Begründung", "Titel"},
        {"Begründung: " + lang, "nachgebessert", std::string(200, 'b'), "Titel"},
        {"Betreff: " + langerTitel, "nachgebessert", "ohne Begründung", std::string(200, 't')},
        {"Betreffzeile: x\nBetreff:y", "nachgebessert", "ohne Begründung", "y"},
    };
    for (const auto& fall : faelle) {
        auto a = Reviews::Lies(fall.antwort, "Titel");
        EXPECT_EQ(a.Urteil, fall.urteil) << fall.antwort.value_or("<null>");
        EXPECT_EQ(a.Begruendung, fall.begruendung) << fall.antwort.value_or("<null>");
        EXPECT_EQ(a.Betreff, fall.betreff) << fall.antwort.value_or("<null>");
    }
    // The fallback stays whole, however long.
    EXPECT_EQ(Reviews::Lies("", langerTitel).Betreff, langerTitel);
}

TEST(Reviews, AllowedTestCommands) {
    using Argumente = std::vector<std::string>;
    struct Fall {
        std::optional<std::string> befehl;
        std::optional<Argumente> argumente;
    };
    const Fall faelle[] = {
        {"dotnet test Build/tests/Orvane.Build.Tests", Argumente{"test", "Build/tests/Orvane.Build.Tests"}},
        {"  dotnet   test  a/b_c-1.Tests  ", Argumente{"test", "a/b_c-1.Tests"}},
        {"dotnet test a/T --filter FullyQualifiedName~Foo",
         Argumente{"test", "a/T", "--filter", "FullyQualifiedName~Foo"}},
        {"dotnet test a/T --filter (Name=A|Name=B)&Category!=Slow",
         Argumente{"test", "a/T", "--filter", "(Name=A|Name=B)&Category!=Slow"}},
        {"dotnet test a/T --filter", std::nullopt},  // four pieces
        {"dotnet test a/T --filter A B", std::nullopt},
        {"dotnet test ./a/T", std::nullopt},
        {"dotnet test /a/T", std::nullopt},
        {"dotnet test -a", std::nullopt},
        {"dotnet test a/../T", std::nullopt},
        {"dotnet test a\\T", std::nullopt},
        {"dotnet test a/T --filter A,B", std::nullopt},
        {"dotnet test a/T --filter A:B", std::nullopt},
        {"dotnet test a/T --filter -A", std::nullopt},
        {"dotnet test a/T --Filter A", std::nullopt},
        {"DOTNET test a/T", std::nullopt},
        {"dotnet build a/T", std::nullopt},
        {"dotnet test a/T;rm", std::nullopt},
        {"dotnet test " + std::string(300, 'p'), Argumente{"test", std::string(300, 'p')}},
        {"dotnet test " + std::string(301, 'p'), std::nullopt},
        {"dotnet test a --filter " + std::string(201, 'f'), std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Reviews::Pruefbefehl(fall.befehl), fall.argumente) << fall.befehl.value_or("<null>");
}

TEST(Reviews, CommitMessage) {
    ReviewAuftrag auftrag{.Arbeitslauf = 12, .Kennung = "Data.3", .Titel = "Teil"};
    EXPECT_EQ(Reviews::Commitnachricht(auftrag, "nachgebessert", "\n- Tests ergänzt\r\n", "- Fix\r\nTeil 2", 15),
              "Data.3: Fix  Teil 2\n\nReview: nachgebessert – Tests ergänzt\nArbeit: Lauf 12 · Review: Lauf 15\n");

    ReviewErgebnis ergebnis{.Urteil = "übernommen", .Begruendung = "ohne Begründung"};
    EXPECT_EQ(ModellJson::Schreibe(ergebnis),
              R"({"urteil":"\u00FCbernommen","begruendung":"ohne Begr\u00FCndung","commit":null})");
}

}  // namespace orvane::modell
