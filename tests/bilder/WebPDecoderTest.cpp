#include "bilder/webp/WebPDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Bildbau.h"
#include "bilder/webp/Vp8Kerne.h"
#include "bilder/webp/Vp8LossyDecoder.h"
#include "plattform/Fehler.h"

using namespace orvane::bilder;
using namespace orvane::bilder::test;
using orvane::plattform::NichtUnterstuetzt;
using orvane::plattform::UngueltigeDaten;
using orvane::attrappen::Meldung;

namespace {

// LSB-first bit writer for hand-made lossless streams.
struct Bits {
    Bytes daten;
    int frei = 0;
    Bits& Schreibe(std::uint32_t wert, int n) {
        for (int i = 0; i < n; ++i) {
            if (frei == 0) daten.push_back(0), frei = 8;
            daten.back() |= static_cast<std::uint8_t>(((wert >> i) & 1u) << (8 - frei));
            --frei;
        }
        return *this;
    }
    // A simple code of one 8-bit symbol.
    Bits& EinSymbol(int symbol) { return Schreibe(1, 1).Schreibe(0, 1).Schreibe(1, 1).Schreibe(static_cast<std::uint32_t>(symbol), 8); }
};

Bits Vp8lKopf(int w, int h, int version = 0) {
    Bits b;
    b.Schreibe(0x2F, 8).Schreibe(static_cast<std::uint32_t>(w - 1), 14).Schreibe(static_cast<std::uint32_t>(h - 1), 14);
    b.Schreibe(1, 1).Schreibe(static_cast<std::uint32_t>(version), 3);
    return b;
}

// A w × h image of one colour whose codes all have one symbol, so no pixel costs a bit.
Bytes Einfarbig(int w, int h, int r, int g, int bl, int a) {
    Bits b = Vp8lKopf(w, h);
    b.Schreibe(0, 1).Schreibe(0, 1).Schreibe(0, 1);  // no transform, no cache, no meta codes
    b.EinSymbol(g).EinSymbol(r).EinSymbol(bl).EinSymbol(a).EinSymbol(0);
    return b.daten;
}

void RiffChunk(Bytes& aus, const char* code, const Bytes& nutzlast) {
    aus.insert(aus.end(), code, code + 4);
    U32Le(aus, static_cast<std::uint32_t>(nutzlast.size()));
    Haenge(aus, nutzlast);
    if (nutzlast.size() % 2 == 1) aus.push_back(0);
}

Bytes Riff(const Bytes& chunks) {
    Bytes aus{'R', 'I', 'F', 'F'};
    U32Le(aus, static_cast<std::uint32_t>(chunks.size() + 4));
    Haenge(aus, {'W', 'E', 'B', 'P'});
    Haenge(aus, chunks);
    return aus;
}

void U24Le(Bytes& aus, std::uint32_t v) { Haenge(aus, {int(v & 255), int(v >> 8 & 255), int(v >> 16 & 255)}); }

Bytes Vp8x(int w, int h) {
    Bytes p{0x10, 0, 0, 0};
    U24Le(p, static_cast<std::uint32_t>(w - 1));
    U24Le(p, static_cast<std::uint32_t>(h - 1));
    return p;
}

Bytes Anmf(int xFeld, int yFeld, int w, int h, int dauer, int flags, const Bytes& bildChunks) {
    Bytes p;
    U24Le(p, static_cast<std::uint32_t>(xFeld));
    U24Le(p, static_cast<std::uint32_t>(yFeld));
    U24Le(p, static_cast<std::uint32_t>(w - 1));
    U24Le(p, static_cast<std::uint32_t>(h - 1));
    U24Le(p, static_cast<std::uint32_t>(dauer));
    p.push_back(static_cast<std::uint8_t>(flags));
    Haenge(p, bildChunks);
    return p;
}

Bytes Vp8lChunk(const Bytes& strom) {
    Bytes c;
    RiffChunk(c, "VP8L", strom);
    return c;
}

// A key frame of 10 bytes: tag (shown, first partition empty), start code, size.
Bytes Keyframe(int w, int h, int tagByte = 0x10) {
    return Bytes{static_cast<std::uint8_t>(tagByte), 0, 0, 0x9D, 0x01, 0x2A, static_cast<std::uint8_t>(w & 255),
                 static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(h & 255), static_cast<std::uint8_t>(h >> 8)};
}

// The RGBA bytes of a dwebp -pam file.
Bytes PamPixel(const Bytes& pam) {
    const std::string kopf(pam.begin(), pam.begin() + std::min<std::size_t>(pam.size(), 200));
    const auto ende = kopf.find("ENDHDR\n");
    return Bytes(pam.begin() + static_cast<std::ptrdiff_t>(ende + 7), pam.end());
}

}  // namespace

TEST(WebPDecoder, VerlustfreieFixturenGleichenIhrerQuelle) {
    for (const char* name : {"verlauf", "plasma", "zwei", "vier", "sechzehn", "palette", "alpha", "schnell"}) {
        SCOPED_TRACE(name);
        const std::string basis = std::string("verlustfrei-") + name;
        const RgbaImage bild = WebPDecoder::Decode(Lies(Fixtur("webp", basis + ".webp")));
        EXPECT_EQ(bild.Rgba(), Lies(Fixtur("webp", basis + ".rgba")));
    }
}

TEST(WebPDecoder, VerlustbehafteteFixturenGleichenDerReferenzByteFuerByte) {
    // Includes the ALPH plane, raw and lossless-coded with each filter.
    for (const char* name : {"", "-stark", "-einfach", "-ohnefilter", "-alpha", "-alpha-roh", "-alphafilter-waagrecht",
                             "-alphafilter-senkrecht", "-alphafilter-gefaelle"}) {
        SCOPED_TRACE(name);
        const std::string basis = std::string("verlustbehaftet") + name;
        const RgbaImage bild = WebPDecoder::Decode(Lies(Fixtur("webp", basis + ".webp")));
        EXPECT_EQ(bild.Rgba(), PamPixel(Lies(Fixtur("webp", basis + ".pam"))));
    }
}

// The plain builds of the token loop, the loop filter and the kernels, whichever the processor
// selects, give the same pixels.
TEST(WebPDecoder, VerlustbehaftetOhneBitbefehleUndVektorenGleichDerReferenz) {
    const bool vorher = Vp8LossyDecoder::Bitbefehle;
    const bool vorherAvx2 = webp::Vp8Kerne::Avx2;
    Vp8LossyDecoder::Bitbefehle = false;
    webp::Vp8Kerne::Avx2 = false;
    for (const char* name : {"", "-stark", "-einfach", "-ohnefilter"}) {
        SCOPED_TRACE(name);
        const std::string basis = std::string("verlustbehaftet") + name;
        const RgbaImage bild = WebPDecoder::Decode(Lies(Fixtur("webp", basis + ".webp")));
        EXPECT_EQ(bild.Rgba(), PamPixel(Lies(Fixtur("webp", basis + ".pam"))));
    }
    Vp8LossyDecoder::Bitbefehle = vorher;
    webp::Vp8Kerne::Avx2 = vorherAvx2;
}

TEST(WebPDecoder, VerlustbehaftetMitAlphaBehaeltDieTransparenz) {
    const RgbaImage bild = WebPDecoder::Decode(Lies(Fixtur("webp", "verlustbehaftet-alpha.webp")));
    bool durchsichtig = false;
    for (std::size_t i = 3; i < bild.Rgba().size(); i += 4) durchsichtig = durchsichtig || bild.Rgba()[i] < 128;
    EXPECT_TRUE(durchsichtig);
}

TEST(WebPDecoder, AnimationenLiefernDauernSchleifenUndBilder) {
    const WebPAnimation a = WebPDecoder::DecodeAnimation(Lies(Fixtur("webp", "animation-verlustfrei.webp")), 32'000'000);
    EXPECT_EQ(a.Width, 16);
    EXPECT_EQ(a.Height, 12);
    EXPECT_EQ(a.LoopCount, 3);
    ASSERT_EQ(a.Frames->size(), 3u);
    const Bytes quelle = Lies(Fixtur("webp", "animation-verlustfrei.rgba"));
    const std::vector<int> dauern{70, 120, 40};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*a.Frames)[i].DelayMilliseconds, dauern[i]);
        EXPECT_EQ((*a.Frames)[i].Image->Rgba(), Bytes(quelle.begin() + static_cast<std::ptrdiff_t>(i * 768),
                                                      quelle.begin() + static_cast<std::ptrdiff_t>((i + 1) * 768)));
    }
    for (const char* name : {"animation-verlustbehaftet.webp", "animation-gemischt.webp", "animation-gif.webp"}) {
        SCOPED_TRACE(name);
        const WebPAnimation b = WebPDecoder::DecodeAnimation(Lies(Fixtur("webp", name)), 32'000'000);
        EXPECT_EQ(b.Frames->size(), 3u);
        EXPECT_EQ(b.Width, 16);
        EXPECT_EQ((*b.Frames)[0].Image->Width(), 16);
    }
    // The GIF's frames come back as its coalesced frames (transparent pixels compared by alpha).
    const WebPAnimation g = WebPDecoder::DecodeAnimation(Lies(Fixtur("webp", "animation-gif.webp")), 32'000'000);
    const Bytes gif = Lies(Fixtur("gif", "animation.rgba"));
    ASSERT_EQ(gif.size(), 3u * 768);
    for (std::size_t i = 0; i < 3; ++i) {
        const Bytes& px = (*g.Frames)[i].Image->Rgba();
        for (std::size_t k = 0; k < 768; k += 4) {
            const std::uint8_t* q = gif.data() + i * 768 + k;
            if (q[3] == 0 && px[k + 3] == 0) continue;
            ASSERT_EQ(Bytes(px.begin() + static_cast<std::ptrdiff_t>(k), px.begin() + static_cast<std::ptrdiff_t>(k + 4)),
                      Bytes(q, q + 4)) << "frame " << i << " byte " << k;
        }
    }
}

TEST(WebPDecoder, StandbildAlsAnimation) {
    const WebPAnimation a = WebPDecoder::DecodeAnimation(Lies(Fixtur("webp", "verlustfrei-vier.webp")), 32'000'000);
    EXPECT_EQ(a.Width, 10);
    EXPECT_EQ(a.Height, 9);
    EXPECT_EQ(a.LoopCount, 0);
    ASSERT_EQ(a.Frames->size(), 1u);
    EXPECT_EQ((*a.Frames)[0].DelayMilliseconds, 0);
}

TEST(WebPDecoder, Vp8lKopfUndGrenzen) {
    EXPECT_EQ(Meldung([] { WebPDecoder::DecodeVp8l(Vp8lKopf(8001, 8000).daten); }),
              "WebP ist zu gross: 8001x8000 ueberschreitet die Grenze von 64000000 Pixeln.");
    EXPECT_EQ(Meldung([] { WebPDecoder::DecodeVp8l(Vp8lKopf(8001, 8000, 1).daten); }),
              "VP8L-Version 1 wird nicht unterstuetzt (nur 0).");
    EXPECT_THROW(WebPDecoder::DecodeVp8l(Vp8lKopf(8001, 8000, 1).daten), NichtUnterstuetzt);
    EXPECT_EQ(Meldung([] { WebPDecoder::DecodeVp8l(Bytes{0x2E, 0, 0, 0, 0}); }), "VP8L-Signaturbyte fehlt.");
    const RgbaImage gross = WebPDecoder::DecodeVp8l(Einfarbig(8000, 8000, 1, 2, 3, 4));
    EXPECT_EQ(gross.Width(), 8000);
    EXPECT_EQ(gross.Rgba()[gross.Rgba().size() - 4], 1);
    const RgbaImage eins = WebPDecoder::DecodeVp8l(Einfarbig(1, 1, 10, 20, 30, 40));
    EXPECT_EQ(eins.Rgba(), (Bytes{10, 20, 30, 40}));
    for (int bits : {0, 12}) {
        Bits b = Vp8lKopf(1, 1);
        b.Schreibe(0, 1).Schreibe(1, 1).Schreibe(static_cast<std::uint32_t>(bits), 4);
        EXPECT_EQ(Meldung([&] { WebPDecoder::DecodeVp8l(b.daten); }),
                  "Ungueltige VP8L-Farb-Cache-Bits " + std::to_string(bits) + ".");
    }
    Bits doppelt = Vp8lKopf(1, 1);
    doppelt.Schreibe(1, 1).Schreibe(2, 2).Schreibe(1, 1).Schreibe(2, 2);
    EXPECT_EQ(Meldung([&] { WebPDecoder::DecodeVp8l(doppelt.daten); }), "VP8L: doppelte Transformation.");
}

// A stream whose green code holds the literal 0 (bit 0) and the copy symbol 256 (length 1,
// bit 1), whose red code holds 10 and 20, and whose distance code is the single symbol given.
// Each step is a literal red value (10 or 20) or -n for a copy with n extra distance bits
// (value given in the low bits: step = -(1000 + extra)).
Bytes Lz77Strom(int w, int h, int distanzSymbol, int extraBits, const std::vector<int>& schritte) {
    Bits b = Vp8lKopf(w, h);
    b.Schreibe(0, 1).Schreibe(0, 1).Schreibe(0, 1);
    // Normal green code: code-length code of symbols 1 and 18 (positions 17, 18, 0, 1).
    b.Schreibe(0, 1).Schreibe(0, 4).Schreibe(0, 3).Schreibe(1, 3).Schreibe(0, 3).Schreibe(1, 3);
    b.Schreibe(0, 1);  // no max_symbol
    b.Schreibe(0, 1);                        // symbol 0: length 1
    b.Schreibe(1, 1).Schreibe(127, 7);       // 138 zeros
    b.Schreibe(1, 1).Schreibe(106, 7);       // 117 zeros
    b.Schreibe(0, 1);                        // symbol 256: length 1
    b.Schreibe(1, 1).Schreibe(12, 7);        // 23 zeros
    b.Schreibe(1, 1).Schreibe(1, 1).Schreibe(1, 1).Schreibe(10, 8).Schreibe(20, 8);  // red: 10 or 20
    b.EinSymbol(0).EinSymbol(255).EinSymbol(distanzSymbol);
    for (int s : schritte) {
        if (s >= 0) {
            b.Schreibe(0, 1).Schreibe(s == 20 ? 1 : 0, 1);
        } else {
            b.Schreibe(1, 1).Schreibe(static_cast<std::uint32_t>(-s - 1000), extraBits);
        }
    }
    return b.daten;
}

std::vector<int> Rot(const RgbaImage& bild) {
    std::vector<int> r;
    for (std::size_t i = 0; i < bild.Rgba().size(); i += 4) r.push_back(bild.Rgba()[i]);
    return r;
}

TEST(WebPDecoder, Vp8lRueckwaertsreferenzen) {
    EXPECT_EQ(Meldung([] { WebPDecoder::DecodeVp8l(Lz77Strom(2, 1, 0, 0, {-1000, 10})); }),
              "VP8L: ungueltige LZ77-Rueckwaertsreferenz.");
    // Distance code 1 is the pixel above.
    EXPECT_EQ(Rot(WebPDecoder::DecodeVp8l(Lz77Strom(2, 2, 0, 0, {10, 20, -1000, -1000}))), (std::vector<int>{10, 20, 10, 20}));
    // Distance code 121 (prefix 13, extra 24) is the previous pixel.
    EXPECT_EQ(Rot(WebPDecoder::DecodeVp8l(Lz77Strom(3, 1, 13, 5, {20, -1024, -1024}))), (std::vector<int>{20, 20, 20}));
    // Distance code 122 is two pixels back.
    EXPECT_EQ(Rot(WebPDecoder::DecodeVp8l(Lz77Strom(4, 1, 13, 5, {10, 20, -1025, -1025}))), (std::vector<int>{10, 20, 10, 20}));
}

TEST(WebPDecoder, Vp8lEntropieschicht) {
    const Bytes einByte{0xAB};
    WebPDecoder::BitReader leer(einByte);
    EXPECT_EQ(leer.ReadBits(0), 0);
    EXPECT_EQ(leer.Position(), 0);
    EXPECT_EQ(Meldung([&] { leer.ReadBits(25); }), "VP8L: unzulaessige Bitanzahl 25.");
    EXPECT_EQ(leer.ReadBits(8), 0xAB);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(leer.ReadBits(24), 0);  // nine zero bytes in all
    EXPECT_EQ(Meldung([&] { leer.ReadBits(1); }), "VP8L: Bitstrom vorzeitig zu Ende.");

    EXPECT_EQ(Meldung([] { WebPDecoder::BuildHuffman(std::vector<std::int32_t>{1, 1, 1}); }),
              "VP8L: uebervollstaendiger Huffman-Code.");
    EXPECT_EQ(Meldung([] { WebPDecoder::BuildHuffman(std::vector<std::int32_t>{0, 0}); }), "VP8L: leerer Huffman-Code.");
    EXPECT_EQ(Meldung([] { WebPDecoder::BuildHuffman(std::vector<std::int32_t>{16, 1}); }),
              "VP8L: ungueltige Huffman-Codelaenge.");
    const auto unvollstaendig = WebPDecoder::BuildHuffman(std::vector<std::int32_t>{1, 2});
    const Bytes nullen{0x00};
    WebPDecoder::BitReader r1(nullen);
    EXPECT_EQ(unvollstaendig.Decode(r1), 0);
    const Bytes einsen{0xFF, 0xFF};
    WebPDecoder::BitReader r2(einsen);
    EXPECT_EQ(Meldung([&] { unvollstaendig.Decode(r2); }), "VP8L: ungueltiger Huffman-Code.");
    EXPECT_EQ(r2.ReadBits(1), 1);  // 15 bits were read, the 16th is next
    EXPECT_EQ(Meldung([&] { r2.ReadBits(1); }), "(kein Fehler)");
    const auto einer = WebPDecoder::BuildHuffman(std::vector<std::int32_t>{0, 0, 5, 0});
    WebPDecoder::BitReader r3(einsen);
    EXPECT_EQ(einer.Decode(r3), 2);
    EXPECT_EQ(r3.ReadBits(8), 0xFF);

    // A simple distance code whose 8-bit symbol is 40.
    Bits b;
    b.EinSymbol(40);
    WebPDecoder::BitReader r4(b.daten);
    EXPECT_EQ(Meldung([&] { WebPDecoder::ReadHuffmanCode(40, r4); }),
              "VP8L: einfacher Huffman-Code mit Symbol ausserhalb des Alphabets.");
}

TEST(WebPDecoder, Vp8Kopf) {
    const RgbaImage eins = Vp8LossyDecoder::Decode(Keyframe(1, 1));
    EXPECT_EQ(eins.Rgba(), (Bytes{130, 130, 130, 255}));
    EXPECT_EQ(Meldung([] { Vp8LossyDecoder::Decode(Keyframe(1, 1, 0x00)); }), "VP8: Frame nicht darstellbar.");
    EXPECT_THROW(Vp8LossyDecoder::Decode(Keyframe(1, 1, 0x01)), NichtUnterstuetzt);
    EXPECT_EQ(Meldung([] { Vp8LossyDecoder::Decode(Keyframe(1, 1, 0x18)); }), "VP8: unbekanntes Profil.");
    EXPECT_EQ(Meldung([] { Vp8LossyDecoder::Decode(Keyframe(0x4000, 1)); }), "VP8: ungueltige Bildgroesse.");
    EXPECT_EQ(Meldung([] { Vp8LossyDecoder::Decode(Keyframe(8001, 8000)); }),
              "VP8 ist zu gross: 8001x8000 ueberschreitet die Grenze von 64000000 Pixeln.");
    EXPECT_EQ(Meldung([] { Vp8LossyDecoder::Decode(Bytes(9, 0)); }), "VP8: abgeschnittener Frame-Kopf.");
    Bytes ohneStart = Keyframe(1, 1);
    ohneStart[4] = 0;
    EXPECT_EQ(Meldung([&] { Vp8LossyDecoder::Decode(ohneStart); }), "VP8: Startcode fehlt.");
    // First partition size (tag >> 5) one byte more than the payload holds, then exactly that.
    Bytes lang = Keyframe(17, 17, 0x10 | (3 << 5));
    Haenge(lang, {0, 0});
    EXPECT_EQ(Meldung([&] { Vp8LossyDecoder::Decode(lang); }), "VP8: ungueltige Partitionslaenge.");
    lang.push_back(0);
    const RgbaImage siebzehn = Vp8LossyDecoder::Decode(lang);
    EXPECT_EQ(siebzehn.Width(), 17);
    EXPECT_EQ(siebzehn.Rgba().size(), 17u * 17 * 4);
}

TEST(WebPDecoder, Container) {
    EXPECT_EQ(Meldung([] { WebPDecoder::Decode(Bytes(11, 0)); }), "Kein WebP (RIFF/WEBP-Kopf fehlt).");
    Bytes webx = Riff({});
    webx[11] = 'X';
    EXPECT_EQ(Meldung([&] { WebPDecoder::DecodeAnimation(webx, 1); }), "Kein WebP (RIFF/WEBP-Kopf fehlt).");
    Bytes nurVp8x;
    RiffChunk(nurVp8x, "VP8X", Vp8x(4, 4));
    EXPECT_EQ(Meldung([&] { WebPDecoder::Decode(Riff(nurVp8x)); }), "WebP ohne dekodierbares VP8L- oder VP8-Bild.");
    // An odd chunk is followed by its pad byte; one byte too many is cut off.
    Bytes ungerade;
    RiffChunk(ungerade, "XYZW", Bytes{1, 2, 3});
    Haenge(ungerade, Vp8lChunk(Einfarbig(1, 1, 5, 6, 7, 8)));
    EXPECT_EQ(WebPDecoder::Decode(Riff(ungerade)).Rgba(), (Bytes{5, 6, 7, 8}));
    Bytes abgeschnitten = Riff(Vp8lChunk(Einfarbig(1, 1, 5, 6, 7, 8)));
    abgeschnitten[16] = static_cast<std::uint8_t>(abgeschnitten[16] + 1);
    abgeschnitten.pop_back();  // the pad byte
    EXPECT_EQ(Meldung([&] { WebPDecoder::Decode(abgeschnitten); }), "WebP-Chunk abgeschnitten.");
}

TEST(WebPDecoder, AnmfRahmen) {
    const Bytes rot = Vp8lChunk(Einfarbig(2, 2, 255, 0, 0, 255));
    Bytes datei;
    RiffChunk(datei, "VP8X", Vp8x(20, 4));
    RiffChunk(datei, "ANIM", Bytes{0, 0, 0, 0, 7, 0});
    RiffChunk(datei, "ANMF", Anmf(5, 0, 2, 2, 30, 2, rot));
    const WebPAnimation a = WebPDecoder::DecodeAnimation(Riff(datei), 32'000'000);
    EXPECT_EQ(a.LoopCount, 7);
    const Bytes& px = (*a.Frames)[0].Image->Rgba();
    EXPECT_EQ(px[(0 * 20 + 9) * 4 + 3], 0);
    EXPECT_EQ(px[(0 * 20 + 10) * 4], 255);
    EXPECT_EQ(px[(1 * 20 + 11) * 4 + 3], 255);
    EXPECT_EQ(px[(0 * 20 + 12) * 4 + 3], 0);

    Bytes falsch;
    RiffChunk(falsch, "ANIM", Bytes{0, 0, 0, 0, 0, 0});
    RiffChunk(falsch, "ANMF", Anmf(0, 0, 10, 10, 0, 0, Vp8lChunk(Einfarbig(8, 8, 1, 1, 1, 255))));
    EXPECT_EQ(Meldung([&] { WebPDecoder::DecodeAnimation(Riff(falsch), 32'000'000); }),
              "WebP: der ANMF-Kopf nennt 10x10, das Bild ist aber 8x8.");

    // Without ANIM the frames are dropped and the still decode finds no top-level picture.
    Bytes ohneAnim;
    RiffChunk(ohneAnim, "ANMF", Anmf(0, 0, 2, 2, 0, 0, rot));
    EXPECT_EQ(Meldung([&] { WebPDecoder::DecodeAnimation(Riff(ohneAnim), 32'000'000); }),
              "WebP ohne dekodierbares VP8L- oder VP8-Bild.");

    // Without VP8X the canvas is the first frame's offset plus size.
    Bytes ohneVp8x;
    RiffChunk(ohneVp8x, "ANIM", Bytes{0, 0, 0, 0, 0, 0});
    RiffChunk(ohneVp8x, "ANMF", Anmf(1, 2, 2, 2, 0, 0, rot));
    const WebPAnimation b = WebPDecoder::DecodeAnimation(Riff(ohneVp8x), 32'000'000);
    EXPECT_EQ(b.Width, 4);
    EXPECT_EQ(b.Height, 6);

    Bytes zuGross;
    RiffChunk(zuGross, "VP8X", Vp8x(10'000, 6'401));
    RiffChunk(zuGross, "ANIM", Bytes{0, 0, 0, 0, 0, 0});
    RiffChunk(zuGross, "ANMF", Anmf(0, 0, 2, 2, 0, 0, rot));
    EXPECT_EQ(Meldung([&] { WebPDecoder::DecodeAnimation(Riff(zuGross), 32'000'000); }),
              "WebP-Flaeche ueberschreitet den Pixel-Deckel.");
}

TEST(WebPDecoder, BudgetBegrenztDieRahmen) {
    const auto datei = [](int seite, int rahmen) {
        Bytes d;
        RiffChunk(d, "VP8X", Vp8x(seite, seite));
        RiffChunk(d, "ANIM", Bytes{0, 0, 0, 0, 0, 0});
        for (int i = 0; i < rahmen; ++i) RiffChunk(d, "ANMF", Anmf(0, 0, 1, 1, 10, 0, Vp8lChunk(Einfarbig(1, 1, 1, 2, 3, 255))));
        return Riff(d);
    };
    EXPECT_EQ(WebPDecoder::DecodeAnimation(datei(1000, 40), 32'000'000).Frames->size(), 32u);
    EXPECT_EQ(WebPDecoder::DecodeAnimation(datei(6000, 3), 32'000'000).Frames->size(), 1u);
}

TEST(WebPDecoder, SpaeteresVp8xAendertDieLeinwandNicht) {
    // The canvas is fixed by the first frame; a later VP8X that grows it must not make the next
    // frame paint outside the buffer.
    const Bytes bild = Vp8lChunk(Einfarbig(2, 2, 9, 9, 9, 255));
    Bytes d;
    RiffChunk(d, "VP8X", Vp8x(2, 2));
    RiffChunk(d, "ANIM", Bytes{0, 0, 0, 0, 0, 0});
    RiffChunk(d, "ANMF", Anmf(0, 0, 2, 2, 10, 0, bild));
    RiffChunk(d, "VP8X", Vp8x(100, 100));
    RiffChunk(d, "ANMF", Anmf(1, 1, 2, 2, 10, 0, bild));
    const WebPAnimation a = WebPDecoder::DecodeAnimation(Riff(d), 32'000'000);
    EXPECT_EQ(a.Width, 2);
    EXPECT_EQ(a.Height, 2);
    ASSERT_EQ(a.Frames->size(), 2u);
    EXPECT_EQ((*a.Frames)[1].Image->Width(), 2);
}

TEST(WebPDecoder, MalenUndLoeschen) {
    std::vector<std::uint8_t> leinwand{0, 0, 255, 255, 0, 0, 255, 255};
    const RgbaImage rot(1, 1, std::make_shared<Bytes>(Bytes{255, 0, 0, 128}));
    WebPDecoder::Male(leinwand, 2, 1, rot, 0, 0, false);
    EXPECT_EQ(Bytes(leinwand.begin(), leinwand.begin() + 4), (Bytes{128, 0, 127, 255}));
    WebPDecoder::Male(leinwand, 2, 1, rot, 1, 0, true);
    EXPECT_EQ(Bytes(leinwand.begin() + 4, leinwand.end()), (Bytes{255, 0, 0, 128}));
    WebPDecoder::Male(leinwand, 2, 1, rot, 5, -3, true);  // outside: nothing happens
    WebPDecoder::Loesche(leinwand, 2, 1, -1, 0, 2, 5);
    EXPECT_EQ(leinwand, (std::vector<std::uint8_t>{0, 0, 0, 0, 255, 0, 0, 128}));
}

TEST(WebPDecoder, TabellendekodierungGleichtDerBitweisen) {
    // Codes with lengths up to 15 (past the 8-bit table), complete and incomplete, over a
    // pseudo-random stream that runs into its end: symbols, errors and the bits left must agree.
    const std::vector<std::vector<std::int32_t>> codes{
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15},
        {3, 3, 3, 3, 3, 3, 4, 4, 0, 5, 5, 5, 5},
        {2, 9, 9, 12},
        {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}};
    Bytes zufall(61);
    std::uint32_t z = 99;
    for (auto& b : zufall) z = z * 1103515245u + 12345u, b = static_cast<std::uint8_t>(z >> 24);
    for (const auto& laengen : codes) {
        const auto code = WebPDecoder::BuildHuffman(laengen);
        WebPDecoder::BitReader schnell(zufall);
        WebPDecoder::BitReader bitweise(zufall);
        for (int i = 0; i < 400; ++i) {
            int sa = -1;
            int sb = -1;
            const std::string a = Meldung([&] { sa = code.Decode(schnell), schnell.ReadBits(sa % 3); });
            const std::string b = Meldung([&] { sb = code.DecodeBitSerial(bitweise), bitweise.ReadBits(sb % 3); });
            ASSERT_EQ(a, b) << i;
            ASSERT_EQ(sa, sb) << i;
            if (a != "(kein Fehler)") break;
        }
        EXPECT_EQ(Meldung([&] { schnell.ReadBits(7); }), Meldung([&] { bitweise.ReadBits(7); }));
    }
}

TEST(WebPDecoder, Vp8lPaletteMitIndexAusserhalb) {
    // A three-entry palette packs four 2-bit indexes per green byte; index 3 has no entry and
    // becomes transparent black. The palette is delta-coded: X, X + X, X + X + X.
    Bits b = Vp8lKopf(5, 1);
    b.Schreibe(1, 1).Schreibe(3, 2).Schreibe(2, 8);  // colour indexing, palette size 3
    b.Schreibe(0, 1).EinSymbol(3).EinSymbol(2).EinSymbol(4).EinSymbol(1).EinSymbol(0);  // X = (2, 3, 4, 1)
    b.Schreibe(0, 1);                                                                  // no more transforms
    b.Schreibe(0, 1).Schreibe(0, 1);  // packed image 2 × 1: no cache, no meta codes
    b.EinSymbol(0b11100100).EinSymbol(0).EinSymbol(0).EinSymbol(0).EinSymbol(0);  // indexes 0, 1, 2, 3
    const RgbaImage bild = WebPDecoder::DecodeVp8l(b.daten);
    EXPECT_EQ(bild.Rgba(), (Bytes{2, 3, 4, 1, 4, 6, 8, 2, 6, 9, 12, 3, 0, 0, 0, 0, 2, 3, 4, 1}));
}

TEST(WebPDecoder, VorhersageLaeufeGleichenDerPixelweisenForm) {
    // Every mode (and the ones past 13) in tiles of 4 and 8, over a width that leaves a partial
    // tile at the right edge, where the top-right neighbour wraps to the row's first pixel.
    for (const std::int32_t bits : {2, 3}) {
        constexpr std::int32_t w = 37;
        constexpr std::int32_t h = 11;
        WebPDecoder::Transform t;
        t.SizeBits = bits;
        t.TilesPerRow = (w + (1 << bits) - 1) >> bits;
        const std::int32_t kachelZeilen = (h + (1 << bits) - 1) >> bits;
        for (std::int32_t i = 0; i < t.TilesPerRow * kachelZeilen; ++i) t.Data.push_back(static_cast<std::uint32_t>(i % 17) << 8);
        std::vector<std::uint32_t> rest(static_cast<std::size_t>(w * h));
        std::uint32_t z = 7;
        for (auto& p : rest) z = z * 1103515245u + 12345u, p = z;
        auto schnell = rest;
        auto einfach = rest;
        WebPDecoder::InversePredictor(t, schnell, w, h);
        WebPDecoder::InversePredictorPlain(t, einfach, w, h);
        EXPECT_EQ(schnell, einfach) << bits;
    }
}

// The vector transforms give the plain form's bytes for coefficients of every size, including
// those whose products wrap in 32 bits, over predictions at both ends of the range.
TEST(Vp8Kerne, TransformVektorGleichtSkalar) {
    if (!webp::Vp8Kerne::Avx2) GTEST_SKIP() << "kein AVX2";
    std::mt19937 zufall(94);
    for (const int g : {3, 200, 2048, 32768})
        for (int lauf = 0; lauf < 500; ++lauf) {
            std::array<std::int16_t, 32> koeff{};
            for (auto& k : koeff)
                if (zufall() % 3 != 0) k = static_cast<std::int16_t>(static_cast<int>(zufall() % (2u * g)) - g);
            std::array<std::uint8_t, 4 * 12> skalar{}, vektor{};
            for (auto& p : skalar) p = lauf % 3 == 0 ? (zufall() % 2 ? 255 : 0) : static_cast<std::uint8_t>(zufall());
            vektor = skalar;
            webp::Vp8Kerne::TransformSkalar(koeff.data(), skalar.data() + 2, 12);
            webp::Vp8Kerne::TransformSkalar(koeff.data() + 16, skalar.data() + 6, 12);
            auto einzeln = vektor;
            webp::Vp8Kerne::TransformZweiAvx2(koeff.data(), vektor.data() + 2, 12);
            ASSERT_EQ(vektor, skalar) << g << " " << lauf;
            webp::Vp8Kerne::TransformAvx2(koeff.data(), einzeln.data() + 2, 12);
            webp::Vp8Kerne::TransformAvx2(koeff.data() + 16, einzeln.data() + 6, 12);
            ASSERT_EQ(einzeln, skalar) << g << " " << lauf;
        }
    // The plain form on a DC alone: (DC + 4) >> 3 added everywhere, clamped.
    std::array<std::int16_t, 16> dc{};
    dc[0] = 80;
    std::array<std::uint8_t, 16> block{};
    block.fill(250);
    block[0] = 3;
    webp::Vp8Kerne::TransformSkalar(dc.data(), block.data(), 4);
    EXPECT_EQ(block[0], 13);
    EXPECT_EQ(block[15], 255);
}

// The vector colour row gives the plain row's bytes over widths around its step and every
// corner of the sample ranges, where the terms clamp at 0 and 255.
TEST(Vp8Kerne, RgbaZeileVektorGleichtSkalar) {
    if (!webp::Vp8Kerne::Avx2) GTEST_SKIP() << "kein AVX2";
    std::vector<std::uint8_t> y(256), u(128), v(128);
    for (std::size_t x = 0; x < 256; ++x) y[x] = static_cast<std::uint8_t>(x);
    std::vector<int> werte;
    for (int w = 0; w < 255; w += 3) werte.push_back(w);
    werte.push_back(255);
    for (const int cu : werte)
        for (const int cv : werte) {
            std::fill(u.begin(), u.end(), static_cast<std::uint8_t>(cu));
            std::fill(v.begin(), v.end(), static_cast<std::uint8_t>(cv));
            std::vector<std::uint8_t> skalar(4 * 256), vektor(4 * 256);
            webp::Vp8Kerne::RgbaZeileSkalar(y.data(), u.data(), v.data(), 0, 256, skalar.data());
            ASSERT_EQ(webp::Vp8Kerne::RgbaZeileAvx2(y.data(), u.data(), v.data(), 256, vektor.data()), 256u);
            ASSERT_EQ(vektor, skalar) << cu << " " << cv;
        }
    std::mt19937 zufall(7);
    for (std::size_t breite : {1u, 15u, 16u, 17u, 31u, 33u, 100u}) {
        std::vector<std::uint8_t> yz(breite), uz((breite + 1) / 2), vz((breite + 1) / 2);
        for (auto* z : {&yz, &uz, &vz})
            for (auto& b : *z) b = static_cast<std::uint8_t>(zufall());
        std::vector<std::uint8_t> skalar(4 * breite + 1, 0xEE), vektor(4 * breite + 1, 0xEE);
        webp::Vp8Kerne::RgbaZeileSkalar(yz.data(), uz.data(), vz.data(), 0, breite, skalar.data());
        webp::Vp8Kerne::RgbaZeile(yz.data(), uz.data(), vz.data(), breite, vektor.data());
        ASSERT_EQ(vektor, skalar) << breite;
    }
}

// The loop filter's column transposes take and put back exactly the eight columns the plain
// loops do, for both heights, and leave the bytes beside them alone.
TEST(Vp8Kerne, SpaltenGleichenDerSchleife) {
    std::mt19937 zufall(11);
    for (const int zeilen : {8, 16}) {
        std::vector<std::uint8_t> ebene(static_cast<std::size_t>(24 * zeilen));
        for (auto& b : ebene) b = static_cast<std::uint8_t>(zufall());
        std::vector<std::int16_t> schnell(static_cast<std::size_t>(8 * zeilen)), einfach(schnell.size());
        webp::Vp8Kerne::SpaltenLaden(ebene.data() + 5, 24, zeilen, schnell.data());
        webp::Vp8Kerne::SpaltenLadenSkalar(ebene.data() + 5, 24, zeilen, einfach.data());
        ASSERT_EQ(schnell, einfach) << zeilen;
        for (auto& v : einfach) v = static_cast<std::int16_t>(zufall() % 256);
        auto a = ebene, b = ebene;
        webp::Vp8Kerne::SpaltenSpeichern(a.data() + 5, 24, zeilen, einfach.data());
        webp::Vp8Kerne::SpaltenSpeichernSkalar(b.data() + 5, 24, zeilen, einfach.data());
        ASSERT_EQ(a, b) << zeilen;
        EXPECT_EQ(a[4], ebene[4]);
        EXPECT_EQ(a[13], ebene[13]);
        EXPECT_EQ(a[5], einfach[0]);
        EXPECT_EQ(a[24 + 6], einfach[static_cast<std::size_t>(zeilen) + 1]);
    }
}
