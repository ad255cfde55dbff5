/*
 * Rasterises glyph outlines into coverage masks and keeps the recently used ones within a byte
 * budget. A request tries a small direct-mapped table, then the hash map, and rasterises last.
 * Table and map both hold iterators into the list, whose front is the most recently used mask, so
 * an element must leave all three together. Rasterising reuses the contour, accumulator and row
 * buffers of the object.
 */
#include "ui/grafik/Glyphencache.h"

#include <algorithm>
#include <cmath>

#include "ui/grafik/Abflacher.h"

namespace orvane::ui {

Glyphencache::Glyphencache(std::int64_t budget) : budget_(std::max<std::int64_t>(0, budget)) {}

void Glyphencache::Leere() {
    karte_.clear();
    liste_.clear();
    // The table's iterators point into the list just emptied, so they have to go too.
    vorne_.fill(Vorne{});
    belegt_ = 0;
    umfang_.Leere();
}

std::shared_ptr<const GlyphMaske> Glyphencache::Hole(const std::shared_ptr<IGlyphTypeface>& schrift,
                                                     std::int32_t glyphe, std::int32_t stufeX, double sx, double sy) {
    double upem = schrift ? schrift->UnitsPerEm() : 1000;
    // Negated so that NaN is refused as well. With 1000 units per em a scale of 0.016 gives 16
    // pixels and passes; 0.3 gives 300 and returns null.
    if (!(std::fabs(sx) * upem <= 256) || !(std::fabs(sy) * upem <= 256)) return nullptr;
    // Glyph 10 and glyph 74 at phase 3 both map to slot 43, so every key field is compared before
    // a hit counts.
    Vorne& vorne = vorne_[Platz(glyphe, stufeX)];
    if (vorne.Belegt && vorne.Schrift == schrift.get() && vorne.Glyphe == glyphe && vorne.StufeX == stufeX &&
        vorne.Sx == sx && vorne.Sy == sy) {
        // Splicing moves the node without invalidating iterators, so the map and the table stay
        // correct.
        if (vorne.Eintrag != liste_.begin()) liste_.splice(liste_.begin(), liste_, vorne.Eintrag);
        const auto& gefunden = *vorne.Eintrag;
        return gefunden->ZuGross ? nullptr : gefunden;
    }
    GlyphSchluessel schluessel{schrift, glyphe, sx, sy, stufeX};
    std::shared_ptr<const GlyphMaske> maske;
    if (auto it = karte_.find(schluessel); it != karte_.end()) {
        if (it->second != liste_.begin()) liste_.splice(liste_.begin(), liste_, it->second);
        maske = *it->second;
        vorne = Vorne{true, schrift.get(), glyphe, stufeX, sx, sy, it->second};
    } else {
        auto neu = Rastere(schluessel);
        std::int64_t kosten = static_cast<std::int64_t>(neu->Deckungswerte.size()) + Zusatzkosten;
        // A mask that costs more than the whole budget is returned without being stored, and
        // nothing is evicted for it.
        if (kosten <= budget_) {
            while (belegt_ + kosten > budget_ && !liste_.empty()) {
                const auto& letzte = liste_.back();
                Vorne& alt = vorne_[Platz(letzte->Schluessel.Glyphe, letzte->Schluessel.StufeX)];
                // The slot may by now belong to another glyph, so it is cleared just when it names
                // the element about to be removed.
                if (alt.Belegt && alt.Eintrag == std::prev(liste_.end())) alt = Vorne{};
                belegt_ -= static_cast<std::int64_t>(letzte->Deckungswerte.size()) + Zusatzkosten;
                // The key is read from the mask itself, so the map entry must go before the list
                // element.
                karte_.erase(letzte->Schluessel);
                liste_.pop_back();
            }
            liste_.push_front(neu);
            karte_.emplace(std::move(schluessel), liste_.begin());
            vorne = Vorne{true, schrift.get(), glyphe, stufeX, sx, sy, liste_.begin()};
            belegt_ += kosten;
        }
        maske = std::move(neu);
    }
    return maske->ZuGross ? nullptr : maske;
}

std::shared_ptr<GlyphMaske> Glyphencache::Rastere(const GlyphSchluessel& schluessel) {
    ++gerastert_;
    auto maske = std::make_shared<GlyphMaske>();
    maske->Schluessel = schluessel;
    std::shared_ptr<PathGeometry> umriss;
    if (!schluessel.Schrift || !schluessel.Schrift->TryGetGlyphOutline(static_cast<std::uint32_t>(schluessel.Glyphe), umriss) ||
        !umriss)
        return maske;
    // The phase shifts the outline in quarter pixels: 3 gives 0.75.
    Matrix g{schluessel.Sx, 0, 0, schluessel.Sy, schluessel.StufeX * 0.25, 0};
    if (!Abflacher::Flache(*umriss, g, konturen_)) return maske;
    float minX = konturen_.X[0], maxX = minX, minY = konturen_.Y[0], maxY = minY;
    for (std::int32_t i = 1; i < konturen_.Anzahl; ++i) {
        auto j = static_cast<std::size_t>(i);
        minX = std::min(minX, konturen_.X[j]);
        maxX = std::max(maxX, konturen_.X[j]);
        minY = std::min(minY, konturen_.Y[j]);
        maxY = std::max(maxY, konturen_.Y[j]);
    }
    // Rounded outwards to whole pixels: -0.3 to 5.2 gives x = -1 and a width of 7.
    auto x = static_cast<std::int32_t>(std::floor(minX)), y = static_cast<std::int32_t>(std::floor(minY));
    std::int32_t breite = static_cast<std::int32_t>(std::ceil(maxX)) - x;
    std::int32_t hoehe = static_cast<std::int32_t>(std::ceil(maxY)) - y;
    if (breite > HoechsteGroesse || hoehe > HoechsteGroesse) {
        // The marked mask is cached too, so an oversized glyph is not flattened again on each
        // request.
        maske->ZuGross = true;
        return maske;
    }
    if (breite <= 0 || hoehe <= 0) return maske;
    maske->X = x;
    maske->Y = y;
    maske->Breite = breite;
    maske->Hoehe = hoehe;
    akku_.Beginne(breite, hoehe);
    for (const Kontur& k : konturen_.Konturliste)
        for (std::int32_t i = 0; i < k.Anzahl; ++i) {
            auto a = static_cast<std::size_t>(k.Start + i);
            // The remainder joins the last point to the first, which closes the contour.
            auto b = static_cast<std::size_t>(k.Start + (i + 1) % k.Anzahl);
            akku_.Kante(double(konturen_.X[a]) - x, double(konturen_.Y[a]) - y, double(konturen_.X[b]) - x,
                        double(konturen_.Y[b]) - y);
        }
    if (zeile_.size() < static_cast<std::size_t>(breite)) zeile_.resize(static_cast<std::size_t>(breite));
    maske->Deckungswerte.resize(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe));
    for (std::int32_t r = 0; r < hoehe; ++r) {
        akku_.Deckung(r, 1, zeile_.data(), static_cast<std::int32_t>(zeile_.size()));
        // Adding 0.5 before truncation rounds to nearest: coverage 0.5 gives 128, and 1 gives 255.
        for (std::int32_t c = 0; c < breite; ++c)
            maske->Deckungswerte[static_cast<std::size_t>(r) * static_cast<std::size_t>(breite) + static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(std::trunc(zeile_[static_cast<std::size_t>(c)] * 255.0f + 0.5f));
    }
    return maske;
}

}  // namespace orvane::ui
