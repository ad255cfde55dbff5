#pragma once

// A text range of UI Automation over one text node: a pair of UTF-16 offsets into the node's
// `Wert`, recomputed against the current snapshot at every call (`Normalisiere`: cut to the
// text, never inside a surrogate pair). Lines, paragraphs and formatting runs come from the
// tree's text services when it has them, else lines and paragraphs are the spans between line
// feeds and a run is the whole text.

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

#include "plattform/windows/UiaSchnittstellen.h"
#include "plattform/windows/Komzeiger.h"
#include "ui/hosts/windows/UiaElement.h"

namespace orvane::ui {

class UiaTextBereich final : public plattform::uia::IUiaTextRange {
public:
    using HRESULT = plattform::uia::HRESULT;
    using BOOL = plattform::uia::BOOL;
    using IUiaTextRange = plattform::uia::IUiaTextRange;

    // One reference for the caller. start = max(start, 0), end = max(end, start), normalised;
    // a vanished node is an error.
    static IUiaTextRange* Erzeuge(plattform::w32::Komzeiger<UiaElement> element, std::int32_t anfang, std::int32_t ende);

    std::pair<std::int32_t, std::int32_t> Lage() const;

    // ---- IUnknown ----
    HRESULT QueryInterface(const plattform::uia::GUID& iid, void** objekt) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    // ---- IUiaTextRange ----
    HRESULT Clone(IUiaTextRange** kopie) override;
    HRESULT Compare(IUiaTextRange* anderer, BOOL* gleich) override;
    HRESULT CompareEndpoints(std::int32_t ende, IUiaTextRange* anderer, std::int32_t anderesEnde,
                             std::int32_t* vergleich) override;
    HRESULT ExpandToEnclosingUnit(std::int32_t einheit) override;
    HRESULT FindAttribute(plattform::uia::TEXTATTRIBUTEID attribut, plattform::uia::VARIANT wert, BOOL rueckwaerts,
                          IUiaTextRange** fund) override;
    HRESULT FindText(const char16_t* text, BOOL rueckwaerts, BOOL ohneGross, IUiaTextRange** fund) override;
    HRESULT GetAttributeValue(plattform::uia::TEXTATTRIBUTEID attribut, plattform::uia::VARIANT* wert) override;
    HRESULT GetBoundingRectangles(plattform::uia::SAFEARRAY** rechtecke) override;
    HRESULT GetEnclosingElement(plattform::uia::IRawElementProviderSimple** element) override;
    HRESULT GetText(std::int32_t hoechstens, plattform::uia::BSTR* text) override;
    HRESULT Move(std::int32_t einheit, std::int32_t anzahl, std::int32_t* bewegt) override;
    HRESULT MoveEndpointByUnit(std::int32_t ende, std::int32_t einheit, std::int32_t anzahl,
                               std::int32_t* bewegt) override;
    HRESULT MoveEndpointByRange(std::int32_t ende, IUiaTextRange* anderer, std::int32_t anderesEnde) override;
    HRESULT Select() override;
    HRESULT AddToSelection() override;
    HRESULT RemoveFromSelection() override;
    HRESULT ScrollIntoView(BOOL obenAusrichten) override;
    HRESULT GetChildren(plattform::uia::SAFEARRAY** kinder) override;

    // The text of the node as the range sees it, after normalising this range.
    struct Gelesen {
        UiaElement::Gelesen Knoten;
        std::u16string Text;
    };

private:
    UiaTextBereich(plattform::w32::Komzeiger<UiaElement> element, std::int32_t anfang, std::int32_t ende);
    ~UiaTextBereich() = default;
    // Callers hold `sperre_`.
    Gelesen normalisiere();
    std::pair<std::int32_t, std::int32_t> einheit(const Gelesen& g, std::int32_t art, std::int32_t p) const;
    void dehne(const Gelesen& g, std::int32_t art);
    std::pair<std::int32_t, std::int32_t> schiebe(std::int32_t offset, std::int32_t art, std::int32_t anzahl);
    void setze(std::int32_t ende, std::int32_t offset);
    const UiaTextBereich& fremd(IUiaTextRange* anderer) const;
    std::int32_t endpunkt(std::int32_t ende) const;

    plattform::w32::Komzeiger<UiaElement> element_;
    mutable std::recursive_mutex sperre_;
    std::int32_t start_ = 0;
    std::int32_t end_ = 0;
    std::atomic<std::uint32_t> zaehler_{1};
};

}  // namespace orvane::ui
