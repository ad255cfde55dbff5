#pragma once

// The small control a user drags. It captures the pointer at the press and reports the drag as
// DragStarted, DragDelta (totals since the press, not steps) and exactly one DragCompleted, which
// is marked cancelled when the capture is lost or `CancelDrag` ends the drag.

#include <cstdint>
#include <memory>

#include "ui/controls/Control.h"
#include "ui/controls/ZiehArgs.h"
#include "ui/grafik/Point.h"

namespace orvane::ui {

class PointerEventArgs;

class Thumb : public Control {
    ORVANE_UI_TYP(Thumb, Control)

public:
    Thumb();

    static const RoutedEvent* DragStartedEvent();
    static const RoutedEvent* DragDeltaEvent();
    static const RoutedEvent* DragCompletedEvent();
    static const OrvanePropertyVon<bool>* IsDraggingProperty() { return isDraggingKey().Property; }
    bool IsDragging() const { return GetValue(IsDraggingProperty()); }

    void CancelDrag();
    std::shared_ptr<const ControlTemplate> StandardVorlage() const override;

private:
    struct Handler;
    static const OrvanePropertyKey<bool>& isDraggingKey();
    void Gedrueckt(PointerEventArgs& e);
    void Bewegt(PointerEventArgs& e);
    void Losgelassen(PointerEventArgs& e);
    void FangVerloren(PointerEventArgs& e);
    void Ende(double dx, double dy, bool abgebrochen);

    bool zieht_ = false;
    std::uint32_t zeigerId_ = 0;
    Point start_;
    std::unique_ptr<ZiehArgs> deltaArgs_;
};

}  // namespace orvane::ui
