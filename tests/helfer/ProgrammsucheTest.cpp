/*
 * Checks how a program name becomes a path and how an installed plugin is brought up to date. The
 * search builds a list of folders from PATH and, on Windows, from the registry, tries them in
 * order and returns the name unchanged if nothing fits. Environment, registry and file test are
 * passed in through Suchsystem, so the Windows rules can be tested on any platform. For the
 * plugin, Noetig compares two JSON files and returns the version to update to, and
 * NachfuehrenAsync then runs the two update commands and reports one line.
 */
#include "helfer/Programmsuche.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "helfer/PluginNachfuehrung.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::helfer {

namespace {

// The map and the set are copied into the lambdas, so the result may outlive the arguments, and
// later changes to the caller's map need a new call. The registry is held only as a pointer and
// must outlive the result.
Suchsystem Windows(std::map<std::string, std::string> umgebung, const plattform::windows::Pfadregister* register_,
                   std::set<std::string> dateien) {
    return {.Windows = true,
            .Umgebung = [umgebung](std::string_view name) -> std::optional<std::string> {
                auto it = umgebung.find(std::string(name));
                if (it == umgebung.end()) return std::nullopt;
                return it->second;
            },
            .Register = register_,
            .Existiert = [dateien](const std::string& pfad) { return dateien.contains(pfad); }};
}

}  // namespace

TEST(Programmsuche, WindowsSourcesAndExtensions) {
    plattform::windows::SpeicherPfadregister register_(R"(C:\Windows;%WERKZEUGE%\bin;;)", R"( C:\Nutzer ;C:\Doppelt)");
    std::map<std::string, std::string> umgebung{{"PATH", R"(C:\Doppelt;C:\Erst)"},
                                                {"PATHEXT", ".EXE;;.CMD"},
                                                {"WERKZEUGE", R"(D:\wz)"}};
    // PATH comes first, then the two registry values. %WERKZEUGE% is replaced from the
    // environment, blanks around an entry and empty entries are dropped. C:\Doppelt is still
    // listed twice, since repeats are skipped only during the search.
    EXPECT_EQ(Programmsuche::Ordner(Windows(umgebung, &register_, {})),
              (std::vector<std::string>{R"(C:\Doppelt)", R"(C:\Erst)", R"(C:\Windows)", R"(D:\wz\bin)",
                                        R"(C:\Nutzer)", R"(C:\Doppelt)"}));

    struct Fall {
        const char* Name;
        std::set<std::string> Dateien;
        std::string Ergebnis;
    };
    // In the last two rows no file exists: a name with a folder in it is returned as it is, and a
    // plain name that is found nowhere comes back unchanged, so the caller gets something to start
    // in every case.
    std::vector<Fall> faelle = {
        // .EXE before .CMD in one folder; an earlier folder before the extension order.
        {"claude", {R"(C:\Erst\claude.CMD)", R"(C:\Erst\claude.EXE)"}, R"(C:\Erst\claude.EXE)"},
        {"claude", {R"(C:\Erst\claude.CMD)", R"(C:\Nutzer\claude.EXE)"}, R"(C:\Erst\claude.CMD)"},
        {"claude", {R"(D:\wz\bin\claude.EXE)"}, R"(D:\wz\bin\claude.EXE)"},
        // A name with an extension is tried only as it is.
        {"claude.exe", {R"(C:\Erst\claude.exe.EXE)", R"(C:\Nutzer\claude.exe)"}, R"(C:\Nutzer\claude.exe)"},
        {R"(C:\x\claude)", {}, R"(C:\x\claude)"},
        {"claude", {}, "claude"},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(Programmsuche::Finde(fall.Name, Windows(umgebung, &register_, fall.Dateien)), fall.Ergebnis)
            << fall.Name;

    // Without PATHEXT the standard extensions; entries made later in the registry are found.
    umgebung.erase("PATHEXT");
    // Changes the same registry object after earlier searches. The new folder is found only if the
    // registry is read again for each search.
    register_.Setze(R"(E:\neu)", std::nullopt);
    EXPECT_EQ(Programmsuche::Finde("claude", Windows(umgebung, &register_, {R"(E:\neu\claude.BAT)"})),
              R"(E:\neu\claude.BAT)");
}

TEST(Programmsuche, FolderTwiceIsSearchedOnce) {
    std::vector<std::string> gefragt;
    // Records each path it is asked about and rejects it, so the search has to go through the
    // whole list.
    auto test = [&](const std::string& pfad) {
        gefragt.push_back(pfad);
        return false;
    };
    // The second entry is "/a" once its blanks are removed, and "/b/" loses its slash. Five
    // entries thus lead to two questions. The single empty extension means that the name is tried
    // as it is.
    EXPECT_EQ(Programmsuche::Finde("x", {"/a", " /a ", "", "/b/", "/a"}, {""}, test), "x");
    EXPECT_EQ(gefragt, (std::vector<std::string>{"/a/x", "/b/x"}));
    EXPECT_EQ(Programmsuche::Finde("", {"/a"}, {""}, test), "");
    EXPECT_EQ(Programmsuche::Finde("./x", {"/a"}, {""}, test), "./x");
}

TEST(Programmsuche, LinuxTakesOnlyExecutableFilesOfAbsoluteFolders) {
    attrappen::TempOrdner ordner;
    auto nicht = ordner.Schreibe("a/claude", "#!/bin/sh\n");
    auto ja = ordner.Schreibe("b/claude", "#!/bin/sh\n");
    ::chmod(nicht.c_str(), 0644);
    ::chmod(ja.c_str(), 0755);
    // A folder with the program's name also carries execute bits, so testing the bits alone would
    // accept it. It lies in the first folder searched, where such a mistake would show.
    std::filesystem::create_directories(ordner / "c" / "claude");
    // Between the three absolute folders stand an empty entry, "." and "relativ". They are
    // dropped, so the result does not depend on the current working folder.
    auto pfad = (ordner / "c").string() + "::." + ":" + (ordner / "a").string() + ":relativ:" + (ordner / "b").string();
    auto system = Suchsystem::Dieses();
    // Only the environment is replaced; the file test remains the real one. It refuses the folder
    // in c and the file with mode 0644 in a, and so arrives at b.
    system.Umgebung = [pfad](std::string_view name) -> std::optional<std::string> {
        if (name == "PATH") return pfad;
        return std::nullopt;
    };
    EXPECT_EQ(Programmsuche::Ordner(system),
              (std::vector<std::string>{(ordner / "c").string(), (ordner / "a").string(), (ordner / "b").string()}));
    EXPECT_EQ(Programmsuche::Finde("claude", system), ja.string());
    EXPECT_EQ(Programmsuche::Finde("gibtsnicht", system), "gibtsnicht");
}

class PluginTest : public ::testing::Test {
protected:
    // Must be declared before the two paths, which are built from it. The folders behind them
    // appear only when a test writes a file.
    attrappen::TempOrdner ordner;
    std::filesystem::path plugin = ordner / "plugin";
    std::filesystem::path profil = ordner / "heim";

    void Manifest(const std::string& json) { ordner.Schreibe("plugin/orvane-steuerhof/.claude-plugin/plugin.json", json); }
    void Installiert(const std::string& json) { ordner.Schreibe("heim/.claude/plugins/installed_plugins.json", json); }
};

TEST_F(PluginTest, WhetherAnUpdateIsNeeded) {
    struct Fall {
        std::string Manifest;
        std::string Installiert;
        std::optional<std::string> Fassung;
    };
    // The key with its JSON quotes, ready to be joined between the raw strings below.
    const std::string id = R"("orvane-steuerhof@orvane-steuerhof")";
    // Only the first row needs an update. In the second, one entry with the manifest's version is
    // enough to be up to date; an empty list or a missing key means that the plugin is not
    // installed, and then nothing is updated. An empty second string stands for a missing file.
    std::vector<Fall> faelle = {
        {R"({"version":"1.2.0"})", R"({"plugins":{)" + id + R"(:[{"version":"1.1.0"}]}})", "1.2.0"},
        {R"({"version":"1.2.0"})", R"({"plugins":{)" + id + R"(:[{"version":"1.1.0"},{"version":"1.2.0"}]}})", std::nullopt},
        {R"({"version":"1.2.0"})", R"({"plugins":{)" + id + R"(:[]}})", std::nullopt},
        {R"({"version":"1.2.0"})", R"({"plugins":{}})", std::nullopt},
        {R"({"name":"x"})", R"({"plugins":{)" + id + R"(:[{"version":"1.1.0"}]}})", std::nullopt},
        {R"({"version":""})", R"({"plugins":{)" + id + R"(:[{"version":"1.1.0"}]}})", std::nullopt},
        // Comments are not allowed in these files.
        {R"({"version":"1.2.0"} // x)", R"({"plugins":{)" + id + R"(:[{"version":"1.1.0"}]}})", std::nullopt},
        {R"({"version":"1.2.0"})", "", std::nullopt},
    };
    for (const auto& fall : faelle) {
        Manifest(fall.Manifest);
        // Removes the file of the previous row, otherwise the last row would read it instead of
        // finding none. A file that does not exist is no error here.
        std::filesystem::remove(profil / ".claude/plugins/installed_plugins.json");
        if (!fall.Installiert.empty()) Installiert(fall.Installiert);
        EXPECT_EQ(PluginNachfuehrung::Noetig(plugin, profil), fall.Fassung) << fall.Manifest << " " << fall.Installiert;
    }
    // Broken JSON counts as "no update", but valid JSON with a wrong type is an error. It is
    // raised although the last row left no list of installed plugins.
    Manifest(R"({"version":7})");
    EXPECT_THROW(PluginNachfuehrung::Noetig(plugin, profil), plattform::UngueltigeDaten);
    Manifest(R"({"version":"1.2.0"})");
    Installiert(R"({"plugins":[]})");
    EXPECT_THROW(PluginNachfuehrung::Noetig(plugin, profil), plattform::UngueltigeDaten);
    // The malformed list from above is still there, yet nothing is thrown: without a manifest the
    // answer is settled before the list matters.
    EXPECT_EQ(PluginNachfuehrung::Noetig(ordner / "fehlt", profil), std::nullopt);
}

TEST_F(PluginTest, UpdateStepsAndTheirLines) {
    // Markt and Plugin are the exit codes of the first and the second command, Laeufe is the
    // number of commands expected to run.
    struct Fall {
        int Markt;
        int Plugin;
        std::string Zeile;
        std::size_t Laeufe;
    };
    std::vector<Fall> faelle = {
        {0, 0, "Plugin auf 1.2.0 nachgeführt (wirkt in neu gestarteten Chats).", 2},
        {1, 0, "Plugin nicht nachgeführt (Marktplatz, Code 1): kaputt", 1},
        {0, 3, "Plugin nicht nachgeführt (Code 3): kaputt", 2},
    };
    for (const auto& fall : faelle) {
        std::vector<std::vector<std::string>> laeufe;
        auto starter = [&](std::string_view programm, const std::vector<std::string>& argumente,
                           const std::filesystem::path& ort, std::stop_token) {
            EXPECT_EQ(programm, "/x/claude");
            EXPECT_EQ(ort, profil);
            // Recorded before the code is chosen, so a size of 1 means the marketplace step. The
            // blanks and line feeds around "kaputt" must be gone from the reported line.
            laeufe.push_back(argumente);
            return Prozessausgabe{.Code = laeufe.size() == 1 ? fall.Markt : fall.Plugin, .Text = "\n kaputt \n"};
        };
        EXPECT_EQ(PluginNachfuehrung::NachfuehrenAsync(starter, "/x/claude", "1.2.0", profil), fall.Zeile);
        // If the marketplace step fails, the plugin step must not run. The assertion also protects
        // the access to the first element.
        ASSERT_EQ(laeufe.size(), fall.Laeufe);
        EXPECT_EQ(laeufe[0], (std::vector<std::string>{"plugin", "marketplace", "update", "orvane-steuerhof"}));
        if (laeufe.size() > 1) {
            EXPECT_EQ(laeufe[1], (std::vector<std::string>{"plugin", "update", "orvane-steuerhof@orvane-steuerhof",
                                                           "--scope", "user"}));
        }
    }
    // A program that cannot be started is an error for the caller.
    EXPECT_THROW(PluginNachfuehrung::NachfuehrenAsync({}, "gibt-es-nicht-claude", "1.2.0", profil),
                 plattform::EinAusgabeFehler);
}

}  // namespace orvane::helfer
