#pragma once
#include <memory>

#include <GLES3/gl3.h>

#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/IGpuTextur.h"

namespace orvane::ui::gpu {

class GlesGeraet;

// A texture of the OpenGL ES device: immutable storage of one level, GL_RGBA8 holding the B, G,
// R, A bytes unchanged for Bgra; for Nv12 a GL_R8 luma plane and a GL_RG8 chroma plane of half
// the size. A new texture holds all-zero bytes. Window targets keep weak references to the
// textures of a frame they drew straight into the window.
class GlesTextur : public IGpuTextur, public std::enable_shared_from_this<GlesTextur> {
public:
    GlesTextur(std::shared_ptr<GlesGeraet> geraet, int breite, int hoehe, GpuFormat format);
    ~GlesTextur() override;
    GlesTextur(const GlesTextur&) = delete;
    GlesTextur& operator=(const GlesTextur&) = delete;

    int Breite() const override { return breite_; }
    int Hoehe() const override { return hoehe_; }
    GpuFormat Format() const override { return format_; }
    void Schreibe(int x, int y, int breite, int hoehe, std::span<const std::uint8_t> daten, int zeilenlaenge) override;
    void Dispose() override;

    // The GL texture of a plane (0: Bgra or luma, 1: chroma).
    GLuint Ebene(int ebene) const { return ebene == 0 ? ebene0_ : ebene1_; }
    const GlesGeraet& Geraet() const { return *geraet_; }

private:
    GLuint Neu(int breite, int hoehe, GLenum intern, GLenum format, int bpp);
    void Lade(const Gemeinsam::Ebene& ebene, std::span<const std::uint8_t> daten, int zeilenlaenge);
    void Gib();

    std::shared_ptr<GlesGeraet> geraet_;
    int breite_;
    int hoehe_;
    GpuFormat format_;
    GLuint ebene0_ = 0;
    GLuint ebene1_ = 0;
};

}  // namespace orvane::ui::gpu
