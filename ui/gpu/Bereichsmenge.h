#pragma once
#include <cstdint>
#include <vector>

namespace orvane::ui::gpu {

// Disjoint pixel rectangles. A rectangle added goes in as the pieces of it that the set does not
// hold yet, so that nothing in the set is ever counted, uploaded or drawn twice.
class Bereichsmenge {
public:
    struct Rechteck {
        int X = 0;
        int Y = 0;
        int Breite = 0;
        int Hoehe = 0;
        bool IstLeer() const { return Breite <= 0 || Hoehe <= 0; }
        std::int64_t Flaeche() const { return IstLeer() ? 0 : std::int64_t{Breite} * Hoehe; }
        Rechteck Schnitt(const Rechteck& andere) const;
        bool operator==(const Rechteck&) const = default;
    };

    // Adds the rectangle; the pieces it added, in the order they were cut (bands above and below
    // the rectangles it meets, whole rows wide, before the parts beside them).
    std::vector<Rechteck> Fuege(const Rechteck& rechteck);
    // The pieces of the rectangle that the set does not hold, leaving the set as it is.
    std::vector<Rechteck> Fehlend(const Rechteck& rechteck) const;

    const std::vector<Rechteck>& Teile() const { return teile_; }
    std::int64_t Flaeche() const;
    bool Leer() const { return teile_.empty(); }
    void Leere() { teile_.clear(); }

private:
    std::vector<Rechteck> teile_;
};

}  // namespace orvane::ui::gpu
