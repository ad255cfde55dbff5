// The gallery as a screen reader sees it: every control is one node of the accessibility tree
// with a role and a name (a name the page gives is kept), and the slider's range, the calendar's
// grid and the date field's value and drop-down are read through their patterns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/theme/Vollgalerie.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/AutomationPeer.h"
#include "ui/barriere/BarriereMuster.h"
#include "ui/barriere/BarriereStand.h"
#include "ui/barriere/Barrierebaum.h"
#include "ui/elemente/Fensterwurzel.h"

namespace orvane::ui {
namespace {

using R = AutomationRolle;
namespace Mu = BarriereMuster;

// The controls of the page: the columns' children, and the items of the rows inside them.
std::vector<Control*> steuerelemente(Panel& seite) {
    std::vector<Control*> alle;
    for (int i = 0; i < seite.Children().Count(); ++i) {
        auto* spalte = dynamic_cast<Panel*>(seite.Children().Item(i));
        if (spalte == nullptr) continue;
        for (int j = 0; j < spalte->Children().Count(); ++j) {
            UIElement* e = spalte->Children().Item(j);
            if (auto* c = dynamic_cast<Control*>(e)) alle.push_back(c);
            if (auto* reihe = dynamic_cast<StackPanel*>(e))
                for (int k = 0; k < reihe->Children().Count(); ++k)
                    if (auto* c = dynamic_cast<Control*>(reihe->Children().Item(k))) alle.push_back(c);
        }
    }
    return alle;
}

template <class T>
T* erstes(const std::vector<Control*>& alle) {
    for (Control* c : alle)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

const BarriereKnoten* knoten(const BarriereStand& stand, const UIElement& e) {
    const auto& peer = e.GecachterPeer();
    return peer ? stand.Finde(peer->Id()) : nullptr;
}

// The first node below `k` (depth first) with the role.
const BarriereKnoten* unter(const BarriereStand& stand, const BarriereKnoten& k, R rolle) {
    for (auto id : k.Kinder) {
        const auto* kind = stand.Finde(id);
        if (kind == nullptr) continue;
        if (kind->Rolle == rolle) return kind;
        if (const auto* tiefer = unter(stand, *kind, rolle)) return tiefer;
    }
    return nullptr;
}

TEST(BarriereGalerieTest, JedesSteuerelementEinKnoten) {
    test::Vollgalerie v;
    auto& seite = v.Seite;
    v.G.Zeichne();
    const auto alle = steuerelemente(*seite);
    ASSERT_GT(alle.size(), 30u);
    // What a page names because it shows no text of its own; the date field and the calendar keep
    // the names given to them.
    int n = 0;
    for (Control* c : alle)
        if (c->AutomationDaten().Name().empty()) c->AutomationDaten().SetzeName("Feld " + std::to_string(++n));
    erstes<DatePicker>(alle)->AutomationDaten().SetzeName("Termin");
    erstes<Calendar>(alle)->AutomationDaten().SetzeName("Kalender Januar");

    Visual* oben = seite.get();
    while (oben->VisualParent() != nullptr) oben = oben->VisualParent();
    auto* wurzel = dynamic_cast<Fensterwurzel*>(oben);
    ASSERT_NE(wurzel, nullptr);
    Barrierebaum baum(wurzel);
    baum.Aktiviere();
    baum.MarkiereNeuaufbau();
    baum.Aktualisiere();
    const auto stand = baum.Stand();
    ASSERT_NE(stand, nullptr);

    for (Control* c : alle) {
        const std::string typ(c->TypVon().KurzName);
        const auto* k = knoten(*stand, *c);
        EXPECT_NE(k, nullptr) << typ << " hat keinen Knoten";
        if (k == nullptr) continue;
        EXPECT_NE(k->Rolle, R::Keine) << typ;
        EXPECT_FALSE(k->Name.empty()) << typ;
    }

    auto* regler = erstes<Slider>(alle);
    const auto* r = knoten(*stand, *regler);
    EXPECT_EQ(r->Rolle, R::Schieberegler);
    EXPECT_TRUE(r->Muster & Mu::RangeValue);
    EXPECT_EQ(r->Bereich.Wert, 40);
    EXPECT_EQ(r->Bereich.Minimum, 0);
    EXPECT_EQ(r->Bereich.Maximum, 100);
    EXPECT_TRUE(r->Kinder.empty()) << "die Knöpfe der Schiene sind eigene Knoten";

    const auto* kalender = knoten(*stand, *erstes<Calendar>(alle));
    EXPECT_EQ(kalender->Rolle, R::Kalender);
    EXPECT_EQ(kalender->Name, "Kalender Januar");
    EXPECT_TRUE(kalender->Muster & Mu::Selection);
    ASSERT_EQ(kalender->Auswahl.size(), 1u);
    const auto* gitter = unter(*stand, *kalender, R::Tabelle);
    ASSERT_NE(gitter, nullptr);
    EXPECT_TRUE(gitter->Muster & Mu::Grid);
    EXPECT_EQ(gitter->Zeilen, 6);
    EXPECT_EQ(gitter->Spalten, 7);

    const auto* datum = knoten(*stand, *erstes<DatePicker>(alle));
    EXPECT_EQ(datum->Rolle, R::Datumsfeld);
    EXPECT_EQ(datum->Name, "Termin");
    EXPECT_EQ(datum->Wert, "15.01.2025");
    EXPECT_TRUE(datum->Muster & Mu::Value);
    EXPECT_TRUE(datum->Muster & Mu::ExpandCollapse);
    EXPECT_EQ(datum->Klappzustand, ExpandCollapseState::Collapsed);

    const auto* reiter = knoten(*stand, *erstes<TabItem>(alle));
    EXPECT_EQ(reiter->Rolle, R::Registerkarte);
    EXPECT_EQ(reiter->Name, "Allgemein");
    EXPECT_TRUE(reiter->Muster & Mu::SelectionItem);
    EXPECT_TRUE(reiter->Zustand & static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt));

    EXPECT_EQ(knoten(*stand, *erstes<Menu>(alle))->Rolle, R::Menueleiste);
    baum.Deaktiviere();
}

}  // namespace
}  // namespace orvane::ui
