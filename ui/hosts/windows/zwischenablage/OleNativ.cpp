#include "ui/hosts/windows/zwischenablage/OleNativ.h"

#include "ui/hosts/windows/Importbindung.h"

namespace orvane::ui {

using namespace plattform::w32;

IOle32& OleNativ::Ole32() {
    static Importbindung b("ole32.dll", {"OleInitialize", "OleUninitialize", "RegisterDragDrop", "RevokeDragDrop",
                                         "DoDragDrop", "ReleaseStgMedium", "CoInitializeEx", "CoUninitialize",
                                         "CoCreateInstance", "CoTaskMemAlloc", "CoTaskMemFree"});
    return *static_cast<IOle32*>(b.Binde());
}

IShell32& OleNativ::Shell32() {
    static Importbindung b("shell32.dll", {"SHCreateStdEnumFmtEtc", "DragQueryFileW", "DragQueryPoint", "DragFinish",
                                           "DragAcceptFiles", "SHCreateItemFromParsingName", "Shell_NotifyIconW"});
    return *static_cast<IShell32*>(b.Binde());
}

IUser32Dienste& OleNativ::User32() {
    static Importbindung b("user32.dll",
                           {"RegisterClipboardFormatW", "OpenClipboard", "CloseClipboard", "EmptyClipboard",
                            "GetClipboardData", "SetClipboardData", "GetSystemMenu", "GetMenuItemCount", "DeleteMenu",
                            "CreatePopupMenu", "AppendMenuW", "DestroyMenu", "TrackPopupMenuEx", "GetCursorPos",
                            "EnumThreadWindows", "RegisterWindowMessageW"});
    return *static_cast<IUser32Dienste*>(b.Binde());
}

IKernel32Dienste& OleNativ::Kernel32() {
    static Importbindung b("kernel32.dll",
                           {"GlobalAlloc", "GlobalLock", "GlobalUnlock", "GlobalSize", "GlobalFree",
                            "GetCurrentThreadId", "SetThreadDescription", "GetCurrentThread", "CreateFileMappingW",
                            "MapViewOfFile", "UnmapViewOfFile", "CreateEventW", "SetEvent", "WaitForMultipleObjects",
                            "CloseHandle", "LocalFree"});
    return *static_cast<IKernel32Dienste*>(b.Binde());
}

IKernel32Dienste& OleNativ::Advapi32() {
    static Importbindung b("advapi32.dll", {"ConvertStringSecurityDescriptorToSecurityDescriptorW"});
    return *static_cast<IKernel32Dienste*>(b.Binde());
}

}  // namespace orvane::ui
