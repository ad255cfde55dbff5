/*
 * Looks up the packed break-property byte of a code point in one shared range table, which is
 * built on the first lookup and kept until the program ends.
 */
#include "ui/text/satz/GraphemeBreakTable.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

namespace {

const CompactRangeTable& Tabelle() {
    static const CompactRangeTable tabelle(tabellen::Graphemklassen, 1);
    return tabelle;
}

}  // namespace

std::uint8_t GraphemeBreakTable::Raw(std::int32_t codepoint) {
    return static_cast<std::uint8_t>(Tabelle().Of(codepoint));
}

std::uint32_t GraphemeBreakTable::ReadVarint(std::span<const std::uint8_t> data, std::size_t& position) {
    return CompactRangeTable::ReadVarint(data, position);
}

}  // namespace orvane::ui
