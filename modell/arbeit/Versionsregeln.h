#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::modell {

// The rules for product names and product release numbers that the helper and the MCP server
// apply before they talk to the version management. (The system's own programs follow the
// watchdog's four-part rule instead.)
class Versionsregeln {
public:
    static constexpr std::size_t HoechstensProduktlaenge = 40;
    static constexpr std::size_t HoechstensTeile = 6;
    static constexpr std::int32_t GroessterTeil = 65535;

    // The trimmed name when it has 1 to 40 characters, each an ASCII letter or digit, '-', '.'
    // or '_'; otherwise null. Letter case is kept.
    static std::optional<std::string> Produkt(const std::optional<std::string>& text);
    // The parts of a release number: one to six dot-separated parts of ASCII digits only, each
    // from 0 to 65535 (leading zeros allowed); null for anything else.
    static std::optional<std::vector<std::int32_t>> Teile(const std::optional<std::string>& text);
    // 7 to 64 ASCII hexadecimal digits, either case (VersionsregelnCommit.cpp).
    static bool IstCommit(std::optional<std::string_view> text);
};

}  // namespace orvane::modell
