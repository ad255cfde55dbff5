/*
 * Builds a weekday head with its centred text cell and marks it as a column header for automation.
 */
#include "ui/controls/Kalenderkopf.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/KalenderkopfPeer.h"
#include "ui/controls/Zelltext.h"

namespace orvane::ui {

Kalenderkopf::Kalenderkopf(int spalte) : spalte_(spalte) {
    AutomationDaten().SetzeRolle(AutomationRolle::Spaltenkopf);
    auto text = std::make_shared<Zelltext>();
    text->SetValue(Zelltext::TextAlignmentProperty(), TextAusrichtung::Mitte);
    text->SetValue(FrameworkElement::HorizontalAlignmentProperty(), HorizontalAlignment::Stretch);
    text->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center);
    // The pointer is taken before the move empties `text`; it stays usable only while the cell
    // remains the child.
    text_ = text.get();
    SetzeChild(std::move(text));
}

std::shared_ptr<AutomationPeer> Kalenderkopf::OnCreateAutomationPeer() { return std::make_shared<KalenderkopfPeer>(this); }

}  // namespace orvane::ui
