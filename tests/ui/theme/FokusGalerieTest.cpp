// Visible keyboard focus over the whole gallery (and an expander and a menu bar, which its
// pictures lack): every control Tab reaches looks different from the unfocused page around its
// bounds; focused by a click instead, it shows no focus frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/theme/Vollgalerie.h"
#include "tests/ui/theme/Zustaende.h"
#include "ui/controls/Border.h"
#include "ui/controls/Kalenderknopf.h"
#include "ui/controls/TreeView.h"
#include "ui/controls/TreeViewItem.h"
#include "ui/controls/VorlagenKontext.h"
#include "ui/eingabe/EingabeVerwaltung.h"
#include "ui/elemente/OverlayEbene.h"
#include "ui/elemente/ScrollViewer.h"

namespace orvane::ui {
namespace {

using test::Galerie;

Rect grenzen(const UIElement& e, double rand) {
    const Rect r = Visual::Transformiere(e.LokalZuWurzel(), Rect{0, 0, e.Lage().Width, e.Lage().Height});
    return Rect{r.X - rand, r.Y - rand, r.Width + 2 * rand, r.Height + 2 * rand};
}

// The pixels of `r`; with `ohne` the pixels inside `ohne` are left out.
std::vector<Color> pixel(const Galerie& g, const Rect& r, const Rect* ohne = nullptr) {
    std::vector<Color> p;
    const auto& f = g.Flaeche();
    for (int y = std::max(0, static_cast<int>(r.Y)); y < std::min(f.Hoehe(), static_cast<int>(std::ceil(r.Bottom()))); ++y)
        for (int x = std::max(0, static_cast<int>(r.X)); x < std::min(f.Breite(), static_cast<int>(std::ceil(r.Right())));
             ++x) {
            if (ohne != nullptr && ohne->Contains(x + 0.5, y + 0.5)) continue;
            p.push_back(g.Pixel(x, y));
        }
    return p;
}

std::string name(const UIElement& e) { return std::string(e.TypVon().KurzName); }

void ruhe(Galerie& g) {
    g.Zeichne(0);
    g.Zeichne();
}

TEST(FokusGalerieTest, TabZeigtDenFokusEinKlickNicht) {
    test::Vollgalerie v;
    auto& seite = v.Seite;
    Galerie& g = v.G;
    ruhe(g);
    const Galerie& bild = g;
    auto* verwaltung = EingabeVerwaltung::Von(seite.get());
    ASSERT_NE(verwaltung, nullptr);

    // Tab through the page once; each stop against the page as it was before any focus.
    std::vector<std::shared_ptr<UIElement>> stopps;
    std::vector<std::vector<Color>> vorher;
    std::vector<Rect> orte;
    for (int i = 0; i < 300; ++i) {
        g.Eingabe(test::Druecke(Key::Tab));
        ruhe(g);
        UIElement* f = verwaltung->Fokus();
        ASSERT_NE(f, nullptr);
        if (std::any_of(stopps.begin(), stopps.end(), [f](const auto& s) { return s.get() == f; })) break;
        stopps.push_back(std::static_pointer_cast<UIElement>(f->shared_from_this()));
        orte.push_back(grenzen(*f, 4));
    }
    // A second page without focus to compare each stop with.
    verwaltung->Fokussiere(nullptr);
    ruhe(g);
    for (const Rect& r : orte) vorher.push_back(pixel(bild, r));

    for (std::size_t i = 0; i < stopps.size(); ++i) {
        auto* v = EingabeVerwaltung::Von(stopps[i].get());
        ASSERT_NE(v, nullptr);
        v->BewegeFokus(false, true);
        ASSERT_TRUE(v->Fokussiere(stopps[i].get()));
        ruhe(g);
        EXPECT_TRUE(pixel(bild, orte[i]) != vorher[i]) << name(*stopps[i]) << " zeigt den Tastaturfokus nicht";
        // A tree row's frame lies whole inside the tree's viewport, which clips at its edges.
        if (auto* zeile = dynamic_cast<TreeViewItem*>(stopps[i].get())) {
            auto* baum = dynamic_cast<TreeView*>(ItemsControl::ItemsControlFromItemContainer(zeile));
            ASSERT_NE(baum, nullptr);
            const auto rahmen = zeile->GetTemplateChild<Border>("PART_Fokus", true);
            const Rect r = grenzen(*rahmen, 0), sicht = grenzen(*baum->Bildlauf(), 0);
            EXPECT_TRUE(r.X >= sicht.X && r.Y >= sicht.Y && r.Right() <= sicht.Right() && r.Bottom() <= sicht.Bottom())
                << "der Fokusrahmen einer Baumzeile ragt aus dem Baum";
        }
    }
    for (const char* typ : {"ToggleSwitch", "Slider", "Expander", "Menu", "TreeViewItem"})
        EXPECT_TRUE(std::any_of(stopps.begin(), stopps.end(), [typ](const auto& s) { return name(*s) == typ; }))
            << typ << " wird mit Tab nicht erreicht";

    // The calendar's header: Tab in the order on screen, title left of both arrows.
    std::vector<double> kopf;
    for (const auto& s : stopps)
        if (auto* k = dynamic_cast<Kalenderknopf*>(s.get())) kopf.push_back(grenzen(*k, 0).X);
    ASSERT_EQ(kopf.size(), 3u);
    EXPECT_TRUE(std::is_sorted(kopf.begin(), kopf.end()));

    // Focused by a click: no frame; the ring around the control equals that of the unfocused one.
    verwaltung->Fokussiere(nullptr);
    auto* ebene = OverlayEbene::Von(seite.get());
    for (const auto& s : stopps) {
        const auto* c = dynamic_cast<const Control*>(s.get());
        if (c == nullptr || s->Visibility() != Visibility::Visible) continue;
        const Point m = test::Zustaende::Mitte(*s);
        g.Eingabe(test::Maus(EingabeArt::ZeigerBewegt, m.X, m.Y));
        g.Eingabe(test::Maus(EingabeArt::ZeigerGedrueckt, m.X, m.Y, ZeigerTasten::Links, ZeigerTasten::Links));
        g.Eingabe(test::Maus(EingabeArt::ZeigerLosgelassen, m.X, m.Y, ZeigerTasten::Keine, ZeigerTasten::Links));
        ebene->SchliesseAlle();
        ruhe(g);
        EXPECT_FALSE(c->GetValue(Control::IsFocusVisibleProperty())) << name(*s);
        // Text fields show where typing goes whichever way they got the focus; the pixels are
        // compared for the controls with the theme's focus frame.
        if (c->Vorlagenkontext() == nullptr || c->Vorlagenkontext()->FindeTeil("PART_Fokus") == nullptr) continue;
        const Rect innen = grenzen(*s, 0), aussen = grenzen(*s, 4);
        const auto geklickt = pixel(bild, aussen, &innen);
        verwaltung->Fokussiere(nullptr);
        ruhe(g);
        EXPECT_TRUE(geklickt == pixel(bild, aussen, &innen)) << name(*s) << " zeigt nach einem Klick einen Fokusrahmen";
    }
}

}  // namespace
}  // namespace orvane::ui
