/*
 * Turns encoded image bytes into a BitmapSource: Waehle picks a decoder by signature, and a
 * converter repacks its output as 32-bit pixels with alpha in the top byte. Dekodiere runs all of
 * this inside Schuetze, so failures in decoding and in conversion are translated alike. GIF, WebP
 * and animated PNG go through AusFolge, which uses AusRgba for each frame.
 */
#include "ui/grafik/Bilddatei.h"

#include <chrono>
#include <exception>
#include <new>
#include <string>

#include "bilder/ApngImage.h"
#include "bilder/BmpDecoder.h"
#include "bilder/GifDecoder.h"
#include "bilder/PngDecoder.h"
#include "bilder/jpeg/JpegDecoder.h"
#include "bilder/webp/WebPDecoder.h"
#include "plattform/Fehler.h"

namespace orvane::ui {

namespace {

constexpr double Dpi = 96.0;

// The bound is tested before each read, so data ending inside `text` gives false.
bool Beginnt(plattform::ByteSicht b, std::size_t offset, const char* text) {
    for (std::size_t i = 0; text[i] != 0; ++i)
        if (offset + i >= b.size() || b[offset + i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
}

std::shared_ptr<BitmapSource> Waehle(plattform::ByteSicht b) {
    const std::size_t n = b.size();
    if (bilder::PngDecoder::IsPng(b)) {
        if (bilder::ApngImage::IsAnimated(b)) {
            const bilder::ApngAnimation a = bilder::ApngImage::DecodeAnimation(b, Bilddatei::AnimationsBudget);
            // A null frame list is passed on as an empty one, so AusFolge never dereferences a
            // missing list.
            return Bilddatei::AusFolge(a.Frames ? *a.Frames : std::vector<bilder::AnimationFrame>{}, a.LoopCount);
        }
        return Bilddatei::AusRgba(bilder::PngDecoder::Decode(b));
    }
    if (n > 1 && b[0] == 0xFF && b[1] == 0xD8) return Bilddatei::AusJpeg(bilder::jpeg::JpegDecoder::Decode(b));
    if (n > 5 && Beginnt(b, 0, "GIF")) {
        const bilder::GifAnimation g = bilder::GifDecoder::DecodeAnimation(b, Bilddatei::AnimationsBudget);
        return Bilddatei::AusFolge(g.Frames ? *g.Frames : std::vector<bilder::AnimationFrame>{},
                                   Bilddatei::GifSchleifen(g.HasLoopExtension, g.LoopCount));
    }
    // RIFF is a container for other content too, so the tag at bytes 8 to 11 decides; n > 11
    // covers exactly those 12 bytes.
    if (n > 11 && Beginnt(b, 0, "RIFF") && Beginnt(b, 8, "WEBP")) {
        const bilder::WebPAnimation w = bilder::WebPDecoder::DecodeAnimation(b, Bilddatei::AnimationsBudget);
        return Bilddatei::AusFolge(w.Frames ? *w.Frames : std::vector<bilder::AnimationFrame>{}, w.LoopCount);
    }
    if (n > 25 && Beginnt(b, 0, "BM")) return Bilddatei::AusRgba(bilder::BmpDecoder::Decode(b));
    throw plattform::UngueltigeDaten("Unbekanntes Bildformat (erwartet PNG, JPEG, GIF, WebP oder BMP).");
}

// A fixed short name per kind of failure for the damaged-data message.
std::string KurzName(const std::exception& e) {
    // dynamic_cast also matches derived classes, so the first hit wins: a base class tested ahead
    // of its derived class would hide the more specific name.
    if (dynamic_cast<const plattform::BereichsFehler*>(&e)) return "BereichsFehler";
    if (dynamic_cast<const plattform::ArgumentFehler*>(&e)) return "ArgumentFehler";
    if (dynamic_cast<const plattform::UeberlaufFehler*>(&e)) return "UeberlaufFehler";
    if (dynamic_cast<const plattform::UngueltigeOperation*>(&e)) return "UngueltigeOperation";
    if (dynamic_cast<const plattform::FormatFehler*>(&e)) return "FormatFehler";
    if (dynamic_cast<const plattform::Fehler*>(&e)) return "Fehler";
    if (dynamic_cast<const std::out_of_range*>(&e)) return "out_of_range";
    if (dynamic_cast<const std::length_error*>(&e)) return "length_error";
    return "exception";
}

}  // namespace

std::shared_ptr<BitmapSource> Bilddatei::Dekodiere(plattform::ByteSicht bytes) {
    return Schuetze([&] { return Waehle(bytes); });
}

std::shared_ptr<BitmapSource> Bilddatei::Schuetze(const std::function<std::shared_ptr<BitmapSource>()>& schritt) {
    try {
        // The specific handlers must stay ahead of std::exception. std::bad_alloc derives from it
        // and would otherwise be reported as damaged data.
        return schritt();
    } catch (const plattform::UngueltigeDaten&) {
        throw;
    } catch (const plattform::NichtUnterstuetzt&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // throw_with_nested picks up the exception being handled, so it has to be called inside
        // this handler.
        std::throw_with_nested(plattform::UngueltigeDaten("Die Bilddaten sind beschädigt (" + KurzName(e) + ")."));
    }
}

std::int32_t Bilddatei::GifSchleifen(bool hatErweiterung, std::int32_t anzahl) noexcept {
    if (!hatErweiterung) return 1;
    // The stored count is of repeats after the first pass: 2 becomes 3 passes in total.
    return anzahl == 0 ? 0 : anzahl + 1;
}

std::shared_ptr<BitmapSource> Bilddatei::AusRgba(const bilder::RgbaImage& bild) {
    const plattform::Bytes& rgba = bild.Rgba();
    std::vector<std::uint32_t> pixel(rgba.size() / 4);
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        const std::uint32_t r = rgba[4 * i], g = rgba[4 * i + 1], b = rgba[4 * i + 2], a = rgba[4 * i + 3];
        // Premultiplies with rounding to nearest: colour 3 at alpha 128 gives (384 + 127) / 255 =
        // 2, where plain division would give 1. Colour 255 yields exactly the alpha, so no channel
        // exceeds it.
        pixel[i] = a << 24 | ((r * a + 127) / 255) << 16 | ((g * a + 127) / 255) << 8 | ((b * a + 127) / 255);
    }
    return BitmapSource::Create(bild.Width(), bild.Height(), pixel, Dpi, Dpi);
}

std::shared_ptr<BitmapSource> Bilddatei::AusJpeg(const bilder::DecodedImage& bild) {
    const plattform::Bytes& s = bild.Pixels();
    const auto c = static_cast<std::size_t>(bild.Components());
    std::vector<std::uint32_t> pixel(static_cast<std::size_t>(bild.Width()) * static_cast<std::size_t>(bild.Height()));
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        const std::uint8_t* p = s.data() + i * c;
        std::uint32_t r, g, b;
        if (c == 1) {
            r = g = b = p[0];
        } else if (c == 3) {
            r = p[0], g = p[1], b = p[2];
        } else {
            // Four components are taken as ink amounts, so each is inverted and then scaled by
            // what black leaves over: p[0] = 55 with p[3] = 51 gives 200 * 204 / 255 = 160.
            const std::uint32_t weiss = 255u - p[3];
            r = (255u - p[0]) * weiss / 255u;
            g = (255u - p[1]) * weiss / 255u;
            b = (255u - p[2]) * weiss / 255u;
        }
        // Alpha is fixed at 255, so these colours already count as premultiplied.
        pixel[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    return BitmapSource::Create(bild.Width(), bild.Height(), pixel, Dpi, Dpi);
}

std::shared_ptr<BitmapSource> Bilddatei::AusFolge(const std::vector<bilder::AnimationFrame>& frames,
                                                  std::int32_t loopCount) {
    // One frame becomes a still bitmap; its delay and the loop count are dropped.
    if (frames.size() == 1) return AusRgba(*frames[0].Image);
    std::vector<BitmapFrame> folge;
    for (const bilder::AnimationFrame& f : frames) {
        // Delays up to 10 ms, zero included, are shown as 100 ms, while 11 ms stays 11.
        const std::int32_t ms = f.DelayMilliseconds <= 10 ? 100 : f.DelayMilliseconds;
        folge.push_back(BitmapFrame{.Image = AusRgba(*f.Image), .Duration = std::chrono::milliseconds(ms)});
    }
    return BitmapSource::CreateAnimated(&folge, loopCount);
}

}  // namespace orvane::ui
