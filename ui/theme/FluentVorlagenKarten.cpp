// The dialog card looks: the message card of message boxes and the task card with its band, its
// details view and its footer. Both share the card frame, whose edge and rounded corners appear
// only while the card floats on a larger surface, the content padding and the footer with its
// button row. Which parts a card has is fixed when its tree is built; colours, paddings, radii
// and the flags that change the look are template bindings, so a theme change or a card that
// starts to float recolours the same elements.

#include <algorithm>

#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Aufgabenkarte.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/DetailsAnsicht.h"
#include "ui/controls/Expander.h"
#include "ui/controls/Knopfreihe.h"
#include "ui/controls/Meldungsinhalt.h"
#include "ui/controls/Meldungskarte.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/SelectableTextBlock.h"
#include "ui/controls/Symbole.h"
#include "ui/elemente/ScrollViewer.h"
#include "ui/elemente/StackPanel.h"
#include "ui/elemente/Theme.h"
#include "ui/kern/Standardtexte.h"
#include "ui/theme/FluentGlyphe.h"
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
using fluentraster::InZeile;
using fluentraster::Raster;
using Pinsel = std::shared_ptr<Brush>;

// Builds the element trees of the two dialog cards and enters them as styles of their card classes
// in a theme. Small helpers make stacks, read-only text, padded borders and buttons, and the two
// template functions assemble these into a frame that holds a grid of rows. Symbols, buttons and
// optional sections are read from the card once, while the tree is built; bound values are worked
// out again from the card afterwards. Input travels the other way: handlers hold the card weakly
// and call it with the chosen result, index or state.
const auto& schwebend() {
    static const auto liste = std::make_tuple(Dialogkarte::SchwebendProperty());
    return liste;
}

bool schwebt(const Control& c) { return c.GetValue(Dialogkarte::SchwebendProperty()); }
// The last argument is the default given to the lookup: 8 for the radius and, in the next helper,
// 24 on each side for the spacing. Frame, band and footer all take their radius from here, so
// their corners stay in step.
double eckenradius(const Control& c) { return W::Mass(c, M::DialogEckenRadius(), 8); }
Thickness dialogabstand(const Control& c) { return W::Dicke(c, M::DialogAbstand(), Thickness{24, 24, 24, 24}); }
bool textknoepfe(const Control& c) { return W::Flag(c, M::DialogTextknoepfe()); }

std::shared_ptr<StackPanel> stapel(double abstand, Orientation richtung = Orientation::Vertical) {
    auto s = std::make_shared<StackPanel>();
    s->SetValue(StackPanel::OrientationProperty(), richtung);
    s->SetValue(StackPanel::SpacingProperty(), abstand);
    return s;
}

// Read-only text that can be selected but is no tab stop.
std::shared_ptr<SelectableTextBlock> lesetext() {
    auto t = std::make_shared<SelectableTextBlock>();
    t->SetValue(UIElement::IsTabStopProperty(), false);
    t->SetValue(TextBlock::TextWrappingProperty(), TextWrapping::Wrap);
    return t;
}

// Starts from lesetext, so a heading also wraps, can be selected and stays out of the tab order;
// only size and weight differ.
std::shared_ptr<SelectableTextBlock> ueberschrift() {
    auto t = lesetext();
    t->SetValue(TextBlock::FontSizeProperty(), 20.0);
    t->SetValue(TextBlock::FontWeightProperty(), 600);
    return t;
}

// Centred when the theme centres dialog text, else from the start of the line.
void richteAus(VorlagenKontext& k, TextBlock* t) {
    // Bound instead of set once, because the flag belongs to the theme and can change while the
    // card is on screen. The pointer is only borrowed: the caller keeps the element and puts it
    // into the tree.
    Binde<TextAusrichtung>(k, t, TextBlock::TextAlignmentProperty(), Rechnung<TextAusrichtung>([](Control& c) {
                               return W::Flag(c, M::DialogTextMittig()) ? TextAusrichtung::Mitte : TextAusrichtung::Anfang;
                           }),
                           Thema());
}

// Wraps content so that a scroll bar appears only when the content is taller than the space it
// gets. That works only where the height is limited, which is why the message card puts its sheet
// into a star row and not into an automatic one.
std::shared_ptr<ScrollViewer> blatt(std::shared_ptr<UIElement> inhalt) {
    auto s = std::make_shared<ScrollViewer>();
    s->SetValue(ScrollViewer::VerticalScrollBarVisibilityProperty(), ScrollBarVisibility::Auto);
    s->SetContent(std::move(inhalt));
    return s;
}

// "PART_Karte": the dialog surface, with an edge and rounded corners only while floating.
std::shared_ptr<Border> kartenrahmen(VorlagenKontext& k) {
    auto karte = k.Teil("PART_Karte", std::make_shared<Border>());
    // The thickness stays 1 whether or not the card floats; only the brush below turns to null. A
    // card that starts to float therefore gains a visible edge without a change of its border
    // thickness.
    karte->SetValue(Border::BorderThicknessProperty(), Thickness{1, 1, 1, 1});
    Binde<Pinsel>(k, karte.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::DialogFlaeche()); }), Thema());
    Binde<Pinsel>(k, karte.get(), Border::BorderBrushProperty(), Rechnung<Pinsel>([](Control& c) -> Pinsel {
                      return schwebt(c) ? W::Farbe(c, F::DialogRand()) : nullptr;
                  }),
                  schwebend());
    // The calculation reads the floating flag, so that property is handed over as the trigger.
    // With the default radius a floating card gets 8 at all four corners, and a card that fills
    // its window gets 0.
    Binde<CornerRadius>(k, karte.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([](Control& c) {
                            const double r = schwebt(c) ? eckenradius(c) : 0;
                            return CornerRadius{r, r, r, r};
                        }),
                        schwebend());
    return karte;
}

// A border padded by the dialog spacing; the content's is "PART_Inhalt".
std::shared_ptr<Border> abstandsrand(VorlagenKontext& k) {
    // Returned without a part name so that the caller can choose one: the content of both cards
    // and the band of the task card use it. Sharing the padding makes the band's symbol start at
    // the same left distance as the content below it.
    auto rand = std::make_shared<Border>();
    Binde<Thickness>(k, rand.get(), Border::PaddingProperty(),
                     Rechnung<Thickness>([](Control& c) { return dialogabstand(c); }), Thema());
    return rand;
}

// "PART_Fuss": the footer surface at half the dialog spacing in height (at least 8), rounded at
// the bottom while the card floats.
std::shared_ptr<Border> fussrand(VorlagenKontext& k) {
    auto fuss = k.Teil("PART_Fuss", std::make_shared<Border>());
    Binde<Pinsel>(k, fuss.get(), Border::BackgroundProperty(),
                  Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::DialogFussFlaeche()); }), Thema());
    // A spacing of 24 all round becomes 24, 12, 24, 12 for left, top, right and bottom. A spacing
    // of 10 becomes 10, 8, 10, 8, because half of it would be 5 and the floor applies. Left and
    // right are not halved, so the footer keeps the side distances of the content above.
    Binde<Thickness>(k, fuss.get(), Border::PaddingProperty(), Rechnung<Thickness>([](Control& c) {
                         const Thickness a = dialogabstand(c);
                         return Thickness{a.Left, std::max(a.Top / 2, 8.0), a.Right, std::max(a.Bottom / 2, 8.0)};
                     }),
                     Thema());
    // Only the lower corners are rounded, since the footer touches the bottom edge of the frame
    // and its square upper corners meet the content. It uses the same radius rule as the frame; a
    // different one would let the footer surface stick out past the frame's curve.
    Binde<CornerRadius>(k, fuss.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([](Control& c) {
                            const double r = schwebt(c) ? eckenradius(c) : 0;
                            return CornerRadius{0, 0, r, r};
                        }),
                        schwebend());
    return fuss;
}

// A button of a card's row: stretched; drawn as a text button when the theme asks for those,
// else the default one carries the accent face.
std::shared_ptr<Button> kartenknopf(VorlagenKontext& k, std::string beschriftung, bool standard) {
    auto b = std::make_shared<Button>();
    b->SetzeContent(Inhalt(std::move(beschriftung)));
    b->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
    b->SetValue(Button::IsDefaultProperty(), standard);
    // The two conditional bindings test the same theme flag with opposite outcomes, so a default
    // button gets either the text template or the accent style, never both at once. A button that
    // is not the default has only this first binding and keeps its usual look while the flag is
    // off.
    k.BindeBedingt<std::shared_ptr<const ControlTemplate>>(
        b.get(), Control::TemplateProperty(), [](Control&) { return FluentVorlagen::Vorlage(FluentVorlagen::Zeile::Textknopf); },
        [](Control& c) { return textknoepfe(c); }, nullptr);
    if (standard)
        k.BindeBedingt<std::shared_ptr<Style>>(
            b.get(), FrameworkElement::StyleProperty(), [](Control&) { return FluentVorlagen::Akzentstil(); },
            [](Control& c) { return !textknoepfe(c); }, nullptr);
    return b;
}

template <class Karte, class Aktion>
void beiKlick(Button& knopf, Karte& karte, Aktion aktion) {
    // The button sits in the card's own tree, so a strong pointer in its handler would form a ring
    // that keeps both alive. The card must already be owned by a shared pointer, else the weak one
    // is empty and a click does nothing. While the action runs, the locked pointer keeps the card
    // alive, even if the action lets go of the dialog that shows it.
    std::weak_ptr<Visual> schwach = karte.weak_from_this();
    knopf.AddHandler(ButtonBase::ClickEvent(), MacheHandler<RoutedEventArgs>([schwach, aktion](OrvaneObject*, RoutedEventArgs&) {
                         if (auto c = schwach.lock()) aktion(static_cast<Karte&>(*c));
                     }));
}

// A 28 or 32 square path icon of a symbol, named for accessibility.
std::shared_ptr<PathIcon> symbolbild(VorlagenKontext& k, const FluentVorlagen::Symbolbild& symbol, double seite) {
    auto bild = std::make_shared<PathIcon>();
    bild->SetValue(FrameworkElement::WidthProperty(), seite);
    bild->SetValue(FrameworkElement::HeightProperty(), seite);
    if (symbol.Pfad != nullptr) bild->SetValue(PathIcon::DataProperty(), *symbol.Pfad);
    bild->AutomationDaten().SetzeRolle(AutomationRolle::Bild);
    // The text number is turned back into a Standardtext value, so the numbers in the symbol
    // tables must match that enumeration. A missing symbol or a number of 0 or less gives an empty
    // name.
    bild->AutomationDaten().SetzeName(symbol.Da && symbol.Text > 0 ? Standardtexte::Text(static_cast<Standardtext>(symbol.Text))
                                                                   : std::string());
    // Copies the key's address out of the symbol, because the rule runs again on later theme
    // changes, when the caller's symbol may be gone. The key itself must therefore live as long as
    // the element. A null address leaves the picture without a brush.
    const Pinselschluessel* farbe = symbol.Farbe;
    Binde<Pinsel>(k, bild.get(), Control::ForegroundProperty(), Rechnung<Pinsel>([farbe](Control& c) -> Pinsel {
                      return farbe != nullptr ? W::Farbe(c, *farbe) : nullptr;
                  }),
                  Thema());
    return bild;
}

// The task card's symbol has no flag of its own for being there; a path that is not null stands
// for it. A kind without a path thus counts as having no symbol, and the card leaves the picture
// out.
FluentVorlagen::Symbolbild alsBild(const Aufgabenkarte::Symbolwahl& s) {
    return {s.Pfad != nullptr, s.Pfad, s.Farbe, s.Text};
}

}  // namespace

FluentVorlagen::Symbolbild FluentVorlagen::Symbol(const Meldungskarte& karte) {
    // Pairs each known image with its path, its colour key and the number of the text read out as
    // its name. Any other value returns an empty record whose Da is false, and
    // Meldungskartenvorlage then adds no picture at all.
    switch (karte.Symbol()) {
        case MessageBoxImage::Stop: return {true, &Symbole::Fehler(), &F::SymbolFehler(), 16};
        case MessageBoxImage::Question: return {true, &Symbole::Fragezeichen(), &F::SymbolFrage(), 17};
        case MessageBoxImage::Exclamation: return {true, &Symbole::Warnung(), &F::SymbolWarnung(), 15};
        case MessageBoxImage::Asterisk: return {true, &Symbole::Info(), &F::SymbolInfo(), 14};
        default: return {};
    }
}

std::shared_ptr<PathIcon> FluentVorlagen::Bild(VorlagenKontext& k, const Symbolbild& symbol) {
    // Used by both cards for a symbol beside the content, so they share the part name and the size
    // of 32. Top alignment keeps the picture at the first lines when the text next to it grows
    // long.
    auto bild = k.Teil("PART_Symbol", symbolbild(k, symbol, 32));
    bild->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
    return bild;
}

const Pinselschluessel& FluentVorlagen::Kopfband(std::int32_t art) {
    // The template gives a band to kinds above 4, so kind 5 and anything above 9 reach the default
    // and become blue. A new band kind needs a case here only if it wants another colour.
    switch (art) {
        case 6: return F::DialogKopfbandGrau();
        case 7: return F::DialogKopfbandGelb();
        case 8: return F::DialogKopfbandRot();
        case 9: return F::DialogKopfbandGruen();
        default: return F::DialogKopfbandBlau();
    }
}

std::shared_ptr<DetailsAnsicht> FluentVorlagen::Details(Aufgabenkarte& karte, VorlagenKontext&, const std::string& details) {
    auto ansicht = std::make_shared<DetailsAnsicht>();
    ansicht->Text()->SetzeText(details);
    auto& aufklapper = *ansicht->Aufklapper();
    aufklapper.SetValue(Control::TemplateProperty(), Vorlage(Zeile::DetailsKopf));
    // The header says what a press does; a rebuilt card keeps the details as the user left them.
    auto kopf = [](bool offen) {
        return Inhalt(Standardtexte::Text(offen ? Standardtext::DetailsAus : Standardtext::DetailsEin));
    };
    // Restoring the state comes before the handlers are attached further down. In the other order,
    // opening the expander here would report back to the card as if the user had pressed it.
    aufklapper.SetzeIsExpanded(karte.DetailsOffen());
    aufklapper.SetValue(HeaderedContentControl::HeaderProperty(), kopf(karte.DetailsOffen()));
    std::weak_ptr<Visual> schwach = karte.weak_from_this();
    // Makes one handler for each direction, with the new state fixed in it. The raw pointer to the
    // expander is enough, because the handler hangs on that same expander; the card is held
    // weakly, since it owns the tree above. After opening, the header switches to the text for
    // closing, and then the card is told, so that its next build starts from the same state.
    auto melde = [schwach, quelle = &aufklapper, kopf](bool offen) {
        return MacheHandler<RoutedEventArgs>([schwach, quelle, kopf, offen](OrvaneObject*, RoutedEventArgs& e) {
            // Routed events can arrive here from elements further inside. Without this test,
            // another expander within the details would change this header and the state stored in
            // the card.
            if (e.Source != quelle) return;
            quelle->SetValue(HeaderedContentControl::HeaderProperty(), kopf(offen));
            if (auto c = schwach.lock()) static_cast<Aufgabenkarte&>(*c).DetailsGeoeffnet(offen);
        });
    };
    aufklapper.AddHandler(Expander::ExpandedEvent(), melde(true));
    aufklapper.AddHandler(Expander::CollapsedEvent(), melde(false));
    return ansicht;
}

// Row 2: the header row alone, an arrow that points up while open and the header.
std::shared_ptr<FrameworkElement> FluentVorlagen::DetailsKopf(VorlagenKontext& k) {
    auto kopfzeile = k.Teil("PART_Kopfzeile", std::make_shared<Border>());
    kopfzeile->SetValue(Border::PaddingProperty(), Thickness{0, 4, 0, 4});
    auto reihe = stapel(8, Orientation::Horizontal);
    auto pfeil = std::make_shared<FluentGlyphe>();
    pfeil->SetValue(FrameworkElement::WidthProperty(), 12.0);
    pfeil->SetValue(FrameworkElement::HeightProperty(), 12.0);
    // The arrow follows the expander's own property and not the click, so it is also right when
    // the state is set from code, as Details does before the card is shown.
    Binde<GlyphenForm>(k, pfeil.get(), FluentGlyphe::FormProperty(), Rechnung<GlyphenForm>([](Control& c) {
                           return c.GetValue(Expander::IsExpandedProperty()) ? GlyphenForm::PfeilOben : GlyphenForm::PfeilUnten;
                       }),
                       std::make_tuple(Expander::IsExpandedProperty()));
    k.Binde(pfeil.get(), FluentGlyphe::FuellungProperty(), Control::ForegroundProperty());
    reihe->FuegeHinzu(pfeil);
    // Shows the header property of the expander, the one that Details exchanges on each opening
    // and closing, so the wording changes without a rebuild of this row.
    reihe->FuegeHinzu(HeaderedContentControl::Kopfdarsteller(&k));
    kopfzeile->SetzeChild(reihe);
    return kopfzeile;
}

// Row 11: symbol, title and text over the footer with one button per result.
std::shared_ptr<FrameworkElement> FluentVorlagen::Meldungskartenvorlage(VorlagenKontext& k) {
    // A reference cast throws if the template is applied to another kind of control. The static
    // casts in the rules further down rely on this check having passed.
    auto& karte = dynamic_cast<Meldungskarte&>(k.TemplatedParent());
    auto inhalt = std::make_shared<Meldungsinhalt>();
    if (const auto symbol = Symbol(karte); symbol.Da) inhalt->FuegeHinzu(Bild(k, symbol));

    auto titel = k.Teil("PART_Titel", lesetext());
    // Title and text are copied from the card while the tree is built; the task card binds its
    // texts instead.
    titel->SetzeText(karte.Titel());
    titel->SetValue(TextBlock::FontWeightProperty(), 600);
    titel->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 0, 8});
    // The message window shows the caption in its title bar unless the theme wants it here.
    Binde<Visibility>(k, titel.get(), Visual::VisibilityProperty(), Rechnung<Visibility>([](Control& c) {
                          // An empty title stays hidden even if the theme wants titles in the
                          // content. Collapsed also takes away the margin of 8 below, so the text
                          // moves up to the top.
                          const bool zeigen = !static_cast<Meldungskarte&>(c).Titel().empty() && W::Flag(c, M::DialogTitelImInhalt());
                          return zeigen ? Visibility::Visible : Visibility::Collapsed;
                      }),
                      Thema());
    richteAus(k, titel.get());
    auto text = k.Teil("PART_Text", lesetext());
    text->SetzeText(karte.Text());
    richteAus(k, text.get());
    // The title keeps its natural height and the text sheet takes the rest. A long message
    // therefore scrolls beneath a title that stays in place.
    auto texte = Raster({GridLength::Auto(), GridLength::Star(1)});
    texte->FuegeHinzu(titel);
    texte->FuegeHinzu(InZeile(blatt(text), 1));
    inhalt->FuegeHinzu(texte);
    auto innen = k.Teil("PART_Inhalt", abstandsrand(k));
    innen->SetzeChild(inhalt);

    auto reihe = std::make_shared<Knopfreihe>();
    for (MessageBoxResult r : karte.Knoepfe()) {
        auto knopf = kartenknopf(k, Meldungskarte::Beschriftung(r), r == karte.Standard());
        // The test against None matters when the card names no cancel result: without it, a button
        // that itself stands for None would be marked as the cancel button.
        knopf->SetValue(Button::IsCancelProperty(), karte.Abbruch() != MessageBoxResult::None && r == karte.Abbruch());
        beiKlick(*knopf, karte, [r](Meldungskarte& c) { c.Gewaehlt.Rufe(r); });
        // The focus goes to the default button. If the default result is not among the buttons, no
        // target is set here.
        if (r == karte.Standard()) karte.SetzeFokusziel(knopf);
        reihe->FuegeHinzu(knopf);
    }
    auto fuss = InZeile(fussrand(k), 1);
    fuss->SetzeChild(reihe);

    // The footer takes the height it needs and the content gets what is left, so the buttons stay
    // in view when the text is long. The content needs no row of its own set, since 0 is where a
    // grid child starts.
    auto flaeche = Raster({GridLength::Star(1), GridLength::Auto()});
    flaeche->FuegeHinzu(innen);
    flaeche->FuegeHinzu(fuss);
    auto rahmen = kartenrahmen(k);
    rahmen->SetzeChild(flaeche);
    return rahmen;
}

// Row 1: an optional band, the content with title, text, details, progress and options, and the
// footer with check box, buttons, footer text and the details placed there.
std::shared_ptr<FrameworkElement> FluentVorlagen::Aufgabenkartenvorlage(VorlagenKontext& k) {
    auto& karte = dynamic_cast<Aufgabenkarte&>(k.TemplatedParent());
    const std::int32_t art = karte.Art();
    // Decides where symbol and title go: above 4 into a coloured band, otherwise into the content.
    // The choice is fixed for this tree. The colour binding below follows a change from kind 6 to
    // kind 8, but a change from 3 to 6 needs a new tree.
    const bool band = art > 4;
    const auto symbol = alsBild(Aufgabenkarte::Symbol(art));
    auto flaeche = Raster({GridLength::Auto(), GridLength::Star(1), GridLength::Auto()});

    // Created before the branch because it ends up in exactly one of two places, the band or the
    // scrolling column. Its text is bound, so a new title shows in either place.
    auto titel = k.Teil("PART_Ueberschrift", ueberschrift());
    k.Binde(titel.get(), TextBlock::TextProperty(), Aufgabenkarte::TitelProperty());
    if (band) {
        auto kopfband = k.Teil("PART_Kopfband", abstandsrand(k));
        Binde<Pinsel>(k, kopfband.get(), Border::BackgroundProperty(), Rechnung<Pinsel>([](Control& c) {
                          return W::Farbe(c, Kopfband(static_cast<Aufgabenkarte&>(c).Art()));
                      }),
                      std::make_tuple(Aufgabenkarte::ArtProperty()));
        // The mirror image of the footer rule: the band touches the top edge, so a radius of 8
        // gives 8, 8, 0, 0.
        Binde<CornerRadius>(k, kopfband.get(), Border::CornerRadiusProperty(), Rechnung<CornerRadius>([](Control& c) {
                                const double r = schwebt(c) ? eckenradius(c) : 0;
                                return CornerRadius{r, r, 0, 0};
                            }),
                            schwebend());
        auto bild = k.Teil("PART_Kopfsymbol", symbolbild(k, symbol, 28));
        bild->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
        bild->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 0, 12, 0});
        // symbolbild has already bound the foreground to the symbol's own colour. Binding it again
        // afterwards gives the picture the band's text colour, the same as the title beside it.
        Binde<Pinsel>(k, bild.get(), Control::ForegroundProperty(),
                      Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::DialogKopfbandText()); }), Thema());
        titel->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
        Binde<Pinsel>(k, titel.get(), Control::ForegroundProperty(),
                      Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::DialogKopfbandText()); }), Thema());
        auto zeile = Raster({}, {GridLength::Auto(), GridLength::Star(1)});
        zeile->FuegeHinzu(bild);
        zeile->FuegeHinzu(InSpalte(titel, 1));
        kopfband->SetzeChild(zeile);
        flaeche->FuegeHinzu(kopfband);
    }

    auto inhalt = std::make_shared<Meldungsinhalt>();
    // With a band the symbol already stands in the head, so it is added here only without one.
    if (!band && symbol.Da) inhalt->FuegeHinzu(Bild(k, symbol));
    auto spalte = stapel(8);
    if (!band) {
        richteAus(k, titel.get());
        spalte->FuegeHinzu(titel);
    }
    auto text = k.Teil("PART_Text", lesetext());
    k.Binde(text.get(), TextBlock::TextProperty(), Aufgabenkarte::TextProperty());
    richteAus(k, text.get());
    spalte->FuegeHinzu(text);
    const std::string details = karte.GetValue(Aufgabenkarte::DetailsProperty());
    const bool detailsImFuss = karte.GetValue(Aufgabenkarte::DetailsImFussProperty());
    // This condition and the one near the end exclude each other: the same details go either into
    // the column or into the footer, and empty details build nothing in either place.
    if (!details.empty() && !detailsImFuss) spalte->FuegeHinzu(Details(karte, k, details));
    // Tests whether there is a value, not how large it is, so a progress of 0 still gets a bar.
    // Later changes reach the bar through the binding; if the value is taken away, the bar stands
    // at 0 until the tree is built again.
    if (karte.GetValue(Aufgabenkarte::FortschrittProperty())) {
        auto balken = k.Teil("PART_Fortschritt", std::make_shared<ProgressBar>());
        balken->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 4, 0, 4});
        Binde<double>(k, balken.get(), RangeBase::ValueProperty(), Rechnung<double>([](Control& c) {
                          return c.GetValue(Aufgabenkarte::FortschrittProperty()).value_or(0.0);
                      }),
                      std::make_tuple(Aufgabenkarte::FortschrittProperty()));
        spalte->FuegeHinzu(balken);
    }
    const auto optionen = karte.GetValue(Aufgabenkarte::OptionenProperty());
    if (!optionen.empty()) {
        auto wahl = stapel(4);
        for (std::size_t i = 0; i < optionen.size(); ++i) {
            auto option = std::make_shared<RadioButton>();
            option->SetzeContent(Inhalt(optionen[i]));
            const auto index = static_cast<std::int32_t>(i);
            // Set before the handlers are attached, so that restoring the card's choice is not
            // reported back to it as a new one.
            option->SetzeIsChecked(karte.GewaehlteOption() == index);
            std::weak_ptr<Visual> schwach = karte.weak_from_this();
            // Both directions are reported with the option's index. Moving from option 0 to option
            // 2 tells the card that 0 went off and that 2 came on, and the flag lets it tell the
            // two calls apart.
            auto waehle = [schwach, index](bool an) {
                return MacheHandler<RoutedEventArgs>([schwach, index, an](OrvaneObject*, RoutedEventArgs&) {
                    if (auto c = schwach.lock()) static_cast<Aufgabenkarte&>(*c).WaehleOption(index, an);
                });
            };
            option->AddHandler(ToggleButton::CheckedEvent(), waehle(true));
            option->AddHandler(ToggleButton::UncheckedEvent(), waehle(false));
            wahl->FuegeHinzu(option);
        }
        spalte->FuegeHinzu(wahl);
    }
    // The whole column scrolls as one sheet. Without a band the title scrolls along with it; with
    // a band the title stays fixed above.
    inhalt->FuegeHinzu(blatt(spalte));
    auto innen = InZeile(k.Teil("PART_Inhalt", abstandsrand(k)), 1);
    innen->SetzeChild(inhalt);
    flaeche->FuegeHinzu(innen);

    auto unten = stapel(8);
    const std::string kaestchenText = karte.GetValue(Aufgabenkarte::KontrollkaestchenTextProperty());
    if (!kaestchenText.empty()) {
        auto kaestchen = std::make_shared<CheckBox>();
        kaestchen->SetzeContent(Inhalt(kaestchenText));
        // As with the options, the stored state goes in first and the handlers follow, so building
        // the card does not call SetzeKontrollkaestchen.
        kaestchen->SetzeIsChecked(karte.KontrollkaestchenAn());
        std::weak_ptr<Visual> schwach = karte.weak_from_this();
        auto setze = [schwach](bool an) {
            return MacheHandler<RoutedEventArgs>([schwach, an](OrvaneObject*, RoutedEventArgs&) {
                if (auto c = schwach.lock()) static_cast<Aufgabenkarte&>(*c).SetzeKontrollkaestchen(an);
            });
        };
        kaestchen->AddHandler(ToggleButton::CheckedEvent(), setze(true));
        kaestchen->AddHandler(ToggleButton::UncheckedEvent(), setze(false));
        unten->FuegeHinzu(kaestchen);
    }
    const auto knoepfe = karte.GetValue(Aufgabenkarte::KnoepfeProperty());
    if (!knoepfe.empty()) {
        const std::int32_t standard = karte.GetValue(Aufgabenkarte::StandardknopfProperty());
        auto reihe = std::make_shared<Knopfreihe>();
        for (std::size_t i = 0; i < knoepfe.size(); ++i) {
            const auto index = static_cast<std::int32_t>(i);
            // The default is named by its position, counted from 0. A number outside the list,
            // such as -1, matches no button, and the row then has no accented one.
            auto knopf = kartenknopf(k, knoepfe[i], index == standard);
            // Reports the position and not the caption, so two buttons with the same caption
            // remain distinct.
            beiKlick(*knopf, karte, [index](Aufgabenkarte& c) { c.WaehleKnopf(index); });
            reihe->FuegeHinzu(knopf);
        }
        auto knopfstapel = stapel(4);
        knopfstapel->FuegeHinzu(reihe);
        unten->FuegeHinzu(knopfstapel);
    }
    // Whether there is a footer text is decided now, its wording is bound: a changed text shows at
    // once, but a text given to a card built without one needs a new tree.
    if (!karte.GetValue(Aufgabenkarte::FusszeileProperty()).empty()) {
        auto zeile = Raster({}, {GridLength::Auto(), GridLength::Star(1)});
        zeile->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 4, 0, 0});
        auto hinweis = std::make_shared<PathIcon>();
        hinweis->SetValue(PathIcon::DataProperty(), Symbole::Info());
        hinweis->SetValue(FrameworkElement::WidthProperty(), 16.0);
        hinweis->SetValue(FrameworkElement::HeightProperty(), 16.0);
        hinweis->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
        hinweis->SetValue(FrameworkElement::MarginProperty(), Thickness{0, 1, 8, 0});
        auto fusszeile = k.Teil("PART_Fusszeile", lesetext());
        fusszeile->SetValue(TextBlock::FontSizeProperty(), 12.0);
        k.Binde(fusszeile.get(), TextBlock::TextProperty(), Aufgabenkarte::FusszeileProperty());
        Binde<Pinsel>(k, fusszeile.get(), Control::ForegroundProperty(),
                      Rechnung<Pinsel>([](Control& c) { return W::Farbe(c, F::TextSekundaer()); }), Thema());
        zeile->FuegeHinzu(hinweis);
        zeile->FuegeHinzu(InSpalte(fusszeile, 1));
        unten->FuegeHinzu(zeile);
    }
    if (!details.empty() && detailsImFuss) unten->FuegeHinzu(Details(karte, k, details));
    auto fuss = InZeile(fussrand(k), 2);
    fuss->SetzeChild(unten);
    // An empty footer would still show its padding: with a spacing of 24, a bare strip 24 high.
    // The count is taken once, so this line has to come after everything that may be added to the
    // stack.
    fuss->SetValue(Visual::VisibilityProperty(), unten->Children().Count() == 0 ? Visibility::Collapsed : Visibility::Visible);
    flaeche->FuegeHinzu(fuss);

    auto rahmen = kartenrahmen(k);
    rahmen->SetzeChild(flaeche);
    return rahmen;
}

void FluentVorlagen::TrageDialogStile(Theme& theme) {
    // Both styles are made on the first call and then shared by each theme passed in. They are
    // sealed before they are handed out, so that no theme can alter what another one uses.
    static const auto stile = [] {
        auto meldung = std::make_shared<Style>(&Meldungskarte::Klasse());
        meldung->Setze(Control::TemplateProperty(), Vorlage(Zeile::Meldungskarte));
        meldung->Versiegle();
        auto aufgabe = std::make_shared<Style>(&Aufgabenkarte::Klasse());
        aufgabe->Setze(Control::TemplateProperty(), Vorlage(Zeile::Aufgabenkarte));
        aufgabe->Versiegle();
        return std::make_pair(meldung, aufgabe);
    }();
    theme.SetzeStil(&Meldungskarte::Klasse(), stile.first);
    theme.SetzeStil(&Aufgabenkarte::Klasse(), stile.second);
}

}  // namespace orvane::ui
