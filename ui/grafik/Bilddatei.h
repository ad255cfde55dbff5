#pragma once

// The UI's image-file entry: recognises PNG (APNG when animated), JPEG, GIF, WebP and BMP by
// their first bytes, lets the format decoders decode, and turns their records into premultiplied
// bitmaps at 96 dpi. Animations become bitmaps with frames. Keeps no state; any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bilder/AnimationFrame.h"
#include "bilder/DecodedImage.h"
#include "bilder/RgbaImage.h"
#include "plattform/Krypto.h"
#include "ui/grafik/BitmapSource.h"

namespace orvane::ui {

class Bilddatei {
public:
    // Pixels the animation decoders may produce over all frames.
    static constexpr std::int64_t AnimationsBudget = 32'000'000;

    static std::shared_ptr<BitmapSource> Dekodiere(plattform::ByteSicht bytes);

    // Runs a decoding step: invalid-data, unsupported and out-of-memory failures pass; any other
    // becomes invalid data naming its kind, with the original as the nested cause.
    static std::shared_ptr<BitmapSource> Schuetze(const std::function<std::shared_ptr<BitmapSource>()>& schritt);

    static std::shared_ptr<BitmapSource> AusRgba(const bilder::RgbaImage& bild);
    static std::shared_ptr<BitmapSource> AusJpeg(const bilder::DecodedImage& bild);
    static std::shared_ptr<BitmapSource> AusFolge(const std::vector<bilder::AnimationFrame>& frames,
                                                  std::int32_t loopCount);
    // The loop count a GIF animation is shown with: its extension's count + 1, 0 (endless) kept,
    // and 1 without an extension.
    static std::int32_t GifSchleifen(bool hatErweiterung, std::int32_t anzahl) noexcept;
};

}  // namespace orvane::ui
