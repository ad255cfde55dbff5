#pragma once

// The glyph variations of a TrueType variable font (gvar) at one set of normalised coordinates:
// per glyph an x and a y delta for every point of its editable form, phantom points included.
// Points a tuple does not list are interpolated (`Iup`). One reader per instancing run.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "schriften/MutableGlyph.h"

namespace orvane::schriften {

inline constexpr const char* VariationsdatenBeschaedigt =
    "Die Variationsdaten (glyf/gvar) der Schrift sind abgeschnitten oder beschaedigt.";

class GvarReader {
public:
    // `arbeit` counts the deltas decoded; past `budget` the reader throws the reader's message.
    GvarReader(const plattform::BigEndianLeser& leser, std::int64_t gvar, std::int32_t axisCount,
               std::int32_t glyphCount, std::int64_t* arbeit = nullptr, std::int64_t budget = 0);

    std::pair<std::vector<double>, std::vector<double>> ComputeDeltas(std::int32_t glyph,
                                                                      const std::vector<double>& coordinates,
                                                                      const MutableGlyph& g) const;

    static double Scalar(const std::vector<double>& coordinates, const std::vector<double>& peak,
                         const std::vector<double>* start, const std::vector<double>* end);
    std::optional<std::vector<std::int32_t>> ReadPointNumbers(std::int64_t& position) const;
    std::vector<std::int32_t> ReadPackedDeltas(std::int64_t& position, std::size_t count) const;

private:
    void Arbeite(std::int64_t n) const;

    const plattform::BigEndianLeser& leser_;
    std::int32_t achsen_;
    std::vector<std::vector<double>> geteilt_;
    std::vector<std::int64_t> offsets_;
    std::int64_t daten_ = 0;
    std::int64_t* arbeit_;
    std::int64_t budget_;
};

}  // namespace orvane::schriften
