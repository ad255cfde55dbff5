/*
 * Checks how the helper sees agents on the machine: from process snapshots, from a list of program
 * names and from the session files that agent chats leave on disk. The rules are tested on
 * hand-built process lists, a test clock and injected predicates, so their results do not depend
 * on what is running. A few tests start real child processes, because parent, age and liveness
 * come from the operating system. The session tests write JSON files into a temporary folder and
 * read them back through SitzungsLeser.
 */
#include "helfer/Prozessbaum.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>

#include "helfer/Prozessblick.h"
#include "helfer/SitzungsLeser.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/helfer/TestUhr.h"

namespace orvane::helfer {

namespace {
using namespace std::chrono_literals;

// An omitted age becomes a zero duration, which the tests below treat as "age unknown", not as
// "just started".
Prozess P(std::int32_t pid, std::int32_t eltern, std::string name, plattform::Dauer alter = {}) {
    return {.Pid = pid, .Eltern = eltern, .Name = std::move(name), .Alter = alter};
}
}  // namespace

// The gap between two starts is the agent's age minus the child's age: the pwsh case gives 10 min
// - 8 min = 2 min, which is past the limit of 90 s. Without an age for the agent there is no gap
// to compute, so the answer is false.
TEST(Prozessbaum, AgentWorkIsALateDirectShellChild) {
    // The agent runs for 10 minutes; a child's age says how long after it the child started.
    const plattform::Dauer agent = 10min;
    struct Fall {
        const char* Was;
        std::vector<Prozess> Liste;
        bool Arbeit;
    };
    // Each case breaks one condition. The 90 s case fixes the limit as inclusive. The grandchild
    // shell started 9 minutes after the agent, late enough to count, so only its parent 11 instead
    // of 10 rules it out.
    std::vector<Fall> faelle = {
        {"bash 5 s after", {P(10, 1, "claude", agent), P(11, 10, "bash", agent - plattform::Dauer(5s))}, false},
        {"pwsh 2 min after", {P(10, 1, "claude", agent), P(11, 10, Prozessbaum::Name("pwsh.exe"), 8min)}, true},
        {"exactly 90 s after", {P(10, 1, "claude", agent), P(11, 10, "zsh", agent - plattform::Dauer(90s))}, true},
        {"grandchild shell", {P(10, 1, "claude", agent), P(11, 10, "node", {}), P(12, 11, "bash", 1min)}, false},
        {"node child", {P(10, 1, "claude", agent), P(11, 10, "node", {})}, false},
        {"agent without age", {P(10, 1, "python", {}), P(11, 10, "bash", 1min)}, false},
        {"no such agent", {P(11, 10, "bash", 1min)}, false},
    };
    for (const auto& fall : faelle) EXPECT_EQ(Prozessbaum::ArbeitLaeuft(10, fall.Liste), fall.Arbeit) << fall.Was;
}

// Folder, a leading dash (the mark of a login shell) and an .exe ending in either letter case are
// cut off, while the case of the name itself is kept. IstShell therefore has to accept "Bash" and
// "PowerShell" as written.
TEST(Prozessbaum, NamesAreNormalised) {
    for (auto [roh, name] : std::vector<std::pair<std::string, std::string>>{
             {R"(C:\Program Files\Git\bin\Bash.EXE)", "Bash"},
             {"-zsh", "zsh"},
             {"/usr/bin/claude", "claude"},
             {"a.exe", "a"},
         })
        EXPECT_EQ(Prozessbaum::Name(roh), name) << roh;
    EXPECT_TRUE(Prozessbaum::IstShell("Bash"));
    EXPECT_TRUE(Prozessbaum::IstShell("PowerShell"));
    EXPECT_FALSE(Prozessbaum::IstShell("node"));
}

TEST(Prozessbaum, SnapshotLastsThirtySeconds) {
    TestUhr uhr;
    int aufnahmen = 0;
    Prozessbaum baum(
        [&] {
            // The third capture fails on purpose; the counter is raised first, so the failed one
            // counts too.
            if (++aufnahmen == 3) throw plattform::EinAusgabeFehler("kaputt");
            // The pid is the number of the capture, which lets the test tell a fresh list from a
            // kept one.
            return std::vector<Prozess>{P(aufnahmen, 0, "x")};
        },
        &uhr);
    auto erste = baum.Momentaufnahme();
    uhr.Vergehe(29s);
    EXPECT_EQ(baum.Momentaufnahme(), erste);
    // 29 s + 2 s = 31 s since the first capture, just past the limit, so the next call captures
    // again.
    uhr.Vergehe(2s);
    auto zweite = baum.Momentaufnahme();
    EXPECT_NE(zweite, erste);
    EXPECT_EQ(zweite->front().Pid, 2);
    // A failed snapshot is stored as empty and kept for 30 seconds too.
    uhr.Vergehe(31s);
    // The exception does not reach the caller; it shows as an empty list.
    EXPECT_TRUE(baum.Momentaufnahme()->empty());
    uhr.Vergehe(10s);
    EXPECT_TRUE(baum.Momentaufnahme()->empty());
    // A failure that was not kept would have led to a fourth capture with pid 4 in it.
    EXPECT_EQ(aufnahmen, 3);
}

TEST(Prozessbaum, RealShellChildShowsWithParentAndAge) {
    // The trailing "true" keeps sh alive as the parent of sleep. With sleep as the last command a
    // shell may replace itself by it, and the process would then be called "sleep".
    auto kind = plattform::Prozess::Starte({.Programm = "sh", .Argumente = {"-c", "sleep 30; true"}});
    // Lets the child grow older than the 500 ms demanded below, with room for a coarse process
    // start time.
    std::this_thread::sleep_for(1100ms);
    auto liste = Prozessbaum::Aufnehmen();
    auto it = std::find_if(liste.begin(), liste.end(), [&](const Prozess& p) { return p.Pid == kind.Pid(); });
    ASSERT_NE(it, liste.end());
    EXPECT_EQ(it->Name, "sh");
    EXPECT_EQ(it->Eltern, ::getpid());
    EXPECT_GE(it->Alter, plattform::Dauer(500ms));
    EXPECT_LT(it->Alter, plattform::Dauer(60s));
    // Processes that are neither claude nor a shell get no age.
    auto ich = std::find_if(liste.begin(), liste.end(), [](const Prozess& p) { return p.Pid == ::getpid(); });
    ASSERT_NE(ich, liste.end());
    EXPECT_EQ(ich->Alter, plattform::Dauer{});
    kind.Beende();
}

// Letter case, outer blanks and .exe do not make a name distinct, so the first three inputs are
// one entry, reported in the first spelling without its ending. "a b" gets no entry, which leaves
// two of five.
TEST(Prozessblick, OneEntryPerDistinctName) {
    auto stand = Prozessblick::Stand(std::vector<std::string>{"GibtEsNicht.exe", "gibtesnicht", " GIBTESNICHT ", "a b", "sh"});
    ASSERT_EQ(stand.size(), 2u);
    EXPECT_EQ(stand[0], (modell::ProzessStand{.Name = "GibtEsNicht", .Laeuft = false}));
    // Only the name is compared, because whether an sh is running depends on the machine.
    EXPECT_EQ(stand[1].Name, "sh");
    EXPECT_THROW(Prozessblick::Stand(std::nullopt), plattform::ArgumentFehler);
}

class SitzungsLeserTest : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;

    // An empty status or name leaves its key out of the JSON instead of writing an empty string.
    // The values are inserted without escaping, so they must not contain quotes or backslashes.
    void Sitzung(const std::string& datei, int pid, const std::string& id, const std::string& status,
                 const std::string& name = "") {
        std::string json = R"({"pid":)" + std::to_string(pid) + R"(,"sessionId":")" + id + R"(")";
        if (!status.empty()) json += R"(,"status":")" + status + R"(")";
        if (!name.empty()) json += R"(,"name":")" + name + R"(")";
        ordner.Schreibe("sessions/" + datei, json + "}");
    }
};

TEST_F(SitzungsLeserTest, ReportsLivingChatsWithRefinedStatus) {
    // pid 1 lives, 2 has exited; pid 1 works, pid 3 does not.
    Sitzung("a.json", 1, "s-busy", "busy", std::string(250, 'x'));
    Sitzung("b.json", 2, "s-tot", "idle");
    Sitzung("c.json", 1, "s-wartet", "waiting");
    Sitzung("d.json", 3, "s-idle", "idle");
    Sitzung("e.json", 3, "s-ohne", "");
    ordner.Schreibe("sessions/kaputt.json", "{");
    ordner.Schreibe("sessions/f.txt", R"({"pid":1,"sessionId":"s-txt"})");
    // The first predicate says whether a pid lives, the second whether it works. Injecting both
    // keeps the made-up pids 1 to 3 apart from real processes.
    SitzungsLeser leser(ordner / "sessions", [](std::int32_t pid) { return pid != 2; },
                        [](std::int32_t pid) { return pid == 1; });
    auto liste = leser.Lies();
    ASSERT_TRUE(liste);
    std::map<std::string, modell::LaufendeSitzung> nachId;
    for (const auto& s : *liste) nachId[s.SitzungsId] = s;
    // Of seven files, the one of the dead pid 2, the broken JSON and the .txt file drop out.
    ASSERT_EQ(nachId.size(), 4u);
    // Only "busy" with a working process becomes "laeuft"; "waiting" stays as it is although the
    // same pid 1 works.
    EXPECT_EQ(nachId["s-busy"].Status, "laeuft");
    EXPECT_EQ(nachId["s-busy"].Titel, std::string(200, 'x'));
    EXPECT_EQ(nachId["s-wartet"].Status, "waiting");
    EXPECT_EQ(nachId["s-idle"].Status, "idle");
    EXPECT_EQ(nachId["s-idle"].Titel, std::nullopt);
    EXPECT_EQ(nachId["s-ohne"].Status, "unbekannt");

    // No sessions folder: no report at all.
    EXPECT_FALSE(SitzungsLeser(ordner / "fehlt").Lies());
}

TEST_F(SitzungsLeserTest, FolderOfASessionFromItsTranscript) {
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::filesystem::create_directories(ordner / "da");
    // The first cwd names a folder that does not exist, so the search has to go on past it, then
    // past a line that is no JSON, one without cwd and one with an empty cwd, until it reaches the
    // existing folder "da".
    std::string zeilen = R"({"cwd":")" + (ordner / "weg").string() + "\"}\n";
    zeilen += "kein json \"cwd\"\n{\"type\":\"x\"}\n{\"cwd\":\"\"}\n";
    zeilen += R"({"cwd":")" + (ordner / "da").string() + "\"}\n";
    ordner.Schreibe("konf/projects/-w-repo/" + id + ".jsonl", zeilen);
    EXPECT_EQ(SitzungsLeser::OrdnerDerSitzung(id, ordner / "konf"), (ordner / "da").string());
    // "abc" is no GUID; the id in the next check is a well-formed one without a transcript.
    EXPECT_EQ(SitzungsLeser::OrdnerDerSitzung("abc", ordner / "konf"), std::nullopt);
    EXPECT_EQ(SitzungsLeser::OrdnerDerSitzung("1f8fad5b-d9cb-469f-a165-70867728950e", ordner / "konf"), std::nullopt);

    // Only the first 50 lines are read.
    std::string lang;
    for (int i = 0; i < 50; ++i) lang += "{}\n";
    lang += R"({"cwd":")" + (ordner / "da").string() + "\"}\n";
    const std::string id2 = "{1f8fad5b-d9cb-469f-a165-70867728950e}";
    ordner.Schreibe("konf/projects/b/" + id2 + ".jsonl", lang);
    EXPECT_EQ(SitzungsLeser::OrdnerDerSitzung(id2, ordner / "konf"), std::nullopt);

    // Accepted are hyphens, 32 bare hex digits, parentheses and outer blanks, in either letter
    // case. A missing digit or an underscore in place of a hyphen is refused.
    for (auto [text, guid] : std::vector<std::pair<std::string, bool>>{
             {id, true}, {"0F8FAD5BD9CB469FA16570867728950E", true}, {"(" + id + ")", true},
             {" " + id + " ", true}, {id.substr(1), false}, {"0f8fad5b-d9cb-469f-a165_70867728950e", false}})
        EXPECT_EQ(SitzungsLeser::IstGuid(text), guid) << text;
}

TEST(SitzungsLeser, ProcessAlive) {
    EXPECT_TRUE(SitzungsLeser::ProzessLebt(::getpid()));
    // Zero and negative numbers name no single process; POSIX kill would take them for process
    // groups.
    EXPECT_FALSE(SitzungsLeser::ProzessLebt(0));
    EXPECT_FALSE(SitzungsLeser::ProzessLebt(-5));
    auto kind = plattform::Prozess::Starte({.Programm = "true"});
    auto pid = kind.Pid();
    // An exited child keeps its pid until its parent has waited for it, so the wait must come
    // before the check.
    kind.Warte();
    EXPECT_FALSE(SitzungsLeser::ProzessLebt(pid));
}

}  // namespace orvane::helfer
