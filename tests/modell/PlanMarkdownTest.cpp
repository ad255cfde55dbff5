#include "modell/mcp/PlanMarkdown.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Testdaten.h"

namespace orvane::modell {

namespace {

// Each roadmap below tests/daten/modell/planmarkdown has its expected result beside it
// (<name>.erwartet.md). ORVANE_GOLDEN_SCHREIBEN=1 rewrites them from the current output.
void PruefeGolden(const std::string& name) {
    std::string block = attrappen::Testdatei("modell/planmarkdown/block.md");
    std::string ergebnis = PlanMarkdown::Einsetzen(attrappen::Testdatei("modell/planmarkdown/" + name + ".md"), block);
    std::string erwartetDatei = "modell/planmarkdown/" + name + ".erwartet.md";
    if (std::getenv("ORVANE_GOLDEN_SCHREIBEN")) {
        std::ofstream(std::filesystem::path(orvane::orte::Testdaten) / erwartetDatei, std::ios::binary) << ergebnis;
        return;
    }
    EXPECT_EQ(ergebnis, attrappen::Testdatei(erwartetDatei)) << name;
}

}  // namespace

TEST(PlanMarkdown, GoldeneDateien) {
    for (const char* name : {"markiert", "alt", "crlf", "verkehrt"}) PruefeGolden(name);
}

TEST(PlanMarkdown, NurDieUebersichtAendertSich) {
    std::string block = "<!-- steuerhof:uebersicht -->\nneu\n<!-- /steuerhof:uebersicht -->\n\n";
    EXPECT_EQ(PlanMarkdown::Einsetzen("a\n<!-- steuerhof:uebersicht -->\nalt\n<!-- /steuerhof:uebersicht -->\nb", block),
              "a\n<!-- steuerhof:uebersicht -->\nneu\n<!-- /steuerhof:uebersicht -->\nb");
    // Without any "## " heading the section goes to the end.
    EXPECT_EQ(PlanMarkdown::Einsetzen("# Titel", "x"), "# Titel\n## Meilensteine auf einen Blick\n\nx\n");
    // A heading with nothing recognisable after it keeps the following text.
    EXPECT_EQ(PlanMarkdown::Einsetzen("## Auf einen Blick\n\nEigener Text\n", "x"),
              "## Auf einen Blick\n\nx\n\nEigener Text\n");
    std::string crlf = PlanMarkdown::Einsetzen("# T\r\n\r\n## A\r\n", "x\n");
    EXPECT_EQ(crlf, "# T\r\n\r\n## Meilensteine auf einen Blick\r\n\r\nx\r\n\r\n## A\r\n");
}

}  // namespace orvane::modell
