/*
 * Decodes the flattened image of a PSD or PSB file and steps over the layer data. Decode checks
 * the fixed header, walks three length-prefixed sections, of which it keeps only the first as a
 * colour table, and then reads the image data that follows them. Whatever the compression, the
 * result is the same layout in ebenen: up to four planes, one after another, with rows of
 * zeilenBytes. The final loop combines these planes into RGBA according to the colour mode.
 */
#include "bilder/PsdDecoder.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bilder/Pixeldeckel.h"
#include "plattform/Archiv.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

namespace {

// PackBits into one row; the rest of the row stays 0.
void UnpackBits(ByteSicht ein, std::uint8_t* aus, std::size_t laenge) {
    std::size_t i = 0, o = 0;
    while (i < ein.size() && o < laenge) {
        // The control byte is signed: n from 0 to 127 copies n + 1 literal bytes, -1 to -127
        // repeats the next byte 1 - n times, and -128 does nothing. So 02 0A 0B 0C FE 07 unpacks
        // to 0A 0B 0C 07 07 07. Both ends are tested at each step, so a truncated or overlong row
        // just stops.
        const int n = static_cast<std::int8_t>(ein[i++]);
        if (n >= 0) {
            for (int k = 0; k <= n && i < ein.size() && o < laenge; ++k) aus[o++] = ein[i++];
        } else if (n != -128) {
            if (i >= ein.size()) break;
            const std::uint8_t b = ein[i++];
            for (int k = 0; k < 1 - n && o < laenge; ++k) aus[o++] = b;
        }
    }
}

}  // namespace

RgbaImage PsdDecoder::Decode(ByteSicht b) {
    // The 26 bytes cover the fixed header, whose last field is the mode at offset 24.
    if (b.size() < 26 || std::memcmp(b.data(), "8BPS", 4) != 0) throw UngueltigeDaten("Kein PSD: die Signatur '8BPS' fehlt.");
    const plattform::BigEndianLeser l(b, "PSD: ein Abschnitt fehlt.");
    const int version = l.U16(4);
    if (version != 1 && version != 2)
        throw UngueltigeDaten("PSD-Version " + std::to_string(version) + " wird nicht unterstuetzt.");
    // The height is stored before the width. Both are read signed, so values from 2^31 upwards
    // turn negative and are refused below.
    const std::int64_t kanaele = l.U16(12), h = l.S32(14), w = l.S32(18);
    const int tiefe = l.U16(22), modus = l.U16(24);
    if (w <= 0 || h <= 0 || kanaele == 0)
        throw UngueltigeDaten("PSD: unbrauchbare Angaben " + std::to_string(w) + "x" + std::to_string(h) + ", " +
                              std::to_string(kanaele) + " Kanaele.");
    if (UeberDeckel(w, h))
        throw UngueltigeDaten("PSD: " + std::to_string(w) + "x" + std::to_string(h) + " ueberschreitet den Pixel-Deckel.");
    if (tiefe != 1 && tiefe != 8 && tiefe != 16)
        throw NichtUnterstuetzt("PSD mit " + std::to_string(tiefe) + " Bit je Kanal wird nicht unterstuetzt.");

    // Version 2 (PSB) widens two fields: the length of the layer and mask section to 8 bytes and
    // the byte count of each PackBits row to 4.
    const bool psb = version == 2;
    std::size_t p = 26;
    ByteSicht farbdaten;
    // p never exceeds b.size(), because each length is checked against the remainder before p
    // advances; the unsigned subtractions depend on that.
    for (int abschnitt = 0; abschnitt < 3; ++abschnitt) {
        const std::size_t laengenfeld = psb && abschnitt == 2 ? 8 : 4;
        if (b.size() - p < laengenfeld) throw UngueltigeDaten("PSD: ein Abschnitt fehlt.");
        const auto pos = static_cast<std::int64_t>(p);
        std::int64_t n = l.S32(pos);
        if (laengenfeld == 8) {
            const std::uint64_t lang = std::uint64_t{l.U32(pos)} << 32 | l.U32(pos + 4);
            // A length beyond the signed range becomes -1, so the check below refuses it just like
            // a 4-byte length with its top bit set.
            n = lang > static_cast<std::uint64_t>(INT64_MAX) ? -1 : static_cast<std::int64_t>(lang);
        }
        p += laengenfeld;
        if (n < 0 || static_cast<std::uint64_t>(n) > b.size() - p)
            throw UngueltigeDaten("PSD: ein Abschnitt reicht ueber das Dateiende hinaus.");
        if (abschnitt == 0) farbdaten = b.subspan(p, static_cast<std::size_t>(n));
        p += static_cast<std::size_t>(n);
    }
    if (b.size() - p < 2) throw UngueltigeDaten("PSD: der Bilddaten-Abschnitt fehlt.");
    const int kompression = l.U16(static_cast<std::int64_t>(p));
    p += 2;

    // Only 1-bit rows need padding: a width of 10 takes 2 bytes at depth 1, 10 at depth 8 and 20
    // at depth 16.
    const std::int64_t zeilenBytes = tiefe == 1 ? (w + 7) / 8 : tiefe == 8 ? w : 2 * w;
    // Counts the rows of all channels, since the planes are stored one after another. At most
    // 65535 channels times the pixel limit times 2 bytes is about 8.4e12, which fits easily in 64
    // bits.
    const std::int64_t zeilen = kanaele * h;
    // The fewest bytes the stated size could need, so that a tiny file claiming a huge image fails
    // before the planes are allocated. PackBits yields at most 128 bytes from 2, so a row of 300
    // bytes needs at least 6 plus its count; deflate yields at most 1032 from one. An unknown
    // compression leaves 0 and is refused further down.
    std::int64_t mindestens = 0;
    const std::int64_t zaehlerBytes = psb ? 4 : 2;
    if (kompression == 0) mindestens = zeilen * zeilenBytes;
    else if (kompression == 1) mindestens = zeilen * zaehlerBytes + ((zeilenBytes + 127) / 128) * 2 * zeilen;
    else if (kompression == 2 || kompression == 3) mindestens = (zeilen * zeilenBytes + 1031) / 1032;
    const std::int64_t vorhanden = static_cast<std::int64_t>(b.size() - p);
    if (vorhanden < mindestens)
        throw UngueltigeDaten("PSD: die angegebenen Masse " + std::to_string(w) + "x" + std::to_string(h) + " mit " +
                              std::to_string(kanaele) + " Kanaelen brauchen selbst im guenstigsten Fall " +
                              std::to_string(mindestens) + " Byte Bilddaten, vorhanden sind " +
                              std::to_string(vorhanden) + ".");
    if (kompression > 3)
        throw NichtUnterstuetzt("PSD-Kompression " + std::to_string(kompression) + " wird nicht unterstuetzt.");
    if (kompression == 3 && tiefe == 1)
        throw NichtUnterstuetzt("PSD mit Kompression 3 und 1 Bit je Kanal wird nicht unterstuetzt.");

    // Only the planes the composition reads are kept.
    const std::int64_t genutzt = std::min<std::int64_t>(kanaele, 4);
    const std::size_t ebene = static_cast<std::size_t>(zeilenBytes * h);
    Bytes ebenen(ebene * static_cast<std::size_t>(genutzt), 0);
    if (kompression == 0) {
        // The used planes come first in the file, so one copy takes them all; the minimum size
        // check has shown that the bytes are there.
        std::memcpy(ebenen.data(), b.data() + p, ebenen.size());
    } else if (kompression == 1) {
        // The byte counts of all rows, unused channels included, stand in one table ahead of the
        // row data.
        std::size_t daten = p + static_cast<std::size_t>(zeilen * zaehlerBytes);
        for (std::int64_t r = 0; r < zeilen; ++r) {
            const auto zaehler = static_cast<std::int64_t>(p) + r * zaehlerBytes;
            const std::size_t n = psb ? l.U32(zaehler) : l.U16(zaehler);
            // daten stays within the file because each count is checked before it is added. Rows
            // of unused channels are checked too, but not unpacked.
            if (n > b.size() - daten) throw UngueltigeDaten("PSD: eine kodierte Zeile liegt ausserhalb der Datei.");
            if (r < genutzt * h)
                UnpackBits(b.subspan(daten, n), ebenen.data() + r * zeilenBytes, static_cast<std::size_t>(zeilenBytes));
            daten += n;
        }
    } else {
        try {
            plattform::Zlib::Entpacke(b.subspan(p), ebenen);
        } catch (const UngueltigeDaten&) {
            throw UngueltigeDaten("PSD: der ZIP-komprimierte Kanal ist unbrauchbar.");
        }
        if (kompression == 3) {
            // Deflate with prediction: every row holds differences to its left neighbour.
            for (std::int64_t r = 0; r < genutzt * h; ++r) {
                std::uint8_t* z = ebenen.data() + r * zeilenBytes;
                if (tiefe == 8) {
                    // Runs left to right on restored values, modulo 256: 10, 5, 250 becomes 10,
                    // 15, 9. The first sample of a row is stored as it is.
                    for (std::int64_t x = 1; x < w; ++x) z[x] = static_cast<std::uint8_t>(z[x] + z[x - 1]);
                } else {
                    for (std::int64_t x = 1; x < w; ++x) {
                        // The two bytes are joined before adding so that a carry reaches the high
                        // byte: 0x00FF plus a difference of 1 gives 0x0100. Depth 1 was refused
                        // earlier for this compression, so only 16 bits arrive here.
                        const int v = ((z[2 * x] << 8) | z[2 * x + 1]) + ((z[2 * x - 2] << 8) | z[2 * x - 1]);
                        z[2 * x] = static_cast<std::uint8_t>(v >> 8);
                        z[2 * x + 1] = static_cast<std::uint8_t>(v);
                    }
                }
            }
        }
    }

    // Gives the sample of plane k at pixel i as 8 bits; 16-bit samples keep their high byte. At
    // depth 1 the row padding forces a split into row and column: with w = 10, pixel 13 is row 1,
    // column 3, so byte 2 shifted by 4. A set bit is black.
    auto probe = [&](std::int64_t k, std::int64_t i) -> std::uint8_t {
        const std::uint8_t* e = ebenen.data() + k * ebene;
        if (tiefe == 8) return e[i];
        if (tiefe == 16) return e[2 * i];
        const std::int64_t y = i / w, x = i % w;
        return ((e[y * zeilenBytes + x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
    };
    const std::int64_t pixel = w * h;
    auto rgba = std::make_shared<Bytes>(static_cast<std::size_t>(pixel * 4));
    std::uint8_t* z = rgba->data();
    for (std::int64_t i = 0; i < pixel; ++i, z += 4) {
        z[3] = 255;
        // The table holds 256 reds, then 256 greens, then 256 blues. An index is at most 255, so
        // 768 bytes cover all three reads.
        if (modus == 2 && farbdaten.size() >= 768) {
            const std::size_t k = probe(0, i);
            z[0] = farbdaten[k], z[1] = farbdaten[k + 256], z[2] = farbdaten[k + 512];
        } else if (modus == 3 && kanaele >= 3) {
            z[0] = probe(0, i), z[1] = probe(1, i), z[2] = probe(2, i);
            if (kanaele >= 4) z[3] = probe(3, i);
        } else if (modus == 4 && kanaele >= 4) {
            // The planes hold 255 where there is no ink, so multiplying by the fourth plane
            // darkens the colour: 200 with k = 128 gives 200 * 128 / 255 = 100.
            const int k = probe(3, i);
            z[0] = static_cast<std::uint8_t>(probe(0, i) * k / 255);
            z[1] = static_cast<std::uint8_t>(probe(1, i) * k / 255);
            z[2] = static_cast<std::uint8_t>(probe(2, i) * k / 255);
        } else {
            // Also catches indexed images with a short table and colour modes with too few
            // channels. Plane 0 always exists, since zero channels were refused.
            z[0] = z[1] = z[2] = probe(0, i);
        }
    }
    return RgbaImage(static_cast<std::int32_t>(w), static_cast<std::int32_t>(h), std::move(rgba));
}

}  // namespace orvane::bilder
