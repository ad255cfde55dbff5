#pragma once

#include <cstdint>

namespace orvane::ui {

// The kind of a recorded edit; runs of Tippen and of Loeschen merge into one undo step.
enum class Textaenderungsart : std::uint8_t { Tippen, Loeschen, Ersetzen, Komposition };

}  // namespace orvane::ui
