#include "modell/mcp/Fassungssignatur.h"
#include "modell/mcp/Katalogsignatur.h"

#include <gtest/gtest.h>

#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Schluessel.h"
#include "plattform/Text.h"
#include "tests/attrappen/Testdaten.h"

namespace orvane::modell {

namespace {

using attrappen::Testdatei;

const std::string Sha(64, 'a');

struct Schluesselpaar {
    std::string Name;
    std::string Pem;
    std::string Oeffentlich;
};

// Keys made by the openssl command line (tests/daten/krypto/erzeuge-produkt.sh).
std::vector<Schluesselpaar> OpensslSchluessel() {
    return {{"sec1", Testdatei("krypto/produkt-sec1.pem"), Testdatei("krypto/produkt-sec1.pub.b64")},
            {"pkcs8", Testdatei("krypto/produkt-pkcs8.pem"), Testdatei("krypto/produkt-pkcs8.pub.b64")}};
}

std::string MitZeichenGetauscht(std::string text, std::size_t stelle) {
    text[stelle] = text[stelle] == 'A' ? 'B' : 'A';
    return text;
}

// DER SEQUENCE { INTEGER r, INTEGER s } (short lengths, as P-256 has) to the 64-byte r||s form.
std::string DerZuRs(const std::vector<std::uint8_t>& der) {
    std::vector<std::uint8_t> rs;
    std::size_t pos = 2;
    for (int teil = 0; teil < 2; ++teil) {
        EXPECT_EQ(der.at(pos), 0x02);
        std::size_t laenge = der.at(pos + 1);
        std::vector<std::uint8_t> zahl(der.begin() + static_cast<long>(pos + 2),
                                       der.begin() + static_cast<long>(pos + 2 + laenge));
        while (zahl.size() > 32) zahl.erase(zahl.begin());
        rs.insert(rs.end(), 32 - zahl.size(), 0);
        rs.insert(rs.end(), zahl.begin(), zahl.end());
        pos += 2 + laenge;
    }
    return plattform::Base64::Kodiere(rs);
}

}  // namespace

TEST(Produktsignatur, KennzeichenHabenIhreFesteForm) {
    EXPECT_EQ(Fassungssignatur::Kennzeichen.size(), 17u);
    EXPECT_EQ(Katalogsignatur::Kennzeichen.size(), 27u);
    EXPECT_EQ(Fassungssignatur::Kennzeichen.back(), '|');
    EXPECT_EQ(Katalogsignatur::Kennzeichen.back(), '|');
    EXPECT_NE(Fassungssignatur::Kennzeichen, Katalogsignatur::Kennzeichen.substr(0, 17));
}

TEST(Produktsignatur, FassungsnachrichtLaesstFassungUndRidUndSenktNurDiePruefsumme) {
    EXPECT_EQ(Fassungssignatur::Nachricht("2.10.0.0", "Win-X64", "ABCdef"), "orvane-steuerhof|2.10.0.0|Win-X64|abcdef");
    EXPECT_EQ(Fassungssignatur::Nachricht(std::nullopt, std::nullopt, "ab"), "orvane-steuerhof|||ab");
    EXPECT_THROW(Fassungssignatur::Nachricht("1.0.0.0", "linux-x64", std::nullopt), plattform::ArgumentFehler);
}

TEST(Produktsignatur, KatalogpruefsummeBehandeltCrLfWieLf) {
    EXPECT_EQ(Katalogsignatur::Pruefsumme("a\r\nb"), Katalogsignatur::Pruefsumme("a\nb"));
    EXPECT_EQ(Katalogsignatur::Pruefsumme("\r\n\r\r\n"), plattform::Sha256Hex(std::string_view("\n\r\n")));
    EXPECT_NE(Katalogsignatur::Pruefsumme("a\rb"), Katalogsignatur::Pruefsumme("a\nb"));
    EXPECT_EQ(Katalogsignatur::Pruefsumme("a\nb"), plattform::Sha256Hex(std::string_view("a\nb")));
    EXPECT_EQ(Katalogsignatur::Pruefsumme(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_THROW(Katalogsignatur::Pruefsumme(std::nullopt), plattform::ArgumentFehler);

    std::string klein = Katalogsignatur::Pruefsumme("x");
    EXPECT_EQ(Katalogsignatur::Nachricht(plattform::Text::Gross(klein)), Katalogsignatur::Nachricht(klein));
    EXPECT_EQ(Katalogsignatur::Nachricht(klein), "orvane-steuerhof-werkzeuge|" + klein);
}

TEST(Produktsignatur, OpensslSchluesselSignierenUndJedeAenderungFaellt) {
    for (const Schluesselpaar& paar : OpensslSchluessel()) {
        SCOPED_TRACE(paar.Name);
        std::string signatur = Fassungssignatur::Signiere(paar.Pem, "2.10.0.0", "linux-x64", Sha);
        EXPECT_EQ(signatur.size(), 88u);
        EXPECT_EQ(plattform::Base64::Dekodiere(signatur).size(), 64u);
        EXPECT_TRUE(Fassungssignatur::Pruefe("2.10.0.0", "linux-x64", Sha, signatur, paar.Oeffentlich));
        // The digest is lowered before signing, so an upper-case digest verifies too.
        EXPECT_TRUE(Fassungssignatur::Pruefe("2.10.0.0", "linux-x64", std::string(64, 'A'), signatur,
                                             paar.Oeffentlich));
        EXPECT_FALSE(Fassungssignatur::Pruefe("2.10.0.1", "linux-x64", Sha, signatur, paar.Oeffentlich));
        EXPECT_FALSE(Fassungssignatur::Pruefe("2.10.0.0", "linux-arm64", Sha, signatur, paar.Oeffentlich));
        EXPECT_FALSE(Fassungssignatur::Pruefe("2.10.0.0", "linux-x64", std::string(63, 'a') + "b", signatur,
                                              paar.Oeffentlich));
        EXPECT_FALSE(Fassungssignatur::Pruefe("2.10.0.0", "linux-x64", Sha, MitZeichenGetauscht(signatur, 10),
                                              paar.Oeffentlich));
        // The release check takes the signature as it stands; a trailing line break spoils it.
        EXPECT_FALSE(Fassungssignatur::Pruefe("2.10.0.0", "linux-x64", Sha, signatur + "\n", paar.Oeffentlich));

        std::string katalog = "{\n  \"werkzeuge\": []\n}\n";
        std::string katalogSignatur = Katalogsignatur::Signiere(paar.Pem, katalog);
        EXPECT_EQ(katalogSignatur.size(), 88u);
        EXPECT_TRUE(Katalogsignatur::Pruefe(katalog, katalogSignatur, paar.Oeffentlich));
        EXPECT_TRUE(Katalogsignatur::Pruefe("{\r\n  \"werkzeuge\": []\r\n}\r\n", katalogSignatur + "\r\n",
                                            paar.Oeffentlich));
        EXPECT_FALSE(Katalogsignatur::Pruefe("{\n  \"werkzeuge\": [1]\n}\n", katalogSignatur, paar.Oeffentlich));
        EXPECT_FALSE(Katalogsignatur::Pruefe(katalog, MitZeichenGetauscht(katalogSignatur, 40), paar.Oeffentlich));
    }
}

TEST(Produktsignatur, SchluesselDerFalschenSeiteOderFalscheBezeichnungFallen) {
    std::vector<Schluesselpaar> paare = OpensslSchluessel();
    std::string signatur = Fassungssignatur::Signiere(paare[0].Pem, "1.0.0.0", "osx-arm64", Sha);
    EXPECT_FALSE(Fassungssignatur::Pruefe("1.0.0.0", "osx-arm64", Sha, signatur, paare[1].Oeffentlich));

    // A signature over the release message of the same digest is no catalogue signature.
    std::string katalog = "x";
    std::string pruefsumme = Katalogsignatur::Pruefsumme(katalog);
    plattform::Schluessel schluessel = plattform::Schluessel::AusPrivatPem(paare[0].Pem);
    std::string mitFassungsKennzeichen = plattform::Base64::Kodiere(
        schluessel.Signiere(plattform::AlsBytes(std::string(Fassungssignatur::Kennzeichen) + pruefsumme)));
    EXPECT_FALSE(Katalogsignatur::Pruefe(katalog, mitFassungsKennzeichen, paare[0].Oeffentlich));
}

TEST(Produktsignatur, PruefungScheitertStillBeiUnbrauchbarerEingabe) {
    Schluesselpaar paar = OpensslSchluessel()[0];
    std::string signatur = Fassungssignatur::Signiere(paar.Pem, "1.0.0.0", "win-x64", Sha);
    struct Fall {
        const char* Name;
        std::optional<std::string> Signatur;
        std::string Schluessel;
    };
    std::vector<Fall> faelle = {
        {"keine Signatur", std::nullopt, paar.Oeffentlich},
        {"leere Signatur", "", "kein Schlüssel"},
        {"kein Base64", "@@@@", paar.Oeffentlich},
        {"zu kurz", plattform::Base64::Kodiere(std::string(63, 'x')), paar.Oeffentlich},
        {"Schlüssel kein Base64", signatur, "%%%"},
        {"Schlüssel kein SubjectPublicKeyInfo", signatur, plattform::Base64::Kodiere(std::string("xyz"))},
        {"Schlüssel als PEM", signatur, Testdatei("krypto/produkt-sec1.pub.pem")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.Name);
        EXPECT_FALSE(Fassungssignatur::Pruefe("1.0.0.0", "win-x64", Sha, fall.Signatur, fall.Schluessel));
    }
    EXPECT_FALSE(Fassungssignatur::Pruefe("1.0.0.0", "win-x64", std::nullopt, signatur, paar.Oeffentlich));
    EXPECT_FALSE(Katalogsignatur::Pruefe(std::nullopt, signatur, paar.Oeffentlich));
    EXPECT_FALSE(Katalogsignatur::Pruefe("x", " \n", paar.Oeffentlich));
}

TEST(Produktsignatur, OpensslSignaturGiltInDerFesteForm) {
    // openssl signs in DER; the wire form is r||s. The DER text itself must fail, the same
    // signature in r||s form must verify: both sides agree on the message and the digest.
    std::string der = Testdatei("krypto/produkt-sec1.der.b64");
    std::string oeffentlich = Testdatei("krypto/produkt-sec1.pub.b64");
    std::string nullen(64, '0');
    EXPECT_FALSE(Fassungssignatur::Pruefe("1.2.3.4", "linux-x64", nullen, der, oeffentlich));
    EXPECT_TRUE(Fassungssignatur::Pruefe("1.2.3.4", "linux-x64", nullen,
                                         DerZuRs(plattform::Base64::Dekodiere(der)), oeffentlich));
}

TEST(Produktsignatur, PemMitFalschemInhaltWirdAbgelehnt) {
    std::string sec1 = Testdatei("krypto/produkt-sec1.pem");
    std::string pkcs8 = Testdatei("krypto/produkt-pkcs8.pem");
    EXPECT_THROW(Fassungssignatur::Signiere("kein PEM", "1.0.0.0", "win-x64", Sha), plattform::ArgumentFehler);
    EXPECT_THROW(Fassungssignatur::Signiere(sec1 + pkcs8, "1.0.0.0", "win-x64", Sha), plattform::ArgumentFehler);
    EXPECT_THROW(Katalogsignatur::Signiere(Testdatei("krypto/produkt-sec1.pub.pem"), "x"), plattform::KryptoFehler);
    EXPECT_THROW(Katalogsignatur::Signiere("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", "x"),
                 plattform::KryptoFehler);
    EXPECT_THROW(Katalogsignatur::Signiere(sec1, std::nullopt), plattform::ArgumentFehler);
    // A certificate beside the key is passed over.
    std::string mitZertifikat = Testdatei("krypto/blatt2.pem") + pkcs8;
    EXPECT_TRUE(Katalogsignatur::Pruefe("x", Katalogsignatur::Signiere(mitZertifikat, "x"),
                                        Testdatei("krypto/produkt-pkcs8.pub.b64")));
}

}  // namespace orvane::modell
