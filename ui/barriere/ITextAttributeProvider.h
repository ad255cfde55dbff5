#pragma once

// What a text pattern object may add for the text-range provider: formatting runs, lines and
// paragraphs around an offset. No peer of this system offers it yet; the ranges then fall back
// to the whole text and to line-feed-separated spans.

#include "ui/barriere/Textattribute.h"

namespace orvane::ui {

class ITextAttributeProvider {
public:
    virtual ~ITextAttributeProvider() = default;
    virtual Textattribute Attribute(int offset, int& start, int& ende) const = 0;
    virtual void Zeile(int offset, int& start, int& ende) const = 0;
    virtual void Absatz(int offset, int& start, int& ende) const = 0;
};

}  // namespace orvane::ui
