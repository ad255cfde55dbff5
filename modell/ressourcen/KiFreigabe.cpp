/*
 * Approvals are searched front to back, so of two entries for one pair the earlier counts; an
 * empty list allows everything.
 */
#include "modell/ressourcen/KiFreigabe.h"

namespace orvane::modell {

bool KiFreigabe::IstErlaubt(const std::vector<KiFreigabe>& freigaben, std::string_view rechner, std::string_view ki) {
    for (const auto& freigabe : freigaben)
        if (freigabe.Rechner == rechner && freigabe.Ki == ki) return freigabe.Erlaubt;
    return true;
}

}  // namespace orvane::modell
