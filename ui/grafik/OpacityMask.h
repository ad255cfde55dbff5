#pragma once

#include <memory>
#include <string>

namespace orvane::ui {

class DrawingList;

// A group mask: its content as a drawing list, and whether the content's luminance (otherwise its
// alpha) is the mask.
class OpacityMask {
public:
    OpacityMask(std::shared_ptr<DrawingList> inhalt, bool luminanz) : Inhalt(std::move(inhalt)), Luminanz(luminanz) {}

    const std::shared_ptr<DrawingList> Inhalt;
    const bool Luminanz;
};

inline std::string WertName(const OpacityMask&) { return "OpacityMask"; }

}  // namespace orvane::ui
