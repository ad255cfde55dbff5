// The button looks: the face in its standard, accent and drop-down forms, the text, tool-bar, link
// and split buttons, with the colour and radius rules they share.

#include <algorithm>

#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/DropDownButton.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/Symbole.h"
#include "ui/elemente/DefinitionBase.h"
#include "ui/elemente/Grid.h"
#include "ui/theme/FluentRand.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"
#include "ui/theme/Vorlagenwerte.h"

namespace orvane::ui {

namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using W = Vorlagenwerte;
using fluentlisten::Binde;
using fluentlisten::Rechnung;
using Pinsel = std::shared_ptr<Brush>;

// Works out the colours and corners of the button faces and builds the element trees that show
// them. The colour rules take a state number from Von, where 1 is pointer over, 2 pressed, 3
// disabled and anything else at rest, choose a theme key and look it up. The template functions
// bind these rules to the parts together with the properties that trigger a new calculation, so a
// state change alters brushes and not the tree. The split button is put together from two ordinary
// buttons, which receive their values from it and draw them through templates of their own.
const Pinselschluessel& wahl(bool ja, const Pinselschluessel& dann, const Pinselschluessel& sonst) {
    return ja ? dann : sonst;
}

// The control's own foreground, else the primary text colour.
Pinsel eigenerText(const Control& c) {
    if (auto p = c.GetValue(Control::ForegroundProperty())) return p;
    return W::Farbe(c, F::TextPrimaer());
}

// The children share one cell and lie on top of each other in the order given, later ones in
// front. The callers therefore pass the face first and the focus frame last.
std::shared_ptr<Grid> raster(std::initializer_list<std::shared_ptr<UIElement>> kinder) {
    auto g = std::make_shared<Grid>();
    for (const auto& kind : kinder) g->FuegeHinzu(kind);
    return g;
}

std::shared_ptr<Border> flaeche(VorlagenKontext& k) {
    // The radius comes from the control itself, so a button inside a split button shows the
    // corners that Teilecken has worked out for it.
    auto f = k.Teil("PART_Flaeche", std::make_shared<Border>());
    k.Binde(f.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    return f;
}

std::shared_ptr<PathIcon> chevron() {
    auto pfeil = std::make_shared<PathIcon>();
    pfeil->SetValue(PathIcon::DataProperty(), Symbole::ChevronUnten());
    pfeil->SetValue(FrameworkElement::WidthProperty(), 12.0);
    pfeil->SetValue(FrameworkElement::HeightProperty(), 12.0);
    return pfeil;
}

}  // namespace

bool FluentVorlagen::Hervorgehoben(const Control& c, bool akzent) {
    if (akzent) return true;
    const auto* t = dynamic_cast<const ToggleButton*>(&c);
    // Only a definite yes counts as on; a toggle in an undecided state keeps the plain face.
    return t != nullptr && t->IsChecked() == true;
}

Pinsel FluentVorlagen::Fuellung(const Control& c, bool akzent) {
    // A switched-on toggle in the plain template takes the accent at rest and AkzentUeber under
    // the pointer; switched off and at rest, it shows its own background. While the pointer is
    // over it, while it is pressed or while it is disabled, the theme's colour is used and the
    // control's background is not read.
    const bool h = Hervorgehoben(c, akzent);
    switch (Von(c)) {
        case 1: return W::Farbe(c, wahl(h, F::AkzentUeber(), F::FlaecheUeber()));
        case 2: return W::Farbe(c, wahl(h, F::AkzentGedrueckt(), F::FlaecheGedrueckt()));
        case 3: return W::Farbe(c, wahl(h, F::AkzentAus(), F::FlaecheAus()));
        default:
            // An accent face shows its own background, so a local one wins over the accent.
            if (h && !akzent) return W::Farbe(c, F::Akzent());
            return c.GetValue(Control::BackgroundProperty());
    }
}

const Pinselschluessel& FluentVorlagen::RandFuer(const Control& c) {
    // Only the pointer has an edge colour of its own; pressed and disabled faces go back to the
    // edge they have at rest.
    return Von(c) == 1 ? F::RandUeber() : F::Rand();
}

Pinsel FluentVorlagen::UntenFuer(const Control& c) {
    if (Von(c) == 1) {
        auto ueber = W::Farbe(c, F::RandUeber());
        const auto* u = dynamic_cast<const SolidColorBrush*>(ueber.get());
        const auto* r = dynamic_cast<const SolidColorBrush*>(W::Farbe(c, F::Rand()).get());
        // The pointer colour replaces the bottom edge only if it is visibly another colour than
        // the resting edge. If the theme gives both the same value, or if one of them is not a
        // solid brush, the usual bottom edge stays, so the face does not lose it under the
        // pointer.
        if (u != nullptr && r != nullptr && u->Color != r->Color) return ueber;
    }
    return W::Farbe(c, F::RandUnten());
}

Pinsel FluentVorlagen::Textflaeche(const Control& c) {
    const int s = Von(c);
    // At rest and when disabled a text button has no face at all. With the pointer over it the
    // accent is mixed in with 20, pressed with 31.
    if (s != 1 && s != 2) return nullptr;
    return Gestalt::Akzentanteil(W::Farbe(c, F::Akzent()), s == 1 ? 20 : 31);
}

Pinsel FluentVorlagen::Leistenflaeche(const Control& c) {
    switch (Von(c)) {
        case 1: return W::Farbe(c, F::FlaecheUeber());
        case 2: return W::Farbe(c, F::FlaecheGedrueckt());
        case 0:
            // A switched-on tool-bar toggle looks pressed while at rest. Under the pointer it
            // looks like any other button there, and when disabled it has no face, because those
            // states are decided before the check is asked.
            if (const auto* t = dynamic_cast<const ToggleButton*>(&c); t != nullptr && t->IsChecked() == true)
                return W::Farbe(c, F::FlaecheGedrueckt());
            return nullptr;
        default: return nullptr;
    }
}

Pinsel FluentVorlagen::VerweisFarbe(const Control& c) {
    Pinsel eigener;
    // A foreground set directly on the link wins in each state, the disabled one included. A local
    // value that is null does not count, and the theme's link colours apply.
    if (c.TryReadLocalValue(Control::ForegroundProperty(), eigener) && eigener) return eigener;
    const int s = Von(c);
    const Pinselschluessel& k = s == 3   ? F::TextAus()
                                : s == 2 ? F::VerweisGedrueckt()
                                : s == 1 ? F::VerweisUeber()
                                         : F::Verweis();
    // A theme without a colour for this state falls back to the primary text, so text and
    // underline are still drawn.
    if (auto p = W::Farbe(c, k)) return p;
    return W::Farbe(c, F::TextPrimaer());
}

CornerRadius FluentVorlagen::Teilecken(const Control& c, bool links) {
    const CornerRadius r = c.GetValue(Control::CornerRadiusProperty());
    const double g = W::Mass(c, M::KlappknopfTrennerAbstand(), 0);
    // With a radius of 8 and no gap, the left half gets 8, 0, 0, 8 and the right half 0, 8, 8, 0,
    // so they join flush. With a gap of 2 the inner corners become 4, giving 8, 4, 4, 8 on the
    // left. A radius of 2 limits them to 2, so the inner corners are never rounder than the outer
    // one they are taken from.
    const double innen = g == 0 ? 0 : std::min(4.0, links ? r.TopLeft : r.TopRight);
    if (links) return CornerRadius{r.TopLeft, innen, innen, r.BottomLeft};
    return CornerRadius{innen, r.TopRight, r.BottomRight, innen};
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Schaltflaeche(VorlagenKontext& k, bool akzent, bool pfeil) {
    // These lists name the properties that make the rules run again. The face and the text also
    // get the brush transition; the edge bindings leave it out.
    const auto& knopf = fluentlisten::Knopf();
    const auto& u = W::Pinseluebergang();
    auto f = flaeche(k);
    Binde<Pinsel>(k, f.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([akzent](Control& c) {
                      return Fuellung(c, akzent);
                  }),
                  knopf, u);

    auto rand = k.Teil("PART_Rand", std::make_shared<FluentRand>());
    k.Binde(rand.get(), FluentRand::CornerRadiusProperty(), Control::CornerRadiusProperty());
    // The edge has one thickness for all sides, taken from the top: a border of 1, 2, 1, 1 is
    // drawn 2 thick all round.
    Binde<double>(k, rand.get(), FluentRand::DickeProperty(),
                  Rechnung<double>([](Control& c) { return c.GetValue(Control::BorderThicknessProperty()).Top; }),
                  std::make_tuple(Control::BorderThicknessProperty()));
    Binde<Pinsel>(k, rand.get(), FluentRand::RandProperty(), Rechnung<Pinsel>([akzent](Control& c) {
                      return W::Farbe(c, Hervorgehoben(c, akzent) ? F::AkzentRand() : RandFuer(c));
                  }),
                  knopf);
    // Pressed and disabled faces have no darker bottom edge.
    Binde<Pinsel>(k, rand.get(), FluentRand::UntenProperty(), Rechnung<Pinsel>([akzent](Control& c) {
                      const bool h = Hervorgehoben(c, akzent);
                      // For these states the edge rule above picks the same key, AkzentRand or
                      // Rand, so the bottom merges with the other sides.
                      if (Von(c) >= 2) return W::Farbe(c, wahl(h, F::AkzentRand(), F::Rand()));
                      return h ? W::Farbe(c, F::AkzentRandUnten()) : UntenFuer(c);
                  }),
                  knopf);

    std::shared_ptr<FrameworkElement> inhalt = ContentControl::Darsteller(&k);
    if (pfeil) {
        // The padding surrounds content and chevron together, so the chevron keeps off the edge.
        auto* darsteller = inhalt.get();
        inhalt = DropDownButton::MitPfeil(inhalt);
        k.Binde(inhalt.get(), FrameworkElement::MarginProperty(), Control::PaddingProperty());
        Binde<Thickness>(k, darsteller, FrameworkElement::MarginProperty(),
                         Rechnung<Thickness>([](Control&) { return Thickness{}; }), fluentlisten::Thema());
    }
    // With an arrow this binding lies on the wrapper and not on the presenter alone. The
    // highlighted case is tested first, so text on an accent face ignores the control's own
    // foreground.
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([akzent](Control& c) -> Pinsel {
                      const int s = Von(c);
                      if (Hervorgehoben(c, akzent)) return W::Farbe(c, wahl(s == 3, F::TextAufAkzentAus(), F::TextAufAkzent()));
                      if (s == 2) {
                          // Not each theme has a colour for pressed text; the secondary text
                          // colour steps in when the lookup gives nothing.
                          if (auto p = W::Farbe(c, F::TextGedrueckt())) return p;
                          return W::Farbe(c, F::TextSekundaer());
                      }
                      if (s == 3) return W::Farbe(c, F::TextAus());
                      return eigenerText(c);
                  }),
                  knopf, u);
    return raster({f, rand, inhalt, Fokusrahmen(k)});
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Textknopf(VorlagenKontext& k) {
    const auto& knopf = fluentlisten::Knopf();
    // This look has a face but no edge part, so the control's border thickness has no effect here.
    // Dialog cards put this template on their buttons when the theme asks for text buttons.
    auto f = flaeche(k);
    Binde<Pinsel>(k, f.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) { return Textflaeche(c); }),
                  knopf);
    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      // The accent is the text colour in each state but the disabled one; a
                      // foreground set on the button is not read.
                      return W::Farbe(c, wahl(Von(c) == 3, F::TextAus(), F::Akzent()));
                  }),
                  knopf);
    return raster({f, inhalt, Fokusrahmen(k)});
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Leistenknopf(VorlagenKontext& k) {
    const auto& leiste = fluentlisten::Leiste();
    const auto& u = W::Pinseluebergang();
    auto f = flaeche(k);
    Binde<Pinsel>(k, f.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return Leistenflaeche(c); }), leiste, u);
    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      // Unlike the standard face, pressing leaves the text colour alone, and the
                      // button's own foreground is kept until it is disabled.
                      return Von(c) == 3 ? W::Farbe(c, F::TextAus()) : eigenerText(c);
                  }),
                  leiste, u);
    return raster({f, inhalt, Fokusrahmen(k)});
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Verweisknopf(VorlagenKontext& k) {
    const auto& verweis = fluentlisten::Verweis();
    const auto& u = W::Pinseluebergang();
    // Bound straight to the control, without a state rule: a link shows pointer and press only in
    // its text and underline.
    auto grund = std::make_shared<Border>();
    k.Binde(grund.get(), Border::BackgroundProperty(), Control::BackgroundProperty());
    k.Binde(grund.get(), Border::CornerRadiusProperty(), Control::CornerRadiusProperty());
    auto inhalt = ContentControl::Darsteller(&k);
    Binde<Pinsel>(k, inhalt.get(), Control::ForegroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return VerweisFarbe(c); }), verweis, u);

    auto linie = k.Teil("PART_Linie", std::make_shared<Border>());
    linie->SetValue(FrameworkElement::HeightProperty(), 1.0);
    linie->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Bottom);
    // The underline lies in front of the content, so it must let the pointer through to the
    // button.
    linie->SetValue(Visual::IsHitTestVisibleProperty(), false);
    // Uses the same rule, triggers and transition as the text, so line and text change colour
    // together.
    Binde<Pinsel>(k, linie.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return VerweisFarbe(c); }), verweis, u);
    Binde<Visibility>(k, linie.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return W::Flag(c, M::VerweisKnopfUnterstrichen()) ? Visibility::Visible : Visibility::Collapsed;
                      }),
                      fluentlisten::Thema());
    Binde<Thickness>(k, linie.get(), FrameworkElement::MarginProperty(), Rechnung<Thickness>([](Control& c) {
                         const Thickness p = c.GetValue(Control::PaddingProperty());
                         // The line sits at the bottom, so only the sides and the bottom matter: a
                         // padding of 8, 4, 8, 4 gives a margin of 8, 0, 8, 4, which puts the line
                         // under the text and not under the whole button.
                         return Thickness{p.Left, 0, p.Right, p.Bottom};
                     }),
                     std::make_tuple(Control::PaddingProperty()));
    return raster({grund, inhalt, linie, Fokusrahmen(k)});
}

std::shared_ptr<FrameworkElement> FluentVorlagen::Teilknopf(VorlagenKontext& k) {
    auto g = std::make_shared<Grid>();
    g->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
    g->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
    g->ColumnDefinitions().Add(std::make_shared<ColumnDefinition>());
    // The first half takes the spare width; separator and arrow half keep the width they ask for.
    g->ColumnDefinitions().Item(0).Setze(GridLength::Star(1));
    g->ColumnDefinitions().Item(1).Setze(GridLength::Auto());
    g->ColumnDefinitions().Item(2).Setze(GridLength::Auto());
    const auto an = std::make_tuple(ToggleSplitButton::IsCheckedProperty());

    // Makes one half as a real button. The rules in it read the split button, not the half, so
    // both sides derive from the same radius and the same switched state.
    auto haelfte = [&](const std::string& name, bool links) {
        auto b = k.Teil(name, std::make_shared<Button>());
        b->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
        b->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Stretch);
        Binde<CornerRadius>(k, b.get(), Control::CornerRadiusProperty(),
                            Rechnung<CornerRadius>([links](Control& c) { return Teilecken(c, links); }),
                            std::make_tuple(Control::CornerRadiusProperty()));
        // The half's own template shows this background at rest. That holds for the accent face
        // too, since Fuellung leaves the background alone when it is called for that template.
        Binde<Pinsel>(k, b.get(), Control::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) {
                          return W::Farbe(c, wahl(An(c), F::UmschaltknopfAn(), F::Flaeche()));
                      }),
                      an);
        Binde<Pinsel>(k, b.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([](Control& c) {
                          return W::Farbe(c, wahl(An(c), F::TextAufAkzent(), F::SchaltflaecheText()));
                      }),
                      an);
        // Switched on, the halves take the accent face, whose pointer, press and disabled colours
        // suit the light text; the plain face would put it on a light surface.
        k.BindeBedingt<std::shared_ptr<const ControlTemplate>>(
            b.get(), Control::TemplateProperty(),
            [](Control&) { return Vorlage(Zeile::Akzentknopf); }, [](Control& c) { return An(c); }, nullptr,
            ToggleSplitButton::IsCheckedProperty());
        return b;
    };

    auto links = haelfte("PART_PrimaryButton", true);
    // Only the left half carries the split button's content and padding; the right one has a fixed
    // chevron.
    k.Binde(links.get(), ContentControl::ContentProperty(), ContentControl::ContentProperty());
    k.Binde(links.get(), Control::PaddingProperty(), Control::PaddingProperty());

    auto trenner = std::make_shared<Border>();
    Grid::Setze(trenner.get(), Grid::ColumnProperty(), 1);
    Binde<double>(k, trenner.get(), FrameworkElement::WidthProperty(), Rechnung<double>([](Control& c) {
                      const double g = W::Mass(c, M::KlappknopfTrennerAbstand(), 0);
                      return g > 0 ? g : 1.0;
                  }),
                  fluentlisten::Thema());
    Binde<Pinsel>(k, trenner.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      if (W::Mass(c, M::KlappknopfTrennerAbstand(), 0) > 0) return nullptr;
                      return W::Farbe(c, F::KlappknopfTrenner());
                  }),
                  fluentlisten::Thema());

    auto rechts = haelfte("PART_SecondaryButton", false);
    Grid::Setze(rechts.get(), Grid::ColumnProperty(), 2);
    // The width alone sets the size of this half. At the default of 36, a chevron 12 wide leaves
    // 24 for both sides together, and a padding would take from that.
    rechts->SetValue(Control::PaddingProperty(), Thickness{});
    rechts->SetzeContent(Inhalt(std::shared_ptr<UIElement>(chevron())));
    Binde<double>(k, rechts.get(), FrameworkElement::WidthProperty(), Rechnung<double>([](Control& c) {
                      return W::Mass(c, M::KlappknopfPfeilBreite(), 36);
                  }),
                  fluentlisten::Thema());

    auto fokus = Fokusrahmen(k);
    // Spans all three columns and is added last, so one focus frame surrounds the whole control
    // and lies in front of both halves.
    Grid::Setze(fokus.get(), Grid::ColumnSpanProperty(), 3);
    g->FuegeHinzu(links);
    g->FuegeHinzu(trenner);
    g->FuegeHinzu(rechts);
    g->FuegeHinzu(fokus);
    return g;
}

}  // namespace orvane::ui
