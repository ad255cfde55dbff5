#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "Rahmen.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/VirtualizingStackPanel.h"
#include "ui/elemente/Fensterwurzel.h"
#include "ui/elemente/Grid.h"
#include "ui/grafik/BitmapSource.h"
#include "ui/grafik/GlyphRun.h"
#include "ui/grafik/Pen.h"

namespace orvane::ui {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
using test::Rahmen;

TEST(Darstellung, Regeln) {
    EXPECT_EQ(Darstellung::InPixel(Rect{10, 10, 0.3, 0.3}, 1.5), (PixelRechteck{14, 14, 3, 3}));
    EXPECT_EQ(Darstellung::InPixel(Rect{0, 0, 0, 5}, 1), PixelRechteck{});
    EXPECT_EQ(Darstellung::InPixel(Rect{NaN, 0, 1, 1}, 1), (PixelRechteck{-1048576, -1048576, 2097152, 2097152}));
    EXPECT_EQ(Darstellung::InPixel(Rect{-1e300, 0, 1e300, 1}, 1), (PixelRechteck{-1048576, -1, 1048577, 3}));
    for (auto [ein, aus] : {std::pair{40.0, 16.0}, {NaN, 1.0}, {0.1, 0.25}, {-2.0, 1.0}, {1.5, 1.5}})
        EXPECT_EQ(Darstellung::Skala(ein), aus) << ein;
    struct Fall {
        double B, H;
        std::int32_t EB, EH;
    };
    for (const Fall& f : {Fall{20000, 20000, 20000, 6635}, Fall{NaN, 5, 0, 5}, Fall{1e12, 1, 65536, 1},
                          Fall{2.5, 3.5, 2, 4}, Fall{0, 1e9, 0, 65536}}) {
        const auto m = Darstellung::Pixelmass(f.B, f.H);
        EXPECT_EQ(m.Breite, f.EB) << f.B << " " << f.H;
        EXPECT_EQ(m.Hoehe, f.EH) << f.B << " " << f.H;
    }
    // Sharing an edge merges, a gap keeps them apart; a merge that then touches a third merges on.
    PixelRechteck b[] = {{0, 0, 10, 10}, {10, 0, 5, 10}, {100, 100, 4, 4}, {15, 5, 2, 40}};
    EXPECT_EQ(Darstellung::Verschmelze(b, 4), 2);
    EXPECT_EQ(b[0], (PixelRechteck{0, 0, 17, 45}));
    EXPECT_EQ(b[1], (PixelRechteck{100, 100, 4, 4}));
}

TEST(Darstellung, VerschiebeAnOrt) {
    for (auto [dx, dy] : {std::pair{3, 2}, {-3, 2}, {3, -2}, {-3, -2}, {0, 4}, {0, -4}, {5, 0}, {-5, 0}, {7, 0}, {0, 9}}) {
        PixelFlaeche f(7, 9);
        for (std::size_t i = 0; i < f.Pixel.size(); ++i) f.Pixel[i] = static_cast<std::uint32_t>(i + 1);
        const auto alt = f.Pixel;
        Darstellung::Verschiebe(f, dx, dy);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 7; ++x) {
                const int qx = x - dx, qy = y - dy;
                const bool gedeckt = std::abs(dx) < 7 && std::abs(dy) < 9 && qx >= 0 && qx < 7 && qy >= 0 && qy < 9;
                EXPECT_EQ(f.Pixel[y * 7 + x], gedeckt ? alt[qy * 7 + qx] : alt[y * 7 + x]) << dx << "," << dy;
            }
    }
}

TEST(Darstellung, KleinerBereichBeiSkalierung) {
    auto punkt = std::make_shared<test::Flaeche>(0.3, 0.3, test::Farbe(0xFF000000));
    punkt->SetValue(FrameworkElement::MarginProperty(), Thickness{10, 10, 0, 0});
    punkt->SetValue(UIElement::UseLayoutRoundingProperty(), false);
    punkt->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
    punkt->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Top);
    auto wurzel = std::make_shared<Fensterwurzel>(punkt);
    Darstellung d(wurzel);
    auto erst = d.Zeichne(100, 50, 40);
    ASSERT_EQ(erst.size(), 1u);
    EXPECT_EQ(erst[0], (PixelRechteck{0, 0, 1600, 800}));  // scale 40 is 16
    EXPECT_TRUE(d.Zeichne(100, 50, 1.5).size() == 1);     // a scale change repaints all
    punkt->SetzePinsel(test::Farbe(0xFFFF0000));
    const auto r = d.Zeichne(100, 50, 1.5);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (PixelRechteck{14, 14, 3, 3}));
    EXPECT_TRUE(d.Zeichne(100, 50, 1.5).empty());
    // A huge client area stays within the pixel cap.
    d.Zeichne(20000, 20000, 1);
    EXPECT_EQ(d.Flaeche()->Breite(), 20000);
    EXPECT_EQ(d.Flaeche()->Hoehe(), 6635);
}

class Werfer : public FrameworkElement {
    ORVANE_UI_TYP(Werfer, FrameworkElement)

public:
    bool Wirft = false;

protected:
    Groesse MeasureOverride(double, double) override { return Groesse{20, 20}; }
    void OnRender(DrawingContext& dc) override {
        if (Wirft) throw std::runtime_error("Zeichnen fehlgeschlagen");
        dc.DrawRectangle(test::Farbe(0xFF00FF00), nullptr, 0, 0, 20, 20);
    }
};

TEST(Darstellung, BehandelterFehlerZeigtNichtsDannAlles) {
    auto w = std::make_shared<Werfer>();
    auto wurzel = std::make_shared<Fensterwurzel>(w);
    Darstellung d(wurzel);
    d.Zeichne(50, 40, 1);
    w->Wirft = true;
    w->InvalidateVisual();
    {
        test::Berichte berichte(true);
        EXPECT_TRUE(d.Zeichne(50, 40, 1).empty());
        EXPECT_EQ(berichte.Texte, (std::vector<std::string>{"Zeichnen fehlgeschlagen"}));
    }
    w->Wirft = false;
    const auto r = d.Zeichne(50, 40, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (PixelRechteck{0, 0, 50, 40}));
    w->Wirft = true;
    w->InvalidateVisual();
    test::Berichte unbehandelt(false);
    EXPECT_THROW(d.Zeichne(50, 40, 1), std::runtime_error);
    EXPECT_EQ(unbehandelt.Texte.size(), 1u);
}

TEST(Darstellung, EbeneVerschiebtGanzePixelUndZeichntBruchteileNeu) {
    Rahmen r(200, true);
    auto& fenster = static_cast<test::VerschiebeFenster&>(*r.F);
    r.Bilder();
    r.Formular.Liste->ScrolleUm(0, 10);
    r.Bilder();
    EXPECT_EQ(r.Renderer().AktiveEbenen(), 1u);
    EXPECT_TRUE(fenster.Verschiebungen.empty());
    r.Formular.Liste->ScrolleUm(0, 2);
    const auto nachZwei = r.Bilder();
    ASSERT_EQ(fenster.Verschiebungen.size(), 1u);
    const auto& zug = fenster.Verschiebungen[0];
    EXPECT_EQ(zug.Dx, 0);
    EXPECT_EQ(zug.Dy, -2);
    EXPECT_EQ(zug.Bereich, (PixelRechteck{0, 64, 1280, 736}));
    // After the host's move only the uncovered strip differs from what it shows.
    std::int64_t flaeche = 0;
    for (const auto& b : nachZwei) flaeche += std::int64_t{b.Breite} * b.Hoehe;
    EXPECT_LE(flaeche, 1280 * 8);
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);

    r.Formular.Liste->ScrolleUm(0, 1.5);
    r.Bilder();
    EXPECT_EQ(fenster.Verschiebungen.size(), 1u);
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);
    // A changed row inside the layer is drawn into the layer too.
    r.Steuerung.Eingabe(*r.F, EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                                      ZeigerTasten::Keine, ModifierKeys::None, 1, 100, 134.5, 0));
    ASSERT_TRUE(r.Formular.Zeilen[3]->IsPointerOver());
    const auto geaendert = r.Bilder();
    ASSERT_EQ(geaendert.size(), 1u);
    EXPECT_EQ(geaendert[0], (PixelRechteck{0, 121, 1280, 26}));
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);
}

TEST(Darstellung, UngeeigneteViewerBekommenKeineEbene) {
    struct Fall {
        const char* Name;
        Thickness Rand;
        double Breite;
        std::size_t Ebenen;
    };
    for (const Fall& f : {Fall{"schmal", Thickness{}, 31, 0}, Fall{"halb", Thickness{10.5, 0, 0, 0}, 200, 0},
                          Fall{"ganz", Thickness{10, 0, 0, 0}, 200, 1}}) {
        Rahmen r(100);
        r.Formular.Liste->SetValue(FrameworkElement::MarginProperty(), f.Rand);
        r.Formular.Liste->SetValue(UIElement::UseLayoutRoundingProperty(), false);
        r.Formular.Liste->SetValue(FrameworkElement::WidthProperty(), f.Breite);
        r.Formular.Liste->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Left);
        r.Bilder();
        r.Formular.Liste->ScrolleUm(0, 24);
        r.Bilder();
        EXPECT_EQ(r.Renderer().AktiveEbenen(), f.Ebenen) << f.Name;
        EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel) << f.Name;
    }
}

// A layer whose image is exactly what the frame shows there is copied into the frame; one that
// is not opaque, is faded, clipped by an ancestor or drawn over is drawn as before.
TEST(Darstellung, DeckendeEbeneWirdInsBildKopiert) {
    struct Fall {
        const char* Name;
        std::function<void(Rahmen&)> Stelle;
        std::size_t Kopien;
    };
    const Fall faelle[] = {
        {"deckend", [](Rahmen&) {}, 1},
        {"Lücke", [](Rahmen& r) { r.Formular.Zeilen[12]->SetValue(Visual::VisibilityProperty(), Visibility::Hidden); },
         0},
        {"verblasster Viewer", [](Rahmen& r) { r.Formular.Liste->SetValue(Visual::OpacityProperty(), 0.75); }, 0},
        {"beschnittener Vorfahr",
         [](Rahmen& r) { r.Formular.Fenster->Content().Element()->SetValue(Visual::ClipToBoundsProperty(), true); }, 0},
        {"überdeckt",
         [](Rahmen& r) {
             auto dock = r.Formular.Fenster->Content().Element();
             r.Formular.Fenster->SetzeContent(Inhalt());
             auto gitter = std::make_shared<Grid>();
             gitter->Children().Add(dock);
             auto marke = std::make_shared<test::Flaeche>(80, 80, test::Farbe(0x80FF0000));
             gitter->Children().Add(marke);
             r.Formular.Fenster->SetzeContent(Inhalt(gitter));
         },
         0},
    };
    for (const Fall& f : faelle) {
        Rahmen r(100);
        f.Stelle(r);
        r.Bilder();
        for (double schritt : {24.0, 24.0, -48.0, 3.0}) {
            r.Formular.Liste->ScrolleUm(0, schritt);
            r.Bilder();
            EXPECT_EQ(r.Renderer().AktiveEbenen(), 1u) << f.Name;
            EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel) << f.Name << " " << schritt;
        }
        EXPECT_EQ(r.Renderer().Kopien(), f.Kopien) << f.Name;
    }
}

// While whole-pixel scrolls move only the frame's copy of an opaque layer, every frame still
// equals a fresh drawing, and whatever draws the layer otherwise (a hovered row, a full repaint,
// a new size) first gets the layer's pixels back from the frame.
TEST(Darstellung, NurImBildVerschobeneEbeneHoltIhrePixelZurueck) {
    auto zeiger = [](Rahmen& r, double y) {
        r.Steuerung.Eingabe(*r.F, EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                                          ZeigerTasten::Keine, ModifierKeys::None, r.Zeit, 300, y, 0));
    };
    // The layer's image equals the frame where it is shown.
    auto ebeneWieBild = [](Rahmen& r) {
        const auto* e = r.Formular.Liste->Ebene();
        if (e == nullptr || !e->Bild) return false;
        const auto& bild = *r.F->LetzteFlaeche();
        const auto& pixel = *e->Bild->Pixel();
        const Matrix m = r.Formular.Liste->LokalZuWurzel();
        const auto x0 = static_cast<std::int32_t>(m.OffsetX), y0 = static_cast<std::int32_t>(m.OffsetY);
        for (std::int32_t y = 0; y < e->Bild->Hoehe(); ++y)
            for (std::int32_t x = 0; x < e->Bild->Breite(); ++x)
                if (pixel[static_cast<std::size_t>(y * e->Bild->Breite() + x)] !=
                    bild.Pixel[static_cast<std::size_t>((y0 + y) * bild.Breite() + x0 + x)])
                    return false;
        return true;
    };
    struct Schritt {
        const char* Name;
        std::function<void(Rahmen&)> Tue;
    };
    const Schritt schritte[] = {
        {"24 hinunter", [](Rahmen& r) { r.Formular.Liste->ScrolleUm(0, 24); }},
        {"13 hinunter", [](Rahmen& r) { r.Formular.Liste->ScrolleUm(0, 13); }},
        {"Zeile unter dem Zeiger", [&](Rahmen& r) { zeiger(r, 200); }},
        {"5 hinauf", [](Rahmen& r) { r.Formular.Liste->ScrolleUm(0, -5); }},
        {"Zeile und 7 hinunter", [&](Rahmen& r) {
             zeiger(r, 300);
             r.Formular.Liste->ScrolleUm(0, 7);
         }},
        {"Inhalt verloren", [](Rahmen& r) { r.Steuerung.Aenderung(*r.F, FensterAenderungsArt::InhaltVerloren); }},
        {"30 hinunter", [](Rahmen& r) { r.Formular.Liste->ScrolleUm(0, 30); }},
        {"neue Größe", [](Rahmen& r) { r.Steuerung.SetzeGroesse(*r.F, 1200, 700); }},
        {"2 hinunter", [](Rahmen& r) { r.Formular.Liste->ScrolleUm(0, 2); }},
    };
    Rahmen r(100);
    r.Bilder();
    r.Formular.Liste->ScrolleUm(0, 24);
    r.Bilder();
    for (const Schritt& s : schritte) {
        s.Tue(r);
        r.Bilder();
        ASSERT_EQ(r.Renderer().AktiveEbenen(), 1u) << s.Name;
        EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel) << s.Name;
        // A frame without a scroll leaves the layer holding its own pixels again.
        if (std::string_view(s.Name).find("hinunter") == std::string_view::npos &&
            std::string_view(s.Name).find("hinauf") == std::string_view::npos) {
            EXPECT_TRUE(ebeneWieBild(r)) << s.Name;
        }
    }
}

// The headless window reads its surface late: scrolls turn the layer's rows in the frame across
// many frames, each strip goes to its turned place, and reading the surface puts the rows in
// order, equal to a fresh drawing. Downward turns stay below half the viewport, upward ones
// above it, so both ways of putting the rows in order run.
TEST(Darstellung, GedrehteZeilenErgebenBeimLesenDasBild) {
    struct Fall {
        const char* Name;
        std::vector<double> Schritte;
    };
    const Fall faelle[] = {
        {"hinunter", {24, 24, 7, 24, 1}},
        {"hinauf", {-13, -24, -2, -40}},
        {"hin und her", {200, -24, 48, -3, 24}},
    };
    for (const Fall& f : faelle) {
        Rahmen r(200);
        r.Bilder();
        r.Formular.Liste->ScrolleUm(0, 240);
        r.Bilder();
        ASSERT_EQ(r.Renderer().AktiveEbenen(), 1u) << f.Name;
        bool gedreht = false;
        for (std::size_t i = 0; i < f.Schritte.size(); ++i) {
            r.Formular.Liste->ScrolleUm(0, f.Schritte[i]);
            r.Bilder();
            gedreht = gedreht || r.Renderer().Gedreht();
            // A hovered row inside the turned rows is copied to its turned place too.
            if (i == 2)
                r.Steuerung.Eingabe(*r.F, EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus,
                                                                  ZeigerTasten::Keine, ZeigerTasten::Keine,
                                                                  ModifierKeys::None, r.Zeit, 300, 400, 0));
        }
        EXPECT_TRUE(gedreht) << f.Name;
        EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel) << f.Name;
        EXPECT_FALSE(r.Renderer().Gedreht()) << f.Name;
        // Something drawn over the turned rows puts them in order first.
        r.Formular.Liste->ScrolleUm(0, 24);
        r.Bilder();
        r.Steuerung.Aenderung(*r.F, FensterAenderungsArt::InhaltVerloren);
        r.Bilder();
        EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel) << f.Name;
    }
}

TEST(Darstellung, EinGeaendertesElementZeigtWenigeKleineBereiche) {
    Rahmen r(1000);
    const auto erst = r.Bilder();
    ASSERT_EQ(erst.size(), 1u);
    EXPECT_EQ(erst[0], (PixelRechteck{0, 0, 1280, 800}));
    r.Formular.Caret->SetzePinsel(test::Farbe(0xFF0000FF));
    const auto bereiche = r.Bilder();
    ASSERT_GE(bereiche.size(), 1u);
    EXPECT_LE(bereiche.size(), 8u);
    for (const auto& b : bereiche) EXPECT_LE(std::int64_t{b.Breite} * b.Hoehe, 64 * 64);
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);
    EXPECT_FALSE(r.F->BildOffen());
}

// A list box of 200 texts with rows of 20 on an opaque panel in a 400 × 300 window whose host
// moves pixels itself.
struct Listenrahmen {
    test::Rahmen::OhneLeisten Leisten;
    HeadlessHost Host;
    test::VerschiebeHost Verschieber{Host};
    HeadlessSteuerung Steuerung;
    std::shared_ptr<ListBox> Liste = std::make_shared<ListBox>();
    std::shared_ptr<BeobachtbareListe> Quelle;
    std::shared_ptr<Window> Fenster = std::make_shared<Window>();
    std::shared_ptr<test::VerschiebeFenster> F;
    std::int64_t Zeit = 0;

    Listenrahmen() {
        Liste->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
        // An empty theme keeps the plain rows 20 high; the Fluent rows are taller.
        Liste->SetValue(FrameworkElement::ThemeProperty(), test::LeeresTheme());
        std::vector<Inhalt> texte;
        for (int i = 0; i < 200; ++i) texte.emplace_back("Zeile " + std::to_string(i));
        Quelle = std::make_shared<BeobachtbareListe>(std::move(texte));
        Liste->SetzeItemsSource(Quelle);
        Fenster->SetzeContent(Inhalt(Liste));
        Fenster->SetValue(FrameworkElement::WidthProperty(), 400.0);
        Fenster->SetValue(FrameworkElement::HeightProperty(), 300.0);
        Fenster->SetValue(Control::BackgroundProperty(), std::static_pointer_cast<Brush>(test::Farbe(0xFFFFFFFF)));
        Fenster->Show(Verschieber);
        F = Verschieber.Letztes;
        Bilder();
        Panel().SetValue(VirtualizingStackPanel::ZeilenhoeheProperty(), 20.0);
        Panel().SetValue(Panel::BackgroundProperty(), std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0xFF, 0xFF, 0xFF, 0xFF})));
        Liste->Focus();
        Bilder();
    }
    ~Listenrahmen() { F->Dispose(); }
    VirtualizingStackPanel& Panel() const { return *dynamic_cast<VirtualizingStackPanel*>(Liste->Host()); }
    Darstellung& Renderer() { return Fenster->Verbindung()->Bindung().Renderer(); }
    std::int64_t Bilder() {
        Steuerung.LeereBereiche(*F);
        Steuerung.Takte(*F, Zeit += 16);
        std::int64_t flaeche = 0;
        for (const auto& b : Steuerung.Bereiche(*F)) flaeche += std::int64_t{b.Breite} * b.Hoehe;
        return flaeche;
    }
    std::shared_ptr<PixelFlaeche> Neu() {
        Darstellung d(Fenster->Verbindung()->Bindung().Wurzel());
        d.Ebenen = false;
        d.Zeichne(F->Groesse().Width, F->Groesse().Height, F->Skalierung());
        return d.Flaeche();
    }
    void Taste(Key k) { Steuerung.Eingabe(*F, EingabeEreignis::Taste(true, k, ModifierKeys::None, false, Zeit, 0)); }
};

// Content that scrolls itself gets a layer too: a step moves the drawn rows as pixels and draws
// only the rows that came in; what the window shows stays what a full redraw gives.
TEST(Darstellung, SelbstScrollendeListeVerschiebtIhreEbene) {
    Listenrahmen r;
    ScrollViewer* sv = r.Liste->Bildlauf();
    ASSERT_NE(sv, nullptr);
    sv->ScrolleUm(0, 20);
    r.Bilder();
    ASSERT_NE(sv->Ebene(), nullptr);
    EXPECT_EQ(r.Renderer().AktiveEbenen(), 1u);
    EXPECT_EQ(sv->EbenenUrsprung(), (Point{0, -20}));

    sv->ScrolleUm(0, 20);
    const auto zeile = r.Bilder();
    ASSERT_EQ(r.F->Verschiebungen.size(), 1u);
    EXPECT_EQ(r.F->Verschiebungen[0].Dy, -20);
    EXPECT_LE(zeile, 400 * 20);
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);

    // Page Down moves the focus 14 rows on; the second one scrolls 12 rows, drawn anew with the
    // two rows whose selection changed.
    r.Taste(Key::PageDown);
    r.Bilder();
    r.Taste(Key::PageDown);
    const auto seite = r.Bilder();
    ASSERT_EQ(r.F->Verschiebungen.size(), 2u);
    EXPECT_EQ(r.F->Verschiebungen[1].Dy, -240);
    EXPECT_LE(seite, 400 * (240 + 2 * 20));
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);

    // Rows that change in place (an insert at the top re-binds them all) are drawn into the layer.
    r.Quelle->Insert(0, Inhalt(std::string("Neu")));
    r.Bilder();
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);
    sv->ScrolleUm(0, -40);
    r.Bilder();
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);

    // A background that a shift would smear, or none at all (the layer would be blended over the
    // viewport in every frame): no layer.
    r.Panel().SetValue(Panel::BackgroundProperty(),
                       std::shared_ptr<Brush>(std::make_shared<LinearGradientBrush>(
                           std::vector<GradientStop>{{0, Color{0xFF, 0xFF, 0xFF, 0xFF}}, {1, Color{0xFF, 0xF0, 0xF0, 0xF0}}},
                           Point{0, 0}, Point{0, 1})));
    sv->ScrolleUm(0, 20);
    r.Bilder();
    EXPECT_EQ(r.Renderer().AktiveEbenen(), 0u);
    EXPECT_EQ(r.F->LetzteFlaeche()->Pixel, r.Neu()->Pixel);
    Listenrahmen ohne;
    ohne.Panel().ClearValue(Panel::BackgroundProperty());
    ohne.Liste->Bildlauf()->ScrolleUm(0, 20);
    ohne.Bilder();
    EXPECT_EQ(ohne.Liste->Bildlauf()->Ebene(), nullptr);
    EXPECT_EQ(ohne.F->LetzteFlaeche()->Pixel, ohne.Neu()->Pixel);
}

// A busy drawing over a 600 × 400 area: slanted and rounded shapes crossing every band border,
// gradients, strokes, images scaled and 1:1, a rounded clip (a coverage mask), nested opacity
// layers and glyphs from a typeface that can be told to fail.
class Wurfschrift : public IGlyphTypeface {
public:
    std::atomic<bool> Wirft{false};
    // Asked for every glyph drawn, also when its mask is cached.
    bool TryGetFarbebenen(std::uint32_t, std::vector<Farbebene>& ebenen) override {
        if (Wirft.load()) throw std::runtime_error("Schrift unlesbar");
        ebenen.clear();
        return false;
    }
    bool TryGetGlyphOutline(std::uint32_t glyph, std::shared_ptr<PathGeometry>& outline) override {
        outline = PathGeometry::RoundedRectangle(50, 0, 400 + 40.0 * (glyph % 5), 650, 90, 90);
        return true;
    }
};

// Where two frames differ: the count of pixels, the first one and its values.
std::string Unterschied(const PixelFlaeche& f, const std::vector<std::uint32_t>& erwartet) {
    std::int64_t n = 0;
    std::string erstes;
    for (std::size_t i = 0; i < erwartet.size(); ++i)
        if (f.Pixel[i] != erwartet[i] && n++ == 0)
            erstes = " ab (" + std::to_string(i % static_cast<std::size_t>(f.Breite())) + ", " +
                     std::to_string(i / static_cast<std::size_t>(f.Breite())) + "): " + std::to_string(f.Pixel[i]) +
                     " statt " + std::to_string(erwartet[i]);
    return std::to_string(n) + " Pixel" + erstes;
}

class Vielerlei : public FrameworkElement {
    ORVANE_UI_TYP(Vielerlei, FrameworkElement)

public:
    std::shared_ptr<Wurfschrift> Schrift = std::make_shared<Wurfschrift>();
    std::uint8_t Ton = 0;

protected:
    Groesse MeasureOverride(double, double) override { return Groesse{600, 400}; }
    void OnRender(DrawingContext& dc) override {
        static const auto bild = [] {
            std::vector<std::uint32_t> p(37 * 23);
            for (std::size_t i = 0; i < p.size(); ++i) {
                const auto a = static_cast<std::uint32_t>(96 + i * 7 % 160);
                p[i] = a << 24 | (a * (i % 5) / 5) << 16 | (a * (i % 3) / 3) << 8 | a * (i % 7) / 7;
            }
            return BitmapSource::Create(37, 23, p, 96, 96);
        }();
        const Color c{255, Ton, 120, 200};
        dc.DrawRectangle(std::make_shared<LinearGradientBrush>(
                             std::vector<GradientStop>{{0, Color{255, 250, 250, 245}}, {1, Color{255, 200, 210, 230}}},
                             Point{0, 0}, Point{0, 400}),
                         nullptr, 0, 0, 600, 400);
        for (int i = 0; i < 24; ++i) {
            const double x = 13.3 * i, y = 15.7 * i;
            dc.DrawRoundedRectangle(test::Farbe(0xC0000000u | (0x1F3F7Fu * static_cast<std::uint32_t>(i) & 0xFFFFFFu)),
                                    std::make_shared<Pen>(test::Farbe(0xFF203040), 1.5), x + 0.3, y + 0.6, 90, 33.3, 6, 6);
        }
        dc.DrawGeometry(std::make_shared<RadialGradientBrush>(
                            std::vector<GradientStop>{{0, c}, {0.6, Color{160, 20, 200, 40}}, {1, Color{0, 0, 0, 0}}},
                            Point{450, 200}, Point{430, 180}, 140, 190),
                        std::make_shared<Pen>(test::Farbe(0x80FF0000), 3.25), PathGeometry::Ellipse(450, 200, 140, 190));
        dc.DrawLine(std::make_shared<Pen>(test::Farbe(0xFF000000), 0.8), 5, 395, 595, 7);
        dc.PushClip(PathGeometry::RoundedRectangle(30.5, 40.25, 260, 330, 40, 40));
        dc.PushOpacity(0.7);
        dc.DrawImage(bild, BitmapScalingMode::HighQuality, 20, 30, 250.5, 341);
        dc.PushTransform(Matrix{0.96, 0.28, -0.28, 0.96, 60, -20});
        dc.PushOpacity(0.5);
        dc.DrawRectangle(test::Farbe(0xFF3060C0), nullptr, 40, 60, 200, 260);
        dc.Pop();
        dc.Pop();
        dc.Pop();
        dc.Pop();
        dc.DrawImage(bild, BitmapScalingMode::NearestNeighbor, 320, 290, 37, 23);
        std::vector<std::uint32_t> glyphen;
        std::vector<Point> lagen;
        for (int i = 0; i < 30; ++i) {
            glyphen.push_back(static_cast<std::uint32_t>(i));
            lagen.push_back(Point{i * 9.37, (i % 4) * 23.1});
        }
        dc.DrawGlyphRun(test::Farbe(0xFF101010), std::make_shared<GlyphRun>(Schrift, glyphen, lagen, 11, 310.2, 120.4));
    }
};

// The same frame drawn whole and in bands (2 to 16, on as many threads or fewer, at two scales)
// gives the same pixels, for full frames and for a damaged area that starts and ends inside the
// drawing.
TEST(Darstellung, BaenderGebenDieselbenPixel) {
    auto inhalt = std::make_shared<Vielerlei>();
    auto zeile = std::make_shared<test::Textzeile>("Bänder: Ärger über Zeilen, fünf gleich", 17);
    zeile->SetValue(FrameworkElement::MarginProperty(), Thickness{12, 183.5, 0, 0});
    auto gitter = std::make_shared<Grid>();
    gitter->Children().Add(inhalt);
    gitter->Children().Add(zeile);
    auto wurzel = std::make_shared<Fensterwurzel>(gitter);
    for (double s : {1.0, 1.25}) {
        Darstellung ganz(wurzel);
        ganz.Bandpixel = std::numeric_limits<std::int64_t>::max();
        ganz.Zeichne(600, 400, s);
        const std::vector<std::uint32_t> erwartet = ganz.Flaeche()->Pixel;
        inhalt->Ton = 200;
        inhalt->InvalidateVisual();
        ganz.Zeichne(600, 400, s);
        const std::vector<std::uint32_t> erwartetDanach = ganz.Flaeche()->Pixel;
        inhalt->Ton = 0;
        inhalt->InvalidateVisual();
        for (auto [n, faeden] : {std::pair{2, 0}, {3, 0}, {7, 2}, {16, 0}}) {
            Darstellung d(wurzel);
            d.Bandpixel = 0;
            d.Baender = n;
            d.Faeden = faeden;
            d.Zeichne(600, 400, s);
            EXPECT_EQ(Unterschied(*d.Flaeche(), erwartet), "0 Pixel") << n << " Bänder bei " << s;
            // The second frame redraws the element's area only.
            inhalt->Ton = 200;
            inhalt->InvalidateVisual();
            d.Zeichne(600, 400, s);
            EXPECT_EQ(Unterschied(*d.Flaeche(), erwartetDanach), "0 Pixel") << n << " Bänder bei " << s << ", zweites Bild";
            inhalt->Ton = 0;
            inhalt->InvalidateVisual();
        }
    }
}

// A band that throws reaches the frame's handling as a drawing on the calling thread does: a
// handled error shows nothing and the next frame draws everything; an unhandled one leaves
// Zeichne.
TEST(Darstellung, FehlerEinesBandesErreichtDenAufrufer) {
    auto inhalt = std::make_shared<Vielerlei>();
    auto wurzel = std::make_shared<Fensterwurzel>(inhalt);
    Darstellung d(wurzel);
    d.Bandpixel = 0;
    d.Baender = 4;
    d.Zeichne(600, 400, 1);
    const std::vector<std::uint32_t> gut = d.Flaeche()->Pixel;
    inhalt->Schrift->Wirft = true;
    d.SetzeVollNeu();
    {
        test::Berichte berichte(true);
        EXPECT_TRUE(d.Zeichne(600, 400, 1).empty());
        EXPECT_EQ(berichte.Texte, (std::vector<std::string>{"Schrift unlesbar"}));
    }
    inhalt->Schrift->Wirft = false;
    const auto r = d.Zeichne(600, 400, 1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0], (PixelRechteck{0, 0, 600, 400}));
    EXPECT_EQ(d.Flaeche()->Pixel, gut);
    inhalt->Schrift->Wirft = true;
    d.SetzeVollNeu();
    test::Berichte unbehandelt(false);
    EXPECT_THROW(d.Zeichne(600, 400, 1), std::runtime_error);
    EXPECT_EQ(unbehandelt.Texte.size(), 1u);
}

}  // namespace
}  // namespace orvane::ui
