/*
 * Flags the tools whose exact names stand in the fixed list, on a copy, so the caller's list stays
 * unchanged.
 */
#include "mcp/Kernwerkzeuge.h"

#include <algorithm>

namespace orvane::mcp {

bool Kernwerkzeuge::IstKern(std::string_view name) {
    return std::find(Namen.begin(), Namen.end(), name) != Namen.end();
}

std::vector<Werkzeug> Kernwerkzeuge::Markiere(const std::vector<Werkzeug>& werkzeuge) {
    std::vector<Werkzeug> aus = werkzeuge;
    for (auto& werkzeug : aus) {
        // The flag is only set, never cleared: a tool that arrives with it keeps it.
        if (IstKern(werkzeug.Name)) werkzeug.ImmerGeladen = true;
    }
    return aus;
}

}  // namespace orvane::mcp
