#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

// Kinds 1, 2, 3, 7 and 8 open a level that the next unmatched Pop closes. Kinds above 8 bracket
// a copy of another list's commands; consumers skip them and replay what lies between.
enum class DrawingCommandKind : std::uint8_t {
    DrawGeometry = 0,
    PushTransform = 1,
    PushClip = 2,
    PushOpacity = 3,
    Pop = 4,
    DrawGlyphRun = 5,
    DrawImage = 6,
    PushBlendMode = 7,
    PushOpacityMask = 8,
    VerweisAnfang = 200,
    VerweisEnde = 201,
};

std::string WertName(DrawingCommandKind art);

}  // namespace orvane::ui
