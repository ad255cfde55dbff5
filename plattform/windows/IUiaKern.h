#pragma once

// The functions of UIAutomationCore and OLE Automation that the UI Automation bridge calls, each
// with the published function's name and meaning. The bridge binds both libraries by name from
// the system folder; the stand-in `UiaAttrappe` implements them on this Linux build.

#include "plattform/windows/UiaSchnittstellen.h"

namespace orvane::plattform::uia {

// UIAutomationCore.dll.
class IUiaKern {
public:
    virtual ~IUiaKern() = default;
    virtual LRESULT UiaReturnRawElementProvider(HWND fenster, WPARAM w, LPARAM l, IRawElementProviderSimple* wurzel) = 0;
    virtual HRESULT UiaHostProviderFromHwnd(HWND fenster, IRawElementProviderSimple** host) = 0;
    virtual HRESULT UiaRaiseAutomationEvent(IRawElementProviderSimple* quelle, EVENTID ereignis) = 0;
    virtual HRESULT UiaRaiseAutomationPropertyChangedEvent(IRawElementProviderSimple* quelle, PROPERTYID eigenschaft,
                                                           VARIANT alt, VARIANT neu) = 0;
    virtual HRESULT UiaRaiseStructureChangedEvent(IRawElementProviderSimple* quelle, std::int32_t art,
                                                  std::int32_t* kennung, std::int32_t laenge) = 0;
    virtual HRESULT UiaRaiseNotificationEvent(IRawElementProviderSimple* quelle, std::int32_t art,
                                              std::int32_t verarbeitung, BSTR anzeige, BSTR taetigkeit) = 0;
    virtual BOOL UiaClientsAreListening() = 0;
    virtual HRESULT UiaDisconnectProvider(IRawElementProviderSimple* anbieter) = 0;
    virtual HRESULT UiaGetReservedMixedAttributeValue(IUnknown** wert) = 0;
    virtual HRESULT UiaGetReservedNotSupportedValue(IUnknown** wert) = 0;
};

// OLEAUT32.dll.
class IOleAutomation {
public:
    virtual ~IOleAutomation() = default;
    virtual BSTR SysAllocStringLen(const char16_t* text, UINT laenge) = 0;
    virtual void SysFreeString(BSTR text) = 0;
    virtual UINT SysStringLen(BSTR text) = 0;
    virtual HRESULT VariantClear(VARIANT* wert) = 0;
    virtual SAFEARRAY* SafeArrayCreateVector(VARTYPE art, std::int32_t untergrenze, std::uint32_t anzahl) = 0;
    virtual HRESULT SafeArrayAccessData(SAFEARRAY* feld, void** daten) = 0;
    virtual HRESULT SafeArrayUnaccessData(SAFEARRAY* feld) = 0;
    virtual HRESULT SafeArrayDestroy(SAFEARRAY* feld) = 0;
};

}  // namespace orvane::plattform::uia
