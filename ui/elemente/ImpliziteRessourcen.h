#pragma once

// The process-wide implicit keys: one style key per element type and one data-template key per
// data type, and two switches that turn on (for good) once such a key is stored anywhere, so
// that the implicit lookups cost nothing before.

#include <memory>

#include "ui/elemente/RessourcenSchluessel.h"
#include "ui/kern/Typ.h"

namespace orvane::ui {

class Style;

class ImpliziteRessourcen {
public:
    static std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<Style>>> Stil(const Typ* zieltyp);
    // Data templates belong to the control layer; their value type is erased here.
    static std::shared_ptr<const RessourcenSchluessel<std::shared_ptr<void>>> Vorlage(const Typ* datentyp);

    static bool StileAn();
    static bool VorlagenAn();
    // Called by dictionaries when a key is stored.
    static void Merke(const RessourcenSchluesselBasis* schluessel);
};

}  // namespace orvane::ui
