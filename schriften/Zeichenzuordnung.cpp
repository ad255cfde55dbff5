#include "schriften/Zeichenzuordnung.h"

#include <algorithm>
#include <numeric>

namespace orvane::schriften {

namespace {

// Appends a run, joining it to the last one when it continues it.
void Anhaengen(std::vector<Zeichenzuordnung::Bereich>& aus, std::int64_t erster, std::int64_t letzter, std::int64_t glyph) {
    if (!aus.empty()) {
        auto& z = aus.back();
        if (std::int64_t{z.Letzter} + 1 == erster && std::int64_t{z.Glyph} + (erster - z.Erster) == glyph) {
            z.Letzter = static_cast<std::int32_t>(letzter);
            return;
        }
    }
    aus.push_back({static_cast<std::int32_t>(erster), static_cast<std::int32_t>(letzter), static_cast<std::int32_t>(glyph)});
}

}  // namespace

void Zeichenzuordnung::Bauer::SetzeBereich(std::int64_t erster, std::int64_t letzter, std::int64_t glyph) {
    if (erster > letzter) return;
    if (!stuecke_.empty() && erster <= stuecke_.back().Letzter) geordnet_ = false;
    Anhaengen(stuecke_, erster, letzter, glyph);
}

Zeichenzuordnung Zeichenzuordnung::Bauer::Fertig() && {
    Zeichenzuordnung z;
    if (geordnet_) {
        // Every run began after the one before ended: already sorted, disjoint and joined.
        z.bereiche_ = std::move(stuecke_);
        return z;
    }
    // Overlapping runs: sweep the code points in order; where runs overlap, the one set last
    // (the highest index) holds. The heap keeps the runs begun so far, latest on top; runs that
    // ended before the sweep's position are dropped when they come to the top.
    const auto& s = stuecke_;
    std::vector<std::size_t> ordnung(s.size());
    std::iota(ordnung.begin(), ordnung.end(), std::size_t{0});
    std::sort(ordnung.begin(), ordnung.end(), [&](std::size_t a, std::size_t b) { return s[a].Erster < s[b].Erster; });
    std::vector<std::size_t> offen;
    std::size_t naechster = 0;
    std::int64_t x = 0;
    while (true) {
        if (offen.empty()) {
            if (naechster == ordnung.size()) break;
            x = s[ordnung[naechster]].Erster;
        }
        for (; naechster < ordnung.size() && s[ordnung[naechster]].Erster <= x; ++naechster) {
            offen.push_back(ordnung[naechster]);
            std::push_heap(offen.begin(), offen.end());
        }
        while (!offen.empty() && s[offen.front()].Letzter < x) {
            std::pop_heap(offen.begin(), offen.end());
            offen.pop_back();
        }
        if (offen.empty()) continue;
        const Bereich& sieger = s[offen.front()];
        std::int64_t ende = sieger.Letzter;
        if (naechster < ordnung.size()) ende = std::min<std::int64_t>(ende, std::int64_t{s[ordnung[naechster]].Erster} - 1);
        Anhaengen(z.bereiche_, x, ende, std::int64_t{sieger.Glyph} + (x - sieger.Erster));
        x = ende + 1;
    }
    return z;
}

std::optional<std::int32_t> Zeichenzuordnung::Finde(std::int32_t codePoint) const {
    auto it = std::upper_bound(bereiche_.begin(), bereiche_.end(), codePoint,
                               [](std::int32_t c, const Bereich& b) { return c < b.Erster; });
    if (it == bereiche_.begin()) return std::nullopt;
    --it;
    if (codePoint > it->Letzter) return std::nullopt;
    return it->Glyph + (codePoint - it->Erster);
}

std::int64_t Zeichenzuordnung::Anzahl() const {
    std::int64_t n = 0;
    for (const auto& b : bereiche_) n += std::int64_t{b.Letzter} - b.Erster + 1;
    return n;
}

}  // namespace orvane::schriften
