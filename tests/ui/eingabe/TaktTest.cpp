/*
 * Checks what the window's input manager does on each clock tick, along with the work it gathers
 * between rounds. Animation participants stay registered while they return true and leave on false
 * or on an exception. Elements waiting for their Loaded event are collected in order and handed
 * over in one go, and the event tests follow such elements through attaching and removal. The last
 * test covers text input reports, which count only from the focused element and raise an event
 * only when something changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ui/eingabe/Eingabehilfen.h"
#include "tests/ui/elemente/Elementhilfen.h"

namespace orvane::ui {
namespace {

using test::Feld;
using test::Fenster;

// A participant whose answer is supplied by the test. The call is counted before the function
// runs, so a call that throws is counted as well.
struct Teilnehmer : ITaktTeilnehmer {
    explicit Teilnehmer(std::function<bool(std::int64_t)> f) : F(std::move(f)) {}
    std::function<bool(std::int64_t)> F;
    int Aufrufe = 0;
    bool Takt(std::int64_t zeit) override {
        ++Aufrufe;
        return F(zeit);
    }
};

TEST(TaktTest, TeilnehmerKommenEinmalUndGehenMitFalschOderFehler) {
    test::Berichte berichte(false);
    Fenster f;
    int angefordert = 0;
    auto h = MacheRueckruf<void()>([&] { ++angefordert; });
    f.Verwaltung->TaktAngefordert.Hinzu(h);
    EXPECT_FALSE(f.Verwaltung->Takt(0));
    auto bleibt = std::make_shared<Teilnehmer>([](std::int64_t) { return true; });
    auto geht = std::make_shared<Teilnehmer>([](std::int64_t) { return false; });
    auto wirft = std::make_shared<Teilnehmer>([](std::int64_t) -> bool { throw plattform::UngueltigeOperation("Takt"); });
    f.Verwaltung->MeldeAnimation(bleibt);
    f.Verwaltung->MeldeAnimation(bleibt);
    f.Verwaltung->MeldeAnimation(wirft);
    f.Verwaltung->MeldeAnimation(geht);
    // Four registrations give three requests, because the second one of the same participant is
    // ignored.
    EXPECT_EQ(angefordert, 3);
    EXPECT_THROW(f.Verwaltung->Takt(16), plattform::UngueltigeOperation);
    EXPECT_EQ(bleibt->Aufrufe, 1);  // ran although a later-listed participant threw first
    // Still true because one participant remains; the counts below show that the other two ran
    // only on the first tick.
    EXPECT_TRUE(f.Verwaltung->Takt(32));
    EXPECT_EQ(bleibt->Aufrufe, 2);
    EXPECT_EQ(wirft->Aufrufe, 1);
    EXPECT_EQ(geht->Aufrufe, 1);
    EXPECT_TRUE(f.Verwaltung->EntferneTaktTeilnehmer(bleibt));
    // The second removal finds nothing and says so, and the tick after it reports that nobody is
    // left.
    EXPECT_FALSE(f.Verwaltung->EntferneTaktTeilnehmer(bleibt));
    EXPECT_FALSE(f.Verwaltung->Takt(48));
    EXPECT_THROW(f.Verwaltung->MeldeAnimation(nullptr), plattform::ArgumentFehler);
}

TEST(TaktTest, AusstehendeWerdenAlsGanzesUebergeben) {
    Fenster f;
    Feld a("a"), b("b");
    EXPECT_EQ(f.Verwaltung->NimmAusstehende(), nullptr);
    f.Verwaltung->MerkeLaden(&a);
    f.Verwaltung->MerkeLaden(&b);
    f.Verwaltung->MerkeLaden(&a);
    // Forgetting b and noting it again puts it at the end once, and the repeated a does not add an
    // entry: the result is a, b.
    EXPECT_TRUE(f.Verwaltung->VergissLaden(&b));
    f.Verwaltung->MerkeLaden(&b);
    auto liste = f.Verwaltung->NimmAusstehende();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(*liste, (std::vector<UIElement*>{&a, &b}));
    // Handing over empties the collection, so a can no longer be forgotten and the next call
    // returns null instead of an empty list.
    EXPECT_FALSE(f.Verwaltung->VergissLaden(&a));
    EXPECT_EQ(f.Verwaltung->NimmAusstehende(), nullptr);
}

TEST(TaktTest, LoadedNachDemLayoutUndUnloadedBeimEntfernen) {
    Fenster f;
    auto a = f.Wurzel->Kind("a", Rect{});
    test::Protokoll p;
    p.Haenge(*a, FrameworkElement::LoadedEvent());
    p.Haenge(*a, FrameworkElement::UnloadedEvent());
    auto kind = a->Kind("k", Rect{});
    p.Haenge(*kind, FrameworkElement::LoadedEvent());
    auto spaet = a->Kind("s", Rect{});
    a->RemoveVisualChild(spaet.get());  // attached and removed before the round: neither event
    // Loaded is raised by this call, not by attaching the child.
    FrameworkElement::LadeAusstehende(*f.Wurzel);
    EXPECT_EQ(p.Text(), "k:Loaded");
    p.Leere();
    f.Wurzel->RemoveVisualChild(a.get());
    EXPECT_EQ(p.Text(), "a:Unloaded");
}

TEST(TaktTest, TexteingabeNurVomFokusUndNurBeiAenderung) {
    Fenster f;
    auto t = f.Wurzel->Kind("T", Rect{10, 20, 50, 20});
    t->SetValue(UIElement::FocusableProperty(), true);
    auto anderes = f.Wurzel->Kind("A", Rect{});
    f.Layout();
    std::vector<TexteingabeZustand> gemeldet;
    auto h = MacheRueckruf<void(const TexteingabeZustand&)>([&](const TexteingabeZustand& z) { gemeldet.push_back(z); });
    f.Verwaltung->TexteingabeGeaendert.Hinzu(h);
    ASSERT_TRUE(t->Focus());
    // This report comes from an element without focus and must leave no trace.
    f.Verwaltung->MeldeTexteingabe(anderes.get(), true, Tastaturart::Zahl, Eingabeaktion::Los, false, false, 0, 0, 1, 1);
    EXPECT_TRUE(gemeldet.empty());
    // The same report is sent twice but announced once. Its keyboard value 12 is replaced by Text,
    // and the caret at 2, 3 inside an element placed at 10, 20 is reported at 12, 23.
    for (int i = 0; i < 2; ++i)
        f.Verwaltung->MeldeTexteingabe(t.get(), true, static_cast<Tastaturart>(12), Eingabeaktion::Los, true, false, 2,
                                       3, 1, 10);
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet[0].Tastatur, Tastaturart::Text);
    EXPECT_EQ(gemeldet[0].Caret, (Rect{12, 23, 1, 10}));
    EXPECT_TRUE(gemeldet[0].Aktiv);
    // An infinite scale gives no usable position, so the caret becomes an empty rectangle.
    t->SetValue(Visual::RenderTransformProperty(), Matrix::CreateScale(std::numeric_limits<double>::infinity(), 1));
    f.Verwaltung->MeldeTexteingabe(t.get(), true, Tastaturart::Text, Eingabeaktion::Los, true, false, 2, 3, 1, 10);
    EXPECT_EQ(f.Verwaltung->Texteingabe().Caret, (Rect{}));
    // A focus change resets the state.
    t->SetValue(Visual::RenderTransformProperty(), Matrix::Identity());
    // The state now equals a fresh one, although the element never withdrew its report.
    f.Verwaltung->Fokussiere(nullptr);
    EXPECT_EQ(f.Verwaltung->Texteingabe(), TexteingabeZustand{});
}

}  // namespace
}  // namespace orvane::ui
