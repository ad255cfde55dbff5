/*
 * Binds uiautomationcore.dll and oleaut32.dll on first use and wraps their calls for the
 * providers. `Kern` turns a missing library or entry point into null, while `Ole` lets the
 * exception out, so code using the text and array helpers needs `Antwort` or a similar catch
 * around it. Those helpers build the values handed to UI Automation and throw `UiaFehler` when
 * that fails. The two reserved values are cached as bare pointers, and `Vorbehalten` adds a
 * reference before putting one into a VARIANT.
 */
#include "ui/hosts/windows/UiaNativ.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "plattform/Bibliothek.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Importbindung.h"
#include "ui/hosts/windows/UiaFehler.h"

namespace orvane::ui {

using namespace plattform::uia;

namespace {

Importbindung& kernBindung() {
    static Importbindung b("uiautomationcore.dll",
                           {"UiaReturnRawElementProvider", "UiaHostProviderFromHwnd", "UiaRaiseAutomationEvent",
                            "UiaRaiseAutomationPropertyChangedEvent", "UiaRaiseStructureChangedEvent",
                            "UiaRaiseNotificationEvent", "UiaClientsAreListening", "UiaDisconnectProvider",
                            "UiaGetReservedMixedAttributeValue", "UiaGetReservedNotSupportedValue"});
    return b;
}

// One reserved value, kept for the system it was fetched from.
struct Reserviert {
    std::mutex Sperre;
    std::uint64_t Stand = 0;
    IUnknown* Wert = nullptr;

    template <class F>
    IUnknown* Hole(F&& hole) {
        // Held during the fetch as well, so two threads can't both fetch the value or see `Wert`
        // and `Stand` out of step.
        std::lock_guard schloss(Sperre);
        const auto jetzt = Importbindung::Systemstand();
        // A pointer fetched under another system state must not be handed out, so both the state
        // and the pointer have to match.
        if (Stand == jetzt && Wert != nullptr) return Wert;
        Wert = nullptr;
        IUiaKern* kern = UiaNativ::Kern();
        IUnknown* w = nullptr;
        if (kern != nullptr && hole(*kern, &w) >= 0 && w != nullptr) {
            Wert = w;
            // Set only on success: after a failed fetch `Wert` is null, and the next call tries
            // again.
            Stand = jetzt;
        }
        return Wert;
    }
};

}  // namespace

IUiaKern* UiaNativ::Kern() {
    try {
        return static_cast<IUiaKern*>(kernBindung().Binde());
    } catch (const plattform::BibliothekFehlt&) {
        return nullptr;
    } catch (const plattform::EinsprungFehlt&) {
        return nullptr;
    }
}

IOleAutomation& UiaNativ::Ole() {
    static Importbindung b("oleaut32.dll",
                           {"SysAllocStringLen", "SysFreeString", "SysStringLen", "VariantClear",
                            "SafeArrayCreateVector", "SafeArrayAccessData", "SafeArrayUnaccessData",
                            "SafeArrayDestroy"});
    return *static_cast<IOleAutomation*>(b.Binde());
}

BSTR UiaNativ::Text(std::string_view utf8) {
    const std::u16string t = utf16::Aus(utf8);
    // The length is in UTF-16 units and is passed explicitly, so embedded zero characters survive
    // and an empty text gives an empty BSTR, not null.
    BSTR b = Ole().SysAllocStringLen(t.data(), static_cast<UINT>(t.size()));
    if (b == nullptr) throw UiaFehler(E_OUTOFMEMORY, "");
    return b;
}

SAFEARRAY* UiaNativ::Fuelle(VARTYPE art, const void* daten, std::size_t anzahl) {
    auto& ole = Ole();
    SAFEARRAY* feld = ole.SafeArrayCreateVector(art, 0, static_cast<std::uint32_t>(anzahl));
    if (feld == nullptr) throw UiaFehler(E_OUTOFMEMORY, "");
    void* ziel = nullptr;
    const HRESULT hr = ole.SafeArrayAccessData(feld, &ziel);
    if (hr < 0) {
        // The array has no other owner yet, so it would leak if the throw came first.
        ole.SafeArrayDestroy(feld);
        throw UiaFehler(hr, "");
    }
    // Empty arrays may come with a null `daten`, which `memcpy` must not be given. The size per
    // element comes from the array: 3 elements of 8 bytes copy 24.
    if (anzahl > 0) std::memcpy(ziel, daten, anzahl * feld->cbElements);
    ole.SafeArrayUnaccessData(feld);
    return feld;
}

SAFEARRAY* UiaNativ::Schnittstellen(IUnknown* const* zeiger, std::size_t anzahl) {
    try {
        return Fuelle(VT_UNKNOWN, zeiger, anzahl);
    } catch (...) {
        // The copy adds no references, so on success they belong to the array. On failure they are
        // dropped here, and callers never release them in either case.
        for (std::size_t i = 0; i < anzahl; ++i)
            if (zeiger[i] != nullptr) zeiger[i]->Release();
        throw;
    }
}

IUnknown* UiaNativ::Gemischt() {
    static Reserviert r;
    return r.Hole([](IUiaKern& k, IUnknown** w) { return k.UiaGetReservedMixedAttributeValue(w); });
}

IUnknown* UiaNativ::NichtUnterstuetzt() {
    static Reserviert r;
    return r.Hole([](IUiaKern& k, IUnknown** w) { return k.UiaGetReservedNotSupportedValue(w); });
}

VARIANT UiaNativ::Vorbehalten(IUnknown* wert) {
    VARIANT v{};
    if (wert == nullptr) return v;
    // Clearing the VARIANT releases one reference; without this one, that would use up the cached
    // pointer's own.
    wert->AddRef();
    v.vt = VT_UNKNOWN;
    v.punkVal = wert;
    return v;
}

void UiaNativ::Leere(VARIANT& wert) {
    // Returning early spares an empty VARIANT the binding of oleaut32.dll, which can throw.
    if (wert.vt == VT_EMPTY) return;
    Ole().VariantClear(&wert);
}

}  // namespace orvane::ui
