/*
 * Keeps a bounded list of rectangles that together cover everything reported since the last
 * clearing. A new rectangle joins a region it unites with cheaply, else takes a free slot, else is
 * forced into the region that grows least. After a union the grown region is tested against the
 * others until no pair with it is worth merging.
 */
#include "ui/elemente/Schmutzbereiche.h"

#include <string>

#include "ui/elemente/Rechteckrechnung.h"
#include "ui/kern/BereichsWertFehler.h"

namespace orvane::ui {

namespace {
double Flaeche(const Rect& r) { return r.Width * r.Height; }
}  // namespace

Schmutzbereiche::Schmutzbereiche(int hoechstzahl) {
    if (hoechstzahl < 1)
        throw BereichsWertFehler("Der Wert liegt außerhalb des erlaubten Bereichs.", "hoechstzahl",
                                 std::to_string(hoechstzahl));
    // The vector's size is the limit itself; anzahl_ says how many leading slots are in use.
    bereiche_.resize(static_cast<std::size_t>(hoechstzahl));
}

bool Schmutzbereiche::Lohnt(const Rect& a, const Rect& b) { return Flaeche(a) + Flaeche(b) >= Flaeche(rechteck::Vereinige(a, b)); }

void Schmutzbereiche::Leere() {
    for (int i = 0; i < anzahl_; ++i) bereiche_[static_cast<std::size_t>(i)] = Rect{};
    anzahl_ = 0;
}

void Schmutzbereiche::Melde(double x, double y, double width, double height) {
    const Rect r{x, y, width, height};
    // Written as a negation so that NaN sizes are dropped along with empty and negative ones.
    if (!(width > 0 && height > 0)) return;
    int gewaehlt = -1;
    for (int i = 0; i < anzahl_; ++i)
        if (Lohnt(bereiche_[static_cast<std::size_t>(i)], r)) {
            gewaehlt = i;
            break;
        }
    if (gewaehlt < 0) {
        if (anzahl_ < Hoechstzahl()) {
            bereiche_[static_cast<std::size_t>(anzahl_++)] = r;
            return;
        }
        double kleinste = 0;
        for (int i = 0; i < anzahl_; ++i) {
            const Rect& b = bereiche_[static_cast<std::size_t>(i)];
            const double zuwachs = Flaeche(rechteck::Vereinige(b, r)) - Flaeche(b);
            // The test for gewaehlt < 0 takes the first region unconditionally, so kleinste needs
            // no sentinel.
            if (gewaehlt < 0 || zuwachs < kleinste) {
                gewaehlt = i;
                kleinste = zuwachs;
            }
        }
    }
    bereiche_[static_cast<std::size_t>(gewaehlt)] = rechteck::Vereinige(bereiche_[static_cast<std::size_t>(gewaehlt)], r);
    // The grown region may now be worth merging with others; each merge shrinks the array by one.
    for (bool weiter = true; weiter;) {
        weiter = false;
        for (int j = 0; j < anzahl_; ++j) {
            if (j == gewaehlt) continue;
            auto& g = bereiche_[static_cast<std::size_t>(gewaehlt)];
            if (!Lohnt(g, bereiche_[static_cast<std::size_t>(j)])) continue;
            g = rechteck::Vereinige(g, bereiche_[static_cast<std::size_t>(j)]);
            const int letzter = anzahl_ - 1;
            bereiche_[static_cast<std::size_t>(j)] = bereiche_[static_cast<std::size_t>(letzter)];
            bereiche_[static_cast<std::size_t>(letzter)] = Rect{};
            --anzahl_;
            // The last slot has moved to j, so the index must follow: with three regions, gewaehlt
            // 2 and j 0, the grown region now lies in slot 0.
            if (gewaehlt == letzter) gewaehlt = j;
            weiter = true;
            break;
        }
    }
}

}  // namespace orvane::ui
