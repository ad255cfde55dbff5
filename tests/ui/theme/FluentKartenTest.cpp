// The card looks: message card and task card with their frame, band, footer and buttons, the
// details expander, the notification card, the snackbar and the tooltip, under the light Fluent
// theme and under themes with changed keys.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/ui/theme/Zustaende.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Aufgabenkarte.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ContentPresenter.h"
#include "ui/controls/DetailsAnsicht.h"
#include "ui/controls/Expander.h"
#include "ui/controls/Meldungskarte.h"
#include "ui/controls/NotificationCard.h"
#include "ui/controls/PathIcon.h"
#include "ui/controls/ProgressBar.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/SelectableTextBlock.h"
#include "ui/controls/Snackbar.h"
#include "ui/controls/ToolTip.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/FluentGlyphe.h"
#include "ui/theme/FluentVorlagen.h"
#include "ui/theme/ThemeFarben.h"
#include "ui/theme/ThemeMasse.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using M = ThemeMasse;
using R = MessageBoxResult;
using test::Farbton;
using test::Galerie;
using V = FluentVorlagen;

// The card holds Yes and No in that order, with Yes as the standard answer and no cancel answer
// set. Tests that count two buttons and expect the first to be the default depend on these values.
std::shared_ptr<Meldungskarte> meldung(std::string titel = "Speichern?", MessageBoxImage symbol = MessageBoxImage::Question) {
    // Designated initialisers have to follow the order in which Angaben declares its fields; a
    // field that is not named keeps its default. The title is taken by value, so it can be moved
    // on.
    return std::make_shared<Meldungskarte>(Meldungskarte::Angaben{.Symbol = symbol,
                                                                  .Standard = R::Yes,
                                                                  .Titel = std::move(titel),
                                                                  .Text = "Die Datei wurde geändert.",
                                                                  .Knoepfe = {R::Yes, R::No}});
}

// Only kind, title and text are set. Buttons, options, check box, footnote and details are left to
// each test, which is why a card straight from here has an empty footer.
std::shared_ptr<Aufgabenkarte> aufgabe(std::int32_t art) {
    auto k = std::make_shared<Aufgabenkarte>();
    k->SetValue(Aufgabenkarte::ArtProperty(), art);
    k->SetValue(Aufgabenkarte::TitelProperty(), std::string("Zugriff erlauben"));
    k->SetValue(Aufgabenkarte::TextProperty(), std::string("Das Programm möchte Änderungen vornehmen."));
    return k;
}

// Every template part of a control in a window under the theme.
struct Karte {
    // The parameters are moved from, so G has to be built from the members Thema and Ziel. That
    // works because members are initialised in the order of their declaration; G must stay the
    // last of the three fields.
    Karte(std::shared_ptr<Control> c, std::shared_ptr<Theme> t = Fluent::Hell())
        : Thema(std::move(t)), Ziel(std::move(c)), G(Ziel, Thema, 600, 500) {}
    std::shared_ptr<Theme> Thema;
    std::shared_ptr<Control> Ziel;
    Galerie G;

    // The part type defaults to Border, as frame, footer, band and content area are all borders. A
    // null result is a useful answer: several tests use it to prove that a part was not built.
    template <class T = Border>
    std::shared_ptr<T> Teil(const std::string& name) {
        return Ziel->GetTemplateChild<T>(name);
    }
    // Looks the key up in the theme this card was built with, so the expected colour follows a
    // dark or changed theme instead of being a fixed number.
    Color Farbe(const Pinselschluessel& k) const { return test::farbe(*Thema, k); }
};

// Walks up the visual parents, beginning with kind itself, so an element counts as lying in
// itself. A null vorfahr gives false, as the loop ends before v could equal it; a missing
// container therefore fails the expectation.
bool liegtIn(const Visual* kind, const Visual* vorfahr) {
    for (const Visual* v = kind; v != nullptr; v = v->VisualParent())
        if (v == vorfahr) return true;
    return false;
}

// Collects every element of type T in the tree under wurzel, the root included. A parent comes
// before its children and the children come in index order; tests that pick an element by index
// rely on that. The pointers do not own anything, so the card has to stay alive while they are
// used.
template <class T>
std::vector<T*> alle(Visual* wurzel) {
    std::vector<T*> aus;
    // A lambda cannot name itself, so it is kept in a std::function and calls itself through the
    // captured reference.
    std::function<void(Visual*)> suche = [&](Visual* v) {
        // The cast also accepts classes derived from T. The counts in the tests therefore cover
        // subclasses too.
        if (auto* t = dynamic_cast<T*>(v)) aus.push_back(t);
        for (int i = 0; i < v->VisualChildrenCount(); ++i) suche(v->GetVisualChild(i));
    };
    suche(wurzel);
    return aus;
}

// Floating is switched on and off again on a card that is already shown. Brush and corners have to
// change on the existing elements, without the template being built a second time.
TEST(FluentKartenTest, SchwebendGibtRandUndRundeEckenOhneNeuenBaum) {
    for (const bool aufgabenkarte : {false, true}) {
        SCOPED_TRACE(aufgabenkarte ? "Aufgabenkarte" : "Meldungskarte");
        // Kind 7 has a head band, so the rounding of the band can be checked as well. The cast
        // gives both branches a type the conditional operator can unite.
        std::shared_ptr<Control> c = aufgabenkarte ? std::static_pointer_cast<Control>(aufgabe(7)) : meldung();
        // A button gives the task card a footer with content; the message card already brings its
        // own two.
        if (aufgabenkarte) c->SetValue(Aufgabenkarte::KnoepfeProperty(), std::vector<std::string>{"Ja"});
        Karte k(c);
        auto rahmen = k.Teil("PART_Karte");
        auto fuss = k.Teil("PART_Fuss");
        ASSERT_TRUE(rahmen && fuss);
        EXPECT_EQ(rahmen->GetValue(Border::BorderBrushProperty()), nullptr);
        EXPECT_EQ(rahmen->GetValue(Border::CornerRadiusProperty()), (CornerRadius{}));
        // The frame keeps its thickness of 1 on every side even while it has no brush, so the line
        // is invisible but its room is already there.
        EXPECT_EQ(rahmen->GetValue(Border::BorderThicknessProperty()), (Thickness{1, 1, 1, 1}));
        EXPECT_EQ(Farbton(rahmen->GetValue(Border::BackgroundProperty())), k.Farbe(F::DialogFlaeche()));
        EXPECT_EQ(fuss->GetValue(Border::CornerRadiusProperty()), (CornerRadius{}));
        // A snapshot of the element addresses in tree order. Comparing it later shows that no
        // element was replaced, added, removed or moved.
        const auto baum = alle<Visual>(c.get());

        c->SetValue(Dialogkarte::SchwebendProperty(), true);
        k.G.Zeichne();
        EXPECT_EQ(alle<Visual>(c.get()), baum) << "the same element objects";
        EXPECT_EQ(k.Teil("PART_Karte"), rahmen);
        EXPECT_EQ(Farbton(rahmen->GetValue(Border::BorderBrushProperty())), k.Farbe(F::DialogRand()));
        EXPECT_EQ(rahmen->GetValue(Border::CornerRadiusProperty()), (CornerRadius{8, 8, 8, 8}));
        // The corners run from top left clockwise. The footer rounds only the lower two and the
        // band only the upper two, so together they follow the frame's 8 on all four corners.
        EXPECT_EQ(fuss->GetValue(Border::CornerRadiusProperty()), (CornerRadius{0, 0, 8, 8}));
        if (aufgabenkarte) {
            EXPECT_EQ(k.Teil("PART_Kopfband")->GetValue(Border::CornerRadiusProperty()), (CornerRadius{8, 8, 0, 0}));
        }

        // The way back matters as well: brush and corners must return to the unset state and not
        // keep the floating values.
        c->SetValue(Dialogkarte::SchwebendProperty(), false);
        k.G.Zeichne();
        EXPECT_EQ(rahmen->GetValue(Border::BorderBrushProperty()), nullptr);
        EXPECT_EQ(rahmen->GetValue(Border::CornerRadiusProperty()), (CornerRadius{}));
    }
}

// The title needs both a caption and a theme flag that is true. A missing flag counts as false, so
// "Frage" stays collapsed under a theme without the key.
TEST(FluentKartenTest, TitelNurMitBeschriftungUndWennDasThemaIhnImInhaltWill) {
    struct Fall {
        const char* Titel;
        std::optional<bool> ImInhalt;  // none: the key is missing
        Visibility Sichtbar;
    };
    for (const Fall& f : {Fall{"", true, Visibility::Collapsed}, Fall{"", false, Visibility::Collapsed},
                          Fall{"Frage", true, Visibility::Visible}, Fall{"Frage", false, Visibility::Collapsed},
                          Fall{"Frage", std::nullopt, Visibility::Collapsed}}) {
        SCOPED_TRACE(std::string(f.Titel) + (f.ImInhalt ? (*f.ImInhalt ? " im Inhalt" : " nicht im Inhalt") : " ohne Flag"));
        // Setting the key to false and leaving it out are different cases, so the second one uses
        // a theme that does not contain the key at all.
        auto t = f.ImInhalt ? test::Abgewandelt([&](Theme& th) { th.Ressourcen().Setze(M::DialogTitelImInhalt(), *f.ImInhalt); })
                            : test::NurStile();
        Karte k(meldung(f.Titel), t);
        auto titel = k.Teil<SelectableTextBlock>("PART_Titel");
        ASSERT_NE(titel, nullptr);
        EXPECT_EQ(titel->Visibility(), f.Sichtbar);
        // The text is set even while the title is collapsed; only the visibility depends on the
        // flag.
        EXPECT_EQ(titel->Text(), f.Titel);
    }
}

// The footer takes left and right from the dialog padding unchanged and halves top and bottom,
// with 8 as the lower limit. For {16, 40, 20, 12} the top becomes 40 / 2 = 20, while the bottom
// would be 12 / 2 = 6 and is raised to 8.
TEST(FluentKartenTest, FussabstandIstDieHalbeDialoghoeheAberMindestens8) {
    struct Fall {
        std::optional<Thickness> Abstand;  // none: the key is missing
        Thickness Fuss;
    };
    for (const Fall& f : {Fall{Thickness{24, 20, 24, 20}, Thickness{24, 10, 24, 10}},
                          Fall{Thickness{24, 10, 24, 10}, Thickness{24, 8, 24, 8}},
                          Fall{Thickness{16, 40, 20, 12}, Thickness{16, 20, 20, 8}},
                          Fall{std::nullopt, Thickness{24, 12, 24, 12}}}) {
        // The top value is enough to tell the cases apart in a failure message; -1 marks the case
        // without the key.
        SCOPED_TRACE(f.Abstand ? f.Abstand->Top : -1);
        auto t = f.Abstand ? test::Abgewandelt([&](Theme& th) { th.Ressourcen().Setze(M::DialogAbstand(), *f.Abstand); })
                           : test::NurStile();
        Karte k(meldung(), t);
        EXPECT_EQ(k.Teil("PART_Fuss")->GetValue(Border::PaddingProperty()), f.Fuss);
        // The content area uses the full padding. Without the key it falls back to 24 on each
        // side, which also explains the footer's 12 in the last case: 24 / 2.
        EXPECT_EQ(k.Teil("PART_Inhalt")->GetValue(Border::PaddingProperty()), f.Abstand.value_or(Thickness{24, 24, 24, 24}));
    }
}

// Both card kinds run under both settings of the flag. With text buttons, each button takes the
// text template and none the accent, not even the default one; otherwise the accent belongs to the
// default button alone.
TEST(FluentKartenTest, TextknoepfeOhneAkzentSonstAkzentNurAmStandardknopf) {
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "Textknoepfe" : "Flaechenknoepfe");
        auto t = test::Abgewandelt([&](Theme& th) { th.Ressourcen().Setze(M::DialogTextknoepfe(), text); });
        // Built anew in each round, so no card is carried from one theme to the next.
        auto karte = aufgabe(1);
        karte->SetValue(Aufgabenkarte::KnoepfeProperty(), std::vector<std::string>{"Installieren", "Später"});
        // An index into the button list: 0 is "Installieren". The message card's default is its
        // first button too, so the same expectations fit both cards.
        karte->SetValue(Aufgabenkarte::StandardknopfProperty(), 0);
        for (const std::shared_ptr<Control>& c : {std::static_pointer_cast<Control>(meldung()), std::static_pointer_cast<Control>(karte)}) {
            Karte k(c, t);
            const auto knoepfe = alle<Button>(c.get());
            ASSERT_EQ(knoepfe.size(), 2u);
            for (Button* b : knoepfe) {
                SCOPED_TRACE(*b->Content().AlsText());
                EXPECT_EQ(b->GetValue(FrameworkElement::HorizontalAlignmentProperty()), HorizontalAlignment::Stretch);
                const bool akzent = !text && b->IsDefault();
                // The comparison is tested against a bool, so it fails both when the accent is
                // missing and when it appears on the wrong button.
                EXPECT_EQ(b->GetValue(FrameworkElement::StyleProperty()) == V::Akzentstil(), akzent);
                EXPECT_EQ(b->GetValue(Control::TemplateProperty()) == V::Vorlage(V::Zeile::Textknopf), text);
            }
            EXPECT_TRUE(knoepfe[0]->IsDefault());
            EXPECT_FALSE(knoepfe[1]->IsDefault());
        }
    }
}

// Kinds up to 4 show title and symbol in the content area, kinds above 4 in a coloured band. The
// two places exclude each other: a card with a band has no PART_Symbol, and one without has no
// PART_Kopfsymbol.
TEST(FluentKartenTest, AufgabenkarteBandNurUeberArt4) {
    struct Fall {
        std::int32_t Art;
        const Pinselschluessel* Band;  // none: no band
        // Null means the card shows no symbol; among these cases that is only kind 0.
        const Symbole::Geometrie* Symbol;
        const char* Name;
    };
    for (const Fall& f : {Fall{0, nullptr, nullptr, ""}, Fall{2, nullptr, &Symbole::Warnung(), "Warnung"},
                          Fall{3, nullptr, &Symbole::Fehler(), "Fehler"}, Fall{4, nullptr, &Symbole::Schild(), "Schild"},
                          Fall{5, &F::DialogKopfbandBlau(), &Symbole::Schild(), "Schild"},
                          Fall{7, &F::DialogKopfbandGelb(), &Symbole::Schild(), "Schild"},
                          Fall{8, &F::DialogKopfbandRot(), &Symbole::Schild(), "Schild"}}) {
        SCOPED_TRACE(f.Art);
        Karte k(aufgabe(f.Art));
        auto band = k.Teil("PART_Kopfband");
        auto titel = k.Teil<SelectableTextBlock>("PART_Ueberschrift");
        ASSERT_NE(titel, nullptr);
        EXPECT_EQ(titel->Text(), "Zugriff erlauben");
        EXPECT_EQ(titel->GetValue(TextBlock::FontSizeProperty()), 20);
        EXPECT_EQ(titel->GetValue(TextBlock::FontWeightProperty()), 600);
        // A band that is not expected must be absent from the tree, not merely collapsed, hence
        // the comparison with null.
        if (f.Band == nullptr) {
            EXPECT_EQ(band, nullptr);
            EXPECT_EQ(k.Teil<PathIcon>("PART_Kopfsymbol"), nullptr);
            EXPECT_TRUE(liegtIn(titel.get(), k.Teil("PART_Inhalt").get())) << "the title above the text";
            auto symbol = k.Teil<PathIcon>("PART_Symbol");
            ASSERT_EQ(symbol != nullptr, f.Symbol != nullptr);
            // Kind 0 ends here, since the remaining checks need a symbol.
            if (!symbol) continue;
            EXPECT_EQ(symbol->GetValue(PathIcon::DataProperty()), *f.Symbol);
            EXPECT_EQ(symbol->AutomationDaten().Name(), f.Name);
            EXPECT_EQ(symbol->AutomationDaten().Rolle(), AutomationRolle::Bild);
            // In the content area each kind has its own symbol colour, read from the card's own
            // table. In the band the symbol takes the band's text colour instead.
            EXPECT_EQ(Farbton(symbol->GetValue(Control::ForegroundProperty())),
                      k.Farbe(*Aufgabenkarte::Symbol(f.Art).Farbe));
            // Left of the text.
            EXPECT_LT(symbol->LokalZuWurzel().Transform(0, 0).X, k.Teil<SelectableTextBlock>("PART_Text")->LokalZuWurzel().Transform(0, 0).X);
        } else {
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(Farbton(band->GetValue(Border::BackgroundProperty())), k.Farbe(*f.Band));
            // Without this check the symbol could appear twice, once in the band and once beside
            // the text.
            EXPECT_EQ(k.Teil<PathIcon>("PART_Symbol"), nullptr) << "the symbol sits in the band";
            auto kopf = k.Teil<PathIcon>("PART_Kopfsymbol");
            ASSERT_NE(kopf, nullptr);
            EXPECT_EQ(kopf->GetValue(PathIcon::DataProperty()), *f.Symbol);
            EXPECT_EQ(kopf->AutomationDaten().Name(), f.Name);
            EXPECT_EQ(Farbton(kopf->GetValue(Control::ForegroundProperty())), k.Farbe(F::DialogKopfbandText()));
            EXPECT_TRUE(liegtIn(titel.get(), band.get())) << "the title in the band";
            EXPECT_EQ(Farbton(titel->GetValue(Control::ForegroundProperty())), k.Farbe(F::DialogKopfbandText()));
        }
    }
    // The band colour of kind 3 is blue, but only banner kinds show a band.
    EXPECT_EQ(&V::Kopfband(3), &F::DialogKopfbandBlau());
    // The addresses are compared, so Kopfband has to return a reference to the shared key object
    // and not a copy. Kinds 6 and 9 are covered only here, as the table above leaves them out.
    EXPECT_EQ(&V::Kopfband(6), &F::DialogKopfbandGrau());
    EXPECT_EQ(&V::Kopfband(9), &F::DialogKopfbandGruen());
}

// The footer is collapsed until something sits in it. Details belong to the content area by
// default, so "Protokoll" alone does not show the footer; with DetailsImFuss set it does.
TEST(FluentKartenTest, FussNurMitInhalt) {
    struct Fall {
        const char* Name;
        // Runs before the window is built, so each case tests a card that has its content from the
        // start.
        std::function<void(Aufgabenkarte&)> Setze;
        bool Sichtbar;
    };
    const Fall faelle[] = {
        {"leer", [](Aufgabenkarte&) {}, false},
        {"Details oben", [](Aufgabenkarte& a) { a.SetValue(Aufgabenkarte::DetailsProperty(), std::string("Protokoll")); }, false},
        {"Kontrollkästchen",
         [](Aufgabenkarte& a) { a.SetValue(Aufgabenkarte::KontrollkaestchenTextProperty(), std::string("Nicht mehr fragen")); },
         true},
        {"Knöpfe", [](Aufgabenkarte& a) { a.SetValue(Aufgabenkarte::KnoepfeProperty(), std::vector<std::string>{"OK"}); }, true},
        {"Fußzeile", [](Aufgabenkarte& a) { a.SetValue(Aufgabenkarte::FusszeileProperty(), std::string("Version 2")); }, true},
        {"Details im Fuß",
         [](Aufgabenkarte& a) {
             // The flag only says where the details go; the text is what gives the footer
             // something to show.
             a.SetValue(Aufgabenkarte::DetailsProperty(), std::string("Protokoll"));
             a.SetValue(Aufgabenkarte::DetailsImFussProperty(), true);
         },
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        auto karte = aufgabe(1);
        f.Setze(*karte);
        Karte k(karte);
        auto fuss = k.Teil("PART_Fuss");
        EXPECT_EQ(fuss->Visibility(), f.Sichtbar ? Visibility::Visible : Visibility::Collapsed);
        // Checks the place of the expander itself, not just the footer's visibility. On a card
        // without an expander the loop has nothing to check.
        for (auto* d : alle<DetailsAnsicht>(karte.get()))
            EXPECT_EQ(liegtIn(d, fuss.get()), karte->GetValue(Aufgabenkarte::DetailsImFussProperty()));
    }
    // A separate card for the look of the footnote: smaller than the title and in the secondary
    // text colour.
    auto karte = aufgabe(1);
    karte->SetValue(Aufgabenkarte::FusszeileProperty(), std::string("Version 2"));
    Karte k(karte);
    auto zeile = k.Teil<SelectableTextBlock>("PART_Fusszeile");
    EXPECT_EQ(zeile->Text(), "Version 2");
    EXPECT_EQ(zeile->GetValue(TextBlock::FontSizeProperty()), 12);
    EXPECT_EQ(Farbton(zeile->GetValue(Control::ForegroundProperty())), k.Farbe(F::TextSekundaer()));
}

// Input on the child controls has to arrive in the card's own state: the chosen option, the check
// box, the pressed button and the opened details. In the other direction, a new progress value has
// to reach the bar.
TEST(FluentKartenTest, AufgabenkarteErfaehrtKnopfOptionKaestchenUndDetails) {
    auto karte = aufgabe(1);
    karte->SetValue(Aufgabenkarte::OptionenProperty(), std::vector<std::string>{"Behalten", "Ersetzen"});
    karte->SetValue(Aufgabenkarte::KontrollkaestchenTextProperty(), std::string("Für alle"));
    karte->SetValue(Aufgabenkarte::KnoepfeProperty(), std::vector<std::string>{"Weiter", "Abbrechen"});
    karte->SetValue(Aufgabenkarte::DetailsProperty(), std::string("Zwei Dateien"));
    karte->SetValue(Aufgabenkarte::FortschrittProperty(), std::optional<double>(40));
    std::vector<std::int32_t> gewaehlt;
    // The event carries the index of the button, not its text. Collecting the values in a list
    // also shows whether it is raised more than once.
    karte->Gewaehlt.Hinzu(MacheRueckruf<void(std::int32_t)>([&](std::int32_t i) { gewaehlt.push_back(i); }));
    Karte k(karte);

    auto optionen = alle<RadioButton>(karte.get());
    ASSERT_EQ(optionen.size(), 2u);
    optionen[1]->SetzeIsChecked(true);
    EXPECT_EQ(karte->GewaehlteOption(), 1);
    optionen[0]->SetzeIsChecked(true);
    EXPECT_EQ(karte->GewaehlteOption(), 0) << "the group unchecks the other";

    auto kaestchen = alle<CheckBox>(karte.get());
    ASSERT_EQ(kaestchen.size(), 1u);
    kaestchen[0]->SetzeIsChecked(true);
    EXPECT_TRUE(karte->KontrollkaestchenAn());
    kaestchen[0]->SetzeIsChecked(false);
    EXPECT_FALSE(karte->KontrollkaestchenAn());

    auto knoepfe = alle<Button>(karte.get());
    // Only "Weiter" and "Abbrechen" may count here. The search takes subclasses as well, so making
    // the option, check box or expander parts real Buttons would break this number and the index
    // below.
    ASSERT_EQ(knoepfe.size(), 2u);
    knoepfe[1]->OnClick();
    EXPECT_EQ(gewaehlt, (std::vector<std::int32_t>{1}));

    auto balken = k.Teil<ProgressBar>("PART_Fortschritt");
    ASSERT_NE(balken, nullptr);
    EXPECT_EQ(balken->Value(), 40);
    // The bar found earlier is kept and must show 75 itself, so the card has to update the
    // existing element.
    karte->SetValue(Aufgabenkarte::FortschrittProperty(), std::optional<double>(75));
    EXPECT_EQ(balken->Value(), 75);

    // The details expander shows only its header and reports opening and closing.
    auto details = alle<DetailsAnsicht>(karte.get());
    ASSERT_EQ(details.size(), 1u);
    auto& aufklapper = *details[0]->Aufklapper();
    k.G.Zeichne();
    EXPECT_EQ(aufklapper.GetValue(Control::TemplateProperty()), V::Vorlage(V::Zeile::DetailsKopf));
    ASSERT_NE(aufklapper.GetTemplateChild<Border>("PART_Kopfzeile"), nullptr);
    EXPECT_NE(aufklapper.GetTemplateChild<ContentPresenter>("PART_Kopf"), nullptr);
    // The search starts at the expander, so glyphs elsewhere on the card do not count.
    auto pfeile = alle<FluentGlyphe>(&aufklapper);
    ASSERT_EQ(pfeile.size(), 1u);
    EXPECT_EQ(pfeile[0]->GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilUnten);
    EXPECT_EQ(*aufklapper.GetValue(HeaderedContentControl::HeaderProperty()).AlsText(), "Details einblenden");
    aufklapper.SetzeIsExpanded(true);
    EXPECT_TRUE(karte->DetailsOffen());
    // The same glyph object turns from down to up. The header text changes with it, since it names
    // what the next click will do.
    EXPECT_EQ(pfeile[0]->GetValue(FluentGlyphe::FormProperty()), GlyphenForm::PfeilOben);
    EXPECT_EQ(*aufklapper.GetValue(HeaderedContentControl::HeaderProperty()).AlsText(), "Details ausblenden");
    // The details text belongs to the DetailsAnsicht and not to the expander's template, which is
    // only a header; opening has to make it visible from there.
    EXPECT_EQ(details[0]->Text()->Visibility(), Visibility::Visible);
    aufklapper.SetzeIsExpanded(false);
    EXPECT_FALSE(karte->DetailsOffen());
}

// First the symbol for each image, then the buttons of a card with a standard and a cancel answer,
// and last the look without any theme style.
TEST(FluentKartenTest, MeldungskarteSymbolKnoepfeUndFokus) {
    struct Fall {
        MessageBoxImage Bild;
        const Pinselschluessel* Farbe;  // none: no symbol
        const char* Name;
    };
    for (const Fall& f : {Fall{MessageBoxImage::Stop, &F::SymbolFehler(), "Fehler"},
                          Fall{MessageBoxImage::Question, &F::SymbolFrage(), "Frage"},
                          Fall{MessageBoxImage::Exclamation, &F::SymbolWarnung(), "Warnung"},
                          Fall{MessageBoxImage::Asterisk, &F::SymbolInfo(), "Information"},
                          Fall{MessageBoxImage::None, nullptr, ""}}) {
        SCOPED_TRACE(f.Name);
        auto karte = meldung("T", f.Bild);
        // The symbol lookup and the built template must agree on whether there is a symbol, so
        // both are checked against the same table entry.
        EXPECT_EQ(V::Symbol(*karte).Da, f.Farbe != nullptr);
        Karte k(karte);
        auto symbol = k.Teil<PathIcon>("PART_Symbol");
        ASSERT_EQ(symbol != nullptr, f.Farbe != nullptr);
        if (!symbol) continue;
        EXPECT_EQ(symbol->AutomationDaten().Name(), f.Name);
        EXPECT_EQ(symbol->Width(), 32);
        EXPECT_EQ(symbol->GetValue(FrameworkElement::VerticalAlignmentProperty()), VerticalAlignment::Top);
        EXPECT_EQ(Farbton(symbol->GetValue(Control::ForegroundProperty())), k.Farbe(*f.Farbe));
    }

    // The standard answer is deliberately not the first button. Focus and default must both land
    // on index 1, which shows that they follow the standard answer and not the position.
    auto karte = std::make_shared<Meldungskarte>(
        Meldungskarte::Angaben{.Standard = R::No, .Abbruch = R::Cancel, .Text = "X", .Knoepfe = {R::Yes, R::No, R::Cancel}});
    std::vector<R> gewaehlt;
    karte->Gewaehlt.Hinzu(MacheRueckruf<void(R)>([&](R r) { gewaehlt.push_back(r); }));
    Karte k(karte);
    EXPECT_EQ(karte->GetValue(Control::TemplateProperty()), V::Vorlage(V::Zeile::Meldungskarte));
    const auto knoepfe = alle<Button>(karte.get());
    ASSERT_EQ(knoepfe.size(), 3u);
    EXPECT_EQ(*knoepfe[0]->Content().AlsText(), "Ja");
    EXPECT_EQ(karte->Fokusziel(), knoepfe[1]);
    EXPECT_TRUE(knoepfe[1]->IsDefault());
    EXPECT_FALSE(knoepfe[0]->IsCancel());
    // Only the button whose result equals the cancel answer is the cancel button; its click still
    // reports R::Cancel like an ordinary choice.
    EXPECT_TRUE(knoepfe[2]->IsCancel());
    knoepfe[2]->OnClick();
    EXPECT_EQ(gewaehlt, (std::vector<R>{R::Cancel}));
    // Without a theme style the class's own template is the same look.
    auto bare = std::make_shared<Theme>("leer");
    bare->Ressourcen().FriereEin();
    Karte leer(meldung(), bare);
    EXPECT_EQ(leer.Ziel->GetValue(Control::TemplateProperty()), nullptr) << "no style gave a template";
    // The template property is null, yet the named part exists, so the card fell back to the
    // template of its class.
    EXPECT_NE(leer.Teil("PART_Karte"), nullptr);
}

// The kind is changed on one card that stays open, so the stripe has to be recoloured in place.
TEST(FluentKartenTest, BenachrichtigungStreifenJeArtUndLeistenknoepfe) {
    struct Fall {
        NotificationType Art;
        const Pinselschluessel& Farbe;
    };
    auto karte = std::make_shared<NotificationCard>();
    karte->SetValue(NotificationCard::TitleProperty(), std::string("Gespeichert"));
    Karte k(karte);
    // The stripe is looked up by its width of 4. A second border of that width would make the
    // choice ambiguous, as the loop keeps the last match.
    Border* streifen = nullptr;
    for (auto* b : alle<Border>(karte.get()))
        if (b->Width() == 4) streifen = b;
    ASSERT_NE(streifen, nullptr);
    for (const Fall& f : {Fall{NotificationType::Success, F::Erfolg()}, Fall{NotificationType::Warning, F::Warnung()},
                          Fall{NotificationType::Error, F::Kritisch()}, Fall{NotificationType::Information, F::Akzent()}}) {
        SCOPED_TRACE(static_cast<int>(f.Art));
        karte->SetValue(NotificationCard::NotificationTypeProperty(), f.Art);
        EXPECT_EQ(Farbton(streifen->GetValue(Border::BackgroundProperty())), k.Farbe(f.Farbe));
    }
    // 9 is none of the four kinds in the table; the lookup has to answer with a usable brush and
    // not with null.
    EXPECT_EQ(Farbton(V::Kennfarbe(*karte, 9)), k.Farbe(F::Akzent())) << "an unknown kind takes the accent";

    auto schliessen = k.Teil<Button>("PART_Schliessen");
    ASSERT_NE(schliessen, nullptr);
    EXPECT_EQ(schliessen->GetValue(FrameworkElement::StyleProperty()), V::LeistenknopfStil());
    EXPECT_EQ(schliessen->AutomationDaten().Name(), "Schliessen");
    auto knoepfe = k.Teil<StackPanel>("PART_Knoepfe");
    ASSERT_NE(knoepfe, nullptr);
    // The button panel is part of the template from the start and stays collapsed while the card
    // has no buttons.
    EXPECT_EQ(knoepfe->Visibility(), Visibility::Collapsed);
    EXPECT_NE(karte->GetTemplateChild<Border>("PART_Fokus"), nullptr);
    // The message line shows only with a message.
    auto texte = alle<TextBlock>(karte.get());
    // Relies on the tree order of the search: the title comes first, the message second. A text
    // placed before them would shift the index.
    ASSERT_GE(texte.size(), 2u);
    EXPECT_EQ(texte[1]->Visibility(), Visibility::Collapsed);
    karte->SetValue(NotificationCard::MessageProperty(), std::string("Alles in Ordnung"));
    EXPECT_EQ(texte[1]->Visibility(), Visibility::Visible);
    EXPECT_EQ(texte[1]->Text(), "Alles in Ordnung");
    EXPECT_GE(karte->RenderSize().Width, 240);

    // A shadowed surface gets the heavier bottom edge.
    for (const bool schatten : {false, true}) {
        // The card's edge depends on this key, so a theme that changes the shadow flag also
        // changes the notification card.
        auto t = test::Abgewandelt([&](Theme& th) { th.Ressourcen().Setze(M::KlappknopfKlappeSchatten(), schatten); });
        Karte s(std::make_shared<NotificationCard>(), t);
        // The first border found is the outermost one, because parents come before children. With
        // the shadow its bottom edge is 2 instead of 1; the other three sides stay at 1.
        EXPECT_EQ(alle<Border>(s.Ziel.get())[0]->GetValue(Border::BorderThicknessProperty()),
                  (Thickness{1, 1, 1, schatten ? 2.0 : 1.0}));
    }
}

// The bar swaps the usual colours: its surface takes the primary text colour and the action text
// takes the window background.
TEST(FluentKartenTest, SnackbarUmgekehrtMitAktionAlsLeistenknopf) {
    auto leiste = std::make_shared<Snackbar>();
    leiste->SetValue(Snackbar::MessageProperty(), std::string("Datei gelöscht"));
    Karte k(leiste);
    auto aktion = k.Teil<Button>("PART_Aktion");
    ASSERT_NE(aktion, nullptr);
    // The button exists while it is hidden, so the same object can be checked again once the
    // action text is set.
    EXPECT_EQ(aktion->Visibility(), Visibility::Collapsed) << "no action text, no button";
    leiste->SetValue(Snackbar::ActionTextProperty(), std::string("Rückgängig"));
    EXPECT_EQ(aktion->Visibility(), Visibility::Visible);
    EXPECT_EQ(*aktion->Content().AlsText(), "Rückgängig");
    EXPECT_EQ(aktion->GetValue(FrameworkElement::StyleProperty()), V::LeistenknopfStil());
    EXPECT_EQ(aktion->GetValue(Control::FontWeightProperty()), 600);
    EXPECT_EQ(Farbton(aktion->GetValue(Control::ForegroundProperty())), k.Farbe(F::FensterHintergrund()));
    // The first visual child is the root of the template. It is reached by position here, not by a
    // part name.
    auto* rand = dynamic_cast<Border*>(leiste->GetVisualChild(0));
    ASSERT_NE(rand, nullptr);
    EXPECT_EQ(Farbton(rand->GetValue(Border::BackgroundProperty())), k.Farbe(F::TextPrimaer()));
    EXPECT_EQ(rand->GetValue(Border::CornerRadiusProperty()), (CornerRadius{4, 4, 4, 4}));
    EXPECT_EQ(leiste->GetTemplateChild<Border>("PART_Fokus"), nullptr) << "no focus frame";
    // Even a short message must not make the bar narrower than 288, and it may not grow beyond
    // 568.
    EXPECT_GE(leiste->RenderSize().Width, 288);
    EXPECT_LE(leiste->RenderSize().Width, 568);
}

// Compares the style objects of two themes by identity, then checks the tooltip frame and the
// plain frame on real controls.
TEST(FluentKartenTest, StileDerKartenUndHinweise) {
    auto hell = Fluent::Hell();
    // Built afresh, as the theme tests expect no cached dark theme.
    auto dunkel = Fluent::Baue(true, std::nullopt, Fluent::Standardschrift);
    EXPECT_EQ(hell->StilFuer(&ToolTip::Klasse()), V::QuickInfoStil());
    EXPECT_EQ(V::QuickInfoStil()->Setzt(Control::TemplateProperty()), true);
    for (const auto& t : {hell, dunkel}) {
        EXPECT_TRUE(t->StilFuer(&Meldungskarte::Klasse())->Setzt(Control::TemplateProperty()));
        Karte a(aufgabe(1), t);
        EXPECT_EQ(a.Ziel->GetValue(Control::TemplateProperty()), V::Vorlage(V::Zeile::Aufgabenkarte));
    }
    // The card style is one object shared by the light and the dark theme, so changing it would
    // affect both. The notification card gets its own style in each theme.
    EXPECT_EQ(hell->StilFuer(&Aufgabenkarte::Klasse()), dunkel->StilFuer(&Aufgabenkarte::Klasse()));
    // The notification styles are new for every theme.
    EXPECT_NE(hell->StilFuer(&NotificationCard::Klasse()), dunkel->StilFuer(&NotificationCard::Klasse()));
    EXPECT_NE(hell->StilFuer(&Snackbar::Klasse()), nullptr);
    EXPECT_EQ(V::Vorlage(V::Zeile::Rahmen)->TargetType(), &ContentControl::Klasse());

    // The tooltip frame takes the style's values; the plain frame only the background.
    auto tipp = std::make_shared<ToolTip>();
    tipp->SetzeContent("Kopieren");
    Karte k(tipp);
    auto* rand = dynamic_cast<Border*>(tipp->GetVisualChild(0));
    ASSERT_NE(rand, nullptr);
    EXPECT_EQ(Farbton(rand->GetValue(Border::BackgroundProperty())), k.Farbe(F::ToolTipFlaeche()));
    EXPECT_EQ(Farbton(rand->GetValue(Border::BorderBrushProperty())), k.Farbe(F::ToolTipRand()));
    EXPECT_EQ(rand->GetValue(Border::CornerRadiusProperty()), (CornerRadius{4, 4, 4, 4}));
    EXPECT_EQ(tipp->GetValue(Control::PaddingProperty()), (Thickness{9, 6, 9, 8}));
    EXPECT_EQ(tipp->GetValue(FrameworkElement::MaxWidthProperty()), 320);

    auto schlicht = std::make_shared<ContentControl>();
    // The template is set directly on a plain ContentControl, so the frame is tested without the
    // values of a tooltip style.
    schlicht->SetValue(Control::TemplateProperty(), V::Vorlage(V::Zeile::Rahmen));
    schlicht->SetValue(Control::BackgroundProperty(), std::shared_ptr<Brush>(Fluent::Pinsel(0xFF107C10)));
    // A border brush is set on purpose although the frame must ignore it; otherwise the null check
    // below would prove nothing.
    schlicht->SetValue(Control::BorderBrushProperty(), std::shared_ptr<Brush>(Fluent::Pinsel(0xFFFF0000)));
    schlicht->SetzeContent("Pfeil");
    Karte p(schlicht);
    auto* flaeche = dynamic_cast<Border*>(schlicht->GetVisualChild(0));
    ASSERT_NE(flaeche, nullptr);
    EXPECT_EQ(Farbton(flaeche->GetValue(Border::BackgroundProperty())), test::argb(0xFF107C10));
    EXPECT_EQ(flaeche->GetValue(Border::BorderBrushProperty()), nullptr);
    EXPECT_NE(schlicht->GetTemplateChild<ContentPresenter>("PART_Inhalt"), nullptr);
}

}  // namespace
}  // namespace orvane::ui
