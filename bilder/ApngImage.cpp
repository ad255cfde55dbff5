/*
 * Tells whether a PNG is animated and composes its frames. DecodeAnimation works in two passes:
 * the first walks the chunks and collects the compressed data of each frame together with the
 * colour chunks the frames share; the second wraps each frame as a small PNG of its own, decodes
 * it and paints it onto one canvas that lives across all frames. Each output image is a copy of
 * that canvas, so the frames depend on being handled in order. A file without usable animation
 * data comes back as a single still frame.
 */
#include "bilder/ApngImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "bilder/Pixeldeckel.h"
#include "bilder/PngDecoder.h"
#include "plattform/BigEndianLeser.h"
#include "plattform/Fehler.h"

namespace orvane::bilder {

using plattform::Bytes;
using plattform::ByteSicht;
using plattform::UngueltigeDaten;

namespace {

constexpr std::uint8_t Signatur[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// Sizes and offsets above the int32 range become its maximum, so they are never negative and the
// product of two still fits into 64 bits.
std::int32_t Klemme(std::uint32_t v) { return v >= 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(v); }

// Works on the raw register, without the inversion before and after, so that one checksum can run
// over several pieces by passing the last result in again.
std::uint32_t Crc32(const std::uint8_t* d, std::size_t n, std::uint32_t crc) {
    static const auto tabelle = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i) crc = tabelle[(crc ^ d[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

void SchreibeBlock(Bytes& aus, const char* typ, ByteSicht daten) {
    std::uint8_t kopf[8];
    plattform::SchreibeU32(kopf, static_cast<std::uint32_t>(daten.size()));
    std::memcpy(kopf + 4, typ, 4);
    aus.insert(aus.end(), kopf, kopf + 8);
    aus.insert(aus.end(), daten.begin(), daten.end());
    // The PNG checksum covers type and data but not the length, hence the start at kopf + 4. It
    // begins with all bits set and is inverted at the end.
    std::uint32_t crc = Crc32(kopf + 4, 4, 0xFFFFFFFFu);
    crc = Crc32(daten.data(), daten.size(), crc) ^ 0xFFFFFFFFu;
    std::uint8_t ende[4];
    plattform::SchreibeU32(ende, crc);
    aus.insert(aus.end(), ende, ende + 4);
}

struct Behalten {
    std::string typ;
    ByteSicht daten;
};

// `d` is the start of the chunk data. Its first four bytes are the sequence number and are
// skipped; the last field read sits at d + 25, so the caller must make sure of 26 bytes.
ApngImage::FrameControl LiesFrameControl(const plattform::BigEndianLeser& l, std::int64_t d) {
    ApngImage::FrameControl f;
    f.Width = Klemme(l.U32(d + 4));
    f.Height = Klemme(l.U32(d + 8));
    f.XOffset = Klemme(l.U32(d + 12));
    f.YOffset = Klemme(l.U32(d + 16));
    f.Delay = ApngImage::DelayMs(l.U16(d + 20), l.U16(d + 22));
    f.DisposeOp = l.U8(d + 24);
    f.BlendOp = l.U8(d + 25);
    return f;
}

// Keeps the file's IHDR but for width and height, so bit depth, colour type and interlacing carry
// over to the frame. The kept chunks are written before IDAT, because a palette and its
// transparency have to be known before the image data.
Bytes BaueEinzelPng(ByteSicht ihdr, const ApngImage::FrameControl& f, const std::vector<Behalten>& behalten) {
    Bytes aus(Signatur, Signatur + 8);
    Bytes kopf(ihdr.begin(), ihdr.end());
    plattform::SchreibeU32(kopf.data(), static_cast<std::uint32_t>(std::max(1, f.Width)));
    plattform::SchreibeU32(kopf.data() + 4, static_cast<std::uint32_t>(std::max(1, f.Height)));
    SchreibeBlock(aus, "IHDR", kopf);
    for (const auto& b : behalten) SchreibeBlock(aus, b.typ.c_str(), b.daten);
    SchreibeBlock(aus, "IDAT", f.Data);
    SchreibeBlock(aus, "IEND", {});
    return aus;
}

// Sets a rectangle of the canvas to transparent black, clipped.
void Loesche(Bytes& lw, std::int64_t cw, std::int64_t ch, std::int64_t x, std::int64_t y, std::int64_t w,
             std::int64_t h) {
    // Only the right and bottom edges need clipping, since the offsets come out of Klemme and are
    // not negative. A rectangle that starts beyond the canvas leaves both loops without work.
    const std::int64_t x1 = std::min(cw, x + w), y1 = std::min(ch, y + h);
    for (std::int64_t yy = y; yy < y1; ++yy)
        if (x < x1) std::memset(lw.data() + (yy * cw + x) * 4, 0, static_cast<std::size_t>((x1 - x) * 4));
}

void Male(Bytes& lw, std::int64_t cw, std::int64_t ch, const RgbaImage& bild, const ApngImage::FrameControl& f) {
    // Added in 64 bits: an offset may be as large as the int32 maximum.
    const std::int64_t x1 = std::min<std::int64_t>(cw, std::int64_t{f.XOffset} + bild.Width());
    const std::int64_t y1 = std::min<std::int64_t>(ch, std::int64_t{f.YOffset} + bild.Height());
    const Bytes& q = bild.Rgba();
    for (std::int64_t y = f.YOffset; y < y1; ++y)
        for (std::int64_t x = f.XOffset; x < x1; ++x) {
            const std::uint8_t* s = q.data() + ((y - f.YOffset) * bild.Width() + (x - f.XOffset)) * 4;
            std::uint8_t* z = lw.data() + (y * cw + x) * 4;
            if (f.BlendOp == 1) ApngImage::BlendOver(s, z);
            else std::memcpy(z, s, 4);
        }
}

}  // namespace

// 1/30 gives 33.33 and so 33 ms. The largest fraction, 65535/1, gives 65,535,000 ms and still fits
// the result.
std::int32_t ApngImage::DelayMs(std::uint16_t zaehler, std::uint16_t nenner) noexcept {
    const double n = nenner == 0 ? 100.0 : nenner;
    return static_cast<std::int32_t>(std::nearbyint(zaehler * 1000.0 / n));
}

void ApngImage::BlendOver(const std::uint8_t* s, std::uint8_t* z) noexcept {
    const double a = s[3] / 255.0;
    for (int k = 0; k < 3; ++k) z[k] = static_cast<std::uint8_t>(std::nearbyint(s[k] * a + z[k] * (1 - a)));
    z[3] = static_cast<std::uint8_t>(std::min(255.0, s[3] + z[3] * (1 - a)));
}

// The animation control chunk counts only ahead of the image data, so the search ends at the first
// IDAT. A file that breaks off earlier is answered with false, not with an exception.
bool ApngImage::IsAnimated(ByteSicht bytes) noexcept {
    if (!PngDecoder::IsPng(bytes)) return false;
    std::uint64_t p = 8;
    // The size is tested first because the subtraction would wrap for fewer than eight bytes.
    while (bytes.size() >= 8 && p <= bytes.size() - 8) {
        const std::uint8_t* b = bytes.data() + p;
        const std::uint32_t laenge = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
        if (std::memcmp(b + 4, "acTL", 4) == 0) return true;
        if (std::memcmp(b + 4, "IDAT", 4) == 0 || std::memcmp(b + 4, "IEND", 4) == 0) return false;
        p += 12 + std::uint64_t{laenge};
    }
    return false;
}

ApngAnimation ApngImage::DecodeAnimation(ByteSicht bytes, std::int64_t budget) {
    if (!PngDecoder::IsPng(bytes)) throw UngueltigeDaten("Kein PNG (Signatur fehlt).");
    const plattform::BigEndianLeser l(bytes, "PNG-Block liegt ausserhalb der Datei.");
    std::optional<ByteSicht> ihdr;
    bool animiert = false, bilddaten = false;
    std::int32_t spiele = 0;
    std::vector<FrameControl> frames;
    std::optional<FrameControl> aktuell;
    std::vector<Behalten> behalten;
    // Frames without data are dropped below; of the others no more are gathered than the budget
    // lets through, so a file of countless tiny frames is not copied whole.
    std::size_t hoechstens = SIZE_MAX;
    // Set once a frame has been closed, with or without data. From then on IDAT data is no longer
    // added, so the default image can belong to the first frame only.
    bool einerFertig = false;
    // Closes the frame being gathered and answers whether there is room for another. Calling it
    // with no open frame changes nothing.
    const auto aufnehmen = [&] {
        if (aktuell) einerFertig = true;
        if (aktuell && !aktuell->Data.empty()) frames.push_back(std::move(*aktuell));
        aktuell.reset();
        return frames.size() < hoechstens;
    };
    std::size_t p = 8;
    while (bytes.size() - p >= 8) {
        const std::int64_t laenge = Klemme(l.U32(static_cast<std::int64_t>(p)));
        // The 12 bytes are length, type and checksum. This check also keeps `p` within the file
        // after each step, on which the subtraction in the loop condition relies.
        if (static_cast<std::uint64_t>(laenge) + 12 > bytes.size() - p) l.Wirf();
        const std::string typ(reinterpret_cast<const char*>(bytes.data() + p + 4), 4);
        const std::int64_t d = static_cast<std::int64_t>(p) + 8;
        const ByteSicht daten = bytes.subspan(static_cast<std::size_t>(d), static_cast<std::size_t>(laenge));
        if (typ == "IHDR") {
            ihdr = daten;
            if (laenge >= 8) {
                const std::int64_t flaeche = std::int64_t{Klemme(l.U32(d))} * Klemme(l.U32(d + 4));
                // A 10 × 10 canvas costs the minimum of 4096, so a budget of 32,000,000 allows
                // 7812 frames. At least one is let through whatever the budget.
                hoechstens = static_cast<std::size_t>(std::max<std::int64_t>(budget / Framekosten(flaeche), 1));
            }
        } else if (typ == "acTL") {
            if (laenge >= 8) {
                spiele = Klemme(l.U32(d + 4));
                animiert = true;
            }
        } else if (typ == "fcTL") {
            if (laenge >= 26) {
                if (!aufnehmen()) break;
                aktuell = LiesFrameControl(l, d);
            }
        } else if (typ == "IDAT") {
            // Every IDAT of the default image belongs to it, not just the first.
            if (aktuell && !einerFertig)
                aktuell->Data.insert(aktuell->Data.end(), daten.begin(), daten.end());
            bilddaten = true;
        } else if (typ == "fdAT") {
            // Behind its four-byte sequence number an fdAT chunk holds the same kind of data as
            // IDAT, so the rest can later be written out as IDAT.
            if (laenge >= 4 && aktuell) aktuell->Data.insert(aktuell->Data.end(), daten.begin() + 4, daten.end());
        } else if (typ == "IEND") {
            break;
        } else if (typ == "PLTE" || typ == "tRNS" || typ == "gAMA" || typ == "cHRM" || typ == "sRGB") {
            behalten.push_back({typ, daten});
        }
        p = static_cast<std::size_t>(d + laenge + 4);
    }
    // The last frame has no following fcTL to close it. After a stop at the limit nothing is open
    // and this does nothing.
    aufnehmen();
    if (!ihdr || ihdr->size() <= 12 || !bilddaten) throw UngueltigeDaten("PNG ohne Kopf oder ohne Bilddaten.");
    const plattform::BigEndianLeser kl(*ihdr, "PNG ohne Kopf oder ohne Bilddaten.");
    const std::int32_t cw = Klemme(kl.U32(0)), ch = Klemme(kl.U32(4));
    // Has to come before the canvas is allocated from these sizes.
    if (cw == 0 || ch == 0 || UeberDeckel(cw, ch))
        throw UngueltigeDaten("PNG: unbrauchbare Masse " + std::to_string(cw) + "x" + std::to_string(ch) + ".");
    std::erase_if(frames, [](const FrameControl& f) { return f.Data.empty(); });

    auto liste = std::make_shared<std::vector<AnimationFrame>>();
    if (!animiert || frames.empty()) {
        liste->push_back({std::make_shared<const RgbaImage>(PngDecoder::Decode(bytes)), 0});
        return {cw, ch, std::move(liste), 0};
    }
    const std::int64_t flaeche = std::int64_t{cw} * ch;
    Bytes leinwand(static_cast<std::size_t>(flaeche) * 4, 0);
    for (const auto& f : frames) {
        // The first frame is composed whatever it costs. On a 1000 × 1000 canvas a budget of
        // 32,000,000 ends the loop after 32 frames, as a 33rd would need 33,000,000.
        if (!liste->empty() && budget < Framekosten(flaeche) * static_cast<std::int64_t>(liste->size() + 1)) break;
        const RgbaImage bild = PngDecoder::Decode(BaueEinzelPng(*ihdr, f, behalten));
        Bytes vorher;
        // The copy must be taken before painting, and only frames that ask for the previous state
        // pay for it.
        if (f.DisposeOp == 2) vorher = leinwand;
        Male(leinwand, cw, ch, bild, f);
        // The canvas is copied because later frames go on changing it. Disposal follows after the
        // copy: it prepares the ground for the next frame and must not show in this one.
        liste->push_back({std::make_shared<const RgbaImage>(cw, ch, std::make_shared<const Bytes>(leinwand)), f.Delay});
        if (f.DisposeOp == 1) Loesche(leinwand, cw, ch, f.XOffset, f.YOffset, bild.Width(), bild.Height());
        else if (f.DisposeOp == 2) leinwand = std::move(vorher);
    }
    return {cw, ch, std::move(liste), spiele};
}

}  // namespace orvane::bilder
