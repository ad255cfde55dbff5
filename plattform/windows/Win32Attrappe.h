#pragma once

// The stand-in desktop for the Windows host: the system libraries with their entry points
// (`ISystembibliotheken`, the system folder only), window classes, windows with their procedures,
// styles, placements and per-window DPI, one message queue per thread with WM_QUIT and WM_PAINT
// made when a window needs painting, a wait that really blocks on the handles it is given (file
// descriptors here, taken like auto-reset events) and on the thread's queue, monitors, per-thread
// last error, key and pointer state, input-method contexts with scripted strings, the low-level
// keyboard hook fed by injected keys, cursors, icons and DIB sections, and the appearance sources
// (registry, system parameters, system colours, the colorization colour, UISettings).
//
// Window pixels live in `Fensterpixel`, by window handle, so the Direct3D stand-in presents into
// the same windows; `SetDIBitsToDevice` writes there, mirrored on a right-to-left DC as the system
// mirrors it. Libraries this desktop does not know are asked of `weitere` (the Direct3D stand-in).
// Messages the desktop sends itself call the window procedure directly on the calling thread.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "plattform/windows/Fensterpixel.h"
#include "plattform/windows/ISystembibliotheken.h"
#include "plattform/windows/IWin32.h"

namespace orvane::plattform {

class Win32Attrappe : public ISystembibliotheken,
                      public w32::IWin32,
                      public w32::IZeigerfunktionen,
                      public w32::IHakenfunktionen,
                      public w32::IComBase {
public:
    explicit Win32Attrappe(std::shared_ptr<Fensterpixel> pixel = std::make_shared<Fensterpixel>(),
                           ISystembibliotheken* weitere = nullptr);
    ~Win32Attrappe() override;
    Win32Attrappe(const Win32Attrappe&) = delete;
    Win32Attrappe& operator=(const Win32Attrappe&) = delete;

    // ---- Script ----
    // The libraries of the system folder, and those that lie only beside the program.
    std::set<std::string> Bibliotheken{"user32.dll",  "gdi32.dll",   "dwmapi.dll", "imm32.dll",
                                       "kernel32.dll", "advapi32.dll", "ntdll.dll",  "combase.dll"};
    std::set<std::string> Programmordner{};
    // Entry points a library lacks, as "user32.dll!SetWindowsHookExW".
    std::set<std::string> OhneEinsprung{};
    std::optional<w32::DWORD> ErzeugenScheitert;
    std::optional<w32::DWORD> KlasseScheitert;
    bool MonitorScheitert = false;
    bool HakenScheitert = false;
    // DwmSetWindowAttribute fails for these attributes.
    std::set<w32::DWORD> DwmOhne{};
    struct Monitor {
        w32::RECT Bereich;
        w32::RECT Arbeit;
        w32::UINT Dpi = 96;
    };
    std::vector<Monitor> Monitore{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96}};
    // Registry values of HKEY_CURRENT_USER, by "key\value".
    std::map<std::u16string, w32::DWORD> Register{};
    bool HoherKontrast = false;
    bool Flaechenanimation = true;
    bool ParameterScheitern = false;
    std::map<int, w32::DWORD> Farben{};
    std::optional<w32::DWORD> Farbgebung{};
    // UISettings can be activated and answers this accent.
    std::optional<w32::UiFarbe> UiAkzent{};
    w32::DWORD Build = 22631;
    std::map<w32::UINT, w32::POINTER_INFO> Zeigerinfos{};
    std::map<w32::UINT, w32::POINTER_PEN_INFO> Stiftinfos{};
    std::uint64_t Uhr = 1000;

    struct Ime {
        w32::HIMC Griff = 0;
        bool Zugeordnet = true;
        std::u16string Ergebnis{};
        std::u16string Komposition{};
        w32::LONG Cursor = -1;
        std::optional<w32::COMPOSITIONFORM> Kompositionsfenster{};
        std::optional<w32::CANDIDATEFORM> Kandidatenfenster{};
        int Ausgeliehen = 0;
    };

    // ---- Actions of a test ----
    // Calls the window's procedure on this thread.
    w32::LRESULT Sende(w32::HWND fenster, w32::UINT msg, w32::WPARAM w = 0, w32::LPARAM l = 0);
    // A key from the keyboard: through the low-level hook, then, unless the hook took it, to the
    // system (the Windows keys, Alt+Tab, Alt+Esc, Ctrl+Esc) or as a key message to the focus.
    void Taste(w32::DWORD vk, w32::DWORD scan, bool unten, w32::DWORD flags = 0);
    void SetzeTaste(int vk, bool unten);
    // Gives the window the focus (WM_KILLFOCUS to the old, WM_SETFOCUS to the new) or takes it away.
    void Fokus(w32::HWND fenster);
    // Moves the window to another DPI: WM_DPICHANGED with the suggested rectangle.
    void SetzeDpi(w32::HWND fenster, w32::UINT dpi);
    // Marks part of the client area (device pixels) for a system repaint.
    void Ungueltig(w32::HWND fenster, w32::RECT rechteck);
    Ime& ImeVon(w32::HWND fenster);

    // ---- What a test reads ----
    struct Blitz {
        w32::HWND Fenster;
        w32::RECT Ziel;
    };
    std::vector<std::string> Aufrufe() const;
    void Vergiss();
    std::vector<Blitz> Blitze() const;
    std::optional<Fensterpixel::Bild> Pixel(w32::HWND fenster) const;
    Fensterpixel& Fenster() { return *pixel_; }
    bool Gibt(w32::HWND fenster) const;
    int Fensterzahl() const;
    // The live windows that belong to the thread, in creation order.
    std::vector<w32::HWND> FensterVon(std::thread::id thread) const;
    bool KlasseDa(const std::u16string& name) const;
    w32::RECT Aussen(w32::HWND fenster) const;
    w32::RECT Client(w32::HWND fenster) const;
    w32::DWORD Stil(w32::HWND fenster) const;
    std::u16string Titel(w32::HWND fenster) const;
    int Zustand(w32::HWND fenster) const;
    bool Gesperrt(w32::HWND fenster) const;
    w32::HWND Fokusfenster() const;
    // Keys that reached the system instead of a window.
    std::vector<w32::DWORD> Systemtasten() const;
    bool HakenDa() const;
    w32::HCURSOR AktuellerCursor() const;
    int LebendeSymbole() const;
    int LebendeBitmaps() const;
    // The colour pixels of a live icon or cursor, and its hotspot.
    std::vector<std::uint32_t> Symbolpixel(w32::HICON symbol) const;
    // Waits that blocked; how many DwmFlush calls came.
    int Blockiert() const;
    int Flushes() const;
    // The lParam DefWindowProcW last got for WM_IME_SETCONTEXT; messages DefWindowProcW answered.
    w32::LPARAM ImeKontextParameter() const;
    std::vector<w32::UINT> Standardantworten() const;
    int Apartments() const;
    // Strings and UISettings references not yet given back.
    int OffeneObjekte() const;

    // ---- ISystembibliotheken ----
    void* LadeSystembibliothek(std::string_view name) override;
    void* Einsprung(void* bibliothek, std::string_view name) override;

    // ---- IWin32 ----
    w32::BOOL SetProcessDpiAwarenessContext(std::intptr_t kontext) override;
    w32::BOOL EnableMouseInPointer(w32::BOOL an) override;
    w32::BOOL PeekMessageW(w32::MSG* msg, w32::HWND fenster, w32::UINT von, w32::UINT bis, w32::UINT flags) override;
    w32::BOOL TranslateMessage(const w32::MSG* msg) override;
    w32::LRESULT DispatchMessageW(const w32::MSG* msg) override;
    w32::DWORD MsgWaitForMultipleObjectsEx(w32::DWORD anzahl, const w32::HANDLE* griffe, w32::DWORD ms,
                                           w32::DWORD maske, w32::DWORD flags) override;
    void PostQuitMessage(int code) override;
    w32::BOOL PostMessageW(w32::HWND fenster, w32::UINT msg, w32::WPARAM w, w32::LPARAM l) override;
    w32::ATOM RegisterClassExW(const w32::WNDCLASSEXW* klasse) override;
    w32::BOOL UnregisterClassW(const char16_t* name, w32::HINSTANCE instanz) override;
    w32::HWND CreateWindowExW(w32::DWORD exStil, const char16_t* klasse, const char16_t* titel, w32::DWORD stil, int x,
                              int y, int breite, int hoehe, w32::HWND eltern, std::intptr_t menue,
                              w32::HINSTANCE instanz, void* parameter) override;
    w32::BOOL DestroyWindow(w32::HWND fenster) override;
    w32::LRESULT DefWindowProcW(w32::HWND fenster, w32::UINT msg, w32::WPARAM w, w32::LPARAM l) override;
    std::intptr_t SetWindowLongPtrW(w32::HWND fenster, int index, std::intptr_t wert) override;
    std::intptr_t GetWindowLongPtrW(w32::HWND fenster, int index) override;
    w32::BOOL ShowWindow(w32::HWND fenster, int befehl) override;
    w32::BOOL IsWindowVisible(w32::HWND fenster) override;
    w32::BOOL SetWindowTextW(w32::HWND fenster, const char16_t* text) override;
    w32::BOOL SetWindowPos(w32::HWND fenster, w32::HWND danach, int x, int y, int cx, int cy, w32::UINT flags) override;
    w32::BOOL AdjustWindowRectExForDpi(w32::RECT* rechteck, w32::DWORD stil, w32::BOOL menue, w32::DWORD exStil,
                                       w32::UINT dpi) override;
    w32::UINT GetDpiForWindow(w32::HWND fenster) override;
    w32::BOOL GetClientRect(w32::HWND fenster, w32::RECT* rechteck) override;
    w32::BOOL GetWindowRect(w32::HWND fenster, w32::RECT* rechteck) override;
    w32::HMONITOR MonitorFromWindow(w32::HWND fenster, w32::DWORD flags) override;
    w32::BOOL GetMonitorInfoW(w32::HMONITOR monitor, w32::MONITORINFO* info) override;
    w32::BOOL GetWindowPlacement(w32::HWND fenster, w32::WINDOWPLACEMENT* lage) override;
    w32::BOOL SetWindowPlacement(w32::HWND fenster, const w32::WINDOWPLACEMENT* lage) override;
    w32::BOOL ClientToScreen(w32::HWND fenster, w32::POINT* punkt) override;
    w32::BOOL ScreenToClient(w32::HWND fenster, w32::POINT* punkt) override;
    w32::BOOL InvalidateRect(w32::HWND fenster, const w32::RECT* rechteck, w32::BOOL loeschen) override;
    w32::BOOL RedrawWindow(w32::HWND fenster, const w32::RECT* rechteck, std::intptr_t region, w32::UINT flags) override;
    w32::HDC BeginPaint(w32::HWND fenster, w32::PAINTSTRUCT* ps) override;
    w32::BOOL EndPaint(w32::HWND fenster, const w32::PAINTSTRUCT* ps) override;
    w32::HDC GetDC(w32::HWND fenster) override;
    int ReleaseDC(w32::HWND fenster, w32::HDC dc) override;
    int GetSystemMetrics(int index) override;
    w32::HANDLE LoadImageW(w32::HINSTANCE instanz, std::intptr_t name, w32::UINT art, int cx, int cy,
                           w32::UINT flags) override;
    w32::HCURSOR LoadCursorW(w32::HINSTANCE instanz, std::intptr_t name) override;
    w32::BOOL SetForegroundWindow(w32::HWND fenster) override;
    w32::HWND GetForegroundWindow() override;
    w32::BOOL EnableWindow(w32::HWND fenster, w32::BOOL an) override;
    std::int16_t GetKeyState(int taste) override;
    w32::BOOL GetPointerInfo(w32::UINT id, w32::POINTER_INFO* info) override;
    w32::BOOL GetPointerPenInfo(w32::UINT id, w32::POINTER_PEN_INFO* info) override;
    w32::BOOL TrackMouseEvent(w32::TRACKMOUSEEVENT* verfolgung) override;
    w32::HWND SetCapture(w32::HWND fenster) override;
    w32::BOOL ReleaseCapture() override;
    w32::BOOL SystemParametersInfoW(w32::UINT aktion, w32::UINT parameter, void* wert, w32::UINT ini) override;
    w32::DWORD GetSysColor(int index) override;
    w32::DWORD SetLayout(w32::HDC dc, w32::DWORD layout) override;
    int SetDIBitsToDevice(w32::HDC dc, int xZiel, int yZiel, w32::DWORD breite, w32::DWORD hoehe, int xQuelle,
                          int yQuelle, w32::UINT ersteZeile, w32::UINT zeilen, const void* bits,
                          const w32::BITMAPINFOHEADER* kopf, w32::UINT verwendung) override;
    w32::HRESULT DwmSetWindowAttribute(w32::HWND fenster, w32::DWORD attribut, const void* wert,
                                       w32::DWORD groesse) override;
    w32::HRESULT DwmFlush() override;
    w32::HRESULT DwmGetColorizationColor(w32::DWORD* farbe, w32::BOOL* undurchsichtig) override;
    w32::HIMC ImmGetContext(w32::HWND fenster) override;
    w32::BOOL ImmReleaseContext(w32::HWND fenster, w32::HIMC kontext) override;
    w32::HIMC ImmAssociateContext(w32::HWND fenster, w32::HIMC kontext) override;
    w32::BOOL ImmAssociateContextEx(w32::HWND fenster, w32::HIMC kontext, w32::DWORD flags) override;
    w32::LONG ImmGetCompositionStringW(w32::HIMC kontext, w32::DWORD art, void* puffer, w32::DWORD bytes) override;
    w32::BOOL ImmSetCompositionWindow(w32::HIMC kontext, const w32::COMPOSITIONFORM* form) override;
    w32::BOOL ImmSetCandidateWindow(w32::HIMC kontext, const w32::CANDIDATEFORM* form) override;
    w32::HINSTANCE GetModuleHandleW(const char16_t* name) override;
    std::uint64_t GetTickCount64() override;
    void SetLastError(w32::DWORD code) override;
    w32::DWORD GetLastError() override;
    w32::LONG RegGetValueW(w32::HKEY wurzel, const char16_t* schluessel, const char16_t* wert, w32::DWORD flags,
                           w32::DWORD* typ, void* daten, w32::DWORD* bytes) override;
    w32::LONG RtlGetVersion(w32::OSVERSIONINFOW* fassung) override;

    // ---- IZeigerfunktionen ----
    w32::HCURSOR SetCursor(w32::HCURSOR cursor) override;
    w32::HICON CreateIconIndirect(const w32::ICONINFO* info) override;
    w32::BOOL DestroyIcon(w32::HICON symbol) override;
    w32::HBITMAP CreateDIBSection(w32::HDC dc, const w32::BITMAPINFOHEADER* kopf, w32::UINT verwendung, void** bits,
                                  w32::HANDLE abschnitt, w32::DWORD versatz) override;
    w32::HBITMAP CreateBitmap(int breite, int hoehe, w32::UINT ebenen, w32::UINT bits, const void* daten) override;
    w32::BOOL DeleteObject(w32::HBITMAP objekt) override;

    // ---- IHakenfunktionen ----
    w32::HHOOK SetWindowsHookExW(int art, w32::HOOKPROC prozedur, w32::HINSTANCE instanz, w32::DWORD thread) override;
    w32::BOOL UnhookWindowsHookEx(w32::HHOOK haken) override;
    w32::LRESULT CallNextHookEx(w32::HHOOK haken, int code, w32::WPARAM w, w32::LPARAM l) override;

    // ---- IComBase ----
    w32::HRESULT RoInitialize(std::uint32_t art) override;
    void RoUninitialize() override;
    w32::HRESULT RoActivateInstance(w32::HSTRING klasse, w32::IInspectable** objekt) override;
    w32::HRESULT WindowsCreateString(const char16_t* text, w32::UINT laenge, w32::HSTRING* ergebnis) override;
    w32::HRESULT WindowsDeleteString(w32::HSTRING text) override;

private:
    struct Fensterzustand {
        std::u16string Klasse;
        std::u16string Titel;
        w32::DWORD Stil = 0;
        w32::DWORD ExStil = 0;
        w32::WNDPROC Prozedur = nullptr;
        std::intptr_t Daten = 0;
        std::intptr_t Besitzer = 0;
        std::thread::id Thread;
        w32::RECT Aussen{};
        w32::RECT Normal{};
        int Zustand = 0;
        bool Sichtbar = false;
        w32::UINT Dpi = 96;
        bool InternMalen = false;
        std::optional<w32::RECT> Ungueltig;
        int GemeldetB = -1, GemeldetH = -1, GemeldetZustand = -1;
        w32::POINT GemeldeteLage{INT32_MIN, INT32_MIN};
        bool Zerstoert = false;
        bool Gesperrt = false;
    };
    struct Schlange {
        std::deque<w32::MSG> Nachrichten;
        bool Ende = false;
        int EndeCode = 0;
        int Wecker = -1;
    };
    struct Dc {
        w32::HWND Fenster = 0;
        w32::DWORD Layout = 0;
    };
    struct Bitmap {
        int Breite = 0, Hoehe = 0;
        std::vector<std::uint32_t> Pixel;
    };
    struct Symbol {
        std::vector<std::uint32_t> Pixel;
    };
    class Einstellungen;

    Fensterzustand* finde(w32::HWND fenster);
    const Fensterzustand* finde(w32::HWND fenster) const;
    Schlange& schlange(std::thread::id thread);
    void wecke(std::thread::id thread);
    void rufe(std::string eintrag);
    w32::RECT rahmen(w32::DWORD stil, w32::UINT dpi) const;
    w32::RECT client(const Fensterzustand& f) const;
    // Sends WM_MOVE and WM_SIZE for what changed since the last report.
    void melde(w32::HWND fenster);
    void aktiviere(w32::HWND fenster);
    const Monitor& monitorVon(const Fensterzustand& f) const;

    std::shared_ptr<Fensterpixel> pixel_;
    ISystembibliotheken* weitere_;
    mutable std::recursive_mutex sperre_;
    std::map<std::u16string, w32::WNDCLASSEXW> klassen_;
    std::map<w32::HWND, Fensterzustand> fenster_;
    std::map<std::thread::id, Schlange> schlangen_;
    std::map<w32::HDC, Dc> dcs_;
    std::map<w32::HBITMAP, Bitmap> bitmaps_;
    std::map<w32::HICON, Symbol> symbole_;
    std::map<w32::HIMC, w32::HWND> imeGriffe_;
    std::map<w32::HWND, Ime> ime_;
    std::map<w32::HSTRING, std::u16string> zeichenketten_;
    std::map<int, bool> tasten_;
    std::vector<std::string> aufrufe_;
    std::vector<Blitz> blitze_;
    std::vector<w32::DWORD> systemtasten_;
    std::vector<w32::UINT> standard_;
    std::unique_ptr<Einstellungen> einstellungen_;
    w32::HWND fokus_ = 0;
    w32::HWND vorne_ = 0;
    w32::HWND fang_ = 0;
    w32::HOOKPROC haken_ = nullptr;
    w32::HHOOK hakenGriff_ = 0;
    w32::HCURSOR cursor_ = 0;
    std::intptr_t naechster_ = 0x70000;
    int blockiert_ = 0;
    int flushes_ = 0;
    int apartments_ = 0;
    int neueFenster_ = 0;
    w32::LPARAM imeKontext_ = 0;
    // Addresses that serve as library handles, one per library name.
    std::map<std::string, char> bibliotheksgriffe_;
};

}  // namespace orvane::plattform
