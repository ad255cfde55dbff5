#pragma once

namespace orvane::ui {

// A close request; a handler that sets `Cancel` keeps the window open.
struct SchliessenArgs {
    bool Cancel = false;
};

}  // namespace orvane::ui
