#include "ui/controls/Kalenderformat.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "ui/controls/Datumsleser.h"
#include "ui/controls/Musterzerleger.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/Faden.h"
#include "ui/kern/OrvaneObject.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;

std::shared_ptr<const Kalenderformat> vorlage(std::string_view name) {
    auto f = Kalenderformat::Vorlagen::Finde(name);
    EXPECT_NE(f, nullptr) << name;
    return f;
}

TEST(KalenderformatTest, FormatiertFelderUndLiterale) {
    struct Fall {
        const char* Format;
        Datum Wann;
        std::string Muster;
        std::string Erwartet;
    };
    const Datum sonntag = Datum::Aus(2025, 1, 5);
    const Fall faelle[] = {
        {"de-CH", sonntag, vorlage("de-CH")->LangesDatum(), "Sonntag, 5. Januar 2025"},
        {"de-CH", sonntag, vorlage("de-CH")->KurzesDatum(), "05.01.2025"},
        {"en-US", Datum::Aus(2025, 1, 5, 23, 5), vorlage("en-US")->KurzesDatum(), "1/5/2025"},
        {"en-US", Datum::Aus(2025, 1, 5, 23, 5), vorlage("en-US")->KurzeZeit(), "11:05 PM"},
        {"en-US", Datum::Aus(2025, 1, 5, 0, 30), vorlage("en-US")->KurzeZeit(), "12:30 AM"},
        {"en-US", Datum::Aus(2025, 1, 5, 12, 0, 9), vorlage("en-US")->LangeZeit(), "12:00:09 PM"},
        {"en-US", Datum::Aus(2025, 1, 5, 23, 5), "t", "P"},
        {"de-CH", Datum::Aus(2025, 1, 5, 14, 0), "HH:mm tt", "14:00 "},
        {"de-CH", Datum::Aus(2025, 1, 5, 23, 0), "H", "23"},
        {"de-CH", sonntag, "'Woche' ww", "Woche ww"},
        {"de-CH", sonntag, "\\d", "d"},
        {"de-CH", sonntag, "%M", "1"},
        {"de-CH", sonntag, "a%", "a"},
        {"de-CH", sonntag, "%%d", "5"},
        {"de-CH", sonntag, "d\\", "5\\"},
        {"de-CH", sonntag, "'ohne Ende", "ohne Ende"},
        {"de-CH", sonntag, "'a\"b' \"c'd\"", "a\"b c'd"},
        {"de-CH", sonntag, "ddddd", "Sonntag5"},
        {"de-CH", sonntag, "ddd MMM", "So. Jan"},
        {"de-CH", sonntag, "TZ\\ä", "TZä"},
        {"de-CH", sonntag, "d ä·", "5 ä·"},
        {"de-AT", sonntag, "MMMM MMM", "Jänner Jän"},
        {"fr-FR", sonntag, vorlage("fr-FR")->LangesDatum(), "dimanche 5 janvier 2025"},
        {"it-IT", Datum::Aus(2025, 8, 1), "dddd d MMM", "venerdì 1 ago"},
        {"de-CH", Datum::Aus(2005, 3, 1), "yy|y|yyy|yyyyy", "05|5|2005|02005"},
        {"de-CH", Datum::Aus(5, 3, 1), "yyy|yy", "005|05"},
        {"de-CH", Datum::Aus(9999, 12, 31, 23, 59, 59), "dd.MM.yyyy HH:mm:ss", "31.12.9999 23:59:59"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(vorlage(f.Format)->Formatiere(f.Wann, f.Muster), f.Erwartet) << f.Format << " " << f.Muster;
}

TEST(KalenderformatTest, LangeJahreSchreibenMindestensVierStellen) {
    const auto f = vorlage("de-CH");
    EXPECT_EQ(f->Formatiere(Datum::Aus(5, 1, 1), "y|yy|yyyy|yyyyy|yyyyyyy", true), "0005|0005|0005|00005|00005");
    EXPECT_EQ(f->Formatiere(Datum::Aus(2005, 1, 1), "yyyyyyy", false), "0200505");  // splits into 5 + 2
}

TEST(KalenderformatTest, PufferGrenzen) {
    const auto f = vorlage("de-CH");
    const Datum januar = Datum::Aus(2025, 1, 5);
    char klein[3];  // a plain array picks the buffer overload, not the text one with its flag
    EXPECT_EQ(f->Formatiere(januar, "MMMM", klein), -1);
    std::array<char, 6> genau{};
    EXPECT_EQ(f->Formatiere(januar, "MMMM", genau), 6);
    EXPECT_EQ(std::string(genau.data(), 6), "Januar");
    EXPECT_EQ(f->Formatiere(januar, "dd", std::span<char>(genau.data(), 1)), -1);
    EXPECT_EQ(f->Formatiere(januar, "yyyy", std::span<char>(genau.data(), 3)), -1);
    EXPECT_EQ(f->Formatiere(januar, ""), "");

    // Only the first 128 characters of a pattern count.
    EXPECT_EQ(f->Formatiere(januar, std::string(127, 'x') + "dd"), std::string(127, 'x') + "5");

    // Designators of 32 three-byte characters: 20 fields need the second buffer, 64 overflow it.
    std::string euro;
    for (int i = 0; i < 32; ++i) euro += "€";
    const auto& de = Kalendertexte::Deutsch();
    const Kalenderformat breit("xx-XX", "de", {de.Monate.begin(), de.Monate.end()},
                               {de.MonateKurz.begin(), de.MonateKurz.end()},
                               {de.Wochentage.begin(), de.Wochentage.end()},
                               {de.WochentageKurz.begin(), de.WochentageKurz.end()},
                               {de.WochentageKnapp.begin(), de.WochentageKnapp.end()},
                               {de.WochentageBuchstabe.begin(), de.WochentageBuchstabe.end()}, 1, Wochenzaehlung::Iso,
                               "d", "d", "d", "H", "H", euro, euro);
    std::string zwanzig, vierundsechzig;
    for (int i = 0; i < 20; ++i) zwanzig += "tt";
    for (int i = 0; i < 64; ++i) vierundsechzig += "tt";
    EXPECT_EQ(breit.Formatiere(januar, zwanzig).size(), 20u * euro.size());
    EXPECT_EQ(breit.Formatiere(januar, vierundsechzig), "");
    EXPECT_EQ(breit.Formatiere(januar, "t"), "€");
}

TEST(KalenderformatTest, TrennerUndZwoelfStunden) {
    const auto& de = Kalendertexte::Deutsch();
    struct Fall {
        const char* KurzesDatum;
        const char* KurzeZeit;
        std::string Trenner;
        bool Zwoelf;
    };
    const Fall faelle[] = {
        {"dd.MM.yyyy", "HH:mm", ".", false},  {"M/d/yyyy", "h:mm tt", "/", true},
        {"ddMMyyyy", "'h'HH", "", false},     {"\\'dd-MM", "\\hHH", "-", false},
        {"yyyy·MM", "\"h\"HH", "·", true},    {"ééd1 MM", "HH 'x", " ", false},
    };
    for (const auto& f : faelle) {
        const auto format = Kalenderformat::Vorlagen::Baue("xx-XX", de, f.KurzesDatum, "d", f.KurzeZeit, "H", 1,
                                                         Wochenzaehlung::Iso);
        EXPECT_EQ(format->Trenner(), f.Trenner) << f.KurzesDatum;
        EXPECT_EQ(format->ZwoelfStunden(), f.Zwoelf) << f.KurzeZeit;
    }
    EXPECT_EQ(vorlage("de-CH")->Trenner(), ".");
    EXPECT_TRUE(vorlage("en-US")->ZwoelfStunden());
}

TEST(KalenderformatTest, VorlagenUndStandard) {
    ASSERT_EQ(Kalenderformat::Vorlagen::Alle().size(), 10u);
    EXPECT_EQ(Kalenderformat::StandardFuer("de")->Name(), "de-CH");
    EXPECT_EQ(Kalenderformat::StandardFuer("fr")->Name(), "fr-CH");
    EXPECT_EQ(Kalenderformat::StandardFuer("it")->Name(), "it-CH");
    EXPECT_EQ(Kalenderformat::StandardFuer("DE")->Name(), "en-CH");
    EXPECT_EQ(Kalenderformat::StandardFuer("")->Name(), "en-CH");
    EXPECT_EQ(Kalenderformat::Aktuell()->Name(), "de-CH");  // the UI language stays German
    EXPECT_EQ(Kalendertexte::Fuer("IT").Sprache, "en");
    EXPECT_EQ(vorlage("fr-CH")->WocheKurz(), "Sem");
    EXPECT_EQ(vorlage("de-AT")->WocheKurz(), "KW");
    const auto us = vorlage("en-US");
    EXPECT_EQ(us->ErsterWochentag(), 0);
    EXPECT_EQ(us->Zaehlung(), Wochenzaehlung::ErsterTag);
    EXPECT_EQ(us->Vormittag(), "AM");
    EXPECT_EQ(vorlage("de-DE")->Nachmittag(), "");
    EXPECT_EQ(vorlage("it-CH")->MonatJahr(), "MMMM yyyy");
}

struct Argumente {
    std::string Name = "xx-XX";
    std::string Sprache = "de";
    std::vector<std::string> Monate{Kalendertexte::Deutsch().Monate.begin(), Kalendertexte::Deutsch().Monate.end()};
    std::vector<std::string> Tage{Kalendertexte::Deutsch().Wochentage.begin(), Kalendertexte::Deutsch().Wochentage.end()};
    int ErsterTag = 1;
    Wochenzaehlung Zaehlung = Wochenzaehlung::Iso;
    std::string KurzesDatum = "dd.MM.yyyy";
    std::string Vormittag;

    Kalenderformat Baue() const {
        return Kalenderformat(Name, Sprache, Monate, Monate, Tage, Tage, Tage, Tage, ErsterTag, Zaehlung, KurzesDatum,
                              "d", "d", "H", "H", Vormittag, "");
    }
};

TEST(KalenderformatTest, KonstruktorPrueftInFesterReihenfolge) {
    struct Fall {
        std::function<void(Argumente&)> Aendere;
        std::string Meldung;
        std::string Parameter;
    };
    const Fall faelle[] = {
        {[](Argumente& a) { a.Monate.pop_back(); }, "Erwartet werden genau 12 Namen, übergeben wurden 11.", "monate"},
        {[](Argumente& a) { a.Tage.push_back("X"); }, "Erwartet werden genau 7 Namen, übergeben wurden 8.", "wochentage"},
        {[](Argumente& a) { a.Monate[2].clear(); }, "Name 3 ist leer.", "monate"},
        {[](Argumente& a) { a.Monate[0] = std::string(33, 'a'); }, "Name 1 ist länger als 32 Zeichen.", "monate"},
        {[](Argumente& a) { a.Name = std::string(33, 'n'); }, "Der Name darf höchstens 32 Zeichen haben.", "name"},
        {[](Argumente& a) { a.Sprache = "deu"; }, "Die Sprache ist ein Kürzel aus zwei Buchstaben.", "sprache"},
        {[](Argumente& a) { a.ErsterTag = 7; }, "Kein gültiger Wochentag.", "ersterWochentag"},
        {[](Argumente& a) { a.Zaehlung = static_cast<Wochenzaehlung>(4); }, "Keine gültige Wochenzählung.",
         "wochenzaehlung"},
        {[](Argumente& a) { a.KurzesDatum.clear(); }, "Das Muster darf nicht leer sein.", "kurzesDatum"},
        {[](Argumente& a) { a.KurzesDatum = std::string(129, 'd'); }, "Das Muster darf höchstens 128 Zeichen haben.",
         "kurzesDatum"},
        {[](Argumente& a) { a.Vormittag = std::string(33, 'v'); },
         "Vormittag und Nachmittag dürfen höchstens 32 Zeichen haben.", ""},
        // Order: the name's length before the first day, the first day before the lists.
        {[](Argumente& a) { a.Name = std::string(33, 'n'); a.ErsterTag = -1; },
         "Der Name darf höchstens 32 Zeichen haben.", "name"},
        {[](Argumente& a) { a.ErsterTag = -1; a.Monate.clear(); }, "Kein gültiger Wochentag.", "ersterWochentag"},
    };
    for (const auto& f : faelle) {
        Argumente a;
        f.Aendere(a);
        try {
            a.Baue();
            ADD_FAILURE() << "kein Fehler: " << f.Meldung;
        } catch (const plattform::ArgumentFehler& e) {
            EXPECT_EQ(std::string(e.what()), f.Meldung);
            EXPECT_EQ(e.Parameter(), f.Parameter) << f.Meldung;
        }
    }
    // 32 characters are allowed, counted as characters rather than bytes.
    Argumente grenze;
    grenze.Monate[0].clear();
    for (int i = 0; i < 32; ++i) grenze.Monate[0] += "ä";
    EXPECT_EQ(grenze.Baue().Monate()[0], grenze.Monate[0]);
}

TEST(KalenderformatTest, Wochennummern) {
    struct Fall {
        Wochenzaehlung Zaehlung;
        int ErsterTag;
        Datum Wann;
        int Woche;
    };
    const Fall faelle[] = {
        {Wochenzaehlung::Iso, 1, Datum::Aus(2024, 12, 31), 1},
        {Wochenzaehlung::ErsteVierTageWoche, 1, Datum::Aus(2024, 12, 31), 53},
        {Wochenzaehlung::Iso, 1, Datum::Aus(2021, 1, 1), 53},
        {Wochenzaehlung::ErsteVierTageWoche, 1, Datum::Aus(2021, 1, 1), 53},
        {Wochenzaehlung::ErsteVolleWoche, 1, Datum::Aus(2021, 1, 1), 52},
        {Wochenzaehlung::ErsteVolleWoche, 1, Datum::Aus(2021, 1, 4), 1},
        {Wochenzaehlung::ErsterTag, 0, Datum::Aus(2022, 1, 1), 1},
        {Wochenzaehlung::ErsterTag, 0, Datum::Aus(2022, 1, 2), 2},
        {Wochenzaehlung::ErsterTag, 0, Datum::Aus(2022, 12, 31), 53},
        {Wochenzaehlung::ErsterTag, 0, Datum::Aus(2000, 12, 31), 54},
        // At the ends of the range the rules step into year 0 and 10000 without failing.
        {Wochenzaehlung::Iso, 1, Datum::Aus(1, 1, 1), 1},
        {Wochenzaehlung::ErsteVolleWoche, 0, Datum::Aus(1, 1, 1), 53},
        {Wochenzaehlung::Iso, 1, Datum::Aus(9999, 12, 31), 52},
    };
    for (const auto& f : faelle) {
        Argumente a;
        a.Zaehlung = f.Zaehlung;
        a.ErsterTag = f.ErsterTag;
        EXPECT_EQ(a.Baue().Woche(f.Wann), f.Woche)
            << static_cast<int>(f.Zaehlung) << " " << f.Wann.Jahr() << "-" << f.Wann.Monat() << "-" << f.Wann.Tag();
    }
    // The first-day argument overrides the format's own day only when it is a day.
    const auto us = vorlage("en-US");
    EXPECT_EQ(us->Woche(Datum::Aus(2000, 12, 31), 6), 53);
    EXPECT_EQ(us->Woche(Datum::Aus(2000, 12, 31), -1), 54);
    EXPECT_EQ(us->Woche(Datum::Aus(2000, 12, 31), 7), 54);
    EXPECT_EQ(vorlage("de-CH")->Woche(Datum::Aus(2024, 12, 31), 0), 1);  // ISO ignores the first day
}

TEST(KalenderformatTest, ZweistelligeJahre) {
    struct Fall {
        int Jahr, Tag, Monat;
        Datum Bezug;
        int Erwartet;
    };
    const Datum bezug = Datum::Aus(2026, 12, 19);
    const Fall faelle[] = {
        {45, 1, 1, bezug, 2045},   {46, 18, 12, bezug, 2046}, {46, 19, 12, bezug, 1946},
        {99, 1, 1, bezug, 1999},   {0, 1, 1, bezug, 2000},    {5, 1, 1, Datum::Aus(50, 3, 15), 5},
        {0, 1, 1, Datum::Aus(50, 3, 15), 100},
        // 80 years before 29 February 1980 is 28 February 1900, 1900 being no leap year.
        {0, 28, 2, Datum::Aus(1980, 2, 29), 1900}, {0, 27, 2, Datum::Aus(1980, 2, 29), 2000},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Datumsleser::ZweistelligesJahr(f.Jahr, f.Tag, f.Monat, f.Bezug), f.Erwartet) << f.Jahr;
    EXPECT_THROW(Datumsleser::ZweistelligesJahr(100, 1, 1, bezug), plattform::BereichsFehler);
}

TEST(KalenderformatTest, ZerlegerStuecke) {
    const std::string muster = "dd'x'\\y%dddddd%";
    std::vector<Musterteil> teile;
    std::size_t pos = 0;
    while (auto t = Musterzerleger::Naechster(muster, pos)) teile.push_back(*t);
    ASSERT_EQ(teile.size(), 7u);
    EXPECT_TRUE(teile[0].IstFeld);
    EXPECT_EQ(teile[0].Anzahl, 2);
    EXPECT_FALSE(teile[1].IstFeld);
    EXPECT_EQ(teile[1].Anfang, 2u);
    EXPECT_EQ(teile[1].Ende, 5u);
    EXPECT_EQ(muster.substr(teile[1].TextAnfang, teile[1].TextEnde - teile[1].TextAnfang), "x");
    EXPECT_EQ(muster.substr(teile[2].TextAnfang, teile[2].TextEnde - teile[2].TextAnfang), "y");
    EXPECT_TRUE(teile[3].IstFeld);  // %d
    EXPECT_EQ(teile[3].Anzahl, 1);
    EXPECT_EQ(teile[3].Ende, 9u);
    EXPECT_EQ(teile[4].Anzahl, 4);
    EXPECT_EQ(teile[5].Anzahl, 1);
    EXPECT_FALSE(teile[6].IstFeld);  // a lone percent sign is an empty literal
    EXPECT_EQ(teile[6].TextAnfang, teile[6].TextEnde);
    EXPECT_EQ(pos, muster.size());

    pos = 0;
    EXPECT_EQ(Musterzerleger::Naechster("yyyyyyy", pos, true)->Anzahl, 7);
    pos = 0;
    EXPECT_EQ(Musterzerleger::Naechster("yyyyyyy", pos, false)->Anzahl, 5);
    EXPECT_FALSE(Musterzerleger::Naechster("yy", pos));
    EXPECT_EQ(Musterzerleger::MaxLauf(U'M'), 4);
    EXPECT_EQ(Musterzerleger::MaxLauf(U's'), 2);
    EXPECT_FALSE(Musterzerleger::IstFeld(U'w'));
}

// ---- AktuellGeaendert --------------------------------------------------------------------------

// A dispatcher clock that never fires by itself; the threads below only run posted work.
struct StilleUhr : Uhr {
    std::int64_t Jetzt() override { return 0; }
    void WeckeUm(std::int64_t, Dispatcher&) override {}
    void Loese(Dispatcher&) override {}
};

struct Protokoll {
    std::mutex Sperre;
    std::vector<std::string> Gelaufen;
    std::vector<std::string> Gemeldet;
    void Lief(std::string s) {
        std::lock_guard l(Sperre);
        Gelaufen.push_back(std::move(s));
    }
};

// Two UI threads each own a target that insists on its thread, as every control does. Raising the
// event on a third thread must run each handler on its target's own thread; a failing handler
// is reported there and does not stop the next one.
TEST(KalenderformatTest, AktuellGeaendertLaeuftAufDemFadenDesZiels) {
    auto protokoll = std::make_shared<Protokoll>();
    auto melder = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
        [protokoll](const void*, UnbehandelteAusnahmeEventArgs& a) {
            std::lock_guard l(protokoll->Sperre);
            protokoll->Gemeldet.push_back(std::to_string(Faden::Nummer()) + " " +
                                          Meldung([&] { std::rethrow_exception(a.Ausnahme); }));
            a.Handled = true;
        });
    Anwendung::FuegeUnhandledExceptionHinzu(melder);

    std::atomic<int> bereit{0};
    std::atomic<bool> erhoben{false};
    std::array<std::atomic<int>, 2> nummern{};
    auto ui = [&](int index, bool wirft) {
        auto d = Dispatcher::Erzeuge(std::make_shared<StilleUhr>());
        nummern[static_cast<std::size_t>(index)] = Faden::Nummer();
        const std::string name = index == 0 ? "A" : "B";
        auto ziel = std::make_shared<OrvaneObject>();
        OrvaneObject* roh = ziel.get();  // the handler must not hold its target
        Kalenderformat::FuegeAktuellGeaendertHinzu(ziel, MacheRueckruf<void()>([roh, name, wirft, protokoll] {
            roh->PruefeZugriff();
            protokoll->Lief(name);
            if (wirft) throw plattform::FormatFehler("kaputt " + name);
        }));
        Kalenderformat::FuegeAktuellGeaendertHinzu(ziel, MacheRueckruf<void()>([roh, name, protokoll] {
            roh->PruefeZugriff();
            protokoll->Lief(name + "2");
        }));
        ++bereit;
        while (!erhoben) std::this_thread::yield();
        for (int runden = 0; runden < 100 && d->Abarbeiten() < 2; ++runden) {
            pollfd p{.fd = d->WeckDatei(), .events = POLLIN, .revents = 0};
            ::poll(&p, 1, 50);
            d->NimmWecken();
        }
        d->Dispose();
    };
    std::thread a(ui, 0, false), b(ui, 1, true);
    while (bereit < 2) std::this_thread::yield();

    // A target that is gone before the change: its handler never runs, and it was not kept alive.
    auto fluechtig = std::make_shared<int>(0);
    std::weak_ptr<int> beobachtet = fluechtig;
    std::thread([&] {
        Kalenderformat::FuegeAktuellGeaendertHinzu(fluechtig, MacheRueckruf<void()>([protokoll] { protokoll->Lief("weg"); }));
    }).join();
    fluechtig.reset();
    EXPECT_TRUE(beobachtet.expired());

    std::thread([] { Kalenderformat::MeldeAenderung(); }).join();
    erhoben = true;
    a.join();
    b.join();
    Anwendung::EntferneUnhandledException(melder);

    std::lock_guard l(protokoll->Sperre);
    std::sort(protokoll->Gelaufen.begin(), protokoll->Gelaufen.end());
    EXPECT_EQ(protokoll->Gelaufen, (std::vector<std::string>{"A", "A2", "B", "B2"}));
    EXPECT_EQ(protokoll->Gemeldet, (std::vector<std::string>{std::to_string(nummern[1]) + " kaputt B"}));
}

}  // namespace
}  // namespace orvane::ui
