/*
 * Checks the button styles and control templates: which style a type resolves to, and how the
 * focus frame is shaped and shown. Style lookups go straight to a theme, while the frame tests put
 * real buttons into a Galerie and read the named parts of the applied template. The frame,
 * PART_Fokus, is a border with a second border as its child, and its radii depend on the button's
 * own radius and a theme resource. The last test covers Plus, the arithmetic for growing and
 * shrinking corner radii.
 */
#include "ui/theme/FluentVorlagen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Aufgabenkarte.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/DropDownButton.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Schliessknopf.h"
#include "ui/controls/ToggleSplitButton.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentRand.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using test::Galerie;
using test::Zustaende;
using test::Zustand;
using V = FluentVorlagen;

TEST(FluentVorlagenTest, StileFuerBasistypenUndDieNichtEingetragenen) {
    // Both rounds compare with the same V::Knopfstil(), so the button style is one object shared
    // by the light and dark themes.
    for (const bool dunkel : {false, true}) {
        auto theme = Fluent::Standardtheme(dunkel);
        // Types without a style of their own take their nearest base type's.
        for (const Typ* typ : {&ButtonBase::Klasse(), &Button::Klasse(), &RepeatButton::Klasse(), &ToggleButton::Klasse()})
            EXPECT_EQ(theme->StilFuer(typ), V::Knopfstil()) << typ->KurzName;
        EXPECT_EQ(theme->StilFuer(&ToggleSplitButton::Klasse()), theme->StilFuer(&SplitButton::Klasse()));
        EXPECT_NE(theme->StilFuer(&SplitButton::Klasse()), nullptr);
        // This type has a style of its own that extends the button style, so the lookup doesn't
        // return V::Knopfstil() itself.
        EXPECT_EQ(theme->StilFuer(&DropDownButton::Klasse())->BasedOn(), V::Knopfstil());
        EXPECT_NE(theme->StilFuer(&CheckBox::Klasse()), theme->StilFuer(&RadioButton::Klasse()));
        // The chip's close button keeps its own plain look.
        auto schliessen = theme->StilFuer(&Schliessknopf::Klasse());
        ASSERT_NE(schliessen, nullptr);
        EXPECT_FALSE(schliessen->Setzt(Control::TemplateProperty()));
    }
    EXPECT_EQ(V::Akzentstil()->BasedOn(), V::Knopfstil());
    EXPECT_EQ(V::LeistenknopfStil()->BasedOn(), V::Knopfstil());
    // Repeated calls must return one object, since styles are compared by pointer.
    EXPECT_EQ(V::LeistenknopfStil(), V::LeistenknopfStil());
    EXPECT_EQ(V::Vorlage(V::Zeile::Teilknopf)->TargetType(), &SplitButton::Klasse());
    EXPECT_EQ(V::Vorlage(V::Zeile::Aufgabenkarte)->TargetType(), &Aufgabenkarte::Klasse());
    // The cast yields a row number without a template; it must end in an exception.
    EXPECT_THROW(V::Vorlage(static_cast<V::Zeile>(36)), plattform::ArgumentFehler);

    // A plain repeat button shows the button face.
    auto knopf = std::make_shared<RepeatButton>();
    knopf->SetzeContent("Weiter");
    Galerie g(knopf, Fluent::Hell(), 200, 60);
    // These parts come from the template of the button style, which the repeat button gets only
    // through its base type.
    EXPECT_NE(knopf->GetTemplateChild<FluentRand>("PART_Rand"), nullptr);
    EXPECT_NE(knopf->GetTemplateChild<Border>("PART_Fokus"), nullptr);
}

TEST(FluentVorlagenTest, FokusrahmenRadienUndDicke) {
    struct Fall {
        const char* Name;
        double Radius;
        std::optional<double> Dicke;  // none: the key is missing
        double Aussen, Innen, Ring;
    };
    const double unendlich = std::numeric_limits<double>::infinity();
    // The outer radius is the button's radius plus 3, and the inner one is the outer less the ring
    // thickness, at least 0: 4 + 3 = 7, then 7 - 2 = 5. A missing, negative, infinite or NaN
    // thickness falls back to 2, while 5000 is capped at 1000, which leaves 7 - 1000, so 0.
    for (const Fall& f : {Fall{"Radius 0", 0, 2, 3, 1, 2}, Fall{"Radius 4", 4, 2, 7, 5, 2},
                          Fall{"fehlt", 0, std::nullopt, 3, 1, 2}, Fall{"negativ", 0, -1, 3, 1, 2},
                          Fall{"unendlich", 4, unendlich, 7, 5, 2}, Fall{"NaN", 0, std::nan(""), 3, 1, 2},
                          Fall{"5000", 4, 5000, 7, 0, 1000}}) {
        SCOPED_TRACE(f.Name);
        auto theme = f.Dicke ? test::Abgewandelt([&](Theme& t) { t.Ressourcen().Setze(ThemeMasse::FokusDicke(), *f.Dicke); })
                             : test::NurStile();
        auto knopf = std::make_shared<Button>();
        knopf->SetValue(Control::CornerRadiusProperty(), CornerRadius{f.Radius, f.Radius, f.Radius, f.Radius});
        Galerie g(knopf, theme, 200, 60);
        auto aussen = knopf->GetTemplateChild<Border>("PART_Fokus", true);
        // The frame is two nested borders: the outer ring takes its thickness from the theme, the
        // inner one is 1 unit thick in every case.
        auto* innen = dynamic_cast<Border*>(aussen->Child().get());
        ASSERT_NE(innen, nullptr);
        EXPECT_EQ(aussen->GetValue(Border::CornerRadiusProperty()).TopLeft, f.Aussen);
        EXPECT_EQ(aussen->GetValue(Border::CornerRadiusProperty()).BottomRight, f.Aussen);
        EXPECT_EQ(innen->GetValue(Border::CornerRadiusProperty()).TopRight, f.Innen);
        EXPECT_EQ(aussen->GetValue(Border::BorderThicknessProperty()), (Thickness{f.Ring, f.Ring, f.Ring, f.Ring}));
        EXPECT_EQ(innen->GetValue(Border::BorderThicknessProperty()), (Thickness{1, 1, 1, 1}));
        // The overhang is 3 units whatever the thickness, the same 3 that is added to the radius,
        // so the frame's corners stay concentric with the button's.
        EXPECT_EQ(aussen->GetValue(FrameworkElement::MarginProperty()), (Thickness{-3, -3, -3, -3}));
    }
}

TEST(FluentVorlagenTest, FokusrahmenIstVerstecktNichtEingeklappt) {
    auto knopf = std::make_shared<Button>();
    knopf->SetzeContent("OK");
    auto danach = std::make_shared<Button>();
    danach->SetzeContent("Abbrechen");
    auto reihe = std::make_shared<StackPanel>();
    // The margin leaves room for the frame, which reaches 3 units beyond the button.
    reihe->SetValue(FrameworkElement::MarginProperty(), Thickness{10, 10, 10, 10});
    reihe->FuegeHinzu(knopf);
    reihe->FuegeHinzu(danach);
    // Dark, where the outer ring is opaque.
    auto dunkel = Fluent::Standardtheme(true);
    Galerie g(reihe, dunkel, 200, 120);
    g.Fenster().SetValue(Control::BackgroundProperty(), test::pinsel(*dunkel, Fluent::Farben::FensterHintergrund()));
    auto fokus = knopf->GetTemplateChild<Border>("PART_Fokus", true);
    // Hidden, unlike collapsed, keeps the part in the layout, so showing it later needn't move
    // anything.
    EXPECT_EQ(fokus->GetValue(Visual::VisibilityProperty()), Visibility::Hidden);
    // Positions are recorded before the focus arrives: the button's own, and that of its
    // neighbour, which would shift if the frame took up space.
    const auto lage = knopf->Lage();
    const Point unten = danach->LokalZuWurzel().Transform(0, 0);

    Zustaende z(g);
    z.Setze(*knopf, Zustand::Fokus);
    EXPECT_TRUE(knopf->GetValue(Control::IsFocusVisibleProperty()));
    EXPECT_EQ(fokus->GetValue(Visual::VisibilityProperty()), Visibility::Visible);
    EXPECT_EQ(knopf->Lage(), lage);
    EXPECT_EQ(danach->LokalZuWurzel().Transform(0, 0), unten);
    // The ring lies outside the button, on the window's background.
    const Point ecke = knopf->LokalZuWurzel().Transform(lage.Width / 2, -2);
    // The sample point sits 2 units above the button's top edge. A ring 2 thick with an overhang
    // of 3 spans -3 to -1, so -2 falls in its middle, clear of the inner border.
    EXPECT_EQ(g.Pixel(static_cast<int>(ecke.X), static_cast<int>(ecke.Y)),
              test::farbe(*dunkel, Fluent::Farben::FokusAussen()));

    z.Zurueck(*knopf);
    EXPECT_EQ(fokus->GetValue(Visual::VisibilityProperty()), Visibility::Hidden);
    EXPECT_EQ(knopf->Lage(), lage);
}

TEST(FluentVorlagenTest, PlusBleibtNichtNegativ) {
    // The amount is added to each corner separately and stops at 0: 1 - 2 gives 0 rather than -1,
    // while 4 - 2 gives 2.
    EXPECT_EQ(V::Plus(CornerRadius{1, 2, 3, 4}, -2), (CornerRadius{0, 0, 1, 2}));
    // Square corners grow as well, which is why a button of radius 0 has a frame of radius 3.
    EXPECT_EQ(V::Plus(CornerRadius{}, 3), (CornerRadius{3, 3, 3, 3}));
}

}  // namespace
}  // namespace orvane::ui
