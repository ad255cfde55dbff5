// The colour glyphs of a font face: layers from COLR version 0 and 1, bitmaps from sbix and
// CBDT strikes (Debian's Noto Color Emoji, mapped), the brushes made of fills, and the face
// choice for emoji in the font library.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <thread>

#include "plattform/Dateideskriptor.h"
#include "schriften/ColorBitmapFont.h"
#include "tests/attrappen/Orte.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/text/AbgebildeteDatei.h"
#include "ui/text/Schrift.h"
#include "ui/text/Schriftbibliothek.h"

namespace orvane::ui {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Belongs to an optional package, so the tests that open it skip themselves when it is absent.
const fs::path kEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The bytes are passed twice, as the data to parse and as the shared owner that keeps them alive,
// because the local pointer ends with this function.
Schrift::Zeiger Fixture(const char* name) {
    const auto s = attrappen::TempOrdner::Lies(fs::path(orvane::orte::Testdaten) / "schriften" / "farbe" / name);
    auto bytes = std::make_shared<const Bytes>(s.begin(), s.end());
    return Schrift::Laden(*bytes, 0, bytes);
}

// Like Fixture, but the mapping itself is handed over as the owner of the span.
Schrift::Zeiger Gemappt(const fs::path& pfad) {
    plattform::Dateideskriptor fd(::open(pfad.c_str(), O_RDONLY | O_CLOEXEC));
    const auto datei = AbgebildeteDatei::Oeffne(fd.Fd(), static_cast<std::int64_t>(fs::file_size(pfad)));
    return Schrift::Laden(datei->GetSpan(), 0, datei);
}

std::uint32_t Glyph(const Schrift& s, std::int32_t cp) { return static_cast<std::uint32_t>(s.Font->GidForCodepoint(cp)); }

// Gives null for a missing brush and for one of another kind. The result is borrowed from b, so a
// caller that keeps it must keep the shared pointer too, as sweepPinsel does below.
const SolidColorBrush* Voll(const std::shared_ptr<Brush>& b) { return dynamic_cast<const SolidColorBrush*>(b.get()); }

TEST(SchriftFarben, StrikeChoiceAndChannelBytes) {
    const std::vector<std::int32_t> stufen{20, 64, 160};
    // The smallest strike not below the size wins, so 20.5 already takes 64; above the largest
    // strike, the largest is used, as 300 takes 160. No strikes at all give 0.
    for (auto [groesse, stufe] : {std::pair{48.0, 64}, {12.0, 20}, {300.0, 160}, {64.0, 64}, {20.5, 64}})
        EXPECT_EQ(Schrift::Stufe(stufen, groesse), stufe) << groesse;
    EXPECT_EQ(Schrift::Stufe({}, 12), 0);

    // Channels are scaled by 255, rounded and held to 0 to 255: 0.5 gives 127.5 and so 128, 0.25
    // gives 63.75 and so 64. NaN counts as 0.
    for (auto [kanal, byte] : {std::pair{0.5, 128}, {1.5, 255}, {std::numeric_limits<double>::quiet_NaN(), 0}, {-0.2, 0},
                               {0.25, 64}, {1.0, 255}, {0.0, 0}})
        EXPECT_EQ(Schrift::Byte(kanal), byte) << kanal;
    // Farbe takes alpha last, while Color has it first.
    EXPECT_EQ(Schrift::Farbe(1, 0.5, 0, 0.25), (Color{64, 255, 128, 0}));
}

TEST(SchriftFarben, BrushesOfFills) {
    using schriften::ColorV1Fill;
    using schriften::ColorV1FillKind;
    // A stop is its offset followed by red, green, blue and alpha; the last one is half
    // transparent, which shows up below as an alpha of 128.
    const auto stops = std::make_shared<const std::vector<schriften::ColorV1Stop>>(
        std::vector<schriften::ColorV1Stop>{{0, 1, 0, 0, 1}, {0.5, 0, 1, 0, 1}, {1, 0, 0, 1, 0.5}});

    ColorV1Fill linear;
    linear.Kind = ColorV1FillKind::LinearGradient;
    linear.Stops = stops;
    linear.X1 = 10, linear.Y1 = 10;  // p0 = p2 = (0, 0): the end point stays p1
    auto l = std::dynamic_pointer_cast<LinearGradientBrush>(Schrift::Pinsel(linear));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->EndPoint, (Point{10, 10}));
    EXPECT_EQ(l->GradientStops().size(), 3u);
    linear.Y2 = 10;  // p2 = (0, 10): p1 is projected onto the normal of p0→p2
    // The brush is made anew because the earlier one was built before Y2 changed. The direction
    // p0→p2 is vertical, so only the horizontal part of p1 = (10, 10) remains: (10, 0).
    l = std::dynamic_pointer_cast<LinearGradientBrush>(Schrift::Pinsel(linear));
    EXPECT_EQ(l->StartPoint, (Point{0, 0}));
    EXPECT_EQ(l->EndPoint, (Point{10, 0}));

    ColorV1Fill radial;
    radial.Kind = ColorV1FillKind::RadialGradient;
    radial.Stops = stops;
    // The brush keeps only the centre and radius of the second circle. The first radius survives
    // as the start of the stops: 5 / 10 = 0.5, so offsets 0, 0.5 and 1 move to 0.5, 0.75 and 1.
    radial.X0 = 1, radial.Y0 = 2, radial.X1 = 30, radial.Y1 = 40, radial.R0 = 5, radial.R1 = 10;
    const auto r = std::dynamic_pointer_cast<RadialGradientBrush>(Schrift::Pinsel(radial));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Center, (Point{30, 40}));
    EXPECT_EQ(r->GradientOrigin, (Point{30, 40}));
    EXPECT_EQ(r->RadiusX, 10);
    EXPECT_EQ(r->RadiusY, 10);
    EXPECT_EQ(r->GradientStops()[0].Offset, 0.5);
    EXPECT_EQ(r->GradientStops()[1].Offset, 0.75);
    EXPECT_EQ(r->GradientStops()[2].Color, (Color{128, 0, 0, 255}));

    // A sweep becomes a plain brush, here with the colour of the second of the three stops.
    const auto sweepPinsel = Schrift::Pinsel(ColorV1Fill::Sweep(*stops, schriften::ColorV1Extend::Pad, 0, 0, 0, 360));
    const auto sweep = Voll(sweepPinsel);
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->Color, (Color{255, 0, 255, 0}));
    ColorV1Fill leer;
    leer.Kind = ColorV1FillKind::LinearGradient;  // no stops: one stop of the fill's own colour
    leer.A = 1;
    EXPECT_EQ(std::dynamic_pointer_cast<LinearGradientBrush>(Schrift::Pinsel(leer))->GradientStops().size(), 1u);
    EXPECT_EQ(Voll(Schrift::Pinsel(ColorV1Fill::Solid(0, 0, 1, 0.5)))->Color, (Color{128, 0, 0, 255}));
}

TEST(SchriftFarben, Version0LayersWithPaletteZero) {
    const auto s = Fixture("colr0.ttf");
    // Farbart is 1 for this version 0 face, 2 for the version 1 fixture and 0 for the bitmap fonts
    // below.
    EXPECT_EQ(s->Farbart(), 1);
    EXPECT_TRUE(s->Stufen().empty());
    // Starts with a leftover layer, so that the count of three also proves that the list is
    // replaced and not added to.
    std::vector<Farbebene> ebenen{Farbebene{}};
    ASSERT_TRUE(s->TryGetFarbebenen(Glyph(*s, 'A'), ebenen));
    ASSERT_EQ(ebenen.size(), 3u);
    EXPECT_EQ(Voll(ebenen[0].Pinsel)->Color, (Color{255, 0x30, 0x20, 0x10}));
    EXPECT_EQ(ebenen[1].Pinsel, nullptr);  // 0xFFFF: the text's own brush
    EXPECT_EQ(Voll(ebenen[2].Pinsel)->Color, (Color{128, 0, 0, 255}));
    for (const auto& e : ebenen) {
        EXPECT_EQ(e.Transform, Matrix::Identity());
        EXPECT_TRUE(e.Umriss);
    }
    EXPECT_NE(ebenen[0].Umriss, ebenen[1].Umriss);
    EXPECT_EQ(ebenen[0].Umriss, ebenen[2].Umriss);
    // An index past the palette also paints with the text's brush.
    ASSERT_TRUE(s->TryGetFarbebenen(Glyph(*s, 'B'), ebenen));
    EXPECT_EQ(ebenen.size(), 1u);
    EXPECT_EQ(ebenen[0].Pinsel, nullptr);
    // The base glyph 'A' has no outline of its own: it is drawable through its layers.
    std::shared_ptr<PathGeometry> umriss;
    EXPECT_FALSE(s->TryGetGlyphOutline(Glyph(*s, 'A'), umriss));
    EXPECT_TRUE(s->KannZeichnen('A'));
    // A glyph without colour layers gives false and also empties the list, so no layers of the
    // glyph asked before remain.
    EXPECT_FALSE(s->TryGetFarbebenen(2, ebenen));
    EXPECT_TRUE(ebenen.empty());
}

TEST(SchriftFarben, Version1LayersBecomeBrushesAndTransforms) {
    const auto s = Fixture("colr1.ttf");
    EXPECT_EQ(s->Farbart(), 2);
    std::vector<Farbebene> ebenen;
    ASSERT_TRUE(s->TryGetFarbebenen(1, ebenen));
    ASSERT_EQ(ebenen.size(), 2u);
    EXPECT_EQ(Voll(ebenen[0].Pinsel)->Color, (Color{255, 255, 0, 0}));
    EXPECT_EQ(Voll(ebenen[1].Pinsel)->Color, (Color{255, 0, 0, 255}));

    ASSERT_TRUE(s->TryGetFarbebenen(6, ebenen));
    // A reference into ebenen: it has to be used up before the next TryGetFarbebenen call refills
    // the list.
    const auto& m = ebenen.at(0).Transform;
    EXPECT_NEAR(m.M11, 0, 1e-9);
    EXPECT_NEAR(m.M12, 1, 1e-9);
    EXPECT_NEAR(m.M21, -1, 1e-9);
    EXPECT_NEAR(m.M22, 0, 1e-9);
    // The layer's transform maps as the paint's affine does: (1, 0) turns to (0, 1).
    const auto p = m.Transform(1, 0);
    EXPECT_NEAR(p.X, 0, 1e-9);
    EXPECT_NEAR(p.Y, 1, 1e-9);

    ASSERT_TRUE(s->TryGetFarbebenen(3, ebenen));
    const auto r = std::dynamic_pointer_cast<RadialGradientBrush>(ebenen.at(0).Pinsel);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Center, (Point{60, 80}));
    EXPECT_EQ(r->RadiusX, 20);
    EXPECT_EQ(r->GradientStops()[0].Offset, 0.5);

    // The same cached list every time, shared by racing threads.
    std::vector<std::thread> faeden;
    // Has its full size before the first thread starts, so each thread writes a slot of its own
    // without a lock and no slot moves.
    std::vector<std::shared_ptr<Brush>> pinsel(8);
    for (std::size_t i = 0; i < pinsel.size(); ++i)
        faeden.emplace_back([&, i] {
            std::vector<Farbebene> e;
            // Glyph 2 has not been asked for yet on this face, so the threads meet at the first
            // filling of its list.
            s->TryGetFarbebenen(2, e);
            pinsel[i] = e.at(0).Pinsel;
        });
    // The slots may be read only after the join. Comparing shared pointers compares addresses, so
    // equal but separately made brushes would fail.
    for (auto& f : faeden) f.join();
    for (const auto& b : pinsel) EXPECT_EQ(b, pinsel[0]);
}

TEST(SchriftFarben, SbixBitmapsPlacedInDesignUnits) {
    const auto s = Fixture("sbix.ttf");
    EXPECT_EQ(s->Farbart(), 0);
    EXPECT_EQ(s->Stufen(), (std::vector<std::int32_t>{20, 40}));
    Farbbild bild;
    // 30 pixels per em use the 40 strike: offsets (2, −3) pixels and 40 × 40 pixels at 25 units each.
    ASSERT_TRUE(s->TryGetFarbbild(Glyph(*s, 'A'), bild, 30));
    ASSERT_TRUE(bild.Bild);
    EXPECT_EQ(bild.Bild->Breite(), 40);
    EXPECT_EQ(bild.Lage, (Rect{50, -75, 1000, 1000}));
    Farbbild wieder;
    ASSERT_TRUE(s->TryGetFarbbild(Glyph(*s, 'A'), wieder, 31));
    // Size 31 chooses the 40 strike again and must give the very same picture object, not a second
    // decoding.
    EXPECT_EQ(wieder.Bild, bild.Bild);
    ASSERT_TRUE(s->TryGetFarbbild(Glyph(*s, 'A'), bild, 12));
    // Size 12 takes the 20 strike, where a pixel is 1000 / 20 = 50 units: the offsets (2, −3)
    // become (100, −150), and 20 pixels again fill 1000 units.
    EXPECT_EQ(bild.Lage, (Rect{100, -150, 1000, 1000}));

    // A PNG whose data does not decode gives no bitmap; the glyph keeps its outline.
    EXPECT_FALSE(s->TryGetFarbbild(Glyph(*s, 'K'), bild, 20));
    // bild still held the picture of 'A', so this shows that a failed call clears it.
    EXPECT_EQ(bild, Farbbild{});
    EXPECT_TRUE(s->KannZeichnen('K'));
    // Drawable through its bitmap alone; other graphic types are not.
    EXPECT_TRUE(s->HatFarbbild(Glyph(*s, 'A')));
    EXPECT_TRUE(s->KannZeichnen('A'));
    EXPECT_FALSE(s->KannZeichnen('J'));
    EXPECT_FALSE(s->TryGetFarbbild(100000, bild, 20));
    std::vector<Farbebene> ebenen{Farbebene{}};
    EXPECT_FALSE(s->TryGetFarbebenen(Glyph(*s, 'A'), ebenen));
    EXPECT_TRUE(ebenen.empty());
}

TEST(SchriftFarben, StrikesOfSizeZeroAreIgnored) {
    const auto s = attrappen::TempOrdner::Lies(fs::path(orvane::orte::Testdaten) / "schriften" / "farbe" / "sbix.ttf");
    // Not const, unlike in Fixture, because the strike size is overwritten in place before the
    // face is loaded.
    auto bytes = std::make_shared<Bytes>(s.begin(), s.end());
    const auto font = schriften::TrueTypeFont::Parse(*bytes);
    const auto l = font->Leser();
    const auto sbix = font->Tables.at("sbix").Offset;
    // The offset of the first strike stands 8 bytes into the table and counts from the table's
    // start; the strike begins with its size in pixels per em, as a 16-bit number.
    const auto strike = sbix + l.U32(sbix + 8);
    // Makes sure that the two bytes about to be zeroed are really the size of the 20 strike.
    ASSERT_EQ(l.U16(strike), 20);
    (*bytes)[static_cast<std::size_t>(strike)] = 0;
    (*bytes)[static_cast<std::size_t>(strike) + 1] = 0;
    const auto face = Schrift::Laden(*bytes, 0, bytes);
    EXPECT_EQ(face->Stufen(), (std::vector<std::int32_t>{40}));
}

TEST(SchriftFarben, NotoColorEmojiBitmaps) {
    if (!fs::exists(kEmoji)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    const auto s = Gemappt(kEmoji);
    EXPECT_EQ(s->Farbart(), 0);
    EXPECT_EQ(s->Stufen(), (std::vector<std::int32_t>{109}));
    const auto glyph = Glyph(*s, 0x1F600);
    ASSERT_GT(glyph, 0u);
    EXPECT_TRUE(s->KannZeichnen(0x1F600));
    Farbbild bild;
    // The size asked for is 48, but 109 is the only strike and therefore serves every size.
    ASSERT_TRUE(s->TryGetFarbbild(glyph, bild, 48));
    ASSERT_TRUE(bild.Bild);
    // Reads the same glyph past the font face, as the reference for the size and placement of its
    // picture.
    const auto g = schriften::ColorBitmapFont::TryGetGlyphBitmap(s->Font, static_cast<std::int32_t>(glyph), 109);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Ppem, 109);
    EXPECT_EQ(bild.Bild->Breite(), g->Width);
    EXPECT_EQ(bild.Bild->Hoehe(), g->Height);
    // Design units per pixel of the strike: a bitmap 109 pixels wide would be exactly one em wide.
    const double k = s->UnitsPerEm() / 109.0;
    EXPECT_EQ(bild.Lage, (Rect{g->Left * k, g->Bottom * k, g->Width * k, g->Height * k}));
    // Some pixel of the face is opaque and coloured.
    bool farbig = false;
    // The top byte is alpha. A grey pixel has equal channels, so a difference between bits 16 to
    // 23 and the lowest byte proves colour.
    for (const auto p : *bild.Bild->Pixel()) farbig = farbig || ((p >> 24) == 255 && ((p >> 16) & 0xFF) != (p & 0xFF));
    EXPECT_TRUE(farbig);
}

TEST(SchriftFarben, EmojiPreferColourFaces) {
    if (!fs::exists(kEmoji)) GTEST_SKIP() << "fonts-noto-color-emoji is not installed";
    // The lambda names the directories to search, which keeps the library to the system fonts.
    Schriftbibliothek b(134217728, 10000, 20000, 8388608, 1073741824, [] { return std::vector<std::string>{"/usr/share/fonts"}; });
    // The search has to come before Finde and FuerZeichen, which choose among the faces it found.
    ASSERT_GT(b.DurchsucheSystemschriften(), 0);
    const auto dejavu = b.Finde("DejaVu Sans", 400, 5, false);
    ASSERT_TRUE(dejavu);
    EXPECT_EQ(b.FuerZeichen(0x2705, dejavu)->Familie, "Noto Color Emoji");
    ASSERT_TRUE(dejavu->KannZeichnen(0x2764));
    // DejaVu can draw U+2764 and the character is shown as text by default, so the face asked for
    // is kept.
    EXPECT_EQ(b.FuerZeichen(0x2764, dejavu), dejavu);  // not of emoji presentation
    // DejaVu has a plain U+1F600, but an emoji-presentation code point wants a colour face.
    ASSERT_TRUE(dejavu->KannZeichnen(0x1F600));
    EXPECT_EQ(b.FuerZeichen(0x1F600, dejavu)->Familie, "Noto Color Emoji");
    const auto emoji = b.FuerZeichen(0x1F600, dejavu);
    // With the colour face itself as the preferred one, the same object comes back.
    EXPECT_EQ(b.FuerZeichen(0x1F600, emoji), emoji);
}

}  // namespace
}  // namespace orvane::ui
