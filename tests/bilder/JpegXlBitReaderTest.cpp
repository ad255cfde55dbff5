/*
 * Feeds short hand-made byte sequences to the bit reader and checks the values, the position and
 * the error messages. Strict reads and skips throw at the end of the data, while lenient reads run
 * on and are noticed through PastEnd. The tests call one reader several times in a row, so the
 * order of calls matters: each expectation depends on the position the previous call left behind.
 * Longer field sequences are written with Bitschreiber, which fills bytes from the lowest bit as
 * the reader expects.
 */
#include "bilder/jpegxl/JpegXlBitReader.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

TEST(JpegXlBitReaderTest, LiestVomNiedrigstenBitAnUndHaeltAmEnde) {
    // 0xB4 is 10110100 in binary: the low three bits 100 give 4, the upper five 10110 give 22, and
    // the second byte gives 1.
    const Bytes daten = {0xB4, 0x01};
    JpegXlBitReader r(daten);
    EXPECT_EQ(r.Read(3), 4u);
    EXPECT_EQ(r.Read(5), 22u);
    EXPECT_EQ(r.Read(8), 1u);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.Read(1); }), "JPEG XL: Lesen ueber das Ende des Bitstroms hinaus.");
    // The refused read consumed nothing, so the position still stands at the end.
    EXPECT_EQ(r.Position(), 16);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.Read(33); }), "JPEG XL: 33 Bits sind keine gueltige Leseanforderung.");
    // The message prints the count as unsigned, which turns -1 into 4294967295.
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { r.Read(-1); }),
              "JPEG XL: 4294967295 Bits sind keine gueltige Leseanforderung.");
}

TEST(JpegXlBitReaderTest, NachsichtigesLesenSiehtNullenHinterDemEnde) {
    const Bytes daten = {0x00, 0xF6};
    JpegXlBitReader r(daten);
    r.Skip(9);
    // Nine skipped bits leave the upper seven of 0xF6, which are 0x7B, and nine zeros from behind
    // the end fill up the sixteen.
    EXPECT_EQ(r.ReadLenient(16), 0x7Bu);
    EXPECT_EQ(r.Position(), 25);
    EXPECT_TRUE(r.PastEnd());
    EXPECT_EQ(r.PeekBits(32), 0u);
}

TEST(JpegXlBitReaderTest, HalbeGenauigkeitWirdExaktErweitert) {
    const auto f16 = [](std::uint32_t bits) {
        const Bytes daten = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8)};
        JpegXlBitReader r(daten);
        return r.ReadF16();
    };
    EXPECT_EQ(f16(0x3C00), 1.0f);
    EXPECT_EQ(f16(0xC000), -2.0f);
    EXPECT_EQ(f16(0x0001), std::ldexp(1.0f, -24));
    // Negative zero compares equal to zero, so the sign bit is checked itself.
    EXPECT_TRUE(std::signbit(f16(0x8000)));
    EXPECT_EQ(f16(0x7BFF), 65504.0f);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { f16(0x7C00); }),
              "JPEG XL: F16 laesst weder unendlich noch 'keine Zahl' zu.");
}

TEST(JpegXlBitReaderTest, U32U64UndAufzaehlungen) {
    Bitschreiber s;
    s.Bits(2, 2).Bits(5, 4);                               // U32 selector 2: 18 + 5
    s.Bits(3, 2).Bits(0xABC, 12);                          // U64 selector 3
    // Each group is a continuation bit and eight value bits, placed at shifts 12, 20, 28, 36, 44
    // and 52. The bytes 0x11 to 0x66 therefore stand above 0xABC, and the last 0xF lands at shift
    // 60.
    for (int i = 0; i < 6; ++i) s.Bits(1, 1).Bits(0x11 * (i + 1), 8);
    s.Bits(1, 1).Bits(0xF, 4);                             // at shift 60: four final bits
    s.Bits(1, 2).Bits(15, 4);                              // U64 selector 1: 1 + 15
    s.Bits(3, 2).Bits(63, 6);                              // enum 18 + 63
    JpegXlBitReader r(s.Bytes());
    using B = JpegXlBitReader;
    EXPECT_EQ(r.ReadU32(B::Val(1), B::Bits(2), B::BitsOffset(4, 18), B::Val(7)), 23u);
    EXPECT_EQ(r.ReadU64(), 0xF665544332211ABCull);
    EXPECT_EQ(r.ReadU64(), 16u);
    EXPECT_EQ(r.ReadEnum(), 81u);
}

TEST(JpegXlBitReaderTest, AusrichtenUndUeberspringen) {
    const Bytes daten = {0, 0, 0};
    JpegXlBitReader r(daten);
    r.Skip(16).AlignToByte();
    EXPECT_EQ(r.Position(), 16);
    r.Skip(1).AlignToByte();
    EXPECT_EQ(r.Position(), 24);
    const Bytes zwei = {0, 0};
    JpegXlBitReader kurz(zwei);
    kurz.Skip(16);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { kurz.Skip(1); }),
              "JPEG XL: Ueberspringen ueber das Ende des Bitstroms hinaus.");
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { kurz.Skip(-1); }),
              "JPEG XL: Ueberspringen ueber das Ende des Bitstroms hinaus.");
    EXPECT_EQ(kurz.Position(), 16);
    JpegXlBitReader hinter(zwei);
    // The lenient read moves to bit 17 of 16. Aligning would go on to 24, and unlike the read it
    // refuses to pass the end.
    hinter.ReadLenient(17);
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { hinter.AlignToByte(); }),
              "JPEG XL: Ueberspringen ueber das Ende des Bitstroms hinaus.");
}
