/*
 * Plays the OLE, shell, user, kernel and security services of Windows in memory, on top of the
 * desktop behind w32_, and keeps what callers did so it can be read back. A caller loads a library
 * by name, asks Einsprung for an export and receives one of this object's interfaces. Global
 * memory blocks are the common currency: drag data, dropped files and the clipboard all refer to
 * entries of bloecke_. State sits behind sperre_, which has to be re-entrant because locked
 * methods call one another; DoDragDrop and EnumThreadWindows release it before calling back. The
 * COM objects made here hold a reference to this object and report to Zaehle when they die, so it
 * must outlive them.
 */
#include "plattform/windows/OleAttrappe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "plattform/Text.h"
#include "plattform/windows/Komzeiger.h"

namespace orvane::plattform {

using namespace w32;

namespace {

// Gives an empty string for null, because building a std::u16string from a null pointer is
// undefined.
std::u16string text(const char16_t* t) { return t != nullptr ? std::u16string(t) : std::u16string(); }

// A UTF-16 path as the file system's UTF-8; a lone surrogate becomes U+FFFD.
std::string schmal(const std::u16string& t) {
    std::string s;
    for (std::size_t i = 0; i < t.size(); ++i) {
        char32_t c = t[i];
        // Joins a surrogate pair into one code point; the ++i consumes the second half. D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The bounds check comes first, so a high
        // half at the end of the string falls through to the replacement character.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (t[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = Text::Ersatzzeichen;
        Text::HaengeAn(s, c);
    }
    return s;
}

// Selects which of the four interfaces Einsprung hands out for a table row. The security function
// of advapi32.dll is served by the kernel interface, so the choice does not follow from the
// library name alone.
enum class Satz { Ole, Shell, User, Kernel };
struct Export {
    const char* Bibliothek;
    Satz Art;
    std::vector<std::string_view> Namen;
};
// Names that Einsprung answers itself. A function missing from this table is not reachable through
// Einsprung as one of this object's services, even if the class implements it.
const std::vector<Export>& exporte() {
    static const std::vector<Export> liste{
        {"ole32.dll",
         Satz::Ole,
         {"OleInitialize", "OleUninitialize", "RegisterDragDrop", "RevokeDragDrop", "DoDragDrop", "ReleaseStgMedium",
          "CoInitializeEx", "CoUninitialize", "CoCreateInstance", "CoTaskMemAlloc", "CoTaskMemFree"}},
        {"shell32.dll",
         Satz::Shell,
         {"SHCreateStdEnumFmtEtc", "DragQueryFileW", "DragQueryPoint", "DragFinish", "DragAcceptFiles",
          "SHCreateItemFromParsingName", "Shell_NotifyIconW"}},
        {"user32.dll",
         Satz::User,
         {"RegisterClipboardFormatW", "OpenClipboard", "CloseClipboard", "EmptyClipboard", "GetClipboardData",
          "SetClipboardData", "GetSystemMenu", "GetMenuItemCount", "DeleteMenu", "CreatePopupMenu", "AppendMenuW",
          "DestroyMenu", "TrackPopupMenuEx", "GetCursorPos", "EnumThreadWindows", "RegisterWindowMessageW"}},
        {"kernel32.dll",
         Satz::Kernel,
         {"GlobalAlloc", "GlobalLock", "GlobalUnlock", "GlobalSize", "GlobalFree", "GetCurrentThreadId",
          "SetThreadDescription", "GetCurrentThread", "CreateFileMappingW", "MapViewOfFile", "UnmapViewOfFile",
          "CreateEventW", "SetEvent", "WaitForMultipleObjects", "CloseHandle", "LocalFree"}},
        {"advapi32.dll", Satz::Kernel, {"ConvertStringSecurityDescriptorToSecurityDescriptorW"}},
    };
    return liste;
}

constexpr const char16_t* dialogklasse = u"Orvane.Attrappe.Dialog";
// Per thread, because the window procedure is a plain function without access to the dialog
// object. ZeigeDialog sets both variables on the thread that then pumps the dialog's messages.
thread_local bool dialogZu = false;
thread_local Win32Attrappe* dialogSchreibtisch = nullptr;

// WM_CLOSE only raises the flag; the window stays until the loop in ZeigeDialog notices and
// destroys it itself.
LRESULT dialogprozedur(HWND fenster, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_CLOSE) {
        dialogZu = true;
        return 0;
    }
    return dialogSchreibtisch != nullptr ? dialogSchreibtisch->DefWindowProcW(fenster, msg, w, l) : 0;
}

}  // namespace

// ---- COM objects of the stand-in -----------------------------------------------------------------

class OleAttrappe::Aufzaehlung final : public Komobjekt<IEnumFORMATETC> {
public:
    // Takes its own copy of the formats, so the caller's array may go away while the enumerator
    // lives.
    Aufzaehlung(OleAttrappe& o, std::vector<FORMATETC> f, std::size_t pos = 0) : o_(o), formate_(std::move(f)), pos_(pos) {
        o_.Zaehle(1);
    }
    ~Aufzaehlung() override { o_.Zaehle(-1); }
    HRESULT Next(ULONG anzahl, FORMATETC* aus, ULONG* geholt) override {
        ULONG n = 0;
        while (n < anzahl && pos_ < formate_.size()) aus[n++] = formate_[pos_++];
        if (geholt != nullptr) *geholt = n;
        // S_FALSE tells the caller that fewer entries came than asked for. With three formats,
        // Next(2) gives two and S_OK, and a second Next(2) gives one and S_FALSE.
        return n == anzahl ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG anzahl) override {
        pos_ = std::min(formate_.size(), pos_ + anzahl);
        return pos_ < formate_.size() ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        pos_ = 0;
        return S_OK;
    }
    // The copy starts at the current position, not at the beginning, and moves on independently
    // afterwards.
    HRESULT Clone(IEnumFORMATETC** kopie) override {
        if (kopie == nullptr) return E_POINTER;
        *kopie = new Aufzaehlung(o_, formate_, pos_);
        return S_OK;
    }

private:
    OleAttrappe& o_;
    std::vector<FORMATETC> formate_;
    std::size_t pos_;
};

// Another program's drop target: it takes `FremdeWirkung` and, at the drop, reads every format
// the source enumerates.
class OleAttrappe::Fremdziel final : public Komobjekt<IDropTarget> {
public:
    explicit Fremdziel(OleAttrappe& o) : o_(o) { o_.Zaehle(1); }
    ~Fremdziel() override { o_.Zaehle(-1); }
    HRESULT DragEnter(IDataObject*, DWORD, POINT, DWORD* wirkung) override { return DragOver(0, {}, wirkung); }
    // Narrows the effects the source allows to those this target takes: copy and move (1 | 2)
    // against a target that only copies (1) leaves 1. No common effect leaves 0.
    HRESULT DragOver(DWORD, POINT, DWORD* wirkung) override {
        *wirkung &= o_.FremdeWirkung;
        return S_OK;
    }
    HRESULT DragLeave() override { return S_OK; }
    HRESULT Drop(IDataObject* daten, DWORD, POINT, DWORD* wirkung) override {
        *wirkung &= o_.FremdeWirkung;
        // Collected locally, because the calls to daten run the source's own code and sperre_
        // should not be held meanwhile.
        std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>> gelesen;
        Komzeiger<IEnumFORMATETC> liste;
        if (daten->EnumFormatEtc(DATADIR_GET, liste.Ziel()) == S_OK && liste) {
            FORMATETC f{};
            ULONG n = 0;
            while (liste->Next(1, &f, &n) == S_OK && n == 1) {
                STGMEDIUM m{};
                // A format that was enumerated but cannot be delivered is left out, and reading
                // goes on with the next one.
                if (daten->GetData(&f, &m) != S_OK) continue;
                // Bytes copies the content, which has to happen before ReleaseStgMedium gives the
                // block back.
                gelesen.emplace_back(f.cfFormat, o_.Bytes(m.hGlobal));
                o_.ReleaseStgMedium(&m);
            }
        }
        std::lock_guard schloss(o_.sperre_);
        o_.gelesen_ = std::move(gelesen);
        return S_OK;
    }

private:
    OleAttrappe& o_;
};

// A file or folder as the shell hands it out, reduced to its path. SetFolder of the dialog reads
// it back through GetDisplayName.
class OleAttrappe::Shellelement final : public Komobjekt<IShellItem> {
public:
    Shellelement(OleAttrappe& o, std::u16string pfad) : o_(o), pfad_(std::move(pfad)) { o_.Zaehle(1); }
    ~Shellelement() override { o_.Zaehle(-1); }
    HRESULT GetDisplayName(DWORD art, char16_t** name) override {
        if (name == nullptr) return E_POINTER;
        *name = nullptr;
        // Only the file system path is supported as a form of the name; the output is already null
        // at this point.
        if (art != SIGDN_FILESYSPATH) return E_INVALIDARG;
        // Room for the closing NUL, at two bytes per unit: a path of 3 units takes 8 bytes. The
        // caller owns the block and returns it with CoTaskMemFree, otherwise it stays counted in
        // OffenerAufgabenspeicher.
        auto* p = static_cast<char16_t*>(o_.CoTaskMemAlloc((pfad_.size() + 1) * 2));
        std::memcpy(p, pfad_.c_str(), (pfad_.size() + 1) * 2);
        *name = p;
        return S_OK;
    }

private:
    OleAttrappe& o_;
    std::u16string pfad_;
};

// The chosen paths as a fixed copy. Elements are created on request, so asking twice for one index
// gives two separate objects, each to be released by the caller.
class OleAttrappe::Shellliste final : public Komobjekt<IShellItemArray> {
public:
    Shellliste(OleAttrappe& o, std::vector<std::u16string> pfade) : o_(o), pfade_(std::move(pfade)) { o_.Zaehle(1); }
    ~Shellliste() override { o_.Zaehle(-1); }
    HRESULT GetCount(DWORD* anzahl) override {
        *anzahl = static_cast<DWORD>(pfade_.size());
        return S_OK;
    }
    HRESULT GetItemAt(DWORD index, IShellItem** element) override {
        *element = nullptr;
        if (index >= pfade_.size()) return E_INVALIDARG;
        *element = new Shellelement(o_, pfade_[index]);
        return S_OK;
    }

private:
    OleAttrappe& o_;
    std::vector<std::u16string> pfade_;
};

// A file dialog that follows a script. Its settings go through Notiere into the Dialogstand with
// its number, not into the object, so they can still be read after the dialog is released. The
// script is copied at creation, and later changes to Dialog do not alter the result this object
// returns.
class OleAttrappe::Dateidialog final : public Komobjekt<IFileOpenDialog> {
public:
    Dateidialog(OleAttrappe& o, std::size_t nummer, Dialogskript skript)
        : o_(o), nummer_(nummer), skript_(std::move(skript)) {
        o_.Zaehle(1);
    }
    ~Dateidialog() override { o_.Zaehle(-1); }
    HRESULT QueryInterface(const GUID& iid, void** objekt) override {
        if (objekt == nullptr) return E_POINTER;
        *objekt = nullptr;
        // OhneOeffnen makes the query for IID_IFileOpenDialog fail while IID_IFileDialog still
        // succeeds, so a caller can be led through its fallback.
        if (iid == IID_IUnknown || iid == IID_IFileDialog || (iid == IID_IFileOpenDialog && !skript_.OhneOeffnen)) {
            *objekt = static_cast<IFileOpenDialog*>(this);
            AddRef();
            return S_OK;
        }
        return E_NOINTERFACE;
    }
    HRESULT Show(HWND besitzer) override { return o_.ZeigeDialog(nummer_, besitzer); }
    HRESULT SetFileTypes(UINT anzahl, const COMDLG_FILTERSPEC* typen) override {
        // Appends, so a second call adds to the recorded types and does not replace them. The
        // strings are copied because the caller's array need only live for the call.
        o_.Notiere(nummer_, [&](Dialogstand& d) {
            for (UINT i = 0; i < anzahl; ++i) d.Typen.emplace_back(text(typen[i].pszName), text(typen[i].pszSpec));
        });
        return S_OK;
    }
    // Accepted without being recorded; the same holds for SetFileName and SetDefaultExtension.
    HRESULT SetFileTypeIndex(UINT) override { return S_OK; }
    HRESULT SetOptions(DWORD optionen) override {
        o_.Notiere(nummer_, [&](Dialogstand& d) { d.Optionen = optionen; });
        return S_OK;
    }
    HRESULT GetOptions(DWORD* optionen) override {
        o_.Notiere(nummer_, [&](Dialogstand& d) { *optionen = d.Optionen; });
        return S_OK;
    }
    HRESULT SetFolder(IShellItem* ordner) override {
        if (ordner == nullptr) return E_INVALIDARG;
        char16_t* name = nullptr;
        // Copies the path and keeps no reference to the folder item. The name belongs to this
        // method, hence the CoTaskMemFree after noting it.
        const HRESULT hr = ordner->GetDisplayName(SIGDN_FILESYSPATH, &name);
        if (hr != S_OK) return hr;
        o_.Notiere(nummer_, [&](Dialogstand& d) { d.Ordner = text(name); });
        o_.CoTaskMemFree(name);
        return S_OK;
    }
    HRESULT SetFileName(const char16_t*) override { return S_OK; }
    HRESULT SetTitle(const char16_t* titel) override {
        o_.Notiere(nummer_, [&](Dialogstand& d) { d.Titel = text(titel); });
        return S_OK;
    }
    HRESULT GetResult(IShellItem** element) override {
        *element = nullptr;
        // A script without a choice has no single result, whereas GetResults answers it with an
        // empty list. With several paths in the script, the first one counts here.
        if (skript_.Wahl.empty()) return E_FAIL;
        *element = new Shellelement(o_, skript_.Wahl.front());
        return S_OK;
    }
    HRESULT SetDefaultExtension(const char16_t*) override { return S_OK; }
    HRESULT GetResults(IShellItemArray** elemente) override {
        *elemente = new Shellliste(o_, skript_.Wahl);
        return S_OK;
    }

private:
    OleAttrappe& o_;
    std::size_t nummer_;
    Dialogskript skript_;
};

// ---- Life and libraries ------------------------------------------------------------------------

OleAttrappe::OleAttrappe(Win32Attrappe& w32) : w32_(w32) {}

// Gives back what callers left behind: the references taken by RegisterDragDrop, and the task
// memory and descriptors that were never freed.
OleAttrappe::~OleAttrappe() {
    for (auto& [fenster, ziel] : ziele_) ziel->Release();
    for (auto& [p, n] : aufgaben_) std::free(p);
    for (auto& [p, s] : beschreibungen_) std::free(p);
}

void* OleAttrappe::LadeSystembibliothek(std::string_view name) {
    std::lock_guard schloss(sperre_);
    const std::string n(name);
    // The address of the map entry serves as the library handle. Loading the same name again gives
    // the same handle, and Einsprung recognises it by comparing addresses.
    if (Bibliotheken.contains(n)) return &eigene_[n];
    void* griff = w32_.LadeSystembibliothek(name);
    // Remembers the name behind a handle of w32_, so Einsprung can offer this object's functions
    // for that library too.
    if (griff != nullptr) fremde_[griff] = n;
    return griff;
}

// Resolves a name in two stages. The handle is first turned back into a library name, then the
// table decides whether this object serves the function. What comes back is a pointer to an
// interface, not to a function.
void* OleAttrappe::Einsprung(void* bibliothek, std::string_view name) {
    std::string von;
    {
        std::lock_guard schloss(sperre_);
        for (auto& [n, griff] : eigene_)
            if (&griff == bibliothek) von = n;
        const bool eigen = !von.empty();
        if (!eigen) {
            const auto f = fremde_.find(bibliothek);
            // A handle this object never gave out belongs entirely to w32_.
            if (f == fremde_.end()) return w32_.Einsprung(bibliothek, name);
            von = f->second;
        }
        for (const auto& e : exporte()) {
            if (von != e.Bibliothek || std::find(e.Namen.begin(), e.Namen.end(), name) == e.Namen.end()) continue;
            switch (e.Art) {
                // The cast matters, because each base class can lie at a different address within
                // the object. The caller must turn the void pointer back into exactly this
                // interface type.
                case Satz::Ole: return static_cast<IOle32*>(this);
                case Satz::Shell: return static_cast<IShell32*>(this);
                case Satz::User: return static_cast<IUser32Dienste*>(this);
                case Satz::Kernel: return static_cast<IKernel32Dienste*>(this);
            }
        }
        // A library of its own has nothing further to ask. For libraries loaded through w32_,
        // names missing from the table are passed on to it below.
        if (eigen) return nullptr;
    }
    return w32_.Einsprung(bibliothek, name);
}

// Also called from constructors that run while sperre_ is already held, as in CoCreateInstance.
void OleAttrappe::Zaehle(int delta) {
    std::lock_guard schloss(sperre_);
    komobjekte_ += delta;
}

// Expects sperre_ to be held. Blocks, menus and named objects share this one counter, so a handle
// of one kind is not mistaken for one of another. The numbers are no addresses and cannot be
// dereferenced.
HANDLE OleAttrappe::neuerGriff() { return naechster_ += 4; }

// ---- Apartments and OLE ------------------------------------------------------------------------

HRESULT OleAttrappe::CoInitializeEx(void*, DWORD art) {
    std::lock_guard schloss(sperre_);
    auto& a = apartments_[std::this_thread::get_id()];
    // The flag is reduced to the two modes that are compared, 2 for a single-threaded apartment
    // and 0 for the multithreaded one.
    const int gewollt = (art & COINIT_APARTMENTTHREADED) != 0 ? 2 : 0;
    // A thread keeps its mode until its count is back at zero. The refused call is not counted and
    // must not be balanced with CoUninitialize.
    if (a.Com > 0 && a.Art != gewollt) return RPC_E_CHANGED_MODE;
    a.Art = gewollt;
    // The first call on a thread gives S_OK, later ones S_FALSE. Both count, so two successful
    // calls need two CoUninitialize.
    return ++a.Com == 1 ? S_OK : S_FALSE;
}

void OleAttrappe::CoUninitialize() {
    std::lock_guard schloss(sperre_);
    auto& a = apartments_[std::this_thread::get_id()];
    // Surplus calls are ignored. When the last one is balanced, the mode becomes free and the
    // thread may choose the other.
    if (a.Com > 0 && --a.Com == 0) a.Art = -1;
}

HRESULT OleAttrappe::OleInitialize(void*) {
    std::lock_guard schloss(sperre_);
    // OLE needs a single-threaded apartment, so this fails on a thread already set up as
    // multithreaded. S_FALSE is not negative and passes as success.
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (hr < 0) return hr;
    ++apartments_[std::this_thread::get_id()].Ole;
    return hr;
}

void OleAttrappe::OleUninitialize() {
    std::lock_guard schloss(sperre_);
    auto& a = apartments_[std::this_thread::get_id()];
    if (a.Ole == 0) return;
    // Gives back both counts that OleInitialize took, its own and the COM one.
    --a.Ole;
    CoUninitialize();
}

int OleAttrappe::OleStand() const {
    std::lock_guard schloss(sperre_);
    int n = 0;
    for (const auto& [t, a] : apartments_) n += a.Ole;
    return n;
}

int OleAttrappe::Apartments() const {
    std::lock_guard schloss(sperre_);
    // Threads that were merely looked up, or have balanced all their calls, still have an entry,
    // hence the test on the count.
    return static_cast<int>(std::count_if(apartments_.begin(), apartments_.end(), [](const auto& e) { return e.second.Com > 0; }));
}

HRESULT OleAttrappe::RegisterDragDrop(HWND fenster, IDropTarget* ziel) {
    std::lock_guard schloss(sperre_);
    if (ziel == nullptr) return E_INVALIDARG;
    // The calling thread must have gone through OleInitialize; CoInitializeEx alone is not enough.
    if (apartments_[std::this_thread::get_id()].Ole == 0) return E_OUTOFMEMORY;
    if (AblagezielScheitert) return E_FAIL;
    if (ziele_.contains(fenster)) return DRAGDROP_E_ALREADYREGISTERED;
    // Taken only after every check has passed, so a refused registration leaves the caller's
    // reference count unchanged.
    ziel->AddRef();
    ziele_[fenster] = ziel;
    return S_OK;
}

HRESULT OleAttrappe::RevokeDragDrop(HWND fenster) {
    IDropTarget* ziel = nullptr;
    {
        std::lock_guard schloss(sperre_);
        const auto z = ziele_.find(fenster);
        if (z == ziele_.end()) return DRAGDROP_E_NOTREGISTERED;
        ziel = z->second;
        ziele_.erase(z);
    }
    // Done after unlocking, because the last release runs the destructor of the caller's object.
    ziel->Release();
    return S_OK;
}

bool OleAttrappe::Registriert(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    return ziele_.contains(fenster);
}

// Plays the drag from Ziehplan without a mouse. For each step the source is asked whether to go
// on, then the target is entered or moved over, then the source hears the resulting effect. A plan
// of two steps followed by one in which the source answers DRAGDROP_S_DROP gives DragEnter,
// DragOver and Drop.
HRESULT OleAttrappe::DoDragDrop(IDataObject* daten, IDropSource* quelle, DWORD erlaubt, DWORD* wirkung) {
    if (daten == nullptr || quelle == nullptr || wirkung == nullptr) return E_INVALIDARG;
    Komzeiger<IDropTarget> ziel;
    std::vector<Ziehschritt> plan;
    {
        std::lock_guard schloss(sperre_);
        if (apartments_[std::this_thread::get_id()].Ole == 0) return E_OUTOFMEMORY;
        const auto z = ziele_.find(Zielfenster);
        // A window registered here receives the drag through its own target; any other Zielfenster
        // stands for another program. The pointer holds its own reference, so a RevokeDragDrop
        // during the drag does not take the target away.
        ziel = z != ziele_.end() ? Komzeiger<IDropTarget>::Teile(z->second)
                                 : Komzeiger<IDropTarget>::Uebernimm(new Fremdziel(*this));
        // Works on a copy, so callbacks may change the script without disturbing the loop.
        plan = Ziehplan;
        gelesen_.clear();
    }
    bool drin = false;
    *wirkung = DROPEFFECT_NONE;
    for (const auto& schritt : plan) {
        {
            std::lock_guard schloss(sperre_);
            ++fragen_;
        }
        const HRESULT hr = quelle->QueryContinueDrag(schritt.Escape ? 1 : 0, schritt.Tasten);
        if (hr == DRAGDROP_S_DROP) {
            // A release before any target was entered has nowhere to drop, so a drop on the first
            // step counts as cancelled.
            if (!drin) return DRAGDROP_S_CANCEL;
            // The target starts from all allowed effects and narrows them. The result is masked
            // once more, so it cannot report an effect the source did not allow.
            DWORD w = erlaubt;
            ziel->Drop(daten, schritt.Tasten, schritt.Punkt, &w);
            *wirkung = w & erlaubt;
            return DRAGDROP_S_DROP;
        }
        if (hr != S_OK) {
            // DragLeave is owed only to a target that has seen DragEnter.
            if (drin) ziel->DragLeave();
            return DRAGDROP_S_CANCEL;
        }
        DWORD w = erlaubt;
        if (!drin) ziel->DragEnter(daten, schritt.Tasten, schritt.Punkt, &w);
        else ziel->DragOver(schritt.Tasten, schritt.Punkt, &w);
        drin = true;
        quelle->GiveFeedback(w);
    }
    // The script ran out: the user let go outside every target.
    if (drin) ziel->DragLeave();
    return DRAGDROP_S_CANCEL;
}

std::vector<std::pair<CLIPFORMAT, std::vector<std::uint8_t>>> OleAttrappe::Gelesen() const {
    std::lock_guard schloss(sperre_);
    return gelesen_;
}

int OleAttrappe::Ziehquellenfragen() const {
    std::lock_guard schloss(sperre_);
    return fragen_;
}

void OleAttrappe::ReleaseStgMedium(STGMEDIUM* medium) {
    if (medium == nullptr) return;
    // A set pUnkForRelease means that object owns the memory, so the block itself must not be
    // freed here. Clearing the medium afterwards makes a second release do nothing.
    if (medium->pUnkForRelease != nullptr) medium->pUnkForRelease->Release();
    else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != 0) GlobalFree(medium->hGlobal);
    *medium = STGMEDIUM{};
}

HRESULT OleAttrappe::CoCreateInstance(const GUID& klasse, IUnknown*, DWORD, const GUID& iid, void** objekt) {
    if (objekt == nullptr) return E_POINTER;
    *objekt = nullptr;
    Komzeiger<Dateidialog> dialog;
    {
        std::lock_guard schloss(sperre_);
        if (apartments_[std::this_thread::get_id()].Com == 0) return CO_E_NOTINITIALIZED;
        // A scripted result comes before the class check, so it applies to whatever class is asked
        // for, but only on a thread that has initialised COM.
        if (Dialog.Erzeugen) return *Dialog.Erzeugen;
        if (!(klasse == CLSID_FileOpenDialog)) return REGDB_E_CLASSNOTREG;
        dialoge_.push_back(Dialogstand{});
        // The number is the index of the Dialogstand just appended, which is why the entry is
        // pushed first.
        dialog = Komzeiger<Dateidialog>::Uebernimm(new Dateidialog(*this, dialoge_.size() - 1, Dialog));
    }
    // The query adds the caller's reference while dialog drops its own on return. If the interface
    // is refused, no reference remains and the object is destroyed.
    return dialog->QueryInterface(iid, objekt);
}

void* OleAttrappe::CoTaskMemAlloc(std::size_t bytes) {
    std::lock_guard schloss(sperre_);
    // At least one byte, because malloc(0) may return null, which would look like a failure.
    void* p = std::malloc(std::max<std::size_t>(bytes, 1));
    if (p != nullptr) aufgaben_[p] = bytes;
    return p;
}

void OleAttrappe::CoTaskMemFree(void* block) {
    std::lock_guard schloss(sperre_);
    // Only blocks handed out by CoTaskMemAlloc and not yet freed are released; null and repeated
    // calls find no entry.
    if (aufgaben_.erase(block) != 0) std::free(block);
}

int OleAttrappe::OffenerAufgabenspeicher() const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(aufgaben_.size());
}

int OleAttrappe::LebendeKomobjekte() const {
    std::lock_guard schloss(sperre_);
    return komobjekte_;
}

// ---- The dialog ----------------------------------------------------------------------------------

void OleAttrappe::Notiere(std::size_t nummer, const std::function<void(Dialogstand&)>& f) {
    // The callback runs under the lock, so it should only touch the entry. at throws for a number
    // that was never given out.
    std::lock_guard schloss(sperre_);
    f(dialoge_.at(nummer));
}

std::vector<OleAttrappe::Dialogstand> OleAttrappe::Dialoge() const {
    std::lock_guard schloss(sperre_);
    return dialoge_;
}

// Shows a window on the desktop of w32_ and pumps the calling thread's messages until WM_CLOSE
// arrives or the scripted delay is over. sperre_ is not held during the loop, so other threads can
// watch the dialog and post to it.
HRESULT OleAttrappe::ZeigeDialog(std::size_t nummer, HWND besitzer) {
    Dialogskript skript;
    const DWORD thread = GetCurrentThreadId();
    {
        std::lock_guard schloss(sperre_);
        // Delay and cancellation are read at the time of showing, unlike the chosen paths, which
        // the dialog object copied when it was created.
        skript = Dialog;
        auto& d = dialoge_.at(nummer);
        d.Gezeigt = true, d.Besitzer = besitzer, d.Thread = thread;
    }
    // The class stays registered, so only the first dialog on this desktop has to do it.
    if (!w32_.KlasseDa(dialogklasse)) {
        WNDCLASSEXW k{};
        k.cbSize = sizeof k;
        k.lpfnWndProc = &dialogprozedur;
        k.lpszClassName = dialogklasse;
        w32_.RegisterClassExW(&k);
    }
    // Must be reset, because a previous dialog on the same thread may have left it set.
    dialogZu = false;
    dialogSchreibtisch = &w32_;
    const HWND fenster = w32_.CreateWindowExW(0, dialogklasse, u"Ordner", WS_POPUP, 0, 0, 400, 300, besitzer, 0, 0, nullptr);
    w32_.ShowWindow(fenster, SW_SHOWNOACTIVATE);
    wecker_.notify_all();
    const auto ende = std::chrono::steady_clock::now() + skript.Verzoegerung;
    while (!dialogZu) {
        MSG m{};
        while (w32_.PeekMessageW(&m, 0, 0, 0, PM_REMOVE)) w32_.DispatchMessageW(&m);
        // Checked after the queue has been emptied, so a WM_CLOSE already waiting is honoured even
        // with a delay of zero.
        if (dialogZu || std::chrono::steady_clock::now() >= ende) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    w32_.DestroyWindow(fenster);
    if (dialogZu) Notiere(nummer, [](Dialogstand& d) { d.Geschlossen = true; });
    // Closing the window counts as cancelling, whatever the script says. Running out the delay is
    // a confirmation unless the script asks for a cancel.
    return dialogZu || skript.Abbrechen ? HRESULT_ABGEBROCHEN : S_OK;
}

bool OleAttrappe::WarteAufDialog(std::chrono::milliseconds grenze) {
    std::unique_lock schloss(sperre_);
    // Gezeigt is not taken back, so this returns at once if any dialog was shown earlier. The wait
    // releases sperre_ so that ZeigeDialog can record its state.
    return wecker_.wait_for(schloss, grenze, [&] {
        return std::any_of(dialoge_.begin(), dialoge_.end(), [](const Dialogstand& d) { return d.Gezeigt; });
    });
}

// ---- Global memory -------------------------------------------------------------------------------

HGLOBAL OleAttrappe::GlobalAlloc(UINT, std::size_t bytes) {
    std::lock_guard schloss(sperre_);
    if (SpeicherScheitert) return 0;
    const HGLOBAL g = neuerGriff();
    // Zero-filled whatever flags were passed. The handle is no pointer, so callers have to go
    // through GlobalLock.
    bloecke_[g].Bytes.assign(bytes, 0);
    return g;
}

void* OleAttrappe::GlobalLock(HGLOBAL block) {
    std::lock_guard schloss(sperre_);
    const auto b = bloecke_.find(block);
    // An empty block has no address to give and counts as a failure.
    if (b == bloecke_.end() || b->second.Bytes.empty()) return nullptr;
    ++b->second.Sperren;
    // Whoever locks may write, so each lock makes an earlier reading of the block as a file list
    // out of date; ablage compares this number.
    ++b->second.Stand;
    return b->second.Bytes.data();
}

BOOL OleAttrappe::GlobalUnlock(HGLOBAL block) {
    std::lock_guard schloss(sperre_);
    const auto b = bloecke_.find(block);
    if (b == bloecke_.end() || b->second.Sperren == 0) return 0;
    // Returns 1 while locks remain. After two GlobalLock calls, the first unlock gives 1 and the
    // second 0.
    return --b->second.Sperren > 0 ? 1 : 0;
}

std::size_t OleAttrappe::GlobalSize(HGLOBAL block) {
    std::lock_guard schloss(sperre_);
    const auto b = bloecke_.find(block);
    return b == bloecke_.end() ? 0 : b->second.Bytes.size();
}

HGLOBAL OleAttrappe::GlobalFree(HGLOBAL block) {
    std::lock_guard schloss(sperre_);
    // Follows the system's convention: 0 means freed, and the handle itself comes back when it is
    // unknown. The file list read from the block goes with it.
    if (bloecke_.erase(block) == 0) return block;
    ablagen_.erase(block);
    return 0;
}

int OleAttrappe::LebendeBloecke() const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(bloecke_.size());
}

std::vector<std::uint8_t> OleAttrappe::Bytes(HGLOBAL block) const {
    std::lock_guard schloss(sperre_);
    const auto b = bloecke_.find(block);
    return b == bloecke_.end() ? std::vector<std::uint8_t>{} : b->second.Bytes;
}

// Makes a block with the given content directly, without GlobalAlloc and thus unaffected by
// SpeicherScheitert.
HGLOBAL OleAttrappe::Block(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard schloss(sperre_);
    const HGLOBAL g = neuerGriff();
    bloecke_[g].Bytes = bytes;
    return g;
}

// ---- Dropped files -------------------------------------------------------------------------------

const OleAttrappe::Ablagestand* OleAttrappe::ablage(HDROP griff) {
    // Reads a block as a list of dropped files and caches the result; sperre_ must be held. Null
    // means the handle is unknown, while a malformed block gives an entry without paths. The
    // pointer leads into ablagen_ and is good only until the block is freed or read anew.
    const auto b = bloecke_.find(griff);
    if (b == bloecke_.end()) return nullptr;
    auto& a = ablagen_[griff];
    // Stored one higher than the block's count, so 0 can mean not read yet. A block never locked
    // has Stand 0 and its cache entry 1.
    if (a.Stand == b->second.Stand + 1) return &a;
    a = Ablagestand{};
    a.Stand = b->second.Stand + 1;
    const auto& bytes = b->second.Bytes;
    // Too short for the header: the entry stays empty but is marked as read.
    if (bytes.size() < sizeof(DROPFILES)) return &a;
    DROPFILES kopf{};
    // Copied out because the byte buffer promises no alignment for the structure.
    std::memcpy(&kopf, bytes.data(), sizeof kopf);
    a.Punkt = kopf.pt;
    a.Nc = kopf.fNC != 0;
    // The offset comes from the block's content, so it is checked before anything is read there.
    if (kopf.pFiles > bytes.size()) return &a;
    std::u16string pfad;
    if (kopf.fWide != 0) {
        // Whole UTF-16 units only; an odd byte at the end is ignored.
        const std::size_t n = (bytes.size() - kopf.pFiles) / 2;
        for (std::size_t i = 0; i < n; ++i) {
            char16_t c = 0;
            std::memcpy(&c, bytes.data() + kopf.pFiles + 2 * i, 2);
            if (c != 0) {
                pfad += c;
                continue;
            }
            // An empty string ends the list: A, NUL, B, NUL, NUL gives the paths A and B. Text
            // without a closing NUL at the end of the block is not taken over.
            if (pfad.empty()) break;
            a.Pfade.push_back(std::move(pfad));
            pfad.clear();
        }
    } else {
        for (std::size_t i = kopf.pFiles; i < bytes.size(); ++i) {
            if (bytes[i] != 0) {
                // Each byte becomes one UTF-16 unit of the same value; no code page is applied.
                pfad += static_cast<char16_t>(bytes[i]);
                continue;
            }
            if (pfad.empty()) break;
            a.Pfade.push_back(std::move(pfad));
            pfad.clear();
        }
    }
    return &a;
}

UINT OleAttrappe::DragQueryFileW(HDROP griff, UINT index, char16_t* puffer, UINT einheiten) {
    std::lock_guard schloss(sperre_);
    const auto* a = ablage(griff);
    if (a == nullptr) return 0;
    // This index asks for the number of files instead of a path.
    if (index == 0xFFFFFFFFu) return static_cast<UINT>(a->Pfade.size());
    if (index >= a->Pfade.size()) return 0;
    const auto& p = a->Pfade[index];
    // Without a buffer the answer is the length without the NUL, so the caller must allocate one
    // unit more.
    if (puffer == nullptr) return static_cast<UINT>(p.size());
    if (einheiten == 0) return 0;
    // Keeps one unit for the NUL: a path of 10 units in a buffer of 4 gives 3 units and the return
    // value 3.
    const std::size_t n = std::min<std::size_t>(p.size(), einheiten - 1);
    std::memcpy(puffer, p.data(), n * 2);
    puffer[n] = 0;
    return static_cast<UINT>(n);
}

BOOL OleAttrappe::DragQueryPoint(HDROP griff, POINT* punkt) {
    std::lock_guard schloss(sperre_);
    const auto* a = ablage(griff);
    if (a == nullptr || punkt == nullptr) return 0;
    *punkt = a->Punkt;
    // The point is written in both cases; 0 says that it lies outside the client area.
    return a->Nc ? 0 : 1;
}

void OleAttrappe::DragFinish(HDROP griff) { GlobalFree(griff); }

void OleAttrappe::DragAcceptFiles(HWND fenster, BOOL an) {
    std::lock_guard schloss(sperre_);
    if (an != 0) dateifenster_.insert(fenster);
    else dateifenster_.erase(fenster);
}

bool OleAttrappe::AkzeptiertDateien(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    return dateifenster_.contains(fenster);
}

HRESULT OleAttrappe::SHCreateStdEnumFmtEtc(UINT anzahl, const FORMATETC* formate, IEnumFORMATETC** aufzaehlung) {
    // Null formats are accepted together with a count of 0 and give an empty enumerator.
    if (aufzaehlung == nullptr || (anzahl > 0 && formate == nullptr)) return E_INVALIDARG;
    *aufzaehlung = new Aufzaehlung(*this, std::vector<FORMATETC>(formate, formate + anzahl));
    return S_OK;
}

HRESULT OleAttrappe::SHCreateItemFromParsingName(const char16_t* pfad, void*, const GUID& iid, void** objekt) {
    if (objekt == nullptr) return E_POINTER;
    *objekt = nullptr;
    if (pfad == nullptr) return E_INVALIDARG;
    std::error_code fehler;
    // Looks at the real file system, so the path has to exist on the machine that runs this.
    // Errors of the check land in fehler instead of being thrown and count as not found.
    if (!std::filesystem::exists(std::filesystem::path(schmal(pfad)), fehler)) return HRESULT_NICHT_GEFUNDEN;
    if (!(iid == IID_IShellItem)) return E_NOINTERFACE;
    *objekt = static_cast<IShellItem*>(new Shellelement(*this, pfad));
    return S_OK;
}

BOOL OleAttrappe::Shell_NotifyIconW(DWORD nachricht, NOTIFYICONDATAW* daten) {
    std::lock_guard schloss(sperre_);
    if (daten == nullptr) return 0;
    // Recorded before the result is decided, so refused calls appear in Symbolrufe as well.
    symbolrufe_.push_back(Symbolruf{nachricht, *daten});
    return SymbolScheitert ? 0 : 1;
}

std::vector<OleAttrappe::Symbolruf> OleAttrappe::Symbolrufe() const {
    std::lock_guard schloss(sperre_);
    return symbolrufe_;
}

// ---- Clipboard, formats, messages --------------------------------------------------------------

UINT OleAttrappe::RegisterClipboardFormatW(const char16_t* name) {
    // One atom table for the session, as the system has: every desktop of the process sees the
    // same identifiers, so identifiers a program keeps stay right.
    static std::mutex sperre;
    static std::map<std::u16string, UINT> tabelle;
    if (name == nullptr || *name == 0) return 0;
    // A lock of its own, since the table is shared by every OleAttrappe while sperre_ protects
    // only one.
    std::lock_guard schloss(sperre);
    auto [e, neu] = tabelle.try_emplace(name, 0);
    // The new entry is already included in the size, hence the - 1: the first name gets 0xC000,
    // the third 0xC002. A known name keeps its number.
    if (neu) e->second = static_cast<UINT>(0xC000 + tabelle.size() - 1);
    return e->second;
}

// Shares the table with the clipboard formats, so the same text gives the same number in both.
UINT OleAttrappe::RegisterWindowMessageW(const char16_t* name) { return RegisterClipboardFormatW(name); }

BOOL OleAttrappe::OpenClipboard(HWND fenster) {
    std::lock_guard schloss(sperre_);
    // Only one opener at a time, even if the same window asks again. AblageBelegt imitates another
    // program holding the clipboard.
    if (AblageBelegt || ablageIstOffen_) return 0;
    ablageIstOffen_ = true;
    ablageOffen_ = fenster;
    return 1;
}

BOOL OleAttrappe::CloseClipboard() {
    std::lock_guard schloss(sperre_);
    if (!ablageIstOffen_) return 0;
    ablageIstOffen_ = false;
    return 1;
}

bool OleAttrappe::AblageOffen() const {
    std::lock_guard schloss(sperre_);
    return ablageIstOffen_;
}

BOOL OleAttrappe::EmptyClipboard() {
    std::lock_guard schloss(sperre_);
    if (!ablageIstOffen_) return 0;
    // The clipboard owns its blocks, so emptying it frees them, and handles obtained from
    // GetClipboardData become invalid.
    for (auto& [f, g] : ablage_) GlobalFree(g);
    ablage_.clear();
    return 1;
}

HANDLE OleAttrappe::GetClipboardData(UINT format) {
    std::lock_guard schloss(sperre_);
    if (!ablageIstOffen_) return 0;
    const auto e = ablage_.find(format);
    // The block still belongs to the clipboard; the caller may read it but must not free it.
    return e == ablage_.end() ? 0 : e->second;
}

HANDLE OleAttrappe::SetClipboardData(UINT format, HANDLE block) {
    std::lock_guard schloss(sperre_);
    if (!ablageIstOffen_ || AblageSetzenScheitert) return 0;
    // Frees the block being replaced, but not when the same handle is set again, which would
    // destroy the new content. On success the clipboard owns the block; on failure it stays with
    // the caller.
    if (auto e = ablage_.find(format); e != ablage_.end() && e->second != block) GlobalFree(e->second);
    ablage_[format] = block;
    return block;
}

// Places data without the clipboard being open, as if another program had done it.
void OleAttrappe::LegeInAblage(UINT format, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard schloss(sperre_);
    if (auto e = ablage_.find(format); e != ablage_.end()) GlobalFree(e->second);
    ablage_[format] = Block(bytes);
}

std::optional<std::vector<std::uint8_t>> OleAttrappe::Ablage(UINT format) const {
    std::lock_guard schloss(sperre_);
    const auto e = ablage_.find(format);
    if (e == ablage_.end()) return std::nullopt;
    // Copies the content, so the result stays good after the clipboard changes. No open clipboard
    // is needed here.
    return Bytes(e->second);
}

// ---- Menus ---------------------------------------------------------------------------------------

HMENU OleAttrappe::GetSystemMenu(HWND fenster, BOOL) {
    std::lock_guard schloss(sperre_);
    if (!w32_.Gibt(fenster)) return 0;
    auto& m = systemmenues_[fenster];
    // Filled on first request only. Later calls return the same handle, so entries a program has
    // deleted stay deleted.
    if (m == 0) {
        m = neuerGriff();
        auto& e = menues_[m].Eintraege;
        e = {{0, 0xF120, u"&Wiederherstellen"}, {0, 0xF010, u"&Verschieben"}, {0, 0xF000, u"&Größe ändern"},
             {0, 0xF020, u"Mi&nimieren"},       {0, 0xF030, u"Ma&ximieren"},  {MF_SEPARATOR, 0, u""},
             {0, 0xF060, u"&Schließen\tAlt+F4"}};
    }
    return m;
}

HMENU OleAttrappe::Systemmenue(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    const auto m = systemmenues_.find(fenster);
    return m == systemmenues_.end() ? 0 : m->second;
}

int OleAttrappe::GetMenuItemCount(HMENU menue) {
    std::lock_guard schloss(sperre_);
    const auto m = menues_.find(menue);
    return m == menues_.end() ? -1 : static_cast<int>(m->second.Eintraege.size());
}

BOOL OleAttrappe::DeleteMenu(HMENU menue, UINT stelle, UINT flags) {
    std::lock_guard schloss(sperre_);
    const auto m = menues_.find(menue);
    // Supports deletion by position only; positions count from 0 and move up after each removal.
    if (m == menues_.end() || (flags & MF_BYPOSITION) == 0 || stelle >= m->second.Eintraege.size()) return 0;
    const HMENU unter = m->second.Eintraege[stelle].Unter;
    m->second.Eintraege.erase(m->second.Eintraege.begin() + stelle);
    // The entry owned its submenu. Its handle was read before the erase, which destroys the entry.
    if (unter != 0) DestroyMenu(unter);
    return 1;
}

HMENU OleAttrappe::CreatePopupMenu() {
    std::lock_guard schloss(sperre_);
    if (PopupScheitert) return 0;
    const HMENU m = neuerGriff();
    menues_[m];
    return m;
}

BOOL OleAttrappe::AppendMenuW(HMENU menue, UINT flags, std::uintptr_t id, const char16_t* text) {
    std::lock_guard schloss(sperre_);
    const auto m = menues_.find(menue);
    if (m == menues_.end()) return 0;
    // With MF_POPUP the id parameter carries the submenu's handle, which moves to Unter while the
    // id becomes 0. The qualified name is needed because the parameter text hides the helper
    // function.
    Eintrag e{flags, (flags & MF_POPUP) != 0 ? 0 : id, (flags & MF_SEPARATOR) != 0 ? u"" : orvane::plattform::text(text),
              (flags & MF_POPUP) != 0 ? static_cast<HMENU>(id) : 0};
    m->second.Eintraege.push_back(std::move(e));
    return 1;
}

BOOL OleAttrappe::DestroyMenu(HMENU menue) {
    std::lock_guard schloss(sperre_);
    const auto m = menues_.find(menue);
    if (m == menues_.end()) return 0;
    // Entries are taken out and the menu removed before the submenus are destroyed. A menu that
    // contains itself is then already gone when the recursion reaches it, so it ends.
    const auto eintraege = std::move(m->second.Eintraege);
    menues_.erase(m);
    for (const auto& e : eintraege)
        if (e.Unter != 0) DestroyMenu(e.Unter);
    return 1;
}

BOOL OleAttrappe::TrackPopupMenuEx(HMENU menue, UINT, int, int, HWND, const void*) {
    std::lock_guard schloss(sperre_);
    if (!menues_.contains(menue)) return 0;
    // No window appears: the scripted choice is returned at once as the chosen command.
    return static_cast<BOOL>(Menuewahl);
}

std::vector<OleAttrappe::Eintrag> OleAttrappe::Menue(HMENU menue) const {
    std::lock_guard schloss(sperre_);
    const auto m = menues_.find(menue);
    return m == menues_.end() ? std::vector<Eintrag>{} : m->second.Eintraege;
}

int OleAttrappe::LebendeMenues() const {
    std::lock_guard schloss(sperre_);
    // System menus belong to their windows and are subtracted, leaving those the program has to
    // destroy itself.
    return static_cast<int>(menues_.size() - systemmenues_.size());
}

BOOL OleAttrappe::GetCursorPos(POINT* punkt) {
    std::lock_guard schloss(sperre_);
    if (punkt == nullptr) return 0;
    *punkt = Cursorposition;
    return 1;
}

// ---- Threads -------------------------------------------------------------------------------------

DWORD OleAttrappe::GetCurrentThreadId() {
    std::lock_guard schloss(sperre_);
    // Numbers are given on a thread's first request and stay the same after that.
    // EnumThreadWindows can therefore find only threads that have asked once.
    auto [e, neu] = threads_.try_emplace(std::this_thread::get_id(), 0);
    if (neu) e->second = ++naechsterThread_;
    return e->second;
}

HRESULT OleAttrappe::SetThreadDescription(HANDLE thread, const char16_t* name) {
    // Only the calling thread can be named, through the handle that GetCurrentThread returns.
    if (thread != GetCurrentThread() || name == nullptr) return E_INVALIDARG;
    const DWORD id = GetCurrentThreadId();
    std::lock_guard schloss(sperre_);
    threadnamen_[id] = name;
    return S_OK;
}

std::map<DWORD, std::u16string> OleAttrappe::Threadnamen() const {
    std::lock_guard schloss(sperre_);
    return threadnamen_;
}

BOOL OleAttrappe::EnumThreadWindows(DWORD thread, WNDENUMPROC rueckruf, LPARAM wert) {
    std::optional<std::thread::id> von;
    {
        std::lock_guard schloss(sperre_);
        for (const auto& [t, id] : threads_)
            if (id == thread) von = t;
    }
    if (!von || rueckruf == nullptr) return 0;
    // Works on a list fetched beforehand and without sperre_, so the callback may call back into
    // this object.
    const auto fenster = w32_.FensterVon(*von);
    for (const HWND f : fenster)
        if (rueckruf(f, wert) == 0) break;
    return fenster.empty() ? 0 : 1;
}

// ---- Named mappings and events -------------------------------------------------------------------

HANDLE OleAttrappe::oeffne(const char16_t* name, bool ereignis, const SECURITY_ATTRIBUTES* schutz,
                          const std::function<void(Benanntes&)>& neu) {
    // Expects sperre_ to be held. Objects without a name get a key built from the handle counter,
    // which advances with each successful opening.
    const std::u16string n = name != nullptr ? std::u16string(name) : u"#" + std::u16string(1, char16_t(naechster_));
    auto [e, angelegt] = benannt_.try_emplace(n);
    // Events and mappings share one name space, so a name taken by the other kind is refused
    // without a handle.
    if (!angelegt && e->second.IstEreignis != ereignis) {
        w32_.SetLastError(6);
        return 0;
    }
    if (angelegt) {
        e->second.IstEreignis = ereignis;
        // The descriptor is recognised by its address. Its text is stored with the object, so the
        // caller may free the descriptor right afterwards. Only the creator's protection counts;
        // later openers do not change it.
        if (schutz != nullptr && beschreibungen_.contains(schutz->lpSecurityDescriptor))
            e->second.Schutz = beschreibungen_[schutz->lpSecurityDescriptor];
        // Initial values are set by the creator alone. Opening an existing mapping with another
        // size, or an event with another initial state, leaves it as it is.
        neu(e->second);
    }
    ++e->second.Griffe;
    const HANDLE g = neuerGriff();
    griffe_[g] = n;
    // Set last, because both cases return a valid handle and the last error is how the caller
    // tells a new object from an existing one.
    w32_.SetLastError(angelegt ? 0 : ERROR_ALREADY_EXISTS);
    return g;
}

HANDLE OleAttrappe::CreateFileMappingW(HANDLE datei, const SECURITY_ATTRIBUTES* schutz, DWORD, DWORD hoch, DWORD tief,
                                       const char16_t* name) {
    std::lock_guard schloss(sperre_);
    // Only mappings without a file behind them and with a size from 1 byte up to what the low half
    // can hold.
    if (datei != INVALID_HANDLE_VALUE || hoch != 0 || tief == 0) {
        w32_.SetLastError(87);
        return 0;
    }
    return oeffne(name, false, schutz, [&](Benanntes& b) { b.Bytes.assign(tief, 0); });
}

void* OleAttrappe::MapViewOfFile(HANDLE abbildung, DWORD, DWORD, DWORD, std::size_t bytes) {
    std::lock_guard schloss(sperre_);
    const auto g = griffe_.find(abbildung);
    if (g == griffe_.end()) return nullptr;
    auto& b = benannt_[g->second];
    // A length of 0 passes and maps the whole object; the offsets are not looked at.
    if (b.IstEreignis || bytes > b.Bytes.size()) return nullptr;
    ansichten_[b.Bytes.data()] = g->second;
    // Every view is the object's own buffer, so writes through one handle are seen through the
    // others at once.
    return b.Bytes.data();
}

BOOL OleAttrappe::UnmapViewOfFile(const void* ansicht) {
    std::lock_guard schloss(sperre_);
    return ansichten_.erase(ansicht) != 0 ? 1 : 0;
}

HANDLE OleAttrappe::CreateEventW(const SECURITY_ATTRIBUTES* schutz, BOOL manuell, BOOL gesetzt, const char16_t* name) {
    std::lock_guard schloss(sperre_);
    return oeffne(name, true, schutz, [&](Benanntes& b) {
        b.Manuell = manuell != 0;
        b.Gesetzt = gesetzt != 0;
    });
}

BOOL OleAttrappe::SetEvent(HANDLE ereignis) {
    std::lock_guard schloss(sperre_);
    const auto g = griffe_.find(ereignis);
    if (g == griffe_.end() || !benannt_[g->second].IstEreignis) return 0;
    benannt_[g->second].Gesetzt = true;
    // Wakes all waiters, which share wecker_ with the dialog; each checks again whether the change
    // concerns it.
    wecker_.notify_all();
    return 1;
}

// Returns as soon as one of the events is set, the lowest index winning if several are. Any
// unknown handle fails the call before waiting.
DWORD OleAttrappe::WaitForMultipleObjects(DWORD anzahl, const HANDLE* griffe, BOOL, DWORD ms) {
    std::unique_lock schloss(sperre_);
    // Handles are resolved to names up front, so the wait itself does not depend on griffe_.
    std::vector<std::u16string> namen;
    for (DWORD i = 0; i < anzahl; ++i) {
        const auto g = griffe_.find(griffe[i]);
        if (g == griffe_.end()) return WAIT_FAILED;
        namen.push_back(g->second);
    }
    DWORD treffer = WAIT_TIMEOUT;
    const auto bereit = [&] {
        for (DWORD i = 0; i < anzahl; ++i) {
            const auto b = benannt_.find(namen[i]);
            if (b != benannt_.end() && b->second.Gesetzt) {
                // An event that resets itself is consumed here, under the lock, so one SetEvent
                // lets only one waiter through. A manual one stays set.
                if (!b->second.Manuell) b->second.Gesetzt = false;
                treffer = WAIT_OBJECT_0 + i;
                return true;
            }
        }
        return false;
    };
    // The wait releases sperre_, without which no other thread could set an event. When the time
    // runs out, treffer still holds WAIT_TIMEOUT.
    if (ms == INFINITE) wecker_.wait(schloss, bereit);
    else wecker_.wait_for(schloss, std::chrono::milliseconds(ms), bereit);
    return treffer;
}

BOOL OleAttrappe::CloseHandle(HANDLE griff) {
    std::lock_guard schloss(sperre_);
    const auto g = griffe_.find(griff);
    if (g == griffe_.end()) return 0;
    const auto b = benannt_.find(g->second);
    // The object lives as long as its handles: opened twice, it survives the first close and goes
    // with the second. The next creation under that name starts afresh.
    if (b != benannt_.end() && --b->second.Griffe == 0) benannt_.erase(b);
    griffe_.erase(g);
    return 1;
}

BOOL OleAttrappe::ConvertStringSecurityDescriptorToSecurityDescriptorW(const char16_t* sddl, DWORD fassung,
                                                                       void** beschreibung, ULONG* groesse) {
    std::lock_guard schloss(sperre_);
    if (sddl == nullptr || beschreibung == nullptr || fassung != SDDL_REVISION_1) return 0;
    void* p = std::malloc(20);
    // The block serves only as an identity; the text is kept beside it and found again by address
    // when an object is created.
    beschreibungen_[p] = sddl;
    *beschreibung = p;
    if (groesse != nullptr) *groesse = 20;
    return 1;
}

void* OleAttrappe::LocalFree(void* block) {
    std::lock_guard schloss(sperre_);
    // Frees only blocks that came from the descriptor conversion.
    if (beschreibungen_.erase(block) != 0) std::free(block);
    return nullptr;
}

std::optional<std::u16string> OleAttrappe::Schutz(const std::u16string& name) const {
    std::lock_guard schloss(sperre_);
    const auto b = benannt_.find(name);
    if (b == benannt_.end()) return std::nullopt;
    return b->second.Schutz;
}

bool OleAttrappe::Benannt(const std::u16string& name) const {
    std::lock_guard schloss(sperre_);
    return benannt_.contains(name);
}

bool OleAttrappe::SchreibeAbbildung(const std::u16string& name, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard schloss(sperre_);
    const auto b = benannt_.find(name);
    if (b == benannt_.end() || b->second.IstEreignis) return false;
    // Copies only what fits: 8 bytes into a mapping of 4 write the first 4, and shorter data
    // leaves the rest unchanged. The buffer is not resized, so existing views stay valid.
    std::copy_n(bytes.begin(), std::min(bytes.size(), b->second.Bytes.size()), b->second.Bytes.begin());
    return true;
}

// Sets an event by name, without a handle, as another process would. Returns false when the name
// is missing or belongs to a mapping.
bool OleAttrappe::SetzeEreignis(const std::u16string& name) {
    std::lock_guard schloss(sperre_);
    const auto b = benannt_.find(name);
    if (b == benannt_.end() || !b->second.IstEreignis) return false;
    b->second.Gesetzt = true;
    wecker_.notify_all();
    return true;
}

}  // namespace orvane::plattform
