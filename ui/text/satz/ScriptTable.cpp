/*
 * Looks up a code point's script in a compact range table that is built on first use and then
 * shared by all threads, and names a script by its index.
 */
#include "ui/text/satz/ScriptTable.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

namespace {

const CompactRangeTable& Tabelle() {
    static const CompactRangeTable tabelle(tabellen::Schriften, 1);
    return tabelle;
}

}  // namespace

Script ScriptTable::Of(std::int32_t codepoint) { return static_cast<Script>(Tabelle().Of(codepoint)); }

std::uint32_t ScriptTable::ReadVarint(std::span<const std::uint8_t> data, std::size_t& position) {
    return CompactRangeTable::ReadVarint(data, position);
}

std::string_view ScriptTable::Name(Script script) {
    // An index past the name list gets entry 0.
    auto i = static_cast<std::size_t>(script);
    return i < tabellen::SchriftnamenAnzahl ? tabellen::Schriftnamen[i] : tabellen::Schriftnamen[0];
}

}  // namespace orvane::ui
