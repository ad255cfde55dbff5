// Presenting a 1920 × 1080 frame surface into an X11 window, with one 64 × 32 rectangle changed
// and with all of it changed: through the presentation link on Vulkan (lavapipe) and OpenGL ES
// (llvmpipe), and the blit path (XPutImage of the changed rectangles); beside each, SDL2's streaming
// texture uploading the same rectangle and presenting the whole frame (its opengles2 renderer for
// the GPU rows, its software renderer for the blit). Runs on the X server that DISPLAY names,
// normally an Xvfb.

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "ui/hosts/GpuAnschluss.h"

namespace {

using namespace orvane::ui;

constexpr int Breite = 1920;
constexpr int Hoehe = 1080;

enum class Aenderung { Rechteck, Ganz };

Display* Anzeige() {
    static Display* anzeige = [] {
        // Software drivers only, whatever hardware the machine has, so rows compare like with like.
        ::setenv("VK_LOADER_DRIVERS_SELECT", "*lvp*", 0);
        ::setenv("EGL_PLATFORM", "x11", 0);
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        return ::XOpenDisplay(nullptr);
    }();
    return anzeige;
}

struct Fenster {
    Display* X;
    Window W;
    explicit Fenster(Display* x) : X(x) {
        W = ::XCreateSimpleWindow(X, DefaultRootWindow(X), 0, 0, Breite, Hoehe, 0, 0, 0);
        ::XMapWindow(X, W);
        ::XSync(X, False);
    }
    ~Fenster() {
        ::XDestroyWindow(X, W);
        ::XSync(X, False);
    }
};

// Changes the rectangle's pixels, so each frame uploads new content.
PixelRechteck Aendere(PixelFlaeche& flaeche, Aenderung art, std::uint32_t runde) {
    const PixelRechteck r = art == Aenderung::Ganz ? flaeche.Gesamt() : PixelRechteck{928, 524, 64, 32};
    for (int y = r.Y; y < r.Y + r.Hoehe; ++y) {
        auto* zeile = flaeche.Pixel.data() + static_cast<std::size_t>(y) * Breite;
        for (int x = r.X; x < r.X + r.Breite; ++x) zeile[x] = 0xFF000000u | (runde * 0x010203u + static_cast<std::uint32_t>(x));
    }
    return r;
}

void Gpu(benchmark::State& state, const char* wahl, Aenderung art) {
    Display* x = Anzeige();
    if (x == nullptr) {
        state.SkipWithError("Kein X-Server: DISPLAY setzen (Xvfb).");
        return;
    }
    Fenster fenster(x);
    GpuAnschluss anschluss(GpuWahl::AusUmgebung(wahl), nullptr, &GpuZusammensetzer::Oeffne);
    auto flaeche = std::make_shared<PixelFlaeche>(Breite, Hoehe);
    const auto holen = [&] { return orvane::ui::gpu::GpuFenster{reinterpret_cast<std::intptr_t>(x),
                                                                static_cast<std::intptr_t>(fenster.W),
                                                                orvane::ui::gpu::GpuFensterArt::X11}; };
    if (!anschluss.Zeige(holen, nullptr, 0, flaeche)) {
        state.SkipWithError("Kein GPU-Weg für dieses Backend.");
        return;
    }
    std::uint32_t runde = 0;
    for (auto _ : state) {
        const auto r = Aendere(*flaeche, art, ++runde);
        if (!anschluss.Zeige(holen, &r, 1, flaeche)) {
            state.SkipWithError("Zeigen fehlgeschlagen.");
            break;
        }
    }
    anschluss.Dispose();
}

void Blit(benchmark::State& state, Aenderung art) {
    Display* x = Anzeige();
    if (x == nullptr) {
        state.SkipWithError("Kein X-Server: DISPLAY setzen (Xvfb).");
        return;
    }
    Fenster fenster(x);
    auto flaeche = std::make_shared<PixelFlaeche>(Breite, Hoehe);
    const int schirm = DefaultScreen(x);
    // The surface's 0xAARRGGBB words are a 32-bit ZPixmap as they stand.
    XImage* bild = ::XCreateImage(x, DefaultVisual(x, schirm), static_cast<unsigned>(DefaultDepth(x, schirm)), ZPixmap, 0,
                                  reinterpret_cast<char*>(flaeche->Pixel.data()), Breite, Hoehe, 32, Breite * 4);
    GC gc = ::XCreateGC(x, fenster.W, 0, nullptr);
    std::uint32_t runde = 0;
    for (auto _ : state) {
        const auto r = Aendere(*flaeche, art, ++runde);
        ::XPutImage(x, fenster.W, gc, bild, r.X, r.Y, r.X, r.Y, static_cast<unsigned>(r.Breite),
                    static_cast<unsigned>(r.Hoehe));
        ::XSync(x, False);
    }
    ::XFreeGC(x, gc);
    bild->data = nullptr;  // the surface owns the pixels
    XDestroyImage(bild);
}

// The reference: one streaming texture, the changed rectangle uploaded, the whole texture drawn
// and presented, without vsync.
void Sdl(benchmark::State& state, const char* renderer, Aenderung art) {
    if (Anzeige() == nullptr) {
        state.SkipWithError("Kein X-Server: DISPLAY setzen (Xvfb).");
        return;
    }
    ::SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
    ::SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (::SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(::SDL_GetError());
        return;
    }
    SDL_Window* fenster = ::SDL_CreateWindow("GpuBench", 0, 0, Breite, Hoehe, SDL_WINDOW_SHOWN);
    SDL_Renderer* zeichner = fenster != nullptr ? ::SDL_CreateRenderer(fenster, -1, 0) : nullptr;
    SDL_Texture* textur = zeichner != nullptr ? ::SDL_CreateTexture(zeichner, SDL_PIXELFORMAT_ARGB8888,
                                                                    SDL_TEXTUREACCESS_STREAMING, Breite, Hoehe)
                                              : nullptr;
    if (textur == nullptr) {
        state.SkipWithError(::SDL_GetError());
    } else {
        PixelFlaeche flaeche(Breite, Hoehe);
        std::uint32_t runde = 0;
        for (auto _ : state) {
            const auto r = Aendere(flaeche, art, ++runde);
            const SDL_Rect ziel{r.X, r.Y, r.Breite, r.Hoehe};
            ::SDL_UpdateTexture(textur, &ziel, flaeche.Pixel.data() + static_cast<std::size_t>(r.Y) * Breite + r.X,
                                Breite * 4);
            ::SDL_RenderCopy(zeichner, textur, nullptr, nullptr);
            ::SDL_RenderPresent(zeichner);
        }
    }
    if (textur != nullptr) ::SDL_DestroyTexture(textur);
    if (zeichner != nullptr) ::SDL_DestroyRenderer(zeichner);
    if (fenster != nullptr) ::SDL_DestroyWindow(fenster);
    ::SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK_CAPTURE(Gpu, Vulkan / Rechteck, "vulkan", Aenderung::Rechteck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Gpu, Vulkan / Ganz, "vulkan", Aenderung::Ganz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Gpu, OpenGLES / Rechteck, "opengles", Aenderung::Rechteck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Gpu, OpenGLES / Ganz, "opengles", Aenderung::Ganz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Blit, Rechteck, Aenderung::Rechteck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Blit, Ganz, Aenderung::Ganz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sdl, OpenGLES2 / Rechteck, "opengles2", Aenderung::Rechteck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sdl, OpenGLES2 / Ganz, "opengles2", Aenderung::Ganz)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sdl, Software / Rechteck, "software", Aenderung::Rechteck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sdl, Software / Ganz, "software", Aenderung::Ganz)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
