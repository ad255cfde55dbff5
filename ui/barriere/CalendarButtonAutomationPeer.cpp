/*
 * Describes a month or year cell of a calendar as an item of a grid four columns wide. Name,
 * position and selected state are derived on each call from the cell and its calendar, while
 * clicking and the remaining patterns come from the button peer.
 */
#include "ui/barriere/CalendarButtonAutomationPeer.h"

#include <cstdint>

#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarButton.h"
#include "ui/controls/Kalenderformat.h"

namespace orvane::ui {

CalendarButtonAutomationPeer::CalendarButtonAutomationPeer(CalendarButton* owner) : ButtonBaseAutomationPeer(owner) {}

const CalendarButton& CalendarButtonAutomationPeer::Zelle() const { return static_cast<const CalendarButton&>(*Owner()); }

AutomationRolle CalendarButtonAutomationPeer::GetRolle() const { return AutomationRolle::Tabellenzelle; }

std::string CalendarButtonAutomationPeer::GetName() const {
    const auto& zelle = Zelle();
    // A cell without a calendar or a date has no name; the calendar must be checked first because
    // the format is taken from it.
    if (zelle.Kalender() == nullptr || !zelle.HatDatum()) return {};
    const auto format = zelle.Kalender()->Format();
    if (zelle.Kalender()->DisplayMode() == CalendarMode::Year) return format->Formatiere(zelle.Tag(), format->MonatJahr());
    return format->Formatiere(zelle.Tag(), "yyyy");
}

AutomationZustand CalendarButtonAutomationPeer::GetZustand() const {
    auto z = static_cast<std::uint16_t>(ButtonBaseAutomationPeer::GetZustand());
    // The base's selected bit is dropped first, so that the selected days alone decide it; the
    // other bits pass through unchanged.
    z &= static_cast<std::uint16_t>(~static_cast<unsigned>(AutomationZustand::Ausgewaehlt));
    if (Zelle().HasSelectedDays()) z |= static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt);
    return static_cast<AutomationZustand>(z);
}

// Cells count from zero, row by row: index 6 is row 1, column 2, and thus position 3 of 4 in its
// row.
int CalendarButtonAutomationPeer::Row() const { return Zelle().Index() / 4; }
int CalendarButtonAutomationPeer::Column() const { return Zelle().Index() % 4; }
int CalendarButtonAutomationPeer::GetPositionInSet() const { return Column() + 1; }
int CalendarButtonAutomationPeer::GetSizeOfSet() const { return 4; }

UIElement* CalendarButtonAutomationPeer::ContainingGrid() const {
    const Calendar* kalender = Zelle().Kalender();
    return kalender != nullptr ? kalender->Tabelle() : nullptr;
}

void* CalendarButtonAutomationPeer::GetPattern(PatternInterface id) {
    switch (id) {
        // The cast to the interface comes before the conversion to void*, since with several bases
        // the interface's address can differ from that of the peer.
        case PatternInterface::GridItem: return static_cast<IGridItemProvider*>(this);
        case PatternInterface::TableItem: return static_cast<ITableItemProvider*>(this);
        default: return ButtonBaseAutomationPeer::GetPattern(id);
    }
}

}  // namespace orvane::ui
