// Finishing a test order from its TRX results.

#include <gtest/gtest.h>

#include "tests/helfer/BauausfuehrerFixtur.h"

namespace orvane::helfer {

namespace {

using attrappen::DienstAttrappe;
using Antwort = DienstAttrappe::Antwort;

// Builds a TRX document with the given number of passed, failed and skipped results. Failed tests
// are numbered from rot0, so a test can address them by name and order.
std::string Trx(int bestanden, int rot, int uebersprungen) {
    std::string text =
        R"(<?xml version="1.0"?><TestRun xmlns="http://microsoft.com/schemas/VisualStudio/TeamTest/2010"><Results>)";
    for (int i = 0; i < bestanden; ++i)
        text += R"(<UnitTestResult testName="gut)" + std::to_string(i) + R"(" outcome="Passed"/>)";
    // The failure message has a blank line and four lines of text, so that shortening shows: the
    // report is expected to hold "erwartet 1", "war 2" and "bei A", without the blank line and
    // without "bei B".
    for (int i = 0; i < rot; ++i)
        text += R"(<UnitTestResult testName="rot)" + std::to_string(i) +
                R"(" outcome="Failed"><Output><ErrorInfo><Message>erwartet 1

war 2
bei A
bei B</Message></ErrorInfo></Output></UnitTestResult>)";
    for (int i = 0; i < uebersprungen; ++i) text += R"(<UnitTestResult testName="aus" outcome="NotExecuted"/>)";
    return text + "</Results></TestRun>";
}

}  // namespace

// These tests call the finishing step directly with an exit code and a log, so no step runs and no
// worktree is needed; the files in bau play the step's results.
class BauausfuehrerPruefen : public fixtur::AusfuehrerTest {
protected:
    attrappen::TempOrdner bau;
    modell::Bauvorschrift regel{.Name = "testen",
                                .Befehl = modell::TexteVon({"dotnet", "test"}),
                                .Ergebnisse = modell::TexteVon({"TestResults/**", "out/*"}),
                                .Art = "pruefen"};
};

TEST_F(BauausfuehrerPruefen, CountsAndFailuresGoWithTheFinalState) {
    // The upper-case extension checks that result files are recognised whatever their case.
    bau.Schreibe("TestResults/Run.TRX", Trx(10, 2, 1));
    bau.Schreibe("out/log.txt", "log");
    auto& a = Ausfuehrer();
    // 4990 letters and 10 digits make 5000 characters. The report is expected to keep the last
    // 2000, which is 1990 letters and all the digits, followed by the summary line.
    std::string protokoll(4990, 'p');
    protokoll += "0123456789";
    a.PruefenAbschliessenAsync(Auftrag(3, "testen"), regel, bau.Pfad(), 1, protokoll, {});

    auto meldungen = Meldungen(3);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Rot");
    EXPECT_EQ(meldungen[0].Protokoll, std::string(1990, 'p') +
                                          "0123456789\n[Steuerhof] 10 bestanden · 2 rot · "
                                          "1 übersprungen; 2 Ergebnis(se) hochgeladen.");
    const auto& auswertung = meldungen[0].Auswertung;
    EXPECT_EQ(auswertung["bestanden"], 10);
    EXPECT_EQ(auswertung["rot"], 2);
    EXPECT_EQ(auswertung["uebersprungen"], 1);
    ASSERT_EQ(auswertung["rote"].size(), 2u);
    EXPECT_EQ(auswertung["rote"][0]["name"], "rot0");
    EXPECT_EQ(auswertung["rote"][0]["meldung"], "erwartet 1\nwar 2\nbei A");
    // The TRX file is uploaded like the log, as both match the rule's result patterns.
    EXPECT_EQ(Hochgeladen(3).size(), 2u);
}

TEST_F(BauausfuehrerPruefen, FinalStateByExitCodeAndTests) {
    struct Fall {
        const char* Trx;
        int Code;
        const char* Zustand;
    };
    bau.Schreibe("out/log.txt", "log");
    auto& a = Ausfuehrer();
    std::int64_t nr = 10;
    // Only exit code 0 together with readable results and no failed test gives "Fertig". Exit code
    // 2 turns three passed tests red, and a failed test or a broken TRX does so despite exit code
    // 0.
    for (auto [trx, code, zustand] :
         {Fall{"gut", 0, "Fertig"}, Fall{"gut", 2, "Rot"}, Fall{"rot", 0, "Rot"}, Fall{"kaputt", 0, "Rot"}}) {
        std::string inhalt = std::string(trx) == "gut"   ? Trx(3, 0, 0)
                             : std::string(trx) == "rot" ? Trx(3, 1, 0)
                                                         : "<TestRun";
        // Each pass overwrites the same file, so exactly one TRX counts per case.
        bau.Schreibe("TestResults/a.trx", inhalt);
        a.PruefenAbschliessenAsync(Auftrag(nr, "testen"), regel, bau.Pfad(), code, "", {});
        auto meldungen = Meldungen(nr);
        ASSERT_EQ(meldungen.size(), 1u) << trx;
        EXPECT_EQ(meldungen[0].Zustand, zustand) << trx << " " << code;
        // An unreadable file is listed as a failed test under its bare file name. Only the start
        // of its message is compared, as the rest is the parser's own text.
        if (std::string(trx) == "kaputt") {
            EXPECT_EQ(meldungen[0].Auswertung["rote"][0]["name"], "a.trx");
            EXPECT_EQ(meldungen[0].Auswertung["rote"][0]["meldung"].get<std::string>().rfind("TRX nicht lesbar: ", 0),
                      0u);
        }
        // A fresh order number per case keeps the reports apart, so each order has exactly one.
        ++nr;
    }
}

// Exit code 0 alone proves nothing: without a TRX file the order fails, yet its other results are
// still uploaded.
TEST_F(BauausfuehrerPruefen, NoTrxMeansNotTested) {
    bau.Schreibe("out/log.txt", "log");
    auto& a = Ausfuehrer();
    a.PruefenAbschliessenAsync(Auftrag(4, "testen"), regel, bau.Pfad(), 0, "Ausgabe\n", {});
    auto meldungen = Meldungen(4);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Fehlgeschlagen");
    EXPECT_EQ(meldungen[0].Protokoll,
              "Ausgabe\n\n[Steuerhof] Keine TRX-Ergebnisse – es wurde nicht getestet (dotnet "
              "endete mit 0). 1 Ergebnis(se) trotzdem hochgeladen: out/log.txt.");
    // Null rather than zero counts, so a run without tests differs from one with none passed.
    EXPECT_TRUE(meldungen[0].Auswertung.is_null());
}

TEST_F(BauausfuehrerPruefen, AFailedUploadKeepsTheState) {
    bau.Schreibe("TestResults/a.trx", Trx(2, 0, 0));
    // Refuses every upload of this order; the state must still follow from the tests and the exit
    // code, with the refusal only told in the log.
    dienst.Antworte("PUT", "/api/bauauftraege/5/*", Antwort::Text("voll", 507));
    auto& a = Ausfuehrer();
    a.PruefenAbschliessenAsync(Auftrag(5, "testen"), regel, bau.Pfad(), 0, "", {});
    auto meldungen = Meldungen(5);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].Zustand, "Fertig");
    EXPECT_EQ(meldungen[0].Protokoll,
              "\n[Steuerhof] 2 bestanden · 0 rot · 0 übersprungen; Ergebnisse nicht vollständig "
              "hochgeladen: 0 von 1 Ergebnis(sen) hochgeladen; nicht hochgeladen: "
              "TestResults/a.trx: 507: voll.");
}

}  // namespace orvane::helfer
