/*
 * Builds a name for a close button that has none, by walking up the visual tree to the chip it
 * sits in and using that chip's name or content.
 */
#include "ui/barriere/SchliessknopfAutomationPeer.h"

#include "ui/barriere/AutomationDaten.h"
#include "ui/barriere/Listenhilfe.h"
#include "ui/controls/Chip.h"
#include "ui/controls/Schliessknopf.h"
#include "ui/kern/Standardtexte.h"

namespace orvane::ui {

namespace {

// The button belongs to the chip whose template holds it: its nearest chip ancestor.
const Chip* Besitzer(const Visual* knopf) {
    // The walk starts at the parent and stops at the first chip, so with nested chips the inner
    // one wins.
    for (const Visual* v = knopf->VisualParent(); v != nullptr; v = v->VisualParent())
        if (const auto* chip = dynamic_cast<const Chip*>(v)) return chip;
    return nullptr;
}

}  // namespace

SchliessknopfAutomationPeer::SchliessknopfAutomationPeer(Schliessknopf* owner) : ButtonBaseAutomationPeer(owner) {}

std::string SchliessknopfAutomationPeer::GetName() const {
    std::string name = ButtonBaseAutomationPeer::GetName();
    if (!name.empty()) return name;
    const Chip* chip = Besitzer(Owner());
    // Outside a chip the name stays empty.
    if (chip == nullptr) return name;
    // A name set on the chip takes precedence over one derived from its content.
    std::string ziel = chip->AutomationDaten().Name();
    if (ziel.empty()) ziel = Listenhilfe::Kopfname(chip->Content());
    return Standardtexte::Text(Standardtext::Entfernen) + ": " + ziel;
}

}  // namespace orvane::ui
