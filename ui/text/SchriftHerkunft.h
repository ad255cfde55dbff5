#pragma once

#include <cstdint>

namespace orvane::ui {

// Faces the program registers itself win over system faces of the same family.
enum class SchriftHerkunft : std::int32_t { Eigen = 0, System = 1 };

}  // namespace orvane::ui
