#pragma once

// The folder picker of one native window. Every choice runs on a background thread of its own,
// "Orvane.UI Dateidialog", in a single-threaded apartment, so the window's UI thread keeps
// running; the dialog is modal to the window. Cancelling the token closes a shown dialog
// (WM_CLOSE to the visible windows of its thread) and ends the task as cancelled; a dialog the
// user cancels gives an empty list. Any other failure on the dialog thread ends the task with it.

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "plattform/windows/OleTypen.h"
#include "ui/eingabe/IDateiauswahl.h"
#include "ui/hosts/windows/Comdialog.h"

namespace orvane::ui {

class WindowsDateiauswahl : public IDateiauswahl {
public:
    static constexpr const char* Fadenname = "Orvane.UI Dateidialog";
    using Erzeuger = std::function<std::unique_ptr<Comdialog>()>;

    explicit WindowsDateiauswahl(plattform::w32::HWND besitzer) : besitzer_(besitzer) {}

    Erwartung<Ordnerliste> WaehleOrdnerAsync(const OrdnerOptionen& optionen, std::stop_token abbruch) override;
    static Erwartung<std::vector<std::u16string>> Laufe(plattform::w32::HWND besitzer, Erzeuger erzeuger, Dialogplan plan,
                                                        bool mehrfach, std::stop_token abbruch);
    // EnumThreadWindows callback: WM_CLOSE to a visible window; always goes on.
    static plattform::w32::BOOL Schliesse(plattform::w32::HWND fenster, plattform::w32::LPARAM);

    // The body with a last step on the dialog thread that turns the paths into the result.
    template <class T>
    static Erwartung<T> Laufe(plattform::w32::HWND besitzer, Erzeuger erzeuger, Dialogplan plan, bool mehrfach,
                              std::stop_token abbruch, std::function<T(std::vector<std::u16string>)> abbilden);

private:
    plattform::w32::HWND besitzer_;
};

}  // namespace orvane::ui
