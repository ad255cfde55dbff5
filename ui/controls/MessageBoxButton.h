#pragma once

#include <cstdint>

namespace orvane::ui {

// The button sets of a message; `MessageBox::Pruefe` refuses any other value.
enum class MessageBoxButton : std::int32_t {
    OK = 0,
    OKCancel = 1,
    AbortRetryIgnore = 2,
    YesNoCancel = 3,
    YesNo = 4,
    RetryCancel = 5,
    CancelTryContinue = 6,
};

}  // namespace orvane::ui
