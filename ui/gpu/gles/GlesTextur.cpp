/*
 * Creates the GL storage of a texture, uploads pixels into it and releases it. The constructor
 * makes one plane for Bgra or two for Nv12, Schreibe splits a rectangle into planes for Lade, and
 * Dispose gives the names back through Gib. A window target may still need the old pixels, so the
 * device is told before an upload or a release touches them.
 */
#include "ui/gpu/gles/GlesTextur.h"

#include <vector>

#include "plattform/Fehler.h"
#include "ui/gpu/Gemeinsam.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/gles/GlesBindung.h"
#include "ui/gpu/gles/GlesGeraet.h"

namespace orvane::ui::gpu {

// When a constructor throws, the destructor does not run, so the handler releases what Neu has
// already stored. Nv12 at 640 x 480 gets a 640 x 480 plane and a 320 x 240 one.
GlesTextur::GlesTextur(std::shared_ptr<GlesGeraet> geraet, int breite, int hoehe, GpuFormat format)
    : geraet_(std::move(geraet)), breite_(breite), hoehe_(hoehe), format_(format) {
    try {
        if (format_ == GpuFormat::Bgra) {
            ebene0_ = Neu(breite, hoehe, GL_RGBA8, GL_RGBA, 4);
        } else {
            ebene0_ = Neu(breite, hoehe, GL_R8, GL_RED, 1);
            ebene1_ = Neu(breite / 2, hoehe / 2, GL_RG8, GL_RG, 2);
        }
    } catch (...) {
        Gib();
        throw;
    }
}

GlesTextur::~GlesTextur() { Dispose(); }

// Stores the name in the first member that is still 0, so luma has to be made before chroma.
GLuint GlesTextur::Neu(int breite, int hoehe, GLenum intern, GLenum format, int bpp) {
    auto& gl = geraet_->Funktionen();
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    // Kept at once, so that a failure below releases it.
    (ebene0_ == 0 ? ebene0_ : ebene1_) = name;
    geraet_->BindeTextur(name);
    gl.glTexStorage2D(GL_TEXTURE_2D, 1, intern, breite, hoehe);
    // Storage starts undefined; zeros make a new texture transparent black.
    const std::vector<std::uint8_t> null(static_cast<std::size_t>(breite) * static_cast<std::size_t>(bpp));
    gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // One row of zeros serves the whole plane, which keeps the buffer at breite * bpp bytes.
    for (int zeile = 0; zeile < hoehe; ++zeile) {
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, zeile, breite, 1, format, GL_UNSIGNED_BYTE, null.data());
    }
    geraet_->PruefeFehler("Textur anlegen");
    return name;
}

void GlesTextur::Schreibe(int x, int y, int breite, int hoehe, std::span<const std::uint8_t> daten,
                          int zeilenlaenge) {
    const GlesBindung bindung(*geraet_);
    const auto ebenen = Gemeinsam::Ebenen(*this, x, y, breite, hoehe, daten, zeilenlaenge);
    if (ebenen.empty()) return;
    // Plane 0 spans the whole rectangle in pixels, the chroma plane included.
    geraet_->VorAenderung(*this, {ebenen[0].X, ebenen[0].Y, ebenen[0].Breite, ebenen[0].Hoehe}, false);
    for (const auto& ebene : ebenen) Lade(ebene, daten, zeilenlaenge);
    geraet_->PruefeFehler("Textur schreiben");
}

void GlesTextur::Lade(const Gemeinsam::Ebene& e, std::span<const std::uint8_t> daten, int zeilenlaenge) {
    // Indexed by bytes per pixel; only 1, 2 and 4 have a format.
    static constexpr GLenum Formate[] = {0, GL_RED, GL_RG, 0, GL_RGBA};
    const GLenum format = Formate[e.Bpp];
    auto& gl = geraet_->Funktionen();
    geraet_->BindeTextur(e.Nummer == 0 ? ebene0_ : ebene1_);
    const std::uint8_t* anfang = daten.data() + e.Start;
    // GL counts the row length in pixels: 400 bytes at 4 bytes per pixel become 100, while 401
    // leave a remainder and take the loop below.
    if (zeilenlaenge % e.Bpp == 0) {
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, zeilenlaenge / e.Bpp);
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, e.X, e.Y, e.Breite, e.Hoehe, format, GL_UNSIGNED_BYTE, anfang);
        // The single-row uploads count on 0, where GL takes the upload's width as the row length.
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    // A row distance that is no whole number of pixels cannot be said to GL: row by row.
    for (int k = 0; k < e.Hoehe; ++k) {
        gl.glTexSubImage2D(GL_TEXTURE_2D, 0, e.X, e.Y + k, e.Breite, 1, format, GL_UNSIGNED_BYTE,
                           anfang + std::int64_t{k} * zeilenlaenge);
    }
}

void GlesTextur::Dispose() {
    if (ebene0_ == 0 && ebene1_ == 0) return;
    if (!geraet_->HatKontext()) return;
    const GlesBindung bindung(geraet_->Lader(), geraet_->Kontext());
    // The destructor comes through here too, and an exception leaving it would end the process.
    try {
        geraet_->Aktuell();
    } catch (const GpuException&) {
        return;
    } catch (const plattform::ObjektEntsorgt&) {
        return;
    }
    try {
        geraet_->VorAenderung(*this, {0, 0, breite_, hoehe_}, true);
    } catch (const GpuException&) {
        // The texture goes all the same.
    }
    Gib();
}

void GlesTextur::Gib() {
    geraet_->LoescheTextur(ebene0_);
    geraet_->LoescheTextur(ebene1_);
}

}  // namespace orvane::ui::gpu
