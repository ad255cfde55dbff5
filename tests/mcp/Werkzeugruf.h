#pragma once

// Calls one tool of a tool class by name, as the protocol core would.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "mcp/werkzeuge/Werkzeugklasse.h"

namespace orvane::mcp::testruf {

inline std::string Rufe(const Werkzeugklasse& klasse, std::string_view name, const plattform::JsonWert& argumente) {
    for (const auto& w : klasse.Alle())
        if (w.Name == name) return w.Lauf(argumente, {});
    ADD_FAILURE() << "kein Werkzeug " << name;
    return {};
}

}  // namespace orvane::mcp::testruf
