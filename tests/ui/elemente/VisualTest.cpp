#include "ui/elemente/Visual.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Zuteilungszaehler.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/Schmutzbereiche.h"
#include "ui/elemente/Theme.h"
#include "ui/kern/Kaskade.h"

namespace orvane::ui {
namespace {

using attrappen::Meldung;
using test::Kasten;
using test::Knoten;

// Notes its wake-up; one of them shows another hidden node on waking, a walk inside a walk.
class Wecker : public Knoten {
    ORVANE_UI_TYP(Wecker, Knoten)

public:
    void SichtbarWieder() override {
        Geweckt->push_back(Name);
        if (Zeige != nullptr) Zeige->SetValue(VisibilityProperty(), Visibility::Visible);
    }
    std::string* Geweckt = nullptr;
    char Name = 0;
    Visual* Zeige = nullptr;
};

TEST(VisualTest, EinhaengenUnterNachkommenUndIndexgrenzen) {
    auto a = std::make_shared<Knoten>();
    auto b = std::make_shared<Knoten>();
    auto c = std::make_shared<Knoten>();
    a->AddVisualChild(b);
    b->AddVisualChild(c);
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { a->AddVisualChild(c); }),
              "Das Visual hat schon einen Elternteil; zuerst dort entfernen.");
    // The root has no parent, so the descendant check is what refuses it.
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { c->AddVisualChild(a); }),
              "Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.");
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { a->AddVisualChild(a); }),
              "Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.");
    EXPECT_EQ(a->VisualParent(), nullptr);
    EXPECT_EQ(c->VisualChildrenCount(), 0);
    EXPECT_EQ(a->VisualChildrenCount(), 1);
    EXPECT_EQ(b->VisualParent(), a.get());

    auto d = std::make_shared<Knoten>();
    EXPECT_EQ(Meldung<plattform::BereichsFehler>([&] { a->InsertVisualChild(2, d); }), "Erlaubt ist 0 bis 1.");
    a->InsertVisualChild(1, d);  // at count: appends
    EXPECT_EQ(a->GetVisualChild(1), d.get());
    EXPECT_EQ(Meldung<plattform::UngueltigeOperation>([&] { b->RemoveVisualChild(d.get()); }),
              "Das Visual ist kein Kind dieses Elternteils.");
}

// A root with one child at 10, 10, 20, 20 that counts the frames the root asks for; its dirty
// area taken, so the tests start clean.
struct Bildbaum {
    std::shared_ptr<Knoten> wurzel = std::make_shared<Knoten>();
    std::shared_ptr<Kasten> kind = std::make_shared<Kasten>();
    int bilder = 0;

    Bildbaum() {
        wurzel->AddVisualChild(kind);
        kind->SetzeLage(10, 10, 20, 20);
        wurzel->FuegeBildAngefordertHinzu(MacheRueckruf<void()>([this] { ++bilder; }));
        wurzel->NimmSchmutzBereich();
    }
    Bildbaum(const Bildbaum&) = delete;
    Bildbaum& operator=(const Bildbaum&) = delete;
};

TEST(VisualTest, BildAngefordertNurBeimErstenBerichtNachDemBild) {
    Bildbaum baum;
    auto& wurzel = baum.wurzel;
    auto& kind = baum.kind;
    const int& bilder = baum.bilder;
    kind->InvalidateVisual();
    kind->InvalidateVisual();
    EXPECT_EQ(bilder, 1);
    EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 20, 20}));
    kind->InvalidateVisual();
    EXPECT_EQ(bilder, 2);
}

// Inside a cascade an invalidation waits: each visual reports its area once, when the outermost
// cascade ends, and one that ended before is skipped. An inherited change is such a cascade.
TEST(VisualTest, InvalidierenWartetBisZumEndeDerKaskade) {
    Bildbaum baum;
    auto& wurzel = baum.wurzel;
    auto& kind = baum.kind;
    const int& bilder = baum.bilder;
    {
        Kaskade aussen;
        {
            Kaskade innen;
            kind->InvalidateVisual();
        }
        auto kurz = std::make_shared<Kasten>();
        kurz->InvalidateVisual();
        kind->InvalidateVisual();
        kurz.reset();
        EXPECT_EQ(bilder, 0);
        EXPECT_EQ(wurzel->NimmSchmutzBereich(), Rect{});
    }
    EXPECT_EQ(bilder, 1);
    EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 20, 20}));

    kind->InvalidateVisual();  // outside a cascade at once
    EXPECT_EQ(bilder, 2);
    EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 20, 20}));

    wurzel->SetValue(FrameworkElement::ThemeProperty(), std::make_shared<Theme>("Anderes"));
    EXPECT_EQ(bilder, 3);
    EXPECT_EQ(wurzel->NimmSchmutzBereich(), (Rect{10, 10, 20, 20}));
}

// The areas that the visuals noted in a cascade report at its end are the areas they report one
// by one: over whole and fractional offsets, a leaf at a fractional place, and a frame request
// that moves an ancestor while the first area is reported (later areas take the new place).
TEST(VisualTest, BerichteNachDerKaskadeGleichenDenEinzelnen) {
    struct Fall {
        const char* name;
        double versatz;  // of the middle nodes
        double blatt;    // of the leaves in their parent
        bool verschieben;
    };
    const std::vector<Fall> faelle = {
        {"ganz", 7, 3, false},         {"Bruchteile", 0.1, 3, false}, {"Blatt im Bruchteil", 7, 0.3, false},
        {"ganz, verschoben", 7, 3, true}, {"Bruchteile, verschoben", 0.1, 0.3, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        struct Baum {
            std::shared_ptr<Knoten> Wurzel = std::make_shared<Knoten>();
            std::vector<std::shared_ptr<Knoten>> Mitte;
            std::vector<std::shared_ptr<Kasten>> Blaetter;
        };
        // Root, two chains of three nodes, four leaves under each chain's middle and last nodes.
        auto baue = [&](Baum& b) {
            b.Wurzel->SetzeLage(0, 0, 1000, 1000);
            b.Wurzel->SetzeSammeltSchmutzbereiche(true);
            for (int kette = 0; kette < 2; ++kette) {
                Visual* oben = b.Wurzel.get();
                for (int stufe = 0; stufe < 3; ++stufe) {
                    auto k = std::make_shared<Knoten>();
                    oben->AddVisualChild(k);
                    k->SetzeLage(fall.versatz * (stufe + 1) + 200 * kette, fall.versatz, 500, 500);
                    oben = k.get();
                    b.Mitte.push_back(k);
                    if (stufe == 0) continue;
                    for (int i = 0; i < 2; ++i) {
                        auto blatt = std::make_shared<Kasten>();
                        k->AddVisualChild(blatt);
                        blatt->SetzeLage(fall.blatt + 20 * i, fall.blatt + 5 * stufe, 10, 10);
                        b.Blaetter.push_back(blatt);
                    }
                }
            }
            if (fall.verschieben) {
                Knoten* mitte = b.Mitte[1].get();
                b.Wurzel->FuegeBildAngefordertHinzu(
                    MacheRueckruf<void()>([mitte, v = fall.versatz] { mitte->SetzeLage(v + 33, v + 44, 500, 500); }));
            }
            b.Wurzel->NimmSchmutzBereich();
        };
        Baum einzeln, kaskade;
        baue(einzeln);
        baue(kaskade);
        for (auto& blatt : einzeln.Blaetter) blatt->InvalidateVisual();
        {
            const Kaskade k;
            for (auto& blatt : kaskade.Blaetter) blatt->InvalidateVisual();
            EXPECT_TRUE(kaskade.Wurzel->SchmutzBereiche().empty());
        }
        const std::vector<Rect> erwartet(einzeln.Wurzel->SchmutzBereiche().begin(), einzeln.Wurzel->SchmutzBereiche().end());
        const std::vector<Rect> gemeldet(kaskade.Wurzel->SchmutzBereiche().begin(), kaskade.Wurzel->SchmutzBereiche().end());
        EXPECT_EQ(gemeldet, erwartet);
        EXPECT_EQ(kaskade.Wurzel->NimmSchmutzBereich(), einzeln.Wurzel->NimmSchmutzBereich());
        if (fall.verschieben) {
            EXPECT_EQ(kaskade.Mitte[1]->Lage().X, fall.versatz + 33);
        }
    }
}

TEST(VisualTest, KinderStandBleibtBeimAendernUndNachDemEndeOhneWirkung) {
    auto eltern = std::make_shared<Knoten>();
    auto erstes = std::make_shared<Knoten>();
    eltern->AddVisualChild(erstes);
    KinderStand stand = eltern->NimmKinderStand();
    eltern->AddVisualChild(std::make_shared<Knoten>());
    EXPECT_EQ(stand.Anzahl, 1);
    EXPECT_EQ(Visual::KindAus(stand, 0), erstes.get());
    EXPECT_THROW(Visual::KindAus(stand, 1), plattform::BereichsFehler);
    Visual::GibKinderStand(stand);  // after the copy-on-write: nothing to release
    EXPECT_EQ(eltern->VisualChildrenCount(), 2);

    KinderStand spaet = eltern->NimmKinderStand();
    eltern.reset();  // the visual ends while the snapshot is out
    EXPECT_EQ(Visual::KindAus(spaet, 0), erstes.get());  // its array is still alive
    Visual::GibKinderStand(spaet);                       // and giving it back does nothing
}

TEST(VisualTest, DeckkraftWirdBegrenzt) {
    Knoten v;
    for (auto [ein, aus] : std::vector<std::pair<double, double>>{{1.5, 1}, {-0.5, 0}, {NAN, 0}, {0.25, 0.25}}) {
        v.SetValue(Visual::OpacityProperty(), ein);
        EXPECT_EQ(v.Opacity(), aus) << ein;
    }
}

TEST(VisualTest, SpiegelungNurWoDieRichtungWechselt) {
    auto wurzel = std::make_shared<Knoten>();
    wurzel->SetValue(FrameworkElement::FlowDirectionProperty(), FlowDirection::RightToLeft);
    auto kind = std::make_shared<Knoten>();
    wurzel->AddVisualChild(kind);
    EXPECT_TRUE(wurzel->Gespiegelt());
    EXPECT_FALSE(kind->Gespiegelt());  // inherits right-to-left, so no second mirror
    EXPECT_TRUE(kind->AufSchirmGespiegelt());
}

TEST(VisualTest, SetzeLageMitGleichenNaNAendertNichts) {
    auto wurzel = std::make_shared<Knoten>();
    wurzel->SetzeLage(NAN, 0, NAN, 5);
    wurzel->NimmSchmutzBereich();
    int bilder = 0;
    wurzel->FuegeBildAngefordertHinzu(MacheRueckruf<void()>([&] { ++bilder; }));
    wurzel->SetzeLage(NAN, 0, NAN, 5);
    EXPECT_EQ(bilder, 0);
}

TEST(VisualTest, WiederSichtbarWecktDenTeilbaumVorgeordnetUndOhneZuteilung) {
    std::string geweckt;
    geweckt.reserve(64);
    std::map<char, std::shared_ptr<Wecker>> k;
    for (char c : std::string("abcdxyz")) {
        k[c] = std::make_shared<Wecker>();
        k[c]->Geweckt = &geweckt;
        k[c]->Name = c;
    }
    // a → (b → d, c → z hidden); x → y, apart; b shows x when it wakes.
    k['a']->AddVisualChild(k['b']);
    k['a']->AddVisualChild(k['c']);
    k['b']->AddVisualChild(k['d']);
    k['c']->AddVisualChild(k['z']);
    k['x']->AddVisualChild(k['y']);
    k['b']->Zeige = k['x'].get();
    k['z']->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
    auto zeige = [&] {
        k['x']->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
        k['a']->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
        geweckt.clear();
        k['a']->SetValue(Visual::VisibilityProperty(), Visibility::Visible);
    };
    zeige();
    EXPECT_EQ(geweckt, "abxydc");
    const long vorher = attrappen::Zuteilungen.load();
    zeige();
    EXPECT_EQ(attrappen::Zuteilungen.load() - vorher, 0);
    EXPECT_EQ(geweckt, "abxydc");
}

TEST(SchmutzbereicheTest, ZusammenfassenUndVolleSammlung) {
    Schmutzbereiche s(8);
    s.Melde(0, 0, 10, 10);
    s.Melde(2, 0, 10, 10);  // overlapping enough to merge
    ASSERT_EQ(s.Bereiche().size(), 1u);
    s.Melde(1000, 1000, 0, 5);  // zero width: ignored
    EXPECT_EQ(s.Bereiche().size(), 1u);
    s.Leere();
    for (int i = 0; i < 8; ++i) s.Melde(i * 100.0, 0, 10, 10);
    ASSERT_EQ(s.Bereiche().size(), 8u);
    // The ninth far-apart rectangle joins the region that grows least: the nearest, index 7.
    s.Melde(760, 0, 10, 10);
    ASSERT_EQ(s.Bereiche().size(), 8u);
    EXPECT_EQ(s.Bereiche()[7], (Rect{700, 0, 70, 10}));
    EXPECT_THROW(Schmutzbereiche(0), plattform::BereichsFehler);
}

TEST(SchmutzbereicheTest, NachDemWachsenWerdenLohnendeBereicheVerschmolzen) {
    Schmutzbereiche s(3);
    s.Melde(0, 0, 10, 10);
    s.Melde(20, 0, 10, 10);
    s.Melde(100, 100, 10, 10);
    // Growing the first region to cover the gap makes it worth merging with the second.
    s.Melde(0, 0, 30, 10);
    ASSERT_EQ(s.Bereiche().size(), 2u);
    EXPECT_EQ(s.Bereiche()[0], (Rect{0, 0, 30, 10}));
    EXPECT_EQ(s.Bereiche()[1], (Rect{100, 100, 10, 10}));
}

}  // namespace
}  // namespace orvane::ui
