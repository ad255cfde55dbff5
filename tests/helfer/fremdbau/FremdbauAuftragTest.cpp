// A foreign-build order from the hand-over to the final report, with a real sealed source, real
// cmake and the stand-in service.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <optional>

#include "plattform/Archiv.h"
#include "plattform/Prozess.h"
#include "tests/helfer/fremdbau/FremdbauFixtur.h"

namespace orvane::helfer::fixtur {
namespace {

// The packaging tests need some program that compiles; what it does plays no part in them.
constexpr std::string_view Hallo = "int main(void) { return 0; }\n";

// A missing protocol counts as not containing the text, so the expectation fails instead of
// reading an empty optional.
bool Enthaelt(const std::optional<std::string>& text, std::string_view teil) {
    return text && text->find(teil) != std::string::npos;
}

// Follows one order all the way: sealed source in, one package out, and no trace left on the
// computer. The later tests vary single parts of this path.
TEST_F(FremdbauTest, OwnCmakeSourceIsBuiltPackedUploadedAndCleanedUp) {
    starter = std::make_shared<BauStarter>();
    auto& a = Ausfuehrer(Fremdeinstellungen());
    // Without this client the order is refused before its payload is read, as Refusals shows.
    a.SetzeFremdquelle(fremdquelle);
    Versiegle(7, {{"CMakeLists.txt", Cmakequelle()}, {"hallo.c", std::string(Hallo)}},
              {.Ziel = "linux-x64", .Form = "tar.gz", .Name = "hallo", .Signieren = false, .ZeitlimitMinuten = 10});
    // Nothing waits after this call: the messages are read at once, so the test relies on the
    // whole order being finished when it returns.
    a.AusfuehrenAsync(Auftrag(7, "fremdbau-cmake"), {});

    auto meldungen = Meldungen(7);
    // A successful order sends exactly two messages, one at the start and one at the end. The
    // protocol of the second holds the lines of the whole run, including the clean-up.
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    EXPECT_EQ(meldungen[0].Protokoll, "Fremdbau cmake → linux-x64 als tar.gz auf pc1: hole Quelle von pc2 …");
    // The announced minutes are not the ZeitlimitMinuten of 10 sealed with the order.
    EXPECT_EQ(meldungen[0].Minuten, 45);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig") << meldungen[1].Protokoll.value_or("");
    EXPECT_TRUE(Enthaelt(meldungen[1].Protokoll, "[Fremdbau] Quelle: 2 Datei(en), Signatur von pc2 geprüft.\n"));
    EXPECT_TRUE(Enthaelt(meldungen[1].Protokoll, "[Steuerhof] 1 Ergebnis(se) hochgeladen: hallo-linux-x64.tar.gz."));
    EXPECT_TRUE(Enthaelt(meldungen[1].Protokoll,
                         "[Fremdbau] aufgeräumt: auf pc1 liegt nichts mehr (Arbeitsordner, Quelle in der Ablage weg).\n"));

    // Uploads are keyed by file name, which is made of the order's name, the target and the form.
    auto hochgeladen = Hochgeladen(7);
    ASSERT_TRUE(hochgeladen.contains("hallo-linux-x64.tar.gz"));
    const auto& paket = hochgeladen["hallo-linux-x64.tar.gz"];
    // Unpacks at most 100 entries and 16 MiB (1 << 24 bytes), ample for one tiny program.
    auto eintraege = plattform::Archiv::Lies(
        plattform::ByteSicht(reinterpret_cast<const std::uint8_t*>(paket.data()), paket.size()),
        {.Eintraege = 100, .Bytes = 1 << 24});
    EXPECT_TRUE(std::any_of(eintraege.begin(), eintraege.end(), [](const auto& e) { return e.Name == "bin/hallo"; }));

    // Nothing left: neither the work folder (nor its root) nor the sealed source.
    EXPECT_FALSE(fs::exists(Arbeitsordner(7).parent_path()));
    // The sealed source lies in the drop store under a name with the order's number, here q7, so
    // this looks for exactly the file this order used.
    EXPECT_FALSE(fs::exists(kunde::Ablageort::Datei(ablage, "proj", "fremdbau-q7", "quelle.ofq")));
}

// The build links the work folder's "paket" to the helper's settings folder: the package is made
// in a folder of its own, so nothing there is uploaded, written or replaced.
TEST_F(FremdbauTest, PlantedPackageLinkInTheWorkFolderIsNeverFollowed) {
    starter = std::make_shared<BauStarter>();
    auto& a = Ausfuehrer(Fremdeinstellungen());
    a.SetzeFremdquelle(fremdquelle);
    // Read before the order runs, to compare with the file afterwards. The comparison would prove
    // nothing if it were read after the build.
    const auto schluessel = plattform::Datei::LiesText(einstellungsordner / "rechnerschluessel.pem");
    // The custom target is part of ALL, so the link already exists when packing begins. The path
    // is worked out here from the order number, so the 9 must match in Arbeitsordner, Versiegle
    // and Auftrag.
    Versiegle(9,
              {{"CMakeLists.txt",
                Cmakequelle("add_custom_target(pflanze ALL COMMAND ${CMAKE_COMMAND} -E create_symlink \"" +
                            einstellungsordner.string() + "\" \"" + (Arbeitsordner(9) / "paket").string() + "\")\n")},
               {"hallo.c", std::string(Hallo)}},
              {.Ziel = "linux-x64", .Form = "tar.gz", .Name = "hallo", .Signieren = false});
    a.AusfuehrenAsync(Auftrag(9, "fremdbau-cmake"), {});
    auto meldungen = Meldungen(9);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fertig") << meldungen[1].Protokoll.value_or("");
    auto hochgeladen = Hochgeladen(9);
    // A single upload under the usual name shows that packing went on normally despite the link,
    // and the loop below that no key file slipped into it.
    ASSERT_EQ(hochgeladen.size(), 1u);
    const auto& paket = hochgeladen["hallo-linux-x64.tar.gz"];
    const plattform::ByteSicht bytes(reinterpret_cast<const std::uint8_t*>(paket.data()), paket.size());
    for (const auto& eintrag : plattform::Archiv::Lies(bytes, {.Eintraege = 100, .Bytes = 1 << 24}))
        EXPECT_EQ(eintrag.Name.find("rechnerschluessel"), std::string::npos) << eintrag.Name;
    // The trust list learns pc2's key while the source is opened; nothing else changes there.
    const auto nachher = Bild(einstellungsordner);
    // The full list of names catches added files as well as missing ones. A package written
    // through the link would show up here as an extra name.
    std::vector<std::string> namen;
    for (const auto& [name, inhalt] : nachher) namen.push_back(name);
    EXPECT_EQ(namen, (std::vector<std::string>{"rechnerschluessel.pem", "rechnerschluessel.pem.sperre", "vertraut.json",
                                               "vertraut.json.sperre"}));
    EXPECT_EQ(nachher.at("rechnerschluessel.pem"), schluessel);
}

// The same through the macOS sandbox road ("osx" injected, a sandbox-exec stand-in that runs the
// step unsandboxed): a planted package link reaches nothing, the world-writable outputs are packed
// at 0755/0644, and a FIFO among the outputs is refused instead of hanging the packer.
TEST_F(FremdbauTest, SandboxRoadFollowsTheSameRulesAsTheContainers) {
    // Runs on the test's own machine by replacing each Mac-specific part: the system name, the
    // availability check, the sandbox program and its clean-up.
    const auto bin = repos.Ordner / "bin";
    // The script insists on "-p" first, drops it and the profile after it, and then becomes the
    // step through exec, so the step's exit code comes back unchanged. Called in another form it
    // ends with 9 and the build fails.
    plattform::Datei::Ersetze(bin / "sandbox-exec", "#!/bin/sh\n[ \"$1\" = -p ] || exit 9\nshift 2\nexec \"$@\"\n");
    ::chmod((bin / "sandbox-exec").c_str(), 0755);
    // Follows the architecture of the machine running the test, so the same case works on Arm and
    // x64.
    const auto ziel = "osx-" + std::string(Bauausfuehrer::Architektur() == "Arm64" ? "arm64" : "x64");
    const auto schluessel = plattform::Datei::LiesText(einstellungsordner / "rechnerschluessel.pem");
    struct Fall {
        std::int64_t nr;
        std::string schritt;  // the hostile part of the build
        std::string zustand;
    };
    // Case 61 plants the link while building and opens the modes while installing, when the files
    // to change exist. Case 62 puts a FIFO among the outputs; opening one for reading normally
    // blocks until a writer comes. The quotes are escaped twice because each command sits in a
    // CODE string of CMake inside a C++ string.
    const std::vector<Fall> faelle{
        {61,
         "add_custom_target(pflanze ALL COMMAND ${CMAKE_COMMAND} -E create_symlink \"" + einstellungsordner.string() +
             "\" \"" + (Arbeitsordner(61) / "paket").string() + "\")\ninstall(CODE \"execute_process(COMMAND chmod -R "
             "a+rwX \\\"" + (Arbeitsordner(61) / "aus").string() + "\\\")\")\n",
         "Fertig"},
        {62, "install(CODE \"execute_process(COMMAND mkfifo \\\"" + (Arbeitsordner(62) / "aus" / "rohr").string() +
                 "\\\")\")\n",
         "Fehlgeschlagen"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.nr);
        starter = std::make_shared<BauStarter>();
        auto einstellungen = Fremdeinstellungen();
        einstellungen.FremdIsoliert = "macos";
        einstellungen.FremdSpiegel = false;
        auto& a = Ausfuehrer(einstellungen);
        a.SetzeFremdquelle(fremdquelle);
        // Must agree with the target's "osx": an order for another system is refused before
        // anything is built.
        a.SetzeSystem("osx");
        a.SetzeMacosVerfuegbar([] { return true; });
        a.SetzeSandboxProgramm((bin / "sandbox-exec").string());
        a.SetzeSandboxraeumer(
            [](std::string_view, std::stop_token) { return std::pair<std::int32_t, std::int32_t>{0, 0}; });
        // An external order also needs the service's consent for this computer. With "nein" it
        // would be refused and no step would run.
        dienst.Antworte("GET", "/api/fremdbau/pc1/isoliert", Antwort::Text("ja"));
        Versiegle(fall.nr, {{"CMakeLists.txt", Cmakequelle(fall.schritt)}, {"hallo.c", std::string(Hallo)}},
                  {.Ziel = ziel, .Form = "tar.gz", .Name = "hallo", .Signieren = false, .Extern = true});
        a.AusfuehrenAsync(Auftrag(fall.nr, "fremdbau-cmake"), {});
        auto meldungen = Meldungen(fall.nr);
        // The FIFO case sends two messages as well, because it fails only at packing, long after
        // the start was reported.
        ASSERT_EQ(meldungen.size(), 2u);
        const auto protokoll = meldungen[1].Protokoll.value_or("");
        EXPECT_EQ(meldungen[1].Zustand, fall.zustand) << protokoll;
        EXPECT_TRUE(Enthaelt(protokoll, "[Fremdbau] isoliert unter macOS")) << protokoll;
        // Checked for both cases, as the key must survive a failed order just as a finished one.
        // The same holds for the removal of the work folder.
        EXPECT_EQ(plattform::Datei::LiesText(einstellungsordner / "rechnerschluessel.pem"), schluessel);
        EXPECT_FALSE(fs::exists(Arbeitsordner(fall.nr)));
        auto hochgeladen = Hochgeladen(fall.nr);
        if (fall.zustand == "Fehlgeschlagen") {
            EXPECT_TRUE(Enthaelt(protokoll, "[Steuerhof] In der Ausgabe ist rohr eine FIFO, keine gewöhnliche Datei; "
                                            "kein Paket.\n"))
                << protokoll;
            EXPECT_TRUE(hochgeladen.empty());
            // A refused order has no package to open, so the checks below apply to case 61 alone.
            continue;
        }
        ASSERT_EQ(hochgeladen.size(), 1u);
        const auto& paket = hochgeladen["hallo-" + ziel + ".tar.gz"];
        const plattform::ByteSicht bytes(reinterpret_cast<const std::uint8_t*>(paket.data()), paket.size());
        std::map<std::string, std::uint32_t> modi;
        for (const auto& eintrag : plattform::Archiv::Lies(bytes, {.Eintraege = 100, .Bytes = 1 << 24}))
            modi[eintrag.Name] = eintrag.Modus;
        // After "chmod a+rwX" the program lies on disk as 0777 and must be packed as 0755.
        // Comparing the whole map also rules out further entries.
        EXPECT_EQ(modi, (std::map<std::string, std::uint32_t>{{"bin/", 0755}, {"bin/hallo", 0755}}));
    }
}

// Outputs a real project's install step leaves, of the operator's own source: large files (sparse
// here), links, escaped names, own modes, an output folder that is a link. Each order ends Fertig
// with its package uploaded.
TEST_F(FremdbauTest, OwnOutputsArePackedAsTheyLie) {
    using Hochgeladenes = std::map<std::string, std::string>;
    // Walks the archive from header to header, as some of these packages hold 600 MB, far beyond
    // the 16 MiB the other tests allow for unpacking. Only regular files are kept, so folders do
    // not appear in the expected lists.
    auto namen = [](const std::string& paket) {
        std::map<std::string, std::uint32_t> modi;
        plattform::ArchivLeser leser(
            plattform::ByteSicht(reinterpret_cast<const std::uint8_t*>(paket.data()), paket.size()));
        while (auto kopf = leser.Naechster())
            if (kopf->Art == plattform::EintragsArt::Datei) modi[kopf->Name] = kopf->Modus;
        return modi;
    };
    struct Fall {
        std::int64_t nr;
        std::string name;
        modell::FremdbauEingabe eingabe;
        std::string system;  // this computer's, when it must match the target
        std::string skript;  // run by the install step with the install folder as $1
        std::function<void(const Hochgeladenes&)> pruefe;
    };
    // Makes a check for a case. The expected names are copied into it because it runs long after
    // this call has returned. A failed ASSERT leaves only the check itself, so the loop goes on
    // with the next case.
    const auto zip = [&](std::vector<std::string> erwartet) {
        return [&namen, erwartet](const Hochgeladenes& h) {
            ASSERT_EQ(h.size(), 1u);
            std::vector<std::string> drin;
            // The map yields its names sorted, so the expected lists must be in that order too:
            // "bin/hallo" comes before "karte.dat".
            for (const auto& [name, modus] : namen(h.begin()->second)) drin.push_back(name);
            EXPECT_EQ(drin, erwartet);
        };
    };
    // Checks for one upload with this name. The content is compared only where it is known in
    // advance; for the compiled program in case 103 it is not.
    const auto nur = [](std::string name, std::optional<std::string> inhalt) {
        return [name, inhalt](const Hochgeladenes& h) {
            ASSERT_EQ(h.size(), 1u);
            ASSERT_TRUE(h.contains(name)) << h.begin()->first;
            if (inhalt) {
                EXPECT_EQ(h.at(name), *inhalt);
            }
        };
    };
    const auto osx = "osx-" + std::string(Bauausfuehrer::Architektur() == "Arm64" ? "arm64" : "x64");
    // The large files are made with truncate and take hardly any disk space. With form "datei" the
    // upload bears the bare file name, so "bin/hallo" arrives as "hallo", and a link is sent with
    // its target's content under the link's own name. Case 106 names an output folder relative to
    // the source, so the installed program is not in that package. In case 107 only setup.exe may
    // be sent, not the object beside it.
    const std::vector<Fall> faelle{
        {101, "two 300 MB files", {.Ziel = "linux-x64", .Form = "zip"}, "",
         "truncate -s 300M \"$1/a.dat\" \"$1/b.dat\"", zip({"a.dat", "b.dat", "bin/hallo"})},
        {102, "one 600 MB file", {.Ziel = "linux-x64", .Form = "zip"}, "", "truncate -s 600M \"$1/karte.dat\"",
         zip({"bin/hallo", "karte.dat"})},
        {103, "600 MB of debug symbols beside", {.Ziel = "linux-x64", .Form = "datei", .Datei = "bin/hallo"}, "",
         "truncate -s 600M \"$1/bin/hallo.debug\"", nur("hallo", std::nullopt)},
        {104, "datei= a link", {.Ziel = "linux-x64", .Form = "datei", .Datei = "hallo-aktuell"}, "",
         "cd \"$1\" && printf 1.2 > hallo-1.2 && ln -s hallo-1.2 hallo-aktuell", nur("hallo-aktuell", "1.2")},
        {105, "systemd's escaping", {.Ziel = "linux-x64", .Form = "tar.gz"}, "",
         "printf x > \"$1\"/'mnt-my\\x2ddata.mount'",
         [&namen](const Hochgeladenes& h) {
             ASSERT_EQ(h.size(), 1u);
             // The name holds a real backslash followed by "x2d". It must stay as written and not
             // turn into a hyphen.
             EXPECT_TRUE(namen(h.begin()->second).contains("mnt-my\\x2ddata.mount"));
         }},
        {106, "output folder a link", {.Ziel = "linux-x64", .Form = "zip", .Ausgabe = "aus"}, "",
         "q=\"$1/../quelle\" && mkdir -p \"$q/build/Release\" && printf r > \"$q/build/Release/r.txt\" && "
         "ln -s build/Release \"$q/aus\"",
         zip({"r.txt"})},
        {107, "520 MB object beside setup.exe", {.Ziel = "win-x64", .Form = "exe"}, "windows",
         "truncate -s 520M \"$1/objekt.o\" && printf MZ > \"$1/setup.exe\"", nur("setup.exe", "MZ")},
        {108, "own modes", {.Ziel = "linux-x64", .Form = "tar.gz"}, "",
         "printf a > \"$1/geheim.txt\" && chmod 0600 \"$1/geheim.txt\" && printf b > \"$1/lauf.sh\" && "
         "chmod 0700 \"$1/lauf.sh\"",
         [&namen](const Hochgeladenes& h) {
             ASSERT_EQ(h.size(), 1u);
             const auto modi = namen(h.begin()->second);
             // The operator's own outputs keep their modes, 0600 and 0700, while the sandbox road
             // above packs with uniform ones.
             EXPECT_EQ(modi.at("geheim.txt"), 0600u);
             EXPECT_EQ(modi.at("lauf.sh"), 0700u);
         }},
        {109, "dmg of a 600 MB app bundle", {.Ziel = osx, .Form = "dmg"}, "osx",
         "mkdir -p \"$1/Hallo.app/Contents/MacOS\" && truncate -s 600M \"$1/Hallo.app/Contents/MacOS/daten\"",
         nur("hallo-" + osx + ".dmg", "dmg")},
    };
    // The disk-image tool of the Mac: writes its last argument.
    const auto hdiutil = repos.Ordner / "bin" / "hdiutil";
    // The loop leaves the last argument in z, and the script writes "dmg" there. Case 109 expects
    // exactly this content, which proves that the upload is the file the tool made.
    plattform::Datei::Ersetze(hdiutil, "#!/bin/sh\nfor a; do z=$a; done\nprintf dmg > \"$z\"\n");
    ::chmod(hdiutil.c_str(), 0755);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        starter = std::make_shared<BauStarter>();
        auto& a = Ausfuehrer(Fremdeinstellungen());
        a.SetzeFremdquelle(fremdquelle);
        // An empty system keeps the real one of the machine, which suits the linux-x64 cases.
        if (!fall.system.empty()) a.SetzeSystem(fall.system);
        // Only hdiutil is redirected; other programs are looked up as usual. One that is not found
        // keeps its bare name.
        a.SetzeProgrammfinder([hdiutil](std::string_view programm) {
            if (programm == "hdiutil") return hdiutil.string();
            auto datei = plattform::Prozess::FindeProgramm(programm);
            return datei ? datei->string() : std::string(programm);
        });
        auto eingabe = fall.eingabe;
        eingabe.Name = "hallo";
        eingabe.Signieren = false;
        // The case's script travels as a source file and runs during installation. The source
        // folder is filled in when CMake configures, but the escaped install prefix only when it
        // installs. With "set -e" and COMMAND_ERROR_IS_FATAL a failing command fails the order, so
        // a broken script cannot pass as a smaller package.
        Versiegle(fall.nr,
                  {{"CMakeLists.txt",
                    Cmakequelle("install(CODE \"execute_process(COMMAND sh \\\"${CMAKE_CURRENT_SOURCE_DIR}/aus.sh\\\" "
                                "\\\"\\${CMAKE_INSTALL_PREFIX}\\\" COMMAND_ERROR_IS_FATAL ANY)\")\n")},
                   {"hallo.c", std::string(Hallo)},
                   {"aus.sh", "set -e\n" + fall.skript + "\n"}},
                  eingabe);
        a.AusfuehrenAsync(Auftrag(fall.nr, "fremdbau-cmake"), {});
        auto meldungen = Meldungen(fall.nr);
        ASSERT_EQ(meldungen.size(), 2u);
        EXPECT_EQ(meldungen[1].Zustand, "Fertig") << meldungen[1].Protokoll.value_or("");
        fall.pruefe(Hochgeladen(fall.nr));
        EXPECT_FALSE(fs::exists(Arbeitsordner(fall.nr)));
    }
}

TEST_F(FremdbauTest, OutputHoldingTheHelpersKeyIsNotPackaged) {
    starter = std::make_shared<BauStarter>();
    auto& a = Ausfuehrer(Fremdeinstellungen());
    a.SetzeFremdquelle(fremdquelle);
    // The text in k.txt has to contain the key that the fixture gives the helper; if one changes,
    // the other must follow. The file is installed at the top of the output, so the message names
    // it without a folder.
    Versiegle(8,
              {{"CMakeLists.txt", Cmakequelle("install(FILES k.txt DESTINATION .)\n")},
               {"hallo.c", std::string(Hallo)},
               {"k.txt", "x=zugangsschluessel-des-helfers-0123456789\n"}},
              {.Ziel = "linux-x64", .Form = "tar.gz", .Name = "hallo", .Signieren = false});
    a.AusfuehrenAsync(Auftrag(8, "fremdbau-cmake"), {});
    auto meldungen = Meldungen(8);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen");
    // The expected text runs across the line break, which shows that the clean-up follows the
    // refusal directly, with no upload between them.
    EXPECT_TRUE(Enthaelt(meldungen[1].Protokoll,
                         "[Steuerhof] Das Ergebnis enthält Daten des Helfers (k.txt); kein Paket.\n[Fremdbau] aufgeräumt"));
    EXPECT_TRUE(Hochgeladen(8).empty());

    // A link to the key in the operator's own output would be packed as the file it names, so the
    // search reads through it too.
    Versiegle(10,
              {{"CMakeLists.txt", Cmakequelle("install(CODE \"execute_process(COMMAND ln -s \\\"${CMAKE_CURRENT_SOURCE_DIR}/"
                                              "k.txt\\\" \\\"\\${CMAKE_INSTALL_PREFIX}/k-verweis\\\")\")\n")},
               {"hallo.c", std::string(Hallo)},
               {"k.txt", "x=zugangsschluessel-des-helfers-0123456789\n"}},
              {.Ziel = "linux-x64", .Form = "zip", .Name = "hallo", .Signieren = false});
    // The link leads out of the output folder into the source. The message must name the link,
    // since that is the name the package would have shown.
    a.AusfuehrenAsync(Auftrag(10, "fremdbau-cmake"), {});
    meldungen = Meldungen(10);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[1].Zustand, "Fehlgeschlagen");
    EXPECT_TRUE(Enthaelt(meldungen[1].Protokoll, "[Steuerhof] Das Ergebnis enthält Daten des Helfers (k-verweis); kein "
                                                 "Paket.\n[Fremdbau] aufgeräumt"))
        << meldungen[1].Protokoll.value_or("");
    EXPECT_TRUE(Hochgeladen(10).empty());
}

// Each refusal here comes before the start is reported, so there is one message, "Fehlgeschlagen",
// and no "Laeuft". The clean-up line follows even though nothing was built.
TEST_F(FremdbauTest, Refusals) {
    // Without a drop-store client: refused before the payload is read; the clean-up has no image part.
    Ausfuehrer(Fremdeinstellungen()).AusfuehrenAsync(Auftrag(3, "fremdbau-cmake"), {});
    auto meldungen = Meldungen(3);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Fehlgeschlagen");
    EXPECT_EQ(meldungen[0].Protokoll,
              "[Steuerhof] pc1 nimmt keine Fremdbauten an.\n"
              "[Fremdbau] aufgeräumt: auf pc1 liegt nichts mehr (Arbeitsordner, Quelle in der Ablage weg).\n");
    // No request for the payload was made, which proves that the missing client is checked first.
    EXPECT_TRUE(dienst.Anfragen("GET", "/api/bauauftraege/3/eingabe").empty());

    struct Fall {
        std::string regel;
        modell::FremdbauEingabe eingabe;
        std::string isoliert;  // the service's answer
        std::string meldung;
    };
    // The first order is refused for the service's "nein", the second because a dmg is not built
    // in isolation even with "ja". The third is not external, so the isolation rules do not apply
    // and the system decides. Its message names linux, the system of the machine running the test,
    // as none is set here.
    const std::vector<Fall> faelle = {
        {"fremdbau-cmake",
         {.Ziel = "linux-x64", .Form = "tar.gz", .Name = "a", .Signieren = false, .Extern = true},
         "nein",
         "pc1 baut keine fremden Aufträge (Verwaltung: Meldungen → Bauaufträge → Bau-Rechner, sonst steuerhof.json "
         "„fremd_isoliert“: „docker“ oder „macos“)."},
        {"fremdbau-cmake",
         {.Ziel = "osx-arm64", .Form = "dmg", .Name = "a", .Signieren = false, .Extern = true},
         "ja",
         "osx-arm64 als dmg baut nicht isoliert auf pc1."},
        {"fremdbau-cmake",
         {.Ziel = "osx-arm64", .Form = "tar.gz", .Name = "a", .Signieren = false},
         "ja",
         "osx-arm64 baut nicht auf linux (pc1)."},
    };
    std::int64_t nr = 20;
    for (const auto& fall : faelle) {
        // Raised before use, so the cases run as 21, 22 and 23. Separate numbers keep their
        // messages and sources apart.
        ++nr;
        auto einstellungen = Fremdeinstellungen();
        // Isolation is switched on for all cases, so the first one fails by the service's answer
        // and not by this setting.
        einstellungen.FremdIsoliert = "docker";
        auto& a = Ausfuehrer(einstellungen);
        a.SetzeFremdquelle(fremdquelle);
        dienst.Antworte("GET", "/api/fremdbau/pc1/isoliert", Antwort::Text(fall.isoliert));
        Versiegle(nr, {{"a.txt", "a"}}, fall.eingabe);
        a.AusfuehrenAsync(Auftrag(nr, fall.regel), {});
        auto m = Meldungen(nr);
        ASSERT_EQ(m.size(), 1u) << fall.meldung;
        EXPECT_EQ(m[0].Zustand, "Fehlgeschlagen");
        EXPECT_TRUE(Enthaelt(m[0].Protokoll, "[Steuerhof] " + fall.meldung + "\n[Fremdbau] aufgeräumt"))
            << fall.meldung << " / " << m[0].Protokoll.value_or("");
    }

    // An empty payload.
    auto& a = Ausfuehrer(Fremdeinstellungen());
    a.SetzeFremdquelle(fremdquelle);
    // Nothing is sealed for this order; the service answers with a single blank, which must count
    // as a missing payload.
    dienst.Antworte("GET", "/api/bauauftraege/40/eingabe", Antwort::Text(" "));
    a.AusfuehrenAsync(Auftrag(40, "fremdbau-cmake"), {});
    EXPECT_TRUE(Enthaelt(Meldungen(40).at(0).Protokoll, "[Steuerhof] Eingabe des Fremdbaus fehlt oder ist ungültig.\n"));
}

}  // namespace
}  // namespace orvane::helfer::fixtur

namespace orvane::helfer::fixtur {
namespace {

// Aborted at the service while its step runs: the step ends, nothing more is reported, the work
// folder goes and one line goes to standard error.
TEST_F(FremdbauTest, AbortMidStepReportsNothingMore) {
    starter = std::make_shared<BauStarter>();
    auto& a = Ausfuehrer(Fremdeinstellungen());
    a.SetzeFremdquelle(fremdquelle);
    // The sleep runs while CMake configures, so the very first step is still busy when the abort
    // is noticed. The project uses no language, so no compiler is needed.
    Versiegle(7, {{"CMakeLists.txt", "cmake_minimum_required(VERSION 3.16)\nproject(p NONE)\n"
                                     "execute_process(COMMAND sleep 30)\n"}},
              {.Ziel = "linux-x64", .Form = "tar.gz", .Name = "p", .Signieren = false, .ZeitlimitMinuten = 10});
    // The service gives the order as aborted from the outset. The helper still reports the start
    // and learns of the abort only when it asks during the run.
    dienst.Antworte("GET", "/api/bauauftraege/7",
                    Antwort::Json(modell::ModellJson::Schreibe(modell::Bauauftrag{
                        .Nr = 7, .Projekt = "proj", .Vorschrift = "fremdbau-cmake",
                        .Zustand = modell::BauZustand::Abgebrochen})));
    const auto anfang = std::chrono::steady_clock::now();
    a.AusfuehrenAsync(Auftrag(7, "fremdbau-cmake"), {});
    // Well under the 30 seconds of the sleep, so the step must have been ended early and did not
    // simply run out.
    EXPECT_LT(std::chrono::steady_clock::now() - anfang, 20s);
    auto meldungen = Meldungen(7);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    // With no final message to carry it, the clean-up result goes into this one line, joined to
    // the notice of the abort.
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0], "Fremdbau 7 abgebrochen. [Fremdbau] aufgeräumt: auf pc1 liegt nichts mehr (Arbeitsordner, "
                         "Quelle in der Ablage weg).");
    EXPECT_FALSE(fs::exists(Arbeitsordner(7)));
}

}  // namespace
}  // namespace orvane::helfer::fixtur
