#pragma once

#include <cstdint>

namespace orvane::ui {

// The button a message was left with; `None` when it ended without one.
enum class MessageBoxResult : std::int32_t {
    None = 0,
    OK = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    TryAgain = 10,
    Continue = 11,
};

}  // namespace orvane::ui
