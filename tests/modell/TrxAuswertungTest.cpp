/*
 * Evaluates TRX test results and checks the counts, the list of failed tests and the shortened
 * messages. An unreadable file becomes a failed test of its own, so one bad file cannot hide the
 * results of the others. Lies takes either paths or documents already in memory, and the second
 * form serves for the awkward XML.
 */
#include "modell/bau/TrxAuswertung.h"

#include <gtest/gtest.h>

#include <fstream>

#include "modell/ModellJson.h"
#include "modell/bau/Testlauf.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::modell {
namespace {

const std::filesystem::path Fixture = std::filesystem::path(orvane::orte::Testdaten) / "modell" / "fuenfundzwanzig-rot.trx";

TEST(PruefAuswertung, ZahlenUndJson) {
    PruefAuswertung a{.Bestanden = 12, .Rot = 0, .Uebersprungen = 3, .Rote = ListeVon<RoterTest>({})};
    EXPECT_EQ(a.Zahlen(), "12 bestanden · 0 rot · 3 übersprungen");
    EXPECT_EQ(ModellJson::Schreibe(a),
              R"({"bestanden":12,"rot":0,"uebersprungen":3,"rote":[],"zahlen":"12 bestanden \u00B7 0 rot \u00B7 3 )"
              R"(\u00FCbersprungen"})");
    // The "zahlen" text in the JSON is ignored and formed anew from the counts. A missing count is
    // 0, and large numbers get no thousands separator.
    auto zurueck = ModellJson::Lies<PruefAuswertung>(R"({"bestanden":1000000,"rot":1,"zahlen":"egal"})");
    EXPECT_EQ(zurueck.Zahlen(), "1000000 bestanden · 1 rot · 0 übersprungen");
}

TEST(TrxAuswertung, FuenfundzwanzigRoteZwanzigGelistet) {
    auto a = TrxAuswertung::Lies(std::vector<std::filesystem::path>{Fixture});
    EXPECT_EQ(a.Rot, 25);
    EXPECT_EQ(a.Bestanden, 3);
    // Not executed, "passed" in lower case, and no outcome at all.
    EXPECT_EQ(a.Uebersprungen, 3);
    ASSERT_TRUE(a.Rote);
    // Rot counts all 25 failures, while the list stops at 20. The length of the list must
    // therefore not be used as the number of failures.
    ASSERT_EQ(a.Rote->size(), 20u);
    // The names are padded to two digits: i = 8 gives "Test09" and i = 9 gives "Test10". The list
    // keeps the order of the file.
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(a.Rote->at(i).Name, "Test" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
    // Trimmed, blank line skipped, first three lines; leading blanks inside the message stay.
    EXPECT_EQ(a.Rote->at(0).Meldung, "Erwartet: 3\n  Tatsächlich: 4\nZeile drei");
    EXPECT_EQ(a.Rote->at(1).Meldung, "");
    // CDATA read, the entity declared in the DTD left unexpanded.
    EXPECT_EQ(a.Rote->at(2).Meldung, "a < b & &gross;");
    EXPECT_EQ(a.Rote->at(3).Meldung, "Fehler 4");
}

TEST(TrxAuswertung, UnlesbareDateiIstEinRoterTestUndEsGehtWeiter) {
    attrappen::TempOrdner ordner;
    auto leer = ordner.Pfad() / "leer.trx";
    // Opening the stream is enough to create the file with no content.
    std::ofstream(leer).flush();
    auto kaputt = ordner.Pfad() / "kaputt.trx";
    std::ofstream(kaputt) << "<TestRun><Results>";
    auto a =
        TrxAuswertung::Lies(std::vector<std::filesystem::path>{leer, kaputt, ordner.Pfad() / "fehlt.trx", Fixture});
    // Three unreadable files add one failure each to the 25 of the fixture. They also take up
    // places in the 20 entries, so only 17 tests of the fixture are listed.
    EXPECT_EQ(a.Rot, 28);
    ASSERT_EQ(a.Rote->size(), 20u);
    EXPECT_EQ(a.Rote->at(0).Name, "leer.trx");
    EXPECT_EQ(a.Rote->at(0).Meldung, "TRX nicht lesbar: Das Dokument hat kein Wurzelelement.");
    EXPECT_EQ(a.Rote->at(1).Name, "kaputt.trx");
    // Only the beginning is compared, as the remainder carries the details of the XML error.
    EXPECT_EQ(a.Rote->at(1).Meldung.rfind("TRX nicht lesbar: Kein wohlgeformtes XML", 0), 0u);
    EXPECT_EQ(a.Rote->at(2).Meldung, "TRX nicht lesbar: Die Datei wurde nicht gefunden.");
    EXPECT_EQ(a.Rote->at(3).Name, "Test01");
}

TEST(TrxAuswertung, NamensraeumeNamenUndGrenzen) {
    std::string langeZeile(5000, 'x');
    std::string tief;
    // 100000 open elements without a single closing tag: the text is both extremely deep and not
    // well-formed.
    for (int i = 0; i < 100000; ++i) tief += "<a>";
    const std::vector<TrxAuswertung::Dokument> dokumente = {
        {"eins.trx",
         R"(<r xmlns:v="urn:v"><v:UnitTestResult outcome="Error"><v:Message>ns</v:Message></v:UnitTestResult>)"
         R"(<UnitTestResult outcome="Failed" v:testName="nur mit Präfix"><Message><b>in</b>nen</Message>)"
         R"(<Message>zweite</Message></UnitTestResult>)"
         R"(<UnitTestResult outcome="Failed" testName="lang"><Message>)" +
             langeZeile + "</Message></UnitTestResult></r>"},
        // A deeply nested document must neither exhaust the stack nor fail the whole evaluation.
        {"tief.trx", tief},
    };
    // Three failures come from the first document and one from the second, which cannot be read.
    auto a = TrxAuswertung::Lies(dokumente);
    EXPECT_EQ(a.Rot, 4);
    ASSERT_EQ(a.Rote->size(), 4u);
    // Elements are matched by local name in whatever namespace they stand. A result without a
    // testName is listed as "?".
    EXPECT_EQ(a.Rote->at(0).Name, "?");
    EXPECT_EQ(a.Rote->at(0).Meldung, "ns");
    // An attribute with a prefix is a different attribute, so v:testName does not supply the name.
    // The message joins the text of nested elements, and the second Message is not used.
    EXPECT_EQ(a.Rote->at(1).Name, "?");
    EXPECT_EQ(a.Rote->at(1).Meldung, "innen");
    // The ellipsis counts as one character of the limit but takes three bytes in UTF-8, so the
    // size in bytes is the limit - 1 + 3.
    EXPECT_EQ(a.Rote->at(2).Meldung.size(), TrxAuswertung::MeldungHoechstens - 1 + std::string("…").size());
    EXPECT_EQ(a.Rote->at(3).Name, "tief.trx");
}

TEST(Testlauf, Json) {
    Testlauf t{.Projekt = "p",
               .Commit = "c",
               .Ziel = "tests/x",
               .Gruen = true,
               .Bestanden = 3,
               .Rechner = "r",
               .Zeit = plattform::DatumZeit::AusUtcTicks(0)};
    EXPECT_EQ(ModellJson::Lies<Testlauf>(ModellJson::Schreibe(t)), t);
}

}  // namespace
}  // namespace orvane::modell
