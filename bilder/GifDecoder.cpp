/*
 * Parses a GIF block by block through one cursor, Leser::p, which the two public entry points and
 * the helper methods all advance. Kopf has to run first, because it checks the signature and sets
 * the cursor behind the header and the global colour table. Extensions then fill a Steuerung or
 * the loop count, and DecodeImage turns an image block into RGBA by way of LzwDecode, a palette
 * and a row order. DecodeAnimation draws these images onto one canvas and stores a copy per frame,
 * while Decode returns at the first image. A truncated block throws, even when earlier frames are
 * finished.
 */
#include "bilder/GifDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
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

// The colours are a view into the input, not a copy, so the GIF bytes must outlive the table.
struct Tabelle {
    ByteSicht farben;  // 3 bytes per entry
    std::size_t eintraege = 0;
};

// Settings for the image that follows. verzoegerung is in milliseconds; entsorgung says what
// becomes of the canvas after the frame: 2 clears the image's area, 3 brings back the canvas from
// before it, other values leave it.
struct Steuerung {
    std::int32_t verzoegerung = 0;
    std::optional<int> transparent;
    int entsorgung = 0;
};

// links and oben are offsets on the logical screen; rgba holds breite * hoehe * 4 bytes, top row
// first, without padding.
struct Bild {
    std::int32_t links = 0, oben = 0, breite = 0, hoehe = 0;
    std::shared_ptr<Bytes> rgba;
};

// Lengths are checked before p moves, so p never passes the end. Rest() depends on that, as its
// unsigned subtraction would wrap otherwise.
class Leser {
public:
    explicit Leser(ByteSicht b) : b_(b), l_(b, "GIF-Daten abgeschnitten.") {}

    ByteSicht b_;
    plattform::BigEndianLeser l_;
    std::size_t p = 0;

    std::size_t Rest() const { return b_.size() - p; }

    Tabelle ReadColorTable(int gepackt) {
        Tabelle t;
        // The low three bits give the size as a power of two: 0 means 2 entries (6 bytes), 7 means
        // 256 entries (768 bytes).
        t.eintraege = std::size_t{1} << ((gepackt & 7) + 1);
        if (Rest() < t.eintraege * 3) throw UngueltigeDaten("GIF-Farbtabelle abgeschnitten.");
        t.farben = b_.subspan(p, t.eintraege * 3);
        p += t.eintraege * 3;
        return t;
    }

    // Leaves p behind the zero length byte that ends the chain.
    void SkipSubBlocks(const char* fehltMeldung, const char* langMeldung) {
        for (;;) {
            if (Rest() == 0) throw UngueltigeDaten(fehltMeldung);
            const std::size_t n = b_[p++];
            if (n == 0) return;
            if (n > Rest()) throw UngueltigeDaten(langMeldung);
            p += n;
        }
    }

    // Graphic control: p stands after the label.
    void ReadGraphicControl(Steuerung& s, bool voll) {
        // Six bytes: the length 4, the flags, a two-byte delay, the transparent index and the
        // terminator.
        if (Rest() < 6 || b_[p] != 4) throw UngueltigeDaten("GIF Graphic Control Extension beschaedigt.");
        const int gepackt = b_[p + 1];
        // Without the flag the index byte has no meaning, so an index from an earlier extension is
        // dropped too.
        if (gepackt & 1) s.transparent = b_[p + 4];
        else s.transparent.reset();
        if (voll) {
            // Stored in hundredths of a second: 7 becomes 70 ms.
            s.verzoegerung = l_.U16Le(static_cast<std::int64_t>(p + 2)) * 10;
            s.entsorgung = (gepackt >> 2) & 7;
        }
        p += 6;
    }

    void ReadApplicationExtension(std::optional<std::int32_t>& schleife) {
        const std::size_t start = p;
        // Skipping first proves that the sub-blocks lie inside the data, so the 11 identifier
        // bytes can be compared without a further check.
        SkipSubBlocks("GIF-Sub-Bloecke abgeschnitten.", "GIF-Sub-Block abgeschnitten.");
        if (b_[start] == 11 && std::memcmp(b_.data() + start + 1, "NETSCAPE2.0", 11) == 0) {
            const std::size_t z = start + 12;
            // z is the length byte of the second sub-block, which holds a 1 and the little-endian
            // count: 03 01 05 00 gives 5. A later loop extension replaces the value of an earlier
            // one.
            if (z + 4 <= p && b_[z] == 3 && b_[z + 1] == 1)
                schleife = b_[z + 2] | (b_[z + 3] << 8);
        }
    }

    // p stands after the 0x2C byte.
    Bild DecodeImage(const std::optional<Tabelle>& global, std::optional<int> transparent) {
        if (Rest() < 9) throw UngueltigeDaten("GIF Image Descriptor abgeschnitten.");
        Bild bild;
        const auto at = static_cast<std::int64_t>(p);
        bild.links = l_.U16Le(at);
        bild.oben = l_.U16Le(at + 2);
        bild.breite = l_.U16Le(at + 4);
        bild.hoehe = l_.U16Le(at + 6);
        const int gepackt = b_[p + 8];
        p += 9;
        if (bild.breite == 0 || bild.hoehe == 0) throw UngueltigeDaten("GIF-Bild mit Groesse 0.");
        // Must come before the pixel buffers are allocated, since two 16-bit sides allow more than
        // 4 billion pixels.
        if (UeberDeckel(bild.breite, bild.hoehe))
            throw UngueltigeDaten("GIF ist zu gross: " + std::to_string(bild.breite) + "x" + std::to_string(bild.hoehe) +
                                  " ueberschreitet die Grenze von 64000000 Pixeln.");
        // A local table replaces the global one for this image alone.
        std::optional<Tabelle> tabelle = global;
        if (gepackt & 0x80) tabelle = ReadColorTable(gepackt);
        if (!tabelle)
            throw plattform::NichtUnterstuetzt(
                "GIF ohne Farbtabelle (weder global noch lokal) wird nicht unterstuetzt.");
        if (Rest() == 0) throw UngueltigeDaten("GIF-Bilddaten fehlen.");
        const int minimum = b_[p++];
        if (minimum < 2 || minimum > 8)
            throw UngueltigeDaten("Ungueltige GIF-LZW-Mindestcodebreite " + std::to_string(minimum) + ".");
        // Codes run across sub-block borders, so the pieces are joined before decoding.
        Bytes daten;
        for (;;) {
            if (Rest() == 0) throw UngueltigeDaten("GIF-Bild-Sub-Bloecke abgeschnitten.");
            const std::size_t n = b_[p++];
            if (n == 0) break;
            if (n > Rest()) throw UngueltigeDaten("GIF-Bild-Sub-Block abgeschnitten.");
            daten.insert(daten.end(), b_.begin() + p, b_.begin() + p + n);
            p += n;
        }
        const std::size_t pixel = static_cast<std::size_t>(bild.breite) * bild.hoehe;
        const Bytes indizes = LzwDecode(daten, minimum, pixel);
        // Per index its RGBA word; indexes past the table stay black.
        std::array<std::uint32_t, 256> palette{};
        // All 256 slots are filled, because an index may lie past a short table. Copying bytes
        // into the word keeps R, G, B, A in memory order whatever the host's byte order.
        for (std::size_t k = 0; k < palette.size(); ++k) {
            std::uint8_t z[4] = {0, 0, 0, static_cast<std::uint8_t>(transparent && static_cast<int>(k) == *transparent ? 0 : 255)};
            if (k < tabelle->eintraege) z[0] = tabelle->farben[3 * k], z[1] = tabelle->farben[3 * k + 1], z[2] = tabelle->farben[3 * k + 2];
            std::memcpy(&palette[k], z, 4);
        }
        bild.rgba = std::make_shared<Bytes>(pixel * 4);
        // Rows in stream order map to image rows; interlaced files use four passes.
        std::vector<std::int32_t> zeilen;
        zeilen.reserve(static_cast<std::size_t>(bild.hoehe));
        if (gepackt & 0x40) {
            // For a height of 10 the passes give rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
            constexpr int start[4] = {0, 4, 2, 1}, schritt[4] = {8, 8, 4, 2};
            for (int d = 0; d < 4; ++d)
                for (std::int32_t y = start[d]; y < bild.hoehe; y += schritt[d]) zeilen.push_back(y);
        } else {
            for (std::int32_t y = 0; y < bild.hoehe; ++y) zeilen.push_back(y);
        }
        for (std::size_t r = 0; r < zeilen.size(); ++r) {
            std::uint8_t* z = bild.rgba->data() + static_cast<std::size_t>(zeilen[r]) * bild.breite * 4;
            const std::uint8_t* q = indizes.data() + r * bild.breite;
            for (std::int32_t x = 0; x < bild.breite; ++x, z += 4) std::memcpy(z, &palette[q[x]], 4);
        }
        return bild;
    }

    // Codes are read from a 24-bit window (the data carry two zero bytes behind their end), and
    // each code's string is written straight into the output from its last byte back, its length
    // kept per code.
    static Bytes LzwDecode(Bytes& daten, int minimum, std::size_t anzahl) {
        constexpr int Keine = -1;
        std::vector<std::int16_t> prefix(4096), laenge(4096);
        std::vector<std::uint8_t> suffix(4096), erster(4096);
        // Codes below clear are single indexes and new strings start at clear + 2. With a minimum
        // of 2, these are 0 to 3 and 6 upwards, with 4 as clear, 5 as end and 3-bit codes at
        // first.
        const int clear = 1 << minimum, ende = clear + 1;
        for (int i = 0; i < clear; ++i) {
            prefix[i] = Keine, suffix[i] = static_cast<std::uint8_t>(i), erster[i] = static_cast<std::uint8_t>(i);
            laenge[i] = 1;
        }
        int breite = minimum + 1, frei = clear + 2, vorher = Keine;
        Bytes aus(anzahl);
        std::size_t n = 0;
        std::uint64_t bitPos = 0;
        // Taken before the padding is added, so that padding never counts as code bits.
        const std::uint64_t bits = std::uint64_t{daten.size()} * 8;
        daten.resize(daten.size() + 2, 0);
        const std::uint8_t* d = daten.data();
        const char* zuKurz = "GIF-Bilddaten zu kurz (LZW-Strom liefert zu wenige Pixel).";
        // Stops when the picture is full; an end code or surplus data after the last pixel is not
        // looked at.
        while (n < anzahl) {
            if (bits - bitPos < static_cast<std::uint64_t>(breite)) throw UngueltigeDaten(zuKurz);
            // A code has at most 12 bits and starts at most 7 bits into its byte, so the 24-bit
            // window covers it.
            const std::uint8_t* q = d + (bitPos >> 3);
            const std::uint32_t fenster = q[0] | static_cast<std::uint32_t>(q[1]) << 8 | static_cast<std::uint32_t>(q[2]) << 16;
            const int code = static_cast<int>((fenster >> (bitPos & 7)) & ((1u << breite) - 1));
            bitPos += static_cast<std::uint64_t>(breite);
            // The arrays need no wiping: entries from frei upwards are written again before they
            // are read.
            if (code == clear) {
                breite = minimum + 1;
                frei = clear + 2;
                vorher = Keine;
                continue;
            }
            if (code == ende) throw UngueltigeDaten(zuKurz);
            // The first code after a clear has no predecessor to extend, so it must be a single
            // index and adds no entry.
            if (vorher == Keine) {
                if (code >= clear) throw UngueltigeDaten("GIF-LZW: ungueltiger erster Code.");
                aus[n++] = static_cast<std::uint8_t>(code);
                vorher = code;
                continue;
            }
            // The string of `code`, or for the code being defined the previous string and its
            // own first byte.
            int kette;
            std::size_t l;
            std::uint8_t ersterIndex;
            if (code < frei) {
                kette = code;
                l = static_cast<std::size_t>(laenge[code]);
                ersterIndex = erster[code];
            } else if (code == frei) {
                // With minimum 2 and the codes 4, 1, 6: the 1 yields one index, then 6 equals frei
                // and yields 1 followed by its own first index 1, so the output is 1 1 1.
                kette = vorher;
                l = static_cast<std::size_t>(laenge[vorher]) + 1;
                ersterIndex = erster[vorher];
            } else {
                throw UngueltigeDaten("GIF-LZW: Code ausserhalb des Woerterbuchs.");
            }
            if (l > 4096) throw UngueltigeDaten("GIF-LZW: beschaedigte Woerterbuchkette.");
            std::size_t i = l;
            // The last byte of a code being defined is in no chain yet; it is written separately
            // and the walk starts one place earlier.
            if (code == frei) --i;
            const std::size_t platz = anzahl - n;
            if (l <= platz) {
                std::uint8_t* z = aus.data() + n;
                if (code == frei) z[l - 1] = ersterIndex;
                for (int c = kette; c != Keine; c = prefix[c]) z[--i] = suffix[c];
                n += l;
            } else {
                // The last string runs past the picture: only its beginning is kept.
                if (code == frei && l - 1 < platz) aus[n + l - 1] = ersterIndex;
                // With room for 2 of 5 indexes, positions 4, 3 and 2 are skipped and 1 and 0 are
                // written.
                for (int c = kette; c != Keine; c = prefix[c]) {
                    --i;
                    if (i < platz) aus[n + i] = suffix[c];
                }
                n = anzahl;
            }
            // The new entry is the previous string plus the first index of the current one. Once
            // 4096 codes are taken, the dictionary stays as it is until a clear.
            if (frei < 4096) {
                prefix[frei] = static_cast<std::int16_t>(vorher);
                suffix[frei] = ersterIndex;
                erster[frei] = erster[vorher];
                laenge[frei] = static_cast<std::int16_t>(laenge[vorher] + 1);
                // Storing entry 7 with 3-bit codes uses up that width, so the next code is read
                // with 4 bits.
                if (frei + 1 == (1 << breite) && breite < 12) ++breite;
                ++frei;
            }
            vorher = code;
        }
        return aus;
    }

    std::optional<Tabelle> Kopf() {
        if (b_.size() < 13 || (std::memcmp(b_.data(), "GIF87a", 6) != 0 && std::memcmp(b_.data(), "GIF89a", 6) != 0))
            throw UngueltigeDaten("Kein GIF (Signatur fehlt).");
        // The signature takes 6 bytes and the screen descriptor 7; a global table follows
        // directly.
        p = 13;
        if (b_[10] & 0x80) return ReadColorTable(b_[10]);
        return std::nullopt;
    }
};

// b must lie between 0 and 255, as its two halves index the digits: 42 prints as 2A.
[[noreturn]] void UnbekannterBlock(int b) {
    static const char* hex = "0123456789ABCDEF";
    throw UngueltigeDaten(std::string("Unbekannter GIF-Blockkennung 0x") + hex[b >> 4] + hex[b & 15] + ".");
}

}  // namespace

GifAnimation GifDecoder::DecodeAnimation(ByteSicht bytes, std::int64_t budget) {
    Leser l(bytes);
    const auto global = l.Kopf();
    std::int64_t sw = l.l_.U16Le(6), sh = l.l_.U16Le(8);
    Steuerung st;
    std::optional<std::int32_t> schleife;
    auto frames = std::make_shared<std::vector<AnimationFrame>>();
    Bytes leinwand;
    // Data that run out after a complete block end the loop just as the 0x3B trailer does.
    while (l.Rest() > 0) {
        const int block = bytes[l.p++];
        if (block == 0x3B) break;
        if (block == 0x21) {
            if (l.Rest() == 0) throw UngueltigeDaten("GIF-Erweiterung abgeschnitten.");
            const int etikett = bytes[l.p++];
            if (etikett == 0xF9) l.ReadGraphicControl(st, true);
            else if (etikett == 0xFF) l.ReadApplicationExtension(schleife);
            else l.SkipSubBlocks("GIF-Sub-Bloecke abgeschnitten.", "GIF-Sub-Block abgeschnitten.");
            continue;
        }
        if (block != 0x2C) UnbekannterBlock(block);
        // The first image is exempt from the budget. If the budget is 2.5 times the cost of a
        // frame, the second image passes and the third ends the loop without an error, keeping two
        // frames.
        if (!frames->empty() && budget < Framekosten(sw * sh) * static_cast<std::int64_t>(frames->size() + 1)) break;
        const Bild bild = l.DecodeImage(global, st.transparent);
        if (frames->empty()) {
            // If either side of the screen is 0, both come from the first image.
            if (sw == 0 || sh == 0) sw = bild.breite, sh = bild.hoehe;
            if (UeberDeckel(sw, sh)) throw UngueltigeDaten("GIF-Flaeche ueberschreitet den Pixel-Deckel.");
            leinwand.assign(static_cast<std::size_t>(sw * sh * 4), 0);
        }
        Bytes gespeichert;
        // Saved before drawing, because disposal 3 must undo this image.
        if (st.entsorgung == 3) gespeichert = leinwand;
        const std::int64_t x1 = std::min<std::int64_t>(sw, std::int64_t{bild.links} + bild.breite);
        const std::int64_t y1 = std::min<std::int64_t>(sh, std::int64_t{bild.oben} + bild.hoehe);
        for (std::int64_t y = bild.oben; y < y1; ++y)
            for (std::int64_t x = bild.links; x < x1; ++x) {
                const std::uint8_t* q = bild.rgba->data() + ((y - bild.oben) * bild.breite + (x - bild.links)) * 4;
                // Transparent pixels are skipped so that the earlier canvas shows through.
                if (q[3] != 0) std::memcpy(leinwand.data() + (y * sw + x) * 4, q, 4);
            }
        // Each frame gets its own copy of the canvas, taken before disposal changes it.
        frames->push_back({std::make_shared<const RgbaImage>(static_cast<std::int32_t>(sw), static_cast<std::int32_t>(sh),
                                                             std::make_shared<const Bytes>(leinwand)),
                           st.verzoegerung});
        if (st.entsorgung == 2) {
            // An image right of the screen makes x1 smaller than links (width 10, links 12 gives
            // -2), which as a size_t would be a huge length; hence the test before memset.
            for (std::int64_t y = bild.oben; y < y1; ++y)
                if (bild.links < x1)
                    std::memset(leinwand.data() + (y * sw + bild.links) * 4, 0,
                                static_cast<std::size_t>((x1 - bild.links) * 4));
        } else if (st.entsorgung == 3) {
            leinwand = std::move(gespeichert);
        }
        // A graphic control extension applies to one image only.
        st = Steuerung{};
    }
    if (frames->empty()) throw UngueltigeDaten("GIF ohne Bildrahmen.");
    return {static_cast<std::int32_t>(sw), static_cast<std::int32_t>(sh), std::move(frames), schleife.value_or(0),
            schleife.has_value()};
}

// Screen size, image offset, delay and disposal play no part here, and nothing after the first
// image is read.
RgbaImage GifDecoder::Decode(ByteSicht bytes) {
    Leser l(bytes);
    const auto global = l.Kopf();
    Steuerung st;
    while (l.Rest() > 0) {
        const int block = bytes[l.p++];
        if (block == 0x3B) throw UngueltigeDaten("GIF endet ohne Bilddaten.");
        if (block == 0x21) {
            if (l.Rest() == 0) throw UngueltigeDaten("GIF-Erweiterung abgeschnitten.");
            const int etikett = bytes[l.p++];
            if (etikett == 0xF9) l.ReadGraphicControl(st, false);
            else l.SkipSubBlocks("GIF-Sub-Bloecke abgeschnitten.", "GIF-Sub-Block abgeschnitten.");
            continue;
        }
        if (block != 0x2C) UnbekannterBlock(block);
        Bild bild = l.DecodeImage(global, st.transparent);
        return RgbaImage(bild.breite, bild.hoehe, std::move(bild.rgba));
    }
    throw UngueltigeDaten("GIF ohne Bildrahmen.");
}

}  // namespace orvane::bilder
