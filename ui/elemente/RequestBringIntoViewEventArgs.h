#pragma once

#include "ui/eingabe/RoutedEventArgs.h"
#include "ui/grafik/Rect.h"

namespace orvane::ui {

class FrameworkElement;

// Asks the scroll viewers above an element to show a rectangle of it.
class RequestBringIntoViewEventArgs : public RoutedEventArgs {
public:
    RequestBringIntoViewEventArgs(const ::orvane::ui::RoutedEvent* ereignis, FrameworkElement* element, Rect rechteck)
        : RoutedEventArgs(ereignis), Element(element), Rechteck(rechteck) {}
    FrameworkElement* Element;
    Rect Rechteck;
};

}  // namespace orvane::ui
