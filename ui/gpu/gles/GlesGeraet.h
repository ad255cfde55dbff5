#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include "ui/gpu/Bereichsmenge.h"
#include "ui/gpu/GpuFenster.h"
#include "ui/gpu/GpuRechteck.h"
#include "ui/gpu/IGpuGeraet.h"
#include "ui/gpu/gles/GlFunktionen.h"
#include "ui/gpu/gles/GlLader.h"

namespace orvane::ui::gpu {

class GlesTextur;
class GlesZiel;

// The OpenGL ES device: one EGL display connection (always the default display), one OpenGL ES 3
// context, a 1 x 1 pixel buffer surface (or none where the driver allows contexts without one)
// and one program that draws every texture. Between operations the context stays current on the UI
// thread, unless another library's context was current when the operation began (GlesBindung);
// every operation makes it current again first.
class GlesGeraet : public IGpuGeraet, public std::enable_shared_from_this<GlesGeraet> {
public:
    // A built device, or null when the libraries, the driver or the program are not usable.
    static std::shared_ptr<GlesGeraet> Oeffne(const std::optional<GpuFenster>& fuer = std::nullopt);
    static std::shared_ptr<GlesGeraet> Oeffne(const std::optional<GpuFenster>& fuer, GlLader& lader);

    // The GLSL ES 3.00 sources: the corners and colours of the program, and the colours of the
    // copy program that serves plain copies of Bgra textures.
    static std::string_view EckenQuelle();
    static std::string_view FarbQuelle();
    static std::string_view KopierQuelle();

    explicit GlesGeraet(GlLader& lader, std::optional<GpuFenster> fuer);
    ~GlesGeraet() override;
    GlesGeraet(const GlesGeraet&) = delete;
    GlesGeraet& operator=(const GlesGeraet&) = delete;

    std::shared_ptr<IGpuTextur> NeueTextur(int breite, int hoehe, GpuFormat format) override;
    std::shared_ptr<IGpuZiel> NeuesFensterziel(const GpuFenster& fenster, int breite, int hoehe) override;
    void Dispose() override;

    int GroessteSeite() const { return groessteSeite_; }
    bool OhnePuffer() const { return ohnePuffer_; }
    const std::set<std::string>& Erweiterungen() const { return erweiterungen_; }
    GlFunktionen& Funktionen() { return gl_; }

    // ---- What textures and window targets use ----

    GlLader& Lader() const { return *lader_; }
    EGLDisplay Anzeige() const { return anzeige_; }
    EGLConfig Konfiguration() const { return konfig_; }
    bool HatKontext() const { return kontext_ != EGL_NO_CONTEXT && !entsorgt_; }
    EGLContext Kontext() const { return kontext_; }
    // Makes the context current with that surface. For none, offscreen work needs no particular
    // surface: the context stays as it is when already current, else it takes the surface it had
    // last (the pixel buffer at first).
    void Aktuell(EGLSurface flaeche = EGL_NO_SURFACE);
    // Before a surface is destroyed: the context leaves it for the pixel buffer.
    void Loese(EGLSurface flaeche);
    // Raises GpuException "<schritt>: GL-Fehler 0x<code>." when the context holds an error.
    void PruefeFehler(std::string_view schritt);
    // Draws the quad; `mischen` false writes the colours as they are, which equals source-over
    // onto transparent black. False when there was nothing to draw.
    bool Zeichne(GLuint framebuffer, int breite, int hoehe, GlesTextur& textur, const GpuRechteck& quelle,
                 const GpuRechteck& ziel, float deckkraft, bool mischen = true);
    // Binds the texture to GL_TEXTURE_2D of the active unit, as uploads need it.
    void BindeTextur(GLuint name);
    // Deletes the texture and forgets it where it was bound.
    void LoescheTextur(GLuint& name);
    // The device's window targets, told before a texture's pixels change or go away.
    void Melde(GlesZiel* ziel);
    void Vergiss(GlesZiel* ziel);
    void VorAenderung(GlesTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht);

private:
    bool Baue();
    bool WaehleKonfiguration();
    void BaueProgramm();
    // Compiles and links the corners with those colours into `programm`.
    void Programm(std::string_view farbQuelle, GLuint& programm);
    GLuint Shader(GLenum art, std::string_view quelle);
    // Binds the texture to GL_TEXTURE_2D of that unit. Switching the active unit, even back and
    // forth, makes the driver revalidate the whole draw state, the window's size with a round
    // trip to the X server included, so neither the unit nor a binding that stands is set again.
    void BindeTextur(int einheit, GLuint name);

    GlLader* lader_;
    std::optional<GpuFenster> fuer_;
    GlFunktionen gl_;
    bool hatGl_ = false;
    std::set<std::string> erweiterungen_;
    EGLDisplay anzeige_ = EGL_NO_DISPLAY;
    EGLConfig konfig_ = nullptr;
    EGLContext kontext_ = EGL_NO_CONTEXT;
    EGLSurface puffer_ = EGL_NO_SURFACE;
    // The surface last made current with the context.
    EGLSurface zuletzt_ = EGL_NO_SURFACE;
    bool ohnePuffer_ = false;
    GLuint programm_ = 0;
    GLint werteOrt_ = -1;
    struct Kopierprogramm {
        GLuint Name = 0;
        GLint WerteOrt = -1;
    } kopie_;
    GLuint linear_ = 0;
    GLuint naechst_ = 0;
    GLuint ecken_ = 0;
    // The context's active texture unit and the textures bound to units 0 and 1, as set through
    // BindeTextur.
    int aktiveEinheit_ = 0;
    GLuint gebunden_[2] = {0, 0};
    int groessteSeite_ = 1;
    std::vector<GlesZiel*> ziele_;
    bool entsorgt_ = false;
};

}  // namespace orvane::ui::gpu
