#include "ui/gpu/gles/Gl.h"

#include <cstdio>

namespace orvane::ui::gpu {

GlLader& Gl::Lader() {
    // Never destroyed: drivers keep threads and atexit handlers that outlive static destructors.
    static auto* lader = new GlLader({"libEGL.so.1"}, {"libGLESv2.so.2"});
    return *lader;
}

std::string Gl::Text(const char* zeichen) { return zeichen != nullptr ? std::string(zeichen) : std::string(); }

std::string Gl::Hex(unsigned code) {
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%X", code);
    return puffer;
}

}  // namespace orvane::ui::gpu
