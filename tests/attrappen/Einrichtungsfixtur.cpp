#include "tests/attrappen/Einrichtungsfixtur.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "plattform/Datei.h"

namespace orvane::attrappen {

namespace fs = std::filesystem;

namespace {

void Ausfuehrbar(const fs::path& datei, const std::string& inhalt) {
    fs::create_directories(datei.parent_path());
    std::ofstream(datei, std::ios::binary | std::ios::trunc) << inhalt;
    fs::permissions(datei, fs::perms::owner_all);
}

std::vector<std::string> Zeilen(const fs::path& datei) {
    std::vector<std::string> zeilen;
    std::ifstream ein(datei);
    for (std::string zeile; std::getline(ein, zeile);) zeilen.push_back(zeile);
    return zeilen;
}

}  // namespace

Einrichtungsfixtur::Einrichtungsfixtur(const fs::path& systemctl) {
    fs::create_directories(Heim());
    fs::create_directories(Befehle());
    fs::copy_file(systemctl, Befehle() / "systemctl", fs::copy_options::overwrite_existing);
    const auto setze = [&](const char* name, const std::string& wert) {
        const char* alt = std::getenv(name);
        vorher_.emplace_back(name, alt ? std::optional<std::string>(alt) : std::nullopt);
        ::setenv(name, wert.c_str(), 1);
    };
    const char* pfad = std::getenv("PATH");
    setze("PATH", Befehle().string() + ":" + (pfad ? pfad : "/usr/bin:/bin"));
    setze("HOME", Heim().string());
    setze("XDG_CONFIG_HOME", (Heim() / ".config").string());
    setze("XDG_DATA_HOME", (Heim() / ".local" / "share").string());
    // A logon of its own: the watchdog's single-instance lock lives there, and the watchdog of a
    // test running beside this one must not hold it.
    const auto laufzeit = ordner_ / "laufzeit";
    fs::create_directories(laufzeit);
    fs::permissions(laufzeit, fs::perms::owner_all);
    setze("XDG_RUNTIME_DIR", laufzeit.string());
    setze("ORVANE_SYSTEMCTL_ORDNER", (ordner_ / "systemctl").string());
    umlenkung_.emplace(plattform::Ordner::Ziele{.Profil = Heim(),
                                                .Anwendungsdaten = Heim() / ".config",
                                                .LokaleDaten = Heim() / ".local" / "share"});
}

Einrichtungsfixtur::~Einrichtungsfixtur() {
    if (const int gruppe = LaufendeGruppe(); gruppe > 0) {
        ::kill(-gruppe, SIGTERM);
        for (int i = 0; i < 100 && ::kill(-gruppe, 0) == 0; ++i) ::usleep(50'000);
        ::kill(-gruppe, SIGKILL);
    }
    umlenkung_.reset();
    for (auto it = vorher_.rbegin(); it != vorher_.rend(); ++it) {
        if (it->second) {
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        } else {
            ::unsetenv(it->first.c_str());
        }
    }
}

void Einrichtungsfixtur::PaketFuellen(const std::vector<fs::path>& programme,
                                      const std::optional<std::string>& fassung) const {
    fs::create_directories(Paket());
    for (const auto& programm : programme)
        fs::copy_file(programm, Paket() / programm.filename(), fs::copy_options::overwrite_existing);
    for (const char* name : {"orvane-steuerhof-helfer", "orvane-steuerhof-mcp", "orvane-steuerhof-waechter",
                             "orvane-steuerhof-einrichtung", "orvane-steuerhof-installierer"})
        if (!fs::exists(Paket() / name)) Ausfuehrbar(Paket() / name, "#!/bin/sh\nexec sleep 300\n");
    plattform::Datei::Ersetze(Paket() / "plugin" / ".claude-plugin" / "marketplace.json",
                              R"({"name": "orvane-steuerhof", "plugins": [{"name": "orvane-steuerhof"}]})");
    plattform::Datei::Ersetze(Paket() / "plugin" / "orvane-steuerhof" / "README.md", "Steuerhof\n");
    if (fassung) plattform::Datei::Ersetze(Paket() / "fassung.txt", *fassung + "\n");
}

void Einrichtungsfixtur::ClaudeBereitstellen(int marktplatzCode) const {
    const auto log = (ordner_ / "claude.txt").string();
    Ausfuehrbar(Befehle() / "claude", "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log +
                                          "'\ncase \"$*\" in \"plugin marketplace add \"*) echo kaputt; exit " +
                                          std::to_string(marktplatzCode) + ";; esac\nexit 0\n");
}

std::vector<std::string> Einrichtungsfixtur::ClaudeAufrufe() const { return Zeilen(ordner_ / "claude.txt"); }

std::vector<std::string> Einrichtungsfixtur::SystemctlAufrufe() const {
    return Zeilen(ordner_ / "systemctl" / "aufrufe.txt");
}

std::string Einrichtungsfixtur::UnitAusgabe() const {
    std::ifstream ein(ordner_ / "systemctl" / "ausgabe.txt", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
}

int Einrichtungsfixtur::LaufendeGruppe() const {
    const auto zeilen = Zeilen(ordner_ / "systemctl" / "gruppe");
    if (zeilen.empty()) return 0;
    const int gruppe = std::atoi(zeilen.front().c_str());
    return gruppe > 0 && ::kill(-gruppe, 0) == 0 ? gruppe : 0;
}

}  // namespace orvane::attrappen
