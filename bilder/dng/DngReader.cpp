/*
 * Turns the bytes of a DNG file into a DngRawImage. ReadRaw runs the whole path: TiffDirectory
 * parses the header and the first directory, FindRawDirectory picks the directory with the sensor
 * image, and ReadSamples places its strips or tiles in one plane through CopyPacked or
 * CopyLosslessJpeg. Pixel layout, filter pattern and levels come from the chosen directory,
 * whereas neutral, matrix and camera model come from the first one. The methods share no state, so
 * the byte order found in the header is handed on to those that decode multi-byte values.
 */
#include "bilder/dng/DngReader.h"

#include <algorithm>

#include "bilder/jpeg/LosslessJpegDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::bilder::dng {

using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;
using Verzeichnis = TiffDirectory::Verzeichnis;

namespace {

// Value 0 of a tag; a tag without values counts as absent.
std::optional<std::int64_t> Erster(ByteSicht d, const Verzeichnis& v, std::int32_t tag, bool be) {
    const auto it = v.find(tag);
    if (it == v.end()) return std::nullopt;
    // All values are decoded even though one is returned, so a tag whose range leaves the file, or
    // whose type is not an integer, throws instead of counting as absent.
    const auto werte = TiffDirectory::ReadValues(d, it->second, be);
    if (werte.empty()) return std::nullopt;
    return werte.front();
}

// An absent tag yields an empty list; a damaged one still throws.
std::vector<std::int64_t> Alle(ByteSicht d, const Verzeichnis& v, std::int32_t tag, bool be) {
    const auto it = v.find(tag);
    return it == v.end() ? std::vector<std::int64_t>{} : TiffDirectory::ReadValues(d, it->second, be);
}

// Ceil(a / b) for a >= 0, b > 0 without forming a + b.
std::int64_t Aufgerundet(std::int64_t a, std::int64_t b) noexcept { return a / b + (a % b != 0); }

}  // namespace

DngRawImage DngReader::ReadRaw(ByteSicht d) {
    bool be = false;
    bool big = false;
    std::int64_t erster = 0;
    if (!TiffDirectory::TryReadHeader(d, be, erster, big)) throw UngueltigeDaten("DNG: kein TIFF-Kopf.");
    const Verzeichnis ifd0 = TiffDirectory::Read(d, erster, be, big);
    // Tag 50706 is looked for in the first directory only, and its value is not examined.
    if (!ifd0.contains(50706)) throw UngueltigeDaten("DNG: die Kennung DNGVersion fehlt.");
    const auto roh = FindRawDirectory(d, ifd0, be, big);
    if (!roh) throw UngueltigeDaten("DNG: kein Rohbild-Verzeichnis gefunden.");
    const std::int64_t w = Erster(d, *roh, 256, be).value_or(0);
    const std::int64_t h = Erster(d, *roh, 257, be).value_or(0);
    // The single limits come first: with both sides at most 64,000,000 the product stays near
    // 4.1e15 and cannot overflow, and both sides fit the 32-bit fields below. 8000 x 8000 is just
    // accepted.
    if (w < 1 || h < 1 || w > Groessendeckel || h > Groessendeckel || w * h > Groessendeckel)
        throw UngueltigeDaten("DNG: unbrauchbare Rohbildmasse " + std::to_string(w) + "x" + std::to_string(h) + ".");
    // Only the first value counts, and 16 stands in for an absent tag.
    const std::int64_t bits = Erster(d, *roh, 258, be).value_or(16);
    const auto proPixel = Erster(d, *roh, 277, be);
    // An absent tag passes as one value per cell. FindRawDirectory also accepts the LinearRaw
    // kind, so this is where three-channel data gets turned away.
    if (proPixel && *proPixel != 1)
        throw NichtUnterstuetzt(
            "DNG: nur Rohdaten mit einem Wert je Sensorzelle werden gelesen (kein LinearRaw mit drei Kanaelen).");
    if (bits != 8 && bits != 10 && bits != 12 && bits != 14 && bits != 16)
        throw NichtUnterstuetzt("DNG: " + std::to_string(bits) + " Bit je Sensorwert werden nicht gelesen.");

    DngRawImage bild;
    bild.Width = static_cast<std::int32_t>(w);
    bild.Height = static_cast<std::int32_t>(h);
    bild.Samples = std::make_shared<const std::vector<std::uint16_t>>(
        ReadSamples(d, *roh, be, bild.Width, bild.Height, static_cast<std::int32_t>(bits)));
    bild.Pattern = std::make_shared<const std::vector<std::int32_t>>(ReadPattern(d, *roh));
    std::tie(bild.BlackLevel, bild.WhiteLevel) = ReadLevels(d, *roh, be, static_cast<std::int32_t>(bits));
    // Looks in the first directory, not in the raw one. A wrong number of values is treated like
    // an absent tag; the null then makes WhiteBalanceGain and CameraToSrgb use their neutral
    // defaults.
    const auto reell = [&](std::int32_t tag, std::size_t anzahl) -> std::shared_ptr<const std::vector<double>> {
        const auto it = ifd0.find(tag);
        if (it == ifd0.end()) return nullptr;
        auto werte = TiffDirectory::ReadRationals(d, it->second, be);
        if (werte.size() != anzahl) return nullptr;
        return std::make_shared<const std::vector<double>>(std::move(werte));
    };
    bild.AsShotNeutral = reell(50728, 3);
    bild.ColorMatrix = reell(50721, 9);
    bild.CameraModel = ReadAscii(d, ifd0, 50708);
    return bild;
}

// Picks, among the first directory and its sub-directories, the full-size sensor image with the
// largest area. The result is empty when no candidate qualifies.
std::optional<Verzeichnis> DngReader::FindRawDirectory(ByteSicht d, const Verzeichnis& first, bool be, bool big) {
    std::vector<Verzeichnis> kandidaten{first};
    // The offset list itself is read outside the try block, so a broken tag 330 fails the whole
    // call, unlike a broken directory it points to.
    for (const std::int64_t offset : Alle(d, first, 330, be)) {
        try {
            kandidaten.push_back(TiffDirectory::Read(d, offset, be, big));
        } catch (const UngueltigeDaten&) {
            // A damaged sub-directory is skipped; the others may still hold the raw image.
        }
    }
    std::optional<Verzeichnis> bester;
    std::uint64_t besteFlaeche = 0;
    for (const Verzeichnis& v : kandidaten) {
        const std::int64_t foto = Erster(d, v, 262, be).value_or(0);
        const std::int64_t art = Erster(d, v, 254, be).value_or(0);
        // 32803 marks colour-filter-array data and 34892 LinearRaw. Bit 0 of tag 254 marks a
        // reduced-size version, such as a preview, which must not be taken for the raw image.
        if ((foto != 32803 && foto != 34892) || (art & 1) != 0) continue;
        // Unsigned 64-bit product: the tags may be 64-bit in BigTIFF, and wrap-around only ever
        // changes which of two absurd candidates wins.
        const auto flaeche = static_cast<std::uint64_t>(Erster(d, v, 256, be).value_or(0)) *
                             static_cast<std::uint64_t>(Erster(d, v, 257, be).value_or(0));
        // Strictly greater: on equal areas the earlier directory stays, and one without width or
        // height, having area 0, is never chosen.
        if (flaeche > besteFlaeche) {
            besteFlaeche = flaeche;
            bester = v;
        }
    }
    return bester;
}

// Handles strips as tiles that span the full width, so a single loop serves both. Width and height
// must be positive and already limited, because the plane is allocated from them unchecked.
std::vector<std::uint16_t> DngReader::ReadSamples(ByteSicht d, const Verzeichnis& raw, bool be, std::int32_t width,
                                                  std::int32_t height, std::int32_t bits) {
    if (bits != 8 && bits != 10 && bits != 12 && bits != 14 && bits != 16)
        throw NichtUnterstuetzt("DNG: " + std::to_string(bits) + " Bit je Sensorwert werden nicht gelesen.");
    const std::int64_t kachelBreite = Erster(d, raw, 322, be).value_or(0);
    const std::int64_t kachelHoehe = Erster(d, raw, 323, be).value_or(0);
    // Tiles are assumed only if both tile sides are positive and tile offsets exist; otherwise the
    // strip tags are read.
    const bool kacheln = kachelBreite > 0 && kachelHoehe > 0 && raw.contains(324);
    const auto offsets = Alle(d, raw, kacheln ? 324 : 273, be);
    const auto laengen = Alle(d, raw, kacheln ? 325 : 279, be);
    // Each offset needs its length at the same index; surplus lengths do no harm.
    if (offsets.empty() || laengen.size() < offsets.size()) throw UngueltigeDaten("DNG: die Rohdaten sind nicht auffindbar.");
    const std::int64_t kompression = Erster(d, raw, 259, be).value_or(1);
    // Without a usable row count, one strip covers the whole height.
    std::int64_t zeilen = Erster(d, raw, 278, be).value_or(height);
    if (zeilen <= 0) zeilen = height;

    // Starts at zero, so cells that no block reaches remain 0.
    std::vector<std::uint16_t> proben(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Blocks are numbered row by row. With width 1000 and tiles of 256 x 256 there are 4 columns,
    // so block 5 has reihe 1 and column 1 and begins at (256, 256).
    const std::int64_t spalten = kacheln ? Aufgerundet(width, kachelBreite) : 1;
    const std::int64_t reihen = kacheln ? Aufgerundet(height, kachelHoehe) : Aufgerundet(height, zeilen);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const std::int64_t offset = offsets[i];
        const std::int64_t laenge = laengen[i];
        // The length is compared first, so that the subtraction cannot wrap and offset + length is
        // never formed. After this check the block pointer and its length lie inside the data.
        if (offset < 0 || laenge < 0 || static_cast<std::uint64_t>(laenge) > d.size() ||
            static_cast<std::uint64_t>(offset) > d.size() - static_cast<std::uint64_t>(laenge))
            throw UngueltigeDaten("DNG: ein Datenblock liegt ausserhalb der Datei.");
        if (kompression != 1 && kompression != 7 && kompression != 34892)
            throw NichtUnterstuetzt("DNG: die Kompression " + std::to_string(kompression) +
                                    " wird nicht gelesen (nur unkomprimiert und verlustfreies JPEG).");
        // A block below the image fills nothing; skipping it first keeps its position from
        // overflowing with huge block counts.
        const auto n = static_cast<std::int64_t>(i);
        const std::int64_t reihe = n / spalten;
        if (reihe >= reihen) continue;
        const std::int64_t bx = kacheln ? kachelBreite * (n % spalten) : 0;
        const std::int64_t by = (kacheln ? kachelHoehe : zeilen) * reihe;
        const std::int64_t bw = kacheln ? kachelBreite : width;
        const std::int64_t bh = kacheln ? kachelHoehe : zeilen;
        const std::uint8_t* block = d.data() + offset;
        if (kompression == 1) CopyPacked(block, laenge, proben, width, height, bx, by, bw, bh, bits, be);
        else CopyLosslessJpeg(block, laenge, proben, width, height, bx, by, bw, bh);
    }
    return proben;
}

// Copies one uncompressed block into the plane, cut to the image. Data that ends early is no
// error: the cells it would have filled keep their value at 8 and 16 bits, while at the packed
// depths the rest of a row already begun is written as zeros.
void DngReader::CopyPacked(const std::uint8_t* block, std::int64_t laenge, std::vector<std::uint16_t>& proben,
                           std::int32_t width, std::int32_t height, std::int64_t bx, std::int64_t by, std::int64_t bw,
                           std::int64_t bh, std::int32_t bits, bool be) {
    if (bx >= width || by >= height || bw <= 0 || bh <= 0) return;
    // A block wider than its bytes can hold has only its first row inside; capping the row size
    // there keeps bw x bits from overflowing.
    const std::int64_t zeilenBytes = bw > laenge * 8 ? laenge + 1 : Aufgerundet(bw * bits, 8);
    // Tiles at the right and bottom edge carry padding, which is dropped here: with width 1000, a
    // 256-wide tile at column 768 supplies 232 columns. Source rows still advance by the full
    // zeilenBytes, as the padding is stored too.
    const std::int64_t spalten = std::min<std::int64_t>(bw, width - bx);
    const std::int64_t zeilen = std::min<std::int64_t>(bh, height - by);
    for (std::int64_t r = 0; r < zeilen; ++r) {
        const std::int64_t start = r * zeilenBytes;
        // Past this point no later row has bytes either, so the whole block is finished.
        if (start >= laenge) return;
        std::uint16_t* ziel = &proben[static_cast<std::size_t>((by + r) * width + bx)];
        const std::uint8_t* q = block + start;
        const std::int64_t rest = laenge - start;
        if (bits == 16) {
            // Whole pairs only; an odd last byte is ignored. Of the depths read here, only this
            // one depends on the file's byte order.
            const std::int64_t ganz = std::min(spalten, rest / 2);
            for (std::int64_t c = 0; c < ganz; ++c)
                ziel[c] = static_cast<std::uint16_t>(be ? q[2 * c] << 8 | q[2 * c + 1] : q[2 * c + 1] << 8 | q[2 * c]);
            // A short row means the block's bytes are used up.
            if (ganz < spalten) return;
        } else if (bits == 8) {
            const std::int64_t ganz = std::min(spalten, rest);
            for (std::int64_t c = 0; c < ganz; ++c) ziel[c] = q[c];
            if (ganz < spalten) return;
        } else {
            // Depths of 10, 12 and 14 are packed without gaps within a row, highest bit first
            // whatever the file's byte order; each row starts on a byte boundary. At 12 bits, cell
            // 3 of a row starts 36 bits after the row does.
            for (std::int64_t c = 0; c < spalten; ++c)
                ziel[c] = static_cast<std::uint16_t>(ReadBitsBigEndian(block, laenge, start * 8 + bits * c, bits));
        }
    }
}

// Decodes one block and copies the part that falls inside the image. The samples are taken as rows
// of Width x Components values, and the copy relies on the decoder delivering all of them.
void DngReader::CopyLosslessJpeg(const std::uint8_t* block, std::int64_t laenge, std::vector<std::uint16_t>& proben,
                                 std::int32_t width, std::int32_t height, std::int64_t bx, std::int64_t by, std::int64_t bw,
                                 std::int64_t bh) {
    const jpeg::LosslessJpegImage bild = jpeg::LosslessJpegDecoder::Decode(ByteSicht(block, static_cast<std::size_t>(laenge)));
    if (bx >= width || by >= height || !bild.Samples) return;
    // Interleaved components count as neighbouring sensor columns: a JPEG 128 wide with 2
    // components fills 256 columns.
    const std::int64_t jpegZeile = static_cast<std::int64_t>(bild.Width) * bild.Components;
    // The smallest of decoded size, block size and room left in the image wins, so neither the
    // source row nor the plane is overrun.
    const std::int64_t spalten = std::min({jpegZeile, bw, static_cast<std::int64_t>(width) - bx});
    const std::int64_t zeilen = std::min({static_cast<std::int64_t>(bild.Height), bh, static_cast<std::int64_t>(height) - by});
    const auto& q = *bild.Samples;
    for (std::int64_t r = 0; r < zeilen; ++r)
        std::copy_n(q.begin() + r * jpegZeile, spalten, proben.begin() + (by + r) * width + bx);
}

// Gathers the bytes that touch the field, then shifts out the surplus bits on the right and masks
// those on the left. From AB CD EF, 12 bits at position 0 give ABCD >> 4 = ABC, and 12 bits at
// position 12 give CDEF & FFF = DEF. Up to 32 bits span at most 5 bytes, which fit the 64-bit
// accumulator.
std::uint32_t DngReader::ReadBitsBigEndian(const std::uint8_t* bytes, std::int64_t laenge, std::int64_t pos,
                                           std::int32_t anzahl) noexcept {
    if (anzahl <= 0 || pos < 0) return 0;
    std::uint64_t v = 0;
    const std::int64_t erstes = pos >> 3;
    const std::int64_t letztes = (pos + anzahl - 1) >> 3;
    // Bytes past the end count as zero, which lets CopyPacked read a truncated row without a check
    // of its own.
    for (std::int64_t b = erstes; b <= letztes; ++b) v = v << 8 | (b < laenge ? bytes[b] : 0u);
    const std::int64_t ueberzaehlig = (letztes + 1) * 8 - (pos + anzahl);
    return static_cast<std::uint32_t>((v >> ueberzaehlig) & ((std::uint64_t{1} << anzahl) - 1));
}

// Always returns four codes in 0..2, as Develop demands. Fewer than four bytes in the file give
// red, green, green, blue; a code above 2 is replaced by green.
std::vector<std::int32_t> DngReader::ReadPattern(ByteSicht d, const Verzeichnis& raw) {
    const auto b = TiffDirectory::ReadBytes(d, raw, 33422);
    if (b.size() < 4) return {0, 1, 1, 2};
    std::vector<std::int32_t> p;
    for (int i = 0; i < 4; ++i) p.push_back(b[static_cast<std::size_t>(i)] > 2 ? 1 : b[static_cast<std::size_t>(i)]);
    return p;
}

std::pair<double, double> DngReader::ReadLevels(ByteSicht d, const Verzeichnis& raw, bool be, std::int32_t bits) {
    double schwarz = 0;
    if (const auto it = raw.find(50714); it != raw.end()) {
        const auto werte = TiffDirectory::ReadRationals(d, it->second, be);
        if (!werte.empty()) schwarz = werte.front();
    }
    const auto weissTag = Erster(d, raw, 50717, be);
    // The default is the largest value the depth can hold: 4095 at 12 bits, 16383 at 14.
    double weiss = weissTag ? static_cast<double>(*weissTag) : static_cast<double>((std::int64_t{1} << bits) - 1);
    // Keeps white above black, since Develop divides by the difference.
    if (schwarz >= weiss) weiss = schwarz + 1;
    return {schwarz, weiss};
}

// Takes the text up to the first zero byte, replaces non-ASCII bytes by a question mark and trims
// white space at both ends. A text with nothing left counts as absent, so callers do not meet an
// empty string.
std::optional<std::string> DngReader::ReadAscii(ByteSicht d, const Verzeichnis& v, std::int32_t tag) {
    const auto b = TiffDirectory::ReadBytes(d, v, tag);
    std::string text;
    for (const std::uint8_t c : b) {
        if (c == 0) break;
        text.push_back(c > 127 ? '?' : static_cast<char>(c));
    }
    const auto leer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && leer(text.back())) text.pop_back();
    std::size_t anfang = 0;
    while (anfang < text.size() && leer(text[anfang])) ++anfang;
    text.erase(0, anfang);
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace orvane::bilder::dng
