#pragma once

// The stand-in of UIAutomationCore and OLE Automation for the UI Automation bridge: the two
// libraries of the system folder with their entry points, BSTRs, VARIANTs and SAFEARRAYs on real
// memory (counted, so a test sees what was not given back), the raised events and disconnects
// recorded, a clients-listening switch, the window's host provider and the two reserved values
// as reference-counted objects. Libraries it does not know are asked of `weitere`. Every member
// may be called from any thread.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "plattform/windows/ISystembibliotheken.h"
#include "plattform/windows/IUiaKern.h"

namespace orvane::plattform {

class UiaAttrappe : public ISystembibliotheken, public uia::IUiaKern, public uia::IOleAutomation {
public:
    explicit UiaAttrappe(ISystembibliotheken* weitere = nullptr);
    ~UiaAttrappe() override;
    UiaAttrappe(const UiaAttrappe&) = delete;
    UiaAttrappe& operator=(const UiaAttrappe&) = delete;

    // ---- Script ----
    std::set<std::string> Bibliotheken{"uiautomationcore.dll", "oleaut32.dll"};
    // Entry points a library lacks, as "uiautomationcore.dll!UiaRaiseNotificationEvent".
    std::set<std::string> OhneEinsprung{};
    std::atomic<bool> Zuhoerer{true};
    std::optional<uia::HRESULT> HostScheitert;
    // How many of the next reserved-value fetches fail.
    std::atomic<int> ReserviertScheitert{0};
    std::atomic<bool> FelderScheitern{false};
    std::atomic<bool> ZugriffScheitert{false};

    // ---- What a test reads ----
    // A VARIANT as it was passed, with its text copied.
    struct Wert {
        uia::VARTYPE Art = uia::VT_EMPTY;
        std::int32_t Ganz = 0;
        double Zahl = 0;
        bool Wahr = false;
        std::u16string Text;
        uia::IUnknown* Objekt = nullptr;
    };
    struct Ereignis {
        // "Struktur", "Automation", "Eigenschaft" or "Meldung".
        std::string Art;
        uia::IRawElementProviderSimple* Quelle = nullptr;
        // The event or property id, the structure change type, the notification kind.
        std::int32_t Nummer = 0;
        std::vector<std::int32_t> Kennung;
        Wert Alt, Neu;
        std::int32_t Verarbeitung = 0;
        std::u16string Anzeige, Taetigkeit;
    };
    struct Antwort {
        uia::HWND Fenster = 0;
        uia::WPARAM W = 0;
        uia::LPARAM L = 0;
        uia::IRawElementProviderSimple* Wurzel = nullptr;
    };
    std::vector<Ereignis> Ereignisse() const;
    std::vector<uia::IRawElementProviderSimple*> Getrennt() const;
    std::vector<Antwort> Antworten() const;
    // Providers UI Automation still holds for a window (from UiaReturnRawElementProvider).
    int Gehalten(uia::HWND fenster) const;
    void Vergiss();
    // BSTRs and SAFEARRAYs not yet freed; frees of memory this stand-in never handed out.
    int OffeneTexte() const;
    int OffeneFelder() const;
    int FalscheFreigaben() const;
    // The reserved values and the host provider; their reference counts beyond the stand-in's own.
    uia::IUnknown* Gemischt() const;
    uia::IUnknown* NichtUnterstuetzt() const;
    uia::IRawElementProviderSimple* Host() const;
    int FremdeReferenzen(uia::IUnknown* objekt) const;
    // Reads a VARIANT as `Ereignisse` records it.
    Wert Lies(const uia::VARIANT& v) const;

    // ---- ISystembibliotheken ----
    void* LadeSystembibliothek(std::string_view name) override;
    void* Einsprung(void* bibliothek, std::string_view name) override;

    // ---- IUiaKern ----
    uia::LRESULT UiaReturnRawElementProvider(uia::HWND fenster, uia::WPARAM w, uia::LPARAM l,
                                             uia::IRawElementProviderSimple* wurzel) override;
    uia::HRESULT UiaHostProviderFromHwnd(uia::HWND fenster, uia::IRawElementProviderSimple** host) override;
    uia::HRESULT UiaRaiseAutomationEvent(uia::IRawElementProviderSimple* quelle, uia::EVENTID ereignis) override;
    uia::HRESULT UiaRaiseAutomationPropertyChangedEvent(uia::IRawElementProviderSimple* quelle,
                                                        uia::PROPERTYID eigenschaft, uia::VARIANT alt,
                                                        uia::VARIANT neu) override;
    uia::HRESULT UiaRaiseStructureChangedEvent(uia::IRawElementProviderSimple* quelle, std::int32_t art,
                                               std::int32_t* kennung, std::int32_t laenge) override;
    uia::HRESULT UiaRaiseNotificationEvent(uia::IRawElementProviderSimple* quelle, std::int32_t art,
                                           std::int32_t verarbeitung, uia::BSTR anzeige,
                                           uia::BSTR taetigkeit) override;
    uia::BOOL UiaClientsAreListening() override;
    uia::HRESULT UiaDisconnectProvider(uia::IRawElementProviderSimple* anbieter) override;
    uia::HRESULT UiaGetReservedMixedAttributeValue(uia::IUnknown** wert) override;
    uia::HRESULT UiaGetReservedNotSupportedValue(uia::IUnknown** wert) override;

    // ---- IOleAutomation ----
    uia::BSTR SysAllocStringLen(const char16_t* text, uia::UINT laenge) override;
    void SysFreeString(uia::BSTR text) override;
    uia::UINT SysStringLen(uia::BSTR text) override;
    uia::HRESULT VariantClear(uia::VARIANT* wert) override;
    uia::SAFEARRAY* SafeArrayCreateVector(uia::VARTYPE art, std::int32_t untergrenze, std::uint32_t anzahl) override;
    uia::HRESULT SafeArrayAccessData(uia::SAFEARRAY* feld, void** daten) override;
    uia::HRESULT SafeArrayUnaccessData(uia::SAFEARRAY* feld) override;
    uia::HRESULT SafeArrayDestroy(uia::SAFEARRAY* feld) override;

    class Objekt;

private:
    uia::HRESULT reserviert(Objekt* objekt, uia::IUnknown** wert);
    void merke(Ereignis e);

    ISystembibliotheken* weitere_;
    mutable std::mutex sperre_;
    std::vector<Ereignis> ereignisse_;
    std::vector<uia::IRawElementProviderSimple*> getrennt_;
    std::vector<Antwort> antworten_;
    std::multimap<uia::HWND, uia::IRawElementProviderSimple*> gehalten_;
    std::set<const void*> texte_;
    std::map<const uia::SAFEARRAY*, uia::VARTYPE> felder_;
    int falsch_ = 0;
    std::unique_ptr<Objekt> gemischt_, nichtUnterstuetzt_, host_;
    std::map<std::string, char> bibliotheksgriffe_;
};

}  // namespace orvane::plattform
