#pragma once

// One change notification of a host window, with the client size and scale at that time.

#include "plattform/Datensatz.h"
#include "ui/fenster/FensterAenderungsArt.h"
#include "ui/grafik/Size.h"

namespace orvane::ui {

struct FensterAenderung {
    FensterAenderungsArt Art = FensterAenderungsArt::Groesse;
    Size Groesse{};
    double Skalierung = 1;
    ORVANE_DATENSATZ(FensterAenderung, Art, Groesse, Skalierung)
};

}  // namespace orvane::ui
