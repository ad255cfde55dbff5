/*
 * Stores recorded drawing commands with a pool of geometries for re-recording, and computes the
 * box they paint. A recorder takes shapes from the pool and then hands over its commands, which
 * advances the version; a request for the bounds walks the commands again just when the version
 * has moved on. The walk saves the current matrix at each push, restores it at each pop, and ends
 * with the unbounded box once an extent is not finite.
 */
#include "ui/grafik/DrawingList.h"

#include <algorithm>
#include <cmath>

namespace orvane::ui {

namespace {

// Per-thread scratch storage of the bounds walk, so that bounds allocate nothing once grown.
struct Ablage {
    std::vector<Matrix> Stapel = std::vector<Matrix>(16);
};

Ablage& AblageDesFadens() {
    thread_local Ablage ablage;
    return ablage;
}

// The factor by which a stroke of uniformly scaled width can exceed the user-space widening.
double Streckung(const Matrix& m) {
    // The two roots below are the sum and the difference of the singular values, so half their
    // difference is the smaller one. Scales 4 and 1 give d = 4, f = 17, smin = (5 - 3) / 2 = 1 and
    // a factor of 2. A singular matrix gives infinity, which the walk reports as unbounded.
    double d = std::abs(m.Determinant());
    double f = m.M11 * m.M11 + m.M12 * m.M12 + m.M21 * m.M21 + m.M22 * m.M22;
    if (d > 0 && std::isfinite(f)) {
        double smin = (std::sqrt(std::max(f + 2 * d, 0.0)) - std::sqrt(std::max(f - 2 * d, 0.0))) * 0.5;
        if (smin > 0) return std::sqrt(d) / smin;
    }
    return INFINITY;
}

struct Sammler {
    bool Hat = false;
    Rect Box;
    bool Unbegrenzt = false;

    // Adds b transformed by c; false once the result is unbounded.
    bool Nimm(const Rect& b, const Matrix& c, bool nurMitFlaeche) {
        Rect t = c.TransformiereBox(b);
        if (!std::isfinite(t.Left()) || !std::isfinite(t.Top()) || !std::isfinite(t.Right()) ||
            !std::isfinite(t.Bottom())) {
            Unbegrenzt = true;
            return false;
        }
        // Comes after the finite test, so that an infinite or NaN box is not dropped as an empty
        // one.
        if (nurMitFlaeche && !(t.Width > 0 && t.Height > 0)) return true;
        if (!Hat) {
            Box = t;
            Hat = true;
        } else {
            double l = MinNaN(Box.X, t.X), o = MinNaN(Box.Y, t.Y);
            double r = MaxNaN(Box.Right(), t.Right()), u = MaxNaN(Box.Bottom(), t.Bottom());
            Box = Rect{l, o, r - l, u - o};
        }
        return true;
    }
};

// Scale and translation only, all finite and no axis collapsed.
bool Achsentreu(const Matrix& m) {
    // A zero scale is refused because the run's own union drops flat boxes before c applies,
    // whereas the per-glyph walk drops them after it.
    return m.M12 == 0 && m.M21 == 0 && m.M11 != 0 && m.M22 != 0 && std::isfinite(m.M11) && std::isfinite(m.M22) &&
           std::isfinite(m.OffsetX) && std::isfinite(m.OffsetY);
}

}  // namespace

const std::shared_ptr<DrawingList>& DrawingList::Leer() {
    static const auto leer = std::make_shared<DrawingList>(std::vector<DrawingCommand>{});
    return leer;
}

std::shared_ptr<DrawingList> DrawingList::CreateReusable() {
    std::shared_ptr<DrawingList> liste(new DrawingList());
    liste->wiederverwendbar_ = true;
    return liste;
}

DrawingList::DrawingList(std::vector<DrawingCommand> befehle) : befehle_(std::move(befehle)) {
    anzahl_ = befehle_.size();
}

std::shared_ptr<PathGeometry> DrawingList::EigeneGeometrie(int kind) {
    if (poolZeiger_ == pool_.size()) pool_.resize(std::max<std::size_t>(4, 2 * pool_.size()));
    auto& g = pool_[poolZeiger_];
    // A slot of another kind gets a new geometry; a matching one is handed out again, so anyone
    // still holding it shares it with the new recording.
    if (!g || !g->IstForm(kind)) g = PathGeometry::Eigene(kind);
    ++poolZeiger_;
    return g;
}

void DrawingList::Uebernimm(std::span<DrawingCommand> befehle) {
    ++version_;
    std::size_t n = befehle.size();
    if (n > befehle_.size()) {
        // Growth at least doubles: 10 slots and 11 commands give 20. The old storage takes its
        // references with it, so clearing is left to the other branch.
        std::vector<DrawingCommand> neu(std::max(n, 2 * befehle_.size()));
        std::move(befehle.begin(), befehle.end(), neu.begin());
        befehle_ = std::move(neu);
    } else {
        std::move(befehle.begin(), befehle.end(), befehle_.begin());
        // Cleared so that no references stay alive.
        for (std::size_t i = n; i < anzahl_; ++i) befehle_[i] = DrawingCommand{};
    }
    anzahl_ = n;
}

Rect DrawingList::Grenzen() {
    // The cached version starts at -1 and the content version at 0, so the first call computes
    // even for an empty list.
    if (version_ != grenzenVersion_) {
        grenzen_ = Berechne();
        ++berechnungen_;
        grenzenVersion_ = version_;
    }
    return grenzen_;
}

Rect DrawingList::Berechne() const {
    Ablage& ablage = AblageDesFadens();
    auto& stapel = ablage.Stapel;
    std::size_t tiefe = 0;
    Matrix c = Matrix::Identity();
    Sammler s;
    auto schiebe = [&] {
        if (tiefe == stapel.size()) stapel.resize(2 * stapel.size());
        stapel[tiefe++] = c;
    };
    for (const DrawingCommand& b : Commands()) {
        switch (b.Kind) {
            case DrawingCommandKind::DrawGeometry: {
                bool stift = b.Pen && b.Pen->Thickness > 0;
                if (!b.Geometry || (!b.Brush && !stift)) break;
                Rect box = b.Geometry->Grenzen();
                if (stift) {
                    // The box is widened before c applies, so uneven scales need the extra factor.
                    // The floor of √2 covers the corners of square caps: thickness 4, miter limit
                    // 1 and the identity give w = 2 · 1.414 · 1 ≈ 2.83.
                    double r = Streckung(c);
                    if (!std::isfinite(r)) return Unbegrenzt;
                    double w = b.Pen->Thickness * 0.5 * std::max(b.Pen->MiterLimit, std::sqrt(2.0)) * r;
                    box = Rect{box.X - w, box.Y - w, box.Width + 2 * w, box.Height + 2 * w};
                }
                if (!s.Nimm(box, c, !b.Pen)) return Unbegrenzt;
                break;
            }
            case DrawingCommandKind::PushTransform:
                schiebe();
                // The pushed transform applies first, then those already in force.
                c = b.Transform * c;
                break;
            // These save an unchanged matrix so that their Pop finds its own entry; a clip does
            // not shrink the bounds.
            case DrawingCommandKind::PushClip:
            case DrawingCommandKind::PushOpacity:
            case DrawingCommandKind::PushBlendMode:
            case DrawingCommandKind::PushOpacityMask: schiebe(); break;
            case DrawingCommandKind::Pop:
                if (tiefe > 0) c = stapel[--tiefe];
                break;
            case DrawingCommandKind::DrawGlyphRun: {
                const GlyphRun* lauf = b.GlyphRun.get();
                if (!lauf || lauf->OhneUmriss() || !(lauf->Typeface()->UnitsPerEm() > 0)) break;
                if (!Achsentreu(c)) {
                    if (!lauf->FuerJedeBox(c, [&](const Rect& box, const Matrix& m, bool nurMitFlaeche) {
                            return s.Nimm(box, m, nurMitFlaeche);
                        }))
                        return Unbegrenzt;
                    break;
                }
                // Scaling and moving commute with the union of boxes, so the run's own union is
                // transformed instead of every glyph.
                const GlyphRun::Ausdehnung a = lauf->EigeneAusdehnung();
                if (a.Befund == GlyphRun::Ausdehnung::Art::Unbegrenzt) return Unbegrenzt;
                // Flat outlines were already filtered inside the run, and an empty run adds
                // nothing.
                if (a.Befund == GlyphRun::Ausdehnung::Art::Box && !s.Nimm(a.Box, c, false)) return Unbegrenzt;
                break;
            }
            case DrawingCommandKind::DrawImage:
                if (b.Geometry && !s.Nimm(b.Geometry->Grenzen(), c, false)) return Unbegrenzt;
                break;
            default: break;
        }
    }
    return s.Hat ? s.Box : Rect{};
}

}  // namespace orvane::ui
