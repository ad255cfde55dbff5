#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kunde/EigeneSchluessel.h"
#include "kunde/Fremdquelle.h"
#include "modell/bau/Quellarchiv.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Json.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using Antwort = DienstAttrappe::Antwort;
namespace fs = std::filesystem;

class Ablegen : public ::testing::Test {
protected:
    Ablegen() {
        temp.Schreibe("quelle/a.txt", "eins");
        temp.Schreibe("quelle/sub/b.txt", "zwei");
    }

    std::vector<fs::path> ImSpeicher() const {
        std::vector<fs::path> alle;
        std::error_code f;
        for (fs::recursive_directory_iterator it(wurzel, f), ende; !f && it != ende; it.increment(f))
            alle.push_back(it->path());
        return alle;
    }

    TempOrdner temp;
    const fs::path wurzel = temp / "ablage";
    DienstAttrappe dienst;
    DienstKunde kunde{dienst.Adresse(), "k"};
    EigeneSchluessel eigene = EigeneSchluessel::Erzeuge();
    EigeneSchluessel bauer = EigeneSchluessel::Erzeuge();
};

TEST_F(Ablegen, QuelleVersiegeltUndVerzeichnet) {
    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(200));
    const auto abgelegt = Fremdquelle::AblegenAsync(&kunde, wurzel, "o/r", temp / "quelle", "pc1",
                                                    bauer.Oeffentlich("pc2"), eigene.Signatur());
    EXPECT_TRUE(abgelegt.Schluessel.starts_with("fremdbau-"));
    EXPECT_EQ(abgelegt.Schluessel.size(), 25u);
    EXPECT_EQ(abgelegt.Dateien, 2);
    EXPECT_EQ(abgelegt.Klartext, 8);
    const auto datei = wurzel / "o_r" / abgelegt.Schluessel / "quelle.ofq";
    EXPECT_EQ(ImSpeicher(), (std::vector<fs::path>{wurzel / "o_r", wurzel / "o_r" / abgelegt.Schluessel, datei}));
    EXPECT_EQ(abgelegt.Groesse, static_cast<std::int64_t>(fs::file_size(datei)));
    EXPECT_EQ(abgelegt.Sha256, plattform::Sha256Hex(plattform::Datei::LiesBytes(datei)));

    const auto meldung = plattform::Json::Lies(dienst.Anfragen("PUT", "/api/ablage")[0].Inhalt);
    EXPECT_EQ(meldung["datei"], "quelle.ofq");
    EXPECT_EQ(meldung["tage"], 1);
    EXPECT_EQ(meldung["produkt"], "Fremdbau");
    EXPECT_TRUE(meldung["fassung"].is_null());
    EXPECT_EQ(meldung["sha256"], abgelegt.Sha256);

    // The building computer opens it with the context of key, sender and itself.
    std::ifstream ein(datei, std::ios::binary);
    std::stringstream offen;
    modell::Quellsiegel::EntschluesselnAsync(ein, offen,
                                             modell::Quellsiegel::Kontext(abgelegt.Schluessel, "pc1", "pc2"),
                                             bauer.Vereinbarung(), eigene.Oeffentlich("pc1").Signieren);
    EXPECT_EQ(modell::Quellarchiv::AuspackenAsync(offen, temp / "aus"), 2);
    EXPECT_EQ(TempOrdner::Lies(temp / "aus/sub/b.txt"), "zwei");
}

TEST_F(Ablegen, AbgelehnteMeldungLaesstNichtsZurueck) {
    dienst.Antworte("PUT", "/api/ablage", Antwort::Text("voll", 507));
    try {
        Fremdquelle::AblegenAsync(&kunde, wurzel, "o/r", temp / "quelle", "pc1", bauer.Oeffentlich("pc2"),
                                  eigene.Signatur());
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const plattform::UngueltigeOperation& fehler) {
        EXPECT_EQ(std::string(fehler.what()), "Quelle nicht verzeichnet: 507: voll");
    }
    EXPECT_TRUE(ImSpeicher().empty());
    // A missing folder fails in the packing and cleans up the same way.
    EXPECT_THROW(Fremdquelle::AblegenAsync(&kunde, wurzel, "o/r", temp / "fehlt", "pc1", bauer.Oeffentlich("pc2"),
                                           eigene.Signatur()),
                 plattform::EinAusgabeFehler);
    EXPECT_TRUE(ImSpeicher().empty());
    EXPECT_THROW(Fremdquelle::AblegenAsync(nullptr, wurzel, "o/r", temp / "quelle", "pc1", bauer.Oeffentlich("pc2"),
                                           eigene.Signatur()),
                 plattform::ArgumentFehler);
    EXPECT_THROW(Fremdquelle::AblegenAsync(&kunde, wurzel, "o/r", temp / "quelle", "pc1", std::nullopt,
                                           eigene.Signatur()),
                 plattform::ArgumentFehler);
}

TEST_F(Ablegen, SignierschluesselMitEigenemKontext) {
    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(200));
    const std::string daten = "geheim";
    const modell::Signierschluessel signier("gpg", plattform::AlsBytes(daten), std::nullopt, std::nullopt);
    const auto abgelegt = Fremdquelle::SchluesselAblegenAsync(&kunde, wurzel, "o/r", signier, "pc1",
                                                              bauer.Oeffentlich("pc2"), eigene.Signatur());
    const auto datei = wurzel / "o_r" / abgelegt.Schluessel / "signierschluessel.ofs";
    const auto bytes = plattform::Datei::LiesBytes(datei);
    EXPECT_EQ(abgelegt.Groesse, static_cast<std::int64_t>(bytes.size()));
    const auto meldung = plattform::Json::Lies(dienst.Anfragen("PUT", "/api/ablage")[0].Inhalt);
    EXPECT_EQ(meldung["produkt"], "Fremdbau-Signierschlüssel");
    EXPECT_EQ(meldung["tage"], 1);
    auto offen = modell::Signierschluessel::OeffnenAsync(
        bytes,
        modell::Quellsiegel::Kontext(abgelegt.Schluessel, "pc1", "pc2") +
            std::string(modell::Signierschluessel::KontextZusatz),
        bauer.Vereinbarung(), eigene.Oeffentlich("pc1").Signieren);
    EXPECT_EQ(offen.Art(), "gpg");
    // Without the suffix it does not open as a source would.
    EXPECT_THROW(modell::Signierschluessel::OeffnenAsync(bytes, modell::Quellsiegel::Kontext(abgelegt.Schluessel, "pc1", "pc2"),
                                                         bauer.Vereinbarung(), eigene.Oeffentlich("pc1").Signieren),
                 plattform::KryptoFehler);

    dienst.Antworte("PUT", "/api/ablage", Antwort::Leer(404));
    EXPECT_THROW(Fremdquelle::SchluesselAblegenAsync(&kunde, wurzel, "o/r", signier, "pc1", bauer.Oeffentlich("pc2"),
                                                     eigene.Signatur()),
                 plattform::UngueltigeOperation);
    EXPECT_EQ(ImSpeicher().size(), 3u);
}

}  // namespace
}  // namespace orvane::kunde
