#pragma once

// The process runner of the setup program, on the platform's child processes: no shell, output
// and error captured together, the exit code as it stands.
//
// Unlike a plain wait, a cancelled run ends the child with its whole process tree before the
// cancellation is raised, so hung "--version" probes do not pile up.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "einrichtung/IProzesse.h"
#include "einrichtung/Suchweise.h"
#include "einrichtung/Systemart.h"

namespace orvane::einrichtung {

// Reads an environment variable; empty: this process's environment.
using Umgebungsleser = std::function<std::optional<std::string>(std::string_view name)>;

class Prozesse : public IProzesse {
public:
    explicit Prozesse(int systemart = Systemart::Aktuell, Umgebungsleser umgebung = {});

    ProzessErgebnis LaufeAsync(const std::string& programm, const std::vector<std::string>& argumente,
                               std::stop_token abbruch) override;
    void StarteGeloest(const std::string& programm, const std::vector<std::string>& argumente) override;
    std::optional<std::string> Finde(std::string_view name) override;

private:
    const Suchweise& weise_;
    Umgebungsleser umgebung_;
};

}  // namespace orvane::einrichtung
