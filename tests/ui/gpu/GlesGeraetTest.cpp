// The OpenGL ES backend on llvmpipe: loading, the program's sources, uploads, drawing, the
// window check and the error texts. Upload calls are watched by replacing entries of the device's
// table with ones that record and pass on.
#include <gtest/gtest.h>

#include "FremdeTextur.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>

#include "FensterbildPruefung.h"
#include "GlesUmgebung.h"
#include "TransparenterAnfang.h"
#include "plattform/Fehler.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"
#include "ui/gpu/Gpu.h"
#include "ui/gpu/GpuException.h"
#include "ui/gpu/gles/Gl.h"
#include "ui/gpu/gles/GlFunktionen.h"
#include "ui/gpu/gles/GlLader.h"
#include "ui/gpu/gles/GlesTextur.h"

namespace orvane::ui::gpu::test {
namespace {

// One recorded upload. Zeilenlaenge is the GL_UNPACK_ROW_LENGTH in force at the call, counted in
// pixels, where 0 means rows without gaps. The defaulted comparison lets whole lists of uploads be
// checked at once.
struct Hochladen {
    int X, Y, Breite, Hoehe, Zeilenlaenge;
    bool operator==(const Hochladen&) const = default;
};

// GL entry points are plain function pointers with no room for a context argument, so the
// replacements keep their state in statics. A test must store the real pointer here before it puts
// the replacement into the table, and must reset a counter or list before reading it, since the
// values outlive a test.
struct Mitschnitt {
    static inline PFNGLTEXSUBIMAGE2DPROC Echt = nullptr;
    static inline PFNGLPIXELSTOREIPROC EchtesSpeichern = nullptr;
    static inline int Zeilenlaenge = 0;
    static inline std::vector<Hochladen> Aufrufe;
    static inline PFNGLBLITFRAMEBUFFERPROC EchterBlit = nullptr;
    static inline int Blits = 0;
    static inline PFNGLACTIVETEXTUREPROC EchteEinheit = nullptr;
    static inline int Einheiten = 0;
};

// Stores the rectangle together with the row length last seen by Speichere; the two replacements
// only make sense when installed together.
void GL_APIENTRY Lade(GLenum ziel, GLint stufe, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum art,
                      const void* daten) {
    Mitschnitt::Aufrufe.push_back({x, y, w, h, Mitschnitt::Zeilenlaenge});
    Mitschnitt::Echt(ziel, stufe, x, y, w, h, format, art, daten);
}

// Notes only the row length; other pixel store settings pass through unrecorded. The test also
// reads the noted value after an upload to see that it was set back.
void GL_APIENTRY Speichere(GLenum name, GLint wert) {
    if (name == GL_UNPACK_ROW_LENGTH) Mitschnitt::Zeilenlaenge = wert;
    Mitschnitt::EchtesSpeichern(name, wert);
}

// Counts framebuffer blits, which PruefeFensterbild takes as copies of the drawing image into the
// window.
void GL_APIENTRY Blit(GLint x0, GLint y0, GLint x1, GLint y1, GLint u0, GLint v0, GLint u1, GLint v1, GLbitfield maske,
                      GLenum filter) {
    ++Mitschnitt::Blits;
    Mitschnitt::EchterBlit(x0, y0, x1, y1, u0, v0, u1, v1, maske, filter);
}

void GL_APIENTRY Einheit(GLenum einheit) {
    ++Mitschnitt::Einheiten;
    Mitschnitt::EchteEinheit(einheit);
}

// Runs f and returns the text of what it throws. The fixed text for a normal return matches no
// expected message, so a missing error fails the comparison readably.
template <typename F>
std::string Meldung(F&& f) {
    try {
        f();
    } catch (const std::exception& fehler) {
        return fehler.what();
    }
    return "(kein Fehler)";
}

GpuRechteck Ganz(int breite, int hoehe) { return {0, 0, static_cast<float>(breite), static_cast<float>(hoehe)}; }

// The window's RGB bytes that a BGRA pattern shows as.
std::string Fensterpixel(const std::vector<std::uint8_t>& muster) {
    // Keeps the first three bytes of each pixel in their stored order and drops the alpha: 10, 20,
    // 200, 255 becomes 10, 20, 200.
    std::string pixel;
    for (std::size_t i = 0; i < muster.size(); i += 4) pixel.append({char(muster[i]), char(muster[i + 1]), char(muster[i + 2])});
    return pixel;
}

// Another library's context on the same thread and display, with a pixel buffer and a texture of
// its own. Like many such libraries it remembers that it made its context current and then calls
// GL without making it current again.
struct FremderKontext {
    GlLader& L = Gl::Lader();
    EGLDisplay Anzeige = EGL_NO_DISPLAY;
    EGLContext Kontext = EGL_NO_CONTEXT;
    EGLSurface Puffer = EGL_NO_SURFACE;
    GlFunktionen F;
    GLuint Textur = 0;

    // Leaves its context current on the thread, which is the state the test needs. A failing EGL
    // step returns early with Textur still 0, and Bereit reports that.
    FremderKontext() {
        Anzeige = L.eglGetDisplay(EGL_DEFAULT_DISPLAY);
        const EGLint werte[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_NONE};
        EGLConfig konfig = nullptr;
        EGLint anzahl = 0;
        if (L.eglChooseConfig(Anzeige, werte, &konfig, 1, &anzahl) != EGL_TRUE || anzahl == 0) return;
        const EGLint kontextWerte[] = {EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE};
        Kontext = L.eglCreateContext(Anzeige, konfig, EGL_NO_CONTEXT, kontextWerte);
        const EGLint pufferWerte[] = {EGL_WIDTH, 4, EGL_HEIGHT, 4, EGL_NONE};
        Puffer = L.eglCreatePbufferSurface(Anzeige, konfig, pufferWerte);
        // Has to come before the GL calls below, since those act on whichever context is current.
        if (L.eglMakeCurrent(Anzeige, Puffer, Puffer, Kontext) != EGL_TRUE) return;
        F = GlFunktionen::Baue(L);
        // A name far past ours: in our context it would name no texture.
        GLuint namen[64] = {};
        F.glGenTextures(64, namen);
        Textur = namen[63];
        F.glDeleteTextures(63, namen);
        F.glBindTexture(GL_TEXTURE_2D, Textur);
        F.glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, 4, 4);
        // State of its own that ours must not depend on.
        F.glPixelStorei(GL_UNPACK_ROW_LENGTH, 3);
        F.glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        // Scissor and blend belong to the context that is current, so a device call made without
        // switching contexts would run under these settings.
        F.glEnable(GL_SCISSOR_TEST);
        F.glEnable(GL_BLEND);
    }
    // Releases the context before destroying it, because EGL keeps a current context or surface
    // alive until it is no longer current. The checks cover a constructor that stopped halfway.
    ~FremderKontext() {
        L.eglMakeCurrent(Anzeige, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (Puffer != EGL_NO_SURFACE) L.eglDestroySurface(Anzeige, Puffer);
        if (Kontext != EGL_NO_CONTEXT) L.eglDestroyContext(Anzeige, Kontext);
    }
    bool Bereit() const { return Textur != 0; }
    // Compares the surfaces as well as the context: handing back the right context on a different
    // surface would still send this library's drawing elsewhere.
    bool Aktuell() const {
        return L.eglGetCurrentContext() == Kontext && L.eglGetCurrentSurface(EGL_DRAW) == Puffer &&
               L.eglGetCurrentSurface(EGL_READ) == Puffer;
    }
    // An upload into its texture, taking its context for granted and leaving any GL error where
    // it arose.
    void Lade() {
        // 24 bytes are exactly enough. Row length 3 makes 12 bytes a row, alignment 8 rounds that
        // up to 16, and the second row of two pixels reads bytes 16 to 23.
        const std::vector<std::uint8_t> pixel(3 * 2 * 4, 77);
        F.glBindTexture(GL_TEXTURE_2D, Textur);
        // In a context where this name has no storage the call raises GL_INVALID_OPERATION, which
        // stays pending until someone calls glGetError.
        F.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    }
};

TEST(GlLader, OhneBrauchbareBibliothekKeinGeraet) {
    struct Fall {
        const char* Egl;
        const char* Gles;
    };
    // Missing EGL, missing OpenGL ES, a shared object without the EGL entry points.
    for (const auto& fall : {Fall{"libnicht-da-orvane.so.1", "libGLESv2.so.2"},
                             Fall{"libEGL.so.1", "libnicht-da-orvane.so.2"}, Fall{"libz.so.1", "libGLESv2.so.2"}}) {
        SCOPED_TRACE(fall.Egl + std::string(" ") + fall.Gles);
        // Each case has a loader of its own with the given library names, so the shared one from
        // Gl::Lader stays as it is.
        GlLader lader({fall.Egl}, {fall.Gles});
        EXPECT_FALSE(lader.Lade());
        // The device passes the failed loading on as null, not as an exception.
        EXPECT_EQ(GlesGeraet::Oeffne(std::nullopt, lader), nullptr);
    }
}

TEST(GlesQuellen, SindGueltigesGlslEs300) {
    const auto programm = plattform::Prozess::FindeProgramm("glslangValidator");
    if (!programm) GTEST_SKIP() << "glslangValidator fehlt (glslang-tools)";
    attrappen::TempOrdner ordner;
    // The file extension matters: glslangValidator derives the shader stage from .vert or .frag.
    for (const auto& [name, quelle] : {std::pair{"ecken.vert", GlesGeraet::EckenQuelle()},
                                       std::pair{"farbe.frag", GlesGeraet::FarbQuelle()},
                                       std::pair{"kopie.frag", GlesGeraet::KopierQuelle()}}) {
        SCOPED_TRACE(name);
        const auto datei = ordner.Schreibe(name, quelle);
        const auto ergebnis = plattform::Prozess::Laufe({.Programm = programm->string(), .Argumente = {datei.string()}});
        EXPECT_EQ(ergebnis.Code, 0) << ergebnis.Ausgabe << ergebnis.Fehler;
    }
}

TEST_F(GlesTest, OeffnetUeberGpuUndNenntSeineGrenzen) {
    // The upper bound is what FehlerNennenIhrenGrund counts on when it asks for a side of 16385
    // and expects a refusal.
    EXPECT_GE(geraet_->GroessteSeite(), 1);
    EXPECT_LE(geraet_->GroessteSeite(), 16384);
    auto ueber = Gpu::Oeffne(GpuSchnittstelle::OpenGLES, false, Fenster(fenster_));
    ASSERT_NE(ueber, nullptr);
    // The cast shows that the general entry point really delivered this backend's device.
    EXPECT_NE(dynamic_cast<GlesGeraet*>(ueber.get()), nullptr);
    ueber->Dispose();
}

TEST_F(GlesTest, SchreibtGanzeZeilenInEinemAufrufSonstZeilenweise) {
    constexpr int B = 5;
    constexpr int H = 3;
    struct Fall {
        int Zeilenlaenge;
        std::vector<Hochladen> Erwartet;
    };
    // GL takes the row length in whole pixels. 22 bytes for five Bgra pixels is no multiple of 4,
    // so each row needs its own call with row length 0; 24 bytes are six pixels, so one call with
    // row length 6 does it.
    const std::vector<Fall> faelle{
        {4 * B + 2, {{0, 0, B, 1, 0}, {0, 1, B, 1, 0}, {0, 2, B, 1, 0}}},
        {4 * B + 4, {{0, 0, B, H, B + 1}}},
    };
    auto& f = geraet_->Funktionen();
    // The real functions are saved first; saved after the replacement, they would be the recorders
    // themselves and call each other without end.
    Mitschnitt::Echt = f.glTexSubImage2D;
    Mitschnitt::EchtesSpeichern = f.glPixelStorei;
    f.glTexSubImage2D = Lade;
    f.glPixelStorei = Speichere;
    auto ziel = Ziel(B, H);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.Zeilenlaenge);
        auto textur = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
        const auto muster = Muster(B, H);
        std::vector<std::uint8_t> daten(static_cast<std::size_t>(fall.Zeilenlaenge * H));
        for (int y = 0; y < H; ++y) {
            // Leaves zeros in the gap after each row. Bytes taken from the gap would shift the
            // pattern and show up when the image is read.
            std::copy_n(muster.begin() + y * B * 4, B * 4, daten.begin() + y * fall.Zeilenlaenge);
        }
        // Cleared after NeueTextur, so that uploads made while creating the texture would not
        // count.
        Mitschnitt::Aufrufe.clear();
        textur->Schreibe(0, 0, B, H, daten, fall.Zeilenlaenge);
        EXPECT_EQ(Mitschnitt::Aufrufe, fall.Erwartet);
        // A row length left behind would make the next upload with tight rows read from the wrong
        // places.
        EXPECT_EQ(Mitschnitt::Zeilenlaenge, 0);
        ziel->Beginne({0, 0, 0, 0});
        ziel->Zeichne(*textur, Ganz(B, H), Ganz(B, H), 1);
        EXPECT_EQ(ziel->Lies(), muster);
        textur->Dispose();
    }
}

TEST_F(GlesTest, ZeichnetBgraUndNv12) {
    auto ziel = Ziel(2, 2);
    // Y 235 with neutral chroma is white; Bgra keeps its byte order.
    auto nv12 = geraet_->NeueTextur(2, 2, GpuFormat::Nv12);
    // Four luma bytes, then one chroma pair shared by all four pixels: 2 * 2 + 2 = 6 bytes.
    const std::vector<std::uint8_t> weiss{235, 235, 235, 235, 128, 128};
    nv12->Schreibe(0, 0, 2, 2, weiss, 2);
    ziel->Beginne({0, 0, 0, 1});
    ziel->Zeichne(*nv12, Ganz(2, 2), Ganz(2, 2), 1);
    EXPECT_EQ(ziel->Lies(), std::vector<std::uint8_t>(16, 255));
    auto bgra = geraet_->NeueTextur(1, 1, GpuFormat::Bgra);
    const std::vector<std::uint8_t> pixel{10, 20, 200, 255};
    bgra->Schreibe(0, 0, 1, 1, pixel, 4);
    ziel->Beginne({0, 0, 0, 0});
    ziel->Zeichne(*bgra, Ganz(1, 1), {1, 0, 1, 1}, 1);
    const auto bild = ziel->Lies();
    // The pixel was drawn at x 1, so it occupies bytes 4 to 7; bytes 0 to 3 must still hold the
    // transparent start.
    EXPECT_EQ(std::vector<std::uint8_t>(bild.begin() + 4, bild.begin() + 8), pixel);
    EXPECT_EQ(std::vector<std::uint8_t>(bild.begin(), bild.begin() + 4), std::vector<std::uint8_t>(4, 0));
    nv12->Dispose();
    bgra->Dispose();
}

// Frame after frame from one texture the active unit stays as it is (switching it makes llvmpipe
// ask the X server for the window's size before the next draw), and the bindings the device
// skips follow uploads into other textures and deletions.
TEST_F(GlesTest, BindetTexturenNurWennSichEtwasAendert) {
    constexpr int B = 3;
    constexpr int H = 2;
    auto& f = geraet_->Funktionen();
    Mitschnitt::EchteEinheit = f.glActiveTexture;
    f.glActiveTexture = Einheit;
    auto ziel = Ziel(B, H);
    const auto muster = Muster(B, H);
    std::vector<std::uint8_t> anders(muster.size());
    // The XOR changes every byte, so no pixel of the second pattern can be mistaken for one of the
    // first. The next line makes the alpha 255 again, since only opaque pixels are sure to come
    // back unchanged from blending.
    std::transform(muster.begin(), muster.end(), anders.begin(), [](std::uint8_t b) { return std::uint8_t(b ^ 0x5A); });
    for (std::size_t i = 3; i < anders.size(); i += 4) anders[i] = 255;
    const auto zeichne = [&](IGpuTextur& textur) {
        ziel->Beginne({0, 0, 0, 0});
        ziel->Zeichne(textur, Ganz(B, H), Ganz(B, H), 1);
        ziel->Zeige();
        return ziel->Lies();
    };

    auto erste = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
    erste->Schreibe(0, 0, B, H, muster, B * 4);
    EXPECT_EQ(zeichne(*erste), muster);
    // Counting starts after the first frame, because setting up and drawing for the first time may
    // switch the unit.
    Mitschnitt::Einheiten = 0;
    for (int bild = 0; bild < 3; ++bild) {
        // Writes pixel (1, 0) with the bytes it already has, four bytes into the pattern. The
        // picture stays the same while each frame still goes through an upload and a draw.
        erste->Schreibe(1, 0, 1, 1, std::span(muster).subspan(4), B * 4);
        EXPECT_EQ(zeichne(*erste), muster);
    }
    EXPECT_EQ(Mitschnitt::Einheiten, 0);

    // An upload into another texture binds it on the active unit; the next draw binds ours again.
    auto zweite = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
    zweite->Schreibe(0, 0, B, H, anders, B * 4);
    // If the device still took erste for bound after the upload into zweite, the second pattern
    // would appear here.
    EXPECT_EQ(zeichne(*erste), muster);
    EXPECT_EQ(zeichne(*zweite), anders);
    // Drivers may give the name of the texture just drawn and deleted to the next one, which is
    // then bound afresh.
    zweite->Dispose();
    auto dritte = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
    dritte->Schreibe(0, 0, B, H, muster, B * 4);
    EXPECT_EQ(zeichne(*dritte), muster);
    erste->Dispose();
    dritte->Dispose();
}

TEST_F(GlesTest, NeueTexturIstTransparentSchwarz) {
    auto ziel = Ziel(4, 4);
    ziel->Beginne({0.2f, 0.4f, 0.6f, 1});
    const auto vorher = ziel->Lies();
    auto textur = geraet_->NeueTextur(3, 2, GpuFormat::Bgra);
    // Drawn at full opacity over the whole target, so anything but transparent black in the fresh
    // texture would change the image.
    ziel->Zeichne(*textur, Ganz(3, 2), Ganz(4, 4), 1);
    EXPECT_EQ(ziel->Lies(), vorher);
    // The same size again keeps the drawing image and its content.
    ziel->Groesse(4, 4);
    EXPECT_EQ(ziel->Lies(), vorher);
    textur->Dispose();
}

TEST_F(GlesTest, TransparenterAnfangGiltBisZumErstenDeckendenZeichnen) {
    auto ziel = Ziel(2, 1);
    PruefeTransparentenAnfang(*geraet_, *ziel);
}

TEST_F(GlesTest, DeckenderRahmenGehtOhneBlitInsFenster) {
    // The hook goes in before the shared check draws, whose expected total is no blit after its
    // first frame, one after the second and two after the third.
    auto& f = geraet_->Funktionen();
    Mitschnitt::EchterBlit = f.glBlitFramebuffer;
    Mitschnitt::Blits = 0;
    f.glBlitFramebuffer = Blit;
    auto ziel = Ziel(6, 4);
    PruefeFensterbild(*geraet_, *ziel, *xvfb_, fenster_, [] { return Mitschnitt::Blits; });
}

// The context stays on a window's surface after presenting; a disposed target hands it back.
TEST_F(GlesTest, ZeigtNachDemEntsorgenEinesAnderenZiels) {
    auto erstes = Ziel(2, 2);
    auto textur = geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
    const auto muster = Muster(2, 2);
    textur->Schreibe(0, 0, 2, 2, muster, 8);
    erstes->Beginne({0, 0, 0, 1});
    erstes->Zeige();
    // EGL allows one window surface per window and frees a destroyed one only once no thread has
    // it current. The context must therefore leave this surface here, or the next target for the
    // window could not be made.
    erstes->Dispose();
    auto zweites = Ziel(2, 2);
    zweites->Beginne({0, 0, 0, 0});
    zweites->Zeichne(*textur, Ganz(2, 2), Ganz(2, 2), 1);
    zweites->Zeige();
    EXPECT_EQ(zweites->Lies(), muster);
    const auto erwartet = Fensterpixel(muster);
    EXPECT_EQ(xvfb_->Pixel(fenster_, 2, 2, erwartet), erwartet);
    textur->Dispose();
}

TEST_F(GlesTest, ZeigtDasBildAufrechtImFenster) {
    constexpr int B = 6;
    constexpr int H = 4;
    auto ziel = Ziel(B, H);
    auto textur = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
    const auto muster = Muster(B, H);
    textur->Schreibe(0, 0, B, H, muster, B * 4);
    ziel->Beginne({0, 0, 0, 1});
    ziel->Zeichne(*textur, Ganz(B, H), Ganz(B, H), 1);
    ziel->Zeige();
    const auto erwartet = Fensterpixel(muster);
    // GL counts window rows from the bottom, so without a flip row 3 of the pattern would appear
    // at the top. The opaque start sends this frame through the drawing image and a copy into the
    // window.
    EXPECT_EQ(xvfb_->Pixel(fenster_, B, H, erwartet), erwartet);
    textur->Dispose();
}

// Frames in turns with another library's context on the thread: each operation hands the thread
// back to it, so its calls never land in our context (where they would leave a GL error that our
// next upload reports).
TEST_F(GlesTest, GibtDenFadenEinemFremdenKontextZurueck) {
    // Made after the fixture's device and current from here on, so every device call below starts
    // with a foreign context on the thread.
    FremderKontext fremd;
    ASSERT_TRUE(fremd.Bereit());
    constexpr int B = 4;
    constexpr int H = 2;
    auto ziel = Ziel(B, H);
    EXPECT_TRUE(fremd.Aktuell());
    auto textur = geraet_->NeueTextur(B, H, GpuFormat::Bgra);
    EXPECT_TRUE(fremd.Aktuell());
    auto muster = Muster(B, H);
    for (int runde = 0; runde < 3; ++runde) {
        SCOPED_TRACE(runde);
        // The first byte becomes 0, 40 and 80 in turn, so the final comparison can only match the
        // picture of the last round.
        muster[0] = static_cast<std::uint8_t>(40 * runde);
        ASSERT_NO_THROW(textur->Schreibe(0, 0, B, H, muster, B * 4));
        // Runs after each device operation, so a context left current by any one of them is met by
        // a foreign upload straight away.
        fremd.Lade();
        ziel->Beginne({0, 0, 0, 0});
        ASSERT_NO_THROW(ziel->Zeichne(*textur, Ganz(B, H), Ganz(B, H), 1));
        fremd.Lade();
        ASSERT_NO_THROW(ziel->Zeige());
        fremd.Lade();
        EXPECT_TRUE(fremd.Aktuell());
    }
    // GL keeps an error until it is read, so this one query covers the uploads of all three
    // rounds. It has to run while the foreign context is current, because errors are kept per
    // context.
    EXPECT_EQ(fremd.F.glGetError(), GL_NO_ERROR);
    EXPECT_EQ(ziel->Lies(), muster);
    const auto erwartet = Fensterpixel(muster);
    EXPECT_EQ(xvfb_->Pixel(fenster_, B, H, erwartet), erwartet);
    textur->Dispose();
    ziel->Dispose();
    geraet_->Dispose();
    // Disposing must hand the thread back as well; the upload that follows shows that the other
    // library can go on once the device is gone.
    EXPECT_TRUE(fremd.Aktuell());
    fremd.Lade();
    EXPECT_EQ(fremd.F.glGetError(), GL_NO_ERROR);
}

TEST_F(GlesTest, FehlerNennenIhrenGrund) {
    // Opened for no particular window, so the device refuses to make a target for one and tells
    // the caller how to open it instead.
    auto ohneFenster = GlesGeraet::Oeffne(std::nullopt);
    ASSERT_NE(ohneFenster, nullptr);
    EXPECT_EQ(Meldung([&] { ohneFenster->NeuesFensterziel(Fenster(fenster_), 8, 8); }),
              "OpenGL ES: das Gerät ist nicht für die Anzeige dieses Fensters geöffnet (Gpu.Oeffne(\u2026, fuer: "
              "fenster)).");
    ohneFenster->Dispose();
    // Both the window and the size are wrong here; the message shows that the window is checked
    // first.
    EXPECT_EQ(Meldung([&] { geraet_->NeuesFensterziel({xvfb_->Anzeige(), 0, GpuFensterArt::X11}, 0, 0); }),
              "OpenGL ES braucht ein Fenster.");
    auto ziel = Ziel(4, 4);
    auto textur = geraet_->NeueTextur(2, 2, GpuFormat::Bgra);
    // A GL error left behind by someone else is reported by the next check.
    geraet_->Funktionen().glBindVertexArray(0x7FFF);
    EXPECT_EQ(Meldung([&] { ziel->Zeichne(*textur, Ganz(2, 2), Ganz(4, 4), 1); }), "Zeichnen: GL-Fehler 0x502.");
    FremdeTextur fremd;
    try {
        // Empty rectangles and an opacity of 0 would draw nothing anyway, so the error shows that
        // the texture's kind is checked before that.
        ziel->Zeichne(fremd, {}, {}, 0);
        ADD_FAILURE() << "kein Fehler";
    } catch (const plattform::ArgumentFehler& fehler) {
        EXPECT_EQ(fehler.Parameter(), "textur");
        EXPECT_STREQ(fehler.what(), "Die Textur gehört nicht zu einem OpenGL-ES-Gerät.");
    }
    EXPECT_THROW(geraet_->NeueTextur(16385, 1, GpuFormat::Bgra), plattform::BereichsFehler);
    textur->Dispose();
    ziel->Dispose();
    geraet_->Dispose();
    // Size and format are valid, so only the disposed device can be the reason for the error.
    EXPECT_THROW(geraet_->NeueTextur(1, 1, GpuFormat::Bgra), plattform::ObjektEntsorgt);
    EXPECT_THROW(ziel->Beginne({}), plattform::ObjektEntsorgt);
}

}  // namespace
}  // namespace orvane::ui::gpu::test

namespace orvane::ui::gpu::test {
namespace {

// Driver answers replaced in a loader of its own: a config request that finds nothing the first
// time, a refused pixel buffer, an extension list without surfaceless contexts.
struct Treiber {
    // Echt is the shared, untouched loader that the fakes pass calls on to. The switches are
    // static because EGL entry points carry no context argument, so each case must set all of
    // them.
    static inline GlLader* Echt = nullptr;
    static inline int KonfigVerweigert = 0;
    static inline bool OhnePuffer = false;
    static inline bool OhneSurfaceless = false;
    static inline std::string Erweiterungen;

    // Answers EGL_TRUE with a count of 0, which is how EGL says that no configuration matches; it
    // is not a failed call. The counter drops with each refusal, so a value of 1 refuses the first
    // request and lets the second through.
    static EGLBoolean EGLAPIENTRY Konfig(EGLDisplay d, const EGLint* werte, EGLConfig* k, EGLint n, EGLint* anzahl) {
        if (KonfigVerweigert > 0) {
            --KonfigVerweigert;
            *anzahl = 0;
            return EGL_TRUE;
        }
        return Echt->eglChooseConfig(d, werte, k, n, anzahl);
    }
    static EGLSurface EGLAPIENTRY Puffer(EGLDisplay d, EGLConfig k, const EGLint* werte) {
        return OhnePuffer ? EGL_NO_SURFACE : Echt->eglCreatePbufferSurface(d, k, werte);
    }
    // Changes only the extension list, and only when asked to; other queries and a null answer
    // pass through.
    static const char* EGLAPIENTRY Frage(EGLDisplay d, EGLint name) {
        const char* text = Echt->eglQueryString(d, name);
        if (name != EGL_EXTENSIONS || !OhneSurfaceless || text == nullptr) return text;
        // The driver's text must not be changed, and the caller receives a pointer that has to
        // stay valid after the return, so the shortened list lives in a static string.
        Erweiterungen = text;
        const std::string weg = "EGL_KHR_surfaceless_context";
        if (const auto stelle = Erweiterungen.find(weg); stelle != std::string::npos) Erweiterungen.erase(stelle, weg.size());
        return Erweiterungen.c_str();
    }
};

TEST(GlesTreiber, ZweiteKonfigurationUndGeraetOhnePixelpuffer) {
    Xvfb* xvfb = GlesBereit();
    ASSERT_NE(xvfb, nullptr);
    auto& echt = Gl::Lader();
    ASSERT_TRUE(echt.Lade());
    Treiber::Echt = &echt;
    struct Fall {
        int KonfigVerweigert;
        bool OhnePuffer;
        bool OhneSurfaceless;
        bool Geraet;
    };
    // One refused configuration leaves a second attempt that succeeds; two refusals leave no
    // device. Without a pixel buffer the device still opens as long as the context can be made
    // current without a surface; with that extension gone too, there is nothing to make it current
    // on.
    for (const auto& fall : {Fall{1, false, false, true}, Fall{2, false, false, false}, Fall{0, true, false, true},
                             Fall{0, true, true, false}}) {
        SCOPED_TRACE(testing::Message() << fall.KonfigVerweigert << fall.OhnePuffer << fall.OhneSurfaceless);
        Treiber::KonfigVerweigert = fall.KonfigVerweigert;
        Treiber::OhnePuffer = fall.OhnePuffer;
        Treiber::OhneSurfaceless = fall.OhneSurfaceless;
        GlLader lader({"libEGL.so.1"}, {"libGLESv2.so.2"});
        ASSERT_TRUE(lader.Lade());
        // The fakes go in after Lade has filled the table, otherwise loading would overwrite them.
        // The loader is new for each case, so no entry carries over.
        lader.eglChooseConfig = Treiber::Konfig;
        lader.eglCreatePbufferSurface = Treiber::Puffer;
        lader.eglQueryString = Treiber::Frage;
        auto geraet = GlesGeraet::Oeffne(std::nullopt, lader);
        ASSERT_EQ(geraet != nullptr, fall.Geraet);
        if (!geraet) continue;
        // The device must also know that it runs without a pixel buffer, not merely have opened.
        EXPECT_EQ(geraet->OhnePuffer(), fall.OhnePuffer);
        // Drawing works either way.
        auto textur = geraet->NeueTextur(2, 2, GpuFormat::Bgra);
        const std::vector<std::uint8_t> pixel(16, 200);
        // The upload needs a current context, so it also proves that the device can make its
        // context current without a pixel buffer.
        EXPECT_NO_THROW(textur->Schreibe(0, 0, 2, 2, pixel, 8));
        textur->Dispose();
        geraet->Dispose();
    }
}

}  // namespace
}  // namespace orvane::ui::gpu::test
