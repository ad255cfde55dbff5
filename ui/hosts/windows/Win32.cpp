#include "ui/hosts/windows/Win32.h"

#include "ui/hosts/windows/Importbindung.h"

namespace orvane::ui {

using plattform::w32::IWin32;

namespace {

IWin32& gebunden(Importbindung& b) { return *static_cast<IWin32*>(b.Binde()); }

}  // namespace

IWin32& Win32::User32() {
    static Importbindung b("user32.dll",
                           {"SetProcessDpiAwarenessContext", "EnableMouseInPointer", "PeekMessageW", "TranslateMessage",
                            "DispatchMessageW", "MsgWaitForMultipleObjectsEx", "PostQuitMessage", "PostMessageW",
                            "RegisterClassExW", "UnregisterClassW", "CreateWindowExW", "DestroyWindow", "DefWindowProcW",
                            "SetWindowLongPtrW", "GetWindowLongPtrW", "ShowWindow", "IsWindowVisible", "SetWindowTextW",
                            "SetWindowPos", "AdjustWindowRectExForDpi", "GetDpiForWindow", "GetClientRect",
                            "GetWindowRect", "MonitorFromWindow", "GetMonitorInfoW", "GetWindowPlacement",
                            "SetWindowPlacement", "ClientToScreen", "ScreenToClient", "InvalidateRect", "RedrawWindow",
                            "BeginPaint", "EndPaint", "GetDC", "ReleaseDC", "GetSystemMetrics", "LoadImageW",
                            "LoadCursorW", "SetForegroundWindow", "GetForegroundWindow", "EnableWindow", "GetKeyState",
                            "GetPointerInfo", "GetPointerPenInfo", "TrackMouseEvent", "SetCapture", "ReleaseCapture",
                            "SystemParametersInfoW", "GetSysColor"});
    return gebunden(b);
}

IWin32& Win32::Gdi32() {
    static Importbindung b("gdi32.dll", {"SetLayout", "SetDIBitsToDevice"});
    return gebunden(b);
}

IWin32& Win32::Dwmapi() {
    static Importbindung b("dwmapi.dll", {"DwmSetWindowAttribute", "DwmFlush", "DwmGetColorizationColor"});
    return gebunden(b);
}

IWin32& Win32::Imm32() {
    static Importbindung b("imm32.dll",
                           {"ImmGetContext", "ImmReleaseContext", "ImmAssociateContext", "ImmAssociateContextEx",
                            "ImmGetCompositionStringW", "ImmSetCompositionWindow", "ImmSetCandidateWindow"});
    return gebunden(b);
}

IWin32& Win32::Kernel32() {
    static Importbindung b("kernel32.dll", {"GetModuleHandleW", "GetTickCount64", "SetLastError", "GetLastError"});
    return gebunden(b);
}

IWin32& Win32::Advapi32() {
    static Importbindung b("advapi32.dll", {"RegGetValueW"});
    return gebunden(b);
}

IWin32& Win32::Ntdll() {
    static Importbindung b("ntdll.dll", {"RtlGetVersion"});
    return gebunden(b);
}

}  // namespace orvane::ui
