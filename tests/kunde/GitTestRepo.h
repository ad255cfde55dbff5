#pragma once

// Real git repositories in temporary folders for the tests of the git queries and of their users.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::testgit {

// Runs git in `ordner` and fails the test when it does not exit with 0; returns the output.
inline std::string Git(const std::filesystem::path& ordner, std::vector<std::string> argumente) {
    std::vector<std::string> alle{"-C", ordner.string(), "-c", "user.name=Test", "-c", "user.email=test@example.org",
                                  "-c", "commit.gpgsign=false"};
    alle.insert(alle.end(), argumente.begin(), argumente.end());
    auto ergebnis = plattform::Prozess::Laufe({.Programm = "git", .Argumente = alle});
    EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
    return ergebnis.Ausgabe;
}

// A repository with one commit on "main", optionally with an origin address.
inline std::filesystem::path NeuesRepo(const std::filesystem::path& ordner,
                                       const std::optional<std::string>& origin = std::nullopt) {
    std::filesystem::create_directories(ordner);
    Git(ordner, {"init", "-q", "-b", "main"});
    std::ofstream(ordner / "liesmich.txt") << "da\n";
    Git(ordner, {"add", "."});
    Git(ordner, {"commit", "-q", "-m", "Anfang"});
    if (origin) Git(ordner, {"remote", "add", "origin", *origin});
    return ordner;
}

// Puts a `git` in front of the PATH that logs every call (one line of arguments) and then runs
// the real git; restores the PATH when it ends.
class GitZaehler {
public:
    explicit GitZaehler(const attrappen::TempOrdner& temp) : log_(temp / "git-aufrufe.log") {
        const auto echt = plattform::Prozess::FindeProgramm("git");
        EXPECT_TRUE(echt.has_value());
        const auto bin = temp / "git-bin";
        std::filesystem::create_directories(bin);
        const auto skript = bin / "git";
        std::ofstream(skript) << "#!/bin/sh\necho \"$*\" >> '" << log_.string() << "'\nexec '"
                              << echt.value_or("git").string() << "' \"$@\"\n";
        std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
        const char* alt = std::getenv("PATH");
        if (alt) altPath_ = alt;
        ::setenv("PATH", (bin.string() + ":" + altPath_.value_or("/usr/bin:/bin")).c_str(), 1);
    }
    ~GitZaehler() { altPath_ ? ::setenv("PATH", altPath_->c_str(), 1) : ::unsetenv("PATH"); }
    GitZaehler(const GitZaehler&) = delete;
    GitZaehler& operator=(const GitZaehler&) = delete;

    // The calls so far whose arguments contain `teil`.
    int Aufrufe(const std::string& teil = {}) const {
        std::ifstream ein(log_);
        int anzahl = 0;
        for (std::string zeile; std::getline(ein, zeile);)
            if (zeile.find(teil) != std::string::npos) ++anzahl;
        return anzahl;
    }

private:
    std::filesystem::path log_;
    std::optional<std::string> altPath_;
};

}  // namespace orvane::testgit
