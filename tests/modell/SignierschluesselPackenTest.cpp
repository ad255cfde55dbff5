/*
 * Packs signing keys into a binary record, reads them back, seals them for a recipient and opens
 * them again. Packen and Entpacken are checked against each other, and one case pins the exact
 * bytes so that both sides cannot drift together. The last test takes a source folder through
 * packing, sealing, opening and unpacking, where each stage consumes the stream the previous one
 * filled, so the stages must run in this order.
 */
#include "modell/bau/Signierschluessel.h"

#include <gtest/gtest.h>

#include <sstream>

#include "modell/bau/Quellarchiv.h"
#include "modell/bau/Quellsiegel.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::modell {

namespace fs = std::filesystem;
using plattform::Schluessel;

namespace {

const std::string Issuer = "c055ca8c-e5a8-4836-b61d-aa5794eab8e3";

// Only the kind and the password have to be given. The other two arguments default to the short
// data "p12" and no notarisation key, so a case names just what it is about.
Signierschluessel Schluesselvon(std::string art, std::optional<std::string> kennwort, std::string_view daten = "p12",
                                std::optional<Notarschluessel> notar = std::nullopt) {
    return Signierschluessel(std::move(art), plattform::AlsBytes(daten), std::move(kennwort), std::move(notar));
}

// Copies the protected bytes into a plain vector, which gtest can compare and print.
std::vector<std::uint8_t> AlsVektor(const plattform::GeheimeBytes& b) { return {b.Sicht().begin(), b.Sicht().end()}; }

}  // namespace

TEST(SignierschluesselPacken, ArtAusDerEndung) {
    // Upper and lower case in the ending make no difference, and a folder in front is ignored. An
    // unknown ending and a name without one both give an empty result instead of an error.
    const std::pair<const char*, std::optional<std::string>> faelle[] = {
        {"Sign.PFX", "pkcs12"}, {"a/b.p12", "pkcs12"}, {"k.asc", "gpg"},  {"k.GPG", "gpg"},
        {"k.pgp", "gpg"},       {"k.key", "gpg"},      {"sign.pem", {}}, {"ohne", {}},
    };
    for (const auto& [datei, art] : faelle) EXPECT_EQ(Signierschluessel::ArtAusEndung(datei), art) << datei;
}

TEST(SignierschluesselPacken, LegtDenDatensatzAusWieErGelesenWird) {
    auto ohne = Signierschluessel::Packen(Schluesselvon("gpg", std::nullopt, "daten"));
    // The record is 19 bytes: the mark OSS1, one length byte (3) and the kind, two bytes FF FF for
    // "no password", four length bytes with the highest first (5), then the data. Changing any
    // width or the byte order makes stored records unreadable.
    EXPECT_EQ(AlsVektor(ohne), (std::vector<std::uint8_t>{'O', 'S', 'S', '1', 3, 'g', 'p', 'g', 0xFF, 0xFF, 0, 0, 0, 5,
                                                      'd', 'a', 't', 'e', 'n'}));
    auto gelesen = Signierschluessel::Entpacken(ohne);
    EXPECT_FALSE(gelesen.Kennwort());
    EXPECT_EQ(gelesen.Art(), "gpg");

    auto leer = Signierschluessel::Packen(Schluesselvon("pkcs12", ""));
    // The password length of a "pkcs12" record sits at 4 + 1 + 6 = 11 and takes two bytes. Zero
    // means an empty password, which has to stay distinct from FF FF, no password at all.
    EXPECT_EQ(leer[11], 0);
    EXPECT_EQ(leer[12], 0);
    EXPECT_EQ(Signierschluessel::Entpacken(leer).Kennwort(), "");

    std::string api = "notar-daten";
    auto notar = Notarschluessel{.KeyId = "7QTN5WLB8C", .Issuer = Issuer,
                                 .Daten = std::make_shared<const std::vector<std::uint8_t>>(api.begin(), api.end())};
    // A notarisation key has to survive the round trip together with the password, since both are
    // optional parts of the same record.
    auto mit = Signierschluessel::Entpacken(Signierschluessel::Packen(Schluesselvon("pkcs12", "geheim", "p12", notar)));
    EXPECT_EQ(mit.Kennwort(), "geheim");
    ASSERT_TRUE(mit.Notar());
    EXPECT_EQ(mit.Notar()->KeyId, "7QTN5WLB8C");
    EXPECT_EQ(std::string(mit.Notar()->Daten->begin(), mit.Notar()->Daten->end()), api);
}

TEST(SignierschluesselPacken, LaengenDieIhrFeldSprengenWerdenAbgelehnt) {
    // 65535 in the password field means "no password"; a longer one would wrap into another key.
    EXPECT_THROW(Signierschluessel::Packen(Schluesselvon("gpg", std::string(65535, 'k'))), plattform::ArgumentFehler);
    // 70000 does not fit into two bytes and would be stored as 70000 - 65536 = 4464, so the reader
    // would take the rest of the password for the fields that follow.
    EXPECT_THROW(Signierschluessel::Packen(Schluesselvon("gpg", std::string(70000, 'k'))), plattform::ArgumentFehler);
    // The kind has a single length byte, so 256 characters would be written as length 0.
    EXPECT_THROW(Signierschluessel::Packen(Schluesselvon(std::string(256, 'a'), std::nullopt)),
                 plattform::ArgumentFehler);
    // 65534 is the longest password the field can express, one below the value reserved for "no
    // password".
    auto groesstes = Signierschluessel::Entpacken(Signierschluessel::Packen(Schluesselvon("gpg", std::string(65534, 'k'))));
    EXPECT_EQ(groesstes.Kennwort()->size(), 65534u);
}

TEST(SignierschluesselPacken, VersiegeltFuerDenEmpfaenger) {
    Schluessel absender = Schluessel::ErzeugeP256();
    Schluessel empfaenger = Schluessel::ErzeugeP256();
    // The same context string goes into sealing and opening. The sender signs with the private key
    // and passes on the public one, while the recipient does the reverse.
    std::string kontext = Quellsiegel::Kontext("fremdbau-k1", "pc1", "pc2") + "|signierschluessel";
    auto siegel = Signierschluessel::VersiegelnAsync(Schluesselvon("pkcs12", "geheim", "schluesseldatei"), kontext,
                                                     plattform::Base64::Kodiere(empfaenger.OeffentlichDer()), absender);
    // The sealed form starts with its own four-byte mark, not with the OSS mark of the record
    // inside.
    EXPECT_EQ(std::string(siegel.begin(), siegel.begin() + 4), "OFQ1");
    auto offen = Signierschluessel::OeffnenAsync(siegel, kontext, empfaenger,
                                                 plattform::Base64::Kodiere(absender.OeffentlichDer()));
    EXPECT_EQ(offen.Kennwort(), "geheim");
    EXPECT_EQ(std::string(offen.Daten().begin(), offen.Daten().end()), "schluesseldatei");
    // A recipient text that is not a Base64 public key must end in an exception, not in an
    // unsealed or empty result.
    EXPECT_THROW(Signierschluessel::VersiegelnAsync(Schluesselvon("gpg", std::nullopt), kontext, "kein Schlüssel",
                                                    absender),
                 plattform::Fehler);
}

TEST(SignierschluesselPacken, QuelleVomOrdnerBisZumGeoeffnetenArchiv) {
    attrappen::TempOrdner t;
    auto quelle = t / "quelle";
    t.Schreibe("quelle/src/a.txt", "a");
    // The folders bin and node_modules are left out at whatever depth they appear here, and the
    // link must not carry the file outside the folder into the archive.
    t.Schreibe("quelle/src/bin/x.dll", "weg");
    t.Schreibe("quelle/node_modules/y.js", "weg");
    t.Schreibe("quelle/B.txt", "bb");
    t.Schreibe("draussen.txt", "geheim");
    fs::create_symlink(t / "draussen.txt", quelle / "verweis.txt");

    std::stringstream archiv;
    auto gepackt = Quellarchiv::PackenAsync(quelle, archiv);
    // Two files remain, with 1 byte in a.txt and 2 bytes in B.txt. The count covers file contents,
    // not the size of the archive.
    EXPECT_EQ(gepackt.Dateien, 2);
    EXPECT_EQ(gepackt.Bytes, 3);
    // Calling str() copies the buffer and leaves the read position alone, so the same stream can
    // still be sealed from its beginning further down.
    t.Schreibe("q.tar.gz", archiv.str());
    auto liste = plattform::Prozess::Laufe({.Programm = "tar", .Argumente = {"-tzf", (t / "q.tar.gz").string()}});
    ASSERT_EQ(liste.Code, 0) << liste.Fehler;
    // Listing with the system's tar shows that the archive is readable outside this program. The
    // entries are relative, come without folder entries and are ordered by byte value, with "B"
    // before "s".
    EXPECT_EQ(liste.Ausgabe, "B.txt\nsrc/a.txt\n");

    Schluessel absender = Schluessel::ErzeugeP256();
    Schluessel empfaenger = Schluessel::ErzeugeP256();
    std::string kontext = Quellsiegel::Kontext("fremdbau-q1", "pc1", "pc2");
    std::ostringstream siegel;
    Quellsiegel::VerschluesselnAsync(archiv, siegel, kontext, plattform::Base64::Kodiere(empfaenger.OeffentlichDer()),
                                     absender);
    std::istringstream ein(siegel.str());
    std::stringstream offen;
    Quellsiegel::EntschluesselnAsync(ein, offen, kontext, empfaenger, plattform::Base64::Kodiere(absender.OeffentlichDer()));
    // Unpacking returns the number of files written, which has to match the count reported when
    // packing.
    EXPECT_EQ(Quellarchiv::AuspackenAsync(offen, t / "aus"), 2);
    EXPECT_EQ(attrappen::TempOrdner::Lies(t / "aus/B.txt"), "bb");
    EXPECT_FALSE(fs::exists(t / "aus/verweis.txt"));
}

}  // namespace orvane::modell
