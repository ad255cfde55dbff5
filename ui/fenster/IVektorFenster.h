#pragma once

// A window that presents the recorded display list itself instead of rasterised pixels.

#include <cstdint>
#include <memory>

#include "ui/grafik/Color.h"
#include "ui/grafik/DrawingList.h"

namespace orvane::ui {

class IVektorFenster {
public:
    virtual ~IVektorFenster() = default;
    // Whether the window can present a display list itself this frame.
    virtual bool KannVektoren() const = 0;
    // True when it presented the list.
    virtual bool ZeigeVektoren(const std::shared_ptr<DrawingList>& liste, Color hintergrund, std::int32_t breite,
                               std::int32_t hoehe, double skalierung) = 0;
};

}  // namespace orvane::ui
