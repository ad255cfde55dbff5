// Colour fonts: COLR version 0 layers and CPAL palettes, COLR version 1 paint graphs, the item
// variation store, and colour bitmaps in CBLC/CBDT and sbix strikes. The COLR and sbix fixtures
// come from tests/daten/schriften/farbe/farbschriften.py; hostile tables are built here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "plattform/Fehler.h"
#include "schriften/ColorBitmapFont.h"
#include "schriften/ColorFont.h"
#include "schriften/ColorFontV1.h"
#include "schriften/ItemVariationStore.h"
#include "tests/attrappen/Fehlermeldung.h"
#include "tests/attrappen/Orte.h"
#include "tests/schriften/SchriftTesthilfe.h"

namespace orvane::schriften {
namespace {

using test::KleineSchrift;
using Bytes = std::vector<std::uint8_t>;

std::filesystem::path Farbdatei(const char* name) {
    return std::filesystem::path(orvane::orte::Testdaten) / "schriften" / "farbe" / name;
}

// A fixture font with its bytes kept alive beside it.
struct Geladen {
    Bytes Daten;
    TrueTypeFont::Zeiger Font;
};
Geladen Lade(const char* name) {
    Geladen g{test::Lies(Farbdatei(name)), nullptr};
    g.Font = TrueTypeFont::Parse(g.Daten);
    return g;
}
Geladen AusTabellen(std::vector<SfntWriter::Tabelle> tabellen, int glyphen = 10) {
    Geladen g{KleineSchrift(std::move(tabellen), glyphen), nullptr};
    g.Font = TrueTypeFont::Parse(g.Daten);
    return g;
}
// The same font over only the first `n` bytes of its data.
TrueTypeFont::Zeiger Gekuerzt(const TrueTypeFont& font, std::size_t n) {
    auto k = std::make_shared<TrueTypeFont>(font);
    k->Data = k->Data.first(n);
    return k;
}

struct B {
    Bytes b;
    B& u8(std::uint32_t v) { return b.push_back(static_cast<std::uint8_t>(v)), *this; }
    B& u16(std::uint32_t v) { return u8(v >> 8).u8(v); }
    B& u32(std::uint32_t v) { return u16(v >> 16).u16(v & 0xFFFF); }
    B& roh(const Bytes& r) { return b.insert(b.end(), r.begin(), r.end()), *this; }
    B& null(std::size_t n) { return b.resize(b.size() + n), *this; }
};

const TrueTypeFont::Zeiger kKeine;

TEST(ColorFont, NullFontIsRefusedByEveryReader) {
    for (auto f : std::vector<std::function<void()>>{
             [] { ColorFont::IsColor(kKeine); }, [] { ColorFont::RawLayers(kKeine); },
             [] { ColorFont::Palettes(kKeine); }, [] { ColorFontV1::IsColorV1(kKeine); },
             [] { ColorFontV1::Layers(kKeine, 1); }, [] { ColorBitmapFont::IsColorBitmap(kKeine); },
             [] { ColorBitmapFont::StrikePpems(kKeine); }, [] { ColorBitmapFont::TryGetGlyphBitmap(kKeine, 1, 20); }}) {
        try {
            f();
            ADD_FAILURE() << "no error";
        } catch (const plattform::ArgumentFehler& e) {
            EXPECT_EQ(e.Parameter(), "font");
        }
    }
}

TEST(ColorFont, Version0LayersAndPalettesOfTheFixture) {
    const auto g = Lade("colr0.ttf");
    EXPECT_TRUE(ColorFont::IsColor(g.Font));
    const auto layers = ColorFont::RawLayers(g.Font);
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers.at(1), (std::vector<ColorGlyphLayer>{{2, 0}, {3, 0xFFFF}, {2, 1}}));
    EXPECT_EQ(layers.at(4), (std::vector<ColorGlyphLayer>{{2, 7}}));
    const auto paletten = ColorFont::Palettes(g.Font);
    ASSERT_EQ(paletten.size(), 2u);
    // Stored blue, green, red, alpha = 10 20 30 FF.
    EXPECT_EQ(paletten[0][0], (std::array<double, 4>{48 / 255.0, 32 / 255.0, 16 / 255.0, 1}));
    EXPECT_EQ(paletten[1][0], (std::array<double, 4>{1, 0, 0, 1}));
    const auto cpal = g.Font->Tables.at("CPAL").Offset;
    EXPECT_EQ(ColorFont::ReadPalette(g.Font->Data, cpal, 5), ColorFont::ReadPalette(g.Font->Data, cpal, 0));
    EXPECT_EQ(ColorFont::ReadPalette(g.Font->Data, cpal, 1)[1], (ColorLayer{0, 0, 1, 0, 1}));
    EXPECT_FALSE(ColorFontV1::IsColorV1(g.Font));
    EXPECT_TRUE(ColorFontV1::Layers(g.Font, 1).empty());
}

// COLR version 0: base records (glyph, first layer, count), layer records (glyph, palette index).
Bytes Colr0(const std::vector<std::array<std::uint32_t, 3>>& basis, const std::vector<std::array<std::uint32_t, 2>>& ebenen) {
    B c;
    c.u16(0).u16(static_cast<std::uint32_t>(basis.size())).u32(14).u32(14 + 6 * static_cast<std::uint32_t>(basis.size()));
    c.u16(static_cast<std::uint32_t>(ebenen.size()));
    for (auto [g, e, n] : basis) c.u16(g).u16(e).u16(n);
    for (auto [g, p] : ebenen) c.u16(g).u16(p);
    return c.b;
}

TEST(ColorFont, DamagedVersion0TablesKeepWhatWasRead) {
    // No CPAL: not a colour font, yet its layers are read. Glyph 1 asks for layers past the end,
    // glyph 2 appears twice and the later record wins.
    const auto g = AusTabellen({{"COLR", Colr0({{1, 1, 5}, {2, 0, 1}, {2, 2, 1}}, {{5, 0}, {6, 1}, {7, 0xFFFF}})}});
    EXPECT_FALSE(ColorFont::IsColor(g.Font));
    const auto layers = ColorFont::RawLayers(g.Font);
    EXPECT_EQ(layers.at(1), (std::vector<ColorGlyphLayer>{{6, 1}, {7, 0xFFFF}}));
    EXPECT_EQ(layers.at(2), (std::vector<ColorGlyphLayer>{{7, 0xFFFF}}));
    EXPECT_TRUE(ColorFont::Palettes(g.Font).empty());

    // Layer records that run past the font's bytes end the reading with the glyphs before.
    const auto colr = g.Font->Tables.at("COLR");
    const auto kurz = Gekuerzt(*g.Font, static_cast<std::size_t>(colr.Offset + 14 + 18 + 4 + 2));
    const auto teil = ColorFont::RawLayers(kurz);
    EXPECT_EQ(teil.size(), 0u);  // glyph 1's second layer is cut, so nothing of it is stored
    EXPECT_EQ(ColorFont::RawLayers(Gekuerzt(*g.Font, static_cast<std::size_t>(colr.Offset + 14 + 18 + 12))).size(), 2u);
}

TEST(ColorFont, PalettesStopBeforeThePaletteThatRunsPastTheData) {
    // Two entries per palette; palette 1 starts at colour record 2, which lies past the end.
    B cpal;
    cpal.u16(0).u16(2).u16(2).u16(3).u32(16).u16(0).u16(2);
    cpal.u32(0x102030FF).u32(0x405060FF).u8(1).u8(2).u8(3);
    auto g = AusTabellen({{"CPAL", cpal.b}});
    const auto t = g.Font->Tables.at("CPAL");
    const auto kurz = Gekuerzt(*g.Font, static_cast<std::size_t>(t.Offset + 16 + 8 + 3));
    const auto paletten = ColorFont::Palettes(kurz);
    ASSERT_EQ(paletten.size(), 1u);
    EXPECT_EQ(paletten[0].size(), 2u);
    EXPECT_THROW(ColorFont::ReadPalette(kurz->Data, t.Offset, 1), plattform::UngueltigeDaten);
}

TEST(ColorFont, SharedColourRecordsCannotExhaustMemory) {
    // 65535 palettes of 65535 entries that all share the same records: far more colours than the
    // reader keeps, so it stops as at damaged data.
    B cpal;
    cpal.u16(0).u16(0xFFFF).u16(0xFFFF).u16(0xFFFF).u32(12 + 2 * 0xFFFF);
    cpal.null(2 * 0xFFFF + 4 * 0xFFFF);
    const auto g = AusTabellen({{"CPAL", cpal.b}});
    const auto paletten = ColorFont::Palettes(g.Font);
    EXPECT_LE(static_cast<std::int64_t>(paletten.size()) * 0xFFFF, ColorFont::MaxPaletteEntries);
    EXPECT_GE(paletten.size(), 15u);
}

// ---- COLR version 1 (fixture glyphs: 1 komposit ... 8 varSolid, 9 kasten) ----

constexpr double kEps = 1e-9;

TEST(ColorFontV1, PaintGraphsOfTheFixture) {
    const auto g = Lade("colr1.ttf");
    ASSERT_TRUE(ColorFontV1::IsColorV1(g.Font));
    using M = ColorV1CompositeMode;

    // Composite: the backdrop with the inherited mode, then the source with its own.
    const auto komposit = ColorFontV1::Layers(g.Font, 1);
    ASSERT_EQ(komposit.size(), 2u);
    EXPECT_EQ(komposit[0], (ColorV1Layer{9, ColorV1Fill::Solid(1, 0, 0, 1), ColorV1Affine::Identity(), M::SrcOver}));
    EXPECT_EQ(komposit[1], (ColorV1Layer{9, ColorV1Fill::Solid(0, 0, 1, 1), ColorV1Affine::Identity(), M::Plus}));

    const auto fegen = ColorFontV1::Layers(g.Font, 2).at(0).Fill;
    EXPECT_EQ(fegen.Kind, ColorV1FillKind::SweepGradient);
    EXPECT_DOUBLE_EQ(fegen.X1, 180);
    EXPECT_DOUBLE_EQ(fegen.Y1, 360);
    EXPECT_EQ(fegen.X0, 50);
    EXPECT_EQ(fegen.Y0, 60);
    ASSERT_TRUE(fegen.Stops);
    EXPECT_EQ(*fegen.Stops, (std::vector<ColorV1Stop>{{0, 1, 0, 0, 1}, {1, 0, 0, 1, 0.5}}));

    // Radii scale with the mean scale of the transform between glyph and fill.
    const auto rund = ColorFontV1::Layers(g.Font, 3).at(0).Fill;
    EXPECT_EQ(rund.Kind, ColorV1FillKind::RadialGradient);
    EXPECT_EQ((std::array<double, 6>{rund.X0, rund.Y0, rund.R0, rund.X1, rund.Y1, rund.R1}),
              (std::array<double, 6>{20, 40, 10, 60, 80, 20}));
    const auto schief = ColorFontV1::Layers(g.Font, 4).at(0).Fill;
    EXPECT_EQ((std::array<double, 6>{schief.X0, schief.Y0, schief.R0, schief.X1, schief.Y1, schief.R1}),
              (std::array<double, 6>{20, 10, 5, 60, 20, 10}));

    // A rotation above the glyph paint goes into the layer's transform, the fill stays plain.
    const auto dreh = ColorFontV1::Layers(g.Font, 6);
    ASSERT_EQ(dreh.size(), 1u);
    const auto& t = dreh[0].Transform;
    EXPECT_NEAR(t.XX, 0, kEps);
    EXPECT_NEAR(t.YX, 1, kEps);
    EXPECT_NEAR(t.XY, -1, kEps);
    EXPECT_NEAR(t.YY, 0, kEps);
    EXPECT_EQ(dreh[0].Fill, ColorV1Fill::Solid(1, 0, 0, 1));

    // Below the glyph paint it turns the gradient's points, and the layer keeps the identity.
    const auto verlauf = ColorFontV1::Layers(g.Font, 7).at(0);
    EXPECT_EQ(verlauf.Transform, ColorV1Affine::Identity());
    const std::array<double, 6> punkte{verlauf.Fill.X0, verlauf.Fill.Y0, verlauf.Fill.X1, verlauf.Fill.Y1,
                                       verlauf.Fill.X2, verlauf.Fill.Y2};
    const std::array<double, 6> gedreht{0, 100, 0, 200, -100, 100};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(punkte[i], gedreht[i], 1e-9) << i;

    // Coordinates without a variation store: the variable solid is a plain one.
    const double koord[] = {0.5};
    const auto var = ColorFontV1::Layers(g.Font, 8, 0, std::span<const double>(koord));
    ASSERT_EQ(var.size(), 1u);
    EXPECT_EQ(var[0].Fill, ColorV1Fill::Solid(0, 0, 1, 0.5));

    EXPECT_TRUE(ColorFontV1::Layers(g.Font, 9).empty());  // not in the base glyph list
}

TEST(ColorFontV1, SelfReferenceEndsAtTheDepthLimitWithTheLayersOnTheWay) {
    const auto g = Lade("colr1.ttf");
    // PaintColrLayers at depth 0, 2, ..., 32; its PaintGlyph one level deeper, so the last
    // PaintGlyph that is walked lies at depth 31.
    const auto selbst = ColorFontV1::Layers(g.Font, 5);
    EXPECT_EQ(selbst.size(), 16u);
    for (const auto& l : selbst) EXPECT_EQ(l.Fill, ColorV1Fill::Solid(0, 1, 0, 1));
}

TEST(ColorFontV1, DamagedGraphsEndQuietly) {
    const auto g = Lade("colr1.ttf");
    const auto colr = g.Font->Tables.at("COLR");
    // Every cut through the table: no error escapes and never more layers than the whole font.
    for (std::int64_t n = colr.Offset; n <= colr.Offset + colr.Length; n += 3) {
        const auto kurz = Gekuerzt(*g.Font, static_cast<std::size_t>(n));
        for (int glyph = 1; glyph <= 8; ++glyph)
            EXPECT_LE(ColorFontV1::Layers(kurz, glyph).size(), ColorFontV1::Layers(g.Font, glyph).size());
    }
    // The version read of IsColorV1 is its caller's to guard (the font face does).
    const auto davor = Gekuerzt(*g.Font, static_cast<std::size_t>(colr.Offset));
    EXPECT_THROW(ColorFontV1::IsColorV1(davor), plattform::UngueltigeDaten);
    EXPECT_TRUE(ColorFontV1::Layers(davor, 1).empty());
    // No CPAL: no layers at all.
    std::vector<SfntWriter::Tabelle> ohne{{"COLR", Bytes(g.Font->Data.begin() + colr.Offset,
                                                         g.Font->Data.begin() + colr.Offset + colr.Length)}};
    EXPECT_TRUE(ColorFontV1::Layers(AusTabellen(ohne).Font, 1).empty());
}

TEST(ColorV1Affine, ComposeAppliesTheRightFirst) {
    const ColorV1Affine verschieben{1, 0, 0, 1, 10, 0}, skalieren{2, 0, 0, 3, 0, 0};
    double x, y;
    ColorV1Affine::Compose(verschieben, skalieren).Apply(1, 1, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 3);
    EXPECT_DOUBLE_EQ((ColorV1Affine{2, 0, 0, 0.5, 0, 0}).MeanScale(), 1);
}

// ---- Item variation store ----

// A store at offset 0: region list right after the offsets, then the subtables.
struct Speicher {
    std::vector<std::vector<std::array<double, 3>>> Regionen;
    std::vector<Bytes> Daten;

    Bytes Baue() const {
        B kopf;
        const std::uint32_t achsen = Regionen.empty() ? 0 : static_cast<std::uint32_t>(Regionen[0].size());
        const std::uint32_t regionListe = 8 + 4 * static_cast<std::uint32_t>(Daten.size());
        const std::uint32_t regionGroesse = 4 + 6 * achsen * static_cast<std::uint32_t>(Regionen.size());
        kopf.u16(1).u32(regionListe).u16(static_cast<std::uint32_t>(Daten.size()));
        std::uint32_t o = regionListe + regionGroesse;
        for (const auto& d : Daten) kopf.u32(o), o += static_cast<std::uint32_t>(d.size());
        kopf.u16(achsen).u16(static_cast<std::uint32_t>(Regionen.size()));
        for (const auto& r : Regionen)
            for (const auto& a : r)
                for (double v : a) kopf.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 16384))));
        for (const auto& d : Daten) kopf.roh(d);
        return kopf.b;
    }
};

TEST(ItemVariationStore, UnknownFormatIsRefused) {
    const Bytes b{0, 2, 0, 0, 0, 8, 0, 0};
    EXPECT_EQ(attrappen::Meldung<plattform::UngueltigeDaten>([&] { ItemVariationStore::Parse(b, 0, 0); }),
              "ItemVariationStore: unbekanntes Format 2.");
}

TEST(ItemVariationStore, DeltaWidthsIndexesAndMap) {
    // LONG_WORDS with one 32-bit column, the other two 16-bit: rows of 8 bytes.
    B lang;
    lang.u16(2).u16(0x8001).u16(3).u16(0).u16(1).u16(7);
    lang.u32(static_cast<std::uint32_t>(-100000)).u16(2).u16(static_cast<std::uint16_t>(-3));
    lang.u32(5).u16(6).u16(7);
    // Without LONG_WORDS: one 16-bit column, one 8-bit.
    B kurz;
    kurz.u16(3).u16(1).u16(2).u16(1).u16(0);
    kurz.u16(300).u8(0xFF).u16(1).u8(2).u16(static_cast<std::uint16_t>(-2)).u8(5);
    const Speicher s{{{{0, 0, 0}}, {{0, 0.5, 1}}}, {lang.b, kurz.b}};
    const auto bytes = s.Baue();
    const auto store = ItemVariationStore::Parse(bytes, 0, 0);
    ASSERT_EQ(store.VariationData.size(), 2u);
    EXPECT_EQ(*store.VariationData[0].Deltas, (std::vector<std::int64_t>{-100000, 2, -3, 5, 6, 7}));
    EXPECT_EQ(*store.VariationData[1].Deltas, (std::vector<std::int64_t>{300, -1, 1, 2, -2, 5}));

    const double halb[] = {0.5};
    // Region 0 peaks nowhere (scalar 1), region 1 peaks at 0.5, region 7 does not exist.
    EXPECT_EQ(ItemVariationStore::Delta(store, 0x00000000, halb), -100000 + 2);
    EXPECT_EQ(ItemVariationStore::Delta(store, 0x00010002, halb), -2 + 5);
    const double viertel[] = {0.25};
    EXPECT_EQ(ItemVariationStore::Delta(store, 0x00010000, viertel), 300 * 0.5 - 1);
    EXPECT_EQ(ItemVariationStore::Delta(store, 0xFFFFFFFF, halb), 0);
    EXPECT_EQ(ItemVariationStore::Delta(store, 0x00020000, halb), 0);
    EXPECT_EQ(ItemVariationStore::Delta(store, 0x00010003, halb), 0);

    // An index map of 2-byte entries with one inner bit: 0x0003 is (1, 1); past the end the
    // last entry holds.
    auto mitKarte = bytes;
    const auto karte = static_cast<std::int64_t>(mitKarte.size());
    for (std::uint8_t v : {0, 0x10, 0, 2, 0, 0, 0, 3}) mitKarte.push_back(v);
    const auto gemappt = ItemVariationStore::Parse(mitKarte, 0, karte);
    ASSERT_TRUE(gemappt.DeltaSetIndexMap);
    EXPECT_EQ(*gemappt.DeltaSetIndexMap, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {1, 1}}));
    EXPECT_EQ(ItemVariationStore::Delta(gemappt, 1, halb), 1 + 2);
    EXPECT_EQ(ItemVariationStore::Delta(gemappt, 1000, halb), 1 + 2);
}

TEST(ItemVariationStore, SupportScalar) {
    struct Fall {
        ItemVariationStore::Region Region;
        std::vector<double> Koordinaten;
        double Erwartet;
    };
    const Fall faelle[] = {
        {{{0, 0.5, 1}}, {0.25}, 0.5}, {{{0, 0.5, 1}}, {0.75}, 0.5}, {{{0, 0.5, 1}}, {1.0}, 0},
        {{{0, 0.5, 1}}, {0.5}, 1},    {{{0, 0.5, 1}}, {}, 0},      {{{0, 0, 0}, {0, 0, 0}}, {0.3, -1}, 1},
        {{{-1, 0.5, 1}}, {-0.9}, 1},  {{{0, 1, 1}, {0, 0.5, 1}}, {0.5, 0.25}, 0.25},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ItemVariationStore::SupportScalar(f.Region, f.Koordinaten), f.Erwartet)
            << f.Region.size() << " " << (f.Koordinaten.empty() ? 0 : f.Koordinaten[0]);
}

TEST(ItemVariationStore, HostileCountsAreCheckedBeforeAnythingIsSized) {
    // 65535 items × 65535 columns of a few bytes: refused as a read past the end.
    B riesig;
    riesig.u16(0xFFFF).u16(0x8000 | 0x7FFF).u16(0xFFFF);
    riesig.null(64);
    const Speicher s{{}, {riesig.b}};
    EXPECT_THROW(ItemVariationStore::Parse(s.Baue(), 0, 0), plattform::UngueltigeDaten);

    // A map of 2^32 − 1 entries in a few bytes.
    const Bytes karte{1, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    EXPECT_THROW(ItemVariationStore::ReadDeltaSetIndexMap(karte, 0), plattform::UngueltigeDaten);

    // Many subtables at one offset are read once and shared.
    B klein;
    klein.u16(4).u16(0).u16(1).u16(0).u8(1).u8(2).u8(3).u8(4);
    auto geteilt = Speicher{{{{0, 0, 0}}}, {klein.b, klein.b, klein.b}}.Baue();
    for (int i : {1, 2}) std::copy_n(geteilt.begin() + 8, 4, geteilt.begin() + 8 + 4 * i);
    const auto store = ItemVariationStore::Parse(geteilt, 0, 0);
    ASSERT_EQ(store.VariationData.size(), 3u);
    EXPECT_EQ(store.VariationData[0], store.VariationData[2]);

    // Distinct subtables whose rows overlap the headers after them: each one fits, but together
    // they hold far more deltas than the block has bytes, so the store is refused.
    const std::uint32_t n = 200, zeilen = 2000;
    B ueberlapp;
    ueberlapp.u16(1).u32(8 + 4 * n).u16(n);
    for (std::uint32_t i = 0; i < n; ++i) ueberlapp.u32(8 + 4 * n + 4 + 8 * i);
    ueberlapp.u16(0).u16(0);
    for (std::uint32_t i = 0; i < n; ++i) ueberlapp.u16(zeilen).u16(0).u16(1).u16(0);
    ueberlapp.null(zeilen);
    EXPECT_NO_THROW(ItemVariationStore::ReadItemVariationData(ueberlapp.b, 8 + 4 * n + 4 + 8 * (n - 1)));
    EXPECT_THROW(ItemVariationStore::Parse(ueberlapp.b, 0, 0), plattform::UngueltigeDaten);
}

// ---- Colour bitmaps ----

// A CBLC strike record (48 bytes) whose index subtable array lies at `feld` (relative to CBLC).
void Strike(B& c, std::uint32_t feld, std::uint32_t subtabellen, std::uint32_t erste, std::uint32_t letzte,
            std::uint32_t px, std::uint32_t py) {
    c.u32(feld).u32(0).u32(subtabellen).u32(0).null(24).u16(erste).u16(letzte).u8(px).u8(py).u8(32).u8(1);
}

struct Bitmaps {
    Geladen G;
    TableEntry Cblc;
};

// Strikes (109, 109) and (20, 21) hold glyph 2; only the second holds glyph 1. Image format 17
// for both, bearingY 10, height 12. A third strike record (ppem 30) uses index format 2 with
// image format 19 for glyph 3, and index format 1 with image format 19 for glyph 4.
Bitmaps CbdtSchrift() {
    B cbdt;
    cbdt.u16(3).u16(0);
    auto bild17 = [&](std::uint32_t h, std::uint32_t w, std::int32_t bx, std::int32_t by, std::uint32_t adv,
                      const Bytes& png) {
        const auto o = static_cast<std::uint32_t>(cbdt.b.size());
        cbdt.u8(h).u8(w).u8(static_cast<std::uint32_t>(bx)).u8(static_cast<std::uint32_t>(by)).u8(adv);
        cbdt.u32(static_cast<std::uint32_t>(png.size())).roh(png);
        return o;
    };
    const auto a = bild17(12, 8, 1, 10, 9, {'a'});
    const auto b = bild17(12, 8, 1, 10, 9, {'b', 'b'});
    const auto c = bild17(5, 5, 0, 5, 6, {'c', 'c', 'c'});
    const auto ende17 = static_cast<std::uint32_t>(cbdt.b.size());
    const auto f19 = static_cast<std::uint32_t>(cbdt.b.size());
    cbdt.u32(2).u8('x').u8('y');  // format 19: dataLen, data (6 bytes per glyph)
    const auto f19b = static_cast<std::uint32_t>(cbdt.b.size());
    cbdt.u32(2).u8('z').u8('z');

    B cblc;
    cblc.u16(3).u16(0).u32(3);
    const std::uint32_t feld = 8 + 3 * 48;
    Strike(cblc, feld, 1, 2, 2, 109, 109);
    Strike(cblc, feld + 8, 1, 1, 2, 20, 21);
    Strike(cblc, feld + 16, 2, 3, 4, 30, 30);
    // Index subtable array entries: first, last, additional offset (relative to the array).
    cblc.u16(2).u16(2).u32(32);
    cblc.u16(1).u16(2).u32(32 + 16 - 8);
    cblc.u16(3).u16(3).u32(32 + 16 + 20 - 16);
    cblc.u16(4).u16(4).u32(32 + 16 + 20 + 20 - 16);
    // Subtables; index format 1 with offsets relative to its imageDataOffset.
    cblc.u16(1).u16(17).u32(0).u32(c).u32(ende17);                // strike 109: glyph 2
    cblc.u16(1).u16(17).u32(0).u32(a).u32(b).u32(c);              // strike 20.5: glyphs 1, 2
    cblc.u16(2).u16(19).u32(f19).u32(6).u8(7).u8(4).u8(1).u8(3);  // index format 2, shared metrics
    cblc.null(4);
    cblc.u16(1).u16(19).u32(f19b).u32(0).u32(6);  // image format 19 under index format 1
    Bitmaps m{AusTabellen({{"CBLC", cblc.b}, {"CBDT", cbdt.b}}), {}};
    m.Cblc = m.G.Font->Tables.at("CBLC");
    return m;
}

TEST(ColorBitmapFont, CbdtStrikesAndPlacement) {
    const auto m = CbdtSchrift();
    const auto& f = m.G.Font;
    EXPECT_TRUE(ColorBitmapFont::IsColorBitmap(f));
    bool cbdt = false;
    EXPECT_EQ(ColorBitmapFont::StrikePpems(f, cbdt), (std::vector<std::int32_t>{109, 20, 30}));
    EXPECT_TRUE(cbdt);

    // 25 is closest to 20.5; 100 to 109, which holds glyph 2 but not glyph 1.
    const auto nah = ColorBitmapFont::TryGetGlyphBitmap(f, 2, 25);
    ASSERT_TRUE(nah);
    EXPECT_EQ(nah->Ppem, 20.5);
    EXPECT_EQ(*nah->Png, (Bytes{'b', 'b'}));
    EXPECT_EQ((std::array<std::int32_t, 5>{nah->Width, nah->Height, nah->Left, nah->Bottom, nah->Advance}),
              (std::array<std::int32_t, 5>{8, 12, 1, -2, 9}));
    EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(f, 2, 100)->Ppem, 109);
    EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(f, 1, 100)->Ppem, 20.5);

    const auto geteilt = ColorBitmapFont::TryGetGlyphBitmap(f, 3, 30);
    ASSERT_TRUE(geteilt);
    EXPECT_EQ(*geteilt->Png, (Bytes{'x', 'y'}));
    EXPECT_EQ((std::array<std::int32_t, 5>{geteilt->Width, geteilt->Height, geteilt->Left, geteilt->Bottom, geteilt->Advance}),
              (std::array<std::int32_t, 5>{4, 7, 1, -4, 0}));
    EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(f, 4, 30));
    EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(f, 5, 30));

    // A CBLC cut inside the third strike record lists the two before it.
    const auto kurz = Gekuerzt(*f, static_cast<std::size_t>(m.Cblc.Offset + 8 + 2 * 48 + 20));
    EXPECT_EQ(ColorBitmapFont::StrikePpems(kurz), (std::vector<std::int32_t>{109, 20}));
    // Every cut of the font's bytes: no error escapes.
    for (std::size_t n = static_cast<std::size_t>(m.Cblc.Offset); n < f->Data.size(); n += 5) {
        const auto k = Gekuerzt(*f, n);
        ColorBitmapFont::StrikePpems(k);
        for (int glyph = 1; glyph <= 4; ++glyph) ColorBitmapFont::TryGetGlyphBitmap(k, glyph, 20);
    }
}

TEST(ColorBitmapFont, SbixStrikesDupesAndGraphicTypes) {
    const auto g = Lade("sbix.ttf");
    bool cbdt = true;
    EXPECT_EQ(ColorBitmapFont::StrikePpems(g.Font, cbdt), (std::vector<std::int32_t>{20, 40}));
    EXPECT_FALSE(cbdt);
    const auto a = ColorBitmapFont::TryGetGlyphBitmap(g.Font, 1, 18);
    ASSERT_TRUE(a);
    EXPECT_EQ((std::array<double, 6>{a->Ppem, double(a->Width), double(a->Height), double(a->Left), double(a->Bottom),
                                     double(a->Advance)}),
              (std::array<double, 6>{20, 20, 20, 2, -3, 0}));
    EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(g.Font, 1, 100)->Ppem, 40);
    // The dupe cycle 5 → 7 → 5 of strike 20 gives nothing there; strike 40 has a PNG for 5.
    EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(g.Font, 5, 20)->Ppem, 40);
    EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(g.Font, 7, 20));
    // "jpg " and a "png " record that holds no PNG give nothing; neither does an empty record.
    for (int glyph : {2, 3, 6, 99}) EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(g.Font, glyph, 20)) << glyph;
}

// One sbix strike (20 ppem) of twenty glyphs, each a dupe of the next; the last holds a PNG of
// 3 x 5 pixels or, with `schleife`, points back to the first.
Bytes DupeKette(bool schleife) {
    constexpr std::uint32_t n = 20;
    std::vector<Bytes> saetze;
    for (std::uint32_t g = 0; g < n; ++g) {
        B s;
        s.u16(1).u16(2);
        if (g + 1 < n || schleife)
            s.roh({'d', 'u', 'p', 'e'}).u16((g + 1) % n);
        else
            s.roh({'p', 'n', 'g', ' ', 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}).u32(13).roh({'I', 'H', 'D', 'R'}).u32(3).u32(5).null(5);
        saetze.push_back(s.b);
    }
    B strike;
    strike.u16(20).u16(72);
    std::uint32_t versatz = 4 + 4 * (n + 1);
    for (const auto& satz : saetze) strike.u32(versatz), versatz += static_cast<std::uint32_t>(satz.size());
    strike.u32(versatz);
    for (const auto& satz : saetze) strike.roh(satz);
    return B{}.u16(1).u16(1).u32(1).u32(12).roh(strike.b).b;
}

TEST(ColorBitmapFont, LongSbixDupeChains) {
    const auto kette = AusTabellen({{"sbix", DupeKette(false)}}, 20);
    for (std::int32_t glyph : {0, 11, 19}) {
        const auto bild = ColorBitmapFont::TryGetGlyphBitmap(kette.Font, glyph, 20);
        ASSERT_TRUE(bild) << glyph;
        EXPECT_EQ((std::array<std::int32_t, 4>{bild->Width, bild->Height, bild->Left, bild->Bottom}),
                  (std::array<std::int32_t, 4>{3, 5, 1, 2}));
    }
    // A loop longer than the glyphs kept in place ends too.
    const auto schleife = AusTabellen({{"sbix", DupeKette(true)}}, 20);
    for (std::int32_t glyph : {0, 19}) EXPECT_FALSE(ColorBitmapFont::TryGetGlyphBitmap(schleife.Font, glyph, 20)) << glyph;
}

TEST(ColorBitmapFont, CbdtFontsStillSearchSbixForMissingGlyphs) {
    const auto sbix = Lade("sbix.ttf");
    const auto m = CbdtSchrift();
    std::vector<SfntWriter::Tabelle> tabellen;
    for (const char* tag : {"CBLC", "CBDT"}) {
        const auto e = m.G.Font->Tables.at(tag);
        tabellen.emplace_back(tag, Bytes(m.G.Font->Data.begin() + e.Offset, m.G.Font->Data.begin() + e.Offset + e.Length));
    }
    const auto e = sbix.Font->Tables.at("sbix");
    tabellen.emplace_back("sbix", Bytes(sbix.Font->Data.begin() + e.Offset, sbix.Font->Data.begin() + e.Offset + e.Length));
    const auto beide = AusTabellen(tabellen, 8);
    EXPECT_EQ(ColorBitmapFont::StrikePpems(beide.Font), (std::vector<std::int32_t>{109, 20, 30}));
    EXPECT_EQ(ColorBitmapFont::TryGetGlyphBitmap(beide.Font, 2, 20)->Ppem, 20.5);
    const auto aus = ColorBitmapFont::TryGetGlyphBitmap(beide.Font, 5, 20);
    ASSERT_TRUE(aus);
    EXPECT_EQ(aus->Ppem, 40);
}

}  // namespace
}  // namespace orvane::schriften
