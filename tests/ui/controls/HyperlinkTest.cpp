// Inline links in a text block: paragraph text, link areas and their limit, activation, link
// brushes, and the display form of link targets.
#include <gtest/gtest.h>

#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "ui/controls/Border.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/controls/Hyperlink.h"
#include "ui/controls/Run.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextBlock_Verweisflaeche.h"
#include "ui/eingabe/PointerEventArgs.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/theme/ThemeFarben.h"

namespace orvane::ui {
namespace {

using test::Berichte;

std::shared_ptr<TextBlock> Block() {
    auto t = std::make_shared<TextBlock>();
    t->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
    t->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
    return t;
}

std::shared_ptr<Hyperlink> Verweis(const std::string& text) {
    auto h = std::make_shared<Hyperlink>();
    h->Inlines().Add(std::make_shared<ui::Run>(text));
    return h;
}

void Lege(TextBlock& t, double w = 400, double h = 200) {
    t.Measure(w, h);
    t.Arrange(0, 0, w, h);
}

TEST(HyperlinkTest, VerweisflaechenUeberDenLinks) {
    auto t = Block();
    auto link = Verweis("hier");
    t->Inlines().Add(std::make_shared<ui::Run>("Klicke "));
    t->Inlines().Add(link);
    t->Inlines().Add(std::make_shared<ui::Run>(" bitte"));
    Lege(*t);
    EXPECT_EQ(t->Inhalt(), "Klicke hier bitte");
    EXPECT_EQ(t->AutomationDaten().Name(), "Klicke hier bitte");
    ASSERT_EQ(t->Verweisflaechen().size(), 1u);
    auto flaeche = t->Verweisflaechen()[0];
    EXPECT_EQ(flaeche->Anfang, 7);
    EXPECT_EQ(flaeche->Ende, 11);
    EXPECT_EQ(flaeche->AutomationDaten().Name(), "hier");
    EXPECT_EQ(flaeche->AutomationDaten().Rolle(), AutomationRolle::Verweis);
    EXPECT_TRUE(flaeche->Focusable());
    ASSERT_FALSE(flaeche->Treffer.empty());
    EXPECT_GT(flaeche->Grenzen.X, 0);
    EXPECT_EQ(flaeche->VisualParent(), t.get());

    // Enter on the area activates the link; the next arrange keeps the same area.
    KeyEventArgs taste(UIElement::KeyDownEvent());
    taste.Key = Key::Enter;
    flaeche->RaiseEvent(&taste);
    EXPECT_TRUE(taste.Handled);
    EXPECT_EQ(link->Aktiviert(), 1);
    EXPECT_TRUE(link->Besucht);
    Lege(*t, 401);
    ASSERT_EQ(t->Verweisflaechen().size(), 1u);
    EXPECT_EQ(t->Verweisflaechen()[0], flaeche);

    t->Inlines().Clear();
    Lege(*t);
    EXPECT_TRUE(t->Verweisflaechen().empty());
    EXPECT_EQ(t->VisualChildrenCount(), 0);
    EXPECT_FALSE(flaeche->Lebt());
}

TEST(HyperlinkTest, ZeigerUndTastaturImFenster) {
    auto wurzel = std::make_shared<Border>();
    EingabeVerwaltung verwaltung(wurzel.get());
    auto t = Block();
    auto link = Verweis("Verweis");
    t->Inlines().Add(std::make_shared<ui::Run>("Ein "));
    t->Inlines().Add(link);
    wurzel->SetzeChild(t);
    wurzel->Measure(400, 100);
    wurzel->Arrange(0, 0, 400, 100);
    ASSERT_EQ(t->Verweisflaechen().size(), 1u);
    auto flaeche = t->Verweisflaechen()[0];
    const Rect r = flaeche->Treffer[0];
    const double x = r.X + r.Width / 2, y = r.Y + r.Height / 2;
    using test::Maus;
    const auto L = ZeigerTasten::Links;

    // Tab reaches the area, shows its focus frame, and Enter activates.
    EXPECT_TRUE(verwaltung.BewegeFokus(false, true));
    EXPECT_EQ(verwaltung.Fokus(), flaeche.get());
    EXPECT_TRUE(flaeche->FokusSichtbar);
    DrawingContext dc;
    flaeche->OnRender(dc);
    EXPECT_EQ(dc.Close()->Commands().size(), 4u) << "four edges of one rectangle";
    verwaltung.Verarbeite(test::Druecke(Key::Enter));
    EXPECT_EQ(link->Aktiviert(), 1);

    // Pressed inside, released outside: no activation.
    verwaltung.Verarbeite(Maus(EingabeArt::ZeigerGedrueckt, x, y, L, L));
    EXPECT_TRUE(link->Gedrueckt);
    verwaltung.Verarbeite(Maus(EingabeArt::ZeigerBewegt, 390, 90, L));
    EXPECT_FALSE(link->Gedrueckt);
    verwaltung.Verarbeite(Maus(EingabeArt::ZeigerLosgelassen, 390, 90, ZeigerTasten::Keine, L));
    EXPECT_EQ(link->Aktiviert(), 1);
    EXPECT_FALSE(flaeche->FokusSichtbar) << "a press hides the focus frame";

    verwaltung.Verarbeite(Maus(EingabeArt::ZeigerGedrueckt, x, y, L, L));
    verwaltung.Verarbeite(Maus(EingabeArt::ZeigerLosgelassen, x, y, ZeigerTasten::Keine, L));
    EXPECT_EQ(link->Aktiviert(), 2);
    EXPECT_FALSE(link->Gedrueckt);
}

TEST(HyperlinkTest, HoechstensTausendVerweisflaechen) {
    Berichte berichte;
    auto t = Block();
    for (int i = 0; i < 1001; ++i) {
        t->Inlines().Add(Verweis("x"));
        t->Inlines().Add(std::make_shared<ui::Run>(" "));
    }
    Lege(*t, 1e6, 1e6);
    EXPECT_EQ(t->Verweisflaechen().size(), 1000u);
    Lege(*t, 2e6, 1e6);
    EXPECT_EQ(berichte.Texte,
              (std::vector<std::string>{"Der TextBlock hat mehr als 1000 Links; die weiteren sind Text ohne Verweisfläche."}));
}

TEST(HyperlinkTest, VerweisFarbeNachZustand) {
    auto theme = test::LeeresTheme();
    auto farbe = [](std::uint8_t r) { return std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{255, r, 0, 0})); };
    auto normal = farbe(1), ueber = farbe(2), gedrueckt = farbe(3), besucht = farbe(4);
    theme->Ressourcen().Setze(ThemeFarben::Verweis(), normal);
    theme->Ressourcen().Setze(ThemeFarben::VerweisUeber(), ueber);
    theme->Ressourcen().Setze(ThemeFarben::VerweisGedrueckt(), gedrueckt);
    theme->Ressourcen().Setze(ThemeFarben::VerweisBesucht(), besucht);
    auto t = Block();
    t->SetValue(FrameworkElement::ThemeProperty(), theme);
    auto link = Verweis("a");
    t->Inlines().Add(link);
    EXPECT_EQ(t->VerweisFarbe(*link), normal);
    link->ZeigerUeber = true;
    EXPECT_EQ(t->VerweisFarbe(*link), ueber);
    link->Besucht = true;
    EXPECT_EQ(t->VerweisFarbe(*link), besucht);
    link->Gedrueckt = true;
    EXPECT_EQ(t->VerweisFarbe(*link), gedrueckt);
    auto eigene = farbe(9);
    link->GedruecktFarbe = eigene;
    EXPECT_EQ(t->VerweisFarbe(*link), eigene);
    t->SetValue(UIElement::IsEnabledProperty(), false);
    EXPECT_EQ(t->VerweisFarbe(*link), TextElement::WirksamerVordergrund(t.get())) << "no disabled brush anywhere";
}

TEST(HyperlinkTest, Zieladresse) {
    struct Fall {
        std::string Adresse, Anzeige;
    };
    const Fall faelle[] = {
        {"https://Beispiel.DE", "https://beispiel.de/"},
        {"https://bücher.de/pfad?x=1", "https://xn--bcher-kva.de/pfad?x=1"},
        {"https://anna@bücher.de:8443/a", "Host xn--bcher-kva.de: https://anna@xn--bcher-kva.de:8443/a"},
        // The password never shows.
        {"https://anna:geheim@beispiel.de/", "Host beispiel.de: https://anna@beispiel.de/"},
        {"http://192.168.0.1/x", "http://192.168.0.1/x"},
        {"kein Verweis", "kein Verweis"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(Hyperlink::Zieladresse(f.Adresse), f.Anzeige) << f.Adresse;
}

}  // namespace
}  // namespace orvane::ui
