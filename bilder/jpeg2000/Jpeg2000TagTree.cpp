/*
 * Builds tag trees and decodes leaf values from them by walking from the root down to the leaf.
 * What a call learns stays in the nodes, so later calls for the same or neighbouring leaves read
 * only the bits still open.
 */
#include "bilder/jpeg2000/Jpeg2000TagTree.h"

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

Jpeg2000TagTree Jpeg2000TagTree::Build(const std::vector<std::int32_t>& leaves, std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0) throw plattform::BereichsFehler("Breite und Hoehe muessen positiv sein.", "width");
    if (leaves.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw plattform::ArgumentFehler("Blattzahl passt nicht.", "leafValues");
    // Only the lower bounds and known flags take part in decoding; the leaf values do not.
    return Build(w, h);
}

// Each level halves both sides, rounding up, until a single root is left: 5 x 3 takes 15 + 6 + 2 +
// 1 = 24 nodes.
Jpeg2000TagTree Jpeg2000TagTree::Build(std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0) throw plattform::BereichsFehler("Breite und Hoehe muessen positiv sein.", "width");
    Jpeg2000TagTree t;
    std::size_t n = 0;
    while (true) {
        const auto k = static_cast<std::size_t>(t.stufen_++);
        t.breiten_[k] = w;
        t.anfang_[k] = n;
        n += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        if (w == 1 && h == 1) break;
        w = (w + 1) / 2;
        h = (h + 1) / 2;
    }
    t.knoten_.resize(n);
    return t;
}

// x and y must lie inside the leaf grid; they are not checked.
std::int32_t Jpeg2000TagTree::DecodeValue(std::int32_t x, std::int32_t y, std::int32_t threshold,
                                          const std::function<int()>& readBit) {
    if (!readBit) throw plattform::ArgumentFehler("Die Bitquelle fehlt.", "readBit");
    std::int32_t wert = 0;
    for (std::int32_t k = stufen_ - 1; k >= 0; --k) {
        const auto ku = static_cast<std::size_t>(k);
        Knoten& knoten = knoten_[anfang_[ku] + static_cast<std::size_t>((y >> k) * breiten_[ku] + (x >> k))];
        std::int32_t& grenze = knoten.Untergrenze;
        // A child is never smaller than its parent, so the parent's bound carries down without
        // reading bits.
        if (grenze < wert) grenze = wert;
        if (!knoten.Bekannt) {
            // A 0 bit raises the bound, a 1 bit fixes it. With threshold 3, bits 0 0 1 settle on
            // 2, while 0 0 0 stop at 3 with the node still open for a higher threshold.
            while (grenze < threshold) {
                if (readBit()) {
                    knoten.Bekannt = true;
                    break;
                }
                ++grenze;
            }
        }
        wert = grenze;
    }
    return wert;
}

}  // namespace orvane::bilder::jpeg2000
