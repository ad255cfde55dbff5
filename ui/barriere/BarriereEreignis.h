/*
 * Carries one change as a plain value, addressed by node id.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/barriere/BarriereEigenschaft.h"
#include "ui/barriere/BarriereEreignisArt.h"

namespace orvane::ui {

// One change of an update, for the platform bridge.
struct BarriereEreignis {
    BarriereEreignisArt Art = BarriereEreignisArt::Neuaufbau;
    std::int32_t Id = 0;
    // Uses the same group bits that BarriereKnoten::Unterschiede returns.
    BarriereEigenschaft Eigenschaften = BarriereEigenschaft::Keine;
    // Being optional, it keeps an absent text distinct from an empty one.
    std::optional<std::string> Text;
    AutomationLiveSetting Dringlichkeit = AutomationLiveSetting::Off;

    ORVANE_DATENSATZ(BarriereEreignis, Art, Id, Eigenschaften, Text, Dringlichkeit)
};

}  // namespace orvane::ui
