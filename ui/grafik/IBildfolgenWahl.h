#pragma once

#include <memory>

namespace orvane::ui {

class BitmapSource;

// Chooses the frame of an animated bitmap to show now; implemented by the UI core's visual
// element, which times its own frames. Returns the image of that frame.
class IBildfolgenWahl {
public:
    virtual ~IBildfolgenWahl() = default;
    virtual std::shared_ptr<BitmapSource> Waehle(const std::shared_ptr<BitmapSource>& animiert) = 0;
};

}  // namespace orvane::ui
