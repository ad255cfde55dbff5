/*
 * Names three ways to route an event, numbered 0 to 2.
 */
#pragma once

#include <cstdint>

namespace orvane::ui {

enum class RoutingStrategy : std::uint8_t { Direct = 0, Bubble = 1, Tunnel = 2 };

}  // namespace orvane::ui
