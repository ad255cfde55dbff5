#pragma once

// What a window element offers: default and system key handling for keys no element took,
// adapting to the client area and the root's insets, and what the window connection and the
// application start read of it (title, wished size, the option flags, the system menu) and call
// (`Show` on a host).

#include <cstdint>
#include <memory>
#include <string>

#include "ui/grafik/Size.h"

namespace orvane::ui {

class IMenuequelle;
class IOrvaneHost;
class KeyEventArgs;

class IFenster {
public:
    virtual ~IFenster() = default;
    // Marks the event handled when it acted.
    virtual void StandardTaste(KeyEventArgs& args) = 0;
    virtual void SystemTaste(KeyEventArgs& args) = 0;
    virtual void PasseAnFlaeche() = 0;

    virtual std::string Title() const { return {}; }
    // The larger of the minimum and the set or default size; NaN sides take the host's default.
    virtual Size Wunschgroesse() const;
    virtual bool ShowInTaskbar() const { return true; }
    virtual bool Topmost() const { return false; }
    // 0 single border, 1 none.
    virtual std::uint8_t WindowStyle() const { return 0; }
    virtual bool ShowActivated() const { return true; }
    // The menu element marked as the window's system menu, or none.
    virtual std::shared_ptr<IMenuequelle> Systemmenue() const { return nullptr; }
    // What the accessibility tree reads: shown as a dialog, and a message-box dialog.
    virtual bool AlsDialogGezeigt() const { return false; }
    virtual bool IstMeldungsfenster() const { return false; }
    // Opens the window on the host.
    virtual void Show(IOrvaneHost& host) = 0;
};

}  // namespace orvane::ui
