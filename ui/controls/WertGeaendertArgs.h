#pragma once

namespace orvane::ui {

// The old and the new effective value of a range control.
struct WertGeaendertArgs {
    double Alt = 0;
    double Neu = 0;
};

}  // namespace orvane::ui
