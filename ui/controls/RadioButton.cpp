/*
 * Implements group exclusivity, tab stops and arrow keys by walking the element tree with
 * visitors; no member list is stored, so each walk finds the group as it is at that moment. When a
 * button becomes checked, OnIsCheckedChanged unchecks the rest, passes the value to the group's
 * container and then recomputes the tab stops. Renaming, removal and an arrange under a different
 * root recompute them too, because they change who belongs to a group. Steps that may run foreign
 * change handlers go through an error collector, so one failure does not leave the others undone.
 */
#include "ui/controls/RadioButton.h"

#include "ui/barriere/RadioButtonAutomationPeer.h"
#include <exception>
#include <vector>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Baumlauf.h"
#include "ui/controls/RadioButtonGroup.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/eingabe/Schreibrichtung.h"

namespace orvane::ui {

namespace {

Visual* Oberster(Visual* v) {
    // An element without a parent is its own root. In a tree deeper than the limit the walk ends
    // at an ancestor below the real root.
    for (int n = 0; n < Visual::Tiefengrenze && v->VisualParent() != nullptr; ++n) v = v->VisualParent();
    return v;
}

// Visible itself and through its ancestors, within 1024 levels.
bool Sichtbar(const Visual* v) {
    for (int n = 0; v != nullptr && n <= Visual::Tiefengrenze; v = v->VisualParent(), ++n)
        if (v->Visibility() != Visibility::Visible) return false;
    return true;
}

// Tab stops of one group: a checked member alone, or all while none is checked.
template <class Walk>
void SetzeHalte(Walk&& walk) {
    // The group is walked twice, since no member's state can be decided before it is known whether
    // any is checked. With B checked among A, B and C only B becomes a stop; with none checked all
    // three do. An undetermined check state counts as not checked.
    bool angekreuzt = false;
    walk([&](RadioButton& b) {
        angekreuzt = b.IsChecked() == true;
        return !angekreuzt;
    });
    struct HaltSetzer {
        bool Angekreuzt;
        bool operator()(RadioButton& b) const {
            b.SetValue(UIElement::IsTabStopProperty(), !Angekreuzt || b.IsChecked() == true, Vorrang::Theme);
            return true;
        }
    };
    walk(HaltSetzer{angekreuzt});
}

// Unchecks every other member for as long as Knopf itself stays checked. A change handler run by
// an uncheck may choose a different button; the walk then ends, so it does not clear that newer
// choice.
struct Entkreuzer {
    RadioButton* Knopf;
    EingabeVerwaltung::Fehler* Fehler;
    bool operator()(RadioButton& b) const {
        if (Knopf->IsChecked() != true) return false;
        if (&b != Knopf && b.IsChecked() == true) {
            Fehler->Versuche([&] { b.SetzeIsChecked(false); });
        }
        return true;
    }
};

// Gathers all arrow key targets in one pass. For A, B, C, D with the focus on C it finds Erster A,
// Letzter D, Vorheriger B and Naechster D. The focused button is never a candidate, so a group of
// one leaves all four null.
struct PfeilSucher {
    RadioButton* Fokussiert;
    bool Gesehen = false;
    RadioButton* Erster = nullptr;
    RadioButton* Letzter = nullptr;
    RadioButton* Vorheriger = nullptr;
    RadioButton* Naechster = nullptr;
    bool operator()(RadioButton& b) {
        if (&b == Fokussiert) {
            Gesehen = true;
            return true;
        }
        if (!b.IsEnabled() || !b.Focusable() || !Sichtbar(&b)) return true;
        if (Erster == nullptr) Erster = &b;
        Letzter = &b;
        if (!Gesehen) Vorheriger = &b;
        else if (Naechster == nullptr) Naechster = &b;
        return true;
    }
};

bool& Eingerichtet() {
    static bool an = false;
    return an;
}

}  // namespace

struct RadioButton::Handler {
    static void Registriere() {
        EventManager::RegisterClassHandler(&RadioButton::Klasse(), UIElement::KeyDownEvent(),
                                           MacheHandler<KeyEventArgs>([](OrvaneObject* s, KeyEventArgs& e) {
                                               static_cast<RadioButton*>(s)->Pfeil(e);
                                           }));
        auto& haken = UIElement::NachEntfernen();
        // The hook holds a single function, so the earlier one is captured by copy before being
        // replaced and is called first. Dropping it would silence whoever had installed it.
        haken = [vorher = haken](Visual& entfernt, Visual& eltern) {
            EingabeVerwaltung::Fehler fehler;
            if (vorher) fehler.Versuche([&] { vorher(entfernt, eltern); });
            fehler.Versuche([&] { RadioButton::NachEntfernen(entfernt, eltern); });
            fehler.Wirf();
        };
    }
};

RadioButton::RadioButton() {
    static const bool einmal = [] {
        GroupNameProperty();
        ValueProperty();
        RadioButtonGroup::GroupNameProperty();
        RadioButtonGroup::SelectedValueProperty();
        Handler::Registriere();
        Eingerichtet() = true;
        return true;
    }();
    (void)einmal;
    AutomationDaten().SetzeRolle(AutomationRolle::Optionsfeld);
}

const OrvanePropertyVon<std::string>* RadioButton::GroupNameProperty() {
    static const auto* p = OrvanePropertyVon<std::string>::Register<RadioButton>(
        "GroupName", {.Geaendert = [](OrvaneObject& o, const std::string& alt, const std::string&) {
            static_cast<RadioButton&>(o).NameGeaendert(alt);
        }});
    return p;
}

const OrvanePropertyVon<Inhalt>* RadioButton::ValueProperty() {
    static const auto* p = OrvanePropertyVon<Inhalt>::Register<RadioButton>("Value");
    return p;
}

std::string RadioButton::WirksamerName() const {
    std::string name = GroupName();
    return name.empty() ? RadioButtonGroup::GetGroupName(this) : name;
}

void RadioButton::DurchlaufeGruppe(RadioButton& knopf, const Besucher& besucher) {
    // The effective name decides the scope: a named group is searched through the whole tree, an
    // unnamed one among the children of the parent, and a button with neither name nor parent is
    // visited alone.
    const std::string name = knopf.WirksamerName();
    if (!name.empty()) Durchlaufe(&knopf, name, besucher);
    else if (Visual* eltern = knopf.VisualParent()) Durchlaufe(eltern, "", besucher);
    else besucher(knopf);
}

void RadioButton::Durchlaufe(Visual* start, const std::string& name, const Besucher& besucher) {
    if (start == nullptr) return;
    if (name.empty()) {
        // A snapshot: a visitor's change handlers may add or remove children meanwhile.
        struct Stand {
            KinderStand S;
            // Giving the snapshot back in the destructor covers the early end of the walk and a
            // throwing visitor as well.
            ~Stand() { Visual::GibKinderStand(S); }
        } stand{start->NimmKinderStand()};
        for (int i = 0; i < stand.S.Anzahl; ++i) {
            auto* b = dynamic_cast<RadioButton*>(Visual::KindAus(stand.S, i));
            // Only direct children are looked at, and those with an effective name are left out
            // because they belong to a named group.
            if (b != nullptr && b->WirksamerName().empty() && !besucher(*b)) break;
        }
        return;
    }
    Baumlauf::Tiefe(Oberster(start), [&](Visual& v) {
        auto* b = dynamic_cast<RadioButton*>(&v);
        // True continues the walk, so elements outside the group are passed over and only the
        // visitor can end it.
        return b == nullptr || b->WirksamerName() != name || besucher(*b);
    });
}

void RadioButton::AktualisiereTabHalte(RadioButton& knopf) {
    SetzeHalte([&](const Besucher& b) { DurchlaufeGruppe(knopf, b); });
}

void RadioButton::AktualisiereGruppe(Visual* start, const std::string& name) {
    if (start == nullptr) return;
    SetzeHalte([&](const Besucher& b) { Durchlaufe(start, name, b); });
}

void RadioButton::OnIsCheckedChanged(std::optional<bool> neu) {
    // Every step runs; the first failure comes out at the end.
    EingabeVerwaltung::Fehler fehler;
    // The others are unchecked before the container hears of the new value, so its handlers meet a
    // group already settled. The tab stops come last because they depend on the final check
    // states. Unchecking a member re-enters this method with false, which skips this block and
    // therefore does not recurse through the group.
    if (neu == true) {
        fehler.Versuche([&] { LeereGruppe(); });
        fehler.Versuche([&] { RadioButtonGroup::Angekreuzt(*this); });
    }
    fehler.Versuche([&] { AktualisiereTabHalte(*this); });
    fehler.Wirf();
}

void RadioButton::LeereGruppe() {
    EingabeVerwaltung::Fehler fehler;
    DurchlaufeGruppe(*this, Entkreuzer{this, &fehler});
    fehler.Wirf();
}

void RadioButton::NameGeaendert(const std::string& alt) {
    // The group left behind may have lost its checked member. If A was checked in "x" and moves to
    // "y", the walk over "x" finds none checked and makes its remaining buttons tab stops again.
    if (!alt.empty()) AktualisiereGruppe(this, alt);
    else AktualisiereGruppe(VisualParent(), "");
    AktualisiereTabHalte(*this);
}

Groesse RadioButton::ArrangeOverride(double width, double height) {
    const Groesse g = ToggleButton::ArrangeOverride(width, height);
    // A different root means the button was placed in another tree, where its named group may have
    // other members. While the root is unchanged, an arrange costs only the climb to it and no
    // group walk.
    if (Visual* oben = Oberster(this); oben != oberster_) {
        oberster_ = oben;
        AktualisiereTabHalte(*this);
    }
    return g;
}

void RadioButton::NachEntfernen(Visual& entfernt, Visual& eltern) {
    if (!Eingerichtet()) return;
    Baumlauf::Tiefe(&entfernt, [&](Visual& v) {
        auto* b = dynamic_cast<RadioButton*>(&v);
        if (b == nullptr) return true;
        // Forces a fresh comparison at the next arrange, even if the button returns to the same
        // root.
        b->oberster_ = nullptr;
        // Unnamed buttons deeper in the removed subtree keep their parent and siblings, so their
        // group is unchanged. Affected are those with a name of their own, whose group spans the
        // tree, and the removed element itself.
        if (!b->GroupName().empty() || b == &entfernt) {
            AktualisiereGruppe(&eltern, b->GroupName());
            AktualisiereTabHalte(*b);
        }
        return true;
    });
}

void RadioButton::Pfeil(KeyEventArgs& e) {
    if (e.Handled || e.Source != this || e.Modifikatoren != ModifierKeys::None) return;
    const Key taste = Schreibrichtung::Waagrecht(this, e.Key);
    bool vor = false;
    switch (taste) {
        case Key::Right:
        case Key::Down: vor = true; break;
        case Key::Left:
        case Key::Up: vor = false; break;
        default: return;
    }
    PfeilSucher sucher{this};
    // Passed by reference because std::function copies its target; the results would otherwise end
    // up in the copy.
    DurchlaufeGruppe(*this, std::ref(sucher));
    // Wraps around at the ends: from the last usable member forward goes to the first, and from
    // the first backward to the last.
    RadioButton* ziel = vor ? (sucher.Naechster ? sucher.Naechster : sucher.Erster)
                            : (sucher.Vorheriger ? sucher.Vorheriger : sucher.Letzter);
    if (ziel == nullptr) return;
    // Set even if the target then refuses the focus, but the target is checked only once it has
    // the focus. With no target the key stays unhandled for others.
    e.Handled = true;
    if (ziel->Focus()) ziel->SetzeIsChecked(true);
}

std::shared_ptr<AutomationPeer> RadioButton::OnCreateAutomationPeer() { return std::make_shared<RadioButtonAutomationPeer>(this); }

}  // namespace orvane::ui
