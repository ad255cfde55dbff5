// The pieces of foreign builds: offer and isolation answer, clean-up, the step roads with a docker
// stand-in, rules from the source, and the sandbox path checks.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "modell/bau/Fremdisolation.h"
#include "tests/helfer/fremdbau/FremdbauFixtur.h"

namespace orvane::helfer::fixtur {
namespace {

// A program that writes its arguments, one per line and a blank line after each call, to the log
// and answers by the script's cases.
fs::path Attrappe(const fs::path& ordner, std::string_view name, std::string_view faelle) {
    // The logging comes before the cases, so a call that a case ends with an error is still
    // recorded. Programs put into the same folder share one log, and a call that matches no case
    // answers 0.
    fs::create_directories(ordner);
    auto pfad = ordner / name;
    plattform::Datei::Ersetze(pfad, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> \"" + (ordner / "log").string() +
                                        "\"; done\necho >> \"" + (ordner / "log").string() + "\"\n" +
                                        std::string(faelle) + "\nexit 0\n");
    ::chmod(pfad.c_str(), 0755);
    return pfad;
}

// Splits the log back into calls. It starts with one open list and each blank line opens the next,
// so "image", "rm", "" gives {image, rm} and an empty list, which is dropped at the end. A missing
// log gives no calls at all. An empty argument would look like the end of a call, so the checked
// programs must not be given one.
std::vector<std::vector<std::string>> Aufrufe(const fs::path& ordner) {
    std::vector<std::vector<std::string>> aufrufe(1);
    std::ifstream log(ordner / "log");
    for (std::string zeile; std::getline(log, zeile);) {
        if (zeile.empty()) {
            aufrufe.emplace_back();
        } else {
            aufrufe.back().push_back(zeile);
        }
    }
    aufrufe.pop_back();
    return aufrufe;
}

TEST_F(FremdbauTest, OfferFollowsTheServiceAnswerAndTheSettings) {
    auto einstellungen = Fremdeinstellungen();
    einstellungen.FremdIsoliert = "docker,macos";
    auto& a = Ausfuehrer(einstellungen);
    const auto bin = repos.Ordner / "bin";
    Attrappe(bin, "docker", "");
    // Names that exist in the test's bin folder resolve to a full path, the rest come back bare.
    // The offer therefore depends on which scripts the test has put there and not on what the
    // computer has installed.
    a.SetzeProgrammfinder([bin](std::string_view name) {
        std::error_code f;
        return fs::exists(bin / name, f) ? (bin / name).string() : std::string(name);
    });
    EXPECT_TRUE(a.FremdbauAngebot().empty());  // no drop-store client
    a.SetzeFremdquelle(fremdquelle);

    // Settings decide while nothing was read: docker without dotnet still offers dotnet (built-in image).
    EXPECT_EQ(a.FremdbauAngebot(), (std::vector<std::string>{"fremdbau-dotnet", "fremdbau-cargo", "fremdbau-npm",
                                                              "fremdbau-docker", "fremdbau-vorschrift",
                                                              "fremdbau-isoliert"}));
    dienst.Antworte("GET", "/api/fremdbau/pc1/isoliert", Antwort::Text("nein"));
    a.IsolationLesenAsync({});
    EXPECT_FALSE(a.BautIsoliert());
    // With isolation refused, dotnet, cargo and npm drop out together with the isolated entry:
    // none of them is in bin, so they were offered only through their container images. The two
    // kinds that remain do not need one.
    EXPECT_EQ(a.FremdbauAngebot(), (std::vector<std::string>{"fremdbau-docker", "fremdbau-vorschrift"}));
    // Unreachable: the last answer stays. "offen": the settings decide again.
    dienst.Antworte("GET", "/api/fremdbau/pc1/isoliert", Antwort::Leer(503));
    a.IsolationLesenAsync({});
    EXPECT_FALSE(a.BautIsoliert());
    dienst.Antworte("GET", "/api/fremdbau/pc1/isoliert", Antwort::Text("offen"));
    a.IsolationLesenAsync({});
    EXPECT_TRUE(a.BautIsoliert());
    // The sandbox exists on macOS only; a Mac with cmake offers it.
    EXPECT_FALSE(a.MacosIsoliert());
    a.SetzeMacosVerfuegbar([] { return true; });
    Attrappe(bin, "cmake", "");
    auto angebot = a.FremdbauAngebot();
    // The macOS entry is expected at the very end, after the docker one, so a new entry appended
    // behind it would break this check.
    EXPECT_EQ(angebot.back(), "fremdbau-isoliert-macos");

    // No kind permitted: nothing, not even the isolated entry.
    auto keine = Fremdeinstellungen();
    // The list permits a single kind that is not a foreign build, although isolation is switched
    // on and the client is set.
    keine.Bauen = plattform::JsonWert::array({"andere"});
    keine.FremdIsoliert = "docker";
    auto& b = Ausfuehrer(keine);
    b.SetzeFremdquelle(fremdquelle);
    EXPECT_TRUE(b.FremdbauAngebot().empty());
}

TEST_F(FremdbauTest, KeyLineAndShortText) {
    auto& a = Ausfuehrer(Fremdeinstellungen());
    // The first argument is what could not be removed. If it is filled, the line names it and
    // ignores the rest; if it is empty, the key's kind and the system decide which places are
    // listed as wiped.
    EXPECT_EQ(a.SchluesselZeile("Schlüsselordner /x", {}), "[Fremdbau] Schlüssel NICHT entfernt auf pc1: Schlüsselordner /x.\n");
    EXPECT_EQ(a.SchluesselZeile(std::nullopt, {.SchluesselArt = "gpg"}),
              "[Fremdbau] Schlüssel entfernt: auf pc1 überschrieben und gelöscht (Schlüsselordner, GPG-Heimordner und "
              "gpg-agent, Chiffrat in der Ablage).\n");
    // Both the system and the key's kind change here, so the list names the keychain where the gpg
    // case named the GPG home and its agent.
    a.SetzeSystem("osx");
    EXPECT_EQ(a.SchluesselZeile(std::nullopt, {.SchluesselArt = "pkcs12"}),
              "[Fremdbau] Schlüssel entfernt: auf pc1 überschrieben und gelöscht (Schlüsselordner, flüchtiger "
              "Schlüsselbund, Chiffrat in der Ablage).\n");
    // Trailing blanks and line ends go even when the text is far below the limit, and no ellipsis
    // is added.
    EXPECT_EQ(Bauausfuehrer::Kurz("0123456789  \n", 3000), "0123456789");
    // The ellipsis comes on top of the limit: 5000 letters become 3000 letters plus the three
    // UTF-8 bytes of "…", 3003 bytes in all. It stands in front, where text was cut.
    auto lang = Bauausfuehrer::Kurz(std::string(5000, 'a'), 3000);
    EXPECT_EQ(lang, "…" + std::string(3000, 'a'));
}

TEST_F(FremdbauTest, CleanUp) {
    auto& a = Ausfuehrer(Fremdeinstellungen());
    // Shortens the clean-up's interval so that the test does not have to sit through the normal
    // one.
    a.FremdAufraeumTakt = 1ms;
    Bauausfuehrer::FremdWurzelAnlegen();
    struct stat info {};
    // lstat looks at the root itself; stat would follow a link and report the permissions of its
    // target.
    ASSERT_EQ(::lstat(Arbeitsordner(1).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    fs::create_directories(Arbeitsordner(1) / "quelle");
    // Belongs to another order. It must survive the clean-up of order 1, and it also keeps the
    // shared root from being empty until its own turn comes.
    fs::create_directories(Arbeitsordner(2));

    // Without docker the start error names the image; the work folder and its empty root go.
    a.SetzeProgrammfinder([](std::string_view) { return std::string("docker-gibt-es-nicht"); });
    auto zeile = a.FremdAufraeumenAsync("proj", Arbeitsordner(1), std::string("steuerhof-fremdbau-1"), std::nullopt);
    // Only the beginning is compared, since the reason behind the colon is the system's start
    // error. rfind with position 0 looks for the prefix at the start and nowhere else.
    EXPECT_EQ(zeile.rfind("[Fremdbau] NICHT aufgeräumt auf pc1: Docker-Abbild steuerhof-fremdbau-1: ", 0), 0u) << zeile;
    EXPECT_FALSE(fs::exists(Arbeitsordner(1)));
    EXPECT_TRUE(fs::exists(Arbeitsordner(2)));

    // An image already gone: nothing named, the line names image and build context.
    const auto bin = repos.Ordner / "bin";
    // A failing inspect is the good case here: docker does not know the image any more. Removing
    // and pruning fall through to exit 0.
    auto docker = Attrappe(bin, "docker", "[ \"$1 $2\" = \"image inspect\" ] && exit 1");
    a.SetzeProgrammfinder([docker](std::string_view) { return docker.string(); });
    EXPECT_EQ(a.FremdAufraeumenAsync("proj", Arbeitsordner(2), std::string("steuerhof-fremdbau-2"), std::nullopt),
              "[Fremdbau] aufgeräumt: auf pc1 liegt nichts mehr (Arbeitsordner, Quelle in der Ablage, Abbild und "
              "Bau-Kontext weg).\n");
    // The inspect has to come last, because it is what proves the image gone; the exit code of the
    // removal alone would not. The earlier clean-up left nothing in this log, as its docker could
    // not be started.
    EXPECT_EQ(Aufrufe(bin), (std::vector<std::vector<std::string>>{
                                {"image", "rm", "-f", "steuerhof-fremdbau-2"},
                                {"builder", "prune", "-f", "--filter", "type=source.local"},
                                {"image", "inspect", "steuerhof-fremdbau-2"}}));
    EXPECT_FALSE(fs::exists(Arbeitsordner(2).parent_path()));

    // Leftovers of a crashed run go at start-up; the root stays.
    fs::create_directories(Arbeitsordner(5) / "aus");
    fs::create_directories(Arbeitsordner(6));
    // Counts order folders, not their contents: 5 with its subfolder and 6 make 2.
    EXPECT_EQ(Bauausfuehrer::FremdresteWegraeumen(), 2);
    EXPECT_TRUE(fs::is_empty(Arbeitsordner(5).parent_path()));

    // A root that is a link is refused.
    fs::remove(Arbeitsordner(5).parent_path());
    fs::create_directories(repos.Ordner / "woanders");
    fs::create_directory_symlink(repos.Ordner / "woanders", Arbeitsordner(5).parent_path());
    EXPECT_THROW(Bauausfuehrer::FremdWurzelAnlegen(), plattform::UngueltigeOperation);
}

// The clean-up removes every container of the order's name that is left (never another order's)
// and says "nichts mehr" only when docker lists none of them afterwards; the package folder goes
// with the work folder.
TEST_F(FremdbauTest, CleanUpLeavesNoContainerOfTheOrder) {
    auto& a = Ausfuehrer(Fremdeinstellungen());
    a.FremdAufraeumTakt = 1ms;
    const auto bin = repos.Ordner / "bin";
    const auto namen = (bin / "namen").string();
    const auto haftet = (bin / "haftet").string();
    // The file "namen" plays docker's container list. ps prints it, and rm takes out the line that
    // equals its third argument, which is the container's name. While "haftet" exists, rm reports
    // success but leaves the list alone; while "kaputt" exists, every call fails. Tests switch
    // these behaviours by creating the files, without writing the script anew.
    auto docker = Attrappe(bin, "docker",
                           "[ -f \"" + bin.string() + "/kaputt\" ] && exit 1\n"
                           "[ \"$1\" = ps ] && { cat \"" + namen + "\"; exit 0; }\n"
                           "[ \"$1\" = rm ] && [ ! -f \"" + haftet + "\" ] && { grep -vx -- \"$3\" \"" + namen +
                               "\" > \"" + namen + ".n\"; mv \"" + namen + ".n\" \"" + namen + "\"; }");
    a.SetzeProgrammfinder([docker](std::string_view) { return docker.string(); });
    Bauausfuehrer::FremdWurzelAnlegen();
    fs::create_directories(Arbeitsordner(3) / "aus");
    // The package folder has a path of its own derived from the work folder, so it is created and
    // checked separately.
    fs::create_directories(Bauausfuehrer::FremdPaketordner(Arbeitsordner(3)));
    // Order 30 shares the text "steuerhof-fremdbau-3" with order 3. Only the hyphen after the
    // number tells them apart, so matching by bare prefix would remove a foreign container.
    plattform::Datei::Ersetze(namen, "steuerhof-fremdbau-3-0\nsteuerhof-fremdbau-30-0\nsteuerhof-fremdbau-3-frei\nx\n");
    // The image argument is empty, so the line mentions neither image nor build context. The last
    // argument is the order's container name without the step suffix.
    EXPECT_EQ(a.FremdAufraeumenAsync("proj", Arbeitsordner(3), std::nullopt, std::nullopt,
                                     std::string("steuerhof-fremdbau-3")),
              "[Fremdbau] aufgeräumt: auf pc1 liegt nichts mehr (Arbeitsordner, Quelle in der Ablage weg).\n");
    EXPECT_EQ(plattform::Datei::LiesText(namen), "steuerhof-fremdbau-30-0\nx\n");
    // The second ps is the proof behind the line: it asks again after the removals instead of
    // trusting their exit codes.
    EXPECT_EQ(Aufrufe(bin), (std::vector<std::vector<std::string>>{{"ps", "-a", "--format", "{{.Names}}"},
                                                                  {"rm", "-f", "steuerhof-fremdbau-3-0"},
                                                                  {"rm", "-f", "steuerhof-fremdbau-3-frei"},
                                                                  {"ps", "-a", "--format", "{{.Names}}"}}));
    EXPECT_FALSE(fs::exists(Bauausfuehrer::FremdPaketordner(Arbeitsordner(3))));

    // A container that will not go, and a docker that cannot tell, are named.
    plattform::Datei::Ersetze(haftet, "");
    plattform::Datei::Ersetze(namen, "steuerhof-fremdbau-4-1\n");
    EXPECT_EQ(a.FremdAufraeumenAsync("proj", Arbeitsordner(4), std::nullopt, std::nullopt,
                                     std::string("steuerhof-fremdbau-4")),
              "[Fremdbau] NICHT aufgeräumt auf pc1: Container steuerhof-fremdbau-4-1.\n");
    // Now ps itself fails. An unreadable list must not pass for an empty one, so the line names
    // the order's container name and docker's exit code.
    plattform::Datei::Ersetze(bin / "kaputt", "");
    EXPECT_EQ(a.FremdAufraeumenAsync("proj", Arbeitsordner(5), std::nullopt, std::nullopt,
                                     std::string("steuerhof-fremdbau-5")),
              "[Fremdbau] NICHT aufgeräumt auf pc1: Container steuerhof-fremdbau-5: docker ps endete mit 1.\n");
}

// The limit ends only the docker client; the container of the step is removed by its name.
TEST_F(FremdbauTest, ContainerOfAStepAtItsLimitIsRemoved) {
    auto einstellungen = Fremdeinstellungen();
    einstellungen.FremdSpiegel = false;
    einstellungen.FremdAbbilder = modell::TabelleVon<std::string>({{"cmake", "abbild"}});
    auto& a = Ausfuehrer(einstellungen);
    const auto bin = repos.Ordner / "bin";
    // Only the configuring step carries -S, so inspect, rm and the release run answer at once.
    // exec replaces the shell with sleep; ending the client then ends the sleep too and leaves no
    // child behind that holds the output open.
    auto docker = Attrappe(bin, "docker", "for a; do [ \"$a\" = -S ] && exec sleep 30; done");
    a.SetzeProgrammfinder([docker](std::string_view) { return docker.string(); });
    const auto werk = Arbeitsordner(9);
    fs::create_directories(werk / "quelle");
    Mitschrift mitschrift(Bauausfuehrer::Fremdgrenze);
    const modell::FremdbauEingabe e{.Ziel = "linux-x64", .Form = "tar.gz", .Name = "a", .ZeitlimitMinuten = 1,
                                    .Extern = true};
    // The deadline passed in ends the step after one second, not the one minute in the order. The
    // -1 stands where an exit code would be, as the client did not end by itself.
    EXPECT_EQ(a.IsoliertAsync("cmake", e, werk, werk / "quelle", "steuerhof-fremdbau-9",
                              std::chrono::steady_clock::now() + 1s, mitschrift, {}),
              "cmake -S endete mit -1 (im Container).");
    auto aufrufe = Aufrufe(bin);
    // Inspect, the step, its removal, the release run. The removal must use exactly the name the
    // step was started with, and the release run follows even though the build has failed. In a
    // run call, index 3 is the name argument.
    ASSERT_EQ(aufrufe.size(), 4u);
    EXPECT_EQ(aufrufe[1][3], "--name=steuerhof-fremdbau-9-0");
    EXPECT_EQ(aufrufe[2], (std::vector<std::string>{"rm", "-f", "steuerhof-fremdbau-9-0"}));
    EXPECT_EQ(aufrufe[3][3], "--name=steuerhof-fremdbau-9-frei");
}

TEST_F(FremdbauTest, ContainerRoadGoldenArguments) {
    auto einstellungen = Fremdeinstellungen();
    einstellungen.FremdSpiegel = false;
    einstellungen.FremdAbbilder = modell::TabelleVon<std::string>({{"cmake", "localhost/steuerhof-test-cmake:1"}});
    auto& a = Ausfuehrer(einstellungen);
    const auto bin = repos.Ordner / "bin";
    // In the inspect call the fifth argument is the image, so rust:1 alone counts as missing. The
    // loop fails whichever call contains --build, which lets configuring pass and the build step
    // break with output that can be found in the transcript.
    auto docker = Attrappe(bin, "docker",
                           "[ \"$1 $2\" = \"image inspect\" ] && { [ \"$5\" = rust:1 ] && exit 1; echo sha256:abc; }\n"
                           "for a; do [ \"$a\" = --build ] && { echo kaputt; exit 2; }; done");
    a.SetzeProgrammfinder([docker](std::string_view) { return docker.string(); });
    const auto werk = Arbeitsordner(9);
    fs::create_directories(werk / "quelle");
    Mitschrift mitschrift(Bauausfuehrer::Fremdgrenze);
    const modell::FremdbauEingabe e{.Ziel = "linux-x64", .Form = "tar.gz", .Name = "a", .ZeitlimitMinuten = 10,
                                    .Extern = true};
    const auto frist = std::chrono::steady_clock::now() + 10min;

    // Only cmake has an image in the settings, so cargo falls back to the built-in rust:1. Its
    // absence ends the road with a hint for the user rather than a pull.
    EXPECT_EQ(a.IsoliertAsync("cargo", e, werk, werk / "quelle", "steuerhof-fremdbau-9", frist, mitschrift, {}).value_or(""),
              "Das Abbild rust:1 liegt auf pc1 nicht vor – einmal „docker pull rust:1“.");
    // Drops the cargo attempt from the log, so the indexes below start at the npm road.
    fs::remove(bin / "log");
    // An empty answer means success; a text is the reason for failure.
    EXPECT_EQ(a.IsoliertAsync("npm", e, werk, werk / "quelle", "steuerhof-fremdbau-9", frist, mitschrift, {}), std::nullopt);

    auto zweiter = a.IsoliertAsync("cmake", e, werk, werk / "quelle", "steuerhof-fremdbau-9", frist, mitschrift, {});
    EXPECT_EQ(zweiter, "cmake --build endete mit 2 (im Container).");
    auto aufrufe = Aufrufe(bin);
    const auto quelle = "type=bind,source=" + werk.string() + ",target=/w";
    // The npm road: inspect, two steps, release run; then cmake: inspect, two steps (the second fails), release.
    ASSERT_EQ(aufrufe.size(), 8u);
    EXPECT_EQ(aufrufe[4], (std::vector<std::string>{"image", "inspect", "--format", "{{.Id}}",
                                                    "localhost/steuerhof-test-cmake:1"}));
    // Compares the whole command in order, so losing a single restriction such as --network=none
    // fails the test. The work folder is the only mount, which is why the home and each package
    // cache point below /w: werk/heim on the host is /w/heim in the container.
    EXPECT_EQ(aufrufe[5],
              (std::vector<std::string>{
                  "run", "--rm", "--pull=never", "--name=steuerhof-fremdbau-9-0", "--network=none", "--cap-drop=ALL",
                  "--security-opt=no-new-privileges", "--pids-limit=4096", "--memory=8g", "--user=65534:65534",
                  "--mount", quelle, "--workdir=/w/quelle", "--env=HOME=/w/heim", "--env=DOTNET_CLI_HOME=/w/heim",
                  "--env=NUGET_PACKAGES=/w/heim/nuget", "--env=npm_config_cache=/w/heim/npm",
                  "--env=CARGO_HOME=/w/heim/cargo", "--env=DOTNET_CLI_TELEMETRY_OPTOUT=1", "--env=DOTNET_NOLOGO=1",
                  "localhost/steuerhof-test-cmake:1", "cmake", "-S", ".", "-B", "/w/bau", "-DCMAKE_BUILD_TYPE=Release"}));
    // The suffix counts the steps of one order from 0, so each container can be removed by name.
    EXPECT_EQ(aufrufe[6][3], "--name=steuerhof-fremdbau-9-1");
    // Files made in the container belong to user 65534, and the host user could not change their
    // mode. The chmod therefore runs as that same user in a container of its own, after a failed
    // build as well; without it the results could be out of the host's reach.
    EXPECT_EQ(aufrufe[7], (std::vector<std::string>{"run", "--rm", "--pull=never", "--name=steuerhof-fremdbau-9-frei",
                                                    "--network=none", "--user=65534:65534", "--mount", quelle,
                                                    "localhost/steuerhof-test-cmake:1", "chmod", "-R", "a+rwX", "/w"}));
    const auto text = mitschrift.Text();
    EXPECT_NE(text.find("[Fremdbau] isoliert in localhost/steuerhof-test-cmake:1 (ohne Netz, ohne Rechte).\n"
                        "[Fremdbau] Abbild localhost/steuerhof-test-cmake:1: sha256:abc\n"),
              std::string::npos);
    EXPECT_NE(text.find("kaputt\n"), std::string::npos);
    // The work folder is open to the container user; its root keeps everybody else out.
    struct stat info {};
    ASSERT_EQ(::stat((werk / "heim").c_str(), &info), 0);
    // Creating a folder with 0777 would normally lose bits to the umask, so the exact value needs
    // the mode to be set explicitly.
    EXPECT_EQ(info.st_mode & 0777, 0777u);

    // No image for the kind: nothing runs, nothing is written.
    auto ohne = Fremdeinstellungen();
    auto& b = Ausfuehrer(ohne);
    Mitschrift leer(Bauausfuehrer::Fremdgrenze);
    // The missing image is noticed before the transcript gets its first line, so the answer is the
    // only trace.
    EXPECT_EQ(b.IsoliertAsync("cmake", e, werk, werk / "quelle", "n", frist, leer, {}),
              "Für cmake ist kein Abbild eingestellt (steuerhof.json „fremd_abbilder“).");
    EXPECT_EQ(leer.Zeilen(), 0);
}

TEST_F(FremdbauTest, DirectStepsAndTheirAnswers) {
    auto& a = Ausfuehrer(Fremdeinstellungen());
    const auto bin = repos.Ordner / "bin";
    // install passes and only "run" fails, which places the failure in the second step.
    auto npm = Attrappe(bin, "npm", "[ \"$1\" = run ] && exit 1");
    a.SetzeProgrammfinder([npm](std::string_view) { return npm.string(); });
    const auto werk = Arbeitsordner(4);
    fs::create_directories(werk / "quelle");
    const auto abschottung = Abschottung::Fuer(werk);
    Mitschrift mitschrift(Bauausfuehrer::Fremdgrenze);
    const modell::FremdbauEingabe e{.Ziel = "linux-x64", .Form = "ordner", .Name = "a", .ZeitlimitMinuten = 10};
    auto spaeter = std::chrono::steady_clock::now() + 10min;
    // The answer is built from the program, its first argument and the exit code, the same pattern
    // as "cmake -S endete mit -1".
    EXPECT_EQ(a.SchritteAsync("npm", e, werk / "quelle", werk / "aus", werk / "bau", "n", spaeter, &abschottung,
                              mitschrift, {}),
              "npm run endete mit 1.");
    // --ignore-scripts keeps the install scripts of the dependencies from running.
    EXPECT_EQ(Aufrufe(bin).at(0), (std::vector<std::string>{"install", "--ignore-scripts"}));
    // The deadline lies one second in the past, so the limit strikes immediately. The 10 in the
    // text comes from the order's field, not from the time that went by.
    EXPECT_EQ(a.SchritteAsync("npm", e, werk / "quelle", werk / "aus", werk / "bau", "n",
                              std::chrono::steady_clock::now() - 1s, &abschottung, mitschrift, {}),
              "Zeitlimit von 10 Minuten überschritten.");
    auto mitProjekt = e;
    // No folder "web" was created below the source, so the project is refused with a text and not
    // by an exception.
    mitProjekt.Projekt = "web";
    EXPECT_EQ(a.SchritteAsync("npm", mitProjekt, werk / "quelle", werk / "aus", werk / "bau", "n", spaeter,
                              &abschottung, mitschrift, {}),
              "Ordner web gibt es in der Quelle nicht.");
    // Running steps directly without a shielded environment is a caller's mistake and not a build
    // result, so it throws instead of answering a text.
    EXPECT_THROW(a.SchritteAsync("npm", e, werk / "quelle", werk / "aus", werk / "bau", "n", spaeter, nullptr,
                                 mitschrift, {}),
                 plattform::ArgumentFehler);
}

TEST_F(FremdbauTest, RulesFromTheSource) {
    auto einstellungen = Fremdeinstellungen();
    // This list is the computer's own permission: foreign rules as a kind, and "paket" as the one
    // rule name.
    einstellungen.Bauen = plattform::JsonWert::array({"paket", "fremdbau-vorschrift"});
    auto& a = Ausfuehrer(einstellungen);
    const auto werk = Arbeitsordner(5);
    const auto quelle = werk / "quelle";
    fs::create_directories(quelle);
    plattform::Datei::Ersetze(
        quelle / "steuerhof-vorschriften.json",
        Vorschriftendatei({Regel("paket", R"(["sh","-c","mkdir -p out/a && echo eins > out/a/x.txt && echo $HOME"])",
                                 R"(["out/**/*.txt"])"),
                           Regel("leer", R"(["sh","-c","true"])", R"(["*.zip","*.tgz"])", R"(,"freigabe_wie":["paket"])"),
                           Regel("win", R"(["sh","-c","true"])", R"(["*"])")}));
    const auto abschottung = Abschottung::Fuer(werk);
    Mitschrift mitschrift(Bauausfuehrer::Fremdgrenze);
    const auto frist = std::chrono::steady_clock::now() + 10min;
    // The lambda refers to the shared executor and source folder, so the later changes to the
    // system and the rules file take effect on the next call.
    auto mit = [&](std::string regel) {
        return a.VorschriftAusQuelleAsync({.Vorschrift = std::move(regel), .ZeitlimitMinuten = 10}, quelle, werk / "aus",
                                          frist, &abschottung, mitschrift, {});
    };
    EXPECT_EQ(mit("paket"), std::nullopt);
    // The file was made as out/a/x.txt and arrives as x.txt: the folders matched by the pattern
    // are not carried over.
    EXPECT_EQ(plattform::Datei::LiesText(werk / "aus" / "x.txt"), "eins\n");
    // The rule echoes $HOME, and the transcript shows the home inside the work folder, not that of
    // the user running the test.
    EXPECT_NE(mitschrift.Text().find((werk / "heim").string()), std::string::npos);
    // The source's own FreigabeWie grants nothing.
    EXPECT_EQ(mit("leer"), "Vorschrift leer ist auf pc1 nicht freigeschaltet.");
    // "fehlt" is not permitted either, yet the answer says it is not in the file: the rule is
    // looked up first and its permission is checked afterwards.
    EXPECT_EQ(mit("fehlt"), "Vorschrift fehlt steht nicht in steuerhof-vorschriften.json der Quelle.");
    a.SetzeSystem("osx");
    // "paket" was built a moment ago and is still permitted; only the system has changed, so the
    // platform check alone refuses it.
    EXPECT_EQ(mit("paket"), "Vorschrift paket ist für linux, dieser Rechner ist osx.");
    // The system is still osx, but the answer is about the missing file, since no rule can be
    // compared with the system before it is read.
    fs::remove(quelle / "steuerhof-vorschriften.json");
    EXPECT_EQ(mit("paket"), "Die Quelle hat keine steuerhof-vorschriften.json.");
}

// The sandbox road with "osx" injected, a sandbox-exec stand-in that runs the program unsandboxed
// and a scripted process clean-up that finds one process still alive.
TEST_F(FremdbauTest, SandboxRoadRefusesABuildThatLeavesProcesses) {
    auto einstellungen = Fremdeinstellungen();
    einstellungen.FremdSpiegel = false;
    auto& a = Ausfuehrer(einstellungen);
    a.SetzeSystem("osx");
    const auto bin = repos.Ordner / "bin";
    auto cmake = Attrappe(bin, "cmake", "");
    a.SetzeProgrammfinder([cmake](std::string_view) { return cmake.string(); });
    // Takes the profile as the argument after -p, stores it and runs what follows as the real
    // program. Any other call form ends with 9 and would show up as a failed step. printf adds no
    // line end, so the stored profile can be compared byte for byte.
    plattform::Datei::Ersetze(bin / "sandbox-exec", "#!/bin/sh\n[ \"$1\" = -p ] || exit 9\nprintf '%s' \"$2\" > \"" +
                                                        (bin / "profil").string() + "\"\nshift 2\nexec \"$@\"\n");
    ::chmod((bin / "sandbox-exec").c_str(), 0755);
    a.SetzeSandboxProgramm((bin / "sandbox-exec").string());
    std::string geraeumt;
    a.SetzeSandboxraeumer([&](std::string_view sandbox, std::stop_token) {
        geraeumt = sandbox;
        // Two processes ended, one still alive; the same numbers must appear in the transcript
        // line below.
        return std::pair<std::int32_t, std::int32_t>{2, 1};
    });
    const auto werk = Arbeitsordner(11);
    fs::create_directories(werk / "quelle");
    // A fixed environment replaces that of the test process. PATH has to reach the system's tools,
    // because the scripts are run by a shell.
    const Abschottung::Karte echt{{"PATH", "/usr/bin:/bin"}};
    const auto abschottung = Abschottung::Fuer(werk, &echt);
    Mitschrift mitschrift(Bauausfuehrer::Fremdgrenze);
    const modell::FremdbauEingabe e{.Ziel = "osx-x64", .Form = "tar.gz", .Name = "a", .ZeitlimitMinuten = 10,
                                    .Extern = true};
    auto antwort = a.MacosAsync("cmake", e, werk, werk / "quelle", werk / "aus", werk / "bau", "n",
                                std::chrono::steady_clock::now() + 10min, &abschottung, mitschrift, {});
    // All cmake calls answered 0, so the surviving process is the sole reason for refusing: it
    // could still change the results while they are being packed.
    EXPECT_EQ(antwort, "In der Sandbox leben nach dem Bau noch 1 Prozess(e); kein Paket.");
    // The clean-up receives the work folder in profile form, the same text the profile is made
    // from, to recognise the sandbox by.
    EXPECT_EQ(geraeumt, Bauausfuehrer::ProfilPfad(werk));
    // Only the cmake script writes to this log; the sandbox script stores the profile and nothing
    // else.
    EXPECT_EQ(Aufrufe(bin).size(), 3u);
    const auto text = mitschrift.Text();
    EXPECT_EQ(text.rfind("[Fremdbau] isoliert unter macOS (sandbox-exec: ohne Netz, schreiben nur im Arbeitsordner, "
                         "ohne Heimordner und Schlüsselbund).\n",
                         0),
              0u);
    EXPECT_NE(text.find("[Fremdbau] Sandbox geräumt: 2 Prozess(e) beendet, 1 leben noch.\n"), std::string::npos);
    // The stand-in's folder lies beside the temporary folder and the work folder: nothing to read,
    // so the profile has no read line, and "/" is never opened.
    const auto profil = plattform::Datei::LiesText(bin / "profil");
    EXPECT_EQ(profil, modell::Fremdisolation::SandboxProfil(Bauausfuehrer::ProfilPfad(werk), {}));
    EXPECT_EQ(profil.find("(allow file-read* (subpath"), std::string::npos);
}

TEST(FremdbauPfade, ProfileFormInsideAndLinksOut) {
    // The trailing slash goes, so one folder has one spelling in profiles and comparisons.
    EXPECT_EQ(Bauausfuehrer::ProfilPfad("/var/folders/ab/T/steuerhof-fremdbau/7/"), "/var/folders/ab/T/steuerhof-fremdbau/7");
    // A drive letter becomes the first folder and backslashes turn into slashes.
    EXPECT_EQ(Bauausfuehrer::ProfilPfad("C:\\Temp\\x"), "/C/Temp/x");
    // "/a/bc" starts with the text "/a/b" but is a sibling, so the comparison has to respect
    // folder borders. A folder counts as inside itself.
    EXPECT_FALSE(Bauausfuehrer::Innen("/a/bc", "/a/b"));
    EXPECT_TRUE(Bauausfuehrer::Innen("/a/b/c", "/a/b/"));
    EXPECT_TRUE(Bauausfuehrer::Innen("/a/b", "/a/b"));

    attrappen::TempOrdner t;
    fs::create_directories(t / "aus" / "sub" / "x");
    // Link targets are resolved from the folder holding the link: "sub/x" in aus is aus/sub/x and
    // stays inside.
    fs::create_directory_symlink("sub/x", t / "aus" / "ok");
    EXPECT_EQ(Bauausfuehrer::VerweisNachAussen(t / "aus"), std::nullopt);
    // From aus/sub, "../../x" climbs past aus to its sibling x. That target does not exist, which
    // must not hide the link.
    fs::create_directory_symlink("../../x", t / "aus" / "sub" / "lib");
    // The answer is the link's own path relative to the searched folder, not its target. A folder
    // that does not exist gives the same empty answer as one without such links.
    EXPECT_EQ(Bauausfuehrer::VerweisNachAussen(t / "aus"), "sub/lib");
    EXPECT_EQ(Bauausfuehrer::VerweisNachAussen(t / "fehlt"), std::nullopt);
}

TEST(FremdbauPfade, SandboxReadPaths) {
    attrappen::TempOrdner t;
    auto programm = [&](const std::string& pfad) {
        plattform::Datei::Ersetze(t / pfad, "");
        return (t / pfad).string();
    };
    const auto dotnet = programm("usr/local/share/dotnet/dotnet");
    const auto tool = programm("opt/tool/bin/tool");
    const auto cargo = programm("opt/cargo/bin/cargo");
    // A login file beside "bin" is what opening the whole cargo folder would expose to the build.
    plattform::Datei::Ersetze(t / "opt/cargo/credentials.toml", "");
    const auto imTemp = programm("tmp/x/bin/x");
    const auto imHeim = programm("home/y");
    // Brings the root into the form Lesepfade answers in, so the expected paths can be put
    // together as text.
    const auto wurzel = Bauausfuehrer::ProfilPfad(t.Pfad());
    // dotnet lies directly in its folder, so that folder is opened; tool lies in a "bin", so the
    // folder above is opened for its libraries. home/y would open "home", which contains the home
    // folder home/u. The relative name yields no entry. The result keeps the order of the
    // programs.
    auto lesen = Bauausfuehrer::Lesepfade({dotnet, tool, cargo, imTemp, imHeim, "/bin/sh", "relativ"},
                                          {}, t / "tmp" / "steuerhof-fremdbau" / "7", t / "home" / "u", t / "tmp",
                                          std::nullopt);
    // Programs below the temporary folder or in a folder holding the home folder open nothing; a
    // cargo installation opens only its "bin"; "/bin/sh" opens "/bin", never "/" (every cargo home
    // lies below it).
    EXPECT_EQ(lesen, (std::vector<std::string>{wurzel + "/usr/local/share/dotnet", wurzel + "/opt/tool",
                                               wurzel + "/opt/cargo/bin", "/bin"}));
}

}  // namespace
}  // namespace orvane::helfer::fixtur
