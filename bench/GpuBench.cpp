// Presenting a 1920 × 1080 frame surface into an X11 window, with one 64 × 32 rectangle changed
// and with all of it changed: through the presentation link on Vulkan (lavapipe) and OpenGL ES
// (llvmpipe), and the blit path (XPutImage of the changed rectangles); beside each, SDL2's streaming
// texture uploading the same rectangle and presenting the whole frame (its opengles2 renderer for
// the GPU rows, its software renderer for the blit), and the GPU rows in turns with SDL2 frame by
// frame (GpuWechsel). Runs on the X server that DISPLAY names, normally an Xvfb;
// `--benchmark_enable_random_interleaving` spreads a loaded machine's swings over all rows.
// `Hochladen` compares the uploads of frames with overlapping changed rectangles, cut apart as now
// and one by one as before, with the bytes each frame uploads.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "bench/hilfen/Wechselmessung.h"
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

// Our side: a window of its own and the presentation link on it, with the surface it presents.
struct GpuStrom {
    Display* X;
    Fenster F;
    GpuAnschluss Anschluss;
    std::shared_ptr<PixelFlaeche> Flaeche = std::make_shared<PixelFlaeche>(Breite, Hoehe);
    std::uint32_t Runde = 0;

    GpuStrom(Display* x, const char* wahl)
        : X(x), F(x), Anschluss(GpuWahl::AusUmgebung(wahl), nullptr, &GpuZusammensetzer::Oeffne) {}
    ~GpuStrom() { Anschluss.Dispose(); }

    orvane::ui::gpu::GpuFenster Beschreibung() const {
        return {reinterpret_cast<std::intptr_t>(X), static_cast<std::intptr_t>(F.W), orvane::ui::gpu::GpuFensterArt::X11};
    }
    // The first frame: the whole surface. False without a GPU path.
    bool Oeffne() {
        return Anschluss.Zeige([this] { return Beschreibung(); }, nullptr, 0, Flaeche);
    }
    bool Bild(Aenderung art) {
        const auto r = Aendere(*Flaeche, art, ++Runde);
        return Anschluss.Zeige([this] { return Beschreibung(); }, &r, 1, Flaeche);
    }
};

// Our side with its first frame presented; null, with the benchmark skipped, without an X server
// or a GPU path.
std::unique_ptr<GpuStrom> OeffneGpu(benchmark::State& state, const char* wahl) {
    Display* x = Anzeige();
    if (x == nullptr) {
        state.SkipWithError("Kein X-Server: DISPLAY setzen (Xvfb).");
        return nullptr;
    }
    auto gpu = std::make_unique<GpuStrom>(x, wahl);
    if (!gpu->Oeffne()) {
        state.SkipWithError("Kein GPU-Weg für dieses Backend.");
        return nullptr;
    }
    return gpu;
}

void Gpu(benchmark::State& state, const char* wahl, Aenderung art) {
    auto gpu = OeffneGpu(state, wahl);
    if (!gpu) return;
    for (auto _ : state) {
        if (!gpu->Bild(art)) {
            state.SkipWithError("Zeigen fehlgeschlagen.");
            break;
        }
    }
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
// and presented, without vsync. Its OpenGL ES context comes from EGL, as the backend's does: over
// GLX the software driver hands the frame to the X server through shared memory, which EGL's
// does not, so the two would not present the same way.
struct SdlStrom {
    SDL_Window* Fenster = nullptr;
    SDL_Renderer* Zeichner = nullptr;
    SDL_Texture* Textur = nullptr;
    PixelFlaeche Flaeche{Breite, Hoehe};
    std::uint32_t Runde = 0;

    explicit SdlStrom(const char* renderer) {
        ::SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
        ::SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        ::SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (::SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        Fenster = ::SDL_CreateWindow("GpuBench", 0, 0, Breite, Hoehe, SDL_WINDOW_SHOWN);
        if (Fenster != nullptr) Zeichner = ::SDL_CreateRenderer(Fenster, -1, 0);
        if (Zeichner != nullptr) {
            Textur = ::SDL_CreateTexture(Zeichner, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Breite, Hoehe);
        }
    }
    ~SdlStrom() {
        if (Textur != nullptr) ::SDL_DestroyTexture(Textur);
        if (Zeichner != nullptr) ::SDL_DestroyRenderer(Zeichner);
        if (Fenster != nullptr) ::SDL_DestroyWindow(Fenster);
        ::SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SdlStrom(const SdlStrom&) = delete;
    SdlStrom& operator=(const SdlStrom&) = delete;

    void Bild(Aenderung art) {
        const auto r = Aendere(Flaeche, art, ++Runde);
        const SDL_Rect ziel{r.X, r.Y, r.Breite, r.Hoehe};
        ::SDL_UpdateTexture(Textur, &ziel, Flaeche.Pixel.data() + static_cast<std::size_t>(r.Y) * Breite + r.X,
                            Breite * 4);
        ::SDL_RenderCopy(Zeichner, Textur, nullptr, nullptr);
        ::SDL_RenderPresent(Zeichner);
    }
    // The X window, for raising it above ours.
    Window XFenster() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return ::SDL_GetWindowWMInfo(Fenster, &info) == SDL_TRUE ? info.info.x11.window : 0;
    }
    // Its X connection, which its EGL display presents through.
    Display* XAnzeige() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        return ::SDL_GetWindowWMInfo(Fenster, &info) == SDL_TRUE ? info.info.x11.display : nullptr;
    }
};

void Sdl(benchmark::State& state, const char* renderer, Aenderung art) {
    if (Anzeige() == nullptr) {
        state.SkipWithError("Kein X-Server: DISPLAY setzen (Xvfb).");
        return;
    }
    SdlStrom sdl(renderer);
    if (sdl.Textur == nullptr) {
        state.SkipWithError(::SDL_GetError());
        return;
    }
    for (auto _ : state) sdl.Bild(art);
}

// A GPU path and SDL's opengles2 renderer in turns, frame by frame (the order swapping from round
// to round), so that a loaded machine's swings hit both alike. With OpenGL ES both contexts live on
// this thread: each of our operations makes ours current and hands SDL's back, which SDL, keeping
// track of its own, does not make current again. Each window is raised before its frame and the
// raise is not timed: a covered window would present less. The time reported is ours; the
// counters give both medians and the ratio ours ÷ SDL's.
// Like for like, a frame ends with the X server's part either on both sides or on neither. The
// Vulkan driver's software image acquisition asks the server for the window's size with a round
// trip every frame; the backend acquires the next frame's image before it presents, so that
// round trip no longer waits for the server to take the frame, and SDL's EGL swap does not wait
// either (the untimed raise would then absorb the server's copy of the frame). So with Vulkan
// (`abgleich`) each frame ends with a round trip on its own connection. Neither EGL swap waits,
// and the backend's EGL display has a connection of its own out of the benchmark's reach, so the
// OpenGL ES rows time both without.
void GpuWechsel(benchmark::State& state, const char* wahl, Aenderung art, bool abgleich) {
    auto gpu = OeffneGpu(state, wahl);
    if (!gpu) return;
    SdlStrom sdl("opengles2");
    if (sdl.Textur == nullptr) {
        state.SkipWithError(::SDL_GetError());
        return;
    }
    const Window sdlFenster = sdl.XFenster();
    Display* sdlAnzeige = sdl.XAnzeige();
    bool unsereZuerst = true;
    std::vector<double> unsere, ihre;
    for (auto _ : state) {
        const auto unser = [&] {
            ::XRaiseWindow(gpu->X, gpu->F.W);
            ::XSync(gpu->X, False);
            const auto start = std::chrono::steady_clock::now();
            if (!gpu->Bild(art)) state.SkipWithError("Zeigen fehlgeschlagen.");
            if (abgleich) ::XSync(gpu->X, False);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        const auto ihr = [&] {
            ::XRaiseWindow(gpu->X, sdlFenster);
            ::XSync(gpu->X, False);
            const auto start = std::chrono::steady_clock::now();
            sdl.Bild(art);
            if (abgleich) ::XSync(sdlAnzeige, False);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        double u = 0, r = 0;
        if (unsereZuerst) {
            u = unser();
            r = ihr();
        } else {
            r = ihr();
            u = unser();
        }
        unsereZuerst = !unsereZuerst;
        unsere.push_back(u);
        ihre.push_back(r);
        state.SetIterationTime(u);
    }
    const double mu = orvane::bench::Median(unsere), mr = orvane::bench::Median(ihre);
    state.counters["unser_ms"] = mu * 1e3;
    state.counters["sdl_ms"] = mr * 1e3;
    state.counters["verhaeltnis"] = mr > 0 ? mu / mr : 0.0;
}

// A frame's changed rectangles as a theme switch reports them: some thirty that overlap and
// together cover most of the window, holding far more pixels than it has; and eight overlapping
// ones over a small part (a pointer passing over a row of buttons).
enum class Bereiche { Thema, Wenige };

std::vector<PixelRechteck> Geaendert(Bereiche art) {
    std::vector<PixelRechteck> r;
    if (art == Bereiche::Thema) {
        r = {{0, 0, Breite, 150}, {0, 0, 660, Hoehe}};
        for (int i = 0; i < 29; ++i) r.push_back({660 + (i % 5) * 230, 150 + (i / 5) * 150, 460, 300});
    } else {
        for (int i = 0; i < 8; ++i) r.push_back({400 + i * 90, 500, 140, 48 + (i % 2) * 16});
    }
    return r;
}

// The same frames through the presentation link as it uploads them now (`schneiden`: each
// changed pixel once, the whole surface once when the rectangles cover most of it) and as it did
// before (each rectangle as reported), in the same run; the counter gives the bytes uploaded per
// frame.
void Hochladen(benchmark::State& state, const char* wahl, Bereiche art, bool schneiden) {
    Display* x = Anzeige();
    if (x == nullptr) {
        state.SkipWithError("Kein X-Server: DISPLAY setzen (Xvfb).");
        return;
    }
    Fenster fenster(x);
    const orvane::ui::gpu::GpuFenster beschreibung{reinterpret_cast<std::intptr_t>(x),
                                                   static_cast<std::intptr_t>(fenster.W),
                                                   orvane::ui::gpu::GpuFensterArt::X11};
    auto zusammensetzer = GpuZusammensetzer::Oeffne(beschreibung, Breite, Hoehe, GpuWahl::AusUmgebung(wahl), nullptr);
    auto flaeche = std::make_shared<PixelFlaeche>(Breite, Hoehe);
    Aendere(*flaeche, Aenderung::Ganz, 1);
    if (!zusammensetzer || !zusammensetzer->Zeige(nullptr, 0, flaeche)) {
        state.SkipWithError("Kein GPU-Weg für dieses Backend.");
        return;
    }
    const auto bereiche = Geaendert(art);
    const int anzahl = static_cast<int>(bereiche.size());
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(flaeche->Pixel.data()),
                                              flaeche->Pixel.size() * 4);
    std::int64_t geladen = 0;
    if (schneiden) {
        for (const auto& r : GpuZusammensetzer::Hochladebereiche(bereiche.data(), anzahl, Breite, Hoehe)) {
            geladen += std::int64_t{r.Breite} * r.Hoehe * 4;
        }
    } else {
        for (const auto& b : bereiche) {
            const auto r = b.Schnitt(flaeche->Gesamt());
            geladen += std::int64_t{r.Breite} * r.Hoehe * 4;
        }
    }
    const orvane::ui::gpu::GpuRechteck ganz{0, 0, Breite, Hoehe};
    for (auto _ : state) {
        if (schneiden) {
            if (!zusammensetzer->Zeige(bereiche.data(), anzahl, flaeche)) state.SkipWithError("Zeigen fehlgeschlagen.");
            continue;
        }
        // In the link's order: the frame starts before the uploads.
        zusammensetzer->Ziel()->Beginne({0, 0, 0, 0});
        for (const auto& b : bereiche) {
            const auto r = b.Schnitt(flaeche->Gesamt());
            const auto anfang = (static_cast<std::size_t>(r.X) + static_cast<std::size_t>(r.Y) * Breite) * 4;
            zusammensetzer->Textur()->Schreibe(r.X, r.Y, r.Breite, r.Hoehe, bytes.subspan(anfang), Breite * 4);
        }
        zusammensetzer->Ziel()->Zeichne(*zusammensetzer->Textur(), ganz, ganz, 1.0f);
        zusammensetzer->Ziel()->Zeige();
    }
    state.counters["MB_je_Bild"] = static_cast<double>(geladen) / 1e6;
    zusammensetzer->Dispose();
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
BENCHMARK_CAPTURE(GpuWechsel, Vulkan / Rechteck, "vulkan", Aenderung::Rechteck, true)
    ->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();
BENCHMARK_CAPTURE(GpuWechsel, Vulkan / Ganz, "vulkan", Aenderung::Ganz, true)
    ->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();
BENCHMARK_CAPTURE(GpuWechsel, OpenGLES / Rechteck, "opengles", Aenderung::Rechteck, false)
    ->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();
BENCHMARK_CAPTURE(GpuWechsel, OpenGLES / Ganz, "opengles", Aenderung::Ganz, false)
    ->Unit(benchmark::kMillisecond)->Iterations(200)->UseManualTime();

BENCHMARK_CAPTURE(Hochladen, Vulkan / Thema / Geschnitten, "vulkan", Bereiche::Thema, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Hochladen, Vulkan / Thema / Einzeln, "vulkan", Bereiche::Thema, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Hochladen, Vulkan / Wenige / Geschnitten, "vulkan", Bereiche::Wenige, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Hochladen, Vulkan / Wenige / Einzeln, "vulkan", Bereiche::Wenige, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Hochladen, OpenGLES / Thema / Geschnitten, "opengles", Bereiche::Thema, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Hochladen, OpenGLES / Thema / Einzeln, "opengles", Bereiche::Thema, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Hochladen, OpenGLES / Wenige / Geschnitten, "opengles", Bereiche::Wenige, true)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Hochladen, OpenGLES / Wenige / Einzeln, "opengles", Bereiche::Wenige, false)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
