#include "ui/grafik/Bilddatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "bilder/jpeg/JpegDecoder.h"
#include "plattform/Fehler.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Orte.h"

using namespace orvane;
using namespace orvane::ui;
using plattform::Bytes;

namespace {

Bytes Lies(const std::string& format, const std::string& name) {
    std::ifstream ein(std::filesystem::path(orvane::orte::Testdaten) / "bilder" / format / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(ein), {});
}

// Pixels of a PNM/PAM file (after its header) or of a raw RGBA file, as RGBA.
Bytes AlsRgba(const Bytes& datei, bool roh) {
    if (roh) return datei;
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
        start = static_cast<std::size_t>(ein.tellg()) + 1;
        kanaele = magie == "P6" ? 3 : 1;
    }
    Bytes rgba;
    for (std::size_t i = start; i + static_cast<std::size_t>(kanaele) <= datei.size(); i += static_cast<std::size_t>(kanaele)) {
        const std::uint8_t r = datei[i];
        const std::uint8_t g = kanaele >= 3 ? datei[i + 1] : r;
        const std::uint8_t b = kanaele >= 3 ? datei[i + 2] : r;
        const std::uint8_t a = kanaele == 4 ? datei[i + 3] : kanaele == 2 ? datei[i + 1] : 255;
        rgba.insert(rgba.end(), {r, g, b, a});
    }
    return rgba;
}

std::uint32_t Vormultipliziert(const std::uint8_t* p) {
    const std::uint32_t a = p[3];
    return a << 24 | ((p[0] * a + 127) / 255) << 16 | ((p[1] * a + 127) / 255) << 8 | ((p[2] * a + 127) / 255);
}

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
    bool Roh;
    std::size_t Bilder;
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
    for (std::size_t i = 0; i < 3; ++i)
        GleichtReferenz(*apng->Frames()[i].Image, AlsRgba(Lies("apng", "referenz_apngframe" + std::to_string(i + 1) + ".pam"), false), 0);
}

TEST(Bilddatei, RgbaWirdVormultipliziert) {
    const bilder::RgbaImage bild(1, 1, std::make_shared<const Bytes>(Bytes{255, 128, 0, 128}));
    const std::uint32_t p = Bilddatei::AusRgba(bild)->Pixel()->at(0);
    EXPECT_EQ(p, 128u << 24 | 128u << 16 | 64u << 8 | 0u);
}

TEST(Bilddatei, CmykWirdAusDenFarbmengenGemischt) {
    const bilder::DecodedImage bild(2, 1, bilder::JpegColorSpace::Cmyk,
                                    std::make_shared<const Bytes>(Bytes{0, 0, 0, 255, 255, 0, 0, 0}));
    const auto bitmap = Bilddatei::AusJpeg(bild);
    const auto& p = *bitmap->Pixel();
    EXPECT_EQ(p[0], 0xFF000000u);
    EXPECT_EQ(p[1], 0xFF00FFFFu);
}

TEST(Bilddatei, SchleifenUndBilddauern) {
    EXPECT_EQ(Bilddatei::GifSchleifen(true, 2), 3);
    EXPECT_EQ(Bilddatei::GifSchleifen(true, 0), 0);
    EXPECT_EQ(Bilddatei::GifSchleifen(false, 0), 1);

    auto bild = std::make_shared<const bilder::RgbaImage>(1, 1, std::make_shared<const Bytes>(Bytes{1, 2, 3, 255}));
    const std::vector<bilder::AnimationFrame> frames = {
        {.Image = bild, .DelayMilliseconds = 0}, {.Image = bild, .DelayMilliseconds = 10}, {.Image = bild, .DelayMilliseconds = 11}};
    const auto folge = Bilddatei::AusFolge(frames, 3);
    ASSERT_EQ(folge->Frames().size(), 3u);
    EXPECT_EQ(folge->LoopCount(), 3);
    const std::int64_t erwartet[] = {100, 100, 11};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(folge->Frames()[i].Duration.AlleTicks(), plattform::Dauer(std::chrono::milliseconds(erwartet[i])).AlleTicks());
}

TEST(Bilddatei, FremdeUndKaputteDaten) {
    Bytes bm(16, 0);
    bm[0] = 'B', bm[1] = 'M';
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Bilddatei::Dekodiere(bm); }),
              "Unbekanntes Bildformat (erwartet PNG, JPEG, GIF, WebP oder BMP).");
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { Bilddatei::Dekodiere(Bytes{0xFF, 0xD8}); }),
              "JPEG endet vor dem Bilddaten-Scan (SOS fehlt).");
    // Failures of other kinds come out as damaged data naming their kind, the cause nested.
    try {
        Bilddatei::Schuetze([]() -> std::shared_ptr<BitmapSource> { throw plattform::BereichsFehler("x", "y"); });
        FAIL() << "kein Fehler";
    } catch (const plattform::UngueltigeDaten& e) {
        EXPECT_STREQ(e.what(), "Die Bilddaten sind beschädigt (BereichsFehler).");
        EXPECT_THROW(std::rethrow_if_nested(e), plattform::BereichsFehler);
    }
    EXPECT_THROW(Bilddatei::Schuetze([]() -> std::shared_ptr<BitmapSource> { throw plattform::NichtUnterstuetzt("n"); }),
                 plattform::NichtUnterstuetzt);
    EXPECT_THROW(Bilddatei::Schuetze([]() -> std::shared_ptr<BitmapSource> { throw std::bad_alloc(); }), std::bad_alloc);
}

}  // namespace
