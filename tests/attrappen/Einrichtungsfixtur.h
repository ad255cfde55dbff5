#pragma once

// The computer the setup program installs onto, in a temporary folder: a fake home (the user
// folders of this process and, through HOME and the XDG variables, of every child), the stand-in
// central service, a package folder as the setup program finds it beside itself, and stand-ins of
// "systemctl" and "claude" first on PATH.
//
// The stand-in "systemctl" records its arguments; for "restart" it starts the unit's ExecStart,
// split as systemd splits it, in a process group of its own, and ends that group for "stop" and
// "disable --now". Whatever it started is ended when the fixture goes.
//
// The environment is the whole process's: one fixture at a time.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plattform/Ordner.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::attrappen {

class Einrichtungsfixtur {
public:
    // `systemctl`: the stand-in program (tests pass its built path).
    explicit Einrichtungsfixtur(const std::filesystem::path& systemctl);
    ~Einrichtungsfixtur();
    Einrichtungsfixtur(const Einrichtungsfixtur&) = delete;
    Einrichtungsfixtur& operator=(const Einrichtungsfixtur&) = delete;

    std::filesystem::path Heim() const { return ordner_ / "heim"; }
    std::filesystem::path Paket() const { return ordner_ / "paket"; }
    // The folder of the stand-in commands, first on PATH.
    std::filesystem::path Befehle() const { return ordner_ / "bin"; }

    // Copies the programs into the package under their own file names; a missing name of the
    // five gets a placeholder that sleeps. Adds a small plugin folder and, unless null,
    // "fassung.txt".
    void PaketFuellen(const std::vector<std::filesystem::path>& programme,
                      const std::optional<std::string>& fassung = "1.2.3.4") const;
    // A "claude" whose "plugin marketplace add" ends with `marktplatzCode` and prints "kaputt".
    void ClaudeBereitstellen(int marktplatzCode = 0) const;
    // The arguments of every "claude" call, one line each.
    std::vector<std::string> ClaudeAufrufe() const;
    // The arguments of every "systemctl" call, joined by blanks.
    std::vector<std::string> SystemctlAufrufe() const;
    // What the started unit wrote.
    std::string UnitAusgabe() const;
    // The process group the stand-in started and that still runs, or 0.
    int LaufendeGruppe() const;

    DienstAttrappe Dienst;

private:
    TempOrdner ordner_;
    std::optional<plattform::Ordner::Umlenkung> umlenkung_;
    std::vector<std::pair<std::string, std::optional<std::string>>> vorher_;
};

}  // namespace orvane::attrappen
