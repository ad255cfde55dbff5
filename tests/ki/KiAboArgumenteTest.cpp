/*
 * Pins the argument lists that KiAbo::Argumente builds for the agents' command lines, and the
 * refusals it throws instead of a list. Two tables drive most of the checks: one compares whole
 * lists, so order counts as much as content, the other compares exception type and full message.
 * The remaining tests cover MitStufe, which tells whether a model name already ends in a level,
 * and the catalogue behind Programme and Finde.
 */
#include <gtest/gtest.h>

#include "ki/KiAbo.h"
#include "plattform/Fehler.h"

namespace orvane::ki {
namespace {

using Liste = std::vector<std::string>;
using plattform::ArgumentFehler;
using plattform::UngueltigeOperation;

// One row holds the inputs of a call and the complete list expected. Where modell or aufwand is
// empty, no option for it may appear, as in the codex row for work.
struct Fall {
    std::string name;
    bool arbeit;
    std::optional<std::string> modell;
    std::optional<std::string> aufwand;
    Liste erwartet;
};

TEST(KiAboArgumente, GoldeneListenJeAgentArtModellUndStufe) {
    // The level is translated per agent: "hoch" becomes high inside codex's -c setting,
    // "sehr-hoch" becomes xhigh after --effort. For agy a model that already ends in a level wins:
    // gemini-4-pro-high with "maximal" gets no --effort, gemini-4-pro with "maximal" gets --effort
    // max. The gemini and copilot rows accept a level but pass none on.
    const std::vector<Fall> faelle{
        {"codex", false, "gpt-9", "hoch",
         {"exec", "--skip-git-repo-check", "--output-last-message", "/t/letzte.txt", "-m", "gpt-9", "-c",
          "model_reasoning_effort=high", "--sandbox", "read-only", "Wie geht es?"}},
        {"codex", true, std::nullopt, std::nullopt,
         {"exec", "--skip-git-repo-check", "--output-last-message", "/t/letzte.txt", "--sandbox", "workspace-write",
          "Wie geht es?"}},
        {"agy", false, "gemini-4-pro-high", "maximal",
         {"-p", "Wie geht es?", "--output-format", "json", "--print-timeout", "30m", "--model", "gemini-4-pro-high",
          "--agent", "orvane-frage", "--mode", "plan"}},
        {"agy", true, "gemini-4-pro", "maximal",
         {"-p", "Wie geht es?", "--output-format", "json", "--print-timeout", "30m", "--model", "gemini-4-pro",
          "--effort", "max", "--mode", "accept-edits"}},
        {"claude", false, "opus", "sehr-hoch",
         {"-p", "Wie geht es?", "--output-format", "json", "--model", "opus", "--effort", "xhigh", "--permission-mode",
          "plan"}},
        {"claude", true, std::nullopt, "niedrig",
         {"-p", "Wie geht es?", "--output-format", "json", "--effort", "low", "--permission-mode", "acceptEdits"}},
        {"gemini", false, "gemini-3.8-flash", "mittel",
         {"-p", "Wie geht es?", "-o", "json", "-m", "gemini-3.8-flash", "--approval-mode", "plan"}},
        {"gemini", true, std::nullopt, std::nullopt, {"-p", "Wie geht es?", "-o", "json", "--approval-mode", "auto_edit"}},
        {"copilot", false, "gpt-9", "hoch", {"-p", "Wie geht es?", "--model", "gpt-9"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name + (fall.arbeit ? " Arbeit" : " Frage"));
        // The path of the last message goes to every agent here, yet only the codex lists contain
        // it.
        EXPECT_EQ(KiAbo::Argumente(fall.name, "Wie geht es?", fall.arbeit, fall.modell, "/t/letzte.txt", fall.aufwand),
                  fall.erwartet);
    }
}

TEST(KiAboArgumente, EinTextMitLeerzeichenBleibtEinArgument) {
    const auto argumente = KiAbo::Argumente("claude", "eins \"zwei\" drei", false);
    // Index 1 is the element after -p. The quotes arrive unescaped, since the text is handed over
    // as a list element and not as part of a shell line.
    EXPECT_EQ(argumente[1], "eins \"zwei\" drei");
}

TEST(KiAboArgumente, VerweigertMitIhrerMeldung) {
    // argumentFehler chooses the expected exception: true for ArgumentFehler, false for
    // UngueltigeOperation, which stands for a request the agent cannot serve or a name outside the
    // catalogue.
    struct Verweigert {
        std::string name;
        std::string text;
        bool arbeit;
        std::optional<std::string> modell;
        std::optional<std::string> letzte;
        std::optional<std::string> aufwand;
        std::string meldung;
        bool argumentFehler;
    };
    // Names and levels match by exact spelling, so "Claude" and "Hoch" are both refused. For codex
    // an empty path counts like a missing one, hence the two rows that differ only in {} and "".
    const std::vector<Verweigert> faelle{
        {"claude", "-p", false, {}, {}, {}, "Der Auftrag darf nicht mit '-' beginnen.", true},
        {"claude", "ok", false, {}, {}, "Hoch", "Aufwand Hoch gibt es nicht (niedrig, mittel, hoch, sehr-hoch, maximal).",
         true},
        // The level is checked for agents that ignore it too, before anything agent-specific.
        {"gemini", "ok", false, {}, {}, "extra",
         "Aufwand extra gibt es nicht (niedrig, mittel, hoch, sehr-hoch, maximal).", true},
        {"unbekannt", "ok", false, {}, {}, "extra",
         "Aufwand extra gibt es nicht (niedrig, mittel, hoch, sehr-hoch, maximal).", true},
        {"copilot", "ok", true, {}, {}, {}, "Copilot nimmt nur Fragen an (art frage).", false},
        {"Claude", "ok", false, {}, {}, {}, "KI Claude ist kein Programm.", false},
        // A model that looks like an option would reach the agent as one.
        {"claude", "ok", false, "--dangerously-skip-permissions", {}, {}, "Das Modell darf nicht mit '-' beginnen.",
         true},
        // Without the file the model option would become the value of --output-last-message.
        {"codex", "ok", false, "gpt-9", {}, {}, "Codex braucht eine Datei für seine letzte Nachricht (letzteNachricht).",
         true},
        {"codex", "ok", false, "gpt-9", "", {}, "Codex braucht eine Datei für seine letzte Nachricht (letzteNachricht).",
         true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.meldung);
        try {
            KiAbo::Argumente(fall.name, fall.text, fall.arbeit, fall.modell, fall.letzte, fall.aufwand);
            // Records the failure and lets the loop go on to the next row; FAIL would leave the
            // whole test.
            ADD_FAILURE() << "nicht verweigert";
        } catch (const ArgumentFehler& f) {
            EXPECT_TRUE(fall.argumentFehler);
            EXPECT_EQ(f.Meldung(), fall.meldung);
        } catch (const UngueltigeOperation& f) {
            EXPECT_FALSE(fall.argumentFehler);
            EXPECT_EQ(f.Meldung(), fall.meldung);
        }
    }
}

TEST(KiAboArgumente, MitStufeErkenntEinenStufenzusatzInJederSchreibung) {
    // A level counts only as a suffix after a hyphen with a name before it: "high" alone and
    // "prohigh" do not qualify, while letter case is ignored. Without a model the answer is false.
    EXPECT_TRUE(KiAbo::MitStufe("gemini-4-pro-high"));
    EXPECT_TRUE(KiAbo::MitStufe("gemini-4-pro-XHIGH"));
    EXPECT_TRUE(KiAbo::MitStufe("m-max"));
    EXPECT_FALSE(KiAbo::MitStufe("gemini-4-pro"));
    EXPECT_FALSE(KiAbo::MitStufe("high"));
    EXPECT_FALSE(KiAbo::MitStufe("gemini-4-prohigh"));
    EXPECT_FALSE(KiAbo::MitStufe(std::nullopt));
}

TEST(KiAboArgumente, KatalogInSeinerOrdnung) {
    const auto& programme = KiAbo::Programme();
    // Must stop the test on failure, because the lines below index the list up to 4.
    ASSERT_EQ(programme.size(), 5u);
    EXPECT_EQ(modell::Gedruckt(programme[2]),
              "KiProgramm { Name = codex, Anzeige = Codex, NpmPaket = @openai/codex, Arbeit = True }");
    EXPECT_FALSE(programme[4].Arbeit);
    EXPECT_EQ(KiAbo::Finde("agy")->Anzeige, "Antigravity (Gemini)");
    // An unknown name gives an empty result instead of an exception, so callers have to test it
    // before dereferencing.
    EXPECT_FALSE(KiAbo::Finde("AGY"));
}

}  // namespace
}  // namespace orvane::ki
