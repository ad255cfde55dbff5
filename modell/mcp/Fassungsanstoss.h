#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "modell/arbeit/Anstossart.h"

namespace orvane::modell {

// The words of a product's release-trigger setting, as agents type them.
class Fassungsanstoss {
public:
    // Trimmed, any letter case; null for no text and unknown words.
    static std::optional<Anstossart> Art(std::optional<std::string_view> text);
    static std::string Name(Anstossart art);
};

}  // namespace orvane::modell
