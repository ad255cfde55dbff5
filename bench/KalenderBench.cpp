// Formatting dates with a calendar format beside strftime with the equivalent pattern, over the
// same million dates in one run. strftime gets its broken-down times ready-made (and once more
// with gmtime_r in the loop); Formatiere starts from the tick count every time.
//
// Month switches of a calendar with three months across in a 1920 × 1080 headless window, each
// from the click on the next or previous button to the presented frame, beside the same switches
// with the calendar's blocks rebuilt from new elements every time (a fresh template
// application). Counters: the longest frame in milliseconds and the heap allocations per switch
// after warm-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

#include "bench/Zuteilungszaehler.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/Button.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/controls/Window.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"

namespace {

using orvane::ui::Datum;
using orvane::ui::Kalenderformat;

constexpr std::size_t Anzahl = 1'000'000;
// Ticks from 1 January 0001 to 1 January 1970.
constexpr std::int64_t UnixAnfang = 719'162 * Datum::TicksProTag;

struct Daten {
    std::vector<Datum> Werte;
    std::vector<std::tm> Teile;
    std::vector<std::time_t> Sekunden;
};

// Whole seconds between 1970 and 2037, so every date has a valid broken-down time.
const Daten& daten() {
    static const Daten d = [] {
        Daten neu;
        std::uint64_t x = 0x9E3779B97F4A7C15ULL;
        for (std::size_t i = 0; i < Anzahl; ++i) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            const auto sekunden = static_cast<std::time_t>(x % 2'100'000'000ULL);
            std::tm teile{};
            gmtime_r(&sekunden, &teile);
            neu.Werte.push_back(Datum::AusTicks(UnixAnfang + static_cast<std::int64_t>(sekunden) * Datum::TicksProSekunde));
            neu.Teile.push_back(teile);
            neu.Sekunden.push_back(sekunden);
        }
        return neu;
    }();
    return d;
}

void Formatiere(benchmark::State& state, const char* muster) {
    const auto format = Kalenderformat::Vorlagen::Finde("en-GB");
    const auto& d = daten();
    char puffer[128];
    for (auto _ : state) {
        std::int64_t summe = 0;
        for (const Datum& wert : d.Werte) summe += format->Formatiere(wert, muster, puffer);
        benchmark::DoNotOptimize(summe);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Anzahl));
}

// With `mitGmtime` the broken-down time is made in the loop, as Formatiere starts from ticks.
void Strftime(benchmark::State& state, const char* muster, bool mitGmtime) {
    const auto& d = daten();
    char puffer[128];
    for (auto _ : state) {
        std::int64_t summe = 0;
        for (std::size_t i = 0; i < Anzahl; ++i) {
            std::tm teile = d.Teile[i];
            if (mitGmtime) gmtime_r(&d.Sekunden[i], &teile);
            summe += static_cast<std::int64_t>(std::strftime(puffer, sizeof puffer, muster, &teile));
        }
        benchmark::DoNotOptimize(summe);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * Anzahl));
}

// ---- month switches ----

using namespace orvane::ui;

constexpr int Wechsel = 1'200;

struct Kalenderlauf {
    HeadlessHost Host;
    HeadlessSteuerung Steuerung;
    std::shared_ptr<Calendar> Kalender = std::make_shared<Calendar>();
    std::shared_ptr<Window> Fenster = std::make_shared<Window>();
    HeadlessFenster* F = nullptr;
    std::int64_t Zeit = 0;
    // Two equal templates: switching between them makes the calendar build all of its blocks anew.
    std::shared_ptr<const ControlTemplate> Vorlagen[2];

    Kalenderlauf() {
        Kalender->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
        Kalender->SetValue(Calendar::KalenderformatProperty(), Kalenderformat::Vorlagen::Finde("de-CH"));
        Kalender->SetValue(Calendar::DisplayDateProperty(), Datum::Aus(2026, 1, 15));
        Kalender->SetValue(Calendar::ShowWeekNumbersProperty(), true);
        Kalender->SetzeMonateQuer(3);
        const auto standard = Kalender->StandardVorlage();
        for (auto& v : Vorlagen)
            v = std::make_shared<const ControlTemplate>(standard->TargetType(), [standard](Control& c, VorlagenKontext& k) {
                return standard->Baue(c, k);
            });
        Fenster->SetzeContent(Inhalt(Kalender));
        Fenster->SetValue(FrameworkElement::WidthProperty(), 1920.0);
        Fenster->SetValue(FrameworkElement::HeightProperty(), 1080.0);
        Fenster->SetValue(Control::BackgroundProperty(),
                          std::static_pointer_cast<Brush>(std::make_shared<SolidColorBrush>(Color{0xFF, 0xFF, 0xFF, 0xFF})));
        Fenster->Show(Host);
        F = Steuerung.Letztes().get();
        Bild();
    }
    ~Kalenderlauf() { F->Dispose(); }
    void Bild() {
        Steuerung.LeereBereiche(*F);
        Steuerung.Takt(*F, Zeit += 16);
    }
    // Twelve months forward, then twelve back, and so on.
    void Schritt(int i) {
        if ((i / 12) % 2 == 0) Kalender->Block(2).Vor->OnClick();
        else Kalender->Block(0).Zurueck->OnClick();
    }
};

void Monatswechsel(benchmark::State& state, bool neuBauen) {
    Kalenderlauf l;
    for (int i = 0; i < 48; ++i) {
        if (neuBauen) l.Kalender->SetValue(Control::TemplateProperty(), l.Vorlagen[i % 2]);
        l.Schritt(i);
        l.Bild();
    }
    double laengstes = 0;
    long long zuteilungen = 0;
    int n = 0;
    for (auto _ : state) {
        const long long vorher = orvane::bench::zuteilungen.load();
        const auto anfang = std::chrono::steady_clock::now();
        for (int i = 0; i < Wechsel; ++i) {
            const auto bild = std::chrono::steady_clock::now();
            if (neuBauen) l.Kalender->SetValue(Control::TemplateProperty(), l.Vorlagen[i % 2]);
            l.Schritt(i);
            l.Bild();
            laengstes = std::max(laengstes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - bild).count());
        }
        benchmark::DoNotOptimize(anfang);
        zuteilungen += orvane::bench::zuteilungen.load() - vorher;
        n += Wechsel;
    }
    state.counters["Laengstes_ms"] = laengstes;
    state.counters["Zuteilungen"] = n > 0 ? static_cast<double>(zuteilungen) / n : 0;
    state.counters["Wechsel"] = n;
}

BENCHMARK_CAPTURE(Monatswechsel, Aktualisiert, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Monatswechsel, NeuGebaut, true)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(Formatiere, LangesDatumMitZeit, "dddd, dd MMMM yyyy HH:mm:ss")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, LangesDatumMitZeit, "%A, %d %B %Y %H:%M:%S", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, LangesDatumMitZeitUndGmtime, "%A, %d %B %Y %H:%M:%S", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Formatiere, KurzesDatum, "dd/MM/yyyy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, KurzesDatum, "%d/%m/%Y", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Strftime, KurzesDatumUndGmtime, "%d/%m/%Y", true)->Unit(benchmark::kMillisecond);

}  // namespace
