#pragma once

// The text attributes the text-range provider reports, read from a formatting run of the tree:
// which attribute ids are known, the value of one for a run, and the VARIANT forms.

#include <cstdint>
#include <string>
#include <variant>

#include "plattform/windows/UiaTypen.h"
#include "ui/barriere/Textattribute.h"

namespace orvane::ui {

class UiaTextattribute {
public:
    // Nothing, a number, a double, a text or a flag; compared by type and value.
    using Wert = std::variant<std::monostate, std::int32_t, double, std::string, bool>;

    static bool Bekannt(plattform::uia::TEXTATTRIBUTEID id);
    static Wert WertVon(plattform::uia::TEXTATTRIBUTEID id, const Textattribute& attribute);
    static plattform::uia::VARIANT AlsVariante(const Wert& wert);
    static Wert AusVariante(const plattform::uia::VARIANT& wert);
};

}  // namespace orvane::ui
