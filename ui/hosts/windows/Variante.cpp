#include "ui/hosts/windows/Variante.h"

#include "ui/hosts/windows/UiaNativ.h"

namespace orvane::ui {

using namespace plattform::uia;

VARIANT Variante::Wahr(bool wert) {
    VARIANT v{};
    v.vt = VT_BOOL;
    v.boolVal = wert ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

VARIANT Variante::Zahl(double wert) {
    VARIANT v{};
    v.vt = VT_R8;
    v.dblVal = wert;
    return v;
}

VARIANT Variante::Ganz(std::int32_t wert) {
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = wert;
    return v;
}

VARIANT Variante::Text(std::string_view wert) {
    VARIANT v{};
    v.bstrVal = UiaNativ::Text(wert);
    v.vt = VT_BSTR;
    return v;
}

VARIANT Variante::Schnittstelle(IUnknown* wert) {
    VARIANT v{};
    v.vt = VT_UNKNOWN;
    v.punkVal = wert;
    return v;
}

bool Variante::AlsWahr(const VARIANT& wert) { return wert.vt == VT_BOOL && wert.boolVal != 0; }

}  // namespace orvane::ui
