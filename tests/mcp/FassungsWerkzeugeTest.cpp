#include "mcp/werkzeuge/FassungsWerkzeuge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "modell/mcp/Fassungssignatur.h"
#include "modell/mcp/Katalogsignatur.h"
#include "plattform/Krypto.h"
#include "plattform/Text.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/attrappen/Testdaten.h"
#include "tests/helfer/TestUhr.h"
#include "tests/kunde/GitTestRepo.h"
#include "tests/mcp/Werkzeugruf.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as given, which the tests with CRLF and checksums depend on. An
// existing file is replaced, and the temporary stream closes at the end of the statement, so the
// next call reads the full content.
void Schreibe(const fs::path& pfad, std::string_view inhalt) {
    fs::create_directories(pfad.parent_path());
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

// With fix unset the FixNumber element is left out altogether, which gives an incomplete version
// rather than one ending in 0.
std::string Props(std::string_view major, std::string_view meilenstein, std::string_view ticket,
                  std::optional<std::string_view> fix) {
    std::string text = "<Project><PropertyGroup><VersionMajor>" + std::string(major) + "</VersionMajor>";
    text += "<MilestoneNumber>" + std::string(meilenstein) + "</MilestoneNumber><TicketNumber>" + std::string(ticket) +
            "</TicketNumber>";
    if (fix) text += "<FixNumber>" + std::string(*fix) + "</FixNumber>";
    return text + "</PropertyGroup></Project>";
}

class Fassungen : public ::testing::Test {
protected:
    // The members are already initialised when this body runs, so basis can be used here. The old
    // value is copied into a string because setenv may invalidate the pointer from getenv.
    Fassungen() {
        // No key of this machine's own settings may take part.
        if (const char* alt = std::getenv("XDG_CONFIG_HOME")) altesXdg = alt;
        setenv("XDG_CONFIG_HOME", (basis / "xdg").c_str(), 1);
    }
    // The variable belongs to the whole process, so it is put back for later tests. Unset and
    // empty are different states, hence the two branches.
    ~Fassungen() override {
        if (altesXdg)
            setenv("XDG_CONFIG_HOME", altesXdg->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // The argument stands for the properties text on origin/main, and nullopt means there is no
    // such branch. The returned object refers to this fixture and its clock, so it must not
    // outlive the test.
    FassungsWerkzeuge Mit(std::optional<std::string> main) {
        return FassungsWerkzeuge(kunde, [this](std::stop_token) { return std::optional<std::string>(repo.string()); },
                                 std::nullopt,
                                 [main](const std::string&, std::stop_token) { return main; }, &uhr);
    }
    // Only writes the file without adding it to git. That matters, since a tracked key is refused.
    void Schluessel() { Schreibe(repo / "Signatur" / "steuerhof-signatur.pem", attrappen::Testdatei("krypto/produkt-sec1.pem")); }
    std::string Oeffentlich() {
        return std::string(plattform::Text::Getrimmt(attrappen::Testdatei("krypto/produkt-sec1.pub.b64")));
    }

    std::optional<std::string> altesXdg;
    attrappen::TempOrdner temp;
    // The expected answers contain full paths as text, so links in the temporary path are resolved
    // first. The order of declaration counts too: temp, then basis, then repo.
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path repo = testgit::NeuesRepo(basis / "repo");
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // Report ages are measured against this time, 12:00 UTC.
    helfer::TestUhr uhr{plattform::DatumZeit::Aus(2030, 1, 1, 12)};
};

TEST_F(Fassungen, SigniertDenKatalogMitDemUngetracktenSchluessel) {
    auto werkzeuge = Mit(std::nullopt);
    // The catalogue is written with a CRLF ending so that the check further down can use the same
    // text with LF.
    const auto katalog = std::string(R"({"werkzeuge":[]})") + "\r\n";
    Schreibe(repo / "steuerhof-werkzeuge.json", katalog);
    const auto fehlt = testruf::Rufe(werkzeuge, "werkzeuge_signieren", JsonWert::object());
    EXPECT_EQ(fehlt, "Kein Signierschlüssel: " + (repo / "Signatur" / "steuerhof-signatur.pem").string() +
                         " fehlt (Signatur/steuerhof-signatur.pem im Repo oder auf dem Rechner).");

    Schluessel();
    // A folder that does not exist counts as not given: the chat's repository is signed.
    const auto antwort = testruf::Rufe(werkzeuge, "werkzeuge_signieren", {{"ordner", (basis / "fehlt").string()}});
    EXPECT_EQ(antwort, "Signiert: steuerhof-werkzeuge.json.sig (Prüfsumme " +
                           modell::Katalogsignatur::Pruefsumme(katalog).substr(0, 12) +
                           "…). Katalog und Signatur zusammen committen.");
    const auto signatur = attrappen::TempOrdner::Lies(repo / "steuerhof-werkzeuge.json.sig");
    EXPECT_EQ(signatur.back(), '\n');
    // The line-end fold keeps it valid after a checkout with LF.
    EXPECT_TRUE(modell::Katalogsignatur::Pruefe(R"({"werkzeuge":[]})" "\n", signatur, Oeffentlich()));

    // A key that git tracks sits in every clone: refused, the signature stays as it was.
    testgit::Git(repo, {"add", "Signatur/steuerhof-signatur.pem"});
    // The extra blank changes the content, so the old signature no longer fits it. Finding that
    // signature untouched shows the refusal came before any write.
    Schreibe(repo / "steuerhof-werkzeuge.json", R"({"werkzeuge":[ ]})");
    const auto eingecheckt = testruf::Rufe(werkzeuge, "werkzeuge_signieren", JsonWert::object());
    EXPECT_NE(eingecheckt.find("ist in git eingecheckt"), std::string::npos) << eingecheckt;
    EXPECT_EQ(attrappen::TempOrdner::Lies(repo / "steuerhof-werkzeuge.json.sig"), signatur);

    // The tracked key is still in place, yet the answer is about the catalogue: its content is
    // checked before the key.
    Schreibe(repo / "steuerhof-werkzeuge.json", "{kaputt");
    EXPECT_TRUE(testruf::Rufe(werkzeuge, "werkzeuge_signieren", JsonWert::object())
                    .starts_with("Der Katalog ist ungültig, nicht signiert: "));
    // This folder exists, so it is taken as given and there is no fallback to the chat's
    // repository.
    EXPECT_EQ(testruf::Rufe(werkzeuge, "werkzeuge_signieren", {{"ordner", basis.string()}}),
              "Kein steuerhof-werkzeuge.json in " + basis.string() + ".");
}

TEST_F(Fassungen, SigniertMitDemSchluesselDesRechnersVorDemDesRepos) {
    auto werkzeuge = Mit(std::nullopt);
    Schreibe(repo / "steuerhof-werkzeuge.json", R"({"werkzeuge":[]})");
    // The key in the repository is unreadable on purpose. Signing can only succeed if the key
    // under XDG_CONFIG_HOME is taken first.
    Schreibe(repo / "Signatur" / "steuerhof-signatur.pem", "kein Schlüssel");
    Schreibe(basis / "xdg" / "Orvane" / "steuerhof-signatur.pem", attrappen::Testdatei("krypto/produkt-sec1.pem"));
    EXPECT_TRUE(testruf::Rufe(werkzeuge, "werkzeuge_signieren", JsonWert::object()).starts_with("Signiert: "));
    // An unreadable key answers with the reader's message.
    Schreibe(basis / "xdg" / "Orvane" / "steuerhof-signatur.pem", "kein Schlüssel");
    EXPECT_FALSE(testruf::Rufe(werkzeuge, "werkzeuge_signieren", JsonWert::object()).starts_with("Signiert: "));
}

TEST_F(Fassungen, AusrollenPrueftErstUndNenntDasZiel) {
    auto werkzeuge = Mit(std::nullopt);
    dienst.Antworte("POST", "/api/fassung/ziel", Antwort::Leer(200));
    EXPECT_EQ(testruf::Rufe(werkzeuge, "fassung_ausrollen", {{"fassung", "2.3"}, {"rechner", "alle"}}),
              "Ungültige Fassung 2.3.");
    EXPECT_EQ(testruf::Rufe(werkzeuge, "fassung_ausrollen", {{"fassung", "2.3.0.0"}, {"rechner", " "}}),
              "rechner angeben (Name oder alle).");
    // Has to stand before the first valid call, which does send a request. It proves that both
    // refusals were decided locally.
    EXPECT_EQ(dienst.Anzahl(), 0u);
    EXPECT_EQ(testruf::Rufe(werkzeuge, "fassung_ausrollen", {{"fassung", "2.3.0.0"}, {"rechner", "alle"}}),
              "Ziel 2.3.0.0 für alle Rechner gesetzt. Der Wächter holt es binnen einer Minute; Stand mit "
              "fassung_stand.");
    // Only the exact lower-case word gives the wording for all machines. "Alle" is reported like a
    // machine name.
    EXPECT_TRUE(testruf::Rufe(werkzeuge, "fassung_ausrollen", {{"fassung", "2.3.0.0"}, {"rechner", "Alle"}})
                    .starts_with("Ziel 2.3.0.0 für Alle gesetzt."));
    // The new answer takes over for the same route. A 404 from it is reported as a missing right,
    // not as an unknown address.
    dienst.Antworte("POST", "/api/fassung/ziel", Antwort::Leer(404));
    EXPECT_EQ(testruf::Rufe(werkzeuge, "fassung_ausrollen", {{"fassung", "2.3.0.0"}, {"rechner", "pc1"}}),
              "Nicht gesetzt: Kein Recht „ausrollen“ (in /verwaltung je Schlüssel vergeben).");
    // Without a service client the argument checks still answer first.
    FassungsWerkzeuge ohne(nullptr, {});
    EXPECT_EQ(testruf::Rufe(ohne, "fassung_ausrollen", {{"fassung", "x"}, {"rechner", "alle"}}), "Ungültige Fassung x.");
}

TEST_F(Fassungen, VeroeffentlichtNurPassendePakete) {
    // The missing FixNumber is not filled in with 0; the tool stops and names the file.
    Schreibe(repo / "Steuerhof" / "Directory.Build.props", Props("2", "3", "0", std::nullopt));
    EXPECT_EQ(testruf::Rufe(Mit(std::nullopt), "fassung_veroeffentlichen", JsonWert::object()),
              "Die Fassung steht nicht vollständig in " + (repo / "Steuerhof" / "Directory.Build.props").string() +
                  ".");
    // The first of two equal properties wins.
    auto werkzeuge = Mit("<VersionMajor>2</VersionMajor>" + Props("9", "3", "0", "0"));
    // The version is settled before the key is looked for, so this answer also shows that main was
    // accepted despite the incomplete local file.
    EXPECT_TRUE(testruf::Rufe(werkzeuge, "fassung_veroeffentlichen", JsonWert::object()).starts_with("Kein Signierschlüssel"));

    Schluessel();
    const auto ordner = repo / "Steuerhof" / "artefakte" / "einrichtung";
    Schreibe(ordner / "orvane-steuerhof-linux-x64.tar.gz", "paket-linux");
    Schreibe(ordner / "orvane-steuerhof-linux-x64.fassung", "2.3.0.0\n");
    Schreibe(ordner / "orvane-steuerhof-win-x64.zip", "zip");
    Schreibe(ordner / "orvane-steuerhof-win-x64.tar.gz", "tgz");
    Schreibe(ordner / "orvane-steuerhof-win-x64.fassung", "2.3.0");
    Schreibe(ordner / "orvane-steuerhof-osx-x64.zip", "zip");
    dienst.Antworte("POST", "/api/fassungen", Antwort::Leer(200));
    const auto antwort = testruf::Rufe(werkzeuge, "fassung_veroeffentlichen", JsonWert::object());
    std::vector<std::string> zeilen;
    for (auto z : plattform::Text::Teile(antwort, '\n')) zeilen.emplace_back(z);
    // An assertion that stops the test, because the lines below are read by index. The count also
    // shows that win-x64 gets one line although both a zip and a tar.gz exist.
    ASSERT_EQ(zeilen.size(), 15u) << antwort;
    EXPECT_EQ(zeilen[0], "Fassung 2.3.0.0 (aus origin/main):");
    EXPECT_EQ(zeilen[1], "- win-x64: übersprungen, Paket ist 2.3.0 – neu bauen");
    EXPECT_EQ(zeilen[2], "- win-arm64: kein Paket");
    EXPECT_EQ(zeilen[3], "- osx-x64: übersprungen, Paket ist ohne .fassung – neu bauen");
    EXPECT_EQ(zeilen[5], "- linux-x64: hochgeladen");
    EXPECT_EQ(zeilen[7], "- melden-win-x64: FEHLT – Melde-Programm nicht gebaut (einrichtung-bauen.sh baut es mit; "
                         "ohne bietet /melden/einladung nichts an)");
    const auto hoch = dienst.Anfragen("POST", "/api/fassungen");
    // Skipped packages must not reach the service, so exactly one upload is expected.
    ASSERT_EQ(hoch.size(), 1u);
    EXPECT_EQ(hoch[0].Inhalt, "paket-linux");
    // In a map a missing parameter reads as an empty string, so the checks below fail cleanly
    // instead of crashing.
    std::map<std::string, std::string> werte(hoch[0].Abfrageparameter.begin(), hoch[0].Abfrageparameter.end());
    EXPECT_EQ(werte["sha256"], plattform::Sha256Hex(std::string_view("paket-linux")));
    // The signature covers version, platform and checksum together, so it has to be checked with
    // the same three values that were sent.
    EXPECT_TRUE(modell::Fassungssignatur::Pruefe("2.3.0.0", "linux-x64", werte["sha256"], werte["signatur"],
                                                 Oeffentlich()));

    // A refusal marks only its own line.
    dienst.Antworte("POST", "/api/fassungen", Antwort::Text("voll", 507));
    EXPECT_NE(testruf::Rufe(werkzeuge, "fassung_veroeffentlichen", JsonWert::object()).find("- linux-x64: 507"),
              std::string::npos);
    // Without main the local file counts.
    Schreibe(repo / "Steuerhof" / "Directory.Build.props", Props("2", "3", "0", "0"));
    EXPECT_TRUE(testruf::Rufe(Mit(std::nullopt), "fassung_veroeffentlichen", JsonWert::object())
                    .starts_with("Fassung 2.3.0.0 (aus dem Ordner des Chats, kein origin/main):"));
}

TEST_F(Fassungen, StandZeigtZieleUndBerichte) {
    auto werkzeuge = Mit(std::nullopt);
    // With empty lists the target shows a dash, and without a "dienst" field its line is left out.
    dienst.Antworte("GET", "/api/fassung/stand", Antwort::Json(R"({"ziele":[],"berichte":[]})"));
    EXPECT_EQ(testruf::Rufe(werkzeuge, "fassung_stand", JsonWert::object()),
              "Ziel alle: –\nNoch kein Wächter hat sich gemeldet.");
    // The target for all machines has an empty name. It is listed first although mac precedes it
    // in the data, and of its two entries the first counts, so "1" does not appear.
    dienst.Antworte("GET", "/api/fassung/stand", Antwort::Json(R"({
      "ziele":[{"rechner":"mac","fassung":"2.3.0.1"},{"rechner":"","fassung":"2.3.0.0"},{"rechner":"","fassung":"1"}],
      "dienst":"2.3.0.1",
      "berichte":[
        {"rechner":"pc1","rid":"win-x64","aktiv":"2.3.0.1","probe":"2.3.0.1","gesund":true,
         "zeit":"2030-01-01T12:30:00Z"},
        {"rechner":"mac","rid":"osx-arm64","gesund":false,"gesperrt":["2.3.0.1"],"meldung":"zurück",
         "protokoll":"\r\na\r\nb\nc\rd\ne\nf\n\n","zeit":"2030-01-01T11:50:30Z"}]})"));
    // Ages are whole minutes rounded down and not below zero: 12:30 lies ahead of the clock and
    // gives 0, while 11:50:30 is nine and a half minutes back and gives 9. The log accepts CRLF,
    // LF and CR as line ends, drops the empty lines at both ends and shows the last five of its
    // six lines, so "a" is missing.
    EXPECT_EQ(testruf::Rufe(werkzeuge, "fassung_stand", JsonWert::object()),
              "Ziel alle: 2.3.0.0, mac: 2.3.0.1\n"
              "Dienst: 2.3.0.1\n"
              "pc1 win-x64: aktiv 2.3.0.1, Probe (vor 0 min)\n"
              "mac osx-arm64: aktiv –, zurückgefallen (vor 9 min) – zurück\n"
              "  b\n  c\n  d\n  e\n  f");
}

}  // namespace
}  // namespace orvane::mcp
