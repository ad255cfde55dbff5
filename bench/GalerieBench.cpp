// The full gallery repeated to about a thousand controls in a 1920 × 1080 headless window under
// the Fluent theme: a hover frame (the pointer moving between two buttons, each step from the
// input event to the presented frame) and a switch from the light to the dark theme and back
// (from setting the theme to the presented frame), beside the rasteriser alone replaying the
// display list recorded from the same window. Counters: the longest frame in milliseconds, the
// controls in the window, and the template applications during the switches (controls whose
// template tree was built anew; a theme switch should rebind, never rebuild) with the share of a
// switch spent setting the theme before the frame. The program runs as the setup program does:
// started once more with its heap on huge pages where the system gives them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "plattform/GrosseSeiten.h"
#include "tests/ui/controls/Kalenderhilfen.h"
#include "tests/ui/theme/Galerieseite.h"
#include "ui/controls/Window.h"
#include "ui/grafik/DrawingContext.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/Rasterisierer.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/theme/Fluent.h"

namespace {

using namespace orvane::ui;
constexpr double Breite = 1920, Hoehe = 1080;
constexpr int Ziel = 1000;

// Each control of the tree with the root of its template tree.
void Sammle(Visual& v, std::map<const Control*, const FrameworkElement*>& wurzeln) {
    if (auto* c = dynamic_cast<Control*>(&v)) wurzeln[c] = c->Vorlagenwurzel();
    for (int i = 0; i < v.VisualChildrenCount(); ++i) Sammle(*v.GetVisualChild(i), wurzeln);
}

struct Lauf {
    test::Zeitzone Zone{"UTC"};
    test::Kalenderuhr Uhr;
    HeadlessHost Host;
    HeadlessSteuerung Steuerung;
    std::shared_ptr<Window> Fenster = std::make_shared<Window>();
    std::shared_ptr<Theme> Themen[2] = {Fluent::Hell(), Fluent::Baue(true, std::nullopt, Fluent::Standardschrift)};
    HeadlessFenster* F = nullptr;
    std::int64_t Zeit = 0;
    int Steuerelemente = 0;
    Button* Knoepfe[2] = {nullptr, nullptr};

    explicit Lauf(int mal) {
        Uhr.Uhr->Stelle(orvane::plattform::DatumZeit::Aus(2025, 1, 5, 12, 0));
        auto seite = test::Galerieseite(mal);
        Fenster->SetzeContent(Inhalt(seite));
        Fenster->SetValue(FrameworkElement::WidthProperty(), Breite);
        Fenster->SetValue(FrameworkElement::HeightProperty(), Hoehe);
        Fenster->SetValue(FrameworkElement::ThemeProperty(), Themen[0]);
        Fenster->Show(Host);
        F = Steuerung.Letztes().get();
        Bild();
        Bild();
        std::map<const Control*, const FrameworkElement*> wurzeln;
        Sammle(*Fenster, wurzeln);
        Steuerelemente = static_cast<int>(wurzeln.size());
        // The first two plain buttons of the page, in the tree's order (not the heap's, which
        // changes from run to run).
        int n = 0;
        SucheKnoepfe(*Fenster, n);
    }
    void SucheKnoepfe(Visual& v, int& n) {
        if (n == 2) return;
        if (&v.TypVon() == &Button::Klasse() && v.GetValue(UIElement::IsEnabledProperty()))
            Knoepfe[n++] = static_cast<Button*>(&v);
        for (int i = 0; i < v.VisualChildrenCount() && n < 2; ++i) SucheKnoepfe(*v.GetVisualChild(i), n);
    }
    ~Lauf() { F->Dispose(); }
    void Bild() {
        Steuerung.LeereBereiche(*F);
        Steuerung.Takt(*F, Zeit += 16);
    }
    void Zeige(const Visual& e) {
        const Rect r = Visual::Transformiere(e.LokalZuWurzel(), Rect{0, 0, e.Lage().Width, e.Lage().Height});
        Steuerung.Eingabe(*F, EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                                      ZeigerTasten::Keine, ModifierKeys::None, Zeit, r.X + r.Width / 2,
                                                      r.Y + r.Height / 2, 0.5f));
    }
};

// How many times the families go on the page for about a thousand controls.
int Wiederholungen() {
    static const int mal = [] {
        Lauf eins(1);
        return std::max(1, (Ziel + eins.Steuerelemente / 2) / eins.Steuerelemente);
    }();
    return mal;
}

template <class Schritt>
void Miss(benchmark::State& state, Lauf& l, Schritt&& schritt) {
    for (int i = 0; i < 8; ++i) {
        schritt(i);
        l.Bild();
    }
    double laengstes = 0;
    int i = 8;
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        schritt(i++);
        l.Bild();
        laengstes = std::max(laengstes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
    }
    state.counters["Laengstes_ms"] = laengstes;
    state.counters["Steuerelemente"] = l.Steuerelemente;
}

void BM_Zeigerbild(benchmark::State& state) {
    Lauf l(Wiederholungen());
    // Every fourth frame the pointer moves to the other button; between them the transitions run.
    Miss(state, l, [&](int i) {
        if (i % 4 == 0) l.Zeige(*l.Knoepfe[(i / 4) % 2]);
    });
}

void BM_Themenwechsel(benchmark::State& state) {
    Lauf l(Wiederholungen());
    for (int i = 0; i < 4; ++i) {
        l.Fenster->SetValue(FrameworkElement::ThemeProperty(), l.Themen[(i + 1) % 2]);
        l.Bild();
    }
    long long anwendungen = 0, wechsel = 0;
    double laengstes = 0, setzen = 0;
    std::map<const Control*, const FrameworkElement*> vorher, nachher;
    Sammle(*l.Fenster, vorher);
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        l.Fenster->SetValue(FrameworkElement::ThemeProperty(), l.Themen[(wechsel + 1) % 2]);
        const auto gesetzt = std::chrono::steady_clock::now();
        l.Bild();
        setzen += std::chrono::duration<double, std::milli>(gesetzt - anfang).count();
        laengstes = std::max(laengstes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
        state.PauseTiming();
        nachher.clear();
        Sammle(*l.Fenster, nachher);
        for (const auto& [c, w] : nachher) {
            auto alt = vorher.find(c);
            if (alt == vorher.end() || alt->second != w) ++anwendungen;
        }
        std::swap(vorher, nachher);
        ++wechsel;
        state.ResumeTiming();
    }
    state.counters["Laengstes_ms"] = laengstes;
    state.counters["Steuerelemente"] = l.Steuerelemente;
    state.counters["Vorlagenanwendungen"] = static_cast<double>(anwendungen);
    state.counters["Wechsel"] = static_cast<double>(wechsel);
    state.counters["Setzen_ms"] = wechsel > 0 ? setzen / static_cast<double>(wechsel) : 0;
}

// The rasteriser alone: the display list of the gallery window, recorded once, drawn whole into a
// surface of the window's size.
void BM_Wiedergabe(benchmark::State& state) {
    std::shared_ptr<DrawingList> liste;
    int steuerelemente = 0;
    {
        Lauf l(Wiederholungen());
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        l.Fenster->Zeichne(&dc);
        liste = dc.Close();
        steuerelemente = l.Steuerelemente;
    }
    auto flaeche = std::make_shared<PixelFlaeche>(static_cast<int>(Breite), static_cast<int>(Hoehe));
    Rasterisierer r;
    double laengstes = 0;
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        r.Zeichne(liste, flaeche, flaeche->Gesamt(), 1);
        laengstes = std::max(laengstes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
    }
    state.counters["Laengstes_ms"] = laengstes;
    state.counters["Steuerelemente"] = steuerelemente;
}

}  // namespace

BENCHMARK(BM_Zeigerbild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Themenwechsel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wiedergabe)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    orvane::plattform::StarteMitGrossenSeiten(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
