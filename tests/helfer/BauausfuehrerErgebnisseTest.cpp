// Result collection and upload of the executor, on real files and the stand-in service.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

#include "helfer/auftraege/Dateimuster.h"
#include "plattform/Krypto.h"
#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

namespace fs = std::filesystem;
using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;

modell::Liste<std::string> Muster(std::initializer_list<std::string> muster) { return modell::ListeVon(muster); }

// Turns the outcome into text, so that a call that fails to throw shows up as a readable mismatch.
// Exceptions of other types pass through and fail the test.
std::string Fehlertext(const std::function<void()>& aufruf) {
    try {
        aufruf();
    } catch (const plattform::Fehler& e) {
        return e.Meldung();
    }
    return "(kein Fehler)";
}

}  // namespace

TEST(Dateimuster, GlobForms) {
    struct Fall {
        const char* Muster;
        const char* Pfad;
        bool Passt;
    };
    for (auto [muster, pfad, passt] : {
             Fall{"out/*.zip", "out/a.zip", true},
             Fall{"out/*.zip", "out/sub/a.zip", false},
             Fall{"out/*.zip", "out/a.ZIP", false},
             Fall{"**/*.trx", "a.trx", true},
             Fall{"**/*.trx", "TestResults/x/y/run.trx", true},
             Fall{"out/**", "out/a/b/c.txt", true},
             Fall{"out/**", "outer/a.txt", false},
             Fall{"out/**/lib*.so", "out/lib/libx.so", true},
             Fall{"out/**/lib*.so", "out/libx.so", true},
             Fall{"./bin/app", "bin/app", true},
             Fall{"bin\\app", "bin/app", true},
             Fall{"a?c", "abc", true},
             Fall{"a?c", "ac", false},
             Fall{"*a*b*", "xxaybz", true},
             Fall{"*a*b", "xxaybz", false},
             Fall{"bin", "bin/app", false},
             Fall{"../geheim", "geheim", false},
         })
        EXPECT_EQ(Dateimuster(muster).Passt(pfad), passt) << muster << " ~ " << pfad;
}

class BauausfuehrerErgebnisse : public fixtur::AusfuehrerTest {
protected:
    attrappen::TempOrdner bau;
};

TEST_F(BauausfuehrerErgebnisse, DuplicateFileNamesCountOnlyForARuleWithATarget) {
    bau.Schreibe("out/a.zip", "1");
    bau.Schreibe("bin/a.zip", "2");
    bau.Schreibe("bin/b.txt", "3");
    // The patterns overlap on purpose: both a.zip files match two of them but may be listed once
    // only.
    auto muster = Muster({"out/*.zip", "bin/*.zip", "**/a.zip"});
    // With true the rule has a target folder, where only file names remain, and the two a.zip
    // would overwrite each other. With false the full paths differ, so both are kept, sorted by
    // path.
    EXPECT_EQ(Fehlertext([&] { Bauausfuehrer::Sammeln(bau.Pfad(), muster, true); }),
              "Zwei Ergebnisse heissen a.zip – Name doppelt.");
    auto gesammelt = Bauausfuehrer::Sammeln(bau.Pfad(), muster, false);
    EXPECT_EQ(gesammelt.Namen, (std::vector<std::string>{"bin/a.zip", "out/a.zip"}));
    EXPECT_TRUE(gesammelt.Uebergangen.empty());
}

TEST_F(BauausfuehrerErgebnisse, UnusableNamesAreRenamedOrSkipped) {
    // The blank and the umlaut each become one underscore, which gives the name of the second
    // file. As that one exists already, the renamed file gets "_2" before its extension.
    bau.Schreibe("out/Bericht März.pdf", "neu");
    bau.Schreibe("out/Bericht_M_rz.pdf", "schon da");
    // 40 folders deep: no name can be valid there.
    std::string tief = "out";
    for (int i = 0; i < 40; ++i) tief += "/d";
    bau.Schreibe(tief + "/x.bin", "tief");
    // Outside the build folder and through a link: never collected.
    attrappen::TempOrdner draussen;
    draussen.Schreibe("fremd.pdf", "fremd");
    fs::create_directory_symlink(draussen.Pfad(), bau / "out" / "verweis");
    fs::create_symlink(draussen / "fremd.pdf", bau / "out" / "link.pdf");

    auto gesammelt = Bauausfuehrer::Sammeln(bau.Pfad(), Muster({"out/**"}), false);
    EXPECT_EQ(gesammelt.Namen, (std::vector<std::string>{"out/Bericht_M_rz.pdf", "out/Bericht_M_rz_2.pdf"}));
    // The file is renamed on disk as well, so the returned name can be opened for the upload. The
    // content shows that the existing file was not overwritten.
    EXPECT_EQ(attrappen::TempOrdner::Lies(bau / "out" / "Bericht_M_rz_2.pdf"), "neu");
    EXPECT_FALSE(fs::exists(bau / "out" / "Bericht März.pdf"));
    ASSERT_EQ(gesammelt.Uebergangen.size(), 1u);
    EXPECT_EQ(gesammelt.Uebergangen[0], tief + "/x.bin");
    // The deep file is left where it is.
    EXPECT_TRUE(fs::exists(bau / tief / "x.bin"));
    // The sentence begins with a blank and is empty when there is nothing to tell, so it can be
    // appended without a check.
    EXPECT_EQ(Bauausfuehrer::Uebergangen(gesammelt.Uebergangen),
              " 1 Datei(en) mit ungültigem Namen (zu tief oder zu lang) nicht hochgeladen: " + tief + "/x.bin.");
    EXPECT_EQ(Bauausfuehrer::Uebergangen({}), "");
    // The count covers all six while only five are named; the ellipsis stands for the rest.
    EXPECT_EQ(Bauausfuehrer::Uebergangen({"a", "b", "c", "d", "e", "f"}),
              " 6 Datei(en) mit ungültigem Namen (zu tief oder zu lang) nicht hochgeladen: a, b, c, d, e ….");
}

TEST_F(BauausfuehrerErgebnisse, UploadsEachFileWithItsDigest) {
    bau.Schreibe("out/a.zip", "Inhalt A");
    bau.Schreibe("out/b c.txt", "x");
    auto& a = Ausfuehrer();
    a.HochladenAsync(3, bau.Pfad(), {"out/a.zip"}, {});
    auto anfragen = dienst.Anfragen("PUT", "/api/bauauftraege/3/ergebnisse/out/a.zip");
    ASSERT_EQ(anfragen.size(), 1u);
    EXPECT_EQ(anfragen[0].Inhalt, "Inhalt A");
    // The digest travels in a header and is that of the bytes sent.
    EXPECT_EQ(anfragen[0].Kopfzeilen.Wert("X-Sha256"), plattform::Sha256Hex(std::string_view("Inhalt A")));
}

TEST_F(BauausfuehrerErgebnisse, RefusedFilesAreRetriedThriceAndNamed) {
    for (auto name : {"a.txt", "b.txt", "c.txt"}) bau.Schreibe(name, name);
    // This file fails every time, so it uses up its three attempts. The upload goes on with c.txt
    // and reports the failure at the end, made up of name, status and answer text.
    dienst.Antworte("PUT", "/api/bauauftraege/3/ergebnisse/b.txt", Antwort::Text("voll", 500));
    auto& a = Ausfuehrer();
    EXPECT_EQ(Fehlertext([&] {
                  a.HochladenAsync(3, bau.Pfad(), {"a.txt", "b.txt", "c.txt"}, {});
              }),
              "2 von 3 Ergebnis(sen) hochgeladen; nicht hochgeladen: b.txt: 500: voll.");
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/bauauftraege/3/ergebnisse/b.txt").size(), 3u);
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/bauauftraege/3/ergebnisse/c.txt").size(), 1u);

    // Twelve failures: ten named, the rest counted; a file that cannot be read is not sent at all.
    std::vector<std::string> namen;
    for (int i = 0; i < 11; ++i) {
        namen.push_back("f" + std::to_string(i) + ".txt");
        bau.Schreibe(namen.back(), "x");
        dienst.Antworte("PUT", "/api/bauauftraege/4/ergebnisse/" + namen.back(), Antwort::Leer(503));
    }
    // The twelfth name has no file. It counts as a failure without a request and, with f10.txt,
    // makes up the two that are not named.
    namen.push_back("fehlt.txt");
    auto text = Fehlertext([&] { a.HochladenAsync(4, bau.Pfad(), namen, {}); });
    // A search limited to position 0 tests the beginning. The refusals have no body, so nothing
    // follows "503: ".
    EXPECT_EQ(text.rfind("0 von 12 Ergebnis(sen) hochgeladen; nicht hochgeladen: f0.txt: 503: ; f1.txt: 503: ; ", 0),
              0u)
        << text;
    EXPECT_TRUE(text.ends_with("; f9.txt: 503: ; … (2 weitere).")) << text;
    EXPECT_TRUE(dienst.Anfragen("PUT", "/api/bauauftraege/4/ergebnisse/fehlt.txt").empty());
}

TEST_F(BauausfuehrerErgebnisse, PickedUpOrdersAreReportedRunningBeforeTheRetry) {
    bau.Schreibe("a.txt", "a");
    bau.Schreibe("b.txt", "b");
    // Both files are refused once with a conflict and accepted on the second try.
    dienst.AntworteNacheinander("PUT", "/api/bauauftraege/5/ergebnisse/a.txt",
                                {Antwort::Text("Auftrag steht auf Abgeholt", 409), Antwort::Leer(204)});
    dienst.AntworteNacheinander("PUT", "/api/bauauftraege/5/ergebnisse/b.txt",
                                {Antwort::Text("Konflikt", 409), Antwort::Leer(204)});
    auto& a = Ausfuehrer();
    a.HochladenAsync(5, bau.Pfad(), {"a.txt", "b.txt"}, {});
    auto meldungen = Meldungen(5);
    // Two conflicts but a single report: the order is set back to running once, and b.txt is
    // retried without a further one.
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Laeuft");
    // The report carries the state only, with no log text.
    EXPECT_EQ(meldungen[0].Protokoll, std::nullopt);
    EXPECT_EQ(dienst.Anfragen("PUT", "/api/bauauftraege/5/ergebnisse/b.txt").size(), 2u);
}

TEST_F(BauausfuehrerErgebnisse, UploadAfterAFailedBuildAnswersASentence) {
    auto& a = Ausfuehrer();
    modell::Bauvorschrift regel{.Name = "bauen", .Ergebnisse = Muster({"out/*"})};
    // Nothing matches the pattern yet, which is no error and gives no sentence.
    EXPECT_EQ(a.TrotzdemHochladenAsync(6, bau.Pfad(), regel, {}), "");

    bau.Schreibe("out/x.log", "log");
    bau.Schreibe("out/y.log", "log");
    EXPECT_EQ(a.TrotzdemHochladenAsync(6, bau.Pfad(), regel, {}),
              " 2 Ergebnis(se) trotzdem hochgeladen: out/x.log, out/y.log.");

    // From here on failures come back as part of the sentence. TrotzdemHochladenAsync does not
    // throw, and the message from HochladenAsync is embedded whole.
    dienst.Antworte("PUT", "/api/bauauftraege/7/*", Antwort::Text("nein", 403));
    EXPECT_EQ(a.TrotzdemHochladenAsync(7, bau.Pfad(), regel, {}),
              " Ergebnisse nicht hochgeladen: 0 von 2 Ergebnis(sen) hochgeladen; nicht hochgeladen: out/x.log: 403: "
              "nein; out/y.log: 403: nein.");

    bau.Schreibe("bin/x.log", "log");
    // With a target set, bin/x.log and out/x.log collide by name. The error now arises while
    // collecting, before any upload, and is wrapped in the same sentence.
    regel.Ergebnisse = Muster({"*/x.log"});
    regel.Ziel = "ziel";
    EXPECT_EQ(a.TrotzdemHochladenAsync(6, bau.Pfad(), regel, {}),
              " Ergebnisse nicht hochgeladen: Zwei Ergebnisse heissen x.log – Name doppelt.");
}

}  // namespace orvane::helfer
