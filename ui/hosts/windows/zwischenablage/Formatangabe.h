#pragma once

// The one format descriptor the clipboard layer builds, for reading and for enumerating.

#include "plattform/windows/OleTypen.h"

namespace orvane::ui {

class Formatangabe {
public:
    // The format on global memory, content aspect, no target device, every index.
    static plattform::w32::FORMATETC Hglobal(plattform::w32::CLIPFORMAT format) {
        return plattform::w32::FORMATETC{format, nullptr, plattform::w32::DVASPECT_CONTENT, -1,
                                         plattform::w32::TYMED_HGLOBAL};
    }
};

}  // namespace orvane::ui
