#pragma once

// The OLE drop target of one native window: the four drop-target calls become the window's drop
// reports (enter and move 13, leave 14, drop 15). Every enter and every drop reads the source's
// data anew; a failure is reported to the application and answered with no effect, and the drag
// goes on.

#include "plattform/windows/Komzeiger.h"
#include "ui/eingabe/EingabeArt.h"
#include "ui/hosts/windows/zwischenablage/IOleAblageziel.h"

namespace orvane::ui {

class WindowsFenster;

class WindowsAblage final : public plattform::w32::Komobjekt<IOleAblageziel> {
public:
    using HRESULT = plattform::w32::HRESULT;
    using DWORD = plattform::w32::DWORD;
    using POINT = plattform::w32::POINT;

    explicit WindowsAblage(WindowsFenster* fenster) : fenster_(fenster) {}
    // The window is gone; later calls report nothing.
    void Trenne() { fenster_ = nullptr; }

    HRESULT DragEnter(plattform::w32::IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung) override;
    HRESULT DragOver(DWORD tasten, POINT punkt, DWORD* wirkung) override;
    HRESULT DragLeave() override;
    HRESULT Drop(plattform::w32::IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung) override;

    HRESULT Melde(EingabeArt art, plattform::w32::IDataObject* daten, DWORD tasten, POINT punkt, DWORD* wirkung);

private:
    WindowsFenster* fenster_;
};

}  // namespace orvane::ui
