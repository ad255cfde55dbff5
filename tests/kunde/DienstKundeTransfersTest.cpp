/*
 * Checks how the client moves files and packages: downloads that resume, uploads streamed from
 * disk, hand-overs between computers, secret packages and images. A download first collects its
 * bytes in a file beside the target and replaces the target once the answer is complete and the
 * optional digest check agrees; a partial file left behind decides whether the next request asks
 * for a range. The tests therefore look at three things together: the return value, the files on
 * disk and the recorded headers. Most calls report failure through their result, while the
 * hand-over calls raise on broken answers and lost connections.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kunde/DienstKunde.h"
#include "plattform/Base64.h"
#include "plattform/Fehler.h"
#include "plattform/Krypto.h"
#include "tests/attrappen/DienstAttrappe.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::kunde {
namespace {

using attrappen::DienstAttrappe;
using attrappen::TempOrdner;
using Antwort = DienstAttrappe::Antwort;
using namespace std::chrono_literals;

// Repeatable text in which a shift is visible. Without the i / 13 part it would repeat after 26
// letters; with it the pattern returns after 338. Index 0 gives 'a', index 1 gives 'h', and index
// 13 gives (91 + 1) % 26 = 14, so 'o'. Index 1000 gives 'e', so a rest appended at the wrong place
// does not match.
std::string Muster(std::size_t laenge) {
    std::string text;
    for (std::size_t i = 0; i < laenge; ++i) text += static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return text;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Holds the plain space because the fake service matches unescaped paths; the request itself
// carries app%201.zip.
const std::string Ergebnis = "/api/bauauftraege/12/ergebnisse/bin/app 1.zip";

class DienstKundeTransfersTest : public ::testing::Test {
protected:
    // += appends to the whole name, where replace_extension would swap the ending: app.zip becomes
    // app.zip.teil. The tests expect the client to use this same name.
    std::filesystem::path Teil(const std::filesystem::path& ziel) const { return std::filesystem::path(ziel) += ".teil"; }

    // Has to come before kunde, which takes its address during construction.
    DienstAttrappe dienst;
    TempOrdner ordner;
    DienstKunde kunde{dienst.Adresse(), "k", 500ms};
    const std::string voll = Muster(5000);
};

TEST_F(DienstKundeTransfersTest, CutDownloadResumesFromThePartialFile) {
    // An older version already stands at the target, so the test can show that a broken download
    // leaves it alone.
    const auto ziel = ordner.Schreibe("aus/app.zip", "alte Fassung");
    // The first answer breaks off after 1000 of 5000 bytes; the second is a 206 with the remaining
    // 4000. The digests differ to show which answer the result comes from.
    dienst.AntworteNacheinander("GET", Ergebnis,
                                {Antwort::Text(voll).MitKopfzeile("X-Sha256", "d1").AbgebrochenNach(1000),
                                 Antwort::Text(voll.substr(1000), 206).MitKopfzeile("X-Sha256", "d2")});

    // The cut reports none, yet the 1000 bytes received stay in the partial file for the next
    // attempt.
    EXPECT_EQ(kunde.ErgebnisHolenAsync(12, "bin/app 1.zip", ziel), std::nullopt);
    EXPECT_EQ(TempOrdner::Lies(ziel), "alte Fassung");
    EXPECT_EQ(TempOrdner::Lies(Teil(ziel)), voll.substr(0, 1000));

    // The digest is that of the answer that completed the file, not the one seen with the first
    // part.
    EXPECT_EQ(kunde.ErgebnisHolenAsync(12, "bin/app 1.zip", ziel), "d2");
    const auto anfragen = dienst.Anfragen();
    ASSERT_EQ(anfragen.size(), 2u);
    EXPECT_FALSE(anfragen[0].Kopfzeilen.Hat("Range"));
    EXPECT_EQ(anfragen[0].Ziel, "/api/bauauftraege/12/ergebnisse/bin/app%201.zip");
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("Authorization"), "Bearer k");
    // Ranges count from zero, so with bytes 0 to 999 on disk the request starts at 1000.
    EXPECT_EQ(anfragen[1].Kopfzeilen.Wert("Range"), "bytes=1000-");
    // Compared inside EXPECT_TRUE, which keeps 5000 characters out of a failure message.
    EXPECT_TRUE(TempOrdner::Lies(ziel) == voll);
    EXPECT_FALSE(std::filesystem::exists(Teil(ziel)));
}

TEST_F(DienstKundeTransfersTest, PartialFileAndAnswerDecideRangeAndContent) {
    struct Fall {
        std::optional<std::size_t> teil;
        Antwort antwort;
        std::optional<std::string> bereich;
        bool inPlatz;
    };
    // Without a partial file, or with an empty one, no range is asked for. With 1000 bytes on
    // disk, 206 appends and 200 starts over, since that body is the whole file. 404 and 416 change
    // nothing: no target appears and the partial file keeps its bytes.
    const std::vector<Fall> faelle = {
        {std::nullopt, Antwort::Text(voll), std::nullopt, true},
        {0, Antwort::Text(voll), std::nullopt, true},
        {1000, Antwort::Text(voll.substr(1000), 206), "bytes=1000-", true},
        {1000, Antwort::Text(voll), "bytes=1000-", true},  // 200: the stale partial file is replaced
        {1000, Antwort::Text("nicht da", 404), "bytes=1000-", false},
        {1000, Antwort::Leer(416), "bytes=1000-", false},
    };
    for (const auto& fall : faelle) {
        const auto ziel = ordner / "neu" / "x.bin";
        // Removes the folder as well, so in the first case the client has to create it before it
        // can write.
        std::filesystem::remove_all(ordner / "neu");
        // Stale bytes differ from the real ones, so a 200 that appended would show.
        if (fall.teil) ordner.Schreibe("neu/x.bin.teil", fall.antwort.Status == 200 ? std::string(*fall.teil, '#')
                                                                                     : voll.substr(0, *fall.teil));
        dienst.Antworte("GET", "/api/ablage/weitergaben/5/datei", fall.antwort);
        dienst.Vergiss();

        EXPECT_EQ(kunde.WeitergabeHolenAsync(5, ziel), fall.inPlatz) << fall.antwort.Status;
        ASSERT_EQ(dienst.Anzahl(), 1u);
        EXPECT_EQ(dienst.Anfragen()[0].Kopfzeilen.Wert("Range"), fall.bereich);
        if (fall.inPlatz) {
            EXPECT_TRUE(TempOrdner::Lies(ziel) == voll) << fall.antwort.Status;
            EXPECT_FALSE(std::filesystem::exists(Teil(ziel)));
        } else {
            EXPECT_FALSE(std::filesystem::exists(ziel));
            // Reading *fall.teil relies on the table: both cases that fail have a partial size
            // set. A new failing case without one would need its own branch.
            EXPECT_TRUE(TempOrdner::Lies(Teil(ziel)) == voll.substr(0, *fall.teil));
        }
    }
}

TEST_F(DienstKundeTransfersTest, ResultDownloadReturnsTheDigestOrNone) {
    const auto ziel = ordner / "r.bin";
    dienst.Antworte("GET", Ergebnis, Antwort::Text(voll));
    // None does not always mean failure here: the file arrived, but the answer named no digest. A
    // caller who needs certainty has to pass a check, as the digest test below does.
    EXPECT_EQ(kunde.ErgebnisHolenAsync(12, "bin/app 1.zip", ziel), std::nullopt);
    EXPECT_TRUE(TempOrdner::Lies(ziel) == voll);  // in place even without a digest

    dienst.Antworte("GET", Ergebnis, Antwort::Leer(404));
    EXPECT_EQ(kunde.ErgebnisHolenAsync(12, "bin/app 1.zip", ordner / "fehlt.bin"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(ordner / "fehlt.bin"));

    // A folder in the way of the target is a file-system error, reported as none.
    std::filesystem::create_directories(ordner / "ordner.bin.teil");
    // A folder occupies the name of the partial file, so it cannot be opened for writing. Although
    // the service answers with a digest, the result is none and no exception escapes.
    dienst.Antworte("GET", Ergebnis, Antwort::Text(voll).MitKopfzeile("X-Sha256", "d"));
    EXPECT_EQ(kunde.ErgebnisHolenAsync(12, "bin/app 1.zip", ordner / "ordner.bin"), std::nullopt);
    EXPECT_FALSE(kunde.WeitergabeHolenAsync(5, ordner / "ordner.bin"));
}

TEST_F(DienstKundeTransfersTest, DigestIsCheckedBeforeTheTargetIsReplaced) {
    const auto ziel = ordner.Schreibe("app.zip", "gute alte Fassung");
    const auto richtig = plattform::Sha256Hex(voll);
    // The client calls this with the digest from the header, if there was one, and the path of the
    // partial file, while the old target is still in place.
    const auto pruefe = [](const std::optional<std::string>& sha, const std::filesystem::path& teil) {
        return DienstKunde::Sha256Passt(sha, teil);
    };

    // One digest that does not match and one missing altogether. With a check in place, a missing
    // digest is refused too.
    for (const std::optional<std::string>& falsch : {std::optional<std::string>(std::string(64, '0')),
                                                      std::optional<std::string>()}) {
        auto antwort = Antwort::Text(voll);
        if (falsch) antwort = std::move(antwort).MitKopfzeile("X-Sha256", *falsch);
        dienst.Antworte("GET", Ergebnis, antwort);
        EXPECT_EQ(kunde.ErgebnisHolenAsync(12, "bin/app 1.zip", ziel, pruefe), std::nullopt);
        EXPECT_EQ(TempOrdner::Lies(ziel), "gute alte Fassung");
        // Refused bytes are not resumed from: the next attempt starts over.
        EXPECT_FALSE(std::filesystem::exists(Teil(ziel)));
    }

    dienst.Vergiss();
    dienst.Antworte("GET", Ergebnis, Antwort::Text(voll).MitKopfzeile("X-Sha256", richtig));
    EXPECT_EQ(kunde.ErgebnisHolenAsync(12, "bin/app 1.zip", ziel, pruefe), richtig);
    // The refused attempts removed their partial file, so this one asks for the whole content.
    EXPECT_FALSE(dienst.Anfragen()[0].Kopfzeilen.Hat("Range"));
    EXPECT_TRUE(TempOrdner::Lies(ziel) == voll);
}

TEST_F(DienstKundeTransfersTest, FileUploadsStreamTheFileWithItsLengthAndDigest) {
    const auto datei = ordner.Schreibe("app.zip", voll);
    dienst.Antworte("PUT", Ergebnis, Antwort::Leer(201));
    // The digest is handed in by the caller and sent as given; "abc123" is not computed from the
    // file.
    const auto ok = kunde.ErgebnisHochladenAsync(12, "bin/app 1.zip", datei, "abc123");
    EXPECT_TRUE(ok.Ok);
    EXPECT_EQ(ok.Fehler, std::nullopt);
    auto anfrage = dienst.Anfragen().at(0);
    EXPECT_EQ(anfrage.Methode, "PUT");
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("X-Sha256"), "abc123");
    // The length is known up front from the file, and the body has to match it exactly.
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("Content-Length"), "5000");
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("Authorization"), "Bearer k");
    EXPECT_TRUE(anfrage.Inhalt == voll);

    dienst.Antworte("PUT", Ergebnis, Antwort::Text("kaputt", 500));
    const auto nein = kunde.ErgebnisHochladenAsync(12, "bin/app 1.zip", datei, "abc123");
    EXPECT_FALSE(nein.Ok);
    EXPECT_EQ(nein.Fehler, "500: kaputt");

    dienst.Vergiss();
    // A missing file is reported in the result with its name in the text. The zero count further
    // down shows that no request goes out when the file cannot be opened.
    const auto fehlt = kunde.ErgebnisHochladenAsync(12, "bin/app 1.zip", ordner / "fehlt.zip", "x");
    EXPECT_FALSE(fehlt.Ok);
    EXPECT_NE(fehlt.Fehler.value_or("").find("fehlt.zip"), std::string::npos);
    EXPECT_EQ(kunde.WeitergabeHochladenAsync(3, ordner / "fehlt.zip").value_or("").find("fehlt.zip") != std::string::npos,
              true);
    EXPECT_EQ(dienst.Anzahl(), 0u);

    dienst.Antworte("PUT", "/api/ablage/weitergaben/3/datei", Antwort::Leer(200));
    // Here none means success, and a text is the error; the result upload above uses a struct with
    // Ok and Fehler instead.
    EXPECT_EQ(kunde.WeitergabeHochladenAsync(3, datei), std::nullopt);
    EXPECT_TRUE(dienst.Anfragen().at(0).Inhalt == voll);
    EXPECT_FALSE(dienst.Anfragen().at(0).Kopfzeilen.Hat("X-Sha256"));

    // Without an answer there is no status to quote, but the error text still must not be empty.
    dienst.Antworte("PUT", Ergebnis, Antwort::Verbindungsabbruch());
    EXPECT_FALSE(kunde.ErgebnisHochladenAsync(12, "bin/app 1.zip", datei, "x").Fehler.value_or("").empty());
}

TEST_F(DienstKundeTransfersTest, StoreUploadFailuresGiveTheStoreErrorText) {
    const auto datei = ordner.Schreibe("f.txt", "inhalt");
    struct Fall {
        Antwort antwort;
        std::string text;
    };
    // An empty 404 gets a fixed explanation, while one with a body shows the body. Otherwise
    // blanks and quotes are taken off both ends and the rest is cut to 300 characters, not bytes:
    // 299 times x plus ä is 301 bytes and stays whole, so a cut cannot split the letter.
    const std::vector<Fall> faelle = {
        {Antwort::Leer(404),
         "Kein Recht am Projekt, oder der Dienst ist älter als der Ablagedienst (SW.22) und muss erst neu ausgerollt "
         "werden."},
        {Antwort::Text("weg", 404), "404: weg"},
        {Antwort::Text(" \n\t", 403), "403: "},
        {Antwort::Json("\"Datei zu gross\"", 413), "413: Datei zu gross"},
        {Antwort::Text("  \"\"zitiert  ", 400), "400: zitiert"},
        {Antwort::Text(std::string(400, 'x'), 500), "500: " + std::string(300, 'x')},
        {Antwort::Text(std::string(299, 'x') + "ä", 500), "500: " + std::string(299, 'x') + "ä"},
    };
    for (const auto& fall : faelle) {
        dienst.Antworte("PUT", "/api/ablage/weitergaben/3/datei", fall.antwort);
        EXPECT_EQ(kunde.WeitergabeHochladenAsync(3, datei), fall.text);
    }
}

TEST_F(DienstKundeTransfersTest, HandOverPackagesCarryBranchAndNote) {
    const std::string notiz = "Zeile 1\nÜbergabe: „fertig“\r\nEnde";
    // The length 7 is needed because the text contains a zero byte, at which a plain C string
    // would end. Zero and 0xff show that the package is handled as bytes, not as text.
    const auto paket = Bytes(std::string("PACK\0\x01\xff", 7));
    // Consumed in order: a number, a number as a string, then three answers that mean "not
    // accepted".
    dienst.AntworteNacheinander("POST", "/api/uebergaben",
                                {Antwort::Json(R"({"nr":41})"), Antwort::Json(R"({"nr":"42"})"), Antwort::Json("{}"),
                                 Antwort::Json("null"), Antwort::Json(R"({"nr":7})", 500)});

    const auto erste = kunde.UebergabeHochladenAsync("orvane/app", "pc 2", "chat/a&b", std::nullopt, notiz, paket);
    EXPECT_TRUE(erste.Angenommen);
    EXPECT_EQ(erste.Nr, 41);
    auto anfrage = dienst.Anfragen().at(0);
    // Without a task the parameter is left out altogether; the second upload, with A.7, shows it
    // at the end.
    EXPECT_EQ(anfrage.Abfrage, "projekt=orvane%2Fapp&ziel=pc%202&zweig=chat%2Fa%26b");
    EXPECT_EQ(anfrage.Inhalt, std::string(paket.begin(), paket.end()));
    // A header value cannot hold line breaks, and this note has them along with non-ASCII letters,
    // so it travels as Base64.
    EXPECT_EQ(anfrage.Kopfzeilen.Wert("X-Notiz"), plattform::Base64::Kodiere(notiz));

    const auto zweite = kunde.UebergabeHochladenAsync("p", "z", "b", "A.7", "", paket);
    EXPECT_EQ(zweite.Nr, 42);
    EXPECT_EQ(dienst.Anfragen().at(1).Abfrage, "projekt=p&ziel=z&zweig=b&aufgabe=A.7");
    // Takes the remaining three answers. A success without a number is not accepted, and the 7
    // under status 500 is ignored, so Nr is 0 whenever Angenommen is false.
    for (int i = 0; i < 3; ++i) {
        const auto nein = kunde.UebergabeHochladenAsync("p", "z", "b", std::nullopt, "", paket);
        EXPECT_FALSE(nein.Angenommen);
        EXPECT_EQ(nein.Nr, 0);
    }

    // The note of the upload comes back unchanged in the download's header.
    dienst.Antworte("GET", "/api/uebergaben/41",
                    Antwort::Text(std::string(paket.begin(), paket.end()))
                        .MitKopfzeile("X-Zweig", "chat/a")
                        .MitKopfzeile("X-Notiz", anfrage.Kopfzeilen.Wert("X-Notiz").value()));
    const auto geholt = kunde.UebergabeHolenAsync(41);
    EXPECT_TRUE(geholt.Gefunden);
    EXPECT_EQ(geholt.Zweig, "chat/a");
    // The round trip keeps both kinds of line break, \n and \r\n, and the quotation marks.
    EXPECT_EQ(geholt.Notiz, notiz);
    EXPECT_EQ(geholt.Paket, paket);

    // Missing headers become empty strings, not none. Below, for a package that is not found, all
    // three fields are none, so the two cases stay distinct.
    dienst.Antworte("GET", "/api/uebergaben/43", Antwort::Text("x"));
    const auto ohneKopf = kunde.UebergabeHolenAsync(43);
    EXPECT_TRUE(ohneKopf.Gefunden);
    EXPECT_EQ(ohneKopf.Zweig, "");
    EXPECT_EQ(ohneKopf.Notiz, "");

    const auto fehlt = kunde.UebergabeHolenAsync(44);
    EXPECT_FALSE(fehlt.Gefunden);
    EXPECT_FALSE(fehlt.Zweig || fehlt.Notiz || fehlt.Paket);
}

TEST_F(DienstKundeTransfersTest, HandOverRaisesWhatTheOthersAbsorb) {
    // Stricter than the test before: "{}" and "null" are readable refusals, but a list or broken
    // JSON raises JsonFehler.
    dienst.Antworte("POST", "/api/uebergaben", Antwort::Json("[1]"));
    EXPECT_THROW(kunde.UebergabeHochladenAsync("p", "z", "b", std::nullopt, "", {}), plattform::JsonFehler);
    dienst.Antworte("POST", "/api/uebergaben", Antwort::Text("{nr"));
    EXPECT_THROW(kunde.UebergabeHochladenAsync("p", "z", "b", std::nullopt, "", {}), plattform::JsonFehler);
    // The note is not valid Base64. The call raises instead of handing over the package with a
    // damaged note.
    dienst.Antworte("GET", "/api/uebergaben/1", Antwort::Text("x").MitKopfzeile("X-Notiz", "%%%"));
    EXPECT_THROW(kunde.UebergabeHolenAsync(1), plattform::FormatFehler);
    dienst.Antworte("GET", "/api/uebergaben/2", Antwort::Verbindungsabbruch());
    EXPECT_THROW(kunde.UebergabeHolenAsync(2), plattform::HttpFehler);
    dienst.Antworte("GET", "/api/uebergaben/3", Antwort::Leer(200).MitVerzoegerung(1s));
    // A client of its own with 100ms, far below the delay of 1s; the timeout raises AbbruchFehler,
    // unlike the lost connection above.
    EXPECT_THROW(DienstKunde(dienst.Adresse(), "k", 100ms).UebergabeHolenAsync(3), plattform::AbbruchFehler);
}

TEST_F(DienstKundeTransfersTest, SecretPackagesAndImages) {
    const auto paket = Bytes("verschluesselt");
    dienst.Antworte("PUT", "/api/geheimnisse/g 1/paket", Antwort::Leer(204));
    // None means delivered; any text is the reason for failure.
    EXPECT_EQ(kunde.LiefernAsync("g 1", 14, paket), std::nullopt);
    const auto anfrage = dienst.Anfragen().at(0);
    EXPECT_EQ(anfrage.Ziel, "/api/geheimnisse/g%201/paket?groesse=14");
    EXPECT_EQ(anfrage.Inhalt, "verschluesselt");
    // The encrypted bytes go out without a content type.
    EXPECT_FALSE(anfrage.Kopfzeilen.Hat("Content-Type"));

    // The body "egal" must not show: for 404 the secret transfers name their own missing right.
    // Other statuses keep status and body.
    dienst.Antworte("PUT", "/api/geheimnisse/g 1/paket", Antwort::Text("egal", 404));
    EXPECT_EQ(kunde.LiefernAsync("g 1", 14, paket), "Kein Recht „Geheimnisse“ (in /verwaltung je Schlüssel vergeben).");
    dienst.Antworte("PUT", "/api/geheimnisse/g 1/paket", Antwort::Text("voll", 507));
    EXPECT_EQ(kunde.LiefernAsync("g 1", 14, paket), "507: voll");
    dienst.Antworte("PUT", "/api/geheimnisse/g 1/paket", Antwort::Verbindungsabbruch());
    EXPECT_FALSE(kunde.LiefernAsync("g 1", 14, paket).value_or("").empty());

    dienst.Antworte("GET", "/api/geheimnisse/g 1/paket", Antwort::Text("verschluesselt"));
    EXPECT_EQ(kunde.GeheimnisPaketAsync("g 1"), paket);
    dienst.Antworte("GET", "/api/auftraege/bilder/9", Antwort::Text("PNG"));
    // Forgets the secret transfers before, so index 0 is the image request.
    dienst.Vergiss();
    EXPECT_EQ(kunde.AuftragsbildAsync("orvane/app", 9), Bytes("PNG"));
    EXPECT_EQ(dienst.Anfragen().at(0).Abfrage, "projekt=orvane%2Fapp");

    // Both downloads give none for a refusal and for a lost connection, so a caller cannot tell
    // the two apart.
    for (auto antwort : {Antwort::Leer(500), Antwort::Verbindungsabbruch()}) {
        dienst.Antworte("GET", "/api/geheimnisse/g 1/paket", antwort);
        dienst.Antworte("GET", "/api/auftraege/bilder/9", antwort);
        EXPECT_EQ(kunde.GeheimnisPaketAsync("g 1"), std::nullopt);
        EXPECT_EQ(kunde.AuftragsbildAsync("orvane/app", 9), std::nullopt);
    }
}

TEST_F(DienstKundeTransfersTest, ResultDeletion) {
    // True is given just for the 204. A result that is already gone, 404, counts as not deleted,
    // and a lost connection gives false without raising.
    dienst.AntworteNacheinander("DELETE", Ergebnis,
                                {Antwort::Leer(204), Antwort::Leer(404), Antwort::Verbindungsabbruch()});
    EXPECT_TRUE(kunde.ErgebnisLoeschenAsync(12, "bin/app 1.zip"));
    EXPECT_FALSE(kunde.ErgebnisLoeschenAsync(12, "bin/app 1.zip"));
    EXPECT_FALSE(kunde.ErgebnisLoeschenAsync(12, "bin/app 1.zip"));
}

}  // namespace
}  // namespace orvane::kunde
