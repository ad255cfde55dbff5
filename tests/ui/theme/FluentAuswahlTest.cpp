// The selection looks: the box and mark of check boxes and radio buttons, the chip's colours and
// the segments' corners, each in a gallery window under real input.

#include <gtest/gtest.h>

#include <optional>

#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Border.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Chip.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/SegmentedControl.h"
#include "ui/controls/SegmentedControlItem.h"
#include "ui/theme/FluentGlyphe.h"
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

Color farbe(const Pinselschluessel& k) { return test::farbe(*Fluent::Hell(), k); }

// The brush's colour, or none for no brush.
std::optional<Color> farbeOderNichts(const std::shared_ptr<Brush>& p) {
    if (!p) return std::nullopt;
    return Farbton(p);
}

TEST(FluentAuswahlTest, KaestchenUndZeichenDesKontrollkaestchens) {
    struct Fall {
        const char* Name;
        std::optional<bool> An;
        Zustand Z;
        GlyphenForm Form;
        const Pinselschluessel* Fuellung;  // null: no fill
        const Pinselschluessel* Rand;      // null: no edge
        const Pinselschluessel& Zeichen;
    };
    for (const Fall& f : {
             Fall{"unbestimmt", std::nullopt, Zustand::Ruhe, GlyphenForm::Strich, &F::Akzent(), nullptr, F::TextAufAkzent()},
             Fall{"aus", false, Zustand::Ruhe, GlyphenForm::Keine, &F::AltFlaeche(), &F::RandStark(), F::TextAufAkzent()},
             Fall{"aus, Zeiger", false, Zustand::Ueber, GlyphenForm::Keine, &F::AltUeber(), &F::RandStark(), F::TextAufAkzent()},
             Fall{"aus, gesperrt", false, Zustand::Aus, GlyphenForm::Keine, nullptr, &F::RandStarkAus(), F::TextAufAkzentAus()},
             Fall{"an", true, Zustand::Ruhe, GlyphenForm::Haken, &F::Akzent(), nullptr, F::TextAufAkzent()},
             Fall{"an, gedrueckt", true, Zustand::Gedrueckt, GlyphenForm::Haken, &F::AkzentGedrueckt(), nullptr, F::TextAufAkzent()},
             Fall{"an, gesperrt", true, Zustand::Aus, GlyphenForm::Haken, &F::AkzentAus(), nullptr, F::TextAufAkzentAus()},
         }) {
        SCOPED_TRACE(f.Name);
        auto k = std::make_shared<CheckBox>();
        k->SetzeContent("Merken");
        k->SetValue(ToggleButton::IsThreeStateProperty(), true);
        k->SetzeIsChecked(f.An);
        Galerie g(k, Fluent::Hell(), 200, 60);
        Zustaende(g).Setze(*k, f.Z);
        auto box = k->GetTemplateChild<Border>("PART_Kaestchen", true);
        EXPECT_EQ(farbeOderNichts(box->GetValue(Border::BackgroundProperty())),
                  f.Fuellung ? std::optional<Color>(farbe(*f.Fuellung)) : std::nullopt);
        EXPECT_EQ(farbeOderNichts(box->GetValue(Border::BorderBrushProperty())),
                  f.Rand ? std::optional<Color>(farbe(*f.Rand)) : std::nullopt);
        auto* glyphe = dynamic_cast<FluentGlyphe*>(box->VisualParent()->GetVisualChild(1));
        ASSERT_NE(glyphe, nullptr);
        EXPECT_EQ(glyphe->GetValue(FluentGlyphe::FormProperty()), f.Form);
        EXPECT_EQ(Farbton(glyphe->GetValue(FluentGlyphe::FuellungProperty())), farbe(f.Zeichen));
        EXPECT_EQ(box->RenderSize().Width, 20);
    }
}

TEST(FluentAuswahlTest, OptionspunktJeZustand) {
    struct Fall {
        const char* Name;
        std::optional<double> Punkt;  // none: the theme's 12
        bool An;
        Zustand Z;
        double Groesse;
    };
    for (const Fall& f : {Fall{"Ruhe", std::nullopt, true, Zustand::Ruhe, 12},
                          Fall{"Zeiger", std::nullopt, true, Zustand::Ueber, 14},
                          Fall{"gedrueckt", std::nullopt, true, Zustand::Gedrueckt, 10},
                          Fall{"Punkt 1 gedrueckt", 1, true, Zustand::Gedrueckt, 0},
                          Fall{"aus", std::nullopt, false, Zustand::Ruhe, 12}}) {
        SCOPED_TRACE(f.Name);
        auto theme = f.Punkt ? test::Abgewandelt([&](Theme& t) { t.Ressourcen().Setze(ThemeMasse::Punkt(), *f.Punkt); })
                             : Fluent::Hell();
        auto r = std::make_shared<RadioButton>();
        r->SetzeContent("Täglich");
        r->SetzeIsChecked(f.An);
        Galerie g(r, theme, 200, 60);
        Zustaende(g).Setze(*r, f.Z);
        auto box = r->GetTemplateChild<Border>("PART_Kaestchen", true);
        auto* punkt = dynamic_cast<Border*>(box->VisualParent()->GetVisualChild(1));
        ASSERT_NE(punkt, nullptr);
        EXPECT_EQ(punkt->GetValue(FrameworkElement::WidthProperty()), f.Groesse);
        EXPECT_EQ(punkt->GetValue(Border::CornerRadiusProperty()).TopLeft, f.Groesse / 2);
        // Collapsed, not hidden, while unchecked; a checked box has no edge.
        EXPECT_EQ(punkt->GetValue(Visual::VisibilityProperty()), f.An ? Visibility::Visible : Visibility::Collapsed);
        EXPECT_EQ(box->GetValue(Border::BorderBrushProperty()) == nullptr, f.An);
        EXPECT_EQ(box->GetValue(Border::CornerRadiusProperty()), (CornerRadius{10, 10, 10, 10})) << "round";
    }
}

TEST(FluentAuswahlTest, ChipZeigtSeineWahlfarbenNurAnkreuzbarUndAngekreuzt) {
    struct Fall {
        bool Ankreuzbar, An;
        bool Gewaehlt;
    };
    for (const Fall& f : {Fall{true, true, true}, Fall{true, false, false}, Fall{false, true, false}}) {
        SCOPED_TRACE(std::to_string(f.Ankreuzbar) + std::to_string(f.An));
        auto c = std::make_shared<Chip>();
        c->SetzeContent("Rot");
        c->SetValue(Chip::IsCheckableProperty(), f.Ankreuzbar);
        c->SetzeIsChecked(f.An);
        Galerie g(c, Fluent::Hell(), 200, 60);
        EXPECT_EQ(FluentVorlagen::Gewaehlt(*c), f.Gewaehlt);
        auto* rahmen = dynamic_cast<Border*>(c->Vorlagenwurzel()->GetVisualChild(0));
        ASSERT_NE(rahmen, nullptr);
        EXPECT_EQ(Farbton(rahmen->GetValue(Border::BackgroundProperty())),
                  farbe(f.Gewaehlt ? F::ChipFlaecheGewaehlt() : F::ChipFlaeche()));
        EXPECT_EQ(Farbton(rahmen->GetValue(Border::BorderBrushProperty())),
                  farbe(f.Gewaehlt ? F::ChipRandGewaehlt() : F::ChipRand()));
        EXPECT_EQ(Farbton(rahmen->GetValue(Control::ForegroundProperty())),
                  farbe(f.Gewaehlt ? F::ChipTextGewaehlt() : F::ChipText()));
        Zustaende(g).Setze(*c, Zustand::Aus);
        EXPECT_EQ(Farbton(rahmen->GetValue(Control::ForegroundProperty())), farbe(F::TextAus()));
    }
}

TEST(FluentAuswahlTest, SegmenteckenUndTrennerNachLage) {
    for (const bool schieber : {false, true}) {
        SCOPED_TRACE(schieber ? "Schieber" : "Trenner");
        auto theme = test::Abgewandelt([schieber](Theme& t) { t.Ressourcen().Setze(ThemeMasse::SegmentSchieber(), schieber); });
        auto s = std::make_shared<SegmentedControl>();
        for (const char* t : {"Tag", "Woche", "Monat"}) s->Items().Add(t);
        s->SetValue(Control::CornerRadiusProperty(), CornerRadius{8, 8, 8, 8});
        Galerie g(s, theme, 300, 60);
        std::vector<CornerRadius> ecken;
        std::vector<double> trenner;
        for (int i = 0; i < 3; ++i) {
            auto* item = dynamic_cast<SegmentedControlItem*>(s->Generator().ContainerFromIndex(i));
            ASSERT_NE(item, nullptr);
            auto* rahmen = dynamic_cast<Border*>(item->Vorlagenwurzel()->GetVisualChild(0));
            ASSERT_NE(rahmen, nullptr);
            ecken.push_back(rahmen->GetValue(Border::CornerRadiusProperty()));
            trenner.push_back(rahmen->GetValue(Border::BorderThicknessProperty()).Left);
        }
        if (schieber) {
            EXPECT_EQ(ecken, (std::vector<CornerRadius>(3, CornerRadius{5, 5, 5, 5})));
            EXPECT_EQ(trenner, (std::vector<double>{0, 0, 0}));
        } else {
            EXPECT_EQ(ecken, (std::vector<CornerRadius>{{7, 0, 0, 7}, {}, {0, 7, 7, 0}}));
            EXPECT_EQ(trenner, (std::vector<double>{0, 1, 1}));
        }
        auto* leiste = dynamic_cast<Border*>(s->Vorlagenwurzel());
        ASSERT_NE(leiste, nullptr);
        EXPECT_EQ(leiste->GetValue(Border::PaddingProperty()).Left, schieber ? 2 : 0);
    }
    // Outside any segment bar.
    auto allein = std::make_shared<SegmentedControlItem>();
    allein->SetzeContent("Allein");
    Galerie g(allein, Fluent::Hell(), 200, 60);
    EXPECT_EQ(FluentVorlagen::SegmentEcken(*allein), CornerRadius{});
}

TEST(FluentAuswahlTest, SegmentfuellungFolgtAuswahlUndDruck) {
    auto s = std::make_shared<SegmentedControl>();
    for (const char* t : {"Tag", "Woche"}) s->Items().Add(t);
    Galerie g(s, Fluent::Hell(), 300, 60);
    auto* erstes = dynamic_cast<SegmentedControlItem*>(s->Generator().ContainerFromIndex(0));
    auto* zweites = dynamic_cast<SegmentedControlItem*>(s->Generator().ContainerFromIndex(1));
    ASSERT_NE(zweites, nullptr);
    auto fuellung = [](SegmentedControlItem* i) {
        return farbeOderNichts(dynamic_cast<Border*>(i->Vorlagenwurzel()->GetVisualChild(0))->GetValue(Border::BackgroundProperty()));
    };
    EXPECT_EQ(fuellung(zweites), farbe(F::SegmentFlaeche()));
    Zustaende z(g);
    z.Setze(*zweites, Zustand::Ueber);
    EXPECT_EQ(fuellung(zweites), farbe(F::FlaecheUeber()));
    s->SetValue(Selector::SelectedIndexProperty(), 0);
    g.Zeichne();
    EXPECT_EQ(fuellung(erstes), farbe(F::SegmentFlaecheGewaehlt()));
    EXPECT_EQ(Farbton(dynamic_cast<Border*>(erstes->Vorlagenwurzel()->GetVisualChild(0))->GetValue(Control::ForegroundProperty())),
              farbe(F::SegmentTextGewaehlt()));
}

}  // namespace
}  // namespace orvane::ui
