/*
 * Builds an accessibility snapshot of a window's visual tree on the UI thread and turns the
 * difference between two snapshots into events. Aktualisiere drives a pass: baue walks the
 * elements through their peers into bau_, the result is published in stand_, and nachAufbau
 * compares it with its predecessor and adds queued messages. FuehreAus and ZeichenRechteck start
 * from the published snapshot and accept calls from other threads; live peers are touched on the
 * UI thread, to which FuehreAus posts its work. Aktiviere has to run first, since before it there
 * is no snapshot.
 */
#include "ui/barriere/Barrierebaum.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plattform/Fehler.h"
#include "ui/barriere/AutomationBeobachtung.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/BarriereAktion.h"
#include "ui/barriere/BarriereMuster.h"
#include "ui/barriere/ITextAttributeProvider.h"
#include "ui/barriere/ITextLage.h"
#include "ui/barriere/Musteranbieter.h"
#include "ui/barriere/UIElementAutomationPeer.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/IFenster.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/kern/Anwendung.h"
#include "ui/kern/Dispatcher.h"
#include "ui/kern/Faden.h"

namespace orvane::ui {

namespace {

// Bounds each climb along VisualParent, so an overlong chain cannot stall a build.
constexpr int Aufstiegsgrenze = 256;
// How often the focus may be handed on through GetFokusNachfahre; two peers naming each other
// would otherwise loop forever.
constexpr int Fokusschritte = 4;
constexpr std::size_t Auswahlgrenze = 10000;

// The cast is unchecked: id and T must belong together, or the pointer is used as the wrong
// interface.
template <class T>
T* Anbieter(AutomationPeer* peer, PatternInterface id) {
    return static_cast<T*>(peer->GetPattern(id));
}

bool Sichtbar(const Visual* v) { return v->GemerkteSichtbarkeit() == Visibility::Visible; }

BarriereEreignis Ereignis(BarriereEreignisArt art, std::int32_t id, BarriereEigenschaft bits = BarriereEigenschaft::Keine) {
    BarriereEreignis e;
    e.Art = art;
    e.Id = id;
    e.Eigenschaften = bits;
    return e;
}

std::string Kuerzungsmeldung() {
    return "Der Barrierebaum wurde gekürzt (mehr als " + std::to_string(Barrierebaum::Knotengrenze) + " Knoten oder " +
           std::to_string(Barrierebaum::Ebenengrenze) + " Ebenen).";
}

}  // namespace

// leben_ owns a pointer to this tree. Posted actions hold only a weak reference to it and can thus
// tell when the tree is gone.
Barrierebaum::Barrierebaum(Fensterwurzel* wurzel) : wurzel_(wurzel), leben_(std::make_shared<Barrierebaum*>(this)) {
    if (wurzel == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "wurzel");
}

// Undoes what Aktiviere registered, unless Deaktiviere has already done so; the count would
// otherwise drop twice. The observer is cleared only while it is still this tree, so another one
// set meanwhile stays in place.
Barrierebaum::~Barrierebaum() {
    if (Aktiv() != 0) {
        if (wurzel_->Beobachter() == this) wurzel_->SetzeBeobachter(nullptr);
        AutomationBeobachtung::Zaehle(-1);
    }
}

// ---- static helpers ----

std::string Barrierebaum::Begrenze(const std::string& text, std::size_t hoechstens) {
    // A UTF-8 text has at least as many bytes as UTF-16 units: most texts need no count.
    if (text.size() <= hoechstens) return text;
    // Counted in UTF-16 code units, as assistive technology counts characters.
    std::size_t einheiten = 0;
    // Indexed by UTF-16 unit: grenzen[n] is the byte where unit n starts, or npos if unit n is a
    // low surrogate.
    std::vector<std::size_t> grenzen;  // byte offset where each code unit's character starts
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length in bytes. Only four-byte characters lie beyond the range
        // of a single UTF-16 unit and count as two.
        const std::size_t laenge = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        grenzen.push_back(i);
        if (laenge == 4) grenzen.push_back(std::string::npos);  // low surrogate: no own start
        einheiten += laenge == 4 ? 2 : 1;
        i += laenge;
    }
    if (einheiten <= hoechstens) return text;
    // One unit is reserved for the ellipsis. With a limit of 4, "abcdef" keeps 3 units and becomes
    // "abc…". For "ab", an emoji and "cd", unit 3 is the emoji's low surrogate, so only 2 units
    // are kept and the result is "ab…".
    std::size_t behalten = hoechstens > 0 ? hoechstens - 1 : 0;
    // A high surrogate as the last kept unit would split a pair.
    if (behalten > 0 && behalten < grenzen.size() && grenzen[behalten] == std::string::npos) --behalten;
    const std::size_t ende = behalten < grenzen.size() ? grenzen[behalten] : text.size();
    return text.substr(0, ende) + "\u2026";
}

// Converts a rectangle from element to window coordinates. An all-zero rectangle stays empty
// instead of becoming a point at the element's position, and a transform that yields infinity or
// NaN in any component gives an empty rectangle as well.
Rect Barrierebaum::ImFenster(const UIElement* element, double x, double y, double breite, double hoehe) {
    if (x == 0 && y == 0 && breite == 0 && hoehe == 0) return Rect{};
    const Rect r = Visual::Transformiere(element->LokalZuWurzel(), Rect{x, y, breite, hoehe});
    if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Width) || !std::isfinite(r.Height)) return Rect{};
    return r;
}

double Barrierebaum::Endlich(double x) { return std::isfinite(x) ? x : 0; }

// Brings a scroll percentage into the range -1 to 100. NaN, infinities and values below -1 become
// -1, while 130 becomes 100.
double Barrierebaum::Prozent(double x) {
    if (!std::isfinite(x) || x < -1) return -1;
    return x > 100 ? 100 : x;
}

// Action arguments arrive as doubles. Only 0 to 4 are cast to the enum, with fractions cut off
// (2.9 gives 2); everything else means no scrolling.
ScrollAmount Barrierebaum::Menge(double x) {
    if (std::isfinite(x) && x >= 0 && x <= 4) return static_cast<ScrollAmount>(static_cast<int>(x));
    return ScrollAmount::NoAmount;
}

// Clamps before the cast, because converting a double outside the int range is undefined
// behaviour. NaN and negative values give 0.
std::int32_t Barrierebaum::Ganz(double x) {
    if (std::isnan(x) || x < 0) return 0;
    if (x > 2147483647.0) return 2147483647;
    return static_cast<std::int32_t>(x);
}

// Tells whether a node's pattern bits cover an action. The numbers are the raw bytes that
// fuehreAusHier casts to BarriereAktion, so this switch and that enum must change together. Action
// 14 needs no pattern, and unknown numbers are refused.
bool Barrierebaum::Passt(std::uint16_t m, std::uint8_t art) {
    namespace B = BarriereMuster;
    switch (art) {
        case 0: return (m & B::Invoke) != 0;
        case 1: return (m & B::Toggle) != 0;
        case 2:
        case 3: return (m & B::ExpandCollapse) != 0;
        case 4:
        case 5:
        case 6: return (m & B::SelectionItem) != 0;
        case 7: return (m & B::Value) != 0;
        case 8:
        case 9:
        case 10: return (m & B::RangeValue) != 0;
        case 11:
        case 12: return (m & B::Scroll) != 0;
        case 13: return (m & B::ScrollItem) != 0;
        case 14: return true;
        case 15: return (m & B::Text) != 0;
        case 16: return (m & B::Transform) != 0;
        default: return false;
    }
}

// Climbs from the element to the nearest ancestor that has a node in the snapshot. Transparent or
// dropped elements are thus represented by what encloses them; a null element or a climb without a
// hit ends at the root.
std::int32_t Barrierebaum::KnotenVon(const BarriereStand& stand, const UIElement* element) {
    const Visual* v = element;
    for (int n = 0; v != nullptr && n < Aufstiegsgrenze; ++n, v = v->VisualParent()) {
        const UIElement* e = v->AlsUIElement();
        if (e != nullptr && e->GecachterPeer() && stand.Finde(e->GecachterPeer()->Id()) != nullptr)
            return e->GecachterPeer()->Id();
    }
    return stand.Wurzel().Id;
}

// ---- guarded peer queries ----

template <class T, class F>
T Barrierebaum::sicher(const AutomationPeer* p, F&& frage, T ersatz) {
    // Keeps one failing peer from ending the whole build. The first failure is handed to
    // Anwendung::MeldeAusnahme and thrown on if that returns false. A peer that failed in the
    // previous build or earlier in this one is not reported again.
    try {
        return frage();
    } catch (...) {
        const std::int32_t id = p->Id();
        if (!fehlPeersAlt_.contains(id) && !fehlPeers_.contains(id) && !Anwendung::MeldeAusnahme(std::current_exception()))
            throw;
        // Also entered on silent failures, so a peer that fails in every build stays silent. If it
        // fails in builds 5 and 6, works in 7 and fails in 8, only 5 and 8 report it.
        fehlPeers_.insert(id);
        return ersatz;
    }
}

// Same reporting rule as sicher, but keyed by element because there is no peer id yet. On null,
// sammle treats the element as transparent and still visits its children.
AutomationPeer* Barrierebaum::peer(UIElement* element) {
    try {
        return UIElementAutomationPeer::CreatePeerForElement(element);
    } catch (...) {
        if (!fehlElementeAlt_.contains(element) && !fehlElemente_.contains(element) &&
            !Anwendung::MeldeAusnahme(std::current_exception()))
            throw;
        fehlElemente_.insert(element);
        return nullptr;
    }
}

// Only looks at a peer that already exists and creates none; 0 stands for no peer.
std::int32_t Barrierebaum::bestehendeId(const UIElement* element) const {
    return element != nullptr && element->GecachterPeer() ? element->GecachterPeer()->Id() : 0;
}

// ---- lifecycle ----

bool Barrierebaum::aufUiFaden() const { return Faden::Nummer() == uiFaden_.load(std::memory_order_acquire); }

void Barrierebaum::Aktiviere() {
    wurzel_->PruefeZugriff();
    if (Aktiv() != 0) return;
    // The thread number and dispatcher are stored before the active flag, so a thread that sees
    // the flag with acquire ordering also sees both of them.
    uiFaden_.store(Faden::Nummer(), std::memory_order_release);
    dispatcher_.store(wurzel_->Dispatcher_(), std::memory_order_release);
    aktiv_.store(1, std::memory_order_release);
    wurzel_->SetzeBeobachter(this);
    AutomationBeobachtung::Zaehle(1);
    // Forces the first build; without the flag or a waiting message Aktualisiere would return at
    // once.
    neuaufbau_ = true;
    Aktualisiere();
}

void Barrierebaum::Deaktiviere() {
    wurzel_->PruefeZugriff();
    if (Aktiv() == 0) return;
    // The flag falls first, so actions already posted to the UI thread find the tree inactive and
    // do nothing.
    aktiv_.store(0, std::memory_order_release);
    if (wurzel_->Beobachter() == this) wurzel_->SetzeBeobachter(nullptr);
    AutomationBeobachtung::Zaehle(-1);
    // Threads still holding the old snapshot keep it alive through their shared pointer; new
    // queries find none.
    stand_.store(nullptr, std::memory_order_release);
    // The peer pointers are not owned by the snapshot, so they are dropped together with it.
    peers_.clear();
    naechstePeers_.clear();
    fehlPeersAlt_.clear();
    fehlElementeAlt_.clear();
    meldungen_.clear();
    neuaufbau_ = false;
    angefordert_ = false;
    kuerzungGemeldet_ = false;
    wartendeMeldungen_ = 0;
}

// Merges requests: until the next Aktualisiere, only the first call raises the event and later
// ones return at once.
void Barrierebaum::FordereAn() {
    if (angefordert_.exchange(true, std::memory_order_acq_rel)) return;
    AktualisierungAngefordert.Rufe();
}

// Runs one pass and returns true only if a new snapshot was built. With messages waiting but no
// rebuild due, the current snapshot is kept and just the messages go out.
bool Barrierebaum::Aktualisiere() {
    wurzel_->PruefeZugriff();
    // Cleared before the work starts, so that a request arriving during the pass raises the event
    // again instead of being lost.
    angefordert_.store(false, std::memory_order_release);
    if (Aktiv() == 0 || (!neuaufbau_ && wartendeMeldungen_ == 0)) return false;
    auto alt = Stand();
    auto neu = alt;
    bool gebaut = false;
    if (neuaufbau_ || !alt) {
        // Reset before baue, so a rebuild flagged while the tree is being walked is kept for the
        // next pass.
        neuaufbau_ = false;
        neu = baue();
        // Published before the events are raised: a listener that looks up an id from an event
        // finds the matching snapshot.
        stand_.store(neu, std::memory_order_release);
        gebaut = true;
    }
    // Without a build there is nothing to compare, so null is passed and only messages are added.
    nachAufbau(gebaut ? alt.get() : nullptr, *neu);
    // The span refers to ereignisse_, which the next pass clears; a listener must copy what it
    // wants to keep after the call.
    if (!ereignisse_.empty() && !Ereignisse.Leer()) Ereignisse.Rufe(neu, std::span<const BarriereEreignis>(ereignisse_));
    return gebaut;
}

// ---- build ----

std::shared_ptr<const BarriereStand> Barrierebaum::baue() {
    const auto alt = Stand();
    bau_ = BarriereStand::Knotenkarte{};
    bau_.reserve(alt && alt->Knoten().size() > 16 ? alt->Knoten().size() : 16);
    gekuerzt_ = false;
    // The root counts as the first node, although it enters bau_ only at the end.
    knotenzahl_ = 1;
    // sammler_ works as a stack during the walk: every finished node leaves its id there, and the
    // enclosing node takes the ids pushed since it began as its children.
    sammler_.clear();

    AutomationPeer* wurzelPeer = UIElementAutomationPeer::CreatePeerForElement(wurzel_);
    naechstePeers_[wurzelPeer->Id()] = wurzelPeer;
    const EingabeVerwaltung* verwaltung = EingabeVerwaltung::Von(wurzel_);
    UIElement* fokussiert = verwaltung != nullptr ? verwaltung->Fokus() : nullptr;

    BarriereKnoten w;
    w.Id = wurzelPeer->Id();
    w.Rolle = AutomationRolle::Fenster;
    UIElement* inhalt = wurzel_->Inhalt().get();
    // Content that is itself a window is merged into the root node: it lends its name and, if
    // shown as a dialog, its role and help text, and its children hang directly below the root.
    // Otherwise two nested window nodes would describe the same window.
    if (inhalt != nullptr && inhalt->AutomationDaten().Rolle() == AutomationRolle::Fenster) {
        const auto& daten = inhalt->AutomationDaten();
        AutomationPeer* p = Sichtbar(inhalt) ? peer(inhalt) : nullptr;
        w.Name = p != nullptr ? sicher(p, [&] { return p->GetName(); }, daten.Name()) : daten.Name();
        const auto* fenster = dynamic_cast<const IFenster*>(inhalt);
        if (fenster != nullptr && fenster->AlsDialogGezeigt()) {
            w.Rolle = AutomationRolle::Dialog;
            w.Meldung = fenster->IstMeldungsfenster();
            w.Hilfetext = p != nullptr ? sicher(p, [&] { return p->GetHelpText(); }, daten.HelpText()) : daten.HelpText();
        }
        // The merged content has no node of its own, but its peer stays registered under its id.
        if (p != nullptr) naechstePeers_[p->Id()] = p;
        if (Sichtbar(inhalt)) sammleKinder(inhalt, w.Id, 1);
    } else if (inhalt != nullptr) {
        sammle(inhalt, w.Id, 1);
    }

    // Overlays: under the node of the element that opened them, else under the root.
    OverlayEbene& ebene = wurzel_->Ebene();
    for (int i = 0; i < ebene.Anzahl(); ++i) {
        OverlayEintrag* eintrag = ebene.Eintrag(i);
        std::int32_t anker = 0;
        int tiefe = 0;
        // The climb goes on after the anchor is found, because tiefe must count the whole way up.
        // An owner three parents below the topmost visual gives 4, so the overlay starts at level
        // 5 and counts against Ebenengrenze like ordinary content.
        for (const Visual* v = eintrag->Besitzer(); v != nullptr && tiefe < Aufstiegsgrenze; v = v->VisualParent(), ++tiefe) {
            const std::int32_t id = bestehendeId(v->AlsUIElement());
            // The root is not in bau_ yet, so an owner with no nearer node keeps anker at 0 and
            // its overlay goes below the root. Nodes of overlays gathered earlier are found, so an
            // overlay can hang below another.
            if (anker == 0 && id != 0 && bau_.contains(id)) anker = id;
        }
        if (anker == 0) {
            sammle(eintrag, w.Id, 1);
            continue;
        }
        // The overlay's ids are cut off the stack and set aside for the anchor; left there, they
        // would become children of the root.
        const std::size_t anfang = sammler_.size();
        sammle(eintrag, anker, tiefe + 1);
        auto& liste = overlayKinder_[anker];
        liste.insert(liste.end(), sammler_.begin() + static_cast<std::ptrdiff_t>(anfang), sammler_.end());
        sammler_.resize(anfang);
    }
    // Appended only now, so overlay nodes follow the ordinary children of their anchor.
    for (auto& [anker, kinder] : overlayKinder_)
        if (auto it = bau_.find(anker); it != bau_.end())
            it->second.Kinder.insert(it->second.Kinder.end(), kinder.begin(), kinder.end());
    overlayKinder_.clear();

    std::int32_t fokus = 0;
    {
        int n = 0;
        // The focused element may have no node, for instance if it is transparent, so the nearest
        // ancestor with one stands in. The root must be compared by id because it is not in bau_
        // yet.
        for (const Visual* v = fokussiert; v != nullptr && fokus == 0 && n < Aufstiegsgrenze; v = v->VisualParent(), ++n) {
            const std::int32_t id = bestehendeId(v->AlsUIElement());
            if (id != 0 && (bau_.contains(id) || id == w.Id)) fokus = id;
        }
    }
    // A focused container can name a descendant as the real focus. The chain ends when there is no
    // successor, when a peer names itself, or when the target has no node, since the snapshot's
    // focus must be an id it contains.
    for (int schritt = 0; schritt < Fokusschritte && fokus != 0; ++schritt) {
        const auto it = naechstePeers_.find(fokus);
        if (it == naechstePeers_.end()) break;
        AutomationPeer* p = it->second;
        const AutomationPeer* nach = sicher<const AutomationPeer*>(p, [&] { return p->GetFokusNachfahre(); }, nullptr);
        if (nach == nullptr || nach->Id() == fokus || !bau_.contains(nach->Id())) break;
        fokus = nach->Id();
    }

    w.Name = Begrenze(w.Name, Textgrenze);
    w.Hilfetext = Begrenze(w.Hilfetext, Textgrenze);
    w.Zustand = static_cast<std::uint16_t>(AutomationZustand::Aktiv);
    const Groesse groesse = wurzel_->RenderSize();
    w.Rechteck = Rect{0, 0, Endlich(groesse.Width), Endlich(groesse.Height)};
    // What remains on the stack belongs to the root: the content first, then overlays without an
    // anchor.
    w.Kinder = std::move(sammler_);
    sammler_.clear();
    const std::int32_t wurzelId = w.Id;
    bau_.insert_or_assign(wurzelId, std::move(w));

    // From here on peers_ holds the peers of the new snapshot. Those of vanished elements drop
    // out, so actions on their ids find nothing.
    std::swap(peers_, naechstePeers_);
    naechstePeers_.clear();
    // This build's failures become the previous ones that sicher and peer consult next time.
    std::swap(fehlPeersAlt_, fehlPeers_);
    fehlPeers_.clear();
    std::swap(fehlElementeAlt_, fehlElemente_);
    fehlElemente_.clear();

    // Truncation is reported once and then only after a complete build has reset the flag, not on
    // every pass of a large window.
    if (gekuerzt_ && !kuerzungGemeldet_) {
        kuerzungGemeldet_ = true;
        // Reported, never thrown: a large window must not end the program once a screen
        // reader attaches.
        Anwendung::MeldeAusnahme(std::make_exception_ptr(plattform::UngueltigeOperation(Kuerzungsmeldung())));
    } else if (!gekuerzt_) {
        kuerzungGemeldet_ = false;
    }
    ++zaehler_;
    return std::make_shared<const BarriereStand>(std::move(bau_), wurzelId, zaehler_, fokus, gekuerzt_);
}

// Hands every child element to sammle under the same parent; visuals that are not elements are
// skipped together with what lies below them.
void Barrierebaum::sammleKinder(UIElement* element, std::int32_t eltern, std::int32_t ebene) {
    for (int i = 0; i < element->VisualChildrenCount(); ++i)
        if (UIElement* kind = element->GetVisualChild(i)->AlsUIElement()) sammle(kind, eltern, ebene);
}

// Adds one element and its subtree below the parent node. An invisible element takes its whole
// subtree out of the snapshot.
void Barrierebaum::sammle(UIElement* element, std::int32_t eltern, std::int32_t ebene) {
    if (!Sichtbar(element)) return;
    // Bounds both the recursion and the size. The element and its subtree are left out, while the
    // nodes gathered so far stay usable.
    if (ebene >= Ebenengrenze || knotenzahl_ >= Knotengrenze) {
        gekuerzt_ = true;
        return;
    }
    AutomationPeer* p = peer(element);
    if (p != nullptr && macheKnoten(element, p, eltern, ebene)) return;
    // Transparent elements pass their children to the same parent but still use up a level, so
    // Ebenengrenze limits the visual depth and not just the depth of nodes.
    sammleKinder(element, eltern, ebene + 1);
}

// False when the element is transparent (role `Keine`): its children then belong to the parent.
bool Barrierebaum::macheKnoten(UIElement* element, AutomationPeer* p, std::int32_t eltern, std::int32_t ebene) {
    const auto& daten = element->AutomationDaten();
    const AutomationRolle rolle = sicher(p, [&] { return p->GetRolle(); }, daten.Rolle());
    if (rolle == AutomationRolle::Keine) return false;
    // Counted before the children are visited, so that they run into Knotengrenze with this node
    // included.
    ++knotenzahl_;
    // Marks where this node's children begin. With [3, 7] on the stack and children 9 and 10
    // pushed, anfang is 2: Kinder becomes [9, 10], the stack shrinks to [3, 7], and this node's
    // own id is pushed last.
    const std::size_t anfang = sammler_.size();
    sammleKinder(element, p->Id(), ebene + 1);
    BarriereKnoten k;
    k.Id = p->Id();
    k.Eltern = eltern;
    k.Rolle = rolle;
    k.Kinder.assign(sammler_.begin() + static_cast<std::ptrdiff_t>(anfang), sammler_.end());
    sammler_.resize(anfang);
    k.Name = Begrenze(sicher(p, [&] { return p->GetName(); }, daten.Name()), Textgrenze);
    // Needs the name from the line before, as it is compared with the texts below the header.
    if (rolle == AutomationRolle::Spaltenkopf) ohneKopftext(k);
    if ((rolle == AutomationRolle::Tabelle || rolle == AutomationRolle::Tabellenzeile) && k.Kinder.size() > 1)
        ordneNachLage(k);
    // An unnamed image without children tells a user nothing, so its place in the count is given
    // back. The result is still true because the element has been dealt with.
    if (rolle == AutomationRolle::Bild && k.Kinder.empty() && k.Name.empty()) {
        --knotenzahl_;
        return true;
    }
    fuelle(k, element, p);
    naechstePeers_[k.Id] = p;
    sammler_.push_back(k.Id);
    bau_.insert_or_assign(k.Id, std::move(k));
    return true;
}

// Removes text leaves that merely repeat the header's name, which a screen reader would otherwise
// read twice. Texts that differ or have children stay.
void Barrierebaum::ohneKopftext(BarriereKnoten& kopf) {
    std::erase_if(kopf.Kinder, [&](std::int32_t id) {
        const auto it = bau_.find(id);
        if (it == bau_.end()) return false;
        const BarriereKnoten& kind = it->second;
        if (kind.Rolle != AutomationRolle::Text || !kind.Kinder.empty() || kind.Name != kopf.Name) return false;
        // Node, peer and count go together; a peer left behind would accept actions for an id the
        // snapshot does not contain. The reference kind is invalid after this erase.
        bau_.erase(it);
        naechstePeers_.erase(id);
        --knotenzahl_;
        return true;
    });
}

void Barrierebaum::ordneNachLage(BarriereKnoten& k) {
    // Stable in place: keyed children are sorted among the slots keyed children held.
    const auto ordne = [&](auto schluessel) {
        // A negative key means not concerned: that child keeps its slot. From [A without key, X in
        // row 2, Y in row 1], slots 1 and 2 are reordered and the result is [A, Y, X].
        std::vector<std::size_t> plaetze;
        std::vector<std::pair<std::int64_t, std::int32_t>> werte;
        for (std::size_t i = 0; i < k.Kinder.size(); ++i) {
            const auto it = bau_.find(k.Kinder[i]);
            const std::int64_t s = it != bau_.end() ? schluessel(it->second) : -1;
            if (s < 0) continue;
            plaetze.push_back(i);
            werte.emplace_back(s, k.Kinder[i]);
        }
        // Mostly the children are in order already or fewer than two have a key; then nothing is
        // written.
        if (werte.size() < 2 || std::is_sorted(werte.begin(), werte.end(),
                                                [](const auto& a, const auto& b) { return a.first < b.first; }))
            return;
        std::stable_sort(werte.begin(), werte.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < plaetze.size(); ++i) k.Kinder[plaetze[i]] = werte[i].second;
    };
    // Cells are ordered by row first, then column: the row fills the upper 32 bits, so row 1,
    // column 0 follows every column of row 0. A negative column counts as 0, since it would
    // otherwise reach into the row part.
    ordne([](const BarriereKnoten& n) -> std::int64_t {
        return n.Zeile < 0 ? -1 : (static_cast<std::int64_t>(n.Zeile) << 32) + std::max(n.Spalte, 0);
    });
    // Headers and rows follow in separate passes, so each kind is sorted only among its own slots
    // and the two never mix.
    ordne([](const BarriereKnoten& n) -> std::int64_t {
        return n.Rolle == AutomationRolle::Spaltenkopf ? n.PositionImSatz : -1;
    });
    ordne([](const BarriereKnoten& n) -> std::int64_t {
        return n.Rolle == AutomationRolle::Tabellenzeile ? n.PositionImSatz : -1;
    });
}

// Reads everything else a node carries from the peer. Every query goes through sicher with its own
// substitute, so one failing property leaves the others intact. Values are limited and clamped
// here because the snapshot cannot be changed later.
void Barrierebaum::fuelle(BarriereKnoten& k, UIElement* element, AutomationPeer* p) {
    namespace B = BarriereMuster;
    const auto& daten = element->AutomationDaten();
    k.Hilfetext = Begrenze(sicher(p, [&] { return p->GetHelpText(); }, daten.HelpText()), Textgrenze);
    k.Zustand = static_cast<std::uint16_t>(sicher(p, [&] { return p->GetZustand(); }, daten.Zustand()));
    // Must be known before value and text are read below, as both depend on it.
    k.IstKennwort = sicher(p, [&] { return p->IsPassword(); }, false);
    k.Live = sicher(p, [&] { return p->GetLiveSetting(); }, daten.LiveSetting());
    if (k.Rolle == AutomationRolle::Teiler)
        k.Ausrichtung = sicher(p, [&] { return p->GetOrientation(); }, AutomationOrientation::None);
    const Groesse g = element->RenderSize();
    k.Rechteck = ImFenster(element, 0, 0, g.Width, g.Height);

    // The second argument is never read; it only lets the compiler deduce the interface type T.
    const auto hole = [&]<class T>(PatternInterface id, T*) {
        return sicher<T*>(p, [&] { return Anbieter<T>(p, id); }, nullptr);
    };
    // For patterns whose provider is not queried further: only its presence matters.
    const auto bit = [&](PatternInterface id, std::uint16_t b) {
        if (sicher(p, [&] { return p->GetPattern(id) != nullptr; }, false)) k.Muster |= b;
    };
    auto* toggle = hole(PatternInterface::Toggle, static_cast<IToggleProvider*>(nullptr));
    auto* klappen = hole(PatternInterface::ExpandCollapse, static_cast<IExpandCollapseProvider*>(nullptr));
    auto* auswahl = hole(PatternInterface::Selection, static_cast<ISelectionProvider*>(nullptr));
    auto* eintrag = hole(PatternInterface::SelectionItem, static_cast<ISelectionItemProvider*>(nullptr));
    auto* wert = hole(PatternInterface::Value, static_cast<IValueProvider*>(nullptr));
    auto* bereich = hole(PatternInterface::RangeValue, static_cast<IRangeValueProvider*>(nullptr));
    auto* text = hole(PatternInterface::Text, static_cast<ITextProvider*>(nullptr));
    auto* bildlauf = hole(PatternInterface::Scroll, static_cast<IScrollProvider*>(nullptr));
    auto* gitter = hole(PatternInterface::Grid, static_cast<IGridProvider*>(nullptr));
    auto* zelle = hole(PatternInterface::GridItem, static_cast<IGridItemProvider*>(nullptr));
    bit(PatternInterface::Invoke, B::Invoke);
    if (toggle) k.Muster |= B::Toggle;
    if (klappen) k.Muster |= B::ExpandCollapse;
    if (auswahl) k.Muster |= B::Selection;
    if (eintrag) k.Muster |= B::SelectionItem;
    if (wert) k.Muster |= B::Value;
    if (bereich) k.Muster |= B::RangeValue;
    if (text) k.Muster |= B::Text;
    if (bildlauf) k.Muster |= B::Scroll;
    if (gitter) k.Muster |= B::Grid;
    if (zelle) k.Muster |= B::GridItem;
    bit(PatternInterface::ScrollItem, B::ScrollItem);
    bit(PatternInterface::Table, B::Table);
    bit(PatternInterface::TableItem, B::TableItem);
    bit(PatternInterface::Transform, B::Transform);

    if (wert) {
        // The content of a password field never enters the snapshot; the node still shows the
        // Value pattern and whether it is read-only.
        if (!k.IstKennwort) k.Wert = Begrenze(sicher(p, [&] { return wert->Value(); }, std::string{}), Wertgrenze);
        // If the query fails, the value counts as read-only, so no editing is promised that may
        // not work.
        k.WertNurLesen = sicher(p, [&] { return wert->IsReadOnly(); }, true);
    }
    if (toggle) k.Umschaltzustand = sicher(p, [&] { return toggle->ToggleState(); }, ToggleState::Off);
    // Without a provider the node is a leaf, which differs from a collapsed node that could be
    // expanded.
    k.Klappzustand = klappen ? sicher(p, [&] { return klappen->ExpandCollapseState(); }, ExpandCollapseState::Collapsed)
                             : ExpandCollapseState::LeafNode;
    // One query for the whole record: if any getter throws, all fields fall back together and no
    // half-read range appears.
    if (bereich)
        k.Bereich = sicher(
            p,
            [&] {
                return BarriereBereich{Endlich(bereich->Value()),       Endlich(bereich->Minimum()),
                                       Endlich(bereich->Maximum()),     Endlich(bereich->SmallChange()),
                                       Endlich(bereich->LargeChange()), bereich->IsReadOnly()};
            },
            BarriereBereich{});
    if (bildlauf)
        k.Bildlauf = sicher(
            p,
            [&] {
                return BarriereBildlauf{Prozent(bildlauf->HorizontalScrollPercent()),
                                        Prozent(bildlauf->VerticalScrollPercent()),
                                        Prozent(bildlauf->HorizontalViewSize()),
                                        Prozent(bildlauf->VerticalViewSize()),
                                        bildlauf->HorizontallyScrollable(),
                                        bildlauf->VerticallyScrollable()};
            },
            BarriereBildlauf{});
    // Length, selection and caret would reveal something about a password too, so they are left at
    // their defaults there.
    if (text && !k.IstKennwort)
        k.Text = sicher(
            p,
            [&] {
                BarriereText t;
                t.Laenge = text->TextLength();
                t.AuswahlAnfang = text->SelectionStart();
                t.AuswahlLaenge = text->SelectionLength();
                const auto* lage = dynamic_cast<const ITextLage*>(text);
                // Providers without ITextLage report no caret; the end of the selection takes its
                // place. Start 3 and length 4 give caret 7.
                t.Caret = lage != nullptr ? lage->Caret() : t.AuswahlAnfang + t.AuswahlLaenge;
                if (lage != nullptr) {
                    // A caret at 5 yields the rectangle of character 4; at 0 there is none before
                    // it, so character 0 is used.
                    const Rect r = lage->ZeichenRechteck(std::max(t.Caret - 1, 0));
                    t.CaretRechteck = ImFenster(element, r.X, r.Y, r.Width, r.Height);
                }
                return t;
            },
            BarriereText{});
    k.PositionImSatz = std::max(sicher(p, [&] { return p->GetPositionInSet(); }, 0), 0);
    k.SatzGroesse = std::max(sicher(p, [&] { return p->GetSizeOfSet(); }, 0), 0);
    if (zelle) {
        // -1 stands for no row or column; ordneNachLage relies on it to leave such a child in its
        // place.
        k.Zeile = std::max(sicher(p, [&] { return zelle->Row(); }, -1), -1);
        k.Spalte = std::max(sicher(p, [&] { return zelle->Column(); }, -1), -1);
        // BarriereTabelle::TabelleVon follows this id from the cell to its table. It is 0 if the
        // grid has no peer.
        k.Gitter = sicher(p, [&] { return bestehendeId(zelle->ContainingGrid()); }, 0);
    }
    if (gitter) {
        k.Zeilen = std::max(sicher(p, [&] { return gitter->RowCount(); }, 0), 0);
        k.Spalten = std::max(sicher(p, [&] { return gitter->ColumnCount(); }, 0), 0);
    }
    if (auswahl) {
        k.Mehrfachauswahl = sicher(p, [&] { return auswahl->CanSelectMultiple(); }, false);
        k.Auswahl = sicher(
            p,
            [&] {
                std::vector<std::int32_t> ids;
                const auto gewaehlt = auswahl->GetSelection();
                // Limits the work for huge selections. Elements without a peer, such as rows never
                // realised, have no id and are skipped.
                const std::size_t n = std::min(gewaehlt.size(), Auswahlgrenze);
                for (std::size_t i = 0; i < n; ++i)
                    if (const std::int32_t id = bestehendeId(gewaehlt[i])) ids.push_back(id);
                return ids;
            },
            std::vector<std::int32_t>{});
    }
    if (eintrag) k.AuswahlBehaelter = sicher(p, [&] { return bestehendeId(eintrag->SelectionContainer()); }, 0);
}

// ---- changes ----

void Barrierebaum::nachAufbau(const BarriereStand* alt, const BarriereStand& neu) {
    ereignisse_.clear();
    if (alt != nullptr && alt != &neu) vergleiche(*alt, neu);
    // Too many single events are replaced by one for the root that tells listeners to read
    // everything anew. Messages are added afterwards and so survive this.
    if (ereignisse_.size() > Ereignisgrenze) {
        ereignisse_.clear();
        ereignisse_.push_back(Ereignis(BarriereEreignisArt::Neuaufbau, neu.Wurzel().Id));
    }
    // At most MeldungenJeLauf messages leave per pass. The rest stay queued, and the request below
    // brings the next pass, which then needs no rebuild.
    for (std::size_t n = 0; n < MeldungenJeLauf && !meldungen_.empty(); ++n) {
        Meldungseintrag m = std::move(meldungen_.front());
        meldungen_.pop_front();
        ereignisse_.push_back(BarriereEreignis{BarriereEreignisArt::Meldung, KnotenVon(neu, m.Element),
                                               BarriereEigenschaft::Keine, std::move(m.Text), m.Dringlichkeit});
    }
    wartendeMeldungen_ = static_cast<std::int32_t>(meldungen_.size());
    if (wartendeMeldungen_ > 0) FordereAn();
}

// Compares two snapshots by id. A new node gets no event of its own; it shows up as a changed
// child list of its parent.
void Barrierebaum::vergleiche(const BarriereStand& alt, const BarriereStand& neu) {
    using E = BarriereEigenschaft;
    // Only the top of a removed subtree is reported. If a panel disappears with its button, the
    // button's parent is gone as well, so one event for the panel is enough.
    for (const auto& [id, k] : alt.Knoten())
        if (!neu.Knoten().contains(id) && neu.Knoten().contains(k.Eltern))
            ereignisse_.push_back(Ereignis(BarriereEreignisArt::Entfernt, id));
    for (const auto& [id, k] : neu.Knoten()) {
        const BarriereKnoten* vorher = alt.Finde(id);
        if (vorher == nullptr) continue;
        if (vorher->Kinder != k.Kinder) ereignisse_.push_back(Ereignis(BarriereEreignisArt::KinderGeaendert, id));
        // Movement alone raises no event, otherwise scrolling or resizing would report nearly
        // every node.
        const E bits = Ohne(k.Unterschiede(*vorher), E::Rechteck);
        if (bits == E::Keine) continue;
        ereignisse_.push_back(Ereignis(BarriereEreignisArt::EigenschaftGeaendert, id, bits));
        // For live regions a new name or value is also sent as text to be spoken; the value comes
        // first, and the name is used if there is none.
        if (k.Live != AutomationLiveSetting::Off && (Hat(bits, E::Name) || Hat(bits, E::Wert)))
            ereignisse_.push_back(BarriereEreignis{BarriereEreignisArt::LiveGeaendert, id, bits,
                                                   k.Wert.empty() ? k.Name : k.Wert, k.Live});
    }
    // A focus that merely disappears raises no event, as there would be no node to name.
    if (neu.Fokus() != 0 && neu.Fokus() != alt.Fokus())
        ereignisse_.push_back(Ereignis(BarriereEreignisArt::FokusGeaendert, neu.Fokus()));
}

// Queues a message without requesting a pass; fuehreAusHier calls FordereAn itself afterwards. The
// same text for the same element is queued once while it waits, so repeated failures do not pile
// up.
void Barrierebaum::NimmMeldung(UIElement* element, const std::string& text, AutomationLiveSetting dringlichkeit) {
    std::string t = Begrenze(text, Textgrenze);
    for (const auto& m : meldungen_)
        if (m.Element == element && m.Text == t) return;
    // When the queue is full, the oldest message gives way to the newest.
    if (meldungen_.size() >= Meldungsgrenze) meldungen_.pop_front();
    meldungen_.push_back(Meldungseintrag{element, std::move(t), dringlichkeit});
    wartendeMeldungen_ = static_cast<std::int32_t>(meldungen_.size());
}

// ---- actions ----

bool Barrierebaum::FuehreAus(std::int32_t id, std::uint8_t art, const std::optional<std::string>& text, double a,
                             double b) {
    // On the UI thread the action runs at once and the result is its success. From any other
    // thread true only means that it was queued; a later failure reaches the user as a message.
    if (Aktiv() == 0) return false;
    const auto stand = Stand();
    const BarriereKnoten* k = stand ? stand->Finde(id) : nullptr;
    // Checked against the snapshot, so impossible actions are refused without touching a live
    // peer.
    if (k == nullptr || !Passt(k->Muster, art)) return false;
    if (aufUiFaden()) return fuehreAusHier(id, art, text, a, b);
    const auto dispatcher = dispatcher_.load(std::memory_order_acquire);
    if (!dispatcher) return false;
    // Counting first and comparing afterwards keeps the limit exact when several threads arrive
    // together; whoever exceeds it takes its own count back.
    if (wartendeAktionen_.fetch_add(1, std::memory_order_acq_rel) + 1 > Aktionsgrenze) {
        wartendeAktionen_.fetch_sub(1, std::memory_order_acq_rel);
        if (!ueberlaufGemeldet_.exchange(true))
            Anwendung::MeldeAusnahme(std::make_exception_ptr(plattform::UngueltigeOperation(
                "Mehr als " + std::to_string(Aktionsgrenze) + " Aktionen warten auf das Fenster: weitere werden verworfen.")));
        return false;
    }
    std::weak_ptr<Barrierebaum*> leben = leben_;
    // The text is captured by value, because the caller's string may be gone when the dispatcher
    // runs the action.
    dispatcher->Post(DispatcherPrioritaet::Eingabe, [leben, id, art, text, a, b] {
        const auto l = leben.lock();
        if (!l) return;
        (*l)->wartendeAktionen_.fetch_sub(1, std::memory_order_acq_rel);
        (*l)->fuehreAusHier(id, art, text, a, b);
    });
    return true;
}

bool Barrierebaum::fuehreAusHier(std::int32_t id, std::uint8_t art, const std::optional<std::string>& text, double a,
                                 double b) {
    if (Aktiv() == 0 || art > static_cast<std::uint8_t>(BarriereAktion::Verschieben)) return false;
    // Looked up again by id: between posting and running, a rebuild may have removed the element.
    const auto it = peers_.find(id);
    if (it == peers_.end()) return false;
    AutomationPeer* p = it->second;
    // The pattern may have vanished since the snapshot. The exception thrown here is caught below
    // and becomes a message at the element.
    const auto muster = [&]<class T>(PatternInterface pi, T*) -> T& {
        auto* m = static_cast<T*>(p->GetPattern(pi));
        if (m == nullptr) throw plattform::UngueltigeOperation("Das Element bietet diese Aktion nicht mehr an.");
        return *m;
    };
    using A = BarriereAktion;
    try {
        switch (static_cast<A>(art)) {
            case A::Ausloesen: muster(PatternInterface::Invoke, static_cast<IInvokeProvider*>(nullptr)).Invoke(); break;
            case A::Umschalten: muster(PatternInterface::Toggle, static_cast<IToggleProvider*>(nullptr)).Toggle(); break;
            case A::Aufklappen:
                muster(PatternInterface::ExpandCollapse, static_cast<IExpandCollapseProvider*>(nullptr)).Expand();
                break;
            case A::Zuklappen:
                muster(PatternInterface::ExpandCollapse, static_cast<IExpandCollapseProvider*>(nullptr)).Collapse();
                break;
            case A::Auswaehlen:
                muster(PatternInterface::SelectionItem, static_cast<ISelectionItemProvider*>(nullptr)).Select();
                break;
            case A::ZurAuswahl:
                muster(PatternInterface::SelectionItem, static_cast<ISelectionItemProvider*>(nullptr)).AddToSelection();
                break;
            case A::AusAuswahl:
                muster(PatternInterface::SelectionItem, static_cast<ISelectionItemProvider*>(nullptr))
                    .RemoveFromSelection();
                break;
            case A::WertSetzen:
                muster(PatternInterface::Value, static_cast<IValueProvider*>(nullptr))
                    .SetValue(Begrenze(text.value_or(std::string{}), Wertgrenze));
                break;
            case A::BereichSetzen:
                muster(PatternInterface::RangeValue, static_cast<IRangeValueProvider*>(nullptr)).SetValue(a);
                break;
            case A::Erhoehen:
            case A::Verringern: {
                auto& r = muster(PatternInterface::RangeValue, static_cast<IRangeValueProvider*>(nullptr));
                const double klein = r.SmallChange();
                // A small change of 0, a negative one or NaN is replaced by a step of 1.
                const double schritt = klein > 0 ? klein : 1;
                const double lo = r.Minimum(), hi = r.Maximum();
                // std::clamp is undefined if the lower bound exceeds the upper one, so this has to
                // come first.
                if (lo > hi) throw plattform::ArgumentFehler("Das Minimum liegt über dem Maximum.", "minimum");
                const double neu = r.Value() + (static_cast<A>(art) == A::Erhoehen ? schritt : -schritt);
                // With value 9.5, step 1 and maximum 10, increasing gives 10.5 and is held at 10.
                r.SetValue(std::clamp(neu, lo, hi));
                break;
            }
            case A::Blaettern:
                muster(PatternInterface::Scroll, static_cast<IScrollProvider*>(nullptr)).Scroll(Menge(a), Menge(b));
                break;
            case A::BildlaufSetzen:
                muster(PatternInterface::Scroll, static_cast<IScrollProvider*>(nullptr)).SetScrollPercent(a, b);
                break;
            case A::Einblenden:
                muster(PatternInterface::ScrollItem, static_cast<IScrollItemProvider*>(nullptr)).ScrollIntoView();
                break;
            // A refused focus simply returns false, without a message.
            case A::Fokussieren: return p->Owner()->Focus();
            case A::TextAuswaehlen:
                muster(PatternInterface::Text, static_cast<ITextProvider*>(nullptr)).Select(Ganz(a), Ganz(b));
                break;
            case A::Verschieben:
                muster(PatternInterface::Transform, static_cast<ITransformProvider*>(nullptr)).Move(a, b);
                break;
        }
        return true;
    } catch (const plattform::UngueltigeOperation& e) {
        // The three expected kinds of failure are announced assertively at the element. Exceptions
        // of other types pass on to the caller or the dispatcher.
        NimmMeldung(p->Owner(), e.what(), AutomationLiveSetting::Assertive);
    } catch (const plattform::ArgumentFehler& e) {
        NimmMeldung(p->Owner(), e.what(), AutomationLiveSetting::Assertive);
    } catch (const plattform::FormatFehler& e) {
        NimmMeldung(p->Owner(), e.what(), AutomationLiveSetting::Assertive);
    }
    // A message goes out only with a pass, and a failed action may have changed nothing that would
    // cause one.
    FordereAn();
    return false;
}

// ---- text ----

Rect Barrierebaum::ZeichenRechteck(std::int32_t id, std::int32_t offset) {
    const auto stand = Stand();
    const BarriereKnoten* k = stand ? stand->Finde(id) : nullptr;
    if (k == nullptr) return Rect{};
    if (aufUiFaden()) {
        if (const auto it = peers_.find(id); it != peers_.end()) {
            auto* text = static_cast<ITextProvider*>(it->second->GetPattern(PatternInterface::Text));
            if (const auto* lage = dynamic_cast<const ITextLage*>(text)) {
                const Rect r = lage->ZeichenRechteck(offset);
                return ImFenster(it->second->Owner(), r.X, r.Y, r.Width, r.Height);
            }
        }
    }
    return k->Rechteck;
}

// Returns null if the peer is gone, offers no text or does not implement the interface; a
// dynamic_cast of null is null again. The callers then report a run that was not found.
const ITextAttributeProvider* Barrierebaum::attribute(std::int32_t id) {
    // The live text elements are read on the UI thread only.
    if (!aufUiFaden()) return nullptr;
    const auto it = peers_.find(id);
    if (it == peers_.end()) return nullptr;
    return dynamic_cast<const ITextAttributeProvider*>(
        static_cast<ITextProvider*>(it->second->GetPattern(PatternInterface::Text)));
}

Barrierebaum::Textlauf Barrierebaum::TextAttribute(std::int32_t id, std::int32_t offset) {
    Textlauf lauf;
    // Without a provider the result is an empty run at the offset, with Gefunden false.
    lauf.Anfang = lauf.Ende = offset;
    if (const auto* a = attribute(id)) {
        int anfang = offset, ende = offset;
        lauf.Attribute = a->Attribute(offset, anfang, ende);
        lauf.Gefunden = true;
        lauf.Anfang = anfang;
        lauf.Ende = ende;
    }
    return lauf;
}

Barrierebaum::Textlauf Barrierebaum::TextZeile(std::int32_t id, std::int32_t offset) {
    return spanne(id, offset, &ITextAttributeProvider::Zeile);
}

Barrierebaum::Textlauf Barrierebaum::TextAbsatz(std::int32_t id, std::int32_t offset) {
    return spanne(id, offset, &ITextAttributeProvider::Absatz);
}

// Shared path for line and paragraph; the member pointer selects which question the provider is
// asked.
Barrierebaum::Textlauf Barrierebaum::spanne(std::int32_t id, std::int32_t offset, Spannenfrage frage) {
    Textlauf lauf;
    if (const auto* a = attribute(id)) {
        // Both bounds start at the offset, so a provider that leaves them alone yields an empty
        // span there.
        int anfang = offset, ende = offset;
        (a->*frage)(offset, anfang, ende);
        lauf.Gefunden = true;
        lauf.Anfang = anfang;
        lauf.Ende = ende;
    }
    return lauf;
}

}  // namespace orvane::ui
