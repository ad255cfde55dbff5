// Bidi resolution of mixed Latin, Hebrew and Arabic paragraphs beside FriBidi on the same text:
// levels (fribidi_get_par_embedding_levels_ex) and the visual order (fribidi_reorder_line).
#include <benchmark/benchmark.h>
#include <fribidi.h>

#include <random>
#include <vector>

#include "ui/text/satz/BidiAlgorithm.h"

namespace {

// Runs two bidi implementations over one shared set of 1,000 random paragraphs of 200 code points.
// The fixed seed and the plain modulo, instead of a library distribution, give the same text on
// each run and with each standard library. Space fills 3 of the 20 pool entries, so about 15 % of
// the characters are spaces. Resolve takes a paragraph in one call, while Fribidi chains several
// calls over reused buffers.
const std::vector<std::vector<std::int32_t>>& Absaetze() {
    static const auto absaetze = [] {
        const std::vector<std::int32_t> vorrat{0x61, 0x65, 0x6E, 0x74, 0x5D0, 0x5D3, 0x5E9, 0x627, 0x644, 0x645,
                                               0x20, 0x20, 0x20, 0x31, 0x662, 0x2C, 0x2E, 0x28, 0x29, 0x2D};
        std::mt19937 zufall(17);
        std::vector<std::vector<std::int32_t>> a(1000, std::vector<std::int32_t>(200));
        for (auto& absatz : a)
            for (auto& c : absatz) c = vorrat[zufall() % vorrat.size()];
        return a;
    }();
    return absaetze;
}

void Resolve(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& absatz : Absaetze()) {
            auto r = orvane::ui::BidiAlgorithm::Resolve(absatz, -1);
            benchmark::DoNotOptimize(r.VisualOrder->data());
        }
    }
    // 200000 is 1,000 paragraphs times 200 code points; it must follow the sizes in Absaetze.
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(Resolve)->Unit(benchmark::kMillisecond);

void Fribidi(benchmark::State& state) {
    // The buffers are allocated once, outside the timing. Their size and the literal 200 in the
    // calls rest on the paragraph length: a longer paragraph would write past the end of text.
    std::vector<FriBidiChar> text(200);
    std::vector<FriBidiCharType> typen(200);
    std::vector<FriBidiBracketType> klammern(200);
    std::vector<FriBidiLevel> levels(200);
    std::vector<FriBidiStrIndex> ordnung(200);
    for (auto _ : state) {
        for (const auto& absatz : Absaetze()) {
            for (std::size_t i = 0; i < absatz.size(); ++i) text[i] = static_cast<FriBidiChar>(absatz[i]);
            // Bracket types are derived from the character types, and the levels need both, so
            // this order is fixed.
            fribidi_get_bidi_types(text.data(), 200, typen.data());
            fribidi_get_bracket_types(text.data(), 200, typen.data(), klammern.data());
            // FriBidi reads this as a request and writes the resolved direction back. It is
            // therefore reset for each paragraph, or the previous result would steer the next one.
            FriBidiParType richtung = FRIBIDI_PAR_ON;
            benchmark::DoNotOptimize(fribidi_get_par_embedding_levels_ex(typen.data(), klammern.data(), 200, &richtung, levels.data()));
            // fribidi_reorder_line permutes the map in place, so it must start as the identity
            // each time.
            for (int i = 0; i < 200; ++i) ordnung[static_cast<std::size_t>(i)] = i;
            // Passing nullptr for the visual string leaves only the index map to reorder. Clearing
            // the NSM flag keeps FriBidi from moving nonspacing marks.
            benchmark::DoNotOptimize(fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT & ~FRIBIDI_FLAG_REORDER_NSM, typen.data(), 200, 0, richtung,
                                 levels.data(), nullptr, ordnung.data()));
            benchmark::DoNotOptimize(ordnung.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 200000);
}
BENCHMARK(Fribidi)->Unit(benchmark::kMillisecond);

}  // namespace
