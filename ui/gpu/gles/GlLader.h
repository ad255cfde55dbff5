#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <EGL/egl.h>

#include "plattform/Bibliothek.h"

namespace orvane::ui::gpu {

// The EGL and OpenGL ES libraries and the EGL entry points. Each library is taken from the first
// of its candidate names that loads; on this system those are sonames, which the dynamic loader
// finds only in the system's own places, never in the program's folder or the current one. Once
// the required entry points are known later calls reuse them; a load that lacked one is tried
// again from the start. The process-wide loader (Gl::Lader) lives until the process ends.
class GlLader {
public:
    GlLader(std::vector<std::string> egl, std::vector<std::string> gles)
        : eglNamen_(std::move(egl)), glesNamen_(std::move(gles)) {}

    bool Lade();
    // An OpenGL ES entry point: the library's export, else what eglGetProcAddress gives; null
    // when neither knows it.
    void* Funktion(const std::string& name) const;
    // The Wayland EGL window functions; true when all three are found.
    bool LadeWaylandEgl();

    PFNEGLGETPROCADDRESSPROC eglGetProcAddress = nullptr;
    PFNEGLGETDISPLAYPROC eglGetDisplay = nullptr;
    PFNEGLINITIALIZEPROC eglInitialize = nullptr;
    PFNEGLQUERYSTRINGPROC eglQueryString = nullptr;
    PFNEGLBINDAPIPROC eglBindAPI = nullptr;
    PFNEGLCHOOSECONFIGPROC eglChooseConfig = nullptr;
    PFNEGLCREATECONTEXTPROC eglCreateContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC eglDestroyContext = nullptr;
    PFNEGLCREATEPBUFFERSURFACEPROC eglCreatePbufferSurface = nullptr;
    PFNEGLCREATEWINDOWSURFACEPROC eglCreateWindowSurface = nullptr;
    PFNEGLDESTROYSURFACEPROC eglDestroySurface = nullptr;
    PFNEGLMAKECURRENTPROC eglMakeCurrent = nullptr;
    PFNEGLSWAPBUFFERSPROC eglSwapBuffers = nullptr;
    PFNEGLGETERRORPROC eglGetError = nullptr;
    // Optional: without them every switch of the current surface is made anew.
    PFNEGLGETCURRENTCONTEXTPROC eglGetCurrentContext = nullptr;
    PFNEGLGETCURRENTSURFACEPROC eglGetCurrentSurface = nullptr;
    // Optional: without it another library's context current on the thread is not handed back.
    PFNEGLGETCURRENTDISPLAYPROC eglGetCurrentDisplay = nullptr;

    using WlFensterNeu = void* (*)(void* flaeche, int breite, int hoehe);
    using WlFensterGroesse = void (*)(void* fenster, int breite, int hoehe, int dx, int dy);
    using WlFensterWeg = void (*)(void* fenster);
    WlFensterNeu wl_egl_window_create = nullptr;
    WlFensterGroesse wl_egl_window_resize = nullptr;
    WlFensterWeg wl_egl_window_destroy = nullptr;

    // Whether the X11 window still exists, asked on the display connection `anzeige` (an Xlib
    // Display): FrageX11Fenster sends the question and returns its sequence number (0 when the
    // libraries for asking are missing), X11FensterDa waits for the answer, so that other work can
    // run in between; an error comes back to the caller rather than to Xlib's error handler.
    unsigned FrageX11Fenster(std::intptr_t anzeige, std::intptr_t fenster);
    bool X11FensterDa(std::intptr_t anzeige, unsigned frage);

    // The current EGL error code, 0 when eglGetError is missing.
    unsigned Fehlercode() const;

private:
    static std::vector<plattform::Bibliothek> Versuche(const std::vector<std::string>& namen);

    std::vector<std::string> eglNamen_;
    std::vector<std::string> glesNamen_;
    std::vector<plattform::Bibliothek> egl_;
    std::vector<plattform::Bibliothek> gles_;
    std::vector<plattform::Bibliothek> wayland_;
    struct XcbZugang;
    std::shared_ptr<XcbZugang> xcb_;
};

}  // namespace orvane::ui::gpu
