/*
 * Checks the JSON form of a session report and two small name rules. The report is written and
 * read through ModellJson, and the rules are run over tables of accepted and refused names.
 */
#include "modell/ressourcen/SitzungsMeldung.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/ressourcen/ChatArten.h"
#include "modell/ressourcen/Gespraeche.h"

namespace orvane::modell {
namespace {

TEST(SitzungsMeldung, OhneSitzungenMitRechnerUndProzessen) {
    // An empty session list is set on purpose: it is written as [], which differs from a list that
    // is absent.
    SitzungsMeldung m{.Rechner = "laptop",
                      .Sitzungen = ListeVon<LaufendeSitzung>({}),
                      .Prozesse = ListeVon({ProzessStand{.Name = "train", .Laeuft = true}})};
    EXPECT_EQ(ModellJson::Schreibe(m),
              R"({"rechner":"laptop","sitzungen":[],"prozesse":[{"name":"train","laeuft":true}]})");
    auto voll = ModellJson::Lies<SitzungsMeldung>(
        R"({"rechner":"r","sitzungen":[{"sitzungsId":"s1","status":"busy","titel":null}]})");
    ASSERT_TRUE(voll.Sitzungen);
    EXPECT_EQ(voll.Sitzungen->at(0), (LaufendeSitzung{.SitzungsId = "s1", .Status = "busy"}));
    // A field missing from the JSON leaves a null pointer, not an empty list, so callers must test
    // before they iterate.
    EXPECT_EQ(voll.Prozesse, nullptr);
}

TEST(ChatArten, IstAndereGenau) {
    // The comparison is exact: other case, a trailing blank, an empty text and a missing value all
    // give false, and so does "claude".
    const std::pair<std::optional<std::string>, bool> faelle[] = {
        {"codex", true},   {"gemini", true}, {"copilot", true},     {"Codex", false},
        {"claude", false}, {"", false},      {std::nullopt, false}, {"codex ", false},
    };
    for (const auto& [art, erwartet] : faelle) EXPECT_EQ(ChatArten::IstAndere(art), erwartet) << art.value_or("<null>");
}

TEST(Gespraeche, IstGruppeBrauchtEinenNamenNachDemPraefix) {
    // At least one character has to follow "gespraeche/", and the prefix itself is case-sensitive.
    const std::pair<std::optional<std::string>, bool> faelle[] = {
        {"gespraeche/team", true},  {"gespraeche/x", true}, {"gespraeche/", false},
        {"Gespraeche/team", false}, {"gespraeche", false},  {std::nullopt, false},
    };
    for (const auto& [name, erwartet] : faelle)
        EXPECT_EQ(Gespraeche::IstGruppe(name), erwartet) << name.value_or("<null>");
}

}  // namespace
}  // namespace orvane::modell
