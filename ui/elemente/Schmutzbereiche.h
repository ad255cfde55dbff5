#pragma once

// Merges the rectangles reported during one frame into at most a fixed number of regions. The
// array is sized once at construction; reporting never allocates.

#include <span>
#include <vector>

#include "ui/grafik/Rect.h"

namespace orvane::ui {

class Schmutzbereiche {
public:
    explicit Schmutzbereiche(int hoechstzahl);

    void Melde(double x, double y, double width, double height);
    void Melde(const Rect& r) { Melde(r.X, r.Y, r.Width, r.Height); }
    // Whether uniting two rectangles covers no more than the two of them do.
    static bool Lohnt(const Rect& a, const Rect& b);

    std::span<const Rect> Bereiche() const { return {bereiche_.data(), static_cast<std::size_t>(anzahl_)}; }
    int Hoechstzahl() const { return static_cast<int>(bereiche_.size()); }
    void Leere();

private:
    std::vector<Rect> bereiche_;
    int anzahl_ = 0;
};

}  // namespace orvane::ui
