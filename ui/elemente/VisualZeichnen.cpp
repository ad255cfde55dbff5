// The drawing walk, the culling test, own-drawing recording, subtree extents and hit testing of
// `Visual`. All of them walk with explicit per-thread stacks and stop at 1024 levels.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "ui/elemente/Bildfolgen.h"
#include "ui/elemente/Rechteckrechnung.h"
#include "ui/elemente/Stapel.h"
#include "ui/elemente/Visual.h"

namespace orvane::ui {

namespace {

// One entry of the drawing walk's stack. `Pushes` counts what this visual has pushed onto the
// target, so that closing the entry pops exactly that many; `Naechster` and `Ende` bound the
// children of the snapshot still to be walked.
struct Zeichenrahmen {
    Visual* V = nullptr;
    int Pushes = 0;
    int Tiefe = 0;
    bool Spiegel = false;
    std::int8_t Rtl = -1;  // V's own direction when read on the owner thread, so that its children need not ask
    // Set only while the walk culls; otherwise it keeps the identity and nothing reads it for a
    // decision.
    Matrix Summe = Matrix::Identity();
    KinderStand Stand;
    int Naechster = 0;
    int Ende = 0;
};

// Below this many children every child is tested on its own.
constexpr int IndexAb = 32;

// One visual whose children are being tested. The stored point is already in that visual's own
// coordinates, and `Index` runs downwards to `Anfang`, so a child drawn later is tested earlier.
struct Trefferrahmen {
    Visual* V = nullptr;
    KinderStand Stand;
    double X = 0, Y = 0;
    int Index = -1;
    int Anfang = 0;  // the children below this index cannot be hit
    int Tiefe = 0;
    bool Rtl = false;  // V's own direction, so that its children need not read it again
};

// One visual whose extents are being worked out, either by summing all children into `Summe` or,
// with `Pruefen`, by comparing only the noted children with what they were before.
struct Ausdehnungsrahmen {
    Visual* V = nullptr;
    int Tiefe = 0;
    int Naechster = 0;
    Ausdehnungen Summe;
    std::int8_t Rtl = -1;  // V's direction once a child asked for it
    bool Pruefen = false;  // only V's open children are compared, `Naechster` counts them
};

// Working memory of the walks, one per thread. Nested walks share the stacks: each notes the
// height it found and touches only the entries above it. `Tiefe` counts nested `Zeichne` calls,
// not tree levels.
struct Fadenzustand {
    int Tiefe = 0;
    std::uint64_t Durchgang = 0;
    std::vector<Rect> Bereiche = std::vector<Rect>(8);
    std::size_t Anzahl = 0;
    Stapel<Zeichenrahmen> Zeichnen;
    Stapel<Trefferrahmen> Treffer;
    Stapel<Ausdehnungsrahmen> Ausdehnung;
    // The recording context kept for reuse. It is null while a recording runs, which tells a
    // nested recording to make its own.
    std::unique_ptr<DrawingContext> Aufnahme = std::make_unique<DrawingContext>();
    bool Ausgelassen = false;
    std::uint64_t Zeichnungen = 0;
};

Fadenzustand& Zustand() {
    thread_local Fadenzustand zustand;
    return zustand;
}

// Only a rectangle with its position at zero as well counts as "no ink": {20, 5, 0, 0} is not all
// zeros and still takes part in a union.
bool AlleNull(const Rect& r) { return r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0; }

// The ink union: rectangles of all zeros or with a negative side are ignored.
Rect VereineTinte(const Rect& a, const Rect& b) {
    // For example {0, 0, 10, 10} united with {20, 5, 0, 0} gives {0, 0, 20, 10}, whereas {0, 0, 0,
    // 0} leaves the first rectangle as it is.
    if (AlleNull(b) || b.Width < 0 || b.Height < 0) return a;
    if (AlleNull(a)) return b;
    const double l = std::min(a.X, b.X), o = std::min(a.Y, b.Y);
    const double r = std::max(a.X + a.Width, b.X + b.Width), u = std::max(a.Y + a.Height, b.Y + b.Height);
    return Rect{l, o, r - l, u - o};
}

bool Endlich(const Rect& r) {
    return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width) && std::isfinite(r.Height);
}

// The comparisons include equality, so rectangles that merely touch count as meeting: {0, 0, 10,
// 10} and {10, 0, 5, 5} do. For culling this errs towards drawing.
bool Schneiden(const Rect& a, const Rect& b) {
    return a.X <= b.X + b.Width && b.X <= a.X + a.Width && a.Y <= b.Y + b.Height && b.Y <= a.Y + a.Height;
}

}  // namespace

// ---- extents ------------------------------------------------------------------------------

Rect Visual::eigeneTinte() {
    Rect r = Zeichenbereich();
    // The recorded drawing is read only on the owner thread; elsewhere the ink is just the drawing
    // area.
    if (Faden::Nummer() != Besitzerthread()) return r;
    if (zeichnung_) r = VereineTinte(r, zeichnung_->Grenzen());
    return r;
}

// Returns the cached extents when they are valid; otherwise it walks the subtree bottom up,
// pushing an entry for each visible child without valid extents and adding its sum to the parent's
// once it is finished. On the owner thread complete sums are cached on the way, so a later call
// goes down only into invalid parts.
Ausdehnungen Visual::BerechneAusdehnungen() {
    if (ausdehnungGueltig_) return ausdehnung_;
    auto& stapel = Zustand().Ausdehnung;
    const std::size_t start = stapel.Hoehe();
    const bool eigner = Faden::Nummer() == Besitzerthread();
    // Starts, or restarts, an entry as a full sum over all children, beginning with the visual's
    // own area and ink.
    auto voll = [eigner](Ausdehnungsrahmen& r) {
        Visual* v = r.V;
        // When a comparison is given up, the need for a full sum is stored in the visual itself,
        // so it is still known if an exception ends this walk early.
        if (r.Pruefen) {
            v->ausdehnungVoll_ = true;
            v->offeneKinder_.clear();
        }
        r.Pruefen = false;
        r.Naechster = 0;
        r.Summe = Ausdehnungen{};
        r.Summe.Flaeche = v->Zeichenbereich();
        r.Summe.Tinte = v->eigeneTinte();
        r.Summe.Ungezeichnet = !v->gezeichnet_;
        r.Summe.TrefferInnen = v->TrefferInnen();
        // The index holds spans taken from the children's earlier extents, so it may not outlive a
        // new sum.
        if (eigner && v->kinderindex_) v->kinderindex_->Verwirf();
    };
    auto anfang = [&](Visual* v, int tiefe) {
        const std::size_t i = stapel.Neu();
        auto& r = stapel[i];
        r.V = v;
        r.Tiefe = tiefe;
        r.Rtl = -1;
        // Comparing is possible only when an old sum exists and the children that may have changed
        // are noted. Without noted children the visual itself is what changed, or nothing is
        // known, and everything is summed.
        if (eigner && !v->ausdehnungVoll_ && !v->offeneKinder_.empty()) r.Pruefen = true;
        else voll(r);
    };
    auto gleich = [](const Ausdehnungen& a, const Ausdehnungen& b) {
        return a.Flaeche == b.Flaeche && a.Tinte == b.Tinte && a.Vollstaendig == b.Vollstaendig &&
               a.Ungezeichnet == b.Ungezeichnet && a.TrefferInnen == b.TrefferInnen;
    };
    // Adds a child's extents, moved into the parent's coordinates, to the parent's sum; on the
    // owner thread the parent's direction is asked once per frame.
    auto fuegeHinzu = [&](Ausdehnungsrahmen& eltern, Visual* kind, const Ausdehnungen& a) {
        auto& s = eltern.Summe;
        if (eigner) {
            if (eltern.Rtl < 0) eltern.Rtl = eltern.V->DarstellungRechtsNachLinks() ? 1 : 0;
            const bool gespiegelt = kind->DarstellungRechtsNachLinks() != (eltern.Rtl == 1);
            const Rect flaeche = kind->inElternEigen(gespiegelt, a.Flaeche);
            // Without an own drawing the ink is the area; it moves the same way.
            const bool gleich = std::memcmp(&a.Flaeche, &a.Tinte, sizeof(Rect)) == 0;
            s.Flaeche = rechteck::Vereinige(s.Flaeche, flaeche);
            s.Tinte = VereineTinte(s.Tinte, gleich ? flaeche : kind->inElternEigen(gespiegelt, a.Tinte));
        } else {
            const Matrix m = kind->LokalZuEltern();
            s.Flaeche = rechteck::Vereinige(s.Flaeche, rechteck::Transformiere(m, a.Flaeche));
            s.Tinte = VereineTinte(s.Tinte, rechteck::Transformiere(m, a.Tinte));
        }
        // One undrawn visual marks every sum above it as undrawn, and one visual that may hit
        // outside its area clears `TrefferInnen` in the same way. Completeness is not merged here,
        // because this walk caches only complete sums; a freshly finished child passes it on at
        // the end of the loop.
        s.Ungezeichnet = s.Ungezeichnet || a.Ungezeichnet;
        s.TrefferInnen = s.TrefferInnen && a.TrefferInnen;
    };
    // Cuts the stack back to the height found at the start, also when a virtual call such as
    // `Zeichenbereich` throws, so that an enclosing walk finds its own entries on top.
    struct Marke {
        Stapel<Ausdehnungsrahmen>& s;
        std::size_t h;
        ~Marke() {
            while (s.Hoehe() > h) s.Pop();
        }
    } marke{stapel, start};
    anfang(this, 0);
    Ausdehnungen ergebnis;
    while (stapel.Hoehe() > start) {
        const std::size_t oben = stapel.Hoehe() - 1;
        Visual* v = stapel[oben].V;
        if (stapel[oben].Pruefen) {
            auto& r = stapel[oben];
            const auto i = static_cast<std::size_t>(r.Naechster);
            if (i < v->offeneKinder_.size()) {
                const auto& offen = v->offeneKinder_[i];
                Visual* kind = offen.Kind;
                // A noted child that has left this parent, or one too deep to be entered, cannot
                // be compared, so the old sum is given up. The pointer is followed here, so a
                // noted child must still exist.
                if (kind->parent_ != v || (!kind->ausdehnungGueltig_ && r.Tiefe + 1 >= Tiefengrenze)) {
                    voll(r);
                } else if (!kind->ausdehnungGueltig_) {
                    // Looked at again once the child's frame has summed it.
                    anfang(kind, r.Tiefe + 1);
                } else if (!gleich(kind->ausdehnung_, offen.Alt)) {
                    // The old sum cannot be corrected in place, since a union does not tell which
                    // child an edge came from.
                    voll(r);
                } else {
                    ++r.Naechster;
                }
                continue;
            }
            // No open child changed: the old sum stands.
            v->offeneKinder_.clear();
            // The extents become valid again without a new sum. `voll` did not run for this
            // visual, so an index over its children is kept too.
            v->ausdehnungGueltig_ = true;
            const Ausdehnungen fertig = v->ausdehnung_;
            stapel.Pop();
            if (stapel.Hoehe() == start) {
                ergebnis = fertig;
                break;
            }
            auto& eltern = stapel[stapel.Hoehe() - 1];
            // A parent that is comparing adds nothing; on its next turn it finds this child valid
            // and compares it with the noted extents.
            if (!eltern.Pruefen) fuegeHinzu(eltern, v, fertig);
            continue;
        }
        if (stapel[oben].Naechster < v->anzahl_) {
            // The root has depth 0, so the deepest visual entered has depth 1023. Its children are
            // left out and the sum is marked incomplete, which passes up to every ancestor and
            // keeps all of these sums from being cached.
            if (stapel[oben].Tiefe + 1 >= Tiefengrenze) {
                stapel[oben].Summe.Vollstaendig = false;
                stapel[oben].Naechster = v->anzahl_;
                continue;
            }
            Visual* kind = v->GetVisualChild(stapel[oben].Naechster++);
            // A child that is not visible adds neither area nor ink, and its subtree is not
            // entered.
            if ((eigner ? kind->gemerkt().Sichtbarkeit : kind->Visibility()) != ui::Visibility::Visible) continue;
            if (!kind->ausdehnungGueltig_) {
                anfang(kind, stapel[oben].Tiefe + 1);
                continue;
            }
            fuegeHinzu(stapel[oben], kind, kind->ausdehnung_);
            continue;
        }
        const Ausdehnungen fertig = stapel[oben].Summe;
        // Another thread gets its result from the stack alone and writes nothing into the visuals.
        if (eigner && fertig.Vollstaendig) {
            v->ausdehnung_ = fertig;
            v->ausdehnungGueltig_ = true;
            v->ausdehnungVoll_ = false;
            v->offeneKinder_.clear();
        }
        stapel.Pop();
        if (stapel.Hoehe() == start) {
            ergebnis = fertig;
            break;
        }
        auto& eltern = stapel[stapel.Hoehe() - 1];
        if (eltern.Pruefen) {
            // A sum that could not be kept cannot be compared: the parent sums all children.
            if (!v->ausdehnungGueltig_) voll(eltern);
            continue;
        }
        fuegeHinzu(eltern, v, fertig);
        eltern.Summe.Vollstaendig = eltern.Summe.Vollstaendig && fertig.Vollstaendig;
    }
    return ergebnis;
}

// Called with the size before the change. Growing from 100 x 20 to 100 x 30 unites the cached area
// with {0, 0, 100, 30}; shrinking to 100 x 10 returns false, because a union cannot take the old
// area out again.
bool Visual::wachseAusdehnung(double altBreite, double altHoehe) {
    // Written as negated comparisons so that a NaN size also returns false.
    if (!ausdehnungGueltig_ || !(lage_.Width >= altBreite) || !(lage_.Height >= altHoehe)) return false;
    // The old own area lies inside the new one, so uniting with the new area is exact.
    const Rect neu = Zeichenbereich();
    // A class whose drawing area is not exactly the layout size may have had an old area that the
    // new one does not cover.
    if (!(neu == Rect{0, 0, lage_.Width, lage_.Height})) return false;
    ausdehnung_.Flaeche = rechteck::Vereinige(ausdehnung_.Flaeche, neu);
    ausdehnung_.Tinte = VereineTinte(ausdehnung_.Tinte, neu);
    return true;
}

// ---- own drawing --------------------------------------------------------------------------

void Visual::verwirfZeichnung() {
    if (!zeichnung_) return;
    // The pass stamp moves along with the list, because it decides whether the list may be
    // recorded over. With no drawing present, the earlier spare and its stamp stay.
    ersatz_ = std::move(zeichnung_);
    ersatzDurchgang_ = zeichnungDurchgang_;
}

// Returns the recording for the wanted mirroring and makes it through `OnRender` only when there
// is none. If `OnRender` throws, the previous drawing and the spare stay in place and the
// exception goes on to the caller.
std::shared_ptr<DrawingList> Visual::EigeneZeichnung(bool gespiegelt) {
    if (zeichnung_ && zeichnungGespiegelt_ == gespiegelt) return zeichnung_;
    // Reached when `OnRender` asks, directly or through a nested walk, for the drawing being
    // recorded. Returning the existing or an empty list ends the recursion.
    if (nimmtAuf_) return zeichnung_ ? zeichnung_ : DrawingList::Leer();
    PruefeZugriff();
    auto& zustand = Zustand();
    std::shared_ptr<DrawingList> ziel;
    // A spare drawn in the current pass may still be referred to by the target, so recording over
    // it would change what was already drawn. If a visual is drawn in pass 7 and then needed with
    // the other mirroring, its list becomes the spare with stamp 7: another recording in pass 7
    // gets a new list, one in pass 8 may reuse the spare.
    if (ersatz_ && ersatzDurchgang_ != zustand.Durchgang) ziel = ersatz_;
    else ziel = DrawingList::CreateReusable();
    // Taken out of the thread's state, since `OnRender` may cause other visuals to be recorded
    // meanwhile, and two recordings must not share a context.
    std::unique_ptr<DrawingContext> dc = std::move(zustand.Aufnahme);
    if (!dc) dc = std::make_unique<DrawingContext>();
    struct Rueckgabe {
        std::unique_ptr<DrawingContext>& dc;
        Fadenzustand& z;
        // Runs on return and on exceptions. A nested recording may already have put its context
        // back; then this one is dropped.
        ~Rueckgabe() {
            if (!z.Aufnahme) z.Aufnahme = std::move(dc);
        }
    } rueckgabe{dc, zustand};
    dc->Gespiegelt = gespiegelt;
    dc->Bildwahl = this;
    dc->Open(ziel);
    if (bildfolgen_) bildfolgen_->Beginne();
    nimmtAuf_ = true;
    try {
        OnRender(*dc);
    } catch (...) {
        nimmtAuf_ = false;
        if (bildfolgen_) bildfolgen_->Beende();
        // Takes back whatever `OnRender` left pushed. The loop ends only by `Pop` throwing, so it
        // relies on `Pop` failing once nothing is left.
        try {
            while (true) dc->Pop();
        } catch (...) {
        }
        try {
            dc->Close();
        } catch (...) {
            // A context that cannot be closed is replaced, so that the next recording does not
            // inherit its state.
            dc = std::make_unique<DrawingContext>();
        }
        throw;
    }
    nimmtAuf_ = false;
    if (bildfolgen_) bildfolgen_->Beende();
    auto liste = dc->Close();
    dc->Bildwahl = nullptr;
    // A drawing still present here has the other mirroring and becomes the spare. Otherwise, if
    // the recording went into the spare, the spare must be given up: the same list would be the
    // current drawing and the target of the next recording at once.
    if (zeichnung_) {
        ersatz_ = std::move(zeichnung_);
        ersatzDurchgang_ = zeichnungDurchgang_;
    } else if (ersatz_ == liste) {
        ersatz_.reset();
    }
    zeichnung_ = liste;
    zeichnungGespiegelt_ = gespiegelt;
    // 0 stands for "not drawn yet": `Zeichne` raises the pass number before using it, so no pass
    // has the number 0. The walk sets the real number after fetching the list.
    zeichnungDurchgang_ = 0;
    const Rect grenzen = liste->Grenzen();
    const bool erst = !gezeichnet_;
    gezeichnet_ = true;
    // The first recording ends the undrawn state, and changed bounds change the ink. A repaint
    // within the same bounds, such as a new colour, keeps the extents of this visual.
    if (erst || !hatGrenzen_ || !(grenzen == letzteGrenzen_)) VerwirfAusdehnung();
    letzteGrenzen_ = grenzen;
    hatGrenzen_ = true;
    return zeichnung_;
}

// ---- culling ------------------------------------------------------------------------------

// The culling test of the drawing walk, on the owner thread: whether the visual's ink, mapped
// by `zuSicht` into the walk's rectangles, misses all of them. An invisible, transparent or
// undrawn visual is never culled here (the walk skips the first two itself).
class VisualZeichner {
public:
    static bool Ausserhalb(Visual& v, const Matrix& zuSicht) {
        auto& zustand = Zustand();
        const Visual::Gemerkt& werte = v.gemerkt();
        if (werte.Sichtbarkeit != ui::Visibility::Visible || !(werte.Deckkraft > 0)) return false;
        const Ausdehnungen a = v.BerechneAusdehnungen();
        // Before the first recording the ink is not fully known, so the subtree has to be walked
        // once.
        if (a.Ungezeichnet) return false;
        const Rect tinte = Visual::Transformiere(zuSicht, a.Tinte);
        // Comparisons with NaN would all be false and would look like a miss, so such ink is kept.
        if (!Endlich(tinte)) return false;
        for (std::size_t i = 0; i < zustand.Anzahl; ++i)
            if (Schneiden(tinte, zustand.Bereiche[i])) return false;
        return true;
    }
};

// Builds two arrays that never fall: `Unten[i]` is the lowest bottom edge among children 0 to i,
// `Oben[i]` the highest top edge among children i to the end. Rows 0-10, 10-30 and 5-20 give
// `Unten` 10, 30, 30 and `Oben` 0, 5, 5. At height 12 the first child can be left out, since no
// bottom edge up to it reaches 12.
Kinderindex::Spannen* Visual::spannen(const KinderStand& stand, bool treffer) {
    // Must come before the index is looked at, because a new sum discards it.
    BerechneAusdehnungen();
    if (!ausdehnungGueltig_) return nullptr;
    if (!kinderindex_) kinderindex_ = std::make_unique<Kinderindex>();
    Kinderindex::Spannen& k = treffer ? kinderindex_->Treffer : kinderindex_->Tinte;
    const auto n = static_cast<std::size_t>(stand.Anzahl);
    if (k.Gueltig && k.Unten.size() == n) return &k;
    constexpr double inf = std::numeric_limits<double>::infinity();
    k.Unten.resize(n);
    k.Oben.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Visual* kind = KindAus(stand, static_cast<int>(i));
        // These defaults make a child reach everywhere: `Unten` is infinite from it onwards and
        // `Oben` minus infinity up to it, so no search range can leave it out.
        double oben = -inf, unten = inf;
        // What the per-child test would not cull counts as reaching everywhere; for hits only a
        // subtree that promises to hit inside its area is bounded by it.
        if (Faden::Nummer() == kind->Besitzerthread() && kind->Visibility() == ui::Visibility::Visible &&
            (treffer || kind->Opacity() > 0)) {
            const Ausdehnungen a = kind->BerechneAusdehnungen();
            const Rect t = Transformiere(kind->LokalZuEltern(), treffer ? a.Flaeche : a.Tinte);
            const bool begrenzt = treffer ? a.TrefferInnen && a.Vollstaendig : !a.Ungezeichnet;
            if (begrenzt && Endlich(t)) {
                oben = t.Y;
                unten = t.Y + t.Height;
            }
        }
        k.Unten[i] = i == 0 ? unten : std::max(k.Unten[i - 1], unten);
        k.Oben[i] = oben;
    }
    // Runs from the last child but one to the first. It needs at least one child, as n - 1 is
    // unsigned; both callers come here only from `IndexAb` children on.
    for (std::size_t i = n - 1; i-- > 0;) k.Oben[i] = std::min(k.Oben[i], k.Oben[i + 1]);
    // Reading the children's extents may not disturb ours; if it did, use the index once only.
    k.Gueltig = ausdehnungGueltig_;
    return &k;
}

void Visual::kinderImBereich(const KinderStand& stand, const Matrix& summe, const Rect* bereiche, std::size_t anzahl,
                             int& anfang, int& ende) {
    // The full range is set first, so each early return below merely saves nothing; the children
    // are then tested one by one.
    anfang = 0;
    ende = stand.Anzahl;
    // Only an axis-aligned, unmirrored-vertically map keeps "above" and "below" apart.
    if (stand.Anzahl < IndexAb || anzahl == 0 || summe.M12 != 0 || summe.M21 != 0 || !(summe.M22 > 0) ||
        !std::isfinite(summe.M22) || !std::isfinite(summe.OffsetY) || Faden::Nummer() != Besitzerthread())
        return;
    // All rectangles are merged into one vertical band: 0-10 and 90-100 become 0-100. Children in
    // the gap stay in the range and are left to the test of the single child.
    double lo = bereiche[0].Y, hi = bereiche[0].Y + bereiche[0].Height;
    for (std::size_t i = 1; i < anzahl; ++i) {
        lo = std::min(lo, bereiche[i].Y);
        hi = std::max(hi, bereiche[i].Y + bereiche[i].Height);
    }
    // Maps the band back into this visual's coordinates. With a scale of 2 and an offset of 100,
    // the band 300-500 becomes 100-200.
    lo = (lo - summe.OffsetY) / summe.M22;
    hi = (hi - summe.OffsetY) / summe.M22;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    if (const auto* k = spannen(stand, false)) k->Suche(lo, hi, anfang, ende);
}

void Visual::kinderAmPunkt(const KinderStand& stand, double y, int& anfang, int& ende) {
    anfang = 0;
    ende = stand.Anzahl;
    if (stand.Anzahl < IndexAb || !std::isfinite(y) || Faden::Nummer() != Besitzerthread()) return;
    // The point is searched as a band without height.
    if (const auto* k = spannen(stand, true)) k->Suche(y, y, anfang, ende);
}

// ---- drawing walk -------------------------------------------------------------------------

void Visual::Zeichne(DrawingContext* ziel) { Zeichne(ziel, {}); }

// Draws this visual and its subtree, parents before children and children in list order. Each
// visual is entered by `betrete` and closed by `schliesse` once its children are done, so its
// transform, opacity and clips cover the whole subtree. The starting visual itself is not culled.
void Visual::Zeichne(DrawingContext* ziel, std::span<const Rect> bereiche) {
    if (ziel == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "ziel");
    auto& z = Zustand();
    const bool aussen = z.Tiefe == 0;
    if (aussen) {
        ++z.Durchgang;
        z.Ausgelassen = false;
    }
    // A nested walk with rectangles of its own (a scroll layer's content) culls by those and
    // gives the outer walk's rectangles back when it ends.
    const bool eigeneBereiche = aussen || !bereiche.empty();
    // Up to eight outer rectangles are saved without a heap allocation; more go into the vector.
    std::array<Rect, 8> aussenBereiche{};
    std::vector<Rect> mehrBereiche;
    std::size_t aussenAnzahl = 0;
    if (!aussen && eigeneBereiche) {
        aussenAnzahl = z.Anzahl;
        if (aussenAnzahl <= aussenBereiche.size())
            std::copy_n(z.Bereiche.begin(), aussenAnzahl, aussenBereiche.begin());
        else
            mehrBereiche.assign(z.Bereiche.begin(), z.Bereiche.begin() + static_cast<std::ptrdiff_t>(aussenAnzahl));
    }
    if (eigeneBereiche) {
        if (z.Bereiche.size() < bereiche.size()) z.Bereiche.resize(bereiche.size());
        std::copy(bereiche.begin(), bereiche.end(), z.Bereiche.begin());
        z.Anzahl = bereiche.size();
    }
    // Called on both ways out. It must run after the walk's last use of the rectangles, since it
    // overwrites them.
    auto gibZurueck = [&] {
        if (aussen) {
            z.Anzahl = 0;
        } else if (eigeneBereiche) {
            z.Anzahl = aussenAnzahl;
            if (aussenAnzahl <= aussenBereiche.size())
                std::copy_n(aussenBereiche.begin(), aussenAnzahl, z.Bereiche.begin());
            else
                std::copy(mehrBereiche.begin(), mehrBereiche.end(), z.Bereiche.begin());
        }
    };
    const bool oberste = z.Tiefe == 0;
    const int faden = Faden::Nummer();
    ++z.Tiefe;
    auto& stapel = z.Zeichnen;
    const std::size_t start = stapel.Hoehe();
    const bool kulling = z.Anzahl > 0;
    auto schliesse = [&] {
        auto& r = stapel[stapel.Hoehe() - 1];
        GibKinderStand(r.Stand);
        const int pushes = r.Pushes;
        // The entry leaves the stack before the target is popped. If a pop throws, the clean-up
        // loop below therefore goes on with the next entry instead of meeting this one again.
        stapel.Pop();
        for (int i = 0; i < pushes; ++i) ziel->Pop();
    };
    // Where a visual lies: its mirroring, its own direction (-1 when not read), its map to the
    // parent and, while culling, to the rectangles. Worked out once for the culling test and the
    // entry both.
    struct Platz {
        bool Gespiegelt;
        std::int8_t Rtl;
        Matrix Lokal;
        Matrix Summe;
    };
    // On the owner thread the parent frame knows its own direction, so a child's mirroring costs
    // one question (a snapshot's child may have left the parent meanwhile: then both are asked).
    auto platz = [&](Visual* v, const Zeichenrahmen* eltern, const Matrix& elternSumme) -> Platz {
        if (faden != v->Besitzerthread()) {
            const Matrix lokal = v->LokalZuEltern();
            // The child's own map applies first, then the parent's, so the product leads from the
            // child's coordinates to the rectangles.
            return Platz{v->Gespiegelt(), -1, lokal, kulling ? lokal * elternSumme : lokal};
        }
        const bool rtl = v->DarstellungRechtsNachLinks();
        bool g;
        if (eltern != nullptr && eltern->Rtl >= 0 && v->parent_ == eltern->V) g = rtl != (eltern->Rtl == 1);
        else g = v->parent_ == nullptr ? rtl : rtl != v->parent_->DarstellungRechtsNachLinks();
        const Matrix lokal = v->lokalZuElternEigen(g);
        return Platz{g, static_cast<std::int8_t>(rtl ? 1 : 0), lokal, kulling ? lokal * elternSumme : lokal};
    };
    auto betrete = [&](Visual* v, int tiefe, bool elternSpiegel, const Platz& p) {
        if (tiefe > Tiefengrenze - 1) return;
        // The owner thread reads the cached values, as the hit test does.
        const bool eigen = faden == v->Besitzerthread();
        const Gemerkt* werte = eigen ? &v->gemerkt() : nullptr;
        const double deckkraft = werte != nullptr ? werte->Deckkraft : v->Opacity();
        if ((werte != nullptr ? werte->Sichtbarkeit : v->Visibility()) != ui::Visibility::Visible || !(deckkraft > 0))
            return;
        std::shared_ptr<PathGeometry> fremdClip;
        if (werte == nullptr) fremdClip = v->Clip();
        const std::shared_ptr<PathGeometry>& clip = werte != nullptr ? werte->Clip : fremdClip;
        const bool randClip = werte != nullptr ? werte->RandClip : v->ClipToBounds();
        const bool g = p.Gespiegelt;
        v->gezeichnetGespiegelt_ = g;
        const std::size_t i = stapel.Neu();
        stapel[i].V = v;
        stapel[i].Tiefe = tiefe;
        // Mirrorings cancel in pairs. A right-to-left root is mirrored and gives true; a child of
        // the same direction is not mirrored against it and stays true; a left-to-right child is
        // mirrored once more and gives false.
        stapel[i].Spiegel = elternSpiegel != g;
        stapel[i].Rtl = p.Rtl;
        if (kulling) stapel[i].Summe = p.Summe;
        // The transform comes first, so that the clips after it are in the visual's own
        // coordinates. Each push is counted right after it succeeded, so if a later step throws,
        // `schliesse` pops only what is really there.
        if (!p.Lokal.IsIdentity()) {
            ziel->PushTransform(p.Lokal);
            ++stapel[i].Pushes;
        }
        if (deckkraft < 1) {
            ziel->PushOpacity(deckkraft);
            ++stapel[i].Pushes;
        }
        if (clip) {
            ziel->PushClip(clip);
            ++stapel[i].Pushes;
        }
        if (randClip) {
            ziel->PushClip(0, 0, v->lage_.Width, v->lage_.Height);
            ++stapel[i].Pushes;
        }
        auto liste = v->EigeneZeichnung(stapel[i].Spiegel);
        // Marks the list as used in this pass, which keeps `EigeneZeichnung` from recording over
        // it before the next one.
        if (eigen) v->zeichnungDurchgang_ = z.Durchgang;
        ziel->DrawVerweis(liste);
        if (!liste->Commands().empty()) ++z.Zeichnungen;
        if (v->anzahl_ > 0) {
            stapel[i].Stand = v->NimmKinderStand();
            stapel[i].Ende = stapel[i].Stand.Anzahl;
            // Narrowing the range only saves single tests; the remaining children still pass
            // through `Ausserhalb`. A visual with a scroll layer keeps the full range.
            if (kulling && !v->haeltEbene_ && stapel[i].Stand.Anzahl >= IndexAb) {
                auto& f = stapel[i];
                v->kinderImBereich(f.Stand, f.Summe, z.Bereiche.data(), z.Anzahl, f.Naechster, f.Ende);
                // Children cut off by the index count as skipped, just like those culled singly.
                if (oberste && (f.Naechster > 0 || f.Ende < f.Stand.Anzahl)) z.Ausgelassen = true;
            }
        }
    };
    try {
        betrete(this, 0, false, platz(this, nullptr, Matrix::Identity()));
        while (stapel.Hoehe() > start) {
            const std::size_t oben = stapel.Hoehe() - 1;
            auto& r = stapel[oben];
            if (r.Naechster >= r.Ende) {
                schliesse();
                continue;
            }
            Visual* kind = KindAus(r.Stand, r.Naechster++);
            const int tiefe = r.Tiefe + 1;
            const bool spiegel = r.Spiegel;
            const Platz p = platz(kind, &r, r.Summe);
            // Only the owner thread culls.
            if (kulling && faden == kind->Besitzerthread() && VisualZeichner::Ausserhalb(*kind, p.Summe)) {
                if (oberste) z.Ausgelassen = true;
                continue;
            }
            if (r.V->haeltEbene_ && r.V->ZeichneInEbene(*ziel, kind)) continue;
            betrete(kind, tiefe, spiegel, p);
        }
    } catch (...) {
        // Closes all open entries so that pushes and pops on the target match and the snapshots go
        // back. Errors in doing so are swallowed, and the first exception is passed on.
        while (stapel.Hoehe() > start) {
            try {
                schliesse();
            } catch (...) {
            }
        }
        --z.Tiefe;
        gibZurueck();
        throw;
    }
    --z.Tiefe;
    gibZurueck();
}

bool Visual::LetzteAufnahmeLiessAus() { return Zustand().Ausgelassen; }
std::uint64_t Visual::AufnahmeDurchgang() { return Zustand().Durchgang; }
std::uint64_t Visual::Zeichenstand() { return Zustand().Zeichnungen; }
void Visual::ZaehleZeichnung() { ++Zustand().Zeichnungen; }

// ---- hit testing --------------------------------------------------------------------------

Visual* Visual::HitTest(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return nullptr;
    Signalbereich bereich;
    auto& stapel = Zustand().Treffer;
    const std::size_t start = stapel.Hoehe();
    // Gives the open snapshots back on every way out, including the early return on a hit.
    struct Marke {
        Stapel<Trefferrahmen>& s;
        std::size_t h;
        ~Marke() {
            while (s.Hoehe() > h) {
                GibKinderStand(s[s.Hoehe() - 1].Stand);
                s.Pop();
            }
        }
    } marke{stapel, start};
    // If `MeldeEinmal` accepts an exception from `HitTestCore`, the visual counts as not hit and
    // the search goes on; otherwise the exception leaves the hit test.
    auto kern = [](Visual* v, double px, double py) {
        try {
            return v->HitTestCore(px, py);
        } catch (...) {
            if (SignalArgs::MeldeEinmal(std::current_exception())) return false;
            throw;
        }
    };
    Visual* treffer = nullptr;
    const int faden = Faden::Nummer();
    // `eltern` is the visual whose frame the walk came from, with its direction; the direction
    // is only taken when it is still the parent.
    auto betrete = [&](Visual* v, double px, double py, int tiefe, const Visual* eltern, bool elternRtl) {
        if (tiefe >= Tiefengrenze) return false;
        bool rtl = false;
        Point p;
        const PathGeometry* clip = nullptr;
        std::shared_ptr<PathGeometry> fremdClip;  // read off the owner thread, held for the test
        bool randClip = false;
        if (faden == v->Besitzerthread()) {
            // The owner thread reads the cached values; a plain offset is undone by subtraction,
            // exactly what inverting the translation and applying it gives.
            const Gemerkt& g = v->gemerkt();
            if (g.Sichtbarkeit != ui::Visibility::Visible || !g.Treffbar || !(g.Deckkraft > 0)) return false;
            rtl = v->DarstellungRechtsNachLinks();
            const bool gespiegelt = v->parent_ != nullptr && v->parent_ == eltern ? rtl != elternRtl : v->Gespiegelt();
            // Adding 0.0 turns -0 into +0.
            const double dx = 0.0 + v->lage_.X, dy = 0.0 + v->lage_.Y;
            if (g.Identitaet && !gespiegelt && std::isfinite(dx) && std::isfinite(dy)) {
                p = Point{px - dx, py - dy};
            } else {
                Matrix umkehr;
                // A map without an inverse, such as a scale of 0, leaves nothing that could be
                // hit.
                if (!v->lokalZuElternEigen(gespiegelt).TryInvert(umkehr)) return false;
                p = umkehr.Transform(px, py);
            }
            clip = g.Clip.get();
            randClip = g.RandClip;
        } else {
            if (v->Visibility() != ui::Visibility::Visible || !v->IsHitTestVisible() || !(v->Opacity() > 0))
                return false;
            Matrix umkehr;
            if (!v->LokalZuEltern().TryInvert(umkehr)) return false;
            p = umkehr.Transform(px, py);
            fremdClip = v->Clip();
            clip = fremdClip.get();
            randClip = v->ClipToBounds();
            rtl = v->DarstellungRechtsNachLinks();
        }
        // Both clips are tested in own coordinates and before the children, so a point outside
        // them rules out the whole subtree.
        if (clip != nullptr && !clip->Contains(p.X, p.Y)) return false;
        if (randClip && !Rect{0, 0, v->lage_.Width, v->lage_.Height}.Contains(p.X, p.Y)) return false;
        if (v->anzahl_ > 0) {
            const std::size_t i = stapel.Neu();
            stapel[i].V = v;
            stapel[i].Stand = v->NimmKinderStand();
            stapel[i].X = p.X;
            stapel[i].Y = p.Y;
            int anfang = 0, ende = stapel[i].Stand.Anzahl;
            if (stapel[i].Stand.Anzahl >= IndexAb) v->kinderAmPunkt(stapel[i].Stand, p.Y, anfang, ende);
            // With an empty range `Index` starts below `Anfang`, and the loop goes straight to the
            // visual's own test.
            stapel[i].Index = ende - 1;
            stapel[i].Anfang = anfang;
            stapel[i].Tiefe = tiefe;
            stapel[i].Rtl = rtl;
            return false;
        }
        if (kern(v, p.X, p.Y)) {
            treffer = v;
            return true;
        }
        return false;
    };
    if (betrete(this, x, y, 0, nullptr, false)) return treffer;
    while (stapel.Hoehe() > start) {
        auto& r = stapel[stapel.Hoehe() - 1];
        if (r.Index >= r.Anfang) {
            Visual* kind = KindAus(r.Stand, r.Index--);
            // Copied out first, because `betrete` may put a new entry on the same stack.
            const double px = r.X, py = r.Y;
            const int tiefe = r.Tiefe + 1;
            if (betrete(kind, px, py, tiefe, r.V, r.Rtl)) return treffer;
            continue;
        }
        Visual* v = r.V;
        const double px = r.X, py = r.Y;
        // The snapshot and the entry are given back before `HitTestCore` runs, so that call finds
        // nothing of this visual left on the stack.
        GibKinderStand(r.Stand);
        stapel.Pop();
        if (kern(v, px, py)) return v;
    }
    return nullptr;
}

}  // namespace orvane::ui
