// Slider: tick marks, rail drawing, the built-in template's parts and the slider's own input.
#include <gtest/gtest.h>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Schiene.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/TickBar.h"
#include "ui/controls/Track.h"
#include "ui/elemente/DockPanel.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/DrawingList.h"

namespace orvane::ui {
namespace {

std::vector<Rect> Zeichne(FrameworkElement& e, double w, double h) {
    e.Measure(w, h);
    e.Arrange(0, 0, w, h);
    DrawingContext dc;
    e.OnRender(dc);
    std::vector<Rect> aus;
    const auto liste = dc.Close();
    for (const auto& c : liste->Commands())
        if (c.Geometry) aus.push_back(c.Geometry->Grenzen());
    return aus;
}

TEST(TickBarTest, StricheBeiVielfachenUndHoechstens1000) {
    auto t = std::make_shared<TickBar>();
    t->SetValue(TickBar::FillProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
    t->SetValue(TickBar::MaximumProperty(), 10.0);
    t->SetValue(TickBar::TickFrequencyProperty(), 3.0);
    const auto striche = Zeichne(*t, 100, 4);
    ASSERT_EQ(striche.size(), 4u) << "0, 3, 6 and 9; none at 10";
    for (std::size_t i = 0; i < striche.size(); ++i) EXPECT_DOUBLE_EQ(striche[i].X, 30.0 * static_cast<double>(i) - 0.5);
    EXPECT_EQ(striche[1].Width, 1);
    EXPECT_EQ(striche[1].Height, 4);

    t->SetValue(TickBar::IsDirectionReversedProperty(), true);
    t->SetValue(TickBar::ReservedSpaceProperty(), 20.0);
    EXPECT_DOUBLE_EQ(Zeichne(*t, 100, 4)[0].X, 89.5) << "reversed and inset by half the reserved space";

    t->SetValue(TickBar::MaximumProperty(), 1.0);
    const std::pair<double, std::size_t> grenzen[] = {{0.001, 0}, {0.00101, 991}};
    for (auto [frequenz, anzahl] : grenzen) {
        t->SetValue(TickBar::TickFrequencyProperty(), frequenz);
        EXPECT_EQ(Zeichne(*t, 100, 4).size(), anzahl) << frequenz;
    }
    EXPECT_FALSE(t->HitTestCore(1, 1));
}

TEST(SchieneTest, BalkenMittigMitHalberDicke) {
    auto s = std::make_shared<Schiene>();
    s->SetValue(Schiene::FuellungProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
    const auto balken = Zeichne(*s, 50, 3);
    ASSERT_EQ(balken.size(), 1u);
    EXPECT_EQ(balken[0].Height, 3);
    EXPECT_EQ(balken[0].Width, 50);
    const auto senkrecht = Zeichne(*s, 10, 60);
    ASSERT_EQ(senkrecht.size(), 1u);
    EXPECT_EQ(senkrecht[0], (Rect{3, 0, 4, 60})) << "taller than wide: vertical";
    s->SetValue(Schiene::DickeProperty(), 0.0);
    EXPECT_TRUE(Zeichne(*s, 10, 60).empty());
}

struct Reglerfenster : test::Knopffenster {
    std::shared_ptr<Slider> Regler = std::make_shared<Slider>();
    Reglerfenster() {
        Regler->SetValue(FrameworkElement::WidthProperty(), 112.0);
        Regler->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        Wurzel->FuegeHinzu(Regler);
        Layout();
    }
    TickBar* Striche(int i) { return dynamic_cast<TickBar*>(Regler->Vorlagenwurzel()->GetVisualChild(i)); }
};

TEST(SliderTest, VorlageTeilstricheUndRichtung) {
    Reglerfenster f;
    ASSERT_NE(f.Regler->Spur(), nullptr);
    EXPECT_EQ(f.Regler->Maximum(), 10);
    EXPECT_EQ(f.Striche(0)->Visibility(), Visibility::Collapsed);
    f.Regler->SetValue(Slider::TickPlacementProperty(), TickPlacement::Both);
    EXPECT_EQ(f.Striche(0)->Visibility(), Visibility::Visible);
    EXPECT_EQ(f.Striche(1)->Visibility(), Visibility::Visible);
    f.Regler->SetValue(Slider::TickPlacementProperty(), TickPlacement::TopLeft);
    f.Layout();
    EXPECT_EQ(f.Striche(1)->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(f.Striche(0)->Lage().Y, 0) << "docked top";
    EXPECT_EQ(f.Striche(0)->Lage().Height, 4);
    EXPECT_FALSE(f.Regler->Spur()->GetValue(Track::IsDirectionReversedProperty()));

    f.Regler->SetValue(Slider::OrientationProperty(), Orientation::Vertical);
    EXPECT_TRUE(f.Regler->Spur()->GetValue(Track::IsDirectionReversedProperty())) << "vertical: minimum at the bottom";
    EXPECT_EQ(f.Striche(0)->GetValue(DockPanel::DockProperty()), Dock::Left);
    f.Regler->SetValue(Slider::IsDirectionReversedProperty(), true);
    EXPECT_FALSE(f.Regler->Spur()->GetValue(Track::IsDirectionReversedProperty()));
}

TEST(SliderTest, TastenSchieneUndZiehen) {
    Reglerfenster f;
    ASSERT_TRUE(f.Regler->Focus());
    struct Schritt {
        Key Taste;
        double Erwartet;
    };
    const Schritt schritte[] = {{Key::Right, 0.1}, {Key::PageUp, 1.1}, {Key::End, 10}, {Key::Up, 10}, {Key::Left, 9.9},
                                {Key::PageDown, 8.9}, {Key::Home, 0}, {Key::Down, 0}};
    for (const auto& s : schritte) {
        f.Sende(test::Druecke(s.Taste));
        EXPECT_NEAR(f.Regler->Value(), s.Erwartet, 1e-9) << static_cast<int>(s.Taste);
    }

    // The rail after the thumb pages up.
    f.Regler->SetzeValue(5);
    f.Layout();
    dynamic_cast<ButtonBase*>(f.Regler->Spur()->Element(Track::Platz::SeiteVor))->OnClick();
    EXPECT_EQ(f.Regler->Value(), 6);
    dynamic_cast<ButtonBase*>(f.Regler->Spur()->Element(Track::Platz::SeiteZurueck))->OnClick();
    EXPECT_EQ(f.Regler->Value(), 5);

    // Track 112 with a 12 thumb: 100 units for the range of 10; snapping to ticks of 2.
    f.Regler->SetValue(Slider::IsSnapToTickEnabledProperty(), true);
    f.Regler->SetValue(Slider::TickFrequencyProperty(), 2.0);
    f.Regler->SetzeValue(0);
    f.Layout();
    auto* griff = f.Regler->Spur()->Element(Track::Platz::Griff);
    const Rect r = griff->Lage();
    const Point mitte = griff->LokalZuWurzel().Transform(r.Width / 2, r.Height / 2);
    const auto L = ZeigerTasten::Links;
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, mitte.X, mitte.Y, L, L));
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, mitte.X + 29, mitte.Y, L));
    EXPECT_EQ(f.Regler->Value(), 2) << "2.9 snaps to 2";
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, mitte.X + 31, mitte.Y, L));
    EXPECT_EQ(f.Regler->Value(), 4) << "3.1 snaps to 4";
    f.Sende(test::Maus(EingabeArt::ZeigerLosgelassen, mitte.X + 31, mitte.Y, ZeigerTasten::Keine, L));
}

}  // namespace
}  // namespace orvane::ui
