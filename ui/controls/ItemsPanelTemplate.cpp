/*
 * Rejects an empty factory at construction and a null panel at each build, so a caller of Baue
 * gets a panel or an exception.
 */
#include "ui/controls/ItemsPanelTemplate.h"

#include "plattform/Fehler.h"

namespace orvane::ui {

ItemsPanelTemplate::ItemsPanelTemplate(Bauer baue) : baue_(std::move(baue)) {
    if (!baue_) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", "baue");
}

std::shared_ptr<Panel> ItemsPanelTemplate::Baue() const {
    auto panel = baue_();
    if (!panel) throw plattform::UngueltigeOperation("Die Panel-Vorlage hat kein Panel geliefert.");
    return panel;
}

}  // namespace orvane::ui
