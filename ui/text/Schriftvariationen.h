#pragma once

// The variation-settings text of text elements ("'wght' 700, \"wdth\" 80") as axis values.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orvane::ui {

struct Schriftvariationen {
    using Werte = std::map<std::string, double>;

    // Pieces that are not a 4-character tag and a finite number are skipped; only the first 64
    // pieces count. Nothing readable gives one shared empty map.
    static std::shared_ptr<const Werte> Lies(std::string_view text);
};

}  // namespace orvane::ui
