#pragma once

// The calls of the UI Automation bridge into UIAutomationCore and OLE Automation, both bound by
// name from the system folder at their first use (`Importbindung`): never from the program's
// folder, where a planted file would run inside every program a screen reader touches. A
// missing UIAutomationCore makes `Kern` null, and the bridge then answers nothing; OLE
// Automation missing is an error of the call that needed it.

#include <cstddef>
#include <string_view>

#include "plattform/windows/IUiaKern.h"

namespace orvane::ui {

class UiaNativ {
public:
    // UIAutomationCore, or null when the system has none.
    static plattform::uia::IUiaKern* Kern();
    static plattform::uia::IOleAutomation& Ole();

    // A BSTR of UTF-8 text; the caller frees it.
    static plattform::uia::BSTR Text(std::string_view utf8);
    // A SAFEARRAY of `anzahl` elements of `art`, copied from `daten`. A failed creation is an
    // out-of-memory error; a failed access destroys the array and fails with that HRESULT.
    static plattform::uia::SAFEARRAY* Fuelle(plattform::uia::VARTYPE art, const void* daten, std::size_t anzahl);
    // A VT_UNKNOWN array that takes over the references; released when filling fails.
    static plattform::uia::SAFEARRAY* Schnittstellen(plattform::uia::IUnknown* const* zeiger, std::size_t anzahl);
    // The reserved values, fetched once per system and kept; null when the fetch failed (tried
    // again at the next use).
    static plattform::uia::IUnknown* Gemischt();
    static plattform::uia::IUnknown* NichtUnterstuetzt();
    // A VT_UNKNOWN VARIANT holding the reserved value with one more reference, VT_EMPTY for null.
    static plattform::uia::VARIANT Vorbehalten(plattform::uia::IUnknown* wert);
    static void Leere(plattform::uia::VARIANT& wert);
};

}  // namespace orvane::ui
