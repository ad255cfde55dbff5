#pragma once

// The core tools that an agent loads always, whatever its tool search hides.

#include <array>
#include <string_view>
#include <vector>

#include "mcp/protokoll/Werkzeug.h"

namespace orvane::mcp {

class Kernwerkzeuge {
public:
    static constexpr std::array<std::string_view, 7> Namen{"lage",      "uebernehmen",      "melden",   "fertig",
                                                           "nachricht", "naechste_aufgabe", "uebergabe"};

    static bool IstKern(std::string_view name);
    // The same tools in the same order, the core ones copied with `ImmerGeladen` set.
    static std::vector<Werkzeug> Markiere(const std::vector<Werkzeug>& werkzeuge);
};

}  // namespace orvane::mcp
