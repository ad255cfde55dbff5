/*
 * Checks the bridge that answers UI Automation for a window and turns changes of its accessibility
 * tree into events. UiaTisch stands in for the system libraries and records answers, events,
 * disconnected providers and held references, and the assertions read that record. A typical test
 * builds nodes, opens a UiaFenster on them, activates it, calls Vergiss to drop what start-up
 * recorded, changes nodes and calls Neu before it looks at the results. The last test goes through
 * the real window messages instead.
 */
#include <gtest/gtest.h>

#include "tests/ui/hosts/windows/Uiahilfen.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaNativ.h"
#include "ui/hosts/windows/Win32.h"

namespace orvane::ui {
namespace {

using namespace plattform::uia;
using R = AutomationRolle;
using test::Inhalt;
using test::Knoten;

TEST(UiaBruecke, NurDieWurzelanfrageSchaltetDenBaumEinUndAntwortetMitDerWurzel) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    Knoten(*inhalt, "Knopf", R::Schaltflaeche);
    test::UiaFenster f(inhalt);
    EXPECT_EQ(f.Bruecke->Antworte(0, -4), 0);  // OBJID_CLIENT: not ours
    EXPECT_EQ(f.Baum.Aktiv(), 0);
    EXPECT_EQ(f.Bruecke->Wurzel().Roh(), nullptr);

    // The first argument is passed through: the 7 given here comes back as W in the recorded
    // answer. This request is also what raises the tree's activation count from 0 to 1.
    EXPECT_NE(f.Bruecke->Antworte(7, UiaRootObjectId), 0);
    EXPECT_EQ(f.Baum.Aktiv(), 1);
    auto wurzel = f.Bruecke->Wurzel();
    ASSERT_TRUE(wurzel);
    const auto antworten = t.Uia.Antworten();
    ASSERT_EQ(antworten.size(), 1u);
    EXPECT_EQ(antworten[0].Fenster, f.Probe.H());
    EXPECT_EQ(antworten[0].W, 7u);
    EXPECT_EQ(antworten[0].Wurzel, wurzel->Einfach());
    EXPECT_EQ(t.Uia.Gehalten(f.Probe.H()), 1);

    // Closing: every provider disconnected, UI Automation told to let go, the tree stays on.
    f.Bruecke->Trenne();
    // The count was 1 after the answer, so 0 shows that the reference held for this window was
    // given back, not just that the bridge forgot its root.
    EXPECT_EQ(t.Uia.Gehalten(f.Probe.H()), 0);
    EXPECT_EQ(t.Uia.Getrennt(), std::vector<IRawElementProviderSimple*>{wurzel->Einfach()});
    EXPECT_EQ(t.Uia.Antworten().back().Wurzel, nullptr);
    EXPECT_EQ(f.Baum.Aktiv(), 1);
    // The bridge no longer hands out an element for this id, although the local pointer still
    // keeps the root object alive for the two calls below.
    EXPECT_EQ(f.Bruecke->Element(wurzel->Id()).Roh(), nullptr);
    std::int32_t o = 0;
    EXPECT_EQ(wurzel->GetProviderOptions(&o), S_OK);  // the client's reference still answers
    VARIANT v{};
    // Unlike the provider options, a property has to be read from the node, and the disconnected
    // element can no longer reach it.
    EXPECT_EQ(wurzel->GetPropertyValue(UIA_NamePropertyId, &v), UIA_E_ELEMENTNOTAVAILABLE);
}

TEST(UiaBruecke, UiAutomationKommtNurAusDemSystemordner) {
    test::UiaTisch t;
    t.Uia.Bibliotheken.erase("uiautomationcore.dll");
    t.W32.Programmordner.insert("uiautomationcore.dll");  // a planted copy beside the program
    test::UiaFenster f(Inhalt());
    // The only copy left lies in the program's folder. Loading it would show up as a non-zero
    // answer, an active tree or a recorded answer, so the three checks together prove that it was
    // not used.
    EXPECT_EQ(f.Bruecke->Antworte(0, UiaRootObjectId), 0);
    EXPECT_EQ(f.Baum.Aktiv(), 0);
    EXPECT_TRUE(t.Uia.Antworten().empty());
}

TEST(UiaBruecke, RechnetZwischenFenstereinheitenUndBildschirmpixeln) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    auto knopf = Knoten(*inhalt, "Knopf", R::Schaltflaeche, Rect{10, 20, 30, 40});
    auto strich = Knoten(*inhalt, "Strich", R::Trennlinie, Rect{50, 50, 0, 10});
    test::UiaFenster f(inhalt, 1.5);
    plattform::w32::RECT aussen{};
    Win32::User32().GetWindowRect(f.Probe.H(), &aussen);
    plattform::w32::POINT c{};
    Win32::User32().ClientToScreen(f.Probe.H(), &c);
    // Places the client area's origin, not the frame, at screen position (100, 200): the
    // difference between c and the outer rectangle is the width of the frame, which is subtracted
    // first. The numbers below depend on this origin.
    Win32::User32().SetWindowPos(f.Probe.H(), 0, 100 - (c.x - aussen.left), 200 - (c.y - aussen.top), 0, 0,
                                 plattform::w32::SWP_NOSIZE | plattform::w32::SWP_NOZORDER);
    f.Aktiviere();

    UiaRect r{};
    ASSERT_EQ(f.Element(*knopf)->GetBoundingRectangle(&r), S_OK);
    // With scale 1.5 the button at (10, 20), sized 30 by 40, starts at 100 + 10 * 1.5 = 115 and
    // 200 + 20 * 1.5 = 230 and measures 45 by 60 pixels.
    EXPECT_EQ((std::vector<double>{r.left, r.top, r.width, r.height}), (std::vector<double>{115, 230, 45, 60}));
    // The way back: (115 - 100) / 1.5 = 10 and (230 - 200) / 1.5 = 20. A coordinate that is not a
    // number yields (-1, -1) instead of spreading through the calculation.
    const Point p = f.Bruecke->Einheiten(115, 230);
    EXPECT_EQ(p, (Point{10, 20}));
    EXPECT_EQ(f.Bruecke->Einheiten(std::nan(""), 0), (Point{-1, -1}));
    ASSERT_EQ(f.Element(*strich)->GetBoundingRectangle(&r), S_OK);
    // A node without width reports an entirely zero rectangle; its position of (50, 50) is dropped
    // as well.
    EXPECT_EQ((std::vector<double>{r.left, r.top, r.width, r.height}), (std::vector<double>{0, 0, 0, 0}));

    IRawElementProviderFragment* getroffen = nullptr;
    // Screen point (130, 250) is (20, 33.3) in window units, inside the button's 10 to 40 by 20 to
    // 60. The call returns a counted reference, hence the Release after the comparison.
    ASSERT_EQ(f.Bruecke->Wurzel()->ElementProviderFromPoint(130, 250, &getroffen), S_OK);
    EXPECT_EQ(getroffen, f.Element(*knopf)->Fragment());
    getroffen->Release();
    ASSERT_EQ(f.Bruecke->Wurzel()->ElementProviderFromPoint(5, 5, &getroffen), S_OK);
    EXPECT_EQ(getroffen, f.Bruecke->Wurzel()->Fragment());  // outside every child: the root
    getroffen->Release();
}

TEST(UiaBruecke, EntfernteKnotenMeldenSichBeimElternteilOderDerWurzel) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    auto ast = Knoten(*inhalt, "Ast", R::Gruppe);
    auto blatt = Knoten(*ast, "Blatt", R::Text);
    auto anderes = Knoten(*inhalt, "Anderes", R::Text);
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    // The ids are read while the nodes are still shown, because the events and the lookup further
    // down have to be matched after the nodes have left the tree.
    const auto blattId = test::IdVon(*blatt), anderesId = test::IdVon(*anderes);
    auto blattElement = f.Element(*blatt);  // handed out: reported on its parent
    t.Uia.Vergiss();

    blatt->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    anderes->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    f.Neu();
    std::vector<std::pair<IRawElementProviderSimple*, std::vector<std::int32_t>>> entfernt;
    for (const auto& e : t.Uia.Ereignisse())
        if (e.Art == "Struktur" && e.Nummer == StructureChangeType_ChildRemoved) entfernt.emplace_back(e.Quelle, e.Kennung);
    const auto wurzel = f.Bruecke->Wurzel()->Einfach();
    // The event was raised before this request, yet both carry the same pointer: the bridge keeps
    // one element per id and returns it again.
    const auto astElement = f.Element(*ast)->Einfach();
    EXPECT_EQ(entfernt.size(), 2u);
    EXPECT_TRUE(std::count(entfernt.begin(), entfernt.end(), std::pair{astElement, std::vector{3, blattId}}));
    EXPECT_TRUE(std::count(entfernt.begin(), entfernt.end(), std::pair{wurzel, std::vector{3, anderesId}}));
    // Just the leaf appears here. No element was ever requested for the other node, so there was
    // no provider to disconnect.
    EXPECT_EQ(t.Uia.Getrennt(), std::vector<IRawElementProviderSimple*>{blattElement->Einfach()});
    EXPECT_EQ(f.Bruecke->Element(blattId).Roh(), nullptr);

    // Nobody listening: no events, but the removed provider is still disconnected.
    auto astNeu = f.Element(*ast);
    t.Uia.Zuhoerer = false;
    t.Uia.Vergiss();
    ast->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    f.Neu();
    EXPECT_TRUE(t.Uia.Ereignisse().empty());
    EXPECT_EQ(t.Uia.Getrennt(), std::vector<IRawElementProviderSimple*>{astNeu->Einfach()});
}

TEST(UiaBruecke, EigenschaftenFokusUndAnsagenWerdenZuUiaEreignissen) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    auto feld = Knoten(*inhalt, "Feld", R::Eingabefeld);
    // Value and text support are set before the window opens, so the first snapshot already holds
    // the old value and the later change is seen as a difference.
    feld->WertText = "alt";
    feld->MitText = true;
    auto kennwort = Knoten(*inhalt, "Kennwort", R::Kennwortfeld);
    kennwort->WertText = "geheim";
    kennwort->Kennwort = true;
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    auto element = f.Element(*feld);
    auto kennwortElement = f.Element(*kennwort);
    t.Uia.Vergiss();

    feld->AutomationDaten().SetzeName("Neu");
    feld->WertText = "neu";
    kennwort->WertText = "anders";
    kennwort->AutomationDaten().SetzeName("K2");
    f.Neu();
    std::vector<std::pair<std::int32_t, std::u16string>> eigenschaften;
    std::vector<EVENTID> automation;
    for (const auto& e : t.Uia.Ereignisse()) {
        if (e.Art == "Eigenschaft" && e.Quelle == element->Einfach()) eigenschaften.emplace_back(e.Nummer, e.Neu.Text);
        if (e.Art == "Eigenschaft" && e.Quelle == kennwortElement->Einfach()) {
            EXPECT_NE(e.Nummer, UIA_ValueValuePropertyId);  // a password raises no value change
        }
        if (e.Art == "Automation" && e.Quelle == element->Einfach()) automation.push_back(e.Nummer);
        // The previous value is not supplied; every recorded event carries an empty variant in its
        // place.
        EXPECT_EQ(e.Alt.Art, VT_EMPTY);
    }
    // The vectors are compared in order, so the name must be reported before the value, and each
    // of them once.
    EXPECT_EQ(eigenschaften, (std::vector<std::pair<std::int32_t, std::u16string>>{
                                 {UIA_NamePropertyId, u"Neu"}, {UIA_ValueValuePropertyId, u"neu"}}));
    EXPECT_EQ(automation, std::vector<EVENTID>{UIA_Text_TextChangedEventId});

    // An announcement for an id without element goes to the root; a null text is sent empty.
    t.Uia.Vergiss();
    // This call goes straight to the bridge, while the next one is handed to the tree and followed
    // by Aktualisiere. The record must show them in that order, with Assertive mapped to
    // ImportantMostRecent and Polite to All.
    f.Bruecke->Ansage(-7, std::nullopt, AutomationLiveSetting::Assertive);
    f.Baum.NimmMeldung(feld.get(), "Gespeichert", AutomationLiveSetting::Polite);
    f.Baum.Aktualisiere();
    const auto e = t.Uia.Ereignisse();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].Art, "Meldung");
    EXPECT_EQ(e[0].Quelle, f.Bruecke->Wurzel()->Einfach());
    EXPECT_EQ(e[0].Anzeige, u"");
    EXPECT_EQ(e[0].Verarbeitung, NotificationProcessing_ImportantMostRecent);
    EXPECT_EQ(e[0].Taetigkeit, u"Orvane.UI.Ansage");
    EXPECT_EQ(e[1].Quelle, element->Einfach());
    EXPECT_EQ(e[1].Anzeige, u"Gespeichert");
    EXPECT_EQ(e[1].Verarbeitung, NotificationProcessing_All);
    // The strings made for the events must have been freed, and none of them freed wrongly.
    EXPECT_EQ(t.Uia.OffeneTexte(), 0);
    EXPECT_EQ(t.Uia.FalscheFreigaben(), 0);
}

TEST(UiaBruecke, EinUeberfuellterCacheBehaeltNurElementeDesStands) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    // Three groups shown in turn: a hidden group's children are never reported removed (their
    // parent is), so their elements stay cached until a cleaning finds them gone.
    std::vector<std::shared_ptr<test::Probe>> gruppen;
    // 21000 children in total, of which 7000 are visible at a time: groups 1 and 2 start out
    // collapsed.
    for (int g = 0; g < 3; ++g) {
        gruppen.push_back(Knoten(*inhalt, "G", R::Gruppe));
        for (int i = 0; i < 7000; ++i) Knoten(*gruppen.back(), "k", R::Text);
        if (g > 0) gruppen.back()->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    }
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    // Asks for the element of each child of group g, which is what fills the cache. The returned
    // references are dropped at once, so the cache alone decides what stays.
    const auto frage = [&](int g) {
        for (int i = 0; i < gruppen[static_cast<std::size_t>(g)]->VisualChildrenCount(); ++i)
            f.Bruecke->Element(test::IdVon(*gruppen[static_cast<std::size_t>(g)]->GetVisualChild(i)->AlsUIElement()));
    };
    frage(0);
    for (int g = 1; g < 3; ++g) {
        gruppen[static_cast<std::size_t>(g) - 1]->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
        gruppen[static_cast<std::size_t>(g)]->SetValue(Visual::VisibilityProperty(), Visibility::Visible);
        f.Neu();
        frage(g);
    }
    // The limit is the 7000 children of the visible group plus the root, the content and that
    // group. The 14000 children of the two hidden groups must be gone and, as the next check
    // demands, disconnected too.
    EXPECT_LE(f.Bruecke->Zwischengespeichert(), 7000u + 3u);
    EXPECT_GE(t.Uia.Getrennt().size(), 14000u);
    // Comes after the counts, since asking for an element may create one and change them.
    for (const auto& [id, k] : f.Baum.Stand()->Knoten()) EXPECT_TRUE(f.Bruecke->Element(id));
}

TEST(UiaBruecke, ReservierteWerteWerdenGemerktUndNachEinemFehlschlagNeuGeholt) {
    test::UiaTisch t;
    // Makes the next fetch fail once. The first call therefore returns null and the second fetches
    // again, which shows that a failure is not remembered.
    t.Uia.ReserviertScheitert = 1;
    EXPECT_EQ(UiaNativ::NichtUnterstuetzt(), nullptr);
    EXPECT_EQ(UiaNativ::NichtUnterstuetzt(), t.Uia.NichtUnterstuetzt());
    // Armed a second time: another fetch would return null now, so getting the value proves that
    // it came from memory.
    t.Uia.ReserviertScheitert = 1;
    EXPECT_EQ(UiaNativ::NichtUnterstuetzt(), t.Uia.NichtUnterstuetzt());  // kept
    VARIANT v = UiaNativ::Vorbehalten(UiaNativ::NichtUnterstuetzt());
    EXPECT_EQ(v.vt, VT_UNKNOWN);
    // The wrapped variant owns one reference of its own and Leere gives it back. A null value
    // becomes an empty variant rather than an object variant holding null.
    EXPECT_EQ(t.Uia.FremdeReferenzen(t.Uia.NichtUnterstuetzt()), 1);
    UiaNativ::Leere(v);
    EXPECT_EQ(t.Uia.FremdeReferenzen(t.Uia.NichtUnterstuetzt()), 0);
    EXPECT_EQ(UiaNativ::Vorbehalten(nullptr).vt, VT_EMPTY);

    // A failed array access destroys the array; a failed creation is out of memory.
    t.Uia.ZugriffScheitert = true;
    const std::int32_t werte[2] = {3, 4};
    EXPECT_THROW(UiaNativ::Fuelle(VT_I4, werte, 2), UiaFehler);
    EXPECT_EQ(t.Uia.OffeneFelder(), 0);
    t.Uia.ZugriffScheitert = false;
    t.Uia.FelderScheitern = true;
    try {
        UiaNativ::Fuelle(VT_I4, werte, 2);
        // Reached only if Fuelle returns without throwing, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const UiaFehler& e) {
        EXPECT_EQ(e.Ergebnis(), E_OUTOFMEMORY);
    }
}

// The native window answers WM_GETOBJECT through the bridge of the tree it was handed, lets go of
// it when the tree is taken back, and disconnects it when it closes.
TEST(UiaBruecke, DasFensterAntwortetUeberDieBrueckeSeinesBaums) {
    test::UiaTisch t;
    auto dispatcher = Dispatcher::Erzeuge();
    auto wurzel = std::make_shared<Fensterwurzel>(Inhalt());
    // No host lays out this root, so it is measured and arranged by hand before the tree is built
    // on it.
    wurzel->Measure(400, 300);
    wurzel->Arrange(0, 0, 400, 300);
    Barrierebaum baum{wurzel.get()};
    test::Fensterprobe p;
    const auto h = p.H();
    EXPECT_EQ(t.W32.Sende(h, plattform::w32::WM_GETOBJECT, 0, UiaRootObjectId), 0);  // no tree yet
    EXPECT_TRUE(t.Uia.Antworten().empty());

    p.F->SetzeBarriere(&baum);
    EXPECT_NE(t.W32.Sende(h, plattform::w32::WM_GETOBJECT, 3, UiaRootObjectId), 0);
    ASSERT_EQ(t.Uia.Antworten().size(), 1u);
    EXPECT_EQ(t.Uia.Antworten()[0].Fenster, h);
    EXPECT_EQ(t.Uia.Gehalten(h), 1);
    EXPECT_EQ(baum.Aktiv(), 1);

    // Taking the tree back must release the held reference at once, and the window answers 0
    // again, as it did before it had a tree.
    p.F->SetzeBarriere(nullptr);
    EXPECT_EQ(t.Uia.Gehalten(h), 0);
    EXPECT_EQ(t.W32.Sende(h, plattform::w32::WM_GETOBJECT, 0, UiaRootObjectId), 0);

    p.F->SetzeBarriere(&baum);
    EXPECT_NE(t.W32.Sende(h, plattform::w32::WM_GETOBJECT, 0, UiaRootObjectId), 0);
    EXPECT_EQ(t.Uia.Gehalten(h), 1);
    // The copy in h is needed here: after closing, Griff() is 0, but the record is still looked up
    // under the old handle.
    t.W32.Sende(h, plattform::w32::WM_CLOSE);
    EXPECT_EQ(p.F->Griff(), 0);
    EXPECT_EQ(t.Uia.Gehalten(h), 0);
    baum.Deaktiviere();
    dispatcher->Dispose();
}

}  // namespace
}  // namespace orvane::ui
