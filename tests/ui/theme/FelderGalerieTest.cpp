// The date, date-time and time fields drawn in the Fluent look, light and dark: closed, with the
// drop-down open and with the focus in the field, compared pixel for pixel with reviewed
// pictures. Probe pixels tie each picture to the palette, so a picture never vouches for itself.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/DateTimePicker.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Popup.h"
#include "ui/controls/Segmentfeld.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/TimePicker.h"
#include "ui/elemente/Grid.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Bei;
using test::Eingabebuehne;
using test::Galerie;
using test::Nahe;
using test::Ueber;

Color palette(const Pinselschluessel& k, bool dunkel) { return test::farbe(*Eingabebuehne::Thema(dunkel), k); }
std::string name(const std::string& wer, const char* zustand, bool dunkel) {
    return "feld-" + wer + "-" + zustand + (dunkel ? "-dunkel" : "-hell");
}

// One field at the top left of a window tall enough for its drop-down, on the window background,
// with today on 5 January 2025.
struct Feldgalerie {
    test::Zeitzone Zone{"UTC"};
    test::Kalenderuhr Uhr;
    std::unique_ptr<Eingabebuehne> B;

    Feldgalerie(const std::shared_ptr<Control>& feld, bool dunkel) {
        Uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
        feld->SetValue(Control::FontFamilyProperty(), std::string("DejaVu Sans"));
        feld->SetValue(FrameworkElement::WidthProperty(), 240.0);
        feld->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        feld->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        feld->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        auto wurzel = std::make_shared<Grid>();
        wurzel->FuegeHinzu(feld);
        B = std::make_unique<Eingabebuehne>(wurzel, dunkel, 300, 420);
        B->G().Fenster().SetValue(Control::BackgroundProperty(), test::pinsel(*Eingabebuehne::Thema(dunkel), F::FensterHintergrund()));
        B->Ruhe();
    }
};

class FelderGalerieTest : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Themen, FelderGalerieTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Dunkel" : "Hell"; });

TEST_P(FelderGalerieTest, Datumsfeld) {
    const bool dunkel = GetParam();
    auto p = std::make_shared<DatePicker>();
    p->SetValue(DatePicker::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
    Feldgalerie f(p, dunkel);
    Galerie& g = f.B->G();
    EXPECT_EQ(g.VergleicheMitGolden(name("datum", "zu", dunkel)), "");

    p->SetValue(DatePicker::SelectedDateProperty(), std::optional(Datum::Aus(2025, 1, 15)));
    p->SetValue(DatePicker::IsDropDownOpenProperty(), true);
    f.B->Ruhe();
    ASSERT_TRUE(p->Klappteil()->IstAngezeigt());
    EXPECT_EQ(g.VergleicheMitGolden(name("datum", "offen", dunkel)), "");
    Nahe(Bei(g, *p->Kalender(), 4, 4),
         Ueber(palette(F::KalenderFlaeche(), dunkel), palette(F::DatumsklappeFlaeche(), dunkel)), "calendar in the drop-down");

    p->SetValue(DatePicker::IsDropDownOpenProperty(), false);
    p->Textfeld()->Focus();
    f.B->Ruhe();
    EXPECT_EQ(g.VergleicheMitGolden(name("datum", "fokus", dunkel)), "");
}

template <class P>
void segmentfeld(P& feld, Feldgalerie& f, const std::string& wer, bool dunkel) {
    Galerie& g = f.B->G();
    EXPECT_EQ(g.VergleicheMitGolden(name(wer, "zu", dunkel)), "");

    feld.Segmente()->Focus();
    f.B->Ruhe();
    EXPECT_EQ(g.VergleicheMitGolden(name(wer, "fokus", dunkel)), "");
    // The accent line along the bottom edge, away from the rounded corners.
    Nahe(Bei(g, feld, 40, feld.Lage().Height - 1), palette(F::Akzent(), dunkel), "focus line");
}

TEST_P(FelderGalerieTest, DatumZeitfeld) {
    const bool dunkel = GetParam();
    auto p = std::make_shared<DateTimePicker>();
    p->SetValue(DateTimePicker::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
    p->SetValue(DateTimePicker::FormatProperty(), DateTimePickerFormat::Custom);
    p->SetValue(DateTimePicker::CustomFormatProperty(), std::optional<std::string>("dd.MM.yyyy HH:mm"));
    p->SetValue(DateTimePicker::ValueProperty(), Datum::Aus(2025, 1, 15, 9, 30));
    p->SetValue(DateTimePicker::ShowCheckBoxProperty(), true);
    Feldgalerie f(p, dunkel);
    segmentfeld(*p, f, "datumzeit", dunkel);

    p->SetzeIsDropDownOpen(true);
    f.B->Ruhe();
    ASSERT_TRUE(p->Klappteil()->IstAngezeigt());
    EXPECT_EQ(f.B->G().VergleicheMitGolden(name("datumzeit", "offen", dunkel)), "");
}

TEST_P(FelderGalerieTest, Zeitfeld) {
    const bool dunkel = GetParam();
    auto p = std::make_shared<TimePicker>();
    p->SetValue(TimePicker::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
    p->SetValue(TimePicker::SelectedTimeProperty(),
                std::optional(plattform::Dauer::AusTicks((9 * 60 + 30) * 60 * Datum::TicksProSekunde)));
    p->SetValue(TimePicker::MinuteIncrementProperty(), 30);
    Feldgalerie f(p, dunkel);
    segmentfeld(*p, f, "zeit", dunkel);

    p->SetValue(TimePicker::IsDropDownOpenProperty(), true);
    f.B->Ruhe();
    ASSERT_TRUE(p->Klappteil()->IstAngezeigt());
    EXPECT_EQ(f.B->G().VergleicheMitGolden(name("zeit", "offen", dunkel)), "");
}

}  // namespace
}  // namespace orvane::ui
