/*
 * Answers questions about name, channel count and signature from one constant table in which a
 * space's position is its enum value.
 */
#include "bilder/farbe/IccColorSpace.h"

#include <array>

#include "plattform/Fehler.h"

namespace orvane::bilder::farbe {

namespace {

// Must equal the number of enumerators, since Bekannt uses it as the bound for indexing the table.
constexpr int Anzahl = 25;

struct Eintrag {
    std::string_view Name;
    std::string_view Signatur;
    int Kanaele;
};

// Rows stand in enum order, because a value is cast straight to an index and AusSignatur casts an
// index back. Signatures are padded with spaces to four characters; from ten channels on the first
// is a hexadecimal digit, so ACLR has 10 and FCLR 15.
constexpr std::array<Eintrag, Anzahl> Raeume{{
    {"Xyz", "XYZ ", 3},      {"Lab", "Lab ", 3},      {"Luv", "Luv ", 3},      {"YCbCr", "YCbr", 3},
    {"Yxy", "Yxy ", 3},      {"Rgb", "RGB ", 3},      {"Gray", "GRAY", 1},     {"Hsv", "HSV ", 3},
    {"Hls", "HLS ", 3},      {"Cmyk", "CMYK", 4},     {"Cmy", "CMY ", 3},      {"Color2", "2CLR", 2},
    {"Color3", "3CLR", 3},   {"Color4", "4CLR", 4},   {"Color5", "5CLR", 5},   {"Color6", "6CLR", 6},
    {"Color7", "7CLR", 7},   {"Color8", "8CLR", 8},   {"Color9", "9CLR", 9},   {"Color10", "ACLR", 10},
    {"Color11", "BCLR", 11}, {"Color12", "CCLR", 12}, {"Color13", "DCLR", 13}, {"Color14", "ECLR", 14},
    {"Color15", "FCLR", 15},
}};

// The enum can hold any 32-bit number, so a cast value such as 25 or -1 is caught here before it
// indexes.
bool Bekannt(IccColorSpace raum) {
    const auto wert = static_cast<std::int32_t>(raum);
    return wert >= 0 && wert < Anzahl;
}

}  // namespace

std::string WertName(IccColorSpace raum) {
    if (!Bekannt(raum)) return std::to_string(static_cast<std::int32_t>(raum));
    return std::string(Raeume[static_cast<std::size_t>(raum)].Name);
}

int IccColorSpaceExtensions::ChannelCount(IccColorSpace raum) {
    if (!Bekannt(raum)) throw plattform::BereichsFehler("Unbekannter ICC-Farbraum.", "space");
    return Raeume[static_cast<std::size_t>(raum)].Kanaele;
}

std::optional<IccColorSpace> IccColorSpaceExtensions::AusSignatur(std::string_view signatur) {
    for (std::size_t i = 0; i < Raeume.size(); ++i)
        if (Raeume[i].Signatur == signatur) return static_cast<IccColorSpace>(i);
    return std::nullopt;
}

}  // namespace orvane::bilder::farbe
