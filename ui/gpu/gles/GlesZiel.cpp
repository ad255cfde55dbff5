/*
 * Draws frames for a native window along one of two paths. If the first draw replaces the pending
 * fill and its texture can be held, the frame goes straight into the window's surface and its
 * draws are recorded; otherwise it collects in an offscreen drawing image that Zeige blits.
 * Beginne starts a frame, Zeichne adds to it and Zeige swaps it into view. Recorded draws are
 * replayed into the drawing image when a later step needs it, such as Lies or a draw from a
 * texture that cannot be held.
 */
#include "ui/gpu/gles/GlesZiel.h"

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/gles/Gl.h"
#include "ui/gpu/gles/GlesBindung.h"
#include "ui/gpu/gles/GlesGeraet.h"
#include "ui/gpu/gles/GlesTextur.h"

namespace orvane::ui::gpu {

// Until the surface exists, a failure releases the Wayland window by hand, because the destructor
// does not run for a half-built object. From then on Dispose can undo everything.
GlesZiel::GlesZiel(std::shared_ptr<GlesGeraet> geraet, const GpuFenster& fenster, int breite, int hoehe)
    : geraet_(std::move(geraet)), fenster_(fenster), art_(fenster.Wirklich()) {
    auto& l = geraet_->Lader();
    EGLNativeWindowType nativ = static_cast<EGLNativeWindowType>(fenster.Fenster);
    if (art_ == GpuFensterArt::Wayland) {
        if (!l.LadeWaylandEgl()) throw GpuException("libwayland-egl fehlt.");
        wlFenster_ = l.wl_egl_window_create(reinterpret_cast<void*>(fenster.Fenster), breite, hoehe);
        if (wlFenster_ == nullptr) throw GpuException("wl_egl_window_create fehlgeschlagen.");
        nativ = reinterpret_cast<EGLNativeWindowType>(wlFenster_);
    }
    const EGLint werte[] = {EGL_NONE};
    if (l.eglCreateWindowSurface != nullptr) {
        flaeche_ = l.eglCreateWindowSurface(geraet_->Anzeige(), geraet_->Konfiguration(), nativ, werte);
    }
    if (flaeche_ == EGL_NO_SURFACE) {
        // The error code is taken before the clean-up, so that no later call can replace it.
        const std::string code = Gl::Hex(l.Fehlercode());
        if (wlFenster_ != nullptr) l.wl_egl_window_destroy(wlFenster_);
        wlFenster_ = nullptr;
        throw GpuException("eglCreateWindowSurface fehlgeschlagen (0x" + code + ").");
    }
    try {
        LegeAn(breite, hoehe);
    } catch (...) {
        Dispose();
        throw;
    }
}

GlesZiel::~GlesZiel() { Dispose(); }

// Builds the drawing image and its framebuffer. The size is stored only once the framebuffer is
// complete, and the clear is needed because new texture storage has undefined contents.
void GlesZiel::LegeAn(int breite, int hoehe) {
    auto& gl = geraet_->Funktionen();
    gl.glGenTextures(1, &bild_);
    geraet_->BindeTextur(bild_);
    gl.glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, breite, hoehe);
    gl.glGenFramebuffers(1, &puffer_);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, puffer_);
    gl.glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, bild_, 0);
    if (gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw GpuException("GLES-Framebuffer unvollständig.");
    }
    breite_ = breite;
    hoehe_ = hoehe;
    // A scissor rectangle left on would limit the clear to a part of the image.
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glClearColor(0, 0, 0, 0);
    gl.glClear(GL_COLOR_BUFFER_BIT);
    geraet_->PruefeFehler("Ziel anlegen");
}

void GlesZiel::GibFrei() {
    auto& gl = geraet_->Funktionen();
    if (puffer_ != 0) gl.glDeleteFramebuffers(1, &puffer_);
    geraet_->LoescheTextur(bild_);
    puffer_ = 0;
}

// An unchanged size keeps the image and the frame in progress. Any other size drops the pending
// fill and the recorded draws, since their coordinates belong to the old image.
void GlesZiel::Groesse(int breite, int hoehe) {
    const GlesBindung bindung(*geraet_);
    Gemeinsam::PruefeGroesse(breite, hoehe, geraet_->GroessteSeite(), GpuFormat::Bgra);
    if (breite == breite_ && hoehe == hoehe_) return;
    GibFrei();
    fuellung_.reset();
    fensterbild_.Vergiss();
    LegeAn(breite, hoehe);
    if (wlFenster_ != nullptr) geraet_->Lader().wl_egl_window_resize(wlFenster_, breite, hoehe, 0, 0);
}

// Only notes the colour. The clear waits until Leere, so a first draw that replaces the fill saves
// it altogether.
void GlesZiel::Beginne(const GpuFarbe& farbe) {
    const GlesBindung bindung(*geraet_);
    fuellung_ = farbe;
    fensterbild_.Vergiss();
}

void GlesZiel::Leere() {
    if (!fuellung_) return;
    const GpuFarbe farbe = *fuellung_;
    fuellung_.reset();
    auto& gl = geraet_->Funktionen();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, puffer_);
    gl.glDisable(GL_SCISSOR_TEST);
    gl.glClearColor(farbe.R, farbe.G, farbe.B, farbe.A);
    gl.glClear(GL_COLOR_BUFFER_BIT);
}

// Chooses the path for each draw. Once a frame is in the window it stays there while its textures
// can be held; the first that cannot moves the whole frame into the drawing image.
void GlesZiel::Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) {
    const GlesBindung bindung(*geraet_);
    auto* gles = dynamic_cast<GlesTextur*>(&textur);
    if (gles == nullptr || &gles->Geraet() != geraet_.get()) {
        throw plattform::ArgumentFehler("Die Textur gehört nicht zu einem OpenGL-ES-Gerät.", "textur");
    }
    // A draw can be made again later only from a texture that can be held.
    const Fensterbild::Zug zug{gles->weak_from_this(), quelle, ziel, deckkraft, true};
    // The weak reference is empty when no shared_ptr owns the texture, and a replay could then not
    // find it again.
    const bool haltbar = !zug.Textur.expired();
    if (fensterbild_.ImFenster()) {
        if (haltbar) {
            if (ZeichneImFenster(*gles, zug)) fensterbild_.Merke(zug);
            return;
        }
        // The rest of this frame goes into the drawing image, which Zeige then blits.
        Nachholen();
        fensterbild_.Vergiss();
    }
    // Draws still waiting to be replayed must land in the image before this one, or the stacking
    // order would be wrong.
    Nachholen();
    const bool ersetzt = Gemeinsam::Ersetzt(fuellung_, ziel, breite_, hoehe_);
    if (ersetzt && haltbar) {
        auto erster = zug;
        // Nothing has been cleared under this draw, so blending would mix in whatever the window's
        // buffer holds. The replay uses the same flag.
        erster.Mischen = false;
        if (ZeichneImFenster(*gles, erster)) {
            fensterbild_.Betrete(erster, breite_, hoehe_);
            fuellung_.reset();
        }
        return;
    }
    if (!ersetzt) Leere();
    // The fill is dropped only if something was drawn. Otherwise it stays pending, and a later
    // Leere still carries it out.
    if (geraet_->Zeichne(puffer_, breite_, hoehe_, *gles, quelle, ziel, deckkraft, !ersetzt)) fuellung_.reset();
}

bool GlesZiel::ZeichneImFenster(GlesTextur& textur, const Fensterbild::Zug& zug) {
    // Framebuffer 0 belongs to the current surface, so this window's surface has to be current
    // before the draw.
    geraet_->Aktuell(flaeche_);
    return geraet_->Zeichne(0, breite_, hoehe_, textur, zug.Quelle, zug.Ziel, zug.Deckkraft, zug.Mischen);
}

// The cast holds because Zeichne records draws from GlesTextur objects alone. A texture whose
// first plane is already gone is skipped.
void GlesZiel::ZeichneNach(IGpuTextur& textur, const Fensterbild::Zug& zug) {
    auto& gles = static_cast<GlesTextur&>(textur);
    if (gles.Ebene(0) == 0) return;
    geraet_->Zeichne(puffer_, breite_, hoehe_, gles, zug.Quelle, zug.Ziel, zug.Deckkraft, zug.Mischen);
}

void GlesZiel::Nachholen() {
    // The frame's first draw covers the whole image and writes without blending: no fill first.
    fensterbild_.Hole([&](IGpuTextur& textur, const Fensterbild::Zug& zug) { ZeichneNach(textur, zug); });
}

// Has to run while the texture still holds its old pixels, because the replay reads them. Without
// a framebuffer there is nothing to replay into.
void GlesZiel::Sichere(GlesTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht) {
    if (entsorgt_ || puffer_ == 0) return;
    fensterbild_.Sichere(
        textur, bereich, [&](IGpuTextur& t, const Fensterbild::Zug& zug) { ZeichneNach(t, zug); }, geht);
}

void GlesZiel::Zeige() {
    const GlesBindung bindung(*geraet_, flaeche_);
    auto& l = geraet_->Lader();
    // A software driver puts the frame into an X11 window without waiting for an answer and
    // reports success for a window that no longer exists. So the window is asked; the answer comes
    // while the frame is copied and swapped, and a frame that cannot have reached the window fails
    // like a swap into a bad native window (EGL_BAD_NATIVE_WINDOW).
    const bool fragen = art_ == GpuFensterArt::X11 && fenster_.Anzeige != 0;
    const unsigned frage = fragen ? l.FrageX11Fenster(fenster_.Anzeige, fenster_.Fenster) : 0;
    if (fensterbild_.ImFenster()) {
        fensterbild_.Gezeigt();
    } else {
        Nachholen();
        Leere();
        auto& gl = geraet_->Funktionen();
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, puffer_);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        gl.glBlitFramebuffer(0, 0, breite_, hoehe_, 0, 0, breite_, hoehe_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    const bool getauscht = l.eglSwapBuffers != nullptr && l.eglSwapBuffers(geraet_->Anzeige(), flaeche_) == EGL_TRUE;
    // Read straight after the swap, before the X11 answer is fetched.
    const unsigned code = getauscht ? 0 : l.Fehlercode();
    // The answer is collected before either throw, so a failed swap leaves no question open.
    const bool da = !fragen || l.X11FensterDa(fenster_.Anzeige, frage);
    if (!getauscht) throw GpuException("eglSwapBuffers fehlgeschlagen (0x" + Gl::Hex(code) + ").");
    if (!da) throw GpuException("eglSwapBuffers fehlgeschlagen (0x" + Gl::Hex(EGL_BAD_NATIVE_WINDOW) + ").");
}

// Reads the drawing image and not the window, so recorded draws and a pending fill are carried out
// first. The result is tightly packed B, G, R, A with the top row first.
std::vector<std::uint8_t> GlesZiel::Lies() {
    const GlesBindung bindung(*geraet_);
    auto& gl = geraet_->Funktionen();
    const auto zeile = static_cast<std::size_t>(breite_) * 4;
    std::vector<std::uint8_t> rgba(zeile * static_cast<std::size_t>(hoehe_));
    Nachholen();
    Leere();
    gl.glBindFramebuffer(GL_FRAMEBUFFER, puffer_);
    gl.glReadPixels(0, 0, breite_, hoehe_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    geraet_->PruefeFehler("Lesen");
    // GL counts rows from the bottom.
    std::vector<std::uint8_t> bgra(rgba.size());
    for (int y = 0; y < hoehe_; ++y) {
        // With 3 rows of 8 bytes, row 0 of the result comes from offset 16 and row 2 from offset
        // 0.
        const std::uint8_t* von = rgba.data() + static_cast<std::size_t>(hoehe_ - 1 - y) * zeile;
        std::uint8_t* nach = bgra.data() + static_cast<std::size_t>(y) * zeile;
        for (std::size_t i = 0; i < zeile; i += 4) {
            nach[i] = von[i + 2];
            nach[i + 1] = von[i + 1];
            nach[i + 2] = von[i];
            nach[i + 3] = von[i + 3];
        }
    }
    return bgra;
}

// The order matters: the device forgets its plain pointer to this target first, the context leaves
// the surface before that is destroyed, and the Wayland window goes last because the surface was
// built on it. If the context cannot be made current, the GL objects are passed over, but the
// surface and window are still released.
void GlesZiel::Dispose() {
    if (entsorgt_) return;
    entsorgt_ = true;
    geraet_->Vergiss(this);
    fensterbild_.Vergiss();
    bool aktuell = geraet_->HatKontext();
    const GlesBindung bindung(geraet_->Lader(), geraet_->Kontext());
    if (aktuell) {
        try {
            geraet_->Aktuell();
        } catch (const GpuException&) {
            aktuell = false;
        } catch (const plattform::ObjektEntsorgt&) {
            aktuell = false;
        }
    }
    if (aktuell) GibFrei();
    geraet_->Loese(flaeche_);
    auto& l = geraet_->Lader();
    if (flaeche_ != EGL_NO_SURFACE && geraet_->Anzeige() != EGL_NO_DISPLAY && l.eglDestroySurface != nullptr) {
        l.eglDestroySurface(geraet_->Anzeige(), flaeche_);
    }
    flaeche_ = EGL_NO_SURFACE;
    if (wlFenster_ != nullptr) l.wl_egl_window_destroy(wlFenster_);
    wlFenster_ = nullptr;
}

}  // namespace orvane::ui::gpu
