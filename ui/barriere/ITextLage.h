#pragma once

// What the text peers add beside `ITextProvider` for the accessibility tree: the caret (the
// moving end of the selection) and the rectangle of one character in element coordinates.

#include "ui/grafik/Rect.h"

namespace orvane::ui {

class ITextLage {
public:
    virtual ~ITextLage() = default;
    virtual int Caret() const = 0;
    virtual Rect ZeichenRechteck(int offset) const = 0;
};

}  // namespace orvane::ui
