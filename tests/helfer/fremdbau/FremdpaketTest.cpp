/*
 * Runs Fremdpaket against real files: a test builds an output tree in a temporary folder, calls
 * SchnuerenAsync for one package form, and then checks the returned file list, the report text,
 * the error message or the package folder itself. Signing and notarising tools are replaced by a
 * stub that records its command lines and gives prepared answers, so the macOS and Windows paths
 * run on a Linux host. The input's Extern flag separates foreign output, which is refused on
 * links, odd names or excess size, from the operator's own, which is packed as it lies. Tests
 * clear the package folder between runs so that one result cannot pass for the next.
 */
#include "helfer/fremdbau/Fremdpaket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "plattform/Archiv.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Werkzeugattrappe.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;
using modell::FremdbauEingabe;

// Takes the program as the first element and its arguments as the rest, so the list must not be
// empty. A non-zero exit becomes an exception carrying the tool's output, which fails the calling
// test with the reason instead of a puzzling string comparison.
std::string laufe(std::vector<std::string> a) {
    auto p = a.front();
    a.erase(a.begin());
    auto e = plattform::Prozess::Laufe({.Programm = p, .Argumente = a});
    if (e.Code != 0) throw std::runtime_error(p + ": " + e.Fehler + e.Ausgabe);
    return e.Ausgabe;
}

// GoogleTest builds a fresh fixture for each test, so folders and the stub's record do not carry
// over. The temporary folder is declared before the two paths because they are computed from it
// during initialisation. Neither path is created here: a test that needs the output folder has to
// write something below it or create it.
struct Paket : ::testing::Test {
    attrappen::TempOrdner ordner;
    attrappen::Werkzeugattrappe attrappe;
    fs::path aus = ordner / "aus";
    fs::path paket = ordner / "arbeit" / "paket";
    std::shared_ptr<const BauStarter> starter = std::make_shared<BauStarter>();

    // The system name selects the platform branch regardless of the host. Tool lookup goes to the
    // stub through the captured this pointer, so the returned object must not outlive the fixture.
    Fremdpaket Mit(std::string system) {
        return Fremdpaket(starter, [this](std::string_view n) { return attrappe.Finde(n); }, std::move(system));
    }
    // The target is fixed, which is why package names read werk-linux-x64 even in the tests that
    // run as macOS or Windows. Signing is off unless asked for, since it needs either a stubbed
    // tool or a key.
    static FremdbauEingabe Eingabe(std::string form, bool signieren = false) {
        return {.Ziel = "linux-x64", .Form = std::move(form), .Name = "werk", .Signieren = signieren};
    }
    // An empty result means that packing succeeded. Other exception types are not caught and fail
    // the test, so a refusal of a different kind has to be tested with EXPECT_THROW. No signing
    // script is ever passed, which the Windows test uses to reach the case without a way to sign.
    std::string Fehler(Fremdpaket& f, const FremdbauEingabe& e, Signierkoffer* k = nullptr) {
        try {
            f.SchnuerenAsync(&e, aus, paket, std::nullopt, {}, k);
        } catch (const plattform::UngueltigeOperation& fehler) {
            return fehler.Meldung();
        }
        return "";
    }
};

TEST_F(Paket, ZipUndTarGzMitDenEchtenWerkzeugenGelesen) {
    ordner.Schreibe("aus/a.txt", "a");
    ordner.Schreibe("aus/sub/b.txt", "b");
    // For plain files both settings must give the same package: the flag changes what is refused,
    // not the names or the contents.
    for (bool extern_ : {false, true}) {
        auto f = Mit("linux");
        auto zip = Eingabe("zip");
        zip.Extern = extern_;
        auto [dateien, text] = f.SchnuerenAsync(&zip, aus, paket, std::nullopt, {}, nullptr);
        EXPECT_EQ(dateien, std::vector<std::string>{"werk-linux-x64.zip"});
        EXPECT_TRUE(text.starts_with("[Fremdbau] ohne Signatur (signieren=nein)."));
        auto liste = laufe({"unzip", "-Z1", (paket / "werk-linux-x64.zip").string()});
        EXPECT_NE(liste.find("a.txt"), std::string::npos);
        EXPECT_NE(liste.find("sub/b.txt"), std::string::npos);
        fs::remove_all(paket);

        auto tgz = Eingabe("tar.gz");
        tgz.Extern = extern_;
        f.SchnuerenAsync(&tgz, aus, paket, std::nullopt, {}, nullptr);
        liste = laufe({"tar", "tzf", (paket / "werk-linux-x64.tar.gz").string()});
        EXPECT_NE(liste.find("sub/b.txt"), std::string::npos) << liste;
        // Option O writes the member to standard output, so this compares the bytes of the file
        // and not merely its presence in the listing.
        EXPECT_EQ(laufe({"tar", "xzOf", (paket / "werk-linux-x64.tar.gz").string(), "sub/b.txt"}), "b");
        fs::remove_all(paket);
    }
    // Nothing ran.
    EXPECT_EQ(attrappe.Protokoll(), "");
}

TEST_F(Paket, FehlerDerPaketpruefung) {
    auto f = Mit("linux");
    ordner.Schreibe("aus/sub/x", "x");
    // The link points to a regular file inside the output itself. It is refused all the same for
    // foreign output, so the target's location does not matter.
    fs::create_symlink(ordner / "aus" / "sub" / "x", ordner / "aus" / "sub" / "l");
    auto e = Eingabe("zip");
    e.Extern = true;
    EXPECT_EQ(Fehler(f, e), "Die Ausgabe enthält einen Verweis (sub/l); ein fremdes Paket folgt keinem Verweis.");
    // Without Extern the same output is packed, the link as the file it names.
    EXPECT_EQ(Fehler(f, Eingabe("zip")), "");
    fs::remove_all(paket);
    fs::remove(ordner / "aus" / "sub" / "l");

    // With the link gone the tree holds sub/x and y, hence the two files in the next message. Form
    // datei takes a lone file by itself but must be told which one when there are several.
    ordner.Schreibe("aus/y", "y");
    EXPECT_EQ(Fehler(f, Eingabe("datei")), "Die Ausgabe hat 2 Dateien: datei=… angeben.");
    auto fehlt = Eingabe("datei");
    fehlt.Datei = "nix";
    EXPECT_EQ(Fehler(f, fehlt), "nix gibt es in der Ausgabe nicht.");
    EXPECT_EQ(Fehler(f, Eingabe("msi")), "Der Bau hat keine .msi-Datei erzeugt.");
    EXPECT_EQ(Fehler(f, Eingabe("kiste")), "Unbekannte Form kiste.");
    fs::remove_all(paket);

    // The name check looks at the file name without its folder: the message says a b.exe, not
    // sub/a b.exe. One bad name refuses the package although c.exe would pass.
    ordner.Schreibe("aus/sub/a b.exe", "");
    ordner.Schreibe("aus/c.exe", "");
    EXPECT_EQ(Fehler(f, Eingabe("exe")),
              "Ungültiger Dateiname im Paket: a b.exe (nur Buchstaben, Ziffern, . _ -) – Form zip oder tar.gz wählen.");
    fs::remove_all(paket);
    fs::remove(ordner / "aus" / "sub" / "a b.exe");

    // One byte over the limit, as a sparse file.
    {
        // Growing an empty file by ftruncate gives it the size without writing the data, so the
        // test needs neither the disk space nor the time.
        int fd = ::open((ordner / "aus" / "x.exe").c_str(), O_WRONLY | O_CREAT, 0644);
        // 500 MB means 500 * 1,048,576 = 524,288,000 bytes here; the file has one more.
        ASSERT_EQ(::ftruncate(fd, 524288001), 0);
        ::close(fd);
    }
    // The operator's own file is packed and the package file fails the check; an external one is
    // refused before a byte of it is read.
    EXPECT_EQ(Fehler(f, Eingabe("exe")), "x.exe ist grösser als 500 MB.");
    // The previous run may have copied x.exe before its check failed. Without this removal the
    // later test for a missing x.exe would say nothing about the foreign run.
    fs::remove_all(paket);
    auto fremd = Eingabe("exe");
    fremd.Extern = true;
    EXPECT_EQ(Fehler(f, fremd), "x.exe in der Ausgabe ist grösser als 500 MB; kein Paket.");
    EXPECT_FALSE(fs::exists(paket / "x.exe"));
    // An output folder that exists but is empty still gives a zip; one that does not exist is an
    // error. The two cases below pin that difference.
    fs::remove_all(aus);
    fs::create_directories(aus);
    fs::remove_all(paket);
    EXPECT_EQ(Fehler(f, Eingabe("zip")), "");
    fs::remove_all(paket);
    fs::remove_all(aus);
    EXPECT_EQ(Fehler(f, Eingabe("zip")), "Nach dem Bau fehlt der Ausgabeordner aus (ausgabe=… angeben?).");
}

// What the build left in its output is looked at before a byte of it is read: a FIFO would hang
// the packer, a sparse file of gigabytes would be copied whole before any check, and a name with
// backslashes climbs out of the folder on systems that read them as separators.
TEST_F(Paket, FeindlicheAusgabeWirdVorDemLesenAbgelehnt) {
    // An ASSERT inside a lambda returns from the lambda alone, so a failed setup marks the test as
    // failed but the loop goes on.
    auto duenn = [this](const std::string& name, off_t groesse) {
        const int fd = ::open((aus / name).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, groesse), 0);
        ::close(fd);
    };
    // The setup is stored as a function because the loop empties the output folder for each case
    // and form before running it.
    struct Fall {
        std::string name;
        std::function<void()> anlegen;
        std::string meldung;
    };
    // The size cases sit on both sides of the single-file bound. 3 << 30 is 3,221,225,472 bytes
    // and needs off_t because it does not fit a 32-bit int. The pair has 314,572,800 bytes per
    // file, below 524,288,000, but 629,145,600 together, so it can fail on the total alone.
    const std::vector<Fall> faelle{
        {"FIFO", [&] { ASSERT_EQ(::mkfifo((aus / "rohr").c_str(), 0644), 0); },
         "In der Ausgabe ist rohr eine FIFO, keine gewöhnliche Datei; kein Paket."},
        {"3 GiB", [&] { duenn("gross", off_t{3} << 30); }, "gross in der Ausgabe ist grösser als 500 MB; kein Paket."},
        {"zusammen", [&] { duenn("a", 300 << 20), duenn("b", 300 << 20); },
         "Die Ausgabe ist zusammen grösser als 500 MB; kein Paket."},
        {"Backslash", [&] { ordner.Schreibe("aus/..\\..\\..\\..\\tmp\\steuerhof-eingeschleust", "x"); },
         "Die Ausgabe enthält den Namen ..\\..\\..\\..\\tmp\\steuerhof-eingeschleust; ein Paket nimmt keinen Namen "
         "mit \\, ab der Wurzel oder mit „..“ auf."},
    };
    for (const auto& fall : faelle)
        for (const char* form : {"zip", "tar.gz"}) {
            SCOPED_TRACE(fall.name + " " + form);
            fs::remove_all(aus);
            fs::remove_all(paket);
            fs::create_directories(aus);
            // A harmless file stands beside the bad entry, so the case shows that the whole
            // package is refused and not just the entry left out.
            ordner.Schreibe("aus/gut.txt", "gut");
            fall.anlegen();
            auto f = Mit("linux");
            auto e = Eingabe(form);
            e.Extern = true;
            EXPECT_EQ(Fehler(f, e), fall.meldung);
            // The folder may exist, but it must hold neither a half-written archive nor the
            // harmless file.
            EXPECT_TRUE(!fs::exists(paket) || fs::is_empty(paket));
        }
}

// Entries of every form carry 0755 (folders, programs) or 0644, whatever the build set; and a
// package folder that is a link is never written through.
TEST_F(Paket, NormaleModiUndKeinVerweisAlsPaketordner) {
    ordner.Schreibe("aus/sub/daten", "d");
    ordner.Schreibe("aus/sub/prog", "p");
    fs::permissions(aus / "sub", fs::perms::all);
    // These bits make 0626, and the folder and prog get 0777: modes that differ from the expected
    // ones, so a mode passed through unchanged would show. Without an execute bit the file becomes
    // 0644, with one 0755.
    fs::permissions(aus / "sub" / "daten", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                                                    fs::perms::others_read | fs::perms::others_write);
    fs::permissions(aus / "sub" / "prog", fs::perms::all);
    auto f = Mit("linux");
    auto tgz = Eingabe("tar.gz");
    tgz.Extern = true;
    f.SchnuerenAsync(&tgz, aus, paket, std::nullopt, {}, nullptr);
    // A map makes the comparison independent of the order of entries in the archive. Comparing it
    // whole also catches an entry with an unexpected name. Folder names end in a slash.
    std::map<std::string, std::uint32_t> modi;
    plattform::ArchivLeser leser(paket / "werk-linux-x64.tar.gz");
    while (auto kopf = leser.Naechster()) modi[kopf->Name] = kopf->Modus;
    EXPECT_EQ(modi, (std::map<std::string, std::uint32_t>{{"sub/", 0755}, {"sub/daten", 0644}, {"sub/prog", 0755}}));
    fs::remove_all(paket);

    // Form ordner copies the tree below a folder named after the input's Name, and the returned
    // list names the files with that prefix but not the folders.
    auto kopie = Eingabe("ordner");
    kopie.Extern = true;
    EXPECT_EQ(f.SchnuerenAsync(&kopie, aus, paket, std::nullopt, {}, nullptr).first,
              (std::vector<std::string>{"werk/sub/daten", "werk/sub/prog"}));
    // The mask keeps the set-user, set-group and sticky bits in the comparison, so a copy that
    // carried one of them would fail as well.
    EXPECT_EQ(fs::status(paket / "werk/sub/daten").permissions() & fs::perms::mask, static_cast<fs::perms>(0644));
    EXPECT_EQ(fs::status(paket / "werk/sub/prog").permissions() & fs::perms::mask, static_cast<fs::perms>(0755));
    fs::remove_all(paket);

    // A link standing in the package folder's place: refused, its target untouched.
    ordner.Schreibe("geheim/rechnerschluessel.pem", "privat");
    fs::create_directories(paket.parent_path());
    fs::create_directory_symlink(ordner / "geheim", paket);
    auto datei = Eingabe("datei");
    datei.Datei = "sub/daten";
    // This refusal is an input/output error, not the UngueltigeOperation that Fehler() turns into
    // text, so it is checked directly.
    EXPECT_THROW(f.SchnuerenAsync(&datei, aus, paket, std::nullopt, {}, nullptr), plattform::EinAusgabeFehler);
    EXPECT_EQ(plattform::Datei::LiesText(ordner / "geheim" / "rechnerschluessel.pem"), "privat");
    // One entry means that nothing was written beside the key file through the link.
    EXPECT_EQ(std::distance(fs::directory_iterator(ordner / "geheim"), fs::directory_iterator()), 1);
}

// The operator's own output is packed as its files lie: links followed (a dangling one and one
// back to a folder above left out), names and modes as they are, the output folder itself a link.
TEST_F(Paket, EigeneAusgabeWieSieLiegt) {
    // The tree mixes what own output may contain and foreign output may not: links to files and
    // folders, and a name with a literal backslash.
    ordner.Schreibe("aus/bin/hallo-1.2", "hallo");
    ordner.Schreibe("aus/doc/liesmich", "lies");
    ordner.Schreibe("aus/mnt-my\\x2ddata.mount", "m");
    // 0700 and 0600 are chosen because they differ from the 0755 and 0644 given to foreign files;
    // normalising them by mistake would change the result.
    fs::permissions(aus / "bin" / "hallo-1.2", static_cast<fs::perms>(0700));
    fs::permissions(aus / "doc" / "liesmich", static_cast<fs::perms>(0600));
    // Relative link targets resolve from the link's own folder. So doc/oben leads back to aus, a
    // cycle that would never end if followed, and tot names a file that does not exist.
    fs::create_symlink("bin/hallo-1.2", aus / "hallo-aktuell");
    fs::create_directory_symlink("doc", aus / "neu");
    fs::create_directory_symlink("..", aus / "doc" / "oben");
    fs::create_symlink("nix", aus / "tot");
    fs::create_directory_symlink("aus", ordner / "aus-verweis");
    // Links appear under their own names with the content and mode of what they point to:
    // neu/liesmich is doc/liesmich seen through neu. Neither oben nor tot has an entry, and their
    // absence is part of the check because the maps are compared whole.
    const std::map<std::string, std::uint32_t> erwartet{{"bin/hallo-1.2", 0700},
                                                         {"doc/liesmich", 0600},
                                                         {"hallo-aktuell", 0700},
                                                         {"mnt-my\\x2ddata.mount", 0644},
                                                         {"neu/liesmich", 0600}};
    auto f = Mit("linux");
    for (const auto& wurzel : {aus, ordner / "aus-verweis"}) {
        SCOPED_TRACE(wurzel.string());
        auto tgz = Eingabe("tar.gz");
        f.SchnuerenAsync(&tgz, wurzel, paket, std::nullopt, {}, nullptr);
        std::map<std::string, std::uint32_t> modi;
        plattform::ArchivLeser leser(paket / "werk-linux-x64.tar.gz");
        // Folder entries are skipped because this comparison is about files and their modes.
        while (auto kopf = leser.Naechster())
            if (kopf->Art == plattform::EintragsArt::Datei) modi[kopf->Name] = kopf->Modus;
        EXPECT_EQ(modi, erwartet);
        fs::remove_all(paket);
    }

    auto datei = Eingabe("datei");
    // Choosing a link packs the file it names, under the link's name; the content check below
    // shows that the target was read.
    datei.Datei = "hallo-aktuell";
    EXPECT_EQ(f.SchnuerenAsync(&datei, aus, paket, std::nullopt, {}, nullptr).first,
              std::vector<std::string>{"hallo-aktuell"});
    EXPECT_EQ(plattform::Datei::LiesText(paket / "hallo-aktuell"), "hallo");
    fs::remove_all(paket);

    // A folder of package files takes only result names.
    fs::remove(aus / "mnt-my\\x2ddata.mount");
    auto kopie = Eingabe("ordner");
    f.SchnuerenAsync(&kopie, aus, paket, std::nullopt, {}, nullptr);
    EXPECT_EQ(fs::status(paket / "werk/hallo-aktuell").permissions() & fs::perms::mask, static_cast<fs::perms>(0700));
    EXPECT_EQ(fs::status(paket / "werk/neu/liesmich").permissions() & fs::perms::mask, static_cast<fs::perms>(0600));
    // is_symlink is also false for a missing path. The mode check above has already shown that the
    // copy exists, so here false means a regular copy.
    EXPECT_FALSE(fs::is_symlink(paket / "werk/hallo-aktuell"));
    fs::remove_all(paket);

    // A FIFO is refused for the own output too, rather than waited on.
    ASSERT_EQ(::mkfifo((aus / "doc" / "rohr").c_str(), 0644), 0);
    // Through the link neu the same FIFO can also be reached as neu/rohr; the expected message
    // names it as doc/rohr, relative to the output.
    EXPECT_EQ(Fehler(f, Eingabe("zip")), "In der Ausgabe ist doc/rohr eine FIFO, keine gewöhnliche Datei; kein Paket.");
}

// Two own files over 500 MB together are copied; each package file is within the bound.
TEST_F(Paket, EigenerOrdnerUeber500MBZusammen) {
    for (const char* name : {"a.dat", "b.dat"}) {
        const int fd = ::open((ordner.Schreibe(std::string("aus/") + name, "")).c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        // 251 << 20 is 263,192,576 bytes. Two such files make 526,385,152, above 524,288,000,
        // while each one stays below it, so this passes only if own output has no bound on the
        // total.
        ASSERT_EQ(::ftruncate(fd, (251 << 20)), 0);
        ::close(fd);
    }
    auto f = Mit("linux");
    auto kopie = Eingabe("ordner");
    EXPECT_EQ(f.SchnuerenAsync(&kopie, aus, paket, std::nullopt, {}, nullptr).first,
              (std::vector<std::string>{"werk/a.dat", "werk/b.dat"}));
    EXPECT_EQ(fs::file_size(paket / "werk/b.dat"), 251u << 20);
    fs::remove_all(paket);
}

// However wide or deep the output, the walk holds few handles: 1,100 and 5,000 package folders
// side by side and chains 200 and 600 deep pack as zip under a soft limit of 256 open files, own
// and external; a limit too small for the walk ends with the depth named.
TEST_F(Paket, BreiteUndTiefeBaeumeUnter256OffenenDateien) {
    // Runs in the child process of EXPECT_EXIT and never returns, so the lowered limit cannot
    // reach later tests. The exit code tells the outcome: 0 for a zip with content, 2 if the limit
    // could not be set, 3 for an exception with its text on stderr, 4 for an empty zip. _Exit runs
    // no destructors, so the child does not tear down the fixture that the parent still uses.
    auto packe = [this](bool extern_, rlim_t offen) {
        rlimit grenze{};
        ::getrlimit(RLIMIT_NOFILE, &grenze);
        // Only the soft limit is lowered; the hard limit is written back as it was read, which
        // needs no privileges.
        grenze.rlim_cur = offen;
        if (::setrlimit(RLIMIT_NOFILE, &grenze) != 0) std::_Exit(2);
        try {
            auto f = Mit("linux");
            auto zip = Eingabe("zip");
            zip.Extern = extern_;
            f.SchnuerenAsync(&zip, aus, paket, std::nullopt, {}, nullptr);
        } catch (const std::exception& fehler) {
            std::fprintf(stderr, "%s\n", fehler.what());
            std::_Exit(3);
        }
        std::_Exit(fs::file_size(paket / "werk-linux-x64.zip") > 0 ? 0 : 4);
    };
    // The message is a regular expression matched against the child's stderr; an empty one accepts
    // anything.
    struct Fall {
        std::string name;
        int breite;
        int tiefe;
        rlim_t offen;
        int code;
        std::string meldung;
    };
    // The width cases would exhaust 256 handles if one stayed open per sibling, the depth cases if
    // one stayed open per level. The last case has 24 handles for 100 levels and must end with the
    // exception. Its pattern leaves the depth number open, so the test does not depend on how many
    // handles the process already holds.
    const std::vector<Fall> faelle{
        {"1100 breit", 1100, 1, 256, 0, ""},
        {"5000 breit", 5000, 1, 256, 0, ""},
        {"200 tief", 1, 200, 256, 0, ""},
        {"600 tief", 1, 600, 256, 0, ""},
        {"100 tief unter 24", 1, 100, 24, 3, "o liegt [0-9]+ Ordner tief in der Ausgabe; so tief liest der Helfer"},
    };
    for (const auto& fall : faelle) {
        fs::remove_all(aus);
        fs::path unten = "aus";
        // Starts at 1 because the p folder below is the last level: a depth of 1 gives
        // aus/p0/package.json, a depth of 200 gives 199 folders o and then p0.
        for (int t = 1; t < fall.tiefe; ++t) unten /= "o";
        for (int b = 0; b < fall.breite; ++b)
            ordner.Schreibe((unten / ("p" + std::to_string(b)) / "package.json").string(), "{}");
        for (bool extern_ : {false, true}) {
            SCOPED_TRACE(fall.name + (extern_ ? " fremd" : " eigen"));
            EXPECT_EXIT(packe(extern_, fall.offen), ::testing::ExitedWithCode(fall.code), fall.meldung);
        }
    }
    fs::remove_all(aus);
}

TEST_F(Paket, MacosAdHocSigniertBuendelTiefUndUebergehtKlassen) {
    auto f = Mit("osx");
    // The explicit length is four signature bytes plus the five characters of " rest". The
    // signature is that of a 64-bit Mach-O file.
    const std::string macho("\xCF\xFA\xED\xFE rest", 9);
    ordner.Schreibe("aus/Werk.app/Contents/MacOS/werk", macho);
    ordner.Schreibe("aus/lose", macho);
    // Java class files and universal Mach-O files begin with the same four bytes, so these alone
    // cannot tell them apart. The class file must be neither signed nor counted.
    ordner.Schreibe("aus/Haupt.class", std::string("\xCA\xFE\xBA\xBE", 4));
    attrappe.Programm("codesign");
    // Signing is asked for without a key, which on macOS leads to ad hoc signing, shown by the
    // identity "-" in the recorded calls.
    auto e = Eingabe("zip", true);
    auto [dateien, text] = f.SchnuerenAsync(&e, aus, paket, std::nullopt, {}, nullptr);
    // The sentence comes twice because the bundle and the loose file are signed and counted
    // separately, one of each.
    EXPECT_TRUE(text.starts_with("[Fremdbau] 1 ad hoc signiert und geprüft. [Fremdbau] 1 ad hoc signiert und geprüft."))
        << text;
    auto protokoll = attrappe.Protokoll();
    const std::string app = (aus / "Werk.app").string();
    // The line break after the path shows that the bundle itself is what gets signed. Its inner
    // program is covered by --deep and must not appear in a call of its own.
    EXPECT_NE(protokoll.find("codesign --force --deep --sign - " + app + "\n"), std::string::npos) << protokoll;
    EXPECT_NE(protokoll.find("codesign --force --sign - " + (aus / "lose").string()), std::string::npos);
    EXPECT_EQ(protokoll.find("MacOS/werk"), std::string::npos);
    EXPECT_EQ(protokoll.find(".class"), std::string::npos);
    // The listing itself knows nothing of bundles: it finds the program inside Werk.app and the
    // loose one, which makes two. Leaving out the inner one is a matter of the signing step.
    EXPECT_EQ(Fremdpaket::MachO(aus).size(), 2u);
}

TEST_F(Paket, WindowsSignierwege) {
    // The signing script of the project that has no certificate: no success.
    auto f = Mit("windows");
    ordner.Schreibe("aus/werk.exe", "MZ");
    ordner.Schreibe("aus/Orvane.Kern.dll", "MZ");
    ordner.Schreibe("aus/orvane.klein.dll", "MZ");
    // The function succeeds as a shell command but prints that there is no signature. That text
    // must count as failure, so the exit code alone is not enough to report success.
    auto skript = ordner.Schreibe("Zertifikate/dist/signieren.sh",
                                  "orvane_signiere() { echo \"$1: $# ohne Signatur\"; }\n");
    auto e = Eingabe("exe", true);
    e.Programm = "Werk";
    try {
        f.SchnuerenAsync(&e, aus, paket, skript, {}, nullptr);
        ADD_FAILURE();
    } catch (const plattform::UngueltigeOperation& fehler) {
        EXPECT_STREQ(fehler.Meldung(), "[Fremdbau] 2 Programm(e) über die Zertifikatsstelle als Werk nicht signiert – "
                                       "Hinweis des Bausteins: ohne Signatur (kein Zertifikat).");
    }
    // Now the output lacks the words about a missing signature, and the same call has to succeed.
    plattform::Datei::Ersetze(skript, std::string_view("orvane_signiere() { echo \"$1: $#\"; }\n"));
    fs::remove_all(paket);
    EXPECT_EQ(f.SchnuerenAsync(&e, aus, paket, skript, {}, nullptr).second.substr(0, 73),
              "[Fremdbau] 2 Programm(e) über die Zertifikatsstelle als Werk signiert.");
    fs::remove_all(paket);
    // Fehler() passes neither a script nor a key, so signing is wanted and nothing can do it. That
    // is an error, not an unsigned package.
    EXPECT_EQ(Fehler(f, e), "Kein Signierweg: Zertifikate/dist/signieren.sh fehlt im Repo dieses Rechners (oder signieren=nein).");

    // The own key: orvane-signieren reads the password file, never the password.
    Signierkoffer koffer;
    // The key and password files are never written in this test: the stub runs in place of the
    // signer, and what counts is which paths reach its command line. The password is set as well
    // so that its absence from the record can be checked.
    koffer.Art = "pkcs12";
    koffer.Ordner = ordner / "k";
    koffer.Pkcs12Datei = ordner / "k" / "schluessel.p12";
    koffer.Kennwort = "geheim-123";
    koffer.KennwortDatei = ordner / "k" / "kennwort";
    attrappe.Programm("orvane-signieren");
    // Naming a key in the input makes it mandatory. The last check of this test relies on that
    // when it passes no key.
    e.Schluessel = "fremdbau-1";
    fs::remove_all(paket);
    auto [dateien, text] = f.SchnuerenAsync(&e, aus, paket, std::nullopt, {}, &koffer);
    EXPECT_TRUE(text.starts_with("[Fremdbau] 2 Programm(e) mit dem eigenen Schlüssel signiert (Authenticode).")) << text;
    auto protokoll = attrappe.Protokoll();
    EXPECT_NE(protokoll.find("orvane-signieren signiere --pfx " + koffer.Pkcs12Datei->string() + " --kennwort-datei " +
                             koffer.KennwortDatei->string() + " --zeitstempel "),
              std::string::npos)
        << protokoll;
    EXPECT_EQ(protokoll.find("geheim-123"), std::string::npos);
    // With the name Werk two programs were signed; with this one all three files are listed. The
    // name therefore takes part in the choice, and its upper case still matches orvane.klein.dll.
    EXPECT_EQ(Fremdpaket::WindowsProgramme(aus, "ORVANE.KLEIN").size(), 3u);
    // A key expected but missing.
    fs::remove_all(paket);
    EXPECT_EQ(Fehler(f, e), "Der eigene Signierschlüssel fehlt im Signierschritt.");
}

TEST_F(Paket, NotarisierungUndPkg) {
    auto f = Mit("osx");
    Signierkoffer koffer;
    koffer.Art = "pkcs12";
    koffer.DeveloperId = true;
    koffer.Identitaet = "2222222222222222222222222222222222222222";
    koffer.InstallerIdentitaet = "Developer ID Installer: T (X)";
    koffer.Schluesselbund = ordner / "k" / "fremdbau.keychain-db";
    koffer.NotarDatei = ordner / "k" / "AuthKey_ABC12345.p8";
    koffer.NotarKeyId = "ABC12345";
    koffer.NotarIssuer = "00000000-0000-0000-0000-000000000000";
    // A pointer is stored, not a copy: koffer must live as long as f uses it, and the later
    // changes to DeveloperId take effect without setting it again.
    f.Koffer = &koffer;
    // The answer has progress lines before the JSON object, so the reader has to find the object
    // inside the output.
    attrappe.Antworte("xcrun", "notarytool.submit",
                      "Conducting pre-submission checks\nWaiting\n{\"id\":\"id1\",\"status\":\"Accepted\",\"message\":\"ok\"}\n");
    attrappe.Antworte("spctl", "open", "datei: accepted\nsource=Notarized Developer ID\n");
    auto datei = ordner.Schreibe("paket/werk.dmg", "dmg");
    EXPECT_EQ(f.NotarisierenAsync(datei, false, {}),
              "Notarisiert (Apple: Accepted, Vorgang id1), geheftet (stapler) und von Gatekeeper angenommen "
              "(source=Notarized Developer ID).");
    auto protokoll = attrappe.Protokoll();
    EXPECT_NE(protokoll.find("xcrun stapler staple " + datei.string()), std::string::npos);
    EXPECT_NE(protokoll.find("spctl -a -vv -t open --context context:primary-signature " + datei.string()),
              std::string::npos);

    // A rejection lists Apple's issues and the log.
    attrappe.Antworte("xcrun", "notarytool.submit", "{\"id\":\"id2\",\"status\":\"Invalid\"}", 1);
    // The second issue has no path, so it is listed as plain text without brackets.
    attrappe.Antworte("xcrun", "notarytool.log",
                      "{\"issues\":[{\"message\":\"nicht signiert\",\"path\":\"a/b\"},{\"message\":\"zwei\"}]}");
    try {
        f.NotarisierenAsync(datei, true, {});
        ADD_FAILURE();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_TRUE(std::string(e.Meldung()).starts_with(
            "Notarisierung abgelehnt (Invalid): nicht signiert (a/b); zwei.\n[Notarisierung] Protokoll von Apple:\n{"))
            << e.Meldung();
    }
    // The notary data are still complete; without a Developer ID notarising is refused all the
    // same.
    koffer.DeveloperId = false;
    EXPECT_THROW(f.NotarisierenAsync(datei, true, {}), plattform::UngueltigeOperation);

    // pkg: a failing productsign leaves no intermediate package.
    koffer.DeveloperId = true;
    ordner.Schreibe("aus/Werk.app/Contents/Info.plist", "x");
    attrappe.Programm("pkgbuild");
    attrappe.Programm("productbuild");
    attrappe.Antworte("productsign", "Developer ID Installer: T (X)", "kaputt", 1);
    // PkgAsync is called directly here, without SchnuerenAsync before it, so the test provides the
    // package folder.
    fs::create_directories(paket);
    auto e = Eingabe("pkg");
    EXPECT_THROW(f.PkgAsync(e, aus, paket / "werk-linux-x64.pkg", true, {}), plattform::UngueltigeOperation);
    // Intermediate files belong beside the package folder, not in it, and must be gone even when
    // the last step throws.
    EXPECT_FALSE(fs::exists(paket.parent_path() / "pkg-komponente.pkg"));
    EXPECT_FALSE(fs::exists(paket.parent_path() / "pkg-roh.pkg"));
    // The stub for productsign still answers with failure, so success here shows that the unsigned
    // path does not depend on it.
    EXPECT_EQ(f.PkgAsync(e, aus, paket / "werk-linux-x64.pkg", false, {}), "pkg (Werk.app nach /Applications).");
}

TEST(Fremdpaket, KennungenUndAntworten) {
    // The space, the umlaut and the second space each give one hyphen. The umlaut takes two bytes
    // in UTF-8, so replacement goes by character, not by byte.
    EXPECT_EQ(Fremdpaket::PkgKennung("Mein Ä Tool"), "org.orvane.fremdbau.mein---tool");
    // The object spreads over several lines after a progress line, so taking the last line alone
    // would not find it.
    const std::string block = "Fortschritt\n{\n  \"id\": \"x\",\n  \"status\": \"In Progress\"\n}\n";
    EXPECT_EQ(Fremdpaket::NotarAntwort(&block), std::make_pair(std::optional<std::string>("x"),
                                                               std::optional<std::string>("In Progress")));
    EXPECT_EQ(Fremdpaket::NotarAntwort(nullptr), std::make_pair(std::optional<std::string>(), std::optional<std::string>()));
    EXPECT_EQ(Fremdpaket::NotarFehler("notarytool endete mit -1", "kein Netz"),
              "Notarisierung abgelehnt (notarytool endete mit -1).\n[Notarisierung] Protokoll von Apple:\nkein Netz");
    // Options come before the file because codesign reads the paths last. A named keychain adds
    // --keychain, which the ad hoc calls above do not have.
    EXPECT_EQ(Fremdpaket::CodesignArgumente("I", "K", false, std::nullopt, false, true, "f"),
              (std::vector<std::string>{"--force", "--options", "runtime", "--timestamp=none", "--sign", "I",
                                        "--keychain", "K", "f"}));
}

}  // namespace
}  // namespace orvane::helfer
