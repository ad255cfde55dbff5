// The real helper and MCP server (and the watchdog) hold the computer's key: a crash leaves no core file with it, and
// a broken settings file is named by its place, never by the text around the key.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plattform/Datei.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/FreierPort.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::string_view Kanarie = "KANARIE-schluessel-7d3e91b04a";

class Kernabbild : public ::testing::Test {
protected:
    attrappen::TempOrdner ordner;
    attrappen::DienstAttrappe dienst;
    const fs::path einstellungen = ordner / "config" / "Orvane" / "Steuerhof";

    void SetUp() override {
        fs::create_directories(einstellungen);
        fs::permissions(ordner / "config", fs::perms::owner_all);
        fs::permissions(ordner / "config" / "Orvane", fs::perms::owner_all);
        fs::permissions(einstellungen, fs::perms::owner_all);
    }

    void Schreibe(const std::string& inhalt) const {
        plattform::Datei::SchreibeGeschuetzt(einstellungen / "steuerhof.json", inhalt);
    }

    plattform::ProzessAufruf Aufruf(std::string programm, std::vector<std::string> argumente, bool abbild) const {
        plattform::ProzessAufruf aufruf{.Programm = std::move(programm),
                                        .Argumente = std::move(argumente),
                                        .Ordner = ordner.Pfad(),
                                        .Umgebung = {{"HOME", ordner.Pfad().string()},
                                                     {"XDG_CONFIG_HOME", (ordner / "config").string()},
                                                     {"XDG_DATA_HOME", (ordner / "daten").string()},
                                                     {"XDG_CACHE_HOME", (ordner / "cache").string()}},
                                        .Zeitlimit = 20s};
        if (abbild) aufruf.Umgebung["ORVANE_KERNABBILD"] = "1";
        return aufruf;
    }

    // The core files in the program's folder (the kernel's pattern "core" or "core.<pid>").
    std::vector<fs::path> Kerne() const {
        std::vector<fs::path> kerne;
        for (const auto& eintrag : fs::directory_iterator(ordner.Pfad()))
            if (eintrag.path().filename().string().starts_with("core")) kerne.push_back(eintrag.path());
        return kerne;
    }

    static bool HaeltKanarie(const fs::path& datei) {
        std::ifstream ein(datei, std::ios::binary);
        const std::string inhalt((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
        return inhalt.find(Kanarie) != std::string::npos;
    }

    // Starts the program with cores allowed, lets it read its settings, sends SIGSEGV and waits.
    // Its input is a FIFO that nobody writes, so the MCP server waits for requests.
    void Absturz(const std::string& programm, bool abbild) {
        const std::string skript = "ulimit -c unlimited || exit 3; rm -f ein; mkfifo ein && exec 3<>ein || exit 4; "
                                   "\"$0\" " +
                                   (programm == orte::HelferProgramm ? std::string("--einstellungen \"$1\"") : "") +
                                   " <&3 & kind=$!; sleep 1; kill -SEGV $kind; wait $kind; exit 0";
        const auto ergebnis = plattform::Prozess::Laufe(
            Aufruf("/bin/sh", {"-c", skript, programm, (einstellungen / "steuerhof.json").string()}, abbild));
        ASSERT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
    }
};

TEST_F(Kernabbild, ASegfaultOfAKeyHolderLeavesNoCoreWithTheKey) {
    Schreibe(R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":")" + std::string(Kanarie) +
             R"(","rechner":"pc1","port":)" + std::to_string(attrappen::FreierPort()) + "}");
    for (const std::string programm : {orte::HelferProgramm, orte::McpProgramm}) {
        // With the developer's switch the same crash writes a core: this sandbox writes cores at all.
        Absturz(programm, true);
        auto kerne = Kerne();
        const bool schreibtKerne = !kerne.empty();
        if (schreibtKerne) {
            EXPECT_TRUE(HaeltKanarie(kerne.front())) << programm;
        }
        for (const auto& kern : kerne) fs::remove(kern);

        Absturz(programm, false);
        for (const auto& kern : Kerne()) {
            EXPECT_FALSE(HaeltKanarie(kern)) << programm;
            ADD_FAILURE() << programm << " hinterliess " << kern;
            fs::remove(kern);
        }
        if (!schreibtKerne) GTEST_SKIP() << "Dieser Rechner schreibt keine Kernabbilder in den Arbeitsordner.";
    }
}

// The JSON reader's own message quotes the last text it read, which after a broken key string is
// the key; each shape of break, on every program that reads the file.
TEST_F(Kernabbild, ABrokenSettingsFilePrintsNoKey) {
    const std::string vorne = R"({"dienst":")" + dienst.Adresse() + R"(","schluessel":")" + std::string(Kanarie);
    const std::vector<std::string> faelle = {vorne + "\nx\"}", vorne + "\tx\"}", vorne + "\\q\"}",
                                             vorne + "\xC3\x28\"}", vorne + "}"};
    for (const auto& inhalt : faelle) {
        Schreibe(inhalt);
        auto helfer = Aufruf(orte::HelferProgramm, {}, false);
        auto mcp = Aufruf(orte::McpProgramm, {}, false);
        mcp.Eingabe = R"({"jsonrpc":"2.0","id":1,"method":"tools/list","params":{}})" "\n";
        // The watchdog names the file and keeps watching: a moment of it is enough.
        auto waechter = Aufruf(orte::WaechterProgramm, {}, false);
        waechter.Zeitlimit = 1s;
        for (const auto& aufruf : {helfer, mcp, waechter}) {
            const auto ergebnis = plattform::Prozess::Laufe(aufruf);
            EXPECT_NE(ergebnis.Fehler.find("kein gültiges JSON (Zeile "), std::string::npos) << ergebnis.Fehler;
            EXPECT_EQ(ergebnis.Fehler.find("KANARIE"), std::string::npos) << ergebnis.Fehler;
            EXPECT_EQ(ergebnis.Ausgabe.find("KANARIE"), std::string::npos) << aufruf.Programm;
        }
    }
}

}  // namespace
}  // namespace orvane::helfer
