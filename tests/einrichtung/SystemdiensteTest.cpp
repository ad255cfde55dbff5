#include "einrichtung/Systemdienste.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "einrichtung/LinuxDienste.h"
#include "einrichtung/MacDienste.h"
#include "einrichtung/WindowsDienste.h"
#include "einrichtung/Systemart.h"
#include "plattform/ProzessListe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/einrichtung/AufzeichnendeProzesse.h"

namespace orvane::einrichtung {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using attrappen::TempOrdner;

TEST(SystemdiensteTest, FuerWaehltNachSystemart) {
    test::AufzeichnendeProzesse prozesse;
    const auto orte = Orte::Fuer(Systemart::Linux, "/home/o");
    EXPECT_NE(dynamic_cast<WindowsDienste*>(Systemdienste::Fuer(0, orte, prozesse).get()), nullptr);
    EXPECT_NE(dynamic_cast<MacDienste*>(Systemdienste::Fuer(1, orte, prozesse).get()), nullptr);
    for (int art : {2, 7, -1}) {
        const auto dienste = Systemdienste::Fuer(art, orte, prozesse);
        ASSERT_NE(dynamic_cast<LinuxDienste*>(dienste.get()), nullptr) << art;
    }
}

TEST(SystemdiensteTest, WegNimmtDateiVerweisUndOrdnerFolgtAberKeinemVerweis) {
    TempOrdner tmp;
    const auto inhalt = tmp.Schreibe("ziel/bleibt.txt", "x");
    fs::create_directory_symlink(tmp / "ziel", tmp / "verweis");
    Systemdienste::Weg((tmp / "verweis").string());
    EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / "verweis")));
    EXPECT_TRUE(fs::exists(inhalt));

    fs::create_symlink(tmp / "nirgends", tmp / "tot");
    const auto datei = tmp.Schreibe("datei", "x");
    tmp.Schreibe("baum/a/b", "x");
    for (const char* name : {"tot", "datei", "baum", "fehlt"}) {
        Systemdienste::Weg((tmp / name).string());
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp / name))) << name;
    }
}

TEST(SystemdiensteTest, PfadErgaenzenErsetztUndPfadEntferntNurVerweiseInDieProgramme) {
    TempOrdner tmp;
    const auto orte = Orte::Fuer(Systemart::Linux, tmp.Pfad().string());
    test::AufzeichnendeProzesse prozesse;
    LinuxDienste dienste(orte, prozesse, tmp.Pfad().string(), "");
    const fs::path verweise(orte.Verweise);
    tmp.Schreibe((verweise / "orvane-steuerhof-helfer").lexically_relative(tmp.Pfad()).string(), "alt");
    const std::string helfer = orte.Programme + "/orvane-steuerhof-helfer";
    const std::string mcp = orte.Programme + "/orvane-steuerhof-mcp";
    dienste.PfadErgaenzen({helfer, mcp});
    EXPECT_EQ(fs::read_symlink(verweise / "orvane-steuerhof-helfer"), helfer);
    EXPECT_EQ(fs::read_symlink(verweise / "orvane-steuerhof-mcp"), mcp);

    // What stays: a regular file, a link elsewhere, a link into a neighbour of the root, and
    // links of other names.
    fs::remove(verweise / "orvane-steuerhof-mcp");
    tmp.Schreibe((verweise / "orvane-steuerhof-mcp").lexically_relative(tmp.Pfad()).string(), "eigen");
    fs::create_symlink("/usr/bin/true", verweise / "orvane-steuerhof-fremd");
    fs::create_symlink(orte.Programme + "2/orvane-steuerhof-helfer", verweise / "orvane-steuerhof-nachbar");
    fs::create_symlink(helfer, verweise / "anderes");
    dienste.PfadEntfernen();
    EXPECT_FALSE(fs::exists(fs::symlink_status(verweise / "orvane-steuerhof-helfer")));
    for (const char* name : {"orvane-steuerhof-mcp", "orvane-steuerhof-fremd", "orvane-steuerhof-nachbar", "anderes"}) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(verweise / name))) << name;
    }

    TempOrdner leer;
    LinuxDienste ohne(Orte::Fuer(Systemart::Linux, leer.Pfad().string()), prozesse, leer.Pfad().string(), "");
    EXPECT_NO_THROW(ohne.PfadEntfernen());
}

pid_t Starte(const fs::path& programm) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(programm.c_str(), "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

TEST(SystemdiensteTest, ProgrammeBeendenTrifftDieKopieAuchInAndererSchreibung) {
    TempOrdner tmp;
    const fs::path kopie = tmp / "Prog" / "Schlaf";
    fs::create_directories(kopie.parent_path());
    fs::copy_file("/bin/sleep", kopie);
    fs::permissions(kopie, fs::perms::owner_all);
    const pid_t kopiert = Starte(kopie);
    const pid_t anderes = Starte("/bin/sleep");
    const auto bis = std::chrono::steady_clock::now() + 5s;
    while (plattform::ProzessListe::NachId(kopiert).value_or(plattform::ProzessEintrag{}).Programm != kopie.string() &&
           std::chrono::steady_clock::now() < bis) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(plattform::ProzessListe::NachId(kopiert)->Programm, kopie.string());

    Systemdienste::ProgrammeBeendenAsync({}, {});
    EXPECT_TRUE(plattform::ProzessListe::Lebt(kopiert));
    Systemdienste::ProgrammeBeendenAsync({(tmp / "prog" / "SCHLAF").string()}, {});
    EXPECT_FALSE(plattform::ProzessListe::Lebt(kopiert));
    EXPECT_TRUE(plattform::ProzessListe::Lebt(anderes));

    int stand = 0;
    EXPECT_EQ(::waitpid(kopiert, &stand, 0), kopiert);
    EXPECT_TRUE(WIFSIGNALED(stand));
    ::kill(anderes, SIGKILL);
    ::waitpid(anderes, &stand, 0);
}

}  // namespace
}  // namespace orvane::einrichtung
