/*
 * Decodes one modular sub-stream into the channels of an image. Decode reads the group header,
 * lets the transforms reshape the channel list, obtains a decision tree with its entropy code, and
 * then runs DecodeChannel over the channels in order. For each sample, properties of the
 * neighbourhood lead through the tree to a leaf, which names context, predictor, offset and
 * multiplier. One entropy reader serves all channels, and samples depend on those decoded before,
 * so the order cannot change. The transforms are recorded in the image but not undone here.
 */
#include "bilder/jpegxl/JpegXlModularDecoder.h"

#include <algorithm>

#include "bilder/jpegxl/JpegXlEntropy.h"
#include "bilder/jpegxl/JpegXlModularTransforms.h"
#include "bilder/jpegxl/JpegXlModularTree.h"
#include "bilder/jpegxl/JpegXlPredictors.h"
#include "bilder/jpegxl/JpegXlWeightedPredictor.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using B = JpegXlBitReader;
using plattform::UngueltigeDaten;

// The size of the property array: 16 fixed ones, then whole groups of four per reference channel.
// A highest property of 15 gives 16, 17 gives 20 and 20 gives 24. Leaves have a negative property
// and do not raise the count.
std::int32_t JpegXlModularDecoder::ZahlEigenschaften(const std::vector<JpegXlTreeNode>& tree) noexcept {
    std::int32_t m = 0;
    for (const JpegXlTreeNode& k : tree) m = std::max(m, k.Property + 1);
    return m <= 16 ? 16 : 16 + 4 * ((m - 16 + 3) / 4);
}

// The ranges join without gaps: 0 to 7, 8 to 71, 72 to 1095 and 1096 to 9287.
std::int32_t JpegXlModularDecoder::LiesKanalnummer(B& r) {
    return static_cast<std::int32_t>(r.ReadU32(B::Bits(3), B::BitsOffset(6, 8), B::BitsOffset(10, 72), B::BitsOffset(13, 1096)));
}

// Kind 0 is a colour transform, 1 a palette, 2 a squeeze. Which fields follow depends on the kind;
// a squeeze has its channel numbers in the steps instead of in First.
JpegXlTransform JpegXlModularDecoder::LiesTransformation(B& r) {
    JpegXlTransform t;
    t.Kind = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::Val(1), B::Val(2), B::Val(3)));
    if (t.Kind == 3) throw UngueltigeDaten("JPEG XL: unzulaessige Transformationsnummer.");
    if (t.Kind == 0 || t.Kind == 1) t.First = LiesKanalnummer(r);
    if (t.Kind == 0) {
        t.RctType = static_cast<std::int32_t>(r.ReadU32(B::Val(6), B::Bits(2), B::BitsOffset(4, 2), B::BitsOffset(6, 10)));
        // The last choice reaches 73, but the types end at 41, seven permutations of six variants.
        if (t.RctType > 41) throw UngueltigeDaten("JPEG XL: unzulaessige Farbtransformations-Spielart.");
    } else if (t.Kind == 1) {
        t.Count = static_cast<std::int32_t>(r.ReadU32(B::Val(1), B::Val(3), B::Val(4), B::BitsOffset(13, 1)));
        t.Colours = static_cast<std::int32_t>(r.ReadU32(B::Bits(8), B::BitsOffset(10, 256), B::BitsOffset(12, 1280), B::BitsOffset(16, 5376)));
        t.Deltas = static_cast<std::int32_t>(r.ReadU32(B::Val(0), B::BitsOffset(8, 1), B::BitsOffset(10, 257), B::BitsOffset(16, 1281)));
        t.DeltaPredictor = static_cast<std::int32_t>(r.Read(4));
        if (t.DeltaPredictor > 13) throw UngueltigeDaten("JPEG XL: unzulaessige Vorhersage der Farbtabelle.");
    } else {
        // With n = 0 Steps stays empty.
        const std::uint32_t n = r.ReadU32(B::Val(0), B::BitsOffset(4, 1), B::BitsOffset(6, 9), B::BitsOffset(8, 41));
        for (std::uint32_t i = 0; i < n; ++i) {
            JpegXlSqueezeParams s;
            s.Horizontal = r.ReadBool();
            s.InPlace = r.ReadBool();
            s.First = LiesKanalnummer(r);
            s.Count = static_cast<std::int32_t>(r.ReadU32(B::Val(1), B::Val(2), B::Val(3), B::BitsOffset(4, 4)));
            t.Steps.push_back(s);
        }
    }
    return t;
}

JpegXlModularGroupHeader JpegXlModularDecoder::LiesGruppenkopf(B& r) {
    JpegXlModularGroupHeader k;
    k.UseGlobalTree = r.ReadBool();
    k.Weighted = JpegXlWeightedHeader::Read(r);
    const std::uint32_t n = r.ReadU32(B::Val(0), B::Val(1), B::BitsOffset(4, 2), B::BitsOffset(8, 18));
    // The order of the stream is kept, since Decode applies the transforms one after another.
    for (std::uint32_t i = 0; i < n; ++i) k.Transforms.push_back(LiesTransformation(r));
    return k;
}

// Fills one row of reference properties for channel c: four values for each earlier channel of the
// same shape, nearest first. The values of sample x start at x * anzahl. The channels before c
// must already hold their samples.
void JpegXlModularDecoder::BerechneVerweise(const JpegXlModularImage& bild, std::size_t c, std::int64_t y,
                                            std::size_t anzahl, std::vector<std::int32_t>& zeile) {
    // Slots without a matching channel have to read as 0, not as values left from the previous
    // row.
    std::fill(zeile.begin(), zeile.end(), 0);
    if (anzahl == 0) return;
    const JpegXlModularChannel& ich = bild.Channels[c];
    const std::size_t plaetze = anzahl / 4;
    std::size_t genommen = 0;
    const auto betrag = [](std::int64_t v) {
        // INT32_MIN has no positive counterpart in 32 bits, so it is refused instead of negated.
        if (static_cast<std::int32_t>(v) == INT32_MIN) throw plattform::UeberlaufFehler("JPEG XL: ein Verweiswert laeuft ueber.");
        return static_cast<std::int32_t>(v < 0 ? -v : v);
    };
    // The test runs before the decrement takes effect in the body, so the loop visits c - 1 down
    // to 0 and the unsigned index is never used after wrapping.
    for (std::size_t k = c; k-- > 0 && genommen < plaetze;) {
        const JpegXlModularChannel& ref = bild.Channels[k];
        if (!ref.GleicheForm(ich)) continue;
        const std::int64_t w = ref.Width();
        const std::int32_t* z = ref.Zeile(y);
        const std::int32_t* oben = y > 0 ? ref.Zeile(y - 1) : nullptr;
        for (std::int64_t x = 0; x < w; ++x) {
            const std::int64_t v = z[x];
            // At the edges a missing west counts as 0, and a missing north or north-west takes the
            // value of west.
            const std::int64_t west = x > 0 ? z[x - 1] : 0;
            const std::int64_t nord = y > 0 ? oben[x] : west;
            const std::int64_t nw = x > 0 && y > 0 ? oben[x - 1] : west;
            const std::int64_t g = JpegXlPredictors::ClampedGradient(west, nord, nw);
            std::int32_t* ziel = zeile.data() + genommen * 4 + static_cast<std::size_t>(x) * anzahl;
            // The four values are |v|, v, |v - g| and v - g: v = 9 with gradient g = 12 gives 9,
            // 9, 3, -3. The differences wrap in unsigned arithmetic.
            ziel[0] = betrag(v);
            ziel[1] = static_cast<std::int32_t>(v);
            ziel[2] = betrag(static_cast<std::int32_t>(static_cast<std::uint32_t>(v) - static_cast<std::uint32_t>(g)));
            ziel[3] = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) - static_cast<std::uint32_t>(g));
        }
        ++genommen;
    }
}

// Reads the samples of channel c. A pruned tree of one leaf takes a short loop; otherwise each
// sample builds its properties and finds its leaf through a table or a walk. All paths give sample
// = prediction + offset + residual * multiplier, modulo 2^32.
void JpegXlModularDecoder::DecodeChannel(B& r, JpegXlAnsReader& ans, const std::vector<JpegXlTreeNode>& ganzerBaum,
                                         const JpegXlWeightedHeader& wp, JpegXlModularImage& bild, std::size_t c,
                                         std::int32_t stream) {
    if (ganzerBaum.empty()) throw UngueltigeDaten("JPEG XL: ein modularer Teilstrom ohne Entscheidungsbaum.");
    // Counted on the full tree, before pruning, so each property left in the pruned tree has its
    // place in the array.
    const auto anzahl = static_cast<std::size_t>(ZahlEigenschaften(ganzerBaum));
    // The channel and the stream are the same for every sample: their splits are decided once.
    const std::vector<JpegXlTreeNode> baum = JpegXlModularTree::Beschneide(ganzerBaum, static_cast<std::int32_t>(c), stream);
    JpegXlModularChannel& kanal = bild.Channels[c];
    const std::int64_t w = kanal.Width(), h = kanal.Height();
    const std::size_t referenzen = anzahl - 16;
    // The weighted predictor's state reaches the samples only through a split on its error
    // (property 15) or a leaf that predicts with it; other trees skip it.
    const bool mitGewichtet = std::any_of(baum.begin(), baum.end(), [](const JpegXlTreeNode& k) {
        return k.Property == 15 || (k.Property < 0 && k.Predictor == JpegXlPredictor::Weighted);
    });
    const std::vector<std::uint8_t>& karte = ans.Code().ContextMap;
    const auto u32 = [](std::int64_t v) { return static_cast<std::uint32_t>(v); };
    if (baum.size() == 1 && !mitGewichtet && referenzen == 0) {
        // A single leaf: one context and one predictor for the whole channel.
        if (w <= 0 || h <= 0) return;
        const JpegXlTreeNode& blatt = baum[0];
        // In a leaf, LeftChild holds the context number instead of a child index.
        const auto kontext = static_cast<std::size_t>(blatt.LeftChild);
        // One check suffices here because the context does not change within the channel.
        if (kontext >= karte.size()) throw plattform::BereichsFehler("Kontext ausserhalb der Abbildung", "context");
        const std::size_t cluster = karte[kontext];
        const std::uint32_t versatz = u32(blatt.Offset), faktor = static_cast<std::uint32_t>(blatt.Multiplier);
        for (std::int64_t y = 0; y < h; ++y) {
            std::int32_t* zeile = kanal.Zeile(y);
            for (std::int64_t x = 0; x < w; ++x) {
                const std::uint32_t token = ans.ReadHybridUintClustered(cluster, r);
                // Unfolds the sign from the lowest bit: token 4 gives 2, token 3 gives ~1, which
                // is -2.
                const std::uint32_t rest = (token & 1) ? ~(token >> 1) : (token >> 1);
                const std::uint32_t vorhersage =
                    blatt.Predictor == JpegXlPredictor::Zero
                        ? 0u
                        : u32(JpegXlPredictors::PredictOne(blatt.Predictor, JpegXlPredictors::Nachbarn(kanal.Data().data(), w, x, y), 0));
                // Unsigned arithmetic wraps where signed arithmetic would be undefined. Prediction
                // 100, offset 0, multiplier 2 and token 3 give 100 + 0 - 4 = 96.
                zeile[x] = static_cast<std::int32_t>(vorhersage + versatz + rest * faktor);
            }
        }
        return;
    }
    std::vector<std::int32_t> eig(anzahl, 0);
    // A tree that splits on one property alone maps each value of it to a leaf: where its split
    // values lie close together and the channel is large enough to repay it, a table of the
    // values from the lowest split value to one past the highest replaces the walk. Values
    // outside go the same way as the nearest end.
    std::int32_t eigenschaft = -1;
    std::int64_t unten = INT32_MAX, oben = INT32_MIN;
    for (const JpegXlTreeNode& k : baum) {
        if (k.Property < 0) continue;
        if (eigenschaft >= 0 && k.Property != eigenschaft) {
            // -2 marks a tree with more than one property, -1 a tree without splits; both rule out
            // the table.
            eigenschaft = -2;
            break;
        }
        eigenschaft = k.Property;
        unten = std::min<std::int64_t>(unten, k.SplitValue);
        // 64 bits, so adding one to the largest split value cannot overflow. Splits at 3 and 7
        // give unten = 3 and oben = 8, a table of six entries.
        oben = std::max<std::int64_t>(oben, std::int64_t{k.SplitValue} + 1);
    }
    std::vector<const JpegXlTreeNode*> tafel;
    if (eigenschaft >= 0 && oben - unten < 4096 && oben - unten < w * h) {
        tafel.resize(static_cast<std::size_t>(oben - unten + 1));
        for (std::int64_t v = unten; v <= oben; ++v) {
            // The array serves as scratch space here: the tree looks at this one property, so the
            // others do not matter. The entries point into baum, which must stay unchanged while
            // the table is in use.
            eig[static_cast<std::size_t>(eigenschaft)] = static_cast<std::int32_t>(v);
            tafel[static_cast<std::size_t>(v - unten)] = &Traversiere(baum, eig.data());
        }
    }
    // Keeps the negative markers out of the unsigned cast; the index is used only when the table
    // exists.
    const auto eigenschaftU = static_cast<std::size_t>(std::max(0, eigenschaft));
    // A table on the weighted predictor's error reads no other property of the sample.
    const bool nurGewichtet = !tafel.empty() && eigenschaft == 15;
    std::vector<std::int32_t> verweise(static_cast<std::size_t>(std::max<std::int64_t>(w, 1)) * referenzen, 0);
    JpegXlWeightedPredictor gewichtet(wp, w);
    // The properties of the sample loop through a pointer: one vector access each would cost a call
    // and its checks per property and sample in instrumented builds.
    std::int32_t* const e = eig.data();
    for (std::int64_t y = 0; y < h; ++y) {
        BerechneVerweise(bild, c, y, referenzen, verweise);
        e[0] = static_cast<std::int32_t>(c);
        e[1] = stream;
        e[2] = static_cast<std::int32_t>(y);
        // Property 8 subtracts the previous sample's property 9, so each row has to start from 0.
        e[9] = 0;
        std::int32_t* zeile = kanal.Zeile(y);
        for (std::int64_t x = 0; x < w; ++x) {
            const JpegXlPredictors::Nachbarschaft n = JpegXlPredictors::Nachbarn(kanal.Data().data(), w, x, y);
            const auto i32 = [](std::uint32_t v) { return static_cast<std::int32_t>(v); };
            if (!nurGewichtet) {
                e[3] = static_cast<std::int32_t>(x);
                // The absolute value is formed in unsigned arithmetic; INT32_MIN keeps its bit
                // pattern instead of overflowing.
                e[4] = i32(u32(n.N) & 0x80000000u ? 0u - u32(n.N) : u32(n.N));
                e[5] = i32(u32(n.W) & 0x80000000u ? 0u - u32(n.W) : u32(n.W));
                e[6] = static_cast<std::int32_t>(n.N);
                e[7] = static_cast<std::int32_t>(n.W);
                // Must come before the next line, which overwrites e[9]. With W = 10, N = 14 and
                // NW = 12, e[9] becomes 12; if the next sample has W = 13, its e[8] is 1.
                e[8] = i32(u32(n.W) - u32(e[9]));
                e[9] = i32(u32(n.W) + u32(n.N) - u32(n.NW));
                e[10] = i32(u32(n.W) - u32(n.NW));
                e[11] = i32(u32(n.NW) - u32(n.N));
                e[12] = i32(u32(n.N) - u32(n.NE));
                e[13] = i32(u32(n.N) - u32(n.NN));
                e[14] = i32(u32(n.W) - u32(n.WW));
            }
            // Has to run before the leaf is chosen, because the tree may split on the error handed
            // over through e[15].
            const std::int64_t wpWert = mitGewichtet ? gewichtet.Predict(x, y, w, n.N, n.W, n.NE, n.NW, n.NN, e, 15) : 0;
            if (referenzen > 0)
                std::copy_n(verweise.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(x) * referenzen), referenzen,
                            e + 16);
            // Clamping sends values outside the table to its ends, where the walk would give the
            // same leaf.
            const JpegXlTreeNode& blatt =
                tafel.empty() ? Traversiere(baum, e)
                              : *tafel[static_cast<std::size_t>(std::clamp<std::int64_t>(e[eigenschaftU], unten, oben) - unten)];
            const std::size_t kontext = static_cast<std::size_t>(blatt.LeftChild);
            // Leaves differ from sample to sample, so the context is checked each time.
            if (kontext >= karte.size()) throw plattform::BereichsFehler("Kontext ausserhalb der Abbildung", "context");
            const std::uint32_t token = ans.ReadHybridUintClustered(karte[kontext], r);
            const std::uint32_t rest = (token & 1) ? ~(token >> 1) : (token >> 1);
            const std::uint32_t wert = u32(JpegXlPredictors::PredictOne(blatt.Predictor, n, wpWert)) + u32(blatt.Offset) +
                                       rest * static_cast<std::uint32_t>(blatt.Multiplier);
            zeile[x] = static_cast<std::int32_t>(wert);
            // The predictor learns from the finished sample; without this step the next prediction
            // would rest on stale errors.
            if (mitGewichtet) gewichtet.UpdateErrors(zeile[x], x, y);
        }
    }
}

JpegXlModularGroupHeader JpegXlModularDecoder::Decode(B& r, JpegXlModularImage& bild, std::int32_t stream,
                                                      std::int32_t grenze, const std::vector<JpegXlTreeNode>* globalerBaum,
                                                      const JpegXlAnsCode* globalerCode) {
    // An image without channels consumes no bits, not even a group header.
    if (bild.Channels.empty()) return {};
    JpegXlModularGroupHeader kopf = LiesGruppenkopf(r);
    bild.Transforms = kopf.Transforms;
    // Works on the image's own copies, so the returned header keeps the transforms as read. It
    // must precede the scan below, since transforms can change the channel list.
    for (JpegXlTransform& t : bild.Transforms) JpegXlModularTransforms::MetaApply(bild, t);

    std::size_t ende = 0;
    std::int64_t flaeche = 0;
    std::int64_t breiteste = 0;
    bool mitWerten = false;
    for (; ende < bild.Channels.size(); ++ende) {
        const JpegXlModularChannel& k = bild.Channels[ende];
        // Stops at the first channel beyond the limit; later ones are left out even if they would
        // fit. Meta channels are exempt from the limit.
        if (static_cast<std::int64_t>(ende) >= bild.MetaChannels && (k.Width() > grenze || k.Height() > grenze)) break;
        if (k.Width() > 0 && k.Height() > 0) {
            mitWerten = true;
            flaeche += std::int64_t{k.Width()} * k.Height();
            breiteste = std::max<std::int64_t>(breiteste, k.Width());
        }
    }
    // Without a single sample neither tree nor histograms are read.
    if (!mitWerten) return kopf;

    std::vector<JpegXlTreeNode> lokalerBaum;
    JpegXlAnsCode lokalerCode;
    const std::vector<JpegXlTreeNode>* baum = globalerBaum;
    const JpegXlAnsCode* code = globalerCode;
    if (!kopf.UseGlobalTree) {
        // The node limit grows with the area: three channels of 256 x 256 allow 1024 + 196608 =
        // 197632 nodes, and 2^20 is the ceiling.
        lokalerBaum = JpegXlModularTree::Decode(r, std::min<std::int64_t>(1024 + flaeche, 1 << 20));
        // A binary tree of n nodes has (n + 1) / 2 leaves, and each leaf is a context: 7 nodes
        // give 4.
        lokalerCode = JpegXlEntropy::ReadHistograms(r, static_cast<std::int64_t>((lokalerBaum.size() + 1) / 2), false);
        baum = &lokalerBaum;
        code = &lokalerCode;
    } else if (!globalerBaum || globalerBaum->empty() || !globalerCode) {
        throw UngueltigeDaten("JPEG XL: ein Teilstrom verlangt den Gesamtbaum, es gibt aber keinen.");
    }
    // Created after the histograms have been read, and kept across all channels so that the
    // entropy state runs on from one to the next.
    JpegXlAnsReader ans(*code, r, static_cast<std::int32_t>(breiteste));
    for (std::size_t c = 0; c < ende; ++c) {
        const JpegXlModularChannel& k = bild.Channels[c];
        // Empty channels are skipped but keep their index, which the tree sees as property 0.
        if (k.Width() == 0 || k.Height() == 0) continue;
        DecodeChannel(r, ans, *baum, kopf.Weighted, bild, c, stream);
        // Checked after each channel, so a truncated stream does not run on through the remaining
        // ones.
        if (r.PastEnd()) throw UngueltigeDaten("JPEG XL: der modulare Teilstrom ist zu kurz.");
    }
    // The ANS state must end at its fixed final value; any other value shows that the stream was
    // damaged or read out of step.
    if (ans.State() != JpegXlAnsReader::Endzustand)
        throw UngueltigeDaten("JPEG XL: der Endzustand des modularen Stroms stimmt nicht.");
    return kopf;
}

}  // namespace orvane::bilder
