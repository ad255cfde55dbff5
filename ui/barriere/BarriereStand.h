#pragma once

// An immutable snapshot of one window's accessible structure. Built on the UI thread, then
// published and shared read-only by every thread.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "ui/barriere/BarriereKnoten.h"

namespace orvane::ui {

class BarriereStand {
public:
    using Knotenkarte = std::unordered_map<std::int32_t, BarriereKnoten>;

    // A root id that is not a node is an argument error naming "wurzel".
    BarriereStand(Knotenkarte knoten, std::int32_t wurzel, std::int64_t nummer, std::int32_t fokus, bool gekuerzt);

    const Knotenkarte& Knoten() const { return knoten_; }
    const BarriereKnoten& Wurzel() const { return *wurzel_; }
    std::int64_t Nummer() const { return nummer_; }
    std::int32_t Fokus() const { return fokus_; }
    bool Gekuerzt() const { return gekuerzt_; }

    // The node of an id, or null.
    const BarriereKnoten* Finde(std::int32_t id) const;
    // The deepest node whose rectangle holds the point; of overlapping siblings the later one.
    const BarriereKnoten& KnotenBei(double x, double y) const;

private:
    Knotenkarte knoten_;
    const BarriereKnoten* wurzel_;
    std::int64_t nummer_;
    std::int32_t fokus_;
    bool gekuerzt_;
};

}  // namespace orvane::ui
