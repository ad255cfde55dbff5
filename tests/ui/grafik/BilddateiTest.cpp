/*
 * Checks Bilddatei from both ends: fixture files are decoded and compared pixel by pixel with
 * reference files, and its conversion and error-wrapping steps are run on tiny values. Lies loads
 * a fixture, AlsRgba brings its reference to plain RGBA, and GleichtReferenz premultiplies that
 * and compares it with the bitmap. A second group of helpers builds very large or cut-off files in
 * memory. Ergebnis turns the outcome of decoding them into one line of text, so a picture and an
 * error can be compared in the same way.
 */
#include "ui/grafik/Bilddatei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "bilder/jpeg/JpegDecoder.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Grenzlauf.h"
#include "tests/attrappen/Orte.h"

using namespace orvane;
using namespace orvane::ui;
using plattform::Bytes;

namespace {

// A file that cannot be opened yields empty bytes, not an error, so a missing fixture only shows
// up later, in the decoder or in the size check of GleichtReferenz.
Bytes Lies(const std::string& format, const std::string& name) {
    std::ifstream ein(std::filesystem::path(orvane::orte::Testdaten) / "bilder" / format / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(ein), {});
}

// Pixels of a PNM/PAM file (after its header) or of a raw RGBA file, as RGBA.
Bytes AlsRgba(const Bytes& datei, bool roh) {
    if (roh) return datei;
    // Only the first 120 bytes become text, so the header must fit into them; the pixels behind it
    // are read from `datei` itself.
    const std::string text(datei.begin(), datei.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(datei.size(), 120)));
    std::size_t start = 0;
    int kanaele = 4;
    if (text.rfind("P7", 0) == 0) {
        start = text.find("ENDHDR\n") + 7;
        kanaele = std::stoi(text.substr(text.find("DEPTH ") + 6));
    } else {
        std::istringstream ein(text);
        std::string magie;
        int w, h, m;
        ein >> magie >> w >> h >> m;
        // The stream stops right behind the maximum value, and the 1 steps over the single
        // whitespace that ends the header. Skipping whitespace in general would swallow pixel
        // bytes that happen to have the value of a space.
        start = static_cast<std::size_t>(ein.tellg()) + 1;
        kanaele = magie == "P6" ? 3 : 1;
    }
    Bytes rgba;
    // An incomplete pixel at the end is dropped. Two channels mean grey and alpha, so 9, 128
    // becomes 9, 9, 9, 128; with one or three channels alpha is 255.
    for (std::size_t i = start; i + static_cast<std::size_t>(kanaele) <= datei.size(); i += static_cast<std::size_t>(kanaele)) {
        const std::uint8_t r = datei[i];
        const std::uint8_t g = kanaele >= 3 ? datei[i + 1] : r;
        const std::uint8_t b = kanaele >= 3 ? datei[i + 2] : r;
        const std::uint8_t a = kanaele == 4 ? datei[i + 3] : kanaele == 2 ? datei[i + 1] : 255;
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return rgba;
}

// Adding 127 before dividing by 255 rounds to the nearest value: colour 128 at alpha 128 gives
// (16384 + 127) / 255 = 64. At alpha 255 each colour stays as it is. The result is packed as
// 0xAARRGGBB, the layout of the bitmap's pixels.
std::uint32_t Vormultipliziert(const std::uint8_t* p) {
    const std::uint32_t a = p[3];
    return a << 24 | ((p[0] * a + 127) / 255) << 16 | ((p[1] * a + 127) / 255) << 8 | ((p[2] * a + 127) / 255);
}

// `rgba` may hold several frames of the same size back to back, and `bildNummer` counts from 0.
// The length check comes first because the loop reads without bounds checks. Differences are
// counted, so a wrong picture gives one failure and not one per pixel.
void GleichtReferenz(const BitmapSource& bild, const Bytes& rgba, std::size_t bildNummer) {
    const std::vector<std::uint32_t>& pixel = *bild.Pixel();
    ASSERT_LE((bildNummer + 1) * pixel.size() * 4, rgba.size());
    std::size_t abweichend = 0;
    for (std::size_t i = 0; i < pixel.size(); ++i)
        abweichend += pixel[i] != Vormultipliziert(rgba.data() + (bildNummer * pixel.size() + i) * 4);
    EXPECT_EQ(abweichend, 0u);
}

struct Fall {
    const char* Format;
    const char* Datei;
    const char* Referenz;
    // True for bare RGBA bytes, false for a PNM or PAM file whose header AlsRgba has to skip.
    bool Roh;
    std::size_t Bilder;
    // Compared only for animations; rows with one picture leave the loop body before that check.
    std::int32_t Schleifen;
};

TEST(Bilddatei, FixturenKommenAlsBitmapsIhrerReferenzpixel) {
    const Fall faelle[] = {
        {"png", "rgba8-PNG.png", "rgba8-PNG.pam", false, 1, 0},
        {"png", "grau_alpha8-none.png", "grau_alpha8-none.pam", false, 1, 0},
        {"jpeg", "basis.jpg", "basis.ppm", false, 1, 0},
        {"jpeg", "grau.jpg", "grau.pgm", false, 1, 0},
        {"gif", "still.gif", "still.rgba", true, 1, 0},
        {"gif", "animation.gif", "animation.rgba", true, 3, 0},
        {"webp", "verlustfrei-alpha.webp", "verlustfrei-alpha.rgba", true, 1, 0},
        {"webp", "animation-verlustfrei.webp", "animation-verlustfrei.rgba", true, 3, 3},
        {"bmp", "rgba32.bmp", "rgba32.rgba", true, 1, 0},
        {"bmp", "pal8.bmp", "pal8.rgba", true, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Datei);
        const auto bild = Bilddatei::Dekodiere(Lies(f.Format, f.Datei));
        const Bytes rgba = AlsRgba(Lies(f.Format, f.Referenz), f.Roh);
        EXPECT_DOUBLE_EQ(bild->DpiX(), 96.0);
        // A still picture has no frame list at all, so its pixels are taken from the bitmap
        // itself.
        if (f.Bilder == 1) {
            EXPECT_TRUE(bild->Frames().empty());
            GleichtReferenz(*bild, rgba, 0);
            continue;
        }
        ASSERT_EQ(bild->Frames().size(), f.Bilder);
        EXPECT_EQ(bild->LoopCount(), f.Schleifen);
        for (std::size_t i = 0; i < f.Bilder; ++i) GleichtReferenz(*bild->Frames()[i].Image, rgba, i);
    }
    const auto apng = Bilddatei::Dekodiere(Lies("apng", "animation.png"));
    ASSERT_EQ(apng->Frames().size(), 3u);
    // Here each frame has its own reference file, numbered from 1, so the frame index within the
    // file is 0 every time.
    for (std::size_t i = 0; i < 3; ++i)
        GleichtReferenz(*apng->Frames()[i].Image, AlsRgba(Lies("apng", "referenz_apngframe" + std::to_string(i + 1) + ".pam"), false), 0);
}

TEST(Bilddatei, RgbaWirdVormultipliziert) {
    const bilder::RgbaImage bild(1, 1, std::make_shared<const Bytes>(Bytes{255, 128, 0, 128}));
    const std::uint32_t p = Bilddatei::AusRgba(bild)->Pixel()->at(0);
    EXPECT_EQ(p, 128u << 24 | 128u << 16 | 64u << 8 | 0u);
}

// The four bytes of a pixel are amounts of ink, with 255 as full coverage: full black alone gives
// opaque black, full cyan alone removes red and leaves 0x00FFFF.
TEST(Bilddatei, CmykWirdAusDenFarbmengenGemischt) {
    const bilder::DecodedImage bild(2, 1, bilder::JpegColorSpace::Cmyk,
                                    std::make_shared<const Bytes>(Bytes{0, 0, 0, 255, 255, 0, 0, 0}));
    const auto bitmap = Bilddatei::AusJpeg(bild);
    const auto& p = *bitmap->Pixel();
    EXPECT_EQ(p[0], 0xFF000000u);
    EXPECT_EQ(p[1], 0xFF00FFFFu);
}

TEST(Bilddatei, SchleifenUndBilddauern) {
    // A GIF stores repetitions after the first pass, so 2 becomes 3 passes. A stored 0, endless in
    // GIF, stays 0, and a file without the entry plays once.
    EXPECT_EQ(Bilddatei::GifSchleifen(true, 2), 3);
    EXPECT_EQ(Bilddatei::GifSchleifen(true, 0), 0);
    EXPECT_EQ(Bilddatei::GifSchleifen(false, 0), 1);

    auto bild = std::make_shared<const bilder::RgbaImage>(1, 1, std::make_shared<const Bytes>(Bytes{1, 2, 3, 255}));
    const std::vector<bilder::AnimationFrame> frames = {
        {.Image = bild, .DelayMilliseconds = 0}, {.Image = bild, .DelayMilliseconds = 10}, {.Image = bild, .DelayMilliseconds = 11}};
    const auto folge = Bilddatei::AusFolge(frames, 3);
    ASSERT_EQ(folge->Frames().size(), 3u);
    EXPECT_EQ(folge->LoopCount(), 3);
    // Delays of up to 10 ms are replaced by 100 ms; 11 ms is the first value here that is kept.
    const std::int64_t erwartet[] = {100, 100, 11};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(folge->Frames()[i].Duration.AlleTicks(), plattform::Dauer(std::chrono::milliseconds(erwartet[i])).AlleTicks());
}

TEST(Bilddatei, FremdeUndKaputteDaten) {
    // The letters BM alone do not make a BMP: with zeros behind them the data counts as an unknown
    // format. The two JPEG bytes below are enough to reach the JPEG decoder, whose own message
    // comes through.
    Bytes bm(16, 0);
    bm[0] = 'B', bm[1] = 'M';
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Bilddatei::Dekodiere(bm); }),
              "Unbekanntes Bildformat (erwartet PNG, JPEG, GIF, WebP oder BMP).");
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Bilddatei::Dekodiere(Bytes{0xFF, 0xD8}); }),
              "JPEG endet vor dem Bilddaten-Scan (SOS fehlt).");
    // Failures of other kinds come out as damaged data naming their kind, the cause nested.
    try {
        // The return type is spelled out because a lambda that only throws would be deduced as
        // void.
        Bilddatei::Schuetze([]() -> std::shared_ptr<BitmapSource> { throw plattform::BereichsFehler("x", "y"); });
        FAIL() << "kein Fehler";
    } catch (const plattform::UngueltigeDaten& e) {
        EXPECT_STREQ(e.what(), "Die Bilddaten sind beschädigt (BereichsFehler).");
        EXPECT_THROW(std::rethrow_if_nested(e), plattform::BereichsFehler);
    }
    // Unsupported features and lack of memory pass through with their own type; wrapping them
    // would report an intact file as damaged.
    EXPECT_THROW(Bilddatei::Schuetze([]() -> std::shared_ptr<BitmapSource> { throw plattform::NichtUnterstuetzt("n"); }),
                 plattform::NichtUnterstuetzt);
    EXPECT_THROW(Bilddatei::Schuetze([]() -> std::shared_ptr<BitmapSource> { throw std::bad_alloc(); }), std::bad_alloc);
}

constexpr std::size_t HundertMb = std::size_t{100} << 20;

void Be32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

void PngChunk(Bytes& b, const char* typ, const Bytes& daten) {
    // The length counts the data alone, without the type and the CRC.
    Be32(b, static_cast<std::uint32_t>(daten.size()));
    b.insert(b.end(), typ, typ + 4);
    b.insert(b.end(), daten.begin(), daten.end());
    Be32(b, 0);  // the decoder does not look at the CRC
}

// An APNG of 1 × 1 frames, each its own fcTL and fdAT (a stored zlib stream): `anzahl` frames,
// or as many as 100 MB hold.
Bytes Apng(std::size_t anzahl = SIZE_MAX) {
    const Bytes pixel = {0, 9, 8, 7, 255};
    std::uint32_t a = 1, b = 0;
    // Adler-32 of the five uncompressed bytes, the checksum that ends a zlib stream: `a` runs 1,
    // 10, 18, 25, 280 and `b` runs 1, 11, 29, 54, 334.
    for (auto c : pixel) a = (a + c) % 65521, b = (b + a) % 65521;
    Bytes zlib = {0x78, 0x01, 0x01, 0x05, 0x00, 0xFA, 0xFF};
    zlib.insert(zlib.end(), pixel.begin(), pixel.end());
    Be32(zlib, b << 16 | a);
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PngChunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0});
    PngChunk(png, "acTL", {0, 0x10, 0, 0, 0, 0, 0, 0});
    // The IDAT stands before the first fcTL, so it is not a frame of the animation and 5,000 fcTL
    // chunks give 5,000 pictures, not 5,001.
    PngChunk(png, "IDAT", zlib);
    for (std::uint32_t n = 0; png.size() < HundertMb && n < anzahl; ++n) {
        Bytes fctl;
        // fcTL and fdAT share one sequence count: frame 0 takes 0 and 1, frame 1 takes 2 and 3.
        Be32(fctl, 2 * n);
        for (std::uint32_t v : {1u, 1u, 0u, 0u}) Be32(fctl, v);
        fctl.insert(fctl.end(), {0, 1, 0, 100, 0, 0});
        PngChunk(png, "fcTL", fctl);
        Bytes fdat;
        Be32(fdat, 2 * n + 1);
        fdat.insert(fdat.end(), zlib.begin(), zlib.end());
        PngChunk(png, "fdAT", fdat);
    }
    return png;
}

// A GIF of 1 × 1 frames on a canvas of `seite` × `seite`: each frame an image descriptor and an
// LZW stream of clear, index 0, end; `anzahl` frames, or as many as 100 MB hold.
Bytes Gif(std::uint8_t seite = 1, std::size_t anzahl = SIZE_MAX) {
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', seite, 0, seite, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    const Bytes frame = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0};
    // The size is tested before each frame is added, so the file may pass the limit by less than
    // one frame of 15 bytes.
    for (std::size_t n = 0; gif.size() < HundertMb && n < anzahl; ++n) gif.insert(gif.end(), frame.begin(), frame.end());
    gif.push_back(0x3B);
    return gif;
}

// The fixture's first ANMF frame repeated: `anzahl` times, or as often as 100 MB hold.
Bytes Webp(std::size_t anzahl = SIZE_MAX) {
    const Bytes vorlage = Lies("webp", "animation-verlustfrei.webp");
    Bytes datei(vorlage.begin(), vorlage.begin() + 12), anmf;
    for (std::size_t p = 12; p + 8 <= vorlage.size();) {
        // Chunk sizes are little-endian and leave out the 8-byte chunk header and the padding byte
        // after odd sizes: n = 5 moves `p` on by 14.
        const std::size_t n = vorlage[p + 4] | vorlage[p + 5] << 8 | vorlage[p + 6] << 16 | std::size_t{vorlage[p + 7]} << 24;
        const auto anfang = vorlage.begin() + static_cast<std::ptrdiff_t>(p);
        const auto ende = anfang + static_cast<std::ptrdiff_t>(8 + n + (n & 1));
        // Chunks other than ANMF are copied once and end up before the repeated frames. Later ANMF
        // chunks are dropped.
        if (std::string(anfang, anfang + 4) != "ANMF") datei.insert(datei.end(), anfang, ende);
        else if (anmf.empty()) anmf.assign(anfang, ende);
        p += 8 + n + (n & 1);
    }
    for (std::size_t n = 0; datei.size() < HundertMb && n < anzahl; ++n) datei.insert(datei.end(), anmf.begin(), anmf.end());
    // The RIFF size leaves out its own first 8 bytes and can only be written now that the final
    // length is known.
    const auto riff = static_cast<std::uint32_t>(datei.size() - 8);
    for (std::size_t i = 0; i < 4; ++i) datei[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return datei;
}

// The arithmetic-coded fixture declaring 8,000 × 8,000, cut ten bytes into its scan's data.
Bytes AbgeschnittenesArithmetischesJpeg() {
    Bytes jpeg = Lies("jpeg", "arithmetisch.jpg");
    std::size_t daten = 0;
    for (std::size_t i = 2; i + 3 < jpeg.size() && daten == 0; ++i) {
        if (jpeg[i] != 0xFF) continue;
        // Behind the frame marker come two length bytes and the precision, then height and width,
        // each with the high byte first: 8000 is stored as 31 and 64.
        if (jpeg[i + 1] == 0xC9) jpeg[i + 5] = jpeg[i + 7] = 8000 >> 8, jpeg[i + 6] = jpeg[i + 8] = 8000 & 255;
        // The segment length includes its own two bytes, so the scan data starts 2 + length behind
        // the marker. A nonzero `daten` also ends the search.
        if (jpeg[i + 1] == 0xDA) daten = i + 2 + static_cast<std::size_t>(jpeg[i + 2] << 8 | jpeg[i + 3]);
    }
    jpeg.resize(daten + 10);
    return jpeg;
}

// A still picture has an empty frame list and is counted as one. Only UngueltigeDaten becomes
// text; other exceptions leave the function and fail the test.
std::string Ergebnis(const Bytes& datei) {
    try {
        const auto bild = Bilddatei::Dekodiere(datei);
        return std::to_string(bild->Breite()) + "x" + std::to_string(bild->Hoehe()) + ", " +
               std::to_string(std::max<std::size_t>(bild->Frames().size(), 1)) + " Bilder";
    } catch (const plattform::UngueltigeDaten& e) {
        return std::string("Fehler: ") + e.what();
    }
}

// Files a user may pick: each ends within 2 s and 200 MB beyond the file's own bytes, with a clear
// error or a picture of bounded size. Frame bombs stop at the budget, each frame costing at least
// its minimum; a scan cut short within its first row is no picture.
TEST(Bilddatei, FeindlicheDateienEndenSchnellUndBegrenzt) {
    // The expected count is derived from the decoder's own constants, so it follows when the
    // budget or the minimum cost per frame changes.
    const std::string frames = std::to_string(Bilddatei::AnimationsBudget / bilder::MindestFramekosten) + " Bilder";
    const std::vector<std::tuple<const char*, Bytes, std::string>> faelle = {
        {"arithmetisches JPEG, abgeschnitten", AbgeschnittenesArithmetischesJpeg(),
         "Fehler: Arithmetischer JPEG-Scan: die Daten enden vor seiner ersten Zeile."},
        {"APNG aus 1x1-Bildern", Apng(), "1x1, " + frames},
        {"GIF aus 1x1-Bildern", Gif(), "1x1, " + frames},
        {"WebP aus kleinen Bildern", Webp(), "16x12, " + frames},
    };
    for (const auto& [name, datei, erwartet] : faelle) {
        SCOPED_TRACE(name);
        // The files are built beforehand, so only the decoding runs inside the measured call.
        const auto lauf = attrappen::Grenzlauf::Starte([&] { return Ergebnis(datei); });
        ASSERT_TRUE(lauf.Beendet);
        EXPECT_LT(lauf.Rechensekunden, 2.0);
        EXPECT_LT(lauf.Megabyte, 200.0 * attrappen::Grenzlauf::Speicherfaktor);
        EXPECT_EQ(lauf.Antwort, erwartet);
    }
}

// 5,000 frames on small canvases lie well inside the budget: every one of them is kept.
TEST(Bilddatei, FuenftausendKleineBilderBleibenAlle) {
    // GIF uses an 8 × 8 canvas with 1 × 1 frames, so the reported size is that of the canvas and
    // not of the frame.
    const std::vector<std::tuple<const char*, Bytes, std::string>> faelle = {
        {"APNG 1x1", Apng(5000), "1x1, 5000 Bilder"},
        {"GIF 8x8", Gif(8, 5000), "8x8, 5000 Bilder"},
        {"WebP 16x12", Webp(5000), "16x12, 5000 Bilder"},
    };
    for (const auto& [name, datei, erwartet] : faelle) EXPECT_EQ(Ergebnis(datei), erwartet) << name;
}


}  // namespace
