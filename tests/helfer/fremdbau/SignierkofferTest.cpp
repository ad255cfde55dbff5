/*
 * Takes signing keys through their whole life: opened into a private case directory, used, and
 * destroyed again. The fixture makes fresh key material in a temporary folder, a test hands it to
 * OeffnenAsync, checks the returned object and the files beside it, and then calls VernichtenAsync
 * and looks for leftovers. The Linux tests run the real gpg and openssl, while the macOS test
 * answers for the security tool from a script, so it needs no Mac. The remaining tests feed tool
 * output straight into the static parsers and try the cleanup of earlier runs.
 */
#include "helfer/fremdbau/Signierkoffer.h"

#include "helfer/fremdbau/Fremdpaket.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "plattform/ProzessListe.h"
#include "plattform/Text.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Werkzeugattrappe.h"

namespace orvane::helfer {
namespace {

namespace fs = std::filesystem;

// Runs the first word with the rest as its arguments, so the list must not be empty. A non-zero
// exit code throws, which fails the calling test; a call can therefore serve as a check without an
// expectation around it.
std::string laufe(std::vector<std::string> argumente, std::map<std::string, std::optional<std::string>> umgebung = {}) {
    auto programm = argumente.front();
    argumente.erase(argumente.begin());
    auto e = plattform::Prozess::Laufe({.Programm = programm, .Argumente = argumente, .Umgebung = std::move(umgebung)});
    if (e.Code != 0) throw std::runtime_error(programm + ": " + e.Fehler);
    return e.Ausgabe;
}

// Callers pass named vectors that live to the end of the test, so the result stays usable even if
// it only refers to their bytes.
plattform::ByteSicht sicht(const std::vector<std::uint8_t>& v) { return v; }

// `fall` lies two levels below the temporary folder and neither level is created here, so the
// tests can see with which modes both appear and that they go away again. `ordner` has to be
// declared first because `fall` is initialised from it.
struct Koffer : ::testing::Test {
    attrappen::TempOrdner ordner;
    fs::path fall = ordner / "koffer" / "7";
    std::shared_ptr<const BauStarter> starter = std::make_shared<BauStarter>();
    attrappen::Werkzeugattrappe attrappe;
    Signierkoffer::Finder echt = [](std::string_view n) { return std::string(n); };

    // lstat reports on a link itself instead of its target. For a missing path the zeroed struct
    // gives mode 0, which fails every comparison with 0600 or 0700.
    static unsigned modus(const fs::path& p) {
        struct stat info {};
        ::lstat(p.c_str(), &info);
        return info.st_mode & 0777;
    }

    // A key pair made by gpg itself; the home is short so that the agent's socket path fits.
    std::pair<std::vector<std::uint8_t>, std::string> GpgSchluessel(bool geheim) {
        const fs::path heim = ordner / "gh";
        // The directory is created under the current umask and then narrowed to 0700, because gpg
        // complains about a home that others can enter.
        fs::create_directories(heim);
        ::chmod(heim.c_str(), 0700);
        // Batch mode and loopback pinentry make gpg take the passphrase from the command line; a
        // prompt would hang an unattended run.
        const std::vector<std::string> basis{"gpg", "--homedir", heim.string(), "--batch", "--pinentry-mode", "loopback",
                                             "--passphrase", ""};
        auto mit = [&](std::vector<std::string> rest) {
            auto a = basis;
            a.insert(a.end(), rest.begin(), rest.end());
            return laufe(a);
        };
        mit({"--quick-gen-key", "Test Signierer <test@example.org>", "ed25519", "sign", "never"});
        auto liste = mit({"--with-colons", "--fingerprint", "--list-secret-keys"});
        auto [nutzer, fpr] = Signierkoffer::GpgBeschreibung(liste);
        // With `geheim` false only the public half leaves the home, which is the input for the
        // refusal test.
        auto export_ = mit({"--armor", geheim ? "--export-secret-keys" : "--export"});
        // gpg starts an agent for this home that would otherwise keep running after the test's
        // folder is gone.
        laufe({"gpgconf", "--homedir", heim.string(), "--kill", "all"});
        return {std::vector<std::uint8_t>(export_.begin(), export_.end()), fpr};
    }

    // A PKCS#12 file made by openssl with the password.
    std::vector<std::uint8_t> Pkcs12(const std::string& kennwort) {
        // -nodes leaves the private key unencrypted, so the export below can read it without
        // asking. c.pem stays in the folder, where a test takes its expected fingerprint from.
        laufe({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", (ordner / "k.pem").string(), "-out",
               (ordner / "c.pem").string(), "-subj", "/CN=Test Signierer", "-days", "2"});
        laufe({"openssl", "pkcs12", "-export", "-inkey", (ordner / "k.pem").string(), "-in", (ordner / "c.pem").string(),
               "-out", (ordner / "s.p12").string(), "-passout", "pass:" + kennwort});
        return plattform::Datei::LiesBytes(ordner / "s.p12");
    }

    // An agent counts only when the given home appears in its command line, so one that the user
    // runs for another home does not disturb the result.
    bool agentLebt(const fs::path& heim) {
        for (const auto& p : plattform::ProzessListe::NachName("gpg-agent"))
            for (const auto& a : p.Befehlszeile)
                if (a.find(heim.string()) != std::string::npos) return true;
        return false;
    }
};

TEST_F(Koffer, GpgSchluesselOeffnetMitGpgsFingerabdruckUndVergehtSpurlos) {
    auto [daten, fpr] = GpgSchluessel(true);
    modell::Signierschluessel s("gpg", sicht(daten), std::nullopt, std::nullopt);
    auto k = Signierkoffer::OeffnenAsync(&s, fall, "linux", starter, echt, {});
    EXPECT_EQ(k->Fingerabdruck, fpr);
    EXPECT_EQ(k->Inhaber, "Test Signierer <test@example.org>");
    // The exported key text is already gone while the case is still open.
    EXPECT_FALSE(fs::exists(fall / "schluessel.asc"));
    EXPECT_EQ(modus(fall), 0700u);
    EXPECT_EQ(modus(fall.parent_path()), 0700u);
    // The package gets a detached signature per file, made with the case's home.
    ordner.Schreibe("aus/a.txt", "inhalt");
    Fremdpaket f(starter, echt, "linux");
    modell::FremdbauEingabe e{.Ziel = "linux-x64", .Form = "zip", .Name = "werk", .Schluessel = "fremdbau-1"};
    // The key case is lent as a raw pointer; `k` keeps ownership and is still needed for
    // VernichtenAsync below.
    auto [dateien, text] = f.SchnuerenAsync(&e, ordner / "aus", ordner / "paket", std::nullopt, {}, k.get());
    EXPECT_EQ(dateien, (std::vector<std::string>{"werk-linux-x64.zip", "werk-linux-x64.zip.asc"}));
    EXPECT_TRUE(text.ends_with(" [Fremdbau] 1 GPG-Signatur(en) (.asc) mit dem eigenen Schlüssel.")) << text;
    EXPECT_EQ(k->VernichtenAsync(), std::nullopt);
    EXPECT_FALSE(fs::exists(fall));
    EXPECT_FALSE(fs::exists(fall.parent_path()));
    // The home inside the case no longer exists at this point, so only the command lines of
    // running agents can show a survivor.
    EXPECT_FALSE(agentLebt(fall / "g"));
    // The case's keyring is destroyed, so the signature is checked against the home that generated
    // the key. laufe throws if gpg rejects it.
    laufe({"gpg", "--homedir", (ordner / "gh").string(), "--batch", "--verify",
           (ordner / "paket/werk-linux-x64.zip.asc").string(), (ordner / "paket/werk-linux-x64.zip").string()});
    laufe({"gpgconf", "--homedir", (ordner / "gh").string(), "--kill", "all"});
}

TEST_F(Koffer, OeffentlicherGpgSchluesselAlleinGenuegtNicht) {
    auto [daten, fpr] = GpgSchluessel(false);
    modell::Signierschluessel s("gpg", sicht(daten), std::nullopt, std::nullopt);
    try {
        Signierkoffer::OeffnenAsync(&s, fall, "linux", starter, echt, {});
        // Reached only when opening did not throw; it records the failure without leaving the
        // test.
        ADD_FAILURE();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.Meldung(), "Im GPG-Schlüssel steckt kein geheimer Schlüssel.");
    }
    // A failed opening returns no object on which VernichtenAsync could be called, so it has to
    // clear the directory itself.
    EXPECT_FALSE(fs::exists(fall));
}

TEST_F(Koffer, Pkcs12AufLinuxOhneSchluesselbund) {
    // The blank and the quotes would show up any place where the password is split or quoted
    // wrongly.
    const std::string kennwort = "ein \"Kennwort\"";
    auto daten = Pkcs12(kennwort);
    modell::Signierschluessel s("pkcs12", sicht(daten), kennwort, std::nullopt);
    auto k = Signierkoffer::OeffnenAsync(&s, fall, "linux", starter, echt, {});
    auto openssl = laufe({"openssl", "x509", "-in", (ordner / "c.pem").string(), "-noout", "-fingerprint", "-sha256"});
    std::string erwartet;
    // Cutting after the equals sign must come first, because the label before it contains hex
    // letters too. The filter then drops colons and the line end: "=AB:0F" becomes "AB0F".
    for (char c : openssl.substr(openssl.find('=') + 1))
        if (std::isxdigit(static_cast<unsigned char>(c))) erwartet += c;
    EXPECT_EQ(k->Fingerabdruck, erwartet);
    EXPECT_EQ(k->Schluesselbund, std::nullopt);
    EXPECT_EQ(k->Identitaet, std::nullopt);
    EXPECT_TRUE(k->Vertraut);
    EXPECT_EQ(modus(fall / "schluessel.p12"), 0600u);
    EXPECT_EQ(modus(fall / "kennwort"), 0600u);
    // The file holds exactly the password, without a line end that a reader could take as part of
    // it.
    EXPECT_EQ(plattform::Datei::LiesText(fall / "kennwort"), kennwort);

    auto nuget = k->PfxFuerNuget();
    EXPECT_EQ(nuget, fall / "nuget.p12");
    EXPECT_EQ(modus(nuget), 0600u);
    // openssl opens the NuGet copy independently of the original password; laufe throws if it
    // cannot.
    laufe({"openssl", "pkcs12", "-in", nuget.string(), "-passin", "pass:", "-nodes", "-out", (ordner / "aus.pem").string()});
    EXPECT_NE(plattform::Datei::LiesText(ordner / "aus.pem").find("PRIVATE KEY"), std::string::npos);
    EXPECT_EQ(k->Maske(std::string("x ") + kennwort + " y"), "x *** y");
    EXPECT_EQ(k->VernichtenAsync(), std::nullopt);
    EXPECT_FALSE(fs::exists(fall));
}

TEST_F(Koffer, MacosSchluesselbundBekommtKennwoerterNurUeberDieEingabe) {
    const std::string kennwort = "a b\"c";
    auto daten = Pkcs12(kennwort);
    // The installer identity comes first and the application identity twice, so the choice has to
    // go by name and cope with a repeated entry.
    attrappe.Antworte("security", "find-identity",
                      "  1) 1111111111111111111111111111111111111111 \"Developer ID Installer: T (X)\"\n"
                      "  2) 2222222222222222222222222222222222222222 \"Developer ID Application: T (X)\"\n"
                      "  2) 2222222222222222222222222222222222222222 \"Developer ID Application: T (X)\"\n"
                      "     2 valid identities found\n");
    // The search list names the case's own keychain beside the login keychain; destroying the case
    // must write it back with the login keychain alone.
    attrappe.Antworte("security", "list-keychains", "    \"" + (fall / "fremdbau.keychain-db").string() +
                                                        "\"\n    \"/Users/x/login.keychain-db\"\n");
    attrappe.Programm("gpgconf");
    auto finde = [&](std::string_view n) { return attrappe.Finde(n); };
    modell::Signierschluessel s("pkcs12", sicht(daten), kennwort, std::nullopt);
    auto k = Signierkoffer::OeffnenAsync(&s, fall, "osx", starter, finde, {});
    EXPECT_EQ(k->Identitaet, "2222222222222222222222222222222222222222");
    EXPECT_EQ(k->InstallerIdentitaet, "Developer ID Installer: T (X)");
    EXPECT_TRUE(k->DeveloperId);
    EXPECT_TRUE(k->Vertraut);
    ASSERT_TRUE(k->SchluesselbundKennwort);
    EXPECT_EQ(k->SchluesselbundKennwort->size(), 48u);
    EXPECT_EQ(k->VernichtenAsync(), std::nullopt);

    auto protokoll = attrappe.Protokoll();
    // Lines starting with "  < " are what the tool received on its input. There the quote inside
    // the password is escaped with a backslash.
    EXPECT_NE(protokoll.find("  < import " + (fall / "schluessel.p12").string() + " -k " +
                             (fall / "fremdbau.keychain-db").string() + " -f pkcs12 -P \"a b\\\"c\" -T"),
              std::string::npos)
        << protokoll;
    // Arguments are visible in the process list, so neither password may occur in a line that is
    // not tool input.
    for (auto zeile : plattform::Text::Teile(protokoll, '\n')) {
        if (zeile.starts_with("  < ")) continue;
        EXPECT_EQ(zeile.find("a b"), std::string::npos) << zeile;
        EXPECT_EQ(zeile.find(*k->SchluesselbundKennwort), std::string::npos) << zeile;
    }
    EXPECT_NE(protokoll.find("security list-keychains -d user -s /Users/x/login.keychain-db"), std::string::npos);

    // A tool that echoes the password shows "***".
    attrappe.Echo("security", "import");
    attrappe.Antworte("security", "import", "Fehler", 1);
    try {
        Signierkoffer::OeffnenAsync(&s, fall, "osx", starter, finde, {});
        ADD_FAILURE();
    } catch (const plattform::UngueltigeOperation& e) {
        std::string m = e.Meldung();
        EXPECT_TRUE(m.starts_with("security import endete mit 1: import ")) << m;
        EXPECT_EQ(m.find("a b"), std::string::npos) << m;
        // The command contains the password in its escaped spelling, which differs from the raw
        // one, so masking has to cover that form as well.
        EXPECT_NE(m.find("-P \"***\" -T"), std::string::npos) << m;
    }
    EXPECT_FALSE(fs::exists(fall));
}

TEST_F(Koffer, AusgabenDerWerkzeuge) {
    // Two of four lines survive. The first lacks its closing quote and keeps the name up to the
    // line end, the last has no name at all; "x)" is no number and "CCCC" is too short for a hash.
    auto liste = Signierkoffer::Identitaeten(
        "  1) AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA \"Eigenes (CSSMERR_TP_NOT_TRUSTED)\n"
        "  x) BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB \"Nein\"\n"
        "  2) CCCC \"Zu kurz\"\n"
        "  3) DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\n");
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].Name, "Eigenes (CSSMERR_TP_NOT_TRUSTED)");
    EXPECT_EQ(liste[1].Name, "");
    // The hash matches regardless of letter case, and the CSSMERR_TP mark on its line makes it
    // untrusted. A hash that is not listed counts as trusted.
    EXPECT_FALSE(Signierkoffer::IstVertraut("  1) aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa \"x\" (CSSMERR_TP)\n",
                                            "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));
    EXPECT_TRUE(Signierkoffer::IstVertraut("", "A"));
    // The last argument decides what happens without a name match: false falls back to another
    // identity, true gives nothing.
    EXPECT_EQ(Signierkoffer::Waehle({{"1", "Developer ID Installer: x"}}, "Developer ID Application", false)->Hash, "1");
    EXPECT_EQ(Signierkoffer::Waehle({{"1", "Developer ID Installer: x"}}, "Developer ID Application", true), std::nullopt);
    const std::string schlicht = "abc", leer = "", quote = "a\\b\"c";
    EXPECT_EQ(Signierkoffer::SecurityWort(&schlicht), "abc");
    EXPECT_EQ(Signierkoffer::SecurityWort(&leer), "\"\"");
    // A word with special characters is quoted, with backslash and quote escaped: a\b"c becomes
    // "a\\b\"c".
    EXPECT_EQ(Signierkoffer::SecurityWort(&quote), "\"a\\\\b\\\"c\"");
    EXPECT_THROW(Signierkoffer::SecurityWort(nullptr), plattform::ArgumentFehler);
}

TEST_F(Koffer, RestederVorigenLaeufeUndUnsichereWurzeln) {
    const fs::path wurzel = ordner / "wurzel";
    ordner.Schreibe("wurzel/1/schluessel.p12", "x");
    ordner.Schreibe("wurzel/2/g/y", "y");
    std::vector<std::string> zeilen;
    auto fehler = [&](std::string_view z) { zeilen.emplace_back(z); };
    // Directories directly under the root are counted, not the files in them: 1 and 2 give 2.
    EXPECT_EQ(Signierkoffer::ResteWegraeumenAsync("linux", starter, echt, wurzel, fehler), 2);
    EXPECT_TRUE(zeilen.empty());
    EXPECT_EQ(Signierkoffer::ResteWegraeumenAsync("linux", starter, echt, ordner / "fehlt", fehler), 0);

    // A root that is a link is refused: the keys never land where it points.
    fs::create_directories(ordner / "anderswo");
    fs::create_directory_symlink(ordner / "anderswo", ordner / "verweis");
    auto daten = Pkcs12("k");
    modell::Signierschluessel s("pkcs12", sicht(daten), std::string("k"), std::nullopt);
    EXPECT_THROW(Signierkoffer::OeffnenAsync(&s, ordner / "verweis" / "3", "linux", starter, echt, {}),
                 plattform::ZugriffVerweigert);
    // The refusal has to come before the first write, or something would lie in the link's target.
    EXPECT_TRUE(fs::is_empty(ordner / "anderswo"));
}

}  // namespace
}  // namespace orvane::helfer
