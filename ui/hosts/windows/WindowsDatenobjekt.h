#pragma once

// The OLE data object a window offers when data is dragged out of it. It copies what it offers
// at construction (text, file paths, one address, the marker of the drag), so later changes of
// the `DataObject` are not seen, and makes a new memory block for every GetData, which the
// receiver owns. Offered, in this order: the marker, CF_HDROP, the address, CF_UNICODETEXT.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plattform/windows/Komzeiger.h"
#include "ui/hosts/windows/zwischenablage/IOleDatenobjekt.h"

namespace orvane::ui {

class DataObject;

class WindowsDatenobjekt final : public plattform::w32::Komobjekt<IOleDatenobjekt> {
public:
    using HRESULT = plattform::w32::HRESULT;
    using FORMATETC = plattform::w32::FORMATETC;
    using STGMEDIUM = plattform::w32::STGMEDIUM;

    // Null daten is an argument error naming "daten". With a substitute path the file list is
    // that one path and nothing else is offered.
    WindowsDatenobjekt(const std::shared_ptr<DataObject>& daten, std::optional<plattform::w32::GUID> marke,
                       std::optional<std::u16string> ersatz);

    std::vector<plattform::w32::CLIPFORMAT> Formate() const;
    bool Bietet(const FORMATETC* format) const;

    HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(const FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(const FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC* ein, FORMATETC* aus) override;
    HRESULT SetData(const FORMATETC* format, STGMEDIUM* medium, plattform::w32::BOOL freigeben) override;
    HRESULT EnumFormatEtc(plattform::w32::DWORD richtung, plattform::w32::IEnumFORMATETC** aufzaehlung) override;
    HRESULT DAdvise(const FORMATETC* format, plattform::w32::DWORD flags, plattform::w32::IUnknown* senke,
                    plattform::w32::DWORD* verbindung) override;
    HRESULT DUnadvise(plattform::w32::DWORD verbindung) override;
    HRESULT EnumDAdvise(plattform::w32::IUnknown** aufzaehlung) override;

private:
    std::optional<std::u16string> text_;
    std::vector<std::u16string> pfade_;
    std::optional<std::u16string> adresse_;
    std::optional<plattform::w32::GUID> marke_;
};

}  // namespace orvane::ui
