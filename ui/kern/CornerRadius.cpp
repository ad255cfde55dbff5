#include "ui/kern/CornerRadius.h"

#include <algorithm>

namespace orvane::ui {

namespace {
// Radii and thicknesses that are not finite or negative count as 0.
double sauber(double w) { return std::isfinite(w) && w > 0 ? w : 0; }

// The smallest of 1 and each side over its two radii, counted only where the side is shorter.
double faktor(double seite, double a, double b, double bisher) {
    const double summe = a + b;
    if (seite < summe && summe > 0) return std::min(bisher, seite / summe);
    return bisher;
}
}  // namespace

bool CornerRadius::IstGueltig() const {
    for (double r : {TopLeft, TopRight, BottomRight, BottomLeft})
        if (!std::isfinite(r) || r < 0) return false;
    return true;
}

CornerRadius CornerRadius::Aussen(double breite, double hoehe) const {
    const double tl = sauber(TopLeft), tr = sauber(TopRight), br = sauber(BottomRight), bl = sauber(BottomLeft);
    breite = sauber(breite);
    hoehe = sauber(hoehe);
    double f = 1;
    f = faktor(breite, tl, tr, f);
    f = faktor(breite, bl, br, f);
    f = faktor(hoehe, tl, bl, f);
    f = faktor(hoehe, tr, br, f);
    return CornerRadius{.TopLeft = tl * f, .TopRight = tr * f, .BottomRight = br * f, .BottomLeft = bl * f};
}

Eckradien CornerRadius::Ellipsen() const {
    return Eckradien{{TopLeft, TopLeft, TopRight, TopRight, BottomRight, BottomRight, BottomLeft, BottomLeft}};
}

Rect CornerRadius::Eingerueckt(const Rect& r, const Thickness& d) {
    const double l = sauber(d.Left), t = sauber(d.Top), rr = sauber(d.Right), b = sauber(d.Bottom);
    return Rect{r.X + l, r.Y + t, std::max(0.0, r.Width - l - rr), std::max(0.0, r.Height - t - b)};
}

Eckradien CornerRadius::Innen(double breite, double hoehe, const Thickness& d) const {
    const CornerRadius a = Aussen(breite, hoehe);
    const double l = sauber(d.Left), t = sauber(d.Top), r = sauber(d.Right), b = sauber(d.Bottom);
    auto z = [](double v) { return std::max(0.0, v); };
    return Eckradien{{z(a.TopLeft - l), z(a.TopLeft - t), z(a.TopRight - r), z(a.TopRight - t), z(a.BottomRight - r),
                      z(a.BottomRight - b), z(a.BottomLeft - l), z(a.BottomLeft - b)}};
}

Ringfigur CornerRadius::Berechne(const Eckradien& radien, const Rect& r) {
    const double x = std::isfinite(r.X) ? r.X : 0, y = std::isfinite(r.Y) ? r.Y : 0;
    const double w = sauber(r.Width), h = sauber(r.Height);
    const auto& e = radien.Werte;  // tlx tly trx try brx bry blx bly
    double g = 1;
    g = faktor(w, e[0], e[2], g);
    g = faktor(w, e[6], e[4], g);
    g = faktor(h, e[1], e[7], g);
    g = faktor(h, e[3], e[5], g);
    Ringfigur f{.Links = x, .Oben = y, .Rechts = x + w, .Unten = y + h, .Radien = radien};
    for (double& v : f.Radien.Werte) v *= g;
    return f;
}

void CornerRadius::FuelleRing(PathGeometry& geometrie, bool rund, const Rect& rechteck, const Thickness& dicke) const {
    const Ringfigur aussen = Berechne(Aussen(rechteck.Width, rechteck.Height).Ellipsen(), rechteck);
    const Ringfigur innen = Berechne(Innen(rechteck.Width, rechteck.Height, dicke), Eingerueckt(rechteck, dicke));
    int nummer = 0;
    for (const Ringfigur& f : {aussen, innen}) {
        const auto& e = f.Radien.Werte;
        if (rund)
            geometrie.SetzeRund(nummer, f.Links, f.Oben, f.Rechts, f.Unten, e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7]);
        else
            geometrie.SetzeRechteck(nummer, f.Links, f.Oben, f.Rechts, f.Unten);
        ++nummer;
    }
    geometrie.Fertig();
}

}  // namespace orvane::ui
