/*
 * Opens, places and closes the overlay entries of one window. An open entry hangs in the layer
 * visually but inherits from its owner, and KindEntfernt strikes it off the owner's record when it
 * goes. Measure and Arrange only hand the window's area to the entries; their children get size
 * and place in PlatziereAlle, which reads the entries' arranged size and so has to run after
 * Arrange. Entries that lose their owner all pass through verliereBesitzer, with a predicate that
 * selects them.
 */
#include "ui/elemente/OverlayEbene.h"

#include <algorithm>
#include <cmath>

#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

OverlayEbene* OverlayEbene::Von(const Visual* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    const Visual* v = element;
    for (int n = 0; v->VisualParent() != nullptr && n < Tiefengrenze; ++n) v = v->VisualParent();
    // A parent still left after Tiefengrenze steps means the chain is too deep or runs in a
    // circle; the answer is then null, as for a root of another type.
    if (v->VisualParent() != nullptr) return nullptr;
    const auto* w = dynamic_cast<const Fensterwurzel*>(v);
    return w != nullptr ? &w->Ebene() : nullptr;
}

OverlayEintrag* OverlayEbene::Eintrag(int index) const { return static_cast<OverlayEintrag*>(GetVisualChild(index)); }

void OverlayEbene::Oeffne(const std::shared_ptr<OverlayEintrag>& eintrag) {
    if (!eintrag) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eintrag");
    PruefeZugriff();
    if (eintrag->VisualParent() != nullptr) throw plattform::UngueltigeOperation("Der Eintrag ist schon offen.");
    // An owner outside any window yields null here and is refused too. All these tests come before
    // AddVisualChild, so a refused entry leaves the layer as it was.
    if (Von(eintrag->Besitzer()) != this)
        throw plattform::UngueltigeOperation("Der Besitzer hängt nicht in diesem Fenster.");
    // The clearing walk runs from the top index downwards and would miss an entry that a hook
    // appends behind it.
    if (leeren_) throw plattform::UngueltigeOperation("Die Ebene wird gerade geleert.");
    if (VisualChildrenCount() >= Hoechstzahl)
        throw plattform::UngueltigeOperation("Mehr als 256 Overlays sind gleichzeitig offen.");
    AddVisualChild(eintrag);
    // The owner, not the layer, is the entry's inheritance parent: it takes the owner's theme,
    // flow direction and data context.
    try {
        eintrag->SetzeVererbungsEltern(eintrag->Besitzer());
    } catch (...) {
        if (eintrag->VererbungsEltern() != eintrag->Besitzer()) RemoveVisualChild(eintrag.get());
        throw;
    }
    eintrag->Besitzer()->MerkeOffenesOverlay(eintrag.get());
    Markiere(true);
}

void OverlayEbene::KindEntfernt(Visual* kind) {
    if (auto* e = dynamic_cast<OverlayEintrag*>(kind); e != nullptr && e->Besitzer() != nullptr)
        e->Besitzer()->VergissOffenesOverlay(e);
    FrameworkElement::KindEntfernt(kind);
}

void OverlayEbene::Schliesse(OverlayEintrag* eintrag) {
    if (eintrag == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "eintrag");
    PruefeZugriff();
    // Closing an entry twice, or one that hangs elsewhere, does nothing.
    if (eintrag->VisualParent() != this) return;
    RemoveVisualChild(eintrag);
}

// Asks the topmost dismissable entry to close and passes over the others: with a dismissable entry
// at 0 and a non-dismissable one at 1, entry 0 is asked. True means that an entry was asked, not
// that it has closed, since its handler may keep it open.
bool OverlayEbene::SchliesseOberstes() {
    for (int i = VisualChildrenCount() - 1; i >= 0; --i) {
        auto* e = Eintrag(i);
        if (e->Abweisbar) {
            e->OnSchliessenVerlangt();
            return true;
        }
    }
    return false;
}

// One failing entry does not stop the walk: the first exception the application does not handle is
// kept, the remaining entries still lose their owner, and it is rethrown at the end.
void OverlayEbene::verliereBesitzer(bool (*betroffen)(OverlayEintrag&, Visual*), Visual* teilbaum) {
    std::exception_ptr erster;
    {
        Signalbereich bereich;
        // Entries hold themselves alive while their hooks run; the walk re-reads the count.
        for (int i = VisualChildrenCount() - 1; i >= 0; --i) {
            // A hook may close several entries at once. If the count falls to 2 while i is 4,
            // indices 3 and 2 are skipped and the walk goes on at 1.
            if (i >= VisualChildrenCount()) continue;
            auto halt = std::static_pointer_cast<OverlayEintrag>(Eintrag(i)->shared_from_this());
            if (!betroffen(*halt, teilbaum)) continue;
            auto schritt = [&](auto f) {
                try {
                    f();
                } catch (...) {
                    auto e = std::current_exception();
                    if (!Anwendung::MeldeAusnahme(e) && !erster) erster = e;
                }
            };
            schritt([&] { halt->OnBesitzerVerloren(); });
            // A step of its own, so the entry is closed even when its hook threw or an override
            // left it open.
            schritt([&] {
                if (halt->VisualParent() == this) Schliesse(halt.get());
            });
        }
        if (erster) SignalArgs::MerkeUnbehandelt(erster);
    }
    if (erster) std::rethrow_exception(erster);
}

void OverlayEbene::SchliesseAlle() {
    const bool vorher = leeren_;
    leeren_ = true;
    // Puts back the earlier value instead of false, also on an exception: a nested call from a
    // hook must not lift the ban on opening while the outer walk still runs.
    struct Zurueck {
        bool& f;
        bool v;
        ~Zurueck() { f = v; }
    } zurueck{leeren_, vorher};
    verliereBesitzer([](OverlayEintrag&, Visual*) { return true; }, nullptr);
}

namespace {
// The owner itself counts as inside the subtree. The walk ends at teilbaum, so it does not matter
// whether that element still has a parent.
bool besitzerIn(const OverlayEintrag& e, const Visual* teilbaum) {
    const Visual* v = e.Besitzer();
    for (int n = 0; v != nullptr && n <= Visual::Tiefengrenze; ++n, v = v->VisualParent())
        if (v == teilbaum) return true;
    return false;
}
}  // namespace

void OverlayEbene::TeilbaumEntfernt(Visual* element) {
    if (element == nullptr || VisualChildrenCount() == 0) return;
    verliereBesitzer([](OverlayEintrag& e, Visual* teilbaum) { return besitzerIn(e, teilbaum); }, element);
}

void OverlayEbene::SichtbarkeitGeaendert(Visual* element) {
    // One entry that follows visibility is enough, as the mark is set on the layer and not on the
    // entry.
    for (int i = 0; i < VisualChildrenCount(); ++i)
        if (Eintrag(i)->FolgtSichtbarkeit()) {
            Markiere(false);
            break;
        }
    // A popup, menu or tooltip of an owner that is no longer shown would stay drawn over nothing:
    // it closes as when the owner leaves the tree.
    if (element == nullptr || VisualChildrenCount() == 0 || element->Visibility() == ui::Visibility::Visible) return;
    // Entries that follow visibility stay open here, unlike in TeilbaumEntfernt, where they lose
    // their owner as well.
    verliereBesitzer(
        [](OverlayEintrag& e, Visual* teilbaum) { return !e.FolgtSichtbarkeit() && besitzerIn(e, teilbaum); }, element);
}

bool OverlayEbene::Gezeigt(const Visual* element) {
    const Visual* v = element;
    for (int n = 0; v != nullptr && n <= Tiefengrenze; ++n, v = v->VisualParent())
        if (v->Visibility() != ui::Visibility::Visible) return false;
    // Null counts as not shown.
    return element != nullptr;
}

// Measure: every entry gets the whole window; the entries place their children themselves.
Groesse OverlayEbene::MeasureOverride(double width, double height) {
    for (int i = 0; i < VisualChildrenCount(); ++i) Eintrag(i)->Measure(width, height);
    return Groesse{};
}

Groesse OverlayEbene::ArrangeOverride(double width, double height) {
    for (int i = 0; i < VisualChildrenCount(); ++i) Eintrag(i)->Arrange(0, 0, width, height);
    return Groesse{width, height};
}

void OverlayEbene::PlatziereAlle() {
    for (int i = 0; i < VisualChildrenCount(); ++i) platziereKind(*Eintrag(i));
}

void OverlayEbene::platziereKind(OverlayEintrag& e) {
    const auto& kind = e.Child();
    if (!kind || e.VisualParent() != this) return;
    try {
        const double aw = e.Lage().Width, ah = e.Lage().Height;
        Groesse grenze{aw, ah};
        // A failure in the size limit that the application handles costs only the limit: the child
        // is then placed with the full area.
        try {
            grenze = e.Hoechstgroesse(aw, ah);
            auto achse = [](double g, double verfuegbar) {
                // NaN stands for no limit. With 800 available, a limit of 300 stays 300, -5
                // becomes 0 and 1000 becomes 800.
                if (std::isnan(g)) return verfuegbar;
                return std::min(std::max(g, 0.0), verfuegbar);
            };
            grenze = Groesse{achse(grenze.Width, aw), achse(grenze.Height, ah)};
        } catch (...) {
            if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
            grenze = Groesse{aw, ah};
        }
        kind->Measure(grenze.Width, grenze.Height);
        const Groesse d = kind->DesiredSize();
        Point p = e.Platziere(aw, ah, d.Width, d.Height);
        auto lage = [](double w, double verfuegbar, double gewuenscht) {
            if (!std::isfinite(w)) return 0.0;
            // Keeps the child inside the area: with 800 available and a child of 200, a wish of
            // 700 becomes 600. For a child larger than the area the inner max keeps the upper
            // bound at 0, since std::clamp needs ordered bounds.
            return std::clamp(w, 0.0, std::max(verfuegbar - gewuenscht, 0.0));
        };
        p = Point{lage(p.X, aw, d.Width), lage(p.Y, ah, d.Height)};
        // Mirrored after clamping, so a child that fits stays inside: 600 becomes 800 - 600 - 200
        // = 0.
        if (e.AufSchirmGespiegelt()) p.X = aw - p.X - d.Width;
        kind->Arrange(p.X, p.Y, d.Width, d.Height);
    } catch (...) {
        // Handled by the application: the entry keeps its previous placement.
        if (!Anwendung::MeldeAusnahme(std::current_exception())) throw;
    }
}

}  // namespace orvane::ui
