#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orvane::mcp {

// The warning after a close when the chat's context has grown large.
class Kontexthinweis {
public:
    static constexpr std::int64_t Schwelle = 150000;
    static std::string Fuer(std::optional<std::int64_t> tokens);
};

}  // namespace orvane::mcp
