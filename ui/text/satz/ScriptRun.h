#pragma once

#include <cstdint>
#include <ostream>

#include "ui/text/satz/Script.h"
#include "ui/text/satz/ScriptTable.h"

namespace orvane::ui {

// A run of code points of one script: `Start` is the index of its first code point.
struct ScriptRun {
    std::int32_t Start = 0;
    std::int32_t Length = 0;
    orvane::ui::Script Script = orvane::ui::Script::Unknown;

    bool operator==(const ScriptRun&) const = default;
    friend std::ostream& operator<<(std::ostream& aus, const ScriptRun& r) {
        return aus << "ScriptRun { Start = " << r.Start << ", Length = " << r.Length
                   << ", Script = " << ScriptTable::Name(r.Script) << " }";
    }
};

}  // namespace orvane::ui
