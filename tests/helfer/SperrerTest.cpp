// Lock holders: the Restart Manager's query against its in-memory stand-in, and the /proc reading
// of this machine against a real process holding a file open.

#include <gtest/gtest.h>

#include <thread>

#include "helfer/auftraege/Sperrer.h"
#include "plattform/Prozess.h"
#include "plattform/windows/NeustartverwalterSpeicher.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {

namespace {

using plattform::windows::NeustartverwalterSpeicher;
using namespace std::chrono_literals;

TEST(Sperrer, RestartManagerNamesEachHolderOnce) {
    attrappen::TempOrdner ordner;
    std::vector<std::string> dateien;
    for (int i = 0; i < 60; ++i) dateien.push_back(ordner.Schreibe("d" + std::to_string(i), "x").string());
    NeustartverwalterSpeicher rm;
    rm.Halte(Sperrer::Utf16(dateien[0]), {{.Pid = 7, .Name = u"Editor – ä"}, {.Pid = 9, .Name = u""}});
    rm.Halte(Sperrer::Utf16(dateien[1]), {{.Pid = 7, .Name = u"Editor – ä"}});
    // Beyond the first fifty: never registered, so never named.
    rm.Halte(Sperrer::Utf16(dateien[55]), {{.Pid = 11, .Name = u"spät"}});

    auto mitOrdner = dateien;
    mitOrdner.insert(mitOrdner.begin(), ordner.Pfad().string());
    EXPECT_EQ(Sperrer::WerAsync(mitOrdner, {}, &rm), (std::vector<std::string>{"Editor – ä (7)", "? (9)"}));
    EXPECT_EQ(rm.Registriert().size(), 50u);
    EXPECT_EQ(rm.Offen(), 0);

    // Only folders or missing files: no session at all.
    EXPECT_TRUE(Sperrer::WerAsync({ordner.Pfad().string(), (ordner / "weg").string()}, {}, &rm).empty());
    EXPECT_EQ(rm.Begonnen(), 1);
}

TEST(Sperrer, RestartManagerFailuresGiveNoHolders) {
    attrappen::TempOrdner ordner;
    auto datei = ordner.Schreibe("d", "x").string();
    NeustartverwalterSpeicher rm;
    std::vector<NeustartverwalterSpeicher::Halter> viele;
    for (std::uint32_t pid = 1; pid <= 201; ++pid) viele.push_back({.Pid = pid, .Name = u"p"});
    rm.Halte(Sperrer::Utf16(datei), viele);
    // More than 200 holders: the second ask reports more data again.
    EXPECT_TRUE(Sperrer::Windows({datei}, rm).empty());
    for (const char* operation : {"RmStartSession", "RmRegisterResources", "RmGetList"}) {
        rm.Halte(Sperrer::Utf16(datei), {{.Pid = 3, .Name = u"p"}});
        rm.Scheitere(operation, 5);
        EXPECT_TRUE(Sperrer::Windows({datei}, rm).empty()) << operation;
    }
    EXPECT_EQ(rm.Offen(), 0);
    EXPECT_EQ(Sperrer::Windows({datei}, rm), std::vector<std::string>{"p (3)"});
}

TEST(Sperrer, ProcNamesTheProcessHoldingAFileOrWorkingInAFolder) {
    attrappen::TempOrdner ordner;
    auto datei = ordner.Schreibe("offen/datei.txt", "x");
    auto frei = ordner.Schreibe("frei.txt", "x");
    auto prozess = plattform::Prozess::Starte(
        {.Programm = "sh", .Argumente = {"-c", "exec 3<'" + datei.string() + "'; exec sleep 30"}});
    auto erwartet = "sleep (" + std::to_string(prozess.Pid()) + ")";
    std::vector<std::string> halter;
    for (int i = 0; i < 200 && halter.empty(); ++i) {
        halter = Sperrer::WerAsync({datei.string(), frei.string()});
        if (halter.empty() || halter[0] != erwartet) {
            halter.clear();
            std::this_thread::sleep_for(10ms);
        }
    }
    EXPECT_EQ(halter, std::vector<std::string>{erwartet});
    EXPECT_EQ(Sperrer::ImOrdner(ordner / "offen"), std::vector<std::string>{erwartet});
    EXPECT_TRUE(Sperrer::WerAsync({frei.string()}).empty());
    prozess.Beende();
    EXPECT_TRUE(Sperrer::ImOrdner(ordner / "offen").empty());
}

}  // namespace

}  // namespace orvane::helfer
