#pragma once

// One parsed sfnt font (TrueType outlines in glyf/loca or CFF outlines) over read-only memory.
//
// Parsing is shallow: the table directory, the metrics the text system needs at once (head, hhea,
// maxp) and the character map. Every other table is read lazily through `Tables` and `Data` by
// its own reader. All integers are big-endian; every read is checked against the end of the whole
// block, not against the table's own length (a collection's tables lie anywhere in the file).
//
// `Data` refers to the caller's memory, which must outlive the font; for WOFF and WOFF 2.0 input
// the font owns the unpacked sfnt instead.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "plattform/BigEndianLeser.h"
#include "schriften/KerningSlot.h"
#include "schriften/Zeichenzuordnung.h"

namespace orvane::schriften {

struct TableEntry {
    std::int32_t Offset = 0;
    std::int32_t Length = 0;
    bool operator==(const TableEntry&) const = default;
};

class TrueTypeFont : public std::enable_shared_from_this<TrueTypeFont> {
public:
    using Zeiger = std::shared_ptr<const TrueTypeFont>;

    // Sniffs WOFF and WOFF 2.0, then parses an sfnt at offset 0.
    static Zeiger Parse(std::span<const std::uint8_t> memory);
    // The font would point into a buffer that dies with the call: use ParseOwnedSfnt.
    static Zeiger Parse(std::vector<std::uint8_t>&&) = delete;
    // Takes ownership of sfnt bytes (unpacked and rewritten fonts) and parses them at offset 0.
    static Zeiger ParseOwnedSfnt(std::vector<std::uint8_t> bytes);
    static Zeiger ParseCollectionMember(std::span<const std::uint8_t> memory, std::int32_t index);
    static Zeiger ParseSfnt(std::span<const std::uint8_t> memory, std::int64_t offset);

    Zeiger AsStandalone() const;

    std::span<const std::uint8_t> Data;
    std::int32_t DirectoryOffset = 0;
    std::map<std::string, TableEntry> Tables;
    std::int32_t UnitsPerEm = 0;
    std::int32_t XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::int32_t IndexToLocFormat = 0;
    std::int32_t Ascender = 0, Descender = 0;
    std::int32_t NumberOfHMetrics = 0;
    std::int32_t GlyphCount = 0;
    // Code point -> glyph id; only ids in 0..GlyphCount - 1 are stored.
    Zeichenzuordnung Cmap;
    // The pair-kerning table, filled on first use by the shaper (`Kerning.Hole(font)`).
    KerningSlot Kerning;

    bool HasCffOutlines() const { return Tables.contains("CFF ") && !Tables.contains("glyf"); }
    std::int32_t AdvanceWidth(std::int32_t glyph) const;
    // The glyph's left side bearing from 'hmtx'; none without the table or past its data.
    std::optional<std::int32_t> LeftSideBearing(std::int32_t glyph) const;
    bool TryGetTable(const std::string& tag, std::int32_t& offset, std::int32_t& length) const;
    std::optional<std::string> FamilyName() const;
    std::optional<std::string> SubfamilyName() const;
    std::optional<std::string> ReadNameRecord(int nameId) const;
    bool TryGlyphLocation(std::int32_t glyph, std::int32_t& offset, std::int32_t& length) const;
    std::int32_t GidForCodepoint(std::int32_t codePoint) const;

    // The reader every sfnt read goes through: "sfnt: Lesezugriff jenseits der Datei."
    plattform::BigEndianLeser Leser() const { return Leser(Data); }
    static plattform::BigEndianLeser Leser(std::span<const std::uint8_t> bytes);

    static Zeichenzuordnung BuildCmap(std::span<const std::uint8_t> bytes, std::int64_t cmapOffset, std::int32_t glyphCount);

private:
    std::shared_ptr<const std::vector<std::uint8_t>> eigene_;
    std::optional<std::int64_t> hmtx_;
    // Found once at parse time: every glyph's outline and box ask for them.
    std::optional<std::int64_t> glyf_, loca_;
};

}  // namespace orvane::schriften
