// The toggle switch's default template: knob slide, knob size while pressed, label and colours.
#include <gtest/gtest.h>

#include "tests/ui/controls/Knopfhilfen.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/ToggleSwitch.h"

namespace orvane::ui {
namespace {

struct Schalterfenster : test::Knopffenster {
    std::shared_ptr<ToggleSwitch> Schalter = std::make_shared<ToggleSwitch>();
    // The state is set before the switch joins the tree, so a window built with true starts with
    // the knob at its end position.
    explicit Schalterfenster(bool an = false) {
        Schalter->SetzeIsChecked(an);
        Wurzel->FuegeHinzu(Schalter);
        // Needed before Teil is used, so that the template's parts are there to be found.
        Layout();
    }
    std::shared_ptr<Border> Teil(const char* name) { return Schalter->GetTemplateChild<Border>(name, true); }
};

TEST(ToggleSwitchTest, KnopfGleitetInHundertSiebenundsechzigMillisekunden) {
    Schalterfenster f;
    auto knopf = f.Teil("PART_Knopf");
    EXPECT_EQ(knopf->Margin().Left, 4);
    f.Schalter->OnClick();
    // The click carries no time; the first frame sets the start of the slide at 1000, whatever
    // number it brings.
    f.Verwaltung->Takt(1000);
    EXPECT_EQ(knopf->Margin().Left, 4) << "the first frame starts the slide";
    f.Verwaltung->Takt(1083);
    const double mitte = knopf->Margin().Left;
    // 83 of 167 ms is almost half the time. A linear slide from 4 to 24 would be at about 14, so a
    // greater value shows the easing.
    EXPECT_GT(mitte, 14) << "easing out: past the linear middle";
    EXPECT_LT(mitte, 24);
    f.Verwaltung->Takt(1167);
    // 1167 - 1000 is the full 167 ms, so the knob must be at 24 exactly, not merely near it.
    EXPECT_EQ(knopf->Margin().Left, 24);
    // The finished slide has to sign off from the frame clock, or it would go on asking for
    // frames.
    EXPECT_FALSE(f.Verwaltung->HatTaktTeilnehmer());

    Schalterfenster an(true);
    EXPECT_EQ(an.Teil("PART_Knopf")->Margin().Left, 24) << "built while on: no slide";
}

TEST(ToggleSwitchTest, GedrueckterKnopfWaechst) {
    Schalterfenster f;
    auto knopf = f.Teil("PART_Knopf");
    f.Schalter->SetzeGedrueckt(true);
    // The size changes at once, without a frame being run.
    EXPECT_EQ(knopf->Width(), 14);
    EXPECT_EQ(knopf->Height(), 14);
    // The radius stays half the size, 7 for 14 and 6 for 12, so the knob remains a circle.
    EXPECT_EQ(knopf->GetValue(Border::CornerRadiusProperty()).TopLeft, 7);
    f.Schalter->SetzeGedrueckt(false);
    EXPECT_EQ(knopf->Width(), 12);
    EXPECT_EQ(knopf->GetValue(Border::CornerRadiusProperty()).BottomRight, 6);
}

TEST(ToggleSwitchTest, BeschriftungUndFarben) {
    Schalterfenster f;
    f.Schalter->SetzeContent(Inhalt("Inhalt"));
    f.Schalter->SetValue(ToggleSwitch::OnContentProperty(), Inhalt("An"));
    auto text = f.Schalter->GetTemplateChild<ContentPresenter>("PART_Inhalt", true);
    auto pille = f.Teil("PART_Pille");
    auto knopf = f.Teil("PART_Knopf");
    // OnContent is set and OffContent is not, so the off state falls back to the switch's Content.
    EXPECT_EQ(text->GetValue(ContentPresenter::ContentProperty()), Inhalt("Inhalt")) << "off without OffContent";
    EXPECT_EQ(pille->GetValue(Border::BorderBrushProperty()), ToggleSwitch::Spurpinsel()) << "grey outline";
    EXPECT_EQ(knopf->GetValue(Border::BackgroundProperty()), ToggleSwitch::Spurpinsel()) << "grey knob";
    // Off means an outline without filling. Switched on it is the reverse, a filling without an
    // outline.
    EXPECT_EQ(pille->GetValue(Border::BackgroundProperty()), nullptr);

    auto akzent = std::make_shared<SolidColorBrush>(Color{0xFF, 0, 0x5F, 0xB8});
    f.Schalter->SetValue(Control::ForegroundProperty(), std::shared_ptr<Brush>(akzent));
    f.Schalter->SetzeIsChecked(true);
    EXPECT_EQ(text->GetValue(ContentPresenter::ContentProperty()), Inhalt("An"));
    EXPECT_EQ(pille->GetValue(Border::BackgroundProperty()), std::shared_ptr<Brush>(akzent)) << "filled with the foreground";
    EXPECT_EQ(pille->GetValue(Border::BorderBrushProperty()), nullptr);
    EXPECT_EQ(knopf->GetValue(Border::BackgroundProperty()), ToggleSwitch::KnopfpinselAn());

    // Set while the switch is on and read after it is off again, because the outline that takes
    // this brush is drawn in the off state.
    auto eigen = std::make_shared<SolidColorBrush>(Color{0xFF, 0x20, 0x20, 0x20});
    f.Schalter->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(eigen));
    f.Schalter->SetzeIsChecked(false);
    EXPECT_EQ(pille->GetValue(Border::BorderBrushProperty()), std::shared_ptr<Brush>(eigen)) << "the switch's own background";
}

}  // namespace
}  // namespace orvane::ui
