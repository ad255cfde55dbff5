/*
 * Records short sequences with a DrawingContext and checks the command list that Close returns, or
 * the message or type of the error. Beyond single calls, the tests fix what carries over: which
 * calls record nothing, that a refused call leaves the recording usable, and when geometry and
 * brushes are copied or shared. Most tests use one context for several recordings in a row, so
 * each Close must leave it ready for the next. The last test checks how a single command compares
 * and prints.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "plattform/Fehler.h"
#include "ui/grafik/DrawingContext.h"
#include "tests/attrappen/Fehlermeldung.h"

using namespace orvane::ui;
using namespace std::chrono_literals;
using K = DrawingCommandKind;
using orvane::plattform::ArgumentFehler;
using orvane::plattform::UngueltigeOperation;

namespace {

std::string Meldung(auto&& f) { return orvane::attrappen::Meldung<orvane::plattform::Fehler>(f); }

auto Pinsel() { return std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0}); }
// Each call makes a new bitmap, so two frames with the same content can still be told apart by
// their pointers.
auto Bild() { return BitmapSource::Create(1, 1, {0}, 96, 96); }

// Reduces a list to its kinds, so that order and nesting can be compared in one expectation.
std::vector<K> Arten(const DrawingList& liste) {
    std::vector<K> arten;
    for (const auto& b : liste.Commands()) arten.push_back(b.Kind);
    return arten;
}


// Picks the second frame and counts how often it is asked, so the bitmap passed in needs at least
// two frames.
class Zweitbild : public IBildfolgenWahl {
public:
    std::shared_ptr<BitmapSource> Waehle(const std::shared_ptr<BitmapSource>& animiert) override {
        ++Aufrufe;
        return animiert->Frames()[1].Image;
    }
    int Aufrufe = 0;
};

}  // namespace

TEST(DrawingContext, Spiegelung) {
    DrawingContext dc;
    Matrix spiegel{-1, 0, 0, 1, 10, 0};
    // `Gespiegelt` is the state the recording starts from, and each pushed matrix with a negative
    // determinant flips it. Starting from false, the steps give true, still true after determinant
    // 0, then false, and Pop brings back true. Close resets the field, which is why the loop sets
    // it again.
    for (bool gespiegelt : {false, true}) {
        dc.Gespiegelt = gespiegelt;
        dc.PushTransform(spiegel);
        EXPECT_EQ(dc.IstGespiegelt(), !gespiegelt);
        dc.PushTransform(Matrix{1, 0, 1, 0, 0, 0});  // determinant 0 mirrors nothing
        EXPECT_EQ(dc.IstGespiegelt(), !gespiegelt);
        dc.PushTransform(spiegel);
        EXPECT_EQ(dc.IstGespiegelt(), gespiegelt);
        dc.Pop();
        EXPECT_EQ(dc.IstGespiegelt(), !gespiegelt);
        dc.Pop();
        dc.Pop();
        dc.Close();
        EXPECT_FALSE(dc.Gespiegelt);
    }
}

TEST(DrawingContext, Bilder) {
    DrawingContext dc;
    // An empty or NaN rectangle is skipped without an error, whereas an invalid scaling mode or a
    // missing bitmap throws.
    dc.DrawImage(Bild(), BitmapScalingMode::Linear, 0, 0, 0, 5);
    dc.DrawImage(Bild(), BitmapScalingMode::Linear, NAN, 0, 5, 5);
    EXPECT_TRUE(dc.Close()->Commands().empty());
    EXPECT_THROW(dc.DrawImage(Bild(), static_cast<BitmapScalingMode>(4), 0, 0, 1, 1), orvane::plattform::BereichsFehler);
    EXPECT_THROW(dc.DrawImage(nullptr, BitmapScalingMode::Linear, 0, 0, 1, 1), ArgumentFehler);

    dc.PushTransform(Matrix{-1, 0, 0, 1, 10, 0});
    dc.DrawImage(Bild(), BitmapScalingMode::NearestNeighbor, 2, 3, 4, 5);
    dc.Pop();
    auto liste = dc.Close();
    EXPECT_EQ(Arten(*liste), (std::vector<K>{K::PushTransform, K::PushTransform, K::DrawImage, K::Pop, K::Pop}));
    // Inside a mirrored area the image gets a second mirror about its own centre, so it is not
    // shown reversed. The offset is 2 * 2 + 4 = 8: x = 2 and x = 6 swap places, and the outer
    // mirror then brings the picture to 4 to 8, the right way round.
    EXPECT_EQ(liste->Commands()[1].Transform, (Matrix{-1, 0, 0, 1, 8, 0}));
    // Maps the unit square to the rectangle: size 4 × 5 at (2, 3).
    EXPECT_EQ(liste->Commands()[2].Transform, (Matrix{4, 0, 0, 5, 2, 3}));
    EXPECT_EQ(liste->Commands()[2].Scaling, BitmapScalingMode::NearestNeighbor);

    // The frame is chosen even when the rectangle is then skipped.
    auto a = Bild(), b = Bild();
    std::vector<BitmapFrame> folge{{a, 10ms}, {b, 10ms}};
    auto anim = BitmapSource::CreateAnimated(&folge, 0);
    Zweitbild wahl;
    dc.Bildwahl = &wahl;
    dc.DrawImage(anim, BitmapScalingMode::Linear, 0, 0, 1, 1);
    dc.DrawImage(anim, BitmapScalingMode::Linear, 0, 0, 0, 1);
    EXPECT_EQ(wahl.Aufrufe, 2);
    EXPECT_EQ(dc.Close()->Commands()[0].Image, b);
}

TEST(DrawingContext, PushPopUndClose) {
    DrawingContext dc;
    EXPECT_EQ(Meldung([&] { dc.Pop(); }), "Pop ohne vorheriges Push.");
    // Opacity is limited to 0 to 1 when recorded, with NaN becoming 0.
    dc.PushOpacity(NAN);
    dc.PushOpacity(2);
    // A refused Close keeps the recording, so the missing Pop calls can still follow and the list
    // can then be closed.
    EXPECT_EQ(Meldung([&] { dc.Close(); }), "2 Push ohne passendes Pop.");
    dc.Pop();
    EXPECT_EQ(Meldung([&] { dc.Close(); }), "1 Push ohne passendes Pop.");
    dc.Pop();
    auto liste = dc.Close();
    EXPECT_EQ(liste->Commands()[0].Opacity, 0);
    EXPECT_EQ(liste->Commands()[1].Opacity, 1);
    EXPECT_EQ(Arten(*liste), (std::vector<K>{K::PushOpacity, K::PushOpacity, K::Pop, K::Pop}));

    EXPECT_THROW(dc.PushClip(nullptr), ArgumentFehler);
    EXPECT_THROW(dc.DrawGeometry(Pinsel(), nullptr, nullptr), ArgumentFehler);
    EXPECT_THROW(dc.DrawGlyphRun(nullptr, std::make_shared<GlyphRun>(1)), ArgumentFehler);
    // With neither brush nor pen there is nothing to see and no command is recorded, but the
    // missing geometry above is an error.
    dc.DrawGeometry(nullptr, nullptr, PathGeometry::Rectangle(0, 0, 1, 1));
    dc.DrawLine(nullptr, 0, 0, 1, 1);
    EXPECT_TRUE(dc.Close()->Commands().empty());
}

TEST(DrawingContext, OpenUndEigeneListen) {
    DrawingContext dc;
    auto liste = DrawingList::CreateReusable();
    EXPECT_EQ(Meldung([&] { dc.Open(std::make_shared<DrawingList>(std::vector<DrawingCommand>{})); }),
              "Nur eine Liste aus DrawingList.CreateReusable ist wiederverwendbar.");
    dc.Open(liste);
    EXPECT_EQ(Meldung([&] { dc.Open(liste); }), "Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
    EXPECT_EQ(Meldung([&] { dc.DrawDrawing(liste); }), "Eine Liste kann nicht in sich selbst gezeichnet werden.");
    dc.DrawRoundedRectangle(Pinsel(), nullptr, 0, 0, 10, 10, 0, 0);
    dc.Close();
    // In a reusable list the shape is a buffer. Each new recording replaces the earlier content:
    // radius 0 gives form 0, radius 2 gives form 1, and the last recording has to show the moved
    // bounds.
    auto rechteck = liste->Commands()[0].Geometry;
    EXPECT_TRUE(rechteck->IstForm(0));
    EXPECT_TRUE(rechteck->IstPuffer());
    dc.Open(liste);
    dc.DrawRoundedRectangle(Pinsel(), nullptr, 0, 0, 10, 10, 2, 2);
    dc.Close();
    EXPECT_TRUE(liste->Commands()[0].Geometry->IstForm(1));
    dc.Open(liste);
    dc.DrawRoundedRectangle(Pinsel(), nullptr, 5, 5, 10, 10, 2, 2);
    dc.Close();
    EXPECT_EQ(liste->Commands()[0].Geometry->Grenzen(), (Rect{5, 5, 10, 10}));

    // Drawing without Open also starts a recording, so Open is refused until it is closed.
    dc.DrawRectangle(Pinsel(), nullptr, 1, 1, 1, 1);
    EXPECT_EQ(Meldung([&] { dc.Open(liste); }), "Die laufende Aufnahme ist noch nicht mit Close abgeschlossen.");
    dc.Close();
}

TEST(DrawingContext, EinfacheAufnahmeFriertPufferUndPinselEin) {
    DrawingContext dc;
    auto puffer = PathGeometry::Eigene(0);
    puffer->AlsRechteck(0, 0, 1, 1);
    auto wechselnd = std::make_shared<SolidColorBrush>(Color{255, 1, 2, 3});
    wechselnd->Veraenderlich = true;
    auto fest = Pinsel();
    // A plain recording has to outlive later changes to its inputs, so it copies the buffer
    // geometry and the changeable brush. The fixed brush is shared by pointer.
    dc.DrawGeometry(wechselnd, nullptr, puffer);
    dc.DrawGeometry(fest, nullptr, puffer);
    auto liste = dc.Close();
    const auto& b = liste->Commands();
    EXPECT_NE(b[0].Geometry, puffer);
    EXPECT_FALSE(b[0].Geometry->IstPuffer());
    EXPECT_NE(b[0].Brush, wechselnd);
    EXPECT_EQ(static_cast<SolidColorBrush&>(*b[0].Brush).Color, wechselnd->Color);
    EXPECT_EQ(b[1].Brush, fest);
    // Reusing the buffer after Close must not move the shape that was already recorded.
    puffer->AlsRechteck(5, 5, 1, 1);
    EXPECT_EQ(b[0].Geometry->Grenzen(), (Rect{0, 0, 1, 1}));
}

TEST(DrawingContext, VerweiseUndKopien) {
    DrawingContext dc;
    dc.DrawRectangle(Pinsel(), nullptr, 0, 0, 1, 1);
    dc.PushOpacity(0.5);
    dc.Pop();
    auto drei = dc.Close();
    // Without `Verweismodus` the three commands are simply inserted. With it they are enclosed by
    // two markers, the first pointing to the source list, and an empty list leaves no trace.
    dc.DrawVerweis(drei);
    EXPECT_EQ(dc.Close()->Commands().size(), 3u);
    dc.Verweismodus = true;
    dc.DrawVerweis(drei);
    dc.DrawVerweis(DrawingList::Leer());
    auto liste = dc.Close();
    EXPECT_EQ(Arten(*liste), (std::vector<K>{K::VerweisAnfang, K::DrawGeometry, K::PushOpacity, K::Pop,
                                              K::VerweisEnde}));
    EXPECT_EQ(liste->Commands()[0].Verweis, drei);
    EXPECT_EQ(liste->Commands()[1], drei->Commands()[0]);
    EXPECT_EQ(liste->Grenzen(), (Rect{0, 0, 1, 1}));

    auto leer = DrawingList::CreateReusable();
    dc.Open(leer);
    // Refused even though the list is still empty, so drawing a list into itself does not pass as
    // drawing nothing.
    EXPECT_THROW(dc.DrawDrawing(leer), ArgumentFehler);
    dc.Close();
}

TEST(DrawingCommand, GleichheitUndGedruckteForm) {
    DrawingCommand a{.Kind = K::PushOpacity, .Opacity = NAN};
    // NaN counts as equal to NaN here, unlike with ==, so a command equals its own copy. Geometry
    // is compared by pointer: two rectangles with the same numbers differ.
    EXPECT_EQ(a, (DrawingCommand{.Kind = K::PushOpacity, .Opacity = NAN}));
    DrawingCommand b{.Geometry = PathGeometry::Rectangle(0, 0, 1, 1)};
    EXPECT_NE(b, (DrawingCommand{.Geometry = PathGeometry::Rectangle(0, 0, 1, 1)}));
    EXPECT_NE(a, (DrawingCommand{.Kind = K::PushOpacity, .Opacity = NAN, .Verweis = DrawingList::Leer()}));
    // The printed form leaves out `Verweis`, although it counts for equality, so two unequal
    // commands can print the same text. Empty pointers print as nothing and the brush as its type
    // name.
    EXPECT_EQ(orvane::plattform::Gedruckt(DrawingCommand{.Kind = K::VerweisEnde, .Brush = Pinsel(),
                                                         .Verweis = DrawingList::Leer()}),
              "DrawingCommand { Kind = 201, Geometry = , Brush = SolidColorBrush, Pen = , Transform = Matrix { "
              "M11 = 1, M12 = 0, M21 = 0, M22 = 1, OffsetX = 0, OffsetY = 0, IsIdentity = True, Determinant = 1 }, "
              "Opacity = 1, GlyphRun = , Image = , Scaling = Unspecified, Blend = Normal, Mask =  }");
}
