#pragma once

// The animation brush buffer of one brush run: the only creator of solid-colour brushes marked
// `Veraenderlich`. Two buffers alternate for intermediate colours, so that consecutive frames
// hand the property store (which compares brushes by identity) a different object without
// allocating one; a third holds a fixed start colour.

#include <memory>

#include "ui/grafik/Brush.h"

namespace orvane::ui {

class PinselPuffer {
public:
    PinselPuffer();

    const std::shared_ptr<SolidColorBrush>& Erster() const { return erster_; }
    const std::shared_ptr<SolidColorBrush>& Zweiter() const { return zweiter_; }
    const std::shared_ptr<SolidColorBrush>& Start() const { return start_; }
    bool Gehoert(const Brush* pinsel) const {
        return pinsel == erster_.get() || pinsel == zweiter_.get() || pinsel == start_.get();
    }

    // Chooses the buffer that is not the brush currently set.
    void Meide(const Brush* aktuell);
    // Writes the colour into the chosen buffer, flips the choice and returns that buffer.
    std::shared_ptr<SolidColorBrush> Zwischen(Color farbe);

private:
    std::shared_ptr<SolidColorBrush> erster_;
    std::shared_ptr<SolidColorBrush> zweiter_;
    std::shared_ptr<SolidColorBrush> start_;
    bool zweiterAlsNaechster_ = false;
};

}  // namespace orvane::ui
