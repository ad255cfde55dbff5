// The gallery of the card looks: a task card without band and one with the yellow band, a
// floating message card with a question symbol and Yes and No, a notification card, a snackbar
// and a tooltip, drawn in the light and the dark theme and compared with reviewed pictures. Pixel
// probes tie the pictures to the palette, so the goldens are not their own proof.

#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/theme/Proben.h"
#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Aufgabenkarte.h"
#include "ui/controls/Border.h"
#include "ui/controls/Button.h"
#include "ui/controls/Meldungskarte.h"
#include "ui/controls/NotificationCard.h"
#include "ui/controls/Snackbar.h"
#include "ui/controls/ToolTip.h"
#include "ui/elemente/StackPanel.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using F = ThemeFarben;
using R = MessageBoxResult;
using test::Galerie;

// Stacks the cards in one panel, draws them in the light theme, then swaps the theme on the same
// elements and draws again. After each drawing the whole window is compared with a stored picture,
// and pruefeFarben checks single pixels against the theme's own brushes. The probes look up
// template parts in the visual tree, so they need a drawn window whose background comes from the
// same theme that is passed to them.
constexpr double Breite = 600, Hoehe = 800;

// Keeps a control at its own width where the stack panel would otherwise stretch it. It returns
// the same pointer with its exact type, so creating and aligning fit in one expression.
template <class T>
std::shared_ptr<T> links(std::shared_ptr<T> c) {
    c->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    return c;
}

// Keeps a pointer to each card for the probes. Wurzel is declared below the constructor, but its
// initialiser runs before the constructor body, which can therefore use it at once.
struct Karten {
    Karten() {
        Wurzel->SetValue(Control::FontFamilyProperty(), std::string("DejaVu Sans"));
        Wurzel->SetValue(FrameworkElement::MarginProperty(), Thickness{12, 12, 12, 12});
        Wurzel->SetValue(StackPanel::SpacingProperty(), 16.0);

        Warnung = links(std::make_shared<Aufgabenkarte>());
        Warnung->SetValue(Aufgabenkarte::ArtProperty(), 2);
        Warnung->SetValue(Aufgabenkarte::TitelProperty(), std::string("Ungesicherte Änderungen"));
        Warnung->SetValue(Aufgabenkarte::TextProperty(), std::string("Die Einstellungen wurden noch nicht gespeichert."));
        Warnung->SetValue(Aufgabenkarte::KontrollkaestchenTextProperty(), std::string("Nicht mehr fragen"));
        Warnung->SetValue(Aufgabenkarte::KnoepfeProperty(), std::vector<std::string>{"Speichern", "Verwerfen"});
        Warnung->SetValue(Aufgabenkarte::StandardknopfProperty(), 0);
        Warnung->SetValue(Aufgabenkarte::FusszeileProperty(), std::string("Gilt für dieses Gerät"));
        Wurzel->FuegeHinzu(Warnung);

        Band = links(std::make_shared<Aufgabenkarte>());
        Band->SetValue(Aufgabenkarte::ArtProperty(), 7);
        Band->SetValue(Aufgabenkarte::TitelProperty(), std::string("Zugriff erlauben"));
        Band->SetValue(Aufgabenkarte::TextProperty(), std::string("Das Programm möchte Dienste einrichten."));
        Band->SetValue(Aufgabenkarte::KnoepfeProperty(), std::vector<std::string>{"Erlauben", "Ablehnen"});
        Band->SetValue(Aufgabenkarte::StandardknopfProperty(), 1);
        Wurzel->FuegeHinzu(Band);

        Frage = links(std::make_shared<Meldungskarte>(Meldungskarte::Angaben{.Symbol = MessageBoxImage::Question,
                                                                             .Standard = R::Yes,
                                                                             .Titel = "Speichern?",
                                                                             .Text = "Die Datei wurde geändert. Jetzt speichern?",
                                                                             .Knoepfe = {R::Yes, R::No}}));
        Frage->SetValue(Dialogkarte::SchwebendProperty(), true);
        Wurzel->FuegeHinzu(Frage);

        Hinweis = links(std::make_shared<NotificationCard>());
        Hinweis->SetValue(NotificationCard::TitleProperty(), std::string("Gesichert"));
        Hinweis->SetValue(NotificationCard::MessageProperty(), std::string("Alle Dateien sind auf dem Stand."));
        Wurzel->FuegeHinzu(Hinweis);

        Leiste = links(std::make_shared<Snackbar>());
        Leiste->SetValue(Snackbar::MessageProperty(), std::string("Eintrag gelöscht"));
        Leiste->SetValue(Snackbar::ActionTextProperty(), std::string("Rückgängig"));
        Wurzel->FuegeHinzu(Leiste);

        // The tooltip is an ordinary child of the panel here, so it is drawn in the picture
        // without a pointer resting on anything.
        Tipp = links(std::make_shared<ToolTip>());
        Tipp->SetzeContent("In die Zwischenablage kopieren");
        Wurzel->FuegeHinzu(Tipp);
    }

    std::shared_ptr<StackPanel> Wurzel = std::make_shared<StackPanel>();
    std::shared_ptr<Aufgabenkarte> Warnung, Band;
    std::shared_ptr<Meldungskarte> Frage;
    std::shared_ptr<NotificationCard> Hinweis;
    std::shared_ptr<Snackbar> Leiste;
    std::shared_ptr<ToolTip> Tipp;
};

// Finds a named part of a control's template, a Border unless told otherwise. The part must exist
// with that type, because the result is dereferenced directly.
template <class T = Border>
T& teil(Control& c, const std::string& name) {
    return *c.GetTemplateChild<T>(name, true);
}

// The stripe is found by its width, not by a name: a depth-first walk returns the first Border
// whose Width is exactly 4. Changing that width, or placing another such Border ahead of it,
// changes what is probed.
Border& streifen(NotificationCard& karte) {
    std::function<Border*(Visual*)> suche = [&](Visual* v) -> Border* {
        if (auto* b = dynamic_cast<Border*>(v); b != nullptr && b->Width() == 4) return b;
        for (int i = 0; i < v->VisualChildrenCount(); ++i)
            if (auto* b = suche(v->GetVisualChild(i))) return b;
        return nullptr;
    };
    return *suche(&karte);
}

// Solid palette colours where nothing else is drawn: beside the texts, in the band, on the
// default buttons' faces, in the stripe and behind everything.
void pruefeFarben(Galerie& g, Karten& k, const Theme& t) {
    // Exact comparison works only for opaque colours, since a translucent one would be mixed with
    // what lies under it. The alpha check names the brush concerned.
    auto farbe = [&](const Pinselschluessel& s) {
        const Color c = test::farbe(t, s);
        EXPECT_EQ(c.A, 255) << s->Name();
        return c;
    };
    EXPECT_EQ(test::Bei(g, teil(*k.Warnung, "PART_Inhalt"), 4, 4), farbe(F::DialogFlaeche())) << "card surface";
    EXPECT_EQ(test::Bei(g, teil(*k.Warnung, "PART_Fuss"), 4, 4), farbe(F::DialogFussFlaeche())) << "footer";
    EXPECT_EQ(test::Bei(g, teil(*k.Band, "PART_Kopfband"), 4, 4), farbe(F::DialogKopfbandGelb())) << "yellow band";
    const auto mitte = [](const UIElement& e) { return e.RenderSize().Height / 2; };
    for (Control* karte : {static_cast<Control*>(k.Warnung.get()), static_cast<Control*>(k.Frage.get())}) {
        Button* standard = nullptr;
        std::function<void(Visual*)> suche = [&](Visual* v) {
            if (auto* b = dynamic_cast<Button*>(v); b != nullptr && b->IsDefault()) standard = b;
            for (int i = 0; i < v->VisualChildrenCount(); ++i) suche(v->GetVisualChild(i));
        };
        suche(karte);
        // On failure this returns from pruefeFarben alone: the remaining probes are skipped and
        // the calling test goes on.
        ASSERT_NE(standard, nullptr);
        EXPECT_EQ(test::Bei(g, *standard, 3, mitte(*standard)), farbe(F::Akzent())) << "accent default button";
    }
    auto& s = streifen(*k.Hinweis);
    EXPECT_EQ(test::Bei(g, s, 2, mitte(s)), farbe(F::Akzent())) << "information stripe";
    // The primary text colour may be partly transparent: the bar shows it over the window.
    const Color text = test::farbe(t, F::TextPrimaer()), grund = farbe(F::FensterHintergrund());
    const Color leiste = test::Bei(g, *k.Leiste, 3, mitte(*k.Leiste));
    // Blends one channel of the text colour over the window by its alpha. With o = 0, u = 255 and
    // A = 204 it gives 255 * 51 / 255 = 51. The products are computed as int, so they do not
    // overflow, and dividing by 255.0 keeps the fraction.
    auto kanal = [&](std::uint8_t o, std::uint8_t u) { return (o * text.A + u * (255 - text.A)) / 255.0; };
    // One step of tolerance covers the rounding of that fraction to a whole channel value.
    EXPECT_NEAR(leiste.R, kanal(text.R, grund.R), 1) << "inverted snackbar";
    EXPECT_NEAR(leiste.G, kanal(text.G, grund.G), 1);
    EXPECT_NEAR(leiste.B, kanal(text.B, grund.B), 1);
    // The point x = 598, y = 2 lies in the panel's margin of 12, where only the window is drawn.
    EXPECT_EQ(g.Pixel(static_cast<int>(Breite) - 2, 2), farbe(F::FensterHintergrund()));
}

TEST(KartenGalerieTest, HellUndDunkelGleichenDenGeprueftenBildern) {
    Karten k;
    Galerie g(k.Wurzel, Fluent::Hell(), Breite, Hoehe);
    g.Fenster().SetValue(Control::BackgroundProperty(), test::pinsel(*Fluent::Hell(), F::FensterHintergrund()));
    g.Zeichne();
    EXPECT_EQ(g.VergleicheMitGolden("karten-hell"), "");
    pruefeFarben(g, k, *Fluent::Hell());

    auto dunkel = Fluent::Standardtheme(true);
    // The background was set as a concrete light brush, so it is replaced together with the theme;
    // the dark probes would otherwise meet the light window.
    g.Fenster().SetValue(Control::BackgroundProperty(), test::pinsel(*dunkel, F::FensterHintergrund()));
    g.SetzeTheme(dunkel);
    g.Zeichne();
    EXPECT_EQ(g.VergleicheMitGolden("karten-dunkel"), "");
    pruefeFarben(g, k, *dunkel);
}

}  // namespace
}  // namespace orvane::ui
