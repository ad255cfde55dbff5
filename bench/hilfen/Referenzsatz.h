/*
 * Counts the lines a paragraph fills at a given width, with the HarfBuzz objects kept between
 * calls and the bidi arrays built for each call. Shaping goes run by run, but the advances are
 * stored by character index, so the line breaking afterwards walks the text in logical order,
 * whatever the direction of a run. The shared buffer is rewritten by each call, so one object
 * serves one thread at a time.
 */
#pragma once

// The reference side of the paragraph benchmarks: FriBidi levels, one hb_shape per level run,
// then greedy breaks after spaces.

#include <benchmark/benchmark.h>
#include <fribidi.h>
#include <hb.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::bench {

// The reference's font over the bytes of a font file, with its shaping buffer. `Neu` builds the
// font anew, so that a cold run starts without the reference's caches.
class Referenzschrift {
public:
    // The blob refers to bytes without copying them, so the vector must outlive this object. A new
    // font's scale is the face's units per em, so skala_ turns advances into the unit of groesse:
    // at size 16 and 2048 units, 1024 becomes 8.
    Referenzschrift(const std::vector<std::uint8_t>& bytes, double groesse)
        : blob_(hb_blob_create(reinterpret_cast<const char*>(bytes.data()), static_cast<unsigned>(bytes.size()),
                               HB_MEMORY_MODE_READONLY, nullptr, nullptr)),
          face_(hb_face_create(blob_, 0)),
          font_(hb_font_create(face_)),
          puffer_(hb_buffer_create()),
          skala_(groesse / hb_face_get_upem(face_)) {}
    // A copy would release the same handles a second time.
    Referenzschrift(const Referenzschrift&) = delete;
    Referenzschrift& operator=(const Referenzschrift&) = delete;
    ~Referenzschrift() {
        hb_buffer_destroy(puffer_);
        hb_font_destroy(font_);
        hb_face_destroy(face_);
        hb_blob_destroy(blob_);
    }

    void Neu() {
        // The face stays, so skala_ remains right for the new font.
        hb_font_destroy(font_);
        font_ = hb_font_create(face_);
    }

    // Answers the number of lines of one paragraph at the given width.
    std::size_t Zeilen(const std::u32string& p, double breite) const;

private:
    hb_blob_t* blob_;
    hb_face_t* face_;
    hb_font_t* font_;
    hb_buffer_t* puffer_;
    double skala_;
};

inline std::size_t Referenzschrift::Zeilen(const std::u32string& p, double breite) const {
    hb_font_t* font = font_;
    hb_buffer_t* puffer = puffer_;
    const double skala = skala_;
    const auto n = static_cast<FriBidiStrIndex>(p.size());
    std::vector<FriBidiCharType> typen(p.size());
    std::vector<FriBidiBracketType> klammern(p.size());
    std::vector<FriBidiLevel> ebenen(p.size());
    const auto* text = reinterpret_cast<const FriBidiChar*>(p.data());
    fribidi_get_bidi_types(text, n, typen.data());
    fribidi_get_bracket_types(text, n, typen.data(), klammern.data());
    // Neutral start: the first strong character decides the paragraph direction.
    FriBidiParType richtung = FRIBIDI_PAR_ON;
    benchmark::DoNotOptimize(fribidi_get_par_embedding_levels_ex(typen.data(), klammern.data(), n, &richtung, ebenen.data()));
    std::vector<double> vorschub(p.size(), 0);
    for (FriBidiStrIndex s = 0; s < n;) {
        FriBidiStrIndex e = s + 1;
        while (e < n && ebenen[static_cast<std::size_t>(e)] == ebenen[static_cast<std::size_t>(s)]) ++e;
        hb_buffer_clear_contents(puffer);
        // The whole text is passed with the run as a window, so shaping sees the neighbouring
        // characters and cluster values count from the start of the paragraph.
        hb_buffer_add_utf32(puffer, reinterpret_cast<const std::uint32_t*>(p.data()), static_cast<int>(n),
                            static_cast<unsigned>(s), static_cast<int>(e - s));
        // Odd levels run right to left. Clearing the buffer dropped the direction, and the guess
        // below fills in only what is unset.
        hb_buffer_set_direction(puffer, (ebenen[static_cast<std::size_t>(s)] & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(puffer);
        hb_shape(font, puffer, nullptr, 0);
        unsigned anzahl = 0;
        const auto* info = hb_buffer_get_glyph_infos(puffer, &anzahl);
        const auto* pos = hb_buffer_get_glyph_positions(puffer, &anzahl);
        // Several glyphs of one cluster add up; characters merged into a ligature keep 0 beyond
        // the first.
        for (unsigned g = 0; g < anzahl; ++g) vorschub[info[g].cluster] += pos[g].x_advance * skala;
        s = e;
    }
    std::size_t zeilen = 0;
    double summe = 0, bisWort = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        summe += vorschub[i];
        // bisWort is the width up to the last space. At width 100, with 80 up to the space and 110
        // now, a line is counted and 30 carries over. A word without a space before it on its line
        // is not broken.
        if (summe > breite && bisWort > 0) ++zeilen, summe -= bisWort, bisWort = 0;
        if (p[i] == U' ') bisWort = summe;
    }
    // The last line has no break after it, so an empty paragraph counts as one line.
    return zeilen + 1;
}

}  // namespace orvane::bench
