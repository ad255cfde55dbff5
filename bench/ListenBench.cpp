// Frames of a list box of 100,000 texts in a 1920 × 1080 headless window, each from the input
// event to the presented frame: one-row wheel steps, page steps (Page Down) and a jump to the end
// (End, then Home again); beside each the reference, which draws the same visible rows — moving by
// one row, by a page or between both ends, as the step does — from fresh text layouts into a
// surface of the same size without any list machinery (no items, containers, templates or
// layout). Counters: the longest frame in milliseconds and the containers created after warm-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "tests/ui/controls/Steuerhilfen.h"
#include "ui/controls/BeobachtbareListe.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/VirtualizingStackPanel.h"
#include "ui/controls/Window.h"
#include "ui/grafik/PixelFlaeche.h"
#include "ui/grafik/Rasterisierer.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"
#include "ui/text/TextFormatierer.h"
#include "ui/text/TextZeichner.h"

namespace {

using namespace orvane::ui;
constexpr int Anzahl = 100'000;
constexpr double Breite = 1920, Hoehe = 1080;

std::string Zeilentext(int i) { return "Zeile " + std::to_string(i) + ": Steuerhof-Auftrag, Rechner und Zweig"; }

struct Lauf {
    HeadlessHost Host;
    HeadlessSteuerung Steuerung;
    std::shared_ptr<ListBox> Liste = std::make_shared<ListBox>();
    std::shared_ptr<Window> Fenster = std::make_shared<Window>();
    HeadlessFenster* F = nullptr;
    std::int64_t Zeit = 0;

    Lauf() {
        Liste->SetValue(TextElement::SchriftbibliothekProperty(), test::DejaVuBibliothek());
        std::vector<Inhalt> texte;
        texte.reserve(Anzahl);
        for (int i = 0; i < Anzahl; ++i) texte.emplace_back(Zeilentext(i));
        Liste->SetzeItemsSource(std::make_shared<BeobachtbareListe>(std::move(texte)));
        Fenster->SetzeContent(Inhalt(Liste));
        Fenster->SetValue(FrameworkElement::WidthProperty(), Breite);
        Fenster->SetValue(FrameworkElement::HeightProperty(), Hoehe);
        Fenster->SetValue(Control::BackgroundProperty(),
                          std::shared_ptr<Brush>(std::make_shared<SolidColorBrush>(Color{0xFF, 0xFF, 0xFF, 0xFF})));
        Fenster->Show(Host);
        F = Steuerung.Letztes().get();
        Bild();
        Liste->Focus();
        Bild();
    }
    ~Lauf() { F->Dispose(); }
    VirtualizingStackPanel& Panel() const { return *dynamic_cast<VirtualizingStackPanel*>(Liste->Host()); }
    void Bild() {
        Steuerung.LeereBereiche(*F);
        Steuerung.Takt(*F, Zeit += 16);
    }
    void Taste(Key k) {
        Steuerung.Eingabe(*F, EingabeEreignis::Taste(true, k, ModifierKeys::None, false, Zeit, 0));
        Steuerung.Eingabe(*F, EingabeEreignis::Taste(false, k, ModifierKeys::None, false, Zeit, 0));
    }
};

enum class Art { Rad, Seite, Ende };

void Schritt(Lauf& l, Art art, int i) {
    switch (art) {
        case Art::Rad: {
            // One row per step: the wheel moves 48 units per notch.
            const double notch = l.Panel().WirksameZeilenhoehe() / 48.0;
            l.Steuerung.Eingabe(*l.F, EingabeEreignis::Rad(1, ModifierKeys::None, l.Zeit, 400, 400, 0,
                                                           (i / 200) % 2 ? notch : -notch));
            break;
        }
        case Art::Seite: l.Taste((i / 200) % 2 ? Key::PageUp : Key::PageDown); break;
        case Art::Ende: l.Taste(i % 2 ? Key::Home : Key::End); break;
    }
}

void Liste(benchmark::State& state, Art art) {
    Lauf l;
    for (int i = 0; i < 8; ++i) {
        Schritt(l, art, i);
        l.Bild();
    }
    const auto erzeugt = l.Panel().Erzeugte();
    double laengstes = 0;
    int i = 8;
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        Schritt(l, art, i++);
        l.Bild();
        laengstes = std::max(laengstes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
    }
    state.counters["Laengstes_ms"] = laengstes;
    state.counters["NeueContainer"] = static_cast<double>(l.Panel().Erzeugte() - erzeugt);
    state.counters["Zeilen"] = static_cast<double>(l.Panel().Aktive().size());
}

// The reference: the visible rows of one frame formatted anew and drawn into the whole surface;
// the first row moves as the step `art` moves the list.
void Referenz(benchmark::State& state, Art art) {
    auto bibliothek = test::DejaVuBibliothek();
    const auto schrift = bibliothek->Finde("DejaVu Sans", 400, 5, false);
    TextFormatierer formatierer;
    formatierer.Bibliothek = bibliothek.get();
    double zeile = 0;
    int sichtbar = 0, seite = 0;
    {
        Lauf l;
        zeile = l.Panel().WirksameZeilenhoehe();
        sichtbar = static_cast<int>(std::ceil(Hoehe / zeile)) + 1;
        // One page down from the top shows the page's first row.
        l.Taste(Key::PageDown);
        l.Bild();
        seite = std::max(1, l.Liste->GetValue(Selector::SelectedIndexProperty()));
    }
    const auto weiss = std::make_shared<SolidColorBrush>(Color{0xFF, 0xFF, 0xFF, 0xFF});
    const auto text = std::make_shared<SolidColorBrush>(Color{0xFF, 0, 0, 0});
    auto flaeche = std::make_shared<PixelFlaeche>(static_cast<int>(Breite), static_cast<int>(Hoehe));
    Rasterisierer r;
    int erste = 0;
    double laengstes = 0;
    const auto zeichne = [&] {
        DrawingContext dc;
        dc.Open(DrawingList::CreateReusable());
        dc.DrawRectangle(weiss, nullptr, 0, 0, Breite, Hoehe);
        for (int k = 0; k < sichtbar; ++k) {
            const TextLayout layout = formatierer.Formatiere(Zeilentext(erste + k), schrift, TextAusrichtung::Links, 14, INFINITY);
            TextZeichner::DrawTextLayout(&dc, text, &layout, 0, k * zeile);
        }
        r.Zeichne(dc.Close(), flaeche, flaeche->Gesamt(), 1);
    };
    const auto weiter = [&](int i) {
        switch (art) {
            case Art::Rad: erste += (i / 200) % 2 ? -1 : 1; break;
            case Art::Seite: erste += (i / 200) % 2 ? -seite : seite; break;
            case Art::Ende: erste = i % 2 ? 0 : Anzahl - sichtbar; break;
        }
        erste = std::clamp(erste, 0, Anzahl - sichtbar);
    };
    // The same warm-up as the list's.
    int i = 0;
    for (; i < 8; ++i) {
        weiter(i);
        zeichne();
    }
    for (auto _ : state) {
        const auto anfang = std::chrono::steady_clock::now();
        weiter(i++);
        zeichne();
        laengstes = std::max(laengstes, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count());
    }
    state.counters["Laengstes_ms"] = laengstes;
}

void BM_Rad(benchmark::State& s) { Liste(s, Art::Rad); }
void BM_Seite(benchmark::State& s) { Liste(s, Art::Seite); }
void BM_Ende(benchmark::State& s) { Liste(s, Art::Ende); }
void BM_RadReferenz(benchmark::State& s) { Referenz(s, Art::Rad); }
void BM_SeiteReferenz(benchmark::State& s) { Referenz(s, Art::Seite); }
void BM_EndeReferenz(benchmark::State& s) { Referenz(s, Art::Ende); }

}  // namespace

BENCHMARK(BM_Rad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RadReferenz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeiteReferenz)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ende)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndeReferenz)->Unit(benchmark::kMillisecond);
