/*
 * Tests the snapshot of the accessibility tree: comparing nodes, hit testing, table headers and
 * the printed form of the value types. Knoten and Stand build small trees by hand, with the
 * children given as ids and the first node as the root. BarriereStand then answers by id or by
 * point, and BarriereTabelle works on the node pointers it hands out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "plattform/Fehler.h"
#include "ui/barriere/BarriereEreignis.h"
#include "ui/barriere/BarriereStand.h"
#include "ui/barriere/BarriereTabelle.h"

namespace orvane::ui {
namespace {

using E = BarriereEigenschaft;
using R = AutomationRolle;

BarriereKnoten Knoten(std::int32_t id, Rect r, std::vector<std::int32_t> kinder = {}, R rolle = R::Gruppe) {
    BarriereKnoten k;
    k.Id = id;
    k.Rechteck = r;
    k.Kinder = std::move(kinder);
    k.Rolle = rolle;
    return k;
}

BarriereStand Stand(std::vector<BarriereKnoten> knoten) {
    BarriereStand::Knotenkarte karte;
    // The first node becomes the root; its id is read before the loop moves the nodes into the
    // map.
    const std::int32_t wurzel = knoten.front().Id;
    for (auto& k : knoten) karte.emplace(k.Id, std::move(k));
    return BarriereStand(std::move(karte), wurzel, 1, 0, false);
}

TEST(BarriereStandTest, UnterschiedeMeldenNurGeaenderteGruppen) {
    const double nan = std::nan("");
    struct Fall {
        const char* Was;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Aendere)(BarriereKnoten&);
        E Bits;
    };
    // Each case changes one field and names the one group that must be reported. Several fields
    // share a group: Meldung counts as Rolle and Spalte as Satz. A changed child list gives Keine,
    // so Unterschiede does not report changes in structure.
    const Fall faelle[] = {
        {"Kinder", [](BarriereKnoten& k) { k.Kinder = {7}; }, E::Keine},
        {"Lage", [](BarriereKnoten& k) { k.Rechteck.X = 5; }, E::Rechteck},
        {"Name", [](BarriereKnoten& k) { k.Name = "x"; }, E::Name},
        {"Meldung", [](BarriereKnoten& k) { k.Meldung = true; }, E::Rolle},
        {"Muster", [](BarriereKnoten& k) { k.Muster = 1; }, E::Zustand},
        {"Nurlesen", [](BarriereKnoten& k) { k.WertNurLesen = true; }, E::Wert},
        {"Spalte", [](BarriereKnoten& k) { k.Spalte = 2; }, E::Satz},
        {"Auswahl", [](BarriereKnoten& k) { k.Auswahl = {3}; }, E::Auswahl},
        {"Caret", [](BarriereKnoten& k) { k.Text.CaretRechteck.Width = 1; }, E::Text},
        {"Bereich", [](BarriereKnoten& k) { k.Bereich.Maximum = 1; }, E::Bereich},
    };
    // The NaN values are there on purpose. NaN is not equal to itself under ==, so a plain
    // comparison would report Rechteck and Bereich in every case; Unterschiede has to treat two
    // NaN as the same value.
    BarriereKnoten a = Knoten(1, Rect{nan, 0, 10, 10});
    a.Bereich.Wert = nan;
    for (const Fall& f : faelle) {
        BarriereKnoten b = a;
        f.Aendere(b);
        // Compares the whole mask, so an extra group fails the case just as a missing one does.
        EXPECT_EQ(a.Unterschiede(b), f.Bits) << f.Was;
    }
    // Changing the copies must not reach the original, so a node's lists may not be shared between
    // copies.
    EXPECT_TRUE(a.Kinder.empty());
    EXPECT_TRUE(a.Auswahl.empty());
}

TEST(BarriereStandTest, TeilerAusrichtungFolgtDerForm) {
    struct Fall {
        R Rolle;
        AutomationOrientation Gesetzt;
        Rect Lage;
        int Erwartet;
    };
    // 1 stands for horizontal, 2 for vertical, 0 for none. Without a set value the shape decides:
    // 4 x 100 is vertical, 100 x 4 horizontal, and a width of 0 gives none. A set value wins over
    // the shape, and a node that is no Teiler gives 0 even with a value set.
    for (const Fall& f : {Fall{R::Teiler, AutomationOrientation::None, {0, 0, 4, 100}, 2},
                          Fall{R::Teiler, AutomationOrientation::None, {0, 0, 100, 4}, 1},
                          Fall{R::Teiler, AutomationOrientation::None, {0, 0, 0, 100}, 0},
                          Fall{R::Teiler, AutomationOrientation::Horizontal, {0, 0, 4, 100}, 1},
                          Fall{R::Gruppe, AutomationOrientation::Vertical, {0, 0, 4, 100}, 0}}) {
        BarriereKnoten k = Knoten(1, f.Lage, {}, f.Rolle);
        k.Ausrichtung = f.Gesetzt;
        EXPECT_EQ(k.TeilerAusrichtung(), f.Erwartet);
    }
}

TEST(BarriereStandTest, TrefferGehtZumTiefstenSpaeterenKind) {
    // Node 2 covers 0 to 50 and node 3 covers 20 to 70 in both directions, so they overlap from 20
    // to 50. Node 4 lies inside node 2.
    const auto s = Stand({Knoten(1, {0, 0, 100, 100}, {2, 3}), Knoten(2, {0, 0, 50, 50}, {4}),
                          Knoten(3, {20, 20, 50, 50}), Knoten(4, {0, 0, 10, 10})});
    EXPECT_EQ(s.KnotenBei(30, 30).Id, 3);  // overlapping siblings: the later
    EXPECT_EQ(s.KnotenBei(5, 5).Id, 4);
    EXPECT_EQ(s.KnotenBei(95, 95).Id, 1);
    // A NaN coordinate lies in no rectangle, yet the answer is the root and not an error, as for a
    // point that no child covers.
    EXPECT_EQ(s.KnotenBei(std::nan(""), 5).Id, 1);
    EXPECT_EQ(s.KnotenBei(70, 30).Id, 1);  // right edge is outside
    // The root id must exist in the map; an empty map with root 9 is refused when the snapshot is
    // built.
    EXPECT_THROW(BarriereStand({}, 9, 1, 0, false), plattform::ArgumentFehler);
}

TEST(BarriereStandTest, TabelleUndKoepfe) {
    BarriereKnoten tabelle = Knoten(1, {}, {2, 3, 4}, R::Tabelle);
    // Header positions count from 1 and cell columns from 0, so position 1 belongs to column 0.
    // The second header has position 3, which leaves column 1 without one.
    BarriereKnoten kopf = Knoten(2, {}, {}, R::Spaltenkopf);
    kopf.PositionImSatz = 1;
    kopf.Eltern = 1;
    BarriereKnoten zeile = Knoten(3, {}, {}, R::Tabellenzeile);
    zeile.Eltern = 1;
    BarriereKnoten zweiter = Knoten(4, {}, {}, R::Spaltenkopf);
    zweiter.PositionImSatz = 3;
    zweiter.Eltern = 1;
    BarriereKnoten zelle = Knoten(5, {}, {}, R::Tabellenzelle);
    // The cell finds its table through Gitter; it has no Eltern and is not in the table's child
    // list. The row below finds the same table through Eltern.
    zelle.Gitter = 1;
    zelle.Spalte = 0;
    const auto s = Stand({tabelle, kopf, zeile, zweiter, zelle});
    const auto* z = s.Finde(5);
    // Finde returns pointers to the nodes held in s, so these checks compare identity, not
    // content.
    EXPECT_EQ(BarriereTabelle::TabelleVon(&s, s.Finde(3)), s.Finde(1));
    EXPECT_EQ(BarriereTabelle::Kopf(&s, z), s.Finde(2));
    // The lookup goes by position, not by order among the children: the second header does not
    // move up to fill the gap.
    EXPECT_EQ(BarriereTabelle::KopfDerSpalte(&s, s.Finde(1), 1), nullptr);  // no header at position 2
    EXPECT_EQ(BarriereTabelle::KopfDerSpalte(&s, s.Finde(1), -1), nullptr);
    std::vector<const BarriereKnoten*> koepfe;
    // The row between the two headers is skipped. The result is the count, and the headers arrive
    // in the list in child order.
    EXPECT_EQ(BarriereTabelle::Koepfe(&s, s.Finde(1), &koepfe), 2);
    EXPECT_EQ(koepfe.back()->Id, 4);
    try {
        BarriereTabelle::Kopf(&s, nullptr);
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        // The exception names the parameter at fault, which tells a missing cell from a missing
        // snapshot.
        EXPECT_EQ(e.Parameter(), "zelle");
    }
}

}  // namespace
}  // namespace orvane::ui

namespace orvane::ui {
namespace {

TEST(BarriereStandTest, WertsaetzeDruckenSichMitIhrenFeldern) {
    BarriereEreignis e;
    e.Art = BarriereEreignisArt::LiveGeaendert;
    e.Id = 7;
    e.Eigenschaften = BarriereEigenschaft::Name | BarriereEigenschaft::Wert;
    e.Dringlichkeit = AutomationLiveSetting::Polite;
    // Set flags are joined with a comma and a space, and an empty text leaves nothing between its
    // separators.
    EXPECT_EQ(plattform::Gedruckt(e),
              "BarriereEreignis { Art = LiveGeaendert, Id = 7, Eigenschaften = Name, Wert, Text = , Dringlichkeit = Polite }");
    e.Text = "Fertig";
    EXPECT_NE(plattform::Gedruckt(e).find("Text = Fertig,"), std::string::npos);
    BarriereText t;
    t.Laenge = 3;
    t.CaretRechteck = Rect{1.5, 0, 2, 4};
    // The rectangle prints its derived edges too: Right is 1.5 + 2 = 3.5 and Bottom is 0 + 4.
    EXPECT_EQ(plattform::Gedruckt(t),
              "BarriereText { Laenge = 3, AuswahlAnfang = 0, AuswahlLaenge = 0, Caret = 0, CaretRechteck = Rect { X = 1.5, "
              "Y = 0, Width = 2, Height = 4, Left = 1.5, Top = 0, Right = 3.5, Bottom = 4, IsEmpty = False } }");
    BarriereBereich b;
    b.Wert = std::nan("");
    BarriereBereich c = b;
    EXPECT_EQ(b, c);  // NaN equals NaN
    // Shows that the equality above does not come from ignoring the other fields.
    c.NurLesen = true;
    EXPECT_NE(b, c);
    EXPECT_EQ(plattform::Gedruckt(BarriereBildlauf{}),
              "BarriereBildlauf { Waagrecht = 0, Senkrecht = 0, SichtWaagrecht = 0, SichtSenkrecht = 0, "
              "RolltWaagrecht = False, RolltSenkrecht = False }");
    // 0x8001 is the bit for Rolle plus 0x8000. A bit without a name is printed as its decimal
    // value, 32768, after the names.
    EXPECT_EQ(WertName(static_cast<BarriereEigenschaft>(0x8001)), "Rolle, 32768");
    EXPECT_EQ(WertName(BarriereEigenschaft::Keine), "Keine");
}

}  // namespace
}  // namespace orvane::ui
