#include "ui/elemente/Animator.h"

#include <gtest/gtest.h>

#include <chrono>

#include "tests/attrappen/Zuteilungsstand.h"
#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"
#include "ui/elemente/Bewegung.h"

namespace orvane::ui {
namespace {

using test::Feld;
using test::Fenster;
using namespace std::chrono_literals;

class Bemalt : public Feld {
    ORVANE_UI_TYP(Bemalt, Feld)

public:
    using Feld::Feld;
    static const OrvanePropertyVon<std::shared_ptr<Brush>>* HintergrundProperty() {
        static const auto* p = OrvanePropertyVon<std::shared_ptr<Brush>>::Register<Bemalt>("Hintergrund");
        return p;
    }
};

std::shared_ptr<const Uebergang<double>> Zahlen(plattform::Dauer d, Uebergang<double>::Beschleunigung b = nullptr) {
    return std::make_shared<const Uebergang<double>>(d, &Interpolationen::Zahl, std::move(b));
}

TEST(AnimatorTest, AuslaufendDecktZurHalbzeitSiebenAchtel) {
    Fenster f;
    auto k = f.Wurzel->Kind("K", Rect{});
    Animator::Animiere(k.get(), Visual::OpacityProperty(), 0.0, Zahlen(100ms, &Beschleunigungen::Auslaufend),
                       Vorrang::Lokal);
    EXPECT_EQ(k->Opacity(), 1);  // unchanged until the first tick
    EXPECT_TRUE(f.Verwaltung->Takt(1000));
    EXPECT_TRUE(f.Verwaltung->Takt(1050));
    EXPECT_DOUBLE_EQ(k->Opacity(), 0.125);
    EXPECT_FALSE(f.Verwaltung->Takt(1100));
    EXPECT_EQ(k->Opacity(), 0);
    EXPECT_EQ(k->Animationslaeufe().Geparkt.size(), 1u);
    // A parked run is reused for the next animation of the same property and level.
    Animator::Animiere(k.get(), Visual::OpacityProperty(), 1.0, Zahlen(100ms), Vorrang::Lokal);
    EXPECT_TRUE(k->Animationslaeufe().Geparkt.empty());
    EXPECT_EQ(k->Animationslaeufe().Laufend.size(), 1u);
}

TEST(AnimatorTest, NeuesZielStartetVomZwischenwertUndDieUhrNeu) {
    Fenster f;
    auto k = f.Wurzel->Kind("K", Rect{});
    Animator::Animiere(k.get(), Visual::OpacityProperty(), 0.0, Zahlen(100ms), Vorrang::Lokal);
    f.Verwaltung->Takt(0);
    f.Verwaltung->Takt(50);
    EXPECT_DOUBLE_EQ(k->Opacity(), 0.5);
    Animator::Animiere(k.get(), Visual::OpacityProperty(), 1.0, Zahlen(100ms), Vorrang::Lokal);
    EXPECT_EQ(k->Animationslaeufe().Laufend.size(), 1u);
    f.Verwaltung->Takt(60);  // the clock starts again here
    f.Verwaltung->Takt(110);
    EXPECT_DOUBLE_EQ(k->Opacity(), 0.75);
    f.Verwaltung->Takt(20);  // a clock that went back restarts the run's time at that value
    EXPECT_DOUBLE_EQ(k->Opacity(), 0.5);
    f.Verwaltung->Takt(70);
    EXPECT_DOUBLE_EQ(k->Opacity(), 0.75);
}

TEST(AnimatorTest, OhneFensterOderBewegungSofort) {
    Feld lose("L");
    Animator::Animiere(&lose, Visual::OpacityProperty(), 0.25, Zahlen(100ms), Vorrang::Lokal);
    EXPECT_EQ(lose.Opacity(), 0.25);
    Fenster f;
    auto k = f.Wurzel->Kind("K", Rect{});
    Animator::Animiere(k.get(), Visual::OpacityProperty(), 1.0, Zahlen(100ms), Vorrang::Lokal);
    EXPECT_FALSE(f.Verwaltung->HatTaktTeilnehmer());  // already at the target
    Animator::Animiere(k.get(), Visual::OpacityProperty(), 0.5, Zahlen(0ms), Vorrang::Lokal);
    EXPECT_EQ(k->Opacity(), 0.5);
    EXPECT_FALSE(f.Verwaltung->HatTaktTeilnehmer());
    try {
        Animator::Animiere(k.get(), UIElement::IsFocusedProperty(), true,
                           std::make_shared<const Uebergang<bool>>(10ms, [](const bool&, const bool& b, double) { return b; }),
                           Vorrang::Lokal);
        FAIL();
    } catch (const plattform::ArgumentFehler& e) {
        EXPECT_STREQ(e.what(), "UIElement.IsFocused ist nur lesbar und kann nicht animiert werden.");
    }
    EXPECT_THROW(Animator::Animiere(k.get(), Visual::OpacityProperty(), 0.0, Zahlen(10ms), Vorrang::Geerbt),
                 plattform::BereichsFehler);
}

TEST(AnimatorTest, DauerBisEineMinute) {
    EXPECT_NO_THROW(Zahlen(60s));
    const plattform::Dauer zuLang = plattform::Dauer(60s) + plattform::Dauer::AusTicks(1);
    try {
        Zahlen(zuLang);
        FAIL();
    } catch (const plattform::BereichsFehler& e) {
        EXPECT_STREQ(e.what(), "Die Dauer muss zwischen 0 und 00:01:00 liegen.");
        EXPECT_EQ(e.Parameter(), "dauer");
    }
    EXPECT_THROW(Zahlen(-1ms), plattform::BereichsFehler);
    EXPECT_THROW(Uebergang<double>(1s, nullptr), plattform::ArgumentFehler);
}

TEST(AnimatorTest, RotVerblasstDurchTransparentesRotOhnePinselJeBild) {
    Fenster f;
    auto k = f.Wurzel->Kind<Bemalt>("K", Rect{});
    auto rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
    k->SetValue(Bemalt::HintergrundProperty(), std::shared_ptr<Brush>(rot));
    auto u = std::make_shared<const Uebergang<std::shared_ptr<Brush>>>(100ms, &Interpolationen::Pinsel);
    Animator::Animiere(k.get(), Bemalt::HintergrundProperty(), std::shared_ptr<Brush>(), u, Vorrang::Lokal);
    f.Verwaltung->Takt(0);
    f.Verwaltung->Takt(50);
    auto halb = std::dynamic_pointer_cast<SolidColorBrush>(k->GetValue(Bemalt::HintergrundProperty()));
    ASSERT_NE(halb, nullptr);
    EXPECT_EQ(halb->Color, (Color{128, 255, 0, 0}));
    EXPECT_TRUE(halb->Veraenderlich);
    f.Verwaltung->Takt(60);
    auto naechster = k->GetValue(Bemalt::HintergrundProperty());
    EXPECT_NE(naechster.get(), halb.get());
    f.Verwaltung->Takt(70);
    EXPECT_EQ(k->GetValue(Bemalt::HintergrundProperty()).get(), halb.get());  // the two buffers alternate
    f.Verwaltung->Takt(100);
    EXPECT_EQ(k->GetValue(Bemalt::HintergrundProperty()), nullptr);
}

// The brush fade of a cell going back and forth: from the second fade on, the parked run, its
// buffers and the manager's list are reused, so neither the start nor a frame allocates.
TEST(AnimatorTest, WiederholterPinseluebergangOhneZuteilung) {
    Fenster f;
    auto k = f.Wurzel->Kind<Bemalt>("K", Rect{});
    const std::shared_ptr<Brush> rot = std::make_shared<SolidColorBrush>(Color{255, 255, 0, 0});
    const std::shared_ptr<Brush> blau = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 255});
    k->SetValue(Bemalt::HintergrundProperty(), rot);
    auto u = std::make_shared<const Uebergang<std::shared_ptr<Brush>>>(100ms, &Interpolationen::Pinsel);
    std::int64_t zeit = 0;
    auto hinUndZurueck = [&] {
        for (const auto& ziel : {blau, rot}) {
            Animator::Animiere(k.get(), Bemalt::HintergrundProperty(), ziel, u, Vorrang::Lokal);
            for (int i = 0; i <= 5; ++i) f.Verwaltung->Takt(zeit += (i == 0 ? 1000 : 20));
            EXPECT_EQ(k->GetValue(Bemalt::HintergrundProperty()), ziel);
        }
    };
    hinUndZurueck();
    const long vorher = attrappen::Zuteilungen.load();
    hinUndZurueck();
    EXPECT_EQ(attrappen::Zuteilungen.load() - vorher, 0);
}

TEST(AnimatorTest, MischenUndPinselwechsel) {
    EXPECT_EQ(Interpolationen::Mische(Color{255, 255, 0, 0}, Color{255, 0, 0, 255}, 0.5), (Color{255, 128, 0, 128}));
    EXPECT_EQ(Interpolationen::Mische(Color{0, 1, 2, 3}, Color{0, 9, 9, 9}, 0.5), Color{});
    EXPECT_EQ(Interpolationen::Mische(Color{255, 10, 10, 10}, Color{255, 20, 20, 20}, std::nan("")),
              (Color{255, 10, 10, 10}));
    std::shared_ptr<Brush> voll = std::make_shared<SolidColorBrush>(Color{255, 0, 0, 0});
    std::shared_ptr<Brush> verlauf = std::make_shared<LinearGradientBrush>(std::vector<GradientStop>{GradientStop{0, Color{255, 0, 0, 0}}}, Point{}, Point{1, 1});
    EXPECT_EQ(Interpolationen::Pinsel(voll, verlauf, 0.4), voll);
    EXPECT_EQ(Interpolationen::Pinsel(voll, verlauf, 0.5), verlauf);
    EXPECT_EQ(Interpolationen::Pinsel(nullptr, nullptr, 0.5), nullptr);
}

TEST(AnimatorTest, EntfernterTeilbaumBeendetSeineLaeufe) {
    Fenster f;
    auto t = f.Wurzel->Kind("T", Rect{});
    auto k = t->Kind("K", Rect{});
    Animator::Animiere(k.get(), Visual::OpacityProperty(), 0.0, Zahlen(100ms), Vorrang::Lokal);
    f.Verwaltung->Takt(0);
    f.Verwaltung->Takt(40);
    f.Wurzel->RemoveVisualChild(t.get());
    EXPECT_FALSE(f.Verwaltung->HatTaktTeilnehmer());
    EXPECT_TRUE(k->Animationslaeufe().Laufend.empty());
    EXPECT_DOUBLE_EQ(k->Opacity(), 0.6);  // the last value written stays
}

TEST(AnimatorTest, ReduzierteBewegungWirdGeerbt) {
    Feld w("W");
    auto k = w.Kind("K", Rect{});
    w.Measure(10, 10);
    w.Arrange(0, 0, 10, 10);
    Bewegung::SetReduziert(&w, true);
    EXPECT_TRUE(Bewegung::GetReduziert(k.get()));
    EXPECT_FALSE(w.IsArrangeValid());
    EXPECT_THROW(Bewegung::GetReduziert(nullptr), plattform::ArgumentFehler);
}

}  // namespace
}  // namespace orvane::ui
