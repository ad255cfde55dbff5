#include "helfer/HookBearbeiter.h"

#include <atomic>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "helfer/HelferApp.h"
#include "kunde/Titelkennung.h"
#include "plattform/Http.h"
#include "plattform/Json.h"
#include "plattform/Ordner.h"
#include "plattform/Privattemp.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FremdeAnfrage.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/kunde/GitTestRepo.h"

namespace orvane::helfer {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::Json;
using plattform::JsonWert;
using namespace std::chrono_literals;

// The helper's local interface with hooks posted over real HTTP; the service is the stand-in.
class HookBearbeiterTest : public ::testing::Test {
protected:
    // Order matters here: repo and sitzungen are built from temp and kunde from dienst. The app is
    // declared after the mutex and the two lists, so it is destroyed before them and its callbacks
    // do not outlive what they write to.
    attrappen::TempOrdner temp;
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKunde> kunde = std::make_shared<kunde::DienstKunde>(dienst.Adresse(), "k", 2000ms);
    std::string repo = testgit::NeuesRepo(temp / "repo", "https://github.com/ulbo/steuerhof.git").string();
    std::filesystem::path sitzungen = temp / "sessions";
    std::mutex mutex;
    std::vector<std::string> fehler;
    std::vector<std::string> lebt;
    std::unique_ptr<HelferApp> app;
    std::unique_ptr<plattform::Http> lokal;

    void Starte(Hookteile teile = {}, kunde::HelferEinstellungen einstellungen = {.Dienst = "http://dienst",
                                                                                    .Schluessel = "k",
                                                                                    .Rechner = "pc1"}) {
        // A test that brings its own Lebt replaces this recorder, and the list lebt then stays
        // empty.
        if (!teile.Lebt)
            teile.Lebt = [this](const std::string& sitzung, const std::string& projekt) {
                std::lock_guard sperre(mutex);
                lebt.push_back(sitzung + "@" + projekt);
            };
        // Port 0 lets the system pick a free port, which is read back from app->Port() once the
        // app has started. That way parallel runs do not collide.
        app = HelferApp::Baue(std::move(einstellungen), kunde,
                              {.Port = 0,
                               .Periode = std::chrono::hours(1),
                               .Fehler = [this](std::string_view zeile) {
                                   std::lock_guard sperre(mutex);
                                   fehler.emplace_back(zeile);
                               },
                               .ClaudeSitzungsordner = sitzungen,
                               .Hooks = std::move(teile)});
        app->Starte();
        plattform::HttpOptionen optionen;
        // The client waits far longer than the 1500 ms a test allows for a reply, so a late reply
        // shows up as a measured duration and not as a client error.
        optionen.Zeitlimit = 5000ms;
        lokal = std::make_unique<plattform::Http>("http://127.0.0.1:" + std::to_string(app->Port()), optionen);
    }

    plattform::HttpAntwort Poste(const std::string& pfad, const std::string& inhalt) {
        plattform::HttpAnfrage anfrage;
        anfrage.Methode = "POST";
        anfrage.Pfad = pfad;
        anfrage.Inhalt = inhalt;
        anfrage.Inhaltstyp = "application/json";
        return lokal->Sende(anfrage);
    }
    // The reply's hookSpecificOutput, or null for "{}".
    JsonWert Ausgabe(const std::string& pfad, const std::string& inhalt) {
        // Since this returns a value, only EXPECT checks are possible here; the test goes on after
        // a wrong status. The rfind at position 0 is a prefix test, so "application/json;
        // charset=utf-8" passes too, while a missing header becomes "" and fails.
        const auto antwort = Poste(pfad, inhalt);
        EXPECT_EQ(antwort.Status, 200);
        EXPECT_EQ(antwort.Kopfzeilen.Wert("Content-Type").value_or("").rfind("application/json", 0), 0u);
        const auto wert = Json::Lies(antwort.Inhalt);
        return wert.contains("hookSpecificOutput") ? wert["hookSpecificOutput"] : JsonWert(nullptr);
    }
    std::string Payload(const std::string& sitzung, const std::string& ordner) {
        return Json::Schreibe(JsonWert{{"session_id", sitzung}, {"cwd", ordner}});
    }
};

TEST_F(HookBearbeiterTest, BadPayloadsAreAnsweredEmptyAndNotBuffered) {
    Starte();
    // Four ways to be unusable: no body, JSON that breaks off, an array where an object is
    // expected, and an object without a session_id. Each still gets status 200 with "{}", and the
    // buffer count of 0 at the end covers all four.
    for (const auto& inhalt : {std::string(), std::string("{kaputt"), std::string(R"(["x"])"),
                               std::string(R"({"cwd":"/w"})")}) {
        SCOPED_TRACE(inhalt);
        const auto antwort = Poste("hook/SessionStart", inhalt);
        EXPECT_EQ(antwort.Status, 200);
        EXPECT_EQ(antwort.Inhalt, "{}");
    }
    EXPECT_EQ(app->Ereignispuffer().Offen(), 0);
}

TEST_F(HookBearbeiterTest, SessionStartWhileTheServiceDoesNotAnswerReturnsAtTheDeadline) {
    // The delay of 5 s is far beyond the upper bound checked below, so a reply that waited for the
    // service would fail the test.
    dienst.Antworte("GET", "/api/lage", Antwort::Text("Lage").MitVerzoegerung(5s));
    auto http = std::make_shared<plattform::Http>(dienst.Adresse());
    Hookteile teile;
    teile.Lage = [http](const std::string& projekt, const std::string& sitzung, std::stop_token stop) {
        // The stop token goes into the request, so the helper can break off the fetch when it no
        // longer waits for it.
        auto antwort = http->Hole("api/lage?projekt=" + kunde::DienstKunde::Daten(projekt) + "&sitzung=" + sitzung, stop);
        return antwort.Erfolg() ? std::optional<std::string>(antwort.Inhalt) : std::nullopt;
    };
    // A promise can be set only once, so this also relies on Merke being called a single time for
    // the one SessionStart.
    std::promise<void> merke;
    teile.Merke = [&merke](const std::string&, const std::string&, std::stop_token) { merke.set_value(); };
    // With no advice the expected context is exactly two lines: the notice that the service is
    // unreachable and the title instruction.
    teile.Rat = [](const std::string&, const std::string&, const plattform::DatumZeit&) -> std::optional<std::string> {
        return std::nullopt;
    };
    Starte(std::move(teile));

    const auto anfang = std::chrono::steady_clock::now();
    const auto ausgabe = Ausgabe("hook/SessionStart", Payload("s1", repo));
    const auto dauer = std::chrono::steady_clock::now() - anfang;
    EXPECT_EQ(ausgabe["hookEventName"], "SessionStart");
    EXPECT_EQ(ausgabe["additionalContext"], std::string(HookBearbeiter::Unerreichbar) + "\n" +
                                                 kunde::Titelkennung::Anweisung("s1"));
    // The lower bound shows that the reply did wait for the situation, the upper one that it gave
    // up long before the 5 s were over.
    EXPECT_GE(dauer, 650ms);
    EXPECT_LT(dauer, 1500ms);
    const auto lage = dienst.Anfragen("GET", "/api/lage");
    // ASSERT, because lage[0] is read next and would be out of range on an empty list.
    ASSERT_EQ(lage.size(), 1u);
    EXPECT_EQ(lage[0].Parameter("projekt"), "ulbo/steuerhof");
    // Merke may still be running when the reply is back, so it gets up to 2 s of its own.
    EXPECT_EQ(merke.get_future().wait_for(2s), std::future_status::ready);
    EXPECT_EQ(app->Ereignispuffer().Offen(), 1);
}

TEST_F(HookBearbeiterTest, SessionStartCarriesTheSituationAndReadyAdvice) {
    Hookteile teile;
    teile.Lage = [](const std::string& projekt, const std::string& sitzung, std::stop_token) {
        // A short delay, well under the 650 ms the deadline test measures as the least wait, so a
        // slightly slow situation must still make it into the reply.
        std::this_thread::sleep_for(50ms);
        return std::optional<std::string>("Lage " + projekt + " " + sitzung);
    };
    teile.Rat = [](const std::string& ordner, const std::string&, const plattform::DatumZeit&) {
        return std::optional<std::string>("Rat für " + std::filesystem::path(ordner).filename().string());
    };
    Starte(std::move(teile));
    // Gemini gets the context, under its own event name and without a title.
    const auto ausgabe = Ausgabe("hook/gemini/SessionStart", Payload("g1", repo));
    EXPECT_EQ(ausgabe["hookEventName"], "SessionStart");
    EXPECT_EQ(ausgabe["additionalContext"], "Lage ulbo/steuerhof g1\nRat für repo");
    EXPECT_FALSE(ausgabe.contains("sessionTitle"));
}

TEST_F(HookBearbeiterTest, PromptAndToolUseHandOverTheMailbox) {
    Hookteile teile;
    // This mailbox never runs empty, so each reply that can carry context shows the message, and a
    // null reply means that the hook itself carries none.
    teile.Hole = [](const std::string& sitzung) { return std::optional<std::string>("Post für " + sitzung); };
    Starte(std::move(teile));

    auto ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("s1", repo));
    EXPECT_EQ(ausgabe["hookEventName"], "UserPromptSubmit");
    // No session file: the tag instruction follows the messages once.
    EXPECT_EQ(ausgabe["additionalContext"], "Post für s1\n" + kunde::Titelkennung::Anweisung("s1"));
    ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("s1", repo));
    EXPECT_EQ(ausgabe["additionalContext"], "Post für s1");

    ausgabe = Ausgabe("hook/gemini/BeforeAgent", Payload("g1", repo));
    EXPECT_EQ(ausgabe["hookEventName"], "BeforeAgent");
    EXPECT_EQ(ausgabe["additionalContext"], "Post für g1");
    EXPECT_FALSE(ausgabe.contains("sessionTitle"));

    EXPECT_EQ(Ausgabe("hook/PostToolUse", Payload("s1", repo))["additionalContext"], "Post für s1");
    // No context for these.
    EXPECT_TRUE(Ausgabe("hook/PreToolUse", Payload("s1", repo)).is_null());
    EXPECT_TRUE(Ausgabe("hook/codex/PostToolUse", Payload("c1", repo)).is_null());

    // One event per post: two prompts, BeforeAgent, PostToolUse, PreToolUse and the codex
    // PostToolUse. The hooks answered without context count as well.
    EXPECT_EQ(app->Ereignispuffer().Offen(), 6);
    // Sessions are kept per folder and agent. The plain folder is the key for the routes without
    // an agent name, the others put the name in front, so g1 does not displace s1 in the same
    // repository.
    EXPECT_EQ(app->Sitzungen().Finde(repo), "s1");
    EXPECT_EQ(app->Sitzungen().Finde("gemini|" + repo), "g1");
    EXPECT_EQ(app->Projektordner().Finde("ulbo/steuerhof"), repo);
    std::lock_guard sperre(mutex);
    EXPECT_EQ(lebt.front(), "s1@ulbo/steuerhof");
    // Lebt is called for every post, repeats of the same session included, so six posts give six
    // entries.
    EXPECT_EQ(lebt.size(), 6u);
}

TEST_F(HookBearbeiterTest, DesktopSessionGetsTheTagInstructionAndAProposedTitle) {
    std::filesystem::create_directories(sitzungen);
    // The session file supplies the title's first part. The proposal appends the first eight
    // characters of the session id, so "Umbau" and "abcdefgh-1" become "Umbau [abcdefgh]".
    temp.Schreibe("sessions/1.json", R"({"pid":1,"sessionId":"abcdefgh-1","name":"Umbau","nameSource":"user",)"
                                     R"("entrypoint":"claude-desktop"})");
    Starte();
    auto ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("abcdefgh-1", repo));
    EXPECT_EQ(ausgabe["additionalContext"], kunde::Titelkennung::Anweisung("abcdefgh-1"));
    EXPECT_EQ(ausgabe["sessionTitle"], "Umbau [abcdefgh]");
    // The id is looked up in capitals on purpose: the mark must be found whatever the case of the
    // letters.
    EXPECT_EQ(app->TitelVermerkt().Finde("ABCDEFGH-1"), true);

    // The tag has been set through the hook answer; the session was told already: nothing more.
    temp.Schreibe("sessions/1.json", R"({"pid":1,"sessionId":"abcdefgh-1","name":"Umbau [abcdefgh]",)"
                                     R"("nameSource":"hook","entrypoint":"claude-desktop"})");
    EXPECT_TRUE(Ausgabe("hook/UserPromptSubmit", Payload("abcdefgh-1", repo)).is_null());
}

TEST_F(HookBearbeiterTest, FolderWithoutProjectIsBufferedButAnsweredEmpty) {
    Starte();
    // A repository without a remote has no project. The other two cases are a folder that does not
    // exist and an empty path.
    const auto ohne = testgit::NeuesRepo(temp / "ohne").string();
    for (const auto& ordner : {ohne, (temp / "fehlt").string(), std::string()}) {
        SCOPED_TRACE(ordner);
        EXPECT_TRUE(Ausgabe("hook/SessionStart", Payload("s-" + ordner, ordner)).is_null());
    }
    EXPECT_EQ(app->Ereignispuffer().Offen(), 3);
    // The session is remembered for its folder even without a project; only the project folders
    // and the Lebt call depend on one.
    EXPECT_EQ(app->Sitzungen().Finde(ohne), "s-" + ohne);
    EXPECT_EQ(app->Projektordner().Anzahl(), 0u);
    std::lock_guard sperre(mutex);
    EXPECT_TRUE(lebt.empty());
}

TEST_F(HookBearbeiterTest, AiRunFoldersStayOutOfTheProjectFolders) {
    // Redirects the temp folder for as long as this object lives. It has to come before
    // Privattemp::Wurzel() is asked below, so that the run folder is created inside the test's own
    // folder.
    plattform::Ordner::Umlenkung umlenkung({.Temp = temp / "tmp"});
    const auto lauf =
        testgit::NeuesRepo(plattform::Privattemp::Wurzel() / "steuerhof-ki7" / "wt",
                           "https://github.com/ulbo/steuerhof.git")
            .string();
    Starte();
    EXPECT_TRUE(Ausgabe("hook/Stop", Payload("s1", lauf)).is_null());
    // The run folder's session is still recorded; only its entry as the project's folder is left
    // out. Both repositories have the same remote, so the folder's place alone makes the
    // difference to the second post.
    EXPECT_EQ(app->Sitzungen().Finde(lauf), "s1");
    EXPECT_EQ(app->Projektordner().Finde("ulbo/steuerhof"), std::nullopt);
    EXPECT_TRUE(Ausgabe("hook/Stop", Payload("s2", repo)).is_null());
    EXPECT_EQ(app->Projektordner().Finde("ulbo/steuerhof"), repo);
}

TEST_F(HookBearbeiterTest, CodexNotifyIsBufferedAndAnsweredEmpty) {
    Starte();
    // This payload names its session "thread-id" instead of "session_id"; the value ends up under
    // the folder's codex key all the same.
    const auto antwort =
        Poste("hook/codex/notify", R"({"type":"agent-turn-complete","thread-id":"t1","cwd":")" + repo + R"("})");
    EXPECT_EQ(antwort.Status, 200);
    EXPECT_EQ(antwort.Inhalt, "{}");
    EXPECT_EQ(app->Ereignispuffer().Offen(), 1);
    EXPECT_EQ(app->Sitzungen().Finde("codex|" + repo), "t1");
}

TEST_F(HookBearbeiterTest, PushCheckRunsBesideTheReplyAndReportsItsFailure) {
    // The check blocks on this until the reply has arrived. If the helper ran the check before
    // replying, Poste would hang until the client's time limit instead of returning 200.
    std::promise<void> freigabe;
    auto freigegeben = freigabe.get_future().share();
    std::promise<std::string> geprueft;
    Hookteile teile;
    teile.IstPush = [](const JsonWert& payload) { return payload.contains("tool_input"); };
    teile.PruefePush = [&](const std::string& projekt, const std::string& ordner, const std::string& sitzung,
                           const plattform::DatumZeit&, std::stop_token) {
        freigegeben.wait();
        geprueft.set_value(projekt + " " + sitzung + " " + std::filesystem::path(ordner).filename().string());
        // Thrown after the result is set, so the test can see the result before the error has been
        // reported. The exception's text is what must arrive in fehler.
        throw plattform::UngueltigeOperation("Kein Push.");
    };
    Starte(std::move(teile));

    auto payload = JsonWert{{"session_id", "s1"}, {"cwd", repo}, {"tool_name", "Bash"},
                            {"tool_input", {{"command", "git push"}}}};
    EXPECT_EQ(Poste("hook/PostToolUse", Json::Schreibe(payload)).Status, 200);
    freigabe.set_value();
    auto ergebnis = geprueft.get_future();
    ASSERT_EQ(ergebnis.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(ergebnis.get(), "ulbo/steuerhof s1 repo");
    // Polls for at most about 1 s (200 times 5 ms). The lock is released before each sleep,
    // otherwise the error callback could not add its line.
    for (int i = 0; i < 200; ++i) {
        {
            std::lock_guard sperre(mutex);
            if (!fehler.empty()) break;
        }
        std::this_thread::sleep_for(5ms);
    }
    std::lock_guard sperre(mutex);
    EXPECT_EQ(fehler, std::vector<std::string>{"Kein Push."});
}

TEST_F(HookBearbeiterTest, TheTickSendsTheBufferAndTheStateCountsIt) {
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(503));
    Starte();
    Poste("hook/Stop", Payload("s1", repo));
    Poste("hook/codex/Stop", Payload("c1", repo));
    EXPECT_EQ(Json::Lies(lokal->Hole("zustand").Inhalt)["offen"], 2);

    // A tick sends one request per event, here two. The 503 leaves both in the buffer, so the
    // state still counts 2; after the 204 the same events are gone.
    app->Taktgeber().Schritt();
    EXPECT_EQ(dienst.Anfragen("POST", "/api/zeichen").size(), 2u);
    EXPECT_EQ(Json::Lies(lokal->Hole("zustand").Inhalt)["offen"], 2);

    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    app->Taktgeber().Schritt();
    EXPECT_EQ(Json::Lies(lokal->Hole("zustand").Inhalt)["offen"], 0);
}

// The hook folder is set up only for repositories of the settings' projects.
TEST_F(HookBearbeiterTest, SendingSetsUpHooksOnlyForTheOperatorsProjects) {
    const auto eigen = testgit::NeuesRepo(temp / "eigen", "https://github.com/ulbo/eigen");
    const auto fremd = testgit::NeuesRepo(temp / "fremd", "https://github.com/jemand/fremd");
    // Both repositories get the same hook folder, so the only difference left is that the settings
    // list one project and not the other.
    for (const auto& ordner : {eigen, fremd}) {
        std::filesystem::create_directories(ordner / ".githooks");
        std::ofstream(ordner / ".githooks" / "pre-commit") << "#!/bin/sh\n";
    }
    dienst.Antworte("POST", "/api/zeichen", Antwort::Leer(204));
    Starte({}, {.Dienst = "http://dienst",
                .Schluessel = "k",
                .Rechner = "pc1",
                .Repos = modell::TabelleVon<std::string>({{"ulbo/eigen", eigen.string()}})});
    Poste("hook/Stop", Payload("s1", eigen.string()));
    Poste("hook/Stop", Payload("s2", fremd.string()));
    app->Taktgeber().Schritt();

    EXPECT_EQ(dienst.Anfragen("POST", "/api/zeichen").size(), 2u);
    // "git config --get" fails for a key that is not set, which arrives here as nullopt.
    EXPECT_EQ(kunde::GitInfo::GitAsync(eigen.string(), {"config", "--get", "core.hooksPath"}), ".githooks");
    EXPECT_EQ(kunde::GitInfo::GitAsync(fremd.string(), {"config", "--get", "core.hooksPath"}), std::nullopt);
}

// The mailbox wired into the hook routes: a starting chat counts the history as read, a later
// message comes with the next prompt after a fetch, once.
TEST_F(HookBearbeiterTest, MailboxThroughTheHookRoutes) {
    std::mutex nachrichtenSperre;
    std::vector<std::string> nachrichten;
    for (int i = 1; i <= 40; ++i)
        nachrichten.push_back(R"({"nr":)" + std::to_string(i) +
                              R"(,"projekt":"p","von":"v","an":"alle","text":"Historie","zeit":"2020-01-01T12:00:00+00:00"})");
    dienst.AntworteMit("GET", "/api/nachrichten", [&](const DienstAttrappe::Anfrage& a) {
        // Message numbers start at 1, so index i holds number i + 1. With nach=40 the reply is
        // empty until number 41 is added, and then holds just that one.
        const auto nach = std::stoll(a.Parameter("nach").value_or("0"));
        std::lock_guard sperre(nachrichtenSperre);
        std::string liste = "[";
        for (std::size_t i = 0; i < nachrichten.size(); ++i)
            if (static_cast<std::int64_t>(i + 1) > nach) liste += (liste.size() > 1 ? "," : "") + nachrichten[i];
        return Antwort::Json(liste + "]");
    });
    // Hole stays unset, so the prompts are answered from the app's own mailbox, the one that Lebt
    // and Merke feed below.
    Hookteile teile;
    teile.Lebt = [this](const std::string& sitzung, const std::string& projekt) {
        app->Nachrichten().Lebt(sitzung, projekt);
    };
    std::atomic<bool> gemerkt = false;
    teile.Merke = [this, &gemerkt](const std::string& sitzung, const std::string& projekt, std::stop_token stop) {
        app->Nachrichten().MerkeAsync(sitzung, projekt, std::move(stop));
        // Set only after MerkeAsync has returned, so the loop further down waits until the history
        // has really been read, for at most 5 s.
        gemerkt = true;
    };
    Starte(std::move(teile));
    Ausgabe("hook/SessionStart", Payload("s1", repo));
    // A fetch while the start still reads the history hands nothing over.
    app->Nachrichten().AbholenAsync();
    auto ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("s1", repo));
    // A reply without context is a null value whose dump is "null", so the search works whether or
    // not there was an output.
    EXPECT_EQ(ausgabe.dump().find("Historie"), std::string::npos) << ausgabe.dump();
    for (int i = 0; i < 500 && !gemerkt; ++i) std::this_thread::sleep_for(10ms);
    app->Nachrichten().AbholenAsync();
    ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("s1", repo));
    EXPECT_EQ(ausgabe.dump().find("Historie"), std::string::npos) << ausgabe.dump();
    {
        std::lock_guard sperre(nachrichtenSperre);
        nachrichten.push_back(R"({"nr":41,"projekt":"p","von":"v","an":"chat:s1","text":"neu","zeit":"2030-01-01T12:00:00+00:00"})");
    }
    app->Nachrichten().AbholenAsync();
    ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("s1", repo));
    EXPECT_NE(ausgabe.dump().find("v → chat:s1: neu"), std::string::npos) << ausgabe.dump();
    ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("s1", repo));
    EXPECT_EQ(ausgabe.dump().find("chat:s1: neu"), std::string::npos);
}

// Another account of the computer posts and asks as hook commands of its own would: nothing of
// it is taken, and the operator's session, mailbox and buffer stay as they were.
TEST_F(HookBearbeiterTest, AnotherAccountsPostsAndLookupsHaveNoEffect) {
    // The test needs a second account to send from; where the computer cannot provide one, it is
    // skipped with the reason.
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    dienst.AntworteMit("GET", "/api/nachrichten", [](const DienstAttrappe::Anfrage&) {
        return Antwort::Json(
            R"([{"nr":1,"projekt":"p","von":"v","an":"chat:s1","text":"hunter2-VERTRAULICH","zeit":"2030-01-01T12:00:00+00:00"}])");
    });
    Hookteile teile;
    teile.Lebt = [this](const std::string& sitzung, const std::string& projekt) {
        app->Nachrichten().Lebt(sitzung, projekt);
    };
    Starte(std::move(teile));
    // The operator's chat s1 works in the repository and has a message waiting.
    EXPECT_EQ(Poste("hook/PostToolUse", Payload("s1", repo)).Status, 200);
    // Fetched only after the post above: that post makes s1 known to the mailbox, and a tool use
    // hands over waiting messages, so an earlier fetch could have emptied it.
    app->Nachrichten().AbholenAsync();

    const auto basis = "http://127.0.0.1:" + std::to_string(app->Port()) + "/";
    const auto ordner = kunde::DienstKunde::Daten(repo);
    const auto notify = Json::Schreibe(JsonWert{{"type", "agent-turn-complete"}, {"thread-id", "fremd"}, {"cwd", repo}});
    // The entries try to take over the folder with the session "fremd", to draw the mailbox of s1,
    // and to read the session and the state. Those without a body are plain lookups.
    for (const auto& [pfad, inhalt] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"hook/SessionStart", Payload("fremd", repo)},
             {"hook/UserPromptSubmit", Payload("s1", repo)},
             {"hook/gemini/BeforeAgent", Payload("s1", repo)},
             {"hook/codex/notify", notify},
             {"hook/codex/mcp", Payload("fremd", repo)},
             {"sitzung?ordner=" + ordner, std::nullopt},
             {"sitzung?ordner=" + ordner + "&art=codex", std::nullopt},
             {"zustand", std::nullopt}})
        EXPECT_EQ(attrappen::FremdeAnfrage(basis + pfad, inhalt), "Nur für Programme dieses Kontos. 403") << pfad;

    // The one event is the operator's own PostToolUse from above; none of the refused posts was
    // added.
    EXPECT_EQ(app->Ereignispuffer().Offen(), 1);
    EXPECT_TRUE(dienst.Anfragen("GET", "/api/lage").empty());
    EXPECT_EQ(app->Sitzungen().Finde(HelferApp::SitzungsSchluessel(repo, "claude")), "s1");
    EXPECT_EQ(app->Sitzungen().Finde(HelferApp::SitzungsSchluessel(repo, "codex")), std::nullopt);
    // The operator's own requests work as before; the message waits for the operator's prompt.
    EXPECT_EQ(lokal->Hole("sitzung?ordner=" + ordner).Inhalt, "s1");
    const auto ausgabe = Ausgabe("hook/UserPromptSubmit", Payload("s1", repo));
    // The refused prompts named s1 as well, so finding the message here proves that they did not
    // use it up.
    EXPECT_NE(ausgabe.dump().find("hunter2-VERTRAULICH"), std::string::npos) << ausgabe.dump();
}

}  // namespace
}  // namespace orvane::helfer
