/*
 * Reads signing key records, refuses damaged ones, opens sealed ones, wipes keys on disposal and
 * describes PKCS#12 certificates. The records are built here byte by byte by Datensatz instead of
 * by Packen, so the reader is measured against the format itself and can be given broken input.
 * The certificate test creates its material with the openssl program, which therefore has to be on
 * the search path.
 */
#include "modell/bau/Signierschluessel.h"

#include <gtest/gtest.h>

#include <sstream>

#include "modell/bau/Quellsiegel.h"
#include "plattform/Base64.h"
#include "plattform/Datei.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::modell {

using Roh = std::vector<std::uint8_t>;

namespace {

const std::string Issuer = "c055ca8c-e5a8-4836-b61d-aa5794eab8e3";

// Writes the number with its highest byte first. For 0x0102 at width 2 the shifts are 8 and 0,
// which gives the bytes 01 02. Bits above the width are dropped without notice.
void Zahl(Roh& b, std::uint32_t wert, int breite) {
    for (int i = breite - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(wert >> (8 * i)));
}
void Text(Roh& b, std::string_view t) { b.insert(b.end(), t.begin(), t.end()); }

// A key record as the MCP server packs it.
Roh Datensatz(std::string_view art, const std::optional<std::string>& kennwort, std::string_view daten,
                const std::optional<std::pair<std::string, std::string>>& notar = std::nullopt,
                std::string_view api = "api-key") {
    Roh b;
    // The mark decides whether a notarisation part follows the data: OSS2 has one, OSS1 ends after
    // the key bytes.
    Text(b, notar ? "OSS2" : "OSS1");
    Zahl(b, static_cast<std::uint32_t>(art.size()), 1);
    Text(b, art);
    if (kennwort) {
        Zahl(b, static_cast<std::uint32_t>(kennwort->size()), 2);
        Text(b, *kennwort);
    } else {
        // 0xFFFF in the length field stands for "no password", and no password bytes follow. An
        // empty password writes 0 instead.
        Zahl(b, 0xFFFF, 2);
    }
    Zahl(b, static_cast<std::uint32_t>(daten.size()), 4);
    Text(b, daten);
    if (notar) {
        // Key ID and issuer have two length bytes each, while the notarisation key has four, like
        // the signing key above.
        Zahl(b, static_cast<std::uint32_t>(notar->first.size()), 2);
        Text(b, notar->first);
        Zahl(b, static_cast<std::uint32_t>(notar->second.size()), 2);
        Text(b, notar->second);
        Zahl(b, static_cast<std::uint32_t>(api.size()), 4);
        Text(b, api);
    }
    return b;
}

// Turns the refusal into a text that can be compared. A record that is read without error yields
// "(gelesen)", so an unexpected success shows up as a mismatch. Exceptions of other types pass
// through and fail the test.
std::string Fehler(const Roh& datensatz) {
    try {
        Signierschluessel::Entpacken(datensatz);
    } catch (const plattform::KryptoFehler& f) {
        return f.Meldung();
    }
    return "(gelesen)";
}

std::string Inhalt(plattform::ByteSicht b) { return std::string(b.begin(), b.end()); }

// Runs openssl inside the given folder, so the arguments can use bare file names. EXPECT is used
// because the ASSERT macros return without a value and do not compile in a function that returns
// one. After a failure the test carries on and reports its follow-up errors too.
plattform::ProzessErgebnis Openssl(const std::vector<std::string>& argumente, const std::filesystem::path& ordner) {
    auto ergebnis = plattform::Prozess::Laufe({.Programm = "openssl", .Argumente = argumente, .Ordner = ordner});
    EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Fehler;
    return ergebnis;
}

// A self-signed certificate with a key; `ca` sets the authority flag, otherwise there is no
// basic-constraints extension at all.
void Zertifikat(const attrappen::TempOrdner& t, const std::string& name, const std::string& inhaber, bool ca) {
    // The file leer.cnf must already lie in the folder. It keeps the machine's own openssl
    // configuration, and the extensions that may come with it, out of the certificate. With -nodes
    // the private key is written unencrypted, so the later export does not ask for a password.
    std::vector<std::string> a{"req", "-config", "leer.cnf", "-utf8", "-x509", "-newkey", "ec", "-pkeyopt",
                               "ec_paramgen_curve:P-256", "-nodes", "-keyout", name + ".key", "-out", name + ".pem",
                               "-subj", "/CN=" + inhaber, "-days", "2"};
    if (ca) a.insert(a.end(), {"-addext", "basicConstraints=critical,CA:TRUE"});
    Openssl(a, t.Pfad());
}

std::string Fingerabdruck(const attrappen::TempOrdner& t, const std::string& name) {
    // openssl prints a label, "=", and pairs of hex digits separated by colons. What remains after
    // cutting the label, colons and line end is 64 digits for the 32 bytes of SHA-256, the form
    // Beschreibe returns.
    auto aus = Openssl({"x509", "-in", name + ".pem", "-noout", "-fingerprint", "-sha256"}, t.Pfad()).Ausgabe;
    auto hex = aus.substr(aus.find('=') + 1);
    std::string ohne;
    for (char c : hex)
        if (c != ':' && c != '\n') ohne.push_back(c);
    return ohne;
}

}  // namespace

TEST(Signierschluessel, ReadsKeyRecords) {
    auto ohne = Signierschluessel::Entpacken(Datensatz("gpg", std::nullopt, "schluesseldaten"));
    EXPECT_EQ(ohne.Art(), "gpg");
    EXPECT_FALSE(ohne.Kennwort());
    EXPECT_EQ(Inhalt(ohne.Daten()), "schluesseldaten");
    EXPECT_FALSE(ohne.Notar());
    // An empty password is a value of its own and must not be read as a missing one.
    auto leer = Signierschluessel::Entpacken(Datensatz("pkcs12", "", "d"));
    EXPECT_EQ(leer.Kennwort(), "");

    auto mitNotar = Signierschluessel::Entpacken(
        Datensatz("pkcs12", "geheim", "p12", std::pair<std::string, std::string>{"7QTN5WLB8C", Issuer}, "notar-daten"));
    EXPECT_EQ(mitNotar.Kennwort(), "geheim");
    ASSERT_TRUE(mitNotar.Notar());
    EXPECT_EQ(mitNotar.Notar()->KeyId, "7QTN5WLB8C");
    EXPECT_EQ(mitNotar.Notar()->Issuer, Issuer);
    EXPECT_EQ(Inhalt(*mitNotar.Notar()->Daten), "notar-daten");
    // The printed form shows the word "Bytes" in place of the notarisation key, so a log line
    // cannot reveal it.
    EXPECT_EQ(Gedruckt(*mitNotar.Notar()),
              "Notarschluessel { KeyId = 7QTN5WLB8C, Issuer = " + Issuer + ", Daten = Bytes }");
}

TEST(Signierschluessel, RefusesDamagedRecords) {
    const std::string kennung = "Kein Signierschlüssel (Kennung fehlt).";
    const std::string beschaedigt = "Signierschlüssel beschädigt.";
    // Fewer than four bytes cannot hold the mark, and an unknown digit in it counts as a missing
    // mark too. With a valid mark alone the message changes, because then the kind is what is
    // missing.
    EXPECT_EQ(Fehler({'O', 'S', 'S'}), kennung);
    EXPECT_EQ(Fehler({'O', 'S', 'S', '3', 3, 'g', 'p', 'g'}), kennung);
    EXPECT_EQ(Fehler({'O', 'S', 'S', '1'}), beschaedigt);
    // The kind is compared exactly, so upper case is refused although file endings are accepted in
    // any case.
    EXPECT_EQ(Fehler(Datensatz("PKCS12", std::nullopt, "d")), beschaedigt);

    // A record has to end where its last field ends, so a single extra byte is an error, not
    // something to ignore.
    auto zuLang = Datensatz("gpg", std::nullopt, "d");
    zuLang.push_back(0);
    EXPECT_EQ(Fehler(zuLang), beschaedigt);
    // The same bytes as OSS2: a notarisation part that is cut short.
    zuLang[3] = '2';
    EXPECT_EQ(Fehler(zuLang), beschaedigt);

    // The length field still says 15 while only 14 data bytes are left. The reader has to check
    // the length against the remaining bytes before it takes them.
    auto gekuerzt = Datensatz("gpg", "kw", "schluesseldaten");
    gekuerzt.pop_back();
    EXPECT_EQ(Fehler(gekuerzt), beschaedigt);

    // The framing is intact here, but the key ID has only seven characters. Errors in the
    // notarisation values get their own message, as do bytes left over after that part.
    std::pair<std::string, std::string> kurz{"7QTN5WL", Issuer};
    EXPECT_EQ(Fehler(Datensatz("pkcs12", std::nullopt, "d", kurz)), "Notar-Schlüssel beschädigt.");
    auto mehr = Datensatz("pkcs12", std::nullopt, "d", std::pair<std::string, std::string>{"7QTN5WLB8C", Issuer});
    mehr.push_back('x');
    EXPECT_EQ(Fehler(mehr), "Notar-Schlüssel beschädigt.");
}

TEST(Signierschluessel, NotarisationFields) {
    // Twenty characters are accepted for the key ID and 21 are not. The issuer may be written in
    // upper case.
    EXPECT_EQ(Notarschluessel::Pruefe("ABCDEFGHIJ0123456789", "C055CA8C-E5A8-4836-B61D-AA5794EAB8E3"), std::nullopt);
    const std::string id = "notar_key_id: die Key-ID des API-Schlüssels (etwa 7QTN5WLB8C).";
    const std::string iss = "notar_issuer: die Issuer-ID (UUID) aus App Store Connect.";
    EXPECT_EQ(Notarschluessel::Pruefe("ABCDEFGHIJ0123456789X", Issuer), id);
    EXPECT_EQ(Notarschluessel::Pruefe("ABC-EFGH", Issuer), id);
    // With both values missing, the key ID is the one reported, as it is checked first.
    EXPECT_EQ(Notarschluessel::Pruefe(std::nullopt, std::nullopt), id);
    // The issuer needs its hyphens and hex digits throughout, so "g" in the first place is
    // refused.
    EXPECT_EQ(Notarschluessel::Pruefe("7QTN5WLB8C", "c055ca8ce5a84836b61daa5794eab8e3"), iss);
    EXPECT_EQ(Notarschluessel::Pruefe("7QTN5WLB8C", "g055ca8c-e5a8-4836-b61d-aa5794eab8e3"), iss);
    EXPECT_EQ(Notarschluessel::Pruefe("7QTN5WLB8C", std::nullopt), iss);
}

// Key bytes, notarisation bytes and the password are all zero once the key is disposed.
TEST(Signierschluessel, DisposeWipesKeysAndPassword) {
    auto s = Signierschluessel::Entpacken(
        Datensatz("pkcs12", "ein langes geheimes Kennwort", "schluesseldaten",
                  std::pair<std::string, std::string>{"7QTN5WLB8C", Issuer}, "notar-daten"));
    // View, shared pointer and string address are taken before Dispose, because Daten() throws
    // afterwards. They look at the key's own memory and not at copies, so the checks below hold
    // only if Dispose overwrites the bytes in place and keeps the buffers.
    auto daten = s.Daten();
    auto notar = s.Notar()->Daten;
    const std::string* kennwort = &*s.Kennwort();
    auto kennwortLaenge = kennwort->size();
    s.Dispose();
    auto null = [](auto& bytes) { return std::all_of(bytes.begin(), bytes.end(), [](auto b) { return b == 0; }); };
    EXPECT_TRUE(null(daten));
    EXPECT_TRUE(null(*notar));
    // The password keeps its length and consists of zero bytes. Merely clearing the string would
    // set its length to 0 and could leave the characters in memory.
    EXPECT_EQ(*kennwort, std::string(kennwortLaenge, '\0'));
    EXPECT_THROW(s.Daten(), plattform::ObjektEntsorgt);
    EXPECT_TRUE(s.IstEntsorgt());
}

TEST(Signierschluessel, OpensSealedRecords) {
    auto absender = plattform::Schluessel::ErzeugeP256();
    auto empfaenger = plattform::Schluessel::ErzeugeP256();
    auto kontext = Quellsiegel::Kontext("fremdbau-k1", "pc1", "pc2") + std::string(Signierschluessel::KontextZusatz);
    // Seals raw bytes directly through Quellsiegel instead of VersiegelnAsync, so a record that is
    // too large can be sealed as well.
    auto versiegle = [&](const Roh& klar) {
        std::istringstream ein(std::string(klar.begin(), klar.end()));
        std::ostringstream aus;
        Quellsiegel::VerschluesselnAsync(ein, aus, kontext, plattform::Base64::Kodiere(empfaenger.OeffentlichDer()),
                                         absender);
        auto text = aus.str();
        return Roh(text.begin(), text.end());
    };
    auto absenderText = plattform::Base64::Kodiere(absender.OeffentlichDer());

    auto s = Signierschluessel::OeffnenAsync(versiegle(Datensatz("gpg", "kw", "daten")), kontext, empfaenger,
                                             absenderText);
    EXPECT_EQ(s.Art(), "gpg");
    EXPECT_EQ(s.Kennwort(), "kw");

    // Exactly the largest record opens; one byte more is too large.
    auto gross = Datensatz("gpg", std::nullopt, std::string(Signierschluessel::GroessterDatensatz - 14, 'd'));
    // The frame around the data is 4 (mark) + 1 + 3 (kind) + 2 (password length) + 4 (data length)
    // = 14 bytes, which is why the data is 14 shorter than the limit.
    ASSERT_EQ(gross.size(), Signierschluessel::GroessterDatensatz);
    EXPECT_EQ(Signierschluessel::OeffnenAsync(versiegle(gross), kontext, empfaenger, absenderText).Daten().size(),
              Signierschluessel::GroessterDatensatz - 14);
    // The extra byte would also make the record damaged. The expected message shows that the size
    // is checked before the record is parsed.
    gross.push_back(0);
    try {
        Signierschluessel::OeffnenAsync(versiegle(gross), kontext, empfaenger, absenderText);
        // Reached only if nothing was thrown, so a missing refusal cannot pass unnoticed.
        FAIL();
    } catch (const plattform::KryptoFehler& f) {
        EXPECT_STREQ(f.Meldung(), "Signierschlüssel zu gross.");
    }
    try {
        // The context is covered by the sender's signature. One added character is enough for the
        // opening to fail, which keeps a sealed key from being used for another purpose or another
        // pair of machines.
        Signierschluessel::OeffnenAsync(versiegle(Datensatz("gpg", "kw", "daten")), kontext + "x", empfaenger,
                                        absenderText);
        FAIL();
    } catch (const plattform::KryptoFehler& f) {
        EXPECT_STREQ(f.Meldung(), "Signatur des Absenders stimmt nicht.");
    }
}

TEST(Signierschluessel, DescribesPkcs12Certificates) {
    attrappen::TempOrdner t;
    t.Schreibe("leer.cnf", "[req]\ndistinguished_name = dn\n[dn]\n");
    Zertifikat(t, "ca", "Test CA", true);
    Zertifikat(t, "erster", "Erster Schlüssel", false);
    Zertifikat(t, "dev", "Developer ID Application: Ulbo (AB12CD34EF)", false);
    Zertifikat(t, "zweiter", "Zweiter", false);
    // The authority comes first in the chain, so a description that simply took the first
    // additional certificate would pick the wrong one.
    t.Schreibe("kette-dev.pem", t.Lies(t / "ca.pem") + t.Lies(t / "dev.pem"));
    t.Schreibe("kette-ohne.pem", t.Lies(t / "ca.pem") + t.Lies(t / "zweiter.pem"));
    // The private key and the main certificate are those of "erster" in both containers. Only the
    // additional certificates differ, so any difference in the description comes from them.
    auto pkcs12 = [&](const std::string& kette, const std::string& ziel) {
        Openssl({"pkcs12", "-export", "-inkey", "erster.key", "-in", "erster.pem", "-certfile", kette, "-out", ziel,
                 "-passout", "pass:geheim"},
                t.Pfad());
        auto bytes = plattform::Datei::LiesBytes(t / ziel);
        return Signierschluessel("pkcs12", bytes, std::string("geheim"), std::nullopt);
    };

    auto mitDev = pkcs12("kette-dev.pem", "dev.p12");
    auto b = Signierschluessel::Beschreibe(mitDev);
    // A "Developer ID Application" certificate is preferred even though it is one of the
    // additional ones here. The fingerprint must belong to that same certificate.
    EXPECT_EQ(b.Inhaber, "CN=Developer ID Application: Ulbo (AB12CD34EF)");
    EXPECT_EQ(b.Fingerabdruck, Fingerabdruck(t, "dev"));
    EXPECT_EQ(b.Fingerabdruck.size(), 64u);

    auto ohneDev = pkcs12("kette-ohne.pem", "ohne.p12");
    auto o = Signierschluessel::Beschreibe(ohneDev);
    // Without such a certificate the choice falls on "erster", not on the authority and not on the
    // other additional certificate. The umlaut checks that the name arrives as UTF-8.
    EXPECT_EQ(o.Inhaber, "CN=Erster Schlüssel");
    EXPECT_EQ(o.Fingerabdruck, Fingerabdruck(t, "erster"));

    // A container holding only a private key opens correctly but has nothing to describe, which is
    // a different error from one that cannot be opened.
    Openssl({"pkcs12", "-export", "-nocerts", "-inkey", "erster.key", "-out", "nur-schluessel.p12", "-passout",
             "pass:geheim"},
            t.Pfad());
    Signierschluessel nurSchluessel("pkcs12", plattform::Datei::LiesBytes(t / "nur-schluessel.p12"),
                                    std::string("geheim"), std::nullopt);
    Signierschluessel falsch("pkcs12", plattform::Datei::LiesBytes(t / "dev.p12"), std::string("falsch"), std::nullopt);
    Signierschluessel kaputt("pkcs12", plattform::AlsBytes("kein pkcs12"), std::nullopt, std::nullopt);
    Signierschluessel gpg("gpg", plattform::AlsBytes("x"), std::nullopt, std::nullopt);
    // Catches the common base type, since the refusals do not all have to share one class.
    // "(beschrieben)" marks a call that wrongly succeeded.
    auto meldung = [](const Signierschluessel& s) {
        try {
            Signierschluessel::Beschreibe(s);
        } catch (const plattform::Fehler& f) {
            return std::string(f.Meldung());
        }
        return std::string("(beschrieben)");
    };
    EXPECT_EQ(meldung(nurSchluessel), "PKCS#12 enthält kein Zertifikat.");
    // A wrong password and a file that is no PKCS#12 at all lead to the same message, which names
    // both causes.
    EXPECT_EQ(meldung(falsch), "PKCS#12 lässt sich nicht öffnen (Kennwort falsch oder Datei beschädigt).");
    EXPECT_EQ(meldung(kaputt), "PKCS#12 lässt sich nicht öffnen (Kennwort falsch oder Datei beschädigt).");
    EXPECT_EQ(meldung(gpg), "Nur PKCS#12 lässt sich hier beschreiben.");
    // Asking for a GPG key is a misuse of the call, so it has an exception type of its own, apart
    // from the text checked above.
    EXPECT_THROW(Signierschluessel::Beschreibe(gpg), plattform::UngueltigeOperation);
}

}  // namespace orvane::modell
