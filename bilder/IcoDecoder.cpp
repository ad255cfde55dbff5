/*
 * Walks the directory of an ICO or CUR file and decodes each entry as a PNG or as a bitmap without
 * a file header. DecodeDib builds the missing header so that BmpDecoder can read the colours, then
 * applies the AND mask itself. Entries that fail are left out, and an exception follows only if
 * none remains or the directory is unusable.
 */
#include "bilder/IcoDecoder.h"

#include <cstring>
#include <string>

#include "bilder/BmpDecoder.h"
#include "bilder/GroesstesBild.h"
#include "bilder/PngDecoder.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

RgbaImage DecodeDib(ByteSicht dib) {
    if (dib.size() < 40) throw UngueltigeDaten("ICO: der Bildkopf ist zu kurz.");
    const plattform::BigEndianLeser l(dib, "ICO: der Bildkopf ist zu kurz.");
    const std::int64_t breite = l.S32Le(4);
    // The stored height covers the colour rows and the mask rows together, so a 32-pixel icon
    // states 64.
    const std::int64_t hoehe = l.S32Le(8) / 2;
    const int bpp = l.U16Le(14);
    const std::uint32_t benutzt = l.U32Le(32);
    if (breite <= 0 || hoehe <= 0)
        throw UngueltigeDaten("ICO: unbrauchbare Masse " + std::to_string(breite) + "x" + std::to_string(hoehe) + ".");
    std::int64_t n = 0;
    // A colour count of 0 means the full palette: 256 entries at 8 bits.
    if (bpp <= 8) n = benutzt != 0 ? benutzt : (std::int64_t{1} << bpp);
    Bytes datei(dib.size() + 14, 0);
    datei[0] = 'B';
    datei[1] = 'M';
    const auto le32 = [&](std::size_t o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) datei[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    le32(2, static_cast<std::uint32_t>(datei.size()));
    // 14 bytes of file header, 40 of bitmap header and the palette: 1078 for 256 colours.
    le32(10, static_cast<std::uint32_t>(54 + 4 * n));
    std::memcpy(datei.data() + 14, dib.data(), dib.size());
    // Offset 22 is the height field behind the new file header; with the halved value BmpDecoder
    // sees only the colour rows.
    le32(22, static_cast<std::uint32_t>(hoehe));
    const RgbaImage bild = BmpDecoder::Decode(datei);

    const std::int64_t xorStride = ((breite * bpp + 31) / 32) * 4;
    const std::int64_t xorStart = 40 + 4 * n;
    bool maskeNutzen = bpp < 32;
    if (bpp == 32) {
        // A 32-bit entry whose alpha bytes are all 0 keeps its shape in the AND mask.
        maskeNutzen = l.Passt(xorStart, xorStride * hoehe);
        // One alpha byte other than 0 is enough to leave the mask unused.
        for (std::int64_t i = 0; maskeNutzen && i < breite * hoehe; ++i)
            maskeNutzen = dib[static_cast<std::size_t>(xorStart + i * 4 + 3)] == 0;
    }
    if (!maskeNutzen) return bild;
    // Mask rows hold one bit per pixel, padded to 4 bytes: 33 pixels take 8 bytes.
    const std::int64_t maskStride = ((breite + 31) / 32) * 4;
    const std::int64_t maskStart = xorStart + xorStride * hoehe;
    if (!l.Passt(maskStart, maskStride * hoehe)) return bild;
    auto rgba = std::make_shared<Bytes>(bild.Rgba());
    for (std::int64_t r = 0; r < hoehe; ++r) {
        // Mask rows run from the bottom up, and the leftmost pixel is the highest bit: x = 10 is
        // bit 5 of byte 1. A set bit makes the pixel transparent.
        const std::uint8_t* m = dib.data() + maskStart + (hoehe - 1 - r) * maskStride;
        for (std::int64_t x = 0; x < breite; ++x)
            if ((m[x / 8] >> (7 - x % 8)) & 1) (*rgba)[static_cast<std::size_t>((r * breite + x) * 4 + 3)] = 0;
    }
    return RgbaImage(bild.Width(), bild.Height(), std::move(rgba));
}

RgbaImage DecodeEntry(ByteSicht d) {
    if (d.size() >= 8 && d[0] == 0x89 && d[1] == 'P' && d[2] == 'N' && d[3] == 'G') return PngDecoder::Decode(d);
    return DecodeDib(d);
}

}  // namespace

std::vector<IconImage> IcoDecoder::DecodeAll(ByteSicht bytes) {
    const plattform::BigEndianLeser l(bytes, "Kein ICO/CUR: der Dateikopf passt nicht.");
    if (bytes.size() < 6 || l.U16Le(0) != 0 || (l.U16Le(2) != 1 && l.U16Le(2) != 2))
        throw UngueltigeDaten("Kein ICO/CUR: der Dateikopf passt nicht.");
    const bool zeiger = l.U16Le(2) == 2;
    const std::int64_t anzahl = l.U16Le(4);
    if (anzahl == 0 || static_cast<std::int64_t>(bytes.size()) < 6 + 16 * anzahl)
        throw UngueltigeDaten("ICO: unbrauchbare Anzahl Bilder.");
    std::vector<IconImage> bilder;
    for (std::int64_t i = 0; i < anzahl; ++i) {
        const std::int64_t e = 6 + 16 * i;
        // Read as signed, so values from 2^31 upwards turn negative and the entry is skipped.
        const std::int64_t groesse = l.S32Le(e + 8), offset = l.S32Le(e + 12);
        if (offset < 0 || groesse <= 0 || !l.Passt(offset, groesse)) continue;
        try {
            auto bild = std::make_shared<const RgbaImage>(DecodeEntry(l.Bytes(offset, groesse)));
            // Only cursors keep a hotspot in these two fields; icons use them for other data.
            bilder.push_back({std::move(bild), zeiger ? l.U16Le(e + 4) : 0, zeiger ? l.U16Le(e + 6) : 0});
        } catch (const UngueltigeDaten&) {
        } catch (const plattform::NichtUnterstuetzt&) {
        }
    }
    if (bilder.empty()) throw UngueltigeDaten("ICO: kein brauchbares Bild enthalten.");
    return bilder;
}

RgbaImage IcoDecoder::Decode(ByteSicht bytes) {
    return GroesstesBild(DecodeAll(bytes));
}

}  // namespace orvane::bilder
