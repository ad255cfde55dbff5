/*
 * Runs weston as a child process and talks to it through functions looked up in libwayland-client
 * at run time. Gemeinsam loads the library, starts the server, connects and binds wl_compositor
 * and xdg_wm_base; NeueOberflaeche builds surfaces with a toplevel role on these two, and GibFrei
 * takes them down. The listeners get the address of the one Zustand as their data, so it must stay
 * in place while the connection is open. Events reach them during the roundtrips, which is why
 * each step that waits for the server ends in Rundlauf.
 */
#include "Weston.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "plattform/Bibliothek.h"
#include "plattform/Prozess.h"
#include "tests/attrappen/TempOrdner.h"

namespace orvane::ui::gpu::test {

namespace {

// The layout of libwayland's protocol descriptions (wayland-util.h).
struct WlInterface;
// libwayland reads these structs directly, so field order and types must match its own. Signatur
// has one letter per argument: n new object, o object, u unsigned, i signed, a array, with ?
// before an argument that may be null. Typen has one entry per argument, so "n?oo" needs three.
struct WlMessage {
    const char* Name;
    const char* Signatur;
    const WlInterface* const* Typen;
};
// A request or event is identified by its index in these arrays, its opcode. Moving an entry would
// therefore change what is sent or received.
struct WlInterface {
    const char* Name;
    int Version;
    int MethodenZahl;
    const WlMessage* Methoden;
    int EreignisZahl;
    const WlMessage* Ereignisse;
};

using Proxy = void;
using Zuhoerer = void (*)();

// Keeps the library beside the pointers taken from it, since they are valid only while it is
// loaded.
struct Wl {
    plattform::Bibliothek Bibliothek;
    Proxy* (*Verbinde)(const char*) = nullptr;
    void (*Trenne)(Proxy*) = nullptr;
    int (*Rundlauf)(Proxy*) = nullptr;
    // Arguments are the proxy, the opcode, the interface of an object to create or null, the
    // version, flags, and then the request's own arguments. A new object's place among these is
    // filled with nullptr.
    Proxy* (*Sende)(Proxy*, std::uint32_t, const WlInterface*, std::uint32_t, std::uint32_t, ...) = nullptr;
    int (*Hoere)(Proxy*, const Zuhoerer*, void*) = nullptr;
    std::uint32_t (*Version)(Proxy*) = nullptr;
    void (*Zerstoere)(Proxy*) = nullptr;
    const WlInterface* Registry = nullptr;
    const WlInterface* Compositor = nullptr;
    const WlInterface* Surface = nullptr;
};

// xdg-shell, version 1, as far as the tests use it.
extern const WlInterface XdgWmBase;
extern const WlInterface XdgSurface;
extern const WlInterface XdgToplevel;
extern const WlInterface XdgPositioner;

// For signatures without typed objects; four entries suffice for the longest of them, "iiii".
const WlInterface* const KeineTypen[] = {nullptr, nullptr, nullptr, nullptr};
const WlInterface* const PositionerTyp[] = {&XdgPositioner};
// The second entry stands for the wl_surface argument, whose description is a symbol of the
// library and not known here.
const WlInterface* XdgSurfaceTypen[] = {&XdgSurface, nullptr};
const WlInterface* const ToplevelTyp[] = {&XdgToplevel};
const WlInterface* const PopupTypen[] = {nullptr, nullptr, nullptr};

// Opcodes used below: 0 destroy, 2 get_xdg_surface, 3 pong.
const WlMessage WmBaseMethoden[] = {
    {"destroy", "", KeineTypen},
    {"create_positioner", "n", PositionerTyp},
    {"get_xdg_surface", "no", XdgSurfaceTypen},
    {"pong", "u", KeineTypen},
};
const WlMessage WmBaseEreignisse[] = {{"ping", "u", KeineTypen}};
// Opcodes used below: 0 destroy, 1 get_toplevel, 4 ack_configure.
const WlMessage SurfaceMethoden[] = {
    {"destroy", "", KeineTypen},
    {"get_toplevel", "n", ToplevelTyp},
    {"get_popup", "n?oo", PopupTypen},
    {"set_window_geometry", "iiii", KeineTypen},
    {"ack_configure", "u", KeineTypen},
};
const WlMessage SurfaceEreignisse[] = {{"configure", "u", KeineTypen}};
const WlMessage ToplevelMethoden[] = {{"destroy", "", KeineTypen}};
const WlMessage ToplevelEreignisse[] = {{"configure", "iia", KeineTypen}, {"close", "", KeineTypen}};
const WlMessage PositionerMethoden[] = {{"destroy", "", KeineTypen}};

// Each count must equal the length of the table after it, so a new table entry means a new count
// here.
const WlInterface XdgWmBase{"xdg_wm_base", 1, 4, WmBaseMethoden, 1, WmBaseEreignisse};
const WlInterface XdgSurface{"xdg_surface", 1, 5, SurfaceMethoden, 1, SurfaceEreignisse};
const WlInterface XdgToplevel{"xdg_toplevel", 1, 1, ToplevelMethoden, 2, ToplevelEreignisse};
const WlInterface XdgPositioner{"xdg_positioner", 1, 1, PositionerMethoden, 0, nullptr};

// T is a function pointer type or, for the wl_*_interface symbols, a data pointer. The cast cannot
// verify it, so T must match the symbol's real type.
template <class T>
T Hole(const plattform::Bibliothek& bibliothek, const char* name) {
    return reinterpret_cast<T>(bibliothek.Einsprung(name));
}

}  // namespace

// Members are destroyed in reverse order, so the folder holding the socket outlives the server
// process.
struct Weston::Zustand {
    attrappen::TempOrdner Ordner;
    std::optional<plattform::Prozess> Server;
    std::optional<Wl> W;
    Proxy* Anzeige = nullptr;
    Proxy* Registry = nullptr;
    Proxy* Compositor = nullptr;
    Proxy* WmBase = nullptr;
    std::map<Proxy*, std::pair<Proxy*, Proxy*>> Rollen;  // surface → (xdg_surface, xdg_toplevel)
    bool Konfiguriert = false;

    // Called once per global the server announces. Request 0 of the registry is bind, which leaves
    // the new object's type open; interface name and version are therefore passed as arguments
    // too, before the nullptr for the new object.
    static void Global(void* daten, Proxy* registry, std::uint32_t name, const char* schnittstelle,
                       std::uint32_t version) {
        auto* z = static_cast<Zustand*>(daten);
        const auto& w = *z->W;
        if (std::strcmp(schnittstelle, "wl_compositor") == 0) {
            z->Compositor = w.Sende(registry, 0, w.Compositor, 4, 0, name, w.Compositor->Name, 4u, nullptr);
        } else if (std::strcmp(schnittstelle, "xdg_wm_base") == 0) {
            (void)version;
            z->WmBase = w.Sende(registry, 0, &XdgWmBase, 1, 0, name, XdgWmBase.Name, 1u, nullptr);
        }
    }
    // Does nothing, but must exist: libwayland aborts when an event arrives whose listener entry
    // is null.
    static void GlobalWeg(void*, Proxy*, std::uint32_t) {}
    // Replies with pong and the same serial; a client that stays silent may be treated as
    // unresponsive.
    static void Ping(void* daten, Proxy* wmBase, std::uint32_t serie) {
        auto* z = static_cast<Zustand*>(daten);
        z->W->Sende(wmBase, 3, nullptr, z->W->Version(wmBase), 0, serie);
    }
    // The serial tells the server which configure is acknowledged. The flag ends the wait in
    // NeueOberflaeche.
    static void Konfiguriere(void* daten, Proxy* xdgSurface, std::uint32_t serie) {
        auto* z = static_cast<Zustand*>(daten);
        z->W->Sende(xdgSurface, 4, nullptr, z->W->Version(xdgSurface), 0, serie);
        z->Konfiguriert = true;
    }
    static void Oben(void*, Proxy*, std::int32_t, std::int32_t, void*) {}
    static void Zu(void*, Proxy*) {}
};

namespace {
// Entries are in event order, and each handler takes the data pointer, the proxy and then the
// event's arguments as its signature lists them.
const Zuhoerer RegistryHoerer[] = {reinterpret_cast<Zuhoerer>(&Weston::Zustand::Global),
                                   reinterpret_cast<Zuhoerer>(&Weston::Zustand::GlobalWeg)};
const Zuhoerer WmBaseHoerer[] = {reinterpret_cast<Zuhoerer>(&Weston::Zustand::Ping)};
const Zuhoerer SurfaceHoerer[] = {reinterpret_cast<Zuhoerer>(&Weston::Zustand::Konfiguriere)};
const Zuhoerer ToplevelHoerer[] = {reinterpret_cast<Zuhoerer>(&Weston::Zustand::Oben),
                                   reinterpret_cast<Zuhoerer>(&Weston::Zustand::Zu)};
}  // namespace

// The static is initialised once, and a null result is kept as well: after such a failure later
// calls return null without another attempt.
Weston* Weston::Gemeinsam() {
    static std::unique_ptr<Weston> weston = []() -> std::unique_ptr<Weston> {
        const auto programm = plattform::Prozess::FindeProgramm("weston");
        if (!programm) return nullptr;
        auto ergebnis = std::make_unique<Weston>();
        ergebnis->zustand_ = std::make_unique<Zustand>();
        auto& z = *ergebnis->zustand_;
        try {
            auto bibliothek = plattform::Bibliothek::Lade("libwayland-client.so.0");
            z.W.emplace(Wl{.Bibliothek = std::move(bibliothek)});
        } catch (const plattform::Fehler&) {
            return nullptr;
        }
        auto& w = *z.W;
        const auto& b = w.Bibliothek;
        w.Verbinde = Hole<decltype(w.Verbinde)>(b, "wl_display_connect");
        w.Trenne = Hole<decltype(w.Trenne)>(b, "wl_display_disconnect");
        w.Rundlauf = Hole<decltype(w.Rundlauf)>(b, "wl_display_roundtrip");
        w.Sende = Hole<decltype(w.Sende)>(b, "wl_proxy_marshal_flags");
        w.Hoere = Hole<decltype(w.Hoere)>(b, "wl_proxy_add_listener");
        w.Version = Hole<decltype(w.Version)>(b, "wl_proxy_get_version");
        w.Zerstoere = Hole<decltype(w.Zerstoere)>(b, "wl_proxy_destroy");
        w.Registry = Hole<const WlInterface*>(b, "wl_registry_interface");
        w.Compositor = Hole<const WlInterface*>(b, "wl_compositor_interface");
        w.Surface = Hole<const WlInterface*>(b, "wl_surface_interface");

        // The XDG rules demand a runtime directory that only its owner can access.
        std::filesystem::permissions(z.Ordner.Pfad(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        const auto sockel = z.Ordner / "wayland-orvane";
        z.Server.emplace(plattform::Prozess::Starte(plattform::ProzessAufruf{
            .Programm = programm->string(),
            .Argumente = {"--backend=headless-backend.so", "--socket=wayland-orvane", "--idle-time=0",
                          "--no-config", "--width=640", "--height=480"},
            .Umgebung = {{"XDG_RUNTIME_DIR", z.Ordner.Pfad().string()}, {"WAYLAND_DISPLAY", std::nullopt},
                         {"DISPLAY", std::nullopt}},
            .AufZeile = [](std::string_view, plattform::Kanal) {},
        }));
        // Waits up to 200 * 50 ms = 10 s for the server to create its socket. If it never appears,
        // connecting fails and the result is null.
        for (int i = 0; i < 200 && !std::filesystem::exists(sockel); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // An absolute path is taken as the socket itself, so this process needs no XDG_RUNTIME_DIR
        // of its own.
        z.Anzeige = w.Verbinde(sockel.c_str());
        if (z.Anzeige == nullptr) return nullptr;
        z.Registry = w.Sende(z.Anzeige, 1, w.Registry, w.Version(z.Anzeige), 0, nullptr);
        // The listener must be attached before the roundtrip, which delivers the announcements;
        // after it both globals are bound or absent.
        w.Hoere(z.Registry, RegistryHoerer, &z);
        w.Rundlauf(z.Anzeige);
        if (z.Compositor == nullptr || z.WmBase == nullptr) return nullptr;
        w.Hoere(z.WmBase, WmBaseHoerer, &z);
        return ergebnis;
    }();
    return weston.get();
}

// Also runs for an object abandoned halfway through Gemeinsam, hence the null checks. The proxies
// go before the display, whose connection they use. Registry and compositor have no destroy
// request at the bound versions, so just their local proxies are freed.
Weston::~Weston() {
    if (!zustand_ || !zustand_->W) return;
    auto& z = *zustand_;
    if (z.WmBase != nullptr) z.W->Sende(z.WmBase, 0, nullptr, 1, 1 /* WL_MARSHAL_FLAG_DESTROY */);
    if (z.Compositor != nullptr) z.W->Zerstoere(z.Compositor);
    if (z.Registry != nullptr) z.W->Zerstoere(z.Registry);
    if (z.Anzeige != nullptr) z.W->Trenne(z.Anzeige);
}

std::intptr_t Weston::Anzeige() const { return reinterpret_cast<std::intptr_t>(zustand_->Anzeige); }

std::intptr_t Weston::NeueOberflaeche() {
    auto& z = *zustand_;
    auto& w = *z.W;
    Proxy* oberflaeche = w.Sende(z.Compositor, 0, w.Surface, w.Version(z.Compositor), 0, nullptr);
    Proxy* xdg = w.Sende(z.WmBase, 2, &XdgSurface, 1, 0, nullptr, oberflaeche);
    w.Hoere(xdg, SurfaceHoerer, &z);
    Proxy* oben = w.Sende(xdg, 1, &XdgToplevel, 1, 0, nullptr);
    w.Hoere(oben, ToplevelHoerer, &z);
    // Reset before the commit, so that the configure of an earlier surface does not end the wait.
    z.Konfiguriert = false;
    // Committing without a buffer asks for the first configure; xdg-shell forbids attaching a
    // buffer before that one is acknowledged.
    w.Sende(oberflaeche, 6 /* wl_surface.commit */, nullptr, w.Version(oberflaeche), 0);
    for (int i = 0; i < 20 && !z.Konfiguriert; ++i) w.Rundlauf(z.Anzeige);
    z.Rollen[oberflaeche] = {xdg, oben};
    return reinterpret_cast<std::intptr_t>(oberflaeche);
}

// Expects a handle from NeueOberflaeche that has not been released yet.
void Weston::GibFrei(std::intptr_t oberflaeche) {
    auto& z = *zustand_;
    auto& w = *z.W;
    auto* proxy = reinterpret_cast<Proxy*>(oberflaeche);
    const auto rolle = z.Rollen[proxy];
    // The order is fixed by xdg-shell: the toplevel goes before its xdg_surface, and that before
    // the wl_surface.
    w.Sende(rolle.second, 0, nullptr, 1, 1 /* WL_MARSHAL_FLAG_DESTROY */);
    w.Sende(rolle.first, 0, nullptr, 1, 1);
    w.Sende(proxy, 0, nullptr, w.Version(proxy), 1);
    z.Rollen.erase(proxy);
    // Returns once the server has processed the destroy requests.
    w.Rundlauf(z.Anzeige);
}

void Weston::Verarbeite() {
    auto& z = *zustand_;
    z.W->Rundlauf(z.Anzeige);
}

}  // namespace orvane::ui::gpu::test
