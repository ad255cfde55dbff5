/*
 * Maps code points to categories through a range table decoded once, on first use.
 */
#include "ui/text/satz/GeneralCategoryTable.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

namespace {

const CompactRangeTable& Tabelle() {
    static const CompactRangeTable tabelle(tabellen::Allgemeinkategorien, 1);
    return tabelle;
}

}  // namespace

// The cast relies on the table's bytes following the order of the enum; 0 outside the code space
// becomes Cn.
GeneralCategory GeneralCategoryTable::Of(std::int32_t codepoint) { return static_cast<GeneralCategory>(Tabelle().Of(codepoint)); }

std::uint32_t GeneralCategoryTable::ReadVarint(std::span<const std::uint8_t> data, std::size_t& position) {
    return CompactRangeTable::ReadVarint(data, position);
}

}  // namespace orvane::ui
