/*
 * Recognises four image formats by their leading bytes and maps media types to file endings; both
 * use the same type strings, which must stay spelled alike.
 */
#include "modell/arbeit/Auftragsbilder.h"

#include <algorithm>
#include <array>

namespace orvane::modell {

namespace {

bool BeginntMit(std::span<const std::uint8_t> bytes, std::size_t ab, std::string_view muster) {
    // The first test keeps the unsigned subtraction from wrapping around.
    if (bytes.size() < ab || bytes.size() - ab < muster.size()) return false;
    // Where char is signed, '\xFF' is -1 and would never equal the byte 255 without the cast.
    return std::equal(muster.begin(), muster.end(), bytes.begin() + static_cast<std::ptrdiff_t>(ab),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

struct Art {
    std::string_view Typ;
    std::string_view Endung;
};

constexpr std::array<Art, 4> Arten{{
    {"image/png", ".png"},
    {"image/jpeg", ".jpg"},
    {"image/gif", ".gif"},
    {"image/webp", ".webp"},
}};

}  // namespace

std::optional<std::string> Auftragsbilder::Typ(std::span<const std::uint8_t> bytes) {
    using namespace std::string_view_literals;
    if (BeginntMit(bytes, 0, "\x89PNG\r\n\x1A\n"sv)) return "image/png";
    if (BeginntMit(bytes, 0, "\xFF\xD8\xFF"sv)) return "image/jpeg";
    if (BeginntMit(bytes, 0, "GIF87a"sv) || BeginntMit(bytes, 0, "GIF89a"sv)) return "image/gif";
    // RIFF also holds other formats such as WAV, so the form name at byte 8 decides.
    if (BeginntMit(bytes, 0, "RIFF"sv) && BeginntMit(bytes, 8, "WEBP"sv)) return "image/webp";
    return std::nullopt;
}

std::string Auftragsbilder::Endung(const std::optional<std::string>& medientyp) {
    if (medientyp)
        for (const auto& art : Arten)
            if (*medientyp == art.Typ) return std::string(art.Endung);
    return ".bin";
}

}  // namespace orvane::modell
