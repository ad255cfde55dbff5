/*
 * Turns a PNG byte stream into 8-bit RGBA in three stages. ReadChunks walks the chunk list once
 * and gathers the header, the first palette, the first transparency chunk and the joined IDAT data
 * into a PngChunks. Entfalte inflates that data, undoes the row filters and lays the samples out
 * in image order, whether the rows came interlaced or not. Decode then derives an alpha mask from
 * the transparency chunk, expands the samples by colour type and writes the mask last. DecodeRaw
 * stops after the second stage and hands out the bare samples.
 */
#include "bilder/PngDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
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

constexpr std::uint8_t Signatur[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
// IdatBudget bounds the compressed bytes summed over the IDAT chunks. Speicherbudget bounds the
// inflated rows and, separately, the sample count, and can bite well below the pixel limit: at
// four channels it allows 134217728 / 4 = 33554432 pixels.
constexpr std::int64_t IdatBudget = 67'108'864;
constexpr std::int64_t Speicherbudget = 134'217'728;

// Adam7 geometry, indexed by pass: first column, first row, column step and row step. Pass index 1
// covers columns 4, 12, 20 and so on in rows 0, 8, 16. The four tables must stay in step with each
// other.
constexpr int XStart[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int YStart[7] = {0, 0, 4, 0, 2, 0, 1};
constexpr int XSchritt[7] = {8, 8, 4, 4, 2, 2, 1};
constexpr int YSchritt[7] = {8, 8, 8, 4, 4, 2, 2};

// Reads four bytes at p unchecked, so the caller must know they are there; the loop in ReadChunks
// guarantees eight bytes from the chunk start.
bool Typ(ByteSicht b, std::size_t p, const char* name) { return std::memcmp(b.data() + p, name, 4) == 0; }

// An unknown colour type counts as invalid data, a known type with a depth outside its list as
// unsupported. The rest of the decoder relies on this: depths below 8 occur only with types 0 and
// 3, which have one channel.
void ValidateColorTypeAndDepth(int typ, int tiefe) {
    if (typ == 1 || typ == 5 || typ >= 7 || typ < 0)
        throw UngueltigeDaten("Unbekannter PNG-Farbtyp " + std::to_string(typ) + ".");
    bool gut = false;
    switch (typ) {
        case 0: gut = tiefe == 1 || tiefe == 2 || tiefe == 4 || tiefe == 8 || tiefe == 16; break;
        case 3: gut = tiefe == 1 || tiefe == 2 || tiefe == 4 || tiefe == 8; break;
        default: gut = tiefe == 8 || tiefe == 16; break;
    }
    if (!gut)
        throw NichtUnterstuetzt("PNG mit Farbtyp " + std::to_string(typ) + " und " + std::to_string(tiefe) +
                                " Bit wird nicht unterstuetzt \u2014 diese Kombination ist im PNG-Standard nicht vorgesehen.");
}

// Runs in ReadChunks and again in Entfalte, because DecodeRaw accepts a PngChunks that its caller
// may have filled in itself.
void PruefeKopf(const PngChunks& c) {
    if (UeberDeckel(c.Width, c.Height))
        throw UngueltigeDaten("PNG ist zu gross: " + std::to_string(c.Width) + "x" + std::to_string(c.Height) +
                              " Pixel ueberschreitet die Grenze von 64000000 Pixeln.");
    ValidateColorTypeAndDepth(c.ColorType, c.BitDepth);
    // Palette entries are three bytes each. Later code divides the size by 3 and dereferences the
    // pointer without asking again.
    if (c.ColorType == 3 && (!c.Palette || c.Palette->size() < 3 || c.Palette->size() % 3 != 0))
        throw UngueltigeDaten("Indexed-PNG mit fehlender/ungueltiger PLTE.");
}

// One interlace pass, or the whole image with the default offsets and steps. zeilenBytes leaves
// out the filter byte that precedes each row in the stream.
struct Durchgang {
    std::int64_t breite = 0, hoehe = 0, zeilenBytes = 0;
    int x0 = 0, y0 = 0, dx = 1, dy = 1;
};

// Counts the columns or rows a pass hits, rounding up. With start 4 and step 8, a width of 5 gives
// (5 - 4 + 7) / 8 = 1 and a width of 4 gives 7 / 8 = 0.
std::int64_t PassSize(std::int64_t gesamt, int start, int schritt) {
    const std::int64_t n = (gesamt - start + schritt - 1) / schritt;
    return n < 0 ? 0 : n;
}

// Samples are packed from the most significant bit down. For depth 2 and i = 5 the bit offset is
// 10, so byte 1 is shifted right by 8 - 2 - 2 = 4 and masked with 3. Valid only for depths below
// 8.
int ReadSubByte(const std::uint8_t* zeile, std::int64_t i, int tiefe) {
    const std::int64_t bit = i * tiefe;
    const int schieb = 8 - tiefe - static_cast<int>(bit & 7);
    return (zeile[bit >> 3] >> schieb) & ((1 << tiefe) - 1);
}

// Brings a transparency key to the scale the samples have when Decode compares them. At depth 4 a
// key of 5 becomes 5 * 255 / 15 = 85, and key bits above the depth are dropped.
int ScaleKey(int schluessel, int tiefe) {
    if (tiefe == 8) return schluessel & 0xFF;
    if (tiefe == 16) return schluessel;  // compared against the full 16-bit sample
    const int hoechst = (1 << tiefe) - 1;
    return (schluessel & hoechst) * 255 / hoechst;
}

}  // namespace

bool PngDecoder::IsPng(ByteSicht bytes) noexcept {
    return bytes.size() > 7 && std::memcmp(bytes.data(), Signatur, 8) == 0;
}

std::uint8_t PngDecoder::Paeth(std::uint8_t a, std::uint8_t b, std::uint8_t c) noexcept {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;  // |b - c|
    const int pb = p > b ? p - b : b - p;  // |a - c|
    const int pc = p > c ? p - c : c - p;  // |a + b - 2c|
    // Ties go to a, then b, then c, and this order is part of the filter's definition. For a = 10,
    // b = 20, c = 12 the distances are 8, 2 and 6, so b wins. Entfalte repeats the same choice
    // inline, so the two must agree.
    if (pa <= pb && pa <= pc) return a;
    if (pb <= pc) return b;
    return c;
}

PngChunks PngDecoder::ReadChunks(ByteSicht bytes) {
    if (!IsPng(bytes)) throw UngueltigeDaten("Kein PNG (Signatur fehlt).");
    const plattform::BigEndianLeser l(bytes, "PNG-Chunk abgeschnitten.");
    PngChunks c;
    bool kopf = false;
    int kompression = 0, filter = 0, interlace = 0;
    std::vector<std::pair<std::size_t, std::size_t>> idat;
    std::int64_t idatSumme = 0;
    std::size_t p = 8;
    // p never passes the end, so the unsigned subtraction cannot wrap: the signature check covers
    // the first 8 bytes, and each chunk is proved to fit before p moves on. A stream that ends
    // without IEND simply leaves the loop.
    while (bytes.size() - p >= 8) {
        const std::uint32_t laenge = l.U32(static_cast<std::int64_t>(p));
        // The 12 extra bytes are the length, type and CRC fields. The sum is formed in 64 bits so
        // that it cannot wrap.
        if (laenge >= 0x80000000u || std::uint64_t{laenge} + 12 > bytes.size() - p) l.Wirf();
        const std::size_t d = p + 8;
        // A repeated IHDR overwrites the earlier one, whereas for PLTE and tRNS the first one
        // stays.
        if (Typ(bytes, p + 4, "IHDR")) {
            if (laenge < 13) throw UngueltigeDaten("IHDR zu kurz.");
            kopf = true;
            c.Width = l.S32(d);
            c.Height = l.S32(d + 4);
            c.BitDepth = bytes[d + 8];
            c.ColorType = bytes[d + 9];
            kompression = bytes[d + 10];
            filter = bytes[d + 11];
            interlace = bytes[d + 12];
        } else if (Typ(bytes, p + 4, "PLTE")) {
            if (!c.Palette) c.Palette = std::make_shared<const Bytes>(bytes.begin() + d, bytes.begin() + d + laenge);
        } else if (Typ(bytes, p + 4, "tRNS")) {
            if (!c.Transparency)
                c.Transparency = std::make_shared<const Bytes>(bytes.begin() + d, bytes.begin() + d + laenge);
        } else if (Typ(bytes, p + 4, "IDAT")) {
            // Only offsets and lengths are noted here, so the total is known and checked before
            // the data is copied once into a buffer of the right capacity.
            idatSumme += laenge;
            if (idatSumme > IdatBudget) throw UngueltigeDaten("PNG-IDAT ueberschreitet das Speicherbudget.");
            idat.emplace_back(d, laenge);
        } else if (Typ(bytes, p + 4, "IEND")) {
            break;
        }
        p = d + laenge + 4;
    }
    // Must come before PruefeKopf: the pixel limit multiplies the two sides, and two negative
    // sides would give a positive product.
    if (!kopf || c.Width <= 0 || c.Height <= 0) throw UngueltigeDaten("PNG ohne gueltigen IHDR.");
    if (kompression != 0)
        throw NichtUnterstuetzt("PNG mit Kompressionsverfahren " + std::to_string(kompression) +
                                " wird nicht unterstuetzt (der Standard kennt nur 0 = Deflate).");
    if (filter != 0)
        throw NichtUnterstuetzt("PNG mit Filterverfahren " + std::to_string(filter) +
                                " wird nicht unterstuetzt (der Standard kennt nur 0).");
    if (interlace >= 2)
        throw NichtUnterstuetzt("PNG mit Interlace-Verfahren " + std::to_string(interlace) +
                                " wird nicht unterstuetzt (der Standard kennt nur 0 = keines und 1 = Adam7).");
    c.Interlaced = interlace == 1;
    PruefeKopf(c);
    auto alle = std::make_shared<Bytes>();
    alle->reserve(static_cast<std::size_t>(idatSumme));
    for (auto [start, n] : idat) alle->insert(alle->end(), bytes.begin() + start, bytes.begin() + start + n);
    c.Idat = std::move(alle);
    return c;
}

namespace {

// With `voll16`, 16-bit samples keep both bytes (big-endian), for the transparency key.
Bytes Entfalte(const PngChunks& c, bool voll16) {
    PruefeKopf(c);
    const int kanaele = c.Channels();
    const int tiefe = c.BitDepth;
    std::vector<Durchgang> durchgaenge;
    // Without interlace the loop runs once and keeps the default geometry, so both kinds of image
    // share the code below.
    for (int i = 0; i < (c.Interlaced ? 7 : 1); ++i) {
        Durchgang d;
        if (c.Interlaced) {
            d.x0 = XStart[i];
            d.y0 = YStart[i];
            d.dx = XSchritt[i];
            d.dy = YSchritt[i];
        }
        d.breite = PassSize(c.Width, d.x0, d.dx);
        d.hoehe = PassSize(c.Height, d.y0, d.dy);
        // A pass without pixels has no bytes in the stream, not even filter bytes, so it must not
        // be counted. A 1x1 image has only pass index 0.
        if (d.breite == 0 || d.hoehe == 0) continue;
        // Rows are padded to whole bytes: 10 grey pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
        d.zeilenBytes = (d.breite * kanaele * tiefe + 7) / 8;
        durchgaenge.push_back(d);
    }
    std::int64_t erwartet = 0;
    for (const auto& d : durchgaenge) erwartet += (d.zeilenBytes + 1) * d.hoehe;
    // One byte per sample can far exceed the packed rows. At 1 bit, 8 pixels take one byte in the
    // stream but 8 here, so both sizes are checked.
    const std::int64_t probenGroesse = std::int64_t{c.Width} * c.Height * kanaele;
    if (erwartet > Speicherbudget || probenGroesse > Speicherbudget)
        throw UngueltigeDaten("PNG-Bild ueberschreitet das Speicherbudget.");

    Bytes roh(static_cast<std::size_t>(erwartet));
    std::size_t erhalten = 0;
    try {
        erhalten = plattform::Zlib::Entpacke(c.Idat ? ByteSicht(*c.Idat) : ByteSicht(), roh);
    } catch (const UngueltigeDaten&) {
        std::throw_with_nested(UngueltigeDaten("PNG-Bilddaten (Deflate) sind beschaedigt."));
    }
    // The row loop below reads roh without bounds checks and depends on the buffer being full.
    if (erhalten < roh.size()) throw UngueltigeDaten("PNG-Bilddaten zu kurz.");

    const int probenBytes = voll16 && c.BitDepth == 16 ? 2 : 1;
    // Whole bytes without interlace: the rows are moved together inside the inflate buffer,
    // which then becomes the sample image.
    const bool imPlatz = !c.Interlaced && (tiefe == 8 || probenBytes == 2);
    Bytes proben(imPlatz ? 0 : static_cast<std::size_t>(probenGroesse) * probenBytes);
    // Distance in bytes to the same byte of the pixel on the left: 6 for 16-bit RGB. Below 8 bits
    // the filters work on whole bytes, hence the minimum of 1.
    const int abstand = std::max(1, kanaele * tiefe / 8);
    std::size_t pos = 0;
    for (const auto& d : durchgaenge) {
        const std::size_t zb = static_cast<std::size_t>(d.zeilenBytes);
        // The first row of each pass is filtered against a row of zeros; nothing carries over from
        // the pass before. pos does run on, since the passes follow one another in roh.
        std::vector<std::uint8_t> null(zb, 0);
        const std::uint8_t* oben = null.data();
        for (std::int64_t y = 0; y < d.hoehe; ++y) {
            const int filterByte = roh[pos];
            std::uint8_t* z = roh.data() + pos + 1;
            switch (filterByte) {
                case 0: break;
                case 1:
                    // Must run left to right, because z[i - abstand] has to be the restored byte
                    // already. The first pixel stays as it is.
                    for (std::size_t i = abstand; i < zb; ++i) z[i] = static_cast<std::uint8_t>(z[i] + z[i - abstand]);
                    break;
                case 2:
                    for (std::size_t i = 0; i < zb; ++i) z[i] = static_cast<std::uint8_t>(z[i] + oben[i]);
                    break;
                case 3: {
                    // The first pixel has no left neighbour; the rest run without that test.
                    const std::size_t erst = std::min<std::size_t>(abstand, zb);
                    for (std::size_t i = 0; i < erst; ++i) z[i] = static_cast<std::uint8_t>(z[i] + (oben[i] >> 1));
                    // The sum is taken as int, so its ninth bit survives the halving: (200 + 100)
                    // >> 1 = 150.
                    for (std::size_t i = erst; i < zb; ++i)
                        z[i] = static_cast<std::uint8_t>(z[i] + ((z[i - abstand] + oben[i]) >> 1));
                    break;
                }
                case 4: {
                    const std::size_t erst = std::min<std::size_t>(abstand, zb);
                    // Left and upper left count as 0 for the first pixel, and the predictor then
                    // always yields the byte above.
                    for (std::size_t i = 0; i < erst; ++i) z[i] = static_cast<std::uint8_t>(z[i] + oben[i]);
                    for (std::size_t i = erst; i < zb; ++i) {
                        const int a = z[i - abstand], b = oben[i], c = oben[i - abstand];
                        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                        const int v = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                        z[i] = static_cast<std::uint8_t>(z[i] + v);
                    }
                    break;
                }
                default: throw UngueltigeDaten("Unbekannter PNG-Zeilenfilter " + std::to_string(filterByte) + ".");
            }
            if (imPlatz) {
                std::uint8_t* neu = roh.data() + static_cast<std::size_t>(y) * zb;
                // Row y moves from y * (zb + 1) + 1 down to y * zb, so it never reaches rows still
                // to be read. Source and target can overlap, hence memmove. The next row must use
                // the moved copy as its upper neighbour, since the move may have overwritten the
                // old place.
                std::memmove(neu, z, zb);
                oben = neu;
                pos += zb + 1;
                continue;
            }
            // Scatter the row into the sample image.
            const std::int64_t bildY = d.y0 + y * d.dy;
            std::uint8_t* ziel = proben.data() + bildY * c.Width * kanaele * probenBytes;
            if (probenBytes == 2) {
                for (std::int64_t j = 0; j < d.breite; ++j)
                    std::memcpy(ziel + (d.x0 + j * d.dx) * kanaele * 2, z + j * kanaele * 2,
                                static_cast<std::size_t>(kanaele * 2));
            } else {
                for (std::int64_t j = 0; j < d.breite; ++j) {
                    std::uint8_t* px = ziel + (d.x0 + j * d.dx) * kanaele;
                    for (int k = 0; k < kanaele; ++k) {
                        const std::int64_t s = j * kanaele + k;
                        // At 16 bits the samples are big-endian, so the byte at s * 2 is the more
                        // significant one.
                        px[k] = tiefe == 8    ? z[s]
                                : tiefe == 16 ? z[s * 2]
                                              : static_cast<std::uint8_t>(ReadSubByte(z, s, tiefe));
                    }
                }
            }
            oben = z;
            pos += zb + 1;
        }
    }
    if (imPlatz) {
        // Cuts off the tail that the removed filter bytes left behind, one byte per row.
        roh.resize(static_cast<std::size_t>(probenGroesse) * probenBytes);
        return roh;
    }
    return proben;
}

}  // namespace

Bytes PngDecoder::DecodeRaw(const PngChunks* chunks) {
    if (chunks == nullptr) throw plattform::ArgumentFehler("Die PNG-Daten fehlen.", "png");
    return Entfalte(*chunks, false);
}

RgbaImage PngDecoder::Decode(ByteSicht bytes) {
    const PngChunks c = ReadChunks(bytes);
    const int tiefe = c.BitDepth;
    const auto& t = c.Transparency;
    // A tRNS chunk too short for its key is ignored, and with colour types 4 and 6, which carry
    // their own alpha, it is not used at all.
    const bool mitKey = t && ((c.ColorType == 0 && t->size() >= 2) || (c.ColorType == 2 && t->size() >= 6));
    // 16-bit keys compare against all 16 bits of a sample, so those images keep both bytes
    // until the mask is made.
    std::vector<std::uint16_t> voll;
    Bytes proben;
    if (mitKey && tiefe == 16) {
        const Bytes beide = Entfalte(c, true);
        voll.resize(beide.size() / 2);
        proben.resize(voll.size());
        for (std::size_t i = 0; i < voll.size(); ++i) {
            voll[i] = static_cast<std::uint16_t>((beide[2 * i] << 8) | beide[2 * i + 1]);
            proben[i] = beide[2 * i];
        }
    } else {
        proben = Entfalte(c, false);
    }
    const std::size_t pixel = static_cast<std::size_t>(c.Width) * static_cast<std::size_t>(c.Height);
    // Spreads grey over 0 to 255, at depth 2 as 0, 85, 170, 255. This has to precede the key
    // comparison, which expects scaled samples. Palette indices must stay unscaled.
    if (c.ColorType == 0 && tiefe < 8) {
        const int hoechst = (1 << tiefe) - 1;
        for (auto& s : proben) s = static_cast<std::uint8_t>(s * 255 / hoechst);
    }

    // Stays empty until a pixel that is not opaque turns up, so opaque images cost no mask.
    std::vector<std::uint8_t> maske;
    auto sampleGleich = [&](std::size_t index, int schluessel) {
        if (tiefe == 16) return voll[index] == schluessel;
        return proben[index] == ScaleKey(schluessel, tiefe);
    };
    if (mitKey) {
        const int kanaele = c.Channels();
        // A pixel becomes transparent only if all its channels match; the key holds two big-endian
        // bytes per channel.
        for (std::size_t i = 0; i < pixel; ++i) {
            bool gleich = true;
            for (int k = 0; k < kanaele && gleich; ++k)
                gleich = sampleGleich(i * kanaele + k, ((*t)[2 * k] << 8) | (*t)[2 * k + 1]);
            if (gleich) {
                if (maske.empty()) maske.assign(pixel, 255);
                maske[i] = 0;
            }
        }
    } else if (t && c.ColorType == 3) {
        const std::size_t eintraege = c.Palette->size() / 3;
        for (std::size_t i = 0; i < pixel; ++i) {
            const std::size_t k = proben[i];
            // Indices beyond the end of tRNS stay opaque, as do those outside the palette.
            if (k < t->size() && k < eintraege && (*t)[k] != 255) {
                if (maske.empty()) maske.assign(pixel, 255);
                maske[i] = (*t)[k];
            }
        }
    }

    std::shared_ptr<Bytes> rgba;
    if (c.ColorType == 6) {
        rgba = std::make_shared<Bytes>(std::move(proben));
    } else {
        rgba = std::make_shared<Bytes>(pixel * 4);
        std::uint8_t* z = rgba->data();
        const std::uint8_t* s = proben.data();
        switch (c.ColorType) {
            case 0:
                for (std::size_t i = 0; i < pixel; ++i, z += 4) z[0] = z[1] = z[2] = s[i], z[3] = 255;
                break;
            case 2:
                for (std::size_t i = 0; i < pixel; ++i, z += 4, s += 3) z[0] = s[0], z[1] = s[1], z[2] = s[2], z[3] = 255;
                break;
            case 3: {
                const Bytes& pal = *c.Palette;
                const std::size_t eintraege = pal.size() / 3;
                for (std::size_t i = 0; i < pixel; ++i, z += 4) {
                    const std::size_t k = s[i];
                    if (k < eintraege) z[0] = pal[3 * k], z[1] = pal[3 * k + 1], z[2] = pal[3 * k + 2];
                    z[3] = 255;
                }
                break;
            }
            case 4:
                for (std::size_t i = 0; i < pixel; ++i, z += 4, s += 2) z[0] = z[1] = z[2] = s[0], z[3] = s[1];
                break;
            default: break;
        }
    }
    // Has to follow the expansion, which sets alpha to 255. Colour types 4 and 6 never get a mask,
    // so their own alpha survives.
    if (!maske.empty())
        for (std::size_t i = 0; i < pixel; ++i) (*rgba)[i * 4 + 3] = maske[i];
    return RgbaImage(c.Width, c.Height, std::move(rgba));
}

}  // namespace orvane::bilder
