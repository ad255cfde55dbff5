/*
 * Names the cursor shapes by which Cursors::Von looks up shared cursors.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class CursorArt : std::uint8_t {
    Arrow, IBeam, Hand, Wait, AppStarting, Cross, Help, No, SizeAll, SizeNS, SizeWE, SizeNESW, SizeNWSE, None
};

}  // namespace orvane::ui
