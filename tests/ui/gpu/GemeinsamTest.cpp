/*
 * Runs plain numbers through the size check, the upload clipping, the draw constants and the two
 * draw shortcuts, then looks at the window handle and at how a backend is chosen; no test here
 * needs a device. Most tests walk a table of cases and name the failing row in the output.
 * Schreibbereich takes its rectangle by reference and narrows it, so tests that call it again set
 * x, y, b and h anew first. Errors are compared by parameter name and, where given, by their exact
 * text.
 */
#include "ui/gpu/Gemeinsam.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "plattform/Fehler.h"
#include "ui/gpu/Gpu.h"
#include "ui/gpu/GpuFenster.h"

namespace orvane::ui::gpu {
namespace {

using plattform::ArgumentFehler;

// A texture that only has a size and a format: all Schreibbereich asks of it.
class Masstextur : public IGpuTextur {
public:
    Masstextur(int breite, int hoehe, GpuFormat format) : breite_(breite), hoehe_(hoehe), format_(format) {}
    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    GpuFormat Format() const override { return format_; }
    void Schreibe(int, int, int, int, std::span<const std::uint8_t>, int) override {}
    void Dispose() override {}

private:
    int breite_;
    int hoehe_;
    GpuFormat format_;
};

// One call of PruefeGroesse and the error it should raise. Format is an int so that a row can also
// hold 3, a value the check has to refuse after the cast.
struct Groessenfall {
    int Breite;
    int Hoehe;
    int Format;
    const char* Parameter;  // null: no error
    const char* Meldung;    // checked when set
};

TEST(Gemeinsam, PruefeGroesseNenntDasFalscheArgument) {
    // The limit is 4096, so 4097 fails on either side and 4096 x 4096 passes. Odd sides matter
    // only for format 2: 7 x 3 passes as format 1, while 7 x 4 and 4 x 3 as format 2 both name
    // breite, even where the height is the odd side.
    const Groessenfall faelle[] = {
        {0, 4, 1, "breite", nullptr},
        {4, -1, 1, "hoehe", nullptr},
        {4097, 4, 1, "breite", nullptr},
        {4, 4097, 2, "hoehe", nullptr},
        {7, 4, 2, "breite", "NV12 braucht gerade Breite und Höhe."},
        {4, 3, 2, "breite", "NV12 braucht gerade Breite und Höhe."},
        {4, 4, 3, "format", nullptr},
        {7, 3, 1, nullptr, nullptr},
        {4096, 4096, 2, nullptr, nullptr},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.Breite) + "x" + std::to_string(fall.Hoehe) + " " +
                     std::to_string(fall.Format));
        try {
            Gemeinsam::PruefeGroesse(fall.Breite, fall.Hoehe, 4096, static_cast<GpuFormat>(fall.Format));
            // Reached only when nothing was thrown, which is right only for rows without a
            // parameter.
            EXPECT_EQ(fall.Parameter, nullptr);
        } catch (const plattform::BereichsFehler& fehler) {
            // An assert, so that an unexpected error ends the test with its text before a null
            // name is compared.
            ASSERT_NE(fall.Parameter, nullptr) << fehler.what();
            EXPECT_EQ(fehler.Parameter(), fall.Parameter);
            if (fall.Meldung != nullptr) {
                EXPECT_STREQ(fehler.what(), fall.Meldung);
            }
        }
    }
}

TEST(Gemeinsam, SchreibbereichSchneidetAnDerTexturUndRechnetDieVersaetze) {
    const std::vector<std::uint8_t> daten(256);
    Masstextur bgra(8, 8, GpuFormat::Bgra);
    int x = -2, y = -2, b = 4, h = 4;
    std::int64_t start = -1, chroma = -1;
    ASSERT_TRUE(Gemeinsam::Schreibbereich(bgra, x, y, b, h, daten, 16, start, chroma));
    EXPECT_EQ((std::vector{x, y, b, h}), (std::vector{0, 0, 2, 2}));
    // Two rows of 16 bytes and two pixels of 4 bytes lie outside the texture, so the first byte to
    // upload is at 40.
    EXPECT_EQ(start, 2 * 16 + 8);

    // Clipped at the far edges: the start stays at the rectangle's own first pixel.
    x = 6, y = 7, b = 4, h = 4;
    ASSERT_TRUE(Gemeinsam::Schreibbereich(bgra, x, y, b, h, daten, 16, start, chroma));
    EXPECT_EQ((std::vector{x, y, b, h}), (std::vector{6, 7, 2, 1}));
    EXPECT_EQ(start, 0);

    // NV12: luma and chroma offsets of a rectangle clipped at the top left.
    Masstextur nv12(4, 4, GpuFormat::Nv12);
    x = -2, y = -2, b = 4, h = 4;
    ASSERT_TRUE(Gemeinsam::Schreibbereich(nv12, x, y, b, h, std::span(daten).first(24), 4, start, chroma));
    EXPECT_EQ((std::vector{x, y, b, h}), (std::vector{0, 0, 2, 2}));
    // Luma skips two rows of 4 bytes and two single bytes: 10. Chroma begins after all 4 luma rows
    // of the unclipped rectangle, at 16, then skips one row of 4 and one pair of 2 bytes: 22.
    // Using the clipped height of 2 there would point into the luma.
    EXPECT_EQ(start, 2 * 4 + 2);
    EXPECT_EQ(chroma, 4 * 4 + 1 * 4 + 2);

    // A whole 4 x 4 NV12 rectangle at row distance 4 needs exactly 24 bytes, chroma from 16.
    x = 0, y = 0, b = 4, h = 4;
    ASSERT_TRUE(Gemeinsam::Schreibbereich(nv12, x, y, b, h, std::span(daten).first(24), 4, start, chroma));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(chroma, 16);
}

TEST(Gemeinsam, SchreibbereichOhneFlaecheSchreibtNichtsUndPrueftTrotzdem) {
    Masstextur bgra(8, 8, GpuFormat::Bgra);
    const std::vector<std::uint8_t> daten(64);
    std::int64_t start = 0, chroma = 0;
    // Width or height 0: nothing, and nothing further is checked.
    int x = 0, y = 0, b = 0, h = 4;
    // Empty data and a row distance of 0 would both be refused for a rectangle with an area, so
    // this passes only if the empty size is looked at first.
    EXPECT_FALSE(Gemeinsam::Schreibbereich(bgra, x, y, b, h, {}, 0, start, chroma));
    // Wholly outside: nothing to write, if the arguments are sound.
    x = 100, y = 100, b = 2, h = 2;
    EXPECT_FALSE(Gemeinsam::Schreibbereich(bgra, x, y, b, h, daten, 8, start, chroma));
    x = 100, y = 100, b = 2, h = 2;
    // A 2 x 2 Bgra rectangle at row distance 8 needs 16 bytes. With 15 it throws although no pixel
    // would be written: the data is measured against the rectangle as given, before clipping.
    EXPECT_THROW(Gemeinsam::Schreibbereich(bgra, x, y, b, h, std::span(daten).first(15), 8, start, chroma),
                 ArgumentFehler);
}

// One upload that must be refused, with the parameter the error names and its full text.
struct Datenfehler {
    GpuFormat Format;
    int X, Y, Breite, Hoehe, Laenge, Zeilenlaenge;
    const char* Parameter;
    const char* Meldung;
};

TEST(Gemeinsam, SchreibbereichWeistFalscheDatenAb) {
    // The short rows miss by a single byte: 4 x 4 NV12 at distance 4 needs 24 and gets 23, 2 x 2
    // Bgra at distance 8 needs 16 and gets 15. The row distances do too: three Bgra pixels take 12
    // bytes against 11, four luma bytes stand against 3.
    const Datenfehler faelle[] = {
        {GpuFormat::Nv12, 1, 0, 2, 2, 64, 8, "daten", "NV12: x, y, Breite und Höhe müssen gerade sein."},
        {GpuFormat::Nv12, 0, 0, 2, 3, 64, 8, "daten", "NV12: x, y, Breite und Höhe müssen gerade sein."},
        {GpuFormat::Nv12, 0, 0, 4, 4, 23, 4, "daten", "Zu wenig Daten für den Bereich."},
        {GpuFormat::Bgra, 0, 0, 2, 2, 15, 8, "daten", "Zu wenig Daten für den Bereich."},
        {GpuFormat::Bgra, 0, 0, 3, 1, 64, 11, "zeilenlaenge", "Zeilenabstand kleiner als eine Zeile."},
        {GpuFormat::Nv12, 0, 0, 4, 2, 64, 3, "zeilenlaenge", "Zeilenabstand kleiner als eine Zeile."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Meldung);
        Masstextur textur(8, 8, fall.Format);
        const std::vector<std::uint8_t> daten(static_cast<std::size_t>(fall.Laenge));
        int x = fall.X, y = fall.Y, b = fall.Breite, h = fall.Hoehe;
        std::int64_t start = 0, chroma = 0;
        try {
            Gemeinsam::Schreibbereich(textur, x, y, b, h, daten, fall.Zeilenlaenge, start, chroma);
            // Without this a call that returns normally would let the row pass unnoticed.
            ADD_FAILURE() << "kein Fehler";
        } catch (const ArgumentFehler& fehler) {
            EXPECT_STREQ(fehler.what(), fall.Meldung);
            EXPECT_EQ(fehler.Parameter(), fall.Parameter);
        }
    }
}

TEST(Gemeinsam, WerteFuellenDieKonstanten) {
    Gemeinsam::WerteFeld werte{};
    // The left half of the texture into the right half of the target, NV12, opacity capped at 1.
    ASSERT_TRUE(Gemeinsam::Werte(8, 4, 100, 50, true, false, werte, {0, 0, 4, 4}, {50, 0, 50, 50}, 2));
    // First the target corners in clip space: x 50 of 100 becomes 2 * 50 / 100 - 1 = 0 and x 100
    // becomes 1, while y runs from 1 at the top to -1. Then the source corners as fractions, 4 of
    // 8 giving 0.5, then the opacity and a 1 for NV12. The remaining six stay 0.
    EXPECT_EQ(werte, (Gemeinsam::WerteFeld{0, 1, 1, -1, 0, 0, 0.5f, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
    // Mirrored for a clip space whose y grows downwards.
    ASSERT_TRUE(Gemeinsam::Werte(8, 4, 100, 50, false, true, werte, {0, 0, 8, 4}, {0, 0, 100, 50}, 0.25f));
    // Only the signs of the two y values change against the unmirrored case; the source corners
    // keep their order.
    EXPECT_EQ(werte, (Gemeinsam::WerteFeld{-1, -1, 1, 1, 0, 0, 1, 1, 0.25f, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Gemeinsam, WerteWeisenLeereZeichnungenAb) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float unendlich = std::numeric_limits<float>::infinity();
    // Each row spoils one thing in an otherwise drawable call: the opacity, a coordinate that is
    // not finite, a side that is zero or negative, or a texture width of 0, by which the source
    // would be divided.
    struct Fall {
        GpuRechteck Quelle, Ziel;
        float Deckkraft;
        int TexturBreite;
    } const faelle[] = {
        {{0, 0, 4, 4}, {0, 0, 4, 4}, 0, 4},
        {{0, 0, 4, 4}, {0, 0, 4, 4}, nan, 4},
        {{0, 0, 4, 4}, {0, 0, 4, 4}, -1, 4},
        {{nan, 0, 4, 4}, {0, 0, 4, 4}, 1, 4},
        {{0, 0, 4, 4}, {0, unendlich, 4, 4}, 1, 4},
        {{0, 0, 0, 4}, {0, 0, 4, 4}, 1, 4},
        {{0, 0, 4, 4}, {0, 0, 4, -1}, 1, 4},
        {{0, 0, 4, 4}, {0, 0, 4, 4}, 1, 0},
    };
    for (const auto& fall : faelle) {
        Gemeinsam::WerteFeld werte{};
        EXPECT_FALSE(Gemeinsam::Werte(fall.TexturBreite, 4, 4, 4, false, false, werte, fall.Quelle, fall.Ziel,
                                      fall.Deckkraft));
    }
}

TEST(Gemeinsam, NurTransparentesSchwarzUnterGanzerDeckungWirdErsetzt) {
    // The target is 4 x 3. From (-1, -1) a 6 x 5 rectangle reaches (5, 4) and covers it; a width
    // of 3.5 leaves half of the last column, and a start at y 0.5 leaves half of the first row. An
    // empty Fuellung means no start colour is waiting, so there is nothing to replace.
    struct Fall {
        const char* Name;
        std::optional<GpuFarbe> Fuellung;
        GpuRechteck Ziel;
        bool Ersetzt;
    };
    const GpuFarbe null{0, 0, 0, 0};
    for (const auto& fall : {Fall{"deckt genau", null, {0, 0, 4, 3}, true},
                             Fall{"ragt hinaus", null, {-1, -1, 6, 5}, true},
                             Fall{"eine Spalte fehlt", null, {0, 0, 3.5f, 3}, false},
                             Fall{"beginnt unten", null, {0, 0.5f, 4, 3}, false},
                             Fall{"undurchsichtiger Anfang", GpuFarbe{0, 0, 0, 1}, {0, 0, 4, 3}, false},
                             Fall{"schon gefüllt", std::nullopt, {0, 0, 4, 3}, false}}) {
        EXPECT_EQ(Gemeinsam::Ersetzt(fall.Fuellung, fall.Ziel, 4, 3), fall.Ersetzt) << fall.Name;
    }
}

TEST(Gemeinsam, UnskaliertNurEinsZuEinsAufGanzenPixeln) {
    // Source and target may lie at different places, as (2, 1) to (5, 7) shows, as long as the
    // sizes agree and the coordinates are whole. NaN has to give false even when it stands in both
    // rectangles.
    struct Fall {
        GpuRechteck Quelle;
        GpuRechteck Ziel;
        bool Unskaliert;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& fall : {Fall{{0, 0, 8, 6}, {0, 0, 8, 6}, true}, Fall{{2, 1, 4, 4}, {5, 7, 4, 4}, true},
                             Fall{{0, 0, 8, 6}, {0, 0, 16, 12}, false}, Fall{{0.5f, 0, 8, 6}, {0, 0, 8, 6}, false},
                             Fall{{0, 0, 8, 6}, {0, 0.25f, 8, 6}, false}, Fall{{nan, 0, 8, 6}, {nan, 0, 8, 6}, false}}) {
        EXPECT_EQ(Gemeinsam::Unskaliert(fall.Quelle, fall.Ziel), fall.Unskaliert)
            << fall.Quelle.X << "," << fall.Quelle.Y << " -> " << fall.Ziel.X << "," << fall.Ziel.Y;
    }
}

TEST(GpuFenster, WirklichUndGedruckteForm) {
    // Art is left at its default Automatisch; with a display of 0 that resolves to Win32.
    const GpuFenster fenster{.Anzeige = 0, .Fenster = 5};
    EXPECT_EQ(fenster.Wirklich(), GpuFensterArt::Win32);
    EXPECT_EQ(plattform::Gedruckt(fenster),
              "GpuFenster { Anzeige = 0, Fenster = 5, Art = Automatisch, Wirklich = Win32 }");
    EXPECT_EQ((GpuFenster{7, 9, GpuFensterArt::X11}).Wirklich(), GpuFensterArt::X11);
    EXPECT_EQ(fenster, (GpuFenster{0, 5, GpuFensterArt::Automatisch}));
    // Equality looks at the stored Art, not at what it resolves to, so these two differ although
    // both act as Win32.
    EXPECT_NE(fenster, (GpuFenster{0, 5, GpuFensterArt::Win32}));
}

TEST(Gpu, SchnittstellenUndOeffneOhneBackend) {
    auto liste = Gpu::Schnittstellen();
    EXPECT_EQ(liste, (std::vector{GpuSchnittstelle::D3D11, GpuSchnittstelle::Vulkan, GpuSchnittstelle::OpenGLES}));
    // Clearing this list must not shorten what the next call returns.
    liste.clear();
    EXPECT_EQ(Gpu::Schnittstellen().size(), 3u);
    EXPECT_EQ(WertName(GpuSchnittstelle::OpenGLES), "OpenGLES");
    // An interface that cannot be opened gives null rather than an exception, and so does a number
    // cast to the enum.
    EXPECT_EQ(Gpu::Oeffne(GpuSchnittstelle::Metal), nullptr);
    EXPECT_EQ(Gpu::Oeffne(static_cast<GpuSchnittstelle>(0)), nullptr);
}

}  // namespace
}  // namespace orvane::ui::gpu
