// The AI tools: detection of agent programs, local servers and endpoints, the refusals and
// argument lists of a call, and what a failing run reports.

#include <gtest/gtest.h>

#include <future>

#include "helfer/ki/Anschluesse.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/helfer/KiFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using modell::KiEingabe;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

class KiWerkzeugeTest : public ::testing::Test, protected fixtur::KiProgramme {
protected:
    KiWerkzeugeTest() {
        // Set in the constructor so that each test starts with a local server that answers. Of the
        // four entries only "llama3" is usable: a name with a leading dash, a name with a blank
        // and a number are left out, as the detection test checks through Modelle.
        Modelle.Antworte("GET", "/api/tags",
                         Antwort::Json(R"({"models":[{"name":"llama3"},{"name":"-x"},{"name":"a b"},{"name":7}]})"));
    }

    // Returns the message of the error that the call raises. The call runs in the temporary folder
    // with an empty stop token, so nothing can cancel it.
    std::string Fehler(KiWerkzeuge& w, const std::string& werkzeug, const KiEingabe& eingabe) {
        return attrappen::Meldung([&] { w.AusfuehrenAsync(werkzeug, eingabe, Ordner.Pfad(), {}); });
    }
};

// The pointer leads into `liste`, so the vector must outlive it and stay unchanged. Without a
// match the result is nullptr.
const modell::KiAngebot* Finde(const std::vector<modell::KiAngebot>& liste, std::string_view name) {
    for (const auto& a : liste)
        if (a.Name == name) return &a;
    return nullptr;
}

TEST_F(KiWerkzeugeTest, DetectionOffersOnlyUsableTools) {
    Programm("claude");
    Programm("codex");
    // Makes the login probe of codex fail. The program then stays in the detected list with a hint
    // but is missing from Angebot.
    Skript("codex", "login", "1");
    Programm("agy");
    // The first --version outlasts the probe limit; the retry with the longer one answers.
    Skript("agy", "langsam", "2");
    auto optionen = Optionen();
    // The limit must stay below the delay of the slow agy script. A longer one would let the first
    // --version answer, and the count of two calls below would be one.
    optionen.Probe = 500ms;
    // An endpoint named like a local server is not offered twice; another one is.
    kunde::HelferEinstellungen einstellungen{
        .Rechner = "pc1",
        .Anschluesse = modell::TabelleVon<kunde::Anschluss>(
            {{"ollama", {.Art = "openai", .Adresse = "http://127.0.0.1:9/v1", .Modell = "x"}},
             {"m1", {.Art = "openai", .Adresse = "http://127.0.0.1:9/v1", .Modell = "m"}}})};
    KiWerkzeuge w(std::make_shared<ki::KiStarter>(), einstellungen, std::make_shared<Anschluesse>(einstellungen),
                  Finder(), optionen);

    auto liste = w.ErkennenAsync({});
    std::vector<std::string> namen;
    for (const auto& a : liste) namen.push_back(a.Name);
    // The order counts as well: installed programs first, then the local server, then the
    // configured endpoints. Copilot is not installed here and therefore does not appear at all.
    EXPECT_EQ(namen, (std::vector<std::string>{"agy", "claude", "codex", "ollama", "m1"}));

    EXPECT_EQ(Finde(liste, "codex")->Hinweis, "Nicht angemeldet (codex login).");
    EXPECT_EQ(Finde(liste, "claude")->Fassung, "1.2.3");
    EXPECT_EQ(Finde(liste, "agy")->Hinweis, std::nullopt);
    auto agyAufrufe = Aufrufe("agy");
    EXPECT_EQ(std::count(agyAufrufe.begin(), agyAufrufe.end(), "--version"), 2);
    // The list comes from the server's own answer. If the endpoint of the same name had won, this
    // would be "x", the model in its settings.
    EXPECT_EQ(*Finde(liste, "ollama")->Modelle, (std::vector<std::string>{"llama3"}));
    EXPECT_EQ(Finde(liste, "ollama")->Art, "lokal");
    EXPECT_EQ(Finde(liste, "m1")->Anzeige, "Anschluss m1");
    EXPECT_EQ(*Finde(liste, "m1")->Modelle, (std::vector<std::string>{"m"}));
    // Each offered name is the tool's name with "ki-" in front. Codex is the one detected tool
    // left out, because it is not logged in.
    EXPECT_EQ(w.Angebot(), (std::vector<std::string>{"ki-agy", "ki-claude", "ki-ollama", "ki-m1"}));

    // The model choice is cached: a second detection starts only the version probes.
    auto vorher = Aufrufe("claude").size();
    w.ErkennenAsync({});
    // The first detection called claude with --version and --help. The second adds one call, so
    // --help was not repeated.
    EXPECT_EQ(Aufrufe("claude").size(), vorher + 1);
}

TEST_F(KiWerkzeugeTest, EmptyServerListAndFailingVersion) {
    // Replaces the answer set by the constructor. A server without models stays in the list with a
    // hint but is not offered.
    Modelle.Antworte("GET", "/api/tags", Antwort::Json(R"({"models":[]})"));
    Programm("claude", "");
    // A --version run that prints nothing leaves Fassung empty, yet claude is still offered: an
    // unknown version is no reason to withhold a tool.
    Skript("claude", "version", "");
    // A --version that fails names its exit code.
    plattform::Datei::Ersetze(Bin / "copilot", "#!/bin/sh\nexit 4\n");
    // A freshly written file has no execute bit, and without it the script could not be started to
    // return its code 4.
    fs::permissions(Bin / "copilot", fs::perms::owner_all);
    auto w = Werkzeuge();
    auto liste = w->ErkennenAsync({});
    EXPECT_EQ(Finde(liste, "ollama")->Hinweis, "Kein Modell geladen.");
    EXPECT_EQ(Finde(liste, "copilot")->Hinweis, "copilot --version endete mit 4.");
    EXPECT_EQ(Finde(liste, "claude")->Fassung, std::nullopt);
    EXPECT_EQ(w->Angebot(), (std::vector<std::string>{"ki-claude"}));
}

TEST_F(KiWerkzeugeTest, RefusalsComeBeforeAnyProcessStarts) {
    Programm("agy");
    Programm("codex");
    Programm("copilot");
    auto w = Werkzeuge();
    // Fills the cache first, so the calls below are judged against a finished detection and do not
    // start probes of their own.
    w->ErkennenAsync({});
    struct Fall {
        const char* Werkzeug;
        const char* Art;
        const char* Meldung;
    };
    // Each row asks a tool for a kind of work it does not take, and the message names who does or
    // what is allowed. The last row differs: gemini was not detected, so the refusal is about the
    // computer and not about the kind.
    for (auto [werkzeug, art, meldung] : {
             Fall{"agy", "security", "Eine Sicherheitsprüfung macht nur claude (T8)."},
             Fall{"agy", "review", "Ein Review macht in T5 nur claude."},
             Fall{"codex", "zweigreview", "Ein Zweig-Review macht claude oder agy (T9)."},
             Fall{"copilot", "arbeit", "Copilot nimmt nur Fragen an (art frage)."},
             Fall{"ollama", "arbeit", "Ollama (lokal) beantwortet nur Fragen (art frage)."},
             Fall{"gemini", "frage", "KI gemini ist auf pc1 nicht eingerichtet."},
         }) {
        EXPECT_EQ(Fehler(*w, werkzeug, {.Art = art, .Auftrag = "x"}), meldung) << werkzeug << " " << art;
        // The detection has already run the three programs, so this also relies on probes not
        // writing the file. For ollama and gemini there is no program in this test, and the check
        // holds in any case.
        EXPECT_FALSE(fs::exists(Bin / (std::string(werkzeug) + ".argumente"))) << werkzeug;
    }
}

TEST_F(KiWerkzeugeTest, AnEmptyCacheDetectsOnceThenRuns) {
    Programm("claude");
    auto w = Werkzeuge();
    KiEingabe eingabe{.Art = "arbeit", .Auftrag = "Ändere a.txt"};
    // No detection was asked for before this call, so the call itself has to fill the cache before
    // it can find claude.
    auto ergebnis = w->AusfuehrenAsync("claude", eingabe, Ordner.Pfad(), {});
    EXPECT_EQ(ergebnis.Antwort, "erledigt");
    EXPECT_EQ(ergebnis.Nutzung.Eingabe, 10);
    // The first two calls are the detection, the third is the job. A further --version or --help
    // here would mean that the detection ran twice.
    EXPECT_EQ(Aufrufe("claude"), (std::vector<std::string>{"--version", "--help", "-p"}));
    // The input names no model, so no --model appears. The kind "arbeit" may change files and
    // therefore gets acceptEdits, while the security check further down gets "default".
    EXPECT_EQ(Argumente("claude"), (std::vector<std::string>{"-p", KiWerkzeuge::Text(eingabe), "--output-format",
                                                             "json", "--permission-mode", "acceptEdits"}));
    // No answer file is left in the temporary folder.
    w->AusfuehrenAsync("claude", eingabe, Ordner.Pfad(), {});
    // Three calls from the first run plus a single -p: the second run uses the cached detection.
    EXPECT_EQ(Aufrufe("claude").size(), 4u);
}

TEST_F(KiWerkzeugeTest, TwoCallsForAMissingToolDetectOnce) {
    Programm("claude");
    // The detection takes a while, so the second call waits for it.
    Skript("claude", "langsam", "1");
    auto w = Werkzeuge();
    // Both calls meet an empty cache, and gemini is not installed, so each would have a reason to
    // detect. The lambda refers to `w`; that holds because the future is declared after it and its
    // destructor waits for the thread.
    auto zweiter = std::async(std::launch::async, [&] { return Fehler(*w, "gemini", {.Art = "frage", .Auftrag = "x"}); });
    auto erster = Fehler(*w, "gemini", {.Art = "frage", .Auftrag = "x"});
    EXPECT_EQ(erster, "KI gemini ist auf pc1 nicht eingerichtet.");
    EXPECT_EQ(zweiter.get(), "KI gemini ist auf pc1 nicht eingerichtet.");
    auto aufrufe = Aufrufe("claude");
    // One --version for two calls shows that the later one took over the result of the running
    // detection.
    EXPECT_EQ(std::count(aufrufe.begin(), aufrufe.end(), "--version"), 1);
}

TEST_F(KiWerkzeugeTest, AFailingRunKeepsTheLast1500Characters) {
    // printf with %.0s prints its letter once per number from seq, without the number. That gives
    // 600 A and then 1500 ü on the error output, 2100 characters in all, so keeping the last 1500
    // drops exactly the A.
    Programm("claude", "printf 'A%.0s' $(seq 1 600) >&2; printf 'ü%.0s' $(seq 1 1500) >&2; exit 3\n");
    auto w = Werkzeuge();
    auto meldung = Fehler(*w, "claude", {.Art = "frage", .Auftrag = "x"});
    std::string erwartet = "Claude Code endete mit 3: ";
    // In UTF-8 each ü takes two bytes. A limit counted in bytes would keep only 750 of them, so
    // this also fixes the unit of the limit.
    for (int i = 0; i < 1500; ++i) erwartet += "ü";
    EXPECT_EQ(meldung, erwartet);
}

TEST_F(KiWerkzeugeTest, ArgumentListsByKind) {
    KiEingabe sicherheit{.Art = "security", .Modell = "opus", .Auftrag = "prüfe"};
    auto p = KiWerkzeuge::Text(sicherheit);
    // A security check gets an explicit list of reading tools and git queries, and the tools that
    // write or use the web are forbidden on top. The order of the arguments is part of the
    // comparison.
    EXPECT_EQ(KiWerkzeuge::Argumente("claude", sicherheit, "a.txt"),
              (std::vector<std::string>{"-p", p, "--output-format", "json", "--model", "opus", "--permission-mode",
                                        "default", "--allowedTools",
                                        "Read,Glob,Grep,Bash(git log:*),Bash(git diff:*),Bash(git show:*)",
                                        "--disallowedTools", "Edit,Write,NotebookEdit,WebFetch,WebSearch"}));
    KiEingabe zerlegen{.Art = "zerlegen", .Auftrag = "teile"};
    // The allowed tools are the last argument here, so no list of forbidden tools follows as it
    // does for the security check.
    EXPECT_EQ(KiWerkzeuge::Argumente("claude", zerlegen, "a.txt").back(), "Read,Glob,Grep");
    KiEingabe frage{.Art = "frage", .Auftrag = "wie?"};
    EXPECT_EQ(KiWerkzeuge::Argumente("agy", frage, "a.txt").back(), "plan");
    // The heading before the user's text depends on the kind: "Frage:" for a question, "Auftrag:"
    // for work. The text itself comes last and unchanged.
    EXPECT_TRUE(KiWerkzeuge::Text(frage).ends_with("Text unten, ohne Dateien oder Befehle.\n\nFrage:\nwie?"));
    EXPECT_TRUE(KiWerkzeuge::Text(sicherheit).ends_with("arbeite selbst, bis der Auftrag fertig ist.\n\nAuftrag:\nprüfe"));
}

TEST_F(KiWerkzeugeTest, ALocalQuestionGoesToTheServerWithTheFirstModel) {
    Modelle.Antworte("POST", "/v1/chat/completions",
                     Antwort::Json(R"({"choices":[{"message":{"content":"Antwort lokal"}}]})"));
    auto w = Werkzeuge();
    // Neither a detection nor a model is given. The call detects first and then takes the first
    // usable model of the server, llama3.
    auto ergebnis = w->AusfuehrenAsync("ollama", KiEingabe{.Art = "frage", .Auftrag = "wie?"}, Ordner.Pfad(), {});
    EXPECT_EQ(ergebnis.Antwort, "Antwort lokal");
    EXPECT_EQ(ergebnis.Beschreibung, "Ollama (lokal), Modell llama3");
    // The server's answer holds no token counts, so the usage can only be an estimate and must be
    // marked as one.
    EXPECT_TRUE(ergebnis.Nutzung.Geschaetzt);
    auto posts = Modelle.Anfragen("POST", "/v1/chat/completions");
    // An assertion and not an expectation, because the next lines read the first element.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(plattform::Json::Lies(posts[0].Inhalt)["model"], "llama3");
    EXPECT_FALSE(posts[0].Kopfzeilen.Wert("Authorization"));
}

}  // namespace

}  // namespace orvane::helfer
