/*
 * Recognises GUID texts by length first and then character by character, and builds new ones from
 * sixteen random bytes.
 */
#include "mcp/Guid.h"

#include <array>
#include <cstdint>

#include "plattform/Krypto.h"

namespace orvane::mcp {

namespace {

bool IstHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool Gruppiert(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool strich = i == 8 || i == 13 || i == 18 || i == 23;
        if (strich ? text[i] != '-' : !IstHex(text[i])) return false;
    }
    return true;
}

}  // namespace

bool Guid::IstGuid(std::string_view text) {
    if (text.size() == 32) {
        for (char c : text) {
            if (!IstHex(c)) return false;
        }
        return true;
    }
    // 38 is the grouped form plus one bracket at each end. The brackets must be a pair, so "{"
    // closed by ")" fails before the inner 36 characters are looked at.
    if (text.size() == 38) {
        const bool klammern = (text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')');
        return klammern && Gruppiert(text.substr(1, 36));
    }
    return Gruppiert(text);
}

std::string Guid::Neu() {
    std::array<std::uint8_t, 16> bytes{};
    plattform::Zufall::Fuelle(bytes);
    // Fixes the version and variant bits and leaves the others random: 0xAB in byte 6 becomes
    // 0x4B, 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char Ziffern[] = "0123456789abcdef";
    std::string aus;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) aus.push_back('-');
        aus.push_back(Ziffern[bytes[i] >> 4]);
        aus.push_back(Ziffern[bytes[i] & 0x0F]);
    }
    return aus;
}

}  // namespace orvane::mcp
