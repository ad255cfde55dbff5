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

class UiaAttrappe : public ISystembibliotheken, public w32::IUiaKern, public w32::IOleAutomation {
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
    std::optional<w32::HRESULT> HostScheitert;
    // How many of the next reserved-value fetches fail.
    std::atomic<int> ReserviertScheitert{0};
    std::atomic<bool> FelderScheitern{false};
    std::atomic<bool> ZugriffScheitert{false};

    // ---- What a test reads ----
    // A VARIANT as it was passed, with its text copied.
    struct Wert {
        w32::VARTYPE Art = w32::VT_EMPTY;
        std::int32_t Ganz = 0;
        double Zahl = 0;
        bool Wahr = false;
        std::u16string Text;
        w32::IUnknown* Objekt = nullptr;
    };
    struct Ereignis {
        // "Struktur", "Automation", "Eigenschaft" or "Meldung".
        std::string Art;
        w32::IRawElementProviderSimple* Quelle = nullptr;
        // The event or property id, the structure change type, the notification kind.
        std::int32_t Nummer = 0;
        std::vector<std::int32_t> Kennung;
        Wert Alt, Neu;
        std::int32_t Verarbeitung = 0;
        std::u16string Anzeige, Taetigkeit;
    };
    struct Antwort {
        w32::HWND Fenster = 0;
        w32::WPARAM W = 0;
        w32::LPARAM L = 0;
        w32::IRawElementProviderSimple* Wurzel = nullptr;
    };
    std::vector<Ereignis> Ereignisse() const;
    std::vector<w32::IRawElementProviderSimple*> Getrennt() const;
    std::vector<Antwort> Antworten() const;
    // Providers UI Automation still holds for a window (from UiaReturnRawElementProvider).
    int Gehalten(w32::HWND fenster) const;
    void Vergiss();
    // BSTRs and SAFEARRAYs not yet freed; frees of memory this stand-in never handed out.
    int OffeneTexte() const;
    int OffeneFelder() const;
    int FalscheFreigaben() const;
    // The reserved values and the host provider; their reference counts beyond the stand-in's own.
    w32::IUnknown* Gemischt() const;
    w32::IUnknown* NichtUnterstuetzt() const;
    w32::IRawElementProviderSimple* Host() const;
    int FremdeReferenzen(w32::IUnknown* objekt) const;
    // Reads a VARIANT as `Ereignisse` records it.
    Wert Lies(const w32::VARIANT& v) const;

    // ---- ISystembibliotheken ----
    void* LadeSystembibliothek(std::string_view name) override;
    void* Einsprung(void* bibliothek, std::string_view name) override;

    // ---- IUiaKern ----
    w32::LRESULT UiaReturnRawElementProvider(w32::HWND fenster, w32::WPARAM w, w32::LPARAM l,
                                             w32::IRawElementProviderSimple* wurzel) override;
    w32::HRESULT UiaHostProviderFromHwnd(w32::HWND fenster, w32::IRawElementProviderSimple** host) override;
    w32::HRESULT UiaRaiseAutomationEvent(w32::IRawElementProviderSimple* quelle, w32::EVENTID ereignis) override;
    w32::HRESULT UiaRaiseAutomationPropertyChangedEvent(w32::IRawElementProviderSimple* quelle,
                                                        w32::PROPERTYID eigenschaft, w32::VARIANT alt,
                                                        w32::VARIANT neu) override;
    w32::HRESULT UiaRaiseStructureChangedEvent(w32::IRawElementProviderSimple* quelle, std::int32_t art,
                                               std::int32_t* kennung, std::int32_t laenge) override;
    w32::HRESULT UiaRaiseNotificationEvent(w32::IRawElementProviderSimple* quelle, std::int32_t art,
                                           std::int32_t verarbeitung, w32::BSTR anzeige,
                                           w32::BSTR taetigkeit) override;
    w32::BOOL UiaClientsAreListening() override;
    w32::HRESULT UiaDisconnectProvider(w32::IRawElementProviderSimple* anbieter) override;
    w32::HRESULT UiaGetReservedMixedAttributeValue(w32::IUnknown** wert) override;
    w32::HRESULT UiaGetReservedNotSupportedValue(w32::IUnknown** wert) override;

    // ---- IOleAutomation ----
    w32::BSTR SysAllocStringLen(const char16_t* text, w32::UINT laenge) override;
    void SysFreeString(w32::BSTR text) override;
    w32::UINT SysStringLen(w32::BSTR text) override;
    w32::HRESULT VariantClear(w32::VARIANT* wert) override;
    w32::SAFEARRAY* SafeArrayCreateVector(w32::VARTYPE art, std::int32_t untergrenze, std::uint32_t anzahl) override;
    w32::HRESULT SafeArrayAccessData(w32::SAFEARRAY* feld, void** daten) override;
    w32::HRESULT SafeArrayUnaccessData(w32::SAFEARRAY* feld) override;
    w32::HRESULT SafeArrayDestroy(w32::SAFEARRAY* feld) override;

    class Objekt;

private:
    w32::HRESULT reserviert(Objekt* objekt, w32::IUnknown** wert);
    void merke(Ereignis e);

    ISystembibliotheken* weitere_;
    mutable std::mutex sperre_;
    std::vector<Ereignis> ereignisse_;
    std::vector<w32::IRawElementProviderSimple*> getrennt_;
    std::vector<Antwort> antworten_;
    std::multimap<w32::HWND, w32::IRawElementProviderSimple*> gehalten_;
    std::set<const void*> texte_;
    std::map<const w32::SAFEARRAY*, w32::VARTYPE> felder_;
    int falsch_ = 0;
    std::unique_ptr<Objekt> gemischt_, nichtUnterstuetzt_, host_;
    std::map<std::string, char> bibliotheksgriffe_;
};

}  // namespace orvane::plattform
