#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/barriere/AutomationLiveSetting.h"
#include "ui/barriere/BarriereEigenschaft.h"
#include "ui/barriere/BarriereEreignisArt.h"

namespace orvane::ui {

// One change of an update, for the platform bridge.
struct BarriereEreignis {
    BarriereEreignisArt Art = BarriereEreignisArt::Neuaufbau;
    std::int32_t Id = 0;
    BarriereEigenschaft Eigenschaften = BarriereEigenschaft::Keine;
    std::optional<std::string> Text;
    AutomationLiveSetting Dringlichkeit = AutomationLiveSetting::Off;

    friend bool operator==(const BarriereEreignis&, const BarriereEreignis&) = default;
};

}  // namespace orvane::ui
