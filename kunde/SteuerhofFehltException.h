#pragma once

// Raised by the MCP tool classes when the server runs without settings and so without a service
// client; the tools' error wrapper turns it into the missing-service text.

#include <string_view>

#include "plattform/Fehler.h"

namespace orvane::kunde {

class SteuerhofFehltException : public plattform::Fehler {
public:
    static constexpr std::string_view Text =
        "Steuerhof nicht erreichbar – arbeite wie bisher (Roadmap-Datei, keine Abstimmung).";

    SteuerhofFehltException() : plattform::Fehler(std::string(Text)) {}
};

}  // namespace orvane::kunde
