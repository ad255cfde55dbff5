// The stand-in desktop's input (keys, the low-level hook, pointers, the input method), cursors,
// icons and bitmaps, and the appearance sources with the UISettings object.

#include <algorithm>
#include <atomic>
#include <cstring>

#include <unistd.h>

#include "plattform/windows/Win32Attrappe.h"

namespace orvane::plattform {

using namespace w32;

// The UISettings object of the stand-in; counts its references.
class Win32Attrappe::Einstellungen final : public IUISettings3 {
public:
    explicit Einstellungen(UiFarbe farbe) : farbe_(farbe) {}
    HRESULT QueryInterface(const GUID& iid, void** objekt) override {
        // One interface identifier is answered; a refused request also clears the caller's
        // pointer, so no stale value is left behind.
        if (!(iid == IID_IUISettings3)) {
            *objekt = nullptr;
            return E_NOINTERFACE;
        }
        // The caller gets a counted reference and has to give it back with Release.
        AddRef();
        *objekt = static_cast<IUISettings3*>(this);
        return S_OK;
    }
    std::uint32_t AddRef() override { return ++zaehler_; }
    // Release lowers the count and does not delete at zero. The object belongs to einstellungen_,
    // so OffeneObjekte can still read the count after the last reference is gone.
    std::uint32_t Release() override { return --zaehler_; }
    HRESULT GetColorValue(std::int32_t art, UiFarbe* farbe) override {
        // Colour type 5 gets the value passed to the constructor; other types fail and leave the
        // output untouched.
        if (art != 5) return E_FAIL;
        *farbe = farbe_;
        return S_OK;
    }
    int Zaehler() const { return zaehler_; }

private:
    UiFarbe farbe_;
    std::atomic<int> zaehler_{0};
};

// The pixel store is shared, while weitere is kept as a plain pointer that the destructor does not
// free.
Win32Attrappe::Win32Attrappe(std::shared_ptr<Fensterpixel> pixel, ISystembibliotheken* weitere)
    : pixel_(std::move(pixel)), weitere_(weitere) {}

Win32Attrappe::~Win32Attrappe() {
    // A negative Wecker means there is no descriptor to close.
    for (auto& [id, s] : schlangen_)
        if (s.Wecker >= 0) ::close(s.Wecker);
}

// ---- Keys and the hook -------------------------------------------------------------------------

void Win32Attrappe::SetzeTaste(int vk, bool unten) {
    // Changes just the state that GetKeyState reads. No hook runs and no message is posted; Taste
    // does that.
    std::lock_guard schloss(sperre_);
    tasten_[vk] = unten;
}

std::int16_t Win32Attrappe::GetKeyState(int taste) {
    std::lock_guard schloss(sperre_);
    const auto stelle = tasten_.find(taste);
    // The high bit of the 16-bit result means "down", so a held key reads as -32768, and callers
    // can test for a negative value. Looking up with find keeps a query from adding an entry to
    // tasten_.
    return stelle != tasten_.end() && stelle->second ? static_cast<std::int16_t>(0x8000) : 0;
}

// Plays one key press or release in a fixed order: key state, hook, keys the system keeps, then
// the focus window. The state changes first, so a hook that calls GetKeyState already sees the new
// value.
void Win32Attrappe::Taste(DWORD vk, DWORD scan, bool unten, DWORD flags) {
    HOOKPROC haken = nullptr;
    HWND ziel = 0;
    bool alt = false, strg = false;
    {
        std::lock_guard schloss(sperre_);
        tasten_[static_cast<int>(vk)] = unten;
        if (vk == VK_CONTROL || vk == VK_LCONTROL || vk == VK_RCONTROL) tasten_[VK_CONTROL] = unten;
        if (vk == VK_MENU || vk == 0xA4 || vk == 0xA5) tasten_[VK_MENU] = unten;
        // Read after the update: pressing Alt itself already counts as Alt held, and releasing it
        // no longer does.
        alt = tasten_[VK_MENU];
        strg = tasten_[VK_CONTROL];
        if (alt) flags |= LLKHF_ALTDOWN;
        // Hook and focus are copied under the lock so that the hook can run without it and call
        // back into the desktop.
        haken = haken_;
        ziel = fokus_;
    }
    // When VK_MENU is released, alt is already false, so the extra test is what still makes this a
    // WM_SYSKEYUP.
    const UINT msg = unten ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt || vk == VK_MENU ? WM_SYSKEYUP : WM_KEYUP);
    if (haken != nullptr) {
        // The structure lives on this stack frame, so the hook may use the pointer during its call
        // and must not keep it.
        KBDLLHOOKSTRUCT daten{vk, scan, flags, static_cast<DWORD>(Uhr)};
        // A non-zero answer swallows the key: neither systemtasten_ nor the focus window gets it.
        // The change in tasten_ stays.
        if (haken(0, msg, reinterpret_cast<LPARAM>(&daten)) != 0) return;
    }
    // What the system keeps for itself; everything else goes to the focus.
    const bool system = vk == VK_LWIN || vk == VK_RWIN || ((vk == VK_TAB || vk == VK_ESCAPE) && alt) ||
                        (vk == VK_ESCAPE && strg);
    if (system) {
        std::lock_guard schloss(sperre_);
        // Presses and releases both land here, so tapping a Windows key adds two entries.
        systemtasten_.push_back(vk);
        return;
    }
    // Without a focus window the key ends here, after the state and the hook have had it.
    if (ziel == 0) return;
    // Packs the key data as Windows does: repeat count 1 in the low word, scan code in bits 16 to
    // 23, extended key in bit 24, Alt in bit 29. Scan code 0x1E pressed alone gives 0x001E0001.
    LPARAM l = 1 | (static_cast<LPARAM>(scan & 0xFF) << 16);
    if ((flags & LLKHF_EXTENDED) != 0) l |= 1 << 24;
    if (alt) l |= 1 << 29;
    // A release sets bits 30 and 31, previously down and now going up, so the same key gives
    // 0xC01E0001. The unsigned 3u keeps the shift from overflowing a signed int.
    if (!unten) l |= static_cast<LPARAM>(3u << 30);
    PostMessageW(ziel, msg, vk, l);
}

std::vector<DWORD> Win32Attrappe::Systemtasten() const {
    std::lock_guard schloss(sperre_);
    return systemtasten_;
}

HHOOK Win32Attrappe::SetWindowsHookExW(int art, HOOKPROC prozedur, HINSTANCE, DWORD thread) {
    std::lock_guard schloss(sperre_);
    // The attempt is recorded before the checks, so failed installations show up in the call list
    // too.
    rufe("SetWindowsHookExW(" + std::to_string(art) + ", " + std::to_string(thread) + ")");
    // One hook fits at a time, and it must be the low-level keyboard kind. A second request fails
    // until UnhookWindowsHookEx has cleared haken_.
    if (HakenScheitert || art != WH_KEYBOARD_LL || haken_ != nullptr) {
        SetLastError(5);
        return 0;
    }
    haken_ = prozedur;
    // Hook, icon, bitmap, string and device context handles are drawn from the same counter in
    // steps of 4, so one kind's handle is not mistaken for another's.
    return hakenGriff_ = naechster_ += 4;
}

BOOL Win32Attrappe::UnhookWindowsHookEx(HHOOK haken) {
    std::lock_guard schloss(sperre_);
    rufe("UnhookWindowsHookEx");
    // Zero needs its own test: after removal hakenGriff_ is 0 as well, and a second call with 0
    // would otherwise match and report success.
    if (haken == 0 || haken != hakenGriff_) return 0;
    haken_ = nullptr;
    hakenGriff_ = 0;
    return 1;
}

// There is no further hook to call. The 0 matters, because a hook that returns this result lets
// Taste carry on with the key.
LRESULT Win32Attrappe::CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }

bool Win32Attrappe::HakenDa() const {
    std::lock_guard schloss(sperre_);
    return haken_ != nullptr;
}

// ---- Pointer -----------------------------------------------------------------------------------

BOOL Win32Attrappe::GetPointerInfo(UINT id, POINTER_INFO* info) {
    std::lock_guard schloss(sperre_);
    const auto stelle = Zeigerinfos.find(id);
    // An unknown pointer id fails and leaves the caller's structure unchanged.
    if (stelle == Zeigerinfos.end()) return 0;
    *info = stelle->second;
    return 1;
}

BOOL Win32Attrappe::GetPointerPenInfo(UINT id, POINTER_PEN_INFO* info) {
    std::lock_guard schloss(sperre_);
    const auto stelle = Stiftinfos.find(id);
    if (stelle == Stiftinfos.end()) return 0;
    *info = stelle->second;
    return 1;
}

BOOL Win32Attrappe::TrackMouseEvent(TRACKMOUSEEVENT* verfolgung) {
    rufe("TrackMouseEvent");
    // Checks the structure size and that the window is alive. No tracking starts here and no leave
    // message is scheduled.
    return verfolgung->cbSize == sizeof(TRACKMOUSEEVENT) && Gibt(verfolgung->hwndTrack) ? 1 : 0;
}

HWND Win32Attrappe::SetCapture(HWND fenster) {
    std::lock_guard schloss(sperre_);
    rufe("SetCapture");
    // Returns the former holder and swaps in the new one; no message is sent, in contrast to
    // ReleaseCapture.
    const HWND alt = fang_;
    fang_ = fenster;
    return alt;
}

BOOL Win32Attrappe::ReleaseCapture() {
    HWND alt = 0;
    {
        std::lock_guard schloss(sperre_);
        rufe("ReleaseCapture");
        alt = fang_;
        // The holder is cleared before the message goes out. A window procedure that calls
        // ReleaseCapture again while handling WM_CAPTURECHANGED finds 0, and the calls do not nest
        // endlessly.
        fang_ = 0;
    }
    if (alt != 0) Sende(alt, WM_CAPTURECHANGED, 0, 0);
    return 1;
}

// ---- Input method ------------------------------------------------------------------------------

HIMC Win32Attrappe::ImmGetContext(HWND fenster) {
    std::lock_guard schloss(sperre_);
    auto stelle = ime_.find(fenster);
    // A context is lent out just while the window is alive and its context is attached.
    if (stelle == ime_.end() || !stelle->second.Zugeordnet || finde(fenster) == nullptr) return 0;
    // Counts open loans; a successful call needs one ImmReleaseContext to bring the number back
    // down.
    ++stelle->second.Ausgeliehen;
    return stelle->second.Griff;
}

BOOL Win32Attrappe::ImmReleaseContext(HWND fenster, HIMC kontext) {
    std::lock_guard schloss(sperre_);
    auto stelle = ime_.find(fenster);
    // Just the handle is compared, so a borrowed context can still be returned after it was
    // detached or its window destroyed.
    if (stelle == ime_.end() || stelle->second.Griff != kontext) return 0;
    --stelle->second.Ausgeliehen;
    return 1;
}

HIMC Win32Attrappe::ImmAssociateContext(HWND fenster, HIMC kontext) {
    std::lock_guard schloss(sperre_);
    rufe("ImmAssociateContext(" + std::to_string(kontext) + ")");
    auto& ime = ime_[fenster];
    // The result is the handle attached until now, or 0 if it was detached. With handle 40
    // attached, passing 0 returns 40, and passing 40 afterwards returns 0.
    const HIMC alt = ime.Zugeordnet ? ime.Griff : 0;
    // The argument counts as attach or detach; the window keeps its own handle in Griff whichever
    // non-zero value is passed.
    ime.Zugeordnet = kontext != 0;
    return alt;
}

BOOL Win32Attrappe::ImmAssociateContextEx(HWND fenster, HIMC, DWORD flags) {
    std::lock_guard schloss(sperre_);
    rufe("ImmAssociateContextEx(" + std::to_string(flags) + ")");
    // IACE_DEFAULT reattaches the window's own context. Other flags succeed without changing
    // anything.
    if ((flags & IACE_DEFAULT) != 0) ime_[fenster].Zugeordnet = true;
    return 1;
}

LONG Win32Attrappe::ImmGetCompositionStringW(HIMC kontext, DWORD art, void* puffer, DWORD bytes) {
    std::lock_guard schloss(sperre_);
    const auto g = imeGriffe_.find(kontext);
    if (g == imeGriffe_.end()) return -1;
    const auto& ime = ime_[g->second];
    // The cursor position is the return value itself; the buffer plays no part.
    if (art == GCS_CURSORPOS) return ime.Cursor;
    const std::u16string* t = art == GCS_RESULTSTR ? &ime.Ergebnis : (art == GCS_COMPSTR ? &ime.Komposition : nullptr);
    if (t == nullptr) return -1;
    const auto laenge = static_cast<DWORD>(t->size() * 2);
    // Asking without a buffer yields the length in bytes, not characters: three UTF-16 units give
    // 6.
    if (puffer == nullptr || bytes == 0) return static_cast<LONG>(laenge);
    // Rounds the buffer size down to whole UTF-16 units. For a 6-byte text and a 5-byte buffer, 4
    // bytes are copied. No terminator is added, so the caller must use the returned length.
    const DWORD n = std::min(laenge, bytes & ~1u);
    std::memcpy(puffer, t->data(), n);
    return static_cast<LONG>(n);
}

BOOL Win32Attrappe::ImmSetCompositionWindow(HIMC kontext, const COMPOSITIONFORM* form) {
    std::lock_guard schloss(sperre_);
    const auto g = imeGriffe_.find(kontext);
    if (g == imeGriffe_.end()) return 0;
    // The context handle leads back to its window through imeGriffe_, and the form is kept in the
    // state that ImeVon hands out.
    ime_[g->second].Kompositionsfenster = *form;
    return 1;
}

BOOL Win32Attrappe::ImmSetCandidateWindow(HIMC kontext, const CANDIDATEFORM* form) {
    std::lock_guard schloss(sperre_);
    const auto g = imeGriffe_.find(kontext);
    if (g == imeGriffe_.end()) return 0;
    ime_[g->second].Kandidatenfenster = *form;
    return 1;
}

// ---- Cursors, icons, bitmaps -------------------------------------------------------------------

HCURSOR Win32Attrappe::SetCursor(HCURSOR cursor) {
    std::lock_guard schloss(sperre_);
    const HCURSOR alt = cursor_;
    cursor_ = cursor;
    return alt;
}

HCURSOR Win32Attrappe::AktuellerCursor() const {
    std::lock_guard schloss(sperre_);
    return cursor_;
}

HBITMAP Win32Attrappe::CreateDIBSection(HDC, const BITMAPINFOHEADER* kopf, UINT, void** bits, HANDLE, DWORD) {
    std::lock_guard schloss(sperre_);
    // Accepts 32-bit pixels with the 40-byte header. The height may be negative but not zero; on
    // failure bits is not written.
    if (kopf == nullptr || kopf->biSize != 40 || kopf->biBitCount != 32 || kopf->biWidth < 1 || kopf->biHeight == 0)
        return 0;
    const HBITMAP griff = naechster_ += 4;
    auto& b = bitmaps_[griff];
    b.Breite = kopf->biWidth;
    // A negative height means rows run from the top down. Just the magnitude is kept, so -16 is
    // stored as 16.
    b.Hoehe = kopf->biHeight < 0 ? -kopf->biHeight : kopf->biHeight;
    // The caller draws straight into this vector through bits, so it must not be resized while the
    // bitmap exists.
    b.Pixel.assign(static_cast<std::size_t>(b.Breite) * b.Hoehe, 0);
    *bits = b.Pixel.data();
    return griff;
}

HBITMAP Win32Attrappe::CreateBitmap(int breite, int hoehe, UINT, UINT, const void*) {
    std::lock_guard schloss(sperre_);
    if (breite < 1 || hoehe < 1) return 0;
    const HBITMAP griff = naechster_ += 4;
    // Only the size is kept and the pixel list stays empty, which is enough for the mask that
    // CreateIconIndirect asks for.
    bitmaps_[griff] = Bitmap{breite, hoehe, {}};
    return griff;
}

BOOL Win32Attrappe::DeleteObject(HBITMAP objekt) {
    std::lock_guard schloss(sperre_);
    // Frees the pixel storage as well, so a bits pointer from CreateDIBSection ends with this
    // call. An unknown handle returns 0.
    return bitmaps_.erase(objekt) > 0 ? 1 : 0;
}

HICON Win32Attrappe::CreateIconIndirect(const ICONINFO* info) {
    std::lock_guard schloss(sperre_);
    const auto farbe = bitmaps_.find(info->hbmColor);
    // Colour bitmap and mask must both still exist.
    if (farbe == bitmaps_.end() || !bitmaps_.contains(info->hbmMask)) return 0;
    const HICON griff = naechster_ += 4;
    // The icon takes its own copy of the colour pixels, so both bitmaps can be deleted right
    // afterwards.
    symbole_[griff] = Symbol{farbe->second.Pixel};
    return griff;
}

BOOL Win32Attrappe::DestroyIcon(HICON symbol) {
    std::lock_guard schloss(sperre_);
    rufe("DestroyIcon");
    // Destroying the same icon twice returns 0 the second time.
    return symbole_.erase(symbol) > 0 ? 1 : 0;
}

int Win32Attrappe::LebendeSymbole() const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(symbole_.size());
}

int Win32Attrappe::LebendeBitmaps() const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(bitmaps_.size());
}

std::vector<std::uint32_t> Win32Attrappe::Symbolpixel(HICON symbol) const {
    std::lock_guard schloss(sperre_);
    const auto stelle = symbole_.find(symbol);
    // An empty result means an unknown icon, or one made from a colour bitmap without pixels.
    return stelle != symbole_.end() ? stelle->second.Pixel : std::vector<std::uint32_t>{};
}

int Win32Attrappe::OffeneObjekte() const {
    std::lock_guard schloss(sperre_);
    // Adds the live strings to the references on the UISettings object activated last. One
    // undeleted string and one unreleased object give 2; 0 means both kinds were given back.
    return static_cast<int>(zeichenketten_.size()) + (einstellungen_ ? einstellungen_->Zaehler() : 0);
}

// ---- Appearance --------------------------------------------------------------------------------

BOOL Win32Attrappe::SystemParametersInfoW(UINT aktion, UINT, void* wert, UINT) {
    std::lock_guard schloss(sperre_);
    if (ParameterScheitern) return 0;
    if (aktion == SPI_GETHIGHCONTRAST) {
        auto* hc = static_cast<HIGHCONTRASTW*>(wert);
        // The caller must fill in cbSize before the call, otherwise the query fails and dwFlags
        // stays as it was.
        if (hc->cbSize != sizeof(HIGHCONTRASTW)) return 0;
        hc->dwFlags = HoherKontrast ? HCF_HIGHCONTRASTON : 0;
        return 1;
    }
    if (aktion == SPI_GETCLIENTAREAANIMATION) {
        *static_cast<BOOL*>(wert) = Flaechenanimation ? 1 : 0;
        return 1;
    }
    return 0;
}

DWORD Win32Attrappe::GetSysColor(int index) {
    std::lock_guard schloss(sperre_);
    const auto stelle = Farben.find(index);
    // Colours that were not set read as white.
    return stelle != Farben.end() ? stelle->second : 0x00FFFFFF;
}

HRESULT Win32Attrappe::DwmGetColorizationColor(DWORD* farbe, BOOL* undurchsichtig) {
    std::lock_guard schloss(sperre_);
    // An empty Farbgebung stands for a desktop without a colour, and both outputs stay untouched.
    if (!Farbgebung) return E_FAIL;
    *farbe = *Farbgebung;
    *undurchsichtig = 0;
    return S_OK;
}

HRESULT Win32Attrappe::RoInitialize(std::uint32_t) {
    std::lock_guard schloss(sperre_);
    // Keeps a balance that RoUninitialize lowers again.
    ++apartments_;
    return S_OK;
}

void Win32Attrappe::RoUninitialize() {
    std::lock_guard schloss(sperre_);
    --apartments_;
}

HRESULT Win32Attrappe::RoActivateInstance(HSTRING klasse, IInspectable** objekt) {
    std::lock_guard schloss(sperre_);
    *objekt = nullptr;
    // The class name arrives as a string handle, so it must come from WindowsCreateString and not
    // have been deleted yet.
    const auto stelle = zeichenketten_.find(klasse);
    if (!UiAkzent || stelle == zeichenketten_.end() || stelle->second != u"Windows.UI.ViewManagement.UISettings")
        return REGDB_E_CLASSNOTREG;
    // Ownership stays here: a new activation destroys the previous object, and pointers to that
    // one must not be used any more.
    einstellungen_ = std::make_unique<Einstellungen>(*UiAkzent);
    // The count starts at 0; this makes it 1 for the caller, whose single Release brings it back
    // to 0.
    einstellungen_->AddRef();
    *objekt = einstellungen_.get();
    return S_OK;
}

HRESULT Win32Attrappe::WindowsCreateString(const char16_t* text, UINT laenge, HSTRING* ergebnis) {
    std::lock_guard schloss(sperre_);
    *ergebnis = naechster_ += 4;
    // Copies exactly laenge units, so the source needs no terminator and may go away afterwards.
    zeichenketten_[*ergebnis] = std::u16string(text, laenge);
    return S_OK;
}

HRESULT Win32Attrappe::WindowsDeleteString(HSTRING text) {
    std::lock_guard schloss(sperre_);
    // Deleting an unknown handle changes nothing and still succeeds.
    zeichenketten_.erase(text);
    return S_OK;
}

}  // namespace orvane::plattform
