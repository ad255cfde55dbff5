#pragma once

// Base64 with the standard alphabet and = padding (RFC 4648, section 4).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::plattform {

class Base64 {
public:
    static std::string Kodiere(std::span<const std::uint8_t> bytes);
    static std::string Kodiere(std::string_view bytes);
    // Strict: only the alphabet, length a multiple of four, padding only at the end.
    static std::vector<std::uint8_t> Dekodiere(std::string_view text);  // FormatFehler
};

}  // namespace orvane::plattform
