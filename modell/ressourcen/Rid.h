#pragma once

// Runtime identifiers: the platforms for which releases are published, compared exactly.

#include <array>
#include <string>
#include <string_view>

namespace orvane::modell {

class Rid {
public:
    static constexpr std::array<std::string_view, 6> Alle{"win-x64",  "win-arm64",   "osx-x64",
                                                          "osx-arm64", "linux-x64", "linux-arm64"};
    static bool Bekannt(std::string_view rid);
    // The platform of the running program; every processor other than 64-bit Arm counts as x64.
    static std::string Eigene();
};

}  // namespace orvane::modell
