/*
 * Checks the short texts that the model builds or understands: file names and size labels for
 * images, lists of rights, status words, order texts and the cleanup order passed as JSON. Most of
 * the functions are called statically with literal input and compared with the complete result, so
 * separators and umlauts count. Lenient parsing and the handling of unusable input are tested next
 * to the normal cases. The image block from the first test reappears at the end of an order's text
 * in the last one.
 */
#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/arbeit/Auftragsbild.h"
#include "modell/arbeit/Auftragsbilder.h"
#include "modell/bau/Reinigung.h"
#include "modell/mcp/Aufnahmen.h"
#include "modell/mcp/Auftraege.h"
#include "modell/ressourcen/Prozesswarten.h"
#include "plattform/Fehler.h"

namespace orvane::modell {

TEST(Modelltexte, SichereBildnamen) {
    // Only the part after the last slash or backslash is kept, and characters such as the colon
    // and question mark become underscores, one for one. A name with nothing usable left, such as
    // "..", falls back to "bild".
    EXPECT_EQ(Auftragsbilder::Name("C:\\Users\\x\\Bild: 1?.png"), "Bild_ 1_.png");
    EXPECT_EQ(Auftragsbilder::Name(".."), "bild");
    // The tab and each of the signs become one underscore, and the dot and blank at the end are
    // cut off.
    EXPECT_EQ(Auftragsbilder::Name("a/\"x\ty\"<>|*.gif. "), "_x_y_____.gif");
    EXPECT_EQ(Auftragsbilder::Name(std::string(300, 'n')), std::string(200, 'n'));
    EXPECT_EQ(Auftragsbilder::Dateiname({.Nr = 7, .Name = "foto.jpeg", .Typ = "image/jpeg"}), "7-foto.jpeg");
    // The type decides the extension: .jpeg already fits image/jpeg and stays, .png does not and
    // is replaced by .jpg, and a missing one is added. The number in front keeps two images of the
    // same name apart.
    EXPECT_EQ(Auftragsbilder::Dateiname({.Nr = 7, .Name = "foto.png", .Typ = "image/jpeg"}), "7-foto.jpg");
    EXPECT_EQ(Auftragsbilder::Dateiname({.Nr = 8, .Name = "ohne", .Typ = "image/png"}), "8-ohne.png");

    // Kilobytes are cut to whole numbers, so 1048575 bytes, just under 1024 KB, show as 1023 KB.
    // From 1 MiB on there is one decimal place.
    const std::pair<std::int64_t, const char*> groessen[] = {
        {1023, "1023 B"}, {1024, "1 KB"}, {1048575, "1023 KB"}, {1572864, "1.5 MB"}, {2097152, "2.0 MB"},
        // 1.25 MiB exactly: half away from zero.
        {1310720, "1.3 MB"},
    };
    for (const auto& [bytes, text] : groessen) EXPECT_EQ(Auftragsbilder::Groesse(bytes), text) << bytes;

    std::vector<Auftragsbild> bilder{{.Nr = 1, .Name = "a.png", .Typ = "image/png", .Groesse = 2048},
                                     {.Nr = 2, .Name = "b", .Typ = "image/webp", .Groesse = 10}};
    // Paths are looked up by the image's number. Image 1 has none, so its line ends after the
    // size.
    std::map<std::int64_t, std::string> pfade{{2, "/tmp/2-b.webp"}};
    EXPECT_EQ(Auftragsbilder::Text(bilder, &pfade), "Bilder (2):\n- a.png (png, 2 KB)\n- b (webp, 10 B): /tmp/2-b.webp");
    EXPECT_EQ(Auftragsbilder::Text({}), "");
}

TEST(Modelltexte, RechteUndFaehigkeiten) {
    // Entries may be separated by line breaks, semicolons or commas; blanks and empty pieces are
    // dropped, and letter case is ignored. The later entry for owner/a replaces the earlier one.
    auto rechte = Aufnahmen::RechteLesen("owner/a=Lesen\n owner/b = steuern ;owner/a=schreiben,,");
    EXPECT_EQ(rechte, (std::map<std::string, Recht>{{"owner/a", Recht::Schreiben}, {"owner/b", Recht::Steuern}}));
    EXPECT_TRUE(Aufnahmen::RechteLesen(std::nullopt).empty());
    for (const char* falsch : {"owner/a=admin", "owner/a", "=lesen"}) {
        try {
            // A valid entry comes first, so the message must quote just the faulty piece, and one
            // bad piece fails the whole call.
            Aufnahmen::RechteLesen(std::string("x/y=lesen;") + falsch);
            ADD_FAILURE() << falsch;
        } catch (const plattform::FormatFehler& f) {
            EXPECT_EQ(std::string(f.Meldung()), "„" + std::string(falsch) + "“: erwartet besitzer/repo=lesen|schreiben|steuern.");
        }
    }
    // A tool without a version counts as missing, whereas an AI without one is still listed by its
    // bare name.
    EXPECT_EQ(Aufnahmen::Faehigkeiten({{.Anzeige = "Git", .Fassung = "2.39"}, {.Anzeige = "Node"}},
                                      {{.Anzeige = "Claude", .Fassung = "1.0", .Hinweis = "abo"}, {.Anzeige = "Codex"}}),
              "Werkzeuge: Git 2.39 · fehlt: Node · KI: Claude 1.0 (abo), Codex");
    EXPECT_EQ(Aufnahmen::Faehigkeiten({}, {}), "Werkzeuge: keine · KI: keine unterstützte gefunden");
}

TEST(Modelltexte, ReinigungsauftragReistAlsJson) {
    // The first target leaves NurInMain at its default, which is written out as true; the second
    // has no path, which becomes null.
    ReinigungsEingabe eingabe{
        .Ziele = ListeVon<std::optional<Reinigungsziel>>(
            {Reinigungsziel{.Art = "worktree", .Pfad = "/home/u/repo-wt-a", .Zweig = "feature/x"},
             Reinigungsziel{.Art = "zweig", .Zweig = "alt", .NurInMain = false}}),
        .Sitzung = "sitzung-1"};
    std::string text = Reinigung::Schreibe(eingabe);
    EXPECT_EQ(text, R"({"ziele":[{"art":"worktree","pfad":"/home/u/repo-wt-a","zweig":"feature/x","nurInMain":true},)"
                    R"({"art":"zweig","pfad":null,"zweig":"alt","nurInMain":false}],"sitzung":"sitzung-1"})");
    auto gelesen = Reinigung::Lies(text);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(Reinigung::Schreibe(*gelesen), text);
    EXPECT_EQ(Prozesswarten::Verweis("app", "pc1", "läuft"), "prozess:app@pc1 · läuft");
}

}  // namespace orvane::modell

namespace orvane::modell {

TEST(Modelltexte, AuftraegeUndWoerter) {
    // An order number is a capital A, a dot and one to 18 digits. Eighteen digits still fit a
    // signed 64-bit integer; the 19-digit case is refused.
    for (const char* ja : {"A.1", "A.123456789012345678"}) EXPECT_TRUE(Auftraege::Ist(ja)) << ja;
    for (const char* nein : {"A.", "A.1a", "a.1", "B.1", "A.1234567890123456789"}) EXPECT_FALSE(Auftraege::Ist(nein)) << nein;
    EXPECT_FALSE(Auftraege::Ist(std::nullopt));
    // The first entry opens the order and later ones count as additions. An entry with a build
    // number is headed by that number instead of its sender. Texts are trimmed.
    std::vector<Auftragsbeitrag> beitraege = {{.Von = "Ulbo", .Text = " Bau den Knopf \n"},
                                              {.Von = "Ulbo", .Text = "rot bitte"},
                                              {.Von = "chat", .Text = " fertig ", .Bau = 12}};
    EXPECT_EQ(Auftraege::Text(beitraege, {{.Nr = 3, .Name = "s.png", .Typ = "image/png", .Groesse = 5}}),
              "Auftrag von Ulbo:\nBau den Knopf\nErgänzung von Ulbo: rot bitte\nKI-Auftrag #12: fertig\n"
              "Bilder (1):\n- s.png (png, 5 B)");
    EXPECT_EQ(Auftraege::Text({}, {}), "");

    // Words are trimmed and compared without regard to case, Ä included, and the spelling with
    // "ae" is accepted too. An unknown word gives no value.
    EXPECT_EQ(Dringlichkeiten::Aus(" EILIG "), Dringlichkeitsstufe::Dringend);
    EXPECT_EQ(Dringlichkeiten::Aus("Spaeter"), Dringlichkeitsstufe::Spaeter);
    EXPECT_EQ(Dringlichkeiten::Aus("SPÄTER"), Dringlichkeitsstufe::Spaeter);
    EXPECT_EQ(Dringlichkeiten::Aus("sofort"), std::nullopt);
    EXPECT_EQ(Dringlichkeiten::Name(Dringlichkeitsstufe::Spaeter), "später");
    // A value outside the enumeration falls back to "normal" rather than failing.
    EXPECT_EQ(Dringlichkeiten::Name(static_cast<Dringlichkeitsstufe>(9)), "normal");
    // Suggestions are trimmed, empty ones dropped and repeats removed. The comparison is
    // case-sensitive, so "Ja" stays beside "ja".
    EXPECT_EQ(Fragen::VorschlaegeAus(" ja | nein|| ja |Ja"), (std::vector<std::string>{"ja", "nein", "Ja"}));
    EXPECT_TRUE(Fragen::VorschlaegeAus("  ").empty());
    EXPECT_EQ(Fragen::Wort(FragenStand::WartetAufChat), "Rückfrage an Chat");
    EXPECT_EQ(Fragen::Wort(FragenStand::Zurueckgezogen), "zurückgezogen");
    EXPECT_EQ(RoadmapSchreiber::Wort(AufgabenStand::InArbeit), "in Arbeit");
    EXPECT_EQ(RoadmapSchreiber::Wort(AufgabenStand::Offen), "offen");
}

}  // namespace orvane::modell
