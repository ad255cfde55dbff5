/*
 * Holds the nodes of one snapshot by id and answers lookups and hit tests on them; KnotenBei walks
 * down from the root through child ids that Finde resolves.
 */
#include "ui/barriere/BarriereStand.h"

#include "plattform/Fehler.h"

namespace orvane::ui {

namespace {
constexpr int Abstiegsgrenze = 256;
}

// wurzel_ points into knoten_, so knoten_ must stay declared before it: Finde already searches the
// moved-in map here.
BarriereStand::BarriereStand(Knotenkarte knoten, std::int32_t wurzel, std::int64_t nummer, std::int32_t fokus,
                             bool gekuerzt)
    : knoten_(std::move(knoten)), wurzel_(Finde(wurzel)), nummer_(nummer), fokus_(fokus), gekuerzt_(gekuerzt) {
    if (wurzel_ == nullptr) throw plattform::ArgumentFehler("Der Wurzelknoten fehlt in der Knotenkarte.", "wurzel");
}

const BarriereKnoten* BarriereStand::Finde(std::int32_t id) const {
    const auto it = knoten_.find(id);
    return it != knoten_.end() ? &it->second : nullptr;
}

const BarriereKnoten& BarriereStand::KnotenBei(double x, double y) const {
    const BarriereKnoten* aktuell = wurzel_;
    // The step limit ends the walk even if child ids form a cycle; the node reached by then is
    // returned.
    for (int abstieg = 0; abstieg < Abstiegsgrenze; ++abstieg) {
        const BarriereKnoten* treffer = nullptr;
        for (auto it = aktuell->Kinder.rbegin(); it != aktuell->Kinder.rend() && treffer == nullptr; ++it) {
            const BarriereKnoten* k = Finde(*it);
            if (k == nullptr) continue;
            const Rect& r = k->Rechteck;
            // Written so that NaN coordinates contain nothing.
            if (x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height) treffer = k;
        }
        if (treffer == nullptr) break;
        aktuell = treffer;
    }
    return *aktuell;
}

}  // namespace orvane::ui
