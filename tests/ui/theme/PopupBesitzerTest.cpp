// Popups follow their owner: an open drop-down, submenu or tooltip closes when its control, or a
// panel around it, stops being visible, and the next frame shows none of its pixels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/theme/Eingabebuehne.h"
#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/DatePicker.h"
#include "ui/controls/Inhalt.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Menu.h"
#include "ui/controls/MenuItem.h"
#include "ui/controls/ToolTipService.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/elemente/OverlayEintrag.h"
#include "ui/elemente/StackPanel.h"

namespace orvane::ui {
namespace {

using test::Eingabebuehne;

// One case: how to build a control, how to open its popup and how to hide the owner. The control
// comes from a function because the cases live in a static list, while each test needs a control
// of its own.
struct Fall {
    const char* Name;
    std::function<std::shared_ptr<Control>()> Baue;
    std::function<void(Control&, Eingabebuehne&)> Oeffne;
    // Hide the panel around the control instead of the control itself.
    bool Vorfahr;
    // Collapsed and Hidden both end visibility, but only Collapsed also gives up the space in the
    // layout. The cases cover both.
    Visibility Wie;
};

// GoogleTest finds this by argument lookup and prints the name in messages instead of the bytes of
// the struct.
void PrintTo(const Fall& f, std::ostream* os) { *os << f.Name; }

std::shared_ptr<Control> klappfeld() {
    auto feld = std::make_shared<ComboBox>();
    for (const char* t : {"Windows", "macOS", "Linux"}) feld->Items().Add(Inhalt(std::string(t)));
    feld->SetValue(FrameworkElement::WidthProperty(), 160.0);
    return feld;
}

std::shared_ptr<Control> menue() {
    auto leiste = std::make_shared<Menu>();
    auto datei = std::make_shared<MenuItem>();
    datei->SetValue(HeaderedItemsControl::HeaderProperty(), Inhalt(std::string("Datei")));
    for (const char* t : {"Neu", "Öffnen", "Speichern"}) {
        auto e = std::make_shared<MenuItem>();
        e->SetValue(HeaderedItemsControl::HeaderProperty(), Inhalt(std::string(t)));
        datei->Items().Add(Inhalt(std::shared_ptr<UIElement>(e)));
    }
    leiste->Items().Add(Inhalt(std::shared_ptr<UIElement>(datei)));
    return leiste;
}

std::shared_ptr<Control> hinweisknopf() {
    auto knopf = std::make_shared<Button>();
    knopf->SetzeContent(std::string("Hilfe"));
    ToolTipService::SetToolTip(knopf.get(), Inhalt(std::string("Öffnet die Hilfe zu diesem Fenster")));
    return knopf;
}

// The format and the date are fixed, so the calendar opens on January 2025 whatever the machine's
// settings are.
std::shared_ptr<Control> datumsfeld() {
    auto feld = std::make_shared<DatePicker>();
    feld->SetValue(DatePicker::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
    feld->SetValue(DatePicker::SelectedDateProperty(), std::optional(Datum::Aus(2025, 1, 15)));
    feld->SetValue(FrameworkElement::WidthProperty(), 200.0);
    return feld;
}

// A local static is built on the first call, so the list is ready when the suite registration
// below asks for it, whatever the order in which globals are initialised.
const std::vector<Fall>& faelle() {
    static const std::vector<Fall> f{
        {"Klappfeld", &klappfeld,
         [](Control& c, Eingabebuehne&) { c.SetValue(ComboBox::IsDropDownOpenProperty(), true); }, false,
         Visibility::Collapsed},
        {"KlappfeldImVerborgenen", &klappfeld,
         [](Control& c, Eingabebuehne&) { c.SetValue(ComboBox::IsDropDownOpenProperty(), true); }, true,
         Visibility::Hidden},
        {"Menue", &menue,
         [](Control& c, Eingabebuehne&) {
             auto& leiste = static_cast<Menu&>(c);
             auto* datei = dynamic_cast<MenuItem*>(leiste.Items().Item(0).Element().get());
             // A failed assertion leaves only this lambda, not the test. The test still stops,
             // because it then finds no entry in the overlay layer.
             ASSERT_NE(datei, nullptr);
             datei->SetzeSubmenuOffen(true);
         },
         false, Visibility::Hidden},
        {"Hinweis", &hinweisknopf,
         [](Control& c, Eingabebuehne& b) {
             // A tooltip has no property to set here, so it is brought up through the pointer and
             // the clock: the pointer goes onto the button, one frame lets 1000 pass, and another
             // without any advance draws the result.
             b.Zeige(c);
             b.G().Zeichne(1000);
             b.G().Zeichne(0);
         },
         false, Visibility::Collapsed},
        {"Datumsfeld", &datumsfeld,
         [](Control& c, Eingabebuehne&) { c.SetValue(DatePicker::IsDropDownOpenProperty(), true); }, false,
         Visibility::Collapsed},
    };
    return f;
}

class PopupBesitzerTest : public testing::TestWithParam<Fall> {};
INSTANTIATE_TEST_SUITE_P(Popups, PopupBesitzerTest, testing::ValuesIn(faelle()),
                         [](const testing::TestParamInfo<Fall>& i) { return std::string(i.param.Name); });

// Copies the pixels of a rectangle row by row, cut to the surface: with X = 470 and a width of 30
// on a surface 480 wide, only columns 470 to 479 are read. The same rectangle always gives the
// same number of pixels, so two results can be compared directly.
std::vector<Color> bereich(test::Galerie& g, const Rect& r) {
    std::vector<Color> p;
    const auto& f = g.Flaeche();
    for (int y = std::max(0, static_cast<int>(r.Y)); y < std::min(f.Hoehe(), static_cast<int>(r.Bottom())); ++y)
        for (int x = std::max(0, static_cast<int>(r.X)); x < std::min(f.Breite(), static_cast<int>(r.Right())); ++x)
            p.push_back(g.Pixel(x, y));
    return p;
}

TEST_P(PopupBesitzerTest, SchliesstMitDemBesitzer) {
    const Fall& fall = GetParam();
    // The zone and the clock are set before the control is built, so the calendar's current day
    // does not depend on when the test runs.
    test::Zeitzone zone{"UTC"};
    test::Kalenderuhr uhr;
    uhr.Uhr->Stelle(plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
    auto control = fall.Baue();
    // The control sits in a panel inside the page. Hiding that panel tests an ancestor that is not
    // the root, and leaves the control's own visibility property untouched.
    auto huelle = std::make_shared<StackPanel>();
    huelle->SetValue(FrameworkElement::MarginProperty(), Thickness{20, 20, 20, 20});
    huelle->FuegeHinzu(control);
    auto seite = std::make_shared<StackPanel>();
    seite->FuegeHinzu(huelle);
    Eingabebuehne b(seite, false, 480, 400);
    b.Ruhe();
    fall.Oeffne(*control, b);
    b.Ruhe();

    auto* ebene = OverlayEbene::Von(control.get());
    ASSERT_NE(ebene, nullptr);
    // Exactly one popup must be open at this point. Otherwise the checks after hiding would pass
    // without having tested anything.
    ASSERT_EQ(ebene->Anzahl(), 1);
    const auto& kind = ebene->Eintrag(0)->Child();
    ASSERT_NE(kind, nullptr);
    // The area is recorded while the popup is open, since its child need not have a usable
    // position once it has closed.
    const Rect r = Visual::Transformiere(kind->LokalZuWurzel(), Rect{0, 0, kind->Lage().Width, kind->Lage().Height});
    ASSERT_FALSE(r.IsEmpty());

    (fall.Vorfahr ? static_cast<UIElement&>(*huelle) : *control).SetValue(Visual::VisibilityProperty(), fall.Wie);
    // Checked before another frame is drawn: the entry has to go with the property change itself,
    // not with the next layout.
    EXPECT_EQ(ebene->Anzahl(), 0) << "die Ebene hält den Eintrag eines verborgenen Besitzers";
    b.Ruhe();
    const auto danach = bereich(b.G(), r);
    // Whatever might still be open goes; the picture must not change by that.
    ebene->SchliesseAlle();
    // The long advance lets anything still fading finish. If the popup had left pixels in the
    // earlier frame, this one would differ from it.
    b.G().Zeichne(5000);
    EXPECT_EQ(ebene->Anzahl(), 0);
    // Compared inside EXPECT_TRUE, so a failure prints the message and not every pixel of both
    // areas.
    EXPECT_TRUE(danach == bereich(b.G(), r)) << "der nächste Frame zeigt noch Pixel des Popups";
}

}  // namespace
}  // namespace orvane::ui
