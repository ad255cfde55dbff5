/*
 * Holds glyphs with their positions and works out which boxes they paint. One walk asks the
 * typeface for colour layers, then a bitmap, then an outline, and passes each box with its matrix
 * to a callback; the run's own extent is that walk under the identity, cached behind an atomic
 * state. A reusable run starts with a placeholder typeface and is refilled in place, which resets
 * the cached state.
 */
#include "ui/grafik/GlyphRun.h"

#include <algorithm>
#include <cmath>

#include "plattform/Fehler.h"
#include "ui/grafik/Argumente.h"

namespace orvane::ui {

bool GlyphRun::OhneUmrisse::TryGetGlyphOutline(std::uint32_t, std::shared_ptr<PathGeometry>& outline) {
    outline = nullptr;
    return false;
}

const std::shared_ptr<GlyphRun::OhneUmrisse>& GlyphRun::OhneUmrisse::Instanz() {
    static const auto instanz = std::make_shared<OhneUmrisse>();
    return instanz;
}

void GlyphRun::Pruefe(const std::shared_ptr<IGlyphTypeface>& typeface, std::size_t glyphs, std::size_t positions,
                      double emSize) {
    if (!typeface) FehltArgument("typeface");
    if (!std::isfinite(emSize) || emSize <= 0)
        AusserhalbBereich("emSize", "Die Em-Grösse muss endlich und grösser als 0 sein.");
    if (glyphs != positions) throw plattform::ArgumentFehler("Je Glyphe ist genau eine Position nötig.", "positions");
    // Keeps the count within int32, the type of count_ and of the glyph index.
    if (glyphs > 2147483591u) AusserhalbBereich("glyphs");
}

GlyphRun::GlyphRun(std::shared_ptr<IGlyphTypeface> typeface, const std::vector<std::uint32_t>& glyphs,
                   const std::vector<Point>& positions, double emSize, double originX, double originY) {
    Pruefe(typeface, glyphs.size(), positions.size(), emSize);
    glyphs_ = glyphs;
    positions_ = positions;
    count_ = static_cast<std::int32_t>(glyphs.size());
    typeface_ = std::move(typeface);
    emSize_ = emSize;
    origin_ = {originX, originY};
}

GlyphRun::GlyphRun(std::int32_t kapazitaet) {
    if (kapazitaet < 0) AusserhalbBereich("kapazitaet");
    glyphs_.resize(static_cast<std::size_t>(kapazitaet));
    positions_.resize(static_cast<std::size_t>(kapazitaet));
    // With a placeholder instead of null, the walk can dereference the typeface even before the
    // first refill.
    typeface_ = OhneUmrisse::Instanz();
    wiederverwendbar_ = true;
}

void GlyphRun::Setze(std::shared_ptr<IGlyphTypeface> typeface, const std::vector<std::uint32_t>& glyphs,
                     const std::vector<Point>& positions, double emSize, double originX, double originY) {
    if (!wiederverwendbar_) throw plattform::UngueltigeOperation("Ein öffentlich erzeugter GlyphRun ist unveränderlich.");
    // Checked before anything is changed, so a rejected refill leaves the old content in place.
    Pruefe(typeface, glyphs.size(), positions.size(), emSize);
    std::size_t n = glyphs.size();
    if (n > glyphs_.size()) {
        // Both arrays grow together and at least double: capacity 8 and 9 glyphs give 16. Entries
        // past count_ are left over from earlier fills, so readers must stop at Count.
        std::size_t neu = std::min<std::size_t>(std::max(n, 2 * glyphs_.size()), 2147483591u);
        glyphs_ = std::vector<std::uint32_t>(neu);
        positions_ = std::vector<Point>(neu);
    }
    std::copy(glyphs.begin(), glyphs.end(), glyphs_.begin());
    std::copy(positions.begin(), positions.end(), positions_.begin());
    count_ = static_cast<std::int32_t>(n);
    typeface_ = std::move(typeface);
    emSize_ = emSize;
    origin_ = {originX, originY};
    // Forgets the old extent once the new content is in place; the next request walks the glyphs
    // again.
    ausdehnungStand_.store(0, std::memory_order_release);
}

bool GlyphRun::FuerJedeBox(const Matrix& c, const Nehmer& nimm) const {
    IGlyphTypeface& schrift = *typeface_;
    const double u = schrift.UnitsPerEm();
    if (!(u > 0)) return true;
    // Shared by all calls on this thread, so `nimm` must not start another walk while the layers
    // are being iterated.
    thread_local std::vector<Farbebene> ebenen;
    bool begrenzt = true;
    for (std::int32_t i = 0; i < count_ && begrenzt; ++i) {
        const std::uint32_t glyphe = glyphs_[static_cast<std::size_t>(i)];
        // Font units go through the glyph matrix first and c second.
        const Matrix g = GlyphMatrix(i, u) * c;
        ebenen.clear();
        if (schrift.TryGetFarbebenen(glyphe, ebenen)) {
            // Layers count even when their box is flat, unlike the plain outline below.
            for (const auto& e : ebenen)
                if (e.Umriss && !nimm(e.Umriss->Grenzen(), e.Transform * g, false)) begrenzt = false;
            continue;
        }
        Farbbild bild;
        if (schrift.TryGetFarbbild(glyphe, bild, emSize_)) {
            begrenzt = false;
            break;
        }
        std::shared_ptr<PathGeometry> umriss;
        if (schrift.TryGetGlyphOutline(glyphe, umriss) && umriss && !nimm(umriss->Grenzen(), g, true)) begrenzt = false;
    }
    // No layer outline stays referenced here.
    ebenen.clear();
    return begrenzt;
}

GlyphRun::Ausdehnung GlyphRun::EigeneAusdehnung() const {
    // The acquire load pairs with the release store of 2, so a reader that sees 2 also sees the
    // complete extent.
    if (ausdehnungStand_.load(std::memory_order_acquire) == 2) return ausdehnung_;
    Ausdehnung a;
    // One reference in the walker's capture keeps it in the std::function's own storage: a
    // refilled run asks again after every refill, and that must not allocate.
    struct Vereinigung {
        double l = 0, o = 0, r = 0, un = 0;
        bool hat = false;
    } v;
    const bool begrenzt = FuerJedeBox(Matrix::Identity(), [&v](const Rect& b, const Matrix& m, bool nurMitFlaeche) {
        const Rect t = m.TransformiereBox(b);
        if (!std::isfinite(t.Left()) || !std::isfinite(t.Top()) || !std::isfinite(t.Right()) || !std::isfinite(t.Bottom()))
            return false;
        if (nurMitFlaeche && !(t.Width > 0 && t.Height > 0)) return true;
        if (!v.hat) {
            v.l = t.X, v.o = t.Y, v.r = t.Right(), v.un = t.Bottom();
            v.hat = true;
        } else {
            // Edges are joined rather than sizes: spans 0..10 and 5..20 give 0..20, and the width
            // is taken at the end.
            v.l = MinNaN(v.l, t.X), v.o = MinNaN(v.o, t.Y), v.r = MaxNaN(v.r, t.Right()), v.un = MaxNaN(v.un, t.Bottom());
        }
        return true;
    });
    if (!begrenzt) a.Befund = Ausdehnung::Art::Unbegrenzt;
    else if (v.hat) a = Ausdehnung{Ausdehnung::Art::Box, Rect{v.l, v.o, v.r - v.l, v.un - v.o}};
    std::uint8_t frei = 0;
    // Just the thread that moves the state from 0 to 1 writes the shared field. The others return
    // their local result, since the field may still be being written.
    if (ausdehnungStand_.compare_exchange_strong(frei, 1, std::memory_order_acquire)) {
        ausdehnung_ = a;
        ausdehnungStand_.store(2, std::memory_order_release);
    }
    return a;
}

// Runs are only ever given the one placeholder of `Instanz`: comparing with it spares a type
// check per run each time a drawing's bounds are summed.
bool GlyphRun::OhneUmriss() const { return typeface_.get() == OhneUmrisse::Instanz().get(); }

Matrix GlyphRun::GlyphMatrix(std::int32_t i, double u) const {
    // Tested against count_, not the array size, which in a reusable run can be larger.
    if (i < 0 || i >= count_) AusserhalbBereich("index");
    double s = emSize_ / u;
    const Point& p = positions_[static_cast<std::size_t>(i)];
    // The negative scale turns y up into y down. With em size 16, 1000 units per em and an offset
    // of (15, 20), the font point (500, 700) lands at (23, 8.8).
    return Matrix{s, 0, 0, -s, origin_.X + p.X, origin_.Y + p.Y};
}

}  // namespace orvane::ui
