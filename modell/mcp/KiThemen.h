#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modell/mcp/KiThema.h"

namespace orvane::modell {

class KiThemen {
public:
    static const std::vector<KiThema>& Themen();
    // The theme of that name (trimmed, any letter case); null for a blank name or none.
    static std::optional<KiThema> Thema(std::optional<std::string_view> name);
    // The maximal runs of letters of any script.
    static std::vector<std::string_view> Woerter(std::string_view text);
    // The name of the first theme a word of the texts signals, in text and word order.
    static std::optional<std::string> Erkenne(const std::vector<std::optional<std::string>>& texte);
};

}  // namespace orvane::modell
