/*
 * Declares plain structs, abstract classes and constants, with no function bodies and no state of
 * its own. In a drag, an IDataObject describes its content in FORMATETC records and delivers it in
 * a STGMEDIUM, while DoDragDrop asks the IDropSource whether to go on and reports to the
 * IDropTarget. A file dialog is configured first, then shown, and only afterwards asked for its
 * shell items, which yield the paths. Interface objects live by reference count, whereas blocks
 * and media have an owner who must free them. Sizes, member order and numeric values follow the
 * Windows ABI, so changing one breaks code that reads raw bytes.
 */
#pragma once

// The COM, OLE, shell and menu types of the Windows host's window services, as this Linux build
// knows them: format descriptors and storage media, the DROPFILES block, the notification-area
// record, security attributes, and the COM interfaces IUnknown, IEnumFORMATETC, IDataObject,
// IDropTarget, IDropSource, IShellItem, IShellItemArray, IFileDialog and IFileOpenDialog as
// abstract classes in the published method order (methods never called are left out of the
// dialog and shell-item interfaces). Same conventions as Win32Typen.h.

#include <cstddef>
#include <cstdint>

#include "plattform/windows/Win32Typen.h"

namespace orvane::plattform::w32 {

using HGLOBAL = std::intptr_t;
using HDROP = std::intptr_t;
using HMENU = std::intptr_t;
using ULONG = std::uint32_t;
using CLIPFORMAT = std::uint16_t;
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Stays incomplete because FORMATETC only holds a pointer to it; null there means no particular
// target device.
struct DVTARGETDEVICE;

// A default object is not yet a usable request, since aspect and medium are 0. For the whole
// content, callers set `dwAspect` to DVASPECT_CONTENT and `lindex` to -1. `tymed` is a bit mask
// when asking: TYMED_HGLOBAL | TYMED_ISTREAM = 5 accepts either medium.
struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = 0;
    LONG lindex = 0;
    DWORD tymed = 0;
};

// The virtual methods take the first three vtable slots, so a derived interface starts at the
// fourth.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const GUID& iid, void** objekt) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected and not virtual: `delete` through an interface pointer does not compile, so an
    // object can only end through Release. A virtual destructor would also add vtable entries and
    // shift the methods of the derived interfaces.
    ~IUnknown() = default;
};

struct STGMEDIUM {
    DWORD tymed = 0;
    HGLOBAL hGlobal = 0;
    // Decides who frees the content: if null, ReleaseStgMedium frees `hGlobal` itself; otherwise
    // it calls Release on this object, which then answers for the memory.
    IUnknown* pUnkForRelease = nullptr;
};

// The head of a CF_HDROP block; the path list follows at `pFiles`.
struct DROPFILES {
    // Byte offset from the start of the block, 20 when the list follows directly. The list is a
    // run of null-terminated paths closed by one more null.
    DWORD pFiles = 0;
    POINT pt{};
    // Nonzero means `pt` is in screen coordinates, zero means client coordinates of the window.
    BOOL fNC = 0;
    // Nonzero means the paths are UTF-16; with zero the same bytes are read as ANSI text.
    BOOL fWide = 0;
};
static_assert(sizeof(DROPFILES) == 20);

struct COMDLG_FILTERSPEC {
    const char16_t* pszName = nullptr;
    const char16_t* pszSpec = nullptr;
};
// Two 8-byte pointers; this holds on 64-bit targets only.
static_assert(sizeof(COMDLG_FILTERSPEC) == 16);

struct SECURITY_ATTRIBUTES {
    DWORD nLength = 0;
    void* lpSecurityDescriptor = nullptr;
    BOOL bInheritHandle = 0;
};

// The notification-area record in the layout of 64-bit Windows (976 bytes).
struct NOTIFYICONDATAW {
    DWORD cbSize = 0;
    HWND hWnd = 0;
    UINT uID = 0;
    UINT uFlags = 0;
    UINT uCallbackMessage = 0;
    HICON hIcon = 0;
    char16_t szTip[128] = {};
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    char16_t szInfo[256] = {};
    UINT uVersion = 0;
    char16_t szInfoTitle[64] = {};
    DWORD dwInfoFlags = 0;
    GUID guidItem{};
    HICON hBalloonIcon = 0;
};
static_assert(sizeof(NOTIFYICONDATAW) == 976);
// Pins the padding as well: `hWnd` needs 8-byte alignment, so 4 bytes follow `cbSize`. `uVersion`
// lands at 816 because `szInfo` starts at 304 and takes 256 * 2 = 512 bytes.
static_assert(offsetof(NOTIFYICONDATAW, hWnd) == 8 && offsetof(NOTIFYICONDATAW, uID) == 16 &&
              offsetof(NOTIFYICONDATAW, uFlags) == 20 && offsetof(NOTIFYICONDATAW, uCallbackMessage) == 24 &&
              offsetof(NOTIFYICONDATAW, hIcon) == 32 && offsetof(NOTIFYICONDATAW, szTip) == 40 &&
              offsetof(NOTIFYICONDATAW, uVersion) == 816);

class IEnumFORMATETC : public IUnknown {
public:
    // May deliver fewer than asked: with 3 formats left and `anzahl` 5, it writes 3, sets `geholt`
    // to 3 and returns S_FALSE. `geholt` may be null only when `anzahl` is 1.
    virtual HRESULT Next(ULONG anzahl, FORMATETC* formate, ULONG* geholt) = 0;
    virtual HRESULT Skip(ULONG anzahl) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC** kopie) = 0;

protected:
    ~IEnumFORMATETC() = default;
};

class IDataObject : public IUnknown {
public:
    // On success the caller owns the medium and must hand it to ReleaseStgMedium.
    virtual HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(const FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(const FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(const FORMATETC* ein, FORMATETC* aus) = 0;
    // With `freigeben` nonzero, a successful call passes the medium to the object; after a
    // failure, or with zero, the caller still has to free it.
    virtual HRESULT SetData(const FORMATETC* format, STGMEDIUM* medium, BOOL freigeben) = 0;
    virtual HRESULT EnumFormatEtc(DWORD richtung, IEnumFORMATETC** aufzaehlung) = 0;
    virtual HRESULT DAdvise(const FORMATETC* format, DWORD flags, IUnknown* senke, DWORD* verbindung) = 0;
    virtual HRESULT DUnadvise(DWORD verbindung) = 0;
    virtual HRESULT EnumDAdvise(IUnknown** aufzaehlung) = 0;

protected:
    ~IDataObject() = default;
};

class IDropTarget : public IUnknown {
public:
    // `wirkung` goes in as the allowed effects and comes out as the chosen one: 3 (copy or move)
    // may come back as 1. After DragEnter the sequence ends with either DragLeave or Drop, not
    // both.
    virtual HRESULT DragEnter(IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung) = 0;
    virtual HRESULT DragOver(DWORD tasten, POINT punkt, DWORD* wirkung) = 0;
    virtual HRESULT DragLeave() = 0;
    virtual HRESULT Drop(IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung) = 0;

protected:
    ~IDropTarget() = default;
};

class IDropSource : public IUnknown {
public:
    // S_OK continues the drag, DRAGDROP_S_DROP drops and DRAGDROP_S_CANCEL aborts. All three count
    // as success, so compare the exact value.
    virtual HRESULT QueryContinueDrag(BOOL escape, DWORD tasten) = 0;
    virtual HRESULT GiveFeedback(DWORD wirkung) = 0;

protected:
    ~IDropSource() = default;
};

class IShellItem : public IUnknown {
public:
    // The string is task memory that the caller frees with CoTaskMemFree.
    virtual HRESULT GetDisplayName(DWORD art, char16_t** name) = 0;

protected:
    ~IShellItem() = default;
};

class IShellItemArray : public IUnknown {
public:
    virtual HRESULT GetCount(DWORD* anzahl) = 0;
    virtual HRESULT GetItemAt(DWORD index, IShellItem** element) = 0;

protected:
    ~IShellItemArray() = default;
};

// Because published methods are left out, later slots differ from the system's vtable, so caller
// and object must both be compiled against this declaration.
class IFileDialog : public IUnknown {
public:
    virtual HRESULT Show(HWND besitzer) = 0;
    virtual HRESULT SetFileTypes(UINT anzahl, const COMDLG_FILTERSPEC* typen) = 0;
    // Counts from 1, not 0.
    virtual HRESULT SetFileTypeIndex(UINT index) = 0;
    // Replaces the whole set of flags; to add one, read them with GetOptions, OR it in and write
    // the result back.
    virtual HRESULT SetOptions(DWORD optionen) = 0;
    virtual HRESULT GetOptions(DWORD* optionen) = 0;
    virtual HRESULT SetFolder(IShellItem* ordner) = 0;
    virtual HRESULT SetFileName(const char16_t* name) = 0;
    virtual HRESULT SetTitle(const char16_t* titel) = 0;
    virtual HRESULT GetResult(IShellItem** element) = 0;
    virtual HRESULT SetDefaultExtension(const char16_t* endung) = 0;

protected:
    ~IFileDialog() = default;
};

class IFileOpenDialog : public IFileDialog {
public:
    // Needed with FOS_ALLOWMULTISELECT, since GetResult covers a single choice only.
    virtual HRESULT GetResults(IShellItemArray** elemente) = 0;

protected:
    ~IFileOpenDialog() = default;
};

constexpr GUID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IEnumFORMATETC{0x00000103, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IDataObject{0x0000010E, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IDropSource{0x00000121, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IDropTarget{0x00000122, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID IID_IShellItem{0x43826D1E, 0xE718, 0x42EE, {0xBC, 0x55, 0xA1, 0xE2, 0x61, 0xC3, 0x7B, 0xFE}};
constexpr GUID IID_IShellItemArray{0xB63EA76D, 0x1F85, 0x456F, {0xA1, 0x9C, 0x48, 0x15, 0x9E, 0xFA, 0x85, 0x8B}};
constexpr GUID IID_IFileDialog{0x42F85136, 0xDB7E, 0x439C, {0x85, 0xF1, 0xE4, 0x07, 0x5D, 0x13, 0x5F, 0xC8}};
constexpr GUID IID_IFileOpenDialog{0xD57C7288, 0xD4AD, 0x4768, {0xBE, 0x02, 0x9D, 0x96, 0x95, 0x32, 0xD9, 0x60}};
constexpr GUID CLSID_FileOpenDialog{0xDC1C5A9C, 0xE88A, 0x4DDE, {0xA5, 0xA1, 0x60, 0xF8, 0x2A, 0x20, 0xAE, 0xF7}};

// The identifier of an interface type, for QueryInterface.
template <class I>
struct Iid;
// The primary template has no definition, so asking for an interface without a specialisation,
// such as IUnknown, fails to compile.
template <>
struct Iid<IEnumFORMATETC> {
    static constexpr GUID Wert = IID_IEnumFORMATETC;
};
template <>
struct Iid<IDataObject> {
    static constexpr GUID Wert = IID_IDataObject;
};
template <>
struct Iid<IDropSource> {
    static constexpr GUID Wert = IID_IDropSource;
};
template <>
struct Iid<IDropTarget> {
    static constexpr GUID Wert = IID_IDropTarget;
};
template <>
struct Iid<IShellItem> {
    static constexpr GUID Wert = IID_IShellItem;
};
template <>
struct Iid<IShellItemArray> {
    static constexpr GUID Wert = IID_IShellItemArray;
};
template <>
struct Iid<IFileDialog> {
    static constexpr GUID Wert = IID_IFileDialog;
};
template <>
struct Iid<IFileOpenDialog> {
    static constexpr GUID Wert = IID_IFileOpenDialog;
};

// Results.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
// Failure codes have the top bit set and become negative as a signed HRESULT, whereas success
// codes such as DRAGDROP_S_DROP stay positive.
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
constexpr HRESULT OLE_E_ADVISENOTSUPPORTED = static_cast<HRESULT>(0x80040003u);
constexpr HRESULT DATA_S_SAMEFORMATETC = 0x00040130;
constexpr HRESULT DRAGDROP_S_DROP = 0x00040100;
constexpr HRESULT DRAGDROP_S_CANCEL = 0x00040101;
constexpr HRESULT DRAGDROP_S_USEDEFAULTCURSORS = 0x00040102;
constexpr HRESULT DRAGDROP_E_NOTREGISTERED = static_cast<HRESULT>(0x80040100u);
constexpr HRESULT DRAGDROP_E_ALREADYREGISTERED = static_cast<HRESULT>(0x80040101u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
// 0x80070000 combined with the Win32 code 1223 (0x4C7); a dialog's Show returns it when the user
// cancels, so it is not a real error.
constexpr HRESULT HRESULT_ABGEBROCHEN = static_cast<HRESULT>(0x800704C7u);  // HRESULT_FROM_WIN32(ERROR_CANCELLED)
constexpr HRESULT HRESULT_NICHT_GEFUNDEN = static_cast<HRESULT>(0x80070002u);  // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)
// A plain Win32 code, not an HRESULT. Creating a named object that exists still returns a valid
// handle, and only GetLastError tells the difference.
constexpr DWORD ERROR_ALREADY_EXISTS = 183;

// Formats, aspects, media.
constexpr CLIPFORMAT CF_UNICODETEXT = 13;
constexpr CLIPFORMAT CF_HDROP = 15;
constexpr DWORD DVASPECT_CONTENT = 1;
constexpr DWORD DVASPECT_ICON = 4;
constexpr DWORD TYMED_HGLOBAL = 1;
constexpr DWORD TYMED_ISTREAM = 4;
constexpr DWORD DATADIR_GET = 1;
// Such a block is a handle, not an address; GlobalLock gives the pointer.
constexpr UINT GMEM_MOVEABLE = 0x2;
constexpr UINT GMEM_ZEROINIT = 0x40;

// Drag and drop.
constexpr DWORD DROPEFFECT_NONE = 0;
constexpr DWORD DROPEFFECT_COPY = 1;
constexpr DWORD DROPEFFECT_MOVE = 2;
constexpr DWORD DROPEFFECT_LINK = 4;
constexpr DWORD MK_ALT = 0x20;

// COM.
constexpr DWORD COINIT_MULTITHREADED = 0x0;
// Test for this bit, as COINIT_MULTITHREADED is 0 and cannot be masked out.
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD SIGDN_FILESYSPATH = 0x80058000;
constexpr DWORD FOS_NOCHANGEDIR = 0x8;
constexpr DWORD FOS_PICKFOLDERS = 0x20;
constexpr DWORD FOS_FORCEFILESYSTEM = 0x40;
constexpr DWORD FOS_ALLOWMULTISELECT = 0x200;
constexpr DWORD FOS_PATHMUSTEXIST = 0x800;

// Messages of the services.
constexpr UINT WM_GETOBJECT = 0x003D;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_DROPFILES = 0x0233;

// Menus.
constexpr UINT MF_BYPOSITION = 0x400;
constexpr UINT MF_SEPARATOR = 0x800;
constexpr UINT MF_GRAYED = 0x1;
constexpr UINT MF_CHECKED = 0x8;
// The id argument of AppendMenuW then carries the submenu's handle.
constexpr UINT MF_POPUP = 0x10;
constexpr UINT TPM_RIGHTBUTTON = 0x2;
constexpr UINT TPM_NONOTIFY = 0x80;
// Makes TrackPopupMenuEx return the chosen command id, with 0 for no choice, so no selectable
// entry should use id 0.
constexpr UINT TPM_RETURNCMD = 0x100;

// The notification area.
constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
// Sent after NIM_ADD, with the wanted version in `uVersion`; it changes how callback messages are
// packed.
constexpr DWORD NIM_SETVERSION = 4;
constexpr UINT NIF_MESSAGE = 0x1;
constexpr UINT NIF_ICON = 0x2;
constexpr UINT NIF_TIP = 0x4;
// Under version 4 the standard tooltip is suppressed unless this accompanies NIF_TIP.
constexpr UINT NIF_SHOWTIP = 0x80;
constexpr UINT NOTIFYICON_VERSION_4 = 4;
constexpr UINT NIN_SELECT = 0x400;
constexpr UINT NIN_KEYSELECT = 0x401;
constexpr UINT NIN_BALLOONHIDE = 0x403;
constexpr UINT NIN_BALLOONTIMEOUT = 0x404;
constexpr UINT NIN_BALLOONUSERCLICK = 0x405;

// Mappings and events.
constexpr HANDLE INVALID_HANDLE_VALUE = -1;
constexpr DWORD PAGE_READWRITE = 0x04;
constexpr DWORD FILE_MAP_READ = 0x0004;
// Lies outside the handle indices that WaitForMultipleObjects returns, which start at 0.
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD SDDL_REVISION_1 = 1;

}  // namespace orvane::plattform::w32
