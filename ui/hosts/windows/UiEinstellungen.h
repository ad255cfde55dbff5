#pragma once

// The colours of the Windows Runtime class "Windows.UI.ViewManagement.UISettings", through
// combase bound by name. The thread joins the multithreaded apartment for one call only.

#include <cstdint>
#include <optional>

#include "ui/grafik/Color.h"

namespace orvane::ui {

class UiEinstellungen {
public:
    static constexpr std::int32_t Akzentart = 5;
    // The colour as the system gives it (alpha included); none on any failure.
    static std::optional<Color> Farbe(std::int32_t art);
    static std::optional<Color> Akzent() { return Farbe(Akzentart); }
};

}  // namespace orvane::ui
