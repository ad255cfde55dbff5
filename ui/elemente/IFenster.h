#pragma once

// What a window content offers the window root: default and system key handling for keys no
// element took, and adapting to the client area and the root's insets.

namespace orvane::ui {

class KeyEventArgs;

class IFenster {
public:
    virtual ~IFenster() = default;
    // Marks the event handled when it acted.
    virtual void StandardTaste(KeyEventArgs& args) = 0;
    virtual void SystemTaste(KeyEventArgs& args) = 0;
    virtual void PasseAnFlaeche() = 0;
};

}  // namespace orvane::ui
