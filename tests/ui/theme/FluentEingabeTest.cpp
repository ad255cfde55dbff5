// The Fluent input looks: which colour, size, radius, alignment and visibility each template element
// takes in which state, read from controls in a shown window.
#include "ui/theme/FluentEingabe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/ui/theme/Eingabebuehne.h"
#include "tests/ui/theme/Themehilfen.h"
#include "ui/controls/Border.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/NumericUpDown.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/RepeatButton.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/Thumb.h"
#include "ui/controls/TickBar.h"
#include "ui/controls/ToggleSwitch.h"
#include "ui/controls/Track.h"
#include "ui/controls/Validation.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/elemente/Grid.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentRand.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using test::Eingabebuehne;
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Resources put on the control itself, so that they win over the theme's.
void Ressourcen(FrameworkElement& e, const std::function<void(ResourceDictionary&)>& setze) {
    auto d = std::make_shared<ResourceDictionary>();
    setze(*d);
    e.SetzeResources(d);
}

Color farbe(const std::shared_ptr<Brush>& p) {
    auto* s = dynamic_cast<const SolidColorBrush*>(p.get());
    EXPECT_NE(s, nullptr);
    return s != nullptr ? s->Color : Color{};
}
Color palette(const Pinselschluessel& k, bool dunkel = false) { return test::farbe(*Eingabebuehne::Thema(dunkel), k); }

// A text box in a window; the ring is the template's second layer.
struct Feldbuehne {
    std::shared_ptr<TextBox> Box = std::make_shared<TextBox>();
    std::unique_ptr<Eingabebuehne> B;
    explicit Feldbuehne(const std::function<void(TextBox&)>& vorher = nullptr) {
        if (vorher) vorher(*Box);
        B = std::make_unique<Eingabebuehne>(Box);
    }
    FluentRand& Ring() { return dynamic_cast<FluentRand&>(*Box->Vorlagenwurzel()->GetVisualChild(1)); }
    Border& Flaeche() { return dynamic_cast<Border&>(*Box->Vorlagenwurzel()->GetVisualChild(0)); }
    std::shared_ptr<Border> Linie() { return Box->GetTemplateChild<Border>("PART_Fokuslinie", true); }
    std::shared_ptr<TextBlock> Platzhalter() { return Box->GetTemplateChild<TextBlock>("PART_Platzhalter", true); }
    void Fokus() {
        ASSERT_TRUE(Box->Focus());
        B->Ruhe();
    }
};

TEST(FluentEingabeTest, FeldrandUndFokuslinieNachFokusUndFehler) {
    struct Fall {
        bool Fokus, Fehler;
        Pinselschluessel Rand, Unten;
        bool Linie;
    };
    const Fall faelle[] = {
        {false, false, F::Rand(), F::RandStark(), false},
        // The Fluent theme stores no focus ring colour: the ring keeps its normal colours.
        {true, false, F::Rand(), F::RandStark(), true},
        {false, true, F::Kritisch(), F::Kritisch(), true},
        {true, true, F::Kritisch(), F::Kritisch(), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "Fokus " << f.Fokus << ", Fehler " << f.Fehler);
        Feldbuehne b([&](TextBox& box) {
            if (f.Fehler) Validation::SetzeFehler(box, std::make_shared<int>(1));
        });
        if (f.Fokus) b.Fokus();
        EXPECT_EQ(farbe(b.Ring().GetValue(FluentRand::RandProperty())), palette(f.Rand));
        EXPECT_EQ(farbe(b.Ring().GetValue(FluentRand::UntenProperty())), palette(f.Unten));
        EXPECT_EQ(b.Linie()->Visibility(), f.Linie ? Visibility::Visible : Visibility::Hidden);
        EXPECT_EQ(farbe(b.Linie()->GetValue(Border::BackgroundProperty())),
                  palette(f.Fehler ? F::Kritisch() : F::Akzent()));
        EXPECT_EQ(b.Linie()->Height(), 2);
        EXPECT_EQ(farbe(b.Flaeche().GetValue(Border::BackgroundProperty())),
                  palette(f.Fokus ? F::EingabeAktiv() : F::Flaeche()));
    }
}

TEST(FluentEingabeTest, FokusringAusDemThemeUndEinGespeichertesNichtsGiltAlsFehlend) {
    std::shared_ptr<Brush> gespeichert = Fluent::Pinsel(0xFF123456);
    ASSERT_TRUE(Eingabebuehne::Thema(false)->Ressourcen().TryGet(F::FeldRandFokus(), gespeichert));
    EXPECT_EQ(gespeichert, nullptr) << "the light theme holds the key with no brush";

    auto ring = Fluent::Pinsel(0xFF0078D4);
    Feldbuehne mitRing([&](TextBox& box) { Ressourcen(box, [&](ResourceDictionary& d) { d.Setze(F::FeldRandFokus(), ring); }); });
    mitRing.Fokus();
    EXPECT_EQ(mitRing.Ring().GetValue(FluentRand::RandProperty()), ring);
    EXPECT_EQ(mitRing.Ring().GetValue(FluentRand::UntenProperty()), ring);

    // A null under the key must not hand the ring a null brush: a focused field keeps a border.
    Feldbuehne ohne([&](TextBox& box) {
        Ressourcen(box, [&](ResourceDictionary& d) { d.Setze(F::FeldRandFokus(), std::shared_ptr<Brush>()); });
    });
    ohne.Fokus();
    ASSERT_NE(ohne.Ring().GetValue(FluentRand::RandProperty()), nullptr);
    EXPECT_EQ(farbe(ohne.Ring().GetValue(FluentRand::RandProperty())), palette(F::Rand()));
    EXPECT_EQ(farbe(ohne.Ring().GetValue(FluentRand::UntenProperty())), palette(F::RandStark()));
}

TEST(FluentEingabeTest, DieFokuslinieFolgtIhrerDicke) {
    struct Fall {
        double Dicke;
        bool Fokus;
        double Hoehe;
        bool Sichtbar;
    };
    for (const Fall& f : {Fall{0, true, 0, false}, Fall{3, false, 3, false}, Fall{3, true, 3, true},
                          Fall{-1, true, 2, false}, Fall{5000, true, 1000, true}}) {
        SCOPED_TRACE(testing::Message() << "Dicke " << f.Dicke << ", Fokus " << f.Fokus);
        Feldbuehne b([&](TextBox& box) { Ressourcen(box, [&](ResourceDictionary& d) { d.Setze(M::FokuslinieDicke(), f.Dicke); }); });
        if (f.Fokus) b.Fokus();
        EXPECT_EQ(b.Linie()->Height(), f.Hoehe);
        EXPECT_EQ(b.Linie()->Visibility(), f.Sichtbar ? Visibility::Visible : Visibility::Hidden);
    }
}

TEST(FluentEingabeTest, FokuslinieHatNurUntenDieEckenDesFelds) {
    Feldbuehne b([](TextBox& box) { box.SetValue(Control::CornerRadiusProperty(), CornerRadius{1, 2, 3, 4}); });
    EXPECT_EQ(b.Linie()->GetValue(Border::CornerRadiusProperty()), (CornerRadius{0, 0, 3, 4}));
    EXPECT_EQ(b.Ring().GetValue(FluentRand::CornerRadiusProperty()), (CornerRadius{1, 2, 3, 4}));
}

TEST(FluentEingabeTest, MehrzeiligeFelderRichtenPlatzhalterObenAus) {
    struct Fall {
        bool Zeilen;
        TextWrapping Umbruch;
        VerticalAlignment Platzhalter, Inhalt;
    };
    for (const Fall& f : {Fall{false, TextWrapping::NoWrap, VerticalAlignment::Center, VerticalAlignment::Center},
                          Fall{true, TextWrapping::NoWrap, VerticalAlignment::Top, VerticalAlignment::Stretch},
                          Fall{false, TextWrapping::Wrap, VerticalAlignment::Top, VerticalAlignment::Stretch}}) {
        Feldbuehne b([&](TextBox& box) { box.SetValue(TextBoxBase::PlaceholderTextProperty(), std::optional<std::string>("Name")); });
        b.Box->SetValue(TextBoxBase::AcceptsReturnProperty(), f.Zeilen);
        b.Box->SetValue(TextBoxBase::TextWrappingProperty(), f.Umbruch);
        EXPECT_EQ(b.Platzhalter()->VerticalAlignment(), f.Platzhalter) << f.Zeilen << static_cast<int>(f.Umbruch);
        EXPECT_EQ(b.Box->GetTemplateChild<ScrollViewer>("PART_ContentHost", true)->VerticalAlignment(), f.Inhalt);
    }
}

TEST(FluentEingabeTest, PlatzhalterSichtbarVerborgenOderWeg) {
    Feldbuehne b([](TextBox& box) { box.SetValue(TextBoxBase::PlaceholderTextProperty(), std::optional<std::string>("Name")); });
    auto p = b.Platzhalter();
    EXPECT_EQ(p->Visibility(), Visibility::Visible);
    EXPECT_EQ(p->GetValue(TextBlock::TextProperty()), "Name");
    EXPECT_EQ(farbe(p->GetValue(TextBlock::ForegroundProperty())), palette(F::PlatzhalterText()));
    EXPECT_FALSE(p->IsHitTestVisible());
    b.Box->SetzeText("x");
    EXPECT_EQ(p->Visibility(), Visibility::Hidden) << "keeps its room while text stands there";
    b.Box->SetValue(TextBoxBase::PlaceholderTextProperty(), std::optional<std::string>());
    EXPECT_EQ(p->Visibility(), Visibility::Collapsed);
    EXPECT_EQ(p->GetValue(TextBlock::TextProperty()), "");
}

TEST(FluentEingabeTest, DerStilGibtDemTextfeldSeineWerte) {
    Feldbuehne b;
    EXPECT_EQ(b.Box->GetValue(FrameworkElement::MinHeightProperty()), 32);
    EXPECT_EQ(b.Box->GetValue(Control::CornerRadiusProperty()), (CornerRadius{4, 4, 4, 4}));
    EXPECT_EQ(b.Box->GetValue(Control::BorderThicknessProperty()), (Thickness{1, 1, 1, 1}));
    EXPECT_EQ(b.Box->GetValue(Control::PaddingProperty()), (Thickness{10, 5, 6, 6}));
    EXPECT_EQ(b.Platzhalter()->Margin(), (Thickness{10, 5, 6, 6}));
    EXPECT_EQ(b.Box->Vorlagenwurzel()->VisualChildrenCount(), 5);
}

TEST(FluentEingabeTest, AnderesControlAlsTextfeldIstEinCastFehler) {
    auto regler = std::make_shared<Slider>();
    VorlagenKontext k(*regler);
    EXPECT_THROW(FluentEingabe::Feld(k), std::bad_cast);
}

// --- toggle switch -------------------------------------------------------------------------

TEST(FluentEingabeTest, KnopfSitztBeiVierAusUndVierundzwanzigAn) {
    struct Fall {
        double Breite, Hoehe, Knopf, Aus, An;
    };
    for (const Fall& f : {Fall{40, 20, 12, 4, 24}, Fall{NaN, -5, 12, 4, 24}, Fall{60, 10, 16, 0, 44}, Fall{10, 20, 12, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << f.Breite << " x " << f.Hoehe << ", Knopf " << f.Knopf);
        auto s = std::make_shared<ToggleSwitch>();
        Ressourcen(*s, [&](ResourceDictionary& d) {
            d.Setze(M::KippBreite(), f.Breite);
            d.Setze(M::KippHoehe(), f.Hoehe);
            d.Setze(M::KippKnopf(), f.Knopf);
        });
        Eingabebuehne b(s);
        auto knopf = s->GetTemplateChild<Border>("PART_Knopf", true);
        EXPECT_EQ(knopf->Margin(), (Thickness{f.Aus, 0, 0, 0}));
        s->SetzeIsChecked(true);
        b.Ruhe();
        EXPECT_EQ(knopf->Margin(), (Thickness{f.An, 0, 0, 0}));
    }
}

TEST(FluentEingabeTest, KnopfGleitetAuslaufendInHundertSiebenundsechzigMillisekunden) {
    auto s = std::make_shared<ToggleSwitch>();
    Eingabebuehne b(s);
    auto knopf = s->GetTemplateChild<Border>("PART_Knopf", true);
    s->SetzeIsChecked(true);
    b.G().Zeichne(1);  // the first frame starts the slide
    b.G().Zeichne(83);
    const double mitte = knopf->Margin().Left;
    EXPECT_GT(mitte, 4 + 20 * 0.75) << "1 − (1 − t)³ is past three quarters at the middle";
    EXPECT_LT(mitte, 24);
    b.G().Zeichne(84);
    EXPECT_EQ(knopf->Margin().Left, 24);
}

TEST(FluentEingabeTest, SchalterfarbenUndBeschriftung) {
    struct Fall {
        bool An, Aktiv, Zeiger;
        Pinselschluessel Pille, Knopf;
    };
    const Fall faelle[] = {
        {false, true, false, F::AltFlaeche(), F::TextSekundaer()}, {false, true, true, F::AltUeber(), F::TextSekundaer()},
        {false, false, false, F::FlaecheAus(), F::TextAus()},      {true, true, false, F::Akzent(), F::TextAufAkzent()},
        {true, true, true, F::AkzentUeber(), F::TextAufAkzent()},  {true, false, false, F::AkzentAus(), F::TextAufAkzentAus()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "an " << f.An << ", aktiv " << f.Aktiv << ", Zeiger " << f.Zeiger);
        auto s = std::make_shared<ToggleSwitch>();
        s->SetzeIsChecked(f.An);
        s->SetzeContent(Inhalt("Inhalt"));
        s->SetValue(ToggleSwitch::OnContentProperty(), Inhalt("An"));
        s->SetValue(UIElement::IsEnabledProperty(), f.Aktiv);
        Eingabebuehne b(s);
        auto pille = s->GetTemplateChild<Border>("PART_Pille", true);
        if (f.Zeiger) b.Zeige(*pille);
        EXPECT_EQ(farbe(pille->GetValue(Border::BackgroundProperty())), palette(f.Pille));
        EXPECT_EQ(farbe(s->GetTemplateChild<Border>("PART_Knopf", true)->GetValue(Border::BackgroundProperty())), palette(f.Knopf));
        auto rand = pille->GetValue(Border::BorderBrushProperty());
        if (f.An) EXPECT_EQ(rand, nullptr);
        else EXPECT_EQ(farbe(rand), palette(f.Aktiv ? F::RandStark() : F::RandStarkAus()));
        auto inhalt = s->GetTemplateChild<ContentPresenter>("PART_Inhalt", true);
        EXPECT_EQ(inhalt->GetValue(ContentPresenter::ContentProperty()), Inhalt(f.An ? "An" : "Inhalt"));
        EXPECT_EQ(farbe(inhalt->GetValue(TextElement::ForegroundProperty())), palette(f.Aktiv ? F::TextPrimaer() : F::TextAus()));
    }
}

// --- slider and thumb ----------------------------------------------------------------------

struct Reglerbuehne {
    std::shared_ptr<Slider> Regler = std::make_shared<Slider>();
    std::unique_ptr<Eingabebuehne> B;
    explicit Reglerbuehne(const std::function<void(Slider&)>& vorher = nullptr) {
        Regler->SetValue(FrameworkElement::WidthProperty(), 200.0);
        Regler->SetzeValue(5);
        if (vorher) vorher(*Regler);
        B = std::make_unique<Eingabebuehne>(Regler);
    }
    Thumb& Griff() { return dynamic_cast<Thumb&>(*Regler->Spur()->Element(Track::Platz::Griff)); }
    Border& Punkt() { return dynamic_cast<Border&>(*Griff().Vorlagenwurzel()->GetVisualChild(1)); }
    Control& Teil(Track::Platz p) { return dynamic_cast<Control&>(*Regler->Spur()->Element(p)); }
};

TEST(FluentEingabeTest, PunktDesGriffsNachZeigerUndZiehen) {
    struct Fall {
        double Punkt, Ruhe, Ueber, Gezogen;
    };
    for (const Fall& f : {Fall{12, 12, 14, 10}, Fall{1, 1, 3, 0}, Fall{0, 0, 0, 0}, Fall{NaN, 12, 14, 10}}) {
        SCOPED_TRACE(testing::Message() << "ReglerPunkt " << f.Punkt);
        Reglerbuehne r([&](Slider& s) { Ressourcen(s, [&](ResourceDictionary& d) { d.Setze(M::ReglerPunkt(), f.Punkt); }); });
        EXPECT_EQ(r.Punkt().Width(), f.Ruhe);
        EXPECT_EQ(r.Punkt().GetValue(Border::CornerRadiusProperty()).TopLeft, f.Ruhe / 2);
        r.B->Zeige(r.Griff());
        EXPECT_EQ(r.Punkt().Height(), f.Ueber);
        r.B->Druecke(r.Griff());
        r.B->Ziehe(6, 0);
        ASSERT_TRUE(r.Griff().IsDragging());
        EXPECT_EQ(r.Punkt().Width(), f.Gezogen);
    }
}

TEST(FluentEingabeTest, ReglerbahnGriffUndTeilstriche) {
    for (bool aktiv : {true, false}) {
        SCOPED_TRACE(aktiv);
        Reglerbuehne r([&](Slider& s) {
            s.SetValue(Slider::TickPlacementProperty(), TickPlacement::Both);
            s.SetValue(UIElement::IsEnabledProperty(), aktiv);
        });
        EXPECT_EQ(farbe(r.Teil(Track::Platz::SeiteZurueck).GetValue(Control::BackgroundProperty())),
                  palette(aktiv ? F::Akzent() : F::AkzentAus()));
        EXPECT_EQ(farbe(r.Teil(Track::Platz::SeiteVor).GetValue(Control::BackgroundProperty())),
                  palette(aktiv ? F::RandStark() : F::RandStarkAus()));
        EXPECT_EQ(farbe(r.Punkt().GetValue(Border::BackgroundProperty())), palette(aktiv ? F::Akzent() : F::AkzentAus()));
        EXPECT_EQ(r.Griff().Width(), 20);
        auto& aussen = dynamic_cast<Border&>(*r.Griff().Vorlagenwurzel()->GetVisualChild(0));
        EXPECT_EQ(aussen.GetValue(Border::CornerRadiusProperty()), (CornerRadius{10, 10, 10, 10}));
        EXPECT_EQ(farbe(aussen.GetValue(Border::BackgroundProperty())), palette(F::KnopfFlaeche()));
        EXPECT_EQ(farbe(aussen.GetValue(Border::BorderBrushProperty())), palette(F::Rand()));
        // Tick bars and track lie under the focus frame.
        auto* rahmen = r.Regler->Vorlagenwurzel();
        ASSERT_EQ(rahmen->VisualChildrenCount(), 2);
        EXPECT_EQ(r.Regler->GetTemplateChild<Border>("PART_Fokus").get(), rahmen->GetVisualChild(1));
        auto* wurzel = rahmen->GetVisualChild(0);
        ASSERT_EQ(wurzel->VisualChildrenCount(), 3);
        for (int i = 0; i < 2; ++i) {
            auto& striche = dynamic_cast<TickBar&>(*wurzel->GetVisualChild(i));
            EXPECT_EQ(farbe(striche.GetValue(TickBar::FillProperty())), palette(F::TextSekundaer()));
            EXPECT_EQ(striche.GetValue(TickBar::ReservedSpaceProperty()), 20);
        }
    }
}

// --- progress bar --------------------------------------------------------------------------

TEST(FluentEingabeTest, LinienRadius) {
    struct Fall {
        double Hoehe, Radius;
    };
    for (const Fall& f : {Fall{0, 0}, Fall{1, 0}, Fall{1.5, 0.75}, Fall{4, 2}})
        EXPECT_EQ(FluentEingabe::LinienRadius(f.Hoehe), (CornerRadius{f.Radius, f.Radius, f.Radius, f.Radius})) << f.Hoehe;
}

TEST(FluentEingabeTest, FortschrittsschieneUndAnzeiger) {
    for (double linie : {1.0, 4.0}) {
        auto p = std::make_shared<ProgressBar>();
        p->SetValue(FrameworkElement::WidthProperty(), 200.0);
        p->SetzeValue(50);
        Ressourcen(*p, [&](ResourceDictionary& d) { d.Setze(M::BalkenLinie(), linie); });
        Eingabebuehne b(p);
        auto spur = p->GetTemplateChild<Grid>("PART_Track", true);
        auto& schiene = dynamic_cast<Border&>(*spur->GetVisualChild(0));
        EXPECT_EQ(schiene.Height(), linie);
        EXPECT_EQ(schiene.GetValue(Border::CornerRadiusProperty()).TopLeft, linie > 1 ? 2 : 0) << "square ends at 1";
        EXPECT_EQ(farbe(schiene.GetValue(Border::BackgroundProperty())), palette(F::RandStark()));
        auto anzeiger = p->GetTemplateChild<Border>("PART_Indicator", true);
        EXPECT_EQ(anzeiger->Height(), 3);
        EXPECT_EQ(anzeiger->GetValue(Border::CornerRadiusProperty()).BottomLeft, 1.5);
        EXPECT_EQ(anzeiger->Width(), 100) << "the bar still sets its indicator's width";
        EXPECT_EQ(farbe(anzeiger->GetValue(Border::BackgroundProperty())), palette(F::Akzent()));
        EXPECT_EQ(spur->GetValue(FrameworkElement::MinHeightProperty()), 3);
        p->SetValue(UIElement::IsEnabledProperty(), false);
        EXPECT_EQ(farbe(anzeiger->GetValue(Border::BackgroundProperty())), palette(F::AkzentAus()));
    }
}

// --- number field --------------------------------------------------------------------------

TEST(FluentEingabeTest, ZahlenfeldReihtTextHochRunter) {
    struct Fall {
        double FeldHoehe, Breite;
    };
    for (const Fall& f : {Fall{32, 32}, Fall{40, 32}, Fall{24, 24}, Fall{2000, 32}}) {
        SCOPED_TRACE(f.FeldHoehe);
        auto z = std::make_shared<NumericUpDown>();
        z->SetValue(FrameworkElement::WidthProperty(), 200.0);
        Ressourcen(*z, [&](ResourceDictionary& d) { d.Setze(M::FeldHoehe(), f.FeldHoehe); });
        Eingabebuehne b(z);
        auto text = z->GetTemplateChild<TextBox>("PART_Text", true);
        auto hoch = z->GetTemplateChild<RepeatButton>("PART_Hoch", true);
        auto runter = z->GetTemplateChild<RepeatButton>("PART_Runter", true);
        EXPECT_LT(Eingabebuehne::Mitte(*text).X, Eingabebuehne::Mitte(*hoch).X);
        EXPECT_LT(Eingabebuehne::Mitte(*hoch).X, Eingabebuehne::Mitte(*runter).X);
        EXPECT_GE(text->Lage().Width, 32);
        for (auto& knopf : {hoch, runter}) {
            EXPECT_EQ(knopf->Width(), f.Breite);
            EXPECT_FALSE(knopf->Focusable());
            EXPECT_EQ(knopf->Margin(), (Thickness{4, 0, 0, 0}));
        }
        auto& glyphe = dynamic_cast<FluentGlyphe&>(*hoch->Content().Element());
        EXPECT_EQ(glyphe.GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilOben);
        EXPECT_EQ(dynamic_cast<FluentGlyphe&>(*runter->Content().Element()).GetValue(FluentGlyphe::FormProperty()),
                  GlyphenForm::PfeilUnten);
        EXPECT_EQ(farbe(glyphe.GetValue(FluentGlyphe::FuellungProperty())), palette(F::TextSekundaer()));
        z->SetValue(UIElement::IsEnabledProperty(), false);
        EXPECT_EQ(farbe(glyphe.GetValue(FluentGlyphe::FuellungProperty())), palette(F::TextAus()));
    }
}

}  // namespace
}  // namespace orvane::ui
