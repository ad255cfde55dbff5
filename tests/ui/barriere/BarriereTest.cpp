/*
 * Tests how elements expose themselves to accessibility clients: AutomationDaten holds what an
 * element declares, UIElementAutomationPeer combines it with the element's own state, and changes
 * ask the tree at the window root for a rebuild. Wurzel stands in for a window and carries a fake
 * tree that counts the requests. AutomationBeobachtung keeps one count for the whole process, so a
 * test that activates a tree or registers one has to undo it before it ends.
 */
#include <gtest/gtest.h>

#include "tests/attrappen/ui/BarrierebaumAttrappe.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/barriere/UIElementAutomationPeer.h"

namespace orvane::ui {
namespace {

using test::Feld;
using Z = AutomationZustand;
using Akt = AutomationAktionen;

// A window root carrying an accessibility tree.
class Wurzel : public Feld {
    ORVANE_UI_TYP(Wurzel, Feld)

public:
    using Feld::Feld;
    test::BarrierebaumAttrappe Baum;
    // The method is const but has to return a mutable tree. The cast is valid because the roots in
    // these tests are not const objects.
    IBarrierebaum* Beobachter() const override { return const_cast<test::BarrierebaumAttrappe*>(&Baum); }
    bool IstFensterwurzel() const override { return true; }
};

TEST(BarriereTest, UnausgeglichenesAbmeldenWirdGemeldetUndBleibtNull) {
    test::Berichte berichte;
    // The count is static; a test that ran earlier and left a tree registered would already fail
    // here.
    ASSERT_EQ(AutomationBeobachtung::Anzahl(), 0);
    AutomationBeobachtung::Zaehle(-1);
    // The surplus removal is reported and the count stays at 0. If it went to -1, the next
    // registration would only bring it back to 0 and a live tree would look inactive.
    EXPECT_EQ(AutomationBeobachtung::Anzahl(), 0);
    EXPECT_EQ(berichte.Texte, std::vector<std::string>{"Ein Barrierebaum wurde abgemeldet, der nicht angemeldet war."});
    AutomationBeobachtung::Zaehle(1);
    EXPECT_EQ(AutomationBeobachtung::Anzahl(), 1);
    // Balances the registration above, so the next test starts from 0.
    AutomationBeobachtung::Zaehle(-1);
}

TEST(BarriereTest, AenderungenFordernNurBeiAktivemBaumAn) {
    Wurzel w("W");
    auto k = w.Kind("K", Rect{});
    auto& daten = k->AutomationDaten();
    int geaendert = 0;
    auto h = MacheRueckruf<void(AutomationDaten&)>([&](AutomationDaten&) { ++geaendert; });
    daten.Geaendert.Hinzu(h);
    // The Geaendert event fires even without an active tree; only the request to the tree is left
    // out.
    daten.SetzeName("Knopf");
    EXPECT_EQ(w.Baum.Anforderungen, 0);  // no active tree: one counter read
    w.Baum.Aktiviere();
    // Setting the same name again is no change: neither the event nor a request follows, although
    // the tree is active now.
    daten.SetzeName("Knopf");
    EXPECT_EQ(geaendert, 1);
    EXPECT_EQ(w.Baum.Anforderungen, 0);
    daten.SetzeRolle(AutomationRolle::Schaltflaeche);
    EXPECT_EQ(geaendert, 2);
    EXPECT_EQ(w.Baum.Anforderungen, 1);
    EXPECT_TRUE(w.Baum.Neuaufbau);
    // Not below a window root: nothing is requested.
    Feld lose("L");
    lose.AutomationDaten().SetzeHelpText("Hilfe");
    EXPECT_EQ(w.Baum.Anforderungen, 1);
    // A value outside the enumeration is rejected before it is stored, so the old setting
    // survives.
    EXPECT_THROW(daten.SetzeLiveSetting(static_cast<AutomationLiveSetting>(3)), plattform::BereichsFehler);
    EXPECT_EQ(daten.LiveSetting(), AutomationLiveSetting::Off);
    w.Baum.Deaktiviere();
}

TEST(BarriereTest, ZweiWerfendeRueckrufeLaufenBeide) {
    test::Berichte berichte(false);
    Feld e("E");
    int gelaufen = 0;
    auto erster = MacheRueckruf<void(AutomationDaten&)>([&](AutomationDaten&) {
        ++gelaufen;
        throw plattform::UngueltigeOperation("eins");
    });
    auto zweiter = MacheRueckruf<void(AutomationDaten&)>([&](AutomationDaten&) {
        ++gelaufen;
        throw plattform::UngueltigeOperation("zwei");
    });
    e.AutomationDaten().Geaendert.Hinzu(erster);
    e.AutomationDaten().Geaendert.Hinzu(zweiter);
    try {
        // The first callback throws, the second still runs, and only then does the first exception
        // reach the caller; the second one's text is not seen. The new state stays set despite the
        // exception.
        e.AutomationDaten().SetzeZustand(Z::Angekreuzt);
        FAIL();
    } catch (const plattform::UngueltigeOperation& f) {
        EXPECT_STREQ(f.what(), "eins");
    }
    EXPECT_EQ(gelaufen, 2);
    EXPECT_EQ(e.AutomationDaten().Zustand(), Z::Angekreuzt);
}

TEST(BarriereTest, ZustandKommtVomElement) {
    test::Fenster f;
    auto k = f.Wurzel->Kind("K", Rect{});
    k->SetValue(UIElement::FocusableProperty(), true);
    ASSERT_TRUE(k->Focus());
    auto* peer = UIElementAutomationPeer::CreatePeerForElement(k.get());
    // Nothing has been set in the element's AutomationDaten; all three bits are read from the
    // element itself.
    EXPECT_EQ(peer->GetZustand(), Z::Aktiv | Z::Fokussierbar | Z::Fokussiert);
    // Disabled, yet flagged focused (as a control may be between two input steps); the data's own
    // low bits are ignored.
    k->SetValue(UIElement::IsEnabledProperty(), false);
    // Set after disabling, so that the flag holds whatever disabling does to the focus.
    k->HatFokus = true;
    k->AutomationDaten().SetzeZustand(Z::Aktiv | Z::Ausgewaehlt);
    // Ausgewaehlt comes from the data, while Aktiv is missing although the data sets it: the
    // element is disabled, and for that bit the element decides.
    EXPECT_EQ(peer->GetZustand(), Z::Fokussierbar | Z::Fokussiert | Z::Ausgewaehlt);
    // Takes the forced flag back before the window is torn down.
    k->HatFokus = false;
}

// Returns a peer that belongs to its member Anderes instead of itself, which CreatePeerForElement
// has to refuse.
class FremderPeer : public Feld {
    ORVANE_UI_TYP(FremderPeer, Feld)

public:
    using Feld::Feld;
    Feld Anderes{"X"};
    std::shared_ptr<AutomationPeer> OnCreateAutomationPeer() override {
        return std::make_shared<UIElementAutomationPeer>(&Anderes);
    }
};

TEST(BarriereTest, PeerWirdEinmalErzeugtUndGehoertDemElement) {
    std::weak_ptr<AutomationPeer> verweis;
    {
        auto e = std::make_shared<Feld>("E");
        auto* p = UIElementAutomationPeer::CreatePeerForElement(e.get());
        // The second call returns the cached peer, so a client keeps one identity per element.
        EXPECT_EQ(UIElementAutomationPeer::CreatePeerForElement(e.get()), p);
        EXPECT_EQ(p->Owner(), e.get());
        EXPECT_GT(p->Id(), 0);
        // Only a weak reference is kept, so the check after the block sees whether the peer died
        // with its element.
        verweis = e->GecachterPeer();
        Feld zweites("Z");
        EXPECT_GT(UIElementAutomationPeer::CreatePeerForElement(&zweites)->Id(), p->Id());
    }
    EXPECT_TRUE(verweis.expired());  // element and peer do not keep each other alive
    FremderPeer f("F");
    try {
        UIElementAutomationPeer::CreatePeerForElement(&f);
        FAIL();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "OnCreateAutomationPeer hat einen Peer für ein anderes Element geliefert.");
    }
    // The refused peer must not stay in the cache, or a later call would hand it out.
    EXPECT_EQ(f.GecachterPeer(), nullptr);
    EXPECT_THROW(UIElementAutomationPeer::CreatePeerForElement(nullptr), plattform::ArgumentFehler);
}

TEST(BarriereTest, DatengetriebeneMuster) {
    Feld e("E");
    auto& daten = e.AutomationDaten();
    auto* peer = UIElementAutomationPeer::CreatePeerForElement(&e);
    daten.SetzeAktionen(Akt::Ausloesen | Akt::AufZuklappen);
    // An action is offered only when it is declared and a handler exists; here the handler is
    // still missing.
    EXPECT_EQ(peer->GetPattern(PatternInterface::Invoke), nullptr);  // no handler yet
    std::vector<Akt> ausgefuehrt;
    daten.Ausfuehren = [&](Akt a) { ausgefuehrt.push_back(a); };
    void* invoke = peer->GetPattern(PatternInterface::Invoke);
    ASSERT_NE(invoke, nullptr);
    EXPECT_EQ(peer->GetPattern(PatternInterface::Invoke), invoke);
    EXPECT_EQ(peer->GetPattern(PatternInterface::Toggle), nullptr);
    EXPECT_EQ(peer->GetPattern(PatternInterface::Value), nullptr);
    // A void pointer carries no type, so the cast is only right if the peer returned a pointer to
    // exactly the interface asked for.
    static_cast<IInvokeProvider*>(invoke)->Invoke();
    auto* klappe = static_cast<IExpandCollapseProvider*>(peer->GetPattern(PatternInterface::ExpandCollapse));
    // Checked against the state in the data: without Aufgeklappt the element counts as collapsed,
    // so the handler is not called.
    klappe->Collapse();  // already collapsed: nothing
    daten.SetzeZustand(Z::Aufgeklappt);
    klappe->Expand();  // already expanded: nothing
    klappe->Collapse();
    // Four calls, two entries: Invoke and the last Collapse. Expanding and collapsing both arrive
    // as AufZuklappen, and the handler only records, so the state does not change by itself.
    EXPECT_EQ(ausgefuehrt, (std::vector<Akt>{Akt::Ausloesen, Akt::AufZuklappen}));
    // The provider pointer from before is still used afterwards. The action is checked again on
    // each call, so a client that kept it gets an error instead of an action that was withdrawn.
    daten.SetzeAktionen(Akt::AufZuklappen);
    try {
        static_cast<IInvokeProvider*>(invoke)->Invoke();
        FAIL();
    } catch (const plattform::UngueltigeOperation& f) {
        EXPECT_STREQ(f.what(), "Das Element bietet diese Aktion nicht mehr an.");
    }
    // Ausloesen is still withdrawn, yet the error is now about the disabled element, so that check
    // comes before the one for the action.
    e.SetValue(UIElement::IsEnabledProperty(), false);
    try {
        static_cast<IInvokeProvider*>(invoke)->Invoke();
        FAIL();
    } catch (const ElementNotEnabledException& f) {
        EXPECT_STREQ(f.what(), "Auslösen ist nicht möglich: Das Element ist nicht aktiv.");
    }
}

}  // namespace
}  // namespace orvane::ui
