// The JSON forms, defaults and computed members of the work-item records.
#include <gtest/gtest.h>

#include "modell/ModellJson.h"
#include "modell/arbeit/Anstoss.h"
#include "modell/arbeit/AnstossEingang.h"
#include "modell/arbeit/AnstossEinstellung.h"
#include "modell/arbeit/Anstossstand.h"
#include "modell/arbeit/AuftragAenderung.h"
#include "modell/arbeit/AuftragEingang.h"
#include "modell/arbeit/Auftragsbeitrag.h"
#include "modell/arbeit/Auftragsbild.h"
#include "modell/arbeit/Dringlichkeit.h"
#include "modell/arbeit/DringlichkeitEingang.h"
#include "modell/arbeit/Dringlichkeitsbild.h"
#include "modell/arbeit/Frage.h"
#include "modell/arbeit/Meilenstein.h"
#include "modell/arbeit/MeilensteinAenderung.h"
#include "modell/arbeit/Nachricht.h"
#include "modell/arbeit/Pause.h"
#include "modell/arbeit/PauseAufheben.h"
#include "modell/arbeit/PauseEingang.h"
#include "modell/arbeit/ProduktAenderung.h"
#include "modell/arbeit/Produktplan.h"
#include "modell/arbeit/Roadmapbild.h"
#include "modell/arbeit/Ticket.h"
#include "modell/arbeit/TicketEingang.h"
#include "modell/arbeit/Uebersichtbild.h"
#include "modell/arbeit/VersionsAnmeldung.h"
#include "modell/arbeit/VersionsAntwort.h"
#include "modell/arbeit/VersionsSchritt.h"
#include "modell/arbeit/Versionsstand.h"
#include "modell/arbeit/ZerlegAnfrage.h"
#include "modell/arbeit/ZerlegAntwort.h"
#include "modell/arbeit/ZerlegAuftrag.h"
#include "modell/arbeit/ZerlegErgebnis.h"

namespace orvane::modell {

using plattform::DatumZeit;

// Compares whole texts, so a renamed key, a changed order or a null that is dropped instead of
// written shows up at once. A change to one of these records' members needs the matching text here
// changed with it.
TEST(Arbeitsdatensaetze, GoldenJsonTexts) {
    // Nested list of records, nullable numbers and date-times, nulls written in declaration order.
    Ticket ticket{.Projekt = "team/app",
                  .Kennung = "M3.2",
                  .Art = "arbeit",
                  .Aufwand = "mittel",
                  .Beschreibung = "Ziel",
                  .Dateien = TexteVon({"a.cpp"}),
                  .Phase = TicketPhase::ImReview,
                  .Antworten = ListeVon({TicketAntwort{.Frage = 7, .Text = "Wie?", .Antwort = "So.",
                                                       .Zeit = DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 0, 60)}}),
                  .Lauf = 12,
                  .Gestellt = DatumZeit::Aus(2026, 4, 1)};
    // The last argument of DatumZeit::Aus is the offset in minutes: 60 is written as +01:00.
    // Gestellt leaves it out and gets +00:00. Vorrang and Ausfaelle are plain values, so they
    // appear as false and 0 where unset optionals appear as null.
    EXPECT_EQ(ModellJson::Schreibe(ticket),
              R"({"projekt":"team/app","kennung":"M3.2","art":"arbeit","aufwand":"mittel","beschreibung":"Ziel",)"
              R"("dateien":["a.cpp"],"bezug":null,"vorrang":false,"phase":"ImReview","vermerk":null,)"
              R"("antworten":[{"frage":7,"text":"Wie?","antwort":"So.","zeit":"2026-04-01T14:05:09+01:00"}],)"
              R"("lauf":12,"ausfaelle":0,"arbeitslauf":null,"commit":null,"gestellt":"2026-04-01T00:00:00+00:00",)"
              R"("erledigt":null,"urteil":null})");

    TicketEingang eingang{.Projekt = "p", .Bereich = "b", .Etappe = "M3", .Titel = "T", .Art = "arbeit",
                          .Beschreibung = "B"};
    EXPECT_EQ(ModellJson::Schreibe(eingang),
              R"({"projekt":"p","bereich":"b","etappe":"M3","titel":"T","art":"arbeit","aufwand":null,)"
              R"("beschreibung":"B","dateien":null,"braucht":null,"fertig":null,"bezug":null,"vorrang":false,)"
              R"("kennung":null})");

    // Computed members follow the stored ones; the one left out of JSON does not appear.
    Frage frage{.Nr = 3, .Projekt = "p", .Chat = "c", .Rechner = "r", .Art = "frei", .Text = "?",
                .Stand = FragenStand::WartetAufChat};
    // WartetAufChat counts as open, hence "offen":true. Without contributions there is no last
    // answer, so "letzteAntwort" is null. Unset date-times that are not optional are written as
    // year 1.
    EXPECT_EQ(ModellJson::Schreibe(frage),
              R"({"nr":3,"projekt":"p","chat":"c","rechner":"r","art":"frei","aufgabe":null,"text":"?",)"
              R"("vorschlaege":null,"stand":"WartetAufChat","beitraege":null,"gestellt":"0001-01-01T00:00:00+00:00",)"
              R"("geaendert":"0001-01-01T00:00:00+00:00","zweig":null,"offen":true,"letzteAntwort":null})");

    // Stufe is left at its default, Dringend. Together with a FertigUm and no Fassung this makes
    // WartetAufFassung true.
    Dringlichkeit dringlichkeit{.Projekt = "p", .Kennung = "SW.3", .Von = "c", .FertigUm = DatumZeit::Aus(2026, 1, 2)};
    // Makes sure the computed member has a value worth writing, so that its absence from the text
    // below shows it is really left out.
    ASSERT_TRUE(dringlichkeit.WartetAufFassung());
    EXPECT_EQ(ModellJson::Schreibe(dringlichkeit),
              R"({"projekt":"p","kennung":"SW.3","stufe":"Dringend","von":"c","zeit":"0001-01-01T00:00:00+00:00",)"
              R"("produkt":null,"fertigUm":"2026-01-02T00:00:00+00:00","fassung":null,"erinnert":null,"imBau":null})");

    // An empty list of missing items, unlike the null lists around it, is written as [] and makes
    // "vollstaendig" true. Aktiv is true without being set.
    Planbild plan{.Bereich = "kasse", .Fehlend = TexteVon({})};
    EXPECT_EQ(ModellJson::Schreibe(plan),
              R"({"bereich":"kasse","stand":"0001-01-01T00:00:00+00:00","reihenfolge":null,"knoten":null,)"
              R"("kanten":null,"zeilen":null,"fehlend":[],"abgleich":null,"aktiv":true,"ohneTitel":null,)"
              R"("vollstaendig":true})");
}

// Reads short texts and checks what the absent members become: null for optionals, but for some
// plain members a default other than false or zero. Changing such a default changes the meaning of
// the texts that omit it.
TEST(Arbeitsdatensaetze, MissingMembersTakeTheirDefaults) {
    // The phase comes in lower case and still finds WartetAufReview.
    auto ticket = ModellJson::Lies<Ticket>(
        R"({"projekt":"p","kennung":"T.1","art":"arbeit","aufwand":"hoch","beschreibung":"b","dateien":[],)"
        R"("bezug":null,"vorrang":true,"phase":"wartetaufreview","vermerk":null,"antworten":[]})");
    EXPECT_EQ(ticket.Phase, TicketPhase::WartetAufReview);
    // Joining the optionals with || makes one check fail as soon as any of them holds a value.
    EXPECT_FALSE(ticket.Lauf || ticket.Arbeitslauf || ticket.Gestellt || ticket.Erledigt || ticket.Commit ||
                 ticket.Urteil);
    EXPECT_EQ(ticket.Ausfaelle, 0);

    auto auftrag = ModellJson::Lies<AuftragEingang>(R"({"projekt":"p","bereich":"b","titel":"t","beschreibung":"d"})");
    EXPECT_FALSE(auftrag.Rechner || auftrag.Wer || auftrag.Pool || auftrag.Fertig || auftrag.Vorrang || auftrag.Bilder);

    auto pauseEingang = ModellJson::Lies<PauseEingang>(R"({"projekt":"p","ziel":"alle","grund":"Merge"})");
    // An absent duration means 60 minutes, not zero.
    EXPECT_EQ(pauseEingang.Minuten, 60);
    EXPECT_FALSE(pauseEingang.Sitzung);
    // Absent means true here, so a pause covers Auftraege unless the text says otherwise. Pause
    // below follows the same default, and the two must agree.
    EXPECT_TRUE(pauseEingang.Auftraege);
    auto pause = ModellJson::Lies<Pause>(R"({"nr":4,"ziel":"rechner:pc1","bis":"2026-04-01T15:00:00+02:00"})");
    EXPECT_TRUE(pause.Auftraege);
    EXPECT_FALSE(pause.Fassung);
    // 15:00 at +02:00 equals 13:00 at offset zero.
    EXPECT_EQ(pause.Bis, DatumZeit::Aus(2026, 4, 1, 13));

    auto meilenstein = ModellJson::Lies<Meilenstein>(R"({"projekt":"p","etappe":"L5","fertig":null})");
    // Both display flags default to true, so a milestone text that omits them still reads as shown
    // in diagram and table.
    EXPECT_TRUE(meilenstein.ImDiagramm);
    EXPECT_TRUE(meilenstein.InTabelle);
    EXPECT_EQ(meilenstein.Nr, 0);
    EXPECT_FALSE(meilenstein.Fertig || meilenstein.Gesamt);

    EXPECT_FALSE(ModellJson::Lies<VersionsAnmeldung>(R"({"produkt":"Seitwerk"})").Pausieren);
    EXPECT_FALSE(ModellJson::Lies<VersionsSchritt>(R"({"produkt":"Seitwerk"})").Abgebrochen);
    EXPECT_FALSE(ModellJson::Lies<Anstoss>(R"({"produkt":"Seitwerk","dringend":true})").Bau);
    // Enumerations may also arrive as numbers; 0 is NurDringend.
    EXPECT_EQ(ModellJson::Lies<AnstossEinstellung>(R"({"produkt":"x","art":0})").Art, Anstossart::NurDringend);
    EXPECT_FALSE(ModellJson::Lies<ZerlegAnfrage>(R"({"projekt":"p"})").Direkt);

    auto bild = ModellJson::Lies<Roadmapbild>(R"({"projekt":"p","bereich":"kasse","etappen":[{"etappe":"M1",)"
                                              R"("zeilen":[{"kennung":"M1.1","art":"LAUF","review":null}]}]})");
    EXPECT_FALSE(bild.Plan);
    EXPECT_FALSE(bild.ReviewAus);
    // Checks the pointer, the size and the inner list in this order, and ends the test if one
    // fails, because the next line dereferences all of them.
    ASSERT_TRUE(bild.Etappen && bild.Etappen->size() == 1 && (*bild.Etappen)[0].Zeilen);
    const auto& zeile = (*bild.Etappen)[0].Zeilen->at(0);
    EXPECT_EQ(zeile.Art, Abzeichenart::Lauf);
    EXPECT_FALSE(zeile.Ticket || zeile.Beschreibung || zeile.Loeschbar || zeile.Review || zeile.ReviewAus);
    // An empty optional prints as nothing, while a plain bool prints as False. The closing brace
    // in the searched text also fixes these two as the last members printed.
    EXPECT_NE(Gedruckt(zeile).find(", Review = , ReviewAus = False }"), std::string::npos) << Gedruckt(zeile);
}

// A name is accepted in any letter case, a number by its value, and writing yields the declared
// name. The numbers are therefore part of the format: reordering the enumerators would change what
// "5" or 3 means to a reader.
TEST(Arbeitsdatensaetze, EnumerationsTravelByNameOrNumber) {
    // The first element spells out std::pair so that the element type can be deduced; the bare
    // braces after it convert to that type.
    for (auto [json, art] : {std::pair{R"("frei")", Abzeichenart::Frei}, {R"("sTILL")", Abzeichenart::Still},
                             {"0", Abzeichenart::Lebt}, {"5", Abzeichenart::Frei}})
        EXPECT_EQ(ModellJson::Lies<Abzeichenart>(json), art) << json;
    EXPECT_EQ(ModellJson::Lies<Planknoten>(R"({"zustand":3})").Zustand, Planzustand::Ziel);
    EXPECT_EQ(ModellJson::Schreibe(Planzustand::Angefangen), R"("Angefangen")");

    // An answer kind that names no member stays a number, in print and in JSON.
    auto antwort = ModellJson::Lies<VersionsAntwort>(R"({"art":9,"text":"neu"})");
    // 9 must survive reading, printing and writing. Mapping it to some known kind, or failing,
    // would lose what the sender wrote.
    EXPECT_EQ(Gedruckt(antwort), "VersionsAntwort { Art = 9, Text = neu, Nummer = , Chat = , Warteaufgabe =  }");
    EXPECT_EQ(ModellJson::Schreibe(antwort),
              R"({"art":9,"text":"neu","nummer":null,"chat":null,"warteaufgabe":null})");
}

// Offen depends on Stand alone, and LetzteAntwort on Beitraege alone. That is why the test can
// change one of them and leave the other in place.
TEST(Arbeitsdatensaetze, QuestionComputesOpenAndLastAnswer) {
    auto beitrag = [](bool vonUlbo, std::string text) {
        return FragenBeitrag{.Von = vonUlbo ? "Ulbo" : "chat", .VonUlbo = vonUlbo, .Text = std::move(text)};
    };
    // The contributions alternate between both sides and end with one that is not VonUlbo. The
    // last answer is thus "drei", the latest with VonUlbo set, and not "vier", the latest of all.
    Frage frage{.Stand = FragenStand::Beantwortet,
                .Beitraege = ListeVon({beitrag(true, "eins"), beitrag(false, "zwei"), beitrag(true, "drei"),
                                       beitrag(false, "vier")})};
    EXPECT_FALSE(frage.Offen());
    EXPECT_EQ(frage.LetzteAntwort(), "drei");
    frage.Stand = FragenStand::WartetAufUlbo;
    EXPECT_TRUE(frage.Offen());
    frage.Stand = FragenStand::Zurueckgezogen;
    EXPECT_FALSE(frage.Offen());
    // With contributions but none marked VonUlbo, the result is null and not the chat's text.
    frage.Beitraege = ListeVon({beitrag(false, "nur der Chat")});
    EXPECT_FALSE(frage.LetzteAntwort());

    // Written computed members are not read back: both come from Stand and Beitraege.
    auto gelesen = ModellJson::Lies<Frage>(
        R"({"stand":"Beantwortet","beitraege":[{"vonUlbo":true,"text":"ja"}],"offen":true,"letzteAntwort":"nein"})");
    EXPECT_FALSE(gelesen.Offen());
    EXPECT_EQ(gelesen.LetzteAntwort(), "ja");

    // Lists compare by identity: equal contributions read twice still differ.
    auto text = R"({"nr":1,"beitraege":[{"text":"a"}]})";
    EXPECT_NE(ModellJson::Lies<Frage>(text), ModellJson::Lies<Frage>(text));
}

// The first row meets all three conditions: stage Dringend, FertigUm set, Fassung missing. The
// rows after it change one condition at a time, so a failing row points to the condition that
// broke.
TEST(Arbeitsdatensaetze, UrgencyWaitsForReleaseOnlyWhenUrgentAndFinishedWithoutOne) {
    auto fertig = std::optional(DatumZeit::Aus(2026, 3, 1));
    struct Fall {
        Dringlichkeitsstufe Stufe;
        std::optional<DatumZeit> FertigUm;
        std::optional<std::string> Fassung;
        bool Wartet;
    };
    for (const auto& fall : {Fall{Dringlichkeitsstufe::Dringend, fertig, std::nullopt, true},
                             Fall{Dringlichkeitsstufe::Dringend, std::nullopt, std::nullopt, false},
                             Fall{Dringlichkeitsstufe::Dringend, fertig, "2.3.1", false},
                             Fall{Dringlichkeitsstufe::Normal, fertig, std::nullopt, false},
                             Fall{Dringlichkeitsstufe::Spaeter, fertig, std::nullopt, false}}) {
        Dringlichkeit d{.Stufe = fall.Stufe, .FertigUm = fall.FertigUm, .Fassung = fall.Fassung};
        // Prints the record on failure, because the expected bool alone would not tell which row
        // it was.
        EXPECT_EQ(d.WartetAufFassung(), fall.Wartet) << Gedruckt(d);
    }
    // A peer that sends the computed member anyway is read without error.
    auto d = ModellJson::Lies<Dringlichkeit>(R"({"kennung":"A.1","stufe":"normal","wartetAufFassung":true})");
    EXPECT_EQ(d.Stufe, Dringlichkeitsstufe::Normal);
    // The result is computed again from the read members: the stage is Normal and FertigUm is
    // missing, so the true in the text has no effect.
    EXPECT_FALSE(d.WartetAufFassung());
}

TEST(Arbeitsdatensaetze, PlanViewIsCompleteWithoutMissingItems) {
    // Vollstaendig is derived from Fehlend when called, so replacing the list is enough to change
    // the answer; no flag has to be kept in step.
    Planbild plan{.Fehlend = TexteVon({})};
    EXPECT_TRUE(plan.Vollstaendig());
    plan.Fehlend = TexteVon({"Diagramm"});
    EXPECT_FALSE(plan.Vollstaendig());
    // The computed member is skipped on reading.
    EXPECT_EQ(ModellJson::Lies<Planbild>(R"({"fehlend":["x"],"vollstaendig":true})").Vollstaendig(), false);

    // A partial milestone change writes the members it leaves alone as null.
    MeilensteinAenderung aenderung{.Projekt = "p", .Bereich = "b", .Etappe = "L5", .Kurz = "L5 Koreanisch"};
    // An unset member goes out as null, which is how a receiver tells "leave as it is" from a new
    // value such as the one in "kurz".
    EXPECT_EQ(ModellJson::Schreibe(aenderung),
              R"({"projekt":"p","bereich":"b","etappe":"L5","nach":null,"gruppe":null,"kurz":"L5 Koreanisch",)"
              R"("probe":null,"probeErledigt":null})");
    // In print the unset members are empty after the equals sign, where JSON has null.
    EXPECT_EQ(Gedruckt(aenderung), "MeilensteinAenderung { Projekt = p, Bereich = b, Etappe = L5, Nach = , "
                                   "Gruppe = , Kurz = L5 Koreanisch, Probe = , ProbeErledigt =  }");
}

// Every record of the work-item model goes through the shared context and back unchanged.
template <class T>
void PruefeRundlauf(const T& wert) {
    // Compares texts instead of records, because records holding lists compare those by identity
    // and would differ after reading even with equal contents.
    auto text = ModellJson::Schreibe(wert);
    EXPECT_EQ(ModellJson::Schreibe(ModellJson::Lies<T>(text)), text);
    // Wraps the same text in brackets to read and write the type as a list element as well.
    EXPECT_EQ(ModellJson::Schreibe(ModellJson::Lies<std::vector<T>>("[" + text + "]")), "[" + text + "]");
}

// Fills the members most likely to get lost: nested records, date-times, empty lists and values
// that differ from their defaults. PruefeRundlauf compares the text with itself after a pass, so
// it finds lost values, not a wrong key name; the golden texts above cover names for some of the
// records.
TEST(Arbeitsdatensaetze, EveryRecordRoundTrips) {
    // A non-zero part after the seconds and a negative offset that is not a whole hour (-150
    // minutes, or -02:30) show whether the time format drops precision or sign.
    auto zeit = DatumZeit::Aus(2026, 4, 1, 14, 5, 9, 1234500, -150);
    PruefeRundlauf(Ticket{.Antworten = ListeVon({TicketAntwort{.Frage = -1, .Zeit = zeit}}), .Erledigt = zeit});
    PruefeRundlauf(TicketEingang{.Dateien = TexteVon({"a b"}), .Vorrang = true});
    PruefeRundlauf(Frage{.Beitraege = ListeVon({FragenBeitrag{.VonUlbo = true, .Text = "ä"}}), .Zweig = "z"});
    // The largest 64-bit number would be rounded if it passed through a double on the way.
    PruefeRundlauf(Nachricht{.Nr = INT64_MAX, .An = "chat:abcdefgh", .Zeit = zeit});
    PruefeRundlauf(Auftragsbeitrag{.Bau = 5});
    PruefeRundlauf(Auftragsbild{.Typ = "image/png", .Groesse = 1 << 20});
    // The bytes 0 and 255 are not usable as plain text, so this shows that binary data survives
    // the JSON form.
    PruefeRundlauf(AuftragEingang{.Bilder = ListeVon({AuftragsbildEingang{.Name = "a.png", .Daten = BytesVon({0, 255})}})});
    // An empty list has to stay distinct from null: if [] were read as null, the second text would
    // say null and the check would fail.
    PruefeRundlauf(AuftragAenderung{.NeueBilder = ListeVon<AuftragsbildEingang>({}), .WegBilder = ListeVon<std::int64_t>({3, 4})});
    PruefeRundlauf(Dringlichkeit{.Stufe = Dringlichkeitsstufe::Spaeter, .Erinnert = zeit});
    // Stufe is free text in this incoming record, while Dringlichkeit holds an enumeration.
    // Reading the record does not yet map "später" to a stage.
    PruefeRundlauf(DringlichkeitEingang{.Stufe = "später", .Von = "ticket_neu"});
    PruefeRundlauf(Dringlichkeitsbild{.Zeilen = TexteVon({"SW.3 wartet"})});
    // Auftraege is true by default, so false is the value that shows the member is actually read
    // back.
    PruefeRundlauf(Pause{.VonSitzung = "s", .Seit = zeit, .Auftraege = false});
    PruefeRundlauf(PauseAufheben{.Nr = 0, .Sitzung = "s"});
    PruefeRundlauf(Uebersichtbild{.Zeilen = ListeVon({Uebersichtzeile{.Bereich = "b", .Fragen = 2}})});
    // The deepest nesting in this test: a date-time inside a task, inside a row, inside a plan,
    // inside the view.
    PruefeRundlauf(Roadmapbild{.Plan = Planbild{.Knoten = ListeVon({Planknoten{.Zustand = Planzustand::Fertig}}),
                                                .Kanten = ListeVon({Plankante{.Von = "M1", .Nach = "M2"}}),
                                                .Zeilen = ListeVon({Planzeile{.Aufgaben = ListeVon({Planaufgabe{
                                                                                  .FertigAm = zeit}})}})}});
    PruefeRundlauf(Meilensteinkarte{.Zeilen = ListeVon({Roadmapzeile{.Review = ZweigreviewStand::Maengel}})});
    // ImDiagramm again goes against its default of true, for the same reason as the pause above.
    PruefeRundlauf(Meilenstein{.NachGestrichelt = TexteVon({"L6"}), .ImDiagramm = false});
    PruefeRundlauf(Produktplan{.AbgleichZeit = zeit, .AbgleichBau = 77});
    PruefeRundlauf(ProduktAenderung{.Aktiv = true});
    PruefeRundlauf(ZerlegAuftrag{.Kennung = "Z.1"});
    PruefeRundlauf(ZerlegErgebnis{.Tickets = ListeVon({ZerlegVorschlag{.Nr = 2, .Fertig = "grün"}})});
    PruefeRundlauf(ZerlegAntwort{.Kennungen = TexteVon({"M3.7"})});
    // Bau is a record with its own phase and times here, whereas in Anstoss further down it is a
    // number.
    PruefeRundlauf(Versionsstand{.Bau = VersionsBau{.Phase = VersionsPhase::Ausliefern, .Lebt = zeit},
                                 .Mitfahrer = ListeVon({VersionsTeil{.Enthaelt = TexteVon({"abc"})}})});
    PruefeRundlauf(VersionsAnmeldung{.EnthaltenIn = TexteVon({"def"}), .Pausieren = true});
    // Three lists with different element records in one object, with an enumeration, a date-time
    // and a number among their members.
    PruefeRundlauf(Anstossstand{.Einstellungen = ListeVon({AnstossEinstellung{.Art = Anstossart::Aus}}),
                                .Vorgemerkt = ListeVon({Anstossvormerkung{.Faellig = zeit}}),
                                .Angestossen = ListeVon({Anstoss{.Bau = 1234}})});
    // As with DringlichkeitEingang, the incoming record carries the kind as text, not as the
    // enumeration AnstossEinstellung uses.
    PruefeRundlauf(AnstossEingang{.Art = "automatisch"});
}

}  // namespace orvane::modell
