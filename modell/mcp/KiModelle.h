#pragma once

#include <vector>

#include "modell/ressourcen/KiAngebot.h"

namespace orvane::modell {

// The models of an AI offer: its Auswahl, or without one its model names as models that do not
// run out.
inline std::vector<KiModellwahl> KiModelle(const KiAngebot& ki) {
    if (ki.Auswahl) return *ki.Auswahl;
    std::vector<KiModellwahl> modelle;
    if (ki.Modelle)
        for (const std::string& name : *ki.Modelle) modelle.push_back({.Kennung = name, .Anzeige = name});
    return modelle;
}

}  // namespace orvane::modell
