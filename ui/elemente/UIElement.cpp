/*
 * Implements the base element of the tree: its input and layout properties, the two-pass layout
 * with its dirty flags, and the raising of routed events. Property callbacks turn a change into
 * work for the layout or the window's input manager. Measure stores a desired size and leaves the
 * element due for arranging; Arrange measures first if needed, and Markiere sets the flags from an
 * element up towards the root. RaiseEvent fixes the route before the first handler runs, while
 * AddHandler and RemoveHandler replace the handler list instead of editing it. Open overlays count
 * as additional inheritance children, placed after the visual ones.
 */
#include "ui/elemente/UIElement.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <sstream>

#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/AutomationPeer.h"
#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/eingabe/EventManager.h"
#include "ui/eingabe/FocusManager.h"
#include "ui/eingabe/Zugriffstaste.h"
#include "ui/elemente/Animator.h"
#include "ui/elemente/FrameworkElement.h"
#include "ui/elemente/OverlayEbene.h"

namespace orvane::ui {

namespace {

// Set by the first handler added for a lifecycle event and not reset afterwards, even if that
// handler is removed.
std::atomic<bool> ladeverfolgung{false};

// The cast is unchecked; it serves the callbacks of properties that are registered for UIElement.
UIElement& AlsElement(OrvaneObject& o) { return static_cast<UIElement&>(o); }

// NaN and negative sizes become 0, but infinity stays, so Measure can pass it on to MeasureCore.
double Saeubere(double w) { return std::isnan(w) || w < 0 ? 0 : w; }
// Turns infinity into 0 as well, which keeps desired sizes finite.
double Endlich0(double w) { return std::isfinite(w) && w >= 0 ? w : 0; }
bool Gleich(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// Runs one handler; its failure is reported once and the route goes on, unless nobody took it.
template <class F>
void RufeGemeldet(F&& f) {
    try {
        f();
    } catch (...) {
        // With nobody to take the report, the original exception leaves the route and ends the
        // raise.
        if (!SignalArgs::MeldeEinmal(std::current_exception())) throw;
    }
}

// Route arrays per nesting level; they hold their elements until the raise ends, so a handler
// that drops an element's last owner cannot leave the route dangling.
// One level per nesting depth: the route and the visuals it holds itself.
struct Routenebene {
    std::vector<UIElement*> Route;
    std::vector<std::shared_ptr<Visual>> Halt;
};
// Tiefe is the index of the next free level. The vector of levels keeps its size, so a reference
// to one level stays valid while handlers raise further events, and each level's arrays keep their
// capacity for later raises.
struct Routen {
    int Tiefe = 0;
    std::vector<Routenebene> Ebenen = std::vector<Routenebene>(UIElement::Verschachtelungsgrenze);
};
Routen& FadenRouten() {
    thread_local Routen routen;
    return routen;
}

}  // namespace

std::string InstanzHandler::Text() const {
    std::ostringstream aus;
    aus << *this;
    return aus.str();
}

std::ostream& operator<<(std::ostream& aus, const InstanzHandler& h) {
    aus << "InstanzHandler { Ereignis = ";
    if (h.Ereignis) aus << h.Ereignis->ToString();
    aus << ", Handler = ";
    if (h.Handler) aus << "RoutedEventHandler";
    return aus << ", AuchBehandelte = " << (h.AuchBehandelte ? "True" : "False") << " }";
}

// ---- properties ---------------------------------------------------------------------------

const OrvanePropertyVon<bool>* UIElement::IsEnabledProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<UIElement>(
        "IsEnabled", {.Geaendert =
                          [](OrvaneObject& o, const bool&, const bool& neu) {
                              auto& e = AlsElement(o);
                              AutomationBeobachtung::Geaendert(&e);
                              // Losing the enabled state takes input from the whole subtree, not
                              // just from this element. Becoming enabled gives nothing back.
                              if (neu) return;
                              if (auto* v = EingabeVerwaltung::Von(&e)) v->TeilbaumVerliertEingabe(&e, e.VisualParent());
                          },
                      .Begrenzung = [](OrvaneObject& o, const bool& w) {
                          // A false is kept as it is. A true holds only if the inheritance parent
                          // is enabled and IsEnabledCore agrees, so true below a disabled parent
                          // yields false.
                          if (!w) return false;
                          auto* e = dynamic_cast<UIElement*>(o.VererbungsEltern());
                          if (e != nullptr && !e->IsEnabled()) return false;
                          return AlsElement(o).IsEnabledCore();
                      },
                      .Standardwert = true,
                      .Erbt = true});
    return p;
}

const OrvanePropertyVon<bool>* UIElement::FocusableProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<UIElement>(
        "Focusable", {.Geaendert = [](OrvaneObject& o, const bool&, const bool& neu) {
            auto& e = AlsElement(o);
            AutomationBeobachtung::Geaendert(&e);
            // Only an element that has the focus at this moment must give it up; becoming
            // focusable does not fetch it.
            if (!neu && e.HatFokus)
                if (auto* v = EingabeVerwaltung::Von(&e)) v->GibFokusAb(&e, e.VisualParent());
        }});
    return p;
}

const OrvanePropertyVon<bool>* UIElement::IsTabStopProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<UIElement>("IsTabStop", {.Standardwert = true});
    return p;
}

const OrvanePropertyVon<int>* UIElement::TabIndexProperty() {
    // The default is the largest int, so no index set explicitly can be greater than that of an
    // element without one.
    static const auto* p =
        OrvanePropertyVon<int>::Register<UIElement>("TabIndex", {.Standardwert = std::numeric_limits<int>::max()});
    return p;
}

const OrvanePropertyVon<int>* UIElement::ManipulationModeProperty() {
    // Rejects a value with any of the bits 8 to 15 set: 0x00FF passes, 0x0100 does not.
    static const auto* p = OrvanePropertyVon<int>::Register<UIElement>(
        "ManipulationMode", {.Pruefung = [](const int& w) { return (w & 0xFF00) == 0; }});
    return p;
}

const OrvanePropertyVon<bool>* UIElement::AllowDropProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<UIElement>("AllowDrop");
    return p;
}

const OrvanePropertyVon<bool>* UIElement::UseLayoutRoundingProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<UIElement>(
        "UseLayoutRounding",
        {.Geaendert =
             [](OrvaneObject& o, const bool&, const bool&) {
                 // Marks the cached rounding values as stale, so that Runde reads both properties
                 // again. Only the arrangement is invalidated, because the measured size is kept.
                 AlsElement(o).rundung_.Stand = 0;
                 AlsElement(o).Markiere(false);
             },
         .Standardwert = true,
         .Erbt = true});
    return p;
}

const OrvanePropertyVon<double>* UIElement::SkalierungProperty() {
    static const auto* p = OrvanePropertyVon<double>::Register<UIElement>(
        "Skalierung", {.Geaendert =
                           [](OrvaneObject& o, const double&, const double&) {
                               AlsElement(o).rundung_.Stand = 0;
                               AlsElement(o).Markiere(false);
                           },
                       .Begrenzung = [](OrvaneObject&, const double& w) {
                           // Zero, negative and non-finite factors fall back to 1. Others are
                           // limited to 0.25 to 16, so 0.1 becomes 0.25 and 20 becomes 16.
                           if (!std::isfinite(w) || !(w > 0)) return 1.0;
                           return std::clamp(w, 0.25, 16.0);
                       },
                       .Standardwert = 1.0,
                       .Erbt = true});
    return p;
}

namespace {
// A change of what decides the cursor asks the window's input manager to choose again.
void CursorNeu(OrvaneObject& o) {
    if (auto* v = EingabeVerwaltung::Von(&AlsElement(o))) v->AktualisiereCursor();
}
}  // namespace

const OrvanePropertyVon<std::shared_ptr<Cursor>>* UIElement::CursorProperty() {
    static const auto* p = OrvanePropertyVon<std::shared_ptr<ui::Cursor>>::Register<UIElement>(
        "Cursor", {.Geaendert = [](OrvaneObject& o, const std::shared_ptr<ui::Cursor>&,
                                   const std::shared_ptr<ui::Cursor>&) { CursorNeu(o); }});
    return p;
}

const OrvanePropertyVon<bool>* UIElement::ForceCursorProperty() {
    static const auto* p = OrvanePropertyVon<bool>::Register<UIElement>(
        "ForceCursor", {.Geaendert = [](OrvaneObject& o, const bool&, const bool&) { CursorNeu(o); }});
    return p;
}

const OrvanePropertyKey<bool>& UIElement::IsPointerOverPropertyKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<UIElement>("IsPointerOver");
    return k;
}

const OrvanePropertyKey<bool>& UIElement::IsFocusedPropertyKey() {
    static const auto k = OrvanePropertyVon<bool>::RegisterReadOnly<UIElement>("IsFocused");
    return k;
}

Laeufe& UIElement::Animationslaeufe() {
    if (!laeufe_) laeufe_ = std::make_unique<Laeufe>();
    return *laeufe_;
}

std::shared_ptr<Cursor> UIElement::Cursor() const { return GetValue(CursorProperty()); }

void UIElement::SetzeGecachtenPeer(std::shared_ptr<AutomationPeer> peer) {
    // The first peer stays; a later one is dropped.
    if (!peer_) peer_ = std::move(peer);
}

// The handler list starts out empty but not null, because AddHandler and RemoveHandler dereference
// it without a test.
UIElement::UIElement()
    : Visual(this),
      handler_(std::make_shared<const std::vector<InstanzHandler>>()),
      automation_(std::make_unique<ui::AutomationDaten>(this)) {
    // Each accessor registers its property on its first call, so these calls make sure that all of
    // them are registered once an element exists.
    IsEnabledProperty();
    FocusableProperty();
    IsTabStopProperty();
    TabIndexProperty();
    ManipulationModeProperty();
    AllowDropProperty();
    UseLayoutRoundingProperty();
    SkalierungProperty();
    CursorProperty();
    ForceCursorProperty();
    IsPointerOverPropertyKey();
    IsFocusedPropertyKey();
}

UIElement::~UIElement() = default;

std::function<void(Visual&, Visual&)>& UIElement::NachEntfernen() {
    static std::function<void(Visual&, Visual&)> schritt;
    return schritt;
}

std::function<void(UIElement&)>& UIElement::BadgeAngeordnet() {
    static std::function<void(UIElement&)> schritt;
    return schritt;
}

// ---- layout -------------------------------------------------------------------------------

void UIElement::Measure(double width, double height) {
    PruefeZugriff();
    width = Saeubere(width);
    height = Saeubere(height);
    // Same space and nothing marked: the stored desired size still holds. Infinity equals infinity
    // here, so repeated unlimited measuring is skipped too.
    if (gemessen_ && !measureDirty_ && Gleich(width, letzteVerfuegbar_.Width) && Gleich(height, letzteVerfuegbar_.Height))
        return;
    // Cleared until the new size is stored. If MeasureCore throws, the next Measure or Arrange
    // cannot mistake the old size for a current one.
    gemessen_ = false;
    if (gemerkt().Sichtbarkeit == ui::Visibility::Collapsed) {
        desired_ = Groesse{};
    } else {
        const Groesse g = MeasureCore(width, height);
        desired_ = Groesse{Endlich0(g.Width), Endlich0(g.Height)};
    }
    letzteVerfuegbar_ = Groesse{width, height};
    gemessen_ = true;
    measureDirty_ = false;
    // A new measurement always makes an arrangement due, even if the desired size came out the
    // same.
    arrangeDirty_ = true;
}

void UIElement::Arrange(double x, double y, double width, double height) {
    PruefeZugriff();
    // An element never measured takes the arranged size as its available space. One that is merely
    // marked repeats its last available space, so its desired size does not come to depend on the
    // final rectangle.
    if (!gemessen_) Measure(width, height);
    else if (measureDirty_) Measure(letzteVerfuegbar_.Width, letzteVerfuegbar_.Height);
    if (!std::isfinite(x)) x = 0;
    if (!std::isfinite(y)) y = 0;
    // Infinity means the element's own desired width; NaN and negative values become 0.
    width = width == std::numeric_limits<double>::infinity() ? desired_.Width : Endlich0(width);
    height = height == std::numeric_limits<double>::infinity() ? desired_.Height : Endlich0(height);
    const Rect r{x, y, width, height};
    if (!arrangeDirty_ && Gleich(r.X, letztesRechteck_.X) && Gleich(r.Y, letztesRechteck_.Y) &&
        Gleich(r.Width, letztesRechteck_.Width) && Gleich(r.Height, letztesRechteck_.Height))
        return;
    // True if the size is unchanged and nothing was marked. Going from (0, 0, 100, 20) to (5, 0,
    // 100, 20) is a pure move, which ArrangeCore can see in nurVerschoben_ while it runs.
    const bool nurVerschoben = !arrangeDirty_ && Gleich(r.Width, letztesRechteck_.Width) &&
                               Gleich(r.Height, letztesRechteck_.Height);
    // Cleared before ArrangeCore, so that a mark set during the arrangement survives and leads to
    // another pass.
    arrangeDirty_ = false;
    if (gemerkt().Sichtbarkeit != ui::Visibility::Collapsed) {
        nurVerschoben_ = nurVerschoben;
        try {
            ArrangeCore(x, y, width, height);
        } catch (...) {
            nurVerschoben_ = false;
            // The arrangement is incomplete, so it stays due. Without this, a later call with the
            // last successful rectangle would return early.
            arrangeDirty_ = true;
            throw;
        }
        nurVerschoben_ = false;
    }
    letztesRechteck_ = r;
    if (HatBadge)
        if (auto& badge = BadgeAngeordnet(); badge) badge(*this);
}

void UIElement::Markiere(bool measure) {
    PruefeZugriff();
    bool geaendert = false;
    int n = 0;
    // The walk goes on past elements that are already marked, so a clean ancestor above them is
    // still reached.
    for (Visual* v = this; v != nullptr && n < Tiefengrenze; v = v->VisualParent(), ++n) {
        auto* e = v->AlsUIElement();
        if (e == nullptr) continue;
        if ((measure && !e->measureDirty_) || !e->arrangeDirty_) geaendert = true;
        if (measure) e->measureDirty_ = true;
        e->arrangeDirty_ = true;
        // The root is told only if at least one flag on the way was newly set; marking a fully
        // marked path again has no further effect.
        if (geaendert && e->VisualParent() == nullptr) e->HebeBildAn();
    }
}

double UIElement::AufPixel(double wert, double skalierung) {
    // At a factor of 1.5, 10.3 becomes 15.45, then 15, and returns as 10. If the product
    // overflows, the value is returned unrounded.
    const double r = std::round(wert * skalierung) / skalierung;
    return std::isfinite(r) ? r : wert;
}

Rect UIElement::Runde(double x, double y, double width, double height) const {
    bool an;
    double s;
    // The cache belongs to the owner thread. Other threads read both properties directly and leave
    // the cache alone, so it needs no lock.
    if (Faden::Nummer() == Besitzerthread()) {
        // A changed Standardstand also makes the cache stale, in addition to the property
        // callbacks that set the stamp to 0.
        if (const std::uint32_t stand = OrvaneProperty::Standardstand(); rundung_.Stand != stand) {
            LiesWerte(Lesung<bool>{UseLayoutRoundingProperty(), &rundung_.An},
                      Lesung<double>{SkalierungProperty(), &rundung_.Skalierung});
            rundung_.Stand = stand;
        }
        an = rundung_.An;
        s = rundung_.Skalierung;
    } else {
        an = UseLayoutRounding();
        s = Skalierung();
    }
    if (!an) return Rect{x, y, width, height};
    // The edges are rounded, not the width, so neighbours still meet. At factor 1, x 0.4 and width
    // 10.2 give edges 0 and 11, hence width 11; a neighbour starting at 10.6 begins at 11 too.
    const double l = AufPixel(x, s), o = AufPixel(y, s);
    const double r = AufPixel(x + width, s), u = AufPixel(y + height, s);
    double w = r - l, h = u - o;
    if (!std::isfinite(w) || w < 0) w = 0;
    if (!std::isfinite(h) || h < 0) h = 0;
    return Rect{l, o, w, h};
}

// ---- input --------------------------------------------------------------------------------

bool UIElement::Focus() {
    PruefeZugriff();
    auto* v = EingabeVerwaltung::Von(this);
    return v != nullptr && v->Fokussiere(this);
}

bool UIElement::HasPointerCapture(std::uint32_t zeigerId) const {
    auto* v = EingabeVerwaltung::Von(this);
    return v != nullptr && v->Fang(zeigerId) == this;
}

void UIElement::AktualisiereIsEnabled() {
    const auto* s = IsEnabledProperty();
    // A local value is left untouched. Otherwise true is written at theme level, and the coercion
    // below then decides on the effective value.
    if (!HasLocalValue(s)) SetValue(s, true, Vorrang::Theme);
    CoerceValue(s);
}

void UIElement::SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) {
    Visual::SichtbarkeitGeaendert(alt, neu);
    // Only a change to or from Collapsed alters the measured size, since Measure gives a collapsed
    // element size zero.
    if (alt == ui::Visibility::Collapsed || neu == ui::Visibility::Collapsed) Markiere(true);
    // A hidden subtree cannot keep focus.
    if (neu != ui::Visibility::Visible)
        if (auto* v = EingabeVerwaltung::Von(this); v != nullptr && v->Fokus() != nullptr) {
            int n = 0;
            // Climbs from the focused element, so the focus is given up both when this element
            // holds it and when a descendant does. Focus elsewhere in the window stays.
            for (Visual* x = v->Fokus(); x != nullptr && n < Tiefengrenze; x = x->VisualParent(), ++n)
                if (x == this) {
                    v->GibFokusAb(v->Fokus(), VisualParent());
                    break;
                }
        }
}

// ---- inheritance children -----------------------------------------------------------------

KinderStand UIElement::NimmVererbungsStand() {
    // A leaf hands nothing down: no snapshot, no registration.
    if (offeneOverlays_.empty() && VisualChildrenCount() == 0) return {};
    if (offeneOverlays_.empty()) return NimmKinderStand();
    // The children through a snapshot given back at once, then the overlays, in an array of its
    // own that nobody changes: the snapshot needs no registration.
    KinderStand kinder = NimmKinderStand();
    auto feld = std::make_shared<std::vector<OrvaneObject*>>();
    feld->reserve(static_cast<std::size_t>(kinder.Anzahl) + offeneOverlays_.size());
    for (int i = 0; i < kinder.Anzahl; ++i) feld->push_back(KindAus(kinder, i));
    GibKinderStand(kinder);
    feld->insert(feld->end(), offeneOverlays_.begin(), offeneOverlays_.end());
    KinderStand stand;
    stand.Besitzer = this;
    stand.Anzahl = static_cast<int>(feld->size());
    stand.Elemente = std::move(feld);
    return stand;
}

OrvaneObject* UIElement::VererbungsKind(int index) {
    const int kinder = VisualChildrenCount();
    // Uses the same order as NimmVererbungsStand: with 3 visual children and 2 overlays, index 2
    // is the last child, and 3 and 4 are the overlays.
    if (index >= kinder && index - kinder < static_cast<int>(offeneOverlays_.size()))
        return offeneOverlays_[static_cast<std::size_t>(index - kinder)];
    return GetVisualChild(index);  // fails beyond both
}

void UIElement::MerkeOffenesOverlay(UIElement* eintrag) {
    // Each overlay is listed once, so it appears only once among the inheritance children. The
    // list holds plain pointers and keeps no overlay alive, so an entry must be taken out before
    // its overlay is destroyed.
    if (eintrag != nullptr && std::find(offeneOverlays_.begin(), offeneOverlays_.end(), eintrag) == offeneOverlays_.end())
        offeneOverlays_.push_back(eintrag);
}

void UIElement::VergissOffenesOverlay(UIElement* eintrag) { std::erase(offeneOverlays_, eintrag); }

void UIElement::KindEntfernt(Visual* kind) {
    if (kind == nullptr) return;
    // Every step runs; the first failure is rethrown at the end.
    std::exception_ptr fehler;
    auto schritt = [&](auto f) {
        try {
            f();
        } catch (...) {
            if (!fehler) fehler = std::current_exception();
        }
    };
    schritt([&] { FocusManager::Vergiss(kind, this); });
    if (auto& nach = NachEntfernen(); nach) schritt([&] { nach(*kind, *this); });
    // Looked up from the former parent. Without a manager the three input and animation steps
    // below are left out, while the overlay step still runs.
    auto* verwaltung = EingabeVerwaltung::Von(this);
    if (verwaltung != nullptr) {
        schritt([&] { verwaltung->TeilbaumVerliertEingabe(kind, this); });
        schritt([&] { Animator::MeldeTeilbaumAb(kind, verwaltung); });
        schritt([&] { FrameworkElement::NachAushaengen(*kind, *verwaltung); });
    }
    // Overlays owned inside the removed subtree close.
    schritt([&] {
        if (auto* ebene = OverlayEbene::Von(this)) ebene->TeilbaumEntfernt(kind);
    });
    // Thrown only now, so one failing step cannot keep the later ones from cleaning up; failures
    // after the first are dropped.
    if (fehler) std::rethrow_exception(fehler);
}

// ---- routed events ------------------------------------------------------------------------

bool UIElement::LadeverfolgungAn() { return ladeverfolgung.load(std::memory_order_acquire); }

void UIElement::AddHandler(const RoutedEvent* routedEvent, const Handler& handler, bool handledEventsToo) {
    if (routedEvent == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "routedEvent");
    if (!handler) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "handler");
    PruefeZugriff();
    if (!routedEvent->PasstHandler(handler))
        throw plattform::ArgumentFehler("Der Handler passt nicht zum Ereignis " + routedEvent->ToString() + ".",
                                        "handler");
    // Works on a copy, because a running route may still be reading the present list.
    auto neu = std::make_shared<std::vector<InstanzHandler>>(*handler_);
    neu->push_back(InstanzHandler{.Ereignis = routedEvent,
                                  .Handler = handler,
                                  .AuchBehandelte = handledEventsToo,
                                  .Direkt = handler->Aufruf()});
    ersetzeHandler(std::move(neu));
    // Stored after the handler is in place, so a reader that sees the flag on is not ahead of the
    // registration.
    if (routedEvent->Lebenszyklus()) ladeverfolgung.store(true, std::memory_order_seq_cst);
}

void UIElement::RemoveHandler(const RoutedEvent* routedEvent, const Handler& handler) {
    if (routedEvent == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "routedEvent");
    if (!handler) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "handler");
    PruefeZugriff();
    const auto& alt = *handler_;
    // Searches from the end and removes one entry: a handler added twice must be removed twice,
    // and the one added last goes first. Without a match nothing happens.
    for (std::size_t i = alt.size(); i-- > 0;) {
        if (alt[i].Ereignis != routedEvent || alt[i].Handler != handler) continue;
        auto neu = std::make_shared<std::vector<InstanzHandler>>(alt);
        neu->erase(neu->begin() + static_cast<std::ptrdiff_t>(i));
        ersetzeHandler(std::move(neu));
        return;
    }
}

void UIElement::ersetzeHandler(std::shared_ptr<const std::vector<InstanzHandler>> neu) {
    // Points into the new list's storage, which moving the shared pointer into handler_ does not
    // relocate. The first entry is copied out, so a route can test a single handler without
    // touching the list.
    Routenhandler r{.Anzahl = static_cast<std::uint32_t>(neu->size()), .Anfang = neu->data()};
    if (!neu->empty()) {
        r.ErstesEreignis = neu->front().Ereignis;
        r.ErsterAufruf = neu->front().Direkt;
        r.ErstesAuchBehandelte = neu->front().AuchBehandelte;
    }
    // A route may be walking the old list: it stays until the route ends.
    BehalteBisRoutenende(std::exchange(handler_, std::move(neu)));
    setzeRoutenhandler(r);
}

void UIElement::rufeHandler(RoutedEventArgs& e, const std::vector<KlassenHandler>& klasse) {
    const RoutedEvent& ereignis = *e.RoutedEvent;
    // Instance handlers passed `PasstHandler` when added and the arguments `PasstArgs` when
    // raised; class handlers are checked at each call.
    auto rufe = [&](const Handler& h, bool geprueft, const AllgemeinerAufruf* direkt) {
        RufeGemeldet([&] {
            if (direkt != nullptr) (*direkt)(this, e);
            else if (geprueft) ereignis.RufeGeprueft(h, this, e);
            else ereignis.Rufe(h, this, e);
        });
    };
    if (!klasse.empty())
        for (const Typ* t = &TypVon(); t != nullptr; t = t->Basis)
            for (const auto& k : klasse)
                if (k.Klasse == t && (!e.Handled || k.AuchBehandelte)) rufe(k.Handler, false, nullptr);
    // As it was when this element's turn began; a list replaced meanwhile is kept until the
    // route ends. The first entry is read from the element itself.
    const Routenhandler eigene = routenhandler();
    if (eigene.Anzahl == 0) return;
    if (eigene.ErstesEreignis == &ereignis && (!e.Handled || eigene.ErstesAuchBehandelte))
        rufe(eigene.Anfang[0].Handler, true, eigene.ErsterAufruf);
    for (std::uint32_t i = 1; i < eigene.Anzahl; ++i) {
        const InstanzHandler& h = eigene.Anfang[i];
        if (h.Ereignis == &ereignis && (!e.Handled || h.AuchBehandelte)) rufe(h.Handler, true, h.Direkt);
    }
}

void UIElement::RaiseEvent(RoutedEventArgs* e) {
    if (e == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "e");
    PruefeZugriff();
    const RoutedEvent& ereignis = *e->RoutedEvent;
    if (!ereignis.PasstArgs(*e))
        throw plattform::ArgumentFehler("Die Argumente passen nicht zum Ereignis " + ereignis.ToString() + ".", "e");
    Signalbereich bereich;
    auto& routen = FadenRouten();
    // Each nesting depth needs a level of its own, and there are only Verschachtelungsgrenze of
    // them. A raise beyond that is reported and dropped, or thrown if nobody takes the report.
    if (routen.Tiefe >= Verschachtelungsgrenze) {
        auto fehler = std::make_exception_ptr(plattform::UngueltigeOperation(
            "RaiseEvent(" + ereignis.ToString() +
            ") ist über 64 Stufen verschachtelt (ein Handler löst das Ereignis immer wieder aus); das weitere "
            "Auslösen entfällt."));
        if (SignalArgs::MeldeEinmal(fehler)) return;
        std::rethrow_exception(fehler);
    }
    if (e->Source == nullptr) e->Source = this;
    // The route starts at the source named in the arguments, which may be another element than
    // this one. A source that is no UIElement leaves the start here.
    auto* quelle = dynamic_cast<UIElement*>(static_cast<OrvaneObject*>(e->Source));
    if (quelle == nullptr) quelle = this;
    auto& ebene = routen.Ebenen[static_cast<std::size_t>(routen.Tiefe)];
    auto& route = ebene.Route;
    route.clear();
    ebene.Halt.clear();
    if (route.capacity() < 16) route.reserve(16);
    // Every element of the route must live until its turn. A visual whose next step is its own
    // parent is owned by that parent, and one that leaves it meanwhile is kept by the
    // `Routenhalt`; so only the others are held here. One that no shared owner holds (one on
    // the stack) lives for the raise anyway.
    auto halte = [&ebene](Visual* v) {
        try {
            ebene.Halt.push_back(v->shared_from_this());
        } catch (const std::bad_weak_ptr&) {
        }
    };
    // A direct event has a route of one element, so no ancestor is asked.
    if (ereignis.Strategy() == RoutingStrategy::Direct) {
        route.push_back(quelle);
        halte(quelle);
    } else {
        int n = 0;
        // Visuals that are not elements are passed through and do not count towards the limit.
        for (Visual* v = quelle; v != nullptr && n < Tiefengrenze;) {
            if (auto* el = v->AlsUIElement()) {
                route.push_back(el);
                ++n;
            }
            Visual* weiter = v->RoutenEltern();
            // Covers the top of the route, a step that leaves the visual tree, and the last visual
            // when the limit cuts the walk short. In each case the next visual on the route does
            // not own this one.
            if (weiter == nullptr || weiter != v->VisualParent() || n >= Tiefengrenze) halte(v);
            v = weiter;
        }
        // Collected from the source upwards, which is the bubbling order; tunnelling needs the
        // root first.
        if (ereignis.Strategy() == RoutingStrategy::Tunnel) std::reverse(route.begin(), route.end());
    }
    const auto klasse = EventManager::KlassenHandlerVon(&ereignis);
    // From here on a handler that raises an event uses the next level and cannot overwrite this
    // route. The guard below lowers the depth again, also when a handler throws.
    ++routen.Tiefe;
    // Declared before `ende` and therefore destroyed after it: replaced handler lists outlast the
    // clearing of the route.
    const Routenhalt aufbewahrung;
    struct Ende {
        Routen& r;
        Routenebene& ebene;
        ~Ende() {
            --r.Tiefe;
            ebene.Route.clear();
            ebene.Halt.clear();
        }
    } ende{routen, ebene};
    // Most elements of a long route hold no handler or one that takes any arguments, and most
    // events have no class handlers: those turns run here without the general step.
    const bool ohneKlasse = klasse->empty();
    // The route was fixed beforehand, so moving an element in the tree during a handler does not
    // change who is asked.
    for (std::size_t i = 0; i < route.size(); ++i) {
        UIElement* element = route[i];
        if (ohneKlasse) {
            const Routenhandler& r = element->routenhandler();
            if (r.Anzahl == 0) continue;
            // The shortcut repeats the event and Handled tests of rufeHandler, so a change to
            // those rules must be made in both places. Several handlers, or a single one without a
            // direct call, take the general step.
            if (r.Anzahl == 1 && r.ErsterAufruf != nullptr) {
                if (r.ErstesEreignis == &ereignis && (!e->Handled || r.ErstesAuchBehandelte)) {
                    const AllgemeinerAufruf& aufruf = *r.ErsterAufruf;
                    RufeGemeldet([&] { aufruf(element, *e); });
                }
                continue;
            }
        }
        element->rufeHandler(*e, *klasse);
    }
}

void UIElement::OnZugriffstaste() { Zugriffstaste::Fokussiere(*this); }

}  // namespace orvane::ui
