#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "ki/KiAbo.h"
#include "ki/KiStarter.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/ki/KiAttrappen.h"

namespace orvane::ki {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::KiAttrappe;
using attrappen::TempOrdner;

// A file that is missing gives an empty list, so callers check the size before they index.
std::vector<std::string> zeilen(const fs::path& datei) {
    std::vector<std::string> ergebnis;
    std::ifstream ein(datei);
    for (std::string zeile; std::getline(ein, zeile);) ergebnis.push_back(zeile);
    return ergebnis;
}

// Gone or only a zombie waiting for whoever reaps orphans.
bool laeuftNoch(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string inhalt;
    if (!std::getline(stat, inhalt)) return false;
    // The program name stands in parentheses and may itself contain blanks or parentheses, so the
    // last closing one is sought. The state letter follows after one blank: in "12 (a) b) Z 1" it
    // is the Z.
    const auto klammer = inhalt.rfind(')');
    return klammer != std::string::npos && inhalt.size() > klammer + 2 && inhalt[klammer + 2] != 'Z';
}

class KiStarterTest : public ::testing::Test {
protected:
    TempOrdner tmp;
    KiStarter starter;

    // The limit of 60 s is a safety net for programs that end by themselves; tests of the limit or
    // the abort pass their own.
    KiLauf laufe(std::string_view attrappe, std::vector<std::string> argumente = {},
                 std::chrono::milliseconds zeitlimit = 60s, std::stop_token abbruch = {}) {
        const auto programm = KiAttrappe(tmp / "bin", attrappe);
        return starter.LaufeAsync(programm.string(), argumente, tmp.Pfad(), zeitlimit, abbruch);
    }
};

// Both amounts exceed the 64 KiB a Linux pipe holds by default. A starter that read one pipe to
// its end before the other, or waited for the exit first, could block for good. The code 3 must
// come through unchanged.
TEST_F(KiStarterTest, VollePipesLaufenZuEnde) {
    const auto lauf = laufe("viel");
    EXPECT_EQ(lauf.Code, 3);
    EXPECT_EQ(lauf.Ausgabe, std::string(300000, 'a'));
    EXPECT_EQ(lauf.Fehler, std::string(200000, 'b'));
}

// The program must find its standard input at an end; with an open one it would wait until the
// time limit.
TEST_F(KiStarterTest, EinLeserDerStandardeingabeEndetSofort) {
    const auto lauf = laufe("liest");
    EXPECT_EQ(lauf.Code, 0);
    EXPECT_EQ(lauf.Ausgabe, "Eingabe zu Ende\n");
}

TEST_F(KiStarterTest, ZeitlimitBeendetDenGanzenBaum) {
    const auto lauf = laufe("haengt", {}, 200ms);
    EXPECT_EQ(lauf.Code, -1);
    EXPECT_EQ(lauf.Ausgabe, "");
    // The message counts whole minutes, so 200 ms appear as 0.
    EXPECT_EQ(lauf.Fehler, "Zeitlimit von 0 Minuten überschritten.");
    const auto pid = zeilen(tmp / "enkel.pid");
    ASSERT_EQ(pid.size(), 1u);
    // The process recorded in enkel.pid must be gone as well; ending just the started program
    // would leave it running.
    EXPECT_FALSE(laeuftNoch(std::stoi(pid[0])));
}

TEST_F(KiStarterTest, AbbruchWaehrendDesLaufs) {
    std::stop_source quelle;
    std::jthread abbrechen([&] {
        // The pause lets the run begin, so the abort meets a running program. The limit of 90 s
        // lies far beyond it and cannot be what ends the run.
        std::this_thread::sleep_for(300ms);
        quelle.request_stop();
    });
    const auto lauf = laufe("haengt", {}, 90s, quelle.get_token());
    EXPECT_EQ(lauf.Code, -1);
    EXPECT_EQ(lauf.Ausgabe, "");
    EXPECT_EQ(lauf.Fehler, "Abgebrochen.");
}

TEST_F(KiStarterTest, AbbruchGiltAuchNachDemZeitlimit) {
    std::stop_source quelle;
    quelle.request_stop();
    // Abort and limit both apply here, and the abort must decide the message.
    const auto lauf = laufe("haengt", {}, 1ms, quelle.get_token());
    EXPECT_EQ(lauf.Code, -1);
    EXPECT_EQ(lauf.Fehler, "Abgebrochen.");
}

// An abort before the start leaves an empty output file all the same: its reader finds one.
TEST_F(KiStarterTest, FruehAbgebrochenLiegtDieLeereAusgabedatei) {
    std::stop_source quelle;
    quelle.request_stop();
    const auto programm = KiAttrappe(tmp / "bin", "haengt");
    const auto datei = tmp / "ausgabe";
    const auto lauf = starter.LaufeInDateiAsync(programm.string(), {}, tmp.Pfad(), 60s, datei, quelle.get_token());
    EXPECT_EQ(lauf.Code, -1);
    EXPECT_EQ(lauf.Fehler, "Abgebrochen.");
    ASSERT_TRUE(fs::is_regular_file(datei));
    EXPECT_EQ(fs::file_size(datei), 0u);
}

TEST_F(KiStarterTest, ArgumenteKommenUnveraendertAn) {
    // Quotes, a dollar sign and a semicolon would be altered by a shell, so they show that the
    // arguments reach the program directly. The question has no line feed, because the record is
    // compared line by line.
    const auto argumente = KiAbo::Argumente("claude", "eins \"zwei\" 'drei' $VIER ; rm", false);
    const auto lauf = laufe("claude", argumente);
    EXPECT_EQ(lauf.Code, 0);
    auto erwartet = argumente;
    // The record starts with the program's name, which is not among the arguments passed.
    erwartet.insert(erwartet.begin(), "claude");
    EXPECT_EQ(zeilen(tmp / "argumente.txt"), erwartet);
    const auto antwort = KiAbo::Auswerten("claude", lauf.Ausgabe, "Claude Code");
    EXPECT_EQ(antwort.Antwort, "ok");
    EXPECT_EQ(antwort.Angaben, "Claude Code, 10 + 5 Tokens, 42 s");
}

TEST_F(KiStarterTest, EinFehlendesProgrammWirdGemeldet) {
    EXPECT_THROW(starter.LaufeAsync((tmp / "fehlt").string(), {}, tmp.Pfad(), 1s, {}), plattform::EinAusgabeFehler);
}

TEST_F(KiStarterTest, NpmCodexLaeuftAlsNodeMitSeinemSkript) {
    // The whole road: found as node with the package's script, started, its answer read.
    plattform::Ordner::Umlenkung umlenkung{{.Profil = tmp / "home", .LokaleDaten = tmp / "home" / "lokal"}};
    const fs::path paket = tmp / "npm" / "lib" / "node_modules" / "@openai" / "codex";
    KiAttrappe(paket / "bin", "codex", "codex.js");
    std::ofstream(paket / "package.json") << R"({"bin":"bin/codex.js"})";
    KiAttrappe(tmp / "bin", "node");
    // The lookup below answers from these two entries alone, so variables set on the machine do
    // not reach the search through it.
    const std::map<std::string, std::string> env{{"PATH", (tmp / "bin").string()},
                                                 {"NPM_CONFIG_PREFIX", (tmp / "npm").string()}};
    const auto aufruf = KiAbo::Aufruf(*KiAbo::Finde("codex"), KiSuchsystem::Linux(),
                                      [&](std::string_view name) -> std::optional<std::string> {
                                          auto it = env.find(std::string(name));
                                          return it == env.end() ? std::nullopt : std::optional(it->second);
                                      });
    ASSERT_TRUE(aufruf.Gefunden);

    const std::string letzte = (tmp / "letzte.txt").string();
    // The script's path comes from Vorweg and must stand before the agent's own arguments, or node
    // would take the first of those as its script.
    auto argumente = aufruf.Vorweg;
    for (auto& a : KiAbo::Argumente("codex", "Frage", false, "gpt-9", letzte, "hoch")) argumente.push_back(a);
    const auto lauf = starter.LaufeAsync(*aufruf.Programm, argumente, tmp.Pfad(), 60s, {});
    EXPECT_EQ(lauf.Code, 0);
    const auto protokoll = zeilen(tmp / "argumente.txt");
    ASSERT_GE(protokoll.size(), 3u);
    EXPECT_EQ(protokoll[0], "node");
    EXPECT_EQ(protokoll[1], (paket / "bin" / "codex.js").string());
    // The last message in its file and the text on standard output differ on purpose, so a mix-up
    // of the two would show.
    EXPECT_EQ(TempOrdner::Lies(letzte), "letzte Nachricht");
    EXPECT_EQ(KiAbo::Auswerten("codex", lauf.Ausgabe, "Codex").Antwort, "codex fertig");
    EXPECT_FALSE(KiAbo::Nutzung("codex", lauf.Ausgabe));
}

}  // namespace
}  // namespace orvane::ki
