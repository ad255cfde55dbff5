#pragma once

// VARIANT values as the UI Automation bridge hands them out. Texts are BSTRs from OLE
// Automation; the receiver clears the VARIANT.

#include <cstdint>
#include <string_view>

#include "plattform/windows/UiaTypen.h"

namespace orvane::ui {

class Variante {
public:
    static plattform::w32::VARIANT Leer() { return plattform::w32::VARIANT{}; }
    static plattform::w32::VARIANT Wahr(bool wert);
    static plattform::w32::VARIANT Zahl(double wert);
    static plattform::w32::VARIANT Ganz(std::int32_t wert);
    static plattform::w32::VARIANT Text(std::string_view wert);
    static plattform::w32::VARIANT Schnittstelle(plattform::w32::IUnknown* wert);
    static bool AlsWahr(const plattform::w32::VARIANT& wert);
};

}  // namespace orvane::ui
