/*
 * Looks up the bidi class of a code point in a range table that is built on first use and then
 * shared; its values are cast straight to BidiClass.
 */
#include "ui/text/satz/BidiClassTable.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

namespace {

const CompactRangeTable& Tabelle() {
    static const CompactRangeTable tabelle(tabellen::BidiKlassen, 1);
    return tabelle;
}

}  // namespace

BidiClass BidiClassTable::Of(std::int32_t codepoint) { return static_cast<BidiClass>(Tabelle().Of(codepoint)); }

std::uint32_t BidiClassTable::ReadVarint(std::span<const std::uint8_t> data, std::size_t& position) {
    return CompactRangeTable::ReadVarint(data, position);
}

}  // namespace orvane::ui
