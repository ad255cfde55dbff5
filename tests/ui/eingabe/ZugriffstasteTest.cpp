#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/eingabe/FokusHilfe.h"
#include "ui/eingabe/Zugriffstaste.h"

namespace orvane::ui {
namespace {

using test::Feld;
using test::Fenster;

// Stands in for the button of the control layer: an access key clicks it while it is enabled.
class Knopf : public Feld {
    ORVANE_UI_TYP(Knopf, Feld)

public:
    using Feld::Feld;
    int Klicks = 0;
    void OnZugriffstaste() override {
        if (IsEnabled()) ++Klicks;
    }
};

// Stands in for a text box: focus as usual, then the exact class selects its text.
class Textfeld : public Feld {
    ORVANE_UI_TYP(Textfeld, Feld)

public:
    using Feld::Feld;
    int Ausgewaehlt = 0;
    void OnZugriffstaste() override {
        UIElement::OnZugriffstaste();
        if (&TypVon() == &Klasse()) ++Ausgewaehlt;
    }
};
class Kennwortfeld : public Textfeld {
    ORVANE_UI_TYP(Kennwortfeld, Textfeld)

public:
    using Textfeld::Textfeld;
};

std::shared_ptr<Feld> Mit(std::shared_ptr<Feld> e, const char* taste, bool fokussierbar = true) {
    e->SetValue(UIElement::FocusableProperty(), fokussierbar);
    Zugriffstaste::SetTaste(e.get(), std::string(taste));
    return e;
}

TEST(ZugriffstasteTest, BaumreihenfolgeGewinntEingeklapptesUndInaktivesZaehltNicht) {
    Fenster f;
    auto links = f.Wurzel->Kind("L", Rect{});
    auto frueh = Mit(links->Kind("frueh", Rect{}), "Alt+D");
    auto spaet = Mit(f.Wurzel->Kind("spaet", Rect{}), "alt + d");  // registered later, later in the tree
    auto aus = Mit(f.Wurzel->Kind("aus", Rect{}), "Alt+X");
    aus->SetValue(UIElement::IsEnabledProperty(), false);

    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D, ModifierKeys::Alt), frueh.get());
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D, ModifierKeys::Alt | ModifierKeys::Shift), nullptr);
    links->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D, ModifierKeys::Alt), spaet.get());
    links->SetValue(Visual::VisibilityProperty(), Visibility::Visible);
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::X, ModifierKeys::Alt), nullptr);

    // A text that does not parse removes the earlier key; so does null.
    Zugriffstaste::SetTaste(frueh.get(), std::string("Alt+"));
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D, ModifierKeys::Alt), spaet.get());
    Zugriffstaste::SetTaste(spaet.get(), std::nullopt);
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D, ModifierKeys::Alt), nullptr);

    // Another window's element is not found from this root.
    Fenster anderes;
    auto fremd = Mit(anderes.Wurzel->Kind("fremd", Rect{}), "Alt+D");
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D, ModifierKeys::Alt), nullptr);
    EXPECT_EQ(Zugriffstaste::Suche(anderes.Wurzel.get(), Key::D, ModifierKeys::Alt), fremd.get());
}

TEST(ZugriffstasteTest, NeueAnmeldungErsetztDieAlte) {
    Fenster f;
    auto e = Mit(f.Wurzel->Kind("e", Rect{}), "Ctrl+1");
    // Re-registering moves the element to the end; one entry per element.
    const auto vorher = Zugriffstaste::Anzahl();
    Zugriffstaste::SetTaste(e.get(), std::string("Ctrl+2"));
    EXPECT_EQ(Zugriffstaste::Anzahl(), vorher);
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D1, ModifierKeys::Control), nullptr);
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::D2, ModifierKeys::Control), e.get());
}

TEST(ZugriffstasteTest, GesammelteElementeVerlassenDasRegister) {
    Fenster f;
    Zugriffstaste::Suche(f.Wurzel.get(), Key::F9, ModifierKeys::None);  // drops what earlier tests left
    const auto vorher = Zugriffstaste::Anzahl();
    {
        auto kurz = std::make_shared<Feld>("kurz");
        Zugriffstaste::SetTaste(kurz.get(), std::string("F9"));
        EXPECT_EQ(Zugriffstaste::Anzahl(), vorher + 1);
    }
    EXPECT_EQ(Zugriffstaste::Suche(f.Wurzel.get(), Key::F9, ModifierKeys::None), nullptr);
    EXPECT_EQ(Zugriffstaste::Anzahl(), vorher);
}

TEST(ZugriffstasteTest, StelleZaehltInVorordnung) {
    Fenster f;
    auto a = f.Wurzel->Kind("a", Rect{});
    auto a1 = a->Kind("a1", Rect{});
    auto b = f.Wurzel->Kind("b", Rect{});
    std::int64_t stelle = -1;
    ASSERT_TRUE(Zugriffstaste::Stelle(f.Wurzel.get(), f.Wurzel.get(), stelle));
    EXPECT_EQ(stelle, 0);
    ASSERT_TRUE(Zugriffstaste::Stelle(f.Wurzel.get(), a1.get(), stelle));
    EXPECT_EQ(stelle, 2);
    ASSERT_TRUE(Zugriffstaste::Stelle(f.Wurzel.get(), b.get(), stelle));
    EXPECT_EQ(stelle, 3);
    EXPECT_FALSE(Zugriffstaste::Stelle(a.get(), b.get(), stelle));
    b->SetValue(Visual::VisibilityProperty(), Visibility::Hidden);
    EXPECT_FALSE(Zugriffstaste::Stelle(f.Wurzel.get(), b.get(), stelle));
    // An exhausted budget stops the walk before the target.
    std::int64_t zaehler = 0, budget = 1;
    EXPECT_FALSE(Zugriffstaste::Zaehle(f.Wurzel.get(), b.get(), zaehler, budget, 0));
}

TEST(ZugriffstasteTest, LoeseKlicktFokussiertOderSuchtDenNachfahren) {
    Fenster f;
    auto knopf = f.Wurzel->Kind<Knopf>("knopf", Rect{});
    Zugriffstaste::Loese(knopf.get());
    EXPECT_EQ(knopf->Klicks, 1);
    knopf->SetValue(UIElement::IsEnabledProperty(), false);
    Zugriffstaste::Loese(knopf.get());
    EXPECT_EQ(knopf->Klicks, 1);
    EXPECT_EQ(f.Verwaltung->Fokus(), nullptr);

    auto gruppe = f.Wurzel->Kind("gruppe", Rect{});
    auto versteckt = gruppe->Kind("versteckt", Rect{});
    versteckt->SetValue(UIElement::FocusableProperty(), true);
    versteckt->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    auto inaktiv = gruppe->Kind("inaktiv", Rect{});
    inaktiv->SetValue(UIElement::FocusableProperty(), true);
    inaktiv->SetValue(UIElement::IsEnabledProperty(), false);
    Zugriffstaste::Loese(gruppe.get());
    EXPECT_EQ(f.Verwaltung->Fokus(), nullptr);  // nothing below may take focus
    auto innen = gruppe->Kind("innen", Rect{});
    innen->SetValue(UIElement::FocusableProperty(), true);
    Zugriffstaste::Loese(gruppe.get());
    EXPECT_EQ(f.Verwaltung->Fokus(), innen.get());

    auto text = f.Wurzel->Kind<Textfeld>("text", Rect{});
    text->SetValue(UIElement::FocusableProperty(), true);
    auto kennwort = f.Wurzel->Kind<Kennwortfeld>("kennwort", Rect{});
    kennwort->SetValue(UIElement::FocusableProperty(), true);
    Zugriffstaste::Loese(text.get());
    Zugriffstaste::Loese(kennwort.get());
    EXPECT_EQ(f.Verwaltung->Fokus(), kennwort.get());
    EXPECT_EQ(text->Ausgewaehlt, 1);
    EXPECT_EQ(kennwort->Ausgewaehlt, 0);  // a subclass is not the exact class
}

TEST(ZugriffstasteTest, FokusHilfeVerbrauchtDasBudget) {
    Fenster f;
    auto a = f.Wurzel->Kind("a", Rect{});
    auto b = f.Wurzel->Kind("b", Rect{});
    b->SetValue(UIElement::FocusableProperty(), true);
    int budget = 2;  // root and a, not b
    EXPECT_EQ(FokusHilfe::Suche(f.Wurzel.get(), budget), nullptr);
    budget = 3;
    EXPECT_EQ(FokusHilfe::Suche(f.Wurzel.get(), budget), b.get());
    budget = 1;
    EXPECT_EQ(FokusHilfe::Suche(b.get(), budget), b.get());
}

}  // namespace
}  // namespace orvane::ui
