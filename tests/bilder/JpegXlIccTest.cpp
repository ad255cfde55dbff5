/*
 * Checks how an ICC profile is rebuilt from its compressed form. Unpredict works on plain bytes: a
 * size, a list of commands and the data they draw on, which Strom puts together. It first restores
 * the 128-byte header from predictions plus data bytes, then the tag table, then the main part
 * command by command. Read sits in front of it and takes those bytes from an entropy-coded
 * bitstream, so the last test covers both stages. The error tests compare whole messages, which
 * tells apart checks that throw the same type.
 */
#include "bilder/jpegxl/JpegXlIcc.h"

#include <gtest/gtest.h>

#include <string>

#include "Bildbau.h"
#include "JpegXlBits.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::attrappen::Meldung;
using orvane::plattform::UngueltigeDaten;

namespace {

// Output size, commands and data as the encoded stream lays them out.
Bytes Strom(std::uint32_t groesse, const Bytes& befehle, const Bytes& daten) {
    Bytes aus;
    // Writes seven bits per byte, lowest first, with the top bit set while more follow: 200
    // becomes C8 01.
    const auto varint = [&](std::uint32_t v) {
        while (v >= 128) {
            aus.push_back(static_cast<std::uint8_t>(v | 128));
            // The cast above keeps only the low byte, so the bits dropped here have already been
            // written.
            v >>= 7;
        }
        aus.push_back(static_cast<std::uint8_t>(v));
    };
    varint(groesse);
    varint(static_cast<std::uint32_t>(befehle.size()));
    Haenge(aus, befehle);
    Haenge(aus, daten);
    return aus;
}

std::string Text(const Bytes& b, std::size_t von, std::size_t n) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(von), b.begin() + static_cast<std::ptrdiff_t>(von + n));
}

std::string Fehler(const Bytes& strom) {
    return Meldung<UngueltigeDaten>([&] { JpegXlIcc::Unpredict(strom); });
}

}  // namespace

TEST(JpegXlIccTest, LeeresProfil) {
    // Size 0 with no commands is complete without any header; a data byte left over is an error.
    EXPECT_TRUE(JpegXlIcc::Unpredict(Strom(0, {}, {})).empty());
    EXPECT_EQ(Fehler(Strom(0, {}, {5})), "JPEG XL: der ICC-Strom ist nicht aufgebraucht.");
    // The command length is missing here; in the next case it announces 3 bytes and only 1
    // follows.
    EXPECT_EQ(Fehler({0}), "JPEG XL: der ICC-Strom ist zu kurz.");
    EXPECT_EQ(Fehler({0, 3, 1}), "JPEG XL: die ICC-Befehle reichen ueber das Ende hinaus.");
    // Five groups of seven set bits make 2^35 - 1, which does not fit in 32 bits.
    EXPECT_EQ(Fehler({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0}), "JPEG XL: ein Wert im ICC-Strom ist zu gross.");
}

TEST(JpegXlIccTest, KopfAusDerVorhersage) {
    Bytes daten(128, 0);
    // Data bytes are added to the predicted header, so a zero takes the prediction as it is. Bytes
    // 4 to 7 are predicted as 0 and come out unchanged.
    daten[4] = 1, daten[5] = 2, daten[6] = 3, daten[7] = 4;
    daten[40] = 'S', daten[41] = 'G';
    const Bytes profil = JpegXlIcc::Unpredict(Strom(128, {}, daten));
    ASSERT_EQ(profil.size(), 128u);
    // The first four bytes predict the output size, 128, in big-endian order; byte 8 predicts the
    // version 4.
    EXPECT_EQ(Bytes(profil.begin(), profil.begin() + 9), (Bytes{0, 0, 0, 128, 1, 2, 3, 4, 4}));
    EXPECT_EQ(Text(profil, 12, 12), "mntrRGB XYZ ");
    // Predictions can depend on bytes already restored: after 'S' and 'G' the rest of "SGI "
    // follows without further data. Below, 'A' alone is enough for "APPL".
    EXPECT_EQ(Text(profil, 36, 8), "acspSGI ");
    // The final four bytes, 80 to 83, repeat bytes 4 to 7 of the same header.
    EXPECT_EQ(Bytes(profil.begin() + 70, profil.begin() + 84), (Bytes{246, 214, 0, 1, 0, 0, 0, 0, 211, 45, 1, 2, 3, 4}));
    daten[40] = 'A', daten[41] = 0;
    EXPECT_EQ(Text(JpegXlIcc::Unpredict(Strom(128, {}, daten)), 40, 4), "APPL");
    // The header is complete after 128 bytes, but byte 129 needs a command and none is left. With
    // 100 data bytes the header itself already runs dry.
    EXPECT_EQ(Fehler(Strom(129, {}, daten)), "JPEG XL: die ICC-Befehle reichen ueber das Ende hinaus.");
    EXPECT_EQ(Fehler(Strom(129, {}, Bytes(100, 0))), "JPEG XL: der ICC-Strom liest ueber sein Ende hinaus.");
}

TEST(JpegXlIccTest, TagTabelleSagtAbstaendeVoraus) {
    // Four tags announced (count 3); rXYZ at 200 with the default size 20 brings gXYZ and bXYZ.
    const Bytes profil = JpegXlIcc::Unpredict(Strom(168, {4, 3 | 64, 0xC8, 0x01}, Bytes(128, 0)));
    ASSERT_EQ(profil.size(), 168u);
    Bytes erwartet = {0, 0, 0, 3};
    for (const auto& [tag, start] : {std::pair{"rXYZ", 200}, {"gXYZ", 220}, {"bXYZ", 240}}) {
        erwartet.insert(erwartet.end(), tag, tag + 4);
        U32Be(erwartet, static_cast<std::uint32_t>(start));
        U32Be(erwartet, 20);
    }
    EXPECT_EQ(Bytes(profil.begin() + 128, profil.end()), erwartet);
    EXPECT_EQ(Fehler(Strom(168, {4, 63}, Bytes(128, 0))), "JPEG XL: ein unbekannter ICC-Tag-Befehl.");
    // The table would grow to 168 bytes, past the announced 140, and must be stopped there.
    EXPECT_EQ(Fehler(Strom(140, {4, 3 | 64, 0xC8, 0x01}, Bytes(128, 0))), "JPEG XL: das ICC-Profil wird zu gross.");
}

TEST(JpegXlIccTest, BefehleDesHauptteils) {
    Bytes kopf(128, 0);
    // These bytes have the prediction 0 and end the header, so the predictors below start from
    // known values.
    kopf[124] = 9, kopf[125] = 8, kopf[126] = 7, kopf[127] = 6;
    Bytes daten = kopf;
    daten.insert(daten.end(), 8, 0);
    // Width 4, order 0, stride 4: the last 32-bit value repeats.
    const Bytes profil = JpegXlIcc::Unpredict(Strom(136, {0, 4, 3, 8}, daten));
    EXPECT_EQ(Bytes(profil.begin() + 128, profil.end()), (Bytes{9, 8, 7, 6, 9, 8, 7, 6}));
    // Flags 2 mean width 3, but only 1, 2 and 4 are allowed; flags 12 mean order 3, one above the
    // highest.
    EXPECT_EQ(Fehler(Strom(136, {0, 4, 2, 8}, daten)), "JPEG XL: eine ungueltige ICC-Vorhersagebreite.");
    EXPECT_EQ(Fehler(Strom(136, {0, 4, 12, 8}, daten)), "JPEG XL: eine ungueltige ICC-Vorhersageordnung.");
    // The predictor may look back four strides, and 4 * 32 = 128 already takes up the whole output
    // so far.
    EXPECT_EQ(Fehler(Strom(136, {0, 4, 16, 32, 8}, daten)), "JPEG XL: ein ungueltiger ICC-Vorhersageschritt.");
    // Order 1 over single bytes continues the line 9, 8, 7, 6 -> 5, 4.
    Bytes zwei = kopf;
    zwei.insert(zwei.end(), 2, 0);
    // Order 1 predicts twice the last byte minus the one before: 2 * 6 - 7 = 5, then 2 * 5 - 6 =
    // 4.
    const Bytes linie = JpegXlIcc::Unpredict(Strom(130, {0, 4, 4, 2}, zwei));
    EXPECT_EQ(Bytes(linie.begin() + 128, linie.end()), (Bytes{5, 4}));

    Bytes mehr = kopf;
    Haenge(mehr, {1, 2, 3, 4, 5, 6, 0xAA});
    mehr.insert(mehr.end(), 12, 0x11);
    // Command 2 shuffles 6 bytes, 1 copies a single one, 10 writes "XYZ " with four zeros and 12
    // data bytes, 21 writes "curv" with four zeros. That makes 6 + 1 + 20 + 8 bytes after the
    // header.
    const Bytes gemischt = JpegXlIcc::Unpredict(Strom(128 + 6 + 1 + 20 + 8, {0, 2, 6, 1, 1, 10, 21}, mehr));
    EXPECT_EQ(Bytes(gemischt.begin() + 128, gemischt.begin() + 135), (Bytes{1, 4, 2, 5, 3, 6, 0xAA}));
    EXPECT_EQ(Text(gemischt, 135, 4), "XYZ ");
    EXPECT_EQ(Text(gemischt, 155, 4), "curv");
    EXPECT_EQ(Fehler(Strom(140, {0, 99}, kopf)), "JPEG XL: ein unbekannter ICC-Befehl.");
    EXPECT_EQ(Fehler(Strom(140, {0, 1, 3}, kopf)), "JPEG XL: der ICC-Strom liest ueber sein Ende hinaus.");
    // "curv" and its zeros bring the output to 136 bytes, and the commands end short of 140.
    EXPECT_EQ(Fehler(Strom(140, {0, 21}, kopf)), "JPEG XL: das ICC-Profil hat nicht die angekuendigte Groesse.");
}

TEST(JpegXlIccTest, MischenUndKontextklassen) {
    EXPECT_EQ(JpegXlIcc::Mische(Bytes{1, 2, 3, 4, 5, 6}, 2), (Bytes{1, 4, 2, 5, 3, 6}));
    // Five bytes at width 4 need ceil(5 / 4) = 2 columns. Reading down the columns gives 1, 3, 5
    // and then 2, 4; the short last row must not be read past its end.
    EXPECT_EQ(JpegXlIcc::Mische(Bytes{1, 2, 3, 4, 5}, 4), (Bytes{1, 3, 5, 2, 4}));
    struct Fall {
        std::uint8_t Byte;
        int Art1, Art2;
    };
    // The pairs 15/16 and 240/241 pin the class borders. Eight classes times five, plus one
    // context for the start, make the 41 contexts used below.
    for (const Fall f : {Fall{'q', 0, 0}, {'7', 1, 1}, {',', 1, 1}, {0, 2, 2}, {1, 3, 2}, {15, 4, 2}, {16, 7, 4},
                         {241, 5, 3}, {255, 6, 3}, {240, 7, 4}}) {
        EXPECT_EQ(JpegXlIcc::Art1(f.Byte), f.Art1) << int(f.Byte);
        EXPECT_EQ(JpegXlIcc::Art2(f.Byte), f.Art2) << int(f.Byte);
    }
}

TEST(JpegXlIccTest, EntropieStromBisZumProfil) {
    // Two encoded zero bytes (the empty profile) from a one-symbol prefix code over 41 contexts.
    Bitschreiber s;
    s.Bits(1, 2).Bits(1, 4);                                  // U64: 2 bytes
    s.Bits(0, 1).Bits(1, 1).Bits(0, 2);                       // no LZ77, every context in cluster 0
    // A one-symbol alphabet costs no bits, so both bytes decode to 0: size 0 and command length 0.
    s.Bits(1, 1).Bits(15, 4).Bits(0, 1);                      // prefix code over an alphabet of 1
    JpegXlBitReader r(s.Bytes());
    EXPECT_TRUE(JpegXlIcc::Read(r).empty());

    Bitschreiber gross;
    gross.Bits(1, 2).Bits(1, 4);
    gross.Bits(0, 1).Bits(1, 1).Bits(0, 2);
    // 1 + 2^8 + 0 = 257 symbols, one more than a byte can hold.
    gross.Bits(1, 1).Bits(15, 4).Bits(1, 1).Bits(8, 4).Bits(0, 8);  // alphabet 257
    gross.Bits(1, 2).Bits(0, 2).Bits(256, 9);                        // the single symbol 256
    JpegXlBitReader r2(gross.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlIcc::Read(r2); }),
              "JPEG XL: ein Byte des ICC-Profils liegt ausserhalb von 0 bis 255.");

    Bitschreiber zuGross;
    // The 12-bit start gives 1, the next two groups add nothing, and the third adds 1 at bit 28.
    zuGross.Bits(3, 2).Bits(1, 12).Bits(1, 1).Bits(0, 8).Bits(1, 1).Bits(0, 8).Bits(1, 1).Bits(1, 8).Bits(0, 1);  // 2^28 + 1
    JpegXlBitReader r3(zuGross.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlIcc::Read(r3); }),
              "JPEG XL: das eingebettete ICC-Profil ist unbrauchbar gross.");
    // A few bytes asking for 2^28 symbols of a zero-bit code fail at once instead of running.
    Bitschreiber nullBits;
    nullBits.Bits(3, 2).Bits(0, 12).Bits(1, 1).Bits(0, 8).Bits(1, 1).Bits(0, 8).Bits(1, 1).Bits(1, 8).Bits(0, 1);
    nullBits.Bits(0, 1).Bits(1, 1).Bits(0, 2).Bits(1, 1).Bits(15, 4).Bits(0, 1);
    JpegXlBitReader r4(nullBits.Bytes());
    EXPECT_EQ(Meldung<UngueltigeDaten>([&] { JpegXlIcc::Read(r4); }),
              "JPEG XL: das eingebettete ICC-Profil ist unbrauchbar gross.");
}
