#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvane::modell {

// The media types and file endings of operator-order images. The kind is taken from the content,
// never from the name or the type the uploader claimed.
class Auftragsbilder {
public:
    // "image/png", "image/jpeg", "image/gif" or "image/webp" from the first bytes; null for any
    // other content.
    static std::optional<std::string> Typ(std::span<const std::uint8_t> bytes);
    // ".png", ".jpg", ".gif" or ".webp" for exactly those media types (letter case counts, no
    // parameters); ".bin" for everything else, null included.
    static std::string Endung(const std::optional<std::string>& medientyp);
};

}  // namespace orvane::modell
