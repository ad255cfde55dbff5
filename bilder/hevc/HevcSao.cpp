/*
 * Adds band or edge offsets to the samples of a plane stored row by row in 32-bit integers. The
 * two functions on vectors check the plane size and the number of offsets, copy the plane and hand
 * its whole area to the functions on raw pointers, which do the arithmetic and check nothing
 * themselves. Source and target must be separate buffers for the edge filter, since it compares
 * each sample with neighbours that must still be unfiltered. Both buffers are addressed with the
 * same row length, so even for a small area each pointer must stand for the full plane.
 */
#include "bilder/hevc/HevcSao.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "plattform/Fehler.h"

namespace orvane::bilder::hevc {

namespace {

// Negative sizes are refused before the product is formed, because the cast to size_t would turn
// them into huge numbers. The product is taken in size_t so that large dimensions do not overflow
// int. A plane with width or height 0 passes if the vector is empty.
void PruefeEbene(const std::vector<std::int32_t>* samples, int width, int height) {
    if (samples == nullptr) throw plattform::ArgumentFehler("samples darf nicht null sein.", "samples");
    if (width < 0 || height < 0 ||
        samples->size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw plattform::ArgumentFehler("Abtastzahl passt nicht zu width*height.", "samples");
    }
}

// The count must match exactly because the area functions read a fixed number of entries through a
// bare pointer.
void PruefeOffsets(const std::vector<std::int32_t>* offsets, std::size_t anzahl, const char* meldung) {
    if (offsets == nullptr) throw plattform::ArgumentFehler("offsets darf nicht null sein.", "offsets");
    if (offsets->size() != anzahl) throw plattform::ArgumentFehler(meldung, "offsets");
}

// Gives -1, 0 or 1 without a branch: for -7 the comparisons are 0 and 1, so the result is -1.
int Vorzeichen(int v) { return (v > 0) - (v < 0); }

}  // namespace

std::vector<std::int32_t> HevcSao::ApplyBandOffset(const std::vector<std::int32_t>* samples, int width, int height,
                                                   int bandPosition, const std::vector<std::int32_t>* offsets,
                                                   int bitDepth) {
    PruefeEbene(samples, width, height);
    PruefeOffsets(offsets, 4, "Band-Offset erwartet 4 Offsets.");
    std::vector<std::int32_t> ziel = *samples;
    BandOffsetArea(samples->data(), ziel.data(), width, 0, 0, width, height, bandPosition, offsets->data(), bitDepth);
    return ziel;
}

std::vector<std::int32_t> HevcSao::ApplyEdgeOffset(const std::vector<std::int32_t>* samples, int width, int height,
                                                   int eoClass, const std::vector<std::int32_t>* offsets, int bitDepth) {
    PruefeEbene(samples, width, height);
    PruefeOffsets(offsets, 5, "Kanten-Offset erwartet 5 Offsets.");
    // The class indexes the direction tables in EdgeOffsetArea, which does not check it again.
    if (eoClass < 0 || eoClass > 3) {
        throw plattform::ArgumentFehler("Ungueltige Kantenklasse " + std::to_string(eoClass) + ".", "eoClass");
    }
    // The copy matters here: EdgeOffsetArea does not visit samples on the plane border that lack a
    // neighbour, so their values in the result come from this copy.
    std::vector<std::int32_t> ziel = *samples;
    EdgeOffsetArea(samples->data(), ziel.data(), width, height, 0, 0, width, height, eoClass, offsets->data(), bitDepth);
    return ziel;
}

void HevcSao::BandOffsetArea(const std::int32_t* quelle, std::int32_t* ziel, int width, int x0, int y0, int w, int h,
                             int bandPosition, const std::int32_t* offsets, int bitDepth) {
    // The offset of each of the 32 bands: k = (band - position) & 31 below 4 takes offset k.
    std::array<std::int32_t, 32> proBand{};
    // The mask wraps the four bands past the end: position 30 puts the offsets into bands 30, 31,
    // 0 and 1. The other bands keep offset 0.
    for (int k = 0; k < 4; ++k) proBand[static_cast<std::size_t>((bandPosition + k) & 31)] = offsets[k];
    // The band is the top five bits of a sample, so bitDepth must be at least 5. With 8 bits the
    // shift is 3 and a band spans 8 values: sample 100 lies in band 12.
    const int shift = bitDepth - 5;
    const int hoechst = (1 << bitDepth) - 1;
    for (int y = y0; y < y0 + h; ++y) {
        const std::ptrdiff_t zeile = static_cast<std::ptrdiff_t>(y) * width;
        const std::int32_t* ein = quelle + zeile;
        std::int32_t* aus = ziel + zeile;
        for (int x = x0; x < x0 + w; ++x) {
            const std::int32_t s = ein[x];
            // The sum is clipped to the sample range: with 8 bits, sample 250 and offset 7 give
            // 255 rather than 257.
            aus[x] = std::clamp(s + proBand[static_cast<std::size_t>((s >> shift) & 31)], 0, hoechst);
        }
    }
}

void HevcSao::EdgeOffsetArea(const std::int32_t* quelle, std::int32_t* ziel, int width, int height, int x0, int y0,
                             int w, int h, int eoClass, const std::int32_t* offsets, int bitDepth) {
    // Neighbour a per class (b is opposite): left, above, upper left, upper right.
    static constexpr int Dx[4] = {-1, 0, -1, 1};
    static constexpr int Dy[4] = {0, -1, -1, -1};
    const int dx = Dx[eoClass];
    const int dy = Dy[eoClass];
    // A sample with a neighbour outside the plane stays as it is.
    const int xs = std::max(x0, dx != 0 ? 1 : 0);
    // Only the plane border limits the area, not the area's own edge: neighbours in an adjoining
    // area are read from the source. In a plane 16 wide, a horizontal class on x0 = 8 and w = 8
    // ends before column 15, while column 8 still compares with column 7.
    const int xe = std::min(x0 + w, dx != 0 ? width - 1 : width);
    const int ys = std::max(y0, dy != 0 ? 1 : 0);
    const int ye = std::min(y0 + h, dy != 0 ? height - 1 : height);
    // Distance from a sample to neighbour a in the flat array; the opposite neighbour lies at the
    // negated distance. With width 16, class 3 gives -16 + 1 = -15, the upper right, and +15 is
    // the lower left.
    const std::ptrdiff_t a = static_cast<std::ptrdiff_t>(dy) * width + dx;
    const int hoechst = (1 << bitDepth) - 1;
    const std::int32_t o0 = offsets[0], o1 = offsets[1], o2 = offsets[2], o3 = offsets[3], o4 = offsets[4];
    for (int y = ys; y < ye; ++y) {
        const std::ptrdiff_t zeile = static_cast<std::ptrdiff_t>(y) * width;
        const std::int32_t* ein = quelle + zeile;
        std::int32_t* aus = ziel + zeile;
        // A store of the sample as it stands in place of a skipped store keeps the row free of
        // branches.
        for (int x = xs; x < xe; ++x) {
            const std::int32_t s = ein[x];
            // The sum runs from -2, below both neighbours, to 2, above both. A sample 10 between
            // 12 and 10 gives -1 + 0 = -1 and takes offsets[1]. On a steady slope the signs cancel
            // to 0 as on a flat run, so both take offsets[2] and stay unchanged only if that entry
            // is 0.
            const int idx = Vorzeichen(s - ein[x + a]) + Vorzeichen(s - ein[x - a]);
            // The offset of the shape by masks rather than a look-up, so the row vectorises.
            const std::int32_t o = (o0 & -static_cast<std::int32_t>(idx == -2)) | (o1 & -static_cast<std::int32_t>(idx == -1)) |
                                   (o2 & -static_cast<std::int32_t>(idx == 0)) | (o3 & -static_cast<std::int32_t>(idx == 1)) |
                                   (o4 & -static_cast<std::int32_t>(idx == 2));
            // Exactly one mask is all ones, so the OR yields that one offset intact, negative
            // values included. With offset 0 the sample passes through without clipping.
            aus[x] = o != 0 ? std::clamp(s + o, 0, hoechst) : s;
        }
    }
}

}  // namespace orvane::bilder::hevc
