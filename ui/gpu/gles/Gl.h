#pragma once
#include <string>

#include "ui/gpu/gles/GlLader.h"

namespace orvane::ui::gpu {

// The OpenGL ES backend's static helpers: the process-wide loader and the texts of its messages.
class Gl {
public:
    // The loader of the system's EGL ("libEGL.so.1") and OpenGL ES ("libGLESv2.so.2") libraries.
    static GlLader& Lader();
    static bool Lade() { return Lader().Lade(); }

    // A zero-terminated byte string of the driver, empty for null.
    static std::string Text(const char* zeichen);
    // An error code in upper-case hexadecimal without leading zeros.
    static std::string Hex(unsigned code);
};

}  // namespace orvane::ui::gpu
