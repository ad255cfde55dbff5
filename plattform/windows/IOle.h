#pragma once

// The system functions of the Windows host's window services, in four import sets: ole32 (OLE,
// drag-and-drop, COM apartments and task memory), shell32 (dropped files, format enumerators,
// shell items, the notification area), the clipboard, menu and thread-window functions of
// user32, and the global memory, thread, mapping and event functions of kernel32 together with
// the one security-descriptor call of advapi32. Each member has the published function's name
// and meaning; the stand-in `OleAttrappe` implements them on this Linux build.

#include <cstddef>

#include "plattform/windows/OleTypen.h"

namespace orvane::plattform::w32 {

class IOle32 {
public:
    virtual ~IOle32() = default;
    virtual HRESULT OleInitialize(void* reserviert) = 0;
    virtual void OleUninitialize() = 0;
    virtual HRESULT RegisterDragDrop(HWND fenster, IDropTarget* ziel) = 0;
    virtual HRESULT RevokeDragDrop(HWND fenster) = 0;
    virtual HRESULT DoDragDrop(IDataObject* daten, IDropSource* quelle, DWORD erlaubt, DWORD* wirkung) = 0;
    virtual void ReleaseStgMedium(STGMEDIUM* medium) = 0;
    virtual HRESULT CoInitializeEx(void* reserviert, DWORD art) = 0;
    virtual void CoUninitialize() = 0;
    virtual HRESULT CoCreateInstance(const GUID& klasse, IUnknown* aussen, DWORD kontext, const GUID& iid,
                                     void** objekt) = 0;
    virtual void* CoTaskMemAlloc(std::size_t bytes) = 0;
    virtual void CoTaskMemFree(void* block) = 0;
};

class IShell32 {
public:
    virtual ~IShell32() = default;
    virtual HRESULT SHCreateStdEnumFmtEtc(UINT anzahl, const FORMATETC* formate, IEnumFORMATETC** aufzaehlung) = 0;
    virtual UINT DragQueryFileW(HDROP ablage, UINT index, char16_t* puffer, UINT einheiten) = 0;
    virtual BOOL DragQueryPoint(HDROP ablage, POINT* punkt) = 0;
    virtual void DragFinish(HDROP ablage) = 0;
    virtual void DragAcceptFiles(HWND fenster, BOOL an) = 0;
    virtual HRESULT SHCreateItemFromParsingName(const char16_t* pfad, void* bindung, const GUID& iid, void** objekt) = 0;
    virtual BOOL Shell_NotifyIconW(DWORD nachricht, NOTIFYICONDATAW* daten) = 0;
};

class IUser32Dienste {
public:
    virtual ~IUser32Dienste() = default;
    virtual UINT RegisterClipboardFormatW(const char16_t* name) = 0;
    virtual BOOL OpenClipboard(HWND fenster) = 0;
    virtual BOOL CloseClipboard() = 0;
    virtual BOOL EmptyClipboard() = 0;
    virtual HANDLE GetClipboardData(UINT format) = 0;
    virtual HANDLE SetClipboardData(UINT format, HANDLE block) = 0;
    virtual HMENU GetSystemMenu(HWND fenster, BOOL zuruecksetzen) = 0;
    virtual int GetMenuItemCount(HMENU menue) = 0;
    virtual BOOL DeleteMenu(HMENU menue, UINT stelle, UINT flags) = 0;
    virtual HMENU CreatePopupMenu() = 0;
    virtual BOOL AppendMenuW(HMENU menue, UINT flags, std::uintptr_t id, const char16_t* text) = 0;
    virtual BOOL DestroyMenu(HMENU menue) = 0;
    virtual BOOL TrackPopupMenuEx(HMENU menue, UINT flags, int x, int y, HWND fenster, const void* ausschluss) = 0;
    virtual BOOL GetCursorPos(POINT* punkt) = 0;
    virtual BOOL EnumThreadWindows(DWORD thread, WNDENUMPROC rueckruf, LPARAM wert) = 0;
    virtual UINT RegisterWindowMessageW(const char16_t* name) = 0;
};

class IKernel32Dienste {
public:
    virtual ~IKernel32Dienste() = default;
    virtual HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) = 0;
    virtual void* GlobalLock(HGLOBAL block) = 0;
    virtual BOOL GlobalUnlock(HGLOBAL block) = 0;
    virtual std::size_t GlobalSize(HGLOBAL block) = 0;
    virtual HGLOBAL GlobalFree(HGLOBAL block) = 0;
    virtual DWORD GetCurrentThreadId() = 0;
    virtual HRESULT SetThreadDescription(HANDLE thread, const char16_t* name) = 0;
    virtual HANDLE GetCurrentThread() = 0;
    virtual HANDLE CreateFileMappingW(HANDLE datei, const SECURITY_ATTRIBUTES* schutz, DWORD seiten, DWORD groesseHoch,
                                      DWORD groesseTief, const char16_t* name) = 0;
    virtual void* MapViewOfFile(HANDLE abbildung, DWORD zugriff, DWORD versatzHoch, DWORD versatzTief,
                                std::size_t bytes) = 0;
    virtual BOOL UnmapViewOfFile(const void* ansicht) = 0;
    virtual HANDLE CreateEventW(const SECURITY_ATTRIBUTES* schutz, BOOL manuell, BOOL gesetzt, const char16_t* name) = 0;
    virtual BOOL SetEvent(HANDLE ereignis) = 0;
    virtual DWORD WaitForMultipleObjects(DWORD anzahl, const HANDLE* griffe, BOOL alle, DWORD ms) = 0;
    virtual BOOL CloseHandle(HANDLE griff) = 0;
    virtual void* LocalFree(void* block) = 0;
    // advapi32.
    virtual BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(const char16_t* sddl, DWORD fassung,
                                                                      void** beschreibung, ULONG* groesse) = 0;
};

}  // namespace orvane::plattform::w32
