// An external cmake source built for real in a container of a private docker engine (own data
// root and socket, no bridge, no iptables). Needs root, Debian's dockerd and the test image's
// root tar from scripts/testabbild; without them the test skips with a line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "tests/helfer/fremdbau/FremdbauFixtur.h"

namespace orvane::helfer::fixtur {
namespace {

constexpr std::string_view Abbild = "localhost/steuerhof-test-cmake:1";

TEST_F(FremdbauTest, ExternalSourceInAPrivateDockerEngine) {
    if (::geteuid() != 0) GTEST_SKIP() << "Ohne root startet der Test keinen eigenen dockerd.";
    auto dockerd = plattform::Prozess::FindeProgramm("dockerd");
    auto docker = plattform::Prozess::FindeProgramm("docker");
    if (!dockerd || !docker) GTEST_SKIP() << "dockerd oder docker fehlt (scripts/setup: docker.io).";
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* heim = std::getenv("HOME");
    const auto tar = (cache ? fs::path(cache) : fs::path(heim ? heim : "/") / ".cache") / "steuerhof" /
                     "steuerhof-test-cmake-1.tar";
    if (!fs::exists(tar)) GTEST_SKIP() << "Das Testabbild fehlt (scripts/testabbild --nur-tar).";

    attrappen::TempOrdner engine;
    const auto socket = "unix://" + (engine / "d.sock").string();
    auto daemon = plattform::Prozess::Starte(
        {.Programm = dockerd->string(),
         .Argumente = {"--data-root", (engine / "daten").string(), "--exec-root", (engine / "exec").string(),
                       "--pidfile", (engine / "pid").string(), "--host", socket, "--bridge=none", "--iptables=false"},
         .AufZeile = [](std::string_view, plattform::Kanal) {}});
    bool bereit = false;
    for (int i = 0; i < 150 && !bereit; ++i) {
        bereit = plattform::Prozess::Laufe({.Programm = docker->string(), .Argumente = {"-H", socket, "info"}}).Code == 0;
        if (!bereit) std::this_thread::sleep_for(200ms);
    }
    if (!bereit) GTEST_SKIP() << "Der eigene dockerd kam nicht hoch.";
    ::setenv("DOCKER_HOST", socket.c_str(), 1);
    ASSERT_EQ(plattform::Prozess::Laufe(
                  {.Programm = docker->string(), .Argumente = {"import", tar.string(), std::string(Abbild)}})
                  .Code,
              0);

    starter = std::make_shared<BauStarter>();
    auto einstellungen = Fremdeinstellungen();
    einstellungen.FremdIsoliert = "docker";
    einstellungen.FremdSpiegel = false;
    einstellungen.FremdAbbilder = modell::TabelleVon<std::string>({{"cmake", std::string(Abbild)}});
    auto& a = Ausfuehrer(einstellungen);
    a.SetzeFremdquelle(fremdquelle);
    dienst.Antworte("GET", "/api/fremdbau/pc1/isoliert", Antwort::Text("ja"));
    Versiegle(7,
              {{"CMakeLists.txt", Cmakequelle()}, {"hallo.c", "int main(void) { return 0; }\n"}},
              {.Ziel = "linux-x64", .Form = "tar.gz", .Name = "hallo", .Signieren = false, .ZeitlimitMinuten = 10,
               .Extern = true});
    a.AusfuehrenAsync(Auftrag(7, "fremdbau-cmake"), {});
    ::unsetenv("DOCKER_HOST");

    auto meldungen = Meldungen(7);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig") << meldungen[1].Protokoll.value_or("");
    EXPECT_NE(meldungen[1].Protokoll.value_or("").find(
                  "[Fremdbau] isoliert in localhost/steuerhof-test-cmake:1 (ohne Netz, ohne Rechte).\n"),
              std::string::npos);
    EXPECT_TRUE(Hochgeladen(7).contains("hallo-linux-x64.tar.gz"));
    // No container is left.
    auto liste = plattform::Prozess::Laufe({.Programm = docker->string(), .Argumente = {"-H", socket, "ps", "-aq"}});
    EXPECT_EQ(liste.Ausgabe, "");
}

}  // namespace
}  // namespace orvane::helfer::fixtur
