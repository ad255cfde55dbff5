#pragma once

#include <memory>

namespace orvane::ui {

class IFenster;

// The application object of a program on the UI stack.
class OrvaneAnwendung {
public:
    virtual ~OrvaneAnwendung() = default;
    // Called once on the UI thread, inside the host's loop; the window is then shown on the host.
    virtual std::shared_ptr<IFenster> ErzeugeHauptfenster() = 0;
};

}  // namespace orvane::ui
