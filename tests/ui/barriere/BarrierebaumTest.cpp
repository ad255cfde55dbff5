/*
 * Drives a Barrierebaum over small element trees and checks the snapshots, events, messages and
 * actions it gives to an accessibility client. The Fenster fixture puts content under a
 * Fensterwurzel, lays it out and collects the tree's events, while each test activates the tree
 * itself. Changes to elements reach a snapshot only through an update, so tests change elements,
 * call Neu() and then read the returned events or Stand(). Messages and actions take other paths:
 * messages wait for Aktualisiere(), and actions from other threads wait for the dispatcher.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/AutomationPeer.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/barriere/BarriereAktion.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/IFenster.h"
#include "ui/kern/Dispatcher.h"

namespace orvane::ui {
namespace {

using test::Feld;
using R = AutomationRolle;
using A = BarriereEreignisArt;

// A window element shown as a dialog.
class Dialog : public Feld, public IFenster {
    ORVANE_UI_TYP(Dialog, Feld)

public:
    using Feld::Feld;
    void StandardTaste(KeyEventArgs&) override {}
    void SystemTaste(KeyEventArgs&) override {}
    void PasseAnFlaeche() override {}
    void Show(IOrvaneHost&) override {}
    // These two answers shape the root node: the dialog test gives this element the role
    // R::Fenster, yet expects R::Dialog and the Meldung flag on the root.
    bool AlsDialogGezeigt() const override { return true; }
    bool IstMeldungsfenster() const override { return true; }
};

// Callers often drop the returned pointer and still find the element in the tree, so the parent
// holds its children. Keep the pointer only to change the element later or to ask for its peer.
std::shared_ptr<Feld> Element(Feld& eltern, const std::string& name, R rolle, Rect ort = {0, 0, 10, 10}) {
    auto k = eltern.Kind(name, ort);
    k->AutomationDaten().SetzeRolle(rolle);
    k->AutomationDaten().SetzeName(name);
    return k;
}

// A window root over one content element, activated and laid out.
struct Fenster {
    // Leaves the tree inactive, so that a test can look at the state before Aktiviere() or finish
    // its setup first. The callback captures this, so a Fenster must stay at its address while it
    // is registered.
    explicit Fenster(std::shared_ptr<UIElement> inhalt) : Wurzel(std::make_shared<Fensterwurzel>(std::move(inhalt))) {
        Lege();
        Haken = MacheRueckruf<BarriereEreignisse>(
            [this](const std::shared_ptr<const BarriereStand>&, std::span<const BarriereEreignis> e) {
                Ereignisse.insert(Ereignisse.end(), e.begin(), e.end());
            });
        Baum.Ereignisse.Hinzu(Haken);
    }
    // Runs before any member is destroyed, so the tree lets go of the root while root, event list
    // and callback still exist.
    ~Fenster() { Baum.Deaktiviere(); }
    void Lege() {
        Wurzel->Measure(400, 300);
        Wurzel->Arrange(0, 0, 400, 300);
    }
    // Rebuilds and returns the events of that update.
    std::vector<BarriereEreignis> Neu() {
        // Order matters: old events go first so that only this update's are returned, and layout
        // comes before the rebuild so that the new nodes see current rectangles.
        Ereignisse.clear();
        Lege();
        Baum.MarkiereNeuaufbau();
        Baum.Aktualisiere();
        return Ereignisse;
    }
    const BarriereKnoten& Wurzelknoten() const { return Baum.Stand()->Wurzel(); }
    // Resolves the ids in the current snapshot and dereferences the result unchecked, so k must
    // come from the current Stand(), not from one before an update.
    std::vector<std::string> Namen(const BarriereKnoten& k) const {
        std::vector<std::string> n;
        for (auto id : k.Kinder) n.push_back(Baum.Stand()->Finde(id)->Name);
        return n;
    }
    std::shared_ptr<Fensterwurzel> Wurzel;
    // Initialised from Wurzel, so it must stay declared after it. Members are destroyed in reverse
    // order, which also lets the root outlive the tree.
    Barrierebaum Baum{Wurzel.get()};
    std::vector<BarriereEreignis> Ereignisse;
    Rueckruf<BarriereEreignisse> Haken;
};

TEST(BarrierebaumTest, SchlaeftBisZurAktivierung) {
    auto inhalt = std::make_shared<Feld>("Inhalt", Rect{0, 0, 100, 100});
    Fenster f(inhalt);
    EXPECT_EQ(f.Baum.Stand(), nullptr);
    // Without activation an update reports false and builds nothing, which the missing peer in the
    // next check confirms.
    EXPECT_FALSE(f.Baum.Aktualisiere());
    EXPECT_EQ(inhalt->GecachterPeer(), nullptr);  // no peer before a client asks
    f.Baum.Aktiviere();
    ASSERT_NE(f.Baum.Stand(), nullptr);
    EXPECT_EQ(f.Wurzelknoten().Rolle, R::Fenster);
    EXPECT_EQ(f.Wurzelknoten().Name, "");
    // The content has no automation role, so it yields no node and the root stays childless.
    EXPECT_TRUE(f.Wurzelknoten().Kinder.empty());
    EXPECT_EQ(f.Wurzel->Beobachter(), &f.Baum);
    f.Baum.Deaktiviere();
    EXPECT_EQ(f.Baum.Stand(), nullptr);
    // Deactivation must also detach the tree as the root's observer, or the root would keep a
    // pointer to a tree that may be gone.
    EXPECT_EQ(f.Wurzel->Beobachter(), nullptr);
    EXPECT_THROW(Barrierebaum(nullptr), plattform::ArgumentFehler);
}

// Four kinds of element are left out: collapsed ones, those with role Keine (their children move
// up), an unnamed picture, and a text that only repeats the name of its column head.
TEST(BarrierebaumTest, DialogWurzelUndAusgelasseneElemente) {
    auto dialog = std::make_shared<Dialog>("Dlg", Rect{0, 0, 300, 200});
    dialog->AutomationDaten().SetzeRolle(R::Fenster);
    dialog->AutomationDaten().SetzeName("Speichern?");
    dialog->AutomationDaten().SetzeHelpText("Ungesicherte Änderungen");
    Element(*dialog, "Ja", R::Schaltflaeche);
    Element(*dialog, "Versteckt", R::Schaltflaeche)->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    auto durchsichtig = Element(*dialog, "Huelle", R::Keine);
    Element(*durchsichtig, "Innen", R::Text);
    auto bild = Element(*dialog, "", R::Bild);
    auto kopf = Element(*dialog, "Spalte", R::Spaltenkopf);
    Element(*kopf, "Spalte", R::Text);
    Element(*kopf, "Anders", R::Text);
    Fenster f(dialog);
    f.Baum.Aktiviere();
    const auto& w = f.Wurzelknoten();
    EXPECT_EQ(w.Rolle, R::Dialog);
    EXPECT_TRUE(w.Meldung);
    EXPECT_EQ(w.Name, "Speichern?");
    EXPECT_EQ(w.Hilfetext, "Ungesicherte Änderungen");
    EXPECT_EQ(f.Namen(w), (std::vector<std::string>{"Ja", "Innen", "Spalte"}));
    const auto* k = f.Baum.Stand()->Finde(kopf->GecachterPeer()->Id());
    EXPECT_EQ(f.Namen(*k), std::vector<std::string>{"Anders"});
    // The five nodes are the root, "Ja", "Innen", "Spalte" and "Anders".
    EXPECT_EQ(f.Baum.Stand()->Knoten().size(), 5u);
    // "Innen" hangs directly under the root because its real parent, "Huelle", has no node.
    EXPECT_EQ(f.Baum.Stand()->Finde(w.Kinder[1])->Eltern, w.Id);
}

TEST(BarrierebaumTest, GrosserBaumWirdGekuerztUndEinmalGemeldet) {
    test::Berichte berichte(false);  // nobody marks it handled: still no throw
    auto inhalt = std::make_shared<Feld>("Inhalt", Rect{0, 0, 100, 100});
    inhalt->AutomationDaten().SetzeRolle(R::Gruppe);
    std::vector<std::shared_ptr<Feld>> kinder;
    // With the group and the root this makes 10002 candidates, two over the limit, so the snapshot
    // stops at exactly 10000 nodes.
    for (int i = 0; i < 10000; ++i) kinder.push_back(Element(*inhalt, "k", R::Text));
    Fenster f(inhalt);
    f.Baum.Aktiviere();
    EXPECT_TRUE(f.Baum.Stand()->Gekuerzt());
    EXPECT_EQ(f.Baum.Stand()->Knoten().size(), 10000u);
    // A second shortened build must not report again; the single text expected below covers both
    // builds.
    f.Neu();
    const std::vector<std::string> meldung{
        "Der Barrierebaum wurde gekürzt (mehr als 10000 Knoten oder 256 Ebenen)."};
    EXPECT_EQ(berichte.Texte, meldung);
    // Collapsing the children brings the tree under the limit. That complete build ends the
    // episode, so the next shortened one is reported anew.
    for (auto& k : kinder) k->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    f.Neu();
    EXPECT_FALSE(f.Baum.Stand()->Gekuerzt());
    for (auto& k : kinder) k->SetValue(Visual::VisibilityProperty(), Visibility::Visible);
    f.Neu();
    EXPECT_EQ(berichte.Texte.size(), 2u);  // a new episode after a complete build

    // Depth: 257 nested levels.
    auto tief = std::make_shared<Feld>("T", Rect{0, 0, 10, 10});
    Feld* unten = tief.get();
    std::vector<std::shared_ptr<Feld>> kette;
    for (int i = 0; i < 257; ++i) {
        kette.push_back(Element(*unten, "e", R::Gruppe));
        // Each new element becomes the parent of the next. With the root above them, the 257
        // groups exceed the 256 levels.
        unten = kette.back().get();
    }
    Fenster g(tief);
    g.Baum.Aktiviere();
    EXPECT_TRUE(g.Baum.Stand()->Gekuerzt());
}

TEST(BarrierebaumTest, AenderungenWerdenZuEreignissen) {
    auto inhalt = std::make_shared<Feld>("Inhalt", Rect{0, 0, 400, 300});
    inhalt->AutomationDaten().SetzeRolle(R::Gruppe);
    std::vector<std::shared_ptr<Feld>> kinder;
    for (int i = 0; i < 65; ++i) kinder.push_back(Element(*inhalt, "k" + std::to_string(i), R::Text));
    auto ast = Element(*inhalt, "Ast", R::Gruppe);
    Element(*ast, "Blatt", R::Text);
    Fenster f(inhalt);
    f.Baum.Aktiviere();

    // 64 changes are still reported one by one. The next step renames all 65 children, and a
    // single Neuaufbau event on the root replaces the separate ones.
    for (int i = 0; i < 64; ++i) kinder[static_cast<std::size_t>(i)]->AutomationDaten().SetzeName("neu");
    auto e = f.Neu();
    ASSERT_EQ(e.size(), 64u);
    EXPECT_EQ(e[0].Art, A::EigenschaftGeaendert);
    EXPECT_EQ(e[0].Eigenschaften, BarriereEigenschaft::Name);

    for (auto& k : kinder) k->AutomationDaten().SetzeName("wieder");
    e = f.Neu();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].Art, A::Neuaufbau);
    EXPECT_EQ(e[0].Id, f.Wurzelknoten().Id);

    kinder[0]->Ort = Rect{50, 50, 10, 10};
    kinder[0]->InvalidateArrange();
    // Both child and parent are invalidated so that Neu() really places the child again. A pure
    // move raises no event, but the snapshot must carry the new rectangle.
    inhalt->InvalidateArrange();
    e = f.Neu();
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(f.Baum.Stand()->Finde(kinder[0]->GecachterPeer()->Id())->Rechteck.X, 50);

    // The ids are read while the branch is still visible, to compare them with the events after it
    // has gone.
    const auto astId = ast->GecachterPeer()->Id();
    const auto inhaltId = inhalt->GecachterPeer()->Id();
    ast->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
    e = f.Neu();
    // Removing a branch gives one Entfernt for its top node, none for "Blatt" below it, and then
    // KinderGeaendert for the parent.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Art, A::Entfernt);
    EXPECT_EQ(e[0].Id, astId);
    EXPECT_EQ(e[1].Art, A::KinderGeaendert);
    EXPECT_EQ(e[1].Id, inhaltId);
}

TEST(BarrierebaumTest, MeldungenHaltenDieLetztenSechzehn) {
    auto inhalt = std::make_shared<Feld>("Inhalt", Rect{0, 0, 100, 100});
    inhalt->AutomationDaten().SetzeRolle(R::Gruppe);
    std::vector<std::shared_ptr<Feld>> kinder;
    for (int i = 0; i < 17; ++i) kinder.push_back(Element(*inhalt, "k", R::Text));
    Fenster f(inhalt);
    f.Baum.Aktiviere();
    for (int i = 0; i < 17; ++i)
        f.Baum.NimmMeldung(kinder[static_cast<std::size_t>(i)].get(), "Gespeichert", AutomationLiveSetting::Polite);
    f.Baum.NimmMeldung(kinder[16].get(), "Gespeichert", AutomationLiveSetting::Polite);  // already queued
    std::vector<std::int32_t> ids;
    f.Ereignisse.clear();
    // No rebuild is marked, so only the queued messages come out; five updates are enough to drain
    // them.
    for (int lauf = 0; lauf < 5; ++lauf) f.Baum.Aktualisiere();
    for (const auto& e : f.Ereignisse) {
        EXPECT_EQ(e.Art, A::Meldung);
        ids.push_back(e.Id);
    }
    ASSERT_EQ(ids.size(), 16u);
    // Of 17 messages the oldest, from kinder[0], is dropped. Had the repeated last message been
    // queued too, kinder[1] would have been pushed out as well.
    EXPECT_EQ(ids.front(), kinder[1]->GecachterPeer()->Id());
    EXPECT_EQ(ids.back(), kinder[16]->GecachterPeer()->Id());
}

TEST(BarrierebaumTest, AktionenAusAnderenFaeden) {
    test::Berichte berichte;
    auto dispatcher = Dispatcher::Erzeuge();
    auto inhalt = std::make_shared<Feld>("Inhalt", Rect{0, 0, 100, 100});
    inhalt->AutomationDaten().SetzeRolle(R::Gruppe);
    auto knopf = Element(*inhalt, "Knopf", R::Schaltflaeche);
    int ausgeloest = 0;
    knopf->AutomationDaten().Ausfuehren = [&](AutomationAktionen) { ++ausgeloest; };
    knopf->AutomationDaten().SetzeAktionen(AutomationAktionen::Ausloesen);
    Fenster f(inhalt);
    f.Baum.Aktiviere();
    const auto id = knopf->GecachterPeer()->Id();
    const auto aus = static_cast<std::uint8_t>(BarriereAktion::Ausloesen);
    // An action the element does not offer is refused at once, as is the code 17 below.
    EXPECT_FALSE(f.Baum.FuehreAus(id, static_cast<std::uint8_t>(BarriereAktion::Umschalten), std::nullopt, 0, 0));
    EXPECT_FALSE(f.Baum.FuehreAus(id, 17, std::nullopt, 0, 0));
    EXPECT_TRUE(f.Baum.FuehreAus(id, aus, std::nullopt, 0, 0));  // UI thread: at once
    EXPECT_EQ(ausgeloest, 1);

    std::vector<bool> ergebnisse;
    // Joining before the queue is worked off keeps all 66 requests waiting together: the first 64
    // are accepted, the last two refused with one shared report. The join also makes it correct to
    // read ergebnisse here.
    std::thread([&] {
        for (int i = 0; i < 66; ++i) ergebnisse.push_back(f.Baum.FuehreAus(id, aus, std::nullopt, 0, 0));
    }).join();
    EXPECT_EQ(std::count(ergebnisse.begin(), ergebnisse.end(), true), 64);
    EXPECT_FALSE(ergebnisse[64]);
    const std::vector<std::string> ueberlauf{
        "Mehr als 64 Aktionen warten auf das Fenster: weitere werden verworfen."};
    EXPECT_EQ(berichte.Texte, ueberlauf);

    // The pattern goes away before the posted actions run.
    knopf->AutomationDaten().SetzeAktionen(AutomationAktionen::Keine);
    // True from FuehreAus on another thread means queued, not done. The offer is checked again
    // when the action runs, so the counter stays at 1 and an assertive message tells the client
    // why.
    f.Wurzel->Dispatcher_()->Abarbeiten();
    EXPECT_EQ(ausgeloest, 1);
    f.Ereignisse.clear();
    f.Baum.Aktualisiere();
    ASSERT_FALSE(f.Ereignisse.empty());
    const auto& m = f.Ereignisse.back();
    EXPECT_EQ(m.Art, A::Meldung);
    EXPECT_EQ(m.Id, id);
    EXPECT_EQ(m.Text, std::optional<std::string>("Das Element bietet diese Aktion nicht mehr an."));
    EXPECT_EQ(m.Dringlichkeit, AutomationLiveSetting::Assertive);
    // The tree is shut down before the dispatcher, since f itself is only destroyed at the end of
    // the scope. Its destructor then calls Deaktiviere() a second time.
    f.Baum.Deaktiviere();
    dispatcher->Dispose();
}

TEST(BarrierebaumTest, HilfsfunktionenBegrenzen) {
    EXPECT_EQ(Barrierebaum::Begrenze("abc", 3), "abc");
    // The limit includes the ellipsis, so three units leave room for two letters. Length counts in
    // UTF-16 units: the emoji below takes two, and with only one left beside "a" it is dropped
    // whole.
    EXPECT_EQ(Barrierebaum::Begrenze("abcd", 3), "ab\u2026");
    EXPECT_EQ(Barrierebaum::Begrenze("a\U0001F600b", 3), "a\u2026");  // no half surrogate pair
    EXPECT_EQ(Barrierebaum::Menge(7), ScrollAmount::NoAmount);
    EXPECT_EQ(Barrierebaum::Menge(4.5), ScrollAmount::NoAmount);
    // The fraction is cut off, so 3.9 counts as 3, while 4.5 and 7 fall back to NoAmount.
    EXPECT_EQ(Barrierebaum::Menge(3.9), ScrollAmount::LargeIncrement);
    EXPECT_EQ(Barrierebaum::Ganz(-3), 0);
    // Ganz clamps to 0 and the largest 32-bit integer. Prozent caps at 100 but turns NaN into -1,
    // so an unknown value stays distinct from 0 percent.
    EXPECT_EQ(Barrierebaum::Ganz(1e12), 2147483647);
    EXPECT_EQ(Barrierebaum::Prozent(std::nan("")), -1);
    EXPECT_EQ(Barrierebaum::Prozent(150), 100);
}

}  // namespace
}  // namespace orvane::ui
