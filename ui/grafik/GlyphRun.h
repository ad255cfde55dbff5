#pragma once

// One typeface, one em size, glyph indices and one position per glyph. Glyph i is drawn with the
// matrix (s, 0, 0, −s, Origin.X + Positions[i].X, Origin.Y + Positions[i].Y), s = EmSize / units
// per em: font units have y up, the drawing space y down. A reusable run (capacity constructor)
// is refilled in place by its owner with Setze; lists recorded earlier show its current content.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/grafik/IGlyphTypeface.h"
#include "ui/grafik/Matrix.h"
#include "ui/grafik/Point.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class GlyphRun {
public:
    // The placeholder typeface of a reusable run before its first refill; glyph walkers skip it.
    class OhneUmrisse : public IGlyphTypeface {
    public:
        bool TryGetGlyphOutline(std::uint32_t glyph, std::shared_ptr<PathGeometry>& outline) override;
        static const std::shared_ptr<OhneUmrisse>& Instanz();
    };

    GlyphRun(std::shared_ptr<IGlyphTypeface> typeface, const std::vector<std::uint32_t>& glyphs,
             const std::vector<Point>& positions, double emSize, double originX, double originY);
    explicit GlyphRun(std::int32_t kapazitaet);

    void Setze(std::shared_ptr<IGlyphTypeface> typeface, const std::vector<std::uint32_t>& glyphs,
               const std::vector<Point>& positions, double emSize, double originX, double originY);

    const std::vector<std::uint32_t>& Glyphs() const { return glyphs_; }
    const std::vector<Point>& Positions() const { return positions_; }
    const std::shared_ptr<IGlyphTypeface>& Typeface() const { return typeface_; }
    double EmSize() const { return emSize_; }
    std::int32_t Count() const { return count_; }
    bool Wiederverwendbar() const { return wiederverwendbar_; }
    Point Origin() const { return origin_; }
    bool OhneUmriss() const;

    // The glyph matrix for glyph i (below Count) with units per em `u` (u > 0).
    Matrix GlyphMatrix(std::int32_t i, double u) const;

    // Calls `nimm` (box in font units, its matrix, whether only boxes with area count) for every
    // box the glyphs paint under c: colour layers, else the outline. False at once when a glyph
    // paints a colour bitmap (nothing bounds it) or `nimm` says false.
    using Nehmer = std::function<bool(const Rect& box, const Matrix& m, bool nurMitFlaeche)>;
    bool FuerJedeBox(const Matrix& c, const Nehmer& nimm) const;

    // The union of those boxes in the run's own space, computed once: a run is drawn frame after
    // frame unchanged, and a typeface's outlines never change. A refill forgets it. Several
    // threads may ask at once; the first to finish keeps it.
    struct Ausdehnung {
        enum class Art : std::uint8_t { Leer, Box, Unbegrenzt };
        Art Befund = Art::Leer;
        Rect Box;
    };
    Ausdehnung EigeneAusdehnung() const;

private:
    static void Pruefe(const std::shared_ptr<IGlyphTypeface>& typeface, std::size_t glyphs, std::size_t positions,
                       double emSize);
    void Kopiere(const std::vector<std::uint32_t>& glyphs, const std::vector<Point>& positions);

    std::vector<std::uint32_t> glyphs_;
    std::vector<Point> positions_;
    std::shared_ptr<IGlyphTypeface> typeface_;
    double emSize_ = 1;
    std::int32_t count_ = 0;
    bool wiederverwendbar_ = false;
    Point origin_{};
    // 0 unknown, 1 being stored, 2 known.
    mutable std::atomic<std::uint8_t> ausdehnungStand_{0};
    mutable Ausdehnung ausdehnung_;
};

inline std::string WertName(const GlyphRun&) { return "GlyphRun"; }

}  // namespace orvane::ui
