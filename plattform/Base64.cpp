/*
 * Converts between bytes and Base64 text, passing each group of three bytes or four characters
 * through a 24-bit number. Kodiere reads from Alphabet and Dekodiere from a reverse table built
 * out of it at compile time, so both directions share one alphabet.
 */
#include "plattform/Base64.h"

#include <array>

#include "plattform/Fehler.h"

namespace orvane::plattform {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Indexed by byte value: 'A' gives 0, '/' gives 63, and -1 marks a character outside the alphabet.
constexpr std::array<std::int8_t, 256> Rueckwaerts = [] {
    std::array<std::int8_t, 256> t{};
    for (auto& w : t) w = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return t;
}();

[[noreturn]] void Ungueltig() { throw FormatFehler("Ungültiger Base64-Text."); }

}  // namespace

std::string Base64::Kodiere(std::span<const std::uint8_t> bytes) {
    std::string aus;
    aus.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        aus.push_back(Alphabet[n >> 18]);
        aus.push_back(Alphabet[(n >> 12) & 63]);
        aus.push_back(Alphabet[(n >> 6) & 63]);
        aus.push_back(Alphabet[n & 63]);
    }
    // A single byte 0x4D makes n 0x4D0000, whose top two sextets are 19 and 16: "TQ==".
    if (std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t n = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
        aus.push_back(Alphabet[n >> 18]);
        aus.push_back(Alphabet[(n >> 12) & 63]);
        aus.push_back(rest == 2 ? Alphabet[(n >> 6) & 63] : '=');
        aus.push_back('=');
    }
    return aus;
}

std::string Base64::Kodiere(std::string_view bytes) {
    return Kodiere(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> Base64::Dekodiere(std::string_view text) {
    // Empty text passes and decodes to no bytes.
    if (text.size() % 4 != 0) Ungueltig();
    std::vector<std::uint8_t> aus;
    aus.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        bool letzter = i + 4 == text.size();
        int fuell = 0;
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            char c = text[i + j];
            // Padding shifts in six zero bits to keep the 24-bit layout, so "TQ==" gives 0x4D0000
            // and, with fuell at 2, one byte. An '=' anywhere else falls through to the table,
            // which holds -1 for it.
            if (c == '=' && letzter && j >= 2) {
                ++fuell;
                n <<= 6;
                continue;
            }
            auto w = Rueckwaerts[static_cast<unsigned char>(c)];
            // The second test refuses a letter after padding, as in "TQ=A".
            if (w < 0 || fuell > 0) Ungueltig();
            n = (n << 6) | static_cast<std::uint32_t>(w);
        }
        aus.push_back(static_cast<std::uint8_t>(n >> 16));
        if (fuell < 2) aus.push_back(static_cast<std::uint8_t>(n >> 8));
        if (fuell < 1) aus.push_back(static_cast<std::uint8_t>(n));
    }
    return aus;
}

}  // namespace orvane::plattform
