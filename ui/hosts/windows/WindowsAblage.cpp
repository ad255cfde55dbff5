#include "ui/hosts/windows/WindowsAblage.h"

#include "ui/eingabe/DataObject.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/WindowsFenster.h"
#include "ui/kern/Anwendung.h"

namespace orvane::ui {

using namespace plattform::w32;

HRESULT WindowsAblage::DragEnter(IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung) {
    return Melde(EingabeArt::AblageDarueber, daten, tasten, punkt, wirkung);
}

HRESULT WindowsAblage::DragOver(DWORD tasten, POINT punkt, DWORD* wirkung) {
    return Melde(EingabeArt::AblageDarueber, nullptr, tasten, punkt, wirkung);
}

HRESULT WindowsAblage::DragLeave() {
    DWORD ortlich = 0;
    return Melde(EingabeArt::AblageVerlassen, nullptr, 0, POINT{}, &ortlich);
}

HRESULT WindowsAblage::Drop(IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung) {
    return Melde(EingabeArt::AblageAbgelegt, daten, tasten, punkt, wirkung);
}

HRESULT WindowsAblage::Melde(EingabeArt art, IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung) {
    if (wirkung == nullptr) return E_INVALIDARG;
    try {
        auto gelesen = daten != nullptr ? Oledaten::Lies(daten) : nullptr;
        const DWORD erlaubt = *wirkung & 7;
        *wirkung = fenster_ != nullptr ? fenster_->MeldeAblage(art, std::move(gelesen), tasten, punkt, erlaubt) : 0;
    } catch (...) {
        *wirkung = DROPEFFECT_NONE;
        try {
            Anwendung::MeldeAusnahme(std::current_exception());
        } catch (...) {
        }
    }
    return S_OK;
}

}  // namespace orvane::ui
