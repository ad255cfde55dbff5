// Netpbm, TGA and PSD decoding: the cases the committed fixtures do not reach.
#include <gtest/gtest.h>

#include <algorithm>

#include "Bildbau.h"
#include "bilder/PnmDecoder.h"
#include "bilder/PsdDecoder.h"
#include "bilder/TgaDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::AlsBytes;
using orvane::plattform::ByteSicht;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;

namespace {

// Copies the whole view, so a NUL byte within the text survives if the caller's string has an
// explicit length.
Bytes Pnm(std::string_view text) {
    const auto b = AlsBytes(text);
    return Bytes(b.begin(), b.end());
}

std::vector<int> Rot(const RgbaImage& bild) {
    std::vector<int> r;
    for (std::size_t i = 0; i < bild.Rgba().size(); i += 4) r.push_back(bild.Rgba()[i]);
    return r;
}

// Builds an 18-byte TGA header, then adds the colour map and the pixel data unchanged. An empty
// karte also clears the colour-map flag.
Bytes Tga(int typ, int w, int h, int tiefe, int beschreibung, const Bytes& karte, int kartenBits, const Bytes& daten) {
    Bytes b;
    Haenge(b, {0, karte.empty() ? 0 : 1, typ, 0, 0});
    // The header counts entries, not bytes, and an entry takes whole bytes: 6 bytes at 24 bits are
    // 2 entries, 2 bytes at 15 bits are 1.
    U16Le(b, karte.empty() ? 0u : static_cast<std::uint32_t>(karte.size() / ((kartenBits + 7) / 8)));
    b.push_back(static_cast<std::uint8_t>(kartenBits));
    Haenge(b, {0, 0, 0, 0});
    U16Le(b, static_cast<std::uint32_t>(w));
    U16Le(b, static_cast<std::uint32_t>(h));
    Haenge(b, {tiefe, beschreibung});
    Haenge(b, karte);
    Haenge(b, daten);
    return b;
}

// Version 2 writes the layer and mask section's length in 8 bytes.
Bytes Psd(int kanaele, int w, int h, int tiefe, int modus, const Bytes& farbdaten, int kompression, const Bytes& daten,
          int version = 1) {
    // The zeros after the version are six reserved bytes and the high byte of the channel count,
    // so kanaele must stay below 256.
    Bytes b{'8', 'B', 'P', 'S', 0, static_cast<std::uint8_t>(version), 0, 0, 0, 0, 0, 0, 0,
            static_cast<std::uint8_t>(kanaele)};
    U32Be(b, static_cast<std::uint32_t>(h));
    U32Be(b, static_cast<std::uint32_t>(w));
    Haenge(b, {0, tiefe, 0, modus});
    U32Be(b, static_cast<std::uint32_t>(farbdaten.size()));
    Haenge(b, farbdaten);
    // An empty image-resources section, followed by an empty layer and mask section; the
    // compression field comes right behind them.
    U32Be(b, 0);
    if (version == 2) U32Be(b, 0);
    U32Be(b, 0);
    Haenge(b, {0, kompression});
    Haenge(b, daten);
    return b;
}

}  // namespace

TEST(FlachformateTest, Netpbm) {
    // In a bitmap 1 is black, hence 255 for the digit 0.
    EXPECT_EQ(Rot(PnmDecoder::Decode(Pnm("P1 2 1 0 1"))), (std::vector<int>{255, 0}));
    // Plain PBM as netpbm writes it: one digit per pixel, no separators.
    EXPECT_EQ(Rot(PnmDecoder::Decode(Pnm("P1\n4 1\n0101\n"))), (std::vector<int>{255, 0, 255, 0}));
    EXPECT_EQ(Rot(PnmDecoder::Decode(Pnm("P2 2 1\n# Kommentar\n 15 0 15"))), (std::vector<int>{0, 255}));
    // The sample 150 exceeds the stated maximum of 100 and is held at full brightness.
    EXPECT_EQ(Rot(PnmDecoder::Decode(Pnm("P3 1 1 100 150 0 0"))), (std::vector<int>{255}));
    // Two bytes per sample, high byte first: 32768 * 255 / 65535 is about 127.5 and is cut to 127.
    // The explicit length 17, 13 header bytes and 4 data bytes, is needed because the last byte is
    // 0 and would otherwise end the string early.
    EXPECT_EQ(Rot(PnmDecoder::Decode(Pnm(std::string("P5 2 1 65535\n\xFF\xFF\x80\x00", 17)))), (std::vector<int>{255, 127}));
    // 0xA0 is 1010 0000; the first three bits are pixels, the rest pads the row.
    EXPECT_EQ(Rot(PnmDecoder::Decode(Pnm("P4 3 1\n\xA0"))), (std::vector<int>{0, 255, 0}));
    // The 8001x8000 header has no samples behind it, so its message shows that the size is judged
    // before missing data is noticed.
    const std::pair<std::string, std::string> faelle[] = {
        {"P7 1 1", "Netpbm-Typ P7 wird nicht unterstuetzt."},
        {"P2 1 1 0 0", "Netpbm: unbrauchbare Kopfangaben 1x1, max 0."},
        {"P5 2 2 255\n\x01", "Netpbm: die Bilddaten sind zu kurz."},
        {"P2 x", "Netpbm: es wurde eine Zahl erwartet."},
        {"P3 8001 8000 255", "Netpbm: 8001x8000 ueberschreitet den Pixel-Deckel."},
        {"Q1", "Kein Netpbm-Bild: die Datei beginnt nicht mit 'P'."},
    };
    for (const auto& [text, meldung] : faelle)
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] { PnmDecoder::Decode(Pnm(text)); }), meldung);
    // The width does not fit in 32 bits, which is reported as an overflow and not as invalid data.
    EXPECT_THROW(PnmDecoder::Decode(Pnm("P2 99999999999 1 255")), orvane::plattform::UeberlaufFehler);
}

TEST(FlachformateTest, Tga) {
    // 2 × 2 at 24 bits: bottom-up by default, top-down with bit 5, right-to-left with bit 4.
    const Bytes daten{1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0};
    auto blau = [](const RgbaImage& b) {
        std::vector<int> v;
        for (std::size_t i = 2; i < b.Rgba().size(); i += 4) v.push_back(b.Rgba()[i]);
        return v;
    };
    EXPECT_EQ(blau(TgaDecoder::Decode(Tga(2, 2, 2, 24, 0, {}, 0, daten))), (std::vector<int>{3, 4, 1, 2}));
    EXPECT_EQ(blau(TgaDecoder::Decode(Tga(2, 2, 2, 24, 0x20, {}, 0, daten))), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(blau(TgaDecoder::Decode(Tga(2, 2, 2, 24, 0x30, {}, 0, daten))), (std::vector<int>{2, 1, 4, 3}));
    // Run packet 0x81 fills two pixels.
    EXPECT_EQ(TgaDecoder::Decode(Tga(10, 2, 1, 24, 0, {}, 0, {0x81, 9, 8, 7})).Rgba(), (Bytes{7, 8, 9, 255, 7, 8, 9, 255}));
    // 16 bits: 0x7FFF is white with alpha 0, 0xFFFF opaque white.
    EXPECT_EQ(TgaDecoder::Decode(Tga(2, 2, 1, 16, 0, {}, 0, {0xFF, 0x7F, 0xFF, 0xFF})).Rgba(),
              (Bytes{255, 255, 255, 0, 255, 255, 255, 255}));
    // Colour-mapped: index 5 past a two-entry map is opaque black; 15-bit entries are 5-5-5 colours.
    EXPECT_EQ(TgaDecoder::Decode(Tga(1, 2, 1, 8, 0, {1, 2, 3, 4, 5, 6}, 24, {1, 5})).Rgba(),
              (Bytes{6, 5, 4, 255, 0, 0, 0, 255}));
    // 0x7C00 has just the five red bits set; the entry's top bit is clear, yet the colour comes
    // out opaque.
    EXPECT_EQ(TgaDecoder::Decode(Tga(1, 1, 1, 8, 0, {0x00, 0x7C}, 15, {0})).Rgba(), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(TgaDecoder::Decode(Tga(1, 1, 1, 8, 0, {}, 0, {0})).Rgba(), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { TgaDecoder::Decode(Tga(0, 1, 1, 8, 0, {}, 0, {0})); }),
              "TGA-Bildtyp 0 wird nicht unterstuetzt.");
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([] { TgaDecoder::Decode(Tga(2, 1, 1, 12, 0, {}, 0, {0, 0})); }),
              "TGA mit 12 Bit je Bildpunkt wird nicht unterstuetzt.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { TgaDecoder::Decode(Tga(2, 2, 1, 24, 0, {}, 0, {0, 0})); }),
              "TGA: die Bilddaten sind zu kurz.");
}

// In the PackBits case the data begins with a 2-byte length for the row, here 4. Then 0x00
// announces one literal byte, and 0xFE, read as -2, repeats the next byte three times: 7, 9, 9, 9.
TEST(FlachformateTest, Psd) {
    // CMYK planes as stored (255 = no ink): pixels (255, 255, 255, 255) and (0, 255, 255, 255).
    // Then RGB with a fourth channel as alpha, indexed, 1-bit, 16-bit.
    EXPECT_EQ(PsdDecoder::Decode(Psd(4, 2, 1, 8, 4, {}, 0, {255, 0, 255, 255, 255, 255, 255, 255})).Rgba(),
              (Bytes{255, 255, 255, 255, 0, 255, 255, 255}));
    EXPECT_EQ(PsdDecoder::Decode(Psd(4, 1, 1, 8, 3, {}, 0, {1, 2, 3, 4})).Rgba(), (Bytes{1, 2, 3, 4}));
    // The palette is stored by plane, 256 reds, 256 greens, 256 blues, so entry 5 lies at 5, 256 +
    // 5 and 512 + 5.
    Bytes palette(768, 0);
    palette[5] = 10, palette[261] = 20, palette[517] = 30;
    EXPECT_EQ(PsdDecoder::Decode(Psd(1, 1, 1, 8, 2, palette, 0, {5})).Rgba(), (Bytes{10, 20, 30, 255}));
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 2, 1, 1, 0, {}, 0, {0x80}))), (std::vector<int>{0, 255}));
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 1, 1, 16, 1, {}, 0, {0xAB, 0xCD}))), (std::vector<int>{0xAB}));
    // PackBits: a literal run and a repeat.
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 4, 1, 8, 1, {}, 1, {0, 4, 0x00, 7, 0xFE, 9}))),
              (std::vector<int>{7, 9, 9, 9}));
    // Deflate, and deflate with prediction: rows hold differences at 8 and 16 bits.
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 3, 1, 8, 1, {}, 2, Zlib({5, 6, 7})))), (std::vector<int>{5, 6, 7}));
    // Each value is added to the one before: 5, 5 + 1, 6 + 2.
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 3, 1, 8, 1, {}, 3, Zlib({5, 1, 2})))), (std::vector<int>{5, 6, 8}));
    // At 16 bits the sums are made on whole samples: 0x10F0 + 0x0020 = 0x1110. Adding byte by byte
    // would lose the carry and leave 0x10 as the high byte.
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 2, 1, 16, 1, {}, 3, Zlib({0x10, 0xF0, 0x00, 0x20})))),
              (std::vector<int>{0x10, 0x11}));
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([] { PsdDecoder::Decode(Psd(1, 1, 1, 8, 1, {}, 4, {0, 0})); }),
              "PSD-Kompression 4 wird nicht unterstuetzt.");
    EXPECT_EQ(Meldung<NichtUnterstuetzt>([] { PsdDecoder::Decode(Psd(1, 8, 1, 1, 0, {}, 3, Zlib({0}))); }),
              "PSD mit Kompression 3 und 1 Bit je Kanal wird nicht unterstuetzt.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { PsdDecoder::Decode(Psd(3, 100, 100, 8, 3, {}, 0, {1, 2})); }),
              "PSD: die angegebenen Masse 100x100 mit 3 Kanaelen brauchen selbst im guenstigsten Fall 30000 Byte "
              "Bilddaten, vorhanden sind 2.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { PsdDecoder::Decode(Psd(1, 1, 1, 8, 1, {}, 2, {1, 2, 3})); }),
              "PSD: der ZIP-komprimierte Kanal ist unbrauchbar.");
}

// The minimum in the message below is 3 x 100 rows at 6 bytes each, 4 for the byte count and 2 for
// one packet that repeats a byte over 100 pixels, which makes 1800.
TEST(FlachformateTest, PsbMitBreiterenFeldern) {
    // Version 2: PackBits rows with 4-byte byte counts, after an 8-byte section length.
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 4, 1, 8, 1, {}, 1, {0, 0, 0, 4, 0x00, 7, 0xFE, 9}, 2))),
              (std::vector<int>{7, 9, 9, 9}));
    EXPECT_EQ(Rot(PsdDecoder::Decode(Psd(1, 3, 1, 8, 1, {}, 0, {4, 5, 6}, 2))), (std::vector<int>{4, 5, 6}));
    // The least PackBits data counts 4 bytes a row.
    EXPECT_EQ(Meldung<UngueltigeDaten>([] { PsdDecoder::Decode(Psd(3, 100, 100, 8, 3, {}, 1, {1, 2}, 2)); }),
              "PSD: die angegebenen Masse 100x100 mit 3 Kanaelen brauchen selbst im guenstigsten Fall 1800 Byte "
              "Bilddaten, vorhanden sind 2.");
    // The 8-byte length: cut short, and one that no file could hold.
    const Bytes psb = Psd(1, 1, 1, 8, 1, {}, 0, {0}, 2);
    // Counted from the end: 1 data byte, 2 for the compression, 8 for the length, so lage is the
    // length's first byte. Keeping lage + 7 bytes leaves the field one byte short.
    const std::size_t lage = psb.size() - 1 - 2 - 8;
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { PsdDecoder::Decode(ByteSicht(psb).first(lage + 7)); }),
              "PSD: ein Abschnitt fehlt.");
    for (const std::uint8_t oben : {0x00, 0x80}) {
        Bytes lang = psb;
        std::fill_n(lang.begin() + static_cast<std::ptrdiff_t>(lage), 8, std::uint8_t{0xFF});
        // The top byte becomes 0x7F, then 0xFF, so the length is the largest signed 64-bit number
        // and then the largest unsigned one. Neither may wrap round to an end position that looks
        // acceptable.
        lang[lage] = static_cast<std::uint8_t>(oben | 0x7F);
        EXPECT_EQ(Meldung<UngueltigeDaten>([&] { PsdDecoder::Decode(lang); }),
                  "PSD: ein Abschnitt reicht ueber das Dateiende hinaus.");
    }
}

TEST(FlachformateTest, PsbGleichtDemselbenBildAlsPsd) {
    for (const char* name : {"rgb_rle", "rgb_roh", "rgb16_rle"}) {
        SCOPED_TRACE(name);
        const Bytes psb = Lies(Fixtur("psd", std::string(name) + ".psb"));
        // Byte 5 is the low byte of the version; the check makes sure that the wide format is
        // really what gets compared.
        ASSERT_EQ(psb[5], 2);
        EXPECT_EQ(PsdDecoder::Decode(psb).Rgba(), PsdDecoder::Decode(Lies(Fixtur("psd", std::string(name) + ".psd"))).Rgba());
    }
}
