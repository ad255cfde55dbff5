#pragma once

// A variable font and a set of user axis values (e.g. wght 650) -> the bytes of a static font,
// which the font face parses again. TrueType outlines are varied here: fvar normalisation, avar
// remapping, gvar deltas. Nothing is kept between calls.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "schriften/TrueTypeFont.h"
#include "schriften/VariationAxis.h"

namespace orvane::schriften {

class VariableFont {
public:
    // The points of a glyph and their extremes.
    struct BoundsAccumulator {
        std::vector<std::pair<double, double>> Points{};
        bool Any = false;
        double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
        void Add(double x, double y);
    };

    static bool IsVariable(const TrueTypeFont& font);
    static std::vector<VariationAxis> Axes(const TrueTypeFont& font);
    // Axes missing from the map take their default. Damaged variation data throws
    // `UngueltigeDaten` with `VariationsdatenBeschaedigt`.
    static std::vector<std::uint8_t> Instantiate(const TrueTypeFont& font, const std::map<std::string, double>& userCoords);

    // An axis whose Min exceeds its Max throws `ArgumentFehler`.
    static double Normalize(const VariationAxis& axis, double value);
    static std::vector<std::vector<std::pair<double, double>>> AvarSegments(const TrueTypeFont& font);
    static void ApplyAvar(const TrueTypeFont& font, std::vector<double>& coordinates);
    static double RemapSegment(const std::vector<std::pair<double, double>>& map, double x);
};

}  // namespace orvane::schriften
