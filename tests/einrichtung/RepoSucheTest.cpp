/*
 * Checks how working copies are found below root folders and how the names of their build rules
 * are collected. Most tests write bare .git/config files into a temporary folder, which is enough
 * to resolve an origin, while the rules test with a clone runs the real git. The folder walk feeds
 * the suggestions, which match origins to the wanted projects, and the rules are then read per
 * folder, from the origin before the working copy. Two tests change PATH for the whole process and
 * put it back before they check results.
 */
#include "einrichtung/RepoSuche.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "modell/bau/Bauvorschriften.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using attrappen::TempOrdner;

// A working copy whose configuration names `origin`.
void Arbeitskopie(const TempOrdner& t, const std::string& ordner, const std::string& origin) {
    t.Schreibe(ordner + "/.git/config", "[core]\n\tbare = false\n[remote \"origin\"]\n\turl = " + origin +
                                            "\n\tfetch = +refs/heads/*:refs/remotes/origin/*\n");
}

// Builds the rules file as JSON text. Names and systems go in unescaped, so they must not contain
// quotes or backslashes. An empty list gives an empty array.
std::string Regeln(std::initializer_list<std::pair<std::string, std::string>> regeln) {
    std::string json = R"({"vorschriften":[)";
    bool erste = true;
    for (const auto& [name, system] : regeln) {
        if (!erste) json += ",";
        erste = false;
        json += R"({"name":")" + name + R"(","system":")" + system + R"(","befehl":["make"],"ergebnisse":["a"],"zeitlimit_minuten":5})";
    }
    return json + "]}";
}

void Git(const fs::path& ordner, std::vector<std::string> argumente) {
    // The identity is passed on the command line, so commits work on a machine without any git
    // configuration.
    std::vector<std::string> alle{"-C", ordner.string(), "-c", "user.name=t", "-c", "user.email=t@t", "-c",
                                  "init.defaultBranch=main"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    const auto e = plattform::Prozess::Laufe({.Programm = "git", .Argumente = alle});
    // A failing command ends this helper only; the calling test runs on with the failure recorded.
    ASSERT_EQ(e.Code, 0) << e.Ausgabe << e.Fehler;
}

TEST(RepoSucheTest, StandardWurzelnUnterDemHeim) {
    // The order matters to callers, since an earlier root wins when a project lies below several
    // of them.
    EXPECT_EQ(RepoSuche::StandardWurzeln(2, "/h"),
              (std::vector<std::string>{"/h", "/h/source/repos", "/h/Documents/GitHub", "/h/src", "/h/GitHub"}));
}

TEST(RepoSucheTest, EbenenTiefeUndPunktordner) {
    TempOrdner t;
    t.Schreibe("a/b/c/d.txt", "");
    t.Schreibe(".versteckt/e/f.txt", "");
    t.Schreibe("datei.txt", "");
    const std::string w = t.Pfad().string();
    std::vector<std::string> gesehen;
    // Depth counts from the start folder: w is 0, a is 1 and a/b is 2, so a/b/c at 3 is left out.
    // Each call hands out one folder, a parent before its children, and an empty result marks the
    // end.
    auto lauf = RepoSuche::Ebenen(w, 2);
    while (auto o = lauf.Naechster()) gesehen.push_back(*o);
    EXPECT_EQ(gesehen, (std::vector<std::string>{w, w + "/a", w + "/a/b"})) << "no deeper than two, no dot folder, no file";

    auto null = RepoSuche::Ebenen(w, 0);
    EXPECT_EQ(null.Naechster(), w);
    EXPECT_EQ(null.Naechster(), std::nullopt);
    auto fehlt = RepoSuche::Ebenen(w + "/fehlt", 2);
    EXPECT_EQ(fehlt.Naechster(), w + "/fehlt") << "the folder itself comes first, listed or not";
    EXPECT_EQ(fehlt.Naechster(), std::nullopt);
}

TEST(RepoSucheTest, OriginAusKonfigurationUndVerknuepftemWorktree) {
    TempOrdner t;
    // Other sections with their own url stand before and after the origin section, and the right
    // url has trailing blanks that must be trimmed.
    t.Schreibe("a/.git/config", "[remote \"upstream\"]\n  url = https://x/o/falsch\n[remote \"origin\"]\n"
                                "  fetch = x\n  url = https://github.com/o/r.git  \n[branch \"main\"]\n  url = nein\n");
    EXPECT_EQ(RepoSuche::Origin((t / "a").string()), "https://github.com/o/r.git");
    t.Schreibe("b/.git/config", "[remote \"origin\"]\n[branch \"main\"]\n  url = https://x/o/b\n");
    EXPECT_EQ(RepoSuche::Origin((t / "b").string()), std::nullopt) << "a url outside the origin section";
    fs::create_directories(t / "c" / ".git");
    EXPECT_EQ(RepoSuche::Origin((t / "c").string()), std::nullopt) << "no configuration";
    EXPECT_EQ(RepoSuche::Origin((t / "d").string()), std::nullopt) << "no working copy";

    // A linked worktree: its own git folder below the main one, whose configuration it shares.
    Arbeitskopie(t, "haupt", "git@github.com:o/w.git");
    // Relative to the folder that holds it: two levels up from haupt/.git/worktrees/wt is
    // haupt/.git.
    t.Schreibe("haupt/.git/worktrees/wt/commondir", "../..\n");
    // Here .git is a file, and its relative path starts at the wt folder.
    t.Schreibe("wt/.git", "gitdir: ../haupt/.git/worktrees/wt\n");
    EXPECT_EQ(RepoSuche::GitOrdner((t / "wt").string()), (t / "haupt" / ".git").string());
    EXPECT_EQ(RepoSuche::Origin((t / "wt").string()), "git@github.com:o/w.git");
    // A .git file without the gitdir prefix is not followed.
    t.Schreibe("ohne/.git", "kein verweis\n");
    EXPECT_EQ(RepoSuche::GitOrdner((t / "ohne").string()), std::nullopt);
}

TEST(RepoSucheTest, VorschlaegeSuchenZweiEbenenInWurzelfolge) {
    TempOrdner t;
    // Matches the wanted o/r although the letter case differs and the url ends in .git.
    Arbeitskopie(t, "w1/projekte/r", "https://github.com/O/R.git");
    Arbeitskopie(t, "w2/r", "https://github.com/o/r");
    Arbeitskopie(t, "w2/andere", "https://github.com/o/andere");
    // Three levels below its root, one more than the search goes.
    Arbeitskopie(t, "w1/a/b/tief", "https://github.com/o/tief");
    Arbeitskopie(t, "w1/.verborgen/v", "https://github.com/o/v");
    // Lies outside the roots, so o/w can only be found through the linked worktree in w2.
    Arbeitskopie(t, "haupt", "https://github.com/o/w");
    t.Schreibe("haupt/.git/worktrees/wt/commondir", "../..");
    t.Schreibe("w2/wt/.git", "gitdir: " + (t / "haupt/.git/worktrees/wt").string());
    // The first root does not exist and is passed over without an error.
    const std::vector<std::string> wurzeln{(t / "fehlt").string(), (t / "w1").string(), (t / "w2").string()};
    const auto gefunden =
        RepoSuche::Vorschlaege({"o/r", "o/tief", "o/v", "o/w", "o/nirgends"}, wurzeln, &RepoSuche::Origin);
    // The copy of o/r in w1 wins although it lies one level deeper than the one in w2, because the
    // order of the roots counts before depth.
    EXPECT_EQ(gefunden, (std::map<std::string, std::string>{{"o/r", (t / "w1/projekte/r").string()},
                                                            {"o/w", (t / "w2/wt").string()}}))
        << "the first root wins whatever the letter case; deeper and hidden copies are not found";

    // The search stops once every project has a folder: the second root is never asked.
    int gefragt = 0;
    const auto zaehlend = [&](const std::string& ordner) {
        ++gefragt;
        return RepoSuche::Origin(ordner);
    };
    EXPECT_EQ(RepoSuche::Vorschlaege({"o/R"}, wurzeln, zaehlend).at("o/R"), (t / "w1/projekte/r").string());
    // One question only: the walk passes w1 and w1/projekte on its way, but folders without .git
    // are not put to the callback.
    EXPECT_EQ(gefragt, 1);
    // With no project wanted nothing is searched, so the count stays at 1.
    EXPECT_TRUE(RepoSuche::Vorschlaege({}, wurzeln, zaehlend).empty());
    EXPECT_EQ(gefragt, 1);
    try {
        // An empty callback is refused with an error that names the parameter.
        RepoSuche::Vorschlaege({"o/r"}, wurzeln, {});
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_EQ(e.Parameter(), "originVon");
    }
}

TEST(RepoSucheTest, VorschriftenDesEigenenSystemsOhneDoppelte) {
    TempOrdner t;
    const std::string eigen(modell::Bauvorschriften::EigenesSystem());
    // Picks a system that differs from the own one on whatever platform the test runs.
    const std::string fremd = eigen == "windows" ? "linux" : "windows";
    t.Schreibe("datei/" + std::string(modell::Bauvorschriften::Dateiname), Regeln({{"aus-datei", eigen}}));
    t.Schreibe("kaputt/" + std::string(modell::Bauvorschriften::Dateiname), "{nicht json");
    // An empty value means the reader has no text for that folder, which sends the search to the
    // folder's own file.
    const std::map<std::string, std::optional<std::string>> texte{
        {"a", Regeln({{"b", eigen}, {"fremd", fremd}, {"a", eigen}})},
        {"b", Regeln({{"a", eigen}, {"c", eigen}})},
        {"doppelt", Regeln({{"x", eigen}, {"x", eigen}})},
        {"ohne", R"({"andere":[]})"},
        {(t / "datei").string(), std::nullopt},
        {(t / "kaputt").string(), std::nullopt},
    };
    // Throws for a folder that is not in the table, so a question about an unexpected folder would
    // surface.
    const auto leser = [&](const std::string& ordner) { return texte.at(ordner); };
    // Traced: a gives b and a and drops the foreign rule, doppelt is refused whole for naming x
    // twice, ohne and kaputt give nothing, b adds only c because a is known, and datei supplies
    // aus-datei from disk.
    EXPECT_EQ(RepoSuche::Vorschriften({"a", "doppelt", "ohne", (t / "kaputt").string(), "b", (t / "datei").string()},
                                      leser),
              (std::vector<std::string>{"b", "a", "c", "aus-datei"}))
        << "refused and broken files are left out; a folder without text falls back to its file";
}

TEST(RepoSucheTest, RegelnVomUrsprungVorDerArbeitskopie) {
    TempOrdner t;
    const std::string eigen(modell::Bauvorschriften::EigenesSystem());
    const std::string datei(modell::Bauvorschriften::Dateiname);
    fs::create_directories(t / "quelle");
    Git(t / "quelle", {"init", "-q"});
    t.Schreibe("quelle/" + datei, Regeln({{"eingecheckt", eigen}}));
    Git(t / "quelle", {"add", datei});
    Git(t / "quelle", {"commit", "-q", "-m", "regeln"});
    Git(t.Pfad(), {"clone", "-q", (t / "quelle").string(), (t / "kopie").string()});
    // Changed after the clone and not committed, so the copy and its origin now disagree.
    t.Schreibe("kopie/" + datei, Regeln({{"lokal", eigen}}));

    const std::string kopie = (t / "kopie").string();
    EXPECT_EQ(RepoSuche::Vorschriften({kopie}), (std::vector<std::string>{"eingecheckt"}));
    EXPECT_EQ(RepoSuche::AusOrigin((t / "quelle").string()), std::nullopt) << "no origin there";

    // Without git the working copy's file is read.
    const char* pfad = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may become invalid once setenv runs.
    const std::string vorher = pfad ? pfad : "";
    ::setenv("PATH", (t / "leer").c_str(), 1);
    // PATH names a folder that was never created, so no git can be found.
    const auto ohneGit = RepoSuche::Vorschriften({kopie});
    ::setenv("PATH", vorher.c_str(), 1);
    EXPECT_EQ(ohneGit, (std::vector<std::string>{"lokal"}));
}

// A process that exists and is not a zombie waiting to be reaped.
bool Lebt(int pid) {
    // Signal 0 delivers nothing and only tests whether the process can be signalled.
    if (::kill(pid, 0) != 0) return false;
    std::string stat;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
    // The command name stands in parentheses and may itself contain some, so the last one is
    // sought. In "4711 (sleep) S 1" the state S follows two characters after it.
    const auto klammer = stat.rfind(')');
    return klammer == std::string::npos || stat.substr(klammer + 2, 1) != "Z";
}

TEST(RepoSucheTest, LangsamesGitWirdMitSeinenKindernBeendet) {
    TempOrdner t;
    // A git that starts a child of its own and then hangs.
    const auto git = t.Schreibe("bin/git", "#!/bin/sh\nsleep 60 &\necho $! > \"" + (t / "kind").string() +
                                               "\"\nsleep 60\n");
    // Without the execute bit the script could not run, and a real git further along PATH could be
    // taken instead.
    fs::permissions(git, fs::perms::owner_all);
    const char* pfad = std::getenv("PATH");
    const std::string vorher = pfad ? pfad : "";
    ::setenv("PATH", ((t / "bin").string() + ":" + vorher).c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    const auto text = RepoSuche::AusOrigin(t.Pfad().string());
    const auto dauer = std::chrono::steady_clock::now() - start;
    ::setenv("PATH", vorher.c_str(), 1);
    EXPECT_EQ(text, std::nullopt);
    // The lower bound shows that the call waited for its time limit and did not fail at the start.
    EXPECT_GE(dauer, std::chrono::milliseconds(RepoSuche::GitFristMs));
    EXPECT_LT(dauer, std::chrono::milliseconds(RepoSuche::GitFristMs + 3000));
    // The script wrote the process number of its background sleep here.
    const int kind = std::stoi(TempOrdner::Lies(t / "kind"));
    // Ending only the shell would leave that sleep running for a minute.
    EXPECT_FALSE(Lebt(kind)) << "the child of git is gone too";
}

}  // namespace
}  // namespace orvane::einrichtung
