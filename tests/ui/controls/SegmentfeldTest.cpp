// The segmented date and time field: how a pattern splits into segments, the segment arithmetic,
// and the field's keys, typing, pointer, colours, reports and rebuild on a culture change.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/controls/Textfeldhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/SegmentzellePeer.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/elemente/Panel.h"
#include "ui/grafik/Brush.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/Standardtexte.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using A = Segmentart;

Datum zeit(int j, int m, int t, int h = 0, int min = 0, int s = 0, Datumsart art = Datumsart::Unbestimmt) {
    return Datum::Aus(j, m, t, h, min, s, art);
}

std::vector<A> arten(std::string_view muster, int plaetze = 32, bool* uebrig = nullptr) {
    std::vector<Segmentteil> teile(static_cast<std::size_t>(plaetze));
    const auto z = Segmente::Zerlege(muster, teile);
    if (uebrig) *uebrig = z.Uebrig;
    std::vector<A> a;
    for (int i = 0; i < z.Anzahl; ++i) a.push_back(teile[static_cast<std::size_t>(i)].Art);
    return a;
}

// ---- splitting and arithmetic ------------------------------------------------------------------

TEST(SegmenteTest, ZerlegtMusterInSegmente) {
    struct Fall {
        std::string_view Muster;
        std::vector<A> Erwartet;
    };
    const std::vector<Fall> faelle = {
        {"dd.MM.yyyy", {A::Tag, A::Festtext, A::Monat, A::Festtext, A::Jahr}},
        {"dddd, d. MMMM yyyy",
         {A::Wochentag, A::Festtext, A::Tag, A::Festtext, A::Monatsname, A::Festtext, A::Jahr}},
        // Quoted text, a backslash and blanks between two fields form one literal segment.
        {"HH' Uhr '\\ mm", {A::Stunde, A::Festtext, A::Minute}},
        {"h:mm:ss tt", {A::Stunde12, A::Festtext, A::Minute, A::Festtext, A::Sekunde, A::Festtext, A::Tageszeit}},
        // A run of y of any length is one year; y and yy are two-digit years; t and any field
        // letter outside the table are the time of day.
        {"yyyyyyy y MMM", {A::Jahr, A::Festtext, A::JahrZweistellig, A::Festtext, A::Monatsname}},
    };
    for (const auto& f : faelle) EXPECT_EQ(arten(f.Muster), f.Erwartet) << f.Muster;

    std::vector<Segmentteil> teile(8);
    Segmente::Zerlege("dd.MM.yyyy", teile);
    EXPECT_EQ(teile[3], (Segmentteil{A::Festtext, 5, 6, 0}));
    EXPECT_EQ(teile[4], (Segmentteil{A::Jahr, 6, 10, 4}));

    // Full places: a trailing literal still extends the last literal, a further field is left over.
    bool uebrig = false;
    EXPECT_EQ(arten("d.M.", 3, &uebrig).size(), 3u);
    EXPECT_TRUE(uebrig);
    EXPECT_EQ(arten("d.M", 3, &uebrig).size(), 3u);
    EXPECT_FALSE(uebrig);
}

TEST(SegmenteTest, SetzenUndDrehen) {
    const Datum jan31 = zeit(2024, 1, 31, 14, 30, 15, Datumsart::Lokal);
    struct Fall {
        const char* Was;
        Datum Ist;
        Datum Soll;
    };
    const std::vector<Fall> faelle = {
        {"Tag wickelt ohne Monatswechsel", Segmente::Dreh(A::Tag, jan31, 1), zeit(2024, 1, 1, 14, 30, 15)},
        {"Dezember hoch wird Januar im selben Jahr", Segmente::Dreh(A::Monat, zeit(2024, 12, 5), 1), zeit(2024, 1, 5)},
        {"Minute runter von 0 wird 59", Segmente::Dreh(A::Minute, zeit(2024, 1, 1, 5, 0), -1), zeit(2024, 1, 1, 5, 59)},
        {"Jahr 9999 hoch bleibt", Segmente::Dreh(A::Jahr, zeit(9999, 3, 1), 1), zeit(9999, 3, 1)},
        {"Jahr 1 runter bleibt", Segmente::Dreh(A::JahrZweistellig, zeit(1, 3, 1), -1), zeit(1, 3, 1)},
        {"Februar am 31. Januar im Schaltjahr", Segmente::Setze(A::Monatsname, jan31, 2), zeit(2024, 2, 29, 14, 30, 15)},
        {"29. Februar in ein Gemeinjahr", Segmente::Setze(A::Jahr, zeit(2024, 2, 29), 2023), zeit(2023, 2, 28)},
        {"Tag ausserhalb wird begrenzt", Segmente::Setze(A::Tag, zeit(2023, 2, 10), 40), zeit(2023, 2, 28)},
        {"12 Uhr nachmittags auf 12-Stunden-Uhr", Segmente::Setze(A::Stunde12, jan31, 12), zeit(2024, 1, 31, 12, 30, 15)},
        {"12 vormittags ist Mitternacht", Segmente::Setze(A::Stunde12, zeit(2024, 1, 1, 9), 12), zeit(2024, 1, 1, 0)},
        {"Tageszeit kippt", Segmente::Dreh(A::Tageszeit, jan31, 5), zeit(2024, 1, 31, 2, 30, 15)},
        {"Vormittag bleibt Vormittag", Segmente::Setze(A::Tageszeit, zeit(2024, 1, 1, 9), 0), zeit(2024, 1, 1, 9)},
        {"Wochentag bleibt", Segmente::Dreh(A::Wochentag, jan31, 1), jan31},
    };
    for (const auto& f : faelle) EXPECT_EQ(f.Ist, f.Soll) << f.Was;
    EXPECT_EQ(Segmente::Setze(A::Monat, jan31, 2).Art(), Datumsart::Lokal);
    EXPECT_EQ(Segmente::Lies(A::Stunde12, zeit(2024, 1, 1, 0)), 12);
    EXPECT_EQ(Segmente::Lies(A::Tageszeit, zeit(2024, 1, 1, 12)), 1);
    EXPECT_EQ(Segmente::Bereich(A::Tag, zeit(2023, 2, 1)), (Segmente::Spanne{1, 28}));
}

// ---- the field ---------------------------------------------------------------------------------

// Today is 19 December 2026 from before the field exists.
struct Heute : test::Kalenderuhr {
    Heute() { Uhr->Stelle(plattform::DatumZeit::Aus(2026, 12, 19, 12, 0)); }
};

// A field of 400 × 40 in the text-box tests' window, with the segment colours as theme resources,
// showing 31 January 2024, 14:30.
struct Feldfenster {
    Heute Uhr;
    std::shared_ptr<Brush> Auswahl = std::make_shared<SolidColorBrush>(Color{255, 0, 90, 200});
    std::shared_ptr<Brush> AuswahlText = std::make_shared<SolidColorBrush>(Color{255, 255, 255, 255});
    std::shared_ptr<Brush> Platzhalter = std::make_shared<SolidColorBrush>(Color{255, 128, 128, 128});
    std::shared_ptr<Brush> Aus = std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200});
    test::Kastenfenster<Segmentfeld> Fenster;
    std::shared_ptr<Segmentfeld> Feld = Fenster.Kasten;
    std::shared_ptr<test::Kaestchen> Anderes = Fenster.Naechstes;
    EingabeVerwaltung* Verwaltung = Fenster.Verwaltung.get();
    std::vector<Datum> Gemeldet;

    explicit Feldfenster(std::optional<std::string> muster = std::nullopt) {
        auto& ressourcen = Fenster.Wurzel->GetValue(FrameworkElement::ThemeProperty())->Ressourcen();
        ressourcen.Setze(ThemeFarben::SegmentAuswahlFlaeche(), Auswahl);
        ressourcen.Setze(ThemeFarben::SegmentAuswahlText(), AuswahlText);
        ressourcen.Setze(ThemeFarben::SegmentPlatzhalterText(), Platzhalter);
        ressourcen.Setze(ThemeFarben::TextAus(), Aus);
        Feld->SetzeWert(zeit(2024, 1, 31, 14, 30));
        if (muster) Feld->SetzeMuster(muster);
        Feld->SetzeWertGeaendert([this](Segmentfeld& f) { Gemeldet.push_back(f.Wert()); });
        Fenster.Layout();
        // Focused again, so that the colours come from the resources set above.
        Anderes->Focus();
        Feld->Focus();
    }
    bool Taste(Key k, ModifierKeys m = ModifierKeys::None) { return Fenster.Taste(k, m); }
    bool Tippe(const std::u32string& text, ModifierKeys m = ModifierKeys::None) {
        bool behandelt = true;
        for (char32_t c : text) {
            TextInputEventArgs a(UIElement::TextInputEvent());
            a.Zeichen = c;
            a.Modifikatoren = m;
            Feld->RaiseEvent(&a);
            behandelt = behandelt && a.Handled;
        }
        return behandelt;
    }
    std::vector<std::string> Texte() const {
        std::vector<std::string> t;
        for (const auto& z : Feld->Zellen()) t.push_back(z->Text().Text());
        return t;
    }
    std::string Text(int i) const { return Feld->Zellen()[static_cast<std::size_t>(i)]->Text().Text(); }
    // The centre of cell `i` in window coordinates.
    Point Mitte(int i) const {
        auto* z = Feld->Zellen()[static_cast<std::size_t>(i)].get();
        const Matrix m = z->LokalZuWurzel();
        return m.Transform(z->RenderSize().Width / 2, z->RenderSize().Height / 2);
    }
};

TEST(SegmentfeldTest, KurzesDeutschesDatumUndLangesMitWochentag) {
    Feldfenster f;
    EXPECT_EQ(f.Feld->MusterInGebrauch(), "dd.MM.yyyy");
    EXPECT_EQ(f.Texte(), (std::vector<std::string>{"31", ".", "01", ".", "2024"}));
    EXPECT_EQ(f.Feld->Aktiv(), 0);
    EXPECT_EQ(f.Feld->Zellen()[1]->AutomationDaten().Rolle(), AutomationRolle::Keine);
    EXPECT_EQ(f.Feld->AutomationDaten().Rolle(), AutomationRolle::Gruppe);

    f.Feld->SetzeMuster(Kalenderformat::StandardFuer("de")->LangesDatum());
    EXPECT_EQ(f.Texte(), (std::vector<std::string>{"Mittwoch", ", ", "31", ". ", "Januar", " ", "2024"}));
    EXPECT_EQ(f.Feld->Zellen()[0]->AutomationDaten().Rolle(), AutomationRolle::Text);
    EXPECT_EQ(f.Feld->Zellen()[2]->AutomationDaten().Rolle(), AutomationRolle::Drehfeld);
    // The active kind survives the rebuild; the weekday is never reached.
    EXPECT_EQ(f.Feld->Aktiv(), 2);
    EXPECT_TRUE(f.Taste(Key::Left));
    EXPECT_EQ(f.Feld->Aktiv(), 2);
    f.Feld->Aktiviere(0);
    EXPECT_EQ(f.Feld->Aktiv(), 2);
    EXPECT_TRUE(f.Taste(Key::Right));
    EXPECT_TRUE(f.Taste(Key::Right));
    EXPECT_TRUE(f.Taste(Key::Right));  // no wrap at the end
    EXPECT_EQ(f.Feld->Aktiv(), 6);
    EXPECT_FALSE(f.Taste(Key::Tab));
    // Right to left, the arrows follow what the reader sees.
    f.Feld->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    EXPECT_TRUE(f.Taste(Key::Right));
    EXPECT_EQ(f.Feld->Aktiv(), 4);
    int anzahl = 0;
    EXPECT_EQ(f.Feld->Position(4, anzahl), 2);
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(f.Feld->Position(0, anzahl), 0);
    EXPECT_EQ(f.Feld->TextVon(99), "");
}

TEST(SegmentfeldTest, TastenDrehenUndRaender) {
    Feldfenster f;
    EXPECT_TRUE(f.Taste(Key::Up));
    EXPECT_EQ(f.Feld->Wert(), zeit(2024, 1, 1, 14, 30));
    EXPECT_TRUE(f.Taste(Key::Down));
    EXPECT_EQ(f.Feld->Wert(), zeit(2024, 1, 31, 14, 30));
    EXPECT_FALSE(f.Taste(Key::Up, ModifierKeys::Control));
    EXPECT_TRUE(f.Taste(Key::Up, ModifierKeys::Shift));
    EXPECT_EQ(f.Feld->Wert(), zeit(2024, 1, 1, 14, 30));
    EXPECT_EQ(f.Gemeldet.size(), 3u);

    f.Feld->SetzeWert(zeit(2023, 2, 10));
    EXPECT_TRUE(f.Taste(Key::End));
    EXPECT_EQ(f.Feld->Wert(), zeit(2023, 2, 28));
    EXPECT_TRUE(f.Taste(Key::Home));
    EXPECT_EQ(f.Feld->Wert(), zeit(2023, 2, 1));

    // End in the year goes to 9999 and is clamped to the maximum.
    f.Feld->SetzeMaximum(zeit(2025, 12, 31, 23, 59, 59));
    f.Feld->Aktiviere(4);
    EXPECT_EQ(f.Feld->Bereich(4), (Segmente::Spanne{1, 2025}));
    EXPECT_TRUE(f.Taste(Key::End));
    EXPECT_EQ(f.Feld->Wert(), zeit(2025, 12, 31, 23, 59, 59));

    // Write protection: the keys are not handled and nothing changes.
    const auto vorher = f.Gemeldet.size();
    f.Feld->SetzeSchreibgeschuetzt(true);
    EXPECT_FALSE(f.Taste(Key::Down));
    EXPECT_FALSE(f.Taste(Key::Home));
    EXPECT_FALSE(f.Tippe(U"1"));
    EXPECT_TRUE(f.Taste(Key::Left));  // moving between segments is still allowed
    EXPECT_EQ(f.Gemeldet.size(), vorher);
}

TEST(SegmentfeldTest, ZiffernInZahlsegmenten) {
    struct Fall {
        const char* Muster;
        int Segment;
        std::u32string Getippt;
        Datum Wert;
        int Aktiv;
    };
    const std::vector<Fall> faelle = {
        {"MM/dd", 0, U"1", zeit(2024, 1, 31, 14, 30), 0},    // could still become 10 to 12: waits
        {"MM/dd", 0, U"12", zeit(2024, 12, 31, 14, 30), 2},  // complete: moves on
        {"MM/dd", 0, U"3", zeit(2024, 3, 31, 14, 30), 2},    // no second digit fits: at once
        {"MM/dd", 0, U"0", zeit(2024, 1, 31, 14, 30), 0},    // below the range: waits unchanged
        {"MM/dd", 0, U"13", zeit(2024, 3, 31, 14, 30), 2},   // 13 is too big: starts over with 3
        {"MM/dd", 0, U"05", zeit(2024, 5, 31, 14, 30), 2},
        {"HH:mm", 0, U"25", zeit(2024, 1, 31, 5, 30), 2},
        {"HH:mm", 2, U"5", zeit(2024, 1, 31, 14, 5), 2},     // minute 5 could become 50 to 59: waits
        {"dd.MM", 0, U"29", zeit(2024, 1, 29, 14, 30), 2},
    };
    for (const auto& c : faelle) {
        Feldfenster f(c.Muster);
        f.Feld->Aktiviere(c.Segment);
        EXPECT_TRUE(f.Tippe(c.Getippt));
        EXPECT_EQ(f.Feld->Wert(), c.Wert) << c.Muster << " " << c.Getippt.size();
        EXPECT_EQ(f.Feld->Aktiv(), c.Aktiv) << c.Muster;
    }
}

TEST(SegmentfeldTest, JahrZeigtGetippteZiffernUndNimmtSieAlsGanzes) {
    Feldfenster f("yyyy-MM-dd");
    f.Feld->SetzeWert(zeit(1999, 1, 31, 14, 30));
    EXPECT_EQ(f.Feld->Aktiv(), 4);  // the day stayed active through the new pattern
    f.Feld->Aktiviere(0);
    std::vector<std::string> gezeigt;
    for (char32_t c : std::u32string(U"2024")) {
        f.Tippe(std::u32string(1, c));
        gezeigt.push_back(f.Text(0));
    }
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"0002", "0020", "0202", "2024"}));
    EXPECT_EQ(f.Gemeldet, std::vector<Datum>{zeit(2024, 1, 31, 14, 30)});
    EXPECT_EQ(f.Feld->Aktiv(), 2);

    // Two digits and leaving the field: the two-digit rule around today (19 December 2026).
    f.Feld->Aktiviere(0);
    f.Tippe(U"87");
    EXPECT_EQ(f.Text(0), "0087");
    f.Anderes->Focus();
    EXPECT_EQ(f.Feld->Wert(), zeit(1987, 1, 31, 14, 30));
    EXPECT_EQ(f.Text(0), "1987");

    // Three digits are taken as typed when the input is closed by Enter.
    f.Feld->Aktiviere(0);
    f.Tippe(U"812");
    EXPECT_FALSE(f.Taste(Key::Enter));
    EXPECT_EQ(f.Feld->Wert(), zeit(812, 1, 31, 14, 30));

    // A two-digit year segment takes two digits through the same rule and moves on.
    Feldfenster k("yy-MM");
    k.Tippe(U"45");
    EXPECT_EQ(k.Feld->Wert(), zeit(2045, 1, 31, 14, 30));
    EXPECT_EQ(k.Feld->Aktiv(), 2);
}

TEST(SegmentfeldTest, MonatsnamenUndTageszeitAusBuchstaben) {
    Feldfenster f("dd. MMMM yyyy");
    f.Feld->Aktiviere(2);
    std::vector<std::string> gezeigt;
    for (char32_t c : std::u32string(U"jul")) {
        EXPECT_TRUE(f.Tippe(std::u32string(1, c)));
        gezeigt.push_back(f.Text(2));
    }
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"Januar", "Juni", "Juli"}));
    EXPECT_EQ(f.Feld->Wert(), zeit(2024, 7, 30, 14, 30));  // June cut the 31st
    // "julm" fits no name: the search starts over with "m" alone.
    EXPECT_TRUE(f.Tippe(U"m"));
    EXPECT_EQ(f.Text(2), "März");
    EXPECT_FALSE(f.Tippe(U"x"));
    EXPECT_FALSE(f.Tippe(U"-"));
    EXPECT_FALSE(f.Tippe(U"s", ModifierKeys::Alt));
    EXPECT_EQ(f.Text(2), "März");
    f.Feld->Aktiviere(0);
    EXPECT_FALSE(f.Tippe(U"a"));  // letters mean nothing in a day

    // The German formats have empty designators: A and P still choose.
    Feldfenster t("hh:mm tt");
    t.Feld->Aktiviere(4);
    EXPECT_TRUE(t.Tippe(U"a"));
    EXPECT_EQ(t.Feld->Wert(), zeit(2024, 1, 31, 2, 30));
    EXPECT_TRUE(t.Tippe(U"P"));
    EXPECT_EQ(t.Feld->Wert(), zeit(2024, 1, 31, 14, 30));
    EXPECT_FALSE(t.Tippe(U"q"));
    t.Feld->SetzeFormat(Kalenderformat::Vorlagen::Finde("en-US"));
    EXPECT_EQ(t.Text(4), "PM");
    EXPECT_TRUE(t.Tippe(U"A"));
    EXPECT_EQ(t.Text(4), "AM");
}

TEST(SegmentfeldTest, SegmentTextAusZahlOderName) {
    Feldfenster f("dd. MMM yyyy tt");
    f.Feld->SetzeFormat(Kalenderformat::Vorlagen::Finde("en-US"));
    f.Feld->SetzeSegmentText(2, std::string("  mar "));
    EXPECT_EQ(f.Feld->Wert().Monat(), 3);
    f.Feld->SetzeSegmentText(2, std::string("December"));
    EXPECT_EQ(f.Feld->Wert().Monat(), 12);
    f.Feld->SetzeSegmentText(2, std::string(" 4 "));
    EXPECT_EQ(f.Feld->Wert().Monat(), 4);
    f.Feld->SetzeSegmentText(0, std::string("7"));
    EXPECT_EQ(f.Feld->Wert().Tag(), 7);
    f.Feld->SetzeSegmentText(0, std::string("99999999999"));  // clamped like any number
    EXPECT_EQ(f.Feld->Wert().Tag(), 30);
    f.Feld->SetzeSegmentText(6, std::string("am"));
    EXPECT_EQ(f.Feld->Wert().Stunde(), 2);
    const auto vorher = f.Gemeldet.size();
    for (const auto& t : {std::optional<std::string>(), std::optional<std::string>("-3"),
                          std::optional<std::string>("Mai"), std::optional<std::string>("")})
        f.Feld->SetzeSegmentText(2, t);
    f.Feld->SetzeSegmentText(1, std::string("7"));  // literal text
    EXPECT_EQ(f.Gemeldet.size(), vorher);
    EXPECT_EQ(f.Feld->Zahl(2), 4);
}

TEST(SegmentfeldTest, ZeigerUndRad) {
    Feldfenster f;
    f.Anderes->Focus();
    const Point jahr = f.Mitte(4);
    f.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                                     ZeigerTasten::Links, ModifierKeys::None, 10, jahr.X, jahr.Y, 0.5f));
    EXPECT_TRUE(f.Feld->IsFocused());
    EXPECT_EQ(f.Feld->Aktiv(), 4);
    // A press on the literal between day and month keeps the year.
    const Point punkt = f.Mitte(1);
    f.Verwaltung->Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus, ZeigerTasten::Links,
                                                     ZeigerTasten::Links, ModifierKeys::None, 20, punkt.X, punkt.Y, 0.5f));
    EXPECT_EQ(f.Feld->Aktiv(), 4);

    PointerWheelEventArgs rad(UIElement::PointerWheelChangedEvent());
    rad.RadY = 120;
    f.Feld->RaiseEvent(&rad);
    EXPECT_TRUE(rad.Handled);
    EXPECT_EQ(f.Feld->Wert().Jahr(), 2025);
    PointerWheelEventArgs null(UIElement::PointerWheelChangedEvent());
    f.Feld->RaiseEvent(&null);
    EXPECT_FALSE(null.Handled);
}

TEST(SegmentfeldTest, FarbenFolgenFokusLeereUndAktivierung) {
    Feldfenster f;
    const auto flaeche = [&](int i) { return f.Feld->Zellen()[static_cast<std::size_t>(i)]->GetValue(Border::BackgroundProperty()); };
    const auto text = [&](int i) {
        return f.Feld->Zellen()[static_cast<std::size_t>(i)]->GetValue(TextElement::ForegroundProperty());
    };
    EXPECT_EQ(flaeche(0), f.Auswahl);
    EXPECT_EQ(text(0), f.AuswahlText);
    EXPECT_EQ(flaeche(2), nullptr);
    f.Anderes->Focus();
    EXPECT_EQ(flaeche(0), nullptr);
    EXPECT_FALSE(f.Feld->Zellen()[0]->HasLocalValue(TextElement::ForegroundProperty()));

    // An empty field shows hyphens in a placeholder colour until its first change, which is
    // reported even when the date stays the same.
    f.Feld->SetzeLeer(true);
    EXPECT_EQ(f.Texte(), (std::vector<std::string>{"--", ".", "--", ".", "--"}));
    EXPECT_EQ(text(2), f.Platzhalter);
    EXPECT_FALSE(f.Feld->Zellen()[1]->HasLocalValue(TextElement::ForegroundProperty()));
    f.Feld->SetzeSegment(0, 31);
    EXPECT_FALSE(f.Feld->Leer());
    EXPECT_EQ(f.Gemeldet, std::vector<Datum>{zeit(2024, 1, 31, 14, 30)});
    EXPECT_EQ(f.Text(2), "01");
    EXPECT_FALSE(f.Feld->Zellen()[2]->HasLocalValue(TextElement::ForegroundProperty()));

    f.Feld->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_EQ(text(0), f.Aus);
    EXPECT_EQ(text(1), f.Aus);
}

TEST(SegmentfeldTest, VerschachtelteMeldungenUndFehlerImHandler) {
    test::Meldungen m;
    Feldfenster f;
    int aufrufe = 0;
    f.Feld->SetzeWertGeaendert([&](Segmentfeld& feld) {
        ++aufrufe;
        EXPECT_EQ(feld.Meldetiefe(), aufrufe);
        feld.SetzeSegment(0, feld.Zahl(0) + 1 > 31 ? 1 : feld.Zahl(0) + 1);
    });
    f.Feld->SetzeSegment(0, 5);
    EXPECT_EQ(aufrufe, 8);
    EXPECT_EQ(m.Texte, std::vector<std::string>{
                           "WertGeaendert wurde 8-mal verschachtelt ausgelöst; die weiteren Meldungen entfallen."});
    EXPECT_EQ(f.Feld->Meldetiefe(), 0);
    EXPECT_EQ(f.Feld->Wert().Tag(), 13);

    m.Texte.clear();
    f.Feld->SetzeWertGeaendert([](Segmentfeld&) { throw plattform::UngueltigeOperation("Besitzer kaputt"); });
    EXPECT_TRUE(f.Taste(Key::Up));
    EXPECT_EQ(f.Feld->Wert().Tag(), 14);
    EXPECT_EQ(m.Texte, std::vector<std::string>{"Besitzer kaputt"});
}

TEST(SegmentfeldTest, ZuLangesMusterWirdGemeldetUndGekuerzt) {
    test::Meldungen m;
    Feldfenster f;
    std::string muster;
    for (int i = 0; i < 20; ++i) muster += "d.";
    f.Feld->SetzeMuster(muster);
    EXPECT_EQ(f.Feld->Teilzahl(), 32);
    EXPECT_EQ(f.Feld->Zellzahl(), 32);
    EXPECT_EQ(m.Texte, std::vector<std::string>{"Das Muster hat mehr als 32 Teile; gezeigt werden die ersten 32."});

    m.Texte.clear();
    f.Feld->SetzeMuster(std::string(200, 'x'));
    EXPECT_EQ(f.Feld->MusterInGebrauch().size(), 128u);
    EXPECT_EQ(f.Feld->Teilzahl(), 1);
    EXPECT_EQ(f.Feld->Aktiv(), -1);
    EXPECT_EQ(m.Texte, std::vector<std::string>{});
    EXPECT_TRUE(f.Taste(Key::Up));
    EXPECT_FALSE(f.Tippe(U"1"));
    EXPECT_EQ(f.Feld->Wert(), zeit(2024, 1, 31, 14, 30));
}

// Runs what a culture change posted to this thread's dispatcher, if it has one.
void Abarbeiten() {
    if (auto d = Dispatcher::Aktuell()) d->Abarbeiten();
}

TEST(SegmentfeldTest, KulturwechselBautNeuUndMeldetFehler) {
    test::Meldungen m;
    Feldfenster f;
    f.Feld->Aktiviere(2);
    const auto alteZelle = f.Feld->Zellen()[2];
    Kalenderformat::MeldeAenderung();
    Abarbeiten();
    EXPECT_NE(f.Feld->Zellen()[2], alteZelle);
    EXPECT_EQ(alteZelle->Feld(), nullptr);
    EXPECT_EQ(f.Feld->Aktiv(), 2);
    EXPECT_EQ(f.Texte(), (std::vector<std::string>{"31", ".", "01", ".", "2024"}));

    // A field with its own format does not follow.
    Feldfenster eigen;
    eigen.Feld->SetzeFormat(Kalenderformat::Vorlagen::Finde("en-US"));
    const auto zelle = eigen.Feld->Zellen()[0];
    Kalenderformat::MeldeAenderung();
    Abarbeiten();
    EXPECT_EQ(eigen.Feld->Zellen()[0], zelle);

    // A rebuild that fails is reported instead of leaving the field stale in silence. Here the
    // change arrives on a thread that does not own the field: one made on a thread without a
    // dispatcher hears the change on the thread that raises it.
    std::atomic<int> schritt{0};
    std::thread fremd([&] {
        auto feld = std::make_shared<Segmentfeld>();
        schritt = 1;
        while (schritt < 2) std::this_thread::yield();
        EXPECT_EQ(feld->Teilzahl(), 5);  // still usable on its own thread
    });
    while (schritt < 1) std::this_thread::yield();
    Kalenderformat::MeldeAenderung();
    Abarbeiten();
    schritt = 2;
    fremd.join();
    ASSERT_EQ(m.Texte.size(), 1u);
    EXPECT_NE(m.Texte[0].find("Dieses Objekt gehört Thread"), std::string::npos) << m.Texte[0];
}

// ---- accessibility -------------------------------------------------------------------------------

std::string Fehlertext(const std::function<void()>& f) {
    try {
        f();
    } catch (const ElementNotEnabledException& e) {
        return e.what();
    }
    return "kein Fehler";
}

TEST(SegmentfeldTest, PeersLesenUndSetzenSegmente) {
    Feldfenster f("dddd, dd.MM.yyyy");
    f.Anderes->Focus();
    auto* feldPeer = UIElementAutomationPeer::CreatePeerForElement(f.Feld.get());
    EXPECT_EQ(feldPeer->GetFokusNachfahre(), nullptr);
    const auto peer = [&](int i) {
        return UIElementAutomationPeer::CreatePeerForElement(f.Feld->Zellen()[static_cast<std::size_t>(i)].get());
    };
    const auto zahl = [&](int i) { return static_cast<IRangeValueProvider*>(peer(i)->GetPattern(PatternInterface::RangeValue)); };

    // The weekday is a text named by what it shows, literal text is nothing, neither has values.
    EXPECT_EQ(peer(0)->GetName(), "Mittwoch");
    EXPECT_EQ(peer(0)->GetRolle(), AutomationRolle::Text);
    EXPECT_EQ(peer(1)->GetName(), "");
    for (int i : {0, 1}) {
        EXPECT_EQ(peer(i)->GetPattern(PatternInterface::Value), nullptr);
        EXPECT_EQ(zahl(i), nullptr);
        EXPECT_FALSE(Hat(peer(i)->GetZustand(), AutomationZustand::Fokussierbar));
    }
    EXPECT_EQ(peer(6)->GetName(), Standardtexte::Text(Standardtext::Jahr));
    EXPECT_EQ(peer(6)->GetRolle(), AutomationRolle::Drehfeld);
    EXPECT_EQ(peer(4)->GetPositionInSet(), 2);
    EXPECT_EQ(peer(4)->GetSizeOfSet(), 3);
    EXPECT_EQ(zahl(2)->Value(), 31);
    EXPECT_EQ(zahl(2)->Maximum(), 31);

    // Rounding halves to even; a value that is not finite changes nothing.
    zahl(2)->SetValue(2.5);
    EXPECT_EQ(f.Feld->Wert().Tag(), 2);
    zahl(2)->SetValue(3.5);
    EXPECT_EQ(f.Feld->Wert().Tag(), 4);
    zahl(2)->SetValue(std::nan(""));
    EXPECT_EQ(f.Feld->Wert().Tag(), 4);
    static_cast<IValueProvider*>(peer(4)->GetPattern(PatternInterface::Value))->SetValue("Dez");
    EXPECT_EQ(f.Feld->Wert().Monat(), 12);
    EXPECT_EQ(static_cast<IValueProvider*>(peer(4)->GetPattern(PatternInterface::Value))->Value(), "12");

    // Setting focus on a segment activates it and focuses the field, whose focus then rests there.
    peer(6)->SetFocus();
    EXPECT_EQ(f.Feld->Aktiv(), 6);
    EXPECT_EQ(feldPeer->GetFokusNachfahre(), peer(6));
    EXPECT_TRUE(Hat(peer(6)->GetZustand(), AutomationZustand::Fokussiert));
    EXPECT_FALSE(Hat(peer(2)->GetZustand(), AutomationZustand::Fokussiert));

    f.Feld->SetzeSchreibgeschuetzt(true);
    EXPECT_TRUE(zahl(2)->IsReadOnly());
    EXPECT_TRUE(Hat(peer(2)->GetZustand(), AutomationZustand::Schreibgeschuetzt));
    EXPECT_EQ(Fehlertext([&] { zahl(2)->SetValue(std::nan("")); }),
              "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt.");
    f.Feld->SetzeSchreibgeschuetzt(false);
    f.Feld->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_EQ(Fehlertext([&] { zahl(2)->SetValue(5); }), "Wert setzen ist nicht möglich: Das Element ist nicht aktiv.");

    // A dropped cell answers the base values and changes nothing.
    const auto alteZelle = f.Feld->Zellen()[2];  // a peer lives as long as its cell
    auto* alt = peer(2);
    f.Feld->SetzeMuster(std::string("HH:mm"));
    EXPECT_NE(peer(2), alt);  // the new cell 2 is the minute's, with a new peer
    EXPECT_TRUE(static_cast<IRangeValueProvider*>(alt->GetPattern(PatternInterface::RangeValue))->IsReadOnly());
    EXPECT_EQ(alt->GetPositionInSet(), 0);

    // So does a cell that outlives its field.
    auto allein = std::make_shared<Segmentfeld>();
    allein->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    allein->ApplyTemplate();
    const auto letzte = allein->Zellen()[0];
    allein.reset();
    EXPECT_EQ(letzte->Feld(), nullptr);
    EXPECT_EQ(UIElementAutomationPeer::CreatePeerForElement(letzte.get())->GetSizeOfSet(), 0);
}

}  // namespace
}  // namespace orvane::ui
