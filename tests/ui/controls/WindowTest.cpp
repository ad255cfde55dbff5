/*
 * Checks three controls directly through their public methods: a window's preferred size, value
 * limits, closing and ownership; the layout of a button row; and the labels and button order of a
 * message card. No window is ever shown, so the close tests drive the Closing and Closed callbacks
 * by calling Close themselves. The button tests measure before they arrange, since the positions
 * they read exist only after both steps. Theme words come from a ResourceDictionary attached to
 * the control, over an empty theme for the row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "plattform/Fehler.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Knopfreihe.h"
#include "ui/controls/Meldungskarte.h"
#include "ui/controls/Window.h"
#include "ui/elemente/ResourceDictionary.h"
#include "ui/elemente/Visibility.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui::test {
namespace {

// Stands for a size or position that was not set. NaN is unequal to itself, so checks on it need
// std::isnan instead of EXPECT_EQ.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(WindowTest, Wunschgroesse) {
    struct Fall {
        double Breite, Hoehe, MinBreite, MinHoehe;
        Size Wunsch;
    } faelle[] = {{NaN, NaN, 0, 0, {800, 600}}, {NaN, NaN, 1000, 0, {1000, 600}}, {300, 200, 400, 0, {400, 200}},
                  {300, NaN, 0, 700, {300, 700}}};
    // Each minimum acts on its own axis and after the default of 800 × 600: an unset width with a
    // minimum of 1000 gives 1000, a set width of 300 with a minimum of 400 gives 400, and an unset
    // height of 600 is raised to 700.
    for (const auto& f : faelle) {
        auto w = std::make_shared<Window>();
        w->SetValue(FrameworkElement::WidthProperty(), f.Breite);
        w->SetValue(FrameworkElement::HeightProperty(), f.Hoehe);
        w->SetValue(FrameworkElement::MinWidthProperty(), f.MinBreite);
        w->SetValue(FrameworkElement::MinHeightProperty(), f.MinHoehe);
        EXPECT_EQ(w->Wunschgroesse(), f.Wunsch) << f.Breite << " " << f.MinBreite;
    }
}

TEST(WindowTest, LageUndWerteWerdenGeprueft) {
    auto w = std::make_shared<Window>();
    // Both limits of ±1,000,000 belong to the valid range, and NaN passes as "no position"; half a
    // unit beyond the limit is already refused below.
    for (double gut : {NaN, 1000000.0, -1000000.0, 0.5}) EXPECT_NO_THROW(w->SetValue(Window::TopProperty(), gut)) << gut;
    for (double schlecht : {2000000.0, -1000000.5, std::numeric_limits<double>::infinity()})
        EXPECT_THROW(w->SetValue(Window::LeftProperty(), schlecht), plattform::ArgumentFehler) << schlecht;
    // Left still has its NaN default, so the refused values above were not stored before the
    // exception.
    EXPECT_TRUE(std::isnan(w->Left()));
    EXPECT_THROW(w->SetValue(Window::WindowStateProperty(), static_cast<WindowState>(4)), plattform::ArgumentFehler);
    EXPECT_THROW(w->SetValue(Window::WindowStyleProperty(), static_cast<WindowStyle>(2)), plattform::ArgumentFehler);
    EXPECT_FALSE(w->Focusable());
    EXPECT_TRUE(w->ShowInTaskbar());
    EXPECT_TRUE(w->ShowActivated());
}

TEST(WindowTest, SchliessenOhneHost) {
    auto w = std::make_shared<Window>();
    std::vector<std::string> folge;
    bool abbrechen = true;
    // The handler reads abbrechen by reference, which lets the same subscription refuse the first
    // close and allow the second.
    w->Closing.Hinzu(MacheRueckruf<void(Window&, CancelEventArgs&)>([&](Window&, CancelEventArgs& e) {
        folge.push_back("Closing");
        e.Cancel = abbrechen;
    }));
    w->Closed.Hinzu(MacheRueckruf<void(Window&, const EventArgs&)>([&](Window&, const EventArgs&) { folge.push_back("Closed"); }));
    EXPECT_FALSE(w->Close());
    abbrechen = false;
    EXPECT_TRUE(w->Close());
    EXPECT_TRUE(w->Close()) << "a closed window stays closed";
    // Three calls to Close leave three entries: the refused call raises Closing alone, the second
    // raises Closing and Closed, and the third returns true without raising either.
    EXPECT_EQ(folge, (std::vector<std::string>{"Closing", "Closing", "Closed"}));
    EXPECT_TRUE(w->IstGeschlossen());
    EXPECT_THROW(w->SetzeDialogResult(true), plattform::UngueltigeOperation);
}

TEST(WindowTest, FehlerImClosingHandler) {
    auto w = std::make_shared<Window>();
    w->Closing.Hinzu(MacheRueckruf<void(Window&, CancelEventArgs&)>([](Window&, CancelEventArgs&) {
        throw std::runtime_error("kaputt");
    }));
    {
        // Berichte collects the reported failure and by default counts it as handled, so Close
        // returns false instead of throwing. The block ends its life before the next one, built
        // with false, lets the same exception through to the caller.
        Berichte behandelt;
        EXPECT_FALSE(w->Close()) << "a failure the application handled refuses the close";
        EXPECT_EQ(behandelt.Texte, (std::vector<std::string>{"kaputt"}));
    }
    {
        Berichte offen(false);
        EXPECT_THROW(w->Close(), std::runtime_error);
    }
    // Close was left by an exception here, so this state has to be reset during unwinding and not
    // just on a normal return.
    EXPECT_FALSE(w->SchliesstGerade()) << "the negotiation ended on the way out";
    EXPECT_FALSE(w->IstGeschlossen());
}

TEST(WindowTest, BesitzerRegeln) {
    auto a = std::make_shared<Window>();
    auto b = std::make_shared<Window>();
    auto c = std::make_shared<Window>();
    b->SetzeOwner(a);
    c->SetzeOwner(b);
    // The list holds direct children: c belongs to b and does not appear under a.
    EXPECT_EQ(a->OwnedWindows(), (std::vector<std::shared_ptr<Window>>{b}));
    auto weigert = [](Window& w, const std::shared_ptr<Window>& owner) {
        try {
            w.SetzeOwner(owner);
            ADD_FAILURE();
        } catch (const plattform::UngueltigeOperation& e) {
            EXPECT_STREQ(e.what(), "Ein Fenster kann nicht sich selbst oder einem seiner besessenen Fenster gehören.");
        }
    };
    weigert(*c, c);
    // This would close the ring a → b → c → a. Since c is owned by a only through b, comparing
    // with the direct owner is not enough; the whole chain has to be followed.
    weigert(*a, c);
    // A new owner replaces the old one: c leaves the list of b and is appended behind b in the
    // list of a.
    c->SetzeOwner(a);
    EXPECT_TRUE(b->OwnedWindows().empty());
    EXPECT_EQ(a->OwnedWindows(), (std::vector<std::shared_ptr<Window>>{b, c}));

    // The owner's end ends the owned windows with it.
    EXPECT_TRUE(a->Close());
    EXPECT_TRUE(b->IstGeschlossen());
    EXPECT_TRUE(c->IstGeschlossen());
    auto d = std::make_shared<Window>();
    try {
        d->SetzeOwner(a);
        FAIL();
    } catch (const plattform::UngueltigeOperation& e) {
        EXPECT_STREQ(e.what(), "Ein geschlossenes Fenster kann nicht Besitzer sein.");
    }

    // The first window has no owner, so the loop ends with Kettengrenze + 1 windows and the last
    // one Kettengrenze steps below the first. One more level is refused. The vector keeps the
    // windows alive meanwhile.
    std::vector<std::shared_ptr<Window>> kette{std::make_shared<Window>()};
    for (int i = 0; i < Window::Kettengrenze; ++i) {
        kette.push_back(std::make_shared<Window>());
        kette.back()->SetzeOwner(kette[kette.size() - 2]);
    }
    EXPECT_THROW(std::make_shared<Window>()->SetzeOwner(kette.back()), plattform::UngueltigeOperation);
}

// The row holds buttons of 80 × 30, 120 × 30 and 60 × 30.
std::shared_ptr<Knopfreihe> Reihe(std::shared_ptr<ResourceDictionary> woerter = nullptr) {
    auto r = std::make_shared<Knopfreihe>();
    // With an empty theme, measures come from the dictionary in woerter or, without one, from
    // built-in defaults such as the gap of 8.
    r->SetValue(FrameworkElement::ThemeProperty(), LeeresTheme());
    if (woerter) r->SetzeResources(woerter);
    for (double w : {80.0, 120.0, 60.0}) r->FuegeHinzu(std::make_shared<Kasten>(w, 30));
    return r;
}

Size Masse(Groesse g) { return Size{g.Width, g.Height}; }

// Returns the left edges in child order, not in order on screen, so a reversed row gives falling
// numbers.
std::vector<double> Links(Knopfreihe& r) {
    std::vector<double> x;
    for (int i = 0; i < r.Children().Count(); ++i) x.push_back(r.Children().Item(i)->Lage().X);
    return x;
}

TEST(KnopfreiheTest, ReiheStapelUndThemeSchalter) {
    auto r = Reihe();
    r->Measure(500, 100);
    EXPECT_EQ(Masse(r->DesiredSize()), (Size{3 * 120 + 2 * 8, 30})) << "equal widths of the widest";
    r->Arrange(0, 0, 500, 30);
    // The row is 376 wide and leaves 124 of 500 free on the left; each next button starts 120 + 8
    // further on.
    EXPECT_EQ(Links(*r), (std::vector<double>{124, 252, 380})) << "right-aligned";

    // 376 does not fit into 300, so the buttons are stacked, with the gap now between them
    // vertically: 106 high.
    r->Measure(300, 200);
    EXPECT_TRUE(r->Gestapelt());
    EXPECT_EQ(Masse(r->DesiredSize()), (Size{120, 3 * 30 + 2 * 8}));

    auto woerter = std::make_shared<ResourceDictionary>();
    woerter->Setze(ThemeMasse::DialogTextknoepfe(), true);
    woerter->Setze(ThemeMasse::DialogBestaetigenZuletzt(), true);
    woerter->Setze(ThemeMasse::DialogKnopfAbstand(), -3.0);
    auto t = Reihe(woerter);
    t->Measure(500, 100);
    EXPECT_EQ(Masse(t->DesiredSize()), (Size{260 + 16, 30})) << "own widths; a negative gap becomes 8";
    t->Arrange(0, 0, 500, 30);
    // 500 − 276 leaves 224. The third child (60) stands there, the second 68 further on and the
    // first another 128 on, at 420.
    EXPECT_EQ(Links(*t), (std::vector<double>{224 + 68 + 128, 224 + 68, 224})) << "reversed, right-aligned";

    // A collapsed button gives up its width and also one gap: 148 remain.
    t->Children().Item(1)->SetValue(UIElement::VisibilityProperty(), Visibility::Collapsed);
    t->Measure(500, 100);
    EXPECT_EQ(Masse(t->DesiredSize()), (Size{80 + 60 + 8, 30}));
}

TEST(MeldungskarteTest, BeschriftungenUndSichtbareFolge) {
    using R = MessageBoxResult;
    EXPECT_EQ(Meldungskarte::Beschriftung(R::Abort), "Beenden");
    EXPECT_EQ(Meldungskarte::Beschriftung(R::TryAgain), "Erneut versuchen");
    EXPECT_EQ(Meldungskarte::Beschriftung(static_cast<R>(9)), "Weiter");
    auto karte = std::make_shared<Meldungskarte>(Meldungskarte::Angaben{.Knoepfe = {R::Yes, R::No, R::Cancel}});
    EXPECT_EQ(karte->SichtbareFolge(), (std::vector<R>{R::Yes, R::No, R::Cancel}));
    auto woerter = std::make_shared<ResourceDictionary>();
    woerter->Setze(ThemeMasse::DialogBestaetigenZuletzt(), true);
    // The dictionary is attached after construction, so the order is worked out from the current
    // words and not fixed when the card is built.
    karte->SetzeResources(woerter);
    EXPECT_EQ(karte->SichtbareFolge(), (std::vector<R>{R::Cancel, R::No, R::Yes}));
}

}  // namespace
}  // namespace orvane::ui::test
