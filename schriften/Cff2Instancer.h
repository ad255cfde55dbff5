#pragma once

// A variable font with CFF2 outlines at one set of user axis values -> plain glyph outlines, one
// per CharStrings entry, for the static CFF builder.

#include <map>
#include <span>
#include <string>
#include <vector>

#include "schriften/Cff2PathCommand.h"
#include "schriften/TrueTypeFont.h"
#include "schriften/VariationAxis.h"

namespace orvane::schriften {

struct Cff2Instancer {
    static Cff2InstanceResult Instantiate(const TrueTypeFont& font, const std::map<std::string, double>& userCoords);
    // Not rounded to 2.14 steps; avar applied.
    static std::vector<double> NormalizeCoords(const TrueTypeFont& font, const std::vector<VariationAxis>& achsen,
                                               const std::map<std::string, double>& userCoords);
    // Remaps in place; a map cut off by the end of the data stops the remapping there.
    static void ApplyAvar(const TrueTypeFont& font, std::vector<double>& coordinates);
    static double PiecewiseMap(const std::vector<double>& von, const std::vector<double>& nach, double wert);
};

}  // namespace orvane::schriften
