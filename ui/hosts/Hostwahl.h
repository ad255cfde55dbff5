#pragma once

// Which platform host runs this process: from the platform kind of the build and the variable
// ORVANE_UI_HOST, whose value "headless" (trimmed, any case, at most 32 characters) chooses the
// headless host on every platform. The default value knows no host.

#include <cstdint>
#include <optional>
#include <string>

#include "plattform/Datensatz.h"
#include "ui/hosts/HostArt.h"

namespace orvane::ui {

struct Hostwahl {
    static constexpr std::size_t HoechsteLaenge = 32;

    bool Bekannt = false;
    HostArt Art = HostArt::Windows;
    ORVANE_DATENSATZ(Hostwahl, Bekannt, Art)

    static Hostwahl Aktuell();
    static Hostwahl Waehle(std::uint8_t plattform, const std::optional<std::string>& wert);
};

}  // namespace orvane::ui
