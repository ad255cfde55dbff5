/*
 * Answers queries from the owner's current data on each call, with no copy kept in the peer. Only
 * the state is assembled, from stored flags and live input state.
 */
#include "ui/barriere/AutomationPeer.h"

#include <atomic>
#include <string>

#include "plattform/Fehler.h"
#include "ui/barriere/AutomationDaten.h"
#include "ui/elemente/UIElement.h"

namespace orvane::ui {

namespace {
std::atomic<std::int32_t> naechsteId{1};
}

AutomationPeer::AutomationPeer(UIElement* owner) : owner_(owner), id_(0) {
    if (owner == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "owner");
    // Drawn after the null check, so a rejected owner uses up no id. Relaxed order is enough
    // because only distinct numbers matter.
    id_ = naechsteId.fetch_add(1, std::memory_order_relaxed);
}

AutomationRolle AutomationPeer::GetRolle() const { return owner_->AutomationDaten().Rolle(); }
std::string AutomationPeer::GetName() const { return owner_->AutomationDaten().Name(); }
std::string AutomationPeer::GetHelpText() const { return owner_->AutomationDaten().HelpText(); }
AutomationLiveSetting AutomationPeer::GetLiveSetting() const { return owner_->AutomationDaten().LiveSetting(); }

AutomationZustand AutomationPeer::GetZustand() const {
    // Clears the three computed bits before setting them afresh: stored 13 becomes 8, and an
    // enabled, focusable owner without focus yields 11.
    auto z = static_cast<std::uint16_t>(static_cast<std::uint16_t>(owner_->AutomationDaten().Zustand()) & ~7u);
    if (owner_->IsEnabled()) z |= 1;
    if (owner_->Focusable()) z |= 2;
    if (owner_->HatFokus) z |= 4;
    return static_cast<AutomationZustand>(z);
}

void AutomationPeer::SetFocus() { owner_->Focus(); }

}  // namespace orvane::ui
