#pragma once

// A TrueType glyph decoded into editable integer arrays, so that glyph deltas can move it: the
// outline points (or, for a composite, one entry per component offset) followed by four phantom
// points that carry the horizontal metrics. Used by one instancing run on one thread.

#include <cstdint>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "plattform/Datensatz.h"

namespace orvane::schriften {

class MutableGlyph {
public:
    struct ComponentEntry {
        std::uint16_t Flags = 0;
        std::int32_t GlyphIndex = 0;
        std::int32_t Argument1 = 0;
        std::int32_t Argument2 = 0;
        bool ArgsAreWords = false;
        bool IsXy = false;
        double A = 1, B = 0, C = 0, D = 1;
        // The transform bytes as they stood (0, 2, 4 or 8).
        std::vector<std::uint8_t> Transform{};
    };

    struct Component {
        std::int32_t GlyphIndex = 0;
        double A = 1, B = 0, C = 0, D = 1;
        std::int32_t Ex = 0;
        std::int32_t Ey = 0;
        bool IsXy = false;
        bool ArgsAreWords = false;
        ORVANE_DATENSATZ(Component, GlyphIndex, A, B, C, D, Ex, Ey, IsXy, ArgsAreWords)
    };

    std::int32_t NumberOfContours = 0;
    std::vector<std::int32_t> EndPoints{};
    std::vector<std::uint8_t> Instructions{};
    std::vector<ComponentEntry> ComponentEntries{};
    std::vector<std::uint8_t> CompositeInstructions{};
    std::vector<std::int32_t> X{};
    std::vector<std::int32_t> Y{};
    std::vector<bool> OnCurve{};
    std::int32_t PointCount = 0;
    std::int32_t OriginXMin = 0;
    bool IsEmpty = false;
    bool IsComposite = false;
    bool HasBounds = false;
    std::int32_t BoundsXMin = 0, BoundsYMin = 0, BoundsXMax = 0, BoundsYMax = 0;

    static MutableGlyph Empty(std::int32_t advance);
    // Reads at `offset` of the whole block `leser` covers; reads outside it throw its message.
    static MutableGlyph Parse(const plattform::BigEndianLeser& leser, std::int64_t offset, std::int32_t advance,
                              std::int32_t lsb);

    // Adds floor(d + 0.5) of each delta to its coordinate, phantom points included.
    void ApplyDeltas(const std::vector<double>& dx, const std::vector<double>& dy);
    std::vector<Component> Components() const;
    // Zero bytes for an empty glyph or one without points. Coordinates outside 16 bits throw
    // `UngueltigeDaten` with `meldung`.
    std::vector<std::uint8_t> Encode(const char* meldung) const;

    std::int32_t Advance() const { return X[static_cast<std::size_t>(PointCount) + 1] - X[static_cast<std::size_t>(PointCount)]; }

private:
    static MutableGlyph ParseComposite(const plattform::BigEndianLeser& leser, std::int64_t offset, std::int32_t advance,
                                       std::int32_t lsb);
    void SetzePhantome(std::int32_t advance, std::int32_t lsb);
    std::vector<std::uint8_t> EncodeComposite(const char* meldung) const;
};

}  // namespace orvane::schriften
