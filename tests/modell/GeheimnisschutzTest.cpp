/*
 * Checks how a file is sealed for one computer and signed by another, and which changes to the
 * package or to its transfer record stop it from opening. The fixture holds key pairs for a
 * sender, a receiver and a stranger; Versiegle makes a package, Oeffne opens it against a given
 * record, and Fehler reduces the outcome to a text. Opening checks the signature first and
 * decrypts afterwards, and several tests rely on that order to tell errors apart. The remaining
 * tests cover the signed record text, key fingerprints, the rules for names and targets, and the
 * JSON form.
 */
#include "modell/austausch/Geheimnisschutz.h"

#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/austausch/GeheimnisMeldung.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"

namespace orvane::modell {
namespace {

using plattform::Base64;
using plattform::KryptoFehler;
using plattform::Schluessel;
using RohBytes = plattform::Bytes;

// Each computer has two separate P-256 pairs, one for key agreement and one for signing, generated
// when the object is built. Oeffentlich gives out only the public halves, as Base64 of their DER
// form.
struct Rechner {
    Schluessel Vereinbaren = Schluessel::ErzeugeP256();
    Schluessel Signieren = Schluessel::ErzeugeP256();
    RechnerSchluessel Oeffentlich(const std::string& name) const {
        return {.Rechner = name,
                .Verschluesseln = Base64::Kodiere(Vereinbaren.OeffentlichDer()),
                .Signieren = Base64::Kodiere(Signieren.OeffentlichDer())};
    }
};

// GoogleTest builds a new fixture for every test, so the keys differ each time and no expected
// value may depend on them.
class GeheimnisschutzTest : public ::testing::Test {
protected:
    Rechner sender;
    Rechner empfaenger;
    Rechner fremder;
    Geheimnis transfer{.Id = "0123456789abcdef0123456789abcdef",
                       .Von = "Laptop",
                       .An = "Server @bs",
                       .Ziel = "eingang",
                       .Name = "a.pem",
                       .Groesse = 5,
                       .Ueberschreiben = false,
                       .Zustand = GeheimnisZustand::Wartet};
    // Six bytes, while the record says Groesse 5: the size is not part of what is signed, so
    // opening does not depend on it.
    const RohBytes klartext{'g', 'e', 'h', 'e', 'i', 'm'};

    RohBytes Versiegle(const RohBytes& inhalt) const {
        return Geheimnisschutz::Verschluessele(inhalt, transfer, empfaenger.Oeffentlich("Server").Verschluesseln,
                                               sender.Signieren);
    }
    // The record is passed in separately, so a test can open a package under other details than
    // those it was sealed with.
    RohBytes Oeffne(const RohBytes& paket, const Geheimnis& als) const {
        return Geheimnisschutz::Entschluessele(paket, als, empfaenger.Vereinbaren,
                                               sender.Oeffentlich("Laptop").Signieren);
    }
    // Only KryptoFehler is turned into text; other exceptions escape and fail the test. The marker
    // for success differs from every expected message.
    std::string Fehler(const RohBytes& paket, const Geheimnis& als) const {
        try {
            Oeffne(paket, als);
        } catch (const KryptoFehler& f) {
            return f.what();
        }
        return "<geöffnet>";
    }
};

TEST_F(GeheimnisschutzTest, OeffnetNurBeimEmpfaengerMitDemRichtigenAbsender) {
    auto paket = Versiegle(klartext);
    // The overhead does not depend on the content: 6 bytes become 193, and the empty file below
    // gives exactly 187.
    EXPECT_EQ(paket.size(), klartext.size() + 187);
    EXPECT_EQ(Oeffne(paket, transfer), klartext);

    // What is not bound does not matter, nor does the node mark of a label.
    auto anders = transfer;
    anders.Groesse = 99;
    anders.Zeit = plattform::DatumZeit::Aus(2026, 1, 1);
    anders.Zustand = GeheimnisZustand::Abgeholt;
    anders.Sha256 = "ab";
    anders.Grund = "x";
    anders.Rueckfrage = true;
    anders.An = "Server";
    EXPECT_EQ(Oeffne(paket, anders), klartext);

    // Another sender's key, or the receiver's key used by someone else.
    EXPECT_THROW(
        Geheimnisschutz::Entschluessele(paket, transfer, empfaenger.Vereinbaren, fremder.Oeffentlich("x").Signieren),
        KryptoFehler);
    // The sender's key is right here, so the signature passes and decryption has to fail. The
    // exact wording is not fixed, hence a catch block that only rules out two messages.
    try {
        Geheimnisschutz::Entschluessele(paket, transfer, fremder.Vereinbaren, sender.Oeffentlich("Laptop").Signieren);
        // Without this line a package that opened with the wrong key would let the test pass
        // silently.
        ADD_FAILURE() << "mit fremdem Schlüssel geöffnet";
    } catch (const KryptoFehler& f) {
        // The platform's tag error, not one of the package's own messages.
        EXPECT_STRNE(f.what(), "Signatur des Absenders stimmt nicht.");
        EXPECT_STRNE(f.what(), "Das Paket ist beschädigt.");
    }

    // Two seals of the same file differ; an empty file seals and opens too.
    EXPECT_NE(Versiegle(klartext), paket);
    auto leer = Versiegle({});
    EXPECT_EQ(leer.size(), 187u);
    EXPECT_TRUE(Oeffne(leer, transfer).empty());
}

TEST_F(GeheimnisschutzTest, GeaenderteBindungOderBytesBrechenDieSignatur) {
    const auto paket = Versiegle(klartext);
    const std::string signatur = "Signatur des Absenders stimmt nicht.";
    // Six copies of the record, each changed in one signed field, so a field that dropped out of
    // the signature would show up by itself.
    std::vector<Geheimnis> andere(6, transfer);
    andere[0].Id = "f" + transfer.Id.substr(1);
    andere[1].Von = "Anderer";
    andere[2].An = "Anderer";
    andere[3].Ziel = "signatur";
    andere[4].Name = "b.pem";
    andere[5].Ueberschreiben = true;
    for (const auto& g : andere) EXPECT_EQ(Fehler(paket, g), signatur) << Gedruckt(g);

    // The signature length at the front stays intact; the sealed part is one byte short, which the
    // signature notices.
    auto gekuerzt = paket;
    gekuerzt.pop_back();
    EXPECT_EQ(Fehler(gekuerzt, transfer), signatur);
    // The last byte belongs to the sealed part, yet the signature error is reported: decryption is
    // not reached. The explicit size_t values give the braced list one common element type, which
    // the loop needs.
    for (std::size_t stelle : {std::size_t{70}, std::size_t{100}, paket.size() - 1}) {
        auto verfaelscht = paket;
        verfaelscht[stelle] ^= 1;
        EXPECT_EQ(Fehler(verfaelscht, transfer), signatur) << stelle;
    }
}

TEST_F(GeheimnisschutzTest, BeschaedigtePakete) {
    const std::string beschaedigt = "Das Paket ist beschädigt.";
    const auto paket = Versiegle(klartext);
    EXPECT_EQ(Fehler({}, transfer), beschaedigt);
    EXPECT_EQ(Fehler({0x00}, transfer), beschaedigt);
    EXPECT_EQ(Fehler(RohBytes(paket.begin(), paket.begin() + 65), transfer), beschaedigt);
    // The first two bytes claim a signature of 65535 bytes, but only three follow.
    EXPECT_EQ(Fehler({0xFF, 0xFF, 1, 2, 3}, transfer), beschaedigt);
    try {
        Geheimnisschutz::Entschluessele(paket, transfer, empfaenger.Vereinbaren, "kein Base64!");
        ADD_FAILURE();
    } catch (const KryptoFehler& f) {
        EXPECT_EQ(f.what(), beschaedigt);
        // The nested cause must survive the wrapping. If nothing were nested, rethrow_if_nested
        // would return and this expectation would fail.
        EXPECT_THROW(std::rethrow_if_nested(f), plattform::FormatFehler);
    }
    try {
        Oeffne({0x00}, transfer);
    } catch (const KryptoFehler& f) {
        EXPECT_THROW(std::rethrow_if_nested(f), std::out_of_range);
    }

    // A validly signed package whose sealed part is too short for its key length.
    auto signiert = [&](const RohBytes& versiegelt) {
        // The signature covers the record text followed by the sealed bytes. Signing with the real
        // key gets malformed content past the signature check, so the later length checks can be
        // reached.
        auto nachricht = Geheimnisschutz::Zusatz(transfer);
        nachricht.insert(nachricht.end(), versiegelt.begin(), versiegelt.end());
        auto sig = sender.Signieren.Signiere(nachricht);
        RohBytes aus(2 + sig.size() + versiegelt.size());
        // The length takes two bytes, high byte first. The high one stays zero from the vector's
        // construction, so this works for signatures below 256 bytes.
        aus[1] = static_cast<std::uint8_t>(sig.size());
        std::copy(sig.begin(), sig.end(), aus.begin() + 2);
        std::copy(versiegelt.begin(), versiegelt.end(), aus.begin() + 2 + static_cast<std::ptrdiff_t>(sig.size()));
        return aus;
    };
    // A single byte cannot hold the two-byte key length.
    EXPECT_EQ(Fehler(signiert({0}), transfer), beschaedigt);
    RohBytes zuKurz{0, 91};
    // All 91 key bytes are present, and the 27 bytes after them are too few. The key is only
    // zeros, so this message also shows that the length is checked before the key is imported.
    zuKurz.resize(2 + 91 + 27);
    EXPECT_EQ(Fehler(signiert(zuKurz), transfer), beschaedigt);
    // A key length of 0 yields an empty key, which the import refuses with its own error.
    RohBytes ohneSchluessel(30, 0);
    // Length 0 takes two of the 30 bytes and leaves 28, one more than above, so the length check
    // passes and the import is reached.
    auto ohne = Fehler(signiert(ohneSchluessel), transfer);
    EXPECT_NE(ohne, beschaedigt);
    EXPECT_NE(ohne, "<geöffnet>");
}

TEST_F(GeheimnisschutzTest, ZusatzUndFingerabdruck) {
    // The signed text joins the context and six fields with bars. The mark behind Server is cut
    // off, and the flag is written as False with a capital.
    auto zusatz = Geheimnisschutz::Zusatz(transfer);
    EXPECT_EQ(
        std::string(zusatz.begin(), zusatz.end()),
        std::string(Geheimnisschutz::Kontext) + "|0123456789abcdef0123456789abcdef|Laptop|Server|eingang|a.pem|False");

    auto a = sender.Oeffentlich("A");
    auto b = sender.Oeffentlich("B");
    auto fa = Geheimnisschutz::Fingerabdruck(a);
    // The computer's name does not enter the fingerprint, only its two keys do.
    EXPECT_EQ(fa, Geheimnisschutz::Fingerabdruck(b));
    EXPECT_NE(fa, Geheimnisschutz::Fingerabdruck(empfaenger.Oeffentlich("A")));
    // Four groups of four digits and three hyphens make 19. The test must stop here if the size is
    // wrong, since the loop expects hyphens at 4, 9 and 14.
    ASSERT_EQ(fa.size(), 19u);
    for (std::size_t i = 0; i < fa.size(); ++i) {
        if (i % 5 == 4)
            EXPECT_EQ(fa[i], '-');
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(fa[i])) || (fa[i] >= 'A' && fa[i] <= 'F')) << fa;
    }
    // The digest of exactly "Verschluesseln|Signieren", its first 8 bytes in groups of four digits.
    auto hex = plattform::Sha256Hex(std::string_view("v|s"));
    EXPECT_EQ(Geheimnisschutz::Fingerabdruck({.Rechner = "", .Verschluesseln = "v", .Signieren = "s"}),
              plattform::Text::Gross(hex.substr(0, 4) + "-" + hex.substr(4, 4) + "-" + hex.substr(8, 4) + "-" +
                                     hex.substr(12, 4)));
}

TEST(Geheimnisschutz, NamenUndZiele) {
    // Names may hold spaces and umlauts and up to 200 characters. Refused are path separators, the
    // colon, control characters including the two-byte U+0085, and bytes that are not valid UTF-8.
    const std::pair<std::optional<std::string>, bool> namen[] = {
        {"a.pem", true},
        {std::string(200, 'n'), true},
        {"Zertifikat für Büro.pfx", true},
        {"", false},
        {"   ", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"a\\b", false},
        {"C:x", false},
        {"a\tb", false},
        {"a\x7f", false},
        {"a\xC2\x85", false},
        {std::string(201, 'n'), false},
        {std::nullopt, false},
        {"a\xff", false},
    };
    for (const auto& [name, erwartet] : namen)
        EXPECT_EQ(Geheimnisschutz::GueltigerName(name), erwartet) << name.value_or("<null>");

    // Targets are stricter than names: 1 to 50 characters, with the hyphen accepted but no
    // underscore, dot, space or umlaut.
    const std::pair<std::optional<std::string>, bool> ziele[] = {
        {"Laptop-2", true}, {std::string(50, 'a'), true},
        {"", false},        {std::string(51, 'a'), false},
        {"a_b", false},     {"a.b", false},
        {"a b", false},     {std::nullopt, false},
        {"ä", false},
    };
    for (const auto& [ziel, erwartet] : ziele)
        EXPECT_EQ(Geheimnisschutz::GueltigesZiel(ziel), erwartet) << ziel.value_or("<null>");
}

TEST(Geheimnis, Json) {
    // The size arrives as a string and the state in lower case, and both are accepted. Rueckfrage
    // and Quelle are absent and must come out as false and empty.
    auto g =
        ModellJson::Lies<Geheimnis>(R"({"id":"x","von":"a","an":"b","ziel":"eingang","name":"n","groesse":"0",)"
                                    R"("ueberschreiben":false,"zeit":"2026-04-01T12:00:00Z","zustand":"angefordert"})");
    EXPECT_EQ(g.Zustand, GeheimnisZustand::Angefordert);
    EXPECT_FALSE(g.Rueckfrage);
    EXPECT_FALSE(g.Quelle);
    // Writing uses the capitalised state name, and the unset Sha256 appears as null instead of
    // being left out.
    EXPECT_EQ(ModellJson::Schreibe(GeheimnisMeldung{.Zustand = GeheimnisZustand::Abgelehnt, .Grund = "nein"}),
              R"({"zustand":"Abgelehnt","sha256":null,"grund":"nein"})");
}

}  // namespace
}  // namespace orvane::modell
