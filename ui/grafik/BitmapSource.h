#pragma once

// The one image type of the drawing model: premultiplied 32-bit pixels (alpha in bits 24-31,
// then red, green, blue), rows top to bottom without padding, with a resolution and, for
// animations, a sequence of frames. The pixel array is held by reference: an owner that rewrites
// it in place changes what the bitmap shows, and then calls NeueFassung so that caches built
// from the old pixels (reduced image levels) are rebuilt.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/grafik/BitmapFrame.h"
#include "ui/grafik/Einmalig.h"

namespace orvane::ui {

class Bildstufen;

class ImageSource {
public:
    virtual ~ImageSource() = default;

protected:
    ImageSource() = default;
};

using Pixelfeld = std::shared_ptr<std::vector<std::uint32_t>>;

class BitmapSource : public ImageSource {
public:
    static constexpr std::int64_t HoechstePixel = 132710400;

    BitmapSource(std::int32_t breite, std::int32_t hoehe, Pixelfeld pixel, double dpiX, double dpiY);
    static std::shared_ptr<BitmapSource> Create(std::int32_t breite, std::int32_t hoehe,
                                                const std::vector<std::uint32_t>& pixels, double dpiX, double dpiY);
    static std::shared_ptr<BitmapSource> CreateAnimated(const std::vector<BitmapFrame>* frames, std::int32_t loopCount);

    const Pixelfeld& Pixel() const { return pixel_; }
    const std::vector<BitmapFrame>& Frames() const { return frames_; }
    std::int64_t Fassung() const { return fassung_.load(std::memory_order_acquire); }
    // Advances the change counter after the shared pixels were rewritten in place; returns the
    // new value.
    std::int64_t NeueFassung() { return fassung_.fetch_add(1, std::memory_order_acq_rel) + 1; }
    double DpiX() const { return dpiX_; }
    double DpiY() const { return dpiY_; }
    std::int32_t LoopCount() const { return loopCount_; }
    std::int32_t Breite() const { return breite_; }
    std::int32_t Hoehe() const { return hoehe_; }
    ~BitmapSource() override;
    // The rasteriser's reduced image levels, built on first use and kept with the bitmap.
    Einmalig<Bildstufen> Stufen;

private:
    Pixelfeld pixel_;
    std::vector<BitmapFrame> frames_;
    std::atomic<std::int64_t> fassung_{0};
    double dpiX_;
    double dpiY_;
    std::int32_t loopCount_ = 0;
    std::int32_t breite_;
    std::int32_t hoehe_;
};

inline std::string WertName(const BitmapSource&) { return "BitmapSource"; }

}  // namespace orvane::ui
