/*
 * Builds the cell as a vertically centred text inside a border and picks its accessibility role
 * from the kind of segment.
 */
#include "ui/controls/Segmentzelle.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/SegmentzellePeer.h"
#include "ui/controls/Segmente.h"

namespace orvane::ui {

Segmentzelle::Segmentzelle(Segmentfeld* feld, int index, Segmentart art)
    : feld_(feld), index_(index), art_(art), text_(std::make_shared<Zelltext>()) {
    // Padding and alignment are set with theme precedence, not as local values.
    SetValue(PaddingProperty(), Thickness{2, 0, 2, 0}, Vorrang::Theme);
    text_->SetValue(FrameworkElement::VerticalAlignmentProperty(), VerticalAlignment::Center, Vorrang::Theme);
    SetzeChild(text_);
    // Literal text gets no role and a weekday is plain text; the remaining kinds are announced as
    // spin fields.
    AutomationDaten().SetzeRolle(art == Segmentart::Festtext    ? AutomationRolle::Keine
                                 : art == Segmentart::Wochentag ? AutomationRolle::Text
                                                                : AutomationRolle::Drehfeld);
}

std::shared_ptr<AutomationPeer> Segmentzelle::OnCreateAutomationPeer() { return std::make_shared<SegmentzellePeer>(this); }

}  // namespace orvane::ui
