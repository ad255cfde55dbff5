// The calendar drawn in the Fluent look in its month, year and decade view, light and dark, with
// today on 5 January 2025, the 15th selected and the 20th blocked, compared pixel for pixel with
// reviewed pictures. Probe pixels tie each picture to the palette, so a picture never vouches for
// itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/elemente/Grid.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Eingabebuehne;
using test::Galerie;
using test::Bei;
using test::Nahe;
using test::Ueber;

// Draws one calendar, pinned to a fixed zone, clock, format and font, and checks it in month, year
// and decade view, once per theme through the bool parameter. Each view is compared with its
// stored picture, then single pixels are compared with colours computed from the theme's brushes.
// Calendar and stage are shared by the three views, so the selection made in the constructor
// carries over into the year and decade cells.
std::shared_ptr<Theme> thema(bool dunkel) { return Eingabebuehne::Thema(dunkel); }
Color palette(const Pinselschluessel& k, bool dunkel) { return test::farbe(*thema(dunkel), k); }

// Members are built in the order they stand, so zone and clock are in place before the calendar is
// made, and the stage is destroyed first.
struct Kalendergalerie {
    test::Zeitzone Zone{"UTC"};
    test::Kalenderuhr Uhr;
    std::shared_ptr<Calendar> K = std::make_shared<Calendar>();
    std::unique_ptr<Eingabebuehne> B;

    explicit Kalendergalerie(bool dunkel) {
        Uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
        K->SetValue(Control::FontFamilyProperty(), std::string("DejaVu Sans"));
        K->SetValue(Calendar::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
        // Block(0) then shows January 2025, the month in which Tag looks for its days.
        K->SetValue(Calendar::DisplayDateProperty(), Datum::Aus(2025, 1, 1));
        K->SetValue(Calendar::SelectedDateProperty(), std::optional<Datum>(Datum::Aus(2025, 1, 15)));
        K->BlackoutDates().Add(CalendarDateRange(Datum::Aus(2025, 1, 20)));
        // Left and Top keep the calendar at its own size instead of filling the 320 by 400 stage.
        K->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        K->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        K->SetValue(FrameworkElement::MarginProperty(), Thickness{8, 8, 8, 8});
        auto wurzel = std::make_shared<Grid>();
        wurzel->FuegeHinzu(K);
        B = std::make_unique<Eingabebuehne>(wurzel, dunkel, 320, 400);
        // This brush is the lowest layer of the probe colours in the test; another background
        // would shift each translucent surface above it.
        B->G().Fenster().SetValue(Control::BackgroundProperty(), test::pinsel(*thema(dunkel), F::FensterHintergrund()));
        B->Ruhe();
    }
    // Returns the button of a day in January 2025, skipping buttons that carry no date or are
    // inactive. An unmatched day throws, so a probe cannot land on a wrong button.
    CalendarDayButton& Tag(int tag) {
        for (auto& t : K->Block(0).Tage)
            if (t->HatDatum() && !t->IsInactive() && t->Tag() == Datum::Aus(2025, 1, tag)) return *t;
        throw plattform::ArgumentFehler("Kein Knopf zeigt den Tag.", "tag");
    }
    void Zeige(CalendarMode modus) {
        K->SetValue(Calendar::DisplayModeProperty(), modus);
        B->Ruhe();
    }
};

std::string name(const std::string& wer, bool dunkel) { return "kalender-" + wer + (dunkel ? "-dunkel" : "-hell"); }

class KalenderGalerieTest : public testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Themen, KalenderGalerieTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Dunkel" : "Hell"; });

TEST_P(KalenderGalerieTest, MonatJahrUndJahrzehnt) {
    const bool dunkel = GetParam();
    Kalendergalerie k(dunkel);
    Galerie& g = k.B->G();
    // Palette colours may be translucent, so the expected pixel is stacked in drawing order:
    // calendar surface over window. Selection fill and ring are laid on top of this further down.
    const Color flaeche = Ueber(palette(F::KalenderFlaeche(), dunkel), palette(F::FensterHintergrund(), dunkel));

    EXPECT_EQ(g.VergleicheMitGolden(name("monat", dunkel)), "");
    Nahe(Bei(g, *k.K, 4, 4), flaeche, "calendar surface");
    auto& heute = k.Tag(5);
    ASSERT_TRUE(heute.IsToday());
    // Taken from the 5th but also used for the 15th, which relies on day buttons of equal height.
    const double mitte = heute.Lage().Height / 2;
    Nahe(Bei(g, heute, 8, mitte), Ueber(palette(F::KalenderHeuteFlaeche(), dunkel), flaeche), "today's surface");
    auto& gewaehlt = k.Tag(15);
    ASSERT_TRUE(gewaehlt.IsSelected());
    const Color auswahl = Ueber(palette(F::KalenderAuswahlFlaeche(), dunkel), flaeche);
    // At 3 from the left edge the probe meets the ring, which covers the selection fill; at 8 it
    // is past the ring.
    Nahe(Bei(g, gewaehlt, 3, mitte), Ueber(palette(F::KalenderAuswahlRand(), dunkel), auswahl), "selection ring");
    Nahe(Bei(g, gewaehlt, 8, mitte), auswahl, "selection surface");
    ASSERT_TRUE(k.Tag(20).IsBlackedOut());
    Nahe(Bei(g, k.Tag(20), 4, 4), flaeche, "a blocked day has no surface");

    for (const auto& [modus, wer] : {std::pair{CalendarMode::Year, "jahr"}, std::pair{CalendarMode::Decade, "jahrzehnt"}}) {
        SCOPED_TRACE(wer);
        k.Zeige(modus);
        EXPECT_EQ(g.VergleicheMitGolden(name(wer, dunkel)), "");
        // The cell of January 2025 or of the year 2025 holds the selected day.
        CalendarButton* zelle = nullptr;
        for (int i = 0; i < 12; ++i)
            if (k.K->Monatsknopf(i)->HasSelectedDays()) zelle = k.K->Monatsknopf(i);
        ASSERT_NE(zelle, nullptr);
        const double h = zelle->Lage().Height / 2;
        Nahe(Bei(g, *zelle, 3, h), Ueber(palette(F::KalenderAuswahlRand(), dunkel), auswahl), "selection ring of the cell");
        Nahe(Bei(g, *zelle, 6, h), auswahl, "selection surface of the cell");
        Nahe(Bei(g, *k.K, 4, 4), flaeche, "calendar surface");
    }
}

}  // namespace
}  // namespace orvane::ui
