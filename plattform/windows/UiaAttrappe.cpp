/*
 * Plays the system side of UI Automation and OLE Automation in memory. A caller loads a library,
 * passes the handle to `Einsprung` and gets this same object back as one of two interfaces. Calls
 * through them add to the record lists or change reference counts and tables of live memory, which
 * a test then reads. One mutex guards these lists and tables; it is not recursive, so code holding
 * it must not call another method that locks.
 */
#include "plattform/windows/UiaAttrappe.h"

#include <cstdlib>
#include <cstring>

namespace orvane::plattform {

using namespace uia;

namespace {

// Combined by `SafeArrayCreateVector`: an array of VT_BSTR gets 0x80 | 0x100 = 0x180, one of
// VT_UNKNOWN 0x280, one of VT_I4 just 0x80.
constexpr std::uint16_t FADF_HAVEVARTYPE = 0x80, FADF_BSTR = 0x100, FADF_UNKNOWN = 0x200;

// Zero marks an element type that is not supported, and `SafeArrayCreateVector` answers it with a
// null array. A new type that owns something also needs its release in `SafeArrayDestroy`.
std::uint32_t Elementgroesse(VARTYPE art) {
    switch (art) {
        case VT_I4: return 4;
        case VT_R8: return 8;
        case VT_BOOL: return 2;
        case VT_BSTR: return sizeof(BSTR);
        case VT_UNKNOWN: return sizeof(IUnknown*);
        default: return 0;
    }
}

// The four bytes before the first character hold the length in bytes, so a stored 10 gives 5
// characters. The text must not be null, and zeros inside it do not end it.
UINT SysStringLenVon(const char16_t* text) {
    std::uint32_t bytes = 0;
    std::memcpy(&bytes, reinterpret_cast<const char*>(text) - 4, 4);
    return bytes / static_cast<UINT>(sizeof(char16_t));
}

// The source is noted without AddRef, so recording does not disturb the counts a test checks. The
// pointer serves for comparing; using it needs a provider kept alive elsewhere.
UiaAttrappe::Ereignis Neues(const char* art, IRawElementProviderSimple* quelle, std::int32_t nummer) {
    UiaAttrappe::Ereignis e;
    e.Art = art;
    e.Quelle = quelle;
    e.Nummer = nummer;
    return e;
}

}  // namespace

// A reference-counted object of the stand-in: the host provider and the reserved values. The
// stand-in holds one reference of its own until it goes.
class UiaAttrappe::Objekt final : public IRawElementProviderSimple {
public:
    HRESULT QueryInterface(const GUID& iid, void** objekt) override {
        if (objekt == nullptr) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IRawElementProviderSimple) {
            *objekt = static_cast<IRawElementProviderSimple*>(this);
            AddRef();
            return S_OK;
        }
        *objekt = nullptr;
        return E_NOINTERFACE;
    }
    std::uint32_t AddRef() override { return ++zaehler_; }
    // Reaching zero deletes nothing, because a unique_ptr of `UiaAttrappe` owns the object; the
    // count is bookkeeping for `Fremde`.
    std::uint32_t Release() override { return --zaehler_; }
    HRESULT GetProviderOptions(std::int32_t* o) override {
        *o = ProviderOptions_ServerSideProvider;
        return S_OK;
    }
    HRESULT GetPatternProvider(PATTERNID, IUnknown** a) override {
        *a = nullptr;
        return S_OK;
    }
    HRESULT GetPropertyValue(PROPERTYID, VARIANT* w) override {
        w->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT GetHostRawElementProvider(IRawElementProviderSimple** h) override {
        *h = nullptr;
        return S_OK;
    }
    // The count starts at 1, so 0 here means that callers gave back what they took; two AddRefs
    // and one Release leave 1.
    int Fremde() const { return static_cast<int>(zaehler_.load()) - 1; }

private:
    std::atomic<std::uint32_t> zaehler_{1};
};

UiaAttrappe::UiaAttrappe(ISystembibliotheken* weitere)
    : weitere_(weitere),
      gemischt_(std::make_unique<Objekt>()),
      nichtUnterstuetzt_(std::make_unique<Objekt>()),
      host_(std::make_unique<Objekt>()) {}

UiaAttrappe::~UiaAttrappe() {
    // Runs before the members are destroyed, so a provider that releases the host object as it
    // goes still finds `host_` alive.
    for (auto& [fenster, p] : gehalten_) p->Release();
}

// ---- Libraries ---------------------------------------------------------------------------------

void* UiaAttrappe::LadeSystembibliothek(std::string_view name) {
    std::lock_guard schloss(sperre_);
    const std::string n(name);
    if (!Bibliotheken.contains(n)) return weitere_ != nullptr ? weitere_->LadeSystembibliothek(name) : nullptr;
    // The address of the map entry is the handle. Map nodes do not move, so it stays valid when
    // other libraries are added, and loading a name twice gives the same handle.
    return &bibliotheksgriffe_[n];
}

void* UiaAttrappe::Einsprung(void* bibliothek, std::string_view name) {
    std::lock_guard schloss(sperre_);
    std::string von;
    for (auto& [n, griff] : bibliotheksgriffe_)
        if (&griff == bibliothek) von = n;
    if (von.empty()) return weitere_ != nullptr ? weitere_->Einsprung(bibliothek, name) : nullptr;
    if (OhneEinsprung.contains(von + "!" + std::string(name))) return nullptr;
    // With several base classes the two interface addresses can differ, so the caller must cast
    // the void pointer back to exactly this interface. The entry name selects no single function:
    // it only decides, through `OhneEinsprung`, whether the entry exists.
    if (von == "oleaut32.dll") return static_cast<IOleAutomation*>(this);
    return static_cast<IUiaKern*>(this);
}

// ---- Records -----------------------------------------------------------------------------------

void UiaAttrappe::merke(Ereignis e) {
    std::lock_guard schloss(sperre_);
    ereignisse_.push_back(std::move(e));
}

// The copy is made under the lock, so a test can walk it while other threads go on raising events.
std::vector<UiaAttrappe::Ereignis> UiaAttrappe::Ereignisse() const {
    std::lock_guard schloss(sperre_);
    return ereignisse_;
}

std::vector<IRawElementProviderSimple*> UiaAttrappe::Getrennt() const {
    std::lock_guard schloss(sperre_);
    return getrennt_;
}

std::vector<UiaAttrappe::Antwort> UiaAttrappe::Antworten() const {
    std::lock_guard schloss(sperre_);
    return antworten_;
}

int UiaAttrappe::Gehalten(HWND fenster) const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(gehalten_.count(fenster));
}

// Clears the records only. Held providers, open strings and arrays and the count of wrong frees
// stay, because they describe memory and references rather than calls.
void UiaAttrappe::Vergiss() {
    std::lock_guard schloss(sperre_);
    ereignisse_.clear();
    getrennt_.clear();
    antworten_.clear();
}

int UiaAttrappe::OffeneTexte() const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(texte_.size());
}

int UiaAttrappe::OffeneFelder() const {
    std::lock_guard schloss(sperre_);
    return static_cast<int>(felder_.size());
}

int UiaAttrappe::FalscheFreigaben() const {
    std::lock_guard schloss(sperre_);
    return falsch_;
}

IUnknown* UiaAttrappe::Gemischt() const { return gemischt_.get(); }
IUnknown* UiaAttrappe::NichtUnterstuetzt() const { return nichtUnterstuetzt_.get(); }
IRawElementProviderSimple* UiaAttrappe::Host() const { return host_.get(); }

int UiaAttrappe::FremdeReferenzen(IUnknown* objekt) const {
    for (const auto* o : {gemischt_.get(), nichtUnterstuetzt_.get(), host_.get()})
        if (static_cast<const IUnknown*>(o) == objekt) return o->Fremde();
    return -1;
}

// Text is copied because the BSTR stays the caller's and may be freed after the call; an object
// pointer is noted without a reference. A type without a case leaves only `Art` set.
UiaAttrappe::Wert UiaAttrappe::Lies(const VARIANT& v) const {
    Wert w;
    w.Art = v.vt;
    switch (v.vt) {
        case VT_I4: w.Ganz = v.lVal; break;
        case VT_R8: w.Zahl = v.dblVal; break;
        case VT_BOOL: w.Wahr = v.boolVal != 0; break;
        case VT_BSTR:
            if (v.bstrVal != nullptr) w.Text.assign(v.bstrVal, SysStringLenVon(v.bstrVal));
            break;
        case VT_UNKNOWN: w.Objekt = v.punkVal; break;
        default: break;
    }
    return w;
}

// ---- UIAutomationCore --------------------------------------------------------------------------

LRESULT UiaAttrappe::UiaReturnRawElementProvider(HWND fenster, WPARAM w, LPARAM l, IRawElementProviderSimple* wurzel) {
    std::lock_guard schloss(sperre_);
    // Noted before the branch, so an answer with a null root is recorded too.
    antworten_.push_back(Antwort{fenster, w, l, wurzel});
    if (wurzel == nullptr) {
        // UI Automation lets go of every provider it holds for the window.
        auto [von, bis] = gehalten_.equal_range(fenster);
        for (auto it = von; it != bis; ++it) it->second->Release();
        gehalten_.erase(von, bis);
        return 0;
    }
    // One reference per entry: a provider returned twice for a window is held twice and counts as
    // 2 in `Gehalten`. A null root for the window, or the destructor, gives them back.
    wurzel->AddRef();
    gehalten_.emplace(fenster, wurzel);
    return 0x5A11;
}

HRESULT UiaAttrappe::UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** host) {
    // A scripted failure leaves the out pointer untouched and takes no reference; on success the
    // caller owns one and must release it.
    if (HostScheitert) return *HostScheitert;
    host_->AddRef();
    *host = host_.get();
    return S_OK;
}

HRESULT UiaAttrappe::UiaRaiseAutomationEvent(IRawElementProviderSimple* quelle, EVENTID ereignis) {
    merke(Neues("Automation", quelle, ereignis));
    return S_OK;
}

HRESULT UiaAttrappe::UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* quelle, PROPERTYID eigenschaft,
                                                            VARIANT alt, VARIANT neu) {
    Ereignis e = Neues("Eigenschaft", quelle, eigenschaft);
    // `Lies` runs before `merke` takes the lock. The VARIANTs remain the caller's to clear.
    e.Alt = Lies(alt);
    e.Neu = Lies(neu);
    merke(std::move(e));
    return S_OK;
}

HRESULT UiaAttrappe::UiaRaiseStructureChangedEvent(IRawElementProviderSimple* quelle, std::int32_t art,
                                                   std::int32_t* kennung, std::int32_t laenge) {
    Ereignis e = Neues("Struktur", quelle, art);
    if (kennung != nullptr && laenge > 0) e.Kennung.assign(kennung, kennung + laenge);
    merke(std::move(e));
    return S_OK;
}

HRESULT UiaAttrappe::UiaRaiseNotificationEvent(IRawElementProviderSimple* quelle, std::int32_t art,
                                               std::int32_t verarbeitung, BSTR anzeige, BSTR taetigkeit) {
    Ereignis e = Neues("Meldung", quelle, art);
    e.Verarbeitung = verarbeitung;
    // The stored length is used instead of the terminating zero, so zeros inside the text survive.
    if (anzeige != nullptr) e.Anzeige.assign(anzeige, SysStringLen(anzeige));
    if (taetigkeit != nullptr) e.Taetigkeit.assign(taetigkeit, SysStringLen(taetigkeit));
    merke(std::move(e));
    return S_OK;
}

BOOL UiaAttrappe::UiaClientsAreListening() { return Zuhoerer.load() ? 1 : 0; }

HRESULT UiaAttrappe::UiaDisconnectProvider(IRawElementProviderSimple* anbieter) {
    std::lock_guard schloss(sperre_);
    getrennt_.push_back(anbieter);
    return S_OK;
}

HRESULT UiaAttrappe::reserviert(Objekt* objekt, IUnknown** wert) {
    // Both reserved values share this countdown: set to 2, it fails the next two fetches,
    // whichever value they ask for, and the third succeeds.
    if (ReserviertScheitert.load() > 0) {
        --ReserviertScheitert;
        *wert = nullptr;
        return E_FAIL;
    }
    // Like the system, the reserved value comes without a reference for the caller.
    *wert = objekt;
    return S_OK;
}

HRESULT UiaAttrappe::UiaGetReservedMixedAttributeValue(IUnknown** wert) { return reserviert(gemischt_.get(), wert); }

HRESULT UiaAttrappe::UiaGetReservedNotSupportedValue(IUnknown** wert) {
    return reserviert(nichtUnterstuetzt_.get(), wert);
}

// ---- OLE Automation ----------------------------------------------------------------------------

BSTR UiaAttrappe::SysAllocStringLen(const char16_t* text, UINT laenge) {
    // A 4-byte length in bytes, the characters, a terminating zero.
    auto* speicher = static_cast<char*>(std::malloc(4 + (static_cast<std::size_t>(laenge) + 1) * sizeof(char16_t)));
    if (speicher == nullptr) return nullptr;
    // For 3 characters the block has 4 + 4 * 2 = 12 bytes and the prefix says 6, leaving out the
    // terminator. The caller gets the address 4 bytes into the block.
    const std::uint32_t bytes = laenge * static_cast<std::uint32_t>(sizeof(char16_t));
    std::memcpy(speicher, &bytes, 4);
    auto* zeichen = reinterpret_cast<char16_t*>(speicher + 4);
    if (text != nullptr) std::memcpy(zeichen, text, laenge * sizeof(char16_t));
    else std::memset(zeichen, 0, laenge * sizeof(char16_t));
    zeichen[laenge] = 0;
    std::lock_guard schloss(sperre_);
    texte_.insert(zeichen);
    return zeichen;
}

void UiaAttrappe::SysFreeString(BSTR text) {
    if (text == nullptr) return;
    {
        std::lock_guard schloss(sperre_);
        // The table decides before any memory is touched: a pointer that is unknown or already
        // freed is counted and does not reach std::free.
        if (texte_.erase(text) == 0) {
            ++falsch_;
            return;
        }
    }
    std::free(reinterpret_cast<char*>(text) - 4);
}

UINT UiaAttrappe::SysStringLen(BSTR text) { return text == nullptr ? 0 : SysStringLenVon(text); }

HRESULT UiaAttrappe::VariantClear(VARIANT* wert) {
    if (wert == nullptr) return E_INVALIDARG;
    switch (wert->vt) {
        case VT_BSTR: SysFreeString(wert->bstrVal); break;
        case VT_UNKNOWN:
            if (wert->punkVal != nullptr) wert->punkVal->Release();
            break;
        default: break;
    }
    // Emptying the VARIANT after the release makes a second clear do nothing.
    wert->vt = VT_EMPTY;
    wert->record[0] = wert->record[1] = nullptr;
    return S_OK;
}

SAFEARRAY* UiaAttrappe::SafeArrayCreateVector(VARTYPE art, std::int32_t untergrenze, std::uint32_t anzahl) {
    const std::uint32_t groesse = Elementgroesse(art);
    if (FelderScheitern.load() || groesse == 0) return nullptr;
    auto* feld = new SAFEARRAY{};
    feld->cDims = 1;
    feld->fFeatures = static_cast<std::uint16_t>(FADF_HAVEVARTYPE | (art == VT_BSTR ? FADF_BSTR : 0) |
                                                 (art == VT_UNKNOWN ? FADF_UNKNOWN : 0));
    feld->cbElements = groesse;
    feld->rgsabound[0] = {anzahl, untergrenze};
    // Zeroed elements let `SafeArrayDestroy` pass over slots that were never filled. An empty
    // vector still reserves room for one element.
    feld->pvData = std::calloc(anzahl > 0 ? anzahl : 1, groesse);
    std::lock_guard schloss(sperre_);
    felder_[feld] = art;
    return feld;
}

HRESULT UiaAttrappe::SafeArrayAccessData(SAFEARRAY* feld, void** daten) {
    if (feld == nullptr || daten == nullptr) return E_INVALIDARG;
    if (ZugriffScheitert.load()) return E_FAIL;
    // Each successful access needs one `SafeArrayUnaccessData`, or the array cannot be destroyed.
    // A failed access adds no lock.
    ++feld->cLocks;
    *daten = feld->pvData;
    return S_OK;
}

HRESULT UiaAttrappe::SafeArrayUnaccessData(SAFEARRAY* feld) {
    if (feld == nullptr || feld->cLocks == 0) return E_INVALIDARG;
    --feld->cLocks;
    return S_OK;
}

HRESULT UiaAttrappe::SafeArrayDestroy(SAFEARRAY* feld) {
    if (feld == nullptr) return S_OK;
    VARTYPE art = VT_EMPTY;
    {
        std::lock_guard schloss(sperre_);
        const auto it = felder_.find(feld);
        if (it == felder_.end()) {
            ++falsch_;
            return E_INVALIDARG;
        }
        // Checked before the entry is erased, so a refused array stays registered and can be
        // destroyed once its locks are gone.
        if (feld->cLocks > 0) return DISP_E_ARRAYISLOCKED;
        art = it->second;
        felder_.erase(it);
    }
    const std::uint32_t n = feld->rgsabound[0].cElements;
    // The elements are released after `sperre_` is given up, because `SysFreeString` locks it
    // again. Objects and strings in the array belong to it, so a caller must not release them as
    // well.
    if (art == VT_UNKNOWN)
        for (std::uint32_t i = 0; i < n; ++i)
            if (auto* p = static_cast<IUnknown**>(feld->pvData)[i]) p->Release();
    if (art == VT_BSTR)
        for (std::uint32_t i = 0; i < n; ++i) SysFreeString(static_cast<BSTR*>(feld->pvData)[i]);
    std::free(feld->pvData);
    delete feld;
    return S_OK;
}

}  // namespace orvane::plattform
