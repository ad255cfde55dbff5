/*
 * Gives each test its own GLES device, windows and targets on the shared display. SetUp opens the
 * device through GlesBereit, and Ziel adds window and target pairs to the lists. TearDown walks
 * these lists, releasing targets before the device and windows last.
 */
#include "GlesUmgebung.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace orvane::ui::gpu::test {

Xvfb* GlesBereit() {
    Xvfb* xvfb = Xvfb::Gemeinsam();
    if (xvfb == nullptr) return nullptr;
    // Runs once per process, and only after the server exists, because the display name comes from
    // it.
    static const bool bereit = [xvfb] {
        ::setenv("DISPLAY", ::XDisplayString(reinterpret_cast<Display*>(xvfb->Anzeige())), 1);
        ::setenv("EGL_PLATFORM", "x11", 1);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        ::setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        return true;
    }();
    (void)bereit;
    return xvfb;
}

void GlesTest::SetUp() {
    xvfb_ = GlesBereit();
    ASSERT_NE(xvfb_, nullptr) << "Xvfb startet nicht";
    fenster_ = xvfb_->NeuesFenster(8, 8);
    fensterListe_.push_back(fenster_);
    geraet_ = GlesGeraet::Oeffne(Fenster(fenster_));
    ASSERT_NE(geraet_, nullptr) << "kein OpenGL-ES-Gerät: libegl-mesa0 / libgl1-mesa-dri fehlt?";
}

// Also runs after a failed SetUp: without a server the window list is empty, so the null xvfb_ is
// not dereferenced.
void GlesTest::TearDown() {
    for (auto& ziel : ziele_) ziel->Dispose();
    if (geraet_) geraet_->Dispose();
    for (auto fenster : fensterListe_) xvfb_->Schliesse(fenster);
}

std::shared_ptr<GlesZiel> GlesTest::Ziel(int breite, int hoehe) {
    fenster_ = xvfb_->NeuesFenster(breite, hoehe);
    fensterListe_.push_back(fenster_);
    auto ziel = std::static_pointer_cast<GlesZiel>(geraet_->NeuesFensterziel(Fenster(fenster_), breite, hoehe));
    ziele_.push_back(ziel);
    return ziel;
}

}  // namespace orvane::ui::gpu::test
