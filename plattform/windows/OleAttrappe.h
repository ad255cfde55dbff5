#pragma once

// The stand-in for the window services' system functions, in front of the Win32 stand-in: it
// answers ole32 and shell32 and the service functions of user32, kernel32 and advapi32, and hands
// every other library and entry point to `Win32Attrappe`.
//
// What it keeps: COM apartments and OleInitialize per thread; drop targets registered per window;
// a DoDragDrop loop that asks the drop source with scripted key states and talks to a scripted
// drop target (a window's registered one, or the stand-in's own, which reads every offered format
// after the drop); global memory on real bytes; the clipboard; DragQueryFileW and DragQueryPoint
// over real DROPFILES blocks; format enumerators; a scripted common item dialog (choice, cancel,
// delay) behind CoCreateInstance, shell items and task memory; thread ids and EnumThreadWindows;
// popup and system menus with a scripted choice; Shell_NotifyIconW calls recorded; named
// mappings and events with the security descriptors they were made with.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "plattform/windows/IOle.h"
#include "plattform/windows/Win32Attrappe.h"

namespace orvane::plattform {

class OleAttrappe : public ISystembibliotheken,
                    public w32::IOle32,
                    public w32::IShell32,
                    public w32::IUser32Dienste,
                    public w32::IKernel32Dienste {
public:
    explicit OleAttrappe(Win32Attrappe& w32);
    ~OleAttrappe() override;
    OleAttrappe(const OleAttrappe&) = delete;
    OleAttrappe& operator=(const OleAttrappe&) = delete;

    // ---- Script ----
    std::set<std::string> Bibliotheken{"ole32.dll", "shell32.dll"};
    bool SpeicherScheitert = false;
    bool AblageBelegt = false;
    bool AblageSetzenScheitert = false;
    bool PopupScheitert = false;
    bool SymbolScheitert = false;
    bool AblagezielScheitert = false;
    w32::POINT Cursorposition{};
    // The command id TrackPopupMenuEx answers.
    w32::UINT Menuewahl = 0;

    // One step of the scripted drag: the key state (MK_*), Escape, the screen point.
    struct Ziehschritt {
        w32::DWORD Tasten = w32::MK_LBUTTON;
        bool Escape = false;
        w32::POINT Punkt{};
    };
    std::vector<Ziehschritt> Ziehplan{};
    // The drop target of the drag: this window's registered one, else the stand-in's own, which
    // answers `FremdeWirkung` masked with the allowed effects.
    w32::HWND Zielfenster = 0;
    w32::DWORD FremdeWirkung = w32::DROPEFFECT_COPY;

    struct Dialogskript {
        std::vector<std::u16string> Wahl{};
        bool Abbrechen = false;
        std::chrono::milliseconds Verzoegerung{0};
        // The object answers IFileDialog only, not IFileOpenDialog.
        bool OhneOeffnen = false;
        std::optional<w32::HRESULT> Erzeugen{};
    };
    Dialogskript Dialog{};

    // ---- What a test reads ----
    struct Eintrag {
        w32::UINT Flags = 0;
        std::uintptr_t Id = 0;
        std::u16string Text;
        w32::HMENU Unter = 0;
    };
    std::vector<Eintrag> Menue(w32::HMENU menue) const;
    int LebendeMenues() const;
    w32::HMENU Systemmenue(w32::HWND fenster) const;
    int LebendeBloecke() const;
    std::vector<std::uint8_t> Bytes(w32::HGLOBAL block) const;
    // A block of these bytes, owned by the caller.
    w32::HGLOBAL Block(const std::vector<std::uint8_t>& bytes);
    // Puts a block of these bytes on the clipboard, as another program would.
    void LegeInAblage(w32::UINT format, const std::vector<std::uint8_t>& bytes);
    std::optional<std::vector<std::uint8_t>> Ablage(w32::UINT format) const;
    bool AblageOffen() const;
    bool Registriert(w32::HWND fenster) const;
    bool AkzeptiertDateien(w32::HWND fenster) const;
    int OleStand() const;   // OleInitialize calls not yet undone, all threads
    int Apartments() const; // threads with COM initialised
    // The formats the stand-in's own drop target read after the drop, in enumeration order.
    std::vector<std::pair<w32::CLIPFORMAT, std::vector<std::uint8_t>>> Gelesen() const;
    int Ziehquellenfragen() const;
    struct Dialogstand {
        w32::DWORD Optionen = 0;
        std::u16string Titel;
        std::optional<std::u16string> Ordner;
        std::vector<std::pair<std::u16string, std::u16string>> Typen;
        w32::HWND Besitzer = 0;
        bool Gezeigt = false;
        bool Geschlossen = false;
        w32::DWORD Thread = 0;
    };
    std::vector<Dialogstand> Dialoge() const;
    int LebendeKomobjekte() const;
    int OffenerAufgabenspeicher() const;
    std::map<w32::DWORD, std::u16string> Threadnamen() const;
    struct Symbolruf {
        w32::DWORD Nachricht;
        w32::NOTIFYICONDATAW Daten;
    };
    std::vector<Symbolruf> Symbolrufe() const;
    // Named objects: mappings and events, with the SDDL they were protected by (empty: none).
    std::optional<std::u16string> Schutz(const std::u16string& name) const;
    bool Benannt(const std::u16string& name) const;
    // Writes into a named mapping and sets a named event, as a cooperating process would.
    bool SchreibeAbbildung(const std::u16string& name, const std::vector<std::uint8_t>& bytes);
    bool SetzeEreignis(const std::u16string& name);
    // Blocks until a dialog is shown (or the time is up).
    bool WarteAufDialog(std::chrono::milliseconds grenze);

    // ---- ISystembibliotheken ----
    void* LadeSystembibliothek(std::string_view name) override;
    void* Einsprung(void* bibliothek, std::string_view name) override;

    // ---- IOle32 ----
    w32::HRESULT OleInitialize(void* reserviert) override;
    void OleUninitialize() override;
    w32::HRESULT RegisterDragDrop(w32::HWND fenster, w32::IDropTarget* ziel) override;
    w32::HRESULT RevokeDragDrop(w32::HWND fenster) override;
    w32::HRESULT DoDragDrop(w32::IDataObject* daten, w32::IDropSource* quelle, w32::DWORD erlaubt,
                            w32::DWORD* wirkung) override;
    void ReleaseStgMedium(w32::STGMEDIUM* medium) override;
    w32::HRESULT CoInitializeEx(void* reserviert, w32::DWORD art) override;
    void CoUninitialize() override;
    w32::HRESULT CoCreateInstance(const w32::GUID& klasse, w32::IUnknown* aussen, w32::DWORD kontext,
                                  const w32::GUID& iid, void** objekt) override;
    void* CoTaskMemAlloc(std::size_t bytes) override;
    void CoTaskMemFree(void* block) override;

    // ---- IShell32 ----
    w32::HRESULT SHCreateStdEnumFmtEtc(w32::UINT anzahl, const w32::FORMATETC* formate,
                                       w32::IEnumFORMATETC** aufzaehlung) override;
    w32::UINT DragQueryFileW(w32::HDROP ablage, w32::UINT index, char16_t* puffer, w32::UINT einheiten) override;
    w32::BOOL DragQueryPoint(w32::HDROP ablage, w32::POINT* punkt) override;
    void DragFinish(w32::HDROP ablage) override;
    void DragAcceptFiles(w32::HWND fenster, w32::BOOL an) override;
    w32::HRESULT SHCreateItemFromParsingName(const char16_t* pfad, void* bindung, const w32::GUID& iid,
                                             void** objekt) override;
    w32::BOOL Shell_NotifyIconW(w32::DWORD nachricht, w32::NOTIFYICONDATAW* daten) override;

    // ---- IUser32Dienste ----
    w32::UINT RegisterClipboardFormatW(const char16_t* name) override;
    w32::BOOL OpenClipboard(w32::HWND fenster) override;
    w32::BOOL CloseClipboard() override;
    w32::BOOL EmptyClipboard() override;
    w32::HANDLE GetClipboardData(w32::UINT format) override;
    w32::HANDLE SetClipboardData(w32::UINT format, w32::HANDLE block) override;
    w32::HMENU GetSystemMenu(w32::HWND fenster, w32::BOOL zuruecksetzen) override;
    int GetMenuItemCount(w32::HMENU menue) override;
    w32::BOOL DeleteMenu(w32::HMENU menue, w32::UINT stelle, w32::UINT flags) override;
    w32::HMENU CreatePopupMenu() override;
    w32::BOOL AppendMenuW(w32::HMENU menue, w32::UINT flags, std::uintptr_t id, const char16_t* text) override;
    w32::BOOL DestroyMenu(w32::HMENU menue) override;
    w32::BOOL TrackPopupMenuEx(w32::HMENU menue, w32::UINT flags, int x, int y, w32::HWND fenster,
                               const void* ausschluss) override;
    w32::BOOL GetCursorPos(w32::POINT* punkt) override;
    w32::BOOL EnumThreadWindows(w32::DWORD thread, w32::WNDENUMPROC rueckruf, w32::LPARAM wert) override;
    w32::UINT RegisterWindowMessageW(const char16_t* name) override;

    // ---- IKernel32Dienste ----
    w32::HGLOBAL GlobalAlloc(w32::UINT flags, std::size_t bytes) override;
    void* GlobalLock(w32::HGLOBAL block) override;
    w32::BOOL GlobalUnlock(w32::HGLOBAL block) override;
    std::size_t GlobalSize(w32::HGLOBAL block) override;
    w32::HGLOBAL GlobalFree(w32::HGLOBAL block) override;
    w32::DWORD GetCurrentThreadId() override;
    w32::HRESULT SetThreadDescription(w32::HANDLE thread, const char16_t* name) override;
    w32::HANDLE GetCurrentThread() override { return -2; }
    w32::HANDLE CreateFileMappingW(w32::HANDLE datei, const w32::SECURITY_ATTRIBUTES* schutz, w32::DWORD seiten,
                                   w32::DWORD groesseHoch, w32::DWORD groesseTief, const char16_t* name) override;
    void* MapViewOfFile(w32::HANDLE abbildung, w32::DWORD zugriff, w32::DWORD versatzHoch, w32::DWORD versatzTief,
                        std::size_t bytes) override;
    w32::BOOL UnmapViewOfFile(const void* ansicht) override;
    w32::HANDLE CreateEventW(const w32::SECURITY_ATTRIBUTES* schutz, w32::BOOL manuell, w32::BOOL gesetzt,
                             const char16_t* name) override;
    w32::BOOL SetEvent(w32::HANDLE ereignis) override;
    w32::DWORD WaitForMultipleObjects(w32::DWORD anzahl, const w32::HANDLE* griffe, w32::BOOL alle,
                                      w32::DWORD ms) override;
    w32::BOOL CloseHandle(w32::HANDLE griff) override;
    void* LocalFree(void* block) override;
    w32::BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(const char16_t* sddl, w32::DWORD fassung,
                                                                   void** beschreibung, w32::ULONG* groesse) override;

    // Used by the stand-in's COM objects.
    void Zaehle(int delta);
    w32::HRESULT ZeigeDialog(std::size_t nummer, w32::HWND besitzer);
    void Notiere(std::size_t nummer, const std::function<void(Dialogstand&)>& f);

private:
    struct Speicherblock {
        std::vector<std::uint8_t> Bytes;
        int Sperren = 0;
        std::uint64_t Stand = 0;
    };
    struct Apartment {
        int Com = 0;
        int Art = -1;
        int Ole = 0;
    };
    struct Menueinhalt {
        std::vector<Eintrag> Eintraege;
    };
    struct Benanntes {
        bool IstEreignis = false;
        std::vector<std::uint8_t> Bytes;
        bool Gesetzt = false;
        bool Manuell = true;
        std::u16string Schutz;
        int Griffe = 0;
    };
    struct Ablagestand {
        std::vector<std::u16string> Pfade;
        w32::POINT Punkt{};
        bool Nc = false;
        std::uint64_t Stand = 0;
    };
    class Aufzaehlung;
    class Fremdziel;
    class Dateidialog;
    class Shellelement;
    class Shellliste;

    const Ablagestand* ablage(w32::HDROP griff);
    w32::HANDLE oeffne(const char16_t* name, bool ereignis, const w32::SECURITY_ATTRIBUTES* schutz,
                       const std::function<void(Benanntes&)>& neu);
    w32::HANDLE neuerGriff();

    Win32Attrappe& w32_;
    mutable std::recursive_mutex sperre_;
    std::condition_variable_any wecker_;
    std::map<std::string, char> eigene_;
    std::map<void*, std::string> fremde_;
    std::map<w32::HGLOBAL, Speicherblock> bloecke_;
    std::map<w32::HGLOBAL, Ablagestand> ablagen_;
    std::map<std::thread::id, Apartment> apartments_;
    std::map<w32::HWND, w32::IDropTarget*> ziele_;
    std::set<w32::HWND> dateifenster_;
    std::map<w32::UINT, w32::HGLOBAL> ablage_;
    w32::HWND ablageOffen_ = 0;
    bool ablageIstOffen_ = false;
    std::map<w32::HMENU, Menueinhalt> menues_;
    std::map<w32::HWND, w32::HMENU> systemmenues_;
    std::map<std::thread::id, w32::DWORD> threads_;
    std::map<w32::DWORD, std::u16string> threadnamen_;
    std::map<w32::HANDLE, std::u16string> griffe_;
    std::map<std::u16string, Benanntes> benannt_;
    std::map<const void*, std::u16string> ansichten_;
    std::map<void*, std::size_t> aufgaben_;
    std::map<void*, std::u16string> beschreibungen_;
    std::vector<std::pair<w32::CLIPFORMAT, std::vector<std::uint8_t>>> gelesen_;
    std::vector<Dialogstand> dialoge_;
    std::vector<Symbolruf> symbolrufe_;
    int komobjekte_ = 0;
    int fragen_ = 0;
    std::intptr_t naechster_ = 0x50000;
    w32::DWORD naechsterThread_ = 100;
};

}  // namespace orvane::plattform
