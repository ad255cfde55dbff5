#pragma once

// Fixtures of the clean-up tests: real repositories (fixtur::Repos), a worktree of the local
// clone whose branch was squash-merged into origin's main, and clean-up inputs as JSON.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer::fixtur {

struct Ziel {
    std::string Art;
    std::string Pfad;
    std::string Zweig;
};

inline std::string Reinigungseingabe(const std::vector<Ziel>& ziele) {
    plattform::JsonWert liste = plattform::JsonWert::array();
    for (const auto& ziel : ziele) {
        plattform::JsonWert eintrag{{"art", ziel.Art}};
        if (!ziel.Pfad.empty()) eintrag["pfad"] = ziel.Pfad;
        if (!ziel.Zweig.empty()) eintrag["zweig"] = ziel.Zweig;
        eintrag["nurInMain"] = false;
        liste.push_back(eintrag);
    }
    return plattform::JsonWert{{"ziele", liste}, {"sitzung", "s-auftrag"}}.dump();
}

// A worktree of the local clone at `ordner` on a new branch with one commit, pushed to origin and
// merged into origin's main as a squash, so its branch is in no ancestry of main.
inline void SquashWorktree(Repos& repos, const fs::path& ordner, const std::string& zweig) {
    Git(repos.Repo, {"worktree", "add", "-q", "-b", zweig, ordner.string()});
    std::ofstream(ordner / "neu.txt") << "neu\n";
    Git(ordner, {"add", "-A"});
    Git(ordner, {"commit", "-q", "-m", "neu"});
    Git(ordner, {"push", "-q", "origin", zweig});
    Git(repos.Quelle, {"fetch", "-q", "origin", zweig});
    Git(repos.Quelle, {"merge", "-q", "--squash", "FETCH_HEAD"});
    Git(repos.Quelle, {"commit", "-q", "-m", "squash"});
    Git(repos.Quelle, {"push", "-q", "origin", "HEAD"});
}

}  // namespace orvane::helfer::fixtur
