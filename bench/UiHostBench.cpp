// Frames of the headless host on the 1280 × 800 test form: a caret blink, a hover change and a
// full repaint, each beside cairo replaying the same recording into the same rectangles, glyph
// runs included (cairo draws them from the form's own font file, unhinted); and a one-row scroll
// of the 1,000-row list with and without the scroll layer.

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "Zuteilungszaehler.h"
#include "tests/attrappen/ui/Testformular.h"
#include "tests/ui/grafik/CairoZeichner.h"
#include "ui/fenster/Darstellung.h"
#include "ui/fenster/FensterVerbindung.h"
#include "ui/fenster/Fensterbindung.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/hosts/HeadlessSteuerung.h"

using orvane::bench::zuteilungen;

namespace {

using namespace orvane::ui;

// The window is shown, drawn and disposed within this object's life. F is a raw pointer into a
// window that Letztes() hands out, so it must not be used after the destructor has disposed it.
struct Lauf {
    HeadlessHost Host;
    HeadlessSteuerung Steuerung;
    test::Testformular Formular = test::Testformular::Baue(1000);
    HeadlessFenster* F = nullptr;
    // Grows by 16 with each frame, and pointer events carry the value of the last frame, so time
    // never runs backwards for the window.
    std::int64_t Zeit = 0;
    std::vector<PixelRechteck> Bereiche;

    Lauf() {
        Formular.Fenster->Show(Host);
        F = Steuerung.Letztes().get();
        // The first frame is drawn here, which keeps the initial build of the form out of the
        // timed loops.
        Bild();
    }
    // Runs before the members are destroyed, so host, control and form still exist while the
    // window is disposed.
    ~Lauf() { F->Dispose(); }
    Darstellung& Renderer() { return Formular.Fenster->Verbindung()->Bindung().Renderer(); }
    void Bild() {
        // Emptying the list first means that Bereiche(*F) afterwards describes this frame alone;
        // otherwise pixel sums would count earlier frames again.
        Steuerung.LeereBereiche(*F);
        Steuerung.Takt(*F, Zeit += 16);
    }
    void Bewege(double y) {
        Steuerung.Eingabe(*F, EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, ZeigerTasten::Keine,
                                                      ZeigerTasten::Keine, ModifierKeys::None, Zeit, 300, y, 0));
    }
};

enum class Art { Caret, Hover, Voll };

// The parity of i picks between two states, so consecutive values of i always make a real change:
// even gives black or y = 124, odd gives blue or y = 100. The two heights are 24 apart, the same
// step Bildlauf scrolls by. Voll ignores i.
void Aendere(Lauf& l, Art art, int i) {
    static const auto blau = test::Farbe(0xFF0000FF), schwarz = test::Farbe(0xFF000000);
    switch (art) {
        case Art::Caret: l.Formular.Caret->SetzePinsel(i % 2 ? blau : schwarz); break;
        case Art::Hover: l.Bewege(i % 2 ? 100 : 124); break;
        case Art::Voll: l.Steuerung.Aenderung(*l.F, FensterAenderungsArt::InhaltVerloren); break;
    }
}

// Times the change together with its frame, whereas Cairo times the replay alone.
void Host(benchmark::State& state, Art art) {
    Lauf l;
    // The warm-up ends on i = 3, an odd state, so the first timed change, i = 0, differs from what
    // is already on screen.
    for (int i = 0; i < 4; ++i) {
        Aendere(l, art, i);
        l.Bild();
    }
    int i = 0;
    // Read after the warm-up, so its allocations do not enter the average per iteration.
    long long zuteilungenVorher = zuteilungen;
    std::int64_t pixel = 0;
    for (auto _ : state) {
        Aendere(l, art, i++);
        l.Bild();
        for (const auto& b : l.Steuerung.Bereiche(*l.F)) pixel += std::int64_t{b.Breite} * b.Hoehe;
    }
    state.counters["Pixel"] = benchmark::Counter(static_cast<double>(pixel), benchmark::Counter::kAvgIterations);
    state.counters["Zuteilungen"] =
        benchmark::Counter(static_cast<double>(zuteilungen - zuteilungenVorher), benchmark::Counter::kAvgIterations);
}

// The form's text face for cairo, read once from the same file.
cairo_font_face_t* Schrift() {
    // The static runs the lambda once, and a failure is kept as null for later calls too. Library
    // and face are not released, because the cairo face goes on using the FT_Face.
    static cairo_font_face_t* schrift = [] {
        FT_Library bibliothek = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&bibliothek) != 0 ||
            FT_New_Face(bibliothek, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) != 0)
            return static_cast<cairo_font_face_t*>(nullptr);
        return cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
    }();
    return schrift;
}

// The same change's recording and rectangles replayed by cairo: each rectangle cleared to the
// background, then drawn clipped to it.
void Cairo(benchmark::State& state, Art art) {
    Lauf l;
    std::vector<std::pair<std::shared_ptr<DrawingList>, std::vector<PixelRechteck>>> bilder;
    // Six frames are an even number, so cycling through them keeps the two states alternating:
    // after frame 5 (odd) comes frame 0 (even).
    for (int i = 0; i < 6; ++i) {
        Aendere(l, art, i);
        l.Bild();
        // Each frame gets a list of its own, paired with its rectangles, so the timed loop replays
        // them without running the host.
        auto kopie = DrawingList::CreateReusable();
        DrawingContext dc;
        dc.Open(kopie);
        dc.DrawDrawing(l.Renderer().Aufnahme());
        bilder.emplace_back(dc.Close(), l.Steuerung.Bereiche(*l.F));
    }
    cairo_font_face_t* schrift = Schrift();
    if (schrift == nullptr) {
        // Returning before the loop reports the benchmark as skipped instead of timing a replay
        // without text.
        state.SkipWithError("DejaVu Sans fehlt");
        return;
    }
    std::vector<std::uint32_t> pixel(1280 * 800, 0xFFFFFFFF);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [liste, bereiche] = bilder[i++ % bilder.size()];
        for (const auto& b : bereiche) {
            // Rows start at y * 1280 + X, so X = 300, Y = 2 begins at pixel 2860. Unten() is
            // exclusive. The fill checks no bounds, so rectangles must lie within the 1280 × 800
            // buffer.
            for (int y = b.Y; y < b.Unten(); ++y)
                std::fill_n(pixel.begin() + y * 1280 + b.X, b.Breite, 0xFFFFFFFFu);
            test::CairoZeichner::Zeichne(*liste, pixel.data(), 1280, 800, 1, b.X, b.Y, b.Breite, b.Hoehe,
                                      schrift);
        }
        benchmark::DoNotOptimize(pixel.data());
    }
}

void Bildlauf(benchmark::State& state, bool ebenen) {
    Lauf l;
    l.Renderer().Ebenen = ebenen;
    // Starting at 240 leaves room to go back up. 39 steps of 24 lead to 1176, the flip at n = 40
    // brings 40 steps up to 216, and the next flip leads to 1176 again, so the list never stops at
    // its top, where a scroll would change nothing.
    l.Formular.Liste->ScrolleUm(0, 240);
    l.Bild();
    double richtung = 24;
    int n = 0;
    for (auto _ : state) {
        if (++n % 40 == 0) richtung = -richtung;
        l.Formular.Liste->ScrolleUm(0, richtung);
        l.Bild();
    }
    // Read after the last frame, to show whether the run really had layers active.
    state.counters["Ebenen"] = static_cast<double>(l.Renderer().AktiveEbenen());
}

}  // namespace

BENCHMARK_CAPTURE(Host, Caret, Art::Caret)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Cairo, Caret, Art::Caret)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, Hover, Art::Hover)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Cairo, Hover, Art::Hover)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, Voll, Art::Voll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Cairo, Voll, Art::Voll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Bildlauf, MitEbenen, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Bildlauf, OhneEbenen, false)->Unit(benchmark::kMicrosecond);
