/*
 * Looks up a code point's packed value in a range table that is built on first use and shared by
 * all later calls; ReadVarint passes straight to the table class.
 */
#include "ui/text/satz/IndicCategory.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

namespace {

const CompactRangeTable& Tabelle() {
    static const CompactRangeTable tabelle(tabellen::IndischeKategorien, 2);
    return tabelle;
}

}  // namespace

std::uint16_t IndicCategory::Raw(std::int32_t codepoint) { return Tabelle().Of(codepoint); }

std::uint32_t IndicCategory::ReadVarint(std::span<const std::uint8_t> data, std::size_t& position) {
    return CompactRangeTable::ReadVarint(data, position);
}

}  // namespace orvane::ui
