/*
 * Answers caret, hit-test and selection queries from the stored arrays alone. A text index goes
 * through CpVonIndex to a code point and through ZeileVonCp to a line, and CaretX or the edge
 * arrays then give the horizontal position. IndexBei runs the other way and converts back to
 * UTF-16 units only at its end. The queries rely on `Zeilen` being sorted by `Anfang`.
 */
#include "ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "ui/grafik/Argumente.h"

namespace orvane::ui {

std::int32_t TextLayout::CpVonIndex(std::int64_t index) const {
    const auto laenge = static_cast<std::int64_t>(CodepointVon.size()) - 1;
    // A default-constructed layout has no map entries at all, so there is nothing to clamp into.
    if (laenge < 0) return 0;
    return CodepointVon[static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, laenge))];
}

std::int32_t TextLayout::GraphemAnfang(std::int32_t p) const {
    if (p <= 0 || p >= Anzahl) return p;
    while (p > 0 && !ClusterAnfang[static_cast<std::size_t>(p)]) --p;
    return p;
}

std::int32_t TextLayout::ZeileVonCp(std::int32_t p) const {
    const auto it = std::upper_bound(Zeilen.begin(), Zeilen.end(), p,
                                     [](std::int32_t wert, const TextZeile& z) { return wert < z.Anfang; });
    return it == Zeilen.begin() ? 0 : static_cast<std::int32_t>(it - Zeilen.begin()) - 1;
}

double TextLayout::CaretX(std::int32_t zeile, std::int32_t p) const {
    const auto& z = Zeilen[static_cast<std::size_t>(zeile)];
    // Before the line's end the caret takes the leading edge of `p`, which is the right one in
    // right-to-left text. At the end it takes the trailing edge of `p - 1` instead.
    if (p >= 0 && p < z.Anfang + z.Laenge && p < Anzahl) {
        const auto i = static_cast<std::size_t>(p);
        return RechtsNachLinks[i] ? Rechts[i] : Links[i];
    }
    if (z.Laenge == 0 || p <= 0 || p > Anzahl) return z.X;
    const auto i = static_cast<std::size_t>(p - 1);
    return RechtsNachLinks[i] ? Links[i] : Rechts[i];
}

Rect TextLayout::Caret(std::int64_t index) const {
    if (Zeilen.empty()) return {};
    const auto p = GraphemAnfang(CpVonIndex(index));
    const auto zeile = ZeileVonCp(p);
    const auto& z = Zeilen[static_cast<std::size_t>(zeile)];
    return {CaretX(zeile, p), z.Oben, 0, z.Hoehe};
}

std::int32_t TextLayout::IndexBei(double x, double y) const {
    if (Zeilen.empty()) return 0;
    // With an infinite x no distance would be below the initial INFINITY and the line start would
    // always win; clamped, the outermost caret wins.
    x = std::isnan(x) ? 0 : std::clamp(x, -1e12, 1e12);
    y = std::isnan(y) ? 0 : y;
    std::size_t zeile = Zeilen.size() - 1;
    for (std::size_t k = 0; k < Zeilen.size(); ++k)
        if (Zeilen[k].Oben + Zeilen[k].Hoehe > y) {
            zeile = k;
            break;
        }
    const auto& z = Zeilen[zeile];
    // Trailing break characters are no targets: a hit far right of "abc\n" gives 3, before the
    // break.
    auto u = z.Anfang + z.Laenge;
    bool umbruch = false;
    while (u > z.Anfang && HarterUmbruch[static_cast<std::size_t>(u - 1)]) --u, umbruch = true;
    // After a soft wrap the end position already belongs to the next line, so the last candidate
    // is the start of the final grapheme.
    if (!umbruch && zeile + 1 < Zeilen.size() && z.Laenge > 0) u = GraphemAnfang(z.Anfang + z.Laenge - 1);
    std::int32_t beste = z.Anfang;
    double abstand = INFINITY;
    for (auto c = z.Anfang; c <= u; ++c) {
        if (!(c == Anzahl || ClusterAnfang[static_cast<std::size_t>(c)])) continue;
        const double d = std::abs(CaretX(static_cast<std::int32_t>(zeile), c) - x);
        if (d < abstand) abstand = d, beste = c;
    }
    return EinheitVon[static_cast<std::size_t>(beste)];
}

void TextLayout::Auswahl(std::int64_t von, std::int64_t bis, std::vector<Rect>* ziel) const {
    if (!ziel) FehltArgument("ziel");
    const auto a = CpVonIndex(von), b = CpVonIndex(bis);
    const auto start = std::min(a, b), ende = std::max(a, b);
    if (start >= ende || Zeilen.empty()) return;
    for (auto k = static_cast<std::size_t>(ZeileVonCp(start)); k < Zeilen.size() && Zeilen[k].Anfang < ende; ++k) {
        const auto& z = Zeilen[k];
        // Limits merging to rectangles of this line, since `ziel` may already hold others.
        bool angehaengt = false;
        for (auto j = std::max(z.Anfang, start); j < std::min(z.Anfang + z.Laenge, ende); ++j) {
            const double l = Links[static_cast<std::size_t>(j)], r = Rechts[static_cast<std::size_t>(j)];
            if (r - l <= 1e-6) continue;
            if (angehaengt) {
                auto& letztes = ziel->back();
                // Touching edges merge in either direction, so 10-18 followed by 0-10 becomes
                // 0-18; a visual gap from mixed directions starts a new rectangle.
                if (l <= letztes.X + letztes.Width + 1e-6 && r >= letztes.X - 1e-6) {
                    const double links = std::min(letztes.X, l), rechts = std::max(letztes.X + letztes.Width, r);
                    letztes.X = links;
                    letztes.Width = rechts - links;
                    continue;
                }
            }
            ziel->push_back({l, z.Oben, r - l, z.Hoehe});
            angehaengt = true;
        }
    }
}

}  // namespace orvane::ui
