// Range slider: track layout, disabled rails, and values that stay in range, in order and apart.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/controls/BereichsGriff.h"
#include "ui/controls/Border.h"
#include "ui/controls/Doppelbahn.h"
#include "ui/controls/RangeSlider.h"
#include "ui/elemente/ResourceDictionary.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

// Exercises a slider with two thumbs from the outside: property changes, pointer events and keys
// go in, and the two values and the placement of the track's children are read back. The fixture
// puts one slider into a test window and lays it out once. Tests that change values afterwards and
// then read positions or send pointer input lay out again first, because thumb positions come from
// the last layout. The test of the value rules works on a bare slider without a window.
struct Bereichsfenster : test::Knopffenster {
    std::shared_ptr<RangeSlider> Regler = std::make_shared<RangeSlider>();
    explicit Bereichsfenster(Orientation o = Orientation::Horizontal) {
        Regler->SetValue(RangeSlider::OrientationProperty(), o);
        Regler->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        // A thumb is 12 units long, so a length of 212 leaves 200 units of travel for the values 0
        // to 100, which is 2 units per value.
        if (o == Orientation::Horizontal) Regler->SetValue(FrameworkElement::WidthProperty(), 212.0);
        else Regler->SetValue(FrameworkElement::HeightProperty(), 212.0);
        Wurzel->FuegeHinzu(Regler);
        Layout();
    }
    // Child order in the track: 0 is the background rail, 1 the selection rail, 2 the lower thumb,
    // 3 the upper thumb. The expectations below depend on it.
    FrameworkElement* Kind(int i) { return Regler->Spur()->GetVisualChild(i)->AlsFrameworkElement(); }
};

TEST(RangeSliderTest, GriffeUndAuswahlAufDerSpur) {
    Bereichsfenster f;
    f.Regler->SetValue(RangeSlider::LowerValueProperty(), 20.0);
    f.Regler->SetValue(RangeSlider::UpperValueProperty(), 80.0);
    f.Layout();
    // A thumb starts at value × 2, so 20 gives 40 and 80 gives 160. The selection rail joins the
    // thumbs' centres, from 40 + 6 = 46 to 160 + 6 = 166, hence its width of 120.
    EXPECT_EQ(f.Kind(2)->Lage().X, 40);
    EXPECT_EQ(f.Kind(3)->Lage().X, 160);
    EXPECT_EQ(f.Kind(1)->Lage().X, 46) << "the selection rail";
    EXPECT_EQ(f.Kind(1)->Lage().Width, 120);
    EXPECT_EQ(f.Kind(0)->Lage(), (Rect{6, 4, 200, 4})) << "the background rail, centred across";
    EXPECT_EQ(f.Kind(0)->GetValue(Border::CornerRadiusProperty()).TopLeft, 2);

    Bereichsfenster s(Orientation::Vertical);
    s.Regler->SetValue(RangeSlider::UpperValueProperty(), 50.0);
    s.Layout();
    // The lower value is still 0, so its thumb ends at the bottom edge: 212 - 12 = 200. The value
    // 50 lies 50 × 2 = 100 units above it.
    EXPECT_EQ(s.Kind(2)->Lage().Y, 200) << "vertical: the minimum at the bottom";
    EXPECT_EQ(s.Kind(3)->Lage().Y, 100);
}

TEST(RangeSliderTest, GesperrtZeigtBeideSchienenAus) {
    Bereichsfenster f;
    auto aus = std::make_shared<SolidColorBrush>(Color{255, 200, 200, 200});
    auto woerter = std::make_shared<ResourceDictionary>();
    woerter->Setze(ThemeFarben::BereichsreglerSpurAus(), std::shared_ptr<Brush>(aus));
    f.Wurzel->SetzeResources(woerter);
    f.Regler->SetValue(UIElement::IsEnabledProperty(), false);
    // Pointers are compared, so both rails must carry the very brush found in the root's
    // resources. No layout runs after disabling; the colours have to follow the property change
    // itself.
    EXPECT_EQ(f.Kind(0)->GetValue(Border::BackgroundProperty()), std::shared_ptr<Brush>(aus));
    EXPECT_EQ(f.Kind(1)->GetValue(Border::BackgroundProperty()), std::shared_ptr<Brush>(aus));
}

TEST(RangeSliderTest, WerteKreuzenSichNieUndHaltenAbstand) {
    auto r = std::make_shared<RangeSlider>();
    // NaN needs its own case because every ordering comparison with it is false, so a plain check
    // for negative values would let it through.
    for (double falsch : {-5.0, std::nan("")}) {
        r->SetValue(RangeSlider::MinSeparationProperty(), falsch);
        EXPECT_EQ(r->MinSeparation(), 0) << falsch;
    }
    r->SetValue(RangeSlider::UpperValueProperty(), 80.0);
    r->SetzeUnten(90);
    EXPECT_EQ(r->LowerValue(), 80) << "stops at the upper thumb";
    r->SetValue(RangeSlider::MinSeparationProperty(), 10.0);
    EXPECT_EQ(r->LowerValue(), 70) << "a new separation pushes the lower value back";
    r->SetzeOben(0);
    EXPECT_EQ(r->UpperValue(), 80) << "cannot pass the lower thumb";
    r->SetzeUnten(-50);
    EXPECT_EQ(r->LowerValue(), 0);
    r->SetzeOben(200);
    EXPECT_EQ(r->UpperValue(), 100);
    r->SetValue(RangeSlider::MaximumProperty(), 50.0);
    EXPECT_EQ(r->UpperValue(), 50);
    // A minimum above the maximum of 50 pushes the maximum up to 60. The range is then a single
    // point, and both values land on it although the separation is still 10: staying in range wins
    // over the distance.
    r->SetValue(RangeSlider::MinimumProperty(), 60.0);
    EXPECT_EQ(r->Maximum(), 60);
    EXPECT_EQ(r->LowerValue(), 60);
    EXPECT_EQ(r->UpperValue(), 60);
}

TEST(RangeSliderTest, ZiehenTastenUndSchiene) {
    Bereichsfenster f;
    f.Regler->SetValue(RangeSlider::LowerValueProperty(), 20.0);
    f.Regler->SetValue(RangeSlider::UpperValueProperty(), 80.0);
    // The built-in template leaves the thumbs' look to the theme; filled, they are hit.
    for (const char* name : {"PART_LowerThumb", "PART_UpperThumb"})
        f.Regler->GetTemplateChild<BereichsGriff>(name, true)->SetValue(
            Control::BackgroundProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0})));
    f.Layout();
    const auto L = ZeigerTasten::Links;
    // The upper thumb sits at 160..172, the track's top at 0; 2 units per value step.
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 166, 6, L, L));
    // 20 units to the right of the press are 20 / 2 = 10 values, so 80 becomes 90.
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, 186, 6, L));
    EXPECT_EQ(f.Regler->UpperValue(), 90);
    f.Sende(test::Maus(EingabeArt::ZeigerBewegt, 0, 6, L));
    EXPECT_EQ(f.Regler->UpperValue(), 20) << "dragged past the lower thumb: stops there";
    f.Sende(test::Maus(EingabeArt::ZeigerLosgelassen, 0, 6, ZeigerTasten::Keine, L));

    ASSERT_TRUE(f.Regler->Focus());
    f.Sende(test::Druecke(Key::Right));
    EXPECT_EQ(f.Regler->UpperValue(), 21) << "keys move the thumb touched last";
    f.Sende(test::Druecke(Key::PageUp));
    EXPECT_EQ(f.Regler->UpperValue(), 31);

    // A press on the rail at value 60 pages the nearer (upper) thumb towards it.
    f.Layout();
    // Value 60 lies at 6 + 60 × 2 = 126. The thumbs stand at 20 and 31, so the upper one is nearer
    // (29 against 40). It moves by one page of 10 to 41 and does not jump to 60.
    f.Sende(test::Maus(EingabeArt::ZeigerGedrueckt, 126, 6, L, L));
    f.Sende(test::Maus(EingabeArt::ZeigerLosgelassen, 126, 6, ZeigerTasten::Keine, L));
    EXPECT_EQ(f.Regler->UpperValue(), 41);
    EXPECT_EQ(f.Regler->LowerValue(), 20);
}

}  // namespace
}  // namespace orvane::ui
