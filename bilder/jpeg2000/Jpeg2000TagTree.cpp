#include "bilder/jpeg2000/Jpeg2000TagTree.h"

#include "plattform/Fehler.h"

namespace orvane::bilder::jpeg2000 {

Jpeg2000TagTree Jpeg2000TagTree::Build(const std::vector<std::int32_t>& leaves, std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0) throw plattform::BereichsFehler("Breite und Hoehe muessen positiv sein.", "width");
    if (leaves.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw plattform::ArgumentFehler("Blattzahl passt nicht.", "leafValues");
    // Only the lower bounds and known flags take part in decoding; the leaf values do not.
    Jpeg2000TagTree t;
    while (true) {
        t.breiten_.push_back(w);
        const auto n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        t.untergrenzen_.emplace_back(n, 0);
        t.bekannt_.emplace_back(n, 0);
        if (w == 1 && h == 1) break;
        w = (w + 1) / 2;
        h = (h + 1) / 2;
    }
    return t;
}

std::int32_t Jpeg2000TagTree::DecodeValue(std::int32_t x, std::int32_t y, std::int32_t threshold,
                                          const std::function<int()>& readBit) {
    if (!readBit) throw plattform::ArgumentFehler("Die Bitquelle fehlt.", "readBit");
    std::int32_t wert = 0;
    for (auto k = static_cast<std::int32_t>(breiten_.size()) - 1; k >= 0; --k) {
        const auto ku = static_cast<std::size_t>(k);
        const auto i = static_cast<std::size_t>((y >> k) * breiten_[ku] + (x >> k));
        std::int32_t& grenze = untergrenzen_[ku][i];
        if (grenze < wert) grenze = wert;
        if (!bekannt_[ku][i]) {
            while (grenze < threshold) {
                if (readBit()) {
                    bekannt_[ku][i] = 1;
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
