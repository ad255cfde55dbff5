/*
 * Tests the property system of OrvaneObject: which of several stored values a read returns, which
 * writes are refused, and how inherited values and their notifications move down a tree. Knoten
 * supplies the tree, and the properties registered at namespace scope serve as shared keys for the
 * tests. Refusals are mostly compared by their message text through Meldung. geaendert and
 * protokoll are global state written by property callbacks, so a test that reads them sets them up
 * first.
 */
#include "ui/kern/OrvaneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "ui/kern/Anwendung.h"
#include "ui/kern/CornerRadius.h"
#include "tests/attrappen/Fehlermeldung.h"

namespace orvane::ui {
namespace {

// An object with inheritance children of its own.
class Knoten : public OrvaneObject {
    ORVANE_UI_TYP(Knoten, OrvaneObject)

public:
    // Not owned: the nodes live in the tests' scopes and must outlive their use through this list.
    std::vector<OrvaneObject*> Kinder;
    // Links both directions. SetzeVererbungsEltern alone sets the parent but leaves Kinder as it
    // was.
    void Haenge(Knoten& kind) {
        Kinder.push_back(&kind);
        kind.SetzeVererbungsEltern(this);
    }
    int VererbungsKinderAnzahl() const override { return static_cast<int>(Kinder.size()); }
    OrvaneObject* VererbungsKind(int i) override { return Kinder.at(static_cast<std::size_t>(i)); }
};
class Blatt : public Knoten {
    ORVANE_UI_TYP(Blatt, Knoten)
};
class Fremd : public OrvaneObject {
    ORVANE_UI_TYP(Fremd, OrvaneObject)
};

int geaendert = 0;
// The default 150 lies above the cap of 100, which lets a read tell an uncoerced default from a
// coerced value.
const auto* Breite = OrvanePropertyVon<double>::Register<Knoten>(
    "Breite", {.Geaendert = [](OrvaneObject&, const double&, const double&) { ++geaendert; },
               .Begrenzung = [](OrvaneObject&, const double& w) { return std::min(w, 100.0); },
               .Pruefung = [](const double& w) { return !std::isnan(w); },
               .Standardwert = 150});
const auto* Schrift = OrvanePropertyVon<std::string>::Register<Knoten>("Schrift", {.Erbt = true});
// Nur is a key: reads go through Nur.Property, writes need the key itself.
const auto Nur = OrvanePropertyVon<int>::RegisterReadOnly<Knoten>("Nur");

using attrappen::Meldung;

TEST(OrvaneObjectTest, StufenUndRueckfall) {
    Knoten k;
    geaendert = 0;
    EXPECT_EQ(k.GetValue(Breite), 150);  // the default is not coerced
    k.SetValue(Breite, 40.0, Vorrang::Style);
    // The same value at the same level again brings no second notification, so the counter stays
    // at 1.
    k.SetValue(Breite, 40.0, Vorrang::Style);
    EXPECT_EQ(geaendert, 1);
    k.SetValue(Breite, 60.0);
    k.SetValue(Breite, 20.0, Vorrang::Theme);  // below the top: stored, nothing notified
    EXPECT_EQ(geaendert, 2);
    EXPECT_EQ(k.GetValue(Breite), 60);
    // Without a level this clears the local value. Style 40 then wins over the stored Theme 20,
    // and the default 150 returns once both are cleared too.
    k.ClearValue(Breite);
    EXPECT_EQ(k.GetValue(Breite), 40);
    k.ClearValue(Breite, Vorrang::Style);
    EXPECT_EQ(k.GetValue(Breite), 20);
    k.ClearValue(Breite, Vorrang::Theme);
    EXPECT_EQ(k.GetValue(Breite), 150);
    k.SetValue(Breite, 500.0);
    EXPECT_EQ(k.GetValue(Breite), 100);  // coerced; the slot keeps 500
    double lokal = 0;
    EXPECT_TRUE(k.TryReadLocalValue(Breite, lokal));
    EXPECT_EQ(lokal, 500);
}

TEST(OrvaneObjectTest, PruefungenDerSchreibwege) {
    Knoten k;
    EXPECT_EQ(Meldung([&] { k.SetValue(Breite, 1.0, Vorrang::Geerbt); }),
              "Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum.");
    EXPECT_EQ(Meldung([&] { k.SetValue(Breite, std::nan("")); }), "Der Wert „NaN“ ist für Knoten.Breite ungültig.");
    EXPECT_EQ(Meldung([&] { k.SetValue(Nur.Property, 3); }),
              "Knoten.Nur ist nur lesbar; schreiben kann nur der Besitzer des Schlüssels.");
    k.SetValue(Nur, 3);
    EXPECT_EQ(k.GetValue(Nur.Property), 3);
    EXPECT_EQ(Meldung([] { OrvanePropertyVon<int>::Register<Knoten>("Breite"); }),
              "Die Eigenschaft „Breite“ ist für Knoten bereits registriert.");
    EXPECT_THROW(OrvanePropertyVon<int>::Register<Knoten>(" "), plattform::ArgumentFehler);
    std::string fremd;
    int zweiter = 0;
    std::thread([&] {
        zweiter = Faden::Nummer();
        fremd = Meldung([&] { k.SetValue(Breite, 1.0); });
    }).join();
    EXPECT_EQ(fremd, "Dieses Objekt gehört Thread " + std::to_string(k.Besitzerthread()) + "; Thread " +
                         std::to_string(zweiter) + " darf es nicht ändern.");
    // None of the refused writes, NaN included, left a value behind.
    EXPECT_EQ(k.GetValue(Breite), 150);
}

TEST(OrvaneObjectTest, UeberschriebeneStandardwerte) {
    const auto* p = OrvanePropertyVon<int>::Register<Knoten>("Rand", {.Pruefung = [](const int& v) { return v >= 0; }});
    p->OverrideMetadata(&Blatt::Klasse(), 7);
    Blatt b;
    Knoten k;
    EXPECT_EQ(b.GetValue(p), 7);
    EXPECT_EQ(k.GetValue(p), 0);
    EXPECT_EQ(Meldung([&] { p->OverrideMetadata(&Knoten::Klasse(), 1); }),
              "Für Knoten gilt der registrierte Standardwert von Knoten.Rand.");
    EXPECT_EQ(Meldung([&] { p->OverrideMetadata(&Fremd::Klasse(), 1); }), "Fremd trägt die Eigenschaft Knoten.Rand nicht.");
    // 1 is a valid value and so reaches the duplicate check; -1 below is reported as invalid
    // although Blatt is already overridden, so the value is checked first.
    EXPECT_EQ(Meldung([&] { p->OverrideMetadata(&Blatt::Klasse(), 1); }),
              "Der Standardwert von Knoten.Rand ist für Blatt schon überschrieben.");
    EXPECT_EQ(Meldung([&] { p->OverrideMetadata(&Blatt::Klasse(), -1); }), "Der Standardwert „-1“ ist für Knoten.Rand ungültig.");
}

TEST(OrvaneObjectTest, VererbungFolgtDemBaum) {
    Knoten eltern, kind, enkel;
    eltern.Haenge(kind);
    kind.Haenge(enkel);
    EXPECT_EQ(enkel.GetValue(Schrift), "");
    eltern.SetValue(Schrift, std::string("Serif"), Vorrang::Theme);
    EXPECT_EQ(enkel.GetValue(Schrift), "Serif");
    // For enkel the nearest node with a value wins: Mono on kind hides Serif on eltern until it is
    // cleared.
    kind.SetValue(Schrift, std::string("Mono"));
    EXPECT_EQ(enkel.GetValue(Schrift), "Mono");
    kind.ClearValue(Schrift);
    EXPECT_EQ(enkel.GetValue(Schrift), "Serif");
    eltern.ClearValue(Schrift, Vorrang::Theme);
    EXPECT_EQ(enkel.GetValue(Schrift), "");
    eltern.SetValue(Schrift, std::string("Serif"));
    // Cutting the link takes the inherited value from the whole branch, though eltern still holds
    // Serif.
    kind.SetzeVererbungsEltern(nullptr);
    EXPECT_EQ(enkel.GetValue(Schrift), "");
    EXPECT_EQ(Meldung([&] { kind.SetzeVererbungsEltern(&enkel); }),
              "Ein Objekt kann nicht von sich selbst oder einem seiner Nachkommen erben.");
}

TEST(OrvaneObjectTest, BaumHoechstens1024Ebenen) {
    std::vector<std::unique_ptr<Knoten>> kette;
    for (int i = 0; i < 1024; ++i) {
        // The nodes sit behind unique_ptr, so the raw pointers that Haenge stores stay valid while
        // the vector grows.
        kette.push_back(std::make_unique<Knoten>());
        if (i > 0) kette[static_cast<std::size_t>(i) - 1]->Haenge(*kette.back());
    }
    Knoten zuviel;
    // kette holds 1024 nodes with the root as level 1, so zuviel would be level 1025.
    EXPECT_EQ(Meldung([&] { zuviel.SetzeVererbungsEltern(kette.back().get()); }), "Der Baum wäre tiefer als 1024 Ebenen.");
    kette.front()->SetValue(Schrift, std::string("A"));
    EXPECT_EQ(kette.back()->GetValue(Schrift), "A");
}

// A node whose change of "Thema" makes it set "Farbe" on itself at the theme level, as a theme
// switch restyles a control that sets its foreground.
class Faerber : public Knoten {
    ORVANE_UI_TYP(Faerber, Knoten)

public:
    // With an empty praefix the node's Thema callback sets no colour.
    Faerber(std::string name, std::string praefix = "") : Name(std::move(name)), Praefix(std::move(praefix)) {}
    std::string Name, Praefix;
};
// Null turns logging off; the test points it at a local list just for the change it wants to see.
std::vector<std::string>* protokoll = nullptr;
void schreibe(OrvaneObject& o, const char* was, const std::string& wert) {
    if (protokoll) protokoll->push_back(static_cast<Faerber&>(o).Name + " " + was + " " + wert);
}
const auto* Farbe = OrvanePropertyVon<std::string>::Register<Knoten>(
    "Farbe", {.Geaendert = [](OrvaneObject& o, const std::string&, const std::string& neu) { schreibe(o, "Farbe", neu); },
              .Erbt = true});
const auto* Thema = OrvanePropertyVon<std::string>::Register<Knoten>(
    "Thema", {.Geaendert =
                  [](OrvaneObject& o, const std::string&, const std::string& neu) {
                      schreibe(o, "Thema", neu);
                      // The cast is unchecked: Thema is registered for Knoten, but each object
                      // that hears of a change must be a Faerber.
                      auto& f = static_cast<Faerber&>(o);
                      if (!f.Praefix.empty()) f.SetValue(Farbe, f.Praefix + neu, Vorrang::Theme);
                  },
              .Erbt = true});

// The colour a node sets while it reports its new theme reaches the nodes below before the theme
// does: each node hears of the colour first, a node that keeps its own theme still passes the
// colour on, and a node with its own colour still passes the theme on.
TEST(OrvaneObjectTest, FarbeDesNeuenThemasKommtVorDemThemaUnten) {
    Faerber wurzel("w", "W-"), a("a", "A-"), a1("a1"), a2("a2"), b("b"), b1("b1"), c("c"), c1("c1");
    wurzel.Haenge(a);
    a.Haenge(a1);
    a.Haenge(a2);
    wurzel.Haenge(b);
    b.Haenge(b1);
    wurzel.Haenge(c);
    c.Haenge(c1);
    b.SetValue(Thema, std::string("eigen"));
    c.SetValue(Farbe, std::string("lokal"));
    // Setting H with logging still off gives the tree a state to change from, so the list holds
    // just the step from H to D.
    wurzel.SetValue(Thema, std::string("H"));
    std::vector<std::string> liste;
    protokoll = &liste;
    wurzel.SetValue(Thema, std::string("D"));
    protokoll = nullptr;
    auto von = [&](const std::string& name) {
        std::vector<std::string> aus;
        for (const auto& z : liste)
            if (z.substr(0, z.find(' ')) == name) aus.push_back(z);
        return aus;
    };
    using L = std::vector<std::string>;
    EXPECT_EQ(von("w"), (L{"w Thema D", "w Farbe W-D"}));
    // The root's W-D does not show here, because a already holds its own theme-level colour, A-H
    // until now.
    EXPECT_EQ(von("a"), (L{"a Thema D", "a Farbe A-D"}));
    EXPECT_EQ(von("a1"), (L{"a1 Farbe A-D", "a1 Thema D"}));
    EXPECT_EQ(von("a2"), (L{"a2 Farbe A-D", "a2 Thema D"}));
    // b has its own theme, so the new one stops here; the root's colour still passes.
    EXPECT_EQ(von("b"), (L{"b Farbe W-D"}));
    EXPECT_EQ(von("b1"), (L{"b1 Farbe W-D"}));
    EXPECT_EQ(von("c"), (L{"c Thema D"}));
    EXPECT_EQ(von("c1"), (L{"c1 Thema D"}));
    // Two entries each for w, a, a1 and a2, one each for b, b1, c and c1: 8 + 4 = 12, so no change
    // is reported twice.
    EXPECT_EQ(liste.size(), 12u);
    EXPECT_EQ(a2.GetValue(Farbe), "A-D");
    EXPECT_EQ(b1.GetValue(Thema), "eigen");
    EXPECT_EQ(b1.GetValue(Farbe), "W-D");
    EXPECT_EQ(c1.GetValue(Farbe), "lokal");
    EXPECT_EQ(c1.GetValue(Thema), "D");
    // A later change goes down at once, and clearing goes down the same way.
    a.ClearValue(Farbe, Vorrang::Theme);
    EXPECT_EQ(a1.GetValue(Farbe), "W-D");
    wurzel.ClearValue(Thema);
    EXPECT_EQ(a2.GetValue(Thema), "");
    // Clearing is a change to the empty default, so a's callback runs again and sets "A-" plus an
    // empty theme.
    EXPECT_EQ(a2.GetValue(Farbe), "A-");
}

TEST(OrvaneObjectTest, FehlerImBeobachterWirdEinmalGemeldetUndWeitergeworfen) {
    int gemeldet = 0;
    auto h = MacheRueckruf<void(const void*, UnbehandelteAusnahmeEventArgs&)>(
        [&](const void*, UnbehandelteAusnahmeEventArgs&) { ++gemeldet; });
    // Registered for the whole application and holding gemeldet by reference, so it has to be
    // removed below before this test returns.
    Anwendung::FuegeUnhandledExceptionHinzu(h);
    Knoten eltern, kind;
    eltern.Haenge(kind);
    auto ab = kind.Abonniere(Schrift, MacheRueckruf<void()>([] { throw plattform::FormatFehler("kaputt"); }));
    EXPECT_THROW(eltern.SetValue(Schrift, std::string("x")), plattform::FormatFehler);
    EXPECT_EQ(gemeldet, 1);
    // The new value stays in place although the observer threw; the exception does not undo the
    // change.
    EXPECT_EQ(kind.GetValue(Schrift), "x");
    ab.Dispose();
    ab.Dispose();
    EXPECT_NO_THROW(eltern.SetValue(Schrift, std::string("y")));
    Anwendung::EntferneUnhandledException(h);
    Abmeldung spaet;
    {
        Knoten kurz;
        spaet = kurz.Abonniere(Schrift, MacheRueckruf<void()>([] {}));
    }
    EXPECT_NO_THROW(spaet.Dispose());  // outlived its object: nothing to do
}

TEST(OrvaneObjectTest, EckradienUndRaender) {
    CornerRadius r{10, 10, 10, 10};
    auto a = r.Aussen(12, 40);
    EXPECT_DOUBLE_EQ(a.TopLeft, 6);
    EXPECT_DOUBLE_EQ(a.BottomRight, 6);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE((Thickness{nan, 0, 0, 0}.IstEndlich()));
    // Equality here counts NaN as equal to NaN, unlike a plain comparison of doubles.
    EXPECT_EQ((Thickness{nan, 1, 2, 3}), (Thickness{nan, 1, 2, 3}));
    EXPECT_EQ(plattform::Gedruckt(CornerRadius{1, 2, 3, 4}),
              "CornerRadius { TopLeft = 1, TopRight = 2, BottomRight = 3, BottomLeft = 4, IstGueltig = True, IstEckig = False }");
    auto g = PathGeometry::EigenerPuffer(true, 2, FillRule::EvenOdd);
    CornerRadius{4, 4, 4, 4}.FuelleRing(*g, true, Rect{0, 0, 20, 10}, Thickness{1, 1, 1, 1});
    EXPECT_DOUBLE_EQ(g->Grenzen().Width, 20);
    // With borders of 1 the hole spans x 1 to 19 and y 1 to 9: (10, 0.5) lies in the top band,
    // (10, 5) in the hole.
    EXPECT_TRUE(g->Contains(10, 0.5));
    EXPECT_FALSE(g->Contains(10, 5));
}

}  // namespace
}  // namespace orvane::ui
