#pragma once

// One drawing command of an instanced CFF2 glyph, points absolute in font units.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plattform/Datensatz.h"

namespace orvane::schriften {

enum class Cff2PathKind : std::int32_t { Move = 0, Line = 1, Curve = 2, Close = 3 };

inline std::string WertName(Cff2PathKind k) {
    switch (k) {
        case Cff2PathKind::Move: return "Move";
        case Cff2PathKind::Line: return "Line";
        case Cff2PathKind::Curve: return "Curve";
        case Cff2PathKind::Close: return "Close";
    }
    return std::to_string(static_cast<std::int32_t>(k));
}

struct Cff2PathCommand {
    using Punkte = std::vector<std::pair<double, double>>;
    Cff2PathKind Kind = Cff2PathKind::Move;
    // One point for Move and Line, three for Curve (two controls, the end), none for Close.
    std::shared_ptr<const Punkte> Points{};
    ORVANE_DATENSATZ(Cff2PathCommand, Kind, Points)
};

// The commands of one glyph in drawing order, and of all glyphs in glyph-id order.
struct Cff2GlyphOutline {
    std::vector<Cff2PathCommand> Commands{};
};

struct Cff2InstanceResult {
    std::vector<Cff2GlyphOutline> Glyphs{};
};

}  // namespace orvane::schriften
