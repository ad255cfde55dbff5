#pragma once

// The mark-to-base and mark-to-mark anchors of a font's GPOS (lookup types 4 and 6, format 1,
// also behind extension lookups) flattened into maps by glyph, so that a shaper can place a mark
// on a base or on the mark before it without running lookups. When several subtables cover a
// glyph the last one read wins. Reads the font's bytes in place; read-only after Build.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "schriften/TrueTypeFont.h"

namespace orvane::ui {

class MarkPositioning {
public:
    // Features empty: {"mark"}; mark-to-mark always from "mkmk". Null without mark-to-base data.
    static std::shared_ptr<const MarkPositioning> Build(const schriften::TrueTypeFont& font,
                                                        const std::vector<std::string>& features = {});

    // The offset that moves the mark's anchor onto the base's anchor.
    bool TryOffset(std::int32_t base, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const;
    bool TryMarkOffset(std::int32_t previousMark, std::int32_t mark, std::int32_t& dx, std::int32_t& dy) const;
    bool IsMark(std::int32_t glyph) const { return marks_.contains(glyph); }

private:
    struct MarkAnker {
        std::int32_t Klasse = 0, X = 0, Y = 0;
    };
    struct BasisAnker {
        std::int32_t X = 0, Y = 0;
        bool Da = false;
    };
    using Marks = std::unordered_map<std::int32_t, MarkAnker>;
    using Basen = std::unordered_map<std::int32_t, std::vector<BasisAnker>>;

    static void ReadGpos(const schriften::TrueTypeFont& font, const std::vector<std::string>& features,
                         std::int32_t type, Marks& marks, Basen& basen);
    static bool Versatz(const Marks& marks, const Basen& basen, std::int32_t basis, std::int32_t mark, std::int32_t& dx,
                        std::int32_t& dy);

    Marks marks_, mark1_;
    Basen basen_, mark2_;
};

}  // namespace orvane::ui
