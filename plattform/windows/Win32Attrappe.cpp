/*
 * Implements the library lookup, call log, message queues, blocking wait and small kernel and
 * registry answers of a scripted Windows desktop on Linux. A caller loads a library, then resolves
 * a name in it, and receives an interface pointer into this same object instead of a function
 * address. A posted message joins the queue of the window's thread and raises that thread's
 * eventfd, which ends its wait in poll so that it can peek and dispatch. Windows, queues and
 * records share one recursive lock, because methods that hold it call others that take it again.
 */
#include "plattform/windows/Win32Attrappe.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvane::plattform {

using namespace w32;

namespace {

// Kept per thread, so a failure on one thread does not show on another; instances used on the same
// thread share it.
thread_local DWORD letzterFehler = 0;

// Maps null to an empty string, since building a std::u16string from a null pointer is undefined.
std::u16string text(const char16_t* t) { return t != nullptr ? std::u16string(t) : std::u16string(); }

// The entry points each library exports in this stand-in, and the interface they reach.
enum class Schnittstelle { Win32, Zeiger, Haken, Com };
// One row carries one interface, which is why user32.dll has two rows: one for pointer functions
// and one for hooks.
struct Export {
    const char* Bibliothek;
    Schnittstelle Art;
    std::vector<std::string_view> Namen;
};
// Built on the first call and then shared. The string views stay valid because they refer to
// literals.
const std::vector<Export>& exporte() {
    static const std::vector<Export> liste{
        {"user32.dll", Schnittstelle::Zeiger, {"SetCursor", "CreateIconIndirect", "DestroyIcon"}},
        {"gdi32.dll", Schnittstelle::Zeiger, {"CreateDIBSection", "CreateBitmap", "DeleteObject"}},
        {"user32.dll", Schnittstelle::Haken, {"SetWindowsHookExW", "UnhookWindowsHookEx", "CallNextHookEx"}},
        {"combase.dll",
         Schnittstelle::Com,
         {"RoInitialize", "RoUninitialize", "RoActivateInstance", "WindowsCreateString", "WindowsDeleteString"}},
    };
    return liste;
}

}  // namespace

// ---- Libraries ---------------------------------------------------------------------------------

void* Win32Attrappe::LadeSystembibliothek(std::string_view name) {
    std::lock_guard schloss(sperre_);
    const std::string n(name);
    // Logged before the lookup, so failed loads appear in the record too.
    rufe("LoadLibraryExW(" + n + ", LOAD_LIBRARY_SEARCH_SYSTEM32)");
    // Only the system folder counts; a copy beside the program is never taken.
    if (!Bibliotheken.contains(n)) return weitere_ != nullptr ? weitere_->LadeSystembibliothek(name) : nullptr;
    // The address of the map entry serves as the handle. Map nodes do not move, so it stays valid
    // as more libraries load, and loading a name again yields the same handle.
    return &bibliotheksgriffe_[n];
}

// Finds the library by comparing the handle with the stored addresses; a handle that matches none
// goes to weitere_, or gives null without one.
void* Win32Attrappe::Einsprung(void* bibliothek, std::string_view name) {
    std::lock_guard schloss(sperre_);
    std::string von;
    for (auto& [n, griff] : bibliotheksgriffe_)
        if (&griff == bibliothek) von = n;
    if (von.empty()) return weitere_ != nullptr ? weitere_->Einsprung(bibliothek, name) : nullptr;
    // Checked before the table, so a scripted gap also hides names that are listed there.
    if (OhneEinsprung.contains(von + "!" + std::string(name))) return nullptr;
    // An entry point here is the interface that carries the function.
    for (const auto& e : exporte()) {
        if (von != e.Bibliothek || std::find(e.Namen.begin(), e.Namen.end(), name) == e.Namen.end()) continue;
        switch (e.Art) {
            // The cast matters because the result leaves as void*: each base lies at its own
            // address in this object, and the caller must cast back to exactly this interface.
            case Schnittstelle::Zeiger: return static_cast<IZeigerfunktionen*>(this);
            case Schnittstelle::Haken: return static_cast<IHakenfunktionen*>(this);
            case Schnittstelle::Com: return static_cast<IComBase*>(this);
            case Schnittstelle::Win32: break;
        }
    }
    // In combase.dll an unlisted name counts as absent. In the other libraries it yields IWin32,
    // so a missing entry point there has to be scripted through OhneEinsprung.
    if (von == "combase.dll") return nullptr;
    return static_cast<IWin32*>(this);
}

// ---- Records -----------------------------------------------------------------------------------

void Win32Attrappe::rufe(std::string eintrag) {
    std::lock_guard schloss(sperre_);
    aufrufe_.push_back(std::move(eintrag));
}

std::vector<std::string> Win32Attrappe::Aufrufe() const {
    std::lock_guard schloss(sperre_);
    return aufrufe_;
}

// Clears the recorded lists only; counters such as blockiert_ and flushes_ run on, so compare them
// by difference.
void Win32Attrappe::Vergiss() {
    std::lock_guard schloss(sperre_);
    aufrufe_.clear();
    blitze_.clear();
    standard_.clear();
}

std::vector<Win32Attrappe::Blitz> Win32Attrappe::Blitze() const {
    std::lock_guard schloss(sperre_);
    return blitze_;
}

int Win32Attrappe::Blockiert() const {
    std::lock_guard schloss(sperre_);
    return blockiert_;
}

int Win32Attrappe::Flushes() const {
    std::lock_guard schloss(sperre_);
    return flushes_;
}

LPARAM Win32Attrappe::ImeKontextParameter() const {
    std::lock_guard schloss(sperre_);
    return imeKontext_;
}

std::vector<UINT> Win32Attrappe::Standardantworten() const {
    std::lock_guard schloss(sperre_);
    return standard_;
}

int Win32Attrappe::Apartments() const {
    std::lock_guard schloss(sperre_);
    return apartments_;
}

// ---- Queue and loop ----------------------------------------------------------------------------

Win32Attrappe::Schlange& Win32Attrappe::schlange(std::thread::id thread) {
    // Creates the queue on first use. Call with the lock held; the reference stays valid when
    // other threads add their queues.
    auto& s = schlangen_[thread];
    if (s.Wecker < 0) s.Wecker = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return s;
}

// Adds 1 to the eventfd counter. Three posts before a wait leave it at 3, and a single read resets
// it to 0, so one wake-up can stand for several messages and the loop must drain the queue.
void Win32Attrappe::wecke(std::thread::id thread) {
    std::uint64_t eins = 1;
    [[maybe_unused]] auto n = ::write(schlange(thread).Wecker, &eins, sizeof eins);
}

BOOL Win32Attrappe::SetProcessDpiAwarenessContext(std::intptr_t kontext) {
    rufe("SetProcessDpiAwarenessContext(" + std::to_string(kontext) + ")");
    return 1;
}

BOOL Win32Attrappe::EnableMouseInPointer(BOOL an) {
    rufe("EnableMouseInPointer(" + std::to_string(an) + ")");
    return 1;
}

BOOL Win32Attrappe::PostMessageW(HWND fenster, UINT msg, WPARAM w, LPARAM l) {
    std::lock_guard schloss(sperre_);
    const auto* f = finde(fenster);
    if (f == nullptr) {
        letzterFehler = ERROR_INVALID_WINDOW_HANDLE;
        return 0;
    }
    // The message goes to the thread that owns the window, not to the caller's.
    schlange(f->Thread).Nachrichten.push_back(MSG{fenster, msg, w, l, static_cast<DWORD>(Uhr), {}});
    wecke(f->Thread);
    return 1;
}

void Win32Attrappe::PostQuitMessage(int code) {
    std::lock_guard schloss(sperre_);
    rufe("PostQuitMessage(" + std::to_string(code) + ")");
    auto& s = schlange(std::this_thread::get_id());
    // Held as a flag rather than queued, so WM_QUIT comes only after the messages already posted.
    s.Ende = true;
    s.EndeCode = code;
    wecke(std::this_thread::get_id());
}

// Serves posted messages first, then WM_QUIT, then WM_PAINT. The window and range filters are
// ignored, and without PM_REMOVE nothing is consumed.
BOOL Win32Attrappe::PeekMessageW(MSG* msg, HWND, UINT, UINT, UINT flags) {
    std::lock_guard schloss(sperre_);
    const auto ich = std::this_thread::get_id();
    auto& s = schlange(ich);
    const bool nehmen = (flags & PM_REMOVE) != 0;
    if (!s.Nachrichten.empty()) {
        *msg = s.Nachrichten.front();
        if (nehmen) s.Nachrichten.pop_front();
        return 1;
    }
    if (s.Ende) {
        *msg = MSG{0, WM_QUIT, static_cast<WPARAM>(s.EndeCode), 0, static_cast<DWORD>(Uhr), {}};
        if (nehmen) s.Ende = false;
        return 1;
    }
    for (auto& [h, f] : fenster_) {
        if (f.Thread != ich || f.Zerstoert || (!f.InternMalen && !f.Ungueltig)) continue;
        *msg = MSG{h, WM_PAINT, 0, 0, static_cast<DWORD>(Uhr), {}};
        // The internal paint flag goes with the message; an invalid area stays until BeginPaint.
        if (nehmen && !f.Ungueltig) f.InternMalen = false;
        return 1;
    }
    return 0;
}

BOOL Win32Attrappe::TranslateMessage(const MSG* msg) {
    if (msg->message != WM_KEYDOWN) return 0;
    char16_t zeichen = 0;
    const auto vk = static_cast<DWORD>(msg->wParam);
    // A held key reads as negative. Key code 65 gives 65 ('A') with Shift and 65 + 32 = 97 ('a')
    // without.
    if (vk >= 'A' && vk <= 'Z') zeichen = static_cast<char16_t>(GetKeyState(VK_SHIFT) < 0 ? vk : vk + 32);
    else if ((vk >= '0' && vk <= '9') || vk == 0x20 || vk == 0x08 || vk == 0x09 || vk == 0x0D || vk == VK_ESCAPE)
        zeichen = static_cast<char16_t>(vk);
    if (zeichen == 0) return 0;
    // WM_CHAR joins the end of the queue, behind messages already waiting.
    return PostMessageW(msg->hwnd, WM_CHAR, zeichen, msg->lParam);
}

LRESULT Win32Attrappe::DispatchMessageW(const MSG* msg) {
    // Covers messages without a window, such as the WM_QUIT made by PeekMessageW.
    if (msg->hwnd == 0) return 0;
    return Sende(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// The result names what woke the wait: with two handles, 0 and 1 are the handles and 2 is the
// message queue.
DWORD Win32Attrappe::MsgWaitForMultipleObjectsEx(DWORD anzahl, const HANDLE* griffe, DWORD ms, DWORD,
                                                 DWORD flags) {
    int wecker = -1;
    {
        // Held only for this block. Keeping it during poll would stop other threads from posting,
        // so nothing could wake this one.
        std::lock_guard schloss(sperre_);
        const auto ich = std::this_thread::get_id();
        auto& s = schlange(ich);
        if ((flags & MWMO_INPUTAVAILABLE) != 0) {
            MSG probe;
            // Peeks without removing, so the message is still there for the caller's own loop.
            if (PeekMessageW(&probe, 0, 0, 0, 0)) return WAIT_OBJECT_0 + anzahl;
        }
        wecker = s.Wecker;
        // Counts waits that reach poll, including those that time out or find a handle already
        // signalled.
        ++blockiert_;
    }
    std::vector<pollfd> fds;
    for (DWORD i = 0; i < anzahl; ++i) fds.push_back(pollfd{static_cast<int>(griffe[i]), POLLIN, 0});
    // The queue comes last and the scan below starts at the front, so a signalled handle wins over
    // a waiting message.
    fds.push_back(pollfd{wecker, POLLIN, 0});
    for (;;) {
        const int r = ::poll(fds.data(), fds.size(), ms == INFINITE ? -1 : static_cast<int>(ms));
        // A signal interrupted poll; that is no outcome of the wait, so it starts again.
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            letzterFehler = ERROR_INVALID_HANDLE;
            return WAIT_FAILED;
        }
        if (r == 0) return 0x102;  // WAIT_TIMEOUT
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // The descriptor is not open, which matches an invalid handle on Windows.
            if ((fds[i].revents & POLLNVAL) != 0) {
                letzterFehler = ERROR_INVALID_HANDLE;
                return WAIT_FAILED;
            }
            if ((fds[i].revents & POLLIN) == 0) continue;
            // Taken like an auto-reset event.
            std::uint64_t wert = 0;
            // Only the first ready descriptor is read; others stay signalled for the next wait.
            [[maybe_unused]] auto n = ::read(fds[i].fd, &wert, sizeof wert);
            return WAIT_OBJECT_0 + static_cast<DWORD>(i);
        }
    }
}

// ---- Kernel, registry, version -----------------------------------------------------------------

HINSTANCE Win32Attrappe::GetModuleHandleW(const char16_t* name) { return name == nullptr ? 0x400000 : 0; }
// Returns the scripted clock, so ticks do not follow real time.
std::uint64_t Win32Attrappe::GetTickCount64() { return Uhr; }
void Win32Attrappe::SetLastError(DWORD code) { letzterFehler = code; }
DWORD Win32Attrappe::GetLastError() { return letzterFehler; }

LONG Win32Attrappe::RegGetValueW(HKEY wurzel, const char16_t* schluessel, const char16_t* wert, DWORD flags,
                                 DWORD* typ, void* daten, DWORD* bytes) {
    std::lock_guard schloss(sperre_);
    if (wurzel != HKEY_CURRENT_USER || (flags & RRF_RT_REG_DWORD) == 0) return ERROR_FILE_NOT_FOUND;
    // Key and value name form one lookup string: key A\B with value C is found as A\B\C.
    const auto stelle = Register.find(text(schluessel) + u"\\" + text(wert));
    if (stelle == Register.end()) return ERROR_FILE_NOT_FOUND;
    // Reached only for an existing value, so a missing one reports not found whatever the buffer
    // size.
    if (bytes == nullptr || *bytes < 4) return 234;  // ERROR_MORE_DATA
    if (typ != nullptr) *typ = 4;
    std::memcpy(daten, &stelle->second, 4);
    *bytes = 4;
    return ERROR_SUCCESS;
}

LONG Win32Attrappe::RtlGetVersion(OSVERSIONINFOW* fassung) {
    // Windows 11 also reports 10.0, so only the build number tells it from Windows 10; the default
    // 22631 is a Windows 11 build.
    fassung->dwMajorVersion = 10;
    fassung->dwMinorVersion = 0;
    fassung->dwBuildNumber = Build;
    return 0;
}

}  // namespace orvane::plattform
