#pragma once

// VARIANT values as the UI Automation bridge hands them out. Texts are BSTRs from OLE
// Automation; the receiver clears the VARIANT.

#include <cstdint>
#include <string_view>

#include "plattform/windows/UiaTypen.h"

namespace orvane::ui {

class Variante {
public:
    static plattform::uia::VARIANT Leer() { return plattform::uia::VARIANT{}; }
    static plattform::uia::VARIANT Wahr(bool wert);
    static plattform::uia::VARIANT Zahl(double wert);
    static plattform::uia::VARIANT Ganz(std::int32_t wert);
    static plattform::uia::VARIANT Text(std::string_view wert);
    static plattform::uia::VARIANT Schnittstelle(plattform::uia::IUnknown* wert);
    static bool AlsWahr(const plattform::uia::VARIANT& wert);
};

}  // namespace orvane::ui
