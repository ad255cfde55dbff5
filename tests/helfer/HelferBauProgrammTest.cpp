// The real helper program building a rule of a real repository, started the way a computer set
// up by hand starts it: from the home or any other folder, with /tmp mounted noexec, at the
// limits of processes and descriptors, with a read-only home. Each run takes a mount namespace
// or another account of its own (tests/attrappen/Helferraum.h).

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Helferraum.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/Sanitizer.h"
#include "tests/attrappen/ZweitesKonto.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using attrappen::Helferraum;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr std::string_view EigenesSkript = "#!/bin/sh\nmkdir -p out && echo eigen > out/a.txt\n";

class HelferBauProgrammTest : public ::testing::Test {
protected:
    fixtur::Repos repos;
    DienstAttrappe dienst;
    fs::path heim = repos.Ordner / "heim";
    std::atomic<int> geholt{0};
    std::string liste;

    // A repository whose rules run its own script, committed executable like ./gradlew.
    void Anlegen(const std::vector<std::string>& regeln) {
        fs::create_directories(repos.Quelle);
        auto skript = repos.Quelle / "bauen.sh";
        std::ofstream(skript) << EigenesSkript;
        fs::permissions(skript, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
        repos.Anlegen({{"steuerhof-vorschriften.json", fixtur::Vorschriftendatei(regeln)}});
        fs::create_directories(heim);
    }

    // The service offers these orders once, then none.
    void Biete(const std::vector<std::pair<std::int64_t, std::string>>& auftraege) {
        liste = "[";
        for (const auto& [nr, vorschrift] : auftraege)
            liste += (liste.size() > 1 ? "," : "") + std::string(R"({"nr":)") + std::to_string(nr) +
                     R"(,"projekt":"proj","vorschrift":")" + vorschrift + R"(","stand":"main"})";
        liste += "]";
        using Antwort = DienstAttrappe::Antwort;
        dienst.Antworte("GET", "/api/ich", Antwort::Json(R"({"name":"pc1"})"));
        dienst.Antworte("GET", "/api/chats", Antwort::Json("[]"));
        dienst.Antworte("PUT", "/api/*", Antwort::Leer(204));
        dienst.Antworte("POST", "/api/*", Antwort::Leer(204));
        dienst.AntworteMit("GET", "/api/bauauftraege", [this](const DienstAttrappe::Anfrage& anfrage) {
            if (anfrage.Parameter("rechner") && geholt.fetch_add(1) == 0) return Antwort::Json(liste);
            return Antwort::Json("[]");
        });
    }

    Helferraum::Vorgaben Vorgaben() {
        plattform::JsonWert einstellungen{{"dienst", dienst.Adresse()},
                                          {"schluessel", "k"},
                                          {"rechner", "pc1"},
                                          {"port", attrappen::FreierPort()},
                                          {"bauen", "alle"},
                                          {"repos", {{"proj", repos.Repo.string()}}}};
        auto datei = repos.Ordner.Schreibe("steuerhof.json", einstellungen.dump());
        fs::create_directories(repos.Ordner / "tmp");
        return {.Programm = orvane::orte::HelferProgramm,
                .Argumente = {"--einstellungen", datei.string()},
                .Umgebung = {{"HOME", heim.string()},
                             {"XDG_CONFIG_HOME", (heim / ".config").string()},
                             {"XDG_DATA_HOME", (heim / ".local" / "share").string()},
                             {"XDG_CACHE_HOME", ""},
                             {"XDG_RUNTIME_DIR", ""},
                             {"TMPDIR", (repos.Ordner / "tmp").string()}},
                .Startordner = heim,
                .Ausgabe = repos.Ordner / "helfer.txt"};
    }

    // The first final state of each order, waiting up to `frist` for all of them.
    std::map<std::int64_t, std::string> Schluesse(const std::vector<std::int64_t>& nummern,
                                                  std::chrono::seconds frist = 60s) {
        std::map<std::int64_t, std::string> schluesse;
        const auto bis = std::chrono::steady_clock::now() + frist;
        while (schluesse.size() < nummern.size() && std::chrono::steady_clock::now() < bis) {
            for (auto nr : nummern)
                if (auto schluss = fixtur::Schluss(dienst, nr)) schluesse[nr] = *schluss;
            if (schluesse.size() < nummern.size()) std::this_thread::sleep_for(50ms);
        }
        return schluesse;
    }

    std::string Ausgabe() const { return attrappen::TempOrdner::Lies(repos.Ordner / "helfer.txt"); }
};

#define ODER_UEBERSPRINGEN(raum)                                                          \
    if ((raum).Hindernis.starts_with("Namensraum:")) GTEST_SKIP() << (raum).Hindernis; \
    ASSERT_TRUE((raum).Laeuft()) << (raum).Hindernis

// A user unit starts the helper in the home; any folder may hold a file of the rule's name.
TEST_F(HelferBauProgrammTest, TheRulesOwnScriptRunsFromAnyStartFolderAndNoOtherFileOfItsName) {
    Anlegen({fixtur::Regel("bauen", R"(["./bauen.sh"])", R"(["out/*.txt"])")});
    auto fremd = heim / "bauen.sh";
    std::ofstream(fremd) << "#!/bin/sh\ntouch '" << (repos.Ordner / "fremd-lief").string()
                         << "'\nmkdir -p out && echo fremd > out/a.txt\n";
    fs::permissions(fremd, fs::perms::owner_all);
    Biete({{1, "bauen"}});

    auto vorgaben = Vorgaben();
    auto raum = Helferraum::Starte(vorgaben);
    ASSERT_TRUE(raum.Laeuft()) << raum.Hindernis;
    auto schluesse = Schluesse({1});
    raum.Beende();
    EXPECT_EQ(schluesse[1], "Fertig: \n[Steuerhof] 1 Ergebnis(se) hochgeladen.") << Ausgabe();
    auto hoch = dienst.Anfragen("PUT", "/api/bauauftraege/1/ergebnisse/out/a.txt");
    ASSERT_EQ(hoch.size(), 1u);
    EXPECT_EQ(hoch[0].Inhalt, "eigen\n");
    EXPECT_FALSE(fs::exists(repos.Ordner / "fremd-lief"));
}

// /tmp mounted noexec: the worktrees go where programs may run, and the helper says where once.
TEST_F(HelferBauProgrammTest, WithANoexecTemporaryFolderTheRulesScriptStillRuns) {
    Anlegen({fixtur::Regel("bauen", R"(["sh","-c","./bauen.sh"])", R"(["out/*.txt"])")});
    Biete({{2, "bauen"}});

    auto vorgaben = Vorgaben();
    vorgaben.OhneAusfuehrung = repos.Ordner / "tmp";
    auto raum = Helferraum::Starte(vorgaben);
    ODER_UEBERSPRINGEN(raum);
    auto schluesse = Schluesse({2});
    raum.Beende();
    EXPECT_EQ(schluesse[2], "Fertig: \n[Steuerhof] 1 Ergebnis(se) hochgeladen.") << Ausgabe();
    const auto ausgabe = Ausgabe();
    const auto zeile = "Eigener Temp-Ordner: " + (heim / ".cache" / "orvane-temp").string() + ", denn " +
                       (repos.Ordner / "tmp" / ("orvane-" + std::to_string(::geteuid()))).string() + " liegt auf " +
                       (repos.Ordner / "tmp").string() +
                       ", das ohne Ausführungsrecht (noexec) eingehängt ist: dort startet kein Programm.";
    EXPECT_NE(ausgabe.find(zeile), std::string::npos) << ausgabe;
    // Once, not for every folder the run made.
    EXPECT_EQ(ausgabe.find("Eigener Temp-Ordner: "), ausgabe.rfind("Eigener Temp-Ordner: ")) << ausgabe;
}

// A read-only home: the order's text carries what git said, not only its exit code.
TEST_F(HelferBauProgrammTest, WithAReadOnlyHomeTheOrderSaysWhatGitSaid) {
    Anlegen({fixtur::Regel("bauen", R"(["./bauen.sh"])", R"(["out/*.txt"])")});
    Biete({{3, "bauen"}});

    auto vorgaben = Vorgaben();
    vorgaben.NurLesen = {repos.Repo};
    auto raum = Helferraum::Starte(vorgaben);
    ODER_UEBERSPRINGEN(raum);
    auto schluesse = Schluesse({3});
    raum.Beende();
    const auto& schluss = schluesse[3];
    EXPECT_TRUE(schluss.starts_with("Fehlgeschlagen: [Steuerhof] git fetch endete mit ")) << schluss;
    // What git said (its file stands in it in every language), not only its exit code.
    EXPECT_NE(schluss.find("FETCH_HEAD"), std::string::npos) << schluss;
}

// At the limits of processes and descriptors every fetched order still ends with a state, and
// what could not be done is said with what was being done.
TEST_F(HelferBauProgrammTest, AtTheLimitsEveryFetchedOrderEndsWithAState) {
    if (auto hindernis = attrappen::ZweitesKonto::Hindernis(); !hindernis.empty()) GTEST_SKIP() << hindernis;
    Anlegen({fixtur::Regel("bauen", R"(["./bauen.sh"])", R"(["out/*.txt"])")});
    struct Fall {
        int Art;
        rlim_t Wert;
    };
    // An id of its own: the process limit counts every process of the account, and other tests
    // run processes as the usual second account at the same time.
    const uid_t konto = attrappen::ZweitesKonto::Uid() + 157;
    std::int64_t nr = 10;
    for (const auto& fall : {Fall{RLIMIT_NPROC, 8}, Fall{RLIMIT_NPROC, 11}, Fall{RLIMIT_NOFILE, 20},
                             Fall{RLIMIT_NOFILE, 24}}) {
        SCOPED_TRACE((fall.Art == RLIMIT_NPROC ? "ulimit -u " : "ulimit -n ") + std::to_string(fall.Wert));
#ifdef ORVANE_MIT_ASAN
        // The sanitizer's type checks probe memory through a pipe of their own: at the descriptor
        // limit every such probe fails and the program is stopped for a fault it does not have.
        if (fall.Art == RLIMIT_NOFILE) continue;
#endif
        dienst.Vergiss();
        geholt = 0;
        const std::vector<std::int64_t> nummern{nr, nr + 1, nr + 2};
        nr += 10;
        Biete({{nummern[0], "bauen"}, {nummern[1], "bauen"}, {nummern[2], "bauen"}});
        auto vorgaben = Vorgaben();
        vorgaben.Konto = {{konto, konto}};
        vorgaben.Grenzen = {{fall.Art, fall.Wert}};
        for (const auto& eintrag : fs::recursive_directory_iterator(repos.Ordner.Pfad()))
            ::lchown(eintrag.path().c_str(), konto, konto);
        ::lchown(repos.Ordner.Pfad().c_str(), konto, konto);

        auto raum = Helferraum::Starte(vorgaben);
        ASSERT_TRUE(raum.Laeuft()) << raum.Hindernis;
        for (int i = 0; i < 400 && geholt == 0; ++i) std::this_thread::sleep_for(50ms);
        ASSERT_GT(geholt.load(), 0) << Ausgabe();
        auto schluesse = Schluesse(nummern);
        raum.Beende();
        EXPECT_EQ(schluesse.size(), 3u) << Ausgabe();
        for (const auto& [nr, schluss] : schluesse) {
            // A limit that struck is said with its cause: by the helper, or, where it struck the
            // rule's own script (its shell cannot fork), in the script's words and the step's end.
            const bool vomHelfer = schluss.starts_with("Fehlgeschlagen: [Steuerhof] ");
            const bool vomSchritt = schluss.starts_with("Fehlgeschlagen: ") &&
                                    schluss.find("\n[Steuerhof] ./bauen.sh endete mit ") != std::string::npos;
            EXPECT_TRUE(schluss.starts_with("Fertig: ") || vomHelfer || vomSchritt) << nr << ": " << schluss;
        }
        const auto ausgabe = Ausgabe();
        EXPECT_EQ(ausgabe.find("Steuerhof-Helfer: Resource temporarily unavailable"), std::string::npos) << ausgabe;
    }
}

}  // namespace

}  // namespace orvane::helfer
