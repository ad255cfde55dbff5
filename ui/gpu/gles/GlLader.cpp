/*
 * Loads the EGL, OpenGL ES, Wayland EGL and XCB libraries at run time and resolves their functions
 * by name, so the program can start on a system without them. Lade comes first: it fills the EGL
 * pointers, one of which Funktion uses as its fallback for OpenGL ES names. The Wayland and XCB
 * parts are loaded only when asked for and do not depend on Lade. Missing libraries or functions
 * show up as false, null or 0 rather than as exceptions.
 */
#include "ui/gpu/gles/GlLader.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace orvane::ui::gpu {

// Returns a list with one library or none: the first name that loads ends the search. Only a
// missing library or one of the wrong format moves on to the next name; any other exception
// reaches the caller.
std::vector<plattform::Bibliothek> GlLader::Versuche(const std::vector<std::string>& namen) {
    std::vector<plattform::Bibliothek> ergebnis;
    for (const auto& name : namen) {
        try {
            ergebnis.push_back(plattform::Bibliothek::Lade(name));
            return ergebnis;
        } catch (const plattform::BibliothekFehlt&) {
        } catch (const plattform::BibliotheksformatFalsch&) {
        }
    }
    return ergebnis;
}

bool GlLader::Lade() {
    if (eglGetDisplay != nullptr) return true;
    egl_ = Versuche(eglNamen_);
    gles_ = Versuche(glesNamen_);
    // Both libraries are needed even though the pointers below come from EGL alone; Funktion looks
    // in the OpenGL ES one first.
    if (egl_.empty() || gles_.empty()) return false;
    const auto& b = egl_.front();
    auto hole = [&b]<typename T>(T& ziel, const char* name) { ziel = reinterpret_cast<T>(b.Suche(name)); };
    hole(eglGetProcAddress, "eglGetProcAddress");
    hole(eglInitialize, "eglInitialize");
    hole(eglQueryString, "eglQueryString");
    hole(eglBindAPI, "eglBindAPI");
    hole(eglChooseConfig, "eglChooseConfig");
    hole(eglCreateContext, "eglCreateContext");
    hole(eglDestroyContext, "eglDestroyContext");
    hole(eglCreatePbufferSurface, "eglCreatePbufferSurface");
    hole(eglCreateWindowSurface, "eglCreateWindowSurface");
    hole(eglDestroySurface, "eglDestroySurface");
    hole(eglMakeCurrent, "eglMakeCurrent");
    hole(eglSwapBuffers, "eglSwapBuffers");
    hole(eglGetError, "eglGetError");
    hole(eglGetCurrentContext, "eglGetCurrentContext");
    hole(eglGetCurrentSurface, "eglGetCurrentSurface");
    hole(eglGetCurrentDisplay, "eglGetCurrentDisplay");
    // Held in a local until the check below has passed, because the test at the top of Lade takes
    // a set eglGetDisplay as proof that everything required is there. The pointers not named in
    // that check may stay null, and users have to test them.
    PFNEGLGETDISPLAYPROC anzeige = nullptr;
    hole(anzeige, "eglGetDisplay");
    // eglGetDisplay is set last: it marks a complete load.
    if (anzeige == nullptr || eglInitialize == nullptr || eglCreateContext == nullptr || eglMakeCurrent == nullptr ||
        eglGetProcAddress == nullptr) {
        return false;
    }
    eglGetDisplay = anzeige;
    return true;
}

void* GlLader::Funktion(const std::string& name) const {
    if (!gles_.empty()) {
        if (void* adresse = gles_.front().Suche(name)) return adresse;
    }
    // The buffer holds 128 characters and starts zeroed, so a name of up to 127 leaves at least
    // one zero as terminator; a longer one is refused rather than cut into another name.
    if (eglGetProcAddress == nullptr || name.size() > 127) return nullptr;
    std::array<char, 128> puffer{};
    std::memcpy(puffer.data(), name.data(), name.size());
    return reinterpret_cast<void*>(eglGetProcAddress(puffer.data()));
}

bool GlLader::LadeWaylandEgl() {
    // The library is loaded once and kept, while a failed search is repeated on the next call.
    if (wayland_.empty()) wayland_ = Versuche({"libwayland-egl.so.1", "libwayland-egl.so"});
    if (wayland_.empty()) return false;
    const auto& b = wayland_.front();
    wl_egl_window_create = reinterpret_cast<WlFensterNeu>(b.Suche("wl_egl_window_create"));
    wl_egl_window_resize = reinterpret_cast<WlFensterGroesse>(b.Suche("wl_egl_window_resize"));
    wl_egl_window_destroy = reinterpret_cast<WlFensterWeg>(b.Suche("wl_egl_window_destroy"));
    return wl_egl_window_create != nullptr && wl_egl_window_resize != nullptr && wl_egl_window_destroy != nullptr;
}

// The XCB side of an Xlib connection, loaded by name like everything of the backend: the handle
// types belong to XCB's headers, here they are plain pointers and the 32-bit sequence number.
struct GlLader::XcbZugang {
    // Passed and returned by value, so it must keep the layout of XCB's cookie, a single unsigned
    // int.
    struct Keks {
        unsigned int Folge;
    };
    using Verbindung = void* (*)(void* anzeige);
    using Frage = Keks (*)(void* verbindung, std::uint32_t fenster);
    using Antwort = void* (*)(void* verbindung, Keks keks, void** fehler);
    using Leeren = int (*)(void* verbindung);
    std::vector<plattform::Bibliothek> Bibliotheken;
    Verbindung XGetXCBConnection = nullptr;
    Frage xcb_get_geometry = nullptr;
    Antwort xcb_get_geometry_reply = nullptr;
    Leeren xcb_flush = nullptr;

    bool Da() const {
        return XGetXCBConnection != nullptr && xcb_get_geometry != nullptr && xcb_get_geometry_reply != nullptr &&
               xcb_flush != nullptr;
    }
};

unsigned GlLader::FrageX11Fenster(std::intptr_t anzeige, std::intptr_t fenster) {
    // Set up on the first call and kept even when something was not found, so a failed search is
    // not repeated; Da then stays false and each question yields 0.
    if (!xcb_) {
        auto zugang = std::make_shared<XcbZugang>();
        auto xlib = Versuche({"libX11-xcb.so.1", "libX11-xcb.so"});
        auto xcb = Versuche({"libxcb.so.1", "libxcb.so"});
        if (!xlib.empty() && !xcb.empty()) {
            const auto& x = xcb.front();
            zugang->XGetXCBConnection = reinterpret_cast<XcbZugang::Verbindung>(xlib.front().Suche("XGetXCBConnection"));
            zugang->xcb_get_geometry = reinterpret_cast<XcbZugang::Frage>(x.Suche("xcb_get_geometry"));
            zugang->xcb_get_geometry_reply = reinterpret_cast<XcbZugang::Antwort>(x.Suche("xcb_get_geometry_reply"));
            zugang->xcb_flush = reinterpret_cast<XcbZugang::Leeren>(x.Suche("xcb_flush"));
            // The libraries are held next to the pointers taken from them, and moved only after
            // the last lookup through x.
            zugang->Bibliotheken = std::move(xlib);
            zugang->Bibliotheken.push_back(std::move(xcb.front()));
        }
        xcb_ = std::move(zugang);
    }
    if (!xcb_->Da()) return 0;
    void* verbindung = xcb_->XGetXCBConnection(reinterpret_cast<void*>(anzeige));
    if (verbindung == nullptr) return 0;
    const auto keks = xcb_->xcb_get_geometry(verbindung, static_cast<std::uint32_t>(fenster));
    // XCB buffers requests; without the flush the question might not leave until the reply is
    // awaited.
    xcb_->xcb_flush(verbindung);
    return keks.Folge;
}

bool GlLader::X11FensterDa(std::intptr_t anzeige, unsigned frage) {
    // Without a question there is no evidence against the window, so it counts as existing; the
    // same goes for a missing connection below.
    if (frage == 0 || !xcb_ || !xcb_->Da()) return true;
    void* verbindung = xcb_->XGetXCBConnection(reinterpret_cast<void*>(anzeige));
    if (verbindung == nullptr) return true;
    void* fehler = nullptr;
    void* antwort = xcb_->xcb_get_geometry_reply(verbindung, XcbZugang::Keks{frage}, &fehler);
    // XCB gives reply and error to the caller as malloc blocks; free accepts whichever is null.
    std::free(fehler);
    std::free(antwort);
    return antwort != nullptr;
}

// Reading the code also resets it in EGL, so ask once, directly after the failed call.
unsigned GlLader::Fehlercode() const { return eglGetError != nullptr ? static_cast<unsigned>(eglGetError()) : 0U; }

}  // namespace orvane::ui::gpu
