#include "ui/hosts/windows/WindowsDatenobjekt.h"

#include <algorithm>
#include <new>

#include "plattform/Fehler.h"
#include "ui/eingabe/DataObject.h"
#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/Oledaten.h"
#include "ui/hosts/windows/zwischenablage/Formatangabe.h"
#include "ui/hosts/windows/zwischenablage/Formatwandler.h"
#include "ui/hosts/windows/zwischenablage/OleNativ.h"

namespace orvane::ui {

using namespace plattform::w32;

namespace {

// No exception crosses into the system: a failure is a result code.
template <class F>
HRESULT sicher(F f) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

WindowsDatenobjekt::WindowsDatenobjekt(const std::shared_ptr<DataObject>& daten, std::optional<GUID> marke,
                                       std::optional<std::u16string> ersatz)
    : marke_(marke) {
    if (!daten) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "daten");
    if (ersatz) {
        pfade_.push_back(std::move(*ersatz));
        return;
    }
    const auto alle = daten->AlleDateipfade();
    for (const auto& p : *alle) pfade_.push_back(utf16::Aus(p));
    const auto adressen = daten->GetAdressen();
    if (!adressen->empty()) adresse_ = utf16::Aus(adressen->front());
    if (const auto t = daten->GetText()) text_ = utf16::Aus(*t);
    else text_ = adresse_;
}

std::vector<CLIPFORMAT> WindowsDatenobjekt::Formate() const {
    std::vector<CLIPFORMAT> f;
    if (marke_) f.push_back(Oledaten::Marke());
    if (!pfade_.empty()) f.push_back(CF_HDROP);
    if (adresse_) f.push_back(Oledaten::Url());
    if (text_) f.push_back(CF_UNICODETEXT);
    return f;
}

bool WindowsDatenobjekt::Bietet(const FORMATETC* format) const {
    if (format == nullptr || (format->tymed & TYMED_HGLOBAL) == 0) return false;
    if (format->dwAspect != DVASPECT_CONTENT && format->dwAspect != 0) return false;
    const auto f = Formate();
    return format->cfFormat != 0 && std::find(f.begin(), f.end(), format->cfFormat) != f.end();
}

HRESULT WindowsDatenobjekt::GetData(const FORMATETC* format, STGMEDIUM* medium) {
    if (medium == nullptr) return DV_E_FORMATETC;
    return sicher([&] {
        *medium = STGMEDIUM{};
        if (!Bietet(format)) return DV_E_FORMATETC;
        HGLOBAL g = 0;
        if (format->cfFormat == CF_UNICODETEXT) g = Formatwandler::BaueText(*text_);
        else if (format->cfFormat == CF_HDROP) g = Formatwandler::BaueHdrop(&pfade_);
        else if (format->cfFormat == Oledaten::Url()) g = Formatwandler::BaueText(*adresse_);
        else if (format->cfFormat == Oledaten::Marke()) {
            const auto b = Oledaten::Bytes(*marke_);
            g = Formatwandler::BaueSpeicher(b.data(), b.size());
        }
        if (g == 0) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = g;
        return S_OK;
    });
}

HRESULT WindowsDatenobjekt::GetDataHere(const FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }

HRESULT WindowsDatenobjekt::QueryGetData(const FORMATETC* format) {
    return sicher([&] { return Bietet(format) ? S_OK : DV_E_FORMATETC; });
}

HRESULT WindowsDatenobjekt::GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* aus) {
    if (aus != nullptr) aus->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT WindowsDatenobjekt::SetData(const FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT WindowsDatenobjekt::EnumFormatEtc(DWORD richtung, IEnumFORMATETC** aufzaehlung) {
    if (aufzaehlung == nullptr) return E_POINTER;
    *aufzaehlung = nullptr;
    if (richtung != DATADIR_GET) return E_NOTIMPL;
    return sicher([&] {
        std::vector<FORMATETC> liste;
        for (const auto f : Formate()) liste.push_back(Formatangabe::Hglobal(f));
        return OleNativ::Shell32().SHCreateStdEnumFmtEtc(static_cast<UINT>(liste.size()), liste.data(), aufzaehlung);
    });
}

HRESULT WindowsDatenobjekt::DAdvise(const FORMATETC*, DWORD, IUnknown*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT WindowsDatenobjekt::DUnadvise(DWORD) { return OLE_E_ADVISENOTSUPPORTED; }
HRESULT WindowsDatenobjekt::EnumDAdvise(IUnknown**) { return OLE_E_ADVISENOTSUPPORTED; }

}  // namespace orvane::ui
