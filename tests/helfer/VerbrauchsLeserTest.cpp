/*
 * Writes Claude and Codex session logs as JSON lines into a temporary folder and checks which
 * usage entries a VerbrauchsLeser reports for them. The helper functions build single lines,
 * Haenge appends them to a log, and Lies, called directly or through Posten, picks up what was
 * added. The reader keeps its state between calls within a test, so the order of appending,
 * reading and acknowledging with Gemeldet matters.
 */
#include "helfer/VerbrauchsLeser.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {

namespace {

// One Claude answer line.
std::string Antwort(const std::string& id, int ausgabe, const std::string& modell = "claude-opus",
                    const std::string& inhalt = "[]", const std::string& zeit = "2030-01-01T11:00:00Z") {
    // The input counts stay fixed at 5, 7 and 1, so tests vary the output count alone. The content
    // goes in unquoted and must be valid JSON itself. The closing line break marks the line as
    // complete.
    return R"({"type":"assistant","timestamp":")" + zeit + R"(","message":{"id":")" + id + R"(","model":")" + modell +
           R"(","usage":{"input_tokens":5,"cache_read_input_tokens":7,"cache_creation_input_tokens":1,"output_tokens":)" +
           std::to_string(ausgabe) + R"(},"content":)" + inhalt + "}}\n";
}

// Gives the content array for Antwort. The id must be the one later passed to Ergebnis, as it ties
// a call to its result.
std::string Werkzeug(const std::string& id, const std::string& name, const std::string& aufgabe) {
    return R"([{"type":"tool_use","id":")" + id + R"(","name":")" + name + R"(","input":{"aufgabe":")" + aufgabe +
           R"("}}])";
}

// The error flag and the text are set apart from each other, so a test can pair a success text
// with a failed call or an error text with an unflagged one.
std::string Ergebnis(const std::string& id, const std::string& text, bool fehler = false) {
    return R"({"type":"user","message":{"role":"user","content":[{"type":"tool_result","tool_use_id":")" + id +
           R"(","is_error":)" + (fehler ? "true" : "false") + R"(,"content":[{"type":"text","text":")" + text +
           R"("}]}]}})" + "\n";
}

// Append mode creates a missing file but not its folder. The stream closes on return, so the text
// is in the file before the next Lies.
void Haenge(const std::filesystem::path& datei, const std::string& text) {
    std::ofstream aus(datei, std::ios::binary | std::ios::app);
    aus << text;
}

// Member order matters: the paths and the reader are built from the folder, and the reader takes
// the address of the clock, so both must be declared before it.
class VerbrauchsLeserTest : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;
    // Starts at the real time because the log files get real modification times, which the default
    // date in 2030 would not match.
    TestUhr uhr{plattform::DatumZeit::AusZeitpunkt(std::chrono::system_clock::now())};
    // The lines carry no session id, so the expected id "sitzung1" comes from the file name. Codex
    // names its session in a line of its own instead.
    std::filesystem::path claude = ordner / "projects" / "-w-repo" / "sitzung1.jsonl";
    std::filesystem::path codex = ordner / "codex" / "2030" / "01" / "rollout-1.jsonl";
    VerbrauchsLeser leser{"pc1", {.Claude = {ordner / "projects"}, .Codex = {ordner / "codex"}}, &uhr};

    void SetUp() override {
        std::filesystem::create_directories(claude.parent_path());
        std::filesystem::create_directories(codex.parent_path());
    }

    // The entries of the one report of a session.
    std::vector<modell::Verbrauchsposten> Posten(const std::string& sitzung) {
        // Runs a full Lies, so each call moves the reader on. A session without a report gives an
        // empty list, hence the size checks before any index.
        for (const auto& bericht : leser.Lies())
            if (bericht.SitzungsId == sitzung) return *bericht.Posten;
        return {};
    }
};

}  // namespace

// The counts 10, 250 and 240 share one id: the entry shows 250, neither the last value nor the sum
// of 500, and one request. The "<synthetic>" answer adds no entry.
TEST_F(VerbrauchsLeserTest, OneAnswerCountsOnceWithItsLargestCounts) {
    Haenge(claude, Antwort("m1", 10) + Antwort("m1", 250) + Antwort("m1", 240) +
                       Antwort("m2", 3, "<synthetic>", Werkzeug("t0", "mcp__steuerhof__uebernehmen", "X.1")));
    auto posten = Posten("sitzung1");
    ASSERT_EQ(posten.size(), 1u);
    EXPECT_EQ(posten[0].Ausgabe, 250);
    EXPECT_EQ(posten[0].Eingabe, 5);
    EXPECT_EQ(posten[0].CacheLesen, 7);
    EXPECT_EQ(posten[0].CacheSchreiben, 1);
    EXPECT_EQ(posten[0].Anfragen, 1);
    EXPECT_EQ(posten[0].Modell, "claude-opus");
    EXPECT_EQ(posten[0].Erste, plattform::DatumZeit::Aus(2030, 1, 1, 11));

    // Reported and accepted: nothing is due until new lines come.
    leser.Gemeldet("sitzung1");
    EXPECT_TRUE(leser.Lies().empty());
    Haenge(claude, Antwort("m3", 1));
    // The new report holds the session's total, not the difference: 250 + 1 = 251 in two requests.
    posten = Posten("sitzung1");
    ASSERT_EQ(posten.size(), 1u);
    EXPECT_EQ(posten[0].Ausgabe, 251);
    EXPECT_EQ(posten[0].Anfragen, 2);
}

// A claim or release takes effect with its result, not with the call. So m1 (1) has no task, m2,
// m3 and m4 (2 + 4 + 8) belong to SW.4, and m5 (16) has none again.
TEST_F(VerbrauchsLeserTest, AnswersCountUnderTheClaimedTask) {
    Haenge(claude, R"({"type":"api-request","output_config":{"effort":"high"}})" "\n");
    // The blanks around the task must be trimmed, as the expected key is "SW.4".
    Haenge(claude, Antwort("m1", 1, "claude-opus", Werkzeug("t1", "mcp__steuerhof__uebernehmen", " SW.4 ")));
    Haenge(claude, Ergebnis("t1", "Übernommen: SW.4"));
    Haenge(claude, Antwort("m2", 2, "claude-opus", Werkzeug("t2", "mcp__steuerhof__fertig", "")));
    // An error text without the error flag must not end the claim either, so m3 still counts for
    // SW.4.
    Haenge(claude, Ergebnis("t2", "Fehler: noch offen"));
    Haenge(claude, Antwort("m3", 4, "claude-opus", Werkzeug("t3", "mcp__steuerhof__uebernehmen", "SW.9")));
    // A failed call leaves the task as it was.
    Haenge(claude, Ergebnis("t3", "Übernommen", true));
    Haenge(claude, Antwort("m4", 8, "claude-opus", Werkzeug("t4", "mcp__steuerhof__freigeben", "")));
    Haenge(claude, Ergebnis("t4", "Freigegeben."));
    Haenge(claude, Antwort("m5", 16));
    std::map<std::string, std::int64_t> ausgabe;
    for (const auto& p : Posten("sitzung1")) {
        EXPECT_EQ(p.Aufwand, "high");
        ausgabe[p.Aufgabe] += p.Ausgabe;
    }
    EXPECT_EQ(ausgabe, (std::map<std::string, std::int64_t>{{"", 1 + 16}, {"SW.4", 2 + 4 + 8}}));
}

TEST_F(VerbrauchsLeserTest, CodexTokenCountsAndTasks) {
    auto zeile = [](const std::string& typ, const std::string& nutzlast) {
        return R"({"timestamp":"2030-01-01T10:00:00Z","type":")" + typ + R"(","payload":)" + nutzlast + "}\n";
    };
    auto zaehlung = zeile("event_msg", R"({"type":"token_count","info":{"last_token_usage":{"input_tokens":1000,"cached_input_tokens":1200,"output_tokens":30}}})");
    // Of three equal counts, the one after the turn context has no task and the last belongs to
    // A.7. The call's arguments are JSON inside a JSON string and need a second parse.
    Haenge(codex, zeile("session_meta", R"({"id":"cx-1"})") +
                      // Before any turn context: no model, not counted.
                      zaehlung + zeile("turn_context", R"({"model":"gpt-5","effort":"medium"})") + zaehlung +
                      zeile("response_item", R"({"type":"function_call","name":"steuerhof__uebernehmen","call_id":"c1","arguments":"{\"aufgabe\":\"A.7\"}"})") +
                      zeile("response_item", R"({"type":"function_call_output","call_id":"c1","output":"Übernommen."})") +
                      zaehlung);
    auto berichte = leser.Lies();
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(berichte[0].Ki, "codex");
    EXPECT_EQ(berichte[0].SitzungsId, "cx-1");
    EXPECT_EQ(berichte[0].Rechner, "pc1");
    std::map<std::string, modell::Verbrauchsposten> nachAufgabe;
    for (const auto& p : *berichte[0].Posten) nachAufgabe[p.Aufgabe] = p;
    ASSERT_EQ(nachAufgabe.size(), 2u);
    for (const auto& [aufgabe, p] : nachAufgabe) {
        // More cached than total input, 1000 - 1200, must give 0 and not a negative count.
        EXPECT_EQ(p.Eingabe, 0) << aufgabe;
        EXPECT_EQ(p.CacheLesen, 1200) << aufgabe;
        EXPECT_EQ(p.Ausgabe, 30) << aufgabe;
        EXPECT_EQ(p.Modell, "gpt-5");
        EXPECT_EQ(p.Aufwand, "medium");
    }
}

TEST_F(VerbrauchsLeserTest, CutLineIsReadOnceNextRound) {
    auto ganz = Antwort("m1", 10);
    // The first 40 characters of the second answer have no line break yet, so only m0 counts now.
    Haenge(claude, Antwort("m0", 1) + ganz.substr(0, 40));
    auto posten = Posten("sitzung1");
    ASSERT_EQ(posten.size(), 1u);
    EXPECT_EQ(posten[0].Ausgabe, 1);
    Haenge(claude, ganz.substr(40));
    posten = Posten("sitzung1");
    ASSERT_EQ(posten.size(), 1u);
    EXPECT_EQ(posten[0].Ausgabe, 11);
    EXPECT_EQ(posten[0].Anfragen, 2);
    // Read once: nothing new, nothing changes.
    leser.Gemeldet("sitzung1");
    EXPECT_TRUE(leser.Lies().empty());

    // A file replaced by a shorter one is counted from its start again.
    std::filesystem::remove(claude);
    // One line is shorter than the two before it. The old counts go too: 3, not 11 + 3.
    Haenge(claude, Antwort("n1", 3));
    posten = Posten("sitzung1");
    ASSERT_EQ(posten.size(), 1u);
    EXPECT_EQ(posten[0].Ausgabe, 3);
}

TEST_F(VerbrauchsLeserTest, LongLinesAcrossBlocksAndOldFiles) {
    // An answer line longer than a block, with CR LF.
    std::string lang = Antwort("m1", 9, "claude-opus",
                               R"([{"type":"text","text":")" + std::string(VerbrauchsLeser::Blockgroesse + 10, 'a') + R"("}])");
    // Puts the carriage return before the final line break.
    lang.insert(lang.size() - 1, "\r");
    Haenge(claude, lang);
    auto alt = ordner / "projects" / "-w-alt" / "alt.jsonl";
    std::filesystem::create_directories(alt.parent_path());
    Haenge(alt, Antwort("m1", 1));
    // At 15 days old this file must give no report, which leaves the one with the long line.
    std::filesystem::last_write_time(alt, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 15));
    auto berichte = leser.Lies();
    ASSERT_EQ(berichte.size(), 1u);
    EXPECT_EQ(berichte[0].Posten->at(0).Ausgabe, 9);
}

TEST_F(VerbrauchsLeserTest, ReportKeepsTheNewest500) {
    std::string text;
    for (int i = 0; i < 510; ++i) {
        char zeit[40];
        // Minute i of the day, so a higher number is newer: 509 becomes 08:29.
        std::snprintf(zeit, sizeof zeit, "2030-01-01T%02d:%02d:00Z", i / 60, i % 60);
        text += Antwort("m" + std::to_string(i), 1, "modell-" + std::to_string(i), "[]", zeit);
    }
    Haenge(claude, text);
    auto posten = Posten("sitzung1");
    // Each model makes its own entry. Of 510, the oldest ten (0 to 9) drop out, and the newest
    // comes first.
    ASSERT_EQ(posten.size(), 500u);
    EXPECT_EQ(posten.front().Modell, "modell-509");
    EXPECT_EQ(posten.back().Modell, "modell-10");
}

// The name counts after its "__" prefix and must match whole: "unfertig" ends in "fertig" but is
// no known tool.
TEST(VerbrauchsLeser, ToolKinds) {
    for (auto [name, art] : std::vector<std::pair<std::string, std::string>>{
             {"uebernehmen", "uebernehmen"}, {"mcp__steuerhof__uebernehmen", "uebernehmen"},
             {"x__fertig", "abgeben"}, {"freigeben", "abgeben"}, {"a__blockiert", "abgeben"},
             {"unfertig", ""}, {"lage", ""}, {"", ""}})
        EXPECT_EQ(VerbrauchsLeser::Werkzeugart(name), art) << name;
}

}  // namespace orvane::helfer
