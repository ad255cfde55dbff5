#pragma once

// The system functions of the Windows host's window, loop, input and appearance code: the import
// class `Win32`, which binds them by name from user32, gdi32, dwmapi, imm32, kernel32, advapi32
// and ntdll of the system folder. Each member has the published function's name and meaning; the
// stand-in desktop `Win32Attrappe` implements them on this Linux build.

#include "plattform/windows/Win32Typen.h"

namespace orvane::plattform::w32 {

class IWin32 {
public:
    virtual ~IWin32() = default;

    // user32: process, loop and queue.
    virtual BOOL SetProcessDpiAwarenessContext(std::intptr_t kontext) = 0;
    virtual BOOL EnableMouseInPointer(BOOL an) = 0;
    virtual BOOL PeekMessageW(MSG* msg, HWND fenster, UINT von, UINT bis, UINT flags) = 0;
    virtual BOOL TranslateMessage(const MSG* msg) = 0;
    virtual LRESULT DispatchMessageW(const MSG* msg) = 0;
    virtual DWORD MsgWaitForMultipleObjectsEx(DWORD anzahl, const HANDLE* griffe, DWORD ms, DWORD maske,
                                              DWORD flags) = 0;
    virtual void PostQuitMessage(int code) = 0;
    virtual BOOL PostMessageW(HWND fenster, UINT msg, WPARAM w, LPARAM l) = 0;

    // user32: classes and windows.
    virtual ATOM RegisterClassExW(const WNDCLASSEXW* klasse) = 0;
    virtual BOOL UnregisterClassW(const char16_t* name, HINSTANCE instanz) = 0;
    virtual HWND CreateWindowExW(DWORD exStil, const char16_t* klasse, const char16_t* titel, DWORD stil, int x,
                                 int y, int breite, int hoehe, HWND eltern, std::intptr_t menue, HINSTANCE instanz,
                                 void* parameter) = 0;
    virtual BOOL DestroyWindow(HWND fenster) = 0;
    virtual LRESULT DefWindowProcW(HWND fenster, UINT msg, WPARAM w, LPARAM l) = 0;
    virtual std::intptr_t SetWindowLongPtrW(HWND fenster, int index, std::intptr_t wert) = 0;
    virtual std::intptr_t GetWindowLongPtrW(HWND fenster, int index) = 0;
    virtual BOOL ShowWindow(HWND fenster, int befehl) = 0;
    virtual BOOL IsWindowVisible(HWND fenster) = 0;
    virtual BOOL SetWindowTextW(HWND fenster, const char16_t* text) = 0;
    virtual BOOL SetWindowPos(HWND fenster, HWND danach, int x, int y, int cx, int cy, UINT flags) = 0;
    virtual BOOL AdjustWindowRectExForDpi(RECT* rechteck, DWORD stil, BOOL menue, DWORD exStil, UINT dpi) = 0;
    virtual UINT GetDpiForWindow(HWND fenster) = 0;
    virtual BOOL GetClientRect(HWND fenster, RECT* rechteck) = 0;
    virtual BOOL GetWindowRect(HWND fenster, RECT* rechteck) = 0;
    virtual HMONITOR MonitorFromWindow(HWND fenster, DWORD flags) = 0;
    virtual BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) = 0;
    virtual BOOL GetWindowPlacement(HWND fenster, WINDOWPLACEMENT* lage) = 0;
    virtual BOOL SetWindowPlacement(HWND fenster, const WINDOWPLACEMENT* lage) = 0;
    virtual BOOL ClientToScreen(HWND fenster, POINT* punkt) = 0;
    virtual BOOL ScreenToClient(HWND fenster, POINT* punkt) = 0;
    virtual BOOL InvalidateRect(HWND fenster, const RECT* rechteck, BOOL loeschen) = 0;
    virtual BOOL RedrawWindow(HWND fenster, const RECT* rechteck, std::intptr_t region, UINT flags) = 0;
    virtual HDC BeginPaint(HWND fenster, PAINTSTRUCT* ps) = 0;
    virtual BOOL EndPaint(HWND fenster, const PAINTSTRUCT* ps) = 0;
    virtual HDC GetDC(HWND fenster) = 0;
    virtual int ReleaseDC(HWND fenster, HDC dc) = 0;
    virtual int GetSystemMetrics(int index) = 0;
    virtual HANDLE LoadImageW(HINSTANCE instanz, std::intptr_t name, UINT art, int cx, int cy, UINT flags) = 0;
    virtual HCURSOR LoadCursorW(HINSTANCE instanz, std::intptr_t name) = 0;
    virtual BOOL SetForegroundWindow(HWND fenster) = 0;
    virtual HWND GetForegroundWindow() = 0;
    virtual BOOL EnableWindow(HWND fenster, BOOL an) = 0;

    // user32: input.
    virtual std::int16_t GetKeyState(int taste) = 0;
    virtual BOOL GetPointerInfo(UINT id, POINTER_INFO* info) = 0;
    virtual BOOL GetPointerPenInfo(UINT id, POINTER_PEN_INFO* info) = 0;
    virtual BOOL TrackMouseEvent(TRACKMOUSEEVENT* verfolgung) = 0;
    virtual HWND SetCapture(HWND fenster) = 0;
    virtual BOOL ReleaseCapture() = 0;

    // user32: appearance.
    virtual BOOL SystemParametersInfoW(UINT aktion, UINT parameter, void* wert, UINT ini) = 0;
    virtual DWORD GetSysColor(int index) = 0;

    // gdi32.
    virtual DWORD SetLayout(HDC dc, DWORD layout) = 0;
    virtual int SetDIBitsToDevice(HDC dc, int xZiel, int yZiel, DWORD breite, DWORD hoehe, int xQuelle, int yQuelle,
                                  UINT ersteZeile, UINT zeilen, const void* bits, const BITMAPINFOHEADER* kopf,
                                  UINT verwendung) = 0;

    // dwmapi.
    virtual HRESULT DwmSetWindowAttribute(HWND fenster, DWORD attribut, const void* wert, DWORD groesse) = 0;
    virtual HRESULT DwmFlush() = 0;
    virtual HRESULT DwmGetColorizationColor(DWORD* farbe, BOOL* undurchsichtig) = 0;

    // imm32.
    virtual HIMC ImmGetContext(HWND fenster) = 0;
    virtual BOOL ImmReleaseContext(HWND fenster, HIMC kontext) = 0;
    virtual HIMC ImmAssociateContext(HWND fenster, HIMC kontext) = 0;
    virtual BOOL ImmAssociateContextEx(HWND fenster, HIMC kontext, DWORD flags) = 0;
    virtual LONG ImmGetCompositionStringW(HIMC kontext, DWORD art, void* puffer, DWORD bytes) = 0;
    virtual BOOL ImmSetCompositionWindow(HIMC kontext, const COMPOSITIONFORM* form) = 0;
    virtual BOOL ImmSetCandidateWindow(HIMC kontext, const CANDIDATEFORM* form) = 0;

    // kernel32.
    virtual HINSTANCE GetModuleHandleW(const char16_t* name) = 0;
    virtual std::uint64_t GetTickCount64() = 0;
    virtual void SetLastError(DWORD code) = 0;
    virtual DWORD GetLastError() = 0;

    // advapi32.
    virtual LONG RegGetValueW(HKEY wurzel, const char16_t* schluessel, const char16_t* wert, DWORD flags, DWORD* typ,
                              void* daten, DWORD* bytes) = 0;

    // ntdll.
    virtual LONG RtlGetVersion(OSVERSIONINFOW* fassung) = 0;
};

// The functions the cursor service `WindowsZeiger` declares (user32, gdi32).
class IZeigerfunktionen {
public:
    virtual ~IZeigerfunktionen() = default;
    virtual HCURSOR SetCursor(HCURSOR cursor) = 0;
    virtual HICON CreateIconIndirect(const ICONINFO* info) = 0;
    virtual BOOL DestroyIcon(HICON symbol) = 0;
    virtual HBITMAP CreateDIBSection(HDC dc, const BITMAPINFOHEADER* kopf, UINT verwendung, void** bits,
                                     HANDLE abschnitt, DWORD versatz) = 0;
    virtual HBITMAP CreateBitmap(int breite, int hoehe, UINT ebenen, UINT bits, const void* daten) = 0;
    virtual BOOL DeleteObject(HBITMAP objekt) = 0;
};

// The low-level keyboard hook's functions (user32).
class IHakenfunktionen {
public:
    virtual ~IHakenfunktionen() = default;
    virtual HHOOK SetWindowsHookExW(int art, HOOKPROC prozedur, HINSTANCE instanz, DWORD thread) = 0;
    virtual BOOL UnhookWindowsHookEx(HHOOK haken) = 0;
    virtual LRESULT CallNextHookEx(HHOOK haken, int code, WPARAM w, LPARAM l) = 0;
};

// The Windows Runtime objects `UiEinstellungen` reaches: IInspectable and IUISettings3, as
// abstract classes in the published method order (methods never called are left out).
class IInspectable {
public:
    virtual HRESULT QueryInterface(const GUID& iid, void** objekt) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IInspectable() = default;
};
class IUISettings3 : public IInspectable {
public:
    virtual HRESULT GetColorValue(std::int32_t art, UiFarbe* farbe) = 0;

protected:
    ~IUISettings3() = default;
};
constexpr GUID IID_IUISettings3{0x03021BE4, 0x5254, 0x4781, {0x81, 0x94, 0x51, 0x68, 0xF7, 0xD0, 0x6D, 0x7B}};

// combase, as `UiEinstellungen` declares it.
class IComBase {
public:
    virtual ~IComBase() = default;
    virtual HRESULT RoInitialize(std::uint32_t art) = 0;
    virtual void RoUninitialize() = 0;
    virtual HRESULT RoActivateInstance(HSTRING klasse, IInspectable** objekt) = 0;
    virtual HRESULT WindowsCreateString(const char16_t* text, UINT laenge, HSTRING* ergebnis) = 0;
    virtual HRESULT WindowsDeleteString(HSTRING text) = 0;
};

}  // namespace orvane::plattform::w32
