// The colour glyphs of a font face: COLR layers and bitmap strikes, each cached per glyph.

#include <algorithm>
#include <cmath>

#include "schriften/ColorBitmapFont.h"
#include "schriften/ColorFontV1.h"
#include "ui/grafik/Bilddatei.h"
#include "ui/text/Schrift.h"
#include "ui/text/Schriftfehler.h"

namespace orvane::ui {

namespace {

// One shared empty list for the glyphs without layers, so callers can dereference the result
// without a null check.
const std::shared_ptr<const std::vector<Farbebene>>& KeineEbenen() {
    static const auto leer = std::make_shared<const std::vector<Farbebene>>();
    return leer;
}

}  // namespace

// A negative value means undecided. Racing threads reach the same answer, so a plain store is
// enough. A font error counts as no colour layers and is remembered too.
std::int32_t Schrift::Farbart() {
    auto art = farbart_.load();
    if (art >= 0) return art;
    art = 0;
    FaengtSchriftfehler([&] {
        art = schriften::ColorFontV1::IsColorV1(Font) ? 2 : schriften::ColorFont::IsColor(Font) ? 1 : 0;
    });
    farbart_.store(art);
    return art;
}

const std::vector<std::int32_t>& Schrift::Stufen() {
    // Asked for every glyph drawn, by every thread that draws: a plain pointer once the list is
    // known, since loading the shared pointer writes to its lock and count.
    if (const auto* bekannt = stufenZeiger_.load(std::memory_order_acquire)) return *bekannt;
    // The slow path runs until the plain pointer is published. An empty list is stored like any
    // other, so a font without strikes is examined only once.
    auto stufen = stufen_.load();
    if (!stufen) {
        std::vector<std::int32_t> neu;
        FaengtSchriftfehler([&] {
            if (!schriften::ColorBitmapFont::IsColorBitmap(Font)) return;
            for (const auto s : schriften::ColorBitmapFont::StrikePpems(Font))
                if (s > 0) neu.push_back(s);
            std::sort(neu.begin(), neu.end());
        });
        std::shared_ptr<const std::vector<std::int32_t>> erwartet;
        auto wert = std::make_shared<const std::vector<std::int32_t>>(std::move(neu));
        // Only the first list is stored and a losing thread adopts it. Replacing it would
        // invalidate references already handed out.
        stufen = stufen_.compare_exchange_strong(erwartet, wert) ? wert : erwartet;
    }
    // Once stored the list is never replaced, so the reference stays valid with the face.
    stufenZeiger_.store(stufen.get(), std::memory_order_release);
    return *stufen;
}

// Relies on ascending order. With strikes 20, 64 and 128, a size of 50 gives 64 and a size of 200
// gives 128.
std::int32_t Schrift::Stufe(std::span<const std::int32_t> stufen, double groesse) {
    for (const auto s : stufen)
        if (s >= groesse) return s;
    return stufen.empty() ? 0 : stufen.back();
}

bool Schrift::HatFarbbild(std::uint32_t glyph) {
    const auto& stufen = Stufen();
    if (stufen.empty()) return false;
    bool da = false;
    FaengtSchriftfehler([&] {
        // One strike stands for the font here: a glyph that has a bitmap only in larger strikes is
        // reported as missing.
        da = schriften::ColorBitmapFont::TryGetGlyphBitmap(Font, static_cast<std::int32_t>(glyph), stufen.front())
                 .has_value();
    });
    return da;
}

bool Schrift::TryGetFarbbild(std::uint32_t glyph, Farbbild& bild, double pixelsPerEm) {
    bild = Farbbild{};
    const auto& stufen = Stufen();
    if (stufen.empty() || Font->GlyphCount <= 0 || glyph >= static_cast<std::uint32_t>(Font->GlyphCount)) return false;
    const auto stufe = static_cast<std::uint32_t>(Stufe(stufen, pixelsPerEm));
    // The strike fills the upper 32 bits and the glyph the lower: strike 64 with glyph 5 gives
    // 0x4000000005. Keying by strike rather than by requested size lets nearby sizes share one
    // decoded picture.
    const std::uint64_t schluessel = (std::uint64_t{stufe} << 32) | glyph;
    Farbbild gefunden;
    bool bekannt = false;
    {
        std::lock_guard lock(farbSperre_);
        if (const auto it = farbbilder_.find(schluessel); it != farbbilder_.end()) {
            gefunden = it->second;
            bekannt = true;
        }
    }
    if (!bekannt) {
        // Decoding runs without the lock so that other glyphs are not held up.
        auto neu = BaueFarbbild(schluessel);
        std::lock_guard lock(farbSperre_);
        // If another thread stored the picture meanwhile, its entry is kept and used. Failures are
        // stored as well, as an entry without a picture, so a broken bitmap is not decoded again
        // for each draw.
        gefunden = farbbilder_.try_emplace(schluessel, std::move(neu)).first->second;
    }
    if (!gefunden.Bild) return false;
    bild = std::move(gefunden);
    return true;
}

// Takes the key of `TryGetFarbbild` apart again. An empty result means there is no usable bitmap.
Farbbild Schrift::BaueFarbbild(std::uint64_t schluessel) {
    const auto glyph = static_cast<std::int32_t>(schluessel & 0xFFFFFFFFu);
    const auto stufe = static_cast<double>(schluessel >> 32);
    Farbbild ergebnis;
    try {
        const auto g = schriften::ColorBitmapFont::TryGetGlyphBitmap(Font, glyph, stufe);
        // The size check also protects the division by `Ppem` below.
        if (!g || g->Ppem <= 0 || !g->Png) return {};
        auto bild = Bilddatei::Dekodiere(*g->Png);
        if (!bild || bild->Breite() <= 0 || bild->Hoehe() <= 0) return {};
        // Design units per bitmap pixel: 2048 units per em at 128 pixels give 16, so a picture 136
        // pixels wide covers 2176 units. The strike's own measurements take precedence over those
        // of the decoded image.
        const double k = Font->UnitsPerEm / g->Ppem;
        const double breite = g->Width > 0 ? g->Width : bild->Breite();
        const double hoehe = g->Height > 0 ? g->Height : bild->Hoehe();
        ergebnis.Lage = Rect{g->Left * k, g->Bottom * k, breite * k, hoehe * k};
        ergebnis.Bild = std::move(bild);
    } catch (const plattform::UngueltigeDaten&) {
        // Invalid and unsupported data both count as no bitmap; other exceptions still reach the
        // caller.
        return {};
    } catch (const plattform::NichtUnterstuetzt&) {
        return {};
    }
    return ergebnis;
}

bool Schrift::TryGetFarbebenen(std::uint32_t glyph, std::vector<Farbebene>& ebenen) {
    ebenen.clear();
    // Without colour layers no shared list is copied: its count would be written by every
    // thread for every glyph.
    if (Farbart() == 0) return false;
    const auto liste = FarbebenenVon(glyph);
    ebenen.assign(liste->begin(), liste->end());
    return !ebenen.empty();
}

// Never returns null. The lock is released while the layers are built, because that reads outlines
// and takes their lock; of two racing results the first stored is returned to both threads.
Schrift::Ebenen Schrift::FarbebenenVon(std::uint32_t glyph) {
    if (Farbart() == 0) return KeineEbenen();
    {
        std::lock_guard lock(farbSperre_);
        if (const auto it = farbebenen_.find(glyph); it != farbebenen_.end()) return it->second;
    }
    auto neu = BaueFarbebenen(glyph);
    std::lock_guard lock(farbSperre_);
    return farbebenen_.try_emplace(glyph, std::move(neu)).first->second;
}

// Racing threads may each read the table and the last store stays; each caller's own pointer keeps
// its copy alive. After a font error an empty table is stored, so the read is not repeated.
std::shared_ptr<const schriften::ColorFont::LayerMap> Schrift::EbenenTabelle() {
    auto tabelle = ebenenTabelle_.load();
    if (tabelle) return tabelle;
    schriften::ColorFont::LayerMap karte;
    FaengtSchriftfehler([&] { karte = schriften::ColorFont::RawLayers(Font); });
    tabelle = std::make_shared<const schriften::ColorFont::LayerMap>(std::move(karte));
    ebenenTabelle_.store(tabelle);
    return tabelle;
}

Schrift::Ebenen Schrift::BaueFarbebenen(std::uint32_t glyph) {
    std::vector<Farbebene> ebenen;
    const auto art = Farbart();
    const bool gelesen = FaengtSchriftfehler([&] {
        std::shared_ptr<PathGeometry> umriss;
        if (art == 2) {
            for (const auto& ebene : schriften::ColorFontV1::Layers(Font, static_cast<std::int32_t>(glyph))) {
                // A layer without an outline paints nothing and is left out; the remaining layers
                // keep their order, which is the painting order.
                if (!TryGetGlyphOutline(static_cast<std::uint32_t>(ebene.GlyphId), umriss)) continue;
                const auto& t = ebene.Transform;
                ebenen.push_back({umriss, Pinsel(ebene.Fill), Matrix{t.XX, t.YX, t.XY, t.YY, t.Dx, t.Dy}});
            }
            return;
        }
        const auto tabelle = EbenenTabelle();
        const auto it = tabelle->find(static_cast<std::int32_t>(glyph));
        if (it == tabelle->end()) return;
        const auto paletten = schriften::ColorFont::Palettes(Font);
        // Must outlive the loop, since `palette` may refer to it.
        const schriften::ColorFont::Palette leer;
        const auto& palette = paletten.empty() ? leer : paletten.front();
        for (const auto& ebene : it->second) {
            if (!TryGetGlyphOutline(static_cast<std::uint32_t>(ebene.GlyphId), umriss)) continue;
            std::shared_ptr<Brush> pinsel;
            // An index outside the palette leaves the brush null, which hands the layer to the
            // text's brush.
            if (ebene.PaletteIndex >= 0 && static_cast<std::size_t>(ebene.PaletteIndex) < palette.size()) {
                const auto& e = palette[static_cast<std::size_t>(ebene.PaletteIndex)];
                pinsel = std::make_shared<SolidColorBrush>(Farbe(e[0], e[1], e[2], e[3]));
            }
            ebenen.push_back({umriss, std::move(pinsel), Matrix::Identity()});
        }
    });
    // An error in any layer drops those already built, so a glyph is not drawn half-coloured.
    if (!gelesen || ebenen.empty()) return KeineEbenen();
    return std::make_shared<const std::vector<Farbebene>>(std::move(ebenen));
}

std::shared_ptr<Brush> Schrift::Pinsel(const schriften::ColorV1Fill& f) {
    using Art = schriften::ColorV1FillKind;
    std::vector<GradientStop> stops;
    if (f.Stops)
        for (const auto& s : *f.Stops) stops.push_back({s.Offset, Farbe(s.R, s.G, s.B, s.A)});
    // Keeps the list from being empty: a fill without stops uses its own colour as the single
    // stop. The sweep case below relies on this when it indexes the list.
    if (stops.empty()) stops.push_back({0, Farbe(f.R, f.G, f.B, f.A)});
    switch (f.Kind) {
        case Art::LinearGradient: {
            // The end point is p1 projected onto the normal of p0→p2: the gradient runs along it.
            const double nx = f.Y0 - f.Y2, ny = f.X2 - f.X0;
            // With p0 (0, 0), p1 (100, 50) and p2 (0, 100) the normal is (-100, 0), g is 10000 and
            // t is -1, so the end point becomes (100, 0). When p2 equals p0 there is no normal: g
            // is 0, the division is skipped and p1 stays the end.
            const double g = nx * nx + ny * ny;
            Point ende{f.X1, f.Y1};
            if (g > 0) {
                const double t = ((f.X1 - f.X0) * nx + (f.Y1 - f.Y0) * ny) / g;
                ende = Point{f.X0 + t * nx, f.Y0 + t * ny};
            }
            return std::make_shared<LinearGradientBrush>(std::move(stops), Point{f.X0, f.Y0}, ende);
        }
        case Art::RadialGradient: {
            // Made concentric around the end circle; the start radius moves into the offsets.
            const double r1 = std::max(f.R1, 1e-9);
            const double r0 = std::clamp(f.R0, 0.0, r1);
            // With radii 20 and 100, offset 0 moves to 0.2, 0.5 to 0.6, and 1 stays 1. A start
            // radius above the end radius is clamped, which puts every stop at 1.
            for (auto& s : stops) s.Offset = (s.Offset * (r1 - r0) + r0) / r1;
            return std::make_shared<RadialGradientBrush>(std::move(stops), Point{f.X1, f.Y1}, Point{f.X1, f.Y1}, r1, r1);
        }
        case Art::SweepGradient:
            // A sweep is reduced to one flat colour, that of the middle stop; of four stops this
            // is the third.
            return std::make_shared<SolidColorBrush>(stops[stops.size() / 2].Color);
        default:
            return std::make_shared<SolidColorBrush>(Farbe(f.R, f.G, f.B, f.A));
    }
}

// Takes alpha last, while `Color` expects it first.
Color Schrift::Farbe(double r, double g, double b, double a) { return Color{Byte(a), Byte(r), Byte(g), Byte(b)}; }

std::uint8_t Schrift::Byte(double c) {
    // NaN must be caught here, as it would pass the comparison below and has no defined conversion
    // to an integer.
    if (std::isnan(c) || c < 0) return 0;
    if (c > 1) c = 1;
    // A value of 0.5 gives 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::nearbyint(c * 255));
}

}  // namespace orvane::ui
