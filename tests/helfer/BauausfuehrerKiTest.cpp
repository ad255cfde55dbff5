// AI orders and capability questions through the executor: the real executor, a real repository,
// the stand-in service and stand-in agent programs and model servers.

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "helfer/ki/Anschluesse.h"
#include "tests/helfer/BauausfuehrerFixtur.h"
#include "tests/helfer/KiFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The smallest reply body of a chat completion. The nested braces turn `choices` into a list
// holding one object, so the text "x" becomes {"choices":[{"message":{"content":"x"}}]}.
std::string Chatantwort(const std::string& text) {
    return plattform::JsonWert{{"choices", {{{"message", {{"content", text}}}}}}}.dump();
}

}  // namespace

class BauausfuehrerKiTest : public fixtur::AusfuehrerTest, protected fixtur::KiProgramme {
protected:
    // One committed file is enough: a program that appends a line to a.txt yields a change set of
    // exactly one file and one insertion.
    BauausfuehrerKiTest() { repos.Anlegen({{"a.txt", "a\n"}}); }

    // The settings go to `Ausfuehrer` as a copy, because the tools are built from the same
    // settings afterwards. Every call replaces the fixture's executor, so a reference from an
    // earlier call is dead after the next one.
    Bauausfuehrer& MitKi(kunde::HelferEinstellungen einstellungen) {
        auto& a = Ausfuehrer(einstellungen);
        a.SetzeKiWerkzeuge(Werkzeuge(einstellungen));
        return a;
    }
    Bauausfuehrer& MitKi() { return MitKi(Einstellungen()); }

    // For the `ki-` orders the text is JSON with the kind of run and the task; the capability
    // questions further down store the bare question under the same path.
    void Eingabe(std::int64_t nr, const std::string& text) {
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe", Antwort::Text(text));
    }
    // The order reads as aborted from the first query on, so this suits runs whose start does not
    // matter. The rule name in the answer is a fixed filler and need not match the order's.
    void Abgebrochen(std::int64_t nr) {
        dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr),
                        Antwort::Json(modell::ModellJson::Schreibe(
                            modell::Bauauftrag{.Nr = nr, .Vorschrift = "ki-x", .Zustand = modell::BauZustand::Abgebrochen})));
    }
    // The order reads as aborted only once `marke` exists, so the abort meets a program that runs.
    void AbgebrochenSobald(std::int64_t nr, const fs::path& marke) {
        // The state is decided anew at each request. `nr` and `marke` are captured by value
        // because the handler is called long after this function has returned.
        dienst.AntworteMit("GET", "/api/bauauftraege/" + std::to_string(nr), [nr, marke](const auto&) {
            const auto zustand = fs::exists(marke) ? modell::BauZustand::Abgebrochen : modell::BauZustand::Laeuft;
            return Antwort::Json(
                modell::ModellJson::Schreibe(modell::Bauauftrag{.Nr = nr, .Vorschrift = "ki-x", .Zustand = zustand}));
        });
    }
    std::vector<plattform::JsonWert> Verbrauch(std::int64_t nr) const {
        std::vector<plattform::JsonWert> liste;
        for (const auto& a : dienst.Anfragen("POST", "/api/bauauftraege/" + std::to_string(nr) + "/verbrauch"))
            liste.push_back(plattform::Json::Lies(a.Inhalt));
        return liste;
    }
    // No folder of the order outlives its run.
    void KeineOrdner(std::int64_t nr) const {
        // `fs::exists` follows links, so a link left behind that points to an existing folder is
        // noticed as well. The order's number is the last path element below each kind of folder.
        for (const char* art : {"steuerhof-ki", "steuerhof-ki-frage", "steuerhof-ki-ergebnis", "steuerhof-faehigkeit"})
            EXPECT_FALSE(fs::exists(eigenerTemp / art / std::to_string(nr))) << art;
    }
};

// Follows a work order from start to finish: a running report, the agent's change in the worktree,
// the upload of answer and patch, the usage report, the final note and the removal of the folders.
// A second order then covers the run without changes.
TEST_F(BauausfuehrerKiTest, AWorkOrderUploadsItsChangeSet) {
    Programm("claude", "printf 'neu\\n' >> a.txt\n");
    Eingabe(8, R"({"art":"arbeit","auftrag":"Ändere a.txt"})");
    // The empty braces are a stop token without a source, so no helper stop can reach this run.
    MitKi().AusfuehrenAsync(Auftrag(8, "ki-claude"), {});

    auto meldungen = Meldungen(8);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    EXPECT_EQ(meldungen[0].Protokoll, "claude (Vorgabemodell, arbeit) auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 30);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig");
    // The note names the base commit by the first ten characters of its hash, read here from the
    // local clone's view of origin.
    auto basis = fixtur::Git(repos.Repo, {"rev-parse", "origin/main"}).substr(0, 10);
    // Only the beginning and the end of the log are compared; what the helper writes between the
    // program's name and the note on the answer stays open.
    EXPECT_TRUE(meldungen[1].Protokoll->starts_with("erledigt\n[Steuerhof] Claude Code")) << *meldungen[1].Protokoll;
    EXPECT_TRUE(meldungen[1].Protokoll->ends_with(
        "; Antwort als artefakte/steuerhof/8/antwort.md.\n[Steuerhof] Änderungen gegen " + basis +
        ": 1 file changed, 1 insertion(+) → artefakte/steuerhof/8/aenderungen.patch (nichts committet)."))
        << *meldungen[1].Protokoll;

    auto dateien = Hochgeladen(8);
    // The count is asserted before the lookups, because `operator[]` would silently add an empty
    // entry for a name that was not uploaded.
    ASSERT_EQ(dateien.size(), 2u);
    EXPECT_EQ(dateien["artefakte/steuerhof/8/antwort.md"], "erledigt");
    EXPECT_NE(dateien["artefakte/steuerhof/8/aenderungen.patch"].find("+neu"), std::string::npos);
    auto verbrauch = Verbrauch(8);
    ASSERT_EQ(verbrauch.size(), 1u);
    EXPECT_EQ(verbrauch[0]["grenzeErreicht"], false);
    EXPECT_EQ(verbrauch[0]["eingabe"], 10);
    KeineOrdner(8);

    // Nothing changed: only the answer, and the note says so.
    Programm("claude", "");
    fs::remove(Bin / "claude.lauf");
    Eingabe(9, R"({"art":"arbeit","modell":"opus","auftrag":"Schau nur"})");
    // This runs on the same executor as order 8, so it also shows that a finished order leaves
    // nothing behind that hinders the next. The chosen model "opus" replaces "Vorgabemodell" in
    // the running report.
    ausfuehrer->AusfuehrenAsync(Auftrag(9, "ki-claude"), {});
    meldungen = Meldungen(9);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "claude (opus, arbeit) auf pc1 …");
    EXPECT_TRUE(meldungen[1].Protokoll->ends_with("\n[Steuerhof] Keine Änderungen an Dateien.")) << *meldungen[1].Protokoll;
    // The single upload is the answer; an empty change set is not uploaded as an empty patch.
    EXPECT_EQ(Hochgeladen(9).size(), 1u);
}

// The agent runs before the results are written and may change the temporary folder, so each case
// plants links that would lead the helper's writing to `draussen`. Links at or below the order's
// own result folder must not stop the results; a link in place of the parent folder must fail the
// order.
TEST_F(BauausfuehrerKiTest, WhatAnAgentPlantsNeverSteersWhereTheResultsGo) {
    const fixtur::Draussen draussen;
    const auto tmp = eigenerTemp.string();
    struct Fall {
        std::string Name;
        // Shell lines run by the agent; "ERG" stands for the order's result folder.
        std::string Pflanzen;
        // True if the order is still expected to deliver its results, false if the helper must
        // refuse to write.
        bool Fertig;
    };
    const std::vector<Fall> faelle{
        {"result folder replaced by a link", "rm -rf ERG; mkdir -p \"$(dirname ERG)\"; ln -s DRAUSSEN ERG", true},
        {"links at the results' names",
         "mkdir -p ERG/artefakte/steuerhof/NR; ln -s DRAUSSEN/geheim.txt ERG/artefakte/steuerhof/NR/antwort.md; "
         "ln -s DRAUSSEN/unter/antwort.md ERG/artefakte/steuerhof/NR/aenderungen.patch",
         true},
        {"a link inside a sub-folder", "mkdir -p ERG/artefakte; ln -s DRAUSSEN ERG/artefakte/steuerhof", true},
        {"the folder of all result folders replaced by a link",
         "rm -rf \"$(dirname ERG)\"; ln -s DRAUSSEN \"$(dirname ERG)\"", false},
    };
    auto& a = MitKi();
    std::int64_t nr = 80;
    for (const auto& fall : faelle) {
        // Counted up before use, so the four cases run as orders 81 to 84 and none meets the
        // folders or reports of another.
        ++nr;
        const auto ergebnis = tmp + "/steuerhof-ki-ergebnis/" + std::to_string(nr);
        auto pflanzen = fall.Pflanzen;
        for (const auto& [marke, wert] : std::vector<std::pair<std::string, std::string>>{
                 {"ERG", ergebnis}, {"DRAUSSEN", draussen.Pfad()}, {"NR", std::to_string(nr)}})
            for (auto stelle = pflanzen.find(marke); stelle != std::string::npos; stelle = pflanzen.find(marke))
                pflanzen.replace(stelle, marke.size(), wert);
        // The change to a.txt comes before the planting, so the patch has content even if a
        // planted command fails.
        Programm("claude", "printf 'neu\\n' >> a.txt\n" + pflanzen + "\n");
        Eingabe(nr, R"({"art":"arbeit","auftrag":"Ändere a.txt"})");
        a.AusfuehrenAsync(Auftrag(nr, "ki-claude"), {});

        // Holds for both outcomes: neither a delivered nor a refused result may touch the folder
        // the links point to.
        EXPECT_TRUE(draussen.Unveraendert()) << fall.Name;
        auto meldungen = Meldungen(nr);
        ASSERT_EQ(meldungen.size(), 2u) << fall.Name;
        auto dateien = Hochgeladen(nr);
        if (fall.Fertig) {
            EXPECT_EQ(meldungen[1].Zustand, "Fertig") << fall.Name << ": " << *meldungen[1].Protokoll;
            EXPECT_EQ(dateien["artefakte/steuerhof/" + std::to_string(nr) + "/antwort.md"], "erledigt") << fall.Name;
            EXPECT_NE(dateien["artefakte/steuerhof/" + std::to_string(nr) + "/aenderungen.patch"].find("+neu"),
                      std::string::npos)
                << fall.Name;
        } else {
            EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen") << fall.Name;
            EXPECT_EQ(meldungen[1].Protokoll, "[Steuerhof] Der Ordner „" + tmp +
                                                  "/steuerhof-ki-ergebnis“ ist ein Verweis oder kein Ordner; dort "
                                                  "schreibt der Helfer nicht.");
            EXPECT_TRUE(dateien.empty());
            // Removes the link itself and not the folder it points to. Left in place, it would
            // make the helper refuse any order run after this case.
            fs::remove(eigenerTemp / "steuerhof-ki-ergebnis");
        }
        KeineOrdner(nr);
    }
}

// The agent's answer is parsed into tickets, which are posted to the service. The three cases are
// an answer without tickets, tickets the service accepts and tickets it rejects.
TEST_F(BauausfuehrerKiTest, Decomposition) {
    const std::string zwei =
        "=== Ticket 1\ntitel: Eins\naufwand: klein\nbeschreibung: a\n=== Ende\n=== Ticket 2\ntitel: Zwei\naufwand: "
        "klein\nbeschreibung: b\n=== Ende\n";
    Programm("claude");
    auto& a = MitKi();
    struct Fall {
        std::int64_t Nr;
        std::string Antworttext;
        Antwort Dienst;
        std::string Schluss;
    };
    for (auto& fall : std::vector<Fall>{
             {20, "keine Tickets hier", Antwort::Leer(204),
              "[Steuerhof] Die Antwort enthält keine Tickets (Form: === Ticket n … === Ende)."},
             {21, zwei, Antwort::Json(R"({"kennungen":["T-1","T-2"]})"), "\n[Steuerhof] 2 Tickets angelegt: T-1, T-2."},
             {22, zwei, Antwort::Text("\"Titel fehlt\"", 422),
              "[Steuerhof] Der Dienst nahm die Tickets nicht an: 422: Titel fehlt"},
         }) {
        plattform::JsonWert ergebnis{{"result", fall.Antworttext}};
        // `dump` writes the line breaks of the answer as \n escapes, so the JSON stays on one
        // line, and `%s` keeps printf from interpreting them. The single quotes hold only as long
        // as no answer text contains one.
        Skript("claude", "lauf", "printf '%s\\n' '" + ergebnis.dump() + "'; exit 0\n");
        dienst.Antworte("POST", "/api/bauauftraege/" + std::to_string(fall.Nr) + "/zerlegt", fall.Dienst);
        Eingabe(fall.Nr, R"({"art":"zerlegen","auftrag":"Teile auf","zerlegen":{"kennung":"6s","titel":"x"}})");
        a.AusfuehrenAsync(Auftrag(fall.Nr, "ki-claude"), {});
        auto meldungen = Meldungen(fall.Nr);
        ASSERT_EQ(meldungen.size(), 2u) << fall.Nr;
        EXPECT_TRUE(meldungen[1].Protokoll->ends_with(fall.Schluss)) << *meldungen[1].Protokoll;
        // Only order 21 gets its tickets created. The other two fail and upload nothing, not even
        // the answer.
        EXPECT_EQ(meldungen[1].Zustand, fall.Nr == 21 ? "Fertig" : "Fehlgeschlagen");
        EXPECT_EQ(Hochgeladen(fall.Nr).size(), fall.Nr == 21 ? 1u : 0u);
        KeineOrdner(fall.Nr);
    }
}

TEST_F(BauausfuehrerKiTest, ImagesAreFetchedButNeverInTheChangeSet) {
    // The eight-byte PNG signature and four filler bytes, which is enough to be taken for an
    // image.
    const std::string png("\x89PNG\r\n\x1a\n1234", 12);
    dienst.AntworteMit("GET", "/api/auftraege/bilder/*", [&](const DienstAttrappe::Anfrage& anfrage) {
        // Image 3 delivers other content, so it is fetched but must not be offered to the agent.
        if (anfrage.Pfad.ends_with("/3")) return Antwort::Text("%PDF-1.7 kein Bild");
        return Antwort::Text(png);
    });
    // Listing the folder proves nothing by itself, but it puts the bare file names into
    // gesehen.txt, which does belong to the change set.
    Programm("claude", "printf 'neu\\n' >> a.txt; ls .steuerhof-bilder > gesehen.txt; cp gesehen.txt ../gesehen.txt\n");
    // Without the repeats the list holds 1 to 12, and the limit of ten leaves 1 to 10. Image 3
    // counts towards the ten although its content is refused, so 10.png is the last one offered.
    Eingabe(30, R"({"art":"arbeit","auftrag":"Mit Bildern","bilder":[1,2,2,3,4,5,1,6,7,8,9,10,11,12]})");
    MitKi().AusfuehrenAsync(Auftrag(30, "ki-claude"), {});

    // The filter compares the path literally instead of reading the star as a wildcard, so the
    // requests are counted by prefix below.
    EXPECT_EQ(dienst.Anfragen("GET", "/api/auftraege/bilder/*").size(), 0u);
    std::size_t geholt = 0;
    for (const auto& anfrage : dienst.Anfragen())
        if (anfrage.Pfad.starts_with("/api/auftraege/bilder/")) {
            ++geholt;
            EXPECT_EQ(anfrage.Parameter("projekt"), "proj");
        }
    EXPECT_EQ(geholt, 10u);
    auto prompt = Argumente("claude").at(1);
    EXPECT_NE(prompt.find("\n\nBilder zum Auftrag (zum Ansehen öffnen):\n"), std::string::npos);
    EXPECT_NE(prompt.find("/.steuerhof-bilder/10.png"), std::string::npos);
    EXPECT_EQ(prompt.find("3.bin"), std::string::npos);
    EXPECT_EQ(prompt.find("/3."), std::string::npos);
    auto patch = Hochgeladen(30)["artefakte/steuerhof/30/aenderungen.patch"];
    EXPECT_NE(patch.find("+neu"), std::string::npos);
    // gesehen.txt carries names such as 1.png but not the folder's name, so a hit here could only
    // come from the images themselves being in the patch.
    EXPECT_EQ(patch.find(".steuerhof-bilder"), std::string::npos);
    KeineOrdner(30);
}

// The two halves differ in what is reported: an interrupted local answer ends silently after the
// running state, while a killed agent program still produces a failure report.
TEST_F(BauausfuehrerKiTest, AnAbortEndsTheRun) {
    // A local answer that the abort interrupts: nothing after the running state.
    Modelle.Antworte("GET", "/api/tags", Antwort::Json(R"({"models":[{"name":"llama3"}]})"));
    // The delay is far longer than the fixture's watch interval of 200 ms, so the abort is noticed
    // while the answer is still outstanding.
    Modelle.Antworte("POST", "/v1/chat/completions", Antwort::Json(Chatantwort("spät")).MitVerzoegerung(5s));
    Abgebrochen(40);
    Eingabe(40, R"({"art":"frage","auftrag":"Wie?"})");
    auto& a = MitKi();
    a.AusfuehrenAsync(Auftrag(40, "ki-ollama"), {});
    auto meldungen = Meldungen(40);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Protokoll, "ollama (Vorgabemodell, frage) auf pc1 …");
    EXPECT_TRUE(Hochgeladen(40).empty());
    KeineOrdner(40);

    // An agent program that the abort kills ends the order as failed.
    const auto laeuft = repos.Ordner / "claude-laeuft";
    // The marker is touched as the program's first step and lies outside the worktree. The sleep
    // then keeps the program alive until the abort arrives.
    Programm("claude", "touch '" + laeuft.string() + "'\nsleep 20\n");
    AbgebrochenSobald(41, laeuft);
    Eingabe(41, R"({"art":"arbeit","auftrag":"Dauert"})");
    a.AusfuehrenAsync(Auftrag(41, "ki-claude"), {});
    meldungen = Meldungen(41);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen");
    // A killed program has no exit code of its own and is reported with -1.
    EXPECT_EQ(meldungen[1].Protokoll, "[Steuerhof] Claude Code endete mit -1: Abgebrochen.");
    KeineOrdner(41);
}

// A service that stops reading an upload: the order fails once the transfer has stood still for
// the bound (shortened here), and the helper goes on with the next order.
TEST_F(BauausfuehrerKiTest, AnUploadThatStandsStillEndsTheOrderAndTheNextOneRuns) {
    // Must come before `MitKi`, since the executor receives the client when it is built. The last
    // argument is the standstill bound that the expected message names as 1 s.
    kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms, 1s);
    // Reading stops after 1 MiB, and only for order 80, so the upload of order 81 goes through.
    dienst.StocktBeimLesen("/api/bauauftraege/80/ergebnisse/*", std::size_t{1} << 20);
    // 32 MiB is far more than the 1 MiB the service reads plus what the connection can buffer, so
    // the sender really comes to a halt.
    Programm("copilot", "yes 'Eine Zeile der Antwort.' | head -c 33554432; exit 0\n");
    Eingabe(80, R"({"art":"frage","auftrag":"Erzähl viel."})");
    auto& a = MitKi();
    const auto anfang = std::chrono::steady_clock::now();
    a.AusfuehrenAsync(Auftrag(80, "ki-copilot"), {});
    // A generous ceiling: it tells an upload that is cut off from one that hangs, without
    // measuring the bound itself.
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, 60s);
    auto meldungen = Meldungen(80);
    ASSERT_FALSE(meldungen.empty());
    EXPECT_EQ(meldungen.back().Zustand, "Fehlgeschlagen");
    EXPECT_NE(meldungen.back().Protokoll.value_or("").find("antwort.md: Die Übertragung mit 127.0.0.1:" +
                                                           std::to_string(dienst.Port()) +
                                                           " hat 1 s lang kein Byte bewegt und ist abgebrochen."),
              std::string::npos)
        << meldungen.back().Protokoll.value_or("");
    KeineOrdner(80);

    Programm("copilot", "echo kurz; exit 0\n");
    Eingabe(81, R"({"art":"frage","auftrag":"Kurz."})");
    // Runs on the same executor and client, which must both be usable after the broken transfer.
    // The newline written by echo is not part of the uploaded answer.
    a.AusfuehrenAsync(Auftrag(81, "ki-copilot"), {});
    EXPECT_EQ(Meldungen(81).back().Zustand, "Fertig") << Meldungen(81).back().Protokoll.value_or("");
    EXPECT_EQ(Hochgeladen(81)["artefakte/steuerhof/81/antwort.md"], "kurz");
}

// The limit is recognised from the program's error output. It leads to a usage report with the
// waiting time, here 2 h = 7200 seconds, and to a final log that begins with the limit notice.
// Token counts stay null because the program delivered none.
TEST_F(BauausfuehrerKiTest, AUsageLimitIsReportedWithItsResetTime) {
    Programm("claude", "echo '429 Too Many Requests, resets in 2h' >&2; exit 1\n");
    Eingabe(50, R"({"art":"frage","auftrag":"Wie?"})");
    MitKi().AusfuehrenAsync(Auftrag(50, "ki-claude"), {});
    auto verbrauch = Verbrauch(50);
    ASSERT_EQ(verbrauch.size(), 1u);
    EXPECT_EQ(verbrauch[0]["grenzeErreicht"], true);
    EXPECT_EQ(verbrauch[0]["freiInSekunden"], 7200.0);
    EXPECT_TRUE(verbrauch[0]["tokens"].is_null());
    auto meldungen = Meldungen(50);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Protokoll,
              "[Steuerhof] Grenze erreicht: Claude Code endete mit 1: 429 Too Many Requests, resets in 2h");
}

// The running report with its own wording shows that the kind "security" reached its own run. The
// project "andere" has no entry in the settings, so the order ends before the agent program
// starts, which the missing argument file confirms.
TEST_F(BauausfuehrerKiTest, ReviewKindsAreHandedToTheirOwnRuns) {
    Programm("claude");
    Eingabe(60, R"({"art":"security","auftrag":"Prüfe","security":{"kennung":"S1","bereich":"a"}})");
    auto auftrag = Auftrag(60, "ki-claude");
    auftrag.Projekt = "andere";
    MitKi().AusfuehrenAsync(auftrag, {});
    auto meldungen = Meldungen(60);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Sicherheitsprüfung S1 (a/) mit claude (Vorgabemodell) auf pc1 …");
    EXPECT_EQ(meldungen[1].Protokoll, "[Steuerhof] Kein lokaler Pfad für andere auf pc1.");
    EXPECT_FALSE(fs::exists(Bin / "claude.argumente"));
    KeineOrdner(60);
}

// Unlike an abort by the service, a stop of the helper is reported as a failure and also leaves
// `AusfuehrenAsync` as an exception.
TEST_F(BauausfuehrerKiTest, AHelperStopDuringALocalAnswerIsReportedAsFailure) {
    Modelle.Antworte("GET", "/api/tags", Antwort::Json(R"({"models":[{"name":"llama3"}]})"));
    Modelle.Antworte("POST", "/v1/chat/completions", Antwort::Json(Chatantwort("spät")).MitVerzoegerung(5s));
    Eingabe(70, R"({"art":"frage","auftrag":"Wie?"})");
    auto& a = MitKi();
    std::stop_source halt;
    // A second thread is needed because the call blocks until the order ends. `lauf` is declared
    // after `halt`, so its destructor waits for the thread before the stop source goes away.
    auto lauf = std::async(std::launch::async, [&] { a.AusfuehrenAsync(Auftrag(70, "ki-ollama"), halt.get_token()); });
    // The two requests are the model list and the question. Waiting for both makes sure that the
    // stop falls into the delayed answer and not before it.
    ASSERT_TRUE(Modelle.WarteAuf(2, 3s));
    halt.request_stop();
    EXPECT_THROW(lauf.get(), plattform::AbbruchFehler);
    auto meldungen = Meldungen(70);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen");
    KeineOrdner(70);
}

TEST_F(BauausfuehrerKiTest, TheToolRoundRefreshesTheOffer) {
    Programm("claude");
    dienst.Antworte("PUT", "/api/angebote/pc1", Antwort::Leer(204));
    auto einstellungen = Einstellungen();
    einstellungen.Anschluesse = modell::TabelleVon<kunde::Anschluss>(
        {{"m1", {.Art = "openai", .Adresse = "https://example.org/v1", .Modell = "m"}}});
    // `MitKi` is not used here because the executor and the tools must share one `Anschluesse`
    // object.
    auto& a = Ausfuehrer(einstellungen);
    auto anschluesse = std::make_shared<Anschluesse>(einstellungen);
    a.SetzeAnschluesse(anschluesse);
    a.SetzeKiWerkzeuge(Werkzeuge(einstellungen, anschluesse));

    a.WerkzeugRundeAsync({});
    auto angebote = dienst.Anfragen("PUT", "/api/angebote/pc1");
    ASSERT_EQ(angebote.size(), 1u);
    // Compared as a list, so the alphabetical order counts too. The connection m1 contributes two
    // entries: the capability question and the AI rule.
    EXPECT_EQ(plattform::Json::Lies(angebote[0].Inhalt)["vorschriften"],
              (plattform::JsonWert{"faehigkeit-m1", "ki-claude", "ki-m1", "zweig-senden"}));
    // Nothing changed: no further report.
    a.WerkzeugRundeAsync({});
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/angebote/pc1").size(), 1u);
}

// Capability questions against an endpoint stand-in.
class BauausfuehrerFaehigkeitTest : public fixtur::AusfuehrerTest {
protected:
    // Plays the model endpoint and is separate from `dienst`, so questions to the model and
    // reports to the service are recorded apart.
    DienstAttrappe endpunkt;
    attrappen::TempOrdner profil;
    // Lets "~" in key paths lead to `profil`. The temporary folder is the same as in the base
    // fixture's redirection, so `eigenerTemp`, worked out earlier, still fits.
    plattform::Ordner::Umlenkung profilUmlenkung{{.Profil = profil.Pfad(), .Temp = repos.Ordner / "tmp"}};

    // Sets up two connections to the same address: m1, with a key file unless told otherwise, and
    // "andere" of another kind and without a key.
    Bauausfuehrer& MitAnschluss(const std::string& adresse, std::optional<std::string> schluessel = "~/k.txt") {
        auto einstellungen = Einstellungen();
        einstellungen.Anschluesse = modell::TabelleVon<kunde::Anschluss>(
            {{"m1", {.Art = "openai", .Adresse = adresse, .Modell = "m", .SchluesselDatei = schluessel}},
             {"andere", {.Art = "anthropic", .Adresse = adresse, .Modell = "m"}}});
        auto& a = Ausfuehrer(einstellungen);
        a.SetzeAnschluesse(std::make_shared<Anschluesse>(einstellungen));
        return a;
    }
};

TEST_F(BauausfuehrerFaehigkeitTest, TheAnswerIsUploadedAndCut) {
    profil.Schreibe("k.txt", "geheim\n");
    endpunkt.Antworte("POST", "/v1/chat/completions", Antwort::Json(Chatantwort(std::string(3000, 'x'))));
    dienst.Antworte("GET", "/api/bauauftraege/7/eingabe", Antwort::Text("Was ist 2+2?"));
    MitAnschluss(endpunkt.Adresse() + "v1").AusfuehrenAsync(Auftrag(7, "faehigkeit-m1"), {});

    auto anfragen = endpunkt.Anfragen("POST", "/v1/chat/completions");
    ASSERT_EQ(anfragen.size(), 1u);
    // The key file ends with a newline, which must not get into the header.
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Authorization"), "Bearer geheim");
    auto koerper = plattform::Json::Lies(anfragen[0].Inhalt);
    EXPECT_EQ(koerper["model"], "m");
    EXPECT_EQ(koerper["stream"], false);
    EXPECT_EQ(koerper["messages"][0]["content"], "Was ist 2+2?");

    auto meldungen = Meldungen(7);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Protokoll, "Frage m1 (m) auf pc1 …");
    EXPECT_EQ(meldungen[0].Minuten, 10);
    // The log is cut after 2000 characters and marked with an ellipsis, while the note gives the
    // full length and the upload keeps all 3000.
    EXPECT_EQ(meldungen[1].Protokoll, std::string(2000, 'x') + " …\n[Steuerhof] Antwort von m (3000 Zeichen) als "
                                                                "artefakte/steuerhof/7/antwort.md.");
    EXPECT_EQ(Hochgeladen(7)["artefakte/steuerhof/7/antwort.md"], std::string(3000, 'x'));
    EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-faehigkeit" / "7"));
}

TEST_F(BauausfuehrerFaehigkeitTest, FailuresAreReported) {
    profil.Schreibe("k.txt", "geheim\n");
    // Must be shortened before `MitAnschluss`, because the executor takes its durations when it is
    // built. At 300 ms the question runs out long before the 5 s delay is over.
    fristen.Faehigkeit = 300ms;
    endpunkt.Antworte("POST", "/v1/chat/completions", Antwort::Json(Chatantwort("spät")).MitVerzoegerung(5s));
    dienst.Antworte("GET", "/api/bauauftraege/*", Antwort::Leer(404));
    for (auto nr : {1, 2, 3, 4}) dienst.Antworte("GET", "/api/bauauftraege/" + std::to_string(nr) + "/eingabe", Antwort::Text("Frage?"));
    auto& a = MitAnschluss(endpunkt.Adresse() + "v1");
    a.AusfuehrenAsync(Auftrag(1, "faehigkeit-m1"), {});
    a.AusfuehrenAsync(Auftrag(2, "faehigkeit-andere"), {});
    a.AusfuehrenAsync(Auftrag(3, "faehigkeit-fehlt"), {});
    // An answer of the wrong shape fails the order instead of leaving it running.
    endpunkt.Antworte("POST", "/v1/chat/completions", Antwort::Json(R"({"choices":"keine Liste"})"));
    dienst.Antworte("GET", "/api/bauauftraege/5/eingabe", Antwort::Text("Frage?"));
    a.AusfuehrenAsync(Auftrag(5, "faehigkeit-m1"), {});
    EXPECT_EQ(Meldungen(5).back().Zustand, "Fehlgeschlagen");
    EXPECT_EQ(Meldungen(1).back().Protokoll, "[Steuerhof] " + Bauausfuehrer::KeineAntwort(300ms));
    EXPECT_EQ(Bauausfuehrer::KeineAntwort(std::chrono::minutes(10)), "Keine Antwort innert 10 Minuten.");
    // Both names get the same message: "fehlt" is not in the settings, and "andere" is there but
    // its kind takes no capability questions. The single report shows that the order never reached
    // the running state.
    for (auto [nr, name] : {std::pair{2, "andere"}, std::pair{3, "fehlt"}}) {
        auto meldungen = Meldungen(nr);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].Protokoll, "[Steuerhof] Fähigkeit " + std::string(name) + " ist auf pc1 nicht eingerichtet.");
    }

    // A key never goes in the clear to another computer: refused before anything is sent.
    endpunkt.Vergiss();
    // This builds a new executor and destroys the one behind `a`, which must not be used from here
    // on. The address is plain http to another computer, and m1 has a key, which together trigger
    // the refusal.
    auto& b = MitAnschluss("http://192.0.2.1:8080/v1");
    b.AusfuehrenAsync(Auftrag(4, "faehigkeit-m1"), {});
    EXPECT_EQ(Meldungen(4).back().Protokoll,
              "[Steuerhof] Der Schlüssel des Anschlusses geht nur über https oder an 127.0.0.1, nicht an "
              "http://192.0.2.1:8080/v1.");
}

TEST_F(BauausfuehrerFaehigkeitTest, AnAbortEndsSilentlyAHelperStopIsReported) {
    endpunkt.Antworte("POST", "/v1/chat/completions", Antwort::Json(Chatantwort("spät")).MitVerzoegerung(5s));
    dienst.Antworte("GET", "/api/bauauftraege/1/eingabe", Antwort::Text("Frage?"));
    dienst.Antworte("GET", "/api/bauauftraege/2/eingabe", Antwort::Text("Frage?"));
    // Only order 1 reads as aborted, so order 2 can end early only through the stop token.
    dienst.Antworte("GET", "/api/bauauftraege/1",
                    Antwort::Json(modell::ModellJson::Schreibe(modell::Bauauftrag{
                        .Nr = 1, .Vorschrift = "faehigkeit-m1", .Zustand = modell::BauZustand::Abgebrochen})));
    auto& a = MitAnschluss(endpunkt.Adresse() + "v1", std::nullopt);
    a.AusfuehrenAsync(Auftrag(1, "faehigkeit-m1"), {});
    EXPECT_EQ(Meldungen(1).size(), 1u);
    EXPECT_FALSE(fs::exists(eigenerTemp / "steuerhof-faehigkeit" / "1"));

    std::stop_source halt;
    auto lauf = std::async(std::launch::async, [&] { a.AusfuehrenAsync(Auftrag(2, "faehigkeit-m1"), halt.get_token()); });
    ASSERT_TRUE(endpunkt.WarteAuf(2, 3s));
    halt.request_stop();
    EXPECT_THROW(lauf.get(), plattform::AbbruchFehler);
    auto meldungen = Meldungen(2);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen");
}

}  // namespace orvane::helfer
