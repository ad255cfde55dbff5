#pragma once

// The Win32 types, structures and constants the Windows host uses, declared as this Linux build
// knows them. Handles are plain integers (0 is none); strings are null-terminated UTF-16 and a
// null string is a null pointer. Structures keep the fields the host reads or writes, in the
// published order, and the sizes the host passes as `cbSize` where it passes one.

#include <cstdint>

namespace orvane::plattform::w32 {

using BOOL = std::int32_t;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using WORD = std::uint16_t;
using ATOM = std::uint16_t;
using HRESULT = std::int32_t;
using LRESULT = std::intptr_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using HANDLE = std::intptr_t;
using HWND = std::intptr_t;
using HDC = std::intptr_t;
using HINSTANCE = std::intptr_t;
using HMONITOR = std::intptr_t;
using HICON = std::intptr_t;
using HCURSOR = std::intptr_t;
using HBITMAP = std::intptr_t;
using HHOOK = std::intptr_t;
using HIMC = std::intptr_t;
using HKEY = std::intptr_t;
using HSTRING = std::intptr_t;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using HOOKPROC = LRESULT (*)(int, WPARAM, LPARAM);

struct POINT {
    LONG x = 0;
    LONG y = 0;
};
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    bool operator==(const RECT&) const = default;
};
struct MSG {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt{};
};
struct WNDCLASSEXW {
    UINT cbSize = 0;
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbClsExtra = 0;
    int cbWndExtra = 0;
    HINSTANCE hInstance = 0;
    HICON hIcon = 0;
    HCURSOR hCursor = 0;
    std::intptr_t hbrBackground = 0;
    const char16_t* lpszMenuName = nullptr;
    const char16_t* lpszClassName = nullptr;
    HICON hIconSm = 0;
};
struct CREATESTRUCTW {
    void* lpCreateParams = nullptr;
};
struct WINDOWPLACEMENT {
    UINT length = 0;
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{};
    POINT ptMaxPosition{};
    RECT rcNormalPosition{};
};
struct MONITORINFO {
    DWORD cbSize = 0;
    RECT rcMonitor{};
    RECT rcWork{};
    DWORD dwFlags = 0;
};
struct MINMAXINFO {
    POINT ptReserved{};
    POINT ptMaxSize{};
    POINT ptMaxPosition{};
    POINT ptMinTrackSize{};
    POINT ptMaxTrackSize{};
};
struct PAINTSTRUCT {
    HDC hdc = 0;
    BOOL fErase = 0;
    RECT rcPaint{};
};
struct BITMAPINFOHEADER {
    DWORD biSize = 0;
    LONG biWidth = 0;
    LONG biHeight = 0;
    WORD biPlanes = 0;
    WORD biBitCount = 0;
    DWORD biCompression = 0;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
struct TRACKMOUSEEVENT {
    DWORD cbSize = 0;
    DWORD dwFlags = 0;
    HWND hwndTrack = 0;
    DWORD dwHoverTime = 0;
};
struct POINTER_INFO {
    DWORD pointerType = 0;
    UINT pointerId = 0;
    DWORD pointerFlags = 0;
    POINT ptPixelLocation{};
    DWORD ButtonChangeType = 0;
};
struct POINTER_PEN_INFO {
    POINTER_INFO pointerInfo{};
    DWORD penFlags = 0;
    DWORD penMask = 0;
    UINT pressure = 0;
};
struct KBDLLHOOKSTRUCT {
    DWORD vkCode = 0;
    DWORD scanCode = 0;
    DWORD flags = 0;
    DWORD time = 0;
};
struct ICONINFO {
    BOOL fIcon = 0;
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = 0;
    HBITMAP hbmColor = 0;
};
struct HIGHCONTRASTW {
    UINT cbSize = 0;
    DWORD dwFlags = 0;
    const char16_t* lpszDefaultScheme = nullptr;
};
struct COMPOSITIONFORM {
    DWORD dwStyle = 0;
    POINT ptCurrentPos{};
    RECT rcArea{};
};
struct CANDIDATEFORM {
    DWORD dwIndex = 0;
    DWORD dwStyle = 0;
    POINT ptCurrentPos{};
    RECT rcArea{};
};
struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize = 0;
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
};
// Windows.UI.Color.
struct UiFarbe {
    std::uint8_t A = 0, R = 0, G = 0, B = 0;
};
struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0, Data3 = 0;
    std::uint8_t Data4[8] = {};
    bool operator==(const GUID&) const = default;
};

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);
constexpr HRESULT S_FALSE = 1;

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
constexpr UINT WM_IME_COMPOSITION = 0x010F;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_XBUTTONDOWN = 0x020B;
constexpr UINT WM_XBUTTONUP = 0x020C;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_POINTERUPDATE = 0x0245;
constexpr UINT WM_POINTERDOWN = 0x0246;
constexpr UINT WM_POINTERUP = 0x0247;
constexpr UINT WM_POINTERLEAVE = 0x024A;
constexpr UINT WM_POINTERCAPTURECHANGED = 0x024C;
constexpr UINT WM_POINTERWHEEL = 0x024E;
constexpr UINT WM_POINTERHWHEEL = 0x024F;
constexpr UINT WM_IME_SETCONTEXT = 0x0281;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_DPICHANGED = 0x02E0;
constexpr UINT WM_DWMCOLORIZATIONCOLORCHANGED = 0x0320;
constexpr UINT WM_APP = 0x8000;

// Styles.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
constexpr DWORD WS_EX_LAYOUTRTL = 0x00400000;
constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
constexpr int GWLP_USERDATA = -21;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWLP_HWNDPARENT = -8;
constexpr HWND HWND_TOP = 0;

// ShowWindow commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_RESTORE = 9;
// SetWindowPos flags.
constexpr UINT SWP_NOSIZE = 0x1;
constexpr UINT SWP_NOMOVE = 0x2;
constexpr UINT SWP_NOZORDER = 0x4;
constexpr UINT SWP_NOACTIVATE = 0x10;
constexpr UINT SWP_FRAMECHANGED = 0x20;
constexpr UINT SWP_NOOWNERZORDER = 0x200;
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
constexpr UINT RDW_INTERNALPAINT = 0x2;
constexpr UINT PM_REMOVE = 0x1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MWMO_INPUTAVAILABLE = 0x4;
constexpr DWORD QS_ALLINPUT_MIT_ZEIGER = 0x1CFF;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD BI_RGB = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr int SM_CXICON = 11, SM_CYICON = 12, SM_CXSMICON = 49, SM_CYSMICON = 50;
constexpr std::intptr_t DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 = -4;

// System error codes.
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

// Cursors.
constexpr std::intptr_t IDC_ARROW = 32512;
constexpr std::intptr_t IDC_IBEAM = 32513;
constexpr std::intptr_t IDC_WAIT = 32514;
constexpr std::intptr_t IDC_CROSS = 32515;
constexpr std::intptr_t IDC_SIZENWSE = 32642;
constexpr std::intptr_t IDC_SIZENESW = 32643;
constexpr std::intptr_t IDC_SIZEWE = 32644;
constexpr std::intptr_t IDC_SIZENS = 32645;
constexpr std::intptr_t IDC_SIZEALL = 32646;
constexpr std::intptr_t IDC_NO = 32648;
constexpr std::intptr_t IDC_HAND = 32649;
constexpr std::intptr_t IDC_APPSTARTING = 32650;
constexpr std::intptr_t IDC_HELP = 32651;
constexpr int HTCLIENT = 1;

// Keys.
constexpr DWORD VK_TAB = 0x09;
constexpr DWORD VK_SHIFT = 0x10;
constexpr DWORD VK_CONTROL = 0x11;
constexpr DWORD VK_MENU = 0x12;
constexpr DWORD VK_ESCAPE = 0x1B;
constexpr DWORD VK_LWIN = 0x5B;
constexpr DWORD VK_RWIN = 0x5C;
constexpr DWORD VK_LCONTROL = 0xA2;
constexpr DWORD VK_RCONTROL = 0xA3;
constexpr int WH_KEYBOARD_LL = 13;
constexpr DWORD LLKHF_EXTENDED = 0x01;
constexpr DWORD LLKHF_ALTDOWN = 0x20;

// Mouse and pointer.
constexpr WPARAM MK_LBUTTON = 0x1;
constexpr WPARAM MK_RBUTTON = 0x2;
constexpr WPARAM MK_SHIFT = 0x4;
constexpr WPARAM MK_CONTROL = 0x8;
constexpr WPARAM MK_MBUTTON = 0x10;
constexpr WPARAM MK_XBUTTON1 = 0x20;
constexpr WPARAM MK_XBUTTON2 = 0x40;
constexpr DWORD TME_LEAVE = 0x2;
constexpr DWORD PT_POINTER = 1;
constexpr DWORD PT_TOUCH = 2;
constexpr DWORD PT_PEN = 3;
constexpr DWORD PT_MOUSE = 4;
constexpr DWORD POINTER_FLAG_INCONTACT = 0x4;
constexpr DWORD POINTER_FLAG_CANCELED = 0x8000;
constexpr DWORD PEN_MASK_PRESSURE = 0x1;

// Input method.
constexpr DWORD GCS_COMPSTR = 0x8;
constexpr DWORD GCS_CURSORPOS = 0x80;
constexpr DWORD GCS_RESULTSTR = 0x800;
constexpr DWORD IACE_DEFAULT = 0x10;
constexpr DWORD CFS_POINT = 0x2;
constexpr DWORD CFS_EXCLUDE = 0x80;
constexpr LPARAM ISC_SHOWUICOMPOSITIONWINDOW = static_cast<LPARAM>(0x80000000u);

// Appearance.
constexpr UINT SPI_GETHIGHCONTRAST = 0x42;
constexpr UINT SPI_GETCLIENTAREAANIMATION = 0x1042;
constexpr DWORD HCF_HIGHCONTRASTON = 0x1;
constexpr HKEY HKEY_CURRENT_USER = static_cast<HKEY>(0x80000001u);
constexpr DWORD RRF_RT_REG_DWORD = 0x10;
constexpr LONG ERROR_SUCCESS = 0;
constexpr DWORD DWMWA_USE_IMMERSIVE_DARK_MODE = 20;
constexpr std::uint32_t RO_INIT_MULTITHREADED = 1;

}  // namespace orvane::plattform::w32
