/*
 * Reads a list of rectangles to be copied from saved frames and blends them into the current
 * planes. Read decodes each source rectangle once, followed by its placements, each with one blend
 * for the colour group and one per extra channel. Apply walks the list in order, so a later patch
 * blends over the result of earlier ones, and calls Mische for each pixel and group. It needs the
 * same slots that Read checked, because a patch stores just the slot number.
 */
#include "bilder/jpegxl/JpegXlPatches.h"

#include <algorithm>

#include "bilder/jpegxl/JpegXlAnsReader.h"
#include "bilder/jpegxl/JpegXlEntropy.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::UngueltigeDaten;

// Also rejects empty rectangles, which is why PruefePlatz need not look at the sign of w and h.
void JpegXlPatches::PruefeQuelle(std::int64_t x0, std::int64_t y0, std::int64_t w, std::int64_t h, const JpegXlReferenz& ref) {
    if (w <= 0 || h <= 0 || x0 < 0 || y0 < 0 || x0 + w > ref.Breite || y0 + h > ref.Hoehe)
        throw UngueltigeDaten("JPEG XL: ein Flicken liegt ausserhalb seines Verweisrahmens.");
}

void JpegXlPatches::PruefePlatz(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h, std::int64_t fw, std::int64_t fh) {
    if (x < 0 || y < 0 || x + w > fw || y + h > fh) throw UngueltigeDaten("JPEG XL: ein Flicken liegt ausserhalb des Rahmens.");
}

JpegXlPatches JpegXlPatches::Read(JpegXlBitReader& r, std::int64_t fw, std::int64_t fh, std::int32_t zusatz, const Slots& slots) {
    const JpegXlAnsCode code = JpegXlEntropy::ReadHistograms(r, 10, false);
    JpegXlAnsReader ans(code, r, 0);
    // Saturates large tokens at 2147483647, so that later sums in 64 bits stay far from overflow
    // and fail the range checks instead.
    const auto lies = [&](std::size_t ctx) -> std::int64_t {
        const std::uint32_t v = ans.ReadContext(ctx, r);
        return v >= 0x80000000u ? 0x7FFFFFFF : static_cast<std::int64_t>(v);
    };
    const auto vorzeichen = [](std::int64_t t) { return (t & 1) ? -(t + 1) / 2 : t / 2; };
    // Ties the number of patches to the frame area: 800 x 600 allows 480000 / 4 + 1024 = 121024
    // sources and four times as many placements.
    const std::int64_t grenze = fw * fh / 4 + 1024;
    const std::int64_t quellen = lies(0);
    if (quellen > grenze) throw UngueltigeDaten("JPEG XL: zu viele Flicken.");
    JpegXlPatches p;
    std::int64_t gesamt = 0;
    for (std::int64_t q = 0; q < quellen; ++q) {
        const std::int64_t slot = lies(1);
        // The range test must come first, as it guards the index into the four slots.
        if (slot > 3 || !slots[static_cast<std::size_t>(slot)])
            throw UngueltigeDaten("JPEG XL: ein Flicken verweist auf einen fehlenden Rahmen.");
        const JpegXlReferenz& ref = *slots[static_cast<std::size_t>(slot)];
        if (!ref.VorFarbtransformation) throw UngueltigeDaten("JPEG XL: Flicken duerfen keinen farbtransformierten Rahmen benutzen.");
        // Sizes in 64 bits: a saturated token cannot wrap past the checks.
        const std::int64_t x0 = lies(3), y0 = lies(3), w = lies(2) + 1, h = lies(2) + 1;
        // Has to run before the casts to 32 bits below, since w and h can reach 2147483648 here.
        PruefeQuelle(x0, y0, w, h, ref);
        // One source object is shared by all its placements and kept alive by them.
        auto quelle = std::make_shared<const Quelle>(Quelle{static_cast<std::int32_t>(slot), static_cast<std::int32_t>(x0),
                                                            static_cast<std::int32_t>(y0), static_cast<std::int32_t>(w),
                                                            static_cast<std::int32_t>(h)});
        const std::int64_t anzahl = lies(7) + 1;
        gesamt += anzahl;
        // Tested before the placements are read, so a huge count is refused before the list grows.
        if (gesamt > 4 * grenze) throw UngueltigeDaten("JPEG XL: zu viele Flicken.");
        std::int64_t x = 0, y = 0;
        for (std::int64_t i = 0; i < anzahl; ++i) {
            // The first placement is absolute and the others are offsets from the one before:
            // after x = 100 a token of 3 means -2 and gives 98. Every position is checked before
            // the next offset is added, so the sum cannot drift away.
            if (i == 0) {
                x = lies(4);
                y = lies(4);
            } else {
                x += vorzeichen(lies(6));
                y += vorzeichen(lies(6));
            }
            PruefePlatz(x, y, w, h, fw, fh);
            Flicken f{quelle, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), {}};
            // Entry 0 blends the colour planes and entry k the extra channel k - 1, hence zusatz +
            // 1 entries.
            for (std::int32_t k = 0; k <= zusatz; ++k) {
                Mischung m;
                const std::int64_t modus = lies(5);
                if (modus > 7) throw UngueltigeDaten("JPEG XL: eine ungueltige Mischart eines Flickens.");
                m.Modus = static_cast<std::int32_t>(modus);
                // The opacity channel is in the stream only when there is a choice; otherwise
                // index 0 stays. Reading a token too many or too few here would shift all that
                // follow.
                if (modus >= 4 && zusatz >= 2) {
                    const std::int64_t a = lies(8);
                    if (a >= zusatz) throw UngueltigeDaten("JPEG XL: ein Flicken nennt einen fehlenden Deckkraftkanal.");
                    m.Deckkraft = static_cast<std::int32_t>(a);
                }
                // Modes 0 to 2 carry no clamp token and keep false.
                if (modus >= 3) m.Begrenzen = lies(9) != 0;
                f.Mischungen.push_back(m);
            }
            p.Liste.push_back(std::move(f));
        }
    }
    if (ans.State() != JpegXlAnsReader::Endzustand) throw UngueltigeDaten("JPEG XL: der Endzustand der Flicken stimmt nicht.");
    return p;
}

// Blends one sample of each plane in a group, with zi indexing the target planes and qi the source
// planes. Mode 0 leaves the target as it is.
void JpegXlPatches::Mische(const Mischung& m, std::vector<float*>& ziel, std::size_t zi, const std::vector<const float*>& quelle,
                           std::size_t qi, const JpegXlEbenen& zielZusatz, const JpegXlEbenen& quellZusatz) {
    if (m.Modus == 0) return;
    const auto d = static_cast<std::size_t>(m.Deckkraft);
    // A missing opacity channel counts as opaque, which turns mode 4 into a plain replacement.
    // Both values are copied before the loop because a target plane may be the opacity channel
    // itself.
    float a = 1, s = 1;
    if (m.Modus >= 4) {
        if (d < zielZusatz.size()) a = zielZusatz[d][zi];
        if (d < quellZusatz.size()) s = quellZusatz[d][qi];
        if (m.Begrenzen) s = std::clamp(s, 0.0f, 1.0f);
    }
    for (std::size_t c = 0; c < ziel.size() && c < quelle.size(); ++c) {
        float& bg = ziel[c][zi];
        float fg = quelle[c][qi];
        switch (m.Modus) {
            case 1: bg = fg; break;
            case 2: bg += fg; break;
            case 3:
                if (m.Begrenzen) fg = std::clamp(fg, 0.0f, 1.0f);
                bg *= fg;
                break;
            // With fg = 0.8, bg = 0.2 and s = 0.25 this gives 0.2 + 0.15 = 0.35. Mode 5 is the
            // reverse order, with the existing sample on top and weighted by its own opacity.
            case 4: bg = fg * s + bg * (1 - s); break;
            case 5: bg = bg * a + fg * (1 - a); break;
            case 6: bg = fg * s + bg; break;
            default: bg = bg * a + fg; break;
        }
    }
}

void JpegXlPatches::Apply(const JpegXlPatches& p, JpegXlEbenen& farbe, JpegXlEbenen& zusatz, std::int64_t fw, const Slots& slots) {
    for (const Flicken& f : p.Liste) {
        const Quelle& q = *f.Herkunft;
        const JpegXlReferenz& ref = *slots.at(static_cast<std::size_t>(q.Ref));
        // The height follows from the first colour plane. With no plane or no width it is 0, and
        // the check below then rejects any patch that Read produced.
        const std::int64_t fh = fw > 0 && !farbe.empty() ? static_cast<std::int64_t>(farbe[0].size()) / fw : 0;
        if (f.X < 0 || f.Y < 0 || f.X + std::int64_t{q.W} > fw || f.Y + std::int64_t{q.H} > fh ||
            q.X0 + std::int64_t{q.W} > ref.Breite || q.Y0 + std::int64_t{q.H} > ref.Hoehe)
            throw UngueltigeDaten("JPEG XL: ein Flicken liegt ausserhalb des Rahmens.");
        // Mische indexes the planes through raw pointers, so the reference planes must cover their
        // full area before the pixel loop starts.
        for (const auto* ebenen : {&ref.Farbe, &ref.Zusatz})
            for (const auto& e : *ebenen)
                if (static_cast<std::int64_t>(e.size()) < std::int64_t{ref.Breite} * ref.Hoehe)
                    throw UngueltigeDaten("JPEG XL: ein Flicken verweist auf einen fehlenden Rahmen.");
        for (const auto& e : zusatz)
            if (static_cast<std::int64_t>(e.size()) < fw * fh) throw UngueltigeDaten("JPEG XL: ein Flicken liegt ausserhalb des Rahmens.");
        std::vector<float*> ziel;
        std::vector<const float*> quelle;
        // Pairs planes up to the smaller of the two counts; surplus planes on either side stay out
        // of the blend.
        for (std::size_t c = 0; c < farbe.size() && c < ref.Farbe.size(); ++c) {
            ziel.push_back(farbe[c].data());
            quelle.push_back(ref.Farbe[c].data());
        }
        for (std::int64_t i = 0; i < q.H; ++i)
            for (std::int64_t j = 0; j < q.W; ++j) {
                // Target and source have different row lengths. With fw = 100, a patch at X = 5, Y
                // = 2 puts its pixel i = 1, j = 3 at 3 * 100 + 8 = 308.
                const auto zi = static_cast<std::size_t>((f.Y + i) * fw + f.X + j);
                const auto qi = static_cast<std::size_t>((q.Y0 + i) * ref.Breite + q.X0 + j);
                // Colour goes first, so it sees the frame's opacity before the loop below blends
                // into the extra channels.
                Mische(f.Mischungen[0], ziel, zi, quelle, qi, zusatz, ref.Zusatz);
                for (std::size_t k = 0; k < zusatz.size() && k + 1 < f.Mischungen.size(); ++k) {
                    // An extra channel that the reference lacks keeps its current samples.
                    if (k >= ref.Zusatz.size()) continue;
                    std::vector<float*> z1 = {zusatz[k].data()};
                    const std::vector<const float*> q1 = {ref.Zusatz[k].data()};
                    Mische(f.Mischungen[k + 1], z1, zi, q1, qi, zusatz, ref.Zusatz);
                }
            }
    }
}

}  // namespace orvane::bilder
