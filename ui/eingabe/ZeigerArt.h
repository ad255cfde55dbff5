/*
 * Tells pointer kinds apart; Maus is 0, the value-initialised kind.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class ZeigerArt : std::uint8_t { Maus, Touch, Stift };

}  // namespace orvane::ui
