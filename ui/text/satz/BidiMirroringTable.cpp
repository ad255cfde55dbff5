#include "ui/text/satz/BidiMirroringTable.h"

#include "ui/text/satz/CompactRangeTable.h"
#include "ui/text/satz/UnicodeTabellen.h"

namespace orvane::ui {

std::int32_t BidiMirroringTable::Of(std::int32_t codepoint) {
    // Values are the distance to the mirror as a 16-bit two's complement number.
    static const CompactRangeTable tabelle(tabellen::Spiegelungen, 2);
    return codepoint + static_cast<std::int16_t>(tabelle.Of(codepoint));
}

}  // namespace orvane::ui
