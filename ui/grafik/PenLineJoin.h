/*
 * Names the corner shapes a pen can have.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

enum class PenLineJoin : std::int32_t { Miter = 0, Bevel = 1, Round = 2 };

std::string WertName(PenLineJoin art);

}  // namespace orvane::ui
