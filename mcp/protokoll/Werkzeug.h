#pragma once

// One MCP tool as the protocol core announces and calls it. Tool classes build these records, the
// start-up wraps them (a copy with a new `Lauf` that calls the old one) and marks the core tools;
// nobody changes one in place.

#include <functional>
#include <stop_token>
#include <string>

#include "plattform/Json.h"

namespace orvane::mcp {

// Takes the arguments object (never absent, empty when the call had none) and yields the answer
// text. A failure it raises becomes an error result; a cancellation passes on.
using Werkzeuglauf = std::function<std::string(const plattform::JsonWert& argumente, std::stop_token stop)>;

struct Werkzeug {
    // Announced and called under this name, compared exactly.
    std::string Name{};
    std::string Beschreibung{};
    // A JSON Schema object; the core reads only "required" and the member names of "properties".
    plattform::JsonWert Schema = plattform::JsonWert::object();
    Werkzeuglauf Lauf{};
    // Announced with the always-load mark.
    bool ImmerGeladen = false;
};

}  // namespace orvane::mcp
