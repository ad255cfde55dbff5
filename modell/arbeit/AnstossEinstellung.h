#pragma once

#include <string>

#include "modell/Datensatz.h"
#include "modell/arbeit/Anstossart.h"

namespace orvane::modell {

// The release-trigger setting of one product.
struct AnstossEinstellung {
    std::string Produkt{};
    Anstossart Art{};

    ORVANE_DATENSATZ(AnstossEinstellung, Produkt, Art)
};

}  // namespace orvane::modell
