/*
 * Builds ICC profiles in memory as byte blocks. The type writers each produce one complete tag
 * block, and `Assemble` lays the blocks out behind header and tag table, storing equal blocks
 * once. Everything is written into zero-filled vectors of their final size, so fields that are not
 * written stay zero and the write helpers do not grow a buffer. `BuildMatrixTrcRgb` joins these
 * steps into the built-in RGB profile.
 */
#include "bilder/farbe/IccStandardProfiles.h"

#include <algorithm>
#include <cmath>

namespace orvane::bilder::farbe {

namespace {

using Bytes = IccStandardProfiles::Bytes;

// Written at byte 8, where `IccProfile::Parse` reads it back as version 2.4.
constexpr std::uint32_t Fassung = 0x02400000;
// X, Y and Z already multiplied by 65536: about 0.9642, 1.0 and 0.8249, the same white as the
// "wtpt" tag below.
constexpr std::uint32_t D50[3] = {63190, 65536, 54061};

// Rounds to the nearest 1/65536, so 0.9642 becomes 63190. Going through `int32_t` gives negative
// values their two's complement form; the scaled value has to fit that type.
std::uint32_t S15Fixed16(double wert) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(wert * 65536.0))); }

// The code points of a UTF-8 text; a broken sequence counts as one character per byte.
std::vector<char32_t> Zeichen(std::string_view text) {
    std::vector<char32_t> zeichen;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The sequence length follows from the leading bits of the first byte; 0 marks a byte that
        // can't start a sequence.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) {
            zeichen.push_back(b);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three
        // and 0x07 for four.
        char32_t z = n == 1 ? b : b & (0xFF >> (n + 1));
        bool gut = true;
        for (std::size_t k = 1; k < n; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            gut = gut && (f >> 6) == 2;
            z = (z << 6) | (f & 0x3F);
        }
        if (!gut) {
            // Just the lead byte is used up, so a valid character behind it survives: C3 followed
            // by "A" gives U+00C3 and "A".
            zeichen.push_back(b);
            ++i;
            continue;
        }
        zeichen.push_back(z);
        i += n;
    }
    return zeichen;
}

}  // namespace

// Big-endian, into four bytes that must already exist in the vector.
void IccStandardProfiles::WriteUInt32(Bytes& bytes, std::size_t offset, std::uint32_t wert) {
    for (int k = 0; k < 4; ++k) bytes[offset + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(wert >> (24 - 8 * k));
}

void IccStandardProfiles::WriteAsciiInto(Bytes& bytes, std::size_t offset, std::string_view text) {
    for (char32_t z : Zeichen(text)) bytes[offset++] = static_cast<std::uint8_t>(z & 0xFF);
}

Bytes IccStandardProfiles::XyzType(double x, double y, double z) {
    Bytes b(20);
    WriteAsciiInto(b, 0, "XYZ ");
    WriteUInt32(b, 8, S15Fixed16(x));
    WriteUInt32(b, 12, S15Fixed16(y));
    WriteUInt32(b, 16, S15Fixed16(z));
    return b;
}

// A "curv" block with a count of 1 holds a gamma in 1/256 steps instead of a table. 2.2 * 256 =
// 563.2 is rounded to 563, stored as 02 33 and read back as 2.19921875.
Bytes IccStandardProfiles::GammaCurve(double gamma) {
    Bytes b(14);
    WriteAsciiInto(b, 0, "curv");
    WriteUInt32(b, 8, 1);
    const auto wert = static_cast<std::uint16_t>(std::lround(gamma * 256.0));
    b[12] = static_cast<std::uint8_t>(wert >> 8);
    b[13] = static_cast<std::uint8_t>(wert & 0xFF);
    return b;
}

Bytes IccStandardProfiles::TextDescription(std::string_view text) {
    const auto zeichen = Zeichen(text);
    const std::size_t n = zeichen.size();
    // 12 bytes up to the text, `n` characters, the terminator and 78 bytes that stay zero, which
    // are the empty Unicode and ScriptCode parts of this type. `n` counts characters and not UTF-8
    // bytes, so a dash takes one place.
    Bytes b(n + 91);
    WriteAsciiInto(b, 0, "desc");
    WriteUInt32(b, 8, static_cast<std::uint32_t>(n + 1));
    for (std::size_t i = 0; i < n; ++i) b[12 + i] = zeichen[i] < 0x80 ? static_cast<std::uint8_t>(zeichen[i]) : '?';
    return b;
}

Bytes IccStandardProfiles::Assemble(std::string_view geraeteklasse, std::string_view farbraum, std::string_view pcs,
                                    const std::vector<std::pair<std::string, Bytes>>& tags) {
    std::size_t ende = 132 + 12 * tags.size();
    std::vector<std::size_t> platz(tags.size());
    std::vector<std::size_t> gelegt;  // indices of the blocks placed, in order
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Compares whole contents, so the three equal gamma curves of the built-in profile end up
        // at one offset.
        auto gleich = std::find_if(gelegt.begin(), gelegt.end(), [&](std::size_t k) { return tags[k].second == tags[i].second; });
        if (gleich != gelegt.end()) {
            platz[i] = platz[*gleich];
            continue;
        }
        platz[i] = ende;
        gelegt.push_back(i);
        // Rounds up to a multiple of 4, so a 14-byte curve takes 16 bytes. The tag table still
        // records the true length of 14.
        ende += (tags[i].second.size() + 3) / 4 * 4;
    }
    Bytes b(ende);
    WriteUInt32(b, 0, static_cast<std::uint32_t>(ende));
    WriteUInt32(b, 8, Fassung);
    WriteAsciiInto(b, 12, geraeteklasse);
    WriteAsciiInto(b, 16, farbraum);
    WriteAsciiInto(b, 20, pcs);
    WriteAsciiInto(b, 36, "acsp");
    for (int k = 0; k < 3; ++k) WriteUInt32(b, 68 + 4 * static_cast<std::size_t>(k), D50[k]);
    WriteUInt32(b, 128, static_cast<std::uint32_t>(tags.size()));
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::size_t e = 132 + 12 * i;
        WriteAsciiInto(b, e, tags[i].first);
        WriteUInt32(b, e + 4, static_cast<std::uint32_t>(platz[i]));
        WriteUInt32(b, e + 8, static_cast<std::uint32_t>(tags[i].second.size()));
    }
    // Runs over the placed blocks alone, since a shared block is already there. The padding
    // between blocks keeps its zeros.
    for (std::size_t k : gelegt) std::copy(tags[k].second.begin(), tags[k].second.end(), b.begin() + static_cast<std::ptrdiff_t>(platz[k]));
    return b;
}

Bytes IccStandardProfiles::BuildMatrixTrcRgb() {
    const auto gamma = GammaCurve(2.2);
    return Assemble("mntr", "RGB ", "XYZ ",
                    {
                        {"desc", TextDescription("sRGB (Orvane built-in)")},
                        {"wtpt", XyzType(0.9642, 1.0, 0.8249)},
                        {"rXYZ", XyzType(0.436066, 0.222488, 0.013916)},
                        {"gXYZ", XyzType(0.385147, 0.716873, 0.097076)},
                        {"bXYZ", XyzType(0.143066, 0.060623, 0.714096)},
                        {"rTRC", gamma},
                        {"gTRC", gamma},
                        {"bTRC", gamma},
                        {"cprt", TextDescription("Public Domain — frei verwendbar")},
                    });
}

}  // namespace orvane::bilder::farbe
