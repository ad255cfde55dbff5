#pragma once

// Turns one glyph of a parsed font into an outline and a bounding box: quadratic TrueType
// outlines from glyf/loca, or Type 2 charstrings (Adobe TN #5177) from a 'CFF ' table (Adobe
// TN #5176), CID-keyed fonts included.
//
// A reader is built once per font and is read-only afterwards; every request has its own state.
// Hostile fonts are bounded by a depth limit of 10 (nested components, subroutine calls, accent
// components) and by one budget of 100,000 operations per request that covers charstring tokens,
// components, gathered points and accents together. Malformed glyph data makes a request answer
// false; only building the CFF reader raises, and `Create` then falls back to glyf mode.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "schriften/IGlyphOutlineSink.h"
#include "schriften/IQuadraticGlyphOutlineSink.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class GlyphBoundsReader {
public:
    struct GlyphBox {
        std::int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
        bool operator==(const GlyphBox&) const = default;
    };

    struct DictEntry {
        std::int32_t Operator = 0;
        std::vector<double> Operands;
        bool operator==(const DictEntry&) const = default;
    };
    using Dict = std::vector<DictEntry>;
    // (offset, length) pairs into the table bytes.
    using Index = std::vector<std::pair<std::int32_t, std::int32_t>>;

    static GlyphBoundsReader Create(TrueTypeFont::Zeiger font);
    static GlyphBoundsReader CreateCff(TrueTypeFont::Zeiger font);

    bool IstCff() const { return cff_; }
    bool TryGetOutline(std::int32_t glyph, IGlyphOutlineSink& sink) const;
    // A sink known to take quadratic segments gets them without a run-time type test per glyph.
    bool TryGetOutline(std::int32_t glyph, IQuadraticGlyphOutlineSink& sink) const;
    bool TryGetBounds(std::int32_t glyph, GlyphBox& box) const;
    bool TryGetCffExactBounds(std::int32_t glyph, double& xMin, double& yMin, double& xMax, double& yMax) const;

    // Interprets a CFF glyph and raises its data error ("CFF: ...") instead of answering false;
    // the sink may be null.
    void InterpretiereGlyph(std::int32_t glyph, IGlyphOutlineSink* sink) const;

    // CFF structures (TN #5176); all fail with the "CFF: ..." data errors.
    static std::pair<Index, std::int64_t> ReadIndex(std::span<const std::uint8_t> bytes, std::int64_t position);
    static Dict ParseDict(std::span<const std::uint8_t> bytes);
    static double ParseReal(std::span<const std::uint8_t> bytes, std::size_t& position);
    static std::int32_t SingleOperand(const Dict& dict, std::int32_t op, std::int32_t standard);
    static bool TryTwoOperands(const Dict& dict, std::int32_t op, std::int32_t& first, std::int32_t& second);
    static bool HasOperator(const Dict& dict, std::int32_t op);
    static std::int32_t Bias(std::size_t count);
    static std::optional<std::array<std::int32_t, 256>> StandardGids(std::span<const std::uint8_t> bytes, const Dict& top,
                                                                     std::int32_t glyphCount);
    static std::int32_t StandardEncodingSid(std::int32_t code);

private:
    struct Zustand;
    struct Sammler;
    struct Budget;
    struct Transform {
        double M11 = 1, M12 = 0, M21 = 0, M22 = 1, Dx = 0, Dy = 0;
    };
    struct Platzierung {
        double XScale = 1, Scale01 = 0, Scale10 = 0, YScale = 1, Dx = 0, Dy = 0;
        std::int32_t Glyph = 0;
    };
    struct Punkt {
        double X, Y;
    };

    static GlyphBoundsReader CreateCid(TrueTypeFont::Zeiger font, std::shared_ptr<const std::vector<std::uint8_t>> table,
                                       const Dict& top, Index charStrings, Index globals);
    static Index LocalSubrs(std::span<const std::uint8_t> table, const Dict& privateOwner);

    bool Umriss(std::int32_t glyph, IGlyphOutlineSink& sink, bool quadratisch) const;

    // glyf mode
    bool FeedGlyf(std::int32_t glyph, IGlyphOutlineSink& sink, bool quadratisch, int depth, const Transform& t,
                  Budget& budget) const;
    bool FeedSimpleGlyf(std::span<const std::uint8_t> glyph, IGlyphOutlineSink& sink, bool quadratisch,
                        const Transform& t, Budget& budget) const;
    // Decodes into the request's lists in `budget`.
    bool TryDecodeSimple(std::span<const std::uint8_t> glyph, Budget& budget) const;
    // The components in the request's list of this depth, valid until the next call at that depth.
    const std::vector<Platzierung>& ResolveComponents(std::span<const std::uint8_t> glyph, int depth, Budget& budget) const;
    // Appends the glyph's points to `aus`; false, with nothing appended, for a glyph that gives none.
    bool GlyphPoints(std::int32_t glyph, int depth, Budget& budget, std::vector<Punkt>& aus) const;
    // Appends the component's points placed by its transform.
    void PlatziertePunkte(const Platzierung& k, int depth, Budget& budget, std::vector<Punkt>& aus) const;
    std::span<const std::uint8_t> GlyphBytes(std::int32_t glyph, bool& gefunden) const;
    bool TryGetGlyfBounds(std::int32_t glyph, GlyphBox& box) const;
    std::int32_t Verschiebung(std::span<const std::uint8_t> glyph, std::int32_t id) const;
    std::int32_t Phantompunkt(std::span<const std::uint8_t> glyph, std::int32_t id, int depth) const;

    // CFF mode
    bool InterpretGlyph(std::int32_t glyph, Sammler& sammler) const;
    void LaufGlyph(std::int32_t glyph, Sammler& sammler) const;
    void Interpret(std::int32_t start, std::int32_t length, Sammler& sammler, Zustand& z, int depth) const;
    Zustand NeuerZustand(std::int32_t glyph, Budget& budget) const;
    void Seac(const std::vector<double>& stack, Sammler& sammler, int depth, Budget& budget) const;

    TrueTypeFont::Zeiger font_;
    bool cff_ = false;
    std::shared_ptr<const std::vector<std::uint8_t>> table_;
    Index charStrings_, globalSubrs_, localSubrs_;
    std::int32_t globalBias_ = 107, localBias_ = 107;
    std::vector<Index> fdLocalSubrs_;
    std::vector<std::int32_t> fdBias_;
    std::vector<std::uint8_t> fdSelect_;
    bool cid_ = false;
    std::optional<std::array<std::int32_t, 256>> standardGids_;
};

}  // namespace orvane::schriften
