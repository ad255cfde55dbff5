/*
 * Tests a code point against a one-byte range table, decoded on the first call; any nonzero value
 * means membership.
 */
#include "ui/text/satz/DefaultIgnorableTable.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

bool DefaultIgnorableTable::Contains(std::int32_t codepoint) {
    static const CompactRangeTable tabelle(tabellen::Ignorierbare, 1);
    return tabelle.Of(codepoint) != 0;
}

}  // namespace orvane::ui
