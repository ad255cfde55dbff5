// The RIFF container of WebP (RFC 9649, container chapter): still pictures with their `ALPH`
// plane, and `ANMF` frames composed onto a canvas under a pixel budget.
#include "bilder/webp/WebPDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "bilder/Pixeldeckel.h"
#include "bilder/webp/Vp8LossyDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::ByteSicht;
using plattform::NichtUnterstuetzt;
using plattform::UngueltigeDaten;

namespace {

// Stored little-endian: the bytes 34 12 00 give 0x1234. There is no bounds check, so the caller
// makes sure that i + 2 lies inside the view.
std::uint32_t U24(ByteSicht b, std::size_t i) {
    return static_cast<std::uint32_t>(b[i]) | static_cast<std::uint32_t>(b[i + 1]) << 8 |
           static_cast<std::uint32_t>(b[i + 2]) << 16;
}

// The top byte is widened to unsigned before the shift; as a promoted int, a value of 0x80 or more
// would reach the sign bit.
std::uint32_t U32(ByteSicht b, std::size_t i) { return U24(b, i) | static_cast<std::uint32_t>(b[i + 3]) << 24; }

// Compares exactly four bytes, so the trailing blank of "VP8 " counts and keeps it apart from
// "VP8L" and "VP8X".
bool Ist(ByteSicht b, std::size_t i, const char* code) { return std::memcmp(b.data() + i, code, 4) == 0; }

// Both decoders start their chunk walk at offset 12 and subtract it from the unsigned size, which
// relies on the minimum length checked here. The RIFF size in bytes 4..7 is not looked at.
void PruefeKopf(ByteSicht input) {
    if (input.size() < 12 || !Ist(input, 0, "RIFF") || !Ist(input, 8, "WEBP")) {
        throw UngueltigeDaten("Kein WebP (RIFF/WEBP-Kopf fehlt).");
    }
}

// Offsets count from the start of the whole input. Next includes the padding byte of an odd
// payload and can lie one past the end when the last chunk lacks it.
struct Chunk {
    std::size_t Start = 0;  // of the payload
    std::size_t Size = 0;
    std::size_t Next = 0;
};

// The chunk whose header starts at `pos` (at least 8 bytes remain there).
Chunk LiesChunk(ByteSicht input, std::size_t pos) {
    const std::uint32_t groesse = U32(input, pos + 4);
    const std::size_t rest = input.size() - pos - 8;
    // Compared with the bytes that remain, not by adding to pos, so a huge stored size cannot
    // overflow the check.
    if (groesse > 0x7FFFFFFFu || groesse > rest) throw UngueltigeDaten("WebP-Chunk abgeschnitten.");
    const std::size_t start = pos + 8;
    // Payloads are padded to even length: a header at 12 with size 5 gives Start 20 and Next 26.
    return {start, groesse, start + groesse + (groesse & 1u)};
}

// The `ALPH` plane (container chapter, "Alpha"): one header byte (compression in bits 0..1,
// filter in bits 2..3), then the raw plane or a headerless lossless stream whose green channel
// holds the alpha values; the filter predicts each value from its left, upper or both
// neighbours.
std::vector<std::uint8_t> DekodiereAlpha(ByteSicht chunk, std::int32_t w, std::int32_t h) {
    // This also keeps chunk.size() - 1 below from wrapping.
    if (chunk.empty()) throw UngueltigeDaten("WebP: ALPH-Chunk ohne Kopf.");
    const int kompression = chunk[0] & 3;
    const int filter = (chunk[0] >> 2) & 3;
    const auto anzahl = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::vector<std::uint8_t> alpha(anzahl);
    if (kompression == 0) {
        if (chunk.size() - 1 < anzahl) throw UngueltigeDaten("WebP: ALPH-Daten zu kurz.");
        std::memcpy(alpha.data(), chunk.data() + 1, anzahl);
    } else if (kompression == 1) {
        const plattform::Bytes kopie(chunk.begin() + 1, chunk.end());
        WebPDecoder::BitReader reader(kopie);
        const auto px = WebPDecoder::DecodeVp8lPixels(reader, w, h);
        // The green value sits in bits 8..15, and the cast drops what is above: 0xFF40C820 gives
        // 0xC8.
        for (std::size_t i = 0; i < anzahl; ++i) alpha[i] = static_cast<std::uint8_t>(px[i] >> 8);
    } else {
        throw UngueltigeDaten("WebP: unbekannte ALPH-Kompression " + std::to_string(kompression) + ".");
    }
    const auto breite = static_cast<std::size_t>(w);
    // Undoes the filter in place, row by row and left to right, because each prediction needs
    // neighbours that are already restored. Filter 0 skips the loop.
    for (std::size_t y = 0; y < static_cast<std::size_t>(h) && filter != 0; ++y) {
        std::uint8_t* zeile = alpha.data() + y * breite;
        // The row above as a pointer of its own: x - breite would wrap as an unsigned index.
        const std::uint8_t* oben = y == 0 ? zeile : zeile - breite;
        for (std::size_t x = 0; x < breite; ++x) {
            int vorhersage;
            // The edges are the same for all three filters: the first row predicts from the left,
            // starting from 0 in the corner, and the first column from above.
            if (y == 0) {
                vorhersage = x == 0 ? 0 : zeile[x - 1];
            } else if (x == 0) {
                vorhersage = oben[x];
            } else if (filter == 1) {
                vorhersage = zeile[x - 1];
            } else if (filter == 2) {
                vorhersage = oben[x];
            } else {
                // The gradient can leave the byte range: left 200, upper 100 and upper-left 20
                // give 280, clamped to 255.
                vorhersage = std::clamp(zeile[x - 1] + oben[x] - oben[x - 1], 0, 255);
            }
            // The sum wraps modulo 256 on purpose, since the stored value is a difference: 250 +
            // 10 gives 4.
            zeile[x] = static_cast<std::uint8_t>(zeile[x] + vorhersage);
        }
    }
    return alpha;
}

// The plane has no dimensions of its own, so the picture's are used, and there is exactly one
// alpha value per pixel. The pixels are copied because the source image is const.
RgbaImage MitAlpha(const RgbaImage& bild, ByteSicht alphaChunk) {
    const auto alpha = DekodiereAlpha(alphaChunk, bild.Width(), bild.Height());
    auto rgba = std::make_shared<plattform::Bytes>(bild.Rgba());
    for (std::size_t i = 0; i < alpha.size(); ++i) (*rgba)[4 * i + 3] = alpha[i];
    return RgbaImage(bild.Width(), bild.Height(), std::move(rgba));
}

}  // namespace

RgbaImage WebPDecoder::Decode(ByteSicht input) {
    PruefeKopf(input);
    // An optional tells a missing chunk from an empty one: an empty ALPH is still passed on and
    // rejected. It is a view into the input.
    std::optional<ByteSicht> alpha;
    for (std::size_t pos = 12; input.size() - pos >= 8;) {
        const Chunk c = LiesChunk(input, pos);
        const ByteSicht nutzlast = input.subspan(c.Start, c.Size);
        // The first picture chunk ends the walk, so an ALPH counts only if it comes before the VP8
        // data. VP8L returns without using it.
        if (Ist(input, pos, "VP8L")) return DecodeVp8l(nutzlast);
        if (Ist(input, pos, "VP8 ")) {
            const RgbaImage bild = Vp8LossyDecoder::Decode(nutzlast);
            return alpha ? MitAlpha(bild, *alpha) : bild;
        }
        if (Ist(input, pos, "ALPH")) alpha = nutzlast;
        // Keeps pos below the input size; otherwise the unsigned subtraction in the loop condition
        // would wrap.
        if (c.Next >= input.size()) break;
        pos = c.Next;
    }
    throw NichtUnterstuetzt("WebP ohne dekodierbares VP8L- oder VP8-Bild.");
}

WebPAnimation WebPDecoder::DecodeAnimation(ByteSicht input, std::int64_t budget) {
    PruefeKopf(input);
    std::int32_t breite = 0;
    std::int32_t hoehe = 0;
    std::int32_t schleifen = 0;
    bool animiert = false;
    auto frames = std::make_shared<std::vector<AnimationFrame>>();
    std::vector<std::uint8_t> leinwand;
    bool leinwandDa = false;
    for (std::size_t pos = 12; input.size() - pos >= 8;) {
        const Chunk c = LiesChunk(input, pos);
        const ByteSicht p = input.subspan(c.Start, c.Size);
        if (Ist(input, pos, "VP8X") && c.Size >= 10) {
            // Once the canvas buffer exists its size is fixed; a later VP8X must not change it.
            if (!leinwandDa) {
                // Dimensions are stored minus one: 639 means 640.
                breite = static_cast<std::int32_t>(U24(p, 4)) + 1;
                hoehe = static_cast<std::int32_t>(U24(p, 7)) + 1;
            }
        } else if (Ist(input, pos, "ANIM") && c.Size >= 6) {
            schleifen = static_cast<std::int32_t>(p[4] | p[5] << 8);
            animiert = true;
        } else if (Ist(input, pos, "ANMF") && c.Size >= 16) {
            // Offsets are stored halved, so 5 means column 10.
            const auto x = static_cast<std::int32_t>(U24(p, 0)) * 2;
            const auto y = static_cast<std::int32_t>(U24(p, 3)) * 2;
            const auto w = static_cast<std::int32_t>(U24(p, 6)) + 1;
            const auto h = static_cast<std::int32_t>(U24(p, 9)) + 1;
            const auto dauer = static_cast<std::int32_t>(U24(p, 12));
            const bool nichtMischen = (p[15] & 2) != 0;
            const bool entsorgen = (p[15] & 1) != 0;
            // Without a VP8X the first frame's extent becomes the canvas, and Male clips later
            // frames that reach beyond it.
            if (breite <= 0 || hoehe <= 0) {
                breite = x + w;
                hoehe = y + h;
            }
            // Checked before the canvas is allocated, as the dimensions come straight from the
            // file.
            if (UeberDeckel(breite, hoehe)) throw UngueltigeDaten("WebP-Flaeche ueberschreitet den Pixel-Deckel.");
            const std::int64_t flaeche = std::int64_t{breite} * hoehe;
            // The budget must cover the frames kept so far plus this one: with two kept, three
            // times the frame cost. The first frame is exempt, and running out ends the animation
            // early without an error.
            if (!frames->empty() && budget < Framekosten(flaeche) * static_cast<std::int64_t>(frames->size() + 1)) break;
            if (!leinwandDa) {
                leinwand.assign(static_cast<std::size_t>(flaeche) * 4, 0);
                leinwandDa = true;
            }
            // The frame's own chunks behind a copy of the file header form a small WebP that
            // Decode can read, including an ALPH ahead of its VP8 data.
            plattform::Bytes eigenes(input.begin(), input.begin() + 12);
            eigenes.insert(eigenes.end(), p.begin() + 16, p.end());
            const RgbaImage bild = Decode(eigenes);
            // Disposal clears the rectangle named in the header, so it has to match what was
            // painted.
            if (bild.Width() != w || bild.Height() != h) {
                throw UngueltigeDaten("WebP: der ANMF-Kopf nennt " + std::to_string(w) + "x" + std::to_string(h) +
                                      ", das Bild ist aber " + std::to_string(bild.Width()) + "x" +
                                      std::to_string(bild.Height()) + ".");
            }
            Male(leinwand, breite, hoehe, bild, x, y, nichtMischen);
            // Each frame gets its own copy of the canvas, taken after painting and before
            // disposal, so clearing affects only what later frames are drawn on.
            frames->push_back(AnimationFrame{
                .Image = std::make_shared<RgbaImage>(breite, hoehe, std::make_shared<plattform::Bytes>(leinwand)),
                .DelayMilliseconds = dauer});
            if (entsorgen) Loesche(leinwand, breite, hoehe, x, y, w, h);
        }
        if (c.Next >= input.size()) break;
        pos = c.Next;
    }
    // Frames count only if an ANIM chunk was seen. Otherwise the input is decoded again as a still
    // picture, and Decode throws if it finds none.
    if (animiert && !frames->empty()) {
        return WebPAnimation{.Width = breite, .Height = hoehe, .Frames = frames, .LoopCount = schleifen};
    }
    auto bild = std::make_shared<RgbaImage>(Decode(input));
    auto einzeln = std::make_shared<std::vector<AnimationFrame>>();
    einzeln->push_back(AnimationFrame{.Image = bild, .DelayMilliseconds = 0});
    return WebPAnimation{.Width = bild->Width(), .Height = bild->Height(), .Frames = einzeln, .LoopCount = 0};
}

void WebPDecoder::Male(std::vector<std::uint8_t>& canvas, std::int32_t canvasWidth, std::int32_t canvasHeight,
                       const RgbaImage& frame, std::int32_t x, std::int32_t y, bool doNotBlend) {
    const auto& quelle = frame.Rgba();
    for (std::int32_t r = 0; r < frame.Height(); ++r) {
        // Added in 64 bits, so the clipping test sees the true position.
        const std::int64_t cy = std::int64_t{y} + r;
        if (cy < 0 || cy >= canvasHeight) continue;
        for (std::int32_t s = 0; s < frame.Width(); ++s) {
            const std::int64_t cx = std::int64_t{x} + s;
            if (cx < 0 || cx >= canvasWidth) continue;
            const std::size_t q = (static_cast<std::size_t>(r) * static_cast<std::size_t>(frame.Width()) + static_cast<std::size_t>(s)) * 4;
            const std::size_t z = (static_cast<std::size_t>(cy) * static_cast<std::size_t>(canvasWidth) + static_cast<std::size_t>(cx)) * 4;
            if (doNotBlend) {
                std::memcpy(canvas.data() + z, quelle.data() + q, 4);
                continue;
            }
            // Alpha 255 gives a = 1 and replaces the canvas pixel; alpha 0 leaves it unchanged.
            const double a = quelle[q + 3] / 255.0;
            for (std::size_t k = 0; k < 3; ++k) {
                canvas[z + k] = static_cast<std::uint8_t>(std::nearbyint(quelle[q + k] * a + canvas[z + k] * (1.0 - a)));
            }
            canvas[z + 3] = static_cast<std::uint8_t>(std::min(255.0, quelle[q + 3] + canvas[z + 3] * (1.0 - a)));
        }
    }
}

void WebPDecoder::Loesche(std::vector<std::uint8_t>& canvas, std::int32_t canvasWidth, std::int32_t canvasHeight,
                          std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    // The rectangle is cut to the canvas first; if nothing remains, the end is not above the start
    // and the loops do not run.
    const std::int64_t x0 = std::max<std::int64_t>(x, 0);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + width, canvasWidth);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + height, canvasHeight);
    for (std::int64_t r = y0; r < y1; ++r) {
        for (std::int64_t s = x0; s < x1; ++s) {
            std::memset(canvas.data() + (static_cast<std::size_t>(r) * static_cast<std::size_t>(canvasWidth) + static_cast<std::size_t>(s)) * 4, 0, 4);
        }
    }
}

}  // namespace orvane::bilder
