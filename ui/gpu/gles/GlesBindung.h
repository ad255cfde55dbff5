#pragma once
#include <EGL/egl.h>

#include <vector>

#include "ui/gpu/gles/GlLader.h"

namespace orvane::ui::gpu {

class GlesGeraet;

// One operation of a device with its context current (GlesGeraet::Aktuell with that surface).
// When another library's context was current on the thread before, it is made current again when
// the operation ends: such a library may remember which context it made current and skip making
// it current again, and its calls would then land in ours. With no context current before, or
// ours, ours stays current. Contexts of our devices are never handed back: each of our operations
// makes its own current anyway.
class GlesBindung {
public:
    explicit GlesBindung(GlesGeraet& geraet, EGLSurface flaeche = EGL_NO_SURFACE);
    // Only notes the binding, for an operation that makes its context current by itself.
    GlesBindung(GlLader& lader, EGLContext eigener);
    ~GlesBindung();
    GlesBindung(const GlesBindung&) = delete;
    GlesBindung& operator=(const GlesBindung&) = delete;

    // Our devices' contexts, noted while they live (UI thread only, as all of the backend).
    static void Melde(EGLContext kontext);
    static void Vergiss(EGLContext kontext);

private:
    GlLader* lader_;
    EGLDisplay anzeige_ = EGL_NO_DISPLAY;
    EGLSurface zeichnen_ = EGL_NO_SURFACE;
    EGLSurface lesen_ = EGL_NO_SURFACE;
    EGLContext kontext_ = EGL_NO_CONTEXT;

    static std::vector<EGLContext>& Eigene();
};

}  // namespace orvane::ui::gpu
