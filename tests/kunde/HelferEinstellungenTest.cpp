/*
 * Writes settings files into a temporary folder, reads them with HelferEinstellungen::Lies and
 * compares the values, the messages, the exception types and the permission bits left on disk.
 * GoogleTest builds a new fixture for each test, so no test sees a file of another. Tests about
 * single options go through Mit, which adds keys to a valid minimal file; tests about refusals and
 * permissions write the whole file themselves. The permission tests set owner, group and mode
 * before the read, since Lies itself may narrow the mode as a side effect.
 */
#include "kunde/HelferEinstellungen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "modell/bau/Bauvorschrift.h"
#include "plattform/Fehler.h"
#include "plattform/Ordner.h"
#include "tests/attrappen/Rechtebestand.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/ZweitesKonto.h"

namespace orvane::kunde {
namespace {

using attrappen::TempOrdner;

// The expected computer name is asked for at run time, so the comparisons with RechnerName hold on
// whatever machine runs the suite.
std::string Maschine() {
    // With the buffer zeroed and at most 255 bytes handed over, the last byte stays 0 even if
    // gethostname cuts a long name without terminating it.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

class HelferEinstellungenTest : public ::testing::Test {
protected:
    HelferEinstellungen Mit(std::string_view mehr) const {
        return HelferEinstellungen::Lies(
            ordner.Schreibe("steuerhof.json", R"({"dienst":"https://d.example","schluessel":"k")" + std::string(mehr) + "}"));
    }
    TempOrdner ordner;
};

TEST_F(HelferEinstellungenTest, RefusedFilesGiveTheirMessages) {
    const auto pfad = (ordner / "steuerhof.json").string();
    const std::string dienstText = pfad + ": \"dienst\" muss eine http(s)-Adresse sein.";
    struct Fall {
        const char* inhalt;  // nullptr: no file
        // Empty where the JSON reader's own error is expected; its wording is then not compared.
        std::string meldung;
    };
    const Fall faelle[] = {
        {nullptr, "Einstellungen fehlen: " + pfad + " (siehe Steuerhof/docs/betrieb.md)"},
        {"null", pfad + " ist leer."},
        {" \xEF\xBB\xBFnull", ""},  // a byte-order mark counts only at the very start
        {"\xEF\xBB\xBFnull", pfad + " ist leer."},
        {R"({"dienst":"ftp://x","schluessel":"k"})", dienstText},
        {R"({"dienst":"d.example/api","schluessel":"k"})", dienstText},
        {R"({"dienst":"https://","schluessel":"k"})", dienstText},
        // Addresses the service client would refuse: a port that is no number, an open bracket.
        {R"({"dienst":"http://d.example:abc","schluessel":"k"})", dienstText},
        {R"({"dienst":"http://[::1","schluessel":"k"})", dienstText},
        {R"({"Dienst":"https://d.example","schluessel":"k"})", dienstText},
        {R"({"schluessel":"k"})", dienstText},
        {R"({"dienst":null,"schluessel":"k"})", dienstText},
        {R"({"dienst":"https://d.example"})", pfad + ": \"schluessel\" fehlt."},
        {R"({"dienst":"https://d.example","schluessel":" \t"})", pfad + ": \"schluessel\" fehlt."},
    };
    for (const auto& fall : faelle) {
        // Without this the nullptr row could find a file, and a row would start from what the one
        // before it left.
        std::filesystem::remove(pfad);
        if (fall.inhalt) ordner.Schreibe("steuerhof.json", fall.inhalt);
        try {
            HelferEinstellungen::Lies(pfad);
            // Reached only if Lies returned; without it a file that is wrongly accepted would pass
            // unnoticed.
            ADD_FAILURE() << (fall.inhalt ? fall.inhalt : "(keine Datei)");
        } catch (const plattform::JsonFehler& f) {
            // Fits just the row with the empty meldung. In any other row a JsonFehler fails here
            // and prints the reader's text.
            EXPECT_EQ(fall.meldung, "") << f.what();
        } catch (const plattform::Fehler& f) {
            EXPECT_EQ(f.what(), fall.meldung) << (fall.inhalt ? fall.inhalt : "(keine Datei)");
        }
    }
    // The missing file is an I/O error, the rest invalid data.
    std::filesystem::remove(pfad);
    EXPECT_THROW(HelferEinstellungen::Lies(pfad), plattform::EinAusgabeFehler);
    ordner.Schreibe("steuerhof.json", "null");
    EXPECT_THROW(HelferEinstellungen::Lies(pfad), plattform::UngueltigeDaten);
}

TEST_F(HelferEinstellungenTest, AFileOthersMayReadIsNarrowedOneTheyMayChangeIsRefused) {
    // Written by hand under umask 022, the file with the service's key is 0644.
    const auto pfad = ordner.Schreibe("steuerhof.json", R"({"dienst":"https://d.example","schluessel":"k"})");
    // The mode is set outright, so the case does not depend on the umask the suite runs under.
    ASSERT_EQ(::chmod(pfad.c_str(), 0644), 0);
    ::testing::internal::CaptureStderr();
    // Narrowing is a side effect of a read that still succeeds: the value comes back, the notice
    // goes to stderr and the mode on disk changes.
    EXPECT_EQ(HelferEinstellungen::Lies(pfad).Schluessel, "k");
    const auto zeilen = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(zeilen, pfad.string() + " war für andere Konten lesbar; jetzt liest es nur noch dieses (0600).\n");
    EXPECT_EQ(attrappen::Rechtebestand::Modus(pfad), 0600u);
    ::testing::internal::CaptureStderr();
    // The second read finds 0600 already and has nothing to report, so the notice does not repeat
    // with each start.
    HelferEinstellungen::Lies(pfad);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // Written by hand under umask 002 with the user's private group it is 0664: nobody else's
    // either, so narrowed and read; the line names group write as the reason.
    ASSERT_EQ(::chown(pfad.c_str(), ::geteuid(), attrappen::ZweitesKonto::LeereGruppe()), 0);
    // 0664 is 0644 plus the group's write bit 0020, so the notice has to give both reasons,
    // readable by others and writable by the group.
    ASSERT_EQ(::chmod(pfad.c_str(), 0664), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(HelferEinstellungen::Lies(pfad).Schluessel, "k");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              pfad.string() +
                  " war für andere Konten lesbar und für seine Gruppe schreibbar; jetzt liest und ändert es nur noch "
                  "dieses (0600).\n");
    EXPECT_EQ(attrappen::Rechtebestand::Modus(pfad), 0600u);

    // One that a group with another account may change is not read, nor one of a group whose
    // holders the account database does not list (a directory's shared primary group), nor one
    // of a gid no group has: it names the file and the mend.
    const auto andere = attrappen::ZweitesKonto::GruppeMitAnderen();
    // The skip leaves the test at this point; the narrowing checks above have already run by then.
    if (!andere) GTEST_SKIP() << "Kein Konto außer root in der Benutzerdatenbank.";
    for (const gid_t gruppe : attrappen::ZweitesKonto::OffeneGruppen()) {
        // The checks in the loop are the same for each group, so the trace is what tells which gid
        // failed.
        SCOPED_TRACE(gruppe);
        ASSERT_EQ(::chown(pfad.c_str(), ::geteuid(), gruppe), 0);
        // The successful read above left the file at 0600; group write has to be back before the
        // refusal can be tested.
        ASSERT_EQ(::chmod(pfad.c_str(), 0664), 0);
        try {
            HelferEinstellungen::Lies(pfad);
            ADD_FAILURE() << "read";
        } catch (const plattform::EinAusgabeFehler& f) {
            // Only the quoted path and the chmod command are looked for, which leaves the rest of
            // the sentence free to differ between the groups.
            EXPECT_NE(std::string(f.what()).find("„" + pfad.string() + "“"), std::string::npos) << f.what();
            EXPECT_NE(std::string(f.what()).find("chmod 600 '" + pfad.string() + "'"), std::string::npos) << f.what();
        }
        // A refusal must not narrow the file. At 0600 the next read would accept it, although
        // another account may have changed its content before.
        EXPECT_EQ(attrappen::Rechtebestand::Modus(pfad), 0664u);
    }
}

// The folder that holds the file passes the same rule: made by hand under umask 002 (0775) with
// the user's private group it is narrowed; with a group others are in it is refused, naming the
// file, the folder and the mend. An open that fails for another reason than absence is refused
// too, not taken for a missing file.
TEST_F(HelferEinstellungenTest, TheSettingsFolderPassesTheSameRule) {
    const auto einstellungen = ordner / "Steuerhof";
    const auto pfad = ordner.Schreibe("Steuerhof/steuerhof.json", R"({"dienst":"https://d.example","schluessel":"k"})");
    // The file itself is beyond objection, so a refusal below can only come from the folder.
    ASSERT_EQ(::chmod(pfad.c_str(), 0600), 0);
    for (const gid_t gruppe : attrappen::ZweitesKonto::OffeneGruppen()) {
        SCOPED_TRACE(gruppe);
        ASSERT_EQ(::chown(einstellungen.c_str(), ::geteuid(), gruppe), 0);
        ASSERT_EQ(::chmod(einstellungen.c_str(), 0775), 0);
        try {
            HelferEinstellungen::Lies(pfad);
            ADD_FAILURE() << "read";
        } catch (const plattform::EinAusgabeFehler& f) {
            // The message is compared whole because it reads the same for each of these groups.
            // The mend takes only write rights away: go-w turns 0775 into 0755.
            EXPECT_EQ(std::string(f.what()), "Die Datei „" + pfad.string() + "“ wird nicht benutzt: „" +
                                                 einstellungen.string() +
                                                 "“ dürfen auch Gruppe oder andere ändern (Rechte 0775). Abhilfe: "
                                                 "chmod go-w '" +
                                                 einstellungen.string() + "'");
        }
        EXPECT_EQ(attrappen::Rechtebestand::Modus(einstellungen), 0775u);
    }
    // The mode is still the 0775 of the loop and only the group changes, so the group alone
    // decides between refusing and narrowing.
    ASSERT_EQ(::chown(einstellungen.c_str(), ::geteuid(), attrappen::ZweitesKonto::LeereGruppe()), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(HelferEinstellungen::Lies(pfad).Schluessel, "k");
    // A folder loses just the group's write bit, 0775 to 0755, and stays readable for others,
    // whereas the file itself goes down to 0600.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              einstellungen.string() +
                  " war für seine Gruppe schreibbar (Rechte 0775); jetzt ändert ihn nur noch dieses Konto (0755).\n");
    EXPECT_EQ(attrappen::Rechtebestand::Modus(einstellungen), 0755u);

    // A link that leads to itself cannot be opened: that is no missing file.
    const auto schleife = einstellungen / "schleife.json";
    // The relative target is resolved beside the link and so is the link itself. Opening it fails
    // with ELOOP, not with ENOENT.
    std::filesystem::create_symlink("schleife.json", schleife);
    try {
        HelferEinstellungen::Lies(schleife);
        ADD_FAILURE() << "read";
    } catch (const plattform::EinAusgabeFehler& f) {
        // A missing file raises EinAusgabeFehler as well, so only the text tells the two cases
        // apart.
        EXPECT_EQ(std::string(f.what()).find("Einstellungen fehlen"), std::string::npos) << f.what();
        EXPECT_NE(std::string(f.what()).find("„" + schleife.string() + "“ lässt sich nicht öffnen"), std::string::npos)
            << f.what();
    }
}

// "--einstellungen /srv/c/steuerhof.json" with /srv/c root's 0711, which the operator may pass
// through but not list: the file is read. A settings file that is a link into another account's
// folder open to all is not.
TEST_F(HelferEinstellungenTest, AFileInRootsPassThroughFolderIsReadOneBehindALinkToAnOpenFolderIsNot) {
    if (auto grund = attrappen::ZweitesKonto::Hindernis(); !grund.empty()) GTEST_SKIP() << grund;
    // The temporary folder lies on the path too: without the x bit for others the second account
    // could not get as far as srv/c.
    ASSERT_EQ(::chmod(ordner.Pfad().c_str(), 0711), 0);
    const auto pfad = ordner.Schreibe("srv/c/steuerhof.json", R"({"dienst":"https://d.example","schluessel":"k"})");
    for (const auto& p : {pfad.parent_path().parent_path(), pfad.parent_path()}) ASSERT_EQ(::chmod(p.c_str(), 0711), 0);
    // The file belongs to the account that reads it while the folders above do not, as with an
    // operator's file in a folder of root's.
    ASSERT_EQ(::chown(pfad.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    ASSERT_EQ(::chmod(pfad.c_str(), 0600), 0);
    // The lambda answers with a number: 0 for the expected key, 2 for a different one, so that a
    // wrong value also fails the comparison.
    EXPECT_EQ(attrappen::ZweitesKonto::Laufe([&] { return HelferEinstellungen::Lies(pfad).Schluessel == "k" ? 0 : 2; }), 0);

    const auto offen = ordner / "offen";
    std::filesystem::create_directory(offen);
    ASSERT_EQ(::chown(offen.c_str(), attrappen::ZweitesKonto::Uid(), attrappen::ZweitesKonto::Gid()), 0);
    ASSERT_EQ(::chmod(offen.c_str(), 0777), 0);
    const auto ziel = ordner.Schreibe("offen/steuerhof.json", R"({"dienst":"https://x.example","schluessel":"x"})");
    // With the target at 0600 the file gives no ground for refusal; what remains is the 0777
    // folder it lies in.
    ASSERT_EQ(::chmod(ziel.c_str(), 0600), 0);
    const auto verweis = ordner / "einst.json";
    std::filesystem::create_symlink(ziel, verweis);
    // The link stands in a folder that only its owner may change, so judging the link's own place
    // would let this through. The folder of the target has to be judged.
    EXPECT_THROW(HelferEinstellungen::Lies(verweis), plattform::EinAusgabeFehler);
}

TEST_F(HelferEinstellungenTest, MalformedFilesRaiseTheJsonReadersError) {
    // The first four are broken syntax: empty, cut off, a trailing comma, a comment. The last two
    // are valid JSON of the wrong type, a port as text and repos as a list, and raise the same
    // error.
    for (const char* inhalt : {"", "{", R"({"dienst":"https://d","schluessel":"k",})",
                               "{\"dienst\":\"https://d\", // Kommentar\n\"schluessel\":\"k\"}",
                               R"({"dienst":"https://d","schluessel":"k","port":"47811"})",
                               R"({"dienst":"https://d","schluessel":"k","repos":["a"]})"}) {
        ordner.Schreibe("steuerhof.json", inhalt);
        EXPECT_THROW(HelferEinstellungen::Lies(ordner / "steuerhof.json"), plattform::JsonFehler) << inhalt;
    }
}

// The reader's own message quotes what it read last; after a broken key string that is the key.
TEST_F(HelferEinstellungenTest, ASyntaxErrorNamesThePlaceNeverTheKey) {
    const std::string kanarie = "KANARIE-4f1c9d2e7b";
    struct Fall {
        std::string Inhalt, Stelle;
    };
    // The column counts bytes from 1 and names the one where reading stopped. In the first row the
    // second line has 14 characters up to the value and 18 of the canary, so the raw line break is
    // column 33. In the one-line rows the value starts after 36, so the tab is 36 + 18 + 1 = 55.
    // The bad escape and the broken UTF-8 sequence show only at their second byte, 56. Without a
    // closing quote the brace belongs to the string and is the last byte, 55.
    const std::vector<Fall> faelle = {
        {"{\"dienst\":\"https://d\",\n\"schluessel\":\"" + kanarie + "\nrest\"}", "Zeile 2, Spalte 33"},
        {"{\"dienst\":\"https://d\",\"schluessel\":\"" + kanarie + "\trest\"}", "Zeile 1, Spalte 55"},
        {"{\"dienst\":\"https://d\",\"schluessel\":\"" + kanarie + "\\q\"}", "Zeile 1, Spalte 56"},
        {"{\"dienst\":\"https://d\",\"schluessel\":\"" + kanarie + "\xC3\x28\"}", "Zeile 1, Spalte 56"},
        {"{\"dienst\":\"https://d\",\"schluessel\":\"" + kanarie + "}", "Zeile 1, Spalte 55"},
    };
    for (const auto& fall : faelle) {
        const auto datei = ordner.Schreibe("steuerhof.json", fall.Inhalt);
        try {
            HelferEinstellungen::Lies(datei);
            ADD_FAILURE() << fall.Inhalt;
        } catch (const plattform::JsonFehler& f) {
            const std::string text = f.what();
            // Searching for the first part of the canary alone also catches a message that quotes
            // the key cut short.
            EXPECT_EQ(text.find("KANARIE"), std::string::npos) << text;
            EXPECT_EQ(text, datei.string() + ": kein gültiges JSON (" + fall.Stelle + ").");
        }
    }
}

TEST_F(HelferEinstellungenTest, MinimalFileTakesTheDefaults) {
    const auto e = Mit("");
    EXPECT_EQ(e.Dienst, "https://d.example");
    EXPECT_EQ(e.Schluessel, "k");
    EXPECT_EQ(e.Port, 47811);
    EXPECT_EQ(e.RechteModus, "auto");
    // The fields stay empty when the file leaves a key out. The defaults come from the methods
    // below, so RechnerName and SpiegeltFremd give an answer where Rechner and FremdSpiegel hold
    // none.
    EXPECT_FALSE(e.Rechner);
    EXPECT_FALSE(e.Repos);
    EXPECT_FALSE(e.Bauen);
    EXPECT_FALSE(e.Anschluesse);
    EXPECT_FALSE(e.Werkzeuge);
    EXPECT_FALSE(e.FremdSpiegel);
    EXPECT_EQ(e.RechnerName(), Maschine());
    EXPECT_TRUE(e.SpiegeltFremd());
    EXPECT_FALSE(e.BautFremd());
    EXPECT_FALSE(e.DarfBauen("web"));
    EXPECT_FALSE(e.DarfBauen(""));
    // Upper-case schemes are fine; each read sees the file as it is now.
    EXPECT_EQ(HelferEinstellungen::Lies(ordner.Schreibe("steuerhof.json", R"({"dienst":"HTTP://D:8080/x","schluessel":"k"})"))
                  .Dienst,
              "HTTP://D:8080/x");
}

TEST_F(HelferEinstellungenTest, ReadsEveryKey) {
    // An unknown key is passed over, not refused. In fremd_isoliert the blank entry and the
    // differently spelled "Docker" do no harm beside the two that count.
    const auto e = Mit(R"(,"rechner":"pc1","repos":{"orvane/app":"/src/app"},"claude":"/bin/claude","port":5000,
        "rechte_modus":"frei","bauen":["web*"],"geheimnisorte":{"ssh":"/home/u/.ssh"},"cowork":"gespraeche/team",
        "anschluesse":{"lokal":{"art":"openai","adresse":"http://127.0.0.1:1","schluessel_datei":"/k"}},
        "werkzeuge":{"automatisch":true},"reinigen_wurzeln":["/w1","/w2"],"ablage":"/ablage",
        "fremd_isoliert":"docker, ,macos,Docker","fremd_abbilder":{"npm":"node:22"},"fremd_spiegel":false,
        "unbekannt":{"x":1})");
    EXPECT_EQ(e.RechnerName(), "pc1");
    EXPECT_EQ(e.Repos->at("orvane/app"), "/src/app");
    EXPECT_EQ(e.Claude, "/bin/claude");
    EXPECT_EQ(e.Port, 5000);
    EXPECT_EQ(e.RechteModus, "frei");
    EXPECT_EQ(e.GeheimnisOrte->at("ssh"), "/home/u/.ssh");
    EXPECT_EQ(e.Cowork, "gespraeche/team");
    const auto& lokal = e.Anschluesse->at("lokal");
    EXPECT_EQ(lokal, (Anschluss{.Art = "openai", .Adresse = "http://127.0.0.1:1", .SchluesselDatei = "/k"}));
    // The file names only automatisch; Modus is filled with its default inside the nested object.
    EXPECT_EQ(*e.Werkzeuge, (WerkzeugEinstellung{.Modus = "benutzer", .Automatisch = true}));
    EXPECT_EQ(*e.ReinigenWurzeln, (std::vector<std::string>{"/w1", "/w2"}));
    EXPECT_EQ(e.Ablage, "/ablage");
    EXPECT_EQ(e.FremdAbbilder->at("npm"), "node:22");
    EXPECT_TRUE(e.BautFremdIsoliert());
    EXPECT_TRUE(e.BautFremdMacos());
    EXPECT_TRUE(e.BautFremd());
    // An explicit false wins over the default, which is true.
    EXPECT_FALSE(e.SpiegeltFremd());
}

TEST_F(HelferEinstellungenTest, ComputedAnswers) {
    // A name that is blank or empty counts as none and falls back to the host name.
    EXPECT_EQ(Mit(R"(,"rechner":"  ")").RechnerName(), Maschine());
    EXPECT_EQ(Mit(R"(,"rechner":"")").RechnerName(), Maschine());
    EXPECT_TRUE(Mit(R"(,"fremd_spiegel":true)").SpiegeltFremd());
    // A null is treated like an absent key, so the default true applies.
    EXPECT_TRUE(Mit(R"(,"fremd_spiegel":null)").SpiegeltFremd());
    // BautFremd holds if either way is allowed: with "macos" alone the isolated way is off and the
    // answer is still true.
    const auto nurMac = Mit(R"(,"fremd_isoliert":"macos")");
    EXPECT_FALSE(nurMac.BautFremdIsoliert());
    EXPECT_TRUE(nurMac.BautFremd());
    // Entries are compared case-sensitively, so this list allows nothing.
    EXPECT_FALSE(Mit(R"(,"fremd_isoliert":"DOCKER")").BautFremd());
}

TEST_F(HelferEinstellungenTest, BuildPermission) {
    struct Fall {
        // Raw JSON spliced in as the value of "bauen", so that wrong types can be tried too.
        const char* bauen;
        std::vector<std::string> erlaubt;
        std::vector<std::string> verboten;
    };
    // Only the exact string "alle" allows everything, the empty name included. Any other string, a
    // boolean, a number, null or an object allows nothing, yet raises no error. In a list a
    // trailing star matches by prefix, so "web*" takes "web" and "web-app" but not "we" or "Web".
    // A star on its own allows nothing, and entries that are not strings are skipped while "x"
    // beside them still counts.
    const Fall faelle[] = {
        {R"("alle")", {"web", "x", ""}, {}},
        {R"("Alle")", {}, {"web", "Alle"}},
        {"true", {}, {"web", "true"}},
        {"null", {}, {"web"}},
        {"5", {}, {"5"}},
        {R"({"web":true})", {}, {"web"}},
        {R"(["web*"])", {"web", "web-app"}, {"Web", "we", "*"}},
        {R"(["*"])", {}, {"web", "*", ""}},
        {R"(["*", 5, "x", null, ["y"]])", {"x"}, {"y", "5", "web"}},
        {R"(["web"])", {"web"}, {"web-app", "WEB"}},
        {"[]", {}, {"web"}},
    };
    for (const auto& fall : faelle) {
        const auto e = Mit(std::string(R"(,"bauen":)") + fall.bauen);
        for (const auto& name : fall.erlaubt) EXPECT_TRUE(e.DarfBauen(name)) << fall.bauen << " " << name;
        for (const auto& name : fall.verboten) EXPECT_FALSE(e.DarfBauen(name)) << fall.bauen << " " << name;
    }

    const auto e = Mit(R"(,"bauen":["web*","linux-test"])");
    auto vorschrift = modell::Bauvorschrift{.Name = "release"};
    EXPECT_FALSE(e.DarfBauen(vorschrift));
    // One permitted name is enough: "release" and "mac" match nothing in the list, "linux-test"
    // does.
    vorschrift.FreigabeWie = modell::TexteVon({"mac", "linux-test"});
    EXPECT_TRUE(e.DarfBauen(vorschrift));
    EXPECT_TRUE(e.DarfBauen(modell::Bauvorschrift{.Name = "web-ui"}));
}

TEST_F(HelferEinstellungenTest, PrintedFormHidesTheKey) {
    // Mit has already written "schluessel":"k", and the later duplicate counts. Were it the first,
    // both objects compared at the end would hold "k" and be equal.
    const auto e = Mit(R"(,"schluessel":"geheim-123","rechner":"pc1")");
    const auto text = modell::Gedruckt(e);
    EXPECT_EQ(text.find("geheim-123"), std::string::npos);
    EXPECT_TRUE(text.starts_with("HelferEinstellungen { Dienst = https://d.example, Schluessel = ***, Rechner = pc1,"))
        << text;
    // The computed answers follow the stored fields, so the printed form shows what applies and
    // not just what the file said.
    EXPECT_TRUE(text.ends_with("RechnerName = pc1, BautFremdIsoliert = False, BautFremdMacos = False, BautFremd = False, "
                               "SpiegeltFremd = True }"))
        << text;
    EXPECT_EQ(e, Mit(R"(,"schluessel":"geheim-123","rechner":"pc1")"));
    // Equality does look at the key: two settings that print alike still differ, so a changed key
    // can be noticed.
    EXPECT_NE(e, Mit(R"(,"schluessel":"geheim-124","rechner":"pc1")"));
}

TEST_F(HelferEinstellungenTest, FolderFollowsTheApplicationDataFolder) {
    // The redirection is a named object that lives to the end of the test, so it is in force when
    // Ordner() is asked.
    plattform::Ordner::Umlenkung umlenkung({.Anwendungsdaten = ordner / "konfig"});
    EXPECT_EQ(HelferEinstellungen::Ordner(), ordner / "konfig" / "Orvane" / "Steuerhof");
}

}  // namespace
}  // namespace orvane::kunde
