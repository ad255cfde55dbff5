// Typing into a multi-line text box of 10,000 lines in a 1920 × 1080 headless window: 1,000 keys
// at random lines, each timed from the key event to the presented frame, with the allocations per
// key. Beside it Pango lays out the edited paragraph after the same insert into a plain
// std::u16string, the least a box built on it would do per key. Both report the median per key.

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <numeric>
#include <chrono>
#include <random>
#include <vector>

#include "Zuteilungszaehler.h"
#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/TextBox.h"
#include "ui/controls/Window.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"

using orvane::bench::zuteilungen;

namespace {

using namespace orvane::ui;

constexpr int Zeilen = 10000;
constexpr int Tasten = 1000;

std::string Text() {
    std::string s;
    for (int i = 0; i < Zeilen; ++i) s += "Zeile " + std::to_string(i) + " mit etwas Text, damit sie nicht leer ist\n";
    return s;
}

// The same random lines and columns on both sides.
std::vector<std::pair<int, int>> Orte() {
    std::mt19937 zufall(81);
    std::vector<std::pair<int, int>> orte;
    for (int i = 0; i < Tasten; ++i) orte.emplace_back(std::uniform_int_distribution<int>(0, Zeilen - 1)(zufall),
                                                       std::uniform_int_distribution<int>(0, 20)(zufall));
    return orte;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void Textfeld(benchmark::State& state) {
    HeadlessHost host;
    HeadlessSteuerung steuerung;
    auto box = std::make_shared<TextBox>();
    box->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
    box->SetValue(TextBoxBase::AcceptsReturnProperty(), true);
    box->SetValue(TextBoxBase::UndoLimitProperty(), 0);
    auto fenster = std::make_shared<Window>();
    fenster->SetzeContent(Inhalt(box));
    fenster->SetValue(FrameworkElement::WidthProperty(), 1920.0);
    fenster->SetValue(FrameworkElement::HeightProperty(), 1080.0);
    fenster->Show(host);
    auto& f = *steuerung.Letztes();
    std::int64_t zeit = 0;
    box->SetzeText(Text());
    // The box joins the window's tree with the window's template, in the first frame, and is
    // focused after it. Its first jump to another line then starts about 100 ms of frames that
    // redraw the whole box; one jump and a second of frames before the first key keep that out
    // of the keys' figures.
    steuerung.Takte(f, zeit += 16);
    box->Focus();
    steuerung.Takte(f, zeit += 1000);
    box->Select(static_cast<std::int32_t>(box->Puffer().Text().size() / 2), 0);
    steuerung.Takte(f, zeit += 16);
    steuerung.Takte(f, zeit += 1000);

    std::vector<std::int32_t> anfaenge;
    const std::u16string_view t = box->Puffer().Text();
    anfaenge.push_back(0);
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == u'\n') anfaenge.push_back(static_cast<std::int32_t>(i) + 1);
    const auto orte = Orte();

    std::vector<double> zeiten, eingaben;
    long long zuteilungenSumme = 0;
    std::int64_t pixel = 0;
    for (auto _ : state) {
        zeiten.clear();
        eingaben.clear();
        zuteilungenSumme = 0;
        pixel = 0;
        for (const auto& [zeile, spalte] : orte) {
            box->Select(anfaenge[static_cast<std::size_t>(zeile)] + spalte, 0);
            steuerung.Takte(f, zeit += 16);
            steuerung.LeereBereiche(f);
            const long long vorher = zuteilungen;
            const auto start = std::chrono::steady_clock::now();
            steuerung.Eingabe(f, EingabeEreignis::Text(U'x', ModifierKeys::None, zeit));
            const auto mitte = std::chrono::steady_clock::now();
            steuerung.Takt(f, zeit += 16);
            const auto ende = std::chrono::steady_clock::now();
            zeiten.push_back(std::chrono::duration<double, std::milli>(ende - start).count());
            eingaben.push_back(std::chrono::duration<double, std::milli>(mitte - start).count());
            zuteilungenSumme += zuteilungen - vorher;
            for (const auto& b : steuerung.Bereiche(f)) pixel += std::int64_t{b.Breite} * b.Hoehe;
            // Later lines start one unit further on.
            for (std::size_t z = static_cast<std::size_t>(zeile) + 1; z < anfaenge.size(); ++z) ++anfaenge[z];
        }
        state.SetIterationTime(std::accumulate(zeiten.begin(), zeiten.end(), 0.0) / 1000.0);
    }
    state.counters["Median_ms"] = Median(zeiten);
    // The key's own handling up to the frame, the rest is the frame.
    state.counters["Eingabe_ms"] = Median(eingaben);
    state.counters["Zuteilungen"] = static_cast<double>(zuteilungenSumme) / Tasten;
    state.counters["Pixel"] = static_cast<double>(pixel) / Tasten;
    f.Dispose();
}

void Pango(benchmark::State& state) {
    PangoFontMap* karte = pango_cairo_font_map_new();
    PangoContext* kontext = pango_font_map_create_context(karte);
    PangoFontDescription* schrift = pango_font_description_from_string("DejaVu Sans 14px");
    std::u16string text = utf16::Aus(Text());
    std::vector<std::int32_t> anfaenge{0};
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == u'\n') anfaenge.push_back(static_cast<std::int32_t>(i) + 1);
    const auto orte = Orte();
    std::vector<double> zeiten;
    for (auto _ : state) {
        zeiten.clear();
        for (const auto& [zeile, spalte] : orte) {
            const auto start = std::chrono::steady_clock::now();
            const auto a = static_cast<std::size_t>(anfaenge[static_cast<std::size_t>(zeile)]);
            text.insert(a + static_cast<std::size_t>(spalte), 1, u'x');
            const std::size_t e = text.find(u'\n', a);
            const std::string absatz = utf16::NachUtf8(text.substr(a, e - a));
            PangoLayout* layout = pango_layout_new(kontext);
            pango_layout_set_font_description(layout, schrift);
            pango_layout_set_text(layout, absatz.data(), static_cast<int>(absatz.size()));
            int w = 0, h = 0;
            pango_layout_get_pixel_size(layout, &w, &h);
            benchmark::DoNotOptimize(w + h);
            g_object_unref(layout);
            zeiten.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            for (std::size_t z = static_cast<std::size_t>(zeile) + 1; z < anfaenge.size(); ++z) ++anfaenge[z];
        }
        state.SetIterationTime(std::accumulate(zeiten.begin(), zeiten.end(), 0.0) / 1000.0);
    }
    state.counters["Median_ms"] = Median(zeiten);
    pango_font_description_free(schrift);
    g_object_unref(kontext);
    g_object_unref(karte);
}

}  // namespace

BENCHMARK(Textfeld)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Pango)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
