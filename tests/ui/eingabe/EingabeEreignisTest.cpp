/*
 * Checks that the factory methods for input events and cursors bring their arguments into range or
 * refuse them, so that later code receives events with known limits. Wrong kinds and image sizes
 * throw with an exact text, while pressure, wheel distance, text length, caret and hotspot are
 * corrected silently. The remaining tests cover equality and text form of events, the pixels of
 * the drag cursors, and the conversion of a pointer position into an element's coordinates, which
 * needs a finished layout.
 */
#include "ui/eingabe/EingabeEreignis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/eingabe/Cursor.h"
#include "ui/eingabe/Ziehzeiger.h"

namespace orvane::ui {
namespace {

using test::Feld;

TEST(EingabeEreignisTest, ZeigerPrueftArtUndBegrenztDruck) {
    try {
        EingabeEreignis::Zeiger(EingabeArt::ZeigerRad, 1, ZeigerArt::Maus, ZeigerTasten::Keine, ZeigerTasten::Keine,
                                ModifierKeys::None, 0, 0, 0, 0);
        FAIL();
    } catch (const plattform::BereichsFehler& f) {
        EXPECT_STREQ(f.what(), "Keine Zeigerart (für das Rad gilt EingabeEreignis.Rad).");
    }
    // Pairs of pressure given and pressure stored: the range is 0 to 1, and NaN becomes 0 so that
    // it cannot spread into later calculations.
    const std::pair<float, float> faelle[] = {{-0.5f, 0}, {std::nanf(""), 0}, {3, 1}, {0.25f, 0.25f}};
    for (auto [ein, aus] : faelle)
        EXPECT_EQ(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Stift, ZeigerTasten::Keine,
                                          ZeigerTasten::Keine, ModifierKeys::None, 0, 0, 0, ein)
                      .Druck,
                  aus);
}

TEST(EingabeEreignisTest, RadTasteUndAblageBegrenzen) {
    // An infinite distance becomes 0, not the limit, whereas a finite −250 is held at −100.
    const auto rad = EingabeEreignis::Rad(7, ModifierKeys::None, 0, 1, 2, std::numeric_limits<double>::infinity(), -250);
    EXPECT_EQ(rad.RadX, 0);
    EXPECT_EQ(rad.RadY, -100);
    EXPECT_TRUE(rad.IstZeiger());
    // The repeat flag is passed as true but is dropped for a released key. The scan code wraps
    // instead of stopping at a maximum: 65537 − 65536 = 1.
    const auto los = EingabeEreignis::Taste(false, Key::A, ModifierKeys::None, true, 0, 65537);
    EXPECT_FALSE(los.Wiederholung);
    EXPECT_EQ(los.Scancode, 1);
    EXPECT_FALSE(los.IstZeiger());
    // Bits outside the known effects are removed, so 255 comes out as All.
    EXPECT_EQ(EingabeEreignis::Ablage(EingabeArt::AblageDarueber, nullptr, static_cast<DragDropEffects>(255),
                                      ModifierKeys::None, 0, 0, 0)
                  .Erlaubt,
              DragDropEffects::All);
    EXPECT_THROW(EingabeEreignis::Ablage(EingabeArt::Text, nullptr, DragDropEffects::None, ModifierKeys::None, 0, 0, 0),
                 plattform::BereichsFehler);
    // Pins the numeric values, which would shift if a key were inserted before these in the
    // enumeration.
    EXPECT_EQ(static_cast<int>(Key::OemBackslash), 118);
    EXPECT_EQ(static_cast<int>(Key::F1), 74);
}

TEST(EingabeEreignisTest, KompositionSchneidetNieEinPaar) {
    // 4095 ASCII units, then a pair whose high half is the 4096th unit, then more.
    std::string text(4095, 'a');
    // Four bytes in UTF-8 but two units in UTF-16. Cutting at 4096 would keep the high half alone,
    // so the text ends at 4095; the caret of −1 ends up behind the last kept unit.
    text += "\xF0\x9F\x98\x80";
    text += std::string(900, 'b');
    const auto e = EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, text, -1, 0);
    EXPECT_EQ(e.KompositionsText->size(), 4095u);
    EXPECT_EQ(e.KompositionsCursor, 4095);
    // "x😀y": units x, high, low, y; a cursor between the halves moves back.
    EXPECT_EQ(EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, "x\xF0\x9F\x98\x80y", 2, 0).KompositionsCursor, 1);
    // A composition without text stores an empty string and not an empty optional, so
    // KompositionsText can be read here as well.
    EXPECT_EQ(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, std::nullopt, 5, 0).KompositionsText, "");
    EXPECT_THROW(EingabeEreignis::Komposition(EingabeArt::Text, "", 0, 0), plattform::BereichsFehler);
}

TEST(EingabeEreignisTest, GleichheitMitNaNUndTextform) {
    // Plain comparison of doubles would make two events with NaN positions unequal, even an event
    // and its own copy; the equality has to treat NaN as equal to NaN.
    const double nan = std::nan("");
    auto a = EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 3, ZeigerArt::Touch, ZeigerTasten::Links,
                                     ZeigerTasten::Keine, ModifierKeys::Shift, 9, nan, nan, 1);
    auto b = EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 3, ZeigerArt::Touch, ZeigerTasten::Links,
                                     ZeigerTasten::Keine, ModifierKeys::Shift, 9, nan, nan, 1);
    EXPECT_EQ(a, b);
    b.ZeigerId = 4;
    EXPECT_NE(a, b);
    const std::string t = EingabeEreignis::Text(U'ä', ModifierKeys::None, 0).ToString();
    // rfind with start 0 can match at the beginning alone, so this tests the prefix.
    EXPECT_EQ(t.rfind("EingabeEreignis { Art = Text, Zeit = 0", 0), 0u) << t;
    EXPECT_NE(t.find(", Zeichen = ä, "), std::string::npos) << t;
    EXPECT_NE(t.find(", IstZeiger = False }"), std::string::npos) << t;
}

TEST(EingabeEreignisTest, CursorAusBildPrueftGroesseUndKlemmtHotspot) {
    try {
        // The pixel buffer matches 257 × 16, so the width above 256 is the sole reason for the
        // refusal.
        Cursor::AusBild(BitmapSource::Create(257, 16, std::vector<std::uint32_t>(257 * 16), 96, 96), 0, 0);
        FAIL();
    } catch (const plattform::BereichsFehler& f) {
        EXPECT_STREQ(f.what(), "Ein Cursor-Bild hat 1 bis 256 Pixel je Seite, nicht 257 × 16.");
        EXPECT_EQ(f.Parameter(), "bild");
    }
    // The hotspot must lie inside the image: −5 moves to 0, and 99 to 31, the last row of 32.
    const auto c = Cursor::AusBild(BitmapSource::Create(32, 32, std::vector<std::uint32_t>(32 * 32), 96, 96), -5, 99);
    EXPECT_EQ(c->X(), 0);
    EXPECT_EQ(c->Y(), 31);
    EXPECT_EQ(c->ToString(), "Bild 32 × 32 (0, 31)");
    EXPECT_EQ(Cursors::Von(CursorArt::SizeNS)->ToString(), "SizeNS");
    EXPECT_EQ(Cursors::Von(CursorArt::SizeNS), Cursors::Von(CursorArt::SizeNS));
}

TEST(EingabeEreignisTest, ZiehzeigerZeichnetKastenPlusUndGestrichelteKante) {
    // Pixels are stored row by row, 32 to a row, and the row comes before the column in the
    // arguments.
    auto pixel = [](int art, int zeile, int spalte) {
        return (*Ziehzeiger::Erzeuge(art)->Bild()->Pixel())[static_cast<std::size_t>(zeile * 32 + spalte)];
    };
    EXPECT_EQ(pixel(1, 25, 15), 0xFF000000u);
    EXPECT_EQ(pixel(1, 22, 18), 0xFF000000u);
    EXPECT_EQ(pixel(0, 19, 14), 0xFFFFFFFFu);  // 19 + 14 is a multiple of 3: a gap in the dashes
    // 19 + 13 = 32 is not a multiple of 3, so this neighbour of the gap belongs to a dash.
    EXPECT_EQ(pixel(0, 19, 13), 0xFF000000u);
    EXPECT_EQ(pixel(2, 28, 15), 0xFF000000u);
    EXPECT_EQ(pixel(2, 0, 1), 0u);  // beside the arrow's tip: transparent
    EXPECT_EQ(Ziehzeiger::Erzeuge(0)->X(), 0);
}

TEST(EingabeEreignisTest, PositionInUnterNullskalierungIstNaN) {
    Feld w("W", Rect{0, 0, 100, 100});
    auto k = w.Kind("K", Rect{10, 20, 30, 30});
    // Measure and Arrange give the child its place at (10, 20); the point (15, 25) then lies at
    // (5, 5) inside it.
    w.Measure(100, 100);
    w.Arrange(0, 0, 100, 100);
    PointerEventArgs a(UIElement::PointerMovedEvent());
    a.Position = Point{15, 25};
    EXPECT_EQ(a.PositionIn(k.get()), (Point{5, 5}));
    // A scale of 0 in x squeezes the element to a line and cannot be inverted. Both coordinates
    // become NaN, even y, whose own scale is 1, so a caller cannot mistake half a result for a
    // position.
    k->SetValue(Visual::RenderTransformProperty(), Matrix::CreateScale(0, 1));
    const Point p = a.PositionIn(k.get());
    EXPECT_TRUE(std::isnan(p.X) && std::isnan(p.Y));
    EXPECT_THROW(a.PositionIn(nullptr), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
