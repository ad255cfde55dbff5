/*
 * Creates the automation peer of a calendar's navigation button, handing it the button.
 */
#include "ui/controls/Kalenderknopf.h"

#include "ui/barriere/KalenderknopfPeer.h"

namespace orvane::ui {

std::shared_ptr<AutomationPeer> Kalenderknopf::OnCreateAutomationPeer() { return std::make_shared<KalenderknopfPeer>(this); }

}  // namespace orvane::ui
