#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "plattform/Schluessel.h"
#include "plattform/Zertifikat.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace orvane::plattform {
namespace {

Bytes AusHex(std::string_view hex) {
    Bytes b;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        b.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return b;
}

std::string Hex(ByteSicht b) {
    static const char* z = "0123456789abcdef";
    std::string s;
    for (auto x : b) {
        s += z[x >> 4];
        s += z[x & 15];
    }
    return s;
}

Bytes LiesDatei(const std::string& name) {
    std::ifstream ein(std::string(orvane::orte::Testdaten) + "/krypto/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(ein), {});
}

// FIPS 180-2 appendix vectors.
TEST(Krypto, Sha256AndSha512MatchPublishedVectors) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha512Hex("abc"),
              "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
              "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f");
    EXPECT_EQ(Sha512Hex(""),
              "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
              "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e");

    // Pieces of any size give the same digest as one call.
    Hasher h(HashArt::Sha1);
    h.Dazu("a");
    h.Dazu("");
    h.Dazu("bc");
    EXPECT_EQ(h.ErgebnisHex(), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_THROW(h.Dazu("x"), UngueltigeOperation);
}

TEST(Krypto, FileDigestStreamsTheMillionAVector) {
    attrappen::TempOrdner ordner;
    auto datei = ordner.Schreibe("a.bin", std::string(1'000'000, 'a'));
    EXPECT_EQ(DateiHashHex(datei), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(DateiHashHex(datei, HashArt::Sha512),
              "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973eb"
              "de0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b");
    EXPECT_THROW(DateiHashHex(ordner / "fehlt.bin"), EinAusgabeFehler);
}

// RFC 4231 test case 1 and RFC 5869 test cases 1 and 3.
TEST(Krypto, HmacAndHkdfMatchRfcVectors) {
    EXPECT_EQ(Hex(HmacSha256(Bytes(20, 0x0b), AlsBytes("Hi There"))),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");

    Bytes ikm(22, 0x0b);
    EXPECT_EQ(Hex(HkdfSha256(AusHex("000102030405060708090a0b0c"), ikm,
                             AusHex("f0f1f2f3f4f5f6f7f8f9"), 42)),
              "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865");
    EXPECT_EQ(Hex(HkdfSha256({}, ikm, {}, 42)),
              "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8");
    EXPECT_THROW(HkdfSha256({}, ikm, {}, 0), ArgumentFehler);
}

// Test cases 13, 14 and 16 (256-bit keys) of McGrew and Viega's GCM paper.
TEST(Krypto, AesGcmMatchesPublishedVectorsAndRefusesWrongTags) {
    struct Fall {
        const char *schluessel, *nonce, *klar, *zusatz, *chiffrat, *tag;
    };
    const Fall faelle[] = {
        {"0000000000000000000000000000000000000000000000000000000000000000",
         "000000000000000000000000", "", "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
        {"0000000000000000000000000000000000000000000000000000000000000000",
         "000000000000000000000000", "00000000000000000000000000000000", "",
         "cea7403d4d606b6e074ec5d3baf39d18", "d0d1c8a799996bf0265b98b5d48ab919"},
        {"feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308",
         "cafebabefacedbaddecaf888",
         "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
         "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39",
         "feedfacedeadbeeffeedfacedeadbeefabaddad2",
         "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
         "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662",
         "76fc6ece0f4e1768cddf8853bb2d551b"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tag);
        Bytes k = AusHex(f.schluessel), n = AusHex(f.nonce), p = AusHex(f.klar), a = AusHex(f.zusatz);
        AesGcm::Tag tag{};
        Bytes c = AesGcm::Verschluessele(k, n, p, a, tag);
        EXPECT_EQ(Hex(c), f.chiffrat);
        EXPECT_EQ(Hex(tag), f.tag);
        EXPECT_EQ(AesGcm::Entschluessele(k, n, c, a, tag), p);
    }

    // A flipped bit in tag, ciphertext or associated data is refused, and no plain text leaks.
    Bytes k = AusHex(faelle[2].schluessel), n = AusHex(faelle[2].nonce);
    Bytes p = AusHex(faelle[2].klar), a = AusHex(faelle[2].zusatz);
    AesGcm::Tag tag{};
    Bytes c = AesGcm::Verschluessele(k, n, p, a, tag);
    AesGcm::Tag falsch = tag;
    falsch[15] ^= 1;
    EXPECT_THROW(AesGcm::Entschluessele(k, n, c, a, falsch), KryptoFehler);
    Bytes aAnders = a;
    aAnders[0] ^= 1;
    EXPECT_THROW(AesGcm::Entschluessele(k, n, c, aAnders, tag), KryptoFehler);
    Bytes klar(c.size(), 0xEE);
    c[3] ^= 0x80;
    EXPECT_THROW(AesGcm::Entschluessele(k, n, c, a, tag, klar), KryptoFehler);
    EXPECT_EQ(klar, Bytes(c.size(), 0));

    EXPECT_THROW(AesGcm::Verschluessele(Bytes(16), n, p, a, tag), ArgumentFehler);
    EXPECT_THROW(AesGcm::Verschluessele(k, Bytes(8), p, a, tag), ArgumentFehler);
}

TEST(Krypto, RandomBytesDifferAndFillLargeBuffers) {
    Bytes a = Zufall::Ziehe(32), b = Zufall::Ziehe(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    Bytes gross(1 << 20, 0);
    Zufall::Fuelle(gross);
    EXPECT_NE(std::count(gross.begin(), gross.end(), 0), static_cast<std::ptrdiff_t>(gross.size()));
}

// RFC 6979, A.2.5: P-256 key and the SHA-256 signature of "sample"; checks our r||s decoding
// against a signature we did not make.
TEST(Schluessel, VerifiesKnownP1363SignatureAndRefusesTampering) {
    Bytes spki = AusHex("3059301306072a8648ce3d020106082a8648ce3d030107034200"
                        "04"
                        "60fed4ba255a9d31c961eb74c6356d68c049b8923b61fa6ce669622e60f29fb6"
                        "7903fe1008b8bc99a41ae9e95628bc64f2f1b20c2d7e9f5177a3c294d4462299");
    Bytes signatur = AusHex("efd48b2aacb6a8fd1140dd9cd45e81d69d2c877b56aaf991c34d0ea84eaf3716"
                            "f7cb1c942d657c41d436c7a1b6e29f65f3e900dbb9aff4064dc4ab2f843acda8");
    Schluessel k = Schluessel::AusOeffentlichDer(spki);
    EXPECT_FALSE(k.HatPrivatenTeil());
    EXPECT_TRUE(k.Pruefe(AlsBytes("sample"), signatur));
    EXPECT_FALSE(k.Pruefe(AlsBytes("samplf"), signatur));
    Bytes anders = signatur;
    anders[40] ^= 1;
    EXPECT_FALSE(k.Pruefe(AlsBytes("sample"), anders));
    EXPECT_FALSE(k.Pruefe(AlsBytes("sample"), ByteSicht(signatur).first(63)));
    EXPECT_EQ(k.OeffentlichDer(), spki);

    // A point off the curve and trailing bytes are refused on import.
    Bytes neben = spki;
    neben.back() ^= 1;
    EXPECT_THROW(Schluessel::AusOeffentlichDer(neben), KryptoFehler);
    Bytes laenger = spki;
    laenger.push_back(0);
    EXPECT_THROW(Schluessel::AusOeffentlichDer(laenger), KryptoFehler);
    EXPECT_THROW(Schluessel::AusOeffentlichDer(AlsBytes("kein Schlüssel")), KryptoFehler);
}

TEST(Schluessel, SignRoundTripThroughExportedPublicKey) {
    Schluessel privat = Schluessel::ErzeugeP256();
    Bytes spki = privat.OeffentlichDer();
    EXPECT_EQ(spki.size(), 91u);
    Schluessel oeffentlich = Schluessel::AusOeffentlichDer(spki);

    Bytes signatur = privat.Signiere(AlsBytes("Fassung 1.2.3.4|rid|abc"));
    EXPECT_EQ(signatur.size(), Schluessel::SignaturLaenge);
    EXPECT_TRUE(oeffentlich.Pruefe(AlsBytes("Fassung 1.2.3.4|rid|abc"), signatur));
    EXPECT_FALSE(oeffentlich.Pruefe(AlsBytes("Fassung 1.2.3.5|rid|abc"), signatur));
    EXPECT_FALSE(Schluessel::ErzeugeP256().Pruefe(AlsBytes("Fassung 1.2.3.4|rid|abc"), signatur));

    Schluessel leer = std::move(privat);
    EXPECT_THROW(privat.OeffentlichDer(), ObjektEntsorgt);  // a moved-from key is empty
    EXPECT_THROW(oeffentlich.Signiere(AlsBytes("x")), KryptoFehler);
}

TEST(Schluessel, EcdhGivesBothSidesTheSameSecret) {
    Schluessel a = Schluessel::ErzeugeP256();
    Schluessel b = Schluessel::ErzeugeP256();
    Schluessel bOeffentlich = Schluessel::AusOeffentlichDer(b.OeffentlichDer());
    Schluessel aOeffentlich = Schluessel::AusOeffentlichDer(a.OeffentlichDer());
    GeheimeBytes ab = a.Vereinbare(bOeffentlich);
    GeheimeBytes ba = b.Vereinbare(aOeffentlich);
    ASSERT_EQ(ab.size(), 32u);
    EXPECT_TRUE(std::equal(ab.data(), ab.data() + 32, ba.data()));
    GeheimeBytes fremd = a.Vereinbare(Schluessel::ErzeugeP256());
    EXPECT_FALSE(std::equal(ab.data(), ab.data() + 32, fremd.data()));
    EXPECT_THROW(aOeffentlich.Vereinbare(b), UngueltigeOperation);
}

TEST(Schluessel, Pkcs8RoundTripsAsPemAndDer) {
    Schluessel original = Schluessel::ErzeugeP256();
    std::string pem = original.Pkcs8Pem();
    EXPECT_EQ(pem.rfind("-----BEGIN PRIVATE KEY-----\n", 0), 0u);
    Schluessel ausPem = Schluessel::AusPkcs8Pem(pem);
    Schluessel ausDer = Schluessel::AusPkcs8Der(original.Pkcs8Der());
    EXPECT_EQ(ausPem.OeffentlichDer(), original.OeffentlichDer());
    EXPECT_EQ(ausDer.OeffentlichDer(), original.OeffentlichDer());
    // The reloaded private half signs for the original public half.
    EXPECT_TRUE(original.Pruefe(AlsBytes("m"), ausPem.Signiere(AlsBytes("m"))));

    // Two blocks in one text, as the key file keeps them: each read stops after its block.
    Schluessel zweiter = Schluessel::ErzeugeP256();
    std::string beide = pem + "\n" + zweiter.Pkcs8Pem() + "\n";
    EXPECT_EQ(Schluessel::AusPkcs8Pem(beide).OeffentlichDer(), original.OeffentlichDer());

    EXPECT_THROW(Schluessel::AusPkcs8Pem("-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"),
                 KryptoFehler);
    EXPECT_THROW(Schluessel::AusPkcs8Der(AlsBytes("x")), KryptoFehler);
    Schluessel nurOeffentlich = Schluessel::AusOeffentlichDer(original.OeffentlichDer());
    EXPECT_THROW(nurOeffentlich.Pkcs8Pem(), UngueltigeOperation);
    Tilge(pem);
    EXPECT_EQ(pem, std::string(pem.size(), '\0'));
}

// Expected values as the openssl command-line tool prints them for the fixture (erzeuge.sh).
TEST(Zertifikat, ReadsFieldsLikeTheOpensslTool) {
    Bytes pem = LiesDatei("blatt2.pem");
    Zertifikat z = Zertifikat::AusPem(std::string(pem.begin(), pem.end()));
    EXPECT_EQ(z.Inhaber(), "CN=Developer ID Application: Ulbo Müller (AB12CD34EF), OU=AB12CD34EF, "
                           "O=Ulbo Müller, C=DE");
    EXPECT_EQ(z.Aussteller(), "CN=Orvane Test CA, O=Orvane Test, C=DE");
    EXPECT_EQ(z.Seriennummer(), "008A3F00C1D2");  // high bit set: DER keeps a padding byte
    EXPECT_EQ(z.FingerabdruckSha1(), "3A9639389473E2BB66CABA73704FEFD862122E99");
    EXPECT_EQ(z.FingerabdruckSha256(),
              "80F29F44F28CBF3A8D9C4A62B030A5F8A768E6220C99C12D1F1D00BA881B612B");
    EXPECT_EQ(std::chrono::system_clock::to_time_t(z.GueltigAb()), 1797873618);  // 2026-12-21 17:20:18 UTC
    EXPECT_EQ(std::chrono::system_clock::to_time_t(z.GueltigBis()), 2113233618);  // 2036-12-18 17:20:18 UTC
    EXPECT_FALSE(z.IstZertifizierungsstelle());
    EXPECT_EQ(Zertifikat::AusDer(z.Der()).FingerabdruckSha256(), z.FingerabdruckSha256());
    EXPECT_THROW(Zertifikat::AusPem("kein Zertifikat"), KryptoFehler);
}

TEST(Pkcs12, LoadsKeyAndChainInFileOrder) {
    for (const char* datei : {"signierer.p12", "signierer-alt.p12"}) {
        SCOPED_TRACE(datei);
        Pkcs12Inhalt inhalt = Pkcs12::Lies(LiesDatei(datei), std::string("Kennwort-1"));
        ASSERT_TRUE(inhalt.PrivaterSchluessel);
        ASSERT_EQ(inhalt.Zertifikate.size(), 3u);
        EXPECT_EQ(inhalt.Zertifikate[0].Inhaber().rfind("CN=Developer ID Application", 0), 0u);
        EXPECT_EQ(inhalt.Zertifikate[1].Inhaber(), "CN=Orvane Test CA, O=Orvane Test, C=DE");
        EXPECT_EQ(inhalt.Zertifikate[2].Inhaber(), "CN=Erstes Blatt, O=Orvane Test, C=DE");
        EXPECT_TRUE(inhalt.Zertifikate[1].IstZertifizierungsstelle());
        EXPECT_FALSE(inhalt.Zertifikate[2].IstZertifizierungsstelle());
        EXPECT_EQ(inhalt.EigenesZertifikat, 0u);
        // The key from the file signs for the certificate's public key.
        Schluessel oeffentlich = Schluessel::AusOeffentlichDer(
            Schluessel::AusPkcs8Der(inhalt.PrivaterSchluessel->Pkcs8Der()).OeffentlichDer());
        EXPECT_TRUE(inhalt.Zertifikate[0].PasstZu(oeffentlich));

        Pkcs12Inhalt ohneSchluessel = Pkcs12::Lies(LiesDatei(datei), std::string("Kennwort-1"), false);
        EXPECT_FALSE(ohneSchluessel.PrivaterSchluessel);
        EXPECT_EQ(ohneSchluessel.Zertifikate.size(), 3u);

        EXPECT_THROW(Pkcs12::Lies(LiesDatei(datei), std::string("falsch")), KryptoFehler);
        EXPECT_THROW(Pkcs12::Lies(LiesDatei(datei), std::nullopt), KryptoFehler);
    }
    Bytes kaputt = LiesDatei("signierer.p12");
    kaputt.resize(kaputt.size() / 2);
    EXPECT_THROW(Pkcs12::Lies(kaputt, std::string("Kennwort-1")), KryptoFehler);
}

TEST(Pkcs12, WritesFilesWithAndWithoutPassword) {
    Pkcs12Inhalt quelle = Pkcs12::Lies(LiesDatei("signierer.p12"), std::string("Kennwort-1"));
    const Schluessel& schluessel = *quelle.PrivaterSchluessel;
    const Zertifikat& eigenes = quelle.Zertifikate[0];

    Bytes ohne = Pkcs12::Schreibe(schluessel, eigenes, {&quelle.Zertifikate[1]}, std::nullopt);
    Pkcs12Inhalt wieder = Pkcs12::Lies(ohne, std::string());  // the empty password means none
    ASSERT_TRUE(wieder.PrivaterSchluessel);
    ASSERT_EQ(wieder.Zertifikate.size(), 2u);
    EXPECT_EQ(wieder.Zertifikate[0].FingerabdruckSha256(), eigenes.FingerabdruckSha256());
    EXPECT_EQ(wieder.EigenesZertifikat, 0u);
    EXPECT_TRUE(wieder.Zertifikate[0].PasstZu(*wieder.PrivaterSchluessel));

    Bytes mit = Pkcs12::Schreibe(schluessel, eigenes, {}, std::string("neu"));
    EXPECT_EQ(Pkcs12::Lies(mit, std::string("neu")).Zertifikate.size(), 1u);
    EXPECT_THROW(Pkcs12::Lies(mit, std::nullopt), KryptoFehler);
}

}  // namespace
}  // namespace orvane::plattform
