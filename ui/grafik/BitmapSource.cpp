/*
 * Checks and builds the bitmaps of the drawing model. Create and CreateAnimated both end in the
 * constructor, which checks size and resolution, so the pixel count matches width times height
 * when a bitmap is made. Create copies the caller's pixels, while the constructor keeps the array
 * handed to it. An animation is an ordinary bitmap over its first frame's pixels, to which the
 * checked frame list is then attached.
 */
#include "ui/grafik/BitmapSource.h"

#include <cmath>

#include "plattform/Text.h"
#include "ui/grafik/Argumente.h"
#include "ui/grafik/Bildstufen.h"

namespace orvane::ui {

BitmapSource::~BitmapSource() = default;

namespace {

void PruefeGroesse(std::int32_t breite, std::int32_t hoehe, std::size_t anzahl) {
    // Widened first, since the product of two 32-bit sizes can exceed 32 bits.
    auto flaeche = static_cast<std::int64_t>(breite) * hoehe;
    // The signs are checked separately, because -2 × -3 gives an area of 6 and would match six
    // pixels.
    if (breite <= 0 || hoehe <= 0 || flaeche > BitmapSource::HoechstePixel ||
        static_cast<std::uint64_t>(flaeche) != anzahl)
        AusserhalbBereich("breite", "Unzulässiges Bild " + std::to_string(breite) + " × " + std::to_string(hoehe) +
                                        " mit " + std::to_string(anzahl) + " Pixeln.");
}

void PruefeAufloesung(double dpi, const char* name) {
    // Written as a negated range so that NaN is refused too.
    if (!(dpi >= 1 && dpi <= 100000))
        AusserhalbBereich(name, "Unzulässige Auflösung " + plattform::Text::Zahl(dpi) + " DPI.");
}

}  // namespace

BitmapSource::BitmapSource(std::int32_t breite, std::int32_t hoehe, Pixelfeld pixel, double dpiX, double dpiY)
    : pixel_(std::move(pixel)), dpiX_(dpiX), dpiY_(dpiY), breite_(breite), hoehe_(hoehe) {
    // A null array counts as 0 pixels and fails, as a valid area is at least 1.
    PruefeGroesse(breite, hoehe, pixel_ ? pixel_->size() : 0);
    PruefeAufloesung(dpiX, "dpiX");
    PruefeAufloesung(dpiY, "dpiY");
}

std::shared_ptr<BitmapSource> BitmapSource::Create(std::int32_t breite, std::int32_t hoehe,
                                                   const std::vector<std::uint32_t>& pixels, double dpiX, double dpiY) {
    // Checked before the copy, so that a wrong size allocates nothing.
    PruefeGroesse(breite, hoehe, pixels.size());
    return std::make_shared<BitmapSource>(breite, hoehe, std::make_shared<std::vector<std::uint32_t>>(pixels), dpiX,
                                          dpiY);
}

std::shared_ptr<BitmapSource> BitmapSource::CreateAnimated(const std::vector<BitmapFrame>* frames,
                                                           std::int32_t loopCount) {
    if (!frames) FehltArgument("frames");
    if (loopCount < 0) AusserhalbBereich("loopCount");
    if (frames->empty()) throw plattform::ArgumentFehler("Eine Bildfolge braucht mindestens ein Bild.", "frames");
    std::vector<BitmapFrame> kopie = *frames;
    for (const auto& f : kopie) {
        if (!f.Image) FehltArgument("frames");
        const auto& erstes = *kopie.front().Image;
        if (f.Image->Breite() != erstes.Breite() || f.Image->Hoehe() != erstes.Hoehe())
            throw plattform::ArgumentFehler("Alle Bilder einer Folge müssen gleich gross sein.", "frames");
        if (f.Duration.AlleTicks() <= 0) AusserhalbBereich("frames", "Jedes Bild braucht eine Dauer über 0.");
    }
    const auto& erstes = *kopie.front().Image;
    // Shares the first frame's array but has its own change counter, so after an in-place rewrite
    // each of the two bitmaps needs its own NeueFassung.
    auto b = std::make_shared<BitmapSource>(erstes.Breite(), erstes.Hoehe(), erstes.Pixel(), erstes.DpiX(),
                                            erstes.DpiY());
    b->frames_ = std::move(kopie);
    b->loopCount_ = loopCount;
    return b;
}

}  // namespace orvane::ui
