#pragma once

// Files that other programs read at any moment (the own key pair, the trust list, received
// secrets) are replaced in one step, so that a reader sees the old or the new content, never a
// mix, and only their owner may read them.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace orvane::kunde {

class Dateien {
public:
    // Creates the folder when needed and replaces the target with a file readable and writable
    // by its owner only (0600 from its creation on). File-system errors raise EinAusgabeFehler;
    // a failed write leaves the old target untouched.
    static void SchreibeGeschuetzt(const std::filesystem::path& ziel, std::span<const std::uint8_t> bytes);
    static void SchreibeGeschuetzt(const std::filesystem::path& ziel, std::string_view text);
};

}  // namespace orvane::kunde
