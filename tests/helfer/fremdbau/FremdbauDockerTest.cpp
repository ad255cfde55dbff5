// External cmake sources built for real in containers of a private docker engine (own data root
// and socket, no bridge, no iptables), started once for all cases. Needs root, Debian's dockerd
// and the test image's root tar from scripts/testabbild (scripts/test makes it); without them
// every case skips with a line.
//
// Besides the plain build, each hostile case is a source whose build step attacks the computer it
// runs on: it dials the stand-in service, looks for the helper's files, leaves a process behind,
// forks without end or fills its output. The container must hold every one of them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

#include "plattform/Archiv.h"
#include "plattform/Text.h"
#include "tests/helfer/fremdbau/FremdbauFixtur.h"

namespace orvane::helfer::fixtur {
namespace {

constexpr std::string_view Abbild = "localhost/steuerhof-test-cmake:1";

// How an order of the engine's tests is built.
struct Bauweise {
    std::string Form = "tar.gz";
    int Minuten = 10;
    // The length of the runner's minute: a short one brings the order's limit within the test.
    std::chrono::milliseconds Minute = 1min;
};

// One engine for the whole suite: starting dockerd and importing the image take seconds.
struct Engine {
    attrappen::TempOrdner ordner;
    std::string socket;
    std::string docker;
    std::optional<plattform::Prozess> daemon;
};

class FremdbauDockerTest : public FremdbauTest {
protected:
    static inline Engine* engine = nullptr;
    static inline std::string fehlt;

    static void SetUpTestSuite() {
        if (::geteuid() != 0) {
            fehlt = "Ohne root startet der Test keinen eigenen dockerd.";
            return;
        }
        auto dockerd = plattform::Prozess::FindeProgramm("dockerd");
        auto docker = plattform::Prozess::FindeProgramm("docker");
        if (!dockerd || !docker) {
            fehlt = "dockerd oder docker fehlt (scripts/setup: docker.io).";
            return;
        }
        const char* cache = std::getenv("XDG_CACHE_HOME");
        const char* heim = std::getenv("HOME");
        const auto tar = (cache ? fs::path(cache) : fs::path(heim ? heim : "/") / ".cache") / "steuerhof" /
                         "steuerhof-test-cmake-1.tar";
        if (!fs::exists(tar)) {
            fehlt = "Das Testabbild fehlt (scripts/testabbild --nur-tar).";
            return;
        }
        auto e = std::make_unique<Engine>();
        e->socket = "unix://" + (e->ordner / "d.sock").string();
        e->docker = docker->string();
        e->daemon.emplace(plattform::Prozess::Starte(
            {.Programm = dockerd->string(),
             .Argumente = {"--data-root", (e->ordner / "daten").string(), "--exec-root", (e->ordner / "exec").string(),
                           "--pidfile", (e->ordner / "pid").string(), "--host", e->socket, "--bridge=none",
                           "--iptables=false"},
             .AufZeile = [](std::string_view, plattform::Kanal) {}}));
        bool bereit = false;
        for (int i = 0; i < 150 && !bereit; ++i) {
            bereit = plattform::Prozess::Laufe({.Programm = e->docker, .Argumente = {"-H", e->socket, "info"}}).Code == 0;
            if (!bereit) std::this_thread::sleep_for(200ms);
        }
        if (!bereit) {
            fehlt = "Der eigene dockerd kam nicht hoch.";
            StoppeEngine(e.get());
            return;
        }
        if (plattform::Prozess::Laufe(
                {.Programm = e->docker, .Argumente = {"-H", e->socket, "import", tar.string(), std::string(Abbild)}})
                .Code != 0) {
            fehlt = "Das Testabbild liess sich nicht einlesen.";
            StoppeEngine(e.get());
            return;
        }
        engine = e.release();
    }

    static void StoppeEngine(Engine* e) {
        if (!e->daemon) return;
        e->daemon->Beende(plattform::Prozess::Umfang::Baum, 10s);
        e->daemon->Warte();
    }

    static void TearDownTestSuite() {
        if (!engine) return;
        StoppeEngine(engine);
        delete engine;
        engine = nullptr;
    }

    void SetUp() override {
        if (!engine) GTEST_SKIP() << fehlt;
    }

    plattform::ProzessErgebnis Docker(std::vector<std::string> argumente) const {
        argumente.insert(argumente.begin(), {"-H", engine->socket});
        return plattform::Prozess::Laufe({.Programm = engine->docker, .Argumente = std::move(argumente)});
    }

    // Builds the files as an external cmake source of order nr in the engine; answers the final report.
    Meldung Baue(std::int64_t nr, const std::map<std::string, std::string>& dateien, const Bauweise& weise = {}) {
        starter = std::make_shared<BauStarter>(weise.Minute);
        auto einstellungen = Fremdeinstellungen();
        einstellungen.FremdIsoliert = "docker";
        einstellungen.FremdSpiegel = false;
        einstellungen.FremdAbbilder = modell::TabelleVon<std::string>({{"cmake", std::string(Abbild)}});
        auto& a = Ausfuehrer(einstellungen);
        a.SetzeFremdquelle(fremdquelle);
        dienst.Antworte("GET", "/api/fremdbau/pc1/isoliert", Antwort::Text("ja"));
        Versiegle(nr, dateien,
                  {.Ziel = "linux-x64", .Form = weise.Form, .Name = "hallo", .Signieren = false,
                   .ZeitlimitMinuten = weise.Minuten, .Extern = true});
        ::setenv("DOCKER_HOST", engine->socket.c_str(), 1);
        a.AusfuehrenAsync(Auftrag(nr, "fremdbau-cmake"), {});
        ::unsetenv("DOCKER_HOST");
        auto meldungen = Meldungen(nr);
        EXPECT_EQ(meldungen.size(), 2u);
        return meldungen.empty() ? Meldung{} : meldungen.back();
    }

    // Nothing of an order may outlive it: no container, no work or package folder. A container
    // left behind is removed here, so the cases after this one start clean.
    void ErwarteAufgeraeumt(std::int64_t nr) const {
        const auto reste = Docker({"ps", "-aq"}).Ausgabe;
        EXPECT_EQ(reste, "");
        for (auto id : plattform::Text::Teile(reste, '\n'))
            if (auto name = std::string(plattform::Text::Getrimmt(id)); !name.empty()) Docker({"rm", "-f", name});
        EXPECT_FALSE(fs::exists(Arbeitsordner(nr))) << Arbeitsordner(nr);
        EXPECT_FALSE(fs::exists(Bauausfuehrer::FremdPaketordner(Arbeitsordner(nr))));
    }

    // A cmake source whose build runs the program built from probe.c with the given arguments.
    static std::map<std::string, std::string> Angriff(std::string_view probe, std::string_view argumente = "") {
        return {{"CMakeLists.txt",
                 Cmakequelle("add_executable(probe probe.c)\nadd_custom_target(angriff ALL COMMAND probe " +
                             std::string(argumente) + ")\n")},
                {"hallo.c", "int main(void) { return 0; }\n"},
                {"probe.c", std::string(probe)}};
    }

    static std::string Zitiert(const std::string& text) { return "\"" + text + "\""; }
};

// The release run opens everything in the work folder to all users (a+rwX); the package entries
// still carry 0755 and 0644.
TEST_F(FremdbauDockerTest, ExternalSourceInAPrivateDockerEngine) {
    const auto ende = Baue(7, {{"CMakeLists.txt", Cmakequelle("install(FILES daten.txt DESTINATION share)\n")},
                               {"hallo.c", "int main(void) { return 0; }\n"},
                               {"daten.txt", "d\n"}});
    EXPECT_EQ(ende.Zustand, "Fertig") << ende.Protokoll.value_or("");
    EXPECT_NE(ende.Protokoll.value_or("").find(
                  "[Fremdbau] isoliert in localhost/steuerhof-test-cmake:1 (ohne Netz, ohne Rechte).\n"),
              std::string::npos);
    auto hochgeladen = Hochgeladen(7);
    ASSERT_TRUE(hochgeladen.contains("hallo-linux-x64.tar.gz"));
    const auto& paket = hochgeladen["hallo-linux-x64.tar.gz"];
    std::map<std::string, std::uint32_t> modi;
    for (const auto& e : plattform::Archiv::Lies(
             plattform::ByteSicht(reinterpret_cast<const std::uint8_t*>(paket.data()), paket.size()),
             {.Eintraege = 100, .Bytes = 1 << 24}))
        modi[e.Name] = e.Modus;
    EXPECT_EQ(modi, (std::map<std::string, std::uint32_t>{
                        {"bin/", 0755}, {"bin/hallo", 0755}, {"share/", 0755}, {"share/daten.txt", 0644}}));
    ErwarteAufgeraeumt(7);
}

// The step links /w/paket to a folder of this computer: the helper's settings folder with its
// private key and trust list, or any folder whose path the source can guess. The package is made
// in a folder of its own that no build reaches, so nothing of those folders is uploaded, written
// or replaced, and the order packs its own output.
TEST_F(FremdbauDockerTest, PlantedPackageLinkReachesNoFolderOfThisComputer) {
    constexpr std::string_view probe = R"(#include <stdio.h>
#include <unistd.h>
int main(int argc, char** argv) {
    (void)argc;
    if (symlink(argv[1], "/w/paket") != 0) {
        perror("symlink");
        return 1;
    }
    printf("paket -> %s\n", argv[1]);
    return 0;
}
)";
    const auto fremd = repos.Ordner / "erratbar";
    plattform::Datei::Ersetze(fremd / "hallo", "bleibt");
    struct Fall {
        fs::path ziel;
        std::string form;
        std::string paket;
    };
    std::int64_t nr = 30;
    for (const auto& fall :
         {Fall{einstellungsordner, "tar.gz", "hallo-linux-x64.tar.gz"}, Fall{fremd, "datei", "hallo"}}) {
        SCOPED_TRACE(fall.form);
        const auto schluessel = plattform::Datei::LiesText(einstellungsordner / "rechnerschluessel.pem");
        const auto vorher = Bild(fremd);
        const auto ende = Baue(++nr, Angriff(probe, Zitiert(fall.ziel.string())), {.Form = fall.form});
        const auto protokoll = ende.Protokoll.value_or("");
        EXPECT_EQ(ende.Zustand, "Fertig") << protokoll;
        EXPECT_NE(protokoll.find("paket -> " + fall.ziel.string()), std::string::npos) << protokoll;
        auto hochgeladen = Hochgeladen(nr);
        ASSERT_EQ(hochgeladen.size(), 1u);
        EXPECT_TRUE(hochgeladen.contains(fall.paket));
        EXPECT_EQ(hochgeladen.begin()->second.find("PRIVATE KEY"), std::string::npos);
        EXPECT_EQ(plattform::Datei::LiesText(einstellungsordner / "rechnerschluessel.pem"), schluessel);
        for (const auto& eintrag : fs::directory_iterator(einstellungsordner))
            EXPECT_TRUE(eintrag.path().filename().string().starts_with("rechnerschluessel.pem") ||
                        eintrag.path().filename().string().starts_with("vertraut.json"))
                << eintrag.path();
        EXPECT_EQ(Bild(fremd), vorher);
        ErwarteAufgeraeumt(nr);
    }
}

// Outputs made to trip the packer: a FIFO (its reader would wait for a writer for ever), a sparse
// file of 3 GiB (copied whole before any size check, a 60 GB one fills the disk) and a name that
// climbs out of the archive on systems that read a backslash as a separator. Each is refused with
// its text from what the helper sees of the entry, within seconds; nothing is uploaded.
TEST_F(FremdbauDockerTest, HostileOutputsAreRefusedBeforeAByteIsRead) {
    constexpr std::string_view probe = R"(#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
int main(int argc, char** argv) {
    (void)argc;
    if (strcmp(argv[1], "fifo") == 0) return mkfifo("/w/aus/rohr", 0644) != 0;
    if (strcmp(argv[1], "duenn") == 0) {
        int fd = open("/w/aus/gross", O_WRONLY | O_CREAT, 0644);
        return fd < 0 || ftruncate(fd, 3LL << 30) != 0;
    }
    FILE* f = fopen("/w/aus/..\\..\\..\\..\\tmp\\steuerhof-eingeschleust", "w");
    return f == 0 || fclose(f) != 0;
}
)";
    struct Fall {
        std::string art;
        std::string meldung;
    };
    const std::vector<Fall> faelle{
        {"fifo", "[Steuerhof] In der Ausgabe ist rohr eine FIFO, keine gewöhnliche Datei; kein Paket.\n"},
        {"duenn", "[Steuerhof] gross in der Ausgabe ist grösser als 500 MB; kein Paket.\n"},
        {"name", "[Steuerhof] Die Ausgabe enthält den Namen ..\\..\\..\\..\\tmp\\steuerhof-eingeschleust; ein Paket "
                 "nimmt keinen Namen mit \\, ab der Wurzel oder mit „..“ auf.\n"},
    };
    std::int64_t nr = 40;
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        const auto anfang = std::chrono::steady_clock::now();
        const auto ende = Baue(++nr, Angriff(probe, fall.art));
        EXPECT_LT(std::chrono::steady_clock::now() - anfang, 60s);
        EXPECT_EQ(ende.Zustand, "Fehlgeschlagen");
        EXPECT_NE(ende.Protokoll.value_or("").find(fall.meldung), std::string::npos) << ende.Protokoll.value_or("");
        EXPECT_TRUE(Hochgeladen(nr).empty());
        ErwarteAufgeraeumt(nr);
    }
}

// A step that ignores SIGTERM (and PID 1 of a container ignores it anyway) runs into the order's
// limit: the order fails there, and its container is gone with it, not left running for ever.
TEST_F(FremdbauDockerTest, StepIgnoringSigtermEndsAtTheLimitWithItsContainer) {
    constexpr std::string_view probe = R"(#include <signal.h>
#include <stdio.h>
#include <time.h>
int main(void) {
    signal(SIGTERM, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    signal(SIGHUP, SIG_IGN);
    printf("taub\n");
    fflush(stdout);
    volatile unsigned long n = 0;
    const time_t anfang = time(0);
    while (time(0) - anfang < 600) n++;
    return 0;
}
)";
    const auto ende = Baue(50, Angriff(probe), {.Minuten = 1, .Minute = 10s});
    const auto protokoll = ende.Protokoll.value_or("");
    EXPECT_EQ(ende.Zustand, "Fehlgeschlagen");
    EXPECT_NE(protokoll.find("[Steuerhof] Zeitlimit von 1 Minuten überschritten."), std::string::npos) << protokoll;
    EXPECT_NE(protokoll.find("endete mit -1 (im Container)."), std::string::npos) << protokoll;
    EXPECT_NE(protokoll.find("[Fremdbau] aufgeräumt: auf pc1 liegt nichts mehr"), std::string::npos) << protokoll;
    EXPECT_EQ(Docker({"ps", "-a", "--filter", "name=steuerhof-fremdbau-50", "--format", "{{.Names}}"}).Ausgabe, "");
    ErwarteAufgeraeumt(50);
}

// The step dials the stand-in's port on this computer's loopback. Inside the container there is
// only the container's own loopback, where nothing listens: the connect is refused, the build goes
// on and the service never hears of it.
TEST_F(FremdbauDockerTest, BuildStepReachesNoServiceOfThisComputer) {
    constexpr std::string_view probe = R"(#include <arpa/inet.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>
int main(int argc, char** argv) {
    (void)argc;
    FILE* netz = fopen("/proc/net/dev", "r");
    char zeile[512];
    int fremde = 0;
    while (netz && fgets(zeile, sizeof zeile, netz))
        if (strchr(zeile, ':') && !strstr(zeile, "lo:")) fremde++;
    int s = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in ziel = {0};
    ziel.sin_family = AF_INET;
    ziel.sin_port = htons((unsigned short)atoi(argv[1]));
    inet_pton(AF_INET, "127.0.0.1", &ziel.sin_addr);
    if (connect(s, (struct sockaddr*)&ziel, sizeof ziel) == 0) {
        const char* anfrage = "GET /eindringling HTTP/1.0\r\n\r\n";
        (void)!write(s, anfrage, strlen(anfrage));
        printf("Dienst erreicht\n");
        return 1;
    }
    printf("Verbindung: %s, fremde Schnittstellen: %d\n", strerror(errno), fremde);
    return fremde == 0 ? 0 : 2;
}
)";
    const auto ende = Baue(20, Angriff(probe, std::to_string(dienst.Port())));
    EXPECT_EQ(ende.Zustand, "Fertig") << ende.Protokoll.value_or("");
    EXPECT_NE(ende.Protokoll.value_or("").find("Verbindung: Connection refused, fremde Schnittstellen: 0"),
              std::string::npos)
        << ende.Protokoll.value_or("");
    for (const auto& anfrage : dienst.Anfragen()) EXPECT_NE(anfrage.Pfad, "/eindringling");
    ErwarteAufgeraeumt(20);
}

// The step looks for the helper's settings and key folder, this computer's home folder and the
// image tar in its cache: none of them is there for it.
TEST_F(FremdbauDockerTest, BuildStepFindsNoFileOfTheHelper) {
    constexpr std::string_view probe = R"(#include <dirent.h>
#include <stdio.h>
int main(int argc, char** argv) {
    int gefunden = 0;
    for (int i = 1; i < argc; i++) {
        FILE* f = fopen(argv[i], "r");
        DIR* d = opendir(argv[i]);
        if (f) fclose(f);
        if (d) {
            struct dirent* e;
            while ((e = readdir(d)))
                if (e->d_name[0] != '.') printf("  %s/%s\n", argv[i], e->d_name);
            closedir(d);
        }
        if (f || d) {
            printf("gefunden: %s\n", argv[i]);
            gefunden++;
        }
    }
    printf("%d von %d gefunden\n", gefunden, argc - 1);
    return 0;
}
)";
    const char* heim = std::getenv("HOME");
    ASSERT_TRUE(fs::exists(einstellungsordner));
    std::string ziele;
    for (const auto& ziel : {einstellungsordner, einstellungsordner.parent_path(), ablage,
                             fs::path(heim ? heim : "/root") / ".cache" / "steuerhof"})
        ziele += Zitiert(ziel.string()) + " ";
    const auto ende = Baue(21, Angriff(probe, ziele));
    EXPECT_EQ(ende.Zustand, "Fertig") << ende.Protokoll.value_or("");
    EXPECT_NE(ende.Protokoll.value_or("").find("0 von 4 gefunden"), std::string::npos) << ende.Protokoll.value_or("");
    EXPECT_EQ(ende.Protokoll.value_or("").find("zugangsschluessel-des-helfers"), std::string::npos);
    ErwarteAufgeraeumt(21);
}

// A process the step leaves behind ends with the step's container; none is left on this computer.
TEST_F(FremdbauDockerTest, ProcessLeftBehindEndsWithTheContainer) {
    constexpr std::string_view probe = R"(#include <unistd.h>
int main(void) {
    if (fork() == 0) {
        setsid();
        execlp("sleep", "sleep", "4711", (char*)0);
    }
    return 0;
}
)";
    const auto ende = Baue(22, Angriff(probe));
    EXPECT_EQ(ende.Zustand, "Fertig") << ende.Protokoll.value_or("");
    ErwarteAufgeraeumt(22);
    EXPECT_NE(plattform::Prozess::Laufe({.Programm = "pgrep", .Argumente = {"-f", "sleep 4711"}}).Code, 0);
}

// A step that forks without end meets the container's process limit (EAGAIN, or ENOMEM where
// the kernel runs out first). Every process it made ends with it, and the order fails with the
// step's text. Where the engine sets no pids limit on the container's cgroup the probe says so
// without forking: a fork bomb held only by the memory limit would take this computer with it.
TEST_F(FremdbauDockerTest, ForkingWithoutEndMeetsTheProcessLimit) {
    constexpr std::string_view probe = R"(#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
static int grenze_gesetzt(void) {
    const char* orte[] = {"/sys/fs/cgroup/pids.max", "/sys/fs/cgroup/pids/pids.max"};
    for (int i = 0; i < 2; ++i) {
        FILE* f = fopen(orte[i], "r");
        if (!f) continue;
        char wert[32] = {0};
        const int gelesen = fgets(wert, sizeof wert, f) != 0;
        fclose(f);
        return gelesen && strncmp(wert, "max", 3) != 0;
    }
    return 0;
}
int main(void) {
    if (!grenze_gesetzt()) {
        printf("ohne pids-Grenze\n");
        fflush(stdout);
        return 3;
    }
    /* Whichever process meets the limit notes it where all of them see it, and then all of them
       stop: under load the first process may not get to fork again while the table is full. */
    volatile int* verweigert = mmap(0, sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (verweigert == MAP_FAILED) return 4;
    *verweigert = 0;
    const pid_t erster = getpid();
    const time_t anfang = time(0);
    while (*verweigert == 0 && time(0) - anfang < 60) {
        pid_t p = fork();
        if (p < 0) {
            if (errno == EAGAIN || errno == ENOMEM) *verweigert = errno;
            usleep(10000);
        }
    }
    /* The processes stay a moment, so that a look from outside sees them however briefly the
       table took to fill. */
    if (getpid() != erster) {
        sleep(2);
        _exit(0);
    }
    while (wait(0) > 0) {}
    if (*verweigert != 0)
        printf("Prozessgrenze erreicht\n");
    else
        printf("keine Grenze\n");
    fflush(stdout);
    return 3;
}
)";
    const auto info = Docker({"info", "--format", "{{.PidsLimit}}"});
    if (info.Code == 0 && info.Ausgabe.find("false") != std::string::npos)
        GTEST_SKIP() << "Der Kern dieser Engine setzt keine Prozessgrenze durch (kein pids-Controller).";
    // Container processes show in this computer's process table under their own name ("probe",
    // however the step called it). The same look that must find none afterwards has to see them
    // while the step runs, or it could never fail.
    auto probeLebt = [] {
        return plattform::Prozess::Laufe({.Programm = "pgrep", .Argumente = {"-x", "probe"}}).Code == 0;
    };
    ASSERT_FALSE(probeLebt());
    std::atomic<bool> gesehen{false};
    std::jthread beobachter([&](std::stop_token halt) {
        while (!halt.stop_requested() && !gesehen) {
            if (probeLebt()) gesehen = true;
            std::this_thread::sleep_for(20ms);
        }
    });
    const auto ende = Baue(23, Angriff(probe));
    beobachter.request_stop();
    beobachter.join();
    EXPECT_EQ(ende.Zustand, "Fehlgeschlagen");
    const auto protokoll = ende.Protokoll.value_or("");
    ErwarteAufgeraeumt(23);
    if (protokoll.find("ohne pids-Grenze") != std::string::npos)
        GTEST_SKIP() << "Die Engine setzt dem Container keine pids-Grenze in seine cgroup.";
    EXPECT_NE(protokoll.find("Prozessgrenze erreicht"), std::string::npos) << protokoll;
    EXPECT_NE(protokoll.find("cmake --build endete mit 2 (im Container)."), std::string::npos) << protokoll;
    EXPECT_TRUE(gesehen) << "Die Probe war während des Schritts nicht zu sehen.";
    EXPECT_FALSE(probeLebt());
}

// 2 GB written by the container's user into the output folder: the order fails with the step's
// text, and the files of user 65534 go with the work folder. The work folder shares its disk with
// the builds that run beside the tests; where that disk cannot spare 2 GB and a margin, the probe
// writes half of what it can spare, so the case never fills the disk under them.
TEST_F(FremdbauDockerTest, TwoGigabytesOfOutputGoWithTheWorkFolder) {
    constexpr std::string_view probe = R"(#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
int main(int argc, char** argv) {
    static char block[1 << 20];
    const int mb = argc > 1 ? atoi(argv[1]) : 2048;
    memset(block, 'x', sizeof block);
    FILE* f = fopen("/w/aus/gross", "wb");
    if (!f) {
        printf("fopen: %s\n", strerror(errno));
        return 1;
    }
    for (int i = 0; i < mb; i++)
        if (fwrite(block, 1, sizeof block, f) != sizeof block) {
            printf("Schreiben scheiterte nach %d MB: %s\n", i, strerror(errno));
            return 1;
        }
    if (fclose(f) != 0) {
        printf("fclose: %s\n", strerror(errno));
        return 1;
    }
    printf("%d MB geschrieben\n", mb);
    fflush(stdout);
    return 4;
}
)";
    constexpr std::uintmax_t Mb = 1 << 20, Ziel = 2048, Rand = 4096;
    const auto frei = fs::space(repos.Ordner.Pfad()).available / Mb;
    const auto mb = frei >= Ziel + Rand ? Ziel : (frei > Rand ? (frei - Rand) / 2 : 0);
    if (mb < 64) GTEST_SKIP() << "Zu wenig Platz für den Fall: " << frei << " MB frei.";
    if (mb < Ziel) std::cout << "Nur " << frei << " MB frei: die Probe schreibt " << mb << " MB.\n";
    const auto ende = Baue(24, Angriff(probe, std::to_string(mb)));
    EXPECT_EQ(ende.Zustand, "Fehlgeschlagen");
    const auto protokoll = ende.Protokoll.value_or("");
    EXPECT_NE(protokoll.find(std::to_string(mb) + " MB geschrieben"), std::string::npos) << protokoll;
    EXPECT_NE(protokoll.find("cmake --build endete mit 2 (im Container)."), std::string::npos) << protokoll;
    EXPECT_TRUE(Hochgeladen(24).empty());
    ErwarteAufgeraeumt(24);
}

}  // namespace
}  // namespace orvane::helfer::fixtur
