#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <optional>

#include "ui/gpu/Fensterbild.h"
#include "ui/gpu/GpuFenster.h"
#include "ui/gpu/IGpuZiel.h"

namespace orvane::ui::gpu {

class GlesGeraet;
class GlesTextur;

// A window target of the OpenGL ES device: it draws into an offscreen GL_RGBA8 image of its own
// and at Zeige blits that image into the window's EGL surface and swaps. The surface follows the
// native window's size; the caller keeps the target's size equal to it.
// A frame that starts transparent black under a draw covering the whole target goes straight
// into the window's back buffer instead (Fensterbild), and Zeige only swaps.
class GlesZiel : public IGpuZiel {
public:
    GlesZiel(std::shared_ptr<GlesGeraet> geraet, const GpuFenster& fenster, int breite, int hoehe);
    ~GlesZiel() override;
    GlesZiel(const GlesZiel&) = delete;
    GlesZiel& operator=(const GlesZiel&) = delete;

    void Groesse(int breite, int hoehe) override;
    void Beginne(const GpuFarbe& farbe) override;
    void Zeichne(IGpuTextur& textur, const GpuRechteck& quelle, const GpuRechteck& ziel, float deckkraft) override;
    void Zeige() override;
    void Dispose() override;

    int Breite() const { return breite_; }
    int Hoehe() const { return hoehe_; }
    // The drawing image as B, G, R, A bytes, top row first.
    std::vector<std::uint8_t> Lies();
    // Before `bereich` of the texture changes, or the texture goes away (`geht`): the drawing
    // image keeps what a frame that went into the window drew from it (Fensterbild::Sichere).
    void Sichere(GlesTextur& textur, const Bereichsmenge::Rechteck& bereich, bool geht);

private:
    void LegeAn(int breite, int hoehe);
    void GibFrei();
    // Carries out the fill that Beginne left pending.
    void Leere();
    // Draws into the window's back buffer; false when nothing was drawn.
    bool ZeichneImFenster(GlesTextur& textur, const Fensterbild::Zug& zug);
    // Gives the drawing image the frame that went into the window, when it lacks it.
    void Nachholen();
    // Draws one kept draw of the window's frame into the drawing image.
    void ZeichneNach(IGpuTextur& textur, const Fensterbild::Zug& zug);

    std::shared_ptr<GlesGeraet> geraet_;
    GpuFenster fenster_;
    GpuFensterArt art_;
    EGLSurface flaeche_ = EGL_NO_SURFACE;
    void* wlFenster_ = nullptr;
    GLuint bild_ = 0;
    GLuint puffer_ = 0;
    int breite_ = 0;
    int hoehe_ = 0;
    // Beginne's fill, kept until something needs the image: a first draw that covers the whole
    // image replaces a transparent black fill and needs no blending.
    std::optional<GpuFarbe> fuellung_;
    Fensterbild fensterbild_;
    bool entsorgt_ = false;
};

}  // namespace orvane::ui::gpu
