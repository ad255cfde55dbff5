/*
 * Decodes the six Netpbm types through one path: parse the text header, check that enough data
 * follows for the stated size, then fill the RGBA image pixel by pixel. A single read position p
 * is passed by reference through the helpers, so the order of the calls is the order of the fields
 * in the file. Plain types parse text for each sample, raw types index the bytes directly and rely
 * on the size checks made beforehand.
 */
#include "bilder/PnmDecoder.h"

#include <string>

#include "bilder/Pixeldeckel.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

bool IsSpace(std::uint8_t c) { return c == 9 || c == 10 || c == 11 || c == 12 || c == 13 || c == 32; }

// A comment runs from '#' up to the newline, which the next turn skips as white space. p may end
// up at the end of the data, so callers must test it.
void UeberspringeLeeres(ByteSicht b, std::size_t& p) {
    while (p < b.size()) {
        if (IsSpace(b[p])) {
            ++p;
        } else if (b[p] == '#') {
            while (p < b.size() && b[p] != '\n') ++p;
        } else {
            break;
        }
    }
}

std::int32_t ReadNumber(ByteSicht b, std::size_t& p) {
    UeberspringeLeeres(b, p);
    const std::size_t start = p;
    std::int64_t wert = 0;
    while (p < b.size() && b[p] >= '0' && b[p] <= '9') {
        wert = wert * 10 + (b[p] - '0');
        // Testing after each digit keeps wert far from 64-bit overflow, however long the digit
        // string is.
        if (wert > 0x7FFFFFFF) throw plattform::UeberlaufFehler("Netpbm: eine Zahl passt nicht in 32 Bit.");
        ++p;
    }
    // No digit was consumed, so a sign, a letter or the end of the data ends up here.
    if (p == start) throw UngueltigeDaten("Netpbm: es wurde eine Zahl erwartet.");
    return static_cast<std::int32_t>(wert);
}

// A plain PBM pixel is one character: netpbm writes its digits without separators.
int ReadBit(ByteSicht b, std::size_t& p) {
    UeberspringeLeeres(b, p);
    if (p >= b.size() || b[p] < '0' || b[p] > '9') throw UngueltigeDaten("Netpbm: es wurde eine Zahl erwartet.");
    return b[p++] - '0';
}

// With max 15, a sample of 7 becomes 7 * 255 / 15 = 119. Samples above max are clamped to 255.
std::uint8_t Scale(std::int64_t v, std::int64_t max) {
    const std::int64_t s = max == 255 ? v : v * 255 / max;
    return static_cast<std::uint8_t>(s < 0 ? 0 : s > 255 ? 255 : s);
}

}  // namespace

RgbaImage PnmDecoder::Decode(ByteSicht b) {
    if (b.size() < 2 || b[0] != 'P') throw UngueltigeDaten("Kein Netpbm-Bild: die Datei beginnt nicht mit 'P'.");
    const int typ = b[1] - 48;
    if (typ < 1 || typ > 6) throw UngueltigeDaten("Netpbm-Typ P" + std::to_string(typ) + " wird nicht unterstuetzt.");
    std::size_t p = 2;
    const std::int64_t w = ReadNumber(b, p), h = ReadNumber(b, p);
    // Bitmaps have no maximum in their header; reading one would swallow pixel data.
    const std::int64_t max = (typ == 1 || typ == 4) ? 1 : ReadNumber(b, p);
    if (w <= 0 || h <= 0 || max < 1 || max > 65535)
        throw UngueltigeDaten("Netpbm: unbrauchbare Kopfangaben " + std::to_string(w) + "x" + std::to_string(h) +
                              ", max " + std::to_string(max) + ".");
    if (UeberDeckel(w, h))
        throw UngueltigeDaten("Netpbm: " + std::to_string(w) + "x" + std::to_string(h) + " ueberschreitet den Pixel-Deckel.");
    // Exactly one white-space byte separates a raw header from its data. Skipping more would eat
    // pixels whose value happens to be 10 or 32.
    if (typ >= 4 && p < b.size() && IsSpace(b[p])) ++p;
    const char* kurz = "Netpbm: die Bilddaten sind zu kurz.";
    const int proben = (typ == 3 || typ == 6) ? 3 : 1;
    const std::size_t probenBytes = max < 256 ? 1 : 2;
    // Raw data must be there in full before the image is allocated.
    if (typ == 4 && static_cast<std::uint64_t>((w + 7) / 8 * h) > b.size() - p) throw UngueltigeDaten(kurz);
    // The loop reads raw samples without bounds checks and rests on this test and the one for P4.
    if ((typ == 5 || typ == 6) && static_cast<std::uint64_t>(w * h * proben) * probenBytes > b.size() - p)
        throw UngueltigeDaten(kurz);
    // Each plain sample takes at least one character, so this is only a lower bound; the readers
    // still check for the end themselves.
    if (typ <= 3 && static_cast<std::uint64_t>(w * h * proben) > b.size() - p) throw UngueltigeDaten("Netpbm: es wurde eine Zahl erwartet.");
    auto rgba = std::make_shared<Bytes>(static_cast<std::size_t>(w * h * 4));
    std::uint8_t* z = rgba->data();
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x, z += 4) {
            std::uint8_t s[3] = {0, 0, 0};
            if (typ == 1) {
                s[0] = ReadBit(b, p) == 0 ? 255 : 0;
            } else if (typ == 4) {
                // Rows begin on a byte boundary, and p itself stays put. For x = 10 the bit is in
                // byte 1 of the row, shifted by 7 - 2 = 5; a set bit is black.
                const std::uint8_t byte = b[p + static_cast<std::size_t>((w + 7) / 8 * y + x / 8)];
                s[0] = ((byte >> (7 - x % 8)) & 1) ? 0 : 255;
            } else {
                for (int k = 0; k < proben; ++k) {
                    std::int64_t v;
                    if (typ <= 3) {
                        v = ReadNumber(b, p);
                    } else if (probenBytes == 1) {
                        v = b[p++];
                    } else {
                        v = (b[p] << 8) | b[p + 1];
                        p += 2;
                    }
                    s[k] = Scale(v, max);
                }
            }
            if (proben == 1) s[1] = s[2] = s[0];
            z[0] = s[0], z[1] = s[1], z[2] = s[2], z[3] = 255;
        }
    return RgbaImage(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), std::move(rgba));
}

}  // namespace orvane::bilder
