/*
 * Numbers the urgency levels 0 to 2, the range AutomationDaten::SetzeLiveSetting accepts.
 */
#pragma once

#include <cstdint>
#include <string>

namespace orvane::ui {

enum class AutomationLiveSetting : std::uint8_t { Off, Polite, Assertive };
std::string WertName(AutomationLiveSetting wert);

}  // namespace orvane::ui
