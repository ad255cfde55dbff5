/*
 * Looks up joining types in a range table built on first use and shared from then on. The number
 * found is cast unchecked, so the data must hold only JoiningType values.
 */
#include "ui/text/satz/JoiningTypeTable.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

namespace {

const CompactRangeTable& Tabelle() {
    static const CompactRangeTable tabelle(tabellen::Verbindungsarten, 1);
    return tabelle;
}

}  // namespace

JoiningType JoiningTypeTable::Of(std::int32_t codepoint) { return static_cast<JoiningType>(Tabelle().Of(codepoint)); }

std::uint32_t JoiningTypeTable::ReadVarint(std::span<const std::uint8_t> data, std::size_t& position) {
    return CompactRangeTable::ReadVarint(data, position);
}

}  // namespace orvane::ui
