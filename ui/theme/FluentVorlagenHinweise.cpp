// The looks of passing hints: the notification card with its coloured stripe, the snackbar in
// inverted colours and the tooltip frame.

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/Karte.h"
#include "ui/controls/NotificationCard.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/ProgressRing.h"
#include "ui/controls/Snackbar.h"
#include "ui/controls/Symbole.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/ToolTip.h"
#include "ui/controls/Vorlagenrand.h"
#include "ui/elemente/StackPanel.h"
#include "ui/elemente/Theme.h"
#include "ui/kern/Standardtexte.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/FluentVorlagen_Listen.h"
#include "ui/theme/FluentVorlagen_Raster.h"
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
using fluentlisten::Thema;
using fluentraster::InSpalte;
using fluentraster::Raster;
using Pinsel = std::shared_ptr<Brush>;

// A text line that follows a string property of the control and wraps when the column is too
// narrow. It sets no colour, so the caller binds one or the line takes that of its surroundings.
std::shared_ptr<TextBlock> zeile(VorlagenKontext& k, const OrvanePropertyVon<std::string>* quelle) {
    auto t = std::make_shared<TextBlock>();
    t->SetValue(TextBlock::TextWrappingProperty(), TextWrapping::Wrap);
    k.Binde(t.get(), TextBlock::TextProperty(), quelle);
    return t;
}

}  // namespace

// Every number other than 1, 2 and 3 gets the accent colour, including 0 and negative ones, so an
// unknown kind still has a visible stripe. Benachrichtigung passes its enum value as a number, so
// reordering that enum would change the colours.
Pinsel FluentVorlagen::Kennfarbe(const Control& c, std::int32_t art) {
    switch (art) {
        case 1: return W::Farbe(c, F::Erfolg());
        case 2: return W::Farbe(c, F::Warnung());
        case 3: return W::Farbe(c, F::Kritisch());
        default: return W::Farbe(c, F::Akzent());
    }
}

// Row 6: stripe, title and message with room for buttons, and a close button at the top right.
std::shared_ptr<FrameworkElement> FluentVorlagen::Benachrichtigung(VorlagenKontext& k) {
    auto rand = std::make_shared<Border>();
    rand->SetValue(Border::PaddingProperty(), Thickness{12, 12, 12, 12});
    // Surface, edge and shadow flag use the KlappknopfKlappe keys; a theme that changes these
    // changes the card too. The corner radius has a key of its own.
    Binde<Pinsel>(k, rand.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::KlappknopfKlappeFlaeche()); }), Thema());
    Binde<Pinsel>(k, rand.get(), Border::BorderBrushProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::KlappknopfKlappeRand()); }), Thema());
    Binde<CornerRadius>(k, rand.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([](Control& c) {
                            return W::Radius(c, M::BenachrichtigungRadius(), CornerRadius{8, 8, 8, 8});
                        }),
                        Thema());
    // A shadowed surface shows a heavier bottom edge.
    Binde<Thickness>(k, rand.get(), Border::BorderThicknessProperty(), Rechnung<Thickness>([](Control& c) {
                         return W::Flag(c, M::KlappknopfKlappeSchatten()) ? Thickness{1, 1, 1, 2} : Thickness{1, 1, 1, 1};
                     }),
                     Thema());

    auto streifen = std::make_shared<Border>();
    // Only the width is fixed, so the stripe grows with the height of the card. The radius of 2 is
    // half the width of 4, which makes its ends round.
    streifen->SetValue(FrameworkElement::WidthProperty(), 4.0);
    streifen->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 12, 0});
    streifen->SetValue(Border::CornerRadiusProperty(), CornerRadius{2, 2, 2, 2});
    // Listed under the notification type, so a card whose kind changes while it is shown recolours
    // its stripe.
    Binde<Pinsel>(k, streifen.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) {
                      return Kennfarbe(c, static_cast<std::int32_t>(c.GetValue(NotificationCard::NotificationTypeProperty())));
                  }),
                  std::make_tuple(NotificationCard::NotificationTypeProperty()));

    auto texte = std::make_shared<StackPanel>();
    // Centres a lone title beside the stripe when the close button makes the row taller than the
    // text.
    texte->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    auto titel = zeile(k, NotificationCard::TitleProperty());
    titel->SetValue(TextBlock::FontWeightProperty(), 600);
    auto meldung = zeile(k, NotificationCard::MessageProperty());
    meldung->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 2, 0, 0});
    Binde<Pinsel>(k, meldung.get(), Control::ForegroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::TextSekundaer()); }), Thema());
    // Without a message the title stands alone.
    Binde<Visibility>(k, meldung.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return c.GetValue(NotificationCard::MessageProperty()).empty() ? Visibility::Collapsed
                                                                                          : Visibility::Visible;
                      }),
                      std::make_tuple(NotificationCard::MessageProperty()));
    // A named part for action buttons to be placed in. It starts collapsed, so a card without
    // buttons loses neither height nor the 8 units of top margin; whoever fills the part must make
    // it visible as well.
    auto knoepfe = k.Teil("PART_Knoepfe", std::make_shared<StackPanel>());
    knoepfe->SetValue(StackPanel::OrientationProperty(), Orientation::Horizontal);
    knoepfe->SetValue(StackPanel::SpacingProperty(), 8.0);
    knoepfe->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 8, 0, 0});
    knoepfe->SetValue(Visual::VisibilityProperty(), Visibility::Collapsed);
    texte->FuegeHinzu(titel);
    texte->FuegeHinzu(meldung);
    texte->FuegeHinzu(knoepfe);

    auto schliessen = k.Teil("PART_Schliessen", std::make_shared<Button>());
    schliessen->SetValue(FrameworkElement::StyleProperty(), LeistenknopfStil());
    schliessen->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
    // The negative values pull the button into the card's padding of 12: it sits 8 units below the
    // top and 6 units from the right. The symbol thus stands near the corner although the button's
    // clickable surface is larger.
    schliessen->SetValue(FrameworkElement::MarginProperty(), Thickness{8, -4, -6, 0});
    // The button shows only a cross, so a screen reader depends on this name.
    schliessen->AutomationDaten().SetzeName(Standardtexte::Text(Standardtext::Schliessen));
    auto kreuz = std::make_shared<PathIcon>();
    kreuz->SetValue(PathIcon::DataProperty(), Symbole::Schliessen());
    kreuz->SetValue(FrameworkElement::WidthProperty(), 12.0);
    kreuz->SetValue(FrameworkElement::HeightProperty(), 12.0);
    // The cast to UIElement makes the icon the element content of the button.
    schliessen->SetzeContent(Inhalt(std::shared_ptr<UIElement>(kreuz)));

    // No rows, three columns: the stripe and the close button take their own width, and the text
    // column gets the rest. That bounded width is what makes title and message wrap.
    auto innen = Raster({}, {GridLength::Auto(), GridLength::Star(1), GridLength::Auto()});
    // Stays in the first column without InSpalte; the other two name their column.
    innen->FuegeHinzu(streifen);
    innen->FuegeHinzu(InSpalte(texte, 1));
    innen->FuegeHinzu(InSpalte(schliessen, 2));
    rand->SetzeChild(innen);
    // The outer grid exists so that the focus frame can lie over the whole card; a border holds
    // just one child.
    auto wurzel = std::make_shared<Grid>();
    wurzel->FuegeHinzu(rand);
    wurzel->FuegeHinzu(Fokusrahmen(k));
    return wurzel;
}

// Row 7: light text on the primary text colour, the action as a tool-bar button at the end.
std::shared_ptr<FrameworkElement> FluentVorlagen::Snackbarvorlage(VorlagenKontext& k) {
    auto rand = std::make_shared<Border>();
    rand->SetValue(Border::PaddingProperty(), Thickness{16, 6, 16, 6});
    // The key's radius applies to the whole bar; the row inside is kept off the corners by the
    // padding of 16 and 6.
    Binde<CornerRadius>(k, rand.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([](Control& c) {
                            return W::Radius(c, M::SnackbarRadius(), CornerRadius{4, 4, 4, 4});
                        }),
                        Thema());
    // Text and window colour swap roles, so the bar stands out in light and dark themes alike
    // without colour keys of its own.
    Binde<Pinsel>(k, rand.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::TextPrimaer()); }), Thema());

    // The message takes the free width and wraps, while the action keeps its full size at the end.
    auto innen = Raster({}, {GridLength::Star(1), GridLength::Auto()});
    // One calculation for two bindings, so message and action cannot drift apart in colour.
    const auto umgekehrt = Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::FensterHintergrund()); });
    // Set on the row and not on the message, which has no colour of its own and inherits this one.
    Binde<Pinsel>(k, innen.get(), Control::ForegroundProperty(), umgekehrt, Thema());
    auto meldung = zeile(k, Snackbar::MessageProperty());
    meldung->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // Together with the padding of 6 this puts 12 units above and below the message, while the
    // action needs just the 6 and does not raise the bar as much.
    meldung->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 6, 0, 6});

    auto aktion = k.Teil("PART_Aktion", std::make_shared<Button>());
    aktion->SetValue(FrameworkElement::StyleProperty(), LeistenknopfStil());
    aktion->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // The -8 moves the button into the right padding of 16, which leaves 8 units to the edge of
    // the bar.
    aktion->SetValue(FrameworkElement::MarginProperty(), Thickness{12, 0, -8, 0});
    aktion->SetValue(Control::FontWeightProperty(), 600);
    // Needed in spite of the inherited colour: the button has a style, and a value set on the
    // button itself outranks what a style brings.
    Binde<Pinsel>(k, aktion.get(), Control::ForegroundProperty(), umgekehrt, Thema());
    // Label and visibility hang on the same property, so both change together when the action text
    // is set or cleared.
    const auto aktionstext = std::make_tuple(Snackbar::ActionTextProperty());
    Binde<Inhalt>(k, aktion.get(), ContentControl::ContentProperty(),
                  Rechnung<Inhalt>([](Control& c) { return Inhalt(c.GetValue(Snackbar::ActionTextProperty())); }),
                  aktionstext);
    // A bar without an action shows no empty button.
    Binde<Visibility>(k, aktion.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          return c.GetValue(Snackbar::ActionTextProperty()).empty() ? Visibility::Collapsed : Visibility::Visible;
                      }),
                      aktionstext);

    innen->FuegeHinzu(meldung);
    innen->FuegeHinzu(InSpalte(aktion, 1));
    rand->SetzeChild(innen);
    return rand;
}

// Row 29: the tooltip's own frame around its content; the style gives the values.
std::shared_ptr<FrameworkElement> FluentVorlagen::QuickInfo(VorlagenKontext& k) {
    // The frame draws what the control's own properties say, so the look holds no colours or
    // distances. They come from QuickInfoStil and can be overridden on a single tooltip.
    auto rand = Vorlagenrand::Baue(k);
    rand->SetzeChild(ContentControl::Darsteller(&k));
    return rand;
}

// Built on first use and then shared by all callers. Colours and measures are keys, so the one
// object suits every theme; the edge of 1 unit is a fixed value. The reference is to a static and
// stays valid.
const std::shared_ptr<Style>& FluentVorlagen::QuickInfoStil() {
    static const auto s = [] {
        auto stil = std::make_shared<Style>(&ToolTip::Klasse());
        stil->Setze(Control::TemplateProperty(), Vorlage(Zeile::QuickInfo))
            .Setze(Control::BackgroundProperty(), F::ToolTipFlaeche())
            .Setze(Control::BorderBrushProperty(), F::ToolTipRand())
            .Setze(Control::BorderThicknessProperty(), Thickness{1, 1, 1, 1})
            .Setze(Control::CornerRadiusProperty(), M::QuickInfoRadius())
            .Setze(Control::PaddingProperty(), M::QuickInfoAbstand())
            .Setze(Control::ForegroundProperty(), F::QuickInfoText())
            .Setze(Control::FontSizeProperty(), M::QuickInfoSchrift())
            .Setze(FrameworkElement::MaxWidthProperty(), M::QuickInfoBreite());
        // Sealed before the pointer leaves the lambda, so no caller gets hold of a style that can
        // still change.
        stil->Versiegle();
        return stil;
    }();
    return s;
}

// Creates new styles on each call, unlike QuickInfoStil. Each one is filled, then sealed, then
// handed to the theme, and this order should be kept for further styles.
void FluentVorlagen::TrageBenachrichtigungsStile(Theme& theme) {
    auto karte = std::make_shared<Style>(&NotificationCard::Klasse());
    karte->Setze(Control::TemplateProperty(), Vorlage(Zeile::Benachrichtigung))
        .Setze(FrameworkElement::MinWidthProperty(), 240.0);
    karte->Versiegle();
    theme.SetzeStil(&NotificationCard::Klasse(), karte);
    auto leiste = std::make_shared<Style>(&Snackbar::Klasse());
    // A short message still gives a bar of 288 units, and a long one wraps once the bar has
    // reached 568.
    leiste->Setze(Control::TemplateProperty(), Vorlage(Zeile::Snackbar))
        .Setze(FrameworkElement::MinWidthProperty(), 288.0)
        .Setze(FrameworkElement::MaxWidthProperty(), 568.0);
    leiste->Versiegle();
    theme.SetzeStil(&Snackbar::Klasse(), leiste);
    auto flaeche = std::make_shared<Style>(&Karte::Klasse());
    // The card gets its corner radius here and no template, so this style leaves the rest of its
    // look alone.
    flaeche->Setze(Control::CornerRadiusProperty(), M::KarteRadius());
    flaeche->Versiegle();
    theme.SetzeStil(&Karte::Klasse(), flaeche);
    auto ring = std::make_shared<Style>(&ProgressRing::Klasse());
    // Gives the ring a square default size of 32 by 32; a width or height set on a ring itself
    // takes precedence.
    ring->Setze(FrameworkElement::WidthProperty(), 32.0)
        .Setze(FrameworkElement::HeightProperty(), 32.0)
        .Setze(Control::ForegroundProperty(), F::Akzent());
    ring->Versiegle();
    theme.SetzeStil(&ProgressRing::Klasse(), ring);
}

}  // namespace orvane::ui
