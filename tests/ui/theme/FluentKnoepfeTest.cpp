// The button looks under the light Fluent theme and under themes with changed keys: what the
// face's parts show in each interaction state, brought about by real input.

#include <gtest/gtest.h>

#include <optional>

#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/HyperlinkButton.h"
#include "ui/controls/ToggleButton.h"
#include "ui/controls/ToggleSplitButton.h"
#include "ui/theme/FluentRand.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using test::Farbton;
using test::Galerie;
using test::Zustaende;
using test::Zustand;
using V = FluentVorlagen;

// Indexed by the numeric value of Zustand to label a failing case, so the entries have to stand in
// the order of that enum.
constexpr const char* Namen[] = {"Ruhe", "Ueber", "Gedrueckt", "Fokus", "Aus"};

// One control alone in a light gallery, in one state.
struct Probe {
    // Setze runs last, once theme, control and gallery exist, so every read through a finished
    // Probe sees the control in the state asked for. The parameters are moved from, so the gallery
    // is built from the members instead.
    Probe(std::shared_ptr<Control> c, Zustand z, std::shared_ptr<Theme> t = Fluent::Hell())
        : Thema(std::move(t)), Knopf(std::move(c)), G(Knopf, Thema, 240, 80) {
        Zustaende(G).Setze(*Knopf, z);
    }
    // Members are initialised in the order of declaration, and G's constructor reads the other
    // two. Thema and Knopf therefore have to stay above G.
    std::shared_ptr<Theme> Thema;
    std::shared_ptr<Control> Knopf;
    Galerie G;

    // Resolves the key against the Probe's own theme, so an expected colour follows a changed
    // theme as well.
    Color Farbe(const Pinselschluessel& k) const { return test::farbe(*Thema, k); }
    // Looks the part up by name in the control's template and hands out a plain reference, which
    // does not keep the part alive by itself.
    template <class T>
    T& Teil(const std::string& name) {
        return *Knopf->GetTemplateChild<T>(name, true);
    }
    // Reads the brush set on the face's border, not the control's own background, so colours that
    // the template swaps in for a state are seen.
    Color Flaeche() { return Farbton(Teil<Border>("PART_Flaeche").GetValue(Border::BackgroundProperty())); }
    // Taken from the presenter for the same reason: a state can recolour the text while the
    // button's own foreground stays as it was.
    Color Text() { return Farbton(Teil<ContentPresenter>("PART_Inhalt").GetValue(Control::ForegroundProperty())); }
};

// Without a style the property is left untouched instead of being set to null, so the button keeps
// the look that the theme gives it.
std::shared_ptr<Button> knopf(std::shared_ptr<Style> stil = nullptr) {
    auto b = std::make_shared<Button>();
    b->SetzeContent("Speichern");
    if (stil) b->SetValue(FrameworkElement::StyleProperty(), std::move(stil));
    return b;
}

// Checked, unchecked and indeterminate are each built anew. The empty optional stands for
// indeterminate and has to look exactly like unchecked.
TEST(FluentKnoepfeTest, UmschaltknopfFuelltSichNurEingeschaltetMitDemAkzent) {
    for (const std::optional<bool> an : {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
        SCOPED_TRACE(an ? (*an ? "an" : "aus") : "unbestimmt");
        auto t = std::make_shared<ToggleButton>();
        // Three-state mode is switched on before the value is assigned, because the last round
        // assigns the empty value.
        t->SetValue(ToggleButton::IsThreeStateProperty(), true);
        t->SetzeIsChecked(an);
        Probe p(t, Zustand::Ruhe);
        // An empty optional compares unequal to true, so "an == true" sends both false and
        // indeterminate to the plain colours. Testing has_value() instead would wrongly expect the
        // accent for false.
        EXPECT_EQ(p.Flaeche(), p.Farbe(an == true ? F::Akzent() : F::Flaeche()));
        EXPECT_EQ(Farbton(p.Teil<FluentRand>("PART_Rand").GetValue(FluentRand::RandProperty())),
                  p.Farbe(an == true ? F::AkzentRand() : F::Rand()));
        EXPECT_EQ(p.Text(), p.Farbe(an == true ? F::TextAufAkzent() : F::SchaltflaecheText()));
    }
}

// Covers the accent style at rest, with a background of its own, and disabled.
TEST(FluentKnoepfeTest, AkzentknopfZeigtSeinenHintergrundUndAusDieAusFarben) {
    {
        Probe p(knopf(V::Akzentstil()), Zustand::Ruhe);
        EXPECT_EQ(p.Flaeche(), p.Farbe(F::Akzent()));
        EXPECT_EQ(p.Text(), p.Farbe(F::TextAufAkzent()));
    }
    {
        // A local background wins over the style's accent.
        auto b = knopf(V::Akzentstil());
        b->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(Fluent::Pinsel(0xFF107C10)));
        Probe p(b, Zustand::Ruhe);
        // Compared with the literal that was set, since the point is that the accent from the
        // theme no longer shows.
        EXPECT_EQ(p.Flaeche(), test::argb(0xFF107C10));
    }
    // Disabled, the face and the text change to their own colours, but the edge keeps the accent
    // edge colour on its sides and at the bottom alike.
    Probe p(knopf(V::Akzentstil()), Zustand::Aus);
    EXPECT_EQ(p.Flaeche(), p.Farbe(F::AkzentAus()));
    EXPECT_EQ(p.Text(), p.Farbe(F::TextAufAkzentAus()));
    auto& rand = p.Teil<FluentRand>("PART_Rand");
    EXPECT_EQ(Farbton(rand.GetValue(FluentRand::RandProperty())), p.Farbe(F::AkzentRand()));
    EXPECT_EQ(Farbton(rand.GetValue(FluentRand::UntenProperty())), p.Farbe(F::AkzentRand()));
}

TEST(FluentKnoepfeTest, FlaecheRaenderUndTextJeZustand) {
    struct Fall {
        Zustand Z;
        // The keys are held by reference, so they have to outlive the table.
        const Pinselschluessel& Flaeche;
        const Pinselschluessel& Unten;
        const Pinselschluessel& Text;
    };
    // Over: "Theme.RandUeber" has the colour of "Fluent.Rand", so the bottom keeps its own colour.
    // Pressed and disabled faces have no darker bottom edge. The theme has no "Theme.TextGedrueckt".
    for (const Fall& f : {Fall{Zustand::Ruhe, F::Flaeche(), F::RandUnten(), F::SchaltflaecheText()},
                          Fall{Zustand::Ueber, F::FlaecheUeber(), F::RandUnten(), F::SchaltflaecheText()},
                          Fall{Zustand::Gedrueckt, F::FlaecheGedrueckt(), F::Rand(), F::TextSekundaer()},
                          Fall{Zustand::Aus, F::FlaecheAus(), F::Rand(), F::TextAus()}}) {
        SCOPED_TRACE(Namen[static_cast<int>(f.Z)]);
        Probe p(knopf(), f.Z);
        EXPECT_EQ(p.Flaeche(), p.Farbe(f.Flaeche));
        EXPECT_EQ(Farbton(p.Teil<FluentRand>("PART_Rand").GetValue(FluentRand::UntenProperty())), p.Farbe(f.Unten));
        EXPECT_EQ(p.Text(), p.Farbe(f.Text));
    }
    // Guards the table above: if both edge colours were equal, the Unten column could not tell a
    // raised face from a pressed one.
    EXPECT_NE(test::farbe(*Fluent::Hell(), F::Rand()), test::farbe(*Fluent::Hell(), F::RandUnten()));

    // A theme that has a pressed text colour uses it; one whose "Theme.RandUeber" differs from
    // "Fluent.Rand" draws that colour at the bottom under the pointer too.
    auto eigen = test::Abgewandelt([](Theme& t) {
        // Both keys are changed in one theme, as each shows in a different state: the text colour
        // when pressed, the edge colour under the pointer.
        t.Ressourcen().Setze(F::TextGedrueckt(), Fluent::Pinsel(0xFF8A1538));
        t.Ressourcen().Setze(F::RandUeber(), Fluent::Pinsel(0xFF5E5E5E));
    });
    Probe gedrueckt(knopf(), Zustand::Gedrueckt, eigen);
    // Under the plain light theme the same state gives TextSekundaer, so this literal can only
    // come from the added key.
    EXPECT_EQ(gedrueckt.Text(), test::argb(0xFF8A1538));
    Probe ueber(knopf(), Zustand::Ueber, eigen);
    EXPECT_EQ(Farbton(ueber.Teil<FluentRand>("PART_Rand").GetValue(FluentRand::UntenProperty())), test::argb(0xFF5E5E5E));
}

TEST(FluentKnoepfeTest, TextknopfHatNurUnterDemZeigerEinenAkzentgrund) {
    struct Fall {
        Zustand Z;
        int Alpha;  // -1: no background
    };
    // The alpha is out of 255: 20 is about 8 percent under the pointer, 31 about 12 percent when
    // pressed.
    for (const Fall& f : {Fall{Zustand::Ruhe, -1}, Fall{Zustand::Ueber, 20}, Fall{Zustand::Gedrueckt, 31},
                          Fall{Zustand::Aus, -1}}) {
        SCOPED_TRACE(Namen[static_cast<int>(f.Z)]);
        auto b = knopf();
        // Set locally on the button, the template takes the place of the one from the theme.
        b->SetValue(Control::TemplateProperty(), V::Vorlage(V::Zeile::Textknopf));
        Probe p(b, f.Z);
        const auto grund = p.Teil<Border>("PART_Flaeche").GetValue(Border::BackgroundProperty());
        // At rest and disabled there is no brush at all, not a transparent one, so the pointer
        // itself is compared and no colour is read from it.
        if (f.Alpha < 0) {
            EXPECT_EQ(grund, nullptr);
        } else {
            // The expected tint is the theme's accent with its alpha replaced. Red, green and blue
            // have to stay those of the accent.
            Color akzent = p.Farbe(F::Akzent());
            akzent.A = static_cast<std::uint8_t>(f.Alpha);
            EXPECT_EQ(Farbton(grund), akzent);
        }
        EXPECT_EQ(p.Text(), p.Farbe(f.Z == Zustand::Aus ? F::TextAus() : F::Akzent()));
    }
}

// Runs each state twice, with and without a foreground set on the control. The local colour has to
// hold in all four, even disabled.
TEST(FluentKnoepfeTest, VerweisfarbeJeZustandUndEigeneFarbeImmer) {
    struct Fall {
        Zustand Z;
        const Pinselschluessel& Farbe;
    };
    const Color eigen = test::argb(0xFF8E562E);
    for (const Fall& f : {Fall{Zustand::Ruhe, F::Verweis()}, Fall{Zustand::Ueber, F::VerweisUeber()},
                          Fall{Zustand::Gedrueckt, F::VerweisGedrueckt()}, Fall{Zustand::Aus, F::TextAus()}}) {
        SCOPED_TRACE(Namen[static_cast<int>(f.Z)]);
        for (const bool lokal : {false, true}) {
            auto v = std::make_shared<HyperlinkButton>();
            v->SetzeContent("Mehr erfahren");
            if (lokal) v->SetValue(Control::ForegroundProperty(), Fluent::Pinsel(0xFF8E562E));
            Probe p(v, f.Z);
            const Color soll = lokal ? eigen : p.Farbe(f.Farbe);
            EXPECT_EQ(p.Text(), soll);
            // The underline is a border filled with a brush, so it has to be checked apart from
            // the text to show that both share one colour.
            EXPECT_EQ(Farbton(p.Teil<Border>("PART_Linie").GetValue(Border::BackgroundProperty())), soll);
        }
    }
}

TEST(FluentKnoepfeTest, VerweislinieNurMitDemSchalterUndUnterDemText) {
    for (const bool linie : {false, true}) {
        auto theme = test::Abgewandelt([linie](Theme& t) { t.Ressourcen().Setze(ThemeMasse::VerweisKnopfUnterstrichen(), linie); });
        auto v = std::make_shared<HyperlinkButton>();
        v->SetzeContent("Mehr erfahren");
        Probe p(v, Zustand::Ruhe, theme);
        auto& l = p.Teil<Border>("PART_Linie");
        EXPECT_EQ(l.GetValue(Visual::VisibilityProperty()), linie ? Visibility::Visible : Visibility::Collapsed);
        // Left, right and bottom of the line's margin come from the button's padding, while the
        // top stays 0.
        EXPECT_EQ(l.GetValue(FrameworkElement::MarginProperty()), (Thickness{4, 0, 4, 3}));
        // Four different numbers reveal swapped sides: padding 6, 1, 7, 2 becomes margin 6, 0, 7,
        // 2, with the top 1 dropped. The control is already shown, so this also proves that the
        // margin follows a later change.
        v->SetValue(Control::PaddingProperty(), Thickness{6, 1, 7, 2});
        EXPECT_EQ(l.GetValue(FrameworkElement::MarginProperty()), (Thickness{6, 0, 7, 2}));
    }
}

TEST(FluentKnoepfeTest, TeilknopfHaelftenUndTrenner) {
    struct Fall {
        const char* Name;
        // Empty means that the theme is left unchanged, which is a different case from a gap of 0.
        std::optional<double> Abstand;
        double Radius;
        CornerRadius Links, Rechts;
        double Trenner;
        bool Pinsel;
    };
    for (const Fall& f : {Fall{"ohne Abstand", std::nullopt, 4, {4, 0, 0, 4}, {0, 4, 4, 0}, 1, true},
                          Fall{"Abstand 0", 0, 8, {8, 0, 0, 8}, {0, 8, 8, 0}, 1, true},
                          Fall{"Abstand 2", 2, 8, {8, 4, 4, 8}, {4, 8, 8, 4}, 2, false},
                          Fall{"Abstand 2, kleiner Radius", 2, 3, {3, 3, 3, 3}, {3, 3, 3, 3}, 2, false}}) {
        SCOPED_TRACE(f.Name);
        auto theme = f.Abstand ? test::Abgewandelt([&](Theme& t) {
            t.Ressourcen().Setze(ThemeMasse::KlappknopfTrennerAbstand(), *f.Abstand);
        })
                               : Fluent::Hell();
        auto s = std::make_shared<SplitButton>();
        s->SetzeContent("Senden");
        s->SetValue(Control::CornerRadiusProperty(), CornerRadius{f.Radius, f.Radius, f.Radius, f.Radius});
        Probe p(s, Zustand::Ruhe, theme);
        auto& links = p.Teil<Button>("PART_PrimaryButton");
        auto& rechts = p.Teil<Button>("PART_SecondaryButton");
        EXPECT_EQ(links.GetValue(Control::CornerRadiusProperty()), f.Links);
        EXPECT_EQ(rechts.GetValue(Control::CornerRadiusProperty()), f.Rechts);
        // The right half keeps its width of 36 in every case, whatever the gap.
        EXPECT_EQ(rechts.RenderSize().Width, 36);
        // Left edge of the right half minus right edge of the left half, both in root coordinates,
        // gives the space that the divider really takes up.
        const auto zwischen = rechts.LokalZuWurzel().Transform(0, 0).X - links.LokalZuWurzel().Transform(0, 0).X -
                              links.RenderSize().Width;
        EXPECT_EQ(zwischen, f.Trenner);
        // The divider is the grid's second child.
        auto* trenner = dynamic_cast<Border*>(links.VisualParent()->GetVisualChild(1));
        ASSERT_NE(trenner, nullptr);
        const auto pinsel = trenner->GetValue(Border::BackgroundProperty());
        if (f.Pinsel) EXPECT_EQ(Farbton(pinsel), p.Farbe(F::KlappknopfTrenner()));
        else EXPECT_EQ(pinsel, nullptr);
        // The content set on the split button has to arrive in its primary half as text. The
        // pointer is checked first because the next line dereferences it.
        ASSERT_NE(links.Content().AlsText(), nullptr);
        EXPECT_EQ(*links.Content().AlsText(), "Senden");
    }
}

TEST(FluentKnoepfeTest, EingeschalteterTeilknopfZeigtSeineAnFarben) {
    auto s = std::make_shared<ToggleSplitButton>();
    s->SetzeContent("Fett");
    Probe p(s, Zustand::Ruhe);
    // One control goes off, on and off again, so the last round shows that the checked colours are
    // taken back.
    for (const bool an : {false, true, false}) {
        s->SetzeIsChecked(an);
        for (const char* teil : {"PART_PrimaryButton", "PART_SecondaryButton"}) {
            auto& b = p.Teil<Button>(teil);
            // Each half is a Button of its own, so the colours are read from its properties and
            // not from the parts inside its template.
            EXPECT_EQ(Farbton(b.GetValue(Control::BackgroundProperty())), p.Farbe(an ? F::UmschaltknopfAn() : F::Flaeche()));
            EXPECT_EQ(Farbton(b.GetValue(Control::ForegroundProperty())),
                      p.Farbe(an ? F::TextAufAkzent() : F::SchaltflaecheText()));
        }
    }
}

}  // namespace
}  // namespace orvane::ui
