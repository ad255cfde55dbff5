/*
 * Opens an OpenGL ES 3 device on EGL, creates textures and window targets for it and draws
 * textured rectangles into framebuffers. Oeffne builds the device step by step and returns null if
 * a step fails, after Dispose has cleared up what was made. Operations first make the device's
 * context current through GlesBindung, which also gives another library its context back
 * afterwards. The device remembers the last surface used and the texture bound to each unit to
 * avoid needless switches, so code working in this context must keep those records true.
 */
#include "ui/gpu/gles/GlesGeraet.h"

#include <algorithm>

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/gles/Gl.h"
#include "ui/gpu/gles/GlesBindung.h"
#include "ui/gpu/gles/GlesTextur.h"
#include "ui/gpu/gles/GlesZiel.h"

namespace orvane::ui::gpu {

std::shared_ptr<GlesGeraet> GlesGeraet::Oeffne(const std::optional<GpuFenster>& fuer) {
    return Oeffne(fuer, Gl::Lader());
}

// Null means that OpenGL ES cannot be used here. A GpuException while building counts as such a
// failure, other exceptions pass through. The device lives in a shared_ptr from the start because
// NeueTextur and NeuesFensterziel call shared_from_this.
std::shared_ptr<GlesGeraet> GlesGeraet::Oeffne(const std::optional<GpuFenster>& fuer, GlLader& lader) {
    if (!lader.Lade()) return nullptr;
    auto geraet = std::make_shared<GlesGeraet>(lader, fuer);
    try {
        if (geraet->Baue()) return geraet;
    } catch (const GpuException&) {
    }
    geraet->Dispose();
    return nullptr;
}

GlesGeraet::GlesGeraet(GlLader& lader, std::optional<GpuFenster> fuer) : lader_(&lader), fuer_(std::move(fuer)) {}

GlesGeraet::~GlesGeraet() { Dispose(); }

// The order is fixed: display, config, context, a surface to be current with, then the GL
// functions, which are called only once the context is current. A false return leaves a half-built
// device, which Dispose can take apart because unset handles keep their null values.
bool GlesGeraet::Baue() {
    auto& l = *lader_;
    anzeige_ = l.eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (anzeige_ == EGL_NO_DISPLAY) return false;
    if (l.eglInitialize(anzeige_, nullptr, nullptr) != EGL_TRUE) return false;
    if (l.eglQueryString != nullptr) {
        const std::string liste = Gl::Text(l.eglQueryString(anzeige_, EGL_EXTENSIONS));
        std::size_t anfang = 0;
        while (anfang <= liste.size()) {
            // A search without a hit gives npos, which min turns into the length, so the last word
            // is taken too. For "EGL_A EGL_B" the end is 5, then 11; the next start is 12, past
            // the length of 11, and the loop stops. Doubled spaces give empty words, which are
            // skipped.
            const std::size_t ende = std::min(liste.find(' ', anfang), liste.size());
            if (ende > anfang) erweiterungen_.insert(liste.substr(anfang, ende - anfang));
            anfang = ende + 1;
        }
    }
    if (l.eglBindAPI == nullptr || l.eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) return false;
    if (!WaehleKonfiguration()) return false;
    const EGLint kontextWerte[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
    kontext_ = l.eglCreateContext(anzeige_, konfig_, EGL_NO_CONTEXT, kontextWerte);
    if (kontext_ == EGL_NO_CONTEXT) return false;
    // Registered at once, so a GlesBindung of another device does not take this context for a
    // foreign one and restore it.
    GlesBindung::Melde(kontext_);
    const EGLint pufferWerte[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    if (l.eglCreatePbufferSurface != nullptr) puffer_ = l.eglCreatePbufferSurface(anzeige_, konfig_, pufferWerte);
    // A context normally needs some surface to become current, hence the 1 by 1 pbuffer. Without
    // it the device goes on only if the extension allows a context with no surface at all.
    if (puffer_ == EGL_NO_SURFACE) {
        ohnePuffer_ = true;
        if (!erweiterungen_.contains("EGL_KHR_surfaceless_context")) return false;
    }
    if (l.eglMakeCurrent(anzeige_, puffer_, puffer_, kontext_) != EGL_TRUE) return false;
    zuletzt_ = puffer_;
    gl_ = GlFunktionen::Baue(l);
    if (!gl_.Vollstaendig()) return false;
    // From here on the GL pointers are known to be set; Dispose deletes GL objects only when this
    // flag is true.
    hatGl_ = true;
    GLint seite = 0;
    gl_.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &seite);
    // A limit of 32768 becomes 16384; if the query leaves 0, the limit becomes 1.
    groessteSeite_ = std::clamp(seite, 1, 16384);
    BaueProgramm();
    return true;
}

// eglChooseConfig can succeed and still find nothing, so the count is tested along with the
// result. The colour sizes are minimums, not exact values.
bool GlesGeraet::WaehleKonfiguration() {
    auto& l = *lader_;
    if (l.eglChooseConfig == nullptr) return false;
    EGLint werte[] = {EGL_RENDERABLE_TYPE,
                      EGL_OPENGL_ES3_BIT,
                      EGL_SURFACE_TYPE,
                      fuer_ ? (EGL_WINDOW_BIT | EGL_PBUFFER_BIT) : EGL_PBUFFER_BIT,
                      EGL_RED_SIZE,
                      8,
                      EGL_GREEN_SIZE,
                      8,
                      EGL_BLUE_SIZE,
                      8,
                      EGL_ALPHA_SIZE,
                      8,
                      EGL_NONE};
    EGLint anzahl = 0;
    if (l.eglChooseConfig(anzeige_, werte, &konfig_, 1, &anzahl) == EGL_TRUE && anzahl > 0) return true;
    // Some drivers offer no config with those surface types; one without any requirement still
    // renders offscreen.
    werte[3] = 0;
    anzahl = 0;
    return l.eglChooseConfig(anzeige_, werte, &konfig_, 1, &anzahl) == EGL_TRUE && anzahl > 0;
}

// Makes the context current with the given surface. Without one any current surface will do, and
// if the context is not current the last one used is taken. A disposed device throws before EGL is
// touched.
void GlesGeraet::Aktuell(EGLSurface flaeche) {
    if (entsorgt_) throw plattform::ObjektEntsorgt("Das OpenGL-ES-Gerät ist bereits entsorgt.");
    auto& l = *lader_;
    if (l.eglGetCurrentContext != nullptr && l.eglGetCurrentSurface != nullptr && l.eglGetCurrentContext() == kontext_ &&
        (flaeche == EGL_NO_SURFACE || l.eglGetCurrentSurface(EGL_DRAW) == flaeche)) {
        // Switching surfaces flushes and revalidates the window's buffers; offscreen work keeps
        // whichever of ours is current.
        return;
    }
    const EGLSurface s = flaeche != EGL_NO_SURFACE ? flaeche : zuletzt_;
    if (lader_->eglMakeCurrent(anzeige_, s, s, kontext_) != EGL_TRUE) {
        throw GpuException("eglMakeCurrent fehlgeschlagen (0x" + Gl::Hex(lader_->Fehlercode()) + ").");
    }
    // Recorded only after success, so a failed switch does not become the fallback of later
    // offscreen work.
    zuletzt_ = s;
}

// Lets go of a surface, which has to happen before it is destroyed: otherwise zuletzt_ would name
// a dead surface and the next offscreen operation would try to make it current. If it is current
// right now, the context moves to the pbuffer, or to no surface where there is none.
void GlesGeraet::Loese(EGLSurface flaeche) {
    auto& l = *lader_;
    if (entsorgt_ || flaeche == EGL_NO_SURFACE) return;
    if (zuletzt_ == flaeche) zuletzt_ = puffer_;
    if (l.eglGetCurrentContext == nullptr || l.eglGetCurrentSurface == nullptr) return;
    if (l.eglGetCurrentContext() == kontext_ && l.eglGetCurrentSurface(EGL_DRAW) == flaeche) {
        l.eglMakeCurrent(anzeige_, puffer_, puffer_, kontext_);
    }
}

// GL keeps an error until it is read, so the code may stem from an earlier call than the step
// named in the message.
void GlesGeraet::PruefeFehler(std::string_view schritt) {
    const GLenum code = gl_.glGetError();
    if (code == GL_NO_ERROR) return;
    throw GpuException(std::string(schritt) + ": GL-Fehler 0x" + Gl::Hex(code) + ".");
}

std::shared_ptr<IGpuTextur> GlesGeraet::NeueTextur(int breite, int hoehe, GpuFormat format) {
    // Comes before the size check because it also throws for a disposed device; the binding lasts
    // until the texture is built.
    const GlesBindung bindung(*this);
    Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, format);
    return std::make_shared<GlesTextur>(shared_from_this(), breite, hoehe, format);
}

std::shared_ptr<IGpuZiel> GlesGeraet::NeuesFensterziel(const GpuFenster& fenster, int breite, int hoehe) {
    const GlesBindung bindung(*this);
    if (fenster.Fenster == 0) throw GpuException("OpenGL ES braucht ein Fenster.");
    Gemeinsam::PruefeGroesse(breite, hoehe, groessteSeite_, GpuFormat::Bgra);
    const auto art = fenster.Wirklich();
    // For these two kinds of window the display must equal the one of the window given to Oeffne;
    // a device opened without a window refuses them.
    if ((art == GpuFensterArt::X11 || art == GpuFensterArt::Wayland) &&
        (!fuer_ || fuer_->Anzeige != fenster.Anzeige)) {
        throw GpuException(
            "OpenGL ES: das Gerät ist nicht für die Anzeige dieses Fensters geöffnet "
            "(Gpu.Oeffne(\u2026, fuer: fenster)).");
    }
    auto ziel = std::make_shared<GlesZiel>(shared_from_this(), fenster, breite, hoehe);
    Melde(ziel.get());
    return ziel;
}

// The list holds plain pointers and owns nothing. A target has to be removed with Vergiss before
// it is destroyed, or VorAenderung would call into freed memory.
void GlesGeraet::Melde(GlesZiel* ziel) { ziele_.push_back(ziel); }

void GlesGeraet::Vergiss(GlesZiel* ziel) { std::erase(ziele_, ziel); }

// Passes a coming change of a texture to every registered target. Sichere must not register or
// remove targets, since that would invalidate the running loop.
void GlesGeraet::VorAenderung(GlesTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht) {
    for (auto* ziel : ziele_) ziel->Sichere(textur, bereich, geht);
}

// Draws one rectangle of a texture into the framebuffer; the context must already be current. It
// returns false, with no GL state touched, when Gemeinsam::Werte finds nothing to draw.
bool GlesGeraet::Zeichne(GLuint framebuffer, int breite, int hoehe, GlesTextur& textur, const GpuRechteck& quelle,
                         const GpuRechteck& ziel, float deckkraft, bool mischen) {
    Gemeinsam::WerteFeld werte{};
    const bool nv12 = textur.Format() == GpuFormat::Nv12;
    if (!Gemeinsam::Werte(textur.Breite(), textur.Hoehe(), breite, hoehe, nv12, false, werte, quelle, ziel,
                          deckkraft)) {
        return false;
    }
    const bool unskaliert = Gemeinsam::Unskaliert(quelle, ziel);
    // A texel as it is: the copy program samples once where the general one samples both planes.
    const bool kopie = !nv12 && deckkraft >= 1 && unskaliert;
    gl_.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl_.glViewport(0, 0, breite, hoehe);
    gl_.glUseProgram(kopie ? kopie_.Name : programm_);
    gl_.glBindVertexArray(ecken_);
    if (mischen) {
        gl_.glEnable(GL_BLEND);
        // This blending expects colours already multiplied by their alpha: red 0.5 with alpha 0.5
        // over full blue gives red 0.5 and blue 0.5.
        gl_.glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl_.glDisable(GL_BLEND);
    }
    BindeTextur(0, textur.Ebene(0));
    // Unscaled and on whole pixels every sample hits a texel's centre, where nearest gives the
    // same colour as linear at a quarter of the reads.
    gl_.glBindSampler(0, unskaliert ? naechst_ : linear_);
    BindeTextur(1, nv12 ? textur.Ebene(1) : textur.Ebene(0));
    gl_.glBindSampler(1, naechst_);
    gl_.glUniform4fv(kopie ? kopie_.WerteOrt : werteOrt_, 4, werte.data());
    // Four corners as a strip make the two triangles of the rectangle.
    gl_.glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    PruefeFehler("Zeichnen");
    return true;
}

void GlesGeraet::BindeTextur(GLuint name) { BindeTextur(aktiveEinheit_, name); }

// Skips the GL call if the record says the texture is already bound. In that case the active unit
// is not switched either, so callers cannot rely on this unit being active afterwards.
void GlesGeraet::BindeTextur(int einheit, GLuint name) {
    if (gebunden_[einheit] == name) return;
    if (aktiveEinheit_ != einheit) {
        gl_.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(einheit));
        aktiveEinheit_ = einheit;
    }
    gl_.glBindTexture(GL_TEXTURE_2D, name);
    gebunden_[einheit] = name;
}

void GlesGeraet::LoescheTextur(GLuint& name) {
    if (name == 0) return;
    gl_.glDeleteTextures(1, &name);
    // GL unbinds a deleted texture from every unit of the current context.
    for (auto& gebunden : gebunden_) {
        if (gebunden == name) gebunden = 0;
    }
    name = 0;
}

// Works for a complete device as well as a half-built one, and a second call does nothing. GL
// objects go first, while the context can still be made current, then the surface and the context.
void GlesGeraet::Dispose() {
    if (entsorgt_) return;
    // Taken before any switch, so that a foreign context current on this thread is noted and
    // restored at the end of the method.
    const GlesBindung bindung(*lader_, kontext_);
    entsorgt_ = true;
    auto& l = *lader_;
    if (kontext_ != EGL_NO_CONTEXT && hatGl_ && l.eglMakeCurrent(anzeige_, puffer_, puffer_, kontext_) == EGL_TRUE) {
        if (linear_ != 0) gl_.glDeleteSamplers(1, &linear_);
        if (naechst_ != 0) gl_.glDeleteSamplers(1, &naechst_);
        if (ecken_ != 0) gl_.glDeleteVertexArrays(1, &ecken_);
        if (programm_ != 0) gl_.glDeleteProgram(programm_);
        if (kopie_.Name != 0) gl_.glDeleteProgram(kopie_.Name);
    }
    linear_ = naechst_ = ecken_ = programm_ = kopie_.Name = 0;
    if (anzeige_ != EGL_NO_DISPLAY) {
        // EGL puts off destroying a context that is still current, so it is released first. The
        // display is not terminated: EGL shares it across the process, and other contexts may be
        // using it.
        l.eglMakeCurrent(anzeige_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (puffer_ != EGL_NO_SURFACE && l.eglDestroySurface != nullptr) l.eglDestroySurface(anzeige_, puffer_);
        if (kontext_ != EGL_NO_CONTEXT && l.eglDestroyContext != nullptr) l.eglDestroyContext(anzeige_, kontext_);
    }
    if (kontext_ != EGL_NO_CONTEXT) GlesBindung::Vergiss(kontext_);
    puffer_ = EGL_NO_SURFACE;
    kontext_ = EGL_NO_CONTEXT;
}

}  // namespace orvane::ui::gpu
