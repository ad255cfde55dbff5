#pragma once

// Table questions a bridge asks of a snapshot: the table of a node and the column headers.

#include <cstdint>
#include <vector>

namespace orvane::ui {

class BarriereKnoten;
class BarriereStand;

class BarriereTabelle {
public:
    static const BarriereKnoten* TabelleVon(const BarriereStand* stand, const BarriereKnoten* knoten);
    // Appends the table's column headers in child order and returns how many.
    static std::int32_t Koepfe(const BarriereStand* stand, const BarriereKnoten* tabelle,
                               std::vector<const BarriereKnoten*>* ziel);
    static const BarriereKnoten* Kopf(const BarriereStand* stand, const BarriereKnoten* zelle);
    static const BarriereKnoten* KopfDerSpalte(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                               std::int32_t spalte);
};

}  // namespace orvane::ui
