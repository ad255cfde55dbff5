// The real helper program with the stand-in service, a real repository, a stand-in `claude` on
// PATH and an endpoint stand-in: an AI work order and a capability question fetched in one round.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "helfer/ki/KiWerkzeuge.h"
#include "modell/bau/KiAuftraege.h"
#include "plattform/Datei.h"
#include "plattform/HttpDienst.h"
#include "plattform/ProzessListe.h"
#include "tests/attrappen/EigenerTemp.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/helfer/BauausfuehrerFixtur.h"
#include "tests/ki/KiAttrappen.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

using orvane::attrappen::FreierPort;

using fixtur::Schluss;

// Order 7 goes to the endpoint and order 8 to the claude script, both from the same fetch. The
// expected texts, uploads and leftovers are checked for each.
TEST(HelferKiProgramm, AWorkOrderAndACapabilityQuestion) {
    fixtur::Repos repos;
    repos.Anlegen({{"a.txt", "a\n"}});
    auto bin = repos.Ordner / "bin";
    attrappen::KiAttrappe(bin, "werkzeug", "claude");
    plattform::Datei::Ersetze(bin / "claude.lauf", "printf 'neu\\n' >> a.txt\n");
    // The key file ends in a newline, but the `Authorization` header is expected to be `Bearer
    // geheim` without it. The settings name the file as `~/k.txt`, which works because `HOME` is
    // set to this folder.
    repos.Ordner.Schreibe("k.txt", "geheim\n");
    fs::create_directories(repos.Ordner / "tmp");

    DienstAttrappe endpunkt;
    // 3000 characters are more than the closing text shows: it holds the first 2000 and an
    // ellipsis, while still giving the full length of 3000.
    endpunkt.Antworte("POST", "/v1/chat/completions",
                      Antwort::Json(plattform::JsonWert{{"choices", {{{"message", {{"content", std::string(3000, 'z')}}}}}}}.dump()));
    DienstAttrappe dienst;
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"pc1"})"));
    dienst.Antworte("POST", "/api/bauauftraege/*", Antwort::Leer(204));
    dienst.Antworte("PUT", "/api/bauauftraege/*", Antwort::Leer(204));
    dienst.Antworte("GET", "/api/bauauftraege/7/eingabe", Antwort::Text("Was ist 2+2?"));
    const std::string eingabe = R"({"art":"arbeit","auftrag":"Ändere a.txt"})";
    dienst.Antworte("GET", "/api/bauauftraege/8/eingabe", Antwort::Text(eingabe));
    auto geholt = std::make_shared<std::atomic<int>>(0);
    // Both orders are handed out in the first fetch that carries `rechner`, and later fetches get
    // none, so neither can be started again from a repeated offer.
    dienst.AntworteMit("GET", "/api/bauauftraege", [geholt](const DienstAttrappe::Anfrage& anfrage) {
        if (anfrage.Parameter("rechner") && geholt->fetch_add(1) == 0)
            return Antwort::Json(R"([{"nr":7,"projekt":"proj","vorschrift":"faehigkeit-m1","stand":"main"},)"
                                 R"({"nr":8,"projekt":"proj","vorschrift":"ki-claude","stand":"main"}])");
        return Antwort::Json("[]");
    });

    auto port = FreierPort();
    plattform::JsonWert einstellungen{
        {"dienst", dienst.Adresse()}, {"schluessel", "k"},   {"rechner", "pc1"},
        {"port", port},               {"bauen", "alle"},     {"repos", {{"proj", repos.Repo.string()}}},
        {"anschluesse",
         {{"m1", {{"art", "openai"}, {"adresse", endpunkt.Adresse() + "v1"}, {"modell", "m"}, {"schluessel_datei", "~/k.txt"}}}}}};
    auto datei = repos.Ordner.Schreibe("steuerhof.json", einstellungen.dump());
    const char* pfad = std::getenv("PATH");
    auto prozess = plattform::Prozess::Starte(
        {.Programm = orvane::orte::HelferProgramm,
         .Argumente = {"--einstellungen", datei.string()},
         .Umgebung = {{"HOME", repos.Ordner.Pfad().string()},
                      {"TMPDIR", (repos.Ordner / "tmp").string()},
                      {"PATH", bin.string() + ":" + (pfad ? pfad : "/usr/bin:/bin")},
                      {"XDG_CONFIG_HOME", (repos.Ordner / "config").string()},
                      {"XDG_DATA_HOME", (repos.Ordner / "daten").string()}}});

    std::optional<std::string> frage;
    std::optional<std::string> arbeit;
    // Waits up to 1200 × 25 ms, about 30 seconds, until both orders have a final state. They may
    // finish in either order.
    for (int i = 0; i < 1200 && !(frage && arbeit); ++i) {
        frage = Schluss(dienst, 7);
        arbeit = Schluss(dienst, 8);
        if (!(frage && arbeit)) std::this_thread::sleep_for(25ms);
    }
    ::kill(prozess.Pid(), SIGTERM);
    auto ende = prozess.Warte(10s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);

    ASSERT_TRUE(frage);
    EXPECT_EQ(*frage, "Fertig: " + std::string(2000, 'z') +
                          " …\n[Steuerhof] Antwort von m (3000 Zeichen) als artefakte/steuerhof/7/antwort.md.");
    auto fragen = endpunkt.Anfragen("POST", "/v1/chat/completions");
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].Kopfzeilen.Wert("Authorization"), "Bearer geheim");
    // The whole body is compared, so an additional field would fail the test as well as a missing
    // one.
    EXPECT_EQ(plattform::Json::Lies(fragen[0].Inhalt),
              (plattform::JsonWert{{"model", "m"},
                                   {"messages", {{{"role", "user"}, {"content", "Was ist 2+2?"}}}},
                                   {"stream", false}}));

    ASSERT_TRUE(arbeit);
    // The closing text names the commit the changes are measured against by its first ten
    // characters, so the expected value is read from the repository.
    auto basis = fixtur::Git(repos.Repo, {"rev-parse", "origin/main"}).substr(0, 10);
    EXPECT_TRUE(arbeit->ends_with("\n[Steuerhof] Änderungen gegen " + basis +
                                  ": 1 file changed, 1 insertion(+) → artefakte/steuerhof/8/aenderungen.patch "
                                  "(nichts committet)."))
        << *arbeit;
    std::vector<std::string> argumente;
    {
        // The log separates arguments with NUL because the task text may contain line breaks;
        // splitting at newlines would tear it into several arguments.
        std::ifstream log(bin / "claude.argumente", std::ios::binary);
        for (std::string teil; std::getline(log, teil, '\0');) argumente.push_back(teil);
    }
    // Comparing the full list also shows that the agent ran once, since a second run's arguments
    // would make it longer if appended.
    EXPECT_EQ(argumente, (std::vector<std::string>{"-p", KiWerkzeuge::Text(*modell::KiAuftraege::Lies(eingabe)),
                                                   "--output-format", "json", "--permission-mode", "acceptEdits"}));

    // The change set applies to origin as it stands.
    std::string patch;
    for (const auto& anfrage : dienst.Anfragen("PUT", "/api/bauauftraege/8/ergebnisse/artefakte/steuerhof/8/aenderungen.patch"))
        patch = anfrage.Inhalt;
    ASSERT_FALSE(patch.empty());
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/bauauftraege/8/ergebnisse/artefakte/steuerhof/8/antwort.md").size(), 1u);
    auto pruef = repos.Ordner / "pruef";
    // A fresh clone of origin has none of the agent's edits, so applying the patch there and
    // reading the file proves that the patch carries the change by itself.
    fixtur::Git(repos.Ordner.Pfad(), {"clone", "-q", repos.Origin.string(), pruef.string()});
    plattform::Datei::Ersetze(repos.Ordner / "p.patch", patch);
    fixtur::Git(pruef, {"apply", (repos.Ordner / "p.patch").string()});
    EXPECT_EQ(plattform::Datei::LiesText(pruef / "a.txt"), "a\nneu\n");

    // Both orders' numbers are looked up under all three kinds of working folder, so six paths
    // have to be gone after the run.
    for (const char* art : {"steuerhof-ki", "steuerhof-ki-ergebnis", "steuerhof-faehigkeit"})
        for (const char* nr : {"7", "8"})
            EXPECT_FALSE(fs::exists(attrappen::EigenerTemp(repos.Ordner / "tmp") / art / nr)) << art << nr;
}

// The helper killed with SIGKILL during an AI run while the service keeps handing the order out:
// the agent dies with it, what the agent left in its group is ended at the next start, and the
// run again in a clean folder uploads a change set of its own work alone.
TEST(HelferKiProgramm, AKilledHelperLeavesNoAgentRunningAndTheRerunWorksAlone) {
    fixtur::Repos repos;
    repos.Anlegen({{"a.txt", "a\n"}});
    auto bin = repos.Ordner / "bin";
    attrappen::KiAttrappe(bin, "werkzeug", "claude");
    // `pids` collects two process numbers per run, `laeuft` signals that the first run is under
    // way, and `erster` survives the kill so that the second run takes the short way through the
    // script.
    const auto pids = repos.Ordner / "pids", marke = repos.Ordner / "laeuft", erster = repos.Ordner / "erster";
    // Each run notes its shell and a background loop that writes to `spur.txt` every 0.05 seconds.
    // Inside the subshell `$$` is still the outer shell's number, so each written line names the
    // run it came from. The first run then sleeps for 60 seconds and is killed there; the next one
    // waits a second, ends its loop and finishes.
    plattform::Datei::Ersetze(
        bin / "claude.lauf",
        "echo $$ >> '" + pids.string() + "'\n(while :; do echo $$ >> spur.txt; sleep 0.05; done) &\necho $! >> '" +
            pids.string() + "'\nif [ ! -e '" + erster.string() + "' ]; then : > '" + erster.string() + "'; : > '" +
            marke.string() + "'; sleep 60; fi\nsleep 1\nkill $!\nwait $! 2>/dev/null\n");
    fs::create_directories(repos.Ordner / "tmp");

    DienstAttrappe dienst;
    std::atomic<bool> fertig{false};
    dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"pc1"})"));
    // Any state other than the running one ends the offer. Until then the order is handed out at
    // each fetch, so the second helper gets it again after the first was killed.
    dienst.AntworteMit("POST", "/api/bauauftraege/*", [&](const DienstAttrappe::Anfrage& anfrage) {
        if (anfrage.Pfad.ends_with("/stand") && anfrage.Inhalt.find(R"("zustand":"Laeuft")") == std::string::npos)
            fertig = true;
        return Antwort::Leer(204);
    });
    dienst.Antworte("PUT", "/api/bauauftraege/*", Antwort::Leer(204));
    dienst.Antworte("GET", "/api/bauauftraege/9/eingabe", Antwort::Text(R"({"art":"arbeit","auftrag":"Schreibe"})"));
    dienst.AntworteMit("GET", "/api/bauauftraege", [&](const DienstAttrappe::Anfrage& anfrage) {
        if (anfrage.Parameter("rechner") && !fertig)
            return Antwort::Json(R"([{"nr":9,"projekt":"proj","vorschrift":"ki-claude","stand":"main"}])");
        return Antwort::Json("[]");
    });
    plattform::JsonWert einstellungen{{"dienst", dienst.Adresse()}, {"schluessel", "k"}, {"rechner", "pc1"},
                                      {"port", FreierPort()},       {"bauen", "alle"},   {"repos", {{"proj", repos.Repo.string()}}}};
    auto datei = repos.Ordner.Schreibe("steuerhof.json", einstellungen.dump());
    const char* pfad = std::getenv("PATH");
    // Both starts use this same call. The second helper therefore sees the same temporary, config
    // and data folders, including what the first left there.
    const plattform::ProzessAufruf aufruf{
        .Programm = orvane::orte::HelferProgramm,
        .Argumente = {"--einstellungen", datei.string()},
        .Umgebung = {{"HOME", repos.Ordner.Pfad().string()},
                     {"TMPDIR", (repos.Ordner / "tmp").string()},
                     {"PATH", bin.string() + ":" + (pfad ? pfad : "/usr/bin:/bin")},
                     {"XDG_CONFIG_HOME", (repos.Ordner / "config").string()},
                     {"XDG_DATA_HOME", (repos.Ordner / "daten").string()}},
        .AufZeile = [](std::string_view, plattform::Kanal) {}};
    auto bis = [](auto bedingung, std::chrono::seconds frist) {
        for (auto ende = std::chrono::steady_clock::now() + frist; std::chrono::steady_clock::now() < ende;) {
            if (bedingung()) return true;
            std::this_thread::sleep_for(20ms);
        }
        // Asks once more after the deadline, so a condition that came true during the last pause
        // still counts.
        return bedingung();
    };
    // The numbers come back in the order written: 0 and 1 are the first run's shell and loop, 2
    // and 3 the second run's.
    auto lies = [&] {
        std::vector<pid_t> liste;
        std::ifstream ein(pids);
        for (long pid; ein >> pid;) liste.push_back(static_cast<pid_t>(pid));
        return liste;
    };

    auto helfer = plattform::Prozess::Starte(aufruf);
    // The script writes both process numbers before it creates this file, so the two entries read
    // below are sure to be there.
    ASSERT_TRUE(bis([&] { return fs::exists(marke); }, 60s));
    ::kill(helfer.Pid(), SIGKILL);
    // SIGKILL cannot be caught, so the helper has no chance to tidy up. What follows rests on the
    // system and on the next start.
    helfer.Warte(10s);
    const auto alt = lies();
    ASSERT_EQ(alt.size(), 2u);
    // No helper is running at this point, so the agent's shell must have ended without one. Its
    // background loop is not checked until the second helper has started.
    EXPECT_TRUE(bis([&] { return !plattform::ProzessListe::Lebt(alt[0]); }, 5s));

    auto zweiter = plattform::Prozess::Starte(aufruf);
    EXPECT_TRUE(bis([&] { return !plattform::ProzessListe::Lebt(alt[1]); }, 10s));
    ASSERT_TRUE(bis([&] { return fertig.load(); }, 60s));
    ::kill(zweiter.Pid(), SIGTERM);
    auto ende = zweiter.Warte(20s);
    ASSERT_TRUE(ende);
    EXPECT_EQ(ende->Code, 0);

    const auto neu = lies();
    // Four numbers mean exactly one more run, although the order was offered repeatedly.
    ASSERT_EQ(neu.size(), 4u);
    std::string patch;
    for (const auto& anfrage : dienst.Anfragen("PUT", "/api/bauauftraege/9/ergebnisse/artefakte/steuerhof/9/aenderungen.patch"))
        patch = anfrage.Inhalt;
    ASSERT_FALSE(patch.empty()) << fixtur::Schluss(dienst, 9).value_or("");
    std::istringstream zeilen(patch);
    int eigene = 0;
    for (std::string zeile; std::getline(zeilen, zeile);) {
        // Only added lines count; those beginning with `+++` are the patch's file headers.
        if (!zeile.starts_with("+") || zeile.starts_with("+++")) continue;
        // A line from the first run would carry `neu[0]`, so leftovers in the folder, or a loop
        // still writing into it, would show up here.
        EXPECT_EQ(zeile, "+" + std::to_string(neu[2]));
        ++eigene;
    }
    // One line every 0.05 seconds for a second gives at most about 20, so asking for more than 5
    // leaves room for a slow machine. It also keeps the loop above from passing on a patch without
    // added lines.
    EXPECT_GT(eigene, 5);
}

}  // namespace

}  // namespace orvane::helfer
