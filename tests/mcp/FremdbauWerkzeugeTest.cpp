/*
 * Runs the tool fremd_bauen and its static helpers against a fake service and temporary folders.
 * The helper tests call the static functions directly. The fixture tests go through the tool's
 * name and compare its German answer with the requests the fake service recorded and the files
 * left in the store folder. The fixture offers one build computer whose key is published but not
 * confirmed, so a test that wants the source to travel calls Bestaetige first. The later tests
 * follow the order of work, which is arguments, trust, store and then the order itself, and check
 * what is undone when a step fails.
 */
#include "mcp/werkzeuge/FremdbauWerkzeuge.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kunde/Ablageort.h"
#include "kunde/EigeneSchluessel.h"
#include "kunde/Fremdbauziele.h"
#include "kunde/Vertrauen.h"
#include "modell/ModellJson.h"
#include "modell/bau/Fremdbau.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"
#include "tests/mcp/Werkzeugruf.h"

namespace orvane::mcp {
namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;
using plattform::JsonWert;
namespace fs = std::filesystem;

// An ofstream creates no folders, so the parents come first. Binary mode keeps bytes such as
// "\r\n" as given, and the temporary stream closes at the end of the statement, so the next line
// can already read the file.
void Schreibe(const fs::path& pfad, std::string_view inhalt) {
    fs::create_directories(pfad.parent_path());
    std::ofstream(pfad, std::ios::binary) << inhalt;
}

TEST(FremdbauHelfer, LiestArgumenteArtUndName) {
    // The types are mixed on purpose: Text turns the number 90 into "90" but gives nothing for a
    // boolean. Ja takes booleans and words, ignoring case and outer blanks, so the text "1" is a
    // yes while the number 1 is no answer at all.
    const JsonWert a{{"zahl", 90}, {"text", " 9 "}, {"wahr", true}, {"wort", " NEIN "}, {"eins", "1"},
                     {"vielleicht", "vielleicht"}, {"nummer", 1}};
    EXPECT_EQ(FremdbauWerkzeuge::Text(a, "zahl"), "90");
    EXPECT_EQ(FremdbauWerkzeuge::Text(a, "wahr"), std::nullopt);
    EXPECT_EQ(FremdbauWerkzeuge::Ja(a, "wahr"), true);
    EXPECT_EQ(FremdbauWerkzeuge::Ja(a, "wort"), false);
    EXPECT_EQ(FremdbauWerkzeuge::Ja(a, "eins"), true);
    EXPECT_EQ(FremdbauWerkzeuge::Ja(a, "vielleicht"), std::nullopt);
    EXPECT_EQ(FremdbauWerkzeuge::Ja(a, "nummer"), std::nullopt);
    // The closing slash is ignored, the leading "-." is dropped, and the blank and the "!" each
    // become "-", which gives "My-App-". A name of dots alone leaves nothing over and falls back
    // to "paket".
    EXPECT_EQ(FremdbauWerkzeuge::Name("/x/-.My App!/"), "My-App-");
    EXPECT_EQ(FremdbauWerkzeuge::Name("/x/..."), "paket");

    attrappen::TempOrdner temp;
    Schreibe(temp / "d" / "Dockerfile", "FROM x");
    EXPECT_EQ(FremdbauWerkzeuge::Erkenne(temp / "d", std::nullopt), "docker");
    Schreibe(temp / "d" / "App.csproj", "<Project/>");
    // The Dockerfile is still there: with both files present, the project file wins.
    EXPECT_EQ(FremdbauWerkzeuge::Erkenne(temp / "d", std::nullopt), "dotnet");
    // A stated kind beats what the folder holds, and "abbild" is accepted as another word for
    // docker.
    EXPECT_EQ(FremdbauWerkzeuge::Erkenne(temp / "d", "abbild"), "docker");
    // The project file lies one level below the folder asked about, and that does not count.
    Schreibe(temp / "e" / "unter" / "Cargo.toml", "");
    EXPECT_EQ(FremdbauWerkzeuge::Erkenne(temp / "e", std::nullopt), std::nullopt);
}

TEST(FremdbauHelfer, LiestDenEigenenSchluessel) {
    attrappen::TempOrdner temp;
    const fs::path w = temp.Pfad();
    // The second half of the pair is the error text; "" stands for no error. Relative file names
    // are looked up below w.
    const auto fehler = [&](const JsonWert& a) { return FremdbauWerkzeuge::LiesSchluessel(a, w).second.value_or(""); };
    // k.txt does not exist yet, so the complaint about the missing key has to come before any look
    // at the password file.
    EXPECT_EQ(fehler({{"kennwort_datei", "k.txt"}}), "Ein Kennwort ohne schluessel=… ergibt keinen Sinn.");
    EXPECT_EQ(fehler({{"schluessel", "fehlt.pfx"}}), (w / "fehlt.pfx").string() + " gibt es nicht.");
    // The ending .pem does not settle the kind of key, so the caller is asked to name it.
    Schreibe(w / "sign.pem", "x");
    EXPECT_EQ(fehler({{"schluessel", "sign.pem"}}), "schluessel_art: pkcs12 (.pfx/.p12) oder gpg (.asc/.gpg) angeben.");
    // The ending .gpg settles the kind, so the 614,400 bytes are what gets refused.
    Schreibe(w / "gross.gpg", std::string(600 * 1024, 'x'));
    EXPECT_EQ(fehler({{"schluessel", "gross.gpg"}}), "Der Schlüssel ist leer oder zu gross.");
    Schreibe(w / "sign.key", "geheim");
    // Just the line end is cut off. The blank before it stays, as it may belong to the password:
    // "pass wort \r\n" is read as "pass wort ".
    Schreibe(w / "k.txt", "pass wort \r\n");
    auto [schluessel, kein] = FremdbauWerkzeuge::LiesSchluessel({{"schluessel", "sign.key"}, {"kennwort_datei", "k.txt"}}, w);
    ASSERT_TRUE(schluessel) << kein.value_or("");
    EXPECT_EQ(schluessel->Art(), "gpg");
    EXPECT_EQ(schluessel->Kennwort(), "pass wort ");
    // An unset variable is an error and not an empty password. The test relies on this name being
    // absent from the environment it runs in.
    EXPECT_EQ(fehler({{"schluessel", "sign.key"}, {"kennwort_variable", "ORVANE_GIBT_ES_NICHT_42"}}),
              "kennwort_variable: die Umgebungsvariable ORVANE_GIBT_ES_NICHT_42 ist nicht gesetzt.");
}

class Fremdbau : public ::testing::Test {
protected:
    Fremdbau() {
        Schreibe(repo / "src" / "CMakeLists.txt", "project(p)\n");
        Schreibe(repo / "src" / "main.c", "int main(){return 0;}\n");
        // This computer's own keys are created in the settings folder before any test body runs;
        // the returned object is not needed here and is released at once.
        kunde::EigeneSchluessel::LadenOderErzeugen(einstellungen).Dispose();
        dienst.Antworte("GET", "/api/bauauftraege", Antwort::Json("[]"));
        // The offer calls the computer "mac @ab" while its key is published as "mac", so the tool
        // has to bring the two names together.
        dienst.Antworte("GET", "/api/angebote",
                        Antwort::Json(R"([{"rechner":"mac @ab","system":"osx","architektur":"arm64",
                                           "vorschriften":["fremdbau-cmake"]}])"));
        dienst.Antworte("GET", "/api/rechnerschluessel",
                        Antwort::Json("[" + modell::ModellJson::Schreibe(bauer.Oeffentlich("mac")) + "]"));
        dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(200));
        dienst.Antworte("DELETE", "/api/ablage", Antwort::Leer(204));
    }
    // Pruefe comes first because it supplies the fingerprint that Bestaetige wants repeated. A
    // result that converts to false means success. The helper returns void because ASSERT_FALSE
    // needs that, and a failure leaves this helper, not the calling test.
    void Bestaetige() {
        kunde::Vertrauen vertrauen(einstellungen);
        const auto lage = vertrauen.Pruefe(bauer.Oeffentlich("mac"));
        ASSERT_FALSE(vertrauen.Bestaetige(bauer.Oeffentlich("mac"), lage.Fingerabdruck));
    }
    std::string Rufe(const JsonWert& argumente) { return testruf::Rufe(werkzeuge, "fremd_bauen", argumente); }
    // With the error code overload a store folder that was never created counts as empty instead
    // of throwing. Folders are skipped, so empty ones left behind do not matter.
    std::vector<fs::path> Abgelegt() {
        std::vector<fs::path> alle;
        std::error_code f;
        for (fs::recursive_directory_iterator it(ablage, f), ende; !f && it != ende; it.increment(f))
            if (it->is_regular_file()) alle.push_back(it->path());
        return alle;
    }

    // Members are built in this order and lean on those above: the paths need temp, kunde needs
    // the address of dienst, and werkzeuge needs them all.
    attrappen::TempOrdner temp;
    // Links in the temporary path are resolved once, because the tests compare paths as text.
    const fs::path basis = fs::canonical(temp.Pfad());
    const fs::path repo = basis / "repo";
    const fs::path ablage = basis / "ablage";
    const fs::path einstellungen = basis / "einstellungen";
    kunde::EigeneSchluessel bauer = kunde::EigeneSchluessel::Erzeuge();
    DienstAttrappe dienst;
    std::shared_ptr<kunde::DienstKundeMcp> kunde = std::make_shared<kunde::DienstKundeMcp>(dienst.Adresse(), "k");
    // Relative sources resolve against the repo returned by the last callback, not against Ordner:
    // "fehlt" is reported as repo/fehlt. The project "o/r" later decides the place in the store.
    FremdbauWerkzeuge werkzeuge{kunde,
                                ChatOrt{.Projekt = [](std::stop_token) { return std::optional<std::string>("o/r"); },
                                        .Sitzung = [](std::stop_token) { return std::optional<std::string>("s1"); },
                                        .Rechner = "pc1",
                                        .Ordner = "/nirgends"},
                                ablage, einstellungen,
                                [this](std::stop_token) { return std::optional<std::string>(repo.string()); }};
};

TEST_F(Fremdbau, PrueftDieArgumenteVorJedemVersand) {
    EXPECT_EQ(Rufe({{"ziel", "osx-arm64"}}), "quelle fehlt: der Ordner, der gebaut werden soll.");
    EXPECT_EQ(Rufe({{"quelle", "fehlt"}, {"ziel", "osx-arm64"}}), (repo / "fehlt").string() + " gibt es nicht.");
    EXPECT_EQ(Rufe({{"quelle", "src"}, {"ziel", " "}}),
              "ziel fehlt: osx-arm64, osx-x64, linux-x64, linux-arm64, win-x64, win-arm64, win-x86.");
    EXPECT_EQ(Rufe({{"quelle", "src"}, {"ziel", "osx-arm64"}, {"zeitlimit", "neunzig"}}), "zeitlimit: Minuten als Zahl.");
    // Zero is a number, so it gets past this message; the request count at the end shows that it
    // still stops before the service is asked.
    EXPECT_NE(Rufe({{"quelle", "src"}, {"ziel", "osx-arm64"}, {"zeitlimit", 0}}), "zeitlimit: Minuten als Zahl.");
    Schreibe(repo / "leer" / "liesmich.txt", "");
    EXPECT_TRUE(Rufe({{"quelle", "leer"}, {"ziel", "osx-arm64"}})
                    .starts_with("Die Bauart lässt sich aus der Quelle nicht erkennen: art=dotnet|cmake|"));
    // Covers every call above: none of the refusals cost a request.
    EXPECT_EQ(dienst.Anzahl(), 0u);
}

TEST_F(Fremdbau, EinErstmalsGesehenerSchluesselBekommtKeineQuelle) {
    const auto antwort = Rufe({{"quelle", "src"}, {"ziel", "osx-arm64"}});
    EXPECT_TRUE(antwort.starts_with("mac @ab ist hier nicht bestätigt (Fingerabdruck ")) << antwort;
    EXPECT_TRUE(antwort.ends_with("die Quelle reist erst nach geheimnis_vertrauen.")) << antwort;
    EXPECT_TRUE(Abgelegt().empty());
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/bauauftraege").empty());
}

TEST_F(Fremdbau, LegtDieQuelleAbUndDenAuftragAn) {
    Bestaetige();
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Json(R"({"nr":77})"));
    // An absolute source works like a relative one, and the blanks around the target are trimmed.
    const auto antwort = Rufe({{"quelle", repo.string() + "/src"}, {"ziel", " osx-arm64 "}, {"zeitlimit", 90}});
    // The two files are those the fixture wrote. The comparison stops before the size, which
    // depends on the packing.
    ASSERT_TRUE(antwort.starts_with("Fremdbau 77 an mac @ab (osx, arm64): cmake → osx-arm64 als zip. Quelle: 2 "
                                    "Datei(en), "))
        << antwort;
    EXPECT_TRUE(antwort.ends_with("Das Paket kommt nach " + (repo / "artefakte" / "fremdbau" / "77").string() +
                                  ". Stand: bau_stand nr=77; sofort holen: ergebnis_holen nr=77."));

    const auto auftrag = JsonWert::parse(dienst.Anfragen("POST", "/api/bauauftraege").at(0).Inhalt);
    EXPECT_EQ(auftrag["anRechner"], "mac @ab");
    EXPECT_EQ(auftrag["vorschrift"], "fremdbau-cmake");
    // The input is a text inside the order's JSON, so it is read back with the model's own parser.
    const auto eingabe = modell::Fremdbau::Lies("cmake", auftrag["eingabe"].get<std::string>());
    ASSERT_TRUE(eingabe);
    EXPECT_EQ(eingabe->ZeitlimitMinuten, 90);
    EXPECT_EQ(eingabe->QuelleRechner, "pc1");
    // Hash and size in the order must describe the packed file in the store, not the source files.
    const auto datei = kunde::Ablageort::Datei(ablage, "o/r", eingabe->Quelle, "quelle.ofq");
    ASSERT_TRUE(fs::exists(datei));
    EXPECT_EQ(eingabe->QuelleSha256, plattform::DateiHashHex(datei));
    EXPECT_EQ(eingabe->QuelleGroesse, static_cast<std::int64_t>(fs::file_size(datei)));
    const auto meldung = JsonWert::parse(dienst.Anfragen("PUT", "/api/ablage").at(0).Inhalt);
    EXPECT_EQ(meldung["tage"], 1);
    // The target folder is remembered on disk under the number the service gave, 77.
    EXPECT_TRUE(fs::exists(einstellungen / "fremdbau" / "77.ziel"));
}

TEST_F(Fremdbau, AbgelehnterAuftragRaeumtDieAblageAuf) {
    Bestaetige();
    dienst.Antworte("POST", "/api/bauauftraege", Antwort::Text("nein", 409));
    Schreibe(repo / "sign.asc", "geheim");
    EXPECT_EQ(Rufe({{"quelle", "src"}, {"ziel", "osx-arm64"}, {"schluessel", "sign.asc"}}), "Nicht angelegt: 409: nein");
    // Source and signing key were both registered before the order was refused, so both files have
    // to go again.
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/ablage").size(), 2u);
    EXPECT_TRUE(Abgelegt().empty());
}

TEST_F(Fremdbau, GescheiterteSchluesselablageNimmtDieQuelleMit) {
    Bestaetige();
    // The first PUT registers the source, the second refuses the key. By then the source is stored
    // and registered, so its file must vanish, a DELETE must follow and no order may be posted.
    dienst.AntworteNacheinander("PUT", "/api/ablage", {Antwort::Leer(200), Antwort::Text("voll", 507)});
    Schreibe(repo / "sign.asc", "geheim");
    const auto antwort = Rufe({{"quelle", "src"}, {"ziel", "osx-arm64"}, {"schluessel", "sign.asc"}});
    EXPECT_TRUE(antwort.starts_with("Signierschlüssel nicht verzeichnet: ")) << antwort;
    EXPECT_TRUE(Abgelegt().empty());
    EXPECT_FALSE(dienst.Anfragen("DELETE", "/api/ablage").empty());
    EXPECT_TRUE(dienst.Anfragen("POST", "/api/bauauftraege").empty());
}

}  // namespace
}  // namespace orvane::mcp
