/*
 * Keeps each shown icon once while counting each valid request: showing the same icon twice gives
 * Anzeigen 2 and one entry.
 */
#include "ui/hosts/HeadlessTaskleiste.h"

#include <algorithm>

#include "plattform/Fehler.h"

namespace orvane::ui {

void HeadlessTaskleiste::Zeige(const std::shared_ptr<TrayIcon>& symbol) {
    if (!symbol) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "symbol");
    ++anzeigen_;
    if (std::find(symbole_.begin(), symbole_.end(), symbol) == symbole_.end()) symbole_.push_back(symbol);
}

// Leaves the counter unchanged; an unknown icon has no effect.
void HeadlessTaskleiste::Entferne(const std::shared_ptr<TrayIcon>& symbol) {
    std::erase(symbole_, symbol);
}

}  // namespace orvane::ui
