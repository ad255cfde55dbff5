#pragma once

// The reference side of the paragraph benchmarks: FriBidi levels, one hb_shape per level run,
// then greedy breaks after spaces. Answers the number of lines of one paragraph.

#include <benchmark/benchmark.h>
#include <fribidi.h>
#include <hb.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::bench {

inline std::size_t ReferenzZeilen(hb_font_t* font, hb_buffer_t* puffer, const std::u32string& p, double skala,
                                  double breite) {
    const auto n = static_cast<FriBidiStrIndex>(p.size());
    std::vector<FriBidiCharType> typen(p.size());
    std::vector<FriBidiBracketType> klammern(p.size());
    std::vector<FriBidiLevel> ebenen(p.size());
    const auto* text = reinterpret_cast<const FriBidiChar*>(p.data());
    fribidi_get_bidi_types(text, n, typen.data());
    fribidi_get_bracket_types(text, n, typen.data(), klammern.data());
    FriBidiParType richtung = FRIBIDI_PAR_ON;
    benchmark::DoNotOptimize(fribidi_get_par_embedding_levels_ex(typen.data(), klammern.data(), n, &richtung, ebenen.data()));
    std::vector<double> vorschub(p.size(), 0);
    for (FriBidiStrIndex s = 0; s < n;) {
        FriBidiStrIndex e = s + 1;
        while (e < n && ebenen[static_cast<std::size_t>(e)] == ebenen[static_cast<std::size_t>(s)]) ++e;
        hb_buffer_clear_contents(puffer);
        hb_buffer_add_utf32(puffer, reinterpret_cast<const std::uint32_t*>(p.data()), static_cast<int>(n),
                            static_cast<unsigned>(s), static_cast<int>(e - s));
        hb_buffer_set_direction(puffer, (ebenen[static_cast<std::size_t>(s)] & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(puffer);
        hb_shape(font, puffer, nullptr, 0);
        unsigned anzahl = 0;
        const auto* info = hb_buffer_get_glyph_infos(puffer, &anzahl);
        const auto* pos = hb_buffer_get_glyph_positions(puffer, &anzahl);
        for (unsigned g = 0; g < anzahl; ++g) vorschub[info[g].cluster] += pos[g].x_advance * skala;
        s = e;
    }
    std::size_t zeilen = 0;
    double summe = 0, bisWort = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        summe += vorschub[i];
        if (summe > breite && bisWort > 0) ++zeilen, summe -= bisWort, bisWort = 0;
        if (p[i] == U' ') bisWort = summe;
    }
    return zeilen + 1;
}

}  // namespace orvane::bench
