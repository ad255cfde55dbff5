/*
 * Answers table questions from a snapshot alone, resolving ids through BarriereStand::Finde and
 * reading the roles and positions of the nodes. Kopf builds on two other lookups: TabelleVon finds
 * the cell's table, then KopfDerSpalte the header of its column. Null arguments throw an
 * ArgumentFehler, while a question without an answer yields null or a count of 0.
 */
#include "ui/barriere/BarriereTabelle.h"

#include "plattform/Fehler.h"
#include "ui/barriere/BarriereStand.h"

namespace orvane::ui {

namespace {
void Pruefe(const void* wert, const char* name) {
    if (wert == nullptr) throw plattform::ArgumentFehler("Der Wert darf nicht null sein.", name);
}
}  // namespace

const BarriereKnoten* BarriereTabelle::TabelleVon(const BarriereStand* stand, const BarriereKnoten* knoten) {
    Pruefe(stand, "stand");
    Pruefe(knoten, "knoten");
    const BarriereKnoten* t = nullptr;
    switch (knoten->Rolle) {
        case AutomationRolle::Tabelle: t = knoten; break;
        // A cell is followed by its grid id, not its parent, so one nested below a row still finds
        // its table.
        case AutomationRolle::Tabellenzelle: t = stand->Finde(knoten->Gitter); break;
        case AutomationRolle::Tabellenzeile:
        case AutomationRolle::Spaltenkopf: t = stand->Finde(knoten->Eltern); break;
        default: return nullptr;
    }
    // The id may lead to no node or to one of another role; both count as no table.
    return t != nullptr && t->Rolle == AutomationRolle::Tabelle ? t : nullptr;
}

std::int32_t BarriereTabelle::Koepfe(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                     std::vector<const BarriereKnoten*>* ziel) {
    Pruefe(stand, "stand");
    Pruefe(tabelle, "tabelle");
    Pruefe(ziel, "ziel");
    std::int32_t n = 0;
    for (const std::int32_t id : tabelle->Kinder)
        if (const BarriereKnoten* k = stand->Finde(id); k != nullptr && k->Rolle == AutomationRolle::Spaltenkopf) {
            ziel->push_back(k);
            ++n;
        }
    return n;
}

const BarriereKnoten* BarriereTabelle::KopfDerSpalte(const BarriereStand* stand, const BarriereKnoten* tabelle,
                                                     std::int32_t spalte) {
    Pruefe(stand, "stand");
    Pruefe(tabelle, "tabelle");
    if (spalte < 0) return nullptr;
    // Columns count from 0 but header positions from 1: column 2 matches the header whose
    // PositionImSatz is 3.
    for (const std::int32_t id : tabelle->Kinder)
        if (const BarriereKnoten* k = stand->Finde(id);
            k != nullptr && k->Rolle == AutomationRolle::Spaltenkopf && k->PositionImSatz == spalte + 1)
            return k;
    return nullptr;
}

const BarriereKnoten* BarriereTabelle::Kopf(const BarriereStand* stand, const BarriereKnoten* zelle) {
    Pruefe(stand, "stand");
    Pruefe(zelle, "zelle");
    if (zelle->Rolle != AutomationRolle::Tabellenzelle) return nullptr;
    const BarriereKnoten* t = TabelleVon(stand, zelle);
    return t != nullptr ? KopfDerSpalte(stand, t, zelle->Spalte) : nullptr;
}

}  // namespace orvane::ui
