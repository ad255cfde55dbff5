// The stand-in desktop's windows: classes, creation and destruction, geometry, showing, painting
// and blitting.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "plattform/windows/Win32Attrappe.h"

namespace orvane::plattform {

using namespace w32;

namespace {

// A null pointer becomes an empty string, so a window may be created without a title and a class
// without a name can be refused cleanly.
std::u16string text(const char16_t* t) { return t != nullptr ? std::u16string(t) : std::u16string(); }
LONG breite(const RECT& r) { return r.right - r.left; }
LONG hoehe(const RECT& r) { return r.bottom - r.top; }
// Packs two numbers into the low and high 16 bits, as WM_MOVE and WM_SIZE carry them. Negative
// values keep their low 16 bits: (-8, 31) gives 0x001FFFF8, and the receiver has to sign-extend
// the words.
LPARAM worte(int tief, int hoch) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(hoch & 0xFFFF) << 16) | static_cast<std::uint32_t>(tief & 0xFFFF));
}

}  // namespace

// Destroyed windows keep their entry with Zerstoert set, and this lookup treats them as missing.
// It takes no lock itself: callers hold sperre_ and use the pointer just while they do.
Win32Attrappe::Fensterzustand* Win32Attrappe::finde(HWND fenster) {
    auto stelle = fenster_.find(fenster);
    return stelle == fenster_.end() || stelle->second.Zerstoert ? nullptr : &stelle->second;
}

const Win32Attrappe::Fensterzustand* Win32Attrappe::finde(HWND fenster) const {
    auto stelle = fenster_.find(fenster);
    return stelle == fenster_.end() || stelle->second.Zerstoert ? nullptr : &stelle->second;
}

// Delivers a message at once, on the calling thread, and returns the procedure's result. A dead or
// unknown window yields 0 and nothing runs. A window without a procedure falls back to
// DefWindowProcW.
LRESULT Win32Attrappe::Sende(HWND fenster, UINT msg, WPARAM w, LPARAM l) {
    WNDPROC prozedur = nullptr;
    {
        std::lock_guard schloss(sperre_);
        const auto* f = finde(fenster);
        if (f == nullptr) return 0;
        prozedur = f->Prozedur;
    }
    // No lock while the procedure runs: it calls back into the desktop, other threads post.
    return prozedur != nullptr ? prozedur(fenster, msg, w, l) : DefWindowProcW(fenster, msg, w, l);
}

// ---- Classes -----------------------------------------------------------------------------------

ATOM Win32Attrappe::RegisterClassExW(const WNDCLASSEXW* klasse) {
    std::lock_guard schloss(sperre_);
    const auto name = text(klasse->lpszClassName);
    rufe("RegisterClassExW(" + std::string(name.begin(), name.end()) + ")");
    // A preset error comes before the other checks, so even a correct class is refused with
    // exactly that code.
    if (KlasseScheitert) {
        SetLastError(*KlasseScheitert);
        return 0;
    }
    if (klasse->cbSize != sizeof(WNDCLASSEXW) || name.empty()) {
        SetLastError(87);
        return 0;
    }
    if (klassen_.contains(name)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // The key is a copy of the name. The stored structure still holds the caller's name pointer,
    // which may not outlive the call, so code here goes by the key.
    klassen_[name] = *klasse;
    // The class is already counted, so the first one gets 0xC001 and a success is never 0.
    return static_cast<ATOM>(0xC000 + klassen_.size());
}

BOOL Win32Attrappe::UnregisterClassW(const char16_t* name, HINSTANCE) {
    std::lock_guard schloss(sperre_);
    const auto n = text(name);
    rufe("UnregisterClassW(" + std::string(n.begin(), n.end()) + ")");
    if (!klassen_.contains(n)) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return 0;
    }
    // A class in use cannot go away. Destroyed windows stay in fenster_, so they have to be
    // skipped or they would block the removal for good.
    for (const auto& [h, f] : fenster_)
        if (!f.Zerstoert && f.Klasse == n) {
            SetLastError(ERROR_CLASS_HAS_WINDOWS);
            return 0;
        }
    klassen_.erase(n);
    return 1;
}

bool Win32Attrappe::KlasseDa(const std::u16string& name) const {
    std::lock_guard schloss(sperre_);
    return klassen_.contains(name);
}

// ---- Windows -----------------------------------------------------------------------------------

HWND Win32Attrappe::CreateWindowExW(DWORD exStil, const char16_t* klasse, const char16_t* titel, DWORD stil, int x,
                                    int y, int b, int h, HWND, std::intptr_t, HINSTANCE, void* parameter) {
    // Creation has three stages: enter the window under the lock, send WM_NCCREATE and WM_CREATE
    // without it, then record the position and size as already reported. The window has to be in
    // fenster_ before the first message, because Sende looks it up there.
    HWND griff = 0;
    {
        std::lock_guard schloss(sperre_);
        rufe("CreateWindowExW");
        if (ErzeugenScheitert) {
            SetLastError(*ErzeugenScheitert);
            return 0;
        }
        const auto k = klassen_.find(text(klasse));
        if (k == klassen_.end()) {
            SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
            return 0;
        }
        Fensterzustand f;
        f.Klasse = k->first;
        f.Titel = text(titel);
        // Visibility is kept in Sichtbar, not in the style. A window created with WS_VISIBLE still
        // starts hidden and has to be shown by ShowWindow.
        f.Stil = stil & ~WS_VISIBLE;
        f.ExStil = exStil;
        f.Prozedur = k->second.lpfnWndProc;
        // The creating thread owns the window: DestroyWindow accepts no other, and Ungueltig wakes
        // this one to paint.
        f.Thread = std::this_thread::get_id();
        // Windows cascade in steps of 26 pixels and start over after eight. A counter of 2 gives
        // an offset of 52, so the window opens at 152, 152.
        const int versatz = 26 * (neueFenster_++ % 8);
        // A default x decides y too, and below a default width decides the height; the values
        // passed for y and h are then ignored.
        if (x == CW_USEDEFAULT) x = 100 + versatz, y = 100 + versatz;
        if (b == CW_USEDEFAULT) b = 1024, h = 768;
        f.Aussen = RECT{x, y, x + b, y + h};
        f.Normal = f.Aussen;
        // Needs Aussen, which decides the monitor. monitorVon relies on a non-empty list, hence
        // the fallback to 96.
        f.Dpi = Monitore.empty() ? 96 : monitorVon(f).Dpi;
        const RECT c = client(f);
        // The pixel store hands out the window handle. Its surface is at least 1 by 1, even if the
        // frame leaves no client area.
        griff = pixel_->Neu(std::max<LONG>(1, breite(c)), std::max<LONG>(1, hoehe(c)));
        fenster_[griff] = f;
        // Links window and input context both ways: ime_ goes from window to state, imeGriffe_
        // from context handle back to window.
        ime_[griff].Griff = naechster_ += 4;
        imeGriffe_[ime_[griff].Griff] = griff;
    }
    // Carries the caller's parameter to the procedure. It lives on this stack frame, so the
    // procedure must take out what it needs while handling the message.
    CREATESTRUCTW erzeugung{parameter};
    // A 0 from WM_NCCREATE refuses the window. It is then destroyed the normal way, so the
    // procedure still receives WM_DESTROY; the error code is set last so that it is the one left
    // standing.
    if (Sende(griff, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&erzeugung)) == 0) {
        DestroyWindow(griff);
        SetLastError(1400);
        return 0;
    }
    Sende(griff, WM_CREATE, 0, reinterpret_cast<LPARAM>(&erzeugung));
    {
        std::lock_guard schloss(sperre_);
        // Looked up again because the procedure may have destroyed the window during WM_CREATE.
        if (auto* f = finde(griff)) {
            const RECT c = client(*f);
            // Sets the starting point for melde. Without it the first ShowWindow would report a
            // size and position that have not changed since creation.
            f->GemeldetB = breite(c), f->GemeldetH = hoehe(c), f->GemeldetZustand = 0;
            f->GemeldeteLage = POINT{c.left, c.top};
        }
    }
    return griff;
}

BOOL Win32Attrappe::DestroyWindow(HWND fenster) {
    {
        std::lock_guard schloss(sperre_);
        const auto* f = finde(fenster);
        if (f == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // Just the creating thread may destroy a window; another one gets error 5, and no message
        // is sent.
        if (f->Thread != std::this_thread::get_id()) {
            SetLastError(5);
            return 0;
        }
        rufe("DestroyWindow");
    }
    // Sent while the window is still alive, so the procedure can query its size, text or user data
    // one last time.
    Sende(fenster, WM_DESTROY);
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    // The procedure may have destroyed the window itself during WM_DESTROY; the work is done then,
    // and that counts as success.
    if (f == nullptr) return 1;
    // The entry is marked, not erased. From here on finde misses it, and later calls with the old
    // handle fail quietly.
    f->Zerstoert = true;
    f->Sichtbar = false;
    pixel_->Schliesse(fenster);
    // Focus, foreground and capture are cleared without messages, since Sende would no longer
    // deliver any to this window.
    if (fokus_ == fenster) fokus_ = 0;
    if (vorne_ == fenster) vorne_ = 0;
    if (fang_ == fenster) fang_ = 0;
    return 1;
}

bool Win32Attrappe::Gibt(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    return finde(fenster) != nullptr;
}

std::vector<HWND> Win32Attrappe::FensterVon(std::thread::id thread) const {
    std::lock_guard schloss(sperre_);
    std::vector<HWND> v;
    for (const auto& [griff, f] : fenster_)
        if (!f.Zerstoert && f.Thread == thread) v.push_back(griff);
    return v;
}

int Win32Attrappe::Fensterzahl() const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(std::count_if(fenster_.begin(), fenster_.end(), [](const auto& e) { return !e.second.Zerstoert; }));
}

LRESULT Win32Attrappe::DefWindowProcW(HWND fenster, UINT msg, WPARAM w, LPARAM l) {
    {
        std::lock_guard schloss(sperre_);
        // Notes which messages reached the default handling, whether the procedure passed them on
        // or the window has none.
        standard_.push_back(msg);
        // The lParam of WM_IME_SETCONTEXT is kept because a procedure may change it before passing
        // the message on.
        if (msg == WM_IME_SETCONTEXT) imeKontext_ = l;
    }
    switch (msg) {
        // Has to be 1: CreateWindowExW takes 0 as a refusal and would destroy the window again.
        case WM_NCCREATE: return 1;
        // Destruction checks the owning thread, so WM_CLOSE must be handled on the thread that
        // created the window.
        case WM_CLOSE: DestroyWindow(fenster); return 0;
        case WM_SYSKEYDOWN:
            // Alt+F4 closes the window, the system's own handling of the key.
            if (w == 0x73 && (l & (1 << 29)) != 0) PostMessageW(fenster, WM_CLOSE, 0, 0);
            return 0;
        default: return 0;
    }
}

// Returns the previous value; 0 can also mean an unknown window or index. A new style changes the
// client area at once, but no message is sent until melde runs. Dropping the caption of an 800 by
// 600 window at 96 DPI grows the client from 784 by 561 to 800 by 600, and the next SetWindowPos
// reports it.
std::intptr_t Win32Attrappe::SetWindowLongPtrW(HWND fenster, int index, std::intptr_t wert) {
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    if (f == nullptr) return 0;
    std::intptr_t alt = 0;
    switch (index) {
        case GWLP_USERDATA: alt = f->Daten, f->Daten = wert; break;
        case GWL_STYLE: alt = f->Stil, f->Stil = static_cast<DWORD>(wert); break;
        case GWL_EXSTYLE: alt = f->ExStil, f->ExStil = static_cast<DWORD>(wert); break;
        case GWLP_HWNDPARENT: alt = f->Besitzer, f->Besitzer = wert; break;
        default: break;
    }
    return alt;
}

std::intptr_t Win32Attrappe::GetWindowLongPtrW(HWND fenster, int index) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr) return 0;
    switch (index) {
        case GWLP_USERDATA: return f->Daten;
        case GWL_STYLE: return f->Stil;
        case GWL_EXSTYLE: return f->ExStil;
        case GWLP_HWNDPARENT: return f->Besitzer;
        default: return 0;
    }
}

BOOL Win32Attrappe::SetWindowTextW(HWND fenster, const char16_t* t) {
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    if (f == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    f->Titel = text(t);
    return 1;
}

// ---- Geometry ----------------------------------------------------------------------------------

RECT Win32Attrappe::rahmen(DWORD stil, UINT dpi) const {
    // A captioned frame: 8 pixels at the sides and bottom, 31 at the top, at 96 DPI.
    if ((stil & 0x00C00000) != 0x00C00000) return RECT{};
    // Both caption bits must be set to get this far; otherwise the margins are zero and the client
    // area equals the outer rectangle.
    const double s = dpi / 96.0;
    const auto n = [&](int v) { return static_cast<LONG>(std::lround(v * s)); };
    // This RECT holds four widths, not a position. At 144 DPI they are 12, 47, 12 and 12, as 46.5
    // is rounded up.
    return RECT{n(8), n(31), n(8), n(8)};
}

// Derives the client area in screen coordinates from the outer rectangle; it is not stored, so it
// follows changes of style, DPI and bounds. An outer rectangle of 100, 100, 1124, 868 with a
// caption at 96 DPI gives 108, 131, 1116, 860.
RECT Win32Attrappe::client(const Fensterzustand& f) const {
    // A minimised window keeps its outer rectangle but has an empty client area at its top left
    // corner.
    if (f.Zustand == 1) return RECT{f.Aussen.left, f.Aussen.top, f.Aussen.left, f.Aussen.top};
    const RECT r = rahmen(f.Stil, f.Dpi);
    RECT c{f.Aussen.left + r.left, f.Aussen.top + r.top, f.Aussen.right - r.right, f.Aussen.bottom - r.bottom};
    // A window smaller than its frame gets an empty client area instead of a negative one.
    c.right = std::max(c.right, c.left);
    c.bottom = std::max(c.bottom, c.top);
    return c;
}

// Picks the monitor closest to the window's centre, so a window that lies off all monitors still
// gets one. The list must not be empty, as the search starts from its first entry.
const Win32Attrappe::Monitor& Win32Attrappe::monitorVon(const Fensterzustand& f) const {
    const LONG mx = (f.Aussen.left + f.Aussen.right) / 2, my = (f.Aussen.top + f.Aussen.bottom) / 2;
    const Monitor* best = &Monitore.front();
    double weite = 1e300;
    for (const auto& m : Monitore) {
        // Horizontal distance from the centre to the monitor, 0 if it lies within. A centre at
        // 2000 is 80 away from a monitor whose right edge is 1920.
        const double dx = std::max<double>({0.0, double(m.Bereich.left - mx), double(mx - m.Bereich.right)});
        const double dy = std::max<double>({0.0, double(m.Bereich.top - my), double(my - m.Bereich.bottom)});
        // Squared distances are enough for comparing. The strict comparison lets the earlier
        // monitor win a tie.
        if (dx * dx + dy * dy < weite) weite = dx * dx + dy * dy, best = &m;
    }
    return *best;
}

// Compares the window with what was last reported and sends WM_MOVE and WM_SIZE just for real
// differences. ShowWindow, SetWindowPos and SetWindowPlacement call it after releasing their lock,
// because it runs the window's procedure.
void Win32Attrappe::melde(HWND fenster) {
    LPARAM lage = 0, groesse = 0;
    WPARAM art = SIZE_RESTORED;
    bool bewegt = false, neu = false;
    {
        std::lock_guard schloss(sperre_);
        auto* f = finde(fenster);
        if (f == nullptr) return;
        const RECT c = client(*f);
        // Minimising reports no move, so the last reported position survives and restoring to the
        // same place sends no WM_MOVE.
        if (f->Zustand != 1 && (c.left != f->GemeldeteLage.x || c.top != f->GemeldeteLage.y)) {
            // Recorded before sending. If the procedure moves the window again while handling the
            // message, the nested call compares against the new values.
            f->GemeldeteLage = POINT{c.left, c.top};
            bewegt = true;
            lage = worte(c.left, c.top);
        }
        const int zustand = f->Zustand;
        // A change of state is enough for WM_SIZE, even at equal size. While minimised the empty
        // client area is not compared, and the size in the message stays 0.
        if (zustand != f->GemeldetZustand || (zustand != 1 && (breite(c) != f->GemeldetB || hoehe(c) != f->GemeldetH))) {
            neu = true;
            f->GemeldetZustand = zustand;
            art = zustand == 1 ? SIZE_MINIMIZED : (zustand == 2 ? SIZE_MAXIMIZED : SIZE_RESTORED);
            if (zustand != 1) {
                f->GemeldetB = breite(c), f->GemeldetH = hoehe(c);
                // The pixel surface is resized before WM_SIZE goes out, so the procedure can draw
                // at the new size straight away. An empty client area leaves the surface as it
                // was.
                if (breite(c) > 0 && hoehe(c) > 0) pixel_->Groesse(fenster, breite(c), hoehe(c));
                groesse = worte(breite(c), hoehe(c));
            }
        }
    }
    if (bewegt) Sende(fenster, WM_MOVE, 0, lage);
    if (neu) Sende(fenster, WM_SIZE, art, groesse);
}

void Win32Attrappe::aktiviere(HWND fenster) {
    {
        std::lock_guard schloss(sperre_);
        const auto* f = finde(fenster);
        // A window with WS_EX_NOACTIVATE gets neither the foreground nor the focus, whichever call
        // asked for it.
        if (f == nullptr || (f->ExStil & WS_EX_NOACTIVATE) != 0) return;
        vorne_ = fenster;
    }
    // Called without the lock, since Fokus sends messages.
    Fokus(fenster);
}

void Win32Attrappe::Fokus(HWND fenster) {
    HWND alt = 0;
    {
        std::lock_guard schloss(sperre_);
        // No change, no messages; repeated activation stays silent.
        if (fokus_ == fenster) return;
        alt = fokus_;
        fokus_ = fenster;
        // Taking the focus away also clears the foreground if it belonged to the window that loses
        // the focus; another foreground window stays.
        if (fenster == 0 && vorne_ == alt) vorne_ = 0;
        if (fenster != 0) vorne_ = fenster;
    }
    // The old window hears first, then the new one, and both messages name the other window in
    // wParam. fokus_ is already switched, so Fokusfenster returns the new window inside both
    // handlers.
    if (alt != 0) Sende(alt, WM_KILLFOCUS, static_cast<WPARAM>(fenster), 0);
    if (fenster != 0) Sende(fenster, WM_SETFOCUS, static_cast<WPARAM>(alt), 0);
}

HWND Win32Attrappe::Fokusfenster() const {
    std::lock_guard schloss(sperre_);
    return fokus_;
}

BOOL Win32Attrappe::ShowWindow(HWND fenster, int befehl) {
    bool aktivieren = false;
    BOOL vorher = 0;
    {
        std::lock_guard schloss(sperre_);
        auto* f = finde(fenster);
        if (f == nullptr) return 0;
        rufe("ShowWindow(" + std::to_string(befehl) + ")");
        // The result is the earlier visibility, not success: showing a hidden window returns 0.
        vorher = f->Sichtbar ? 1 : 0;
        // Leaves the minimised or maximised state and brings back the saved bounds; a window in
        // the normal state keeps its current ones.
        const auto stelleWieder = [&] {
            if (f->Zustand != 0) f->Zustand = 0, f->Aussen = f->Normal;
        };
        switch (befehl) {
            case SW_HIDE: f->Sichtbar = false; break;
            // SW_SHOW changes visibility alone: a minimised window stays minimised, whereas
            // SW_RESTORE brings its bounds back.
            case SW_SHOW: f->Sichtbar = true, aktivieren = true; break;
            case SW_SHOWNOACTIVATE: f->Sichtbar = true, stelleWieder(); break;
            case SW_SHOWNORMAL:
            case SW_RESTORE: f->Sichtbar = true, stelleWieder(), aktivieren = true; break;
            case SW_SHOWMINIMIZED:
                // Bounds are saved only when coming from the normal state. Otherwise minimising a
                // maximised window would overwrite the normal bounds with the maximised ones.
                if (f->Zustand == 0) f->Normal = f->Aussen;
                f->Sichtbar = true, f->Zustand = 1;
                break;
            case SW_SHOWMAXIMIZED: {
                if (f->Zustand == 0) f->Normal = f->Aussen;
                f->Sichtbar = true, f->Zustand = 2, aktivieren = true;
                const RECT a = monitorVon(*f).Arbeit, r = rahmen(f->Stil, f->Dpi);
                // The frame hangs over the work area so that the client area fills it exactly.
                // With a work area of 0, 0, 1920, 1040 and a caption at 96 DPI, the outer
                // rectangle is -8, -31, 1928, 1048.
                f->Aussen = RECT{a.left - r.left, a.top - r.top, a.right + r.right, a.bottom + r.bottom};
                break;
            }
            default: break;
        }
    }
    // Size and position are reported before activation, so the procedure knows its new size when
    // WM_SETFOCUS arrives.
    melde(fenster);
    if (aktivieren) aktiviere(fenster);
    return vorher;
}

BOOL Win32Attrappe::IsWindowVisible(HWND fenster) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    return f != nullptr && f->Sichtbar ? 1 : 0;
}

BOOL Win32Attrappe::SetWindowPos(HWND fenster, HWND, int x, int y, int cx, int cy, UINT flags) {
    {
        std::lock_guard schloss(sperre_);
        auto* f = finde(fenster);
        if (f == nullptr) return 0;
        rufe("SetWindowPos(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " +
             std::to_string(cy) + ", 0x" + [&] {
                 // The flags are recorded in hexadecimal, which std::to_string cannot produce.
                 char b[16];
                 std::snprintf(b, sizeof b, "%X", flags);
                 return std::string(b);
             }() + ")");
        // For a minimised window the call changes the bounds it will be restored to, and the
        // visible state stays as it is.
        RECT& r = f->Zustand == 1 ? f->Normal : f->Aussen;
        // Moving comes first and keeps the size; resizing then counts from the new corner. From
        // 100, 100, 900, 700 with position 50, 60 and size 400, 300 it goes through 50, 60, 850,
        // 660 to 50, 60, 450, 360.
        if ((flags & SWP_NOMOVE) == 0) r = RECT{x, y, x + breite(r), y + hoehe(r)};
        if ((flags & SWP_NOSIZE) == 0) r.right = r.left + cx, r.bottom = r.top + cy;
        // In the normal state both rectangles stay equal, so a later restore returns to the latest
        // bounds.
        if (f->Zustand == 0) f->Normal = f->Aussen;
    }
    melde(fenster);
    // A hidden window is not activated, even without SWP_NOACTIVATE.
    if ((flags & SWP_NOACTIVATE) == 0 && IsWindowVisible(fenster)) aktiviere(fenster);
    return 1;
}

BOOL Win32Attrappe::AdjustWindowRectExForDpi(RECT* r, DWORD stil, BOOL, DWORD, UINT dpi) {
    // The reverse of client: grows a wanted client area by the frame. 0, 0, 800, 600 with a
    // caption at 96 DPI becomes -8, -31, 808, 608.
    const RECT rand = rahmen(stil, dpi);
    r->left -= rand.left, r->top -= rand.top, r->right += rand.right, r->bottom += rand.bottom;
    return 1;
}

UINT Win32Attrappe::GetDpiForWindow(HWND fenster) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    return f != nullptr ? f->Dpi : 0;
}

void Win32Attrappe::SetzeDpi(HWND fenster, UINT dpi) {
    RECT vorschlag;
    {
        std::lock_guard schloss(sperre_);
        auto* f = finde(fenster);
        if (f == nullptr) return;
        // Measured before the new DPI is stored, because the frame, and with it the client area,
        // depends on it.
        const RECT c = client(*f);
        const double s = double(dpi) / f->Dpi;
        f->Dpi = dpi;
        // The client area is scaled, not the outer rectangle, as the frame is rounded separately.
        // From 96 to 144 DPI a client of 784 by 561 becomes 1176 by 842, and the frame brings it
        // to 1200 by 901.
        RECT neu{0, 0, static_cast<LONG>(std::lround(breite(c) * s)), static_cast<LONG>(std::lround(hoehe(c) * s))};
        AdjustWindowRectExForDpi(&neu, f->Stil, 0, f->ExStil, dpi);
        vorschlag = RECT{f->Aussen.left, f->Aussen.top, f->Aussen.left + breite(neu), f->Aussen.top + hoehe(neu)};
    }
    // Both words of wParam carry the DPI, 0x00900090 for 144. The rectangle is just a suggestion:
    // the window keeps its bounds unless its procedure applies it, and the pointer is valid during
    // this message.
    Sende(fenster, WM_DPICHANGED, (dpi << 16) | dpi, reinterpret_cast<LPARAM>(&vorschlag));
}

BOOL Win32Attrappe::GetClientRect(HWND fenster, RECT* r) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr) return 0;
    const RECT c = client(*f);
    *r = RECT{0, 0, breite(c), hoehe(c)};
    return 1;
}

BOOL Win32Attrappe::GetWindowRect(HWND fenster, RECT* r) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr) return 0;
    *r = f->Aussen;
    return 1;
}

HMONITOR Win32Attrappe::MonitorFromWindow(HWND fenster, DWORD) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr || Monitore.empty()) return 0;
    // A monitor handle is its position in Monitore plus one, which leaves 0 free for "none".
    // Reordering the list therefore changes what existing handles mean.
    return static_cast<HMONITOR>(&monitorVon(*f) - Monitore.data()) + 1;
}

BOOL Win32Attrappe::GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
    std::lock_guard schloss(sperre_);
    // The caller must set cbSize first, and the handle must lie between 1 and the number of
    // monitors.
    if (MonitorScheitert || info->cbSize != sizeof(MONITORINFO) || monitor < 1 ||
        monitor > static_cast<HMONITOR>(Monitore.size()))
        return 0;
    const auto& m = Monitore[static_cast<std::size_t>(monitor - 1)];
    info->rcMonitor = m.Bereich;
    info->rcWork = m.Arbeit;
    // The first monitor in the list counts as the primary one.
    info->dwFlags = monitor == 1 ? 1 : 0;
    return 1;
}

BOOL Win32Attrappe::GetWindowPlacement(HWND fenster, WINDOWPLACEMENT* lage) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr || lage->length != sizeof(WINDOWPLACEMENT)) return 0;
    lage->flags = 0;
    lage->showCmd = f->Zustand == 1 ? SW_SHOWMINIMIZED : (f->Zustand == 2 ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    // While minimised or maximised the saved bounds are returned, so storing this placement keeps
    // the size the window will have after restoring.
    lage->rcNormalPosition = f->Zustand == 0 ? f->Aussen : f->Normal;
    return 1;
}

BOOL Win32Attrappe::SetWindowPlacement(HWND fenster, const WINDOWPLACEMENT* lage) {
    {
        std::lock_guard schloss(sperre_);
        auto* f = finde(fenster);
        if (f == nullptr || lage->length != sizeof(WINDOWPLACEMENT)) return 0;
        rufe("SetWindowPlacement(" + std::to_string(lage->showCmd) + ")");
        // Set before the switch, since the normal and hidden cases copy it into Aussen. Minimising
        // leaves Aussen alone, and the new bounds take effect on restore.
        f->Normal = lage->rcNormalPosition;
        switch (lage->showCmd) {
            case SW_HIDE: f->Sichtbar = false, f->Zustand = 0, f->Aussen = f->Normal; break;
            case SW_SHOWMINIMIZED: f->Sichtbar = true, f->Zustand = 1; break;
            default: f->Sichtbar = true, f->Zustand = 0, f->Aussen = f->Normal; break;
        }
    }
    // Reports the change but does not activate, so focus and foreground stay where they are.
    melde(fenster);
    return 1;
}

BOOL Win32Attrappe::ClientToScreen(HWND fenster, POINT* p) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr) return 0;
    // With a client area from 108 to 1116, client x 10 becomes screen x 118, or 1106 in a
    // right-to-left window.
    const RECT c = client(*f);
    // A right-to-left window counts client x from its right edge.
    if ((f->ExStil & WS_EX_LAYOUTRTL) != 0) p->x = c.right - p->x;
    else p->x += c.left;
    p->y += c.top;
    return 1;
}

BOOL Win32Attrappe::ScreenToClient(HWND fenster, POINT* p) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr) return 0;
    const RECT c = client(*f);
    // The mirrored formula is its own inverse, so it matches ClientToScreen: 1116 - 1106 gives 10
    // again.
    if ((f->ExStil & WS_EX_LAYOUTRTL) != 0) p->x = c.right - p->x;
    else p->x -= c.left;
    p->y -= c.top;
    return 1;
}

Win32Attrappe::Ime& Win32Attrappe::ImeVon(HWND fenster) {
    std::lock_guard schloss(sperre_);
    // Returns the live entry, not a copy, so text placed in it is what ImmGetCompositionStringW
    // delivers next. A window without an entry gets a fresh one.
    return ime_[fenster];
}

RECT Win32Attrappe::Aussen(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    return f != nullptr ? f->Aussen : RECT{};
}

RECT Win32Attrappe::Client(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    return f != nullptr ? client(*f) : RECT{};
}

DWORD Win32Attrappe::Stil(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    return f != nullptr ? f->Stil : 0;
}

std::u16string Win32Attrappe::Titel(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    return f != nullptr ? f->Titel : std::u16string();
}

int Win32Attrappe::Zustand(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    // 0 is normal, 1 minimised and 2 maximised, so an unknown window needs -1.
    return f != nullptr ? f->Zustand : -1;
}

// ---- Painting ----------------------------------------------------------------------------------

BOOL Win32Attrappe::InvalidateRect(HWND fenster, const RECT* r, BOOL) {
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    if (f == nullptr) return 0;
    const RECT c = client(*f);
    // A null rectangle stands for the whole client area, in client coordinates.
    RECT neu{0, 0, breite(c), hoehe(c)};
    if (r != nullptr) {
        neu = *r;
        // The invalid area is stored counted from the left, so a right-to-left window's rectangle
        // is flipped here. With a client width of 1000, 0 to 100 becomes 900 to 1000. BeginPaint
        // flips it back.
        if ((f->ExStil & WS_EX_LAYOUTRTL) != 0) neu = RECT{breite(c) - r->right, r->top, breite(c) - r->left, r->bottom};
    }
    Ungueltig(fenster, neu);
    return 1;
}

// Takes coordinates counted from the left, unlike InvalidateRect. InvalidateRect calls this while
// holding the lock, so sperre_ has to allow the same thread to lock again.
void Win32Attrappe::Ungueltig(HWND fenster, RECT r) {
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    // An empty rectangle adds nothing and does not wake the thread.
    if (f == nullptr || r.right <= r.left || r.bottom <= r.top) return;
    if (f->Ungueltig) {
        auto& u = *f->Ungueltig;
        // The region is a single bounding box: 0, 0, 10, 10 joined with 90, 90, 100, 100 becomes
        // 0, 0, 100, 100, including the untouched space between them.
        u = RECT{std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right), std::max(u.bottom, r.bottom)};
    } else {
        f->Ungueltig = r;
    }
    wecke(f->Thread);
}

BOOL Win32Attrappe::RedrawWindow(HWND fenster, const RECT* r, std::intptr_t, UINT flags) {
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    if (f == nullptr) return 0;
    rufe("RedrawWindow(0x" + std::to_string(flags) + ")");
    // Asks for a paint even though no area is invalid; BeginPaint clears the request.
    if ((flags & RDW_INTERNALPAINT) != 0) f->InternMalen = true;
    if ((flags & 0x1) != 0) InvalidateRect(fenster, r, 0);  // RDW_INVALIDATE
    wecke(f->Thread);
    return 1;
}

HDC Win32Attrappe::GetDC(HWND fenster) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr) return 0;
    // A successful call adds an entry to dcs_ that stays until ReleaseDC removes it.
    const HDC dc = naechster_ += 4;
    // A right-to-left window's DC starts mirrored.
    dcs_[dc] = Dc{fenster, (f->ExStil & WS_EX_LAYOUTRTL) != 0 ? 1u : 0u};
    return dc;
}

int Win32Attrappe::ReleaseDC(HWND, HDC dc) {
    std::lock_guard schloss(sperre_);
    return dcs_.erase(dc) > 0 ? 1 : 0;
}

HDC Win32Attrappe::BeginPaint(HWND fenster, PAINTSTRUCT* ps) {
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    if (f == nullptr) return 0;
    // The context comes from GetDC, so it starts with the window's mirroring; EndPaint releases it
    // through ps->hdc.
    const HDC dc = GetDC(fenster);
    const RECT c = client(*f);
    // Read before the reset below. A purely internal paint has no invalid area and gets an empty
    // rectangle.
    RECT r = f->Ungueltig.value_or(RECT{});
    // Logical coordinates of a mirrored DC run from the right.
    if ((f->ExStil & WS_EX_LAYOUTRTL) != 0 && f->Ungueltig) r = RECT{breite(c) - r.right, r.top, breite(c) - r.left, r.bottom};
    *ps = PAINTSTRUCT{dc, 0, r};
    // Marks the window as painted. A procedure that handles WM_PAINT without calling BeginPaint
    // leaves the area invalid.
    f->Ungueltig.reset();
    f->InternMalen = false;
    return dc;
}

BOOL Win32Attrappe::EndPaint(HWND fenster, const PAINTSTRUCT* ps) {
    ReleaseDC(fenster, ps->hdc);
    return 1;
}

DWORD Win32Attrappe::SetLayout(HDC dc, DWORD layout) {
    std::lock_guard schloss(sperre_);
    auto stelle = dcs_.find(dc);
    // All bits set means failure, as 0 is a valid layout.
    if (stelle == dcs_.end()) return 0xFFFFFFFF;
    const DWORD alt = stelle->second.Layout;
    // Layout 1 mirrors later blits through this context. Setting 0 lets a right-to-left window
    // draw with x counted from the left.
    stelle->second.Layout = layout;
    return alt;
}

int Win32Attrappe::SetDIBitsToDevice(HDC dc, int x, int y, DWORD b, DWORD h, int xQuelle, int, UINT erste, UINT zeilen,
                                     const void* bits, const BITMAPINFOHEADER* kopf, UINT) {
    std::lock_guard schloss(sperre_);
    auto stelle = dcs_.find(dc);
    // Accepts 32-bit bitmaps stored from the top row down, with the data starting at row 0.
    // Anything else draws nothing and returns 0.
    if (stelle == dcs_.end() || kopf == nullptr || kopf->biSize != 40 || kopf->biBitCount != 32 || kopf->biHeight >= 0 ||
        erste != 0)
        return 0;
    const HWND fenster = stelle->second.Fenster;
    auto bild = pixel_->Lies(fenster);
    if (!bild) return 0;
    const auto* quelle = static_cast<const std::uint32_t*>(bits);
    const int quellBreite = kopf->biWidth;
    const bool gespiegelt = stelle->second.Layout == 1;
    RECT ziel{x, y, x + static_cast<LONG>(b), y + static_cast<LONG>(h)};
    // The recorded target is flipped like the pixels. In a picture 1000 wide, x 10 with width 50
    // covers 940 to 990.
    if (gespiegelt) ziel = RECT{bild->Breite - ziel.right, ziel.top, bild->Breite - ziel.left, ziel.bottom};
    for (UINT zeile = 0; zeile < std::min<UINT>(zeilen, h); ++zeile) {
        const int zy = y + static_cast<int>(zeile);
        // Rows outside the window are skipped one by one, so a partly visible blit draws the part
        // that fits.
        if (zy < 0 || zy >= bild->Hoehe) continue;
        for (DWORD i = 0; i < b; ++i) {
            // The system mirrors a bitmap drawn into a mirrored DC.
            const int zx = gespiegelt ? bild->Breite - 1 - (x + static_cast<int>(i)) : x + static_cast<int>(i);
            // Clips at the window's sides and at the end of the source row; without the second
            // test a wide target would run on into the next row's pixels.
            if (zx < 0 || zx >= bild->Breite || xQuelle + static_cast<int>(i) >= quellBreite) continue;
            // Rows of 32-bit pixels have no padding, so the image width is also the step from row
            // to row.
            const std::uint32_t p = quelle[static_cast<std::size_t>(zeile) * quellBreite + xQuelle + i];
            auto* d = &bild->Pixel[(static_cast<std::size_t>(zy) * bild->Breite + zx) * 4];
            // Blue is in the lowest byte, and the alpha is replaced by opaque: 0x80112233 is
            // stored as 33, 22, 11, FF.
            d[0] = p & 0xFF, d[1] = (p >> 8) & 0xFF, d[2] = (p >> 16) & 0xFF, d[3] = 0xFF;
        }
    }
    // The pixels were changed in bild, and this step puts them on the window.
    pixel_->Zeige(fenster, *bild);
    // The rectangle is recorded unclipped, so it can reach beyond the window.
    blitze_.push_back(Blitz{fenster, ziel});
    return static_cast<int>(h);
}

std::optional<Fensterpixel::Bild> Win32Attrappe::Pixel(HWND fenster) const { return pixel_->Lies(fenster); }

int Win32Attrappe::GetSystemMetrics(int index) {
    // Icon sizes are fixed and do not follow the window's DPI; other metrics read as 0.
    switch (index) {
        case SM_CXICON:
        case SM_CYICON: return 32;
        case SM_CXSMICON:
        case SM_CYSMICON: return 16;
        default: return 0;
    }
}

HANDLE Win32Attrappe::LoadImageW(HINSTANCE, std::intptr_t name, UINT, int cx, int, UINT) {
    // The requested width is recorded, so the icon sizes a caller asks for can be checked although
    // no image is returned.
    rufe("LoadImageW(" + std::to_string(name) + ", " + std::to_string(cx) + ")");
    return 0;  // The program ships no icon resource here.
}

// The handle is computed from the resource number, so loading the same cursor twice gives equal
// handles: 32512 becomes 98048.
HCURSOR Win32Attrappe::LoadCursorW(HINSTANCE, std::intptr_t name) { return 0x10000 + name; }

BOOL Win32Attrappe::SetForegroundWindow(HWND fenster) {
    if (!Gibt(fenster)) return 0;
    // Success means the window exists. A window with WS_EX_NOACTIVATE also returns 1, although
    // aktiviere leaves focus and foreground unchanged.
    aktiviere(fenster);
    return 1;
}

BOOL Win32Attrappe::EnableWindow(HWND fenster, BOOL an) {
    std::lock_guard schloss(sperre_);
    auto* f = finde(fenster);
    if (f == nullptr) return 0;
    // Returns whether the window was disabled before, not whether the call worked: enabling an
    // enabled window gives 0.
    const BOOL warGesperrt = f->Gesperrt ? 1 : 0;
    f->Gesperrt = an == 0;
    return warGesperrt;
}

bool Win32Attrappe::Gesperrt(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    return f != nullptr && f->Gesperrt;
}

HWND Win32Attrappe::GetForegroundWindow() {
    std::lock_guard schloss(sperre_);
    return vorne_;
}

HRESULT Win32Attrappe::DwmSetWindowAttribute(HWND fenster, DWORD attribut, const void* wert, DWORD groesse) {
    std::lock_guard schloss(sperre_);
    std::int32_t an = 0;
    // Only 4-byte values are read; other sizes are recorded with the value 0.
    if (groesse == 4) std::memcpy(&an, wert, 4);
    // Recorded before the check, so attempts with an unsupported attribute can be seen as well.
    rufe("DwmSetWindowAttribute(" + std::to_string(attribut) + ", " + std::to_string(an) + ")");
    // DwmOhne lists the attributes this desktop does not know, as on a system that lacks them.
    if (finde(fenster) == nullptr || DwmOhne.contains(attribut)) return E_FAIL;
    return S_OK;
}

HRESULT Win32Attrappe::DwmFlush() {
    std::lock_guard schloss(sperre_);
    // Just counts the call and returns without waiting.
    ++flushes_;
    return S_OK;
}

}  // namespace orvane::plattform
