/*
 * Decodes in three stages: the header is checked, a colour map, if present, is expanded to RGBA,
 * and the pixels are then read one by one into the output. The read position p runs through the
 * map and the pixel data, so the stages must stay in file order. Raw and run-length data share the
 * same two lambdas, one placing a pixel and one reading it.
 */
#include "bilder/TgaDecoder.h"

#include <cstring>
#include <string>
#include <vector>

#include "bilder/Pixeldeckel.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

// 5-5-5 colour of pixels and colour-map entries alike; alpha from bit 15 at 16 bits.
void Fuenf(std::uint32_t v, int tiefe, std::uint8_t* z) {
    // Scales 0..31 to 0..255, rounding down: 31 gives 255 and 16 gives 131.
    z[0] = static_cast<std::uint8_t>(((v >> 10) & 31) * 255 / 31);
    z[1] = static_cast<std::uint8_t>(((v >> 5) & 31) * 255 / 31);
    z[2] = static_cast<std::uint8_t>((v & 31) * 255 / 31);
    z[3] = tiefe == 15 ? 255 : ((v & 0x8000) ? 255 : 0);
}

// Writes one RGBA pixel to z from colour bytes stored blue first. The caller must have checked
// that d holds the pixel's bytes. The default case is 32 bits, as Decode lets no other depth
// through.
void ReadPixel(const std::uint8_t* d, int tiefe, int art, const std::vector<std::uint8_t>& karte, std::uint8_t* z) {
    switch (tiefe) {
        case 8:
            if (art == 1) {
                const std::size_t k = d[0];
                // An index beyond the map, or any index when there is no map, gives opaque black.
                if (k * 4 < karte.size()) std::memcpy(z, karte.data() + k * 4, 4);
                else z[0] = z[1] = z[2] = 0, z[3] = 255;
            } else {
                z[0] = z[1] = z[2] = d[0], z[3] = 255;
            }
            break;
        case 15:
        case 16: Fuenf(d[0] | (d[1] << 8), tiefe, z); break;
        case 24: z[0] = d[2], z[1] = d[1], z[2] = d[0], z[3] = 255; break;
        default: z[0] = d[2], z[1] = d[1], z[2] = d[0], z[3] = d[3]; break;
    }
}

}  // namespace

RgbaImage TgaDecoder::Decode(ByteSicht b) {
    if (b.size() < 18) throw UngueltigeDaten("Kein TGA: die Datei ist kuerzer als der Kopf.");
    const plattform::BigEndianLeser l(b, "TGA: die Bilddaten sind zu kurz.");
    const std::int64_t w = l.U16Le(12), h = l.U16Le(14);
    // The low three bits give the kind regardless of compression: types 2 and 10 both give 2.
    const int typ = b[2], art = typ & 7, tiefe = b[16], beschreibung = b[17];
    if (w == 0 || h == 0)
        throw UngueltigeDaten("TGA: unbrauchbare Masse " + std::to_string(w) + "x" + std::to_string(h) + ".");
    if (UeberDeckel(w, h))
        throw UngueltigeDaten("TGA: " + std::to_string(w) + "x" + std::to_string(h) + " ueberschreitet den Pixel-Deckel.");
    if (art < 1 || art > 3) throw UngueltigeDaten("TGA-Bildtyp " + std::to_string(typ) + " wird nicht unterstuetzt.");
    if (tiefe != 8 && tiefe != 15 && tiefe != 16 && tiefe != 24 && tiefe != 32)
        throw plattform::NichtUnterstuetzt("TGA mit " + std::to_string(tiefe) + " Bit je Bildpunkt wird nicht unterstuetzt.");
    const bool rle = typ == 9 || typ == 10 || typ == 11;
    std::size_t p = 18 + std::size_t{b[0]};

    std::vector<std::uint8_t> karte;
    if (b[1] == 1) {
        const std::size_t erster = l.U16Le(3), anzahl = l.U16Le(5);
        const int eintragsBits = b[7];
        const std::size_t eb = static_cast<std::size_t>((eintragsBits + 7) / 8);
        // Slots before the first entry are kept, so a pixel's index addresses the table directly.
        // With first entry 16 and 240 entries the table has 256 slots, and the first one read goes
        // to slot 16.
        karte.assign((erster + anzahl) * 4, 0);
        for (std::size_t i = 0; i < anzahl; ++i) {
            const std::size_t q = p + i * eb;
            if (eb == 0 || q > b.size() || b.size() - q < eb) break;
            std::uint8_t* z = karte.data() + (erster + i) * 4;
            const std::uint8_t* d = b.data() + q;
            if (eintragsBits == 15 || eintragsBits == 16) Fuenf(d[0] | (d[1] << 8), eintragsBits, z);
            else if (eb <= 2) z[0] = z[1] = z[2] = d[0], z[3] = 255;
            else z[0] = d[2], z[1] = d[1], z[2] = d[0], z[3] = eb == 4 ? d[3] : 255;
        }
        // Advances by the declared size even if the loop stopped early, so a map cut off by the
        // end of the file puts p past the end and is refused below.
        p += anzahl * eb;
    }

    const std::size_t pb = static_cast<std::size_t>((tiefe + 7) / 8);
    const std::int64_t gesamt = w * h;
    const char* kurz = "TGA: die Bilddaten sind zu kurz.";
    // Every pixel needs at least one byte of a packet (RLE) or all its bytes (raw).
    const std::uint64_t mindestens = rle ? static_cast<std::uint64_t>(gesamt) / 128 : static_cast<std::uint64_t>(gesamt) * pb;
    // Tested before the output is allocated, so a short file with large dimensions fails first. A
    // packet covers at most 128 pixels, so 1000 run-length pixels need at least 7 bytes by this
    // lower bound; the exact checks follow during reading.
    if (p > b.size() || mindestens > b.size() - p) throw UngueltigeDaten(kurz);
    auto rgba = std::make_shared<Bytes>(static_cast<std::size_t>(gesamt * 4));
    const bool vonOben = beschreibung & 0x20;
    const bool vonRechts = beschreibung & 0x10;
    // Maps the pixel's number in file order to its place in a top-first image. In a 4x3 image
    // stored bottom up, pixel 0 goes to row 2, byte offset 32; if also stored right to left, to
    // offset 44.
    auto ziel = [&](std::int64_t i) {
        const std::int64_t zeile = i / w, spalte = i % w;
        const std::int64_t y = vonOben ? zeile : h - 1 - zeile;
        const std::int64_t x = vonRechts ? w - 1 - spalte : spalte;
        return rgba->data() + (y * w + x) * 4;
    };
    auto pixel = [&](std::int64_t i) {
        if (p > b.size() || b.size() - p < pb) throw UngueltigeDaten(kurz);
        ReadPixel(b.data() + p, tiefe, art, karte, ziel(i));
        p += pb;
    };
    std::int64_t i = 0;
    while (i < gesamt) {
        if (!rle) {
            pixel(i++);
            continue;
        }
        if (p >= b.size()) throw UngueltigeDaten(kurz);
        const int kopf = b[p++];
        // The low seven bits hold the count less one, so 0x83 repeats one pixel 4 times. The count
        // is cut to the pixels left; a packet may run across row ends.
        const std::int64_t n = std::min<std::int64_t>((kopf & 0x7F) + 1, gesamt - i);
        if (kopf & 0x80) {
            std::uint8_t* erstes = ziel(i);
            pixel(i++);
            // Copies the finished RGBA value, asking for each target anew because rows and columns
            // may run backwards.
            for (std::int64_t k = 1; k < n; ++k) std::memcpy(ziel(i++), erstes, 4);
        } else {
            for (std::int64_t k = 0; k < n; ++k) pixel(i++);
        }
    }
    return RgbaImage(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), std::move(rgba));
}

}  // namespace orvane::bilder
