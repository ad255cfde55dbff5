/*
 * Checks how KiAbo::Aufruf finds the program to start for an agent: an executable in a PATH
 * folder, one in the fixed folders of the user, or node with the script of an npm package in
 * front. Tests lay out files in a temporary folder, fill the environment map and then ask for the
 * call. The KiSuchsystem passed in selects Linux or Windows rules, so both are exercised on one
 * machine. The last tests cover NpmSkript, which reads a package's script path, and Vorbereiten,
 * which writes the agent file that agy needs for questions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "ki/KiAbo.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/ki/KiAttrappen.h"

namespace orvane::ki {
namespace {

namespace fs = std::filesystem;
using attrappen::KiAttrappe;
using attrappen::TempOrdner;

// A fake user (profile, local and roaming application data) and an environment of our own.
class KiAboAufruf : public ::testing::Test {
protected:
    // Must stay declared before umlenkung, whose initialiser reads it; members are also destroyed
    // in reverse, so the folder outlives the redirection.
    TempOrdner tmp;
    plattform::Ordner::Umlenkung umlenkung{{.Profil = tmp / "home",
                                            .Anwendungsdaten = tmp / "home" / "roaming",
                                            .LokaleDaten = tmp / "home" / "lokal"}};
    // Starts empty: until a test sets PATH, only the fixed folders and npm locations can yield a
    // hit.
    std::map<std::string, std::string> env;

    // The lambda captures this and looks into env at each call, so it must not outlive the
    // fixture. A name that is not set gives nullopt, which differs from an empty value.
    KiUmgebung umgebung() const {
        return [this](std::string_view name) -> std::optional<std::string> {
            auto it = env.find(std::string(name));
            return it == env.end() ? std::nullopt : std::optional(it->second);
        };
    }
    // Dereferences the result of Finde unchecked, so name must be one from the catalogue.
    KiAufruf aufruf(std::string_view name, const KiSuchsystem& system = KiSuchsystem::Linux()) const {
        return KiAbo::Aufruf(*KiAbo::Finde(name), system, umgebung());
    }
    // Creates missing parent folders and overwrites an existing file. The file gets no execute
    // bit, so it can stand for a program only under the Windows rules.
    fs::path datei(const fs::path& pfad, std::string_view inhalt = "x") const {
        fs::create_directories(pfad.parent_path());
        std::ofstream(pfad) << inhalt;
        return pfad;
    }
    // A global npm install of codex below `node_modules`, its script declared in a "bin" object.
    fs::path npmCodex(const fs::path& node_modules) const {
        const fs::path paket = node_modules / "@openai" / "codex";
        // The detour "bin/../bin" is deliberate: the tests expect the path without it, which shows
        // that it is normalised.
        datei(paket / "package.json", R"({"name":"@openai/codex","bin":{"codex":"bin/../bin/codex.js"}})");
        KiAttrappe(paket / "bin", "codex", "codex.js");
        return paket / "bin" / "codex.js";
    }
};

TEST_F(KiAboAufruf, EinPathOrdnerGehtDenFestenOrdnernVor) {
    KiAttrappe(tmp / "home" / ".local" / "bin", "claude");
    EXPECT_EQ(aufruf("claude").Programm, (tmp / "home" / ".local" / "bin" / "claude").string());

    const auto imPath = KiAttrappe(tmp / "bin", "claude");
    // Two empty entries and a folder that does not exist come first; the search has to pass over
    // them and still reach bin.
    env["PATH"] = "::" + (tmp / "leer").string() + ":" + (tmp / "bin").string();
    const auto gefunden = aufruf("claude");
    EXPECT_TRUE(gefunden.Gefunden);
    EXPECT_EQ(gefunden.Programm, imPath.string());
    EXPECT_TRUE(gefunden.Vorweg.empty());
}

TEST_F(KiAboAufruf, DieFestenOrdnerLiegenUnterLokalenDatenUndProfil) {
    for (const auto& [ordner, name] : std::vector<std::pair<fs::path, std::string>>{
             {tmp / "home" / "lokal" / "agy" / "bin", "agy"},
             {tmp / "home" / ".gemini" / "bin", "gemini"},
             {tmp / "home" / ".lmstudio" / "bin", "copilot"}}) {
        // The third argument is the file name, so each folder receives a program called like the
        // agent searched for.
        KiAttrappe(ordner, "claude", name);
        EXPECT_EQ(aufruf(name).Programm, (ordner / name).string());
    }
}

TEST_F(KiAboAufruf, LinuxNimmtNurAusfuehrbareDateien) {
    datei(tmp / "bin" / "claude");
    // Sets the mode outright, so no execute bit is left whatever the umask. The folder in bin2
    // does carry such bits, so checking permissions alone would accept it.
    fs::permissions(tmp / "bin" / "claude", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(tmp / "bin2" / "claude");  // a folder of that name is no program
    env["PATH"] = (tmp / "bin").string() + ":" + (tmp / "bin2").string();
    EXPECT_FALSE(aufruf("claude").Gefunden);
}

TEST_F(KiAboAufruf, RelativePathEintraegeZaehlenNicht) {
    // Relative to the working folder, which may be a repository under work.
    KiAttrappe(tmp / "rel", "claude");
    const fs::path vorher = fs::current_path();
    fs::current_path(tmp.Pfad());
    env["PATH"] = "rel";
    const auto gefunden = aufruf("claude");
    // The working folder belongs to the whole process, so it is put back before the check and
    // later tests do not inherit it.
    fs::current_path(vorher);
    EXPECT_FALSE(gefunden.Gefunden);
}

TEST_F(KiAboAufruf, OrdnerVergleichJeSystem) {
    // The same folder twice in PATH in different letter case is tried once on Windows: there the
    // first spelling stands for both, so a program only in the second spelling is not reached.
    datei(tmp / "bin" / "codex.exe");
    // Both files share one folder: the Windows rules take codex.exe, the Linux rules the bare
    // codex.
    KiAttrappe(tmp / "bin", "codex");
    env["PATH"] = (tmp / "BIN").string() + ";" + (tmp / "bin").string();
    EXPECT_FALSE(aufruf("codex", KiSuchsystem::Windows()).Gefunden);
    env["PATH"] = (tmp / "bin").string() + ";" + (tmp / "BIN").string();
    EXPECT_EQ(aufruf("codex", KiSuchsystem::Windows()).Programm, (tmp / "bin" / "codex.exe").string());
    // Under Linux rules BIN and bin are two folders, so the second is still tried and found.
    env["PATH"] = (tmp / "BIN").string() + ":" + (tmp / "bin").string();
    EXPECT_EQ(aufruf("codex").Programm, (tmp / "bin" / "codex").string());
}

TEST_F(KiAboAufruf, NurAlsNpmPaketLaeuftUeberNode) {
    env["NPM_CONFIG_PREFIX"] = (tmp / "npm").string();
    // On Linux the packages lie in lib/node_modules below the prefix; the Windows test uses
    // npm/node_modules in the roaming folder, without lib.
    const auto skript = npmCodex(tmp / "npm" / "lib" / "node_modules");
    // Without node the agent counts as not found, though its script is there.
    EXPECT_FALSE(aufruf("codex").Gefunden);

    const auto node = KiAttrappe(tmp / "bin", "node");
    env["PATH"] = (tmp / "bin").string();
    const auto gefunden = aufruf("codex");
    EXPECT_TRUE(gefunden.Gefunden);
    EXPECT_EQ(gefunden.Programm, node.string());
    // Vorweg holds what must precede the agent's own arguments, here the script that node is to
    // run.
    EXPECT_EQ(gefunden.Vorweg, std::vector<std::string>{skript.string()});
    // claude has no npm package.
    EXPECT_FALSE(aufruf("claude").Gefunden);
}

TEST_F(KiAboAufruf, WindowsZeileSuchtExeUndNpmImRoamingOrdner) {
    const auto skript = npmCodex(tmp / "home" / "roaming" / "npm" / "node_modules");
    KiAttrappe(tmp / "bin", "node");  // no suffix: not node for Windows
    env["PATH"] = (tmp / "bin").string();
    EXPECT_FALSE(aufruf("codex", KiSuchsystem::Windows()).Gefunden);

    // Neither this file nor gemini.exe below is executable; the suffix is enough under Windows
    // rules.
    const auto node = datei(tmp / "bin" / "node.exe");
    const auto gefunden = aufruf("codex", KiSuchsystem::Windows());
    EXPECT_EQ(gefunden.Programm, node.string());
    EXPECT_EQ(gefunden.Vorweg, std::vector<std::string>{skript.string()});

    const auto gemini = datei(tmp / "home" / ".kimi-code" / "bin" / "gemini.exe");
    EXPECT_EQ(aufruf("gemini", KiSuchsystem::Windows()).Programm, gemini.string());
}

TEST_F(KiAboAufruf, NpmSkriptAusDemBinEintrag) {
    struct Fall {
        std::string paketJson;
        std::optional<std::string> skript;
    };
    const fs::path paket = tmp / "paket";
    // A string in "bin" is the script itself, an object is searched for the program's name. A
    // different name, a wrong type, a missing entry or broken JSON gives nullopt and no exception.
    // The scripts are never created, so a result does not mean that the file exists.
    const std::vector<Fall> faelle{
        {R"({"bin":"cli.js"})", (paket / "cli.js").string()},
        {R"({"bin":{"codex":"./a/../b/c.js"}})", (paket / "b" / "c.js").string()},
        {R"({"bin":{"anders":"c.js"}})", std::nullopt},
        {R"({"bin":{"codex":5}})", std::nullopt},
        {R"({"bin":["c.js"]})", std::nullopt},
        {R"({"name":"x"})", std::nullopt},
        {R"({"bin":"cli.js",})", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.paketJson);
        datei(paket / "package.json", fall.paketJson);
        EXPECT_EQ(KiAbo::NpmSkript(paket, "codex"), fall.skript);
    }
    EXPECT_EQ(KiAbo::NpmSkript(tmp / "fehlt", "codex"), std::nullopt);
}

TEST_F(KiAboAufruf, VorbereitenSchreibtDenFrageAgentenNurWennErAbweicht) {
    const fs::path datei = tmp / "home" / ".gemini" / "agents" / "orvane-frage.md";
    // Neither work with agy nor a question to claude needs the file; only a question to agy,
    // below, writes it.
    KiAbo::Vorbereiten("agy", true);
    KiAbo::Vorbereiten("claude", false);
    EXPECT_FALSE(fs::exists(datei));

    KiAbo::Vorbereiten("agy", false);
    const std::string inhalt = plattform::Datei::LiesText(datei);
    EXPECT_EQ(inhalt, KiAbo::FrageAgent());
    EXPECT_EQ(plattform::Text::Laenge(inhalt), 553u);
    // The line ends are CR LF on Linux too, since the content is compared character by character.
    EXPECT_TRUE(inhalt.starts_with("---\r\nname: orvane-frage\r\n"));
    EXPECT_TRUE(inhalt.ends_with("verlangte Antwortformat.\r\n"));

    // An equal file stays untouched; one that differs in a character is replaced.
    const auto alt = std::chrono::system_clock::now() - std::chrono::hours(24);
    plattform::Datei::SetzeLetzteAenderung(datei, alt);
    // Read back because the file system may round the time that was set. A rewrite would move it
    // by about a day, so equality shows that nothing was written.
    const auto gesetzt = plattform::Datei::LetzteAenderung(datei);
    KiAbo::Vorbereiten("agy", false);
    EXPECT_EQ(plattform::Datei::LetzteAenderung(datei), gesetzt);

    std::string anders = inhalt;
    // Index 5 is the "n" of "name", after three hyphens, CR and LF. The length stays the same, so
    // only comparing the content can reveal the change.
    anders[5] = 'N';
    plattform::Datei::Ersetze(datei, anders);
    KiAbo::Vorbereiten("agy", false, datei.parent_path());
    EXPECT_EQ(plattform::Datei::LiesText(datei), inhalt);
}

TEST_F(KiAboAufruf, VorbereitenMeldetEinenNichtSchreibbarenOrdner) {
    // A file in the folder's place fails for root too.
    datei(tmp / "agents");
    try {
        KiAbo::Vorbereiten("agy", false, tmp / "agents");
        FAIL() << "nicht gemeldet";
    } catch (const plattform::EinAusgabeFehler& f) {
        // The text inside the parentheses is left unchecked; only the fixed beginning and the end
        // are compared.
        const std::string anfang =
            "Antigravity: der Frage-Agent liess sich nicht nach " + (tmp / "agents" / "orvane-frage.md").string() + " schreiben (";
        EXPECT_TRUE(std::string(f.Meldung()).starts_with(anfang)) << f.Meldung();
        EXPECT_TRUE(std::string(f.Meldung()).ends_with(").")) << f.Meldung();
        // rethrow_if_nested does nothing when no cause is attached, so this also proves that the
        // error carries the original one.
        EXPECT_THROW(std::rethrow_if_nested(f), plattform::Fehler);
    }
}

}  // namespace
}  // namespace orvane::ki
