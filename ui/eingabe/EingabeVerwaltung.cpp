/*
 * Turns raw host events into routed events for one window root and keeps the pointer side of its
 * state: slots, capture, hover and cursor. `Verarbeite` picks a path by event kind. A pointer
 * event finds or claims a slot, is hit-tested, moves hover and focus, is raised as a preview and
 * bubbling pair, then settles capture and cursor. Handlers may call back in at nearly any point,
 * so state is written before an event is raised and checked again afterwards. Failures gather in a
 * `Fehler` and are thrown at the end of the step.
 */
#include "ui/eingabe/EingabeVerwaltung.h"

#include "plattform/Fehler.h"
#include "ui/eingabe/ZiehVorgang.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/UIElement.h"
#include "ui/kern/SignalArgs.h"

namespace orvane::ui {

namespace {

// Bounds the parent walks below, so that even a chain of parents that loops back on itself ends.
constexpr int grenze = Visual::Tiefengrenze;

// Set only around the hit test in `verarbeiteZeiger`, so that code running inside it can ask for
// the device through `TrefferZeigerArt`.
thread_local ZeigerArt trefferArt = ZeigerArt::Maus;

// A node counts as part of its own subtree. A null `knoten` gives false.
bool IstImTeilbaum(const Visual* knoten, const Visual* ahne) {
    int n = 0;
    for (const Visual* v = knoten; v != nullptr && n <= grenze; v = v->VisualParent(), ++n)
        if (v == ahne) return true;
    return false;
}

// Number of ancestors: a root gives 0, its child 1. `knoten` must not be null.
int Tiefe(const Visual* knoten) {
    int n = 0;
    for (const Visual* v = knoten->VisualParent(); v != nullptr && n < grenze; v = v->VisualParent()) ++n;
    return n;
}

// Lifts the deeper node to the depth of the other, then climbs both in step until they meet. With
// depths 5 and 3 the first node climbs twice before the comparison starts. Null when either side
// is null or the nodes are in different trees.
Visual* GemeinsamerVorfahr(Visual* a, Visual* b) {
    if (a == nullptr || b == nullptr) return nullptr;
    int ta = Tiefe(a), tb = Tiefe(b);
    while (ta > tb && a != nullptr) a = a->VisualParent(), --ta;
    while (tb > ta && b != nullptr) b = b->VisualParent(), --tb;
    int n = 0;
    while (a != b && a != nullptr && b != nullptr && n++ < grenze) a = a->VisualParent(), b = b->VisualParent();
    return a == b ? a : nullptr;
}

// Starts with `knoten` itself, so an element is its own nearest element.
UIElement* NaechstesElement(Visual* knoten) {
    int n = 0;
    for (Visual* v = knoten; v != nullptr && n < grenze; v = v->VisualParent(), ++n)
        if (auto* e = v->AlsUIElement()) return e;
    return nullptr;
}

// Appends the elements from `von` (included) up to `bis` (excluded), innermost first. A null `bis`
// collects up to the root, which is what a hover change from or to nothing needs.
void SammleKette(std::vector<UIElement*>& liste, Visual* von, Visual* bis) {
    int n = 0;
    for (Visual* v = von; v != nullptr && v != bis && n < grenze; v = v->VisualParent())
        if (auto* e = v->AlsUIElement()) {
            liste.push_back(e);
            ++n;
        }
}

// True only when the walk reaches a root and every node on the way is Visible. One hidden ancestor
// is enough for false, as is a null element.
bool IstSichtbarImBaum(const Visual* element) {
    int n = 0;
    const Visual* v = element;
    for (; v != nullptr && n < grenze; ++n) {
        if (v->GemerkteSichtbarkeit() != Visibility::Visible) return false;
        if (v->VisualParent() == nullptr) return true;
        v = v->VisualParent();
    }
    return false;
}

}  // namespace

// ---- failures of one step -----------------------------------------------------------------

void EingabeVerwaltung::Fehler::Merke(std::exception_ptr e) {
    // Later failures are dropped; only the first one of a step is kept.
    if (Ausnahme || !e) return;
    Ausnahme = std::move(e);
    // Remembers whether this same exception is the one `SignalArgs` recorded last, which decides
    // later if it must be noted in the scope again.
    Gemeldet = Ausnahme == SignalArgs::Zuletzt();
}

void EingabeVerwaltung::Fehler::Wirf() {
    if (!Ausnahme) return;
    if (Gemeldet && SignalArgs::Tiefe() > 0) SignalArgs::MerkeUnbehandelt(Ausnahme);
    std::rethrow_exception(Ausnahme);
}

std::string EingabeVerwaltung::TabStopp::ToString() const {
    std::string name = Element != nullptr ? std::string(Element->TypVon().KurzName) : "";
    return "TabStopp { Element = " + name + ", TabIndex = " + std::to_string(TabIndex) +
           ", Reihenfolge = " + std::to_string(Reihenfolge) + " }";
}

// ---- construction and dispatch --------------------------------------------------------------

EingabeVerwaltung::EingabeVerwaltung(UIElement* wurzel) : wurzel_(wurzel), cursor_(Cursors::Arrow()) {
    // The checks run before anything is registered, so a rejected root is left unchanged. A root
    // must have no parent because `Von` looks for the manager at the top of the tree.
    if (wurzel == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "wurzel");
    wurzel->PruefeZugriff();
    if (wurzel->VisualParent() != nullptr)
        throw plattform::ArgumentFehler("Die Wurzel darf keinen Elternteil haben.", "wurzel");
    if (wurzel->Eingabeverwaltung != nullptr)
        throw plattform::UngueltigeOperation("Die Wurzel hat schon eine Eingabeverwaltung.");
    // The event given here is only a placeholder; `nimmArgs` sets the real one each time. Four
    // objects cover four nested raises before the pool has to grow.
    for (int i = 0; i < 4; ++i) argsPool_.push_back(std::make_unique<PointerEventArgs>(UIElement::PointerMovedEvent()));
    for (int i = 0; i < 4; ++i) kettenPool_.push_back(std::make_unique<Kette>());
    wurzel->Eingabeverwaltung = this;
    FrameworkElement::NachBinden(*wurzel);
}

EingabeVerwaltung::~EingabeVerwaltung() {
    // The host ends a window's manager with its root; a root that outlives it forgets it.
    if (wurzel_->Eingabeverwaltung == this) wurzel_->Eingabeverwaltung = nullptr;
    // The flag is cleared directly, without LostFocus, so the focused element must still exist
    // here.
    if (fokus_ != nullptr) fokus_->HatFokus = false;
}

// Climbs to the top of the tree and reads the manager stored there. Null when the top is not a
// UIElement or has no manager, as in a detached subtree.
EingabeVerwaltung* EingabeVerwaltung::Von(const Visual* element) {
    if (element == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "element");
    const Visual* v = element;
    for (int n = 0; v->VisualParent() != nullptr && n < grenze; ++n) v = v->VisualParent();
    const UIElement* e = v->AlsUIElement();
    return e != nullptr ? e->Eingabeverwaltung : nullptr;
}

ZeigerArt EingabeVerwaltung::TrefferZeigerArt() { return trefferArt; }

// The comparisons rely on the numeric order of `EingabeArt`: 0 to 5 pointer, 6 and 7 keys, 8 text,
// 9 to 11 composition, 12 back, 13 to 15 drop. Inserting a kind in the middle shifts events to the
// wrong path. The result says whether the event was handled.
bool EingabeVerwaltung::Verarbeite(const EingabeEreignis& e) {
    wurzel_->PruefeZugriff();
    const auto art = static_cast<std::uint8_t>(e.Art);
    // Rejected before the scope opens, so an unknown kind has no effect at all.
    if (art >= 16) return false;
    Signalbereich bereich;
    if (art <= 5) return verarbeiteZeiger(e);
    if (art <= 7) return verarbeiteTaste(e);
    if (art == 8) return verarbeiteText(e);
    if (art <= 11) return verarbeiteKomposition(e);
    if (art == 12) return verarbeiteZurueck(e);
    return verarbeiteAblage(e);
}

// ---- slots ----------------------------------------------------------------------------------

int EingabeVerwaltung::finde(std::uint32_t id) const {
    for (int i = 0; i < Plaetze; ++i)
        if (plaetze_[static_cast<std::size_t>(i)].Aktiv && plaetze_[static_cast<std::size_t>(i)].ZeigerId == id) return i;
    return -1;
}

// Claims the first free slot and resets it. Gives -1 when all slots are taken, and the event then
// goes unhandled.
int EingabeVerwaltung::belege(const EingabeEreignis& e) {
    // A pointer that leaves or is cancelled without being known has nothing to end, so it takes no
    // slot.
    if (e.Art == EingabeArt::ZeigerVerlassen || e.Art == EingabeArt::ZeigerAbgebrochen) return -1;
    for (int i = 0; i < Plaetze; ++i) {
        auto& p = plaetze_[static_cast<std::size_t>(i)];
        if (p.Aktiv) continue;
        p = Zeigerplatz{};
        p.LetztesEreignis = e;
        p.ZeigerId = e.ZeigerId;
        p.Aktiv = true;
        return i;
    }
    return -1;
}

// Tells whether a new press finds a slot left over from a sequence whose end never arrived: the
// device differs, a touch or pen still has a button down, or the pressed button is already down.
// For a mouse holding left, a second left press is orphaned, while a right press is an ordinary
// additional button.
bool EingabeVerwaltung::istVerwaist(const Zeigerplatz& p, const EingabeEreignis& e) {
    const auto& alt = p.LetztesEreignis;
    if (alt.ZeigerArt != e.ZeigerArt) return true;
    if (e.ZeigerArt != ZeigerArt::Maus && alt.Tasten != ZeigerTasten::Keine) return true;
    return e.GeaenderteTaste != ZeigerTasten::Keine && (alt.Tasten & e.GeaenderteTaste) == e.GeaenderteTaste;
}

// Handlers can start nested input that clears or reassigns the slot, so the pointer path asks this
// again before it touches the slot after raising.
bool EingabeVerwaltung::gehoert(int platz, std::uint32_t id) const {
    const auto& p = plaetze_[static_cast<std::size_t>(platz)];
    return p.Aktiv && p.ZeigerId == id;
}

// The capture is cleared before the event is raised, so a handler already sees the pointer as free
// and may capture it again.
void EingabeVerwaltung::gibFangAb(int platz, Fehler& f) {
    auto& p = plaetze_[static_cast<std::size_t>(platz)];
    if (p.Faenger == nullptr) return;
    UIElement* alt = p.Faenger;
    p.Faenger = nullptr;
    loeseRandAusSicher(alt, UIElement::PointerCaptureLostEvent(), platz, f);
}

// The slot is reset last, because the capture-lost and exited events take their data from its last
// event.
void EingabeVerwaltung::raeume(int platz, Fehler& f) {
    gibFangAb(platz, f);
    wechsleUeber(platz, nullptr, f);
    plaetze_[static_cast<std::size_t>(platz)] = Zeigerplatz{};
}

// Only a known pointer can be captured, and only by an enabled element that is visible up to its
// root. Capturing again with the same element succeeds without an event. A failing handler of the
// previous holder throws out of here, but the new capture is already stored.
bool EingabeVerwaltung::Fange(UIElement* element, std::uint32_t zeigerId) {
    if (element == nullptr || !element->IsEnabled() || !IstSichtbarImBaum(element)) return false;
    const int i = finde(zeigerId);
    if (i < 0) return false;
    auto& p = plaetze_[static_cast<std::size_t>(i)];
    if (p.Faenger != element) {
        UIElement* alt = p.Faenger;
        p.Faenger = element;
        if (alt != nullptr) loeseRandAus(alt, UIElement::PointerCaptureLostEvent(), i);
    }
    return true;
}

// Only the current holder can release; a call from another element does nothing.
void EingabeVerwaltung::GibFrei(UIElement* element, std::uint32_t zeigerId) {
    const int i = finde(zeigerId);
    if (i < 0 || element == nullptr || plaetze_[static_cast<std::size_t>(i)].Faenger != element) return;
    plaetze_[static_cast<std::size_t>(i)].Faenger = nullptr;
    loeseRandAus(element, UIElement::PointerCaptureLostEvent(), i);
}

UIElement* EingabeVerwaltung::Fang(std::uint32_t zeigerId) const {
    const int i = finde(zeigerId);
    return i < 0 ? nullptr : plaetze_[static_cast<std::size_t>(i)].Faenger;
}

UIElement* EingabeVerwaltung::ZeigerUeber(std::uint32_t zeigerId) const {
    const int i = finde(zeigerId);
    return i < 0 ? nullptr : plaetze_[static_cast<std::size_t>(i)].Ueber;
}

void EingabeVerwaltung::SetzeZurueck() {
    wurzel_->PruefeZugriff();
    Fehler f;
    {
        Signalbereich bereich;
        // A failing handler does not stop the loop, so the remaining slots are cleared too.
        for (int i = 0; i < Plaetze; ++i)
            if (plaetze_[static_cast<std::size_t>(i)].Aktiv) raeume(i, f);
        // Must happen while this scope is still open; the rethrow follows after it has closed.
        if (f.Gemeldet) SignalArgs::MerkeUnbehandelt(f.Ausnahme);
    }
    if (f.Ausnahme) std::rethrow_exception(f.Ausnahme);
}

// ---- hit testing and hover ------------------------------------------------------------------

UIElement* EingabeVerwaltung::treffer(double x, double y) {
    Visual* v = wurzel_->HitTest(x, y);
    int n = 0;
    for (; v != nullptr && n < grenze; v = v->VisualParent(), ++n)
        if (auto* e = v->AlsUIElement(); e != nullptr && e->IsEnabled()) return e;
    return nullptr;
}

// A failing hit test counts as hitting nothing, and the step goes on.
UIElement* EingabeVerwaltung::trefferSicher(double x, double y, Fehler& f) {
    try {
        return treffer(x, y);
    } catch (...) {
        f.Merke(std::current_exception());
        return nullptr;
    }
}

// During a capture only the capturing element can be hovered. If a slider holds the pointer, a hit
// on a part inside it yields the slider, and a hit elsewhere yields null.
UIElement* EingabeVerwaltung::hover(const Zeigerplatz& p, UIElement* t) const {
    if (p.Faenger == nullptr) return t;
    return t != nullptr && IstImTeilbaum(t, p.Faenger) ? p.Faenger : nullptr;
}

// The pool works as a stack: a nested hover change takes the next chain while the outer one is
// still being walked. The chains are held by pointer, so the returned reference survives growth of
// the pool.
EingabeVerwaltung::Kette& EingabeVerwaltung::nimmKette() {
    if (kettenFrei_ == kettenPool_.size()) kettenPool_.push_back(std::make_unique<Kette>());
    Kette& k = *kettenPool_[kettenFrei_++];
    k.clear();
    return k;
}

// Each slot owns one bit, so several pointers can hover one element. Slots 0 and 2 give mask 1 + 4
// = 5; when slot 2 leaves, 1 remains and IsPointerOver stays true. The property is written only
// when its value changes.
void EingabeVerwaltung::setzeUeber(UIElement* e, int platz, bool an) {
    const auto bit = static_cast<std::uint16_t>(1u << platz);
    if (an) e->ZeigerUeberMaske = static_cast<std::uint16_t>(e->ZeigerUeberMaske | bit);
    else e->ZeigerUeberMaske = static_cast<std::uint16_t>(e->ZeigerUeberMaske & ~bit);
    const bool ueber = e->ZeigerUeberMaske != 0;
    if (e->IsPointerOver() != ueber) e->SetValue(UIElement::IsPointerOverPropertyKey(), ueber);
}

// Moves the slot's hover and raises only the difference between the two ancestor chains. For A > B
// > C to A > D, C and then B exit, D enters, and the shared A gets nothing.
void EingabeVerwaltung::wechsleUeber(int platz, UIElement* neu, Fehler& f) {
    auto& p = plaetze_[static_cast<std::size_t>(platz)];
    if (neu == p.Ueber) return;
    // A handler may have taken the target out of the tree since the hit test; it then counts as no
    // hover.
    if (neu != nullptr && !IstImTeilbaum(neu, wurzel_)) {
        neu = nullptr;
        if (p.Ueber == nullptr) return;
    }
    UIElement* alt = p.Ueber;
    // Stored before any event, so that nested changes start from the new target and the loops
    // below can compare against it.
    p.Ueber = neu;
    Visual* gemeinsam = GemeinsamerVorfahr(alt, neu);
    const auto bit = static_cast<std::uint16_t>(1u << platz);
    // Hands the chain back on every way out of the block. It must not outlive the block, since
    // chains are returned in reverse order of taking.
    struct Rueckgabe {
        std::size_t& frei;
        ~Rueckgabe() { --frei; }
    };
    {
        Kette& kette = nimmKette();
        Rueckgabe r{kettenFrei_};
        SammleKette(kette, alt, gemeinsam);
        for (UIElement* e : kette) {
            // An earlier handler may have moved hover back under this element, which then must not
            // exit.
            if (p.Ueber != nullptr && IstImTeilbaum(p.Ueber, e)) continue;
            // The bit is already clear if a nested change has reported this exit, so no element
            // exits twice.
            if ((e->ZeigerUeberMaske & bit) == 0) continue;
            f.Versuche([&] { setzeUeber(e, platz, false); });
            loeseRandAusSicher(e, UIElement::PointerExitedEvent(), platz, f);
        }
    }
    {
        Kette& kette = nimmKette();
        Rueckgabe r{kettenFrei_};
        SammleKette(kette, neu, gemeinsam);
        // Collected innermost first, so walking backwards enters the outer elements before the
        // inner ones.
        for (auto it = kette.rbegin(); it != kette.rend(); ++it) {
            UIElement* e = *it;
            if (p.Ueber == nullptr || !IstImTeilbaum(p.Ueber, e)) continue;
            if ((e->ZeigerUeberMaske & bit) != 0) continue;
            f.Versuche([&] { setzeUeber(e, platz, true); });
            loeseRandAusSicher(e, UIElement::PointerEnteredEvent(), platz, f);
        }
    }
}

// ---- raising --------------------------------------------------------------------------------

PointerEventArgs& EingabeVerwaltung::nimmArgs(const RoutedEvent* ereignis) {
    if (argsFrei_ == argsPool_.size()) argsPool_.push_back(std::make_unique<PointerEventArgs>(ereignis));
    PointerEventArgs& a = *argsPool_[argsFrei_++];
    a.RoutedEvent = ereignis;
    a.Source = nullptr;
    a.Handled = false;
    return a;
}

// Raises a single event without a preview, for enter, exit and capture loss. Its pointer data is
// the last event stored in the slot.
void EingabeVerwaltung::loeseRandAus(UIElement* element, const RoutedEvent* ereignis, int platz) {
    PointerEventArgs& a = nimmArgs(ereignis);
    struct Rueckgabe {
        std::size_t& frei;
        ~Rueckgabe() { --frei; }
    } r{argsFrei_};
    a.Uebernimm(plaetze_[static_cast<std::size_t>(platz)].LetztesEreignis);
    element->RaiseEvent(&a);
}

void EingabeVerwaltung::loeseRandAusSicher(UIElement* element, const RoutedEvent* ereignis, int platz, Fehler& f) {
    f.Versuche([&] { loeseRandAus(element, ereignis, platz); });
}

// Both raises share one object, so Handled set during the preview is still set in the bubbling
// raise and in the result. If the preview fails, the bubbling raise is skipped and the event
// counts as unhandled.
bool EingabeVerwaltung::loeseZeigerAus(UIElement* ziel, const RoutedEvent* vorschau, const RoutedEvent* blase,
                                       const EingabeEreignis& e, Fehler& f) {
    PointerEventArgs& a = nimmArgs(vorschau);
    struct Rueckgabe {
        std::size_t& frei;
        ~Rueckgabe() { --frei; }
    } r{argsFrei_};
    try {
        a.Uebernimm(e);
        ziel->RaiseEvent(&a);
        a.RoutedEvent = blase;
        a.Source = nullptr;
        ziel->RaiseEvent(&a);
        return a.Handled;
    } catch (...) {
        f.Merke(std::current_exception());
        return false;
    }
}

// ---- the pointer path -----------------------------------------------------------------------

bool EingabeVerwaltung::verarbeiteZeiger(const EingabeEreignis& e) {
    // While a drag is going out, its own pointer belongs to it. The wheel still takes the normal
    // path, as do other pointers.
    if (ausgehend_ && ausgehend_->ZeigerId() == e.ZeigerId && e.Art != EingabeArt::ZeigerRad)
        return verarbeiteZiehen(e);
    Fehler f;
    const std::uint32_t id = e.ZeigerId;
    int i = finde(id);
    if (i >= 0 && e.Art == EingabeArt::ZeigerGedrueckt && istVerwaist(plaetze_[static_cast<std::size_t>(i)], e)) {
        raeume(i, f);
        i = -1;
    }
    if (i < 0) i = belege(e);
    // Without a slot the event ends here, but a failure kept while clearing the old slot must
    // still get out.
    if (i < 0) {
        f.Wirf();
        return false;
    }
    auto& p = plaetze_[static_cast<std::size_t>(i)];
    // Stored before the first raise, since enter, exit and capture-lost events copy their data
    // from here.
    p.LetztesEreignis = e;
    const bool randlos = e.Art == EingabeArt::ZeigerVerlassen || e.Art == EingabeArt::ZeigerAbgebrochen;
    // A lifted finger or pen no longer hovers over anything, while a mouse does after its release.
    const bool keinHover = randlos || (e.Art == EingabeArt::ZeigerLosgelassen && e.ZeigerArt != ZeigerArt::Maus);
    UIElement* getroffen = nullptr;
    if (!randlos) {
        trefferArt = e.ZeigerArt;
        getroffen = trefferSicher(e.Position.X, e.Position.Y, f);
        // This line is always reached, because `trefferSicher` keeps exceptions to itself.
        trefferArt = ZeigerArt::Maus;
    }
    // Capture wins over the hit, so the holder gets the events even when the pointer is outside
    // it.
    UIElement* ziel = p.Faenger != nullptr ? p.Faenger : getroffen;

    if (e.Art == EingabeArt::ZeigerRad) {
        bool ergebnis = false;
        if (ziel != nullptr) {
            std::unique_ptr<PointerWheelEventArgs> frisch;
            if (!radArgs_) radArgs_ = std::make_unique<PointerWheelEventArgs>(UIElement::PreviewPointerWheelChangedEvent());
            PointerWheelEventArgs* a = radArgs_.get();
            // A set Source means the cached object is in use by an outer wheel event, so a nested
            // one gets its own.
            if (a->Source != nullptr) {
                frisch = std::make_unique<PointerWheelEventArgs>(UIElement::PreviewPointerWheelChangedEvent());
                a = frisch.get();
            }
            try {
                a->RoutedEvent = UIElement::PreviewPointerWheelChangedEvent();
                a->Source = nullptr;
                a->Handled = false;
                a->Uebernimm(e);
                a->RadX = e.RadX;
                a->RadY = e.RadY;
                ziel->RaiseEvent(a);
                a->RoutedEvent = UIElement::PointerWheelChangedEvent();
                a->Source = nullptr;
                ziel->RaiseEvent(a);
                ergebnis = a->Handled;
            } catch (...) {
                f.Merke(std::current_exception());
            }
            // Marks the object as free again, also after a failure.
            a->Source = nullptr;
        }
        // The wheel ends here and leaves hover, focus and capture as they are.
        f.Wirf();
        return ergebnis;
    }

    // For a release, hover waits until capture has been settled further down.
    if (e.Art != EingabeArt::ZeigerLosgelassen) wechsleUeber(i, hover(p, getroffen), f);
    if (e.Art == EingabeArt::ZeigerGedrueckt) {
        tastaturFokus_ = false;
        if (ziel != nullptr)
            if (UIElement* fz = FokusZiel(ziel)) {
                ++fokusVersion_;
                f.Versuche([&] { wechsleFokus(fz, f); });
            }
    }
    bool ergebnis = false;
    if (ziel != nullptr) {
        if (e.Art == EingabeArt::ZeigerGedrueckt)
            ergebnis = loeseZeigerAus(ziel, UIElement::PreviewPointerPressedEvent(), UIElement::PointerPressedEvent(), e, f);
        else if (e.Art == EingabeArt::ZeigerBewegt)
            ergebnis = loeseZeigerAus(ziel, UIElement::PreviewPointerMovedEvent(), UIElement::PointerMovedEvent(), e, f);
        else if (e.Art == EingabeArt::ZeigerLosgelassen)
            ergebnis =
                loeseZeigerAus(ziel, UIElement::PreviewPointerReleasedEvent(), UIElement::PointerReleasedEvent(), e, f);
    }
    // Capture lasts until the final button is up: with left and right held, releasing left keeps
    // it.
    if (((e.Art == EingabeArt::ZeigerLosgelassen && e.Tasten == ZeigerTasten::Keine) ||
         e.Art == EingabeArt::ZeigerAbgebrochen) &&
        gehoert(i, id))
        gibFangAb(i, f);
    if (e.Art == EingabeArt::ZeigerLosgelassen && gehoert(i, id)) {
        // Hit-tested afresh, because the release handlers may have changed the tree or the
        // capture.
        UIElement* neu = keinHover ? nullptr : hover(p, trefferSicher(e.Position.X, e.Position.Y, f));
        wechsleUeber(i, neu, f);
    }
    // Touch and pen slots are freed at the end of contact, unless a handler has captured the
    // pointer anew. Mouse slots stay active.
    if (keinHover && e.ZeigerArt != ZeigerArt::Maus && gehoert(i, id) && p.Faenger == nullptr) {
        wechsleUeber(i, nullptr, f);
        p = Zeigerplatz{};
    }
    f.Versuche([&] { AktualisiereCursor(); });
    f.Wirf();
    return ergebnis;
}

// ---- subtree removal ------------------------------------------------------------------------

void EingabeVerwaltung::TeilbaumVerliertEingabe(Visual* teilbaum, Visual* ehemaligerElternteil) {
    if (teilbaum == nullptr) return;
    Fehler f;
    {
        Signalbereich bereich;
        if (fokus_ != nullptr && IstImTeilbaum(fokus_, teilbaum)) {
            Visual* von = ehemaligerElternteil != nullptr ? ehemaligerElternteil : teilbaum->VisualParent();
            UIElement* ziel = von != nullptr ? FokusZiel(von) : nullptr;
            ++fokusVersion_;
            f.Versuche([&] { wechsleFokus(ziel, f); });
        }
        for (int i = 0; i < Plaetze; ++i) {
            auto& p = plaetze_[static_cast<std::size_t>(i)];
            if (!p.Aktiv) continue;
            if (p.Faenger != nullptr && IstImTeilbaum(p.Faenger, teilbaum)) gibFangAb(i, f);
            if (p.Ueber != nullptr && IstImTeilbaum(p.Ueber, teilbaum)) {
                UIElement* alt = p.Ueber;
                // Elements above the subtree keep their hover bits, so the new target needs no
                // entered event.
                p.Ueber = ehemaligerElternteil != nullptr ? NaechstesElement(ehemaligerElternteil) : nullptr;
                int n = 0;
                for (Visual* v = alt; v != nullptr && n < grenze; v = v->VisualParent()) {
                    if (auto* e = v->AlsUIElement()) {
                        ++n;
                        f.Versuche([&] { setzeUeber(e, i, false); });
                        loeseRandAusSicher(e, UIElement::PointerExitedEvent(), i, f);
                    }
                    // Stops at the top of the subtree; whatever lies above it is still hovered.
                    if (v == teilbaum) break;
                }
            }
        }
        if (f.Gemeldet) SignalArgs::MerkeUnbehandelt(f.Ausnahme);
    }
    if (f.Ausnahme) std::rethrow_exception(f.Ausnahme);
}

// ---- cursor ---------------------------------------------------------------------------------

void EingabeVerwaltung::AktualisiereCursor() {
    wurzel_->PruefeZugriff();
    UIElement* element = nullptr;
    // The first active slot that is not touch decides the cursor, through its capture holder or
    // else its hovered element.
    for (const auto& p : plaetze_)
        if (p.Aktiv && p.LetztesEreignis.ZeigerArt != ZeigerArt::Touch) {
            element = p.Faenger != nullptr ? p.Faenger : p.Ueber;
            break;
        }
    std::shared_ptr<Cursor> erzwungen, normal;
    int n = 0;
    for (Visual* v = element; v != nullptr && n < grenze; v = v->VisualParent()) {
        auto* e = v->AlsUIElement();
        if (e == nullptr) continue;
        ++n;
        auto c = e->Cursor();
        // Overwritten on the way up, so the outermost forced cursor wins, whereas the normal one
        // comes from the innermost element that offers any.
        if (c && e->ForceCursor()) erzwungen = c;
        if (!normal) normal = c ? c : e->StandardCursor();
    }
    std::shared_ptr<Cursor> neu;
    if (ausgehend_ && ausgehend_->Aktiv()) neu = ausgehend_->Zeiger();
    // Order of precedence: drag cursor, forced, normal, arrow.
    if (!neu) neu = erzwungen ? erzwungen : normal ? normal : Cursors::Arrow();
    if (neu == cursor_) return;
    cursor_ = neu;
    Signalbereich bereich;
    // The list is fetched once, before the first handler runs.
    const auto liste = CursorGeaendert.Stand();
    if (!liste) return;
    for (const auto& h : *liste) {
        try {
            (*h)(cursor_);
        } catch (...) {
            // A failure that is not taken care of here ends the loop, and the remaining handlers
            // are not called.
            if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
        }
    }
}

}  // namespace orvane::ui
