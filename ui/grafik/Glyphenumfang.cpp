#include "ui/grafik/Glyphenumfang.h"

#include <algorithm>
#include <cmath>

#include "ui/grafik/Farbbild.h"
#include "ui/grafik/PathGeometry.h"

namespace orvane::ui {

namespace {

// Grows [minX, maxX] × [minY, maxY] by the corners of r under m; false once anything is not finite.
bool Erweitere(const Rect& r, const Matrix& m, double& minX, double& minY, double& maxX, double& maxY) {
    if (!std::isfinite(r.X) || !std::isfinite(r.Y) || !std::isfinite(r.Width) || !std::isfinite(r.Height)) return false;
    for (const Point& p : {m.Transform(r.X, r.Y), m.Transform(r.X + r.Width, r.Y), m.Transform(r.X, r.Y + r.Height),
                           m.Transform(r.X + r.Width, r.Y + r.Height)}) {
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return false;
        minX = std::min(minX, p.X);
        minY = std::min(minY, p.Y);
        maxX = std::max(maxX, p.X);
        maxY = std::max(maxY, p.Y);
    }
    return true;
}

Glyphenumfang::Umfang Kasten(double minX, double minY, double maxX, double maxY) {
    Glyphenumfang::Umfang u;
    if (minX > maxX) {
        u.Leer = true;
        return u;
    }
    // A box without area would read as "unknown" to the overlap test; give it a little.
    u.Bekannt = true;
    u.Box = Rect{minX, minY, std::max(maxX - minX, 1e-6), std::max(maxY - minY, 1e-6)};
    return u;
}

}  // namespace

const Glyphenumfang::Umfang& Glyphenumfang::Hole(const std::shared_ptr<IGlyphTypeface>& schrift, std::uint32_t glyphe,
                                                 double ppem) {
    // A line asks one typeface and size glyph after glyph: those answers come from a table by
    // glyph number. Map entries keep their address until the map is emptied, which starts a new
    // generation of the table.
    const bool dieselbe = schrift.get() == letzteSchrift_ && ppem == letztePpem_;
    if (dieselbe && glyphe < schnell_.size() && schnell_[glyphe].Generation == generation_)
        return *schnell_[glyphe].Wert;
    Schluessel s{schrift.get(), glyphe, ppem};
    const Umfang* wert = nullptr;
    if (auto it = karte_.find(s); it != karte_.end()) {
        wert = &it->second.Wert;
    } else {
        if (karte_.size() >= HoechsteAnzahl) Leere();
        Umfang u = schrift ? Bestimme(*schrift, glyphe, ppem, ebenen_) : Umfang{};
        wert = &karte_.emplace(s, Eintrag{schrift, u}).first->second.Wert;
    }
    if (!dieselbe || letzteSchrift_ == nullptr) {
        letzteSchrift_ = schrift.get();
        letztePpem_ = ppem;
        ++generation_;
    }
    if (schrift && glyphe < Tabellengroesse) {
        if (glyphe >= schnell_.size()) schnell_.resize(std::max<std::size_t>(glyphe + 1, std::min<std::size_t>(2 * schnell_.size(), Tabellengroesse)));
        schnell_[glyphe] = Schnell{generation_, wert};
    }
    return *wert;
}

Glyphenumfang::Umfang Glyphenumfang::Bestimme(IGlyphTypeface& schrift, std::uint32_t glyphe, double ppem,
                                              std::vector<Farbebene>& ebenen) {
    // The same order as the glyph walker: colour layers, then a colour bitmap, then the outline.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    if (schrift.TryGetFarbebenen(glyphe, ebenen)) {
        for (const Farbebene& e : ebenen) {
            if (!e.Umriss) continue;
            if (!Erweitere(e.Umriss->Grenzen(), e.Transform, minX, minY, maxX, maxY)) return Umfang{};
        }
        return Kasten(minX, minY, maxX, maxY);
    }
    Farbbild bild;
    if (schrift.TryGetFarbbild(glyphe, bild, ppem) && bild.Bild) {
        if (!Erweitere(bild.Lage, Matrix::Identity(), minX, minY, maxX, maxY)) return Umfang{};
        return Kasten(minX, minY, maxX, maxY);
    }
    std::shared_ptr<PathGeometry> umriss;
    if (!schrift.TryGetGlyphOutline(glyphe, umriss) || !umriss) return Kasten(minX, minY, maxX, maxY);
    if (!Erweitere(umriss->Grenzen(), Matrix::Identity(), minX, minY, maxX, maxY)) return Umfang{};
    return Kasten(minX, minY, maxX, maxY);
}

}  // namespace orvane::ui
