/*
 * Replays a drawing list command by command: transforms and clips change the current state,
 * drawing commands write into the current target, and a push saves on stapel_ what its pop
 * restores. A group push records a waiting entry; Materialisiere gives it a layer once something
 * is drawn, and Hebe composites that layer through Verschmelze, after Maskenwerte has rendered the
 * opacity mask if there is one. Layers and clip masks come from small pools and go back on pop or
 * in Abwickeln, which also runs after exceptions. All this state lives in members, so one object
 * handles one Zeichne call at a time.
 */
#include "ui/grafik/Rasterisierer.h"

#include <algorithm>
#include <cmath>

#include "ui/grafik/Abflacher.h"
#include "ui/grafik/Argumente.h"
#include "ui/grafik/Mischmodi.h"
#include "ui/grafik/Zeilenmischer.h"

namespace orvane::ui {

namespace {

// Scales a 0 … 255 channel value to 0 … 1.
constexpr float Teil = 0.003921569f;

}  // namespace

Rasterisierer::Rasterisierer() : Rasterisierer(std::make_shared<Glyphencache>(Glyphencache::Standardbudget)) {}

Rasterisierer::Rasterisierer(std::shared_ptr<Glyphencache> glyphen) : glyphen_(std::move(glyphen)) {
    // The pools hold at most this many entries, so returning a buffer does not reallocate them;
    // that matters because buffers are also returned from destructors during unwinding.
    ebenenVorrat_.reserve(Vorratsplaetze);
    ebenenSchmutz_.reserve(Vorratsplaetze);
    maskenVorrat_.reserve(Vorratsplaetze);
    Kantenpuffer(256);
}

void Rasterisierer::Zeichne(const std::shared_ptr<DrawingList>& liste, const std::shared_ptr<PixelFlaeche>& ziel,
                            PixelRechteck bereich, double skalierung) {
    // Passing the area's own rows makes the row limit a no-op; a negative height gives von ≥ bis
    // and draws nothing.
    Zeichne(liste, ziel, bereich, skalierung, bereich.Y, bereich.Unten());
}

void Rasterisierer::Zeichne(const std::shared_ptr<DrawingList>& liste, const std::shared_ptr<PixelFlaeche>& ziel,
                            PixelRechteck bereich, double skalierung, std::int32_t von, std::int32_t bis) {
    if (!liste) FehltArgument("liste");
    if (!ziel) FehltArgument("ziel");
    if (!std::isfinite(skalierung) || !(skalierung > 0))
        AusserhalbBereich("skalierung", "Die Skalierung muss endlich und grösser als 0 sein.");
    Abwickeln();
    akku_.Einfach = Referenzpfad;
    // gitter_ keeps the full area while bereich_ is cut to the rows written: an area of rows 0 …
    // 99 called with von 32 and bis 64 keeps a 100-row grid and writes rows 32 … 63. The height is
    // saturated because bis − von can exceed int32.
    gitter_ = bereich.Schnitt(ziel->Gesamt());
    bereich_ = von < bis ? gitter_.Schnitt(PixelRechteck{gitter_.X, von, gitter_.Breite, PixelRechteck::Saettige(std::int64_t{bis} - von)})
                         : PixelRechteck{};
    if (bereich_.IstLeer()) return;
    clip_ = bereich_;
    matrix_ = ui::Matrix::CreateScale(skalierung, skalierung);
    ziel_ = Ziel{ziel, 0, 0};
    // Unwinds on every way out, also when a command throws.
    struct Wache {
        Rasterisierer* r;
        ~Wache() { r->Abwickeln(); }
    } wache{this};
    for (const DrawingCommand& b : liste->Commands()) {
        switch (b.Kind) {
            case DrawingCommandKind::DrawGeometry: ZeichneGeometrie(b); break;
            case DrawingCommandKind::PushTransform:
                Lege(b, false);
                // The pushed transform is the left factor, so it acts on coordinates before the
                // enclosing ones do.
                matrix_ = b.Transform * matrix_;
                break;
            case DrawingCommandKind::PushClip:
                Lege(b, false);
                if (b.Geometry) {
                    Beschneide(*b.Geometry);
                } else {
                    // A clip without geometry admits nothing until its pop, and groups pushed
                    // inside it get no layer.
                    clip_ = PixelRechteck{};
                    gitter_ = PixelRechteck{};
                }
                break;
            case DrawingCommandKind::PushOpacity:
            case DrawingCommandKind::PushBlendMode:
            case DrawingCommandKind::PushOpacityMask: Lege(b, true); break;
            case DrawingCommandKind::Pop: Hebe(); break;
            case DrawingCommandKind::DrawGlyphRun:
                if (b.GlyphRun) ZeichneGlyphen(*b.GlyphRun, b.Brush.get());
                break;
            case DrawingCommandKind::DrawImage: ZeichneBild(b); break;
            default: break;
        }
    }
}

// Undoes the open pushes from the innermost out without compositing: their layers go back to the
// pool and the pixels in them are lost. Afterwards ziel_ holds no reference to the caller's
// surface.
void Rasterisierer::Abwickeln() {
    while (tiefe_ > 0) {
        Eintrag& e = stapel_[static_cast<std::size_t>(--tiefe_)];
        // A differing saved mask means this clip installed its own, and only then is the current
        // one released. A rectangular clip leaves maske_ as it was; releasing it would pool a
        // buffer that outer entries still use.
        if (e.Art == DrawingCommandKind::PushClip && e.Maske != maske_) {
            GibMaskeFrei(maske_);
            maske_ = std::move(e.Maske);
        } else if (e.Ebene) {
            GibEbeneFrei(e.Ebene, Beschmutzt(e));
        }
        e = Eintrag{};
    }
    wartend_ = 0;
    GibMaskeFrei(maske_);
    ziel_ = Ziel{};
    zielEbene_ = -1;
}

void Rasterisierer::GibVorraeteFrei() {
    ebenenVorrat_.clear();
    ebenenSchmutz_.clear();
    maskenVorrat_.clear();
    // A cache passed in by the caller may be shared, and is then emptied for its other users too.
    if (glyphen_) glyphen_->Leere();
}

// Saves the state for the matching pop in the slot at tiefe_. Slots are reused, so every field is
// set.
void Rasterisierer::Lege(const DrawingCommand& b, bool gruppe) {
    // Growing moves the entries, so the reference is taken afterwards.
    if (static_cast<std::size_t>(tiefe_) == stapel_.size()) stapel_.resize(stapel_.size() * 2);
    Eintrag& e = stapel_[static_cast<std::size_t>(tiefe_++)];
    e.Art = b.Kind;
    e.Matrix = matrix_;
    e.Grenze = clip_;
    e.Gitter = gitter_;
    e.Ziel = ziel_;
    e.Maske = maske_;
    e.Deckkraft = 1;
    e.Ebene = nullptr;
    e.Wartet = false;
    e.Mischung = BlendMode::Normal;
    e.Weich = nullptr;
    e.Beschrieben = PixelRechteck{};
    e.VorherigeEbene = -1;
    if (!gruppe) return;
    e.Deckkraft = b.Opacity;
    e.Mischung = b.Blend;
    e.Weich = b.Mask;
    // Under an empty clip nothing can show, so the group does not wait for a layer and its pop
    // composites nothing.
    e.Wartet = !clip_.IstLeer();
    if (e.Wartet) ++wartend_;
}

void Rasterisierer::Hebe() {
    // An unmatched pop is a range error; the guard in Zeichne then unwinds, while pixels already
    // drawn stay.
    if (tiefe_ == 0) AusserhalbBereich("liste", "Ein Pop ohne offene Ebene.");
    Eintrag& e = stapel_[static_cast<std::size_t>(--tiefe_)];
    switch (e.Art) {
        case DrawingCommandKind::PushTransform: matrix_ = e.Matrix; break;
        case DrawingCommandKind::PushClip:
            if (maske_ != e.Maske) GibMaskeFrei(maske_);
            maske_ = std::move(e.Maske);
            clip_ = e.Grenze;
            gitter_ = e.Gitter;
            break;
        case DrawingCommandKind::PushOpacity:
        case DrawingCommandKind::PushBlendMode:
        case DrawingCommandKind::PushOpacityMask:
            if (e.Ebene) {
                // The target must be switched back first, since Verschmelze writes into the
                // current one; otherwise the layer would be composited onto itself.
                ziel_ = e.Ziel;
                zielEbene_ = e.VorherigeEbene;
                const float* werte = nullptr;
                if (e.Weich) {
                    Maskenwerte(e);
                    werte = maskenwerte_.data();
                }
                Verschmelze(e, werte);
                GibEbeneFrei(e.Ebene, Beschmutzt(e));
            } else if (e.Wartet) {
                // Nothing was drawn in the group, so there is no layer to composite and only the
                // count of waiting groups changes.
                --wartend_;
            }
            break;
        default: break;
    }
    // Drops the slot's shared references, so that a popped entry keeps no surface or mask alive.
    e = Eintrag{};
}

// Narrows the clip in one of two ways: an outline that is a rectangle on whole pixels just cuts
// the clip rectangles, other shapes get a coverage mask. If Flache or Grenzen returns false, the
// clip becomes empty.
void Rasterisierer::Beschneide(const PathGeometry& geometrie) {
    bool flach = Abflacher::Flache(geometrie, matrix_, pfad_);
    PixelRechteck r;
    if (flach && RechteckAufPixeln(pfad_, r)) {
        clip_ = clip_.Schnitt(r);
        gitter_ = gitter_.Schnitt(r);
        return;
    }
    // The mask covers the whole written area and not just the clip; 800 × 600 pixels need 480,000
    // bytes.
    std::size_t n = static_cast<std::size_t>(bereich_.Breite) * static_cast<std::size_t>(bereich_.Hoehe);
    Maske neu = HoleMaske(n);
    // Only the bytes inside the new clip are ever read while this mask is current, and the fill
    // below writes every one of them; the plain path clears the whole mask first.
    if (Referenzpfad) std::fill_n(neu->begin(), n, std::uint8_t{0});
    PixelRechteck g;
    if (flach && Grenzen(pfad_, g)) {
        PixelRechteck f = g.Schnitt(clip_);
        if (!f.IstLeer()) Fuelle_2(pfad_, static_cast<std::int32_t>(geometrie.Regel()), f, g, nullptr, neu->data());
        clip_ = clip_.Schnitt(g);
        gitter_ = gitter_.Schnitt(g);
    } else {
        clip_ = PixelRechteck{};
        gitter_ = PixelRechteck{};
    }
    // Replaced only after the fill, during which the enclosing mask is still current. The old one
    // is not released here, because the entry pushed by Lege holds it for the pop.
    maske_ = std::move(neu);
}

// Takes the smallest pooled mask with at least n bytes, or creates one. A pooled mask may be
// larger than n and still holds old values; a new one is zero.
Rasterisierer::Maske Rasterisierer::HoleMaske(std::size_t n) {
    std::size_t beste = maskenVorrat_.size();
    for (std::size_t i = 0; i < maskenVorrat_.size(); ++i)
        if (maskenVorrat_[i]->size() >= n &&
            (beste == maskenVorrat_.size() || maskenVorrat_[i]->size() < maskenVorrat_[beste]->size()))
            beste = i;
    if (beste < maskenVorrat_.size()) {
        Maske m = std::move(maskenVorrat_[beste]);
        // The order of the pool does not matter, so the last entry fills the gap.
        maskenVorrat_[beste] = std::move(maskenVorrat_.back());
        maskenVorrat_.pop_back();
        return m;
    }
    ++angelegteMasken_;
    return std::make_shared<std::vector<std::uint8_t>>(n);
}

// Empties the caller's handle and pools the buffer. Oversized buffers are not kept; with a full
// pool the new one displaces the smallest if it is larger, so the pool drifts toward sizes that
// fit more requests.
void Rasterisierer::GibMaskeFrei(Maske& maske) {
    Maske m = std::move(maske);
    maske = nullptr;
    if (!m || m->size() > HoechsteMaske) return;
    if (maskenVorrat_.size() < Vorratsplaetze) {
        maskenVorrat_.push_back(std::move(m));
        return;
    }
    std::size_t kleinste = 0;
    for (std::size_t i = 1; i < maskenVorrat_.size(); ++i)
        if (maskenVorrat_[i]->size() < maskenVorrat_[kleinste]->size()) kleinste = i;
    if (maskenVorrat_[kleinste]->size() < m->size()) maskenVorrat_[kleinste] = std::move(m);
}

// Returns an all-zero layer at least as large as asked for. A request for 100 × 50 may get a
// pooled 200 × 60 layer, so callers must step rows by the layer's own Breite().
std::shared_ptr<PixelFlaeche> Rasterisierer::HoleEbene(std::int32_t breite, std::int32_t hoehe) {
    std::size_t beste = ebenenVorrat_.size();
    for (std::size_t i = 0; i < ebenenVorrat_.size(); ++i) {
        const auto& f = *ebenenVorrat_[i];
        if (f.Breite() >= breite && f.Hoehe() >= hoehe &&
            (beste == ebenenVorrat_.size() || f.Pixel.size() < ebenenVorrat_[beste]->Pixel.size()))
            beste = i;
    }
    if (beste < ebenenVorrat_.size()) {
        auto f = std::move(ebenenVorrat_[beste]);
        PixelRechteck schmutz = ebenenSchmutz_[beste];
        // Both vectors are indexed alike, so they must lose the same position.
        ebenenVorrat_.erase(ebenenVorrat_.begin() + static_cast<std::ptrdiff_t>(beste));
        ebenenSchmutz_.erase(ebenenSchmutz_.begin() + static_cast<std::ptrdiff_t>(beste));
        if (Referenzpfad) schmutz = f->Gesamt();
        // Everything outside `schmutz` is 0 already; clearing all of it keeps that true for the
        // rows below `hoehe` too, so the layer goes back clean except where it is drawn into.
        for (std::int32_t y = schmutz.Y; y < schmutz.Unten(); ++y)
            std::fill_n(f->Pixel.begin() + static_cast<std::ptrdiff_t>(y) * f->Breite() + schmutz.X,
                        schmutz.Breite, 0u);
        return f;
    }
    ++angelegteEbenen_;
    return std::make_shared<PixelFlaeche>(breite, hoehe);
}

// Turns the written bounds from device into layer coordinates: with Grenze at (40, 20) and pixels
// written at (60, 30), the dirty rectangle starts at (20, 10).
PixelRechteck Rasterisierer::Beschmutzt(const Eintrag& e) const {
    if (!e.Ebene) return PixelRechteck{};
    if (Referenzpfad) return e.Ebene->Gesamt();
    PixelRechteck b = e.Beschrieben.Schnitt(e.Grenze);
    return PixelRechteck{b.X - e.Grenze.X, b.Y - e.Grenze.Y, b.Breite, b.Hoehe}.Schnitt(e.Ebene->Gesamt());
}

void Rasterisierer::GibEbeneFrei(std::shared_ptr<PixelFlaeche>& ebene, PixelRechteck schmutz) {
    auto f = std::move(ebene);
    ebene = nullptr;
    if (!f || f->Pixel.size() > HoechsteEbene) return;
    // The stored rectangle must cover all non-zero pixels, or old content would show up in a later
    // group that takes this layer.
    schmutz = schmutz.Schnitt(f->Gesamt());
    if (ebenenVorrat_.size() < Vorratsplaetze) {
        ebenenVorrat_.push_back(std::move(f));
        ebenenSchmutz_.push_back(schmutz);
        return;
    }
    std::size_t kleinste = 0;
    for (std::size_t i = 1; i < ebenenVorrat_.size(); ++i)
        if (ebenenVorrat_[i]->Pixel.size() < ebenenVorrat_[kleinste]->Pixel.size()) kleinste = i;
    if (ebenenVorrat_[kleinste]->Pixel.size() < f->Pixel.size()) {
        ebenenVorrat_[kleinste] = std::move(f);
        ebenenSchmutz_[kleinste] = schmutz;
    }
}

// Gives the waiting groups their layers, outermost first, and redirects drawing to the innermost.
// With group B inside an outermost group A, A saves the caller's surface as its target and B saves
// A's layer, which replaces the target Lege stored at push time.
void Rasterisierer::Materialisiere() {
    for (std::int32_t i = 0; i < tiefe_ && wartend_ > 0; ++i) {
        Eintrag& e = stapel_[static_cast<std::size_t>(i)];
        if (!e.Wartet) continue;
        e.Ebene = HoleEbene(e.Grenze.Breite, e.Grenze.Hoehe);
        e.Ziel = ziel_;
        e.Wartet = false;
        --wartend_;
        // The layer spans the clip at push time, so its pixel (0, 0) is that clip's top left
        // corner.
        ziel_ = Ziel{e.Ebene, e.Grenze.X, e.Grenze.Y};
        e.Beschrieben = PixelRechteck{};
        e.VorherigeEbene = zielEbene_;
        zielEbene_ = i;
    }
}

// Blends the layer onto the current target, scaling each pixel by the opacity and, if werte is
// given, by the mask value. Positions are device pixels; rows of the layer are ebene.Breite()
// apart, rows of werte g.Breite.
void Rasterisierer::Verschmelze(const Eintrag& e, const float* werte) {
    const PixelRechteck& g = e.Grenze;
    const PixelFlaeche& ebene = *e.Ebene;
    auto o = static_cast<float>(e.Deckkraft);
    // Pixels never written are 0 and skipped anyway; the plain path walks the whole layer.
    PixelRechteck teil = Referenzpfad ? g : e.Beschrieben.Schnitt(g);
    Merke(teil.X, teil.Y, teil.Breite, teil.Hoehe);
    for (std::int32_t y = teil.Y; y < teil.Unten(); ++y) {
        const std::uint32_t* quelle = ebene.Pixel.data() + static_cast<std::size_t>(y - g.Y) * static_cast<std::size_t>(ebene.Breite());
        std::uint32_t* ziel = Zeile(y);
        const float* zeile = werte ? werte + static_cast<std::size_t>(y - g.Y) * static_cast<std::size_t>(g.Breite) : nullptr;
        if (!Referenzpfad && e.Mischung == BlendMode::Normal) {
            std::int32_t d = teil.X - g.X;
            Zeilenmischer::Ebene(ziel + teil.X, quelle + d, zeile ? zeile + d : nullptr, o, teil.Breite);
            continue;
        }
        for (std::int32_t x = teil.X; x < teil.Rechts(); ++x) {
            std::uint32_t p = quelle[x - g.X];
            if (p == 0) continue;
            float f = zeile ? zeile[x - g.X] * o : o;
            // The negated test also skips a NaN factor.
            if (!(f > 0.0f)) continue;
            // Premultiplied channels all take the same factor. Pixel 0x80800000 at opacity 0.5
            // gives r = a = 128 / 255 · 0.5 ≈ 0.251, and in normal mode over opaque white the
            // result is 0xFFFFBFBF.
            float r = static_cast<float>((p >> 16) & 0xFF) * Teil * f;
            float gg = static_cast<float>((p >> 8) & 0xFF) * Teil * f;
            float b = static_cast<float>(p & 0xFF) * Teil * f;
            float a = static_cast<float>(p >> 24) * Teil * f;
            std::uint32_t& z = ziel[x];
            if (e.Mischung == BlendMode::Normal)
                ui::MischePixel(z, r, gg, b, a);
            else
                Mischmodi::Mische(z, e.Mischung, r, gg, b, a);
        }
    }
}

// Renders the mask's content into a layer for the group's area and reduces it to one factor per
// pixel. A separate rasteriser does the drawing, so this one's stack and target stay untouched;
// without content all factors are 0 and the group disappears.
void Rasterisierer::Maskenwerte(const Eintrag& e) {
    const PixelRechteck& g = e.Grenze;
    auto ebene = HoleEbene(g.Breite, g.Hoehe);
    struct Rueckgabe {
        Rasterisierer* r;
        std::shared_ptr<PixelFlaeche>& f;
        // The drawn bounds are not known here, so the whole layer counts as dirty. The destructor
        // also returns it when drawing throws.
        ~Rueckgabe() { r->GibEbeneFrei(f, f ? f->Gesamt() : PixelRechteck{}); }
    } rueckgabe{this, ebene};
    std::vector<DrawingCommand> befehle;
    DrawingCommand schieben;
    schieben.Kind = DrawingCommandKind::PushTransform;
    // Zeichne takes only a scale, so the matrix from the push is supplied as a command, shifted so
    // that the group's corner lands on pixel (0, 0).
    schieben.Transform = e.Matrix * ui::Matrix::CreateTranslation(-g.X, -g.Y);
    befehle.push_back(schieben);
    if (e.Weich->Inhalt)
        for (const DrawingCommand& b : e.Weich->Inhalt->Commands()) befehle.push_back(b);
    DrawingCommand pop;
    pop.Kind = DrawingCommandKind::Pop;
    befehle.push_back(pop);
    Rasterisierer innen(glyphen_);
    innen.Zeichne(std::make_shared<DrawingList>(std::move(befehle)), ebene, PixelRechteck{0, 0, g.Breite, g.Hoehe}, 1);
    maskenwerte_.resize(static_cast<std::size_t>(g.Breite) * static_cast<std::size_t>(g.Hoehe));
    for (std::int32_t y = 0; y < g.Hoehe; ++y)
        for (std::int32_t x = 0; x < g.Breite; ++x) {
            std::uint32_t p = ebene->Pixel[static_cast<std::size_t>(y) * static_cast<std::size_t>(ebene->Breite()) +
                                           static_cast<std::size_t>(x)];
            // The pixels are premultiplied, so luminance already includes alpha: half-transparent
            // white, 0x80808080, gives 128 / 255 ≈ 0.50 in either mode.
            float v = e.Weich->Luminanz ? (static_cast<float>((p >> 16) & 0xFF) * 0.3f +
                                           static_cast<float>((p >> 8) & 0xFF) * 0.59f +
                                           static_cast<float>(p & 0xFF) * 0.11f) /
                                              255.0f
                                        : static_cast<float>(p >> 24) / 255.0f;
            maskenwerte_[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.Breite) + static_cast<std::size_t>(x)] = v;
        }
}

// Tells whether a drawing can be skipped because it misses the clip. A rectangle without area or
// with non-finite corners gives false unless the clip is empty, so in doubt it is drawn. The
// margin rand is in device pixels.
bool Rasterisierer::Ausserhalb(const Rect& r, const ui::Matrix& m, double rand) const {
    if (clip_.IstLeer()) return true;
    if (!(r.Width > 0 && r.Height > 0)) return false;
    if (m.M12 == 0 && m.M21 == 0) {
        // Axis-aligned (every glyph of a plain line): two edges per axis. The margin of at least
        // one pixel covers the rounding that differs from the four-corner form.
        const double x0 = m.M11 * r.X + m.OffsetX, x1 = m.M11 * (r.X + r.Width) + m.OffsetX;
        const double y0 = m.M22 * r.Y + m.OffsetY, y1 = m.M22 * (r.Y + r.Height) + m.OffsetY;
        if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
        // Edges at 20 and 40 with rand 0 widen to 19 and 41, so a clip starting at column 41 is
        // missed and one starting at 40 is not.
        const double minX = std::min(x0, x1) - rand - 1, maxX = std::max(x0, x1) + rand + 1;
        const double minY = std::min(y0, y1) - rand - 1, maxY = std::max(y0, y1) + rand + 1;
        return !(maxX > clip_.X && minX < clip_.Rechts() && maxY > clip_.Y && minY < clip_.Unten());
    }
    Point p[4] = {m.Transform(r.X, r.Y), m.Transform(r.X + r.Width, r.Y), m.Transform(r.X, r.Y + r.Height),
                  m.Transform(r.X + r.Width, r.Y + r.Height)};
    double minX = p[0].X, maxX = p[0].X, minY = p[0].Y, maxY = p[0].Y;
    for (const Point& q : p) {
        minX = std::min(minX, q.X);
        maxX = std::max(maxX, q.X);
        minY = std::min(minY, q.Y);
        maxY = std::max(maxY, q.Y);
    }
    // std::min and std::max can hide a NaN corner, so the points themselves are tested.
    for (const Point& q : p)
        if (!std::isfinite(q.X) || !std::isfinite(q.Y)) return false;
    minX -= rand + 1;
    minY -= rand + 1;
    maxX += rand + 1;
    maxY += rand + 1;
    bool ueberlappt = maxX > clip_.X && minX < clip_.Rechts() && maxY > clip_.Y && minY < clip_.Unten();
    return !ueberlappt;
}

// Estimates how far a stroke reaches beyond its outline in device pixels. The root of the
// determinant is the length factor of a uniform scale, and √2 is the least reach, that of a square
// corner. Thickness 4 at scale 2 with miter limit 10 gives 4 · 2 · 0.5 · 10 + 1 = 41.
double Rasterisierer::Strichrand(const Pen& stift) const {
    return stift.Thickness * std::sqrt(std::fabs(matrix_.Determinant())) * 0.5 *
               std::max(stift.MiterLimit, 1.4142135623730951) +
           1;
}

}  // namespace orvane::ui
