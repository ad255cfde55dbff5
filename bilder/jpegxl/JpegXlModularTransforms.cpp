/*
 * Rearranges a modular image's channels for three kinds of transform and later computes the
 * original samples back. MetaApply changes only the channel list, sizes, shifts and the count of
 * meta channels; the sample arithmetic happens in UndoAll, which runs the recorded transforms
 * backwards through Inverse. Each inverse relies on finding exactly the layout its forward step
 * left, so channel positions and MetaChannels must be updated symmetrically in both directions.
 * Kind 0 mixes three colour channels, kind 1 replaces channels by a palette and an index channel,
 * and the remaining kinds split channels into averages and residuals.
 */
#include "bilder/jpegxl/JpegXlModularTransforms.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "bilder/jpegxl/JpegXlPredictors.h"
#include "bilder/jpegxl/JpegXlTabellen.h"
#include "bilder/jpegxl/JpegXlWeightedPredictor.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

// Accepts the inclusive range first..last only if it is non-empty, lies within the list, stays on
// one side of the meta boundary and has channels of one shape. With meta = 1, the range 0..2 is
// refused because it mixes both sorts. Callers index several channels with one position afterwards
// and depend on the equal shape.
void JpegXlModularTransforms::PruefeGleicheKanaele(const std::vector<JpegXlModularChannel>& k, std::int32_t meta,
                                                   std::int64_t first, std::int64_t last) {
    if (first < 0 || last >= static_cast<std::int64_t>(k.size()) || last < first)
        throw UngueltigeDaten("JPEG XL: eine Transformation nennt Kanaele ausserhalb des Bildes.");
    if (first < meta && last >= meta) throw UngueltigeDaten("JPEG XL: eine Transformation mischt Hilfs- und Bildkanaele.");
    for (std::int64_t c = first + 1; c <= last; ++c)
        if (!k[static_cast<std::size_t>(c)].GleicheForm(k[static_cast<std::size_t>(first)]))
            throw UngueltigeDaten("JPEG XL: eine Transformation verlangt gleich grosse Kanaele.");
}

void JpegXlModularTransforms::InvRct(std::vector<JpegXlModularChannel>& k, std::int32_t meta, std::int64_t first,
                                     std::int32_t type) {
    PruefeGleicheKanaele(k, meta, first, first + 2);
    if (type == 0) return;
    // The type packs a channel permutation and an arithmetic variant. Type 10 gives p = 1 and v =
    // 3, so the results go to offsets 1, 2 and 0; from p = 3 on, the last two targets swap.
    const std::int32_t p = type / 7, v = type % 7;
    const auto ziel = [&](std::int32_t i) {
        const std::int32_t versatz[3] = {p % 3, (p + 1 + p / 3) % 3, (p + 2 - p / 3) % 3};
        return static_cast<std::size_t>(first + versatz[i]);
    };
    const auto f = static_cast<std::size_t>(first);
    if (v != 0) {
        std::vector<std::int32_t>& a = k[f].Data();
        std::vector<std::int32_t>& b = k[f + 1].Data();
        std::vector<std::int32_t>& c = k[f + 2].Data();
        for (std::size_t i = 0; i < a.size(); ++i) {
            // 32-bit wrapping arithmetic, carried out on unsigned values.
            const auto A = static_cast<std::uint32_t>(a[i]), B = static_cast<std::uint32_t>(b[i]),
                       C = static_cast<std::uint32_t>(c[i]);
            std::uint32_t o0, o1, o2;
            if (v == 6) {
                // Halving is done on signed values so that negative differences keep their sign. A
                // = 10, B = 4, C = 6 give tmp = 10 - 3 = 7, g = 13, bl = 7 - 2 = 5 and o0 = 9.
                const std::uint32_t tmp = A - static_cast<std::uint32_t>(static_cast<std::int32_t>(C) >> 1);
                const std::uint32_t g = C + tmp;
                const std::uint32_t bl = tmp - static_cast<std::uint32_t>(static_cast<std::int32_t>(B) >> 1);
                o0 = bl + B, o1 = g, o2 = bl;
            } else {
                // Odd variants add the first channel to the third. This must be done before the
                // second channel, because variants 4 and 5 add the mean of the first and the
                // finished third: v = 5 with A = 10, B = 1, C = 4 gives c2 = 14 and b2 = 1 + 12 =
                // 13.
                const std::uint32_t c2 = (v & 1) ? C + A : C;
                std::uint32_t b2 = B;
                if (v / 2 == 1) b2 = B + A;
                if (v / 2 == 2) b2 = B + static_cast<std::uint32_t>(static_cast<std::int32_t>(A + c2) >> 1);
                o0 = A, o1 = b2, o2 = c2;
            }
            a[i] = static_cast<std::int32_t>(o0);
            b[i] = static_cast<std::int32_t>(o1);
            c[i] = static_cast<std::int32_t>(o2);
        }
    }
    // The three results (or the untouched channels for variant 0) move to their permuted places.
    std::vector<JpegXlModularChannel> alt = {std::move(k[f]), std::move(k[f + 1]), std::move(k[f + 2])};
    // All three channels were moved out beforehand, so no target can overwrite one that is still
    // waiting.
    for (std::int32_t i = 0; i < 3; ++i) k[ziel(i)] = std::move(alt[static_cast<std::size_t>(i)]);
}

// Estimates the difference within a pair from the value before it (b), the pair's average (a) and
// the following average (n). Unless the three run monotonically the result is 0, so no slope is
// assumed at a peak or dip. The limits keep the rebuilt pair between its neighbours: 30, 10, 9
// gives 89 / 12 = 7, which is cut to 2 * (10 - 9) = 2, and the pair 11, 9 does not fall below 9.
std::int64_t JpegXlModularTransforms::SanfteTendenz(std::int64_t b, std::int64_t a, std::int64_t n) noexcept {
    std::int64_t d = 0;
    if (b >= a && a >= n) {
        d = (4 * b - 3 * n - a + 6) / 12;
        if (d - (d & 1) > 2 * (b - a)) d = 2 * (b - a) + 1;
        if (d + (d & 1) > 2 * (a - n)) d = 2 * (a - n);
    } else if (b <= a && a <= n) {
        d = (4 * b - 3 * n - a - 6) / 12;
        if (d + (d & 1) < 2 * (b - a)) d = 2 * (b - a) - 1;
        if (d - (d & 1) < 2 * (a - n)) d = 2 * (a - n);
    }
    return d;
}

void JpegXlModularTransforms::InvSqueezeH(JpegXlModularChannel& avg, const JpegXlModularChannel& rest) {
    // A channel one column wide leaves an empty residual when squeezed, so its samples are already
    // final and only the shift changes.
    if (rest.Width() == 0) {
        --avg.HShift;
        return;
    }
    if (avg.Width() < rest.Width() || avg.Height() != rest.Height()) throw UngueltigeDaten("JPEG XL: unbrauchbare Squeeze-Masse.");
    JpegXlModularChannel aus(std::int64_t{avg.Width()} + rest.Width(), avg.Height(), avg.HShift - 1, avg.VShift);
    for (std::int64_t y = 0; y < avg.Height(); ++y) {
        const std::int32_t* a = avg.Zeile(y);
        const std::int32_t* r = rest.Zeile(y);
        std::int32_t* o = aus.Zeile(y);
        for (std::int64_t x = 0; x < rest.Width(); ++x) {
            const std::int64_t mitte = a[x];
            const std::int64_t naechst = x + 1 < avg.Width() ? a[x + 1] : mitte;
            // The left neighbour is taken from the output already rebuilt, not from the averages,
            // which forces strict left-to-right order.
            const std::int64_t links = x > 0 ? o[2 * x - 1] : mitte;
            const std::int64_t diff = r[x] + SanfteTendenz(links, mitte, naechst);
            // Division truncates toward zero, and this rounding is part of the format; a right
            // shift would differ for negative odd values. An average of 10 with diff 5 gives 12
            // and 7, with diff -5 it gives 8 and 13.
            const std::int64_t erst = mitte + diff / 2;
            o[2 * x] = static_cast<std::int32_t>(erst);
            o[2 * x + 1] = static_cast<std::int32_t>(erst - diff);
        }
        // With an odd width the last average has no residual and is copied: 3 averages and 2
        // residuals give 5 columns, the fifth being a[2].
        if (aus.Width() % 2 == 1) o[aus.Width() - 1] = a[avg.Width() - 1];
    }
    avg = std::move(aus);
}

// The vertical counterpart of InvSqueezeH, working on whole rows. The averages stay unchanged
// until the final move, because each row also needs the average row below it.
void JpegXlModularTransforms::InvSqueezeV(JpegXlModularChannel& avg, const JpegXlModularChannel& rest) {
    if (rest.Height() == 0) {
        --avg.VShift;
        return;
    }
    if (avg.Height() < rest.Height() || avg.Width() != rest.Width()) throw UngueltigeDaten("JPEG XL: unbrauchbare Squeeze-Masse.");
    JpegXlModularChannel aus(avg.Width(), std::int64_t{avg.Height()} + rest.Height(), avg.HShift, avg.VShift - 1);
    for (std::int64_t y = 0; y < rest.Height(); ++y) {
        const std::int32_t* a = avg.Zeile(y);
        const std::int32_t* unten = y + 1 < avg.Height() ? avg.Zeile(y + 1) : a;
        const std::int32_t* r = rest.Zeile(y);
        // The second row of the pair just rebuilt serves as the upper neighbour, so rows must be
        // processed from top to bottom. The first row uses its own average instead.
        const std::int32_t* oben = y > 0 ? aus.Zeile(2 * y - 1) : a;
        std::int32_t* o0 = aus.Zeile(2 * y);
        std::int32_t* o1 = aus.Zeile(2 * y + 1);
        for (std::int64_t x = 0; x < avg.Width(); ++x) {
            const std::int64_t diff = r[x] + SanfteTendenz(oben[x], a[x], unten[x]);
            const std::int64_t erst = a[x] + diff / 2;
            o0[x] = static_cast<std::int32_t>(erst);
            o1[x] = static_cast<std::int32_t>(erst - diff);
        }
    }
    if (aus.Height() % 2 == 1)
        std::copy_n(avg.Zeile(avg.Height() - 1), avg.Width(), aus.Zeile(aus.Height() - 1));
    avg = std::move(aus);
}

// Turns index k into the value for colour component c, where s is the number of stored entries and
// d the bit depth. Indices 0 to s - 1 read the table, whose rows are components; larger and
// negative ones are computed, so they need no stored entry. Computed colours have only three
// components, and further ones are 0.
std::int64_t JpegXlModularTransforms::Palettenwert(const JpegXlModularChannel& palette, std::int64_t k, std::int64_t c,
                                                   std::int64_t s, std::int32_t d) {
    if (k >= 0 && k < s) {
        if (k >= palette.Width() || c >= palette.Height() || c < 0)
            throw UngueltigeDaten("JPEG XL: unbrauchbare Farbtabellen-Angaben.");
        return palette.Zeile(c)[k];
    }
    if (c >= 3) return 0;
    if (k >= s) {
        // The 64 indices after the table form a 4 x 4 x 4 cube, with two bits for each component.
        // Offset 27 yields the steps 3, 2 and 1 for components 0, 1 and 2. At d = 8 each value is
        // raised by 32.
        if (k < s + 64) return Skaliere(((k - s) >> (2 * c)) % 4, d) + (std::int64_t{1} << std::max(0, d - 3));
        // Beyond that, the index is read as base-5 digits: j = 38 yields 3, then 7 % 5 = 2, then
        // 1. The modulo lets larger indices wrap instead of failing.
        std::int64_t j = k - s - 64;
        if (c == 1) j /= 5;
        if (c == 2) j /= 25;
        return Skaliere(j % 5, d);
    }
    // Negative indices repeat after 143 values. Apart from row 0, each table row serves two of
    // them with opposite signs: k = -2 gives q = 1 and row 1 as stored, k = -3 gives q = 2 and row
    // 1 negated.
    const std::int64_t q = (-k - 1) % 143;
    std::int64_t wert = jpegxl_tabellen::DeltaPalette[static_cast<std::size_t>((q + 1) / 2)][static_cast<std::size_t>(c)];
    if (q % 2 == 0) wert = -wert;
    if (d > 8) wert <<= (d - 8);
    return wert;
}

}  // namespace orvane::bilder

namespace orvane::bilder {

namespace {

// The sum is formed in 64 bits so that a large Count cannot overflow; a Count of 0 fails because
// last then lies before First.
void PruefeSqueeze(const JpegXlSqueezeParams& s, std::size_t kanaele) {
    const std::int64_t last = std::int64_t{s.First} + s.Count - 1;
    if (s.First < 0 || static_cast<std::size_t>(s.First) >= kanaele || last >= static_cast<std::int64_t>(kanaele) ||
        last < s.First)
        throw UngueltigeDaten("JPEG XL: ein Squeeze nennt Kanaele ausserhalb des Bildes.");
}

// The averages get the extra sample of an odd length: 5 splits into 3 averages and 2 residuals.
std::int64_t Halb(std::int64_t v) { return (v + 1) / 2; }

}  // namespace

// The transform is passed as mutable because MetaSqueeze may fill in its step list, which the
// inverse needs later. Kind 0 keeps the layout, so only its channel range is checked.
void JpegXlModularTransforms::MetaApply(JpegXlModularImage& bild, JpegXlTransform& t) {
    switch (t.Kind) {
        case 0: PruefeGleicheKanaele(bild.Channels, bild.MetaChannels, t.First, std::int64_t{t.First} + 2); break;
        case 1: MetaPalette(bild, t); break;
        default: MetaSqueeze(bild, t); break;
    }
}

// Later transforms were applied to the layout left by earlier ones, hence the reverse order.
// Clearing the list makes a second call do nothing.
void JpegXlModularTransforms::UndoAll(JpegXlModularImage& bild, const JpegXlWeightedHeader& wp) {
    for (auto it = bild.Transforms.rbegin(); it != bild.Transforms.rend(); ++it) Inverse(bild, *it, wp);
    bild.Transforms.clear();
}

void JpegXlModularTransforms::Inverse(JpegXlModularImage& bild, const JpegXlTransform& t, const JpegXlWeightedHeader& wp) {
    switch (t.Kind) {
        case 0: InvRct(bild.Channels, bild.MetaChannels, t.First, t.RctType); break;
        case 1: InvPalette(bild, t, wp); break;
        default: InvSqueeze(bild, t); break;
    }
}

// Count channels shrink to one index channel, and the palette is put in front of the whole list,
// which moves the index channel from First to First + 1. For image channels the meta count grows
// by the palette alone; for meta channels it changes by 2 - Count, since Count of them become
// index plus palette.
void JpegXlModularTransforms::MetaPalette(JpegXlModularImage& bild, const JpegXlTransform& t) {
    const std::int64_t f = t.First, last = f + t.Count - 1;
    PruefeGleicheKanaele(bild.Channels, bild.MetaChannels, f, last);
    if (f >= bild.MetaChannels) ++bild.MetaChannels;
    else if (last >= bild.MetaChannels) throw UngueltigeDaten("JPEG XL: eine Farbtabelle mischt Hilfs- und Bildkanaele.");
    else bild.MetaChannels += 2 - t.Count;
    bild.Channels.erase(bild.Channels.begin() + f + 1, bild.Channels.begin() + last + 1);
    // The table has one column per entry and one row per replaced channel. Its shift of -1 marks
    // it as having no image resolution; LiesGruppe passes over such channels.
    bild.Channels.insert(bild.Channels.begin(), JpegXlModularChannel(std::int64_t{t.Colours} + t.Deltas, t.Count, -1, -1));
}

void JpegXlModularTransforms::InvPalette(JpegXlModularImage& bild, const JpegXlTransform& t, const JpegXlWeightedHeader& wp) {
    if (bild.MetaChannels <= 0 || bild.Channels.empty())
        throw UngueltigeDaten("JPEG XL: eine Farbtabellen-Umkehrung ohne Tabelle.");
    const std::int64_t n = bild.Channels[0].Height();
    const std::int64_t f = t.First;
    if (n <= 0 || f < 0 || f + 1 >= static_cast<std::int64_t>(bild.Channels.size()))
        throw UngueltigeDaten("JPEG XL: unbrauchbare Farbtabellen-Angaben.");
    {
        const JpegXlModularChannel& index = bild.Channels[static_cast<std::size_t>(f + 1)];
        std::vector<JpegXlModularChannel> neu;
        for (std::int64_t i = 1; i < n; ++i) neu.emplace_back(index.Width(), index.Height(), index.HShift, index.VShift);
        // The insertion can move the whole list in memory, so the references to palette and index
        // channel are taken only after it.
        bild.Channels.insert(bild.Channels.begin() + f + 2, std::make_move_iterator(neu.begin()), std::make_move_iterator(neu.end()));
    }
    const std::int32_t d = std::min(bild.BitDepth, 24);
    const JpegXlModularChannel& palette = bild.Channels[0];
    const std::int64_t groesse = palette.Width();
    JpegXlModularChannel& indexKanal = bild.Channels[static_cast<std::size_t>(f + 1)];
    const std::int64_t w = indexKanal.Width(), h = indexKanal.Height();
    if (w > 0) {
        // A copy is needed because the first output channel is the index channel itself and
        // overwrites the indices that the other components still have to read.
        const std::vector<std::int32_t> indizes = indexKanal.Data();
        const bool mitDelta = t.Deltas != 0 || t.DeltaPredictor != 0;
        // Without this check the clamp further down would get an upper bound of -1.
        if (!mitDelta && n == 1 && groesse == 0)
            throw UngueltigeDaten("JPEG XL: unbrauchbare Farbtabellen-Angaben.");
        for (std::int64_t i = 0; i < n; ++i) {
            JpegXlModularChannel& aus = bild.Channels[static_cast<std::size_t>(f + 1 + i)];
            std::optional<JpegXlWeightedPredictor> gewichtet;
            if (t.Deltas > 0 && t.DeltaPredictor == 6) gewichtet.emplace(wp, w);
            std::int32_t eigenschaften[16] = {};
            for (std::int64_t y = 0; y < h; ++y)
                for (std::int64_t x = 0; x < w; ++x) {
                    const std::int64_t k = indizes[static_cast<std::size_t>(y * w + x)];
                    std::int64_t wert = Palettenwert(palette, k, i, groesse, d);
                    if (mitDelta) {
                        // Entries below Deltas, including negative indices, are differences added
                        // to a prediction. The neighbours come from the output channel, so samples
                        // have to be finished row by row, left to right.
                        if (k < t.Deltas) {
                            const JpegXlPredictors::Nachbarschaft nb = JpegXlPredictors::Nachbarn(aus.Data().data(), w, x, y);
                            const std::int64_t wpWert =
                                gewichtet ? gewichtet->Predict(x, y, w, nb.N, nb.W, nb.NE, nb.NW, nb.NN, eigenschaften, 15) : 0;
                            wert += JpegXlPredictors::PredictOne(static_cast<JpegXlPredictor>(t.DeltaPredictor), nb, wpWert);
                        } else if (gewichtet) {
                            const JpegXlPredictors::Nachbarschaft nb = JpegXlPredictors::Nachbarn(aus.Data().data(), w, x, y);
                            // The result is not needed here, but the weighted predictor still runs
                            // so that the UpdateErrors call below has a matching prediction for
                            // each sample.
                            gewichtet->Predict(x, y, w, nb.N, nb.W, nb.NE, nb.NW, nb.NN, eigenschaften, 15);
                        }
                    } else if (n == 1) {
                        // A single-channel palette without deltas has no computed colours; indices
                        // are forced into the table. With 4 entries, 9 becomes 3 and -2 becomes 0.
                        wert = Palettenwert(palette, std::clamp<std::int64_t>(k, 0, groesse - 1), i, groesse, d);
                    }
                    aus.Zeile(y)[x] = static_cast<std::int32_t>(wert);
                    if (gewichtet) gewichtet->UpdateErrors(static_cast<std::int32_t>(wert), x, y);
                }
        }
    }
    // Exactly reverses the count change of MetaPalette; First + 1 is where the index channel sits
    // while the palette is still in front.
    if (f + 1 < bild.MetaChannels) bild.MetaChannels += static_cast<std::int32_t>(n) - 2;
    else --bild.MetaChannels;
    bild.Channels.erase(bild.Channels.begin());
}

// Supplies the steps when the stream names none. If there are at least three channels and the
// second is as large as the first, channels two and three are halved both ways first, with
// residuals at the end of the list. Then all channels are halved in turn until neither side
// exceeds 8: 20 x 30 gives vertical, horizontal, vertical, horizontal and ends at 5 x 8.
std::vector<JpegXlSqueezeParams> JpegXlModularTransforms::StandardSqueeze(const JpegXlModularImage& bild) {
    std::vector<JpegXlSqueezeParams> schritte;
    const std::int64_t m = bild.MetaChannels;
    const std::int64_t k = static_cast<std::int64_t>(bild.Channels.size()) - m;
    if (k <= 0) return schritte;
    std::int64_t w = bild.Channels[static_cast<std::size_t>(m)].Width();
    std::int64_t h = bild.Channels[static_cast<std::size_t>(m)].Height();
    const auto first = static_cast<std::int32_t>(m), count = static_cast<std::int32_t>(k);
    if (k > 2 && bild.Channels[static_cast<std::size_t>(m + 1)].Width() == w &&
        bild.Channels[static_cast<std::size_t>(m + 1)].Height() == h) {
        schritte.push_back({first + 1, 2, true, false});
        schritte.push_back({first + 1, 2, false, false});
    }
    if (h >= w && h > 8) {
        schritte.push_back({first, count, false, true});
        h = Halb(h);
    }
    while (w > 8 || h > 8) {
        if (w > 8) {
            schritte.push_back({first, count, true, true});
            w = Halb(w);
        }
        if (h > 8) {
            schritte.push_back({first, count, false, true});
            h = Halb(h);
        }
    }
    return schritte;
}

void JpegXlModularTransforms::MetaSqueeze(JpegXlModularImage& bild, JpegXlTransform& t) {
    if (t.Steps.empty()) t.Steps = StandardSqueeze(bild);
    for (const JpegXlSqueezeParams& s : t.Steps) {
        // Checked anew at each step, since the preceding steps have lengthened the list.
        PruefeSqueeze(s, bild.Channels.size());
        const std::int64_t last = std::int64_t{s.First} + s.Count - 1;
        if (s.First < bild.MetaChannels) {
            if (last >= bild.MetaChannels) throw UngueltigeDaten("JPEG XL: ein Squeeze mischt Hilfs- und Bildkanaele.");
            // Residuals of meta channels count as meta channels too and must therefore stay in
            // front of the image channels.
            if (!s.InPlace) throw UngueltigeDaten("JPEG XL: ein Squeeze auf Hilfskanaelen muss an Ort und Stelle sein.");
            bild.MetaChannels += s.Count;
        }
        // The insertion point is fixed once per step. First = 1 and Count = 2 in place put the
        // residuals at 3 and 4, in the order of their averages.
        const std::int64_t r = s.InPlace ? last + 1 : static_cast<std::int64_t>(bild.Channels.size());
        for (std::int64_t c = s.First; c <= last; ++c) {
            JpegXlModularChannel& k = bild.Channels[static_cast<std::size_t>(c)];
            if ((s.Horizontal ? k.HShift : k.VShift) > 30) throw UngueltigeDaten("JPEG XL: zu viele Squeeze-Schritte.");
            if (k.Width() == 0 || k.Height() == 0) throw UngueltigeDaten("JPEG XL: ein Squeeze auf einem leeren Kanal.");
            const std::int64_t w = k.Width(), h = k.Height();
            std::int64_t rw = w, rh = h;
            if (s.Horizontal) {
                k.Resize(Halb(w), h);
                // Negative shifts mark channels without image resolution and stay as they are.
                if (k.HShift >= 0) ++k.HShift;
                rw = w - Halb(w);
            } else {
                k.Resize(w, Halb(h));
                if (k.VShift >= 0) ++k.VShift;
                rh = h - Halb(h);
            }
            // Takes the shifts already raised above, so average and residual have the same
            // resolution. It is built before the insertion, which may invalidate k.
            JpegXlModularChannel rest(rw, rh, k.HShift, k.VShift);
            bild.Channels.insert(bild.Channels.begin() + r + (c - s.First), std::move(rest));
        }
    }
}

void JpegXlModularTransforms::InvSqueeze(JpegXlModularImage& bild, const JpegXlTransform& t) {
    for (auto it = t.Steps.rbegin(); it != t.Steps.rend(); ++it) {
        const JpegXlSqueezeParams& s = *it;
        PruefeSqueeze(s, bild.Channels.size());
        const std::int64_t last = std::int64_t{s.First} + s.Count - 1;
        // Finds the residuals where MetaSqueeze put them: directly behind the averages, or as the
        // last Count channels of the list.
        const std::int64_t r = s.InPlace ? last + 1 : static_cast<std::int64_t>(bild.Channels.size()) - s.Count;
        if (s.First < bild.MetaChannels) bild.MetaChannels -= s.Count;
        for (std::int64_t c = s.First; c <= last; ++c) {
            const std::int64_t ri = r + (c - s.First);
            if (ri < 0 || ri >= static_cast<std::int64_t>(bild.Channels.size()))
                throw UngueltigeDaten("JPEG XL: ein Squeeze verweist auf einen fehlenden Restkanal.");
            JpegXlModularChannel& a = bild.Channels[static_cast<std::size_t>(c)];
            const JpegXlModularChannel& rest = bild.Channels[static_cast<std::size_t>(ri)];
            if (a.Width() < rest.Width() || a.Height() < rest.Height()) throw UngueltigeDaten("JPEG XL: unbrauchbare Squeeze-Masse.");
            if (s.Horizontal) InvSqueezeH(a, rest);
            else InvSqueezeV(a, rest);
        }
        if (r < 0 || r + s.Count > static_cast<std::int64_t>(bild.Channels.size()))
            throw UngueltigeDaten("JPEG XL: ein Squeeze verweist auf einen fehlenden Restkanal.");
        // The residuals are removed only after the whole step, because the positions computed in
        // the loop assume an unchanged list.
        bild.Channels.erase(bild.Channels.begin() + r, bild.Channels.begin() + r + s.Count);
    }
}

}  // namespace orvane::bilder
