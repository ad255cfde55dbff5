/*
 * Exposes the block's text length and selection as a start and a length that is never negative,
 * whichever way the selection was made.
 */
#include "ui/barriere/SelectableTextBlockAutomationPeer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/SelectableTextBlock.h"

namespace orvane::ui {

SelectableTextBlockAutomationPeer::SelectableTextBlockAutomationPeer(SelectableTextBlock* owner)
    : UIElementAutomationPeer(owner) {}

SelectableTextBlock& SelectableTextBlockAutomationPeer::Block() const { return static_cast<SelectableTextBlock&>(*Owner()); }

void* SelectableTextBlockAutomationPeer::GetPattern(PatternInterface id) {
    if (id == PatternInterface::Text) return static_cast<ITextProvider*>(this);
    return UIElementAutomationPeer::GetPattern(id);
}

// Counts the text as displayed, so the length can change with what the block shows.
int SelectableTextBlockAutomationPeer::TextLength() const { return static_cast<int>(Block().Angezeigt().size()); }

// The selection may run backwards: its anchor after its end.
int SelectableTextBlockAutomationPeer::SelectionStart() const {
    // With the anchor at 8 and the end at 3, the start is 3 and the length 5.
    return std::min(Block().SelectionStart(), Block().SelectionEnd());
}

int SelectableTextBlockAutomationPeer::SelectionLength() const {
    // Widened to 64 bits before subtracting, so the difference cannot overflow an int.
    return static_cast<int>(std::abs(static_cast<std::int64_t>(Block().SelectionEnd()) - Block().SelectionStart()));
}

void SelectableTextBlockAutomationPeer::Select(int start, int laenge) {
    // Only changing the selection needs an enabled block; reading it does not.
    ElementNotEnabledException::WennInaktiv(Owner(), "Auswählen");
    Block().Select(start, laenge);
}

}  // namespace orvane::ui
