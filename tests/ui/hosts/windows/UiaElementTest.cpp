/*
 * Checks the provider objects that UI Automation calls: how a node's fields become property
 * values, how actions reach the tree or are refused, and how navigation, grids and lookups behave
 * once a node is gone. An element answers from the tree's latest snapshot, so tests change a node,
 * call Neu and then ask. Actions run directly on the UI thread but are queued from other threads
 * until the dispatcher is worked off. The last test has four threads ask while the tree keeps
 * changing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/ui/hosts/windows/Uiahilfen.h"
#include "ui/barriere/BarriereMuster.h"
#include "ui/hosts/windows/UiaFehler.h"
#include "ui/hosts/windows/UiaUebersetzung.h"

namespace orvane::ui {
namespace {

using namespace plattform::uia;
using R = AutomationRolle;
using test::Inhalt;
using test::Knoten;

// The elements a SAFEARRAY of providers holds; the array is destroyed.
std::vector<IUnknown*> Elemente(test::UiaTisch& t, SAFEARRAY* feld) {
    // The pointers are copied without taking references, and destroying the array releases its
    // own. The result serves for counting and comparing, and may be dereferenced only while
    // something else keeps the objects alive.
    std::vector<IUnknown*> v;
    auto** daten = static_cast<IUnknown**>(feld->pvData);
    v.assign(daten, daten + feld->rgsabound[0].cElements);
    t.Uia.SafeArrayDestroy(feld);
    return v;
}

TEST(UiaUebersetzung, KnotenfelderWerdenZuEigenschaften) {
    test::UiaTisch t;  // texts are BSTRs from OLE Automation
    const auto wert = [&](const BarriereKnoten& k, PROPERTYID id, Rect bezug = {0, 0, 100, 100}) {
        // Lies copies the content out of the variant before it is cleared, so the result outlives
        // the BSTR and the final check for open texts can reach 0.
        VARIANT v = UiaUebersetzung::Wert(k, id, false, bezug);
        auto w = t.Uia.Lies(v);
        t.Uia.VariantClear(&v);
        return w;
    };
    BarriereKnoten k;
    k.Id = 42;
    k.Rolle = R::Datumsfeld;
    EXPECT_EQ(wert(k, UIA_AutomationIdPropertyId).Text, u"k42");
    EXPECT_EQ(wert(k, UIA_ClassNamePropertyId).Text, u"Orvane.UI.Datumsfeld");
    EXPECT_EQ(wert(k, UIA_ControlTypePropertyId).Ganz, UIA_GroupControlTypeId);
    // A date field counts as a group until it can expand; with the ExpandCollapse pattern the same
    // role is reported as a combo box.
    k.Muster = BarriereMuster::ExpandCollapse;
    EXPECT_EQ(wert(k, UIA_ControlTypePropertyId).Ganz, UIA_ComboBoxControlTypeId);
    // What the node does not provide comes back as an empty variant instead of an error, and so
    // does an id the translation does not know.
    EXPECT_EQ(wert(k, UIA_HelpTextPropertyId).Art, VT_EMPTY);
    EXPECT_EQ(wert(k, UIA_IsDialogPropertyId).Art, VT_EMPTY);
    EXPECT_EQ(wert(k, UIA_LevelPropertyId).Art, VT_EMPTY);
    EXPECT_EQ(wert(k, 30999).Art, VT_EMPTY);
    BarriereKnoten fremd;
    // A number cast into the role type has no control type of its own and falls back to the custom
    // type.
    fremd.Rolle = static_cast<R>(44);
    EXPECT_EQ(UiaUebersetzung::Steuerelementart(fremd), UIA_CustomControlTypeId);

    struct Fall {
        Rect Ort;
        bool Aussen;
    };
    // Against the area 100 by 100, the first rectangle still overlaps by 10 by 10 and counts as
    // visible. The second only touches the right edge at x = 100, and the third lies inside but
    // has no width; both count as offscreen.
    for (const Fall& f : {Fall{{90, 90, 20, 20}, false}, Fall{{100, 0, 10, 10}, true}, Fall{{5, 5, 0, 10}, true}}) {
        k.Rechteck = f.Ort;
        EXPECT_EQ(wert(k, UIA_IsOffscreenPropertyId).Wahr, f.Aussen) << f.Ort.X;
    }
    k.Rolle = R::Teiler;
    // The orientation follows from the shape: 4 by 100 is vertical (2), 100 by 4 is horizontal
    // (1), and an empty rectangle has none (0).
    for (const auto& [ort, ausrichtung] : {std::pair{Rect{0, 0, 4, 100}, 2}, {Rect{0, 0, 100, 4}, 1}, {Rect{}, 0}}) {
        k.Rechteck = ort;
        EXPECT_EQ(wert(k, UIA_OrientationPropertyId).Ganz, ausrichtung);
    }
    EXPECT_FALSE(wert(k, UIA_IsContentElementPropertyId).Wahr);
    EXPECT_EQ(UiaUebersetzung::Muster(UIA_TransformPatternId), BarriereMuster::Transform);
    EXPECT_EQ(UiaUebersetzung::Muster(10009), 0);  // the window pattern is not offered
    EXPECT_EQ(t.Uia.OffeneTexte(), 0);
}

TEST(UiaElement, AktionenLaufenUeberDenBaumUndAbweisungenSindFehler) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    auto regler = Knoten(*inhalt, "Regler", R::Schieberegler);
    regler->Bereichsdaten = BarriereBereich{.Wert = 10, .Minimum = 0, .Maximum = 100};
    auto knopf = Knoten(*inhalt, "Knopf", R::Schaltflaeche);
    int ausgeloest = 0;
    // Counts the runs by reference, so the test can tell an action that was queued from one that
    // was carried out.
    knopf->AutomationDaten().Ausfuehren = [&](AutomationAktionen) { ++ausgeloest; };
    knopf->AutomationDaten().SetzeAktionen(AutomationAktionen::Ausloesen);
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    auto r = f.Element(*regler);
    auto k = f.Element(*knopf);

    // 200 lies above the maximum of 100. The call is rejected before the node sees it: its list of
    // calls holds only the later 50.
    EXPECT_EQ(r->SetValue(200.0), E_INVALIDARG);
    EXPECT_EQ(UiaFehler::Letzte(), "Erlaubt ist 0 bis 100.");
    EXPECT_EQ(r->SetValue(std::nan("")), E_INVALIDARG);
    EXPECT_EQ(r->SetValue(50.0), S_OK);  // UI thread: at once
    EXPECT_EQ(regler->Aufrufe, std::vector<std::string>{"Bereich 50"});
    // Two patterns the slider does not offer. Such a call is an invalid operation, not a missing
    // element.
    EXPECT_EQ(r->Invoke(), COR_E_INVALIDOPERATION);
    EXPECT_EQ(UiaFehler::Letzte(), "Das Element bietet dieses Muster nicht an.");
    EXPECT_EQ(r->Resize(1, 1), COR_E_INVALIDOPERATION);

    // From UI Automation's thread the action is queued and succeeds at once.
    HRESULT hr = E_FAIL;
    // Joining first makes hr readable here without a race. S_OK means accepted, not done: the
    // counter stays 0 until the dispatcher is worked off.
    std::thread([&] { hr = k->Invoke(); }).join();
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(ausgeloest, 0);
    f.Wurzel->Dispatcher_()->Abarbeiten();
    EXPECT_EQ(ausgeloest, 1);

    // Refused by the tree: a disabled node, a node gone since.
    knopf->Eingeschaltet = false;
    knopf->AktualisiereIsEnabled();
    f.Neu();
    std::thread([&] { hr = k->Invoke(); }).join();
    EXPECT_EQ(hr, S_OK);  // still offered and queued; the tree decides on the UI thread
    regler->Eingeschaltet = false;
    regler->AktualisiereIsEnabled();
    // The range is missing only while Neu takes the snapshot and is put back afterwards. Refusing
    // SetValue(5.0) thus shows that the offer is judged by the snapshot, not by the live node.
    regler->Bereichsdaten.reset();
    f.Neu();
    regler->Bereichsdaten = BarriereBereich{.Wert = 10, .Minimum = 0, .Maximum = 100};
    EXPECT_EQ(r->SetValue(5.0), COR_E_INVALIDOPERATION);  // the snapshot no longer offers it
    knopf->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    f.Neu();
    // Once the node has left the snapshot the call fails at the element itself, before anything is
    // queued.
    EXPECT_EQ(k->Invoke(), UIA_E_ELEMENTNOTAVAILABLE);
    EXPECT_EQ(k->SetFocus(), UIA_E_ELEMENTNOTAVAILABLE);
    // Works off what the second thread's Invoke may have left queued while the locals its handler
    // refers to still exist.
    f.Wurzel->Dispatcher_()->Abarbeiten();
}

// Separates two kinds of refusal: a disabled node gives UIA_E_ELEMENTNOTENABLED, while an enabled
// one that will not take the focus gives COR_E_INVALIDOPERATION.
TEST(UiaElement, EinDeaktivierterKnotenLehntDieAktionAbStattErfolgZuMelden) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    auto feld = Knoten(*inhalt, "Feld", R::Eingabefeld);
    feld->WertText = "a";
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    auto e = f.Element(*feld);
    // The value provider refuses on the UI thread: the tree reports false.
    feld->Eingeschaltet = false;
    feld->AktualisiereIsEnabled();
    f.Neu();
    // Must come after Neu: the snapshot still offers the value pattern, so the call gets past that
    // check and is refused by the tree.
    feld->WertText.reset();  // the pattern is gone before the action runs
    EXPECT_EQ(e->SetValue(u"b"), UIA_E_ELEMENTNOTENABLED);
    EXPECT_EQ(UiaFehler::Letzte(), "Das Element ist nicht aktiv.");
    // Enabled, but the element takes no focus: refused, not reported as done.
    feld->Eingeschaltet = true;
    feld->AktualisiereIsEnabled();
    f.Neu();
    EXPECT_EQ(e->SetFocus(), COR_E_INVALIDOPERATION);
}

TEST(UiaElement, NavigationUndVerschwundeneKnoten) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    auto a = Knoten(*inhalt, "A", R::Text);
    auto b = Knoten(*inhalt, "B", R::Text);
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    auto ea = f.Element(*a);
    auto eb = f.Element(*b);
    // Returns the neighbour with its reference already released, so the pointer is good for
    // comparing with elements the test holds, not for further calls.
    const auto gehe = [](UiaElement& e, std::int32_t richtung) {
        IRawElementProviderFragment* z = nullptr;
        EXPECT_EQ(e.Navigate(richtung, &z), S_OK);
        if (z != nullptr) z->Release();
        return z;
    };
    auto gruppe = f.Element(*inhalt);
    EXPECT_EQ(gehe(*gruppe, NavigateDirection_FirstChild), ea->Fragment());
    EXPECT_EQ(gehe(*gruppe, NavigateDirection_LastChild), eb->Fragment());
    EXPECT_EQ(gehe(*ea, NavigateDirection_NextSibling), eb->Fragment());
    EXPECT_EQ(gehe(*eb, NavigateDirection_NextSibling), nullptr);
    EXPECT_EQ(gehe(*eb, NavigateDirection_Parent), gruppe->Fragment());
    // The root has no parent to offer, and 9 is no known direction. Both give S_OK with null, not
    // an error.
    EXPECT_EQ(gehe(*f.Bruecke->Wurzel(), NavigateDirection_Parent), nullptr);
    EXPECT_EQ(gehe(*ea, 9), nullptr);

    a->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    f.Neu();
    std::int32_t i = 0;
    VARIANT v{};
    UiaRect r{};
    IUnknown* u = nullptr;
    IRawElementProviderFragment* z = nullptr;
    // From here on, calls that need the node fail with the same code. Options, runtime id and
    // fragment root need only the element itself and keep working after the node is gone.
    EXPECT_EQ(ea->GetPropertyValue(UIA_NamePropertyId, &v), UIA_E_ELEMENTNOTAVAILABLE);
    EXPECT_EQ(ea->GetPatternProvider(UIA_InvokePatternId, &u), UIA_E_ELEMENTNOTAVAILABLE);
    EXPECT_EQ(ea->Navigate(NavigateDirection_Parent, &z), UIA_E_ELEMENTNOTAVAILABLE);
    EXPECT_EQ(ea->GetBoundingRectangle(&r), UIA_E_ELEMENTNOTAVAILABLE);
    EXPECT_EQ(ea->GetToggleState(&i), UIA_E_ELEMENTNOTAVAILABLE);
    EXPECT_EQ(UiaFehler::Letzte(), "Das Element besteht nicht mehr.");
    EXPECT_EQ(ea->GetProviderOptions(&i), S_OK);
    EXPECT_EQ(ea->GetPatternProvider(12345, &u), S_OK);  // unknown pattern: no look at the node
    EXPECT_EQ(u, nullptr);
    SAFEARRAY* kennung = nullptr;
    ASSERT_EQ(ea->GetRuntimeId(&kennung), S_OK);
    EXPECT_EQ(static_cast<std::int32_t*>(kennung->pvData)[1], ea->Id());
    t.Uia.SafeArrayDestroy(kennung);
    IRawElementProviderFragmentRoot* w = nullptr;
    ASSERT_EQ(ea->GetFragmentRoot(&w), S_OK);
    EXPECT_EQ(w, static_cast<IRawElementProviderFragmentRoot*>(f.Bruecke->Wurzel().Roh()));
    w->Release();
    // B's cached position names another id now: found again by search.
    EXPECT_EQ(gehe(*eb, NavigateDirection_PreviousSibling), nullptr);
    IRawElementProviderSimple* host = nullptr;
    ASSERT_EQ(f.Bruecke->Wurzel()->GetHostRawElementProvider(&host), S_OK);
    EXPECT_EQ(host, t.Uia.Host());
    host->Release();
    // A failure of the system call is passed on with its own code instead of being replaced.
    t.Uia.HostScheitert = E_FAIL;
    EXPECT_EQ(f.Bruecke->Wurzel()->GetHostRawElementProvider(&host), E_FAIL);
    EXPECT_EQ(t.Uia.OffeneFelder(), 0);
}

TEST(UiaElement, GitterUndAuswahl) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    auto gitter = Knoten(*inhalt, "Gitter", R::Tabelle);
    // Two rows and no columns. The missing column count is treated as one, so column 0 is valid
    // and column 1 is out of range.
    gitter->Gitterform = std::pair{2, 0};
    auto zelle = Knoten(*gitter, "Z", R::Tabellenzelle);
    zelle->Zelle = std::pair{1, 0};
    zelle->Gitterelement = gitter.get();
    zelle->Waehlbar = true;
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    // The cell refers to its grid through the grid's peer, which did not exist yet when the first
    // snapshot read the cell.
    f.Neu();  // the cell's grid has a peer now
    auto g = f.Element(*gitter);
    IRawElementProviderSimple* e = nullptr;
    EXPECT_EQ(g->GetItem(-1, 0, &e), E_INVALIDARG);
    EXPECT_EQ(UiaFehler::Letzte(), "Zeile oder Spalte ausserhalb des Gitters.");
    EXPECT_EQ(g->GetItem(0, 1, &e), E_INVALIDARG);
    ASSERT_EQ(g->GetItem(1, 0, &e), S_OK);  // no columns: column 0 still counts
    EXPECT_EQ(e, f.Element(*zelle)->Einfach());
    e->Release();
    // Inside the grid but without a cell: success with null, in contrast to the error for a
    // position outside.
    ASSERT_EQ(g->GetItem(0, 0, &e), S_OK);
    EXPECT_EQ(e, nullptr);
    IRawElementProviderSimple* behaelter = nullptr;
    ASSERT_EQ(f.Element(*zelle)->GetContainingGrid(&behaelter), S_OK);
    EXPECT_EQ(behaelter, g->Einfach());
    behaelter->Release();
    EXPECT_EQ(f.Element(*zelle)->Select(), S_OK);
    EXPECT_EQ(zelle->Aufrufe, std::vector<std::string>{"Auswahl"});
    SAFEARRAY* koepfe = nullptr;
    // A grid without headers still delivers an array, an empty one; Elemente would dereference
    // null otherwise.
    EXPECT_EQ(g->GetRowHeaders(&koepfe), S_OK);
    EXPECT_TRUE(Elemente(t, koepfe).empty());
}

TEST(UiaElement, VierFaedenFragenWaehrendDerUiFadenDenBaumAendert) {
    test::UiaTisch t;
    auto inhalt = Inhalt();
    std::vector<std::shared_ptr<test::Probe>> knoten;
    for (int i = 0; i < 50; ++i) knoten.push_back(Knoten(*inhalt, "n" + std::to_string(i), R::Text));
    test::UiaFenster f(inhalt);
    f.Aktiviere();
    std::atomic<bool> fertig{false};
    std::atomic<int> fragen{0};
    std::vector<std::thread> faeden;
    for (int n = 0; n < 4; ++n)
        faeden.emplace_back([&] {
            while (!fertig.load()) {
                auto w = f.Bruecke->Wurzel();
                if (!w) continue;
                IRawElementProviderFragment* gruppe = nullptr;
                // A node may disappear between two calls, so a failure or a null result is
                // expected here and simply starts the next attempt.
                if (w->Navigate(NavigateDirection_FirstChild, &gruppe) != S_OK || gruppe == nullptr) continue;
                IRawElementProviderFragment* z = nullptr;
                const HRESULT hr = gruppe->Navigate(NavigateDirection_FirstChild, &z);
                gruppe->Release();
                if (hr == S_OK && z != nullptr) {
                    IRawElementProviderFragment* weiter = nullptr;
                    // The next sibling's reference is taken before the current one is released and
                    // then becomes the current one. The walk ends at the last sibling or at a
                    // vanished node, and the one reference left in z is released after the loop.
                    while (z->Navigate(NavigateDirection_NextSibling, &weiter) == S_OK && weiter != nullptr) {
                        VARIANT v{};
                        if (static_cast<UiaElement*>(weiter)->GetPropertyValue(UIA_NamePropertyId, &v) == S_OK)
                            t.Uia.VariantClear(&v);
                        z->Release();
                        z = weiter;
                        ++fragen;
                    }
                    z->Release();
                }
                IRawElementProviderFragment* p = nullptr;
                if (w->ElementProviderFromPoint(5, 5, &p) == S_OK && p != nullptr) p->Release();
            }
        });
    // At least 40 changes, and on until the clients have asked while it changes (bounded).
    for (int runde = 0; runde < 40 || (fragen.load() < 100 && runde < 20000); ++runde) {
        // Hides every third node and shifts the pattern by one each round: round 0 hides 0, 3, 6
        // and so on, round 1 hides 2, 5, 8. Siblings thus keep vanishing, returning and changing
        // position under the asking threads.
        for (std::size_t i = 0; i < knoten.size(); ++i)
            knoten[i]->SetValue(Visual::VisibilityProperty(),
                                (i + static_cast<std::size_t>(runde)) % 3 == 0 ? Visibility::Collapsed : Visibility::Visible);
        f.Neu();
    }
    fertig = true;
    // The threads use locals by reference and must end before these go away. Open texts can be
    // counted only afterwards, as a running thread may still hold a name.
    for (auto& th : faeden) th.join();
    EXPECT_GT(fragen.load(), 0);
    EXPECT_EQ(t.Uia.OffeneTexte(), 0);
}

}  // namespace
}  // namespace orvane::ui
