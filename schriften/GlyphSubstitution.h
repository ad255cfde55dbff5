#pragma once

// A small ligature substituter: the ligature substitutions (GSUB lookup type 4, format 1, also
// behind extension lookups) of a set of features, for every script and language at once, without
// contexts or lookup flags. Applying merges adjacent glyphs into ligature glyphs and remembers
// which input glyphs each output element covers. LigatureSets may share one offset, so the
// candidates stored never exceed what the GSUB table could hold unshared.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "plattform/Datensatz.h"
#include "schriften/TrueTypeFont.h"

namespace orvane::schriften {

class GlyphSubstitution {
public:
    struct Run {
        std::int32_t Glyph = 0;
        std::int32_t FirstIndex = 0;
        std::int32_t Length = 0;
        ORVANE_DATENSATZ(Run, Glyph, FirstIndex, Length)
    };

    // Features empty: {"liga"}. Null when no ligature is found.
    static std::shared_ptr<const GlyphSubstitution> Build(const TrueTypeFont& font,
                                                          const std::vector<std::string>& features = {});

    std::vector<Run> Apply(std::span<const std::int32_t> glyphs) const;
    bool MergeOnce(std::vector<Run>& runs) const;

private:
    struct Kandidat {
        std::vector<std::int32_t> Rest;
        std::int32_t Ligatur = 0;
    };
    // The first merge from position `ab` on: where it happened.
    std::optional<std::size_t> Merge(std::vector<Run>& runs, std::size_t ab) const;

    std::unordered_map<std::int32_t, std::vector<Kandidat>> tabelle_;
    std::size_t laengste_ = 0;  // most remaining components of any candidate
};

}  // namespace orvane::schriften
