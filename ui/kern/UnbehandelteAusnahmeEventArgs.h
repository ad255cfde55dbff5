#pragma once

#include <exception>

namespace orvane::ui {

// A failure offered to the application; a handler sets `Handled` to let the work go on.
struct UnbehandelteAusnahmeEventArgs {
    std::exception_ptr Ausnahme;
    bool Handled = false;
};

}  // namespace orvane::ui
