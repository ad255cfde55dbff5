// The drawing commands of the rasteriser: geometry with its exact whole-pixel fast paths, glyph
// runs and images.
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/grafik/Abflacher.h"
#include "ui/grafik/Argumente.h"
#include "ui/grafik/Rasterisierer.h"
#include "ui/grafik/Zeilenmischer.h"

namespace orvane::ui {

namespace {

// Scales a byte of 0 to 255 to a factor of 0 to about 1: a mask byte of 128 gives about 0.502.
constexpr float Teil = 0.003921569f;
// Weights below this leave the pixel as it is. Mask byte 1 already gives about 0.0039, so in the
// plain loop of FuelleRechteck only mask byte 0 is skipped.
constexpr float Unmerklich = 0.001953125f;

// The nearest whole number, ties to even, as std::nearbyint gives it in the default rounding mode
// but without the library call that the baseline x86-64 target makes of it: below 2^23, adding
// and taking away 2^23 leaves the rounded magnitude exactly; from there on every float is whole.
// NaN and infinities come back unchanged.
float Gerundet(float v) {
    // Works on the magnitude, since the sum must land between 2^23 and 2^24, where floats lie
    // exactly 1 apart: 2.5 becomes 8388610.5, ties to 8388610 and comes back as 2, while 3.5 comes
    // back as 4. The sign is put back at the end.
    const float betrag = std::fabs(v);
    if (!(betrag < 8388608.0f)) return v;
    return std::copysign((betrag + 8388608.0f) - 8388608.0f, v);
}

// False for NaN and infinities too (their difference is NaN).
bool NaheGanz(float v) { return std::fabs(v - Gerundet(v)) <= 0.001f; }

}  // namespace

// Accepts a contour of four corners whose coordinates and edges are within 0.001 of whole pixels
// and of the axes, and gives the box around the corners, rounded. r is written only on success and
// may have width or height 0, so callers must cope with an empty rectangle.
bool Rasterisierer::KonturAufPixeln(const Konturen& k, std::size_t index, PixelRechteck& r) {
    const Kontur& c = k.Konturliste[index];
    auto s = static_cast<std::size_t>(c.Start);
    // A fifth point is accepted only as an exact repeat of the first; the loop below then needs
    // just the four corners.
    if (c.Anzahl == 5) {
        if (k.X[s + 4] != k.X[s] || k.Y[s + 4] != k.Y[s]) return false;
    } else if (c.Anzahl != 4) {
        return false;
    }
    // Every corner finite and whole (each is tested once), every edge along an axis.
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const float x = k.X[s + i], y = k.Y[s + i];
        if (!NaheGanz(x) || !NaheGanz(y)) return false;
        // The index wraps, so the closing edge from corner 3 to corner 0 is tested too. An edge
        // fails only when both differences exceed 0.001: (0, 0) to (10, 0.0005) still counts as
        // horizontal.
        const float nx = k.X[s + (i + 1) % 4], ny = k.Y[s + (i + 1) % 4];
        if (std::fabs(nx - x) > 0.001f && std::fabs(ny - y) > 0.001f) return false;
        // The first corner seeds the box; otherwise the zeros above would pull a rectangle at 100
        // to 200 down to 0.
        if (i == 0) {
            minX = maxX = x;
            minY = maxY = y;
        }
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    constexpr float Rand = 16777216.0f;
    if (std::fabs(minX) > Rand || std::fabs(maxX) > Rand || std::fabs(minY) > Rand || std::fabs(maxY) > Rand)
        return false;
    // Within 2^24 every rounded value and difference fits 32 bits; differences are taken in 64.
    auto x0 = static_cast<std::int64_t>(Gerundet(minX)), y0 = static_cast<std::int64_t>(Gerundet(minY));
    auto x1 = static_cast<std::int64_t>(Gerundet(maxX)), y1 = static_cast<std::int64_t>(Gerundet(maxY));
    // Both borders are rounded before the size is taken: 9.9995 to 20.0004 gives X 10 and width
    // 10.
    r = PixelRechteck{static_cast<std::int32_t>(x0), static_cast<std::int32_t>(y0),
                      static_cast<std::int32_t>(std::max<std::int64_t>(0, x1 - x0)),
                      static_cast<std::int32_t>(std::max<std::int64_t>(0, y1 - y0))};
    return true;
}

bool Rasterisierer::RechteckAufPixeln(const Konturen& k, PixelRechteck& r) {
    return k.Konturliste.size() == 1 && KonturAufPixeln(k, 0, r);
}

// Accepts two pixel-aligned contours, one inside the other, in either order. Shared borders are
// allowed and merely make some of the strips in ZeichneGeometrie empty. Both results may have been
// changed even when this returns false.
bool Rasterisierer::RingAufPixeln(const Konturen& k, PixelRechteck& aussen, PixelRechteck& innen) {
    if (k.Konturliste.size() != 2 || !KonturAufPixeln(k, 0, aussen) || !KonturAufPixeln(k, 1, innen)) return false;
    // If the first contour lies wholly within the second, the roles are exchanged.
    if (aussen.Schnitt(innen) == aussen) std::swap(aussen, innen);
    if (innen.IstLeer()) return false;
    return std::int64_t{innen.X} >= aussen.X && std::int64_t{innen.Y} >= aussen.Y &&
           std::int64_t{innen.X} + innen.Breite <= std::int64_t{aussen.X} + aussen.Breite &&
           std::int64_t{innen.Y} + innen.Hoehe <= std::int64_t{aussen.Y} + aussen.Hoehe;
}

// Flattens once into pfad_, which serves both the fill and the stroke, so nothing in between may
// overwrite it. The fill comes first so that the stroke lies on top.
void Rasterisierer::ZeichneGeometrie(const DrawingCommand& b) {
    const Pen* stift = b.Pen.get();
    bool strich = stift && stift->Thickness > 0;
    if (!b.Geometry || (!b.Brush && !strich)) return;
    // The pen gets a margin in the bounds test, because a stroke can reach into the clip from a
    // geometry that lies just outside it.
    double rand = strich ? Strichrand(*stift) : 0;
    if (Ausserhalb(b.Geometry->Grenzen(), matrix_, rand)) return;
    if (!Abflacher::Flache(*b.Geometry, matrix_, pfad_)) return;
    if (b.Brush) {
        PixelRechteck r, innen;
        if (RechteckAufPixeln(pfad_, r)) {
            FuelleRechteck(r, b.Brush.get());
        } else if (b.Geometry->Regel() != FillRule::Nonzero && RingAufPixeln(pfad_, r, innen)) {
            // Four strips that do not overlap, so a translucent brush blends each pixel once. With
            // an outer 10 by 10 at (0, 0) and an inner 4 by 5 at (2, 3) they are 10x3 on top, 10x2
            // from row 8, 2x5 on the left and 4x5 from column 6: 80 pixels, the 100 less the
            // hole's 20. Empty strips drop out in FuelleRechteck.
            FuelleRechteck(PixelRechteck{r.X, r.Y, r.Breite, innen.Y - r.Y}, b.Brush.get());
            FuelleRechteck(PixelRechteck{r.X, innen.Unten(), r.Breite, r.Unten() - innen.Unten()}, b.Brush.get());
            FuelleRechteck(PixelRechteck{r.X, innen.Y, innen.X - r.X, innen.Hoehe}, b.Brush.get());
            FuelleRechteck(PixelRechteck{innen.Rechts(), innen.Y, r.Rechts() - innen.Rechts(), innen.Hoehe}, b.Brush.get());
        } else {
            Fuelle(pfad_, static_cast<std::int32_t>(b.Geometry->Regel()), b.Brush.get(), nullptr, nullptr);
        }
    }
    if (strich) {
        // The root of the determinant is the mean scale of the matrix: scaling by 2 and 8 gives
        // 16, so a thickness of 1 becomes 4.
        double w = stift->Thickness * std::sqrt(std::fabs(matrix_.Determinant()));
        strichzieher_.Erzeuge(pfad_, *stift, strich_, w);
        Fuelle(strich_, 1, stift->Brush.get(), nullptr, nullptr);
    }
}

// Tells whether the first command that draws anything covers all of bereich with opaque colour. It
// answers false whenever it cannot tell. Nothing is painted, but pfad_ is overwritten.
bool Rasterisierer::DecktZuerst(const DrawingList& liste, const PixelRechteck& bereich, double skalierung) {
    if (bereich.IstLeer() || !std::isfinite(skalierung) || !(skalierung > 0)) return false;
    // Transforms are followed as the replay follows them; anything else before the first fill
    // (a clip, a group, a glyph run, an image) ends the search.
    std::array<ui::Matrix, 16> stapel;
    std::size_t tiefe = 0;
    ui::Matrix m = ui::Matrix::CreateScale(skalierung, skalierung);
    for (const DrawingCommand& b : liste.Commands()) {
        switch (b.Kind) {
            case DrawingCommandKind::PushTransform:
                // The seventeenth nested transform gives up instead of writing past the array.
                if (tiefe == stapel.size()) return false;
                stapel[tiefe++] = m;
                // The inner transform applies first, then the outer ones; the outer matrix is kept
                // on the stack for the matching Pop.
                m = b.Transform * m;
                continue;
            case DrawingCommandKind::Pop:
                // Every other kind of push has already ended the search, so a Pop here can only
                // belong to a transform.
                if (tiefe == 0) return false;
                m = stapel[--tiefe];
                continue;
            case DrawingCommandKind::VerweisAnfang:
            case DrawingCommandKind::VerweisEnde: continue;
            case DrawingCommandKind::DrawGeometry: break;
            default: return false;
        }
        const bool strich = b.Pen && b.Pen->Thickness > 0;
        if (!b.Geometry || (!b.Brush && !strich)) continue;  // draws nothing
        // The same test as the replay's: an opaque solid brush on a rectangle of whole pixels
        // (a stroke on top of it only draws over the fill).
        const auto* farbe = dynamic_cast<const SolidColorBrush*>(b.Brush.get());
        // The cast also yields null for a missing brush, so a command that only strokes ends the
        // search with false.
        if (farbe == nullptr || farbe->Color.A != 255 || !Abflacher::Flache(*b.Geometry, m, pfad_)) return false;
        PixelRechteck r;
        // The fill must contain the whole area: for 100 by 50 at (0, 0), a rectangle from -5 to
        // 195 passes and one starting at 1 fails.
        return RechteckAufPixeln(pfad_, r) && r.Schnitt(bereich) == bereich;
    }
    return false;
}

void Rasterisierer::FuelleRechteck(PixelRechteck r, const Brush* pinsel) {
    Abtaster a;
    // The clip is tested first, so no sampler is built for a rectangle that cannot be seen.
    if (r.Schnitt(clip_).IstLeer() || !Abtaster::Erzeuge(pinsel, matrix_, a)) return;
    FuelleRechteck(r, a);
}

void Rasterisierer::FuelleRechteck(PixelRechteck r, const Abtaster& a) {
    r = r.Schnitt(clip_);
    if (r.IstLeer()) return;
    // As in Mische, waiting work is dealt with before Merke records the area and before Zeile
    // hands out pointers into the target.
    if (wartend_ > 0) Materialisiere();
    Merke(r.X, r.Y, r.Breite, r.Hoehe);
    bool voll = a.art == Abtaster::Voll;
    float cr = 0, cg = 0, cb = 0, ca = 0;
    // Solid paint has one colour everywhere, so a single sample does for the whole rectangle.
    if (voll) a.Farbe(r.X + 0.5, r.Y + 0.5, cr, cg, cb, ca);
    bool schnell = !Referenzpfad;
    if (voll && ca == 1.0f && !maske_) {
        // Opaque paint leaves nothing of the old pixel, so blending once onto 0 gives the value to
        // store everywhere.
        std::uint32_t wert = 0;
        ui::MischePixel(wert, cr, cg, cb, ca);
        if (schnell) {
            Zeilenmischer::Fuelle(Zeile(r.Y) + r.X, ziel_.Flaeche->Breite(), wert, r.Breite, r.Hoehe);
            return;
        }
        for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
            std::uint32_t* z = Zeile(y);
            for (std::int32_t x = r.X; x < r.Rechts(); ++x) z[x] = wert;
        }
        return;
    }
    if (schnell) {
        // Full coverage through the row routines: the mask, the sampled colours and the
        // source-over per pixel are those of the plain loop below.
        auto n = static_cast<std::size_t>(r.Breite);
        if (deckung_.size() < n) deckung_.resize(n);
        // One row of ones serves every row, since MischeZeile applies the mask to a copy in
        // gewicht_ and leaves deckung_ alone.
        std::fill_n(deckung_.data(), n, 1.0f);
        Zeilenfarben zeilenfarben(*this, &a);
        bildzeilen_.Beginne(r.X, r.Breite);
        for (std::int32_t y = r.Y; y < r.Unten(); ++y) Mische(y, r.X, deckung_.data(), r.Breite, a);
        return;
    }
    for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
        std::uint32_t* z = Zeile(y);
        for (std::int32_t x = r.X; x < r.Rechts(); ++x) {
            float m = maske_ ? static_cast<float>(MaskenWert(x, y)) * Teil : 1.0f;
            if (m < Unmerklich) continue;
            float pr = cr, pg = cg, pb = cb, pa = ca;
            if (!voll) a.Farbe(x + 0.5, y + 0.5, pr, pg, pb, pa);
            ui::MischePixel(z[x], pr * m, pg * m, pb * m, pa * m);
        }
    }
}

// Each glyph takes the first form that works: colour layers, colour bitmap, cached mask, then the
// filled outline.
void Rasterisierer::ZeichneGlyphen(const GlyphRun& lauf, const Brush* pinsel) {
    const auto& schrift = lauf.Typeface();
    if (!schrift) return;
    double upem = schrift->UnitsPerEm();
    // Written as a negation so that NaN is refused too, before the division.
    if (!(upem >= 1)) return;
    double s = lauf.EmSize() / upem;
    auto anzahl = static_cast<std::size_t>(std::max(0, lauf.Count()));
    if (lauf.Glyphs().size() < anzahl || lauf.Positions().size() < anzahl)
        AusserhalbBereich("glyphRun", "Der Glyphenlauf hat weniger Glyphen oder Positionen als " +
                                          std::to_string(anzahl) + ".");
    // Cached masks serve only scaling and shifting; under rotation or shear the glyph goes through
    // its outline.
    bool zwischen = glyphen_ && matrix_.M12 == 0 && matrix_.M21 == 0;
    double ppem = lauf.EmSize() * std::sqrt(std::fabs(matrix_.Determinant()));
    // A clip beside a line (a caret, another line of a text) skips the whole run at once, with
    // the glyphs' own margin, before its brush is prepared. The run's union asked for colour
    // bitmaps at its em size, and a face may hold bitmaps for some sizes only, so it holds for
    // that size alone.
    if (zwischen && ppem == lauf.EmSize()) {
        const GlyphRun::Ausdehnung umfang = lauf.EigeneAusdehnung();
        if (umfang.Befund == GlyphRun::Ausdehnung::Art::Box && Ausserhalb(umfang.Box, matrix_, 1)) return;
    }
    Abtaster a;
    if (zwischen && !Abtaster::Erzeuge(pinsel, matrix_, a)) return;
    Farbbild bild;
    for (std::size_t i = 0; i < anzahl; ++i) {
        const Point& p = lauf.Positions()[i];
        std::uint32_t glyphe = lauf.Glyphs()[i];
        // Glyph units run upwards and target rows downwards, hence -s. With em size 16 and 2048
        // units, s is 0.0078125, and a point 1024 units up lands 8 above the baseline before
        // matrix_ applies.
        ui::Matrix g = ui::Matrix{s, 0, 0, -s, lauf.Origin().X + p.X, lauf.Origin().Y + p.Y} * matrix_;
        if (glyphen_) {
            // A narrow clip (a caret) crosses a whole line: skip what cannot reach it.
            const auto& u = glyphen_->Umfang().Hole(schrift, glyphe, ppem);
            // A glyph whose extent is not known is never skipped here.
            if (u.Leer || (u.Bekannt && Ausserhalb(u.Box, g, 1))) continue;
        }
        if (schrift->TryGetFarbebenen(glyphe, farbebenen_)) {
            ZeichneFarbig(g, pinsel);
            continue;
        }
        if (schrift->TryGetFarbbild(glyphe, bild, ppem) && bild.Bild) {
            ZeichneFarbbild(bild, g);
            continue;
        }
        if (zwischen && ZeichneMaske(schrift, glyphe, g, a)) continue;
        std::shared_ptr<PathGeometry> umriss;
        if (!schrift->TryGetGlyphOutline(glyphe, umriss) || !umriss) continue;
        if (Ausserhalb(umriss->Grenzen(), g, 0)) continue;
        if (!Abflacher::Flache(*umriss, g, pfad_)) continue;
        Fuelle(pfad_, 1, pinsel, nullptr, nullptr);
    }
}

// True means the glyph is finished, even if it is empty or wholly clipped; false sends the caller
// on to the outline.
bool Rasterisierer::ZeichneMaske(const std::shared_ptr<IGlyphTypeface>& schrift, std::uint32_t glyphe,
                                 const ui::Matrix& g, const Abtaster& a) {
    double ox = g.OffsetX, oy = g.OffsetY;
    // Refuses NaN and keeps the later casts to integers in range.
    if (!(std::fabs(ox) <= 10000000) || !(std::fabs(oy) <= 10000000)) return false;
    // Rounds to quarter pixels and splits off the whole part: 10.3 gives q 41, column 10 and step
    // 1; 10.9 gives q 44, column 11 and step 0. Because of the floor, -0.3 gives column -1 and
    // step 3, so the step stays within 0 to 3.
    double q = std::floor(ox * 4 + 0.5);
    double px = std::floor(q * 0.25);
    auto stufe = static_cast<std::int32_t>(q - 4 * px);
    auto maske = glyphen_->Hole(schrift, static_cast<std::int32_t>(glyphe), stufe, g.M11, g.M22);
    if (!maske) return false;
    // Vertically the glyph snaps to whole rows: 7.5 becomes 8.
    auto py = static_cast<std::int64_t>(std::floor(oy + 0.5));
    auto gx = static_cast<std::int64_t>(px);
    if (maske->Breite == 0) return true;
    // 64-bit sums: positions near ±10,000,000 plus mask offsets stay exact.
    std::int64_t x0 = gx + maske->X, y0 = py + maske->Y;
    std::int64_t x1 = std::min<std::int64_t>(x0 + maske->Breite, clip_.Rechts());
    std::int64_t y1 = std::min<std::int64_t>(y0 + maske->Hoehe, clip_.Unten());
    std::int64_t xa = std::max<std::int64_t>(x0, clip_.X), ya = std::max<std::int64_t>(y0, clip_.Y);
    if (xa >= x1 || ya >= y1) return true;
    auto breite = static_cast<std::int32_t>(x1 - xa);
    if (deckung_.size() < static_cast<std::size_t>(breite)) deckung_.resize(static_cast<std::size_t>(breite));
    for (std::int64_t y = ya; y < y1; ++y) {
        // Skips the rows and columns cut off by the clip: a mask starting at column 5 under a clip
        // from 8 is read from its fourth byte.
        const std::uint8_t* zeile = maske->Deckungswerte.data() + (y - y0) * maske->Breite + (xa - x0);
        for (std::int32_t i = 0; i < breite; ++i) deckung_[static_cast<std::size_t>(i)] = zeile[i] * Teil;
        Mische(static_cast<std::int32_t>(y), static_cast<std::int32_t>(xa), deckung_.data(), breite, a);
    }
    return true;
}

// Layers are blended in list order, later ones over earlier ones.
void Rasterisierer::ZeichneFarbig(const ui::Matrix& g, const Brush* pinsel) {
    for (const Farbebene& e : farbebenen_) {
        if (!e.Umriss) continue;
        ui::Matrix l = e.Transform * g;
        if (!Abflacher::Flache(*e.Umriss, l, pfad_)) continue;
        // A layer's own brush follows the layer's matrix; the text's brush, given without one,
        // follows matrix_ as in Fuelle.
        if (e.Pinsel)
            Fuelle(pfad_, 1, e.Pinsel.get(), &l, nullptr);
        else
            Fuelle(pfad_, 1, pinsel, nullptr, nullptr);
    }
}

void Rasterisierer::ZeichneFarbbild(const Farbbild& bild, const ui::Matrix& g) {
    const Rect& l = bild.Lage;
    pfad_.Leere();
    // The corners are transformed one by one, so a rotated or sheared bitmap also gets its true
    // outline and soft edges.
    for (const Point& p : {Point{l.X, l.Y}, Point{l.X + l.Width, l.Y}, Point{l.X + l.Width, l.Y + l.Height},
                           Point{l.X, l.Y + l.Height}}) {
        Point q = g.Transform(p.X, p.Y);
        if (std::isnan(q.X) || std::isnan(q.Y)) return;
        Abflacher::Fuege(pfad_, q.X, q.Y);
    }
    pfad_.BeendeKontur(0, true);
    PixelRechteck grenzen;
    if (!Grenzen(pfad_, grenzen)) return;
    const PixelRechteck r = grenzen.Schnitt(clip_);
    if (r.IstLeer()) return;
    const BitmapSource& b = *bild.Bild;
    if (b.Breite() <= 0 || b.Hoehe() <= 0) return;
    // Maps bitmap pixels to glyph units, with row 0 at the top: a 50 by 100 bitmap placed at 100
    // by 200 from (0, 0) sends pixel (0, 0) to (0, 200) and (50, 100) to (100, 0).
    ui::Matrix m = ui::Matrix{l.Width / b.Breite(), 0, 0, -l.Height / b.Hoehe(), l.X, l.Y + l.Height} * g;
    Abtaster a;
    if (!Abtaster::ErzeugeBild(b, m, BitmapScalingMode::HighQuality, a)) return;
    Fuelle_2(pfad_, 1, r, grenzen, &a, nullptr);
}

// Accepts only a shift by whole pixels: an offset of 12.0000004 gives 12, one of 12.25 fails. The
// negated tests refuse NaN, and the limit keeps the casts in range. dx and dy are set only on
// success.
bool Rasterisierer::Deckungsgleich(const ui::Matrix& m, std::int32_t& dx, std::int32_t& dy) {
    constexpr double E = 0.000001;
    if (!(std::fabs(m.M11 - 1) <= E && std::fabs(m.M22 - 1) <= E && std::fabs(m.M12) <= E && std::fabs(m.M21) <= E))
        return false;
    double rx = std::nearbyint(m.OffsetX), ry = std::nearbyint(m.OffsetY);
    if (!(std::fabs(m.OffsetX - rx) <= E && std::fabs(m.OffsetY - ry) <= E)) return false;
    if (!(std::fabs(rx) <= 16777216 && std::fabs(ry) <= 16777216)) return false;
    dx = static_cast<std::int32_t>(rx);
    dy = static_cast<std::int32_t>(ry);
    return true;
}

void Rasterisierer::ZeichneBild(const DrawingCommand& b) {
    if (!b.Image || !b.Geometry) return;
    const BitmapSource& bild = *b.Image;
    if (!Abflacher::Flache(*b.Geometry, matrix_, pfad_)) return;
    PixelRechteck g;
    if (!Grenzen(pfad_, g)) return;
    PixelRechteck r = g.Schnitt(clip_);
    if (r.IstLeer() || bild.Breite() <= 0 || bild.Hoehe() <= 0) return;
    // Bitmap pixels go to the unit square, then through the command's transform, then matrix_.
    ui::Matrix m = ui::Matrix::CreateScale(1.0 / bild.Breite(), 1.0 / bild.Hoehe()) * b.Transform * matrix_;
    std::int32_t dx = 0, dy = 0;
    if (b.Scaling == BitmapScalingMode::NearestNeighbor && Deckungsgleich(m, dx, dy)) {
        KopiereBild(bild, dx, dy, r);
        return;
    }
    Abtaster a;
    if (!Abtaster::ErzeugeBild(bild, m, b.Scaling, a)) return;
    // On whole pixels the coverage is 1 inside and 0 outside: no edges to accumulate.
    PixelRechteck ganz;
    if (RechteckAufPixeln(pfad_, ganz)) {
        FuelleRechteck(ganz, a);
        return;
    }
    Fuelle_2(pfad_, 1, r, g, &a, nullptr);
}

void Rasterisierer::KopiereBild(const BitmapSource& bild, std::int32_t dx, std::int32_t dy, PixelRechteck r) {
    // Cutting to the bitmap's own area keeps every read below inside the source.
    r = r.Schnitt(PixelRechteck{dx, dy, bild.Breite(), bild.Hoehe()});
    if (r.IstLeer()) return;
    if (wartend_ > 0) Materialisiere();
    Merke(r.X, r.Y, r.Breite, r.Hoehe);
    const std::uint32_t* quelle = bild.Pixel()->data();
    if (!maske_) {
        // Without a mask every pixel has the factor of a full coverage value.
        const float f = static_cast<float>(255u) * Teil * Teil;
        for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
            // Shifted so that the target column is also the index into the source row.
            const std::uint32_t* q = quelle + static_cast<std::ptrdiff_t>(y - dy) * bild.Breite() - dx;
            Zeilenmischer::Bild(Zeile(y) + r.X, q + r.X, f, r.Breite);
        }
        return;
    }
    for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
        std::uint32_t* z = Zeile(y);
        const std::uint32_t* q = quelle + static_cast<std::ptrdiff_t>(y - dy) * bild.Breite() - dx;
        for (std::int32_t x = r.X; x < r.Rechts(); ++x) {
            std::uint32_t s = q[x];
            // An all-zero pixel adds nothing, so the target stays as it is.
            if (s == 0) continue;
            std::uint32_t v = MaskenWert(x, y);
            if (v == 0) continue;
            // Full mask and opaque source replace the pixel outright, without arithmetic.
            if (v == 255 && (s >> 24) == 255) {
                z[x] = s;
                continue;
            }
            // One factor scales the mask byte, the other the channel bytes: with mask 128, a
            // channel of 200 becomes about 0.394.
            float f = static_cast<float>(v) * Teil * Teil;
            ui::MischePixel(z[x], static_cast<float>((s >> 16) & 0xFF) * f, static_cast<float>((s >> 8) & 0xFF) * f,
                            static_cast<float>(s & 0xFF) * f, static_cast<float>(s >> 24) * f);
        }
    }
}

}  // namespace orvane::ui
