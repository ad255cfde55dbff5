#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "waechter/Aufsicht.h"
#include "waechter/IFassungsDienst.h"
#include "waechter/SteuerhofQuelle.h"

namespace orvane::waechter {

// The supervisor as the watchdog wires it: the service port over `dienst`, the display name
// "Helfer", and with a drain-mark path a drain that writes the mark after 30 minutes of waiting.
class WaechterAufsicht {
public:
    struct Teile {
        std::unique_ptr<SteuerhofQuelle> Quelle;
        std::unique_ptr<waechter::Aufsicht> Aufsicht;
    };
    static Teile Erzeuge(Ablage& lager, INutzlast& kind, INutzlastZustand& zustand, IFassungsDienst& dienst,
                         const std::string& rechner, IStarterProbe* probe, std::optional<std::string> eigeneSha,
                         std::optional<std::filesystem::path> auslaufmarke);
};

}  // namespace orvane::waechter
