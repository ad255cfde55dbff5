#include "ui/theme/FluentVorlagen.h"

namespace orvane::ui {

void FluentVorlagen::Trage(Theme& /*theme*/) {}

}  // namespace orvane::ui
