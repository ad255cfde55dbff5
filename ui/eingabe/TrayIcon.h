#pragma once

// An icon in the system's notification area. Per UI thread there is one tray service (the host's,
// set when its loop starts and cleared when it ends) and one list of visible icons; when the
// service changes, the visible icons move from the old service to the new one.

#include <memory>
#include <string>
#include <vector>

#include "ui/eingabe/Ereignisliste.h"
#include "ui/eingabe/ITaskleistendienst.h"

namespace orvane::ui {
class BitmapSource;
class IMenuequelle;
}  // namespace orvane::ui

namespace orvane::ui {

class TrayIcon : public std::enable_shared_from_this<TrayIcon> {
public:
    // The thread's service; none at first.
    static const std::shared_ptr<ITaskleistendienst>& Dienst();
    // The same service again does nothing. Otherwise, for every visible icon in order, the old
    // service removes it and the new one shows it; their failures propagate.
    static void SetzeDienst(std::shared_ptr<ITaskleistendienst> dienst);
    static const std::vector<std::shared_ptr<TrayIcon>>& Sichtbare();

    bool IsVisible() const { return sichtbar_; }
    // Adds the icon to (or takes it from) the thread's visible icons and tells the service. The
    // icon must be held by a std::shared_ptr.
    void SetzeSichtbar(bool sichtbar);

    // What a tray service shows: the image (none: no icon image), the tooltip and the context
    // menu; a service that sees a change shows the icon again.
    std::shared_ptr<BitmapSource> Bild;
    std::string Tooltip;
    std::shared_ptr<IMenuequelle> Kontextmenue;
    // Raised by the tray service: a click or keyboard selection, a double click, a click on the
    // balloon, the balloon closed or timed out.
    Ereignisliste<void()> Aktiviert;
    Ereignisliste<void()> Doppelgeklickt;
    Ereignisliste<void()> BlaseGeklickt;
    Ereignisliste<void()> BlaseGeschlossen;

private:
    bool sichtbar_ = false;
};

}  // namespace orvane::ui
