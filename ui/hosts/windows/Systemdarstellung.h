#pragma once

// Reads the system appearance of the Windows desktop: accent, app theme, high contrast with its
// colours, the system font and reduced motion. Every source falls back; reading never fails.

#include <cstdint>
#include <functional>
#include <optional>

#include "ui/fenster/SystemDarstellung.h"

namespace orvane::ui {

class Systemdarstellung {
public:
    using Farbquelle = std::function<std::optional<Color>()>;
    static constexpr const char16_t* Themenschluessel = u"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

    static SystemDarstellung Lies();
    // The R, G, B of the first source that succeeds, opaque; else #FF0078D4.
    static Color Akzent(const Farbquelle& erste, const Farbquelle& zweite);
    static Systemfarben Kontrastfarben(const std::function<std::uint32_t(int)>& quelle);
    static Color AusColorref(std::uint32_t farbe);
};

}  // namespace orvane::ui
