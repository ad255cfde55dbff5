#pragma once

// A timeline that a visual state or transition starts for a control and stops when the state is
// left. The system itself defines none; a template that declares states brings its own.

#include <functional>

namespace orvane::ui {

class Control;

class Storyboard {
public:
    virtual ~Storyboard() = default;
    // `fertig` is called once the timeline has run out.
    virtual void Beginne(Control& control, std::function<void()> fertig) = 0;
    virtual void Stoppe(Control& control) = 0;
};

}  // namespace orvane::ui
