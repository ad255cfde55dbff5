#pragma once

// The OLE drop source of a drag out of a window: Escape cancels, releasing the last mouse button
// drops (whichever button started the drag), the system draws the cursors.

#include "plattform/windows/Komzeiger.h"
#include "ui/hosts/windows/zwischenablage/IOleZiehquelle.h"

namespace orvane::ui {

class WindowsZiehquelle final : public plattform::w32::Komobjekt<IOleZiehquelle> {
public:
    plattform::w32::HRESULT QueryContinueDrag(plattform::w32::BOOL escape, plattform::w32::DWORD tasten) override {
        if (escape != 0) return plattform::w32::DRAGDROP_S_CANCEL;
        constexpr plattform::w32::DWORD knoepfe =
            plattform::w32::MK_LBUTTON | plattform::w32::MK_RBUTTON | plattform::w32::MK_MBUTTON;
        return (tasten & knoepfe) != 0 ? plattform::w32::S_OK : plattform::w32::DRAGDROP_S_DROP;
    }
    plattform::w32::HRESULT GiveFeedback(plattform::w32::DWORD) override {
        return plattform::w32::DRAGDROP_S_USEDEFAULTCURSORS;
    }
};

}  // namespace orvane::ui
