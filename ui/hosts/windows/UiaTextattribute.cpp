#include "ui/hosts/windows/UiaTextattribute.h"

#include <cmath>

#include "ui/eingabe/Utf16.h"
#include "ui/hosts/windows/UiaNativ.h"
#include "ui/hosts/windows/Variante.h"

namespace orvane::ui {

using namespace plattform::uia;

namespace {

// 0x00BBGGRR, red in the low byte.
std::int32_t Farbwert(const Color& c) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(c.R) | (static_cast<std::uint32_t>(c.G) << 8) |
                                     (static_cast<std::uint32_t>(c.B) << 16));
}

}  // namespace

bool UiaTextattribute::Bekannt(TEXTATTRIBUTEID id) {
    switch (id) {
        case UIA_BackgroundColorAttributeId:
        case UIA_FontNameAttributeId:
        case UIA_FontSizeAttributeId:
        case UIA_FontWeightAttributeId:
        case UIA_ForegroundColorAttributeId:
        case UIA_IsItalicAttributeId:
        case UIA_IsSubscriptAttributeId:
        case UIA_IsSuperscriptAttributeId:
        case UIA_StrikethroughStyleAttributeId:
        case UIA_UnderlineStyleAttributeId: return true;
        default: return false;
    }
}

UiaTextattribute::Wert UiaTextattribute::WertVon(TEXTATTRIBUTEID id, const Textattribute& a) {
    switch (id) {
        case UIA_BackgroundColorAttributeId: return a.Hintergrund ? Farbwert(*a.Hintergrund) : 0xFFFFFF;
        case UIA_FontNameAttributeId: return a.Schriftfamilie;
        case UIA_FontSizeAttributeId: {
            // Points from device-independent pixels.
            const double punkte = a.Schriftgroesse * 72.0 / 96.0;
            return std::isfinite(punkte) ? Wert{punkte} : Wert{};
        }
        case UIA_FontWeightAttributeId: return a.Schriftgewicht;
        case UIA_ForegroundColorAttributeId: return a.Vordergrund ? Farbwert(*a.Vordergrund) : 0;
        case UIA_IsItalicAttributeId: return a.Kursiv;
        case UIA_IsSubscriptAttributeId: return a.Grundlinie == 2;
        case UIA_IsSuperscriptAttributeId: return a.Grundlinie == 1;
        case UIA_StrikethroughStyleAttributeId:
            return (a.Verzierung & 2) != 0 ? std::int32_t{TextDecorationLineStyle_Single}
                                           : std::int32_t{TextDecorationLineStyle_None};
        case UIA_UnderlineStyleAttributeId:
            return (a.Verzierung & 1) != 0 ? std::int32_t{TextDecorationLineStyle_Single}
                                           : std::int32_t{TextDecorationLineStyle_None};
        default: return Wert{};
    }
}

VARIANT UiaTextattribute::AlsVariante(const Wert& wert) {
    if (const auto* i = std::get_if<std::int32_t>(&wert)) return Variante::Ganz(*i);
    if (const auto* d = std::get_if<double>(&wert)) return Variante::Zahl(*d);
    if (const auto* t = std::get_if<std::string>(&wert)) return Variante::Text(*t);
    if (const auto* b = std::get_if<bool>(&wert)) return Variante::Wahr(*b);
    return Variante::Leer();
}

UiaTextattribute::Wert UiaTextattribute::AusVariante(const VARIANT& wert) {
    switch (wert.vt) {
        case VT_I4: return wert.lVal;
        case VT_R8: return wert.dblVal;
        case VT_BSTR:
            return wert.bstrVal != nullptr
                       ? utf16::NachUtf8(std::u16string(wert.bstrVal, UiaNativ::Ole().SysStringLen(wert.bstrVal)))
                       : std::string();
        case VT_BOOL: return wert.boolVal != 0;
        default: return Wert{};
    }
}

}  // namespace orvane::ui
