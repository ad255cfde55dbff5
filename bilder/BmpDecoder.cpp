/*
 * Decodes a bitmap into RGBA rows, top row first. Decode reads the headers, settles channel masks,
 * palette and the start of the pixel data, and then runs one loop over all pixel formats.
 * Run-length data is first unpacked into the same padded row layout that uncompressed files have,
 * so that loop need not tell the two apart. Size and format checks come before any buffer is
 * allocated, and the later index arithmetic relies on them.
 */
#include "bilder/BmpDecoder.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "bilder/Pixeldeckel.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

// Shifts the masked bits down to bit 0. Eight or more bits keep their top eight; fewer are scaled
// with rounding, so that full intensity becomes 255. With mask 0x03E0 and value 0x0200 the five
// bits are 16, and (15 + 16 × 255) / 31 gives 132.
std::uint8_t BmpDecoder::ChannelMasks::Extract(std::uint32_t value, std::uint32_t mask) noexcept {
    if (mask == 0) return 0;
    const std::uint32_t v = (value & mask) >> std::countr_zero(mask);
    const int n = std::popcount(mask);
    if (n >= 8) return static_cast<std::uint8_t>((v >> (n - 8)) & 255);
    const std::uint32_t hoechst = (1u << n) - 1;
    return static_cast<std::uint8_t>((hoechst / 2 + v * 255) / hoechst);
}

namespace {

// Expands RLE8 (vier = false) or RLE4 data into stride × height bytes of packed indices.
Bytes UnpackRle(ByteSicht d, std::size_t pos, std::int64_t breite, std::int64_t hoehe, std::int64_t stride, bool vier) {
    // Starts at zero, so pixels that the data skips or does not reach keep palette index 0.
    Bytes aus(static_cast<std::size_t>(stride * hoehe), 0);
    std::int64_t x = 0, y = 0;
    // Writes one index at the current position and moves right. Positions outside the image are
    // dropped but still counted, so an overlong run does not spill into the next row; only the
    // codes below change `y`.
    auto Setze = [&](int wert) {
        if (x >= 0 && x < breite && y >= 0 && y < hoehe) {
            std::uint8_t& z = aus[static_cast<std::size_t>(y * stride + (vier ? x / 2 : x))];
            if (!vier) z = static_cast<std::uint8_t>(wert);
            else if (x % 2 == 0) z = static_cast<std::uint8_t>((z & 0x0F) | (wert << 4));
            else z = static_cast<std::uint8_t>((z & 0xF0) | wert);
        }
        ++x;
    };
    // `pos` can end up one past the data when a padding byte is absent, so it is compared before
    // the subtraction, which would otherwise wrap.
    while (pos <= d.size() && d.size() - pos >= 2 && y < hoehe) {
        const int n = d[pos], b = d[pos + 1];
        pos += 2;
        if (n > 0) {
            // In RLE4 a run alternates between the two nibbles: count 5 with byte 0x12 gives 1, 2,
            // 1, 2, 1.
            for (int i = 0; i < n; ++i) Setze(vier ? ((i % 2 == 0) ? b >> 4 : b & 15) : b);
        } else if (b == 0) {
            x = 0;
            ++y;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            // Moves right and down by two unsigned bytes, so never backwards.
            if (d.size() - pos < 2) break;
            x += d[pos];
            y += d[pos + 1];
            pos += 2;
        } else {
            // Literal indices, padded to an even number of bytes: in RLE4 five of them take 3
            // bytes and one of padding.
            const std::size_t bytes = vier ? static_cast<std::size_t>((b + 1) / 2) : static_cast<std::size_t>(b);
            if (d.size() - pos < bytes) break;
            for (int i = 0; i < b; ++i) Setze(vier ? ((i % 2 == 0) ? d[pos + i / 2] >> 4 : d[pos + i / 2] & 15) : d[pos + i]);
            pos += bytes + (bytes % 2);
        }
    }
    return aus;
}

}  // namespace

RgbaImage BmpDecoder::Decode(ByteSicht bytes) {
    if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        throw UngueltigeDaten("Kein BMP: die Datei beginnt nicht mit 'BM' oder ist zu kurz.");
    const plattform::BigEndianLeser l(bytes, "BMP: die Datei ist abgeschnitten.");
    const std::int64_t laenge = static_cast<std::int64_t>(bytes.size());
    const std::uint32_t h = l.U32Le(14);
    // The header size decides where masks and palette begin, so it must lie within the file.
    if (h < 12 || h > 1024 || h > bytes.size() - 14)
        throw UngueltigeDaten("BMP: unbrauchbare Kopfgroesse " + std::to_string(h) + ".");
    const bool kern = h == 12;
    std::int64_t breite, hoehe;
    int bpp;
    std::uint32_t kompression = 0, benutzt = 0;
    if (kern) {
        breite = l.U16Le(18);
        hoehe = l.U16Le(20);
        bpp = l.U16Le(24);
    } else {
        breite = l.S32Le(18);
        hoehe = l.S32Le(22);
        bpp = l.U16Le(28);
        kompression = l.U32Le(30);
        // The count of used colours fills bytes 32 to 35 of the info header, so shorter headers do
        // not have it.
        if (h >= 36) benutzt = l.U32Le(46);
    }
    // The positive counterpart, 2147483648, does not fit an int32 height.
    if (hoehe == INT32_MIN) throw UngueltigeDaten("BMP: unbrauchbare Hoehe.");
    const bool vonOben = hoehe < 0;
    if (vonOben) hoehe = -hoehe;
    if (breite <= 0 || hoehe <= 0)
        throw UngueltigeDaten("BMP: unbrauchbare Masse " + std::to_string(breite) + "x" + std::to_string(hoehe) + ".");
    if (UeberDeckel(breite, hoehe))
        throw UngueltigeDaten("BMP: " + std::to_string(breite) + "x" + std::to_string(hoehe) +
                              " ueberschreitet den Pixel-Deckel.");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        throw NichtUnterstuetzt("BMP mit " + std::to_string(bpp) + " Bit je Bildpunkt wird nicht unterstuetzt.");
    if (kompression == 4 || kompression == 5)
        throw NichtUnterstuetzt("BMP mit eingebettetem JPEG/PNG wird nicht unterstuetzt.");
    if (kompression >= 6)
        throw NichtUnterstuetzt("BMP-Kompression " + std::to_string(kompression) + " wird nicht unterstuetzt.");

    ChannelMasks m;
    // A 40-byte header is followed by the three masks, at offset 54; headers of 52 bytes and more
    // hold them inside, at that same offset. If the file is too short for them, the default masks
    // below apply. An alpha mask is read only from headers of at least 56 bytes.
    if (kompression == 3 && h >= 40 && laenge >= std::int64_t{h} + 26) {
        const std::int64_t o = h < 52 ? 14 + std::int64_t{h} : 54;
        m.Red = l.U32Le(o);
        m.Green = l.U32Le(o + 4);
        m.Blue = l.U32Le(o + 8);
        if (h >= 56 && l.Passt(66, 4)) m.Alpha = l.U32Le(66);
    } else if (bpp == 16) {
        m = {0x7C00, 0x03E0, 0x001F, 0};
    } else {
        m = {0x00FF0000, 0x0000FF00, 0x000000FF, bpp == 32 ? 0xFF000000u : 0u};
    }

    const int eintragsBytes = kern ? 3 : 4;
    std::vector<std::uint8_t> palette;
    if (bpp <= 8) {
        const std::uint32_t voll = 1u << bpp;
        // Sized for every index the bit depth can express and filled with opaque black, so a pixel
        // may name a colour the file does not define without reading past the table.
        palette.assign(std::size_t{voll} * 4, 0);
        for (std::size_t i = 0; i < voll; ++i) palette[i * 4 + 3] = 255;
        const std::uint32_t anzahl = benutzt == 0 || benutzt > voll ? voll : benutzt;
        for (std::uint32_t i = 0; i < anzahl; ++i) {
            const std::int64_t e = 14 + std::int64_t{h} + std::int64_t{i} * eintragsBytes;
            // A palette cut off by the end of the file leaves the remaining entries black.
            if (e + 2 >= laenge) break;
            palette[i * 4] = bytes[static_cast<std::size_t>(e + 2)];
            palette[i * 4 + 1] = bytes[static_cast<std::size_t>(e + 1)];
            palette[i * 4 + 2] = bytes[static_cast<std::size_t>(e)];
        }
    }
    const std::int64_t kopfOffset = l.U32Le(10);
    std::int64_t offset;
    // The stored offset is used only if it points behind the header and into the file. Otherwise
    // the pixels are taken to follow a full palette: with 8 bits and a 40-byte header at 14 + 40 +
    // 1024 = 1078.
    if (kopfOffset >= 14 + std::int64_t{h} && kopfOffset < laenge) offset = kopfOffset;
    else offset = 14 + std::int64_t{h} + (bpp <= 8 ? (std::int64_t{1} << bpp) * eintragsBytes : 0);

    // Rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes and take 16.
    const std::int64_t stride = ((breite * bpp + 31) / 32) * 4;
    // Declared out here because `zeilen` may point into it until the pixel loop is done.
    Bytes entpackt;
    const std::uint8_t* zeilen = nullptr;
    if (kompression == 1 || kompression == 2) {
        const int noetig = kompression == 1 ? 8 : 4;
        if (bpp != noetig)
            throw UngueltigeDaten("BMP: Kompression " + std::to_string(kompression) + " passt nicht zu " +
                                  std::to_string(bpp) + " Bit je Bildpunkt.");
        if (offset > laenge) throw UngueltigeDaten("BMP: die Pixeldaten liegen ausserhalb der Datei.");
        entpackt = UnpackRle(bytes, static_cast<std::size_t>(offset), breite, hoehe, stride, kompression == 2);
        zeilen = entpackt.data();
    } else {
        if (offset > laenge || stride * hoehe > laenge - offset)
            throw UngueltigeDaten("BMP: die Pixeldaten sind kuerzer als der Bildkopf angibt.");
        zeilen = bytes.data() + offset;
    }

    auto rgba = std::make_shared<Bytes>(static_cast<std::size_t>(breite * hoehe * 4));
    // Becomes true at the first pixel whose alpha is not 0; it is consulted after the loop for
    // uncompressed 32-bit images only.
    bool alphaGelesen = false;
    for (std::int64_t i = 0; i < hoehe; ++i) {
        const std::uint8_t* q = zeilen + i * stride;
        // Bottom-up files are flipped here: of three rows, the first one stored becomes row 2.
        std::uint8_t* z = rgba->data() + (vonOben ? i : hoehe - 1 - i) * breite * 4;
        for (std::int64_t x = 0; x < breite; ++x, z += 4) {
            if (bpp <= 8) {
                int k;
                if (bpp == 8) k = q[x];
                else if (bpp == 4) k = (x % 2 == 0) ? q[x / 2] >> 4 : q[x / 2] & 15;
                else k = (q[x / 8] >> (7 - x % 8)) & 1;
                std::memcpy(z, palette.data() + k * 4, 4);
            } else if (bpp == 24) {
                z[0] = q[x * 3 + 2], z[1] = q[x * 3 + 1], z[2] = q[x * 3], z[3] = 255;
            } else {
                const std::uint32_t v = bpp == 16 ? std::uint32_t{q[x * 2]} | (std::uint32_t{q[x * 2 + 1]} << 8)
                                                  : std::uint32_t{q[x * 4]} | (std::uint32_t{q[x * 4 + 1]} << 8) |
                                                        (std::uint32_t{q[x * 4 + 2]} << 16) |
                                                        (std::uint32_t{q[x * 4 + 3]} << 24);
                z[0] = ChannelMasks::Extract(v, m.Red);
                z[1] = ChannelMasks::Extract(v, m.Green);
                z[2] = ChannelMasks::Extract(v, m.Blue);
                z[3] = m.Alpha == 0 ? 255 : ChannelMasks::Extract(v, m.Alpha);
                alphaGelesen = alphaGelesen || (m.Alpha != 0 && z[3] != 0);
            }
        }
    }
    // 32-bit BI_RGB files mostly leave the fourth byte as padding: when it is 0 everywhere the
    // image is opaque, not invisible.
    if (bpp == 32 && kompression == 0 && !alphaGelesen)
        for (std::size_t i = 3; i < rgba->size(); i += 4) (*rgba)[i] = 255;
    return RgbaImage(static_cast<std::int32_t>(breite), static_cast<std::int32_t>(hoehe), std::move(rgba));
}

}  // namespace orvane::bilder
