#include "ui/theme/FluentEingabe.h"

namespace orvane::ui {

void FluentEingabe::Trage(Theme& /*theme*/) {}

}  // namespace orvane::ui
