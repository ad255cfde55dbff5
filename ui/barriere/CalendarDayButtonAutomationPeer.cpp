/*
 * Describes a calendar's day cell as a button, a grid item and a selectable item at once. Names,
 * help text and state are computed from the cell and its calendar on each call. Selection requests
 * pass through DarfWaehlen and are then carried out by the calendar, not by the cell, whereas
 * Invoke takes the button's click path.
 */
#include "ui/barriere/CalendarDayButtonAutomationPeer.h"

#include <cstdint>

#include "ui/barriere/ElementNotEnabledException.h"
#include "ui/controls/Calendar.h"
#include "ui/controls/CalendarDayButton.h"
#include "ui/controls/Kalendergitter.h"
#include "ui/controls/Kalenderformat.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {
// Puts the separator only between parts: "a" and then "b" give "a; b", and a first part stands
// without one.
void Haenge(std::string& text, const std::string& teil) {
    if (!text.empty()) text += "; ";
    text += teil;
}
}  // namespace

CalendarDayButtonAutomationPeer::CalendarDayButtonAutomationPeer(CalendarDayButton* owner) : ButtonBaseAutomationPeer(owner) {}

CalendarDayButton& CalendarDayButtonAutomationPeer::Tag() const { return static_cast<CalendarDayButton&>(*Owner()); }

AutomationRolle CalendarDayButtonAutomationPeer::GetRolle() const { return AutomationRolle::Tabellenzelle; }

std::string CalendarDayButtonAutomationPeer::GetName() const {
    const auto& tag = Tag();
    if (tag.Kalender() == nullptr || !tag.HatDatum()) return {};
    const auto format = tag.Kalender()->Format();
    return format->Formatiere(tag.Tag(), format->LangesDatum());
}

std::string CalendarDayButtonAutomationPeer::GetHelpText() const {
    auto text = ButtonBaseAutomationPeer::GetHelpText();
    const auto& tag = Tag();
    const Calendar* kalender = tag.Kalender();
    // Without a calendar or a date only the base's help text remains, as the additions below
    // depend on both.
    if (kalender == nullptr || !tag.HatDatum()) return text;
    if (tag.IsToday()) Haenge(text, Standardtexte::Text(Standardtext::Heute));
    if (tag.IsBlackedOut()) Haenge(text, Standardtexte::Text(Standardtext::NichtVerfuegbar));
    // The week number is added only to the first cell of a row, so it is given once per week.
    if (kalender->ShowWeekNumbers() && Column() == 0)
        Haenge(text, Standardtexte::Text(Standardtext::Kalenderwoche) + " " +
                         std::to_string(kalender->Wochennummer(tag.Monatsindex(), Row())));
    return text;
}

AutomationZustand CalendarDayButtonAutomationPeer::GetZustand() const {
    auto z = static_cast<std::uint16_t>(ButtonBaseAutomationPeer::GetZustand());
    // The selected bit is always cleared and then set again from the cell itself. A blocked day
    // also loses the active bit, so it is reported as inactive even if the button is enabled.
    auto weg = static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt);
    if (Tag().IsBlackedOut()) weg |= static_cast<std::uint16_t>(AutomationZustand::Aktiv);
    z &= static_cast<std::uint16_t>(~weg);
    if (Tag().IsSelected()) z |= static_cast<std::uint16_t>(AutomationZustand::Ausgewaehlt);
    return static_cast<AutomationZustand>(z);
}

// Cells count from zero in weeks of seven: cell 16 is row 2, column 2, and thus position 3 of 7 in
// its week.
int CalendarDayButtonAutomationPeer::Row() const { return Tag().Zelle() / 7; }
int CalendarDayButtonAutomationPeer::Column() const { return Tag().Zelle() % 7; }
int CalendarDayButtonAutomationPeer::GetPositionInSet() const { return Column() + 1; }
int CalendarDayButtonAutomationPeer::GetSizeOfSet() const { return 7; }

UIElement* CalendarDayButtonAutomationPeer::ContainingGrid() const {
    const Calendar* kalender = Tag().Kalender();
    const int monat = Tag().Monatsindex();
    // The month index must lie within the calendar's blocks before Block is called; otherwise the
    // cell reports no grid.
    if (kalender == nullptr || monat < 0 || monat >= kalender->Blockzahl()) return nullptr;
    return kalender->Block(monat).Gitter.get();
}

void* CalendarDayButtonAutomationPeer::GetPattern(PatternInterface id) {
    switch (id) {
        case PatternInterface::GridItem: return static_cast<IGridItemProvider*>(this);
        case PatternInterface::SelectionItem: return static_cast<ISelectionItemProvider*>(this);
        case PatternInterface::TableItem: return static_cast<ITableItemProvider*>(this);
        default: return ButtonBaseAutomationPeer::GetPattern(id);
    }
}

void CalendarDayButtonAutomationPeer::Invoke() {
    // The enabled check comes first, so a disabled cell throws even if it has no calendar. A
    // blocked day, by contrast, returns silently here, while the selection methods throw for it.
    ElementNotEnabledException::WennInaktiv(Owner(), "Auslösen");
    auto& tag = Tag();
    if (tag.Kalender() == nullptr || tag.IsBlackedOut()) return;
    if (tag.IsEnabled()) tag.OnClick();
}

bool CalendarDayButtonAutomationPeer::IsSelected() const { return Tag().IsSelected(); }
UIElement* CalendarDayButtonAutomationPeer::SelectionContainer() const { return Tag().Kalender(); }

// Tells apart three outcomes: a disabled button or a blocked day throws, with the action's name
// going into the message; a cell without a date returns false, so the request is dropped silently;
// otherwise the caller may go on.
bool CalendarDayButtonAutomationPeer::DarfWaehlen(const char* aktion) const {
    ElementNotEnabledException::WennInaktiv(Owner(), aktion);
    if (!Tag().HatDatum()) return false;
    if (Tag().IsBlackedOut())
        throw ElementNotEnabledException(std::string(aktion) + " ist nicht möglich: " +
                                         Standardtexte::Text(Standardtext::NichtVerfuegbar) + ".");
    return true;
}

void CalendarDayButtonAutomationPeer::Select() {
    // The calendar is tested before DarfWaehlen, so a cell without one does nothing and does not
    // throw, even when disabled. The two methods below keep the same order.
    if (Calendar* kalender = Tag().Kalender(); kalender != nullptr && DarfWaehlen("Auswählen"))
        kalender->PeerWaehle(Tag().Tag());
}

void CalendarDayButtonAutomationPeer::AddToSelection() {
    if (Calendar* kalender = Tag().Kalender(); kalender != nullptr && DarfWaehlen("Zur Auswahl hinzufügen"))
        kalender->PeerFuegeHinzu(Tag().Tag());
}

void CalendarDayButtonAutomationPeer::RemoveFromSelection() {
    if (Calendar* kalender = Tag().Kalender(); kalender != nullptr && DarfWaehlen("Aus der Auswahl entfernen"))
        kalender->PeerEntferne(Tag().Tag());
}

}  // namespace orvane::ui
